// The month calendar's date arithmetic: limits, the months of a bold-day request, the year menu
// with its columns, the years and the question of the edit-year box, and paging by months.
#include "dataaware/edit/wwcalendarmath.h"

#include "platform/rtl/datetime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace WwCalendarMathTest {

using namespace wwcalendarmath;

// Narrows to Word for EncodeDate; every year, month and day used in these tests fits.
TDateTime D(int Y, int M, int Day)
{
    return EncodeDate(static_cast<Word>(Y), static_cast<Word>(M), static_cast<Word>(Day));
}

// Used so that a failing paging case prints a readable date instead of a day count.
std::string Ymd(TDateTime Value)
{
    return FormatDateTime("yyyy-mm-dd", Value);
}

TEST(WwCalendarMath, LimitDateHoldsToMaxThenMinThenTheFirstDay)
{
    struct TCase {
        TDateTime Value, Min, Max;
        TDateTime Expected;
    };
    // A Min or Max of 0 means that limit is unset. Case 2: 21 June at noon is past a max of 20
    // June and comes back as midnight on the 20th, so clamping drops the time. Case 4: a value on
    // the max day but at 18:00 is kept, time included. Case 5: -3 with no minimum becomes 1. Case
    // 6: a minimum of -10 allows -3 to stand.
    const std::vector<TCase> Cases = {
        {D(2005, 6, 1), 0, 0, D(2005, 6, 1)},
        {D(2005, 6, 21) + 0.5, 0, D(2005, 6, 20), D(2005, 6, 20)},
        {D(2005, 5, 31), D(2005, 6, 1), D(2005, 6, 20), D(2005, 6, 1)},
        {D(2005, 6, 20) + 0.75, D(2005, 6, 1), D(2005, 6, 20), D(2005, 6, 20) + 0.75},
        {-3, 0, 0, 1}, // before 30 December 1899 without a minimum
        {-3, -10, 0, -3},
    };
    // The comparison is done as doubles, so the time fraction counts.
    for (const TCase& Case : Cases)
        EXPECT_DOUBLE_EQ(LimitDate(Case.Value, Case.Min, Case.Max), Case.Expected) << Case.Value;
}

TEST(WwCalendarMath, DayStateMonthsRunAcrossTheYearsEnd)
{
    struct TCase {
        int FirstMonth, FirstYear, I;
        int Month, Year;
    };
    const std::vector<TCase> Cases = {
        {11, 2004, 0, 11, 2004},  {11, 2004, 1, 12, 2004}, {11, 2004, 2, 1, 2005},
        {12, 2004, 12, 12, 2005}, {1, 2005, 13, 2, 2006},
    };
    for (const TCase& Case : Cases) {
        const TMonthOfYear M = DayStateMonth(Case.FirstMonth, Case.FirstYear, Case.I);
        EXPECT_EQ(M.Month, Case.Month) << Case.FirstMonth << "+" << Case.I;
        EXPECT_EQ(M.Year, Case.Year) << Case.FirstMonth << "+" << Case.I;
    }
}

TEST(WwCalendarMath, YearMenuHasItsColumnsAndTheEditItemFirst)
{
    TwwPopupYearOptions Options;
    // With default options and no limits, 20 years from 1990 to 2009 are listed. Only the current
    // year 1995 is checked, and the second column starts at 2000 with a bar break.
    auto Items = YearMenuItems(Options, 1995, D(2005, 3, 10), 0, 0, "Edit Year");
    ASSERT_EQ(Items.size(), 20u);
    EXPECT_EQ(Items.front().Caption, "1990");
    EXPECT_EQ(Items.back().Caption, "2009");
    for (const TYearMenuItem& Item : Items) {
        EXPECT_EQ(Item.Break, Item.Year == 2000 ? mbBarBreak : mbNone) << Item.Year;
        EXPECT_EQ(Item.Checked, Item.Year == 1995) << Item.Year;
        EXPECT_TRUE(Item.Enabled) << Item.Year;
    }

    Options.SetShowEditYear(true);
    Items = YearMenuItems(Options, 1995, D(2005, 3, 10), 0, 0, "Edit Year");
    // The edit item and a "-" separator come first, so 20 years + 2 = 22 items; 2000 is at index 2
    // + 10 = 12.
    ASSERT_EQ(Items.size(), 22u);
    EXPECT_EQ(Items[0].Caption, "Edit Year");
    EXPECT_EQ(Items[0].Year, 0);
    EXPECT_EQ(Items[1].Caption, "-");
    EXPECT_EQ(Items[2].Caption, "1990");
    EXPECT_EQ(Items[2].Break, mbBarBreak); // the years stand right of the label
    EXPECT_EQ(Items[12].Caption, "2000");
    EXPECT_EQ(Items[12].Break, mbBarBreak);

    Options.SetYearsPerColumn(1); // one year a column: the label shares the first
    Options.SetNumberColumns(3);
    Items = YearMenuItems(Options, 1995, D(2005, 3, 10), 0, 0, "Edit Year");
    // Three columns of one year give 3 years + label + separator = 5 items. The first year (index
    // 2) takes no break because it shares the label's column, while indexes 3 and 4 each start a
    // column.
    ASSERT_EQ(Items.size(), 5u);
    EXPECT_EQ(Items[2].Break, mbNone);
    EXPECT_EQ(Items[3].Break, mbBarBreak);
    EXPECT_EQ(Items[4].Break, mbBarBreak);
}

TEST(WwCalendarMath, YearItemsOutsideTheLimitsAreDisabled)
{
    TwwPopupYearOptions Options;
    // With 1998 as the start, four years per column and one column, the years are 1998 to 2001.
    // Each year takes the date's day, 28 February outside leap years, and is compared with the
    // limits: 28 Feb 1998 and 28 Feb 1999 fall before 1 Mar 1999, while 29 Feb 2000 and 28 Feb
    // 2001 (equal to the max) are allowed.
    Options.SetStartYear(1998);
    Options.SetYearsPerColumn(4);
    Options.SetNumberColumns(1);
    // 29 February: clamped to the 28th in the years between.
    const auto Items =
        YearMenuItems(Options, 2000, D(2000, 2, 29), D(1999, 3, 1), D(2001, 2, 28), "");
    std::vector<bool> Enabled;
    for (const TYearMenuItem& Item : Items)
        Enabled.push_back(Item.Enabled);
    EXPECT_EQ(Enabled, (std::vector<bool>{false, false, true, true}));
}

TEST(WwCalendarMath, EditYearQuestionTellsTheAllowedYears)
{
    struct TCase {
        TDateTime Date, Min, Max;
        std::string Caption, Prompt;
    };
    // Case 1: 10 March 2000 is before the 15 March minimum and 10 March 2010 is after the 5 March
    // maximum, so 2001–2009. Case 2: 20 March fits both ends, so 2000–2010. The prompt is empty
    // when both limits are set, "Enter New Year:" with one, and a single space with none.
    const std::vector<TCase> Cases = {
        {D(2005, 3, 10), D(2000, 3, 15), D(2010, 3, 5), "Enter Valid Year (2001-2009)", ""},
        {D(2005, 3, 20), D(2000, 3, 15), D(2010, 3, 25), "Enter Valid Year (2000-2010)", ""},
        {D(2005, 3, 10), D(2000, 3, 15), 0, "Enter Valid Year (>=2001)", "Enter New Year:"},
        {D(2005, 3, 10), 0, D(2010, 3, 5), "Enter Valid Year (<=2009)", "Enter New Year:"},
        {D(2005, 3, 10), 0, 0, "Enter Valid Year", " "},
    };
    for (const TCase& Case : Cases) {
        const TYearQuestion Q =
            YearQuestion("Enter Valid Year", AllowedYears(Case.Date, Case.Min, Case.Max));
        EXPECT_EQ(Q.Caption, Case.Caption);
        EXPECT_EQ(Q.Prompt, Case.Prompt);
    }
}

TEST(WwCalendarMath, EditYearAnswersAndTheProposalsAfterARefusal)
{
    const TDateTime Date = D(2005, 3, 10);
    const TDateTime Min = D(2000, 3, 15);
    const TDateTime Max = D(2010, 3, 5);
    const TYearLimits Limits = AllowedYears(Date, Min, Max);
    EXPECT_FALSE(YearAccepted(2000, Date, Min, Max));
    EXPECT_TRUE(YearAccepted(2001, Date, Min, Max));
    EXPECT_TRUE(YearAccepted(2009, Date, Min, Max));
    EXPECT_FALSE(YearAccepted(2010, Date, Min, Max));
    // Moved to 1899, 29 December lands before day 0 and 30 December lands on it; 10000 is refused
    // even with no limits.
    EXPECT_FALSE(YearAccepted(1899, D(2005, 12, 29), 0, 0)); // before 30 December 1899
    EXPECT_TRUE(YearAccepted(1899, D(2005, 12, 30), 0, 0));
    EXPECT_FALSE(YearAccepted(10000, Date, 0, 0));

    // A year inside 2001–2009 is kept; one above is pulled down to 2009, one below up to 2001.
    EXPECT_EQ(FirstProposal(2005, Date, Min, Max, Limits), 2005);
    EXPECT_EQ(FirstProposal(2012, Date, Min, Max, Limits), 2009);
    EXPECT_EQ(FirstProposal(1990, Date, Min, Max, Limits), 2001);
    struct TCase {
        std::string Answer;
        int Expected;
    };
    // Numeric answers are clamped like the first proposal. An answer that is not a whole number,
    // including the empty string and "20o5" with a letter o, falls back to the current year passed
    // in, 2005.
    const std::vector<TCase> Cases = {
        {"2050", 2009}, {"1900", 2001}, {"twenty", 2005}, {"", 2005}, {"20o5", 2005},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(NextProposal(Case.Answer, 2005, Date, Min, Max, Limits), Case.Expected)
            << Case.Answer;
}

TEST(WwCalendarMath, PagingClampsTheDayAndWrapsTheYear)
{
    struct TCase {
        TDateTime From;
        bool Forward;
        std::string Expected;
    };
    // The day is kept where the target month has it and otherwise clamped: 31 Jan 2001 → 28 Feb,
    // but in leap 2004 → 29 Feb. December moves into January of the next year, and going back from
    // January moves into December of the year before.
    const std::vector<TCase> Cases = {
        {D(2001, 1, 31), true, "2001-02-28"},  {D(2004, 1, 31), true, "2004-02-29"},
        {D(2001, 12, 31), true, "2002-01-31"}, {D(2001, 3, 31), false, "2001-02-28"},
        {D(2001, 1, 15), false, "2000-12-15"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(Ymd(Case.Forward ? MonthForward(Case.From) : MonthBack(Case.From)), Case.Expected)
            << Ymd(Case.From);
    // Nov 2004 + 3 months is Feb 2005, so day 31 becomes 28; Feb 2005 − 3 months is Nov 2004, so
    // 31 becomes 30.
    EXPECT_EQ(Ymd(MonthsFrom(2004, 11, 3, 31)), "2005-02-28");
    EXPECT_EQ(Ymd(MonthsFrom(2005, 2, -3, 31)), "2004-11-30");
}

} // namespace WwCalendarMathTest
