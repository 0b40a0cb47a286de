// dataaware/edit/wwdtformat.cpp: the picker's display format, its tokens and its parts.
#include "dataaware/edit/wwdtformat.h"

#include "platform/rtl/strings.h"

#include <cctype>
#include <cmath>
#include <vector>

namespace wwdtformat {

namespace {

char Lower(char C)
{
    // std::tolower is undefined for negative values other than EOF, so the char goes through
    // unsigned char first.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
}

bool IsAsciiLetter(char C)
{
    // Only ASCII letters can start a token; any other byte is written as literal text by Walk.
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

// Whether Text at the 0-based Index starts with Word, ASCII case folded.
bool StartsWithText(const std::string& Text, std::size_t Index, const char* Word)
{
    // Running out of Text before Word ends gives false; an empty Word gives true.
    for (; *Word; ++Word, ++Index)
        if (Index >= Text.size() || Lower(Text[Index]) != Lower(*Word))
            return false;
    return true;
}

// Scans left to right without overlapping and without rescanning replaced text:
// ReplaceAll("ddddd", "dd", "X") gives "XXd".
std::string ReplaceAll(const std::string& S, const std::string& From, const std::string& To)
{
    std::string Out;
    std::size_t I = 0;
    while (I < S.size()) {
        if (S.compare(I, From.size(), From) == 0) {
            Out += To;
            I += From.size();
        } else
            Out += S[I++];
    }
    return Out;
}

// Pads but never cuts: Padded(5, 2) is "05" and Padded(123, 2) is "123".
std::string Padded(int Value, int Digits)
{
    std::string Text = std::to_string(Value);
    if (static_cast<int>(Text.size()) < Digits)
        Text.insert(0, Digits - Text.size(), '0');
    return Text;
}

// The value split as the walk needs it; values outside the calendar are pinned to its ends.
struct TSplitValue {
    Word Year = 1899, Month = 12, Day = 30, Hour = 0, Min = 0, Sec = 0, MSec = 0;
    int DOW = 7;
};

TSplitValue SplitValue(TDateTime Value)
{
    // NaN and infinities become 0, and the value is pinned to MinDateTime..MaxDateTime before
    // decoding, so the decoders always get an in-range value.
    if (!std::isfinite(Value))
        Value = 0;
    if (Value < MinDateTime)
        Value = MinDateTime;
    if (Value > MaxDateTime)
        Value = MaxDateTime;
    TSplitValue S;
    DecodeDate(Value, S.Year, S.Month, S.Day);
    DecodeTime(Value, S.Hour, S.Min, S.Sec, S.MSec);
    S.DOW = DayOfWeek(Value);
    return S;
}

// Either one part (a token) or a run of literal text; Offset and Length count characters of the
// written text.
struct TSegment {
    bool IsPart = false;
    std::string Token;
    int Offset = 0;
    int Length = 0;
};

// The text a token writes for the value, as the platform's formatting writes it, so that the
// parts' offsets match the text shown.
std::string TokenText(const std::string& Token, const TSplitValue& V, bool HasAMarker,
                      const TFormatSettings& Settings)
{
    const int N = static_cast<int>(Token.size());
    switch (TokenKind(Token)) {
    case tkWeekday:
        // A run of exactly 3 letters takes the short name, a longer run the long name; DOW and
        // Month are 1-based.
        return N == 3 ? Settings.ShortDayNames[V.DOW - 1] : Settings.LongDayNames[V.DOW - 1];
    case tkDay:
        return Padded(V.Day, N);
    case tkMonthName:
        return N == 3 ? Settings.ShortMonthNames[V.Month - 1]
                      : Settings.LongMonthNames[V.Month - 1];
    case tkMonth:
        return Padded(V.Month, N);
    case tkMinute:
        return Padded(V.Min, N);
    case tkSecond:
        return Padded(V.Sec, N);
    case tkHour: {
        int H = V.Hour;
        if (HasAMarker) {
            // With a marker the hour is on the 12-hour clock: 0 becomes 12 and 13 becomes 1.
            H %= 12;
            if (H == 0)
                H = 12;
        }
        // Runs longer than two letters still write at most two digits: "hhh" writes "05".
        return Padded(H, N >= 2 ? 2 : 1);
    }
    case tkYear:
        // "y" and "yy" write two digits and longer runs write four.
        return N <= 2 ? Padded(V.Year % 100, 2) : Padded(V.Year, 4);
    case tkAmPm: {
        const bool Pm = V.Hour >= 12;
        // "a/p" writes its first or third letter, "am/pm" its first or last two letters, each in
        // the case written; any other marker writes the locale's strings.
        if (N == 3)
            return std::string(1, Token[Pm ? 2 : 0]);
        if (N == 5)
            return Pm ? Token.substr(3, 2) : Token.substr(0, 2);
        return Pm ? Settings.TimePMString : Settings.TimeAMString;
    }
    case tkNone:
        break;
    }
    return Token;
}

// Positions are 1-based to match ReadFormatToken. Consecutive literal characters merge into one
// segment. Without text every length is 0, so only the order and number of parts are meaningful,
// which is all the format-only queries below need.
std::vector<TSegment> Walk(const std::string& Expanded, TDateTime Value, TwwDTPartFilter Filter,
                           const TFormatSettings& Settings, bool WithText)
{
    std::vector<TSegment> Segments;
    const TSplitValue V = SplitValue(Value);
    // Only asked with text; FormatHasAMarker walks without text, so the two never call each other
    // endlessly.
    const bool HasAMarker = WithText && FormatHasAMarker(Expanded, Settings);
    const int Size = static_cast<int>(Expanded.size());
    int Offset = 0;
    auto Literal = [&](int Length) {
        if (Segments.empty() || Segments.back().IsPart) {
            TSegment S;
            S.Offset = Offset;
            Segments.push_back(S);
        }
        Segments.back().Length += Length;
        Offset += Length;
    };
    for (int P = 1; P <= Size; ++P) {
        const char C = Expanded[P - 1];
        if (C == '\'' || C == '"') {
            // quoted text is shown without its quotes
            const std::size_t End = Expanded.find(C, P);
            const int Stop = End == std::string::npos ? Size : static_cast<int>(End);
            Literal(Stop - P);
            P = End == std::string::npos ? Size : Stop + 1;
            continue;
        }
        if (!IsAsciiLetter(C)) {
            Literal(1);
            continue;
        }
        int At = P;
        const std::string Token = ReadFormatToken(Expanded, At, Settings);
        const TwwDTTokenKind Kind = TokenKind(Token);
        if (Kind == tkNone) {
            // a lone a, or a letter that writes itself
            Literal(At - P + 1);
            P = At;
            continue;
        }
        P = At;
        // The am/pm marker counts as a time part.
        const bool Counts = IsDateToken(Token) ? Filter.Dates : Filter.Times;
        const int Length =
            WithText ? static_cast<int>(TokenText(Token, V, HasAMarker, Settings).size()) : 0;
        if (!Counts) {
            // A token the filter leaves out still takes its written length as literal text, so the
            // offsets of later parts match the text shown.
            Literal(Length);
            continue;
        }
        TSegment S;
        S.IsPart = true;
        S.Token = Token;
        S.Offset = Offset;
        S.Length = Length;
        Segments.push_back(S);
        Offset += Length;
    }
    return Segments;
}

} // namespace

std::string ExpandDisplayFormat(const std::string& Format, const TFormatSettings& Settings)
{
    // "c" goes first, so the formats it brings in are expanded by the later passes; "dddddd" comes
    // before "ddddd" and "tt" before "t", so a shorter pattern never eats part of a longer one.
    std::string S =
        ReplaceAll(Format, "c", Settings.ShortDateFormat + " " + Settings.LongTimeFormat);
    S = ReplaceAll(S, "dddddd", Settings.LongDateFormat);
    S = ReplaceAll(S, "ddddd", Settings.ShortDateFormat);
    S = ReplaceAll(S, "tt", Settings.LongTimeFormat);
    return ReplaceAll(S, "t", Settings.ShortTimeFormat);
}

std::string ReadFormatToken(const std::string& Format, int& Position,
                            const TFormatSettings& Settings)
{
    // Outside the format the result is empty and Position is left as it is.
    if (Position < 1 || Position > static_cast<int>(Format.size()))
        return std::string();
    const std::size_t I = static_cast<std::size_t>(Position - 1);
    const char C = Format[I];
    if (C == 'a' || C == 'A') {
        // Markers are matched in this order and case-insensitively, and each is returned in the
        // case written; Position moves to the marker's last character.
        for (const char* Marker : {"a/p", "am/pm", "ampm"}) {
            if (StartsWithText(Format, I, Marker)) {
                const int Length = static_cast<int>(std::char_traits<char>::length(Marker));
                Position += Length - 1;
                return Format.substr(I, Length);
            }
        }
        return std::string();
    }
    std::size_t End = I + 1;
    while (End < Format.size() && Lower(Format[End]) == Lower(C))
        ++End;
    // The run comes back lower-cased at its full length: "DDD" becomes "ddd".
    std::string Run(End - I, Lower(C));
    if (Lower(C) == 'm') {
        // a run right after an hour and the time separator is minutes ("h:mm"); at the start
        // of the format there is nothing before it to look at
        const int Before = Position - (Settings.TimeSeparator != '\0' ? 1 : 0) - 1;
        if (Before >= 1 && Lower(Format[Before - 1]) == 'h')
            Run.assign(Run.size(), 'n');
    }
    Position = static_cast<int>(End);
    return Run;
}

TwwDTTokenKind TokenKind(const std::string& Token)
{
    if (Token.empty())
        return tkNone;
    const int N = static_cast<int>(Token.size());
    switch (Lower(Token[0])) {
    case 'd':
        // Three or more letters name the weekday or month, fewer write its number.
        return N >= 3 ? tkWeekday : tkDay;
    case 'm':
        return N >= 3 ? tkMonthName : tkMonth;
    case 'y':
        return tkYear;
    case 'h':
        return tkHour;
    case 'n':
        return tkMinute;
    case 's':
        return tkSecond;
    case 'a':
        return tkAmPm;
    default:
        return tkNone;
    }
}

bool IsDateToken(const std::string& Token)
{
    const TwwDTTokenKind K = TokenKind(Token);
    return K == tkDay || K == tkWeekday || K == tkMonth || K == tkMonthName || K == tkYear;
}

bool IsTimeToken(const std::string& Token)
{
    const TwwDTTokenKind K = TokenKind(Token);
    return K == tkHour || K == tkMinute || K == tkSecond || K == tkAmPm;
}

bool IsNumericToken(const std::string& Token)
{
    const TwwDTTokenKind K = TokenKind(Token);
    return K == tkDay || K == tkMonth || K == tkYear || K == tkHour || K == tkMinute ||
           K == tkSecond;
}

TwwDTPartInfo GetPartInfo(const std::string& Expanded, int PartNo, TDateTime Value,
                          TwwDTPartFilter Filter, const TFormatSettings& Settings)
{
    TwwDTPartInfo Info;
    int No = 0;
    for (const TSegment& S : Walk(Expanded, Value, Filter, Settings, true)) {
        // Only parts are counted, so a PartNo of 0 or less, or past the last part, leaves Found
        // false.
        if (!S.IsPart || ++No != PartNo)
            continue;
        Info.Found = true;
        Info.Offset = S.Offset;
        Info.Length = S.Length;
        Info.Token = S.Token;
        break;
    }
    return Info;
}

int CountParts(const std::string& Expanded, TwwDTPartFilter Filter, const TFormatSettings& Settings)
{
    int Count = 0;
    // Walks the value 0 without text, so the count depends only on the format and the filter.
    for (const TSegment& S : Walk(Expanded, 0, Filter, Settings, false))
        Count += S.IsPart ? 1 : 0;
    return Count;
}

int CountShownParts(const std::string& Expanded, TwwDTPartFilter Filter, TDateTime Value,
                    bool DefaultFormat, int TextLength, const TFormatSettings& Settings)
{
    if (!DefaultFormat)
        return CountParts(Expanded, Filter, Settings);
    int Count = 0;
    for (const TSegment& S : Walk(Expanded, Value, Filter, Settings, true)) {
        if (!S.IsPart)
            continue;
        // Parts come in text order, so the first part starting at or past the end ends the count.
        // "dd/mm/yyyy hh:nn:ss" with a 10-character text counts 3, because the hour starts at
        // offset 11.
        if (S.Offset >= TextLength)
            break;
        ++Count;
    }
    return Count;
}

bool AllPartsShown(const std::string& Expanded, TwwDTPartFilter Filter, TDateTime Value,
                   bool DefaultFormat, int TextLength, const TFormatSettings& Settings)
{
    if (!DefaultFormat)
        return true;
    int LastEnd = 0;
    for (const TSegment& S : Walk(Expanded, Value, Filter, Settings, true))
        if (S.IsPart)
            LastEnd = S.Offset + S.Length;
    // Compares the end of the last part with the text length: the example above gives 19 > 10, so
    // false.
    return TextLength >= LastEnd;
}

bool FormatHasDatePart(const std::string& Expanded, const TFormatSettings& Settings)
{
    for (const TSegment& S : Walk(Expanded, 0, TwwDTPartFilter{}, Settings, false))
        if (S.IsPart && IsDateToken(S.Token))
            return true;
    return false;
}

bool FormatHasAMarker(const std::string& Expanded, const TFormatSettings& Settings)
{
    for (const TSegment& S : Walk(Expanded, 0, TwwDTPartFilter{}, Settings, false))
        if (S.IsPart && TokenKind(S.Token) == tkAmPm)
            return true;
    return false;
}

int TokenPosition(const std::string& Expanded, TwwDTTokenKind Kind, const TFormatSettings& Settings)
{
    int No = 0;
    for (const TSegment& S : Walk(Expanded, 0, TwwDTPartFilter{}, Settings, false)) {
        if (!S.IsPart)
            continue;
        ++No;
        // The result is the 1-based number of the first part of that kind among all parts, 0 when
        // there is none: tkMonth in "dd/mm/yyyy" gives 2.
        if (TokenKind(S.Token) == Kind)
            return No;
    }
    return 0;
}

bool FormatNamesTime(const std::string& Format)
{
    // Matches single letters case-insensitively anywhere in the format.
    for (const char C : Format)
        switch (Lower(C)) {
        case 'h':
        case 'n':
        case 's':
        case 't':
        case 'c':
            return true;
        default:
            break;
        }
    return false;
}

int ExpandTwoDigitYear(int Year, int Epoch)
{
    // Taken into the epoch's century, then one century later when below the epoch's last two
    // digits: 49 with 1950 gives 1949, then 2049; 50 gives 1950.
    int Result = Year + (Epoch / 100) * 100;
    if (Year < Epoch % 100)
        Result += 100;
    return Result;
}

} // namespace wwdtformat
