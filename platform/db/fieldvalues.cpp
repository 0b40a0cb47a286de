// platform/db/fieldvalues.cpp: ISO 8601 dates and times.
#include "platform/db/fieldvalues.h"

#include "platform/rtl/datetime.h"

#include <cmath>
#include <cstdio>

namespace {

// Reads exactly Count digits at Pos.
bool ReadDigits(std::string_view Text, std::size_t& Pos, int Count, int& Value)
{
    // Bounds are checked before any digit is read. On a non-digit, Pos is left past it, which does
    // no harm because every caller gives up the whole parse on false. Example: "0405" with Count 2
    // gives 4 and Pos 2.
    if (Pos + static_cast<std::size_t>(Count) > Text.size())
        return false;
    Value = 0;
    for (int I = 0; I < Count; ++I) {
        char C = Text[Pos++];
        if (C < '0' || C > '9')
            return false;
        Value = Value * 10 + (C - '0');
    }
    return true;
}

// Pos moves only on a match, so a false answer also serves to test an optional separator: the
// seconds, the fraction and the date-time separator.
bool ReadChar(std::string_view Text, std::size_t& Pos, char Expected)
{
    if (Pos >= Text.size() || Text[Pos] != Expected)
        return false;
    ++Pos;
    return true;
}

bool ReadISODate(std::string_view Text, std::size_t& Pos, TDateTime& Value)
{
    int Year = 0, Month = 0, Day = 0;
    // Only fixed widths are read, so "2001-2-3" is refused. TryEncodeDate refuses days that do not
    // exist, such as 2001-02-30.
    return ReadDigits(Text, Pos, 4, Year) && ReadChar(Text, Pos, '-') &&
           ReadDigits(Text, Pos, 2, Month) && ReadChar(Text, Pos, '-') &&
           ReadDigits(Text, Pos, 2, Day) &&
           TryEncodeDate(static_cast<Word>(Year), static_cast<Word>(Month), static_cast<Word>(Day),
                         Value);
}

bool ReadISOTime(std::string_view Text, std::size_t& Pos, TDateTime& Value)
{
    int Hour = 0, Min = 0, Sec = 0;
    // Other programs keep fractions of a second of any length (Python six digits): they count
    // to the nearest millisecond, as SQLite's own date functions count them.
    double Fraction = 0, Scale = 1;
    if (!ReadDigits(Text, Pos, 2, Hour) || !ReadChar(Text, Pos, ':') ||
        !ReadDigits(Text, Pos, 2, Min))
        return false;
    if (ReadChar(Text, Pos, ':')) {
        if (!ReadDigits(Text, Pos, 2, Sec))
            return false;
        if (ReadChar(Text, Pos, '.')) {
            const std::size_t First = Pos;
            // Every digit is taken, so Scale grows to 10 to the power of the digit count. Example:
            // ".1234567" gives Fraction 1234567 and Scale 1e7.
            for (; Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9'; ++Pos) {
                Fraction = Fraction * 10 + (Text[Pos] - '0');
                Scale *= 10;
            }
            if (Pos == First)
                return false;
        }
    }
    // The seconds and fraction are rounded to milliseconds together, then the whole seconds are
    // taken off. Example: Sec 6 with .1234567 gives 6123.96, cut to 6123, so MSecs is 123. With
    // .9996 it gives 7000.1, cut to 7000, so MSecs is 1000 and the round-up path follows.
    const auto MSecs = static_cast<long long>((Sec + Fraction / Scale) * 1000 + 0.5) - Sec * 1000LL;
    if (MSecs < 1000)
        return TryEncodeTime(static_cast<Word>(Hour), static_cast<Word>(Min),
                             static_cast<Word>(Sec), static_cast<Word>(MSecs), Value);
    // Rounded up to the next second.
    if (!TryEncodeTime(static_cast<Word>(Hour), static_cast<Word>(Min), static_cast<Word>(Sec), 0,
                       Value))
        return false;
    // This adds one second as a fraction of a day. At 23:59:59 the sum reaches a whole day and
    // carries into the next.
    Value += 1.0 / SecsPerDay;
    return true;
}

} // namespace

// Milliseconds appear only when they are not zero. Any Type other than ftDate or ftTime gets the
// date, a space, then the time.
std::string DateTimeToISOText(TDateTime Value, TFieldType Type)
{
    Word Year = 0, Month = 0, Day = 0, Hour = 0, Min = 0, Sec = 0, MSec = 0;
    DecodeDate(Value, Year, Month, Day);
    DecodeTime(Value, Hour, Min, Sec, MSec);
    char Date[32], Time[32];
    std::snprintf(Date, sizeof Date, "%04u-%02u-%02u", unsigned(Year), unsigned(Month),
                  unsigned(Day));
    if (MSec != 0)
        std::snprintf(Time, sizeof Time, "%02u:%02u:%02u.%03u", unsigned(Hour), unsigned(Min),
                      unsigned(Sec), unsigned(MSec));
    else
        std::snprintf(Time, sizeof Time, "%02u:%02u:%02u", unsigned(Hour), unsigned(Min),
                      unsigned(Sec));
    if (Type == ftDate)
        return Date;
    if (Type == ftTime)
        return Time;
    return std::string(Date) + " " + Time;
}

bool ISOTextToDateTime(std::string_view Text, TFieldType Type, TDateTime& Value)
{
    std::size_t Pos = 0;
    TDateTime Date = 0, Time = 0;
    if (Type == ftTime) {
        if (!ReadISOTime(Text, Pos, Time) || Pos != Text.size())
            return false;
        Value = Time;
        return true;
    }
    if (!ReadISODate(Text, Pos, Date))
        return false;
    // With no text left after the date, a date alone is a whole TIMESTAMP. A DATE followed by a
    // time fails the final length test.
    if (Type == ftDateTime && Pos < Text.size()) {
        if (!ReadChar(Text, Pos, ' ') && !ReadChar(Text, Pos, 'T'))
            return false;
        if (!ReadISOTime(Text, Pos, Time))
            return false;
    }
    if (Pos != Text.size())
        return false;
    // Before 1899 the fraction still counts forward from the day's start.
    Value = Date < 0 ? Date - Time : Date + Time;
    return true;
}
