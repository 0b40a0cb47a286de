/*
 * Converts format strings into fields and edits a date-time value field by field.
 * ParseDateTimePickFormat splits a picker format into literal and value fields, and
 * DateTimePickFormatFromLocale first turns a locale format into such a string.
 * DateTimePickFieldText renders one field from a system time record. TDateTimeFields holds the
 * parsed fields, the current field, the value and an optional min/max range, plus FPending, the
 * digits typed into the current field but not yet applied. Every operation first commits the
 * pending digits, then builds a new record. Apply clamps that record and stores it, and its result
 * tells the caller whether the value changed.
 */
#include "platform/stdctrls/datetimepickfields.h"

#include "platform/rtl/chars.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace {

// Years outside 1601..9999 are refused by SetValue or clamped by Apply and AddDays.
constexpr int FirstYear = 1601; // the system time record's range
constexpr int LastYear = 9999;

// Orders records from year down to millisecond, so comparing keys compares the moments they hold;
// the day of the week is left out because it follows from the date.
auto Key(const TSystemTime& T)
{
    return std::make_tuple(T.wYear, T.wMonth, T.wDay, T.wHour, T.wMinute, T.wSecond,
                           T.wMilliseconds);
}

// The day of the week counts here too, so a record whose weekday was never filled in differs from
// the same moment with it filled in.
bool Same(const TSystemTime& A, const TSystemTime& B)
{
    return Key(A) == Key(B) && A.wDayOfWeek == B.wDayOfWeek;
}

// Maps any value into Low..High cyclically, also for negative offsets: Wrap(0, 1, 12) gives 12 and
// Wrap(13, 1, 12) gives 1.
int Wrap(int Value, int Low, int High)
{
    const int Span = High - Low + 1;
    return ((Value - Low) % Span + Span) % Span + Low;
}

// Zero-pads to Width digits: Number(7, 2) gives "07"; a wider value is not cut, so Number(2024, 2)
// gives "2024".
std::string Number(int Value, int Width)
{
    char Buffer[16];
    std::snprintf(Buffer, sizeof Buffer, "%0*d", Width, Value);
    return Buffer;
}

// Compares with ASCII case folding only, so the first letter of a name that starts with a
// non-ASCII character matches no typed letter.
bool StartsWithLetter(const std::string& Name, char Letter)
{
    return !Name.empty() && AsciiUpper(Name[0]) == AsciiUpper(Letter);
}

// The first character of a UTF-8 text, whole.
std::string FirstChar(const std::string& S)
{
    // The UTF-8 lead byte gives the sequence length: below 0xC0 one byte, then 2, 3 or 4; the min
    // keeps a truncated sequence within the string.
    if (S.empty())
        return {};
    const auto Lead = static_cast<unsigned char>(S[0]);
    const std::size_t N = Lead < 0xC0 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
    return S.substr(0, std::min(N, S.size()));
}

// Single quotes inside are doubled, which ParseDateTimePickFormat reads back as one quote: it's
// becomes 'it''s'.
std::string Quoted(const std::string& Text)
{
    std::string Out = "'";
    for (char C : Text)
        Out += C == '\'' ? std::string("''") : std::string(1, C);
    return Out + "'";
}

// Days moved, the time kept; false outside the record's range.
bool AddDays(TSystemTime& T, int Days)
{
    // Goes through TDateTime so that moving days crosses month and year ends; the record is left
    // untouched when false is returned.
    TDateTime V;
    if (!TrySystemTimeToDateTime(T, V))
        return false;
    TSystemTime Moved;
    DateTimeToSystemTime(V + Days, Moved);
    if (Moved.wYear < FirstYear || Moved.wYear > LastYear)
        return false;
    Moved.wMilliseconds = T.wMilliseconds;
    T = Moved;
    return true;
}

// Puts a two-digit year into the century window that ends Window years before this year. With this
// year 2024 and a window of 50, Base is 1974: 30 gives 1930, which lies below Base, so it becomes
// 2030, while 80 stays 1980. With a window of 0 the year is only put into the current century.
int ExpandTwoDigitYear(int Year)
{
    Word Y = 0, M = 0, D = 0;
    DecodeDate(::Date(), Y, M, D);
    const int Window = FormatSettings.TwoDigitYearCenturyWindow;
    const int Base = Y - Window;
    int Result = Year + Base / 100 * 100;
    if (Window > 0 && Result < Base)
        Result += 100;
    return Result;
}

} // namespace

// Equal letters in a run form one field, and the run length is capped per kind: d or dd is the day
// number, ddd is the short day name, and four or more d give the long name. For months, three
// letters give the short name and four or more the long name. For years, y gives 1 digit, yy gives
// 2, and three or more give 4. Other characters, and text in single quotes, become literal fields;
// consecutive literals are merged into one.
std::vector<TDTField> ParseDateTimePickFormat(const std::string& Format)
{
    std::vector<TDTField> Fields;
    // Merging keeps literals and value fields alternating, so in "d'.'-M" the quoted dot and the
    // dash form a single literal field.
    auto AddLiteral = [&](const std::string& Text) {
        if (Text.empty())
            return;
        if (!Fields.empty() && Fields.back().Kind == dfkLiteral)
            Fields.back().Text += Text;
        else
            Fields.push_back(TDTField{dfkLiteral, 0, Text});
    };
    std::size_t I = 0;
    while (I < Format.size()) {
        const char C = Format[I];
        if (C == '\'') {
            std::string Text;
            ++I;
            while (I < Format.size()) {
                if (Format[I] == '\'') {
                    // Inside quotes a doubled quote stands for one quote; a quote opened and never
                    // closed runs to the end of the format.
                    if (I + 1 < Format.size() && Format[I + 1] == '\'') {
                        Text += '\'';
                        I += 2;
                        continue;
                    }
                    ++I;
                    break;
                }
                Text += Format[I++];
            }
            AddLiteral(Text);
            continue;
        }
        std::size_t Run = 1;
        while (I + Run < Format.size() && Format[I + Run] == C)
            ++Run;
        const int N = static_cast<int>(Run);
        switch (C) {
        case 'd':
            Fields.push_back(N <= 2 ? TDTField{dfkDay, N, {}}
                                    : TDTField{dfkDayName, std::min(N, 4), {}});
            break;
        case 'M':
            Fields.push_back(TDTField{dfkMonth, std::min(N, 4), {}});
            break;
        case 'y':
            Fields.push_back(TDTField{dfkYear, N >= 3 ? 4 : N, {}});
            break;
        case 'h':
            Fields.push_back(TDTField{dfkHour12, std::min(N, 2), {}});
            break;
        case 'H':
            Fields.push_back(TDTField{dfkHour24, std::min(N, 2), {}});
            break;
        case 'm':
            Fields.push_back(TDTField{dfkMinute, std::min(N, 2), {}});
            break;
        case 's':
            Fields.push_back(TDTField{dfkSecond, std::min(N, 2), {}});
            break;
        case 't':
            Fields.push_back(TDTField{dfkAmPm, std::min(N, 2), {}});
            break;
        default:
            AddLiteral(Format.substr(I, Run));
            break;
        }
        I += Run;
    }
    return Fields;
}

// Translates locale letters, in any case, to picker letters. D stays d, and Y becomes yy or yyyy.
// N becomes minutes, and H becomes h or H depending on whether the format has an AM/PM marker. M
// means minutes right after an hour and months otherwise. For example, "h:nn AMPM" becomes "h':'mm
// tt", and "dd/mm/yyyy" becomes "dd'/'MM'yyyy" with the locale's date separator.
std::string DateTimePickFormatFromLocale(const std::string& LocaleFormat,
                                         const TFormatSettings& Settings)
{
    const std::string Upper = [&] {
        std::string U = LocaleFormat;
        for (char& C : U)
            C = AsciiUpper(C);
        return U;
    }();
    const bool TwelveHours = Upper.find("AMPM") != std::string::npos ||
                             Upper.find("AM/PM") != std::string::npos ||
                             Upper.find("A/P") != std::string::npos;
    std::string Out;
    bool AfterHour = false;
    std::size_t I = 0;
    while (I < LocaleFormat.size()) {
        const char C = LocaleFormat[I];
        const char U = AsciiUpper(C);
        // AMPM and AM/PM become the two-letter marker tt, while A/P becomes the one-letter marker
        // t, which shows only the first character of the AM or PM string.
        if (Upper.compare(I, 4, "AMPM") == 0 || Upper.compare(I, 5, "AM/PM") == 0) {
            Out += "tt";
            I += Upper.compare(I, 4, "AMPM") == 0 ? 4 : 5;
            continue;
        }
        if (Upper.compare(I, 3, "A/P") == 0) {
            Out += "t";
            I += 3;
            continue;
        }
        // Text quoted in the locale format with either quote mark is quoted again in picker
        // syntax; an unclosed quote takes the rest of the format.
        if (C == '\'' || C == '"') {
            const std::size_t End = LocaleFormat.find(C, I + 1);
            const std::size_t Stop = End == std::string::npos ? LocaleFormat.size() : End;
            Out += Quoted(LocaleFormat.substr(I + 1, Stop - I - 1));
            I = Stop + 1;
            continue;
        }
        // The / and : placeholders are replaced by the locale's actual separators, quoted so that
        // a separator which is a format letter stays literal.
        if (C == '/' || C == ':') {
            Out +=
                Quoted(std::string(1, C == '/' ? Settings.DateSeparator : Settings.TimeSeparator));
            ++I;
            continue;
        }
        std::size_t Run = 1;
        while (I + Run < LocaleFormat.size() && AsciiUpper(LocaleFormat[I + Run]) == U)
            ++Run;
        const int N = static_cast<int>(Run);
        switch (U) {
        case 'D':
            Out += std::string(static_cast<std::size_t>(std::min(N, 4)), 'd');
            break;
        case 'M':
            Out += AfterHour ? std::string(static_cast<std::size_t>(std::min(N, 2)), 'm')
                             : std::string(static_cast<std::size_t>(std::min(N, 4)), 'M');
            break;
        case 'N':
            Out += std::string(static_cast<std::size_t>(std::min(N, 2)), 'm');
            break;
        case 'Y':
            Out += N <= 2 ? "yy" : "yyyy";
            break;
        case 'H':
            Out += std::string(static_cast<std::size_t>(std::min(N, 2)), TwelveHours ? 'h' : 'H');
            break;
        case 'S':
            Out += std::string(static_cast<std::size_t>(std::min(N, 2)), 's');
            break;
        case 'Z':
            break; // milliseconds are not shown
        default:
            // Other letters are quoted so that the picker does not read them as fields;
            // non-letters pass through unchanged.
            Out += IsAsciiLetter(C) ? Quoted(LocaleFormat.substr(I, Run))
                                    : LocaleFormat.substr(I, Run);
            break;
        }
        // Only the date letters reset AfterHour; separators and literals between an hour and an m
        // keep it, so the m in "hh:mm" still reads as minutes.
        if (U == 'H')
            AfterHour = true;
        else if (U == 'M' || U == 'N' || U == 'D' || U == 'Y')
            AfterHour = false;
        I += Run;
    }
    return Out;
}

std::string DateTimePickFieldText(const TDTField& Field, const TSystemTime& V,
                                  const TFormatSettings& Settings)
{
    // Two or more letters pad numbers to two digits, so d shows 5 and dd shows 05; a year field
    // sets its own widths below.
    const int W = Field.Letters >= 2 ? 2 : 1;
    switch (Field.Kind) {
    case dfkLiteral:
        return Field.Text;
    case dfkDay:
        return Number(V.wDay, W);
    case dfkDayName:
        // The modulo keeps an unfilled or out-of-range weekday inside the seven-entry name tables.
        return Field.Letters >= 4 ? Settings.LongDayNames[V.wDayOfWeek % 7]
                                  : Settings.ShortDayNames[V.wDayOfWeek % 7];
    case dfkMonth: {
        // The month is clamped before indexing the name tables; a number field shows wMonth
        // unclamped.
        const std::size_t M = static_cast<std::size_t>(std::clamp<int>(V.wMonth, 1, 12) - 1);
        if (Field.Letters == 3)
            return Settings.ShortMonthNames[M];
        if (Field.Letters >= 4)
            return Settings.LongMonthNames[M];
        return Number(V.wMonth, W);
    }
    case dfkYear:
        if (Field.Letters == 1)
            return Number(V.wYear % 10, 1);
        if (Field.Letters == 2)
            return Number(V.wYear % 100, 2);
        return Number(V.wYear, 4);
    case dfkHour12:
        // Hours 0 and 12 both show as 12, so 13 shows as 1.
        return Number(V.wHour % 12 == 0 ? 12 : V.wHour % 12, W);
    case dfkHour24:
        return Number(V.wHour, W);
    case dfkMinute:
        return Number(V.wMinute, W);
    case dfkSecond:
        return Number(V.wSecond, W);
    case dfkAmPm: {
        const std::string& S = V.wHour < 12 ? Settings.TimeAMString : Settings.TimePMString;
        return Field.Letters >= 2 ? S : FirstChar(S);
    }
    }
    return {};
}

// ---- editing

TDateTimeFields::TDateTimeFields()
{
    // Starts at 1 January 2000, midnight; Apply then fills in the day of the week.
    FValue.wYear = 2000;
    FValue.wMonth = 1;
    FValue.wDay = 1;
    Apply(FValue);
}

void TDateTimeFields::SetFormat(const std::string& Format)
{
    // Pending digits are committed while FCurrent still indexes the old fields; the current field
    // then becomes the first editable one, or -1 when the format has only literals.
    Commit();
    FFields = ParseDateTimePickFormat(Format);
    FCurrent = NextEditable(-1, 1);
}

int TDateTimeFields::NextEditable(int From, int Delta) const
{
    // Returns -1 past either end instead of wrapping, so Move leaves the current field unchanged
    // at the first or last field.
    for (int I = From + Delta; I >= 0 && I < static_cast<int>(FFields.size()); I += Delta)
        if (FFields[static_cast<std::size_t>(I)].Kind != dfkLiteral)
            return I;
    return -1;
}

void TDateTimeFields::SetCurrent(int Index)
{
    // Literals and out-of-range indexes are ignored, so the current field is always an editable
    // field or -1.
    if (Index < 0 || Index >= static_cast<int>(FFields.size()) ||
        FFields[static_cast<std::size_t>(Index)].Kind == dfkLiteral)
        return;
    Commit();
    FCurrent = Index;
}

std::string TDateTimeFields::Text(int Index, const TFormatSettings& Settings) const
{
    if (Index == FCurrent && !FPending.empty()) {
        // The digits typed so far, padded as the field shows its numbers.
        const TDTField& F = FFields[static_cast<std::size_t>(Index)];
        const bool FullYear = F.Kind == dfkYear && F.Letters >= 4;
        // A two-digit field shows one typed digit with a leading zero, so typing 3 in dd shows 03;
        // a four-digit year shows the typed digits as they are, e.g. 19.
        if (FullYear || F.Letters < 2 || FPending.size() >= 2)
            return FPending;
        return "0" + FPending;
    }
    return DateTimePickFieldText(FFields[static_cast<std::size_t>(Index)], FValue, Settings);
}

bool TDateTimeFields::SetValue(const TSystemTime& Value)
{
    TDateTime Check;
    // Rejects impossible dates, years before 1601 and out-of-range times instead of clamping them;
    // an accepted value can still be moved into the min/max range by Apply, and true is returned
    // either way.
    if (!TrySystemTimeToDateTime(Value, Check) || Value.wYear < FirstYear || Value.wHour > 23 ||
        Value.wMinute > 59 || Value.wSecond > 59)
        return false;
    FPending.clear();
    Apply(Value);
    return true;
}

void TDateTimeFields::SetRange(bool HasMin, const TSystemTime& Min, bool HasMax,
                               const TSystemTime& Max)
{
    FHasMin = HasMin;
    FHasMax = HasMax;
    FMin = Min;
    FMax = Max;
    // Reversed limits are swapped, and the current value is applied again so that it lies within
    // the new range.
    if (FHasMin && FHasMax && Key(FMax) < Key(FMin))
        std::swap(FMin, FMax);
    Apply(FValue);
}

// Clamps each part to its own range, the day to the length of its month: 31 February 2023 becomes
// 28 February. A value below the minimum or above the maximum is replaced by that limit as a
// whole, including its time. The day of the week is then recomputed as the library's DayOfWeek
// minus one. Returns false when the result equals the stored value.
bool TDateTimeFields::Apply(TSystemTime V)
{
    V.wYear = static_cast<Word>(std::clamp<int>(V.wYear, FirstYear, LastYear));
    V.wMonth = static_cast<Word>(std::clamp<int>(V.wMonth, 1, 12));
    V.wDay = static_cast<Word>(std::clamp<int>(V.wDay, 1, DaysInAMonth(V.wYear, V.wMonth)));
    V.wHour = static_cast<Word>(std::min<int>(V.wHour, 23));
    V.wMinute = static_cast<Word>(std::min<int>(V.wMinute, 59));
    V.wSecond = static_cast<Word>(std::min<int>(V.wSecond, 59));
    V.wMilliseconds = static_cast<Word>(std::min<int>(V.wMilliseconds, 999));
    if (FHasMin && Key(V) < Key(FMin))
        V = FMin;
    if (FHasMax && Key(FMax) < Key(V))
        V = FMax;
    V.wDayOfWeek = static_cast<Word>(DayOfWeek(EncodeDate(V.wYear, V.wMonth, V.wDay)) - 1);
    if (Same(V, FValue))
        return false;
    FValue = V;
    return true;
}

int TDateTimeFields::MaxDigits(const TDTField& F) const
{
    // Only a four-letter year takes four digits; every other numeric field is full after two.
    return F.Kind == dfkYear && F.Letters >= 4 ? 4 : 2;
}

// The largest number each field accepts while typing; -1 marks fields that take no digits.
int TDateTimeFields::TypingMax(const TDTField& F) const
{
    switch (F.Kind) {
    case dfkDay:
        return 31;
    case dfkMonth:
        return 12;
    case dfkYear:
        return F.Letters >= 4 ? LastYear : 99;
    case dfkHour12:
        return 12;
    case dfkHour24:
        return 23;
    case dfkMinute:
    case dfkSecond:
        return 59;
    default:
        return -1; // no digits
    }
}

// Applies the pending digits to the current field. The digits are cleared first, so they are gone
// even when Apply changes nothing. A day or month of 0 becomes 1, and an impossible day such as 31
// in April is clamped to 30 by Apply.
bool TDateTimeFields::Commit()
{
    if (FPending.empty() || FCurrent < 0)
        return false;
    const TDTField& F = FFields[static_cast<std::size_t>(FCurrent)];
    const int Typed = std::stoi(FPending);
    const std::size_t Digits = FPending.size();
    FPending.clear();
    TSystemTime V = FValue;
    switch (F.Kind) {
    case dfkDay:
        V.wDay = static_cast<Word>(std::max(Typed, 1));
        break;
    case dfkMonth:
        V.wMonth = static_cast<Word>(std::max(Typed, 1));
        break;
    case dfkYear:
        // Only one or two typed digits are expanded through the century window; three or four
        // digits are taken as the year itself.
        V.wYear = static_cast<Word>(Digits <= 2 ? ExpandTwoDigitYear(Typed) : Typed);
        break;
    case dfkHour12:
        // The current AM/PM half is kept: typing 12 while the hour is 15 gives 12, and while it is
        // 3 it gives 0.
        V.wHour = static_cast<Word>(Typed % 12 + (FValue.wHour >= 12 ? 12 : 0));
        break;
    case dfkHour24:
        V.wHour = static_cast<Word>(Typed);
        break;
    case dfkMinute:
        V.wMinute = static_cast<Word>(Typed);
        break;
    case dfkSecond:
        V.wSecond = static_cast<Word>(Typed);
        break;
    default:
        return false;
    }
    return Apply(V);
}

bool TDateTimeFields::Move(int Delta)
{
    // The typed digits are committed before the move, so the returned change comes from that
    // commit.
    const bool Changed = Commit();
    const int Next = NextEditable(FCurrent, Delta);
    if (Next >= 0)
        FCurrent = Next;
    return Changed;
}

bool TDateTimeFields::Step(int Delta)
{
    bool Changed = Commit();
    if (FCurrent < 0)
        return Changed;
    TSystemTime V = FValue;
    switch (FFields[static_cast<std::size_t>(FCurrent)].Kind) {
    case dfkDay:
        // Day, month, hours, minutes and seconds roll over within their own field without carrying
        // into the next one: day 31 up becomes 1 and month 1 down becomes 12. The year stops at
        // its limits.
        V.wDay = static_cast<Word>(Wrap(V.wDay + Delta, 1, DaysInAMonth(V.wYear, V.wMonth)));
        break;
    case dfkDayName:
        // A day-name field moves by whole days, so the month and year may change; at the ends of
        // the record's range nothing moves.
        if (!AddDays(V, Delta))
            return Changed;
        break;
    case dfkMonth:
        V.wMonth = static_cast<Word>(Wrap(V.wMonth + Delta, 1, 12));
        break;
    case dfkYear:
        V.wYear = static_cast<Word>(std::clamp(V.wYear + Delta, FirstYear, LastYear));
        break;
    case dfkHour12:
        // Rolls within the current half of the day: 11 up gives 0, which is still AM.
        V.wHour = static_cast<Word>(V.wHour / 12 * 12 + Wrap(V.wHour % 12 + Delta, 0, 11));
        break;
    case dfkHour24:
        V.wHour = static_cast<Word>(Wrap(V.wHour + Delta, 0, 23));
        break;
    case dfkMinute:
        V.wMinute = static_cast<Word>(Wrap(V.wMinute + Delta, 0, 59));
        break;
    case dfkSecond:
        V.wSecond = static_cast<Word>(Wrap(V.wSecond + Delta, 0, 59));
        break;
    case dfkAmPm:
        V.wHour = static_cast<Word>((V.wHour + 12) % 24);
        break;
    case dfkLiteral:
        break;
    }
    return Apply(V) || Changed;
}

bool TDateTimeFields::Extreme(bool Highest)
{
    bool Changed = Commit();
    if (FCurrent < 0)
        return Changed;
    TSystemTime V = FValue;
    switch (FFields[static_cast<std::size_t>(FCurrent)].Kind) {
    case dfkDay:
        V.wDay = static_cast<Word>(Highest ? DaysInAMonth(V.wYear, V.wMonth) : 1);
        break;
    case dfkDayName:
        // Moves to the first or last day of the week, numbered 0 to 6 in wDayOfWeek.
        if (!AddDays(V, Highest ? 6 - V.wDayOfWeek : -static_cast<int>(V.wDayOfWeek)))
            return Changed;
        break;
    case dfkMonth:
        V.wMonth = static_cast<Word>(Highest ? 12 : 1);
        break;
    case dfkYear:
        // Goes to the range limit when one is set, otherwise to the record's limit; Apply then
        // clamps the rest of the date.
        V.wYear = Highest ? (FHasMax ? FMax.wYear : Word(LastYear))
                          : (FHasMin ? FMin.wYear : Word(FirstYear));
        break;
    case dfkHour12:
        V.wHour = static_cast<Word>(V.wHour / 12 * 12 + (Highest ? 11 : 0));
        break;
    case dfkHour24:
        V.wHour = static_cast<Word>(Highest ? 23 : 0);
        break;
    case dfkMinute:
        V.wMinute = static_cast<Word>(Highest ? 59 : 0);
        break;
    case dfkSecond:
        V.wSecond = static_cast<Word>(Highest ? 59 : 0);
        break;
    case dfkAmPm:
        V.wHour = static_cast<Word>(V.wHour % 12 + (Highest ? 12 : 0));
        break;
    case dfkLiteral:
        break;
    }
    return Apply(V) || Changed;
}

bool TDateTimeFields::Char(unsigned char C, const TFormatSettings& Settings)
{
    if (FCurrent < 0)
        return false;
    const TDTField& F = FFields[static_cast<std::size_t>(FCurrent)];
    // A digit that would push the number above the field's maximum starts a new number instead.
    // The field is committed and left when it is full or when no further digit could fit. In a
    // month field, 1 waits for a second digit, because 10 ≤ 12. A 3 moves on at once, because 30 >
    // 12, and 1 then 2 moves on after "12".
    if (C >= '0' && C <= '9') {
        const int Max = TypingMax(F);
        if (Max < 0)
            return false;
        std::string Candidate = FPending + static_cast<char>(C);
        if (std::stoi(Candidate) > Max)
            Candidate = std::string(1, static_cast<char>(C)); // a fresh first digit
        FPending = Candidate;
        const int Value = std::stoi(FPending);
        if (static_cast<int>(FPending.size()) >= MaxDigits(F) || Value * 10 > Max)
            return Move(1); // the field is full: on to the next
        // The digit is only pending, and the value changes only when it is committed.
        return false;
    }
    if (IsAsciiLetter(static_cast<char>(C))) {
        const char L = static_cast<char>(C);
        TSystemTime V = FValue;
        if (F.Kind == dfkMonth && F.Letters >= 3) {
            Commit();
            // Searches from the month after the current one, so typing the same letter again
            // cycles through the months that start with it: with English names, J goes from
            // January to June and then July.
            for (int K = 1; K <= 12; ++K) {
                const int M = Wrap(FValue.wMonth + K, 1, 12);
                const auto Index = static_cast<std::size_t>(M - 1);
                if (StartsWithLetter(Settings.LongMonthNames[Index], L) ||
                    StartsWithLetter(Settings.ShortMonthNames[Index], L)) {
                    V.wMonth = static_cast<Word>(M);
                    return Apply(V);
                }
            }
            return false;
        }
        if (F.Kind == dfkAmPm) {
            const bool Am = StartsWithLetter(Settings.TimeAMString, L) || AsciiUpper(L) == 'A';
            const bool Pm = StartsWithLetter(Settings.TimePMString, L) || AsciiUpper(L) == 'P';
            // A letter that matches both the AM and PM strings, or neither, is ignored.
            if (Am == Pm)
                return false;
            V.wHour = static_cast<Word>(V.wHour % 12 + (Pm ? 12 : 0));
            return Apply(V);
        }
        return false;
    }
    // A separator typed moves on, as when it is typed after a field in a text box.
    if (C >= 0x20 && C < 0x80) {
        // Any later literal counts, and Move then goes to the next editable field, not necessarily
        // the one after that literal.
        for (int I = FCurrent + 1; I < static_cast<int>(FFields.size()); ++I)
            if (FFields[static_cast<std::size_t>(I)].Kind == dfkLiteral &&
                FFields[static_cast<std::size_t>(I)].Text.find(static_cast<char>(C)) !=
                    std::string::npos)
                return Move(1);
    }
    return false;
}
