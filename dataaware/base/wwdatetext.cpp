/*
 * Parses dates and times leniently against FormatSettings, walking the text with 1-based
 * positions. A reader takes numbers of up to four digits or short month names, separators and
 * AM/PM markers, skipping blanks. ReadLenientDate places the numbers by the order found in
 * ShortDateFormat, widens two-digit years around a pivot, and uses the current year when only two
 * numbers are given. ReadLenientTime reads hours, minutes and optional seconds, with 12-hour
 * markers. Most text tests and conversions require the whole text to be consumed. The caret
 * functions count separators before the caret to name the part it stands in.
 */
#include "dataaware/base/wwdatetext.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/strings.h"

namespace wwdatetext {

namespace {

// The text being read, with 1-based positions.
class TDateReader {
public:
    // FText is kept by reference, so the reader must not outlive the string it reads.
    explicit TDateReader(const std::string& Text) : FText(Text), FUtf8(IsValidUtf8(Text)) {}

    int Length() const { return static_cast<int>(FText.size()); }
    char At(int Position) const { return FText[static_cast<std::size_t>(Position - 1)]; }

    void SkipBlanks(int& Position) const
    {
        // Stops at the end of the text, and also for an out-of-range Position.
        while (Position >= 1 && Position <= Length() && At(Position) == ' ')
            ++Position;
    }

    // At most four digits (while the value is below 1000), or a three-letter month name.
    bool ReadNumber(int& Position, Word& Value) const
    {
        // Saved so that a failed read leaves Position where it was, leading blanks included.
        const int Start = Position;
        SkipBlanks(Position);
        unsigned Number = 0;
        bool Digits = false;
        // Stops once the value reaches 1000, so "12345" reads 1234 and leaves Position on the 5.
        while (Position <= Length() && IsAsciiDigit(At(Position)) && Number < 1000) {
            Number = Number * 10 + static_cast<unsigned>(At(Position) - '0');
            Digits = true;
            ++Position;
        }
        if (Digits) {
            Value = static_cast<Word>(Number);
            return true;
        }
        // Case-insensitive match of the next three characters: with English names, "jan" gives 1.
        const std::string Three = NextCharacters(Position, 3);
        if (!Three.empty()) {
            for (int Month = 0; Month < 12; ++Month) {
                if (CompareText(Three, FormatSettings.ShortMonthNames[Month]) == 0) {
                    Value = static_cast<Word>(Month + 1);
                    Position += static_cast<int>(Three.size());
                    return true;
                }
            }
        }
        Position = Start;
        return false;
    }

    bool ReadSeparator(int& Position, char Separator) const
    {
        SkipBlanks(Position);
        if (Position >= 1 && Position <= Length() && At(Position) == Separator) {
            ++Position;
            return true;
        }
        return false;
    }

    bool ReadMarker(int& Position, const std::string& Marker) const
    {
        // An empty marker never matches, so an empty AM or PM string in the settings does not
        // match everywhere.
        if (Marker.empty())
            return false;
        SkipBlanks(Position);
        if (Position < 1 || Position > Length())
            return false;
        // Near the end the substring is shorter than the marker and does not match.
        const std::string Here =
            FText.substr(static_cast<std::size_t>(Position - 1), Marker.size());
        if (!AnsiSameText(Here, Marker))
            return false;
        Position += static_cast<int>(Marker.size());
        return true;
    }

private:
    // Count characters from Position (whole UTF-8 characters when the text is UTF-8); empty when
    // fewer are left.
    std::string NextCharacters(int Position, int Count) const
    {
        if (Position < 1 || Position > Length())
            return std::string();
        std::size_t I = static_cast<std::size_t>(Position - 1);
        const std::size_t Start = I;
        // Running out before Count characters gives empty, so a tail such as "Ja" matches no
        // month.
        for (int N = 0; N < Count; ++N) {
            if (I >= FText.size())
                return std::string();
            char32_t Code = 0;
            if (!FUtf8 || !DecodeUtf8At(FText, I, Code))
                ++I;
        }
        return FText.substr(Start, I - Start);
    }

    const std::string& FText;
    bool FUtf8;
};

bool IsLeap(unsigned Year)
{
    // Gregorian rule: 1900 is not leap, 2000 is.
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

bool EncodeLenientDate(unsigned Year, unsigned Month, unsigned Day, TDateTime& Date)
{
    static const unsigned Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12)
        return false;
    const unsigned MonthDays = Days[Month - 1] + (Month == 2 && IsLeap(Year) ? 1 : 0);
    if (Day < 1 || Day > MonthDays)
        return false;
    unsigned DayOfYear = Day;
    for (unsigned M = 1; M < Month; ++M)
        DayOfYear += Days[M - 1] + (M == 2 && IsLeap(Year) ? 1 : 0);
    const long Y = static_cast<long>(Year) - 1;
    // Counts days from the start of year 1, then shifts by DateDelta to the TDateTime epoch; 1 Mar
    // 2000 gives Y = 1999, 729635 + 499 - 19 + 4 + 61 = 730180 before the shift.
    Date = static_cast<TDateTime>(Y * 365 + Y / 4 - Y / 100 + Y / 400 +
                                  static_cast<long>(DayOfYear) - DateDelta);
    return true;
}

bool ReadTimeAt(const std::string& Text, int& Position)
{
    // The time value is discarded; only success and the advanced Position matter.
    TDateTime Time = 0;
    return ReadLenientTime(Text, Position, Time);
}

// The 1-based position where a date read from the start ends, or 0 when none is read.
int DateEnd(const std::string& Text)
{
    int Position = 1;
    TDateTime Date = 0;
    // On success Position is past the date and its trailing blanks: "1/2/2020 10:00" gives 10.
    return ReadLenientDate(Text, Position, Date, DefaultPivotYear) ? Position : 0;
}

// Separators found from Start (1-based) that stand before the 0-based Caret, the search resuming
// Skip characters past each one; the position of the last one counted in Last.
int CountSeparatorsBefore(const std::string& Text, char Separator, int Start, int Caret, int Skip,
                          int& Last)
{
    int Count = 0;
    Last = 0;
    // "12:30:45" with Start 1, Caret 5, Skip 2: the ':' at 3 counts, the search resumes at 5, and
    // the ':' at 6 lies past the caret, so Count is 1.
    for (int From = Start; From >= 1 && From <= static_cast<int>(Text.size());) {
        const std::size_t Found = Text.find(Separator, static_cast<std::size_t>(From - 1));
        if (Found == std::string::npos)
            break;
        const int At = static_cast<int>(Found) + 1;
        if (At > Caret)
            break;
        ++Count;
        Last = At;
        From = At + Skip;
    }
    return Count;
}

int TimePartFrom(const std::string& Text, int Start, int Caret)
{
    int Last = 0;
    const int Count =
        CountSeparatorsBefore(Text, FormatSettings.TimeSeparator, Start, Caret, 2, Last);
    if (Count == 0)
        return dpHour;
    if (Count == 1)
        return dpMinute;
    // Past the second separator by more than two means the marker: in "1:30:45 PM" the second ':'
    // is at 5, so caret 8 gives AM/PM and caret 7 gives seconds.
    if (Count == 2 && Caret - Last > 2)
        return dpAmPm;
    return dpSecond;
}

} // namespace

TwwDateOrder DateOrderOf(const std::string& ShortDateFormat)
{
    for (char C : ShortDateFormat) {
        // Clearing bit 0x20 upper-cases ASCII letters, and the first D, M or Y decides:
        // "yyyy-mm-dd" gives YMD; a format with none gives MDY.
        const char Upper = static_cast<char>(C & ~0x20);
        if (Upper == 'D')
            return doDMY;
        if (Upper == 'M')
            return doMDY;
        if (Upper == 'Y')
            return doYMD;
    }
    return doMDY;
}

bool ReadLenientDate(const std::string& Text, int& Position, TDateTime& Date, int PivotYear)
{
    if (Position < 1)
        return false;
    const TDateReader Reader(Text);
    const TwwDateOrder Order = DateOrderOf(FormatSettings.ShortDateFormat);
    const char Separator = FormatSettings.DateSeparator;
    Word N1 = 0, N2 = 0, N3 = 0;
    // At least two numbers joined by the date separator are required.
    if (!Reader.ReadNumber(Position, N1) || !Reader.ReadSeparator(Position, Separator) ||
        !Reader.ReadNumber(Position, N2))
        return false;
    unsigned Year = 0, Month = 0, Day = 0;
    if (Reader.ReadSeparator(Position, Separator)) {
        if (!Reader.ReadNumber(Position, N3))
            return false;
        switch (Order) {
        case doMDY:
            Year = N3, Month = N1, Day = N2;
            break;
        case doDMY:
            Year = N3, Month = N2, Day = N1;
            break;
        case doYMD:
            Year = N1, Month = N2, Day = N3;
            break;
        }
        // Two-digit years fall in the hundred years from the pivot: with pivot 1950, 49 becomes
        // 2049 and 75 becomes 1975.
        if (Year <= 99) {
            Year += static_cast<unsigned>(PivotYear / 100 * 100);
            if (static_cast<int>(Year) < PivotYear)
                Year += 100;
        }
    } else {
        // Two numbers only: the current year, day first for DMY and month first otherwise, YMD
        // included.
        Word ThisYear = 0, ThisMonth = 0, ThisDay = 0;
        DecodeDate(::Date(), ThisYear, ThisMonth, ThisDay);
        Year = ThisYear;
        if (Order == doDMY)
            Day = N1, Month = N2;
        else
            Month = N1, Day = N2;
    }
    // Trailing blanks are consumed so that Position lands on whatever follows, such as a time.
    Reader.SkipBlanks(Position);
    // Rejects impossible dates such as 31 February or month 13.
    return EncodeLenientDate(Year, Month, Day, Date);
}

bool ReadLenientTime(const std::string& Text, int& Position, TDateTime& Time)
{
    if (Position < 1)
        return false;
    const TDateReader Reader(Text);
    const char Separator = FormatSettings.TimeSeparator;
    Word Hour = 0, Minute = 0, Second = 0;
    if (!Reader.ReadNumber(Position, Hour) || !Reader.ReadSeparator(Position, Separator) ||
        !Reader.ReadNumber(Position, Minute))
        return false;
    // Seconds are optional, but a separator with no number after it fails.
    if (Reader.ReadSeparator(Position, Separator) && !Reader.ReadNumber(Position, Second))
        return false;
    int Base = -1;
    // The locale's markers are tried first, then literal AM and PM.
    if (Reader.ReadMarker(Position, FormatSettings.TimeAMString) ||
        Reader.ReadMarker(Position, "AM"))
        Base = 0;
    else if (Reader.ReadMarker(Position, FormatSettings.TimePMString) ||
             Reader.ReadMarker(Position, "PM"))
        Base = 12;
    unsigned H = Hour;
    // With a marker, 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13; hour 0 or above 12
    // fails.
    if (Base >= 0) {
        if (H < 1 || H > 12)
            return false;
        if (H == 12)
            H = 0;
        H += static_cast<unsigned>(Base);
    }
    Reader.SkipBlanks(Position);
    if (H > 23 || Minute > 59 || Second > 59)
        return false;
    // The fraction of a day in milliseconds: 18:00 gives 64800000 / 86400000 = 0.75.
    Time = static_cast<double>(H * 3600000u + Minute * 60000u + Second * 1000u) / 86400000.0;
    return true;
}

bool ScanDateFromStart(const std::string& Text, TDateTime& Date)
{
    return ScanDateWithPivot(Text, Date, DefaultPivotYear);
}

bool ScanDateWithPivot(const std::string& Text, TDateTime& Date, int PivotYear)
{
    int Position = 1;
    return ReadLenientDate(Text, Position, Date, PivotYear);
}

bool IsDateText(const std::string& Text)
{
    const int End = DateEnd(Text);
    // DateEnd is 0 on failure, so only a parsed date followed by nothing but blanks passes.
    return End > static_cast<int>(Text.size());
}

bool IsTimeText(const std::string& Text)
{
    int Position = 1;
    return ReadTimeAt(Text, Position) && Position > static_cast<int>(Text.size());
}

bool IsDateTimeText(const std::string& Text)
{
    // The time is read from where the date and its blanks ended.
    int Position = DateEnd(Text);
    return Position > 0 && ReadTimeAt(Text, Position) && Position > static_cast<int>(Text.size());
}

TDateTime DateTimeTextToValue(const std::string& Text)
{
    int Position = 1;
    TDateTime Date = 0, Time = 0;
    // Returns 0 on failure, the same value as the TDateTime epoch.
    if (ReadLenientDate(Text, Position, Date, DefaultPivotYear) &&
        ReadLenientTime(Text, Position, Time) && Position > static_cast<int>(Text.size()))
        return Date + Time;
    return 0;
}

TDateTime DateTextToValue(const std::string& Text)
{
    TDateTime Date = 0;
    // Unlike the other conversions, only a date at the start is needed and any text after it is
    // ignored.
    return ScanDateFromStart(Text, Date) ? Date : 0;
}

TDateTime TimeTextToValue(const std::string& Text)
{
    int Position = 1;
    TDateTime Time = 0;
    if (ReadLenientTime(Text, Position, Time) && Position > static_cast<int>(Text.size()))
        return Time;
    return 0;
}

int DateTimePartAtCaret(int Caret, const std::string& Text, bool TimeOnly)
{
    int Start = 1;
    bool InTime = TimeOnly;
    if (!TimeOnly) {
        const int End = DateEnd(Text);
        if (End > 0) {
            const bool BlankBefore = Caret >= 1 && Caret <= static_cast<int>(Text.size()) &&
                                     Text[static_cast<std::size_t>(Caret - 1)] == ' ';
            // With "1/2/2020 10:00" DateEnd is 10, so a caret of 9 or more is in the time.
            InTime = Caret >= End - 1 || (Caret == End - 2 && BlankBefore);
            Start = End;
        }
    }
    if (InTime)
        return TimePartFrom(Text, Start, Caret);
    int Last = 0;
    // Skip 1: every date separator before the caret counts.
    const int Count = CountSeparatorsBefore(Text, FormatSettings.DateSeparator, 1, Caret, 1, Last);
    static const int Parts[3][3] = {{dpMonth, dpDay, dpYear},  // MDY
                                    {dpDay, dpMonth, dpYear},  // DMY
                                    {dpYear, dpMonth, dpDay}}; // YMD
    // Three or more separators before the caret answer day.
    if (Count >= 3)
        return dpDay;
    // Row chosen by the date order, column by the separators before the caret: in MDY, one
    // separator before the caret means day.
    return Parts[DateOrderOf(FormatSettings.ShortDateFormat)][Count];
}

int TimePartAtCaret(int Caret, const std::string& Text)
{
    // A caret at or before the start is in the hour.
    if (Caret <= 0)
        return dpHour;
    return TimePartFrom(Text, 1, Caret);
}

} // namespace wwdatetext
