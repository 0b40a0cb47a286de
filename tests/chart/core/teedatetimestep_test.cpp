// The date-time step table, its look-ups and the calendar stepping, with the forward half month
// (to the next 1st or 15th) and the year from 29 February.
#include "chart/core/teedatetimestep.h"
#include "platform/rtl/datetime.h"
#include "tests/support/locales.h"

#include <gtest/gtest.h>

#include <string>

namespace TeeDateTimeStepTest {

// The date plus a time of day, with seconds and milliseconds zero.
TDateTime At(Word Year, Word Month, Word Day, Word Hour = 0, Word Min = 0)
{
    return EncodeDate(Year, Month, Day) + EncodeTime(Hour, Min, 0, 0);
}

// The value to the minute, so failure messages show where a step landed.
std::string Text(TDateTime Value)
{
    return FormatDateTime("yyyy-mm-dd hh:nn", Value);
}

// Single entries are checked in days (1 means one day); the loop then checks that every
// neighbouring pair in the table rises strictly.
TEST(TeeDateTimeStep, TheTableHoldsTwentySixStepsFromAMillisecondToAYear)
{
    EXPECT_DOUBLE_EQ(DateTimeStep[dtOneMillisecond], 1.0 / 86400000);
    EXPECT_DOUBLE_EQ(DateTimeStep[dtOneSecond], 1.0 / 86400);
    EXPECT_DOUBLE_EQ(DateTimeStep[dtFifteenMinutes], 15.0 / 1440);
    EXPECT_DOUBLE_EQ(DateTimeStep[dtSixHours], 0.25);
    EXPECT_EQ(DateTimeStep[dtHalfMonth], 15);
    EXPECT_EQ(DateTimeStep[dtSixMonths], 182);
    EXPECT_EQ(DateTimeStep[dtOneYear], 365);
    for (int I = 1; I < DateTimeStepCount; ++I)
        EXPECT_LT(DateTimeStep[I - 1], DateTimeStep[I]) << I;
}

// A match tolerates a small offset: one hour plus half a millisecond still finds dtOneHour, while
// 0.3 days, which is no entry, and 0 both give dtNone.
TEST(TeeDateTimeStep, LocateFindsTheStepWithinAMillisecond)
{
    const struct {
        double Step;
        int Expected;
    } Cases[] = {
        {1.0 / 24, dtOneHour}, {1.0 / 24 + 0.5 / 86400000, dtOneHour}, {0.3, dtNone},
        {365, dtOneYear},      {1.0 / 86400000, dtOneMillisecond},     {0, dtNone},
        {7, dtOneWeek},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(LocateDateTimeStep(Case.Step), Case.Expected) << Case.Step;
}

// 1.5 days rounds down to the one-day entry and gives two days, and six months (182) gives a year.
// 400 lies above the top entry, which has no next, so the result stays 365.
TEST(TeeDateTimeStep, NextIsTheStepAfterTheLargestNotAboveIt)
{
    const struct {
        double Step;
        double Expected;
    } Cases[] = {
        {1, 2},   {400, 365}, {182, 365}, {0, 365},
        {1.5, 2}, {0.5, 1},   {31, 60},   {1.0 / 86400, 5.0 / 86400},
    };
    for (const auto& Case : Cases)
        EXPECT_DOUBLE_EQ(NextDateTimeStep(Case.Step), Case.Expected) << Case.Step;
}

// Steps above a day take a date format, and steps of a day or less take a time format: the
// locale's short time at one day, "h:mm AMPM" for a US hour.
TEST(TeeDateTimeStep, AFormatOfDatesAboveADayOfTimesUpToIt)
{
    EXPECT_EQ(PickDateTimeFormatForStep(2, TestSupport::DE), "dd.MM.yyyy");
    EXPECT_EQ(PickDateTimeFormatForStep(1, TestSupport::DE), TestSupport::DE.ShortTimeFormat);
    EXPECT_EQ(PickDateTimeFormatForStep(1.0 / 24, TestSupport::US), "h:mm AMPM");
}

// A half month goes back to the 15th when the day is 15 or later, else to the 1st; every result
// has its time cleared to midnight.
TEST(TeeDateTimeStep, TruncateGoesBackToWhereTheStepStartsAtMidnight)
{
    const struct {
        int Step;
        TDateTime Date;
        const char* Expected;
    } Cases[] = {
        {dtHalfMonth, At(2001, 3, 20, 15, 30), "2001-03-15 00:00"},
        {dtHalfMonth, At(2001, 3, 14, 15, 30), "2001-03-01 00:00"},
        {dtHalfMonth, At(2001, 3, 15), "2001-03-15 00:00"},
        {dtOneMonth, At(2001, 3, 20, 8), "2001-03-01 00:00"},
        {dtSixMonths, At(2001, 8, 31), "2001-08-01 00:00"},
        {dtOneYear, At(2001, 8, 31, 23, 59), "2001-01-01 00:00"},
        {dtOneDay, At(2001, 8, 31, 23, 59), "2001-08-31 00:00"},
        {dtOneHour, At(2001, 8, 31, 23, 59), "2001-08-31 00:00"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Text(TruncateDateToStep(Case.Step, Case.Date)), Case.Expected) << Case.Step;
    // Up to 1 January 1900 a date stays as it is, time of day and all.
    const TDateTime Early = At(1900, 1, 1, 12);
    EXPECT_EQ(TruncateDateToStep(dtOneYear, At(1900, 1, 1)), At(1900, 1, 1));
    EXPECT_EQ(TruncateDateToStep(dtOneMonth, At(1899, 5, 20, 6)), At(1899, 5, 20, 6));
    // Noon on 1 January 1900 lies after that limit, so it is cut back to midnight.
    EXPECT_EQ(Text(TruncateDateToStep(dtOneMonth, Early)), "1900-01-01 00:00");
}

TEST(TeeDateTimeStep, CalendarStepsLandOnMidnight)
{
    const struct {
        bool Forward;
        int Step;
        TDateTime Date;
        const char* Expected;
    } Cases[] = {
        // Months: the 1st, wrapping the year both ways.
        {true, dtOneMonth, At(2001, 1, 31), "2001-02-01 00:00"},
        {false, dtThreeMonths, At(2001, 2, 15), "2000-11-01 00:00"},
        {true, dtSixMonths, At(2001, 9, 10, 7), "2002-03-01 00:00"},
        {false, dtTwoMonths, At(2001, 3, 10), "2001-01-01 00:00"},
        {false, dtTwoMonths, At(2001, 2, 10), "2000-12-01 00:00"},
        {true, dtFourMonths, At(2001, 8, 1), "2001-12-01 00:00"},
        // A year: the same day, and 29 February on the 28th.
        {true, dtOneYear, At(2004, 2, 29, 10), "2005-02-28 00:00"},
        {false, dtOneYear, At(2004, 2, 29), "2003-02-28 00:00"},
        {true, dtOneYear, At(2003, 2, 28), "2004-02-28 00:00"},
        {true, dtOneYear, At(2003, 12, 31), "2004-12-31 00:00"},
        // Half months backwards.
        {false, dtHalfMonth, At(2001, 3, 20, 9), "2001-03-15 00:00"},
        {false, dtHalfMonth, At(2001, 3, 15, 9), "2001-03-01 00:00"},
        {false, dtHalfMonth, At(2001, 3, 2), "2001-03-01 00:00"},
        {false, dtHalfMonth, At(2001, 3, 1, 9), "2001-02-15 00:00"},
        {false, dtHalfMonth, At(2001, 1, 1), "2000-12-15 00:00"},
        // Half months forwards: the next 1st or 15th, never back.
        {true, dtHalfMonth, At(2001, 3, 1), "2001-03-15 00:00"},
        {true, dtHalfMonth, At(2001, 3, 14, 23, 59), "2001-03-15 00:00"},
        {true, dtHalfMonth, At(2001, 3, 15), "2001-04-01 00:00"},
        {true, dtHalfMonth, At(2001, 3, 31, 12), "2001-04-01 00:00"},
        {true, dtHalfMonth, At(2001, 12, 20), "2002-01-01 00:00"},
    };
    for (const auto& Case : Cases) {
        TDateTime Date = Case.Date;
        // The first argument turns calendar stepping on, Date is changed in place, and the last
        // argument is the step's length in days from the table.
        StepDateTime(true, Case.Forward, Date, Case.Step, DateTimeStep[Case.Step]);
        EXPECT_EQ(Text(Date), Case.Expected)
            << Text(Case.Date) << (Case.Forward ? " forward by " : " back by ") << Case.Step;
    }
}

// Sixty forward half-month steps from 3 November 1999 17:00. Each must move on, by at most 17 days
// (the 15th to the 1st of the next month after a 31-day month), and land on a 1st or 15th at
// midnight.
TEST(TeeDateTimeStep, HalfMonthsForwardAlwaysMoveOnAndAlternateFirstAndFifteenth)
{
    TDateTime Date = At(1999, 11, 3, 17);
    for (int I = 0; I < 60; ++I) {
        const TDateTime Before = Date;
        StepDateTime(true, true, Date, dtHalfMonth, 15);
        ASSERT_GT(Date, Before) << Text(Before);
        ASSERT_LE(Date - Before, 17) << Text(Before);
        Word Year;
        Word Month;
        Word Day;
        DecodeDate(Date, Year, Month, Day);
        ASSERT_TRUE(Day == 1 || Day == 15) << Text(Date);
        // Equality with its integer part means the date carries no fraction of a day, that is, it
        // is exactly midnight.
        ASSERT_EQ(Date, static_cast<double>(static_cast<long long>(Date))) << Text(Date);
    }
}

// The steps chain on one date: without the calendar a month adds 30 days to give 19 April, and a
// half month back takes 15 days to give 4 April. A week with the calendar still adds 7 days, and
// six hours back gives 09:30, the time kept throughout.
TEST(TeeDateTimeStep, WithoutTheCalendarOrForOtherStepsTheDaysAreAddedKeepingTheTime)
{
    TDateTime Date = At(2001, 3, 20, 15, 30);
    StepDateTime(false, true, Date, dtOneMonth, 30);
    EXPECT_EQ(Text(Date), "2001-04-19 15:30");
    StepDateTime(false, false, Date, dtHalfMonth, 15);
    EXPECT_EQ(Text(Date), "2001-04-04 15:30");
    StepDateTime(true, true, Date, dtOneWeek, 7);
    EXPECT_EQ(Text(Date), "2001-04-11 15:30");
    StepDateTime(true, false, Date, dtSixHours, 0.25);
    EXPECT_EQ(Text(Date), "2001-04-11 09:30");
}

} // namespace TeeDateTimeStepTest
