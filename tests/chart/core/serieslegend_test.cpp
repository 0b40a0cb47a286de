// The texts a series shows of its points: the ten legend styles (with date-time values and a
// zero total) and the ten mark styles with their two-line forms.
#include "chart/core/chartseries.h"
#include "chart/core/serieslegend.h"
#include "chart/core/seriesmarks.h"
#include "platform/rtl/datetime.h"
#include "tests/chart/core/seriestesthost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using SeriesTest::TRecordingSeries;

namespace SeriesLegendTest {

// Points 10 "a", 30 (no label), 60 "c": a total of 100.
void FillThree(TChartSeries& S)
{
    // AddY gives each point its index as X, so the X styles below print 0 and 1 for points 0 and
    // 1; percentages are taken of the total 100, so 10 and 30 read as 10 % and 30 %.
    S.AddY(10, "a");
    S.AddY(30);
    S.AddY(60, "c");
}

} // namespace SeriesLegendTest

// Each style is checked on labelled point 0 and on unlabelled point 1. The expected texts show
// that when there is no label, the label and its separator drop out and only the number part is
// left.
TEST(SeriesLegend, EveryStyleWithAndWithoutALabel)
{
    TRecordingSeries S;
    SeriesLegendTest::FillThree(S);
    struct Case {
        TLegendTextStyle Style;
        std::string Labelled; // point 0
        std::string Bare;     // point 1
    };
    // Two-part texts carry a \x06 character between the parts. The expected strings are split into
    // adjacent literals because a hex escape takes every hex digit that follows: written as one
    // literal, "\x06a" or "\x0610" would become a single escape.
    const std::vector<Case> Cases = {
        {ltsPlain, "a", ""},
        {ltsLeftValue,
         "10\x06"
         "a",
         "30"},
        {ltsRightValue,
         "a\x06"
         "10",
         "30"},
        {ltsLeftPercent,
         "10 %\x06"
         "a",
         "30 %"},
        {ltsRightPercent,
         "a\x06"
         "10 %",
         "30 %"},
        {ltsXValue, "0", "1"},
        {ltsValue, "10", "30"},
        {ltsPercent, "10 %", "30 %"},
        {ltsXAndValue,
         "0\x06"
         "10",
         "1\x06"
         "30"},
        {ltsXAndPercent,
         "0\x06"
         "10 %",
         "1\x06"
         "30 %"},
    };
    for (const Case& C : Cases) {
        std::string Text;
        // Text is reused for both calls and across styles, so ltsPlain expecting "" on point 1
        // right after "a" also shows that the call replaces the text rather than appending to it.
        S.GetLegendItemText(0, C.Style, Text);
        // Streaming the style into the failure message names the case that failed.
        EXPECT_EQ(Text, C.Labelled) << C.Style;
        S.GetLegendItemText(1, C.Style, Text);
        EXPECT_EQ(Text, C.Bare) << C.Style;
    }
}

TEST(SeriesLegend, DateTimeValuesAndAZeroTotal)
{
    TRecordingSeries Dates;
    // With date-time Y values, the value part is printed as a date (month/day/year here) instead
    // of the stored number.
    Dates.YValues()->SetDateTime(true);
    Dates.AddY(EncodeDate(2024, 3, 5), "day");
    std::string Text;
    Dates.GetLegendItemText(0, ltsRightValue, Text);
    EXPECT_EQ(Text, "day\x06"
                    "3/5/2024");

    // Both values are 0, so the total is 0. The expected "100 %" shows that a zero total gives 100
    // % rather than a division by zero.
    TRecordingSeries Zero;
    Zero.AddY(0, "a");
    Zero.AddY(0);
    Zero.GetLegendItemText(0, ltsRightPercent, Text);
    EXPECT_EQ(Text, "a\x06"
                    "100 %");
    Zero.GetLegendItemText(1, ltsPercent, Text);
    EXPECT_EQ(Text, "100 %");
}

// MultiLine puts \r where the one-line form has a space. Point 1 has no label, so the label styles
// fall back to its value: smsLabel gives "30" and smsLabelValue gives "30 30". smsLegend yields
// empty text in every form.
TEST(SeriesMarksText, EveryStyleOnOneAndTwoLines)
{
    TRecordingSeries S;
    SeriesLegendTest::FillThree(S);
    struct Case {
        TSeriesMarksStyle Style;
        std::string OneLine;  // point 0
        std::string TwoLines; // point 0 with MultiLine
        std::string Bare;     // point 1, no label
    };
    const std::vector<Case> Cases = {
        {smsValue, "10", "10", "30"},
        {smsPercent, "10 %", "10 %", "30 %"},
        {smsLabel, "a", "a", "30"},
        {smsLabelPercent, "a 10 %", "a\r10 %", "30 30 %"},
        {smsLabelValue, "a 10", "a\r10", "30 30"},
        {smsLegend, "", "", ""},
        {smsPercentTotal, "10 % of 100", "10 %\rof 100", "30 % of 100"},
        {smsLabelPercentTotal, "a 10 % of 100", "a\r10 %\rof 100", "30 30 % of 100"},
        {smsXValue, "0", "0", "1"},
        {smsXY, "0 10", "0\r10", "1 30"},
    };
    for (const Case& C : Cases) {
        S.Marks()->SetStyle(C.Style);
        // MultiLine is reset on each pass because the previous case left it on.
        S.Marks()->SetMultiLine(false);
        EXPECT_EQ(S.GetMarkText(0), C.OneLine) << C.Style;
        EXPECT_EQ(S.GetMarkText(1), C.Bare) << C.Style;
        S.Marks()->SetMultiLine(true);
        EXPECT_EQ(S.GetMarkText(0), C.TwoLines) << C.Style;
    }
}

TEST(SeriesMarksText, ZeroTotalShowsAHundredAndTheEventHasTheLastWord)
{
    TRecordingSeries S;
    S.AddY(0);
    S.Marks()->SetStyle(smsPercent);
    EXPECT_EQ(S.GetMarkText(0), "100 %");
    // The event runs after the mark text is built and receives it to change; the expected "#0 100
    // %" shows it has the last word.
    S.OnGetMarkText = [](TChartSeries*, int Index, std::string& Text) {
        Text = "#" + std::to_string(Index) + " " + Text;
    };
    EXPECT_EQ(S.GetMarkText(0), "#0 100 %");
}
