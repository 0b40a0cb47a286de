/*
 * Tests the date and time routines. Day numbers count from 30 December 1899 as day 0, with
 * negative values for earlier dates. The file covers encoding and decoding, leap-year and month
 * tables, time stamps, the injectable clock, FormatDateTime tokens and locale formats, the
 * StrToDate, StrToTime and StrToDateTime parsers, and the system time record. TPinnedClock fixes
 * what Date and Time return for tests whose results depend on the current year, such as two-digit
 * year windows and dates typed without a year. Results are checked under US, a dotted locale from
 * the test support header, and settings objects edited in place. Tests that change the global
 * FormatSettings copy it first and assign it back before returning.
 */
#include "platform/rtl/datetime.h"

#include "platform/rtl/clock.h"
#include "platform/rtl/exceptions.h"
#include "tests/support/locales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <vector>

using TestSupport::US;

namespace {

using TestSupport::DottedSettings;

// Pins the clock for one test and restores the system clock afterwards.
class TPinnedClock {
public:
    explicit TPinnedClock(TDateTime Value)
    {
        // Value is captured by copy, so the installed source stays valid after the constructor
        // returns.
        SetNowSource([Value] { return Value; });
    }
    ~TPinnedClock() { SetNowSource({}); }
};

// Adds the day number and the time fraction. Because EncodeDate and EncodeTime raise EConvertError
// on invalid parts, a mistyped table entry fails at once.
TDateTime At(Word Y, Word M, Word D, Word H = 0, Word N = 0, Word S = 0, Word Z = 0)
{
    return EncodeDate(Y, M, D) + EncodeTime(H, N, S, Z);
}

// Any other exception type passes through uncaught; a normal return yields the marker text "(no
// error)".
std::string ConvertErrorOf(const std::function<void()>& Action)
{
    try {
        Action();
    } catch (const EConvertError& E) {
        return E.Message();
    }
    return "(no error)";
}

} // namespace

// DayOfWeek counts 1 for Sunday through 7 for Saturday. 30 December 1899 was a Saturday, so it
// gives 7, and 5 March 2024 was a Tuesday, so it gives 3. MinDateTime is the day number of 1
// January 0001.
TEST(DateTime, KnownDatesHaveTheirDayNumbers)
{
    struct Case {
        Word Y, M, D;
        double Expected;
        int DayOfWeek;
    };
    const std::vector<Case> Cases = {
        {1899, 12, 30, 0, 7},      {1899, 12, 31, 1, 1},       {1900, 1, 1, 2, 2},
        {1899, 12, 29, -1, 6},     {2000, 1, 1, 36526, 7},     {2024, 3, 5, 45356, 3},
        {1, 1, 1, MinDateTime, 2}, {9999, 12, 31, 2958465, 6},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Y) + "-" + std::to_string(C.M) + "-" + std::to_string(C.D));
        EXPECT_EQ(EncodeDate(C.Y, C.M, C.D), C.Expected);
        EXPECT_EQ(DayOfWeek(C.Expected), C.DayOfWeek);
    }
}

// An independent year-month-day counter is stepped alongside every day number, and decoding,
// encoding and the leap flag must all agree with it. The test returns at the first mismatch so one
// error does not report millions of times.
TEST(DateTime, EveryDayFromYearOneToYear9999DecodesToTheNextCalendarDay)
{
    Word Y = 1, M = 1, D = 1;
    for (int Day = static_cast<int>(MinDateTime); Day <= 2958465; ++Day) {
        Word DY, DM, DD, DOW;
        const bool Leap = DecodeDateFully(Day, DY, DM, DD, DOW);
        if (DY != Y || DM != M || DD != D || Leap != IsLeapYear(Y) || EncodeDate(Y, M, D) != Day) {
            ADD_FAILURE() << "day " << Day << " decodes as " << DY << "-" << DM << "-" << DD
                          << ", expected " << Y << "-" << M << "-" << D;
            return;
        }
        // MonthDays is indexed by the leap flag (0 or 1) and then by the 1-based month.
        if (++D > MonthDays[IsLeapYear(Y)][M]) {
            D = 1;
            if (++M > 12) {
                M = 1;
                ++Y;
            }
        }
    }
    // Reaching year 10000 shows that the last day, 2958465, decoded as 31 December 9999.
    EXPECT_EQ(Y, 10000);
}

TEST(DateTime, LeapYearsFollowTheGregorianRules)
{
    struct Case {
        Word Year;
        bool Leap;
        Word February;
    };
    // Years divisible by 4 are leap years, except centuries not divisible by 400: 1900 and 2100
    // are not leap years, while 1600 and 2000 are.
    const std::vector<Case> Cases = {{1900, false, 28}, {2000, true, 29},  {2024, true, 29},
                                     {2023, false, 28}, {2100, false, 28}, {1600, true, 29},
                                     {4, true, 29},     {1, false, 28}};
    for (const Case& C : Cases) {
        EXPECT_EQ(IsLeapYear(C.Year), C.Leap) << C.Year;
        EXPECT_EQ(DaysInAMonth(C.Year, 2), C.February) << C.Year;
        EXPECT_EQ(DaysInMonth(EncodeDate(C.Year, 2, 10)), C.February) << C.Year;
    }
    EXPECT_EQ(DaysInAMonth(2024, 4), 30);
    EXPECT_EQ(DaysInAMonth(2024, 12), 31);
    // Month numbers outside 1 to 12 give 0 days instead of raising an error.
    EXPECT_EQ(DaysInAMonth(2024, 0), 0);
    EXPECT_EQ(DaysInAMonth(2024, 13), 0);
}

TEST(DateTime, InvalidDatesAndTimesRaiseConvertErrors)
{
    struct Case {
        Word Y, M, D;
    };
    for (const Case& C : std::vector<Case>{{2023, 2, 29},
                                           {1900, 2, 29},
                                           {2024, 4, 31},
                                           {2024, 0, 1},
                                           {2024, 13, 1},
                                           {2024, 1, 0},
                                           {0, 1, 1},
                                           {10000, 1, 1}}) {
        // TryEncodeDate must leave the sentinel 123 in place. Years 0 and 10000 lie outside the
        // calendar, like the impossible month and day values.
        TDateTime Value = 123;
        EXPECT_FALSE(TryEncodeDate(C.Y, C.M, C.D, Value));
        EXPECT_EQ(Value, 123);
        EXPECT_EQ(ConvertErrorOf([&] { EncodeDate(C.Y, C.M, C.D); }),
                  "Invalid argument to date encode");
    }
    struct TimeCase {
        Word H, N, S, Z;
    };
    // Each field is tested at the first value past its range: hour 24, minute 60, second 60 and
    // millisecond 1000.
    for (const TimeCase& C :
         std::vector<TimeCase>{{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}}) {
        TDateTime Value = 0;
        EXPECT_FALSE(TryEncodeTime(C.H, C.N, C.S, C.Z, Value));
        EXPECT_EQ(ConvertErrorOf([&] { EncodeTime(C.H, C.N, C.S, C.Z); }),
                  "Invalid argument to time encode");
    }
}

TEST(DateTime, TimesRoundTripToTheMillisecond)
{
    for (Word H : {0, 1, 11, 12, 13, 23})
        for (Word Z : {0, 1, 500, 999}) {
            Word DH, DN, DS, DZ;
            DecodeTime(EncodeTime(H, 59, 58, Z), DH, DN, DS, DZ);
            EXPECT_EQ(DH, H);
            EXPECT_EQ(DN, 59);
            EXPECT_EQ(DS, 58);
            EXPECT_EQ(DZ, Z);
        }
    // A time is the elapsed fraction of a day, so noon is 0.5 and 06:00 is 0.25.
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0, 0), 0.25);
}

TEST(DateTime, ATimeJustBeforeMidnightRoundsIntoTheNextDayNotHour24)
{
    // 0.99999999999 falls short of a whole day by under a microsecond, so it rounds to the next
    // millisecond at midnight. The carry must move the date to 2 January, 36527, rather than
    // showing 24:00 on the first.
    const TDateTime Value = EncodeDate(2000, 1, 1) + 0.99999999999;
    Word Y, M, D, H, N, S, Z;
    DecodeDate(Value, Y, M, D);
    DecodeTime(Value, H, N, S, Z);
    EXPECT_EQ(D, 2);
    EXPECT_EQ(H, 0);
    EXPECT_EQ(Z, 0);
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", Value, TFormatSettings::EnglishUS()),
              "2000-01-02 00:00:00.000");
    EXPECT_EQ(DateTimeToTimeStamp(Value).Date, DateTimeToTimeStamp(36527).Date);
}

TEST(DateTime, NegativeValuesCountDaysBackAndKeepTheTimeOfDay)
{
    // -1.25: 29 December 1899, 06:00
    Word Y, M, D, H, N, S, Z;
    // For negative values, the integer part counts days back and the fraction is still the time of
    // day. -1.25 is day -1, 29 December 1899, at 0.25, which is 06:00.
    DecodeDate(-1.25, Y, M, D);
    DecodeTime(-1.25, H, N, S, Z);
    EXPECT_EQ(Y, 1899);
    EXPECT_EQ(M, 12);
    EXPECT_EQ(D, 29);
    EXPECT_EQ(H, 6);
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", -1.25, TFormatSettings::EnglishUS()),
              "1899-12-29 06:00");
    EXPECT_EQ(StrToDateTime("12/29/1899 6:00 AM", TFormatSettings::EnglishUS()), -1.25);

    const TDateTime Old = EncodeDate(1800, 7, 4);
    EXPECT_LT(Old, 0);
    TDateTime WithTime = Old;
    // On a negative day number, putting 0.75 of time onto the day means subtracting it. The
    // result, Old - 0.75, still decodes as 18:00 on the 4th.
    ReplaceTime(WithTime, 0.75);
    EXPECT_EQ(WithTime, Old - 0.75);
    DecodeTime(WithTime, H, N, S, Z);
    EXPECT_EQ(H, 18);
    DecodeDate(WithTime, Y, M, D);
    EXPECT_EQ(D, 4);
    TDateTime Moved = WithTime;
    // ReplaceDate keeps the time of day, so after moving to a positive date the 0.75 is added
    // instead.
    ReplaceDate(Moved, EncodeDate(2024, 3, 5));
    EXPECT_EQ(Moved, EncodeDate(2024, 3, 5) + 0.75);
}

TEST(DateTime, ValuesOutsideTheCalendarDecodeAsZeros)
{
    // These values lie outside year 1 to 9999, or are not numbers at all. Decoding them yields
    // zeros instead of an error, and formatting them must not throw.
    for (double Value : {MinDateTime - 1, 3e6, 1e300, -1e300, std::nan(""),
                         std::numeric_limits<double>::infinity()}) {
        Word Y = 1, M = 1, D = 1;
        DecodeDate(Value, Y, M, D);
        // Word is unsigned, so a zero sum means all three parts are zero.
        EXPECT_EQ(Y + M + D, 0) << Value;
        EXPECT_EQ(DayOfWeek(Value), 0);
        EXPECT_NO_THROW(FormatDateTime("c dddddd mmmm ddd", Value));
    }
}

TEST(DateTime, IncMonthClampsTheDayAndKeepsTheTime)
{
    struct Case {
        TDateTime From;
        int Months;
        TDateTime Expected;
    };
    // The day is clamped to the target month's length: 31 January plus one month gives 29 February
    // in 2024 and 28 February in 2023. The time of day is carried over, including on negative day
    // numbers.
    const std::vector<Case> Cases = {
        {At(2024, 1, 31, 10, 30), 1, At(2024, 2, 29, 10, 30)},
        {At(2023, 1, 31), 1, At(2023, 2, 28)},
        {At(2024, 3, 31), -1, At(2024, 2, 29)},
        {At(2024, 12, 15, 8), 1, At(2025, 1, 15, 8)},
        {At(2024, 1, 15), -13, At(2022, 12, 15)},
        {At(2024, 2, 29), 12, At(2025, 2, 28)},
        {At(2024, 5, 31), 0, At(2024, 5, 31)},
        {EncodeDate(1800, 1, 31) - 0.5, 1, EncodeDate(1800, 2, 28) - 0.5},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(IncMonth(C.From, C.Months), C.Expected) << FormatDateTime("yyyy-mm-dd", C.From);
    // The default step is one month. Stepping past December 9999 or before January 0001 raises
    // EConvertError.
    EXPECT_EQ(IncMonth(At(2024, 1, 31)), At(2024, 2, 29));
    EXPECT_THROW(IncMonth(At(9999, 12, 1), 1), EConvertError);
    EXPECT_THROW(IncMonth(At(1, 1, 1), -1), EConvertError);
}

TEST(DateTime, TimeStampsCountDaysFromYearOneAndMillisecondsFromMidnight)
{
    struct Case {
        TDateTime Value;
        int Date, Time;
    };
    // Stamp.Date counts days from 1 January 0001 as day 1, so day number 0 is 693594. Stamp.Time
    // counts milliseconds since midnight. 14:07:09.045 is 14*3600000 + 7*60000 + 9000 + 45 =
    // 50829045. For -1.25, the date is one day back and the time is 6 hours, 21600000.
    const std::vector<Case> Cases = {{0, 693594, 0},
                                     {36526.5, 730120, 43200000},
                                     {-1.25, 693593, 21600000},
                                     {MinDateTime, 1, 0},
                                     {At(2024, 3, 5, 14, 7, 9, 45), 738950, 50829045}};
    for (const Case& C : Cases) {
        const TTimeStamp Stamp = DateTimeToTimeStamp(C.Value);
        EXPECT_EQ(Stamp.Date, C.Date) << C.Value;
        EXPECT_EQ(Stamp.Time, C.Time) << C.Value;
        EXPECT_NEAR(TimeStampToDateTime(Stamp), C.Value, 1e-9);
        const TTimeStamp Back = MSecsToTimeStamp(TimeStampToMSecs(Stamp));
        EXPECT_EQ(Back.Date, Stamp.Date);
        EXPECT_EQ(Back.Time, Stamp.Time);
    }
    // One day apart in day numbers must be exactly MSecsPerDay apart in milliseconds.
    EXPECT_EQ(TimeStampToMSecs(DateTimeToTimeStamp(1)) - TimeStampToMSecs(DateTimeToTimeStamp(0)),
              MSecsPerDay);
    TTimeStamp Bad;
    // A stamp Date of 0 or a Time of a full day is refused, and the message shows the stamp in the
    // form quoted below.
    Bad.Date = 0;
    EXPECT_EQ(ConvertErrorOf([&] { TimeStampToDateTime(Bad); }), "'0.0' is not a valid timestamp");
    Bad.Date = 5;
    Bad.Time = MSecsPerDay;
    EXPECT_THROW(TimeStampToDateTime(Bad), EConvertError);
}

TEST(DateTime, DateAndTimeComeFromTheInjectedClock)
{
    // 45356 is 5 March 2024 in the day-number table above, so Date drops the 0.75 and Time keeps
    // only it.
    TPinnedClock Clock(45356.75);
    EXPECT_EQ(Date(), 45356);
    EXPECT_DOUBLE_EQ(Time(), 0.75);
}

TEST(FormatDateTime, EveryTokenInUSEnglish)
{
    const TDateTime Afternoon = At(2024, 3, 5, 14, 7, 9, 45); // a Tuesday
    const TDateTime Morning = At(2024, 11, 2, 8, 4, 3, 7);    // a Saturday
    struct Case {
        const char* Format;
        TDateTime Value;
        const char* Expected;
    };
    // ddddd and dddddd expand to the short and long date formats of the settings. t and tt expand
    // to the short and long time formats, and c expands to the short date plus the long time, the
    // time only when it is not midnight. An empty format acts as c. An m right after an hour token
    // means minutes. An am/pm token writes the marker in the case written and turns the hour
    // before it into a 12-hour value, with 0 and 12 both shown as 12. A doubled quote ends one
    // literal and starts the next, so nothing is printed for it, and an unclosed quote runs to the
    // end.
    const std::vector<Case> Cases = {
        {"d", Afternoon, "5"},
        {"dd", Afternoon, "05"},
        {"ddd", Afternoon, "Tue"},
        {"dddd", Afternoon, "Tuesday"},
        {"ddddd", Afternoon, "3/5/2024"},
        {"dddddd", Afternoon, "Tuesday, March 05, 2024"},
        {"m", Afternoon, "3"},
        {"mm", Afternoon, "03"},
        {"mmm", Afternoon, "Mar"},
        {"mmmm", Afternoon, "March"},
        {"MMMM", Morning, "November"},
        {"yy", Afternoon, "24"},
        {"yyyy", Afternoon, "2024"},
        {"yy", At(2005, 1, 1), "05"},
        {"yyyy", At(987, 1, 1), "0987"},
        {"h", Morning, "8"},
        {"hh", Morning, "08"},
        {"h", Afternoon, "14"},
        {"n", Morning, "4"},
        {"nn", Morning, "04"},
        {"s", Morning, "3"},
        {"ss", Morning, "03"},
        {"z", Morning, "7"},
        {"zzz", Morning, "007"},
        {"zzz", Afternoon, "045"},
        {"t", Afternoon, "2:07 PM"},
        {"tt", Afternoon, "2:07:09 PM"},
        {"t", Morning, "8:04 AM"},
        {"c", Afternoon, "3/5/2024 2:07:09 PM"},
        {"c", At(2024, 3, 5), "3/5/2024"},
        // text after c shows whether or not the time does
        {"c'!'", At(2024, 3, 5), "3/5/2024!"},
        {"c'!'", Afternoon, "3/5/2024 2:07:09 PM!"},
        {"", Afternoon, "3/5/2024 2:07:09 PM"},
        {"m/d/yy", Afternoon, "3/5/24"},
        {"yyyy-mm-dd", Afternoon, "2024-03-05"},
        // m right after an hour means minutes, elsewhere months
        {"h:m", Afternoon, "14:7"},
        {"hh:mm", Afternoon, "14:07"},
        {"hh:mm dd/mm", Afternoon, "14:07 05/03"},
        {"d m", Afternoon, "5 3"},
        // am/pm tokens: the 12-hour clock, the case as written
        {"h am/pm", Afternoon, "2 pm"},
        {"h AM/PM", Morning, "8 AM"},
        {"h Am/pM", Afternoon, "2 pM"},
        {"h a/p", Afternoon, "2 p"},
        {"h A/P", Morning, "8 A"},
        {"hh:nn ampm", Afternoon, "02:07 PM"},
        {"am/pm h", Afternoon, "pm 2"},
        {"h:nn am/pm", At(2024, 3, 5, 0, 30), "12:30 am"},
        {"h:nn am/pm", At(2024, 3, 5, 12, 0), "12:00 pm"},
        {"h 'h' h am/pm", Afternoon, "14 h 2 pm"},
        // literals
        {"hh 'h' nn", Afternoon, "14 h 07"},
        {"\"Today is\" dddd", Afternoon, "Today is Tuesday"},
        {"'it''s'", Afternoon, "its"},
        {"'unclosed d", Afternoon, "unclosed d"},
        {"x#[d]", Afternoon, "x#[5]"},
        {"dd\xC2\xB7mm", Afternoon,
         "05\xC2\xB7"
         "03"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(FormatDateTime(C.Format, C.Value, US), C.Expected) << "format " << C.Format;
}

// Every number token, with and without its leading zero, against the decoded parts written by
// the C library, over random days of the whole calendar and random times of day.
TEST(FormatDateTime, NumbersMatchTheDecodedPartsOverRandomValues)
{
    // A fixed seed makes every run draw the same values, so a failure can be repeated.
    std::mt19937 Random(20261216);
    // The day bounds use the time-stamp numbering, where 1 January 0001 is day 1.
    std::uniform_int_distribution<int> Day(1, 3652059); // 1 January 0001 to 31 December 9999
    std::uniform_int_distribution<int> MSec(0, 86399999);
    for (int Round = 0; Round < 20000; ++Round) {
        // Subtracting DateDelta moves the time-stamp day onto the TDateTime numbering. The
        // millisecond count divided by 86400000 gives the time fraction.
        const TDateTime Value = (Day(Random) - DateDelta) + MSec(Random) / 86400000.0;
        Word Y = 0, M = 0, D = 0, H = 0, N = 0, S = 0, Z = 0;
        DecodeDate(Value, Y, M, D);
        DecodeTime(Value, H, N, S, Z);
        char Expected[96];
        // The expected text is built from DecodeDate and DecodeTime, so every token is checked
        // against the decoder's parts. yy is the year modulo 100, zz pads to two digits and zzz
        // pads to three.
        std::snprintf(Expected, sizeof Expected,
                      "%d %02d %d %02d %02d %04d|%d %02d %d %02d %d %02d|%d %02d %03d", D, D, M, M,
                      Y % 100, Y, H, H, N, N, S, S, Z, Z, Z);
        EXPECT_EQ(FormatDateTime("d dd m mm yy yyyy|h hh n nn s ss|z zz zzz", Value, US), Expected)
            << Value;
    }
}

TEST(FormatDateTime, DayMonthYearLocaleWritesItsSeparatorsAndNames)
{
    const TFormatSettings Dotted = DottedSettings();
    const TDateTime Afternoon = At(2024, 3, 5, 14, 7, 9, 45);
    struct Case {
        const char* Format;
        const char* Expected;
    };
    // The date and time separators of the settings replace every '/' and ':' in a format, so
    // "yyyy/mm/dd hh:nn" writes dots. Names come from the settings' day and month tables. In "h
    // ampm", the hour turns 12-hour but the marker writes nothing.
    const std::vector<Case> Cases = {
        {"ddddd", "05.03.2024"},
        {"dddddd", "Dienstag, 5. März 2024"},
        {"ddd", "Di"},
        {"mmm", "Mär"},
        {"t", "14.07"},
        {"tt", "14.07.09"},
        {"c", "05.03.2024 14.07.09"},
        {"yyyy/mm/dd hh:nn", "2024.03.05 14.07"},
        {"h ampm", "2 "},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(FormatDateTime(C.Format, Afternoon, Dotted), C.Expected) << C.Format;
    // The plain conversions expand to the same locale formats, and DateTimeToString writes its
    // result through the out-parameter.
    EXPECT_EQ(DateToStr(Afternoon, Dotted), "05.03.2024");
    EXPECT_EQ(TimeToStr(Afternoon, Dotted), "14.07.09");
    EXPECT_EQ(DateTimeToStr(Afternoon, Dotted), "05.03.2024 14.07.09");
    std::string Out;
    DateTimeToString(Out, "dd/mm", Afternoon, Dotted);
    EXPECT_EQ(Out, "05.03");
}

TEST(FormatDateTime, SelfReferringLocaleFormatsStopAtOneLevel)
{
    TFormatSettings Looping = TFormatSettings::EnglishUS();
    // ShortDateFormat contains c, which would expand back into ShortDateFormat. Likewise each time
    // format names its own token.
    Looping.ShortDateFormat = "ddddd/c";
    Looping.LongTimeFormat = "tt";
    Looping.ShortTimeFormat = "t";
    // The nested "ddddd", "t" and "c" inside a locale format write nothing.
    EXPECT_EQ(FormatDateTime("ddddd|t|c", At(2024, 3, 5), Looping), "/||/");
}

TEST(FormatDateTime, AFormatWrittenAgainFollowsTheSettingsAsTheyAreNow)
{
    TFormatSettings Settings = US;
    const TDateTime Afternoon = At(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(FormatDateTime("c", Afternoon, Settings), "3/5/2024 2:07:09 PM");
    EXPECT_EQ(FormatDateTime("mmm ampm", Afternoon, Settings), "Mar PM");
    // The same format, with the locale formats it names changed in the same object.
    Settings.ShortDateFormat = "yyyy/mm/dd";
    Settings.LongTimeFormat = "hh:nn";
    // The formats are read from the settings object at each call, so edits made after a call take
    // effect on the next one.
    EXPECT_EQ(FormatDateTime("c", Afternoon, Settings), "2024/03/05 14:07");
    Settings.DateSeparator = '-';
    Settings.TimeSeparator = '.';
    EXPECT_EQ(FormatDateTime("c", Afternoon, Settings), "2024-03-05 14.07");
    Settings.ShortMonthNames[2] = "Mrz";
    Settings.TimePMString = "nachm.";
    EXPECT_EQ(FormatDateTime("mmm ampm", Afternoon, Settings), "Mrz nachm.");
    // Text after c stays outside the time that c writes only when there is one.
    Settings.LongTimeFormat = "hh:nn' h'";
    // The literal after c still follows the date when the time is left out. When the time is
    // present, it follows the time's own literal " h".
    EXPECT_EQ(FormatDateTime("c'!'", At(2024, 3, 5), Settings), "2024-03-05!");
    EXPECT_EQ(FormatDateTime("c'!'", Afternoon, Settings), "2024-03-05 14.07 h!");
    // Another settings object with the first one's formats.
    EXPECT_EQ(FormatDateTime("c", Afternoon, US), "3/5/2024 2:07:09 PM");
}

TEST(FormatDateTime, PlainFormsReadTheGlobalSettings)
{
    const TFormatSettings Saved = FormatSettings;
    // The global settings are replaced with the dotted ones; without the final assignment, every
    // later test calling the plain overloads would see them.
    FormatSettings = DottedSettings();
    const TDateTime Value = At(2024, 3, 5, 14, 7);
    EXPECT_EQ(DateToStr(Value), "05.03.2024");
    EXPECT_EQ(FormatDateTime("c", Value), "05.03.2024 14.07.00");
    EXPECT_EQ(StrToDate("5.3.2024"), At(2024, 3, 5));
    EXPECT_EQ(StrToDateTime("5.3.2024 14.07"), Value);
    FormatSettings = Saved;
}

TEST(StrToDate, ReadsTheLocaleOrderSeparatorAndShortYears)
{
    TPinnedClock Clock(At(2024, 6, 15, 12)); // window 50: two-digit years from 1974 to 2073
    const TFormatSettings Dotted = DottedSettings();
    TFormatSettings ISO = US;
    // The field order comes from ShortDateFormat, and the upper-case MM is read as the month here.
    // The separator comes from DateSeparator.
    ISO.ShortDateFormat = "yyyy-MM-dd";
    ISO.DateSeparator = '-';
    TFormatSettings CurrentCentury = US;
    CurrentCentury.TwoDigitYearCenturyWindow = 0;
    struct Case {
        const TFormatSettings* Settings;
        const char* Text;
        TDateTime Expected;
    };
    // A missing year takes the pinned 2024. With a two-digit year, window 50 maps 74 to 1974 and
    // 73 to 2073. A window of 0 keeps the current century, so 99 becomes 2099. A four-digit "0024"
    // stays year 24. Blanks around the numbers and separators are skipped. With only two numbers
    // under the ISO order, the year is the one left out, so "3-5" is 5 March.
    const std::vector<Case> Cases = {
        {&US, "3/5/2024", At(2024, 3, 5)},
        {&US, "03/05/2024", At(2024, 3, 5)},
        {&US, " 3 / 5 / 2024 ", At(2024, 3, 5)},
        {&US, "3/5", At(2024, 3, 5)},
        {&US, "3/5/", At(2024, 3, 5)},
        {&US, "3/5/24", At(2024, 3, 5)},
        {&US, "3/5/74", At(1974, 3, 5)},
        {&US, "3/5/73", At(2073, 3, 5)},
        {&US, "3/5/0024", At(24, 3, 5)},
        {&US, "2/29/2024", At(2024, 2, 29)},
        {&US, "12/31/9999", At(9999, 12, 31)},
        {&US, "12/29/1899", -1},
        {&CurrentCentury, "3/5/99", At(2099, 3, 5)},
        {&Dotted, "5.3.2024", At(2024, 3, 5)},
        {&Dotted, "05.03.2024", At(2024, 3, 5)},
        {&Dotted, "5.3.", At(2024, 3, 5)},
        {&Dotted, "31.12.99", At(1999, 12, 31)},
        {&ISO, "2024-03-05", At(2024, 3, 5)},
        {&ISO, "3-5", At(2024, 3, 5)},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(StrToDate(C.Text, *C.Settings), C.Expected) << C.Text;
        TDateTime Value = 0;
        EXPECT_TRUE(TryStrToDate(C.Text, Value, *C.Settings)) << C.Text;
        EXPECT_EQ(Value, C.Expected) << C.Text;
    }
}

TEST(StrToDate, RejectsTextThatIsNoDate)
{
    TPinnedClock Clock(At(2024, 6, 15));
    const TFormatSettings Dotted = DottedSettings();
    struct Case {
        const TFormatSettings* Settings;
        const char* Text;
    };
    // Refused texts include a lone number, an empty field, a wrong separator, trailing text, a
    // five-digit year, a zero month and impossible days or months. "3/5/2024 1" fails because
    // StrToDate takes no time part.
    const std::vector<Case> Cases = {
        {&US, ""},
        {&US, "3"},
        {&US, "3/"},
        {&US, "3/5//"},
        {&US, "2/29/2023"},
        {&US, "13/1/2024"},
        {&US, "3-5-2024"},
        {&US, "3/5/2024x"},
        {&US, "3/5/12345"},
        {&US, "0/5/2024"},
        {&US, "3/5/2024 1"},
        {&US, "a/b/c"},
        {&Dotted, "31.02.2024"},
        {&Dotted, "3/5/2024"},
        {&Dotted, "1.13.2024"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(ConvertErrorOf([&] { StrToDate(C.Text, *C.Settings); }),
                  std::string("'") + C.Text + "' is not a valid date");
        TDateTime Value = 42;
        // Both the Try form and the Def form must agree with the exception: the 42 sentinel stays
        // unchanged and the default 7 comes back.
        EXPECT_FALSE(TryStrToDate(C.Text, Value, *C.Settings)) << C.Text;
        EXPECT_EQ(Value, 42);
        EXPECT_EQ(StrToDateDef(C.Text, 7, *C.Settings), 7);
    }
}

TEST(StrToTime, ReadsHoursMinutesSecondsAndMarkers)
{
    const TFormatSettings Dotted = DottedSettings();
    struct Case {
        const TFormatSettings* Settings;
        const char* Text;
        TDateTime Expected; // negative: not a valid time
    };
    // One to three fields may be given, so a lone hour is accepted. An AM or PM marker may come
    // before or after the time in either case, but only with hours 1 to 12, and 12 AM is midnight.
    // The fraction of a second follows the decimal separator and takes at most three digits, read
    // as a decimal fraction: ".5" is 500 ms and ".05" is 50 ms. The dotted settings use '.'
    // between fields and ',' before the fraction, so a colon is refused there.
    const std::vector<Case> Cases = {
        {&US, "14:30", EncodeTime(14, 30, 0, 0)},
        {&US, "9", EncodeTime(9, 0, 0, 0)},
        {&US, "9:05:07", EncodeTime(9, 5, 7, 0)},
        {&US, " 2:30 PM ", EncodeTime(14, 30, 0, 0)},
        {&US, "2:30pm", EncodeTime(14, 30, 0, 0)},
        {&US, "PM 2:30", EncodeTime(14, 30, 0, 0)},
        {&US, "12:00 AM", 0},
        {&US, "12:15 PM", EncodeTime(12, 15, 0, 0)},
        {&US, "23:59:59.999", EncodeTime(23, 59, 59, 999)},
        {&US, "12:00:00.5", EncodeTime(12, 0, 0, 500)},
        {&US, "12:00:00.05", EncodeTime(12, 0, 0, 50)},
        {&Dotted, "14.30", EncodeTime(14, 30, 0, 0)},
        {&Dotted, "14.30.15,25", EncodeTime(14, 30, 15, 250)},
        {&Dotted, "2.30 PM", EncodeTime(14, 30, 0, 0)},
        {&US, "", -1},
        {&US, "24:00", -1},
        {&US, "12:60", -1},
        {&US, "12:00:60", -1},
        {&US, "13 PM", -1},
        {&US, "0 AM", -1},
        {&US, "12:", -1},
        {&US, "12:00 XM", -1},
        {&US, "12:00:00.1234", -1},
        {&US, "AM", -1},
        {&Dotted, "14:30", -1},
    };
    for (const Case& C : Cases) {
        TDateTime Value = 0;
        const bool Ok = TryStrToTime(C.Text, Value, *C.Settings);
        // A negative expected value marks a text that every form must refuse: Try returns false,
        // the plain form throws, and Def returns 0.5.
        if (C.Expected < 0) {
            EXPECT_FALSE(Ok) << C.Text;
            EXPECT_EQ(ConvertErrorOf([&] { StrToTime(C.Text, *C.Settings); }),
                      std::string("'") + C.Text + "' is not a valid time");
            EXPECT_EQ(StrToTimeDef(C.Text, 0.5, *C.Settings), 0.5);
        } else {
            EXPECT_TRUE(Ok) << C.Text;
            EXPECT_DOUBLE_EQ(Value, C.Expected) << C.Text;
            EXPECT_DOUBLE_EQ(StrToTime(C.Text, *C.Settings), C.Expected) << C.Text;
        }
    }
}

TEST(StrToDateTime, ReadsADateWithAnOptionalTimeOrATimeAlone)
{
    TPinnedClock Clock(At(2024, 6, 15));
    const TFormatSettings Dotted = DottedSettings();
    struct Case {
        const TFormatSettings* Settings;
        const char* Text;
        TDateTime Expected;
    };
    // A time without a date comes out as a bare time fraction on day 0, not on the pinned date. A
    // date without a year still takes the pinned 2024.
    const std::vector<Case> Cases = {
        {&US, "3/5/2024 14:07:09", At(2024, 3, 5, 14, 7, 9)},
        {&US, "3/5/2024 2:07 PM", At(2024, 3, 5, 14, 7)},
        {&US, "3/5/2024", At(2024, 3, 5)},
        {&US, "3/5 8:00", At(2024, 3, 5, 8)},
        {&US, "14:07", EncodeTime(14, 7, 0, 0)},
        {&Dotted, "05.03.2024 14.07", At(2024, 3, 5, 14, 7)},
    };
    for (const Case& C : Cases)
        EXPECT_NEAR(StrToDateTime(C.Text, *C.Settings), C.Expected, 1e-9) << C.Text;
    // An invalid time or stray text after a valid date makes the whole text fail, and the message
    // says date and time.
    for (const char* Bad : {"3/5/2024 25:00", "3/5/2024 x", "yesterday", ""})
        EXPECT_EQ(ConvertErrorOf([&] { StrToDateTime(Bad, US); }),
                  std::string("'") + Bad + "' is not a valid date and time");
    EXPECT_EQ(StrToDateTimeDef("never", 3.5, US), 3.5);
}

TEST(StrToDateTime, ReadsBackWhatDateTimeToStrWrites)
{
    const TFormatSettings Dotted = DottedSettings();
    const std::vector<TDateTime> Values = {At(2024, 3, 5, 14, 7, 9),
                                           At(2024, 3, 5),
                                           At(1999, 12, 31, 23, 59, 59),
                                           At(1, 1, 1, 0, 0, 1),
                                           At(9999, 12, 31, 12),
                                           0.5,
                                           -1.25,
                                           At(1800, 7, 4),
                                           At(2000, 2, 29, 0, 30)};
    // Each value is written with DateTimeToStr and read back under the same settings, across year
    // 1, year 9999, a negative day number, a leap day and a bare time. The 1e-9 tolerance absorbs
    // the floating-point error of the time fraction.
    for (const TFormatSettings* Settings : {&US, &Dotted})
        for (const TDateTime Value : Values) {
            const std::string Text = DateTimeToStr(Value, *Settings);
            TDateTime Back = 0;
            ASSERT_TRUE(TryStrToDateTime(Text, Back, *Settings)) << Text;
            EXPECT_NEAR(Back, Value, 1e-9) << Text;
        }
}

TEST(SystemTime, CarriesDateTimeAndWeekdayBothWays)
{
    struct TCase {
        TDateTime Value;
        Word Year, Month, Day, DayOfWeek, Hour, Minute;
    };
    // wDayOfWeek counts 0 for Sunday, so 1 November 2004, a Monday, gives 1. DayOfWeek above
    // counts from 1 instead. 1601-01-01 and 9999-12-31 both convert in both directions.
    const std::vector<TCase> Cases = {
        {At(2004, 11, 1, 13, 45), 2004, 11, 1, 1, 13, 45}, // a Monday
        {At(2000, 2, 29), 2000, 2, 29, 2, 0, 0},
        {At(1601, 1, 1), 1601, 1, 1, 1, 0, 0},
        {At(9999, 12, 31, 23, 59), 9999, 12, 31, 5, 23, 59},
    };
    for (const TCase& Case : Cases) {
        TSystemTime St;
        DateTimeToSystemTime(Case.Value, St);
        EXPECT_EQ(St.wYear, Case.Year);
        EXPECT_EQ(St.wMonth, Case.Month);
        EXPECT_EQ(St.wDay, Case.Day);
        EXPECT_EQ(St.wDayOfWeek, Case.DayOfWeek) << Case.Year;
        EXPECT_EQ(St.wHour, Case.Hour);
        EXPECT_EQ(St.wMinute, Case.Minute);
        EXPECT_NEAR(SystemTimeToDateTime(St), Case.Value, 1e-9);
    }
}

TEST(SystemTime, RefusesRecordsOutsideTheCalendar)
{
    TDateTime Value = 7;
    // The braces fill wYear, wMonth, wDayOfWeek, wDay and then wHour. The refused records are 31
    // December 1600, which is earlier than the 1601 record accepted above, 29 February 2001, month
    // 13 and hour 24. TrySystemTimeToDateTime must keep the sentinel 7.
    for (const TSystemTime& St : {TSystemTime{1600, 12, 0, 31}, TSystemTime{2001, 2, 0, 29},
                                  TSystemTime{2001, 13, 0, 1}, TSystemTime{2001, 1, 0, 1, 24}}) {
        EXPECT_FALSE(TrySystemTimeToDateTime(St, Value)) << St.wYear << "-" << St.wMonth;
        EXPECT_EQ(Value, 7);
        EXPECT_THROW(SystemTimeToDateTime(St), EConvertError);
    }
}
