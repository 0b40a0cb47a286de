// The arithmetic and aggregate functions on a chart: over the whole source, by period and point
// by point across several sources, with the tables of their edge cases.
#include "chart/core/arithmeticfunctions.h"
#include "chart/core/countfunction.h"
#include "chart/core/cumulativefunction.h"
#include "tests/chart/core/functionchart.h"

#include <gtest/gtest.h>

namespace ArithmeticFunctionsTest {

using namespace FunctionChartTest;

namespace {

// Result takes its points from Source and then each of More, point by point.
void AddSources(FunctionChart& C, const std::vector<std::vector<double>>& More)
{
    // The extra series are named More1, More2 and so on, in the order of More, so each has its own
    // name on the panel.
    int N = 0;
    for (const auto& Values : More) {
        // Each extra series gets the panel as its owner and is put on the same panel as the source
        // before Result takes it as a source.
        auto* S = new SeriesTest::TRecordingSeries(&C.Panel);
        S->SetName("More" + std::to_string(++N));
        S->SetParentChart(&C.Panel);
        for (double V : Values)
            S->Add(V);
        C.Result->AddSource(S);
    }
    // Recomputes once, after every extra source is in, so that Y() reads the values over all of
    // them.
    C.Result->RefreshFromSource();
}

} // namespace

TEST(ArithmeticFunctions, AddWholeAndByPeriod)
{
    FunctionChart C(Indexed({1, 2, 3, 4}));
    auto* F = C.Attach<TAddTeeFunction>();
    // With no period the whole source is one group: 1 + 2 + 3 + 4 = 10.
    EXPECT_EQ(C.Y(), (std::vector<double>{10}));
    F->SetPeriod(2);
    // Period 2 splits the source into {1, 2} and {3, 4}, giving 3 and 7.
    EXPECT_EQ(C.Y(), (std::vector<double>{3, 7}));
}

TEST(ArithmeticFunctions, SeveralSources)
{
    struct Case {
        const char* Name;
        std::function<void(FunctionChart&)> Attach;
        std::vector<double> A;
        std::vector<std::vector<double>> More;
        std::vector<double> Expected;
    };
    // Point by point over sources of unequal length, an index is taken from those sources that
    // have it: in "subtract, third shorter" index 0 is 10 - 3 - 1 = 6 and index 1 is 20 - 5 = 15;
    // "count" over lengths 4, 2 and 3 gives 3, 3, 2, 1; a divisor of 0 is passed over, leaving 10.
    const std::vector<Case> Cases = {
        {"subtract",
         [](FunctionChart& C) { C.Attach<TSubtractTeeFunction>(); },
         {10, 20},
         {{3, 5}},
         {7, 15}},
        {"subtract, third shorter",
         [](FunctionChart& C) { C.Attach<TSubtractTeeFunction>(); },
         {10, 20},
         {{3, 5}, {1}},
         {6, 15}},
        {"multiply",
         [](FunctionChart& C) { C.Attach<TMultiplyTeeFunction>(); },
         {2, 3},
         {{4, 5}},
         {8, 15}},
        {"divide by zero skipped",
         [](FunctionChart& C) { C.Attach<TDivideTeeFunction>(); },
         {10},
         {{0}},
         {10}},
        {"divide",
         [](FunctionChart& C) { C.Attach<TDivideTeeFunction>(); },
         {10, 9},
         {{2, 3}},
         {5, 3}},
        {"add",
         [](FunctionChart& C) { C.Attach<TAddTeeFunction>(); },
         {1, 2},
         {{10, 20}, {100}},
         {111, 22}},
        {"count",
         [](FunctionChart& C) { C.Attach<TCountTeeFunction>(); },
         {1, 1, 1, 1},
         {{1, 1}, {1, 1, 1}},
         {3, 3, 2, 1}},
        {"average",
         [](FunctionChart& C) { C.Attach<TAverageTeeFunction>(); },
         {1, 2},
         {{3, 4}},
         {2, 3}},
        {"low", [](FunctionChart& C) { C.Attach<TLowTeeFunction>(); }, {1, 9}, {{3, 4}}, {1, 4}},
    };
    // Each case builds a fresh chart, so no function or source carries over from the case before.
    for (const Case& K : Cases) {
        FunctionChart C(Indexed(K.A));
        K.Attach(C);
        AddSources(C, K.More);
        EXPECT_EQ(C.Y(), K.Expected) << K.Name;
    }
}

TEST(ArithmeticFunctions, HighStartsWithTheFirstSourceThatHasThePoint)
{
    FunctionChart C(Indexed({3}));
    C.Attach<THighTeeFunction>();
    // Source has one point, so only index 0 is computed; put B first to reach index 1.
    auto* B = new SeriesTest::TRecordingSeries(&C.Panel);
    B->SetName("B");
    B->SetParentChart(&C.Panel);
    B->Add(-5);
    B->Add(-7);
    // A function on no chart, asked directly: at index 1 only B has a point, and -7 shows the
    // highest starts from B's value rather than from 0; at index 2 no source has a point, giving
    // 0.
    THighTeeFunction F;
    EXPECT_EQ(F.ValueOfSources({C.Source, B}, 1), -7);
    EXPECT_EQ(F.ValueOfSources({C.Source, B}, 0), 3);
    EXPECT_EQ(F.ValueOfSources({C.Source, B}, 2), 0);
}

TEST(ArithmeticFunctions, HighLowOverRanges)
{
    FunctionChart C(Indexed({4, 9, 1, 7}));
    auto* F = C.Attach<THighTeeFunction>();
    // The whole range gives the highest of 4, 9, 1, 7; period 2 gives max(4, 9) = 9 and max(1, 7)
    // = 7.
    EXPECT_EQ(C.Y(), (std::vector<double>{9}));
    F->SetPeriod(2);
    EXPECT_EQ(C.Y(), (std::vector<double>{9, 7}));
    // A range whose first index 3 lies past its last index 2 gives 0.
    EXPECT_EQ(F->ValueOfRange(C.Source, 3, 2), 0);
    TLowTeeFunction Low;
    // -1, -1 takes the whole source, whose lowest is 1; 0 to 1 covers 4 and 9.
    EXPECT_EQ(Low.ValueOfRange(C.Source, -1, -1), 1);
    EXPECT_EQ(Low.ValueOfRange(C.Source, 0, 1), 4);
}

TEST(ArithmeticFunctions, AverageWithAndWithoutNulls)
{
    FunctionChart C;
    C.Source->Add(2);
    C.Source->AddNull();
    C.Source->Add(4);
    auto* F = C.Attach<TAverageTeeFunction>();
    // By default the null counts as a point: (2 + 0 + 4) / 3 = 2.
    EXPECT_EQ(C.Y(), (std::vector<double>{2}));
    F->SetIncludeNulls(false);
    // Without nulls only two points count: (2 + 4) / 2 = 3.
    EXPECT_EQ(C.Y(), (std::vector<double>{3}));
    F->SetPeriod(2);
    // Only full periods give a result (see Count below), so only {2, null} is averaged, to 2; the
    // lone 4 gives nothing.
    EXPECT_EQ(C.Y(), (std::vector<double>{2}));
    TAverageTeeFunction Empty;
    FunctionChart None;
    // An empty source gives 0 rather than dividing by zero.
    EXPECT_EQ(Empty.ValueOfRange(None.Source, -1, -1), 0);
}

TEST(ArithmeticFunctions, Count)
{
    FunctionChart C(Indexed({5, 5, 5, 5, 5}));
    auto* F = C.Attach<TCountTeeFunction>();
    EXPECT_EQ(C.Y(), (std::vector<double>{5}));
    F->SetPeriod(2);
    // Five points in periods of 2 make two full periods of 2; the fifth point makes no result.
    EXPECT_EQ(C.Y(), (std::vector<double>{2, 2}));
}

TEST(ArithmeticFunctions, CumulativeIsARunningTotal)
{
    FunctionChart C(Indexed({1, 2, 3}));
    auto* F = C.Attach<TCumulative>();
    // A cumulative function starts with a period of 1.
    EXPECT_EQ(F->Period(), 1);
    EXPECT_EQ(C.Y(), (std::vector<double>{1, 3, 6}));
    // A longer period adds each period's first value.
    FunctionChart D(Indexed({1, 2, 3, 4}));
    D.Attach<TCumulative>(2);
    // The running total adds 1, then 3, the first value of the second period: 1 and 4.
    EXPECT_EQ(D.Y(), (std::vector<double>{1, 4}));
    // Across sources: the sum at the point plus the previous result.
    FunctionChart E(Indexed({1, 2}));
    E.Attach<TCumulative>();
    AddSources(E, {{10, 20}});
    // Each point adds the sum across sources to the previous result: 1 + 10 = 11, then 11 + 2 + 20
    // = 33.
    EXPECT_EQ(E.Y(), (std::vector<double>{11, 33}));
}

} // namespace ArithmeticFunctionsTest
