/*
 * Converts between TDateTime values and calendar dates, times of day, system times, time stamps
 * and text. Decoding first splits a value into whole days and a rounded count of milliseconds,
 * then maps the days to a date through a stamp that counts days from 1 January 0001, using the
 * Gregorian 400-, 100-, 4- and 1-year cycles. Formatting reads a format once into a list of steps
 * and keeps the last four such programs per thread. It writes a value by running those steps
 * against the settings. Parsing scans numbers and separators in the order that the short date
 * format gives, and places two-digit years by the settings' century window.
 */
#include "platform/rtl/datetime.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/exceptions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

// Indexed by [IsLeapYear][month]. Column 0 is unused so that months index from 1, and the two rows
// differ only in February.
const Word MonthDays[2][13] = {{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                               {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

namespace {

// Days from 1 January 0001 to 1 January of Year.
int DaysBeforeYear(int Year)
{
    // Counts the days of the whole years before Year, leap days included, by the Gregorian rule:
    // Year 2001 gives 2000 * 365 + 500 - 20 + 5 = 730485. Year 1 gives 0, so stamp 1 is 1 January
    // 0001.
    const int I = Year - 1;
    return I * 365 + I / 4 - I / 100 + I / 400;
}

// The time-stamp date of 31 December 9999.
const int LastStampDate = DaysBeforeYear(10000);

// A value split into its day (TDateTime whole days) and its time of day in milliseconds. The
// time is rounded first and a rounding up to midnight carries into the day.
struct TSplit {
    bool DateValid = false;
    int Day = 0;
    int MSec = 0;
};

TSplit Split(TDateTime Value)
{
    TSplit Result;
    // NaN and infinities leave DateValid false and MSec 0, so they decode as no date at midnight.
    if (!std::isfinite(Value))
        return Result;
    double Whole = std::trunc(Value);
    // The time is the fraction's distance from zero, so -1.25 and 1.25 both give 21600000 ms
    // (06:00).
    long long MSec = std::llround(std::fabs(Value - Whole) * MSecsPerDay);
    // A fraction within half a millisecond of a whole day rounds to MSecsPerDay: 1.9999999999
    // becomes day 2 at 00:00:00.000 instead of a time of 24:00.
    if (MSec >= MSecsPerDay) {
        MSec -= MSecsPerDay;
        Whole += 1;
    }
    Result.MSec = static_cast<int>(MSec);
    // Accepts only whole days whose stamp (Whole + DateDelta) lies from 1 to LastStampDate.
    // Outside that range Day stays 0 and DateValid false, while MSec is still set.
    if (Whole >= 1 - DateDelta && Whole <= LastStampDate - DateDelta) {
        Result.DateValid = true;
        Result.Day = static_cast<int>(Whole);
    }
    return Result;
}

// Removes whole cycles of 146097, 36524, 1461 and 365 days, then whole months. Stamp 146097, the
// last day of the first 400-year cycle, gives Y100 4 and Y1 4, both clamped to 3, which leaves T =
// 365 in leap year 400, that is 31 December.
void StampToDate(int Stamp, Word& Year, Word& Month, Word& Day)
{
    int T = Stamp - 1;
    const int Y400 = T / 146097;
    T %= 146097;
    int Y100 = T / 36524;
    if (Y100 == 4) // the last day of a 400-year cycle
        Y100 = 3;
    T -= Y100 * 36524;
    const int Y4 = T / 1461;
    T %= 1461;
    int Y1 = T / 365;
    if (Y1 == 4) // the last day of a leap cycle
        Y1 = 3;
    T -= Y1 * 365;
    const int Y = Y400 * 400 + Y100 * 100 + Y4 * 4 + Y1 + 1;
    const Word* Days = MonthDays[IsLeapYear(static_cast<Word>(Y))];
    int M = 1;
    // T is the zero-based day of the year, and subtracting month lengths leaves the zero-based day
    // in month M. The clamps above keep T below the year's length, so M never passes 12.
    while (T >= Days[M]) {
        T -= Days[M];
        ++M;
    }
    Year = static_cast<Word>(Y);
    Month = static_cast<Word>(M);
    Day = static_cast<Word>(T + 1);
}

// Builds the message of the StrTo... parsers, such as "'x' is not a valid date".
[[noreturn]] void RaiseConvert(const std::string& Text, const char* What)
{
    throw EConvertError("'" + Text + "' is not a valid " + What);
}

} // namespace

bool IsLeapYear(Word Year)
{
    // 1900 is not a leap year; 2000 is.
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

Word DaysInAMonth(Word Year, Word Month)
{
    // A month outside 1 to 12 gives 0 instead of raising.
    return Month >= 1 && Month <= 12 ? MonthDays[IsLeapYear(Year)][Month] : 0;
}

Word DaysInMonth(TDateTime Value)
{
    // A value that does not decode yields month 0, so the result is then 0.
    Word Year, Month, Day;
    DecodeDate(Value, Year, Month, Day);
    return DaysInAMonth(Year, Month);
}

bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Date)
{
    // The day is checked against its own month in that year, so 29 February passes only in leap
    // years.
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 ||
        Day > DaysInAMonth(Year, Month))
        return false;
    // Adds the lengths of the months before Month: 1 March of a leap year is DaysBeforeYear + 31 +
    // 29 + 1.
    int Stamp = DaysBeforeYear(Year) + Day;
    for (int M = 1; M < Month; ++M)
        Stamp += MonthDays[IsLeapYear(Year)][M];
    // TDateTime days are stamps shifted by DateDelta; Split adds it back.
    Date = Stamp - DateDelta;
    return true;
}

bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time)
{
    if (Hour >= HoursPerDay || Min >= MinsPerHour || Sec >= SecsPerMin || MSec >= MSecsPerSec)
        return false;
    // Counts milliseconds since midnight and divides by the length of a day: 12:00:00.000 is
    // 43200000 / 86400000 = 0.5.
    Time = (((Hour * MinsPerHour + Min) * SecsPerMin + Sec) * MSecsPerSec + MSec) /
           static_cast<double>(MSecsPerDay);
    return true;
}

TDateTime EncodeDate(Word Year, Word Month, Word Day)
{
    TDateTime Result = 0;
    if (!TryEncodeDate(Year, Month, Day, Result))
        throw EConvertError("Invalid argument to date encode");
    return Result;
}

TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec)
{
    TDateTime Result = 0;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, Result))
        throw EConvertError("Invalid argument to time encode");
    return Result;
}

void DecodeDate(TDateTime Value, Word& Year, Word& Month, Word& Day)
{
    Word DOW;
    DecodeDateFully(Value, Year, Month, Day, DOW);
}

bool DecodeDateFully(TDateTime Value, Word& Year, Word& Month, Word& Day, Word& DOW)
{
    // A value whose whole days fall outside 0001 to 9999, NaN included, zeroes all four outputs.
    const TSplit Parts = Split(Value);
    if (!Parts.DateValid) {
        Year = Month = Day = DOW = 0;
        return false;
    }
    const int Stamp = Parts.Day + DateDelta;
    StampToDate(Stamp, Year, Month, Day);
    // Stamp % 7 + 1 runs from 1 to 7. Stamp 1, 1 January 0001, was a Monday and gives 2, so 1 is
    // Sunday; DayOfWeek and TDateParts use the same rule.
    DOW = static_cast<Word>(Stamp % 7 + 1);
    // The result tells whether the decoded year is a leap year, not whether decoding worked; a
    // failed decode also returns false.
    return IsLeapYear(Year);
}

void DecodeTime(TDateTime Value, Word& Hour, Word& Min, Word& Sec, Word& MSec)
{
    // Uses Split's rounded milliseconds, so 0.9999999999 decodes as 00:00:00.000, the start of the
    // next day.
    int T = Split(Value).MSec;
    MSec = static_cast<Word>(T % MSecsPerSec);
    T /= MSecsPerSec;
    Sec = static_cast<Word>(T % SecsPerMin);
    T /= SecsPerMin;
    Min = static_cast<Word>(T % MinsPerHour);
    Hour = static_cast<Word>(T / MinsPerHour);
}

void DateTimeToSystemTime(TDateTime Value, TSystemTime& SystemTime)
{
    Word DOW = 0;
    DecodeDateFully(Value, SystemTime.wYear, SystemTime.wMonth, SystemTime.wDay, DOW);
    // wDayOfWeek counts from 0 while DOW counts from 1; an undecodable date leaves 0.
    SystemTime.wDayOfWeek = DOW > 0 ? static_cast<Word>(DOW - 1) : 0;
    DecodeTime(Value, SystemTime.wHour, SystemTime.wMinute, SystemTime.wSecond,
               SystemTime.wMilliseconds);
}

bool TrySystemTimeToDateTime(const TSystemTime& SystemTime, TDateTime& Value)
{
    // Years before 1601 are refused, although TryEncodeDate accepts them.
    if (SystemTime.wYear < 1601)
        return false;
    TDateTime Day = 0, Time = 0;
    if (!TryEncodeDate(SystemTime.wYear, SystemTime.wMonth, SystemTime.wDay, Day) ||
        !TryEncodeTime(SystemTime.wHour, SystemTime.wMinute, SystemTime.wSecond,
                       SystemTime.wMilliseconds, Time))
        return false;
    // A negative TDateTime holds its time as a distance away from zero: day -1 with time 0.5 is
    // -1.5, not -0.5.
    Value = Day >= 0 ? Day + Time : Day - Time;
    return true;
}

TDateTime SystemTimeToDateTime(const TSystemTime& SystemTime)
{
    TDateTime Value = 0;
    if (!TrySystemTimeToDateTime(SystemTime, Value))
        throw EConvertError("Invalid argument to date encode");
    return Value;
}

int DayOfWeek(TDateTime Value)
{
    const TSplit Parts = Split(Value);
    if (!Parts.DateValid)
        return 0;
    // Numbered as in DecodeDateFully, with 1 for Sunday; 0 for a value outside the supported
    // dates.
    return (Parts.Day + DateDelta) % 7 + 1;
}

TDateTime IncMonth(TDateTime Value, int NumberOfMonths)
{
    Word Year, Month, Day;
    DecodeDate(Value, Year, Month, Day);
    // Year 0 only comes from an undecodable value, such as NaN or a value outside 0001 to 9999.
    if (Year == 0)
        throw EConvertError("Invalid argument to date encode");
    // Counts months from January of year 0, so that carrying and borrowing across years take one
    // division and one remainder.
    const long long Months = Year * 12LL + (Month - 1) + NumberOfMonths;
    // Below 12 is year 0, and 120000 or more is year 10000; TryEncodeDate accepts neither.
    if (Months < 12 || Months >= 10000 * 12LL)
        throw EConvertError("Invalid argument to date encode");
    const Word NewYear = static_cast<Word>(Months / 12);
    const Word NewMonth = static_cast<Word>(Months % 12 + 1);
    const Word Last = DaysInAMonth(NewYear, NewMonth);
    // A day past the end of the new month is pulled back to that month's last day: 31 January 1999
    // plus one month gives 28 February 1999.
    TDateTime Result = EncodeDate(NewYear, NewMonth, Day > Last ? Last : Day);
    // Carries over the time of day of the original value.
    ReplaceTime(Result, Value);
    return Result;
}

void ReplaceTime(TDateTime& Value, TDateTime NewTime)
{
    // Keeps Value's whole days and puts NewTime's fraction on them, signed like the days: Value
    // -3.2 with NewTime 1.75 gives -3.75.
    const double Whole = std::trunc(Value);
    const double Fraction = std::fabs(NewTime - std::trunc(NewTime));
    Value = Whole >= 0 ? Whole + Fraction : Whole - Fraction;
}

void ReplaceDate(TDateTime& Value, TDateTime NewDate)
{
    // The date comes from NewDate and the time of day from the old Value.
    TDateTime Result = NewDate;
    ReplaceTime(Result, Value);
    Value = Result;
}

TDateTime Date()
{
    // Today at midnight; Day is 0 when the clock's value lies outside the supported dates.
    const TSplit Parts = Split(Now());
    return Parts.Day;
}

TDateTime Time()
{
    // The time of day of Now, rounded to whole milliseconds as Split rounds it.
    return Split(Now()).MSec / static_cast<double>(MSecsPerDay);
}

TTimeStamp DateTimeToTimeStamp(TDateTime Value)
{
    const TSplit Parts = Split(Value);
    TTimeStamp Result;
    Result.Time = Parts.MSec;
    // Date is the stamp, or 0 for a value outside the supported dates; Time is the count of
    // milliseconds since midnight.
    Result.Date = Parts.DateValid ? Parts.Day + DateDelta : 0;
    return Result;
}

TDateTime TimeStampToDateTime(const TTimeStamp& Stamp)
{
    // A stamp date below 1, or a time outside one day, raises with both parts in the message: Date
    // 0 and Time 5 give "'0.5' is not a valid timestamp".
    if (Stamp.Date < 1 || Stamp.Time < 0 || Stamp.Time >= MSecsPerDay)
        throw EConvertError("'" + std::to_string(Stamp.Date) + "." + std::to_string(Stamp.Time) +
                            "' is not a valid timestamp");
    const double Days = Stamp.Date - DateDelta;
    const double Fraction = Stamp.Time / static_cast<double>(MSecsPerDay);
    return Days >= 0 ? Days + Fraction : Days - Fraction;
}

Int64 TimeStampToMSecs(const TTimeStamp& Stamp)
{
    // Date is widened before the multiply, because a date's days times 86400000 exceed the int
    // range.
    return static_cast<Int64>(Stamp.Date) * MSecsPerDay + Stamp.Time;
}

TTimeStamp MSecsToTimeStamp(Int64 MSecs)
{
    TTimeStamp Result;
    // Reverses TimeStampToMSecs for a count that is not negative: 86400001 gives Date 1 and Time
    // 1.
    Result.Date = static_cast<int>(MSecs / MSecsPerDay);
    Result.Time = static_cast<int>(MSecs % MSecsPerDay);
    return Result;
}

// Formatting

namespace {

// Whether Text at Index starts with Word, ASCII case folded.
bool StartsWithText(const std::string& Text, std::size_t Index, const char* Word)
{
    // An empty Word matches anywhere. A Text that ends before Word does never matches.
    for (; *Word; ++Word, ++Index)
        if (Index >= Text.size() || AsciiUpper(Text[Index]) != AsciiUpper(*Word))
            return false;
    return true;
}

// The parts of a value that a format can show.
struct TDateParts {
    Word Year = 0, Month = 0, Day = 0;
    int DOW = 0, Hour = 0, Min = 0, Sec = 0, MSec = 0;

    // A value outside the supported dates leaves Year, Month, Day and DOW at 0, so Write skips the
    // month and day names; the time fields are still filled.
    explicit TDateParts(TDateTime Value)
    {
        const TSplit Parts = Split(Value);
        if (Parts.DateValid) {
            const int Stamp = Parts.Day + DateDelta;
            StampToDate(Stamp, Year, Month, Day);
            DOW = Stamp % 7 + 1;
        }
        int T = Parts.MSec;
        MSec = T % MSecsPerSec;
        T /= MSecsPerSec;
        Sec = T % SecsPerMin;
        T /= SecsPerMin;
        Min = T % MinsPerHour;
        Hour = T / MinsPerHour;
    }
};

// A format read once into the steps that write it: a list fills a date cell per row with the
// same format, and reading the format took most of each cell's time. What the steps leave to
// the value (numbers, names, am or pm, whether there is a time) and the separators, names and
// am/pm strings of the settings are read when a value is written; the locale formats that the
// format names (ddddd, t, c ...) are expanded into the steps.
class TDateProgram {
public:
    TDateProgram(const std::string& Format, const TFormatSettings& Settings)
    {
        Read(Format, Settings);
    }

    std::string Write(TDateTime Value, const TFormatSettings& Settings) const
    {
        const TDateParts P(Value);
        std::string Out;
        Out.reserve(32);
        // Runs the steps in order; a step of kind skIfTime moves S past the steps it guards.
        for (std::size_t S = 0; S < Steps.size(); ++S) {
            const TStep& Step = Steps[S];
            switch (Step.Kind) {
            case skText:
                Out += Step.Text;
                break;
            case skNumber:
                AppendNumber(Out, NumberOf(Step.Field, P), Step.Digits);
                break;
            case skMonthName:
                // Month 0, from an undecodable date, writes no name rather than reading before the
                // array.
                if (P.Month >= 1)
                    Out += Step.Long ? Settings.LongMonthNames[P.Month - 1]
                                     : Settings.ShortMonthNames[P.Month - 1];
                break;
            case skDayName:
                if (P.DOW >= 1)
                    Out += Step.Long ? Settings.LongDayNames[P.DOW - 1]
                                     : Settings.ShortDayNames[P.DOW - 1];
                break;
            case skAmPm:
                // Before noon the step's Text is written, and from 12:00 on its Pm, each with the
                // case the format used.
                Out += P.Hour >= 12 ? Step.Pm : Step.Text;
                break;
            case skLocaleAmPm:
                Out += P.Hour >= 12 ? Settings.TimePMString : Settings.TimeAMString;
                break;
            case skDateSeparator:
                // A null separator writes nothing.
                if (Settings.DateSeparator != '\0')
                    Out += Settings.DateSeparator;
                break;
            case skTimeSeparator:
                if (Settings.TimeSeparator != '\0')
                    Out += Settings.TimeSeparator;
                break;
            case skIfTime:
                // Only hours, minutes and seconds are tested, so 00:00:00.500 counts as midnight.
                // Adding Skip and then the loop's own increment passes exactly Skip steps.
                if (P.Hour == 0 && P.Min == 0 && P.Sec == 0)
                    S += Step.Skip;
                break;
            }
        }
        return Out;
    }

private:
    enum TStepKind : unsigned char {
        skText,
        skNumber,
        skMonthName,
        skDayName,
        skAmPm,       // Text before noon, Pm after, as the format writes them
        skLocaleAmPm, // the settings' strings
        skDateSeparator,
        skTimeSeparator,
        skIfTime, // the next Skip steps only when the time of day is not midnight
    };
    enum TField : unsigned char { fYear2, fYear, fMonth, fDay, fHour, fHour12, fMin, fSec, fMSec };

    // Only the fields that its Kind uses are read: Field and Digits for numbers, Long for names,
    // Text and Pm for am/pm and literal text, and Skip for skIfTime.
    struct TStep {
        explicit TStep(TStepKind AKind) : Kind(AKind) {}
        TStepKind Kind;
        TField Field = fYear;
        int Digits = 0;
        bool Long = false;
        std::size_t Skip = 0;
        std::string Text, Pm;
    };

    static int NumberOf(TField Field, const TDateParts& P)
    {
        switch (Field) {
        case fYear2:
            return P.Year % 100;
        case fYear:
            return P.Year;
        case fMonth:
            return P.Month;
        case fDay:
            return P.Day;
        case fHour:
            return P.Hour;
        case fHour12:
            // Hour 0 and hour 12 both show as 12, and hour 13 shows as 1.
            return P.Hour % 12 == 0 ? 12 : P.Hour % 12;
        case fMin:
            return P.Min;
        case fSec:
            return P.Sec;
        case fMSec:
            return P.MSec;
        }
        return 0;
    }

    // Written in place: a string per number shows in a long list.
    static void AppendNumber(std::string& Out, int Value, int Digits)
    {
        // Days, months, hours, minutes and seconds, as nearly every number is, by hand.
        if (Value >= 0 && Value < 100 && Digits <= 2) {
            // With Digits 1, 7 is written as "7" and 12 as "12"; with Digits 2, 7 is written as
            // "07".
            if (Value >= 10 || Digits == 2)
                Out += static_cast<char>('0' + Value / 10);
            Out += static_cast<char>('0' + Value % 10);
            return;
        }
        char Text[16];
        const auto Length =
            static_cast<int>(std::to_chars(Text, Text + sizeof Text, Value).ptr - Text);
        // Pads with zeros up to Digits, so year 5 with Digits 4 is "0005"; a number longer than
        // Digits is never cut.
        if (Length < Digits)
            Out.append(static_cast<std::size_t>(Digits - Length), '0');
        Out.append(Text, static_cast<std::size_t>(Length));
    }

    void Add(TStepKind Kind) { Steps.emplace_back(Kind); }
    void AddNumber(TField Field, int Digits)
    {
        TStep Step(skNumber);
        Step.Field = Field;
        Step.Digits = Digits;
        Steps.push_back(std::move(Step));
    }
    void AddName(TStepKind Kind, bool Long)
    {
        TStep Step(Kind);
        Step.Long = Long;
        Steps.push_back(std::move(Step));
    }
    void AddText(std::string_view Text)
    {
        // Runs of literal text merge into one step. A step before Sealed is never extended, so
        // text cannot join a step on the other side of an skIfTime boundary.
        if (Steps.size() <= Sealed || Steps.back().Kind != skText)
            Add(skText);
        Steps.back().Text += Text;
    }

    // Nested formats (ddddd, t, c...) expand one level deep, so a locale format that names
    // itself cannot recurse.
    void Read(const std::string& Format, const TFormatSettings& Settings)
    {
        // Level is 1 in the outer format and 2 in its expansions, so a ddddd, t or c inside an
        // expanded locale format writes nothing.
        if (Level >= 2)
            return;
        ++Level;
        char LastToken = ' ';
        bool AmPmSeen = false; // an am/pm token earlier in this format also means 12 hours
        std::size_t I = 0;
        while (I < Format.size()) {
            const char Starter = Format[I++];
            // Letters match without regard to case, but a run only extends over the same
            // character, case included: "yyyy" is one run of four, while "Yyyy" is a run of one
            // and a run of three.
            char Token = AsciiUpper(Starter);
            if (Token >= 'A' && Token <= 'Z') {
                // An m that follows an hour letter, with only non-letters between, means minutes,
                // as in "hh:mm". Another letter between them, as in "hh dd mm", makes it a month
                // again.
                if (Token == 'M' && LastToken == 'H')
                    Token = 'N';
                LastToken = Token;
            }
            auto RunLength = [&] {
                const std::size_t Start = I;
                while (I < Format.size() && Format[I] == Starter)
                    ++I;
                return static_cast<int>(I - Start) + 1;
            };
            switch (Token) {
            case 'Y':
                // "y" and "yy" both write the year modulo 100 in two digits; three or more letters
                // write four.
                if (RunLength() <= 2)
                    AddNumber(fYear2, 2);
                else
                    AddNumber(fYear, 4);
                break;
            case 'M': {
                const int Count = RunLength();
                // m and mm write the month number with one or two digits, mmm the short name, and
                // four or more letters the long name.
                if (Count <= 2)
                    AddNumber(fMonth, Count);
                else
                    AddName(skMonthName, Count != 3);
                break;
            }
            case 'D': {
                const int Count = RunLength();
                if (Count <= 2)
                    AddNumber(fDay, Count);
                else if (Count == 3 || Count == 4)
                    AddName(skDayName, Count == 4);
                else
                    Read(Count == 5 ? Settings.ShortDateFormat : Settings.LongDateFormat, Settings);
                break;
            }
            case 'H': {
                const int Count = RunLength();
                // The hour is on a twelve-hour clock when an am/pm token came earlier in this Read
                // or comes before the next h: "h:nn am/pm" writes 13:05 as "1:05 pm".
                const bool Twelve = AmPmSeen || TwelveHourClockFollows(Format, I);
                AddNumber(Twelve ? fHour12 : fHour, Count > 2 ? 2 : Count);
                break;
            }
            case 'N': {
                const int Count = RunLength();
                AddNumber(fMin, Count > 2 ? 2 : Count);
                break;
            }
            case 'S': {
                const int Count = RunLength();
                AddNumber(fSec, Count > 2 ? 2 : Count);
                break;
            }
            case 'Z': {
                const int Count = RunLength();
                // A single z writes milliseconds unpadded, while zzz pads to three digits: 5 ms is
                // "5" or "005".
                AddNumber(fMSec, Count > 3 ? 3 : Count);
                break;
            }
            case 'T':
                // t expands ShortTimeFormat; tt or longer expands LongTimeFormat.
                Read(RunLength() == 1 ? Settings.ShortTimeFormat : Settings.LongTimeFormat,
                     Settings);
                break;
            case 'A':
                if (StartsWithText(Format, I - 1, "am/pm")) {
                    // "am" or "pm" as written in the format
                    TStep Step(skAmPm);
                    Step.Text = Format.substr(I - 1, 2);
                    Step.Pm = Format.substr(I + 2, 2);
                    Steps.push_back(std::move(Step));
                    I += 4;
                    AmPmSeen = true;
                } else if (StartsWithText(Format, I - 1, "a/p")) {
                    TStep Step(skAmPm);
                    Step.Text = Format.substr(I - 1, 1);
                    Step.Pm = Format.substr(I + 1, 1);
                    Steps.push_back(std::move(Step));
                    I += 2;
                    AmPmSeen = true;
                } else if (StartsWithText(Format, I - 1, "ampm")) {
                    Add(skLocaleAmPm);
                    I += 3;
                    AmPmSeen = true;
                } else
                    AddText(std::string_view(&Starter, 1));
                break;
            case 'C': {
                // cc and longer runs act like a single c.
                RunLength();
                // Writes the short date first, then a space and the long time guarded by skIfTime,
                // so a value at midnight shows the date alone.
                Read(Settings.ShortDateFormat, Settings);
                const std::size_t If = Steps.size();
                Add(skIfTime);
                // The guarded space must start a step of its own, so that Skip covers it and not
                // the date text before the condition.
                Sealed = Steps.size();
                AddText(" ");
                Read(Settings.LongTimeFormat, Settings);
                // Skip counts the steps added after the condition: the space plus the five steps
                // of "hh:nn:ss" give 6.
                Steps[If].Skip = Steps.size() - If - 1;
                // Text after the condition is written whatever the time.
                Sealed = Steps.size();
                break;
            }
            case '/':
                // The settings' DateSeparator is written when the value is written, whatever the
                // format shows here.
                Add(skDateSeparator);
                break;
            case ':':
                Add(skTimeSeparator);
                break;
            case '\'':
            case '"': {
                // Text up to the matching quote is literal. An unclosed quote runs to the end of
                // the format, and '' adds no characters.
                const std::size_t End = Format.find(Starter, I);
                const std::size_t Stop = End == std::string::npos ? Format.size() : End;
                AddText(std::string_view(Format).substr(I, Stop - I));
                I = End == std::string::npos ? Stop : Stop + 1;
                break;
            }
            default:
                // Anything not handled above, such as digits, blanks and other letters, is copied
                // with its case.
                AddText(std::string_view(&Starter, 1));
            }
        }
        --Level;
    }

    // Whether an am/pm token follows From before the next hour token, outside quotes.
    static bool TwelveHourClockFollows(const std::string& Format, std::size_t From)
    {
        char Quote = '\0';
        for (std::size_t P = From; P < Format.size(); ++P) {
            const char C = Format[P];
            if (Quote != '\0') {
                if (C == Quote)
                    Quote = '\0';
            } else if (C == '\'' || C == '"')
                Quote = C;
            else if (C == 'h' || C == 'H')
                return false;
            else if ((C == 'a' || C == 'A') &&
                     (StartsWithText(Format, P, "am/pm") || StartsWithText(Format, P, "a/p") ||
                      StartsWithText(Format, P, "ampm")))
                return true;
        }
        return false;
    }

    std::vector<TStep> Steps;
    std::size_t Sealed = 0; // text is not joined to the steps before this one
    int Level = 0;
};

// The programs of the formats last used on this thread, with the locale formats each expanded.
class TDateProgramCache {
public:
    // An entry is reused only when the format and all four locale formats match, because those
    // formats are expanded into the program. Separators, names and am/pm strings are read when a
    // value is written, so they need not match.
    const TDateProgram& Find(const std::string& Format, const TFormatSettings& Settings)
    {
        for (TEntry& E : Entries)
            if (E.Program && E.Format == Format && E.ShortDate == Settings.ShortDateFormat &&
                E.LongDate == Settings.LongDateFormat && E.ShortTime == Settings.ShortTimeFormat &&
                E.LongTime == Settings.LongTimeFormat)
                return *E.Program;
        // Misses replace the entries in turn, oldest first, so a thread that cycles through five
        // formats misses every time.
        TEntry& E = Entries[Next];
        Next = (Next + 1) % Entries.size();
        E.Program.reset(); // a format that raises while read leaves no entry
        E.Format = Format;
        E.ShortDate = Settings.ShortDateFormat;
        E.LongDate = Settings.LongDateFormat;
        E.ShortTime = Settings.ShortTimeFormat;
        E.LongTime = Settings.LongTimeFormat;
        // The returned reference stays valid until this entry is replaced, after four more misses
        // on the same thread.
        E.Program = std::make_unique<TDateProgram>(Format, Settings);
        return *E.Program;
    }

private:
    struct TEntry {
        std::string Format, ShortDate, LongDate, ShortTime, LongTime;
        std::unique_ptr<TDateProgram> Program;
    };
    std::array<TEntry, 4> Entries;
    std::size_t Next = 0;
};

} // namespace

std::string FormatDateTime(const std::string& Format, TDateTime Value,
                           const TFormatSettings& Settings)
{
    // Each thread has its own cache, so Find needs no lock.
    thread_local TDateProgramCache Programs;
    // An empty format is written as "c": the short date, then the long time unless the value is at
    // midnight.
    static const std::string Default = "c";
    return Programs.Find(Format.empty() ? Default : Format, Settings).Write(Value, Settings);
}

void DateTimeToString(std::string& Result, const std::string& Format, TDateTime Value,
                      const TFormatSettings& Settings)
{
    Result = FormatDateTime(Format, Value, Settings);
}

std::string DateToStr(TDateTime Value, const TFormatSettings& Settings)
{
    // ddddd expands ShortDateFormat.
    return FormatDateTime("ddddd", Value, Settings);
}

std::string TimeToStr(TDateTime Value, const TFormatSettings& Settings)
{
    // tt expands LongTimeFormat.
    return FormatDateTime("tt", Value, Settings);
}

std::string DateTimeToStr(TDateTime Value, const TFormatSettings& Settings)
{
    return FormatDateTime("c", Value, Settings);
}

// Parsing

namespace {

enum class TDateOrder { MDY, DMY, YMD };

// The order of the first day, month or year letter of the short date format, outside quotes.
TDateOrder DateOrderOf(const std::string& Format)
{
    // Defaults to MDY when no day, month or year letter appears outside quotes: "dd.mm.yyyy" gives
    // DMY and "yyyy-mm-dd" gives YMD.
    char Quote = '\0';
    for (const char C : Format) {
        if (Quote != '\0') {
            if (C == Quote)
                Quote = '\0';
            continue;
        }
        switch (AsciiUpper(C)) {
        case '\'':
        case '"':
            Quote = C;
            break;
        case 'D':
            return TDateOrder::DMY;
        case 'M':
            return TDateOrder::MDY;
        case 'Y':
            return TDateOrder::YMD;
        default:
            break;
        }
    }
    return TDateOrder::MDY;
}

class TDateScanner {
public:
    TDateScanner(const std::string& AText, const TFormatSettings& ASettings)
        : Text(AText), Settings(ASettings)
    {
    }

    bool AtEnd()
    {
        ScanBlanks();
        return Pos >= Text.size();
    }

    bool ScanDate(TDateTime& Value)
    {
        int N1, N2, N3, L1, L2, L3;
        // A date needs at least two numbers joined by the DateSeparator; blanks before each part
        // are skipped.
        if (!(ScanNumber(N1, L1) && ScanChar(Settings.DateSeparator) && ScanNumber(N2, L2)))
            return false;
        const TDateOrder Order = DateOrderOf(Settings.ShortDateFormat);
        int Y, M, D;
        const std::size_t AfterDayAndMonth = Pos;
        // Three numbers take their roles from the short date format's order; two numbers are a day
        // and month of the current year.
        if (ScanChar(Settings.DateSeparator) && ScanNumber(N3, L3)) {
            int YearLength;
            switch (Order) {
            case TDateOrder::MDY:
                Y = N3, YearLength = L3, M = N1, D = N2;
                break;
            case TDateOrder::DMY:
                Y = N3, YearLength = L3, M = N2, D = N1;
                break;
            default:
                Y = N1, YearLength = L1, M = N2, D = N3;
                break;
            }
            // A one- or two-digit year falls within the window of TwoDigitYearCenturyWindow years
            // before the current year. With a current year of 2030 and a window of 50, CenturyBase
            // is 1980, so "85" is 1985, while "05" becomes 1905 and then 2005. With a window of 0,
            // "85" is 2085.
            if (YearLength <= 2) {
                const int Window = Settings.TwoDigitYearCenturyWindow;
                const int CenturyBase = CurrentYear() - Window;
                Y += CenturyBase / 100 * 100;
                if (Window > 0 && Y < CenturyBase)
                    Y += 100;
            }
        } else {
            Pos = AfterDayAndMonth; // "31.12." is the 31st of December this year
            Y = CurrentYear();
            // Under a YMD format, two numbers are read as month then day, as under MDY.
            if (Order == TDateOrder::DMY)
                D = N1, M = N2;
            else
                M = N1, D = N2;
        }
        // a trailing separator ("31.12.") is allowed
        ScanChar(Settings.DateSeparator);
        // The day is checked only against 31 here; TryEncodeDate then refuses a day past the end
        // of its month, such as 31/04.
        if (Y < 1 || Y > 9999 || M < 1 || M > 12 || D < 1 || D > 31)
            return false;
        return TryEncodeDate(static_cast<Word>(Y), static_cast<Word>(M), static_cast<Word>(D),
                             Value);
    }

    bool ScanTime(TDateTime& Value)
    {
        // An AM or PM marker may come before the hour or, when none is there, after the time.
        int BaseHour = ScanAmPm();
        int Hour, Min = 0, Sec = 0, MSec = 0, Length;
        if (!ScanNumber(Hour, Length))
            return false;
        if (ScanChar(Settings.TimeSeparator)) {
            if (!ScanNumber(Min, Length))
                return false;
            if (ScanChar(Settings.TimeSeparator)) {
                if (!ScanNumber(Sec, Length))
                    return false;
                // A fraction is read only after seconds: "10:00:00.5" is 500 ms.
                if (ScanChar(Settings.DecimalSeparator) && !ScanFraction(MSec))
                    return false;
            }
        }
        if (BaseHour < 0)
            BaseHour = ScanAmPm();
        if (BaseHour >= 0) {
            // With a marker the hour must be 1 to 12: 12 AM is hour 0, 12 PM is hour 12, and 1 PM
            // is hour 13.
            if (Hour == 0 || Hour > 12)
                return false;
            Hour = Hour % 12 + BaseHour;
        }
        // Hours go up to 23, minutes and seconds up to 59, so "24:00" fails.
        if (Hour >= HoursPerDay || Min >= MinsPerHour || Sec >= SecsPerMin)
            return false;
        return TryEncodeTime(static_cast<Word>(Hour), static_cast<Word>(Min),
                             static_cast<Word>(Sec), static_cast<Word>(MSec), Value);
    }

private:
    void ScanBlanks()
    {
        // Only the space character counts as a blank; tabs do not.
        while (Pos < Text.size() && Text[Pos] == ' ')
            ++Pos;
    }

    // Up to four significant digits, so that no number can overflow.
    bool ScanNumber(int& Number, int& Length)
    {
        ScanBlanks();
        const std::size_t Start = Pos;
        Number = 0;
        // The loop stops once Number reaches 1000, so it holds at most four significant digits:
        // "12345" reads 1234 and leaves "5" for the next scan. Length includes leading zeros, so
        // "05" counts as a two-digit year.
        while (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9' && Number < 1000)
            Number = Number * 10 + (Text[Pos++] - '0');
        Length = static_cast<int>(Pos - Start);
        return Length > 0;
    }

    // One to three digits after the decimal separator, as a fraction of a second.
    bool ScanFraction(int& MSec)
    {
        int Digits = 0;
        MSec = 0;
        // Digits past the third stay in the text, so "10:00:00.1234" fails in TryStrToTime. No
        // blanks are skipped after the separator.
        while (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9' && Digits < 3) {
            MSec = MSec * 10 + (Text[Pos++] - '0');
            ++Digits;
        }
        // Scales to milliseconds: "5" is 500 and "25" is 250.
        for (int I = Digits; I < 3; ++I)
            MSec *= 10;
        return Digits > 0;
    }

    bool ScanChar(char C)
    {
        const std::size_t Start = Pos;
        ScanBlanks();
        // A space separator is met by the blanks just skipped, so with DateSeparator ' ', "1 2
        // 2030" reads three numbers.
        if (C == ' ')
            return Pos > Start;
        if (Pos < Text.size() && Text[Pos] == C) {
            ++Pos;
            return true;
        }
        return false;
    }

    bool ScanString(const std::string& Symbol)
    {
        ScanBlanks();
        // An empty symbol never matches, so an empty TimeAMString leaves only the literal "AM".
        // Matching ignores case.
        if (Symbol.empty() || !StartsWithText(Text, Pos, Symbol.c_str()))
            return false;
        Pos += Symbol.size();
        return true;
    }

    // 0 for an AM marker, 12 for a PM marker, -1 for none.
    int ScanAmPm()
    {
        if (ScanString(Settings.TimeAMString) || ScanString("AM"))
            return 0;
        if (ScanString(Settings.TimePMString) || ScanString("PM"))
            return 12;
        return -1;
    }

    static int CurrentYear()
    {
        Word Year, Month, Day;
        // Read from the clock on each call.
        DecodeDate(Now(), Year, Month, Day);
        return Year;
    }

    // These refer to the caller's text and settings, so a scanner lives only within one
    // TryStrTo... call.
    const std::string& Text;
    const TFormatSettings& Settings;
    std::size_t Pos = 0;
};

} // namespace

bool TryStrToDate(const std::string& S, TDateTime& Value, const TFormatSettings& Settings)
{
    TDateScanner Scanner(S, Settings);
    TDateTime Result;
    // AtEnd allows only trailing blanks, and Value is left unchanged on failure.
    if (!Scanner.ScanDate(Result) || !Scanner.AtEnd())
        return false;
    Value = Result;
    return true;
}

bool TryStrToTime(const std::string& S, TDateTime& Value, const TFormatSettings& Settings)
{
    TDateScanner Scanner(S, Settings);
    TDateTime Result;
    if (!Scanner.ScanTime(Result) || !Scanner.AtEnd())
        return false;
    Value = Result;
    return true;
}

bool TryStrToDateTime(const std::string& S, TDateTime& Value, const TFormatSettings& Settings)
{
    TDateScanner Scanner(S, Settings);
    TDateTime Day, TimeOfDay = 0;
    // A time may follow the date after blanks; without one, the result is the date at midnight.
    if (Scanner.ScanDate(Day) &&
        (Scanner.AtEnd() || (Scanner.ScanTime(TimeOfDay) && Scanner.AtEnd()))) {
        Value = Day >= 0 ? Day + TimeOfDay : Day - TimeOfDay;
        return true;
    }
    // Text that is not a date, with or without a time, is tried as a time alone, which gives a
    // value on day 0.
    return TryStrToTime(S, Value, Settings);
}

TDateTime StrToDate(const std::string& S, const TFormatSettings& Settings)
{
    TDateTime Result = 0;
    if (!TryStrToDate(S, Result, Settings))
        RaiseConvert(S, "date");
    return Result;
}

TDateTime StrToTime(const std::string& S, const TFormatSettings& Settings)
{
    TDateTime Result = 0;
    if (!TryStrToTime(S, Result, Settings))
        RaiseConvert(S, "time");
    return Result;
}

TDateTime StrToDateTime(const std::string& S, const TFormatSettings& Settings)
{
    TDateTime Result = 0;
    if (!TryStrToDateTime(S, Result, Settings))
        RaiseConvert(S, "date and time");
    return Result;
}

TDateTime StrToDateDef(const std::string& S, TDateTime Default, const TFormatSettings& Settings)
{
    TDateTime Result = Default;
    return TryStrToDate(S, Result, Settings) ? Result : Default;
}

TDateTime StrToTimeDef(const std::string& S, TDateTime Default, const TFormatSettings& Settings)
{
    TDateTime Result = Default;
    return TryStrToTime(S, Result, Settings) ? Result : Default;
}

TDateTime StrToDateTimeDef(const std::string& S, TDateTime Default, const TFormatSettings& Settings)
{
    TDateTime Result = Default;
    return TryStrToDateTime(S, Result, Settings) ? Result : Default;
}
