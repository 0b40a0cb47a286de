// Which values of an axis get labels: value labels by step or calendar, logarithmic labels,
// the exact date-time entry, overlapping point labels, minor marks and centred grid lines.
#include "chart/core/axislabels.h"
#include "chart/core/teedatetimestep.h"
#include "platform/rtl/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace AxisLabelsTest {

// Fills a TValueLabelRule from the scale limits, the step and an optional calendar entry, and
// returns ValueLabelValues' list; rounding is on and no calendar entry is used unless a case asks
// otherwise.
std::vector<double> Values(double Min, double Max, double Step, bool Round = true,
                           int Entry = dtNone)
{
    TValueLabelRule Rule;
    Rule.ScaleMinimum = Min;
    Rule.ScaleMaximum = Max;
    Rule.Step = Step;
    Rule.StepEntry = Entry;
    Rule.RoundFirstLabel = Round;
    return ValueLabelValues(Rule);
}

using V = std::vector<double>;

// With the default rounding, the first label is the largest multiple of the step not above the
// maximum, and labels then fall by one step down to the minimum. For example, 0 to 95 by 20 starts
// at 80, while without rounding it starts at 95 itself and stops at 15, because -5 is below the
// minimum.
TEST(AxisLabels, ValueLabelsRunFromTheTopDown)
{
    EXPECT_EQ(Values(0, 100, 20), (V{100, 80, 60, 40, 20, 0}));
    EXPECT_EQ(Values(0, 95, 20), (V{80, 60, 40, 20, 0}));
    EXPECT_EQ(Values(0, 95, 20, false), (V{95, 75, 55, 35, 15}));
    EXPECT_EQ(Values(-10, 10, 5), (V{10, 5, 0, -5, -10}));
    EXPECT_EQ(Values(5, 5, 1), (V{5}));
    // A range narrower than the step still gives one label: 5 when rounded, or the maximum 5 +
    // 1e-11 when the first label is not rounded.
    EXPECT_EQ(Values(5, 5 + 1e-11, 1), (V{5}));
    EXPECT_EQ(Values(5, 5 + 1e-11, 1, false), (V{5 + 1e-11}));
    // A step lost in the magnitude of the values gives one label.
    EXPECT_EQ(Values(1e17, 1e17 + 1000, 1).size(), 1u);
}

TEST(AxisLabels, TooManyStepsOrNoFiniteScaleGiveNoLabels)
{
    const double Nan = std::numeric_limits<double>::quiet_NaN();
    const double Inf = std::numeric_limits<double>::infinity();
    // A run of 10000 labels is still produced, but 0 to 10001 would need 10002 and gives none at
    // all rather than a shortened list.
    EXPECT_EQ(Values(0, 9999, 1).size(), 10000u);
    EXPECT_TRUE(Values(0, 10001, 1).empty());
    // Infinite or NaN limits, a zero or NaN step, and a minimum above the maximum each give an
    // empty list.
    EXPECT_TRUE(Values(0, Inf, 1).empty());
    EXPECT_TRUE(Values(-Inf, 0, 1).empty());
    EXPECT_TRUE(Values(Nan, 5, 1).empty());
    EXPECT_TRUE(Values(0, 5, 0).empty());
    EXPECT_TRUE(Values(0, 5, Nan).empty());
    EXPECT_TRUE(Values(5, 0, 1).empty());
}

TEST(AxisLabels, CalendarStepsFollowMonthsAndYears)
{
    // The scale runs from 20 November 2023 to noon on 20 March 2024, so the calendar entries below
    // place labels on calendar dates, not on whole multiples of the numeric step.
    const double Min = EncodeDate(2023, 11, 20);
    const double Max = EncodeDate(2024, 3, 20) + 0.5;
    // Monthly labels fall on the 1st of each month from 1 March down to 1 December; 1 November is
    // below the minimum, so it is left out.
    EXPECT_EQ(Values(Min, Max, 30, true, dtOneMonth),
              (V{EncodeDate(2024, 3, 1), EncodeDate(2024, 2, 1), EncodeDate(2024, 1, 1),
                 EncodeDate(2023, 12, 1)}));
    // Half-month labels fall on the 1st and the 15th; 1 January is below the minimum of 10
    // January.
    EXPECT_EQ(Values(EncodeDate(2024, 1, 10), Max, 15, true, dtHalfMonth),
              (V{EncodeDate(2024, 3, 15), EncodeDate(2024, 3, 1), EncodeDate(2024, 2, 15),
                 EncodeDate(2024, 2, 1), EncodeDate(2024, 1, 15)}));
    // Yearly labels fall on 1 January; 2019's is before the minimum of 1 June 2019.
    EXPECT_EQ(Values(EncodeDate(2019, 6, 1), Max, 365, true, dtOneYear),
              (V{EncodeDate(2024, 1, 1), EncodeDate(2023, 1, 1), EncodeDate(2022, 1, 1),
                 EncodeDate(2021, 1, 1), EncodeDate(2020, 1, 1)}));
    // Weekly labels start at the maximum's own day, 20 March, with its half day dropped, and go
    // back 7 days at a time; 21 February is below the minimum of 25 February.
    EXPECT_EQ(Values(EncodeDate(2024, 2, 25), Max, 7, true, dtOneWeek),
              (V{EncodeDate(2024, 3, 20), EncodeDate(2024, 3, 13), EncodeDate(2024, 3, 6),
                 EncodeDate(2024, 2, 28)}));
}

TEST(AxisLabels, ExactDateTimeEntry)
{
    struct Case {
        bool DateTime, Exact;
        double Increment, Step;
        int Entry;
    };
    // An increment of exactly 7 days yields week, month or year according to the step (steps 3 and
    // 7 give week, 30 gives month, 1000 gives year). An 8-day or zero increment, or either flag
    // false, gives dtNone, and a one-hour increment gives dtOneHour.
    const Case Cases[] = {
        {true, true, 7, 7, dtOneWeek},
        {true, true, 7, 3, dtOneWeek},
        {true, true, 7, 30, dtOneMonth},
        {true, true, 7, 1000, dtOneYear},
        {true, true, 8, 8, dtNone},
        {true, true, 0, 7, dtNone},
        {false, true, 7, 7, dtNone},
        {true, false, 7, 7, dtNone},
        {true, true, 1.0 / 24, 1.0 / 24, dtOneHour},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ExactDateTimeEntry(C.DateTime, C.Exact, C.Increment, C.Step), C.Entry)
            << C.Increment << " " << C.Step;
}

TEST(AxisLabels, LogarithmicLabelsArePowersOfTheBase)
{
    // From 1 to 1000 in base 10, the labels are 10^0 to 10^3 in rising order; with a minimum of 3,
    // the first power is 10.
    EXPECT_EQ(LogLabelValues(1, 1000, 10), (V{1, 10, 100, 1000}));
    EXPECT_EQ(LogLabelValues(3, 1000, 10), (V{10, 100, 1000}));
    EXPECT_EQ(LogLabelValues(2, 64, 2), (V{2, 4, 8, 16, 32, 64}));
    // A minimum of 0 starts the labels at 0.1, giving 0.1, 1, 10 and 100, and a minimum of -5
    // starts them at 1e-10.
    EXPECT_EQ(LogLabelValues(0, 100, 10).front(), 0.1);
    EXPECT_EQ(LogLabelValues(0, 100, 10).size(), 4u);
    EXPECT_EQ(LogLabelValues(-5, 100, 10).front(), 1e-10);
    // An empty range gives no logarithmic label, unlike the single label that Values gives for 5
    // to 5.
    EXPECT_TRUE(LogLabelValues(5, 5, 10).empty());
    // Up to infinity no label is placed, and the search ends.
    EXPECT_TRUE(LogLabelValues(1, std::numeric_limits<double>::infinity(), 10).empty());
    // From 10^0 to 10^308, that is 309 powers.
    EXPECT_EQ(LogLabelValues(1, 1e308, 10).size(), 309u);
}

TEST(AxisLabels, LabelsSeparationSkipsLabelsThatWouldTouch)
{
    struct Case {
        int Separation;
        std::vector<int> Pixels;
        std::vector<int> Drawn;
    };
    const Case Cases[] = {
        {10, {0, 30, 60, 90, 120}, {0, 60, 120}}, // 40-pixel labels 30 apart
        {10, {120, 90, 60, 30, 0}, {120, 60, 0}}, // the same, placed downwards
        {0, {0, 30, 60}, {0, 30, 60}},            // no separation: all
        {10, {0, 50, 100}, {0, 50, 100}},         // far enough
        {100, {0, 50, 100, 150}, {0, 100}},       // 40 + 80% each side
    };
    for (const Case& C : Cases) {
        // Each case uses a fresh TLabelSeparation, because Accept compares each label with the
        // labels already accepted and must be fed in drawing order.
        TLabelSeparation Separation(C.Separation);
        std::vector<int> Drawn;
        // Each label is 40 pixels long. With separation 10, labels 30 pixels apart touch and the
        // second one is dropped, while labels 50 apart are all kept.
        for (int P : C.Pixels)
            if (Separation.Accept(P, 40))
                Drawn.push_back(P);
        EXPECT_EQ(Drawn, C.Drawn) << C.Separation;
    }
}

// A label moved inside at an axis' end is kept and the neighbours it crowds give way; of two
// moved labels that meet, the first (the maximum) stays.
TEST(AxisLabels, AMovedEndLabelIsKeptAndItsCrowdedNeighbourGivesWay)
{
    struct Case {
        const char* Name;
        std::vector<TLabelRun> Runs;
        std::vector<bool> Shown;
    };
    const Case Cases[] = {
        {"the end moved onto its neighbour",
         {{242, 260, true, 12}, {225, 237, false, 12}, {203, 215, false, 12}},
         {true, false, true}},
        {"far enough from it", {{242, 260, true, 12}, {200, 212, false, 12}}, {true, true}},
        {"nothing moved: all stand", {{100, 120, false, 12}, {95, 115, false, 12}}, {true, true}},
        {"both ends moved, the low one too close to the kept one",
         {{30, 60, true, 12}, {0, 35, true, 12}},
         {true, false}},
        {"both ends moved, each with its neighbour",
         {{240, 260, true, 12}, {220, 232, false, 12}, {20, 32, false, 12}, {0, 18, true, 12}},
         {true, false, false, true}},
    };
    // LabelsBesideMovedOnes returns one flag per run, in the runs' order. In the first case, the
    // moved run at 242 hides the neighbour ending at 237, and the run at 203 stands again.
    for (const Case& C : Cases)
        EXPECT_EQ(LabelsBesideMovedOnes(C.Runs), C.Shown) << C.Name;
}

TEST(AxisLabels, MinorMarksBetweenBeforeAndAfterTheTicks)
{
    // With ticks 25 pixels apart for 3 marks per interval (100/4), the marks between the ticks
    // come first, counted down from the second tick, then those before the first tick, then those
    // after the last.
    EXPECT_EQ(LinearMinorPositions({100, 200}, 3),
              (std::vector<int>{175, 150, 125, 75, 50, 25, 275, 250, 225}));
    // With descending ticks, one mark per interval lies midway at 150, and the marks one interval
    // beyond each end lie at 250 and 50.
    EXPECT_EQ(LinearMinorPositions({200, 100}, 1), (std::vector<int>{150, 250, 50}));
    // A single tick or a count of zero gives no minor marks.
    EXPECT_TRUE(LinearMinorPositions({100}, 3).empty());
    EXPECT_TRUE(LinearMinorPositions({100, 200}, 0).empty());
    // Grid lines fall midway between neighbouring ticks: 5, 20, and 30 for the 30 to 31 pair,
    // where 30.5 comes out as 30.
    EXPECT_EQ(CentredGridPositions({0, 10, 30, 31}), (std::vector<int>{5, 20, 30}));
    EXPECT_TRUE(CentredGridPositions({7}).empty());
}

} // namespace AxisLabelsTest
