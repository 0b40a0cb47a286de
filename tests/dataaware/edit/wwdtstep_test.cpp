// The picker's part arithmetic: Up, Down, Home and End per token, with and without limits,
// wrapping and minute intervals; typed part values; month, weekday and am/pm letters.
#include "dataaware/edit/wwdtstep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace wwdtstep;

// English US format settings shared by the month, weekday and am/pm letter tests, so that the
// expected months and days follow the English names.
const TFormatSettings USStep = TFormatSettings::EnglishUS();

// A context whose limits span the whole calendar the stepper accepts, 1899-12-31 to 9999-12-31.
// Because the lower limit is the last day of 1899, Home on the year from 2024-06-01 stops at
// 1900-06-01, while from 2024-12-31 it reaches 1899-12-31.
TwwDTStepContext Unlimited()
{
    TwwDTStepContext C;
    C.MinDate = EncodeDate(1899, 12, 31);
    C.MaxDate = EncodeDate(9999, 12, 31);
    return C;
}

// Builds a working value from its parts, with MSec set to zero, so that two values differ only in
// the fields that Show prints.
TwwDTWorking At(int Y, int M, int D, int H = 0, int N = 0, int S = 0)
{
    TwwDTWorking W;
    W.Year = Y;
    W.Month = M;
    W.Day = D;
    W.Hour = H;
    W.Minute = N;
    W.Second = S;
    W.MSec = 0;
    return W;
}

// Prints every field at a fixed width, so that a failing case shows the whole value and each part
// can be compared by eye.
std::string Show(const TwwDTWorking& W)
{
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "%04d-%02d-%02d %02d:%02d:%02d", W.Year, W.Month, W.Day,
                  W.Hour, W.Minute, W.Second);
    return Buffer;
}

TEST(WwDTStep, KeysOnEachToken)
{
    // Limits that lie inside one month, 2024-03-10 to 2024-03-20. They show that Up, Down, Home
    // and End stop at a limit instead of wrapping past it.
    TwwDTStepContext Limited = Unlimited();
    Limited.MinDate = EncodeDate(2024, 3, 10);
    Limited.MaxDate = EncodeDate(2024, 3, 20);
    // The am/pm cases step only when the context says the format has a marker; every other case
    // runs on the 24-hour clock.
    TwwDTStepContext Twelve = Unlimited();
    Twelve.HasAMarker = true;
    // One row per key press: the token under the caret, the key, the value before, the context,
    // and the value expected afterwards as Show prints it.
    struct TCase {
        std::string Token;
        TwwDTStepKey Key;
        TwwDTWorking From;
        TwwDTStepContext Context;
        std::string To;
    };
    // Worked rows: Down on February 1 of 2024 gives the 29th because 2024 is a leap year, and the
    // hour stays at 8. Home in April under Limited gives April 1 because no limit falls in that
    // month. Up on ddd from Saturday March 9 wraps back to Sunday March 3. End from Tuesday March
    // 19 stops at the limit, the 20th, not at Saturday. Month End from January 25 gives February
    // 25, because March 25 lies past the limit.
    const std::vector<TCase> Cases = {
        // days wrap within their month
        {"d", skUp, At(2024, 1, 31), Unlimited(), "2024-01-01 00:00:00"},
        {"dd", skDown, At(2024, 1, 1), Unlimited(), "2024-01-31 00:00:00"},
        {"d", skDown, At(2024, 2, 1, 8), Unlimited(), "2024-02-29 08:00:00"},
        {"d", skUp, At(2024, 3, 20), Limited, "2024-03-20 00:00:00"},
        {"d", skDown, At(2024, 3, 10), Limited, "2024-03-10 00:00:00"},
        {"d", skEnd, At(2024, 2, 5), Unlimited(), "2024-02-29 00:00:00"},
        {"d", skEnd, At(2024, 3, 12), Limited, "2024-03-20 00:00:00"},
        {"d", skHome, At(2024, 3, 15), Limited, "2024-03-10 00:00:00"},
        {"d", skHome, At(2024, 4, 15), Limited, "2024-04-01 00:00:00"},
        // weekday names: a week from Sunday to Saturday
        {"ddd", skUp, At(2024, 3, 9), Unlimited(), "2024-03-03 00:00:00"},
        {"dddd", skUp, At(2024, 3, 5), Unlimited(), "2024-03-06 00:00:00"},
        {"ddd", skDown, At(2024, 3, 3), Unlimited(), "2024-03-09 00:00:00"},
        {"ddd", skEnd, At(2024, 3, 5), Unlimited(), "2024-03-09 00:00:00"},
        {"ddd", skHome, At(2024, 3, 5), Unlimited(), "2024-03-03 00:00:00"},
        {"ddd", skHome, At(2024, 3, 12), Limited, "2024-03-10 00:00:00"},
        {"ddd", skEnd, At(2024, 3, 19), Limited, "2024-03-20 00:00:00"},
        // months wrap within the year, the day clamped
        {"m", skUp, At(2024, 12, 15), Unlimited(), "2024-01-15 00:00:00"},
        {"mm", skDown, At(2024, 1, 15), Unlimited(), "2024-12-15 00:00:00"},
        {"mmm", skUp, At(2024, 1, 31), Unlimited(), "2024-02-29 00:00:00"},
        {"mmmm", skUp, At(2024, 3, 15), Limited, "2024-03-20 00:00:00"},
        {"m", skEnd, At(2024, 5, 5), Unlimited(), "2024-12-05 00:00:00"},
        {"m", skHome, At(2024, 5, 5), Unlimited(), "2024-01-05 00:00:00"},
        {"m", skEnd, At(2024, 1, 25), Limited, "2024-02-25 00:00:00"},
        {"m", skEnd, At(2024, 1, 15), Limited, "2024-03-15 00:00:00"},
        {"m", skHome, At(2024, 6, 5), Limited, "2024-04-05 00:00:00"},
        // years
        {"yyyy", skUp, At(2024, 2, 29), Unlimited(), "2025-02-28 00:00:00"},
        {"yy", skDown, At(2024, 6, 1), Unlimited(), "2023-06-01 00:00:00"},
        {"yyyy", skEnd, At(2024, 6, 1), Unlimited(), "9999-06-01 00:00:00"},
        {"yyyy", skHome, At(2024, 6, 1), Unlimited(), "1900-06-01 00:00:00"},
        {"yyyy", skHome, At(2024, 12, 31), Unlimited(), "1899-12-31 00:00:00"},
        {"yyyy", skUp, At(9999, 6, 1), Unlimited(), "9999-06-01 00:00:00"},
        // time parts
        {"h", skUp, At(2024, 3, 5, 23), Unlimited(), "2024-03-05 00:00:00"},
        {"hh", skDown, At(2024, 3, 5, 0), Unlimited(), "2024-03-05 23:00:00"},
        {"h", skEnd, At(2024, 3, 5, 7), Unlimited(), "2024-03-05 23:00:00"},
        {"h", skHome, At(2024, 3, 5, 7), Unlimited(), "2024-03-05 00:00:00"},
        {"nn", skUp, At(2024, 3, 5, 7, 59), Unlimited(), "2024-03-05 07:00:00"},
        {"n", skDown, At(2024, 3, 5, 7, 0), Unlimited(), "2024-03-05 07:59:00"},
        {"nn", skEnd, At(2024, 3, 5, 7, 3), Unlimited(), "2024-03-05 07:59:00"},
        {"ss", skUp, At(2024, 3, 5, 7, 3, 59), Unlimited(), "2024-03-05 07:03:00"},
        {"s", skDown, At(2024, 3, 5, 7, 3, 0), Unlimited(), "2024-03-05 07:03:59"},
        {"ss", skEnd, At(2024, 3, 5, 7, 3, 1), Unlimited(), "2024-03-05 07:03:59"},
        {"AMPM", skUp, At(2024, 3, 5, 3), Twelve, "2024-03-05 15:00:00"},
        {"am/pm", skDown, At(2024, 3, 5, 15), Twelve, "2024-03-05 03:00:00"},
        {"A/P", skEnd, At(2024, 3, 5, 3), Twelve, "2024-03-05 15:00:00"},
        {"A/P", skEnd, At(2024, 3, 5, 15), Twelve, "2024-03-05 15:00:00"},
        {"AMPM", skHome, At(2024, 3, 5, 15), Twelve, "2024-03-05 03:00:00"},
    };
    // Each case steps its own copy of From, so no case sees the result of another.
    for (const TCase& Case : Cases) {
        TwwDTWorking W = Case.From;
        StepPart(Case.Token, Case.Key, W, Case.Context);
        EXPECT_EQ(Show(W), Case.To)
            << Case.Token << " key " << Case.Key << " from " << Show(Case.From);
    }
}

// StepPart on a minute token with MinutesInterval and RoundMinutes. With rounding, Up from 7 goes
// to the next multiple, 15, and Down goes to 0. Without rounding the interval is added and taken
// modulo 60: 7 - 15 = -8 gives 52, 50 + 15 = 65 gives 5, and 10 - 75 = -65 gives 55.
TEST(WwDTStep, MinuteIntervals)
{
    struct TCase {
        int Interval;
        bool Round;
        int From;
        TwwDTStepKey Key;
        int To;
    };
    const std::vector<TCase> Cases = {
        {15, true, 7, skUp, 15},
        {15, true, 7, skDown, 0},
        {15, true, 0, skDown, 45},
        {15, true, 50, skUp, 0},
        {15, false, 7, skUp, 22},
        {15, false, 7, skDown, 52},
        {15, false, 50, skUp, 5},
        {5, true, 12, skUp, 15},
        {5, true, 15, skDown, 10},
        // an interval below 1 counts as 1
        {0, true, 7, skUp, 8},
        {-4, true, 7, skDown, 6},
        {0, false, 0, skDown, 59},
        // an interval past the hour still stays inside it
        {75, false, 10, skDown, 55},
    };
    for (const TCase& Case : Cases) {
        TwwDTStepContext C = Unlimited();
        C.MinutesInterval = Case.Interval;
        C.RoundMinutes = Case.Round;
        TwwDTWorking W = At(2024, 3, 5, 9, Case.From);
        StepPart("nn", Case.Key, W, C);
        EXPECT_EQ(W.Minute, Case.To) << Case.Interval << (Case.Round ? " rounded" : "") << " from "
                                     << Case.From << " key " << Case.Key;
        // A minute step wraps within the hour and never carries into it, so the hour stays 9 in
        // every row.
        EXPECT_EQ(W.Hour, 9);
    }
}

// StepDatePart returns a new TDateTime instead of changing a working value. Here the limits are
// 2024-03-10 to 2024-04-20 and the value is March 25 at 06:00.
TEST(WwDTStep, DateStepsWithoutWrappingStayInsideTheLimits)
{
    TwwDTStepContext C = Unlimited();
    C.MinDate = EncodeDate(2024, 3, 10);
    C.MaxDate = EncodeDate(2024, 4, 20);
    const TDateTime Value = EncodeDate(2024, 3, 25) + EncodeTime(6, 0, 0, 0);
    // One day ahead stays inside the limits, but forty days ahead would reach May 4, past the
    // upper limit. Without wrapping, such a step leaves the value unchanged.
    EXPECT_EQ(StepDatePart("d", Value, 1, false, C), Value + 1);
    EXPECT_EQ(StepDatePart("d", Value, 40, false, C), Value);
    // A month back would give February 25, before the lower limit, so the value is unchanged. A
    // month ahead from March 20 gives exactly the upper limit, so the limit itself counts as
    // inside.
    EXPECT_EQ(StepDatePart("m", Value, -1, false, C), Value);
    EXPECT_EQ(StepDatePart("m", EncodeDate(2024, 3, 20), 1, false, C), EncodeDate(2024, 4, 20));
    EXPECT_EQ(StepDatePart("yyyy", Value, 1, false, C), Value);
    // a month step past a limit with wrapping takes the limit
    EXPECT_EQ(StepDatePart("m", Value, 2, true, C),
              EncodeDate(2024, 4, 20) + EncodeTime(6, 0, 0, 0));
    // nothing moves past the calendar's ends
    EXPECT_EQ(StepDatePart("yyyy", EncodeDate(9999, 5, 1), 1, false, Unlimited()),
              EncodeDate(9999, 5, 1));
}

// DigitCompletesPart tells whether the first digit typed into a part already ends it, because no
// second digit could follow. On "d", a 3 can still become 30 or 31, but a 4 cannot. With a marker
// the hour runs to 12, so a 1 waits and a 2 ends the part. A year never ends on its first digit.
TEST(WwDTStep, FirstDigitsThatCompleteAPart)
{
    struct TCase {
        std::string Token;
        int Digit;
        bool AMarker;
        bool Completes;
    };
    const std::vector<TCase> Cases = {
        {"d", 3, false, false},    {"dd", 4, false, true}, {"h", 2, false, false},
        {"hh", 3, false, true},    {"h", 1, true, false},  {"h", 2, true, true},
        {"m", 1, false, false},    {"mm", 2, false, true}, {"nn", 5, false, false},
        {"n", 6, false, true},     {"ss", 6, false, true}, {"yy", 9, false, false},
        {"yyyy", 9, false, false},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(DigitCompletesPart(Case.Token, Case.Digit, Case.AMarker), Case.Completes)
            << Case.Token << " " << Case.Digit;
}

// IsPartValueValid checks a typed value and may move other parts of W so that the value fits. The
// braced flags select which parts may move; an empty set allows no move. The value is checked
// against the context's limits only when the last argument is true.
TEST(WwDTStep, TypedValuesMoveTheOtherPartsToFit)
{
    const TwwDTStepContext C = Unlimited();
    // 31 typed before the month in February: January, the first month long enough
    TwwDTWorking W = At(2023, 2, 10);
    // 31 typed in February 2023 with moves allowed turns the month back to January, the first
    // month long enough.
    EXPECT_TRUE(IsPartValueValid("dd", 31, W, C, {true, true, true}, 1950, false));
    EXPECT_EQ(W.Month, 1);
    // 29 typed before the year in a year that is not leap: the next leap year
    W = At(2023, 2, 10);
    // A 29th with only the year free to move takes the next leap year, 2024. With no part free to
    // move, it cannot fit.
    EXPECT_TRUE(IsPartValueValid("d", 29, W, C, {false, true, false}, 1950, false));
    EXPECT_EQ(W.Year, 2024);
    // the day after the year: no move, no fit
    W = At(2023, 2, 10);
    EXPECT_FALSE(IsPartValueValid("d", 29, W, C, {false, false, false}, 1950, false));
    // February chosen for the 29th before the year
    W = At(2023, 5, 29);
    EXPECT_TRUE(IsPartValueValid("mm", 2, W, C, {false, false, true}, 1950, false));
    EXPECT_EQ(W.Year, 2024);
    // the day clamped to a short month
    W = At(2024, 1, 31);
    // April has 30 days, so the 31st is clamped to 30 and the month is accepted.
    EXPECT_TRUE(IsPartValueValid("m", 4, W, C, {}, 1950, false));
    EXPECT_EQ(W.Day, 30);
    W = At(2024, 1, 31);
    EXPECT_FALSE(IsPartValueValid("m", 13, W, C, {}, 1950, false));
    EXPECT_FALSE(IsPartValueValid("d", 0, W, C, {}, 1950, false));
    EXPECT_FALSE(IsPartValueValid("d", 32, W, C, {}, 1950, false));
    // hours by the clock, minutes and seconds below 60
    TwwDTStepContext Twelve = C;
    Twelve.HasAMarker = true;
    // With a marker, hours are valid up to 12; on the 24-hour clock they are valid up to 23.
    EXPECT_TRUE(IsPartValueValid("hh", 12, W, Twelve, {}, 1950, false));
    EXPECT_FALSE(IsPartValueValid("hh", 13, W, Twelve, {}, 1950, false));
    EXPECT_TRUE(IsPartValueValid("hh", 23, W, C, {}, 1950, false));
    EXPECT_FALSE(IsPartValueValid("hh", 24, W, C, {}, 1950, false));
    EXPECT_TRUE(IsPartValueValid("nn", 59, W, C, {}, 1950, false));
    EXPECT_FALSE(IsPartValueValid("ss", 60, W, C, {}, 1950, false));
    // years: two digits by the epoch inside the limits; four digits not zero
    TwwDTStepContext Limited = C;
    Limited.MaxDate = EncodeDate(2030, 12, 31);
    W = At(2024, 3, 5);
    // With epoch 1950, 29 means 2029 and lies inside the 2030 limit, 49 means 2049 and lies past
    // it, and 50 means 1950. A four-digit 2031 fails only when the last argument asks for the
    // limits to be checked.
    EXPECT_TRUE(IsPartValueValid("yy", 29, W, Limited, {}, 1950, true));
    EXPECT_FALSE(IsPartValueValid("yy", 49, W, Limited, {}, 1950, true));
    EXPECT_TRUE(IsPartValueValid("yy", 50, W, Limited, {}, 1950, true));
    EXPECT_FALSE(IsPartValueValid("yyyy", 0, W, C, {}, 1950, false));
    EXPECT_FALSE(IsPartValueValid("yyyy", 2031, W, Limited, {}, 1950, true));
    EXPECT_TRUE(IsPartValueValid("yyyy", 2031, W, Limited, {}, 1950, false));
    W = At(2024, 2, 29);
    // 2023 typed over February 29 fails, because the day does not exist in that year and no part
    // may move.
    EXPECT_FALSE(IsPartValueValid("yyyy", 2023, W, C, {}, 1950, false));
}

// ApplyHourToClock takes the current hour, the typed hour and whether the clock has a marker. It
// keeps the current half of the day: 12 typed in the morning gives 0, and 3 typed in the afternoon
// gives 15. Without a marker the typed hour is taken as it stands.
TEST(WwDTStep, HoursOnATwelveHourClock)
{
    EXPECT_EQ(ApplyHourToClock(9, 12, true), 0);
    EXPECT_EQ(ApplyHourToClock(15, 12, true), 12);
    EXPECT_EQ(ApplyHourToClock(15, 3, true), 15);
    EXPECT_EQ(ApplyHourToClock(9, 3, true), 3);
    EXPECT_EQ(ApplyHourToClock(15, 3, false), 3);
    EXPECT_EQ(NextLeapYear(2023), 2024);
    EXPECT_EQ(NextLeapYear(2021), 2024);
    // 1900 is skipped because a century year is a leap year only when divisible by 400, so the
    // next leap year after 1897 is 1904.
    EXPECT_EQ(NextLeapYear(1897), 1904);
}

TEST(WwDTStep, MonthLetters)
{
    // MonthForLetter moves from the current month to the next month whose name starts with the
    // letter, wrapping through the year. M goes from January to March, from March to May, and from
    // May back to March. A letter that starts no month gives 0.
    EXPECT_EQ(MonthForLetter(U'M', 1, 5, 2024, USStep), 3);
    EXPECT_EQ(MonthForLetter(U'M', 3, 5, 2024, USStep), 5);
    EXPECT_EQ(MonthForLetter(U'M', 5, 5, 2024, USStep), 3);
    // on the 31st June is skipped for July, unless nothing else begins so
    EXPECT_EQ(MonthForLetter(U'J', 5, 31, 2024, USStep), 7);
    EXPECT_EQ(MonthForLetter(U'S', 5, 31, 2024, USStep), 9);
    EXPECT_EQ(MonthForLetter(U'Q', 5, 5, 2024, USStep), 0);
    // names written in lower case, and letters beyond ASCII
    TFormatSettings French = USStep;
    // Month names written in lower case, so the lookup must match the typed letter without regard
    // to case.
    French.LongMonthNames = {"janvier",
                             "f\xC3\xA9vrier",
                             "mars",
                             "avril",
                             "mai",
                             "juin",
                             "juillet",
                             "ao\xC3\xBBt",
                             "septembre",
                             "octobre",
                             "novembre",
                             "d\xC3\xA9"
                             "cembre"};
    French.ShortMonthNames = French.LongMonthNames;
    // Index 3 is the fourth month. Replacing it with a name that begins with a letter outside
    // ASCII shows that such a letter, read through FirstLetter, finds month 4.
    French.LongMonthNames[3] = "\xC3\xA9t\xC3\xA9";
    French.ShortMonthNames[3] = French.LongMonthNames[3];
    EXPECT_EQ(MonthForLetter(FirstLetter("f"), 1, 5, 2024, French), 2);
    EXPECT_EQ(MonthForLetter(FirstLetter("\xC3\xA9"), 1, 5, 2024, French), 4);
    EXPECT_EQ(FirstLetter("\xC3\xA9t\xC3\xA9"), U'\u00C9');
    // An empty string has no first letter and yields 0.
    EXPECT_EQ(FirstLetter(""), 0U);
}

TEST(WwDTStep, WeekdayLetters)
{
    const TwwDTStepContext C = Unlimited();
    const TDateTime Tuesday = EncodeDate(2024, 3, 5);
    // WeekdayForLetter searches forward from Tuesday for the next day whose name starts with the
    // letter: F gives Friday, +3, and T skips the current day for Thursday, +2.
    EXPECT_EQ(WeekdayForLetter(U'F', Tuesday, C, USStep), Tuesday + 3);
    EXPECT_EQ(WeekdayForLetter(U'T', Tuesday, C, USStep), Tuesday + 2);
    // Monday lies back in the same week
    EXPECT_EQ(WeekdayForLetter(U'M', Tuesday, C, USStep), Tuesday - 1);
    EXPECT_EQ(WeekdayForLetter(U'S', Tuesday, C, USStep), Tuesday + 4);
    EXPECT_EQ(WeekdayForLetter(U'X', Tuesday, C, USStep), Tuesday);
    // not past the limits
    TwwDTStepContext Limited = C;
    Limited.MaxDate = Tuesday + 1;
    Limited.MinDate = Tuesday;
    EXPECT_EQ(WeekdayForLetter(U'F', Tuesday, Limited, USStep), Tuesday);
    EXPECT_EQ(WeekdayForLetter(U'M', Tuesday, Limited, USStep), Tuesday);
    // a week from Monday: the weekend is ahead
    TwwDTStepContext Monday = C;
    Monday.FirstDayOfWeek = 2;
    Monday.LastDayOfWeek = 1;
    EXPECT_EQ(WeekdayForLetter(U'S', Tuesday, Monday, USStep), Tuesday + 4);
}

TEST(WwDTStep, AmPmLetters)
{
    // HourForAmPmLetter moves the hour into the half of the day the letter names, for any case or
    // form of the am/pm token. A letter that names the current half, or starts neither marker,
    // leaves the hour as it is.
    EXPECT_EQ(HourForAmPmLetter("am/pm", U'P', 9, USStep), 21);
    EXPECT_EQ(HourForAmPmLetter("A/P", U'A', 21, USStep), 9);
    EXPECT_EQ(HourForAmPmLetter("a/p", U'A', 9, USStep), 9);
    EXPECT_EQ(HourForAmPmLetter("AMPM", U'P', 9, USStep), 21);
    EXPECT_EQ(HourForAmPmLetter("AMPM", U'A', 21, USStep), 9);
    EXPECT_EQ(HourForAmPmLetter("AMPM", U'X', 21, USStep), 21);
    TFormatSettings Same = USStep;
    Same.TimeAMString = "vorm.";
    Same.TimePMString = "nachm.";
    // Both markers begin with the same letter here. As the next two checks show, a letter that
    // starts neither marker then switches between the halves of the day.
    Same.TimeAMString = "Nm";
    Same.TimePMString = "Nn";
    EXPECT_EQ(HourForAmPmLetter("AMPM", U'Q', 9, Same), 21);
    EXPECT_EQ(HourForAmPmLetter("AMPM", U'Q', 21, Same), 9);
    // "nn" is not an am/pm token, so the letter changes nothing.
    EXPECT_EQ(HourForAmPmLetter("nn", U'P', 9, USStep), 9);
}

} // namespace
