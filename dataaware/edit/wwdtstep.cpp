// dataaware/edit/wwdtstep.cpp: stepping, limits and typed values of the picker's parts.
#include "dataaware/edit/wwdtstep.h"

#include "platform/rtl/strings.h"

#include <algorithm>
#include <cmath>

using wwdtformat::TokenKind;

namespace wwdtstep {

namespace {

TDateTime Sane(TDateTime Value)
{
    // Non-finite values become 0 and the rest are clamped into MinDateTime..MaxDateTime, so
    // decoding always gets a representable date.
    if (!std::isfinite(Value))
        return 0;
    return std::clamp(Value, MinDateTime, MaxDateTime);
}

double WholeDays(TDateTime Value)
{
    return std::trunc(Value);
}

double TimeOfDay(TDateTime Value)
{
    // Time is kept as a positive fraction: -1.25 has whole days -1 and time 0.25. Combine puts it
    // back by subtracting when the days are negative (-1 and 0.25 give -1.25); day 0 counts as
    // positive.
    return std::fabs(Value - std::trunc(Value));
}

TDateTime Combine(double Days, double Time)
{
    return Days >= 0 ? Days + Time : Days - Time;
}

int Modulo(int A, int N)
{
    // Never negative for N > 0: Modulo(-1, 7) is 6.
    return ((A % N) + N) % N;
}

int MonthLength(int Year, int Month)
{
    return DaysInAMonth(static_cast<Word>(Year), static_cast<Word>(Month));
}

// The limit's date with the value's time of day, when the value passes it; else the value.
TDateTime PinToLimits(TDateTime Value, const TwwDTStepContext& C)
{
    // Only whole days are compared, so any time on a limit's day passes.
    if (WholeDays(Value) < WholeDays(C.MinDate))
        return Combine(WholeDays(C.MinDate), TimeOfDay(Value));
    if (WholeDays(Value) > WholeDays(C.MaxDate))
        return Combine(WholeDays(C.MaxDate), TimeOfDay(Value));
    return Value;
}

// The value moved by whole months (the day clamped); false when the year leaves 1..9999.
bool MoveMonths(TDateTime Value, int Delta, TDateTime& Result)
{
    TwwDTWorking W = SplitWorking(Value);
    // Months are counted from year 0: March 2024 is 24290, and a Delta of -3 gives 24287, which is
    // December 2023. The accepted range runs from January of year 1 to December of 9999; long long
    // keeps large deltas from overflowing.
    const long long Months = static_cast<long long>(W.Year) * 12 + (W.Month - 1) + Delta;
    if (Months < 12 || Months > 9999LL * 12 + 11)
        return false;
    W.Year = static_cast<int>(Months / 12);
    W.Month = static_cast<int>(Months % 12) + 1;
    return JoinWorking(W, Result);
}

void Split(TDateTime Value, int& Y, int& M, int& D)
{
    const TwwDTWorking W = SplitWorking(Value);
    Y = W.Year;
    M = W.Month;
    D = W.Day;
}

// Home and End take the part to its first or last value, but inside the limit's month or year to
// the limit's own day or month, so the result stays within the limits.
void StepHomeEndDate(const std::string& Token, bool End, TwwDTWorking& W, const TwwDTStepContext& C)
{
    int LY = 0, LM = 0, LD = 0;
    Split(End ? C.MaxDate : C.MinDate, LY, LM, LD);
    switch (TokenKind(Token)) {
    case wwdtformat::tkDay:
        if (W.Year == LY && W.Month == LM)
            W.Day = LD;
        else
            W.Day = End ? MonthLength(W.Year, W.Month) : 1;
        break;
    // End goes forward to C.LastDayOfWeek, but never past MaxDate's day; Home goes back to
    // C.FirstDayOfWeek, never before MinDate's. W is left unchanged when it does not join.
    case wwdtformat::tkWeekday: {
        TDateTime Value = 0;
        if (!JoinWorking(W, Value))
            return;
        const int DOW = DayOfWeek(Value);
        if (End)
            Value = std::min(Value + Modulo(C.LastDayOfWeek - DOW, 7),
                             Combine(WholeDays(C.MaxDate), TimeOfDay(Value)));
        else
            Value = std::max(Value - Modulo(DOW - C.FirstDayOfWeek, 7),
                             Combine(WholeDays(C.MinDate), TimeOfDay(Value)));
        W = SplitWorking(Value);
        break;
    }
    case wwdtformat::tkMonth:
    case wwdtformat::tkMonthName:
        // In the limit's year the month is the limit's, moved one inward when the day lies beyond
        // the limit's day: with a maximum of 15 June and day 20, End gives May.
        if (W.Year != LY)
            W.Month = End ? 12 : 1;
        else if (End)
            W.Month = std::max(1, LM - (W.Day > LD ? 1 : 0));
        else
            W.Month = std::min(12, LM + (W.Day < LD ? 1 : 0));
        break;
    case wwdtformat::tkYear: {
        // With a maximum of 15 June 2030 and a value on 20 August, End gives 2029, because that
        // day lies after the limit within the year.
        const bool After = W.Month > LM || (W.Month == LM && W.Day > LD);
        const bool Before = W.Month < LM || (W.Month == LM && W.Day < LD);
        W.Year = End ? LY - (After ? 1 : 0) : LY + (Before ? 1 : 0);
        break;
    }
    default:
        break;
    }
}

void StepTime(wwdtformat::TwwDTTokenKind Kind, TwwDTStepKey Key, TwwDTWorking& W,
              const TwwDTStepContext& C)
{
    // An interval below 1 is taken as 1.
    const int Interval = std::max(1, C.MinutesInterval);
    switch (Kind) {
    case wwdtformat::tkAmPm:
        // Up and Down switch the half of the day; End and Home move into PM or AM only when not
        // already there.
        if (Key == skUp || Key == skDown)
            W.Hour = W.Hour < 12 ? W.Hour + 12 : W.Hour - 12;
        else if (Key == skEnd && W.Hour < 12)
            W.Hour += 12;
        else if (Key == skHome && W.Hour > 11)
            W.Hour -= 12;
        break;
    case wwdtformat::tkHour:
        // Keys other than Up, Down and End give 0.
        W.Hour = Key == skUp     ? Modulo(W.Hour + 1, 24)
                 : Key == skDown ? Modulo(W.Hour - 1, 24)
                 : Key == skEnd  ? 23
                                 : 0;
        break;
    case wwdtformat::tkMinute:
        // With interval 15 and RoundMinutes, Up from 7 gives 22, rounded to 15. Down from 7 rounds
        // to 0; Down from a multiple such as 0 wraps to 45.
        if (Key == skUp) {
            W.Minute = Modulo(W.Minute + Interval, 60);
            if (C.RoundMinutes)
                W.Minute -= W.Minute % Interval;
        } else if (Key == skDown) {
            if (C.RoundMinutes && W.Minute % Interval != 0)
                W.Minute -= W.Minute % Interval;
            else
                W.Minute = Modulo(W.Minute - Interval, 60);
        } else
            W.Minute = Key == skEnd ? 59 : 0;
        break;
    case wwdtformat::tkSecond:
        W.Second = Key == skUp     ? Modulo(W.Second + 1, 60)
                   : Key == skDown ? Modulo(W.Second - 1, 60)
                   : Key == skEnd  ? 59
                                   : 0;
        break;
    default:
        break;
    }
}

bool NameStartsWith(const std::string& Name, char32_t Letter)
{
    // A zero letter never matches, so an empty name never matches.
    return Letter != 0 && FirstLetter(Name) == Letter;
}

} // namespace

TwwDTWorking SplitWorking(TDateTime Value)
{
    Value = Sane(Value);
    Word Y = 0, M = 0, D = 0, H = 0, N = 0, S = 0, Z = 0;
    DecodeDate(Value, Y, M, D);
    DecodeTime(Value, H, N, S, Z);
    TwwDTWorking W;
    W.Year = Y;
    W.Month = M;
    W.Day = D;
    W.Hour = H;
    W.Minute = N;
    W.Second = S;
    W.MSec = Z;
    return W;
}

bool JoinWorking(const TwwDTWorking& W, TDateTime& Value)
{
    // Only the year and month are refused; the day is clamped to the month's length (31 February
    // becomes the 28th or 29th) and the time fields to their ranges.
    if (W.Year < 1 || W.Year > 9999 || W.Month < 1 || W.Month > 12)
        return false;
    const int Day = std::clamp(W.Day, 1, MonthLength(W.Year, W.Month));
    TDateTime Date = 0, Time = 0;
    if (!TryEncodeDate(static_cast<Word>(W.Year), static_cast<Word>(W.Month),
                       static_cast<Word>(Day), Date))
        return false;
    if (!TryEncodeTime(static_cast<Word>(std::clamp(W.Hour, 0, 23)),
                       static_cast<Word>(std::clamp(W.Minute, 0, 59)),
                       static_cast<Word>(std::clamp(W.Second, 0, 59)),
                       static_cast<Word>(std::clamp(W.MSec, 0, 999)), Time))
        return false;
    Value = Combine(Date, Time);
    return true;
}

bool WithinLimits(TDateTime Value, const TwwDTStepContext& C)
{
    const double Days = WholeDays(Value);
    return Days >= WholeDays(C.MinDate) && Days <= WholeDays(C.MaxDate);
}

TDateTime StepDatePart(const std::string& Token, TDateTime Value, int Delta, bool Wrapping,
                       const TwwDTStepContext& C)
{
    Value = Sane(Value);
    const wwdtformat::TwwDTTokenKind Kind = TokenKind(Token);
    // A single weekday step wraps within the week bounded by FirstDayOfWeek and LastDayOfWeek: Up
    // on the last day goes back six days. The time of day is kept and the result is pinned to the
    // limits.
    if (Kind == wwdtformat::tkWeekday && (Delta == 1 || Delta == -1)) {
        const int DOW = DayOfWeek(Value);
        TDateTime Result = Value;
        if (Delta == 1)
            Result += DOW == C.LastDayOfWeek ? -6 : 1;
        else
            Result += DOW == C.FirstDayOfWeek ? 6 : -1;
        return PinToLimits(Result, C);
    }
    // Without wrapping the day moves by whole days, and a result outside the limits leaves the
    // value unchanged. With wrapping it cycles within its month: day 31 + 1 becomes day 1 of the
    // same month.
    if (Kind == wwdtformat::tkDay || Kind == wwdtformat::tkWeekday) {
        if (!Wrapping) {
            const TDateTime Result = Combine(WholeDays(Value) + Delta, TimeOfDay(Value));
            return WithinLimits(Result, C) ? Result : Value;
        }
        TwwDTWorking W = SplitWorking(Value);
        W.Day = Modulo(W.Day - 1 + Delta, MonthLength(W.Year, W.Month)) + 1;
        TDateTime Result = Value;
        if (!JoinWorking(W, Result))
            return Value;
        return PinToLimits(Result, C);
    }
    if (Kind == wwdtformat::tkMonth || Kind == wwdtformat::tkMonthName ||
        Kind == wwdtformat::tkYear) {
        // A wrapping month cycles within its year with the day clamped. A year always moves by 12
        // * Delta months, so 29 February moves to the 28th. Wrapped results are pinned to the
        // limits; the others are dropped when outside them.
        const int Months = Kind == wwdtformat::tkYear ? 12 * Delta : Delta;
        TDateTime Result = Value;
        if (Wrapping && Kind != wwdtformat::tkYear) {
            TwwDTWorking W = SplitWorking(Value);
            W.Month = Modulo(W.Month - 1 + Delta, 12) + 1;
            if (!JoinWorking(W, Result))
                return Value;
        } else if (!MoveMonths(Value, Months, Result))
            return Value;
        if (Wrapping)
            return PinToLimits(Result, C);
        return WithinLimits(Result, C) ? Result : Value;
    }
    return Value;
}

void StepPart(const std::string& Token, TwwDTStepKey Key, TwwDTWorking& W,
              const TwwDTStepContext& C)
{
    const wwdtformat::TwwDTTokenKind Kind = TokenKind(Token);
    if (wwdtformat::IsTimeToken(Token)) {
        StepTime(Kind, Key, W, C);
        return;
    }
    if (!wwdtformat::IsDateToken(Token))
        return;
    if (Key == skHome || Key == skEnd) {
        StepHomeEndDate(Token, Key == skEnd, W, C);
        return;
    }
    TDateTime Value = 0;
    if (!JoinWorking(W, Value))
        return;
    // Any key other than Up steps down by one, wrapping within the part.
    W = SplitWorking(StepDatePart(Token, Value, Key == skUp ? 1 : -1, true, C));
}

bool DigitCompletesPart(const std::string& Token, int Digit, bool HasAMarker)
{
    // A first digit that cannot start a two-digit value completes the part at once: a day of 4 or
    // more, a month of 2 or more, minutes or seconds of 6 or more, an hour above 1 on a 12-hour
    // clock or above 2 on a 24-hour one. A year never completes early.
    switch (TokenKind(Token)) {
    case wwdtformat::tkDay:
        return Digit > 3;
    case wwdtformat::tkHour:
        return HasAMarker ? Digit > 1 : Digit > 2;
    case wwdtformat::tkMonth:
        return Digit > 1;
    case wwdtformat::tkMinute:
    case wwdtformat::tkSecond:
        return Digit > 5;
    default:
        return false;
    }
}

bool IsPartValueValid(const std::string& Token, int Value, TwwDTWorking& W,
                      const TwwDTStepContext& C, const TwwDTFieldOrder& Order, int Epoch,
                      bool MaxDateSet)
{
    TDateTime Date = 0;
    // Besides validating, this may move W. A day that does not fit, typed before the month, moves
    // the month to the first one long enough (31 in April moves to January). On 29 February in a
    // common year, typed before the year, the year moves to the next leap year. W is changed even
    // when false is returned.
    switch (TokenKind(Token)) {
    case wwdtformat::tkDay: {
        if (Value < 1 || Value > 31)
            return false;
        if (Order.DayBeforeMonth && MonthLength(W.Year, W.Month) < Value)
            for (int M = 1; M <= 12; ++M)
                if (MonthLength(W.Year, M) >= Value) {
                    W.Month = M;
                    break;
                }
        if (Value == 29 && W.Month == 2 && !IsLeapYear(static_cast<Word>(W.Year)) &&
            Order.DayBeforeYear)
            W.Year = NextLeapYear(W.Year);
        if (W.Year < 1 || W.Year > 9999 || Value > MonthLength(W.Year, W.Month))
            return false;
        TwwDTWorking Try = W;
        Try.Day = Value;
        return JoinWorking(Try, Date) && WithinLimits(Date, C);
    }
    case wwdtformat::tkHour:
        // A 12-hour clock accepts 0 through 12.
        return Value >= 0 && (C.HasAMarker ? Value <= 12 : Value < 24);
    case wwdtformat::tkMonth: {
        if (Value < 1 || Value > 12)
            return false;
        if (Value == 2 && W.Day == 29 && !IsLeapYear(static_cast<Word>(W.Year)) &&
            Order.MonthBeforeYear)
            W.Year = NextLeapYear(W.Year);
        if (W.Year < 1 || W.Year > 9999)
            return false;
        // W's day is cut to fit the typed month before the trial join.
        W.Day = std::min(W.Day, MonthLength(W.Year, Value));
        TwwDTWorking Try = W;
        Try.Month = Value;
        return JoinWorking(Try, Date) && WithinLimits(Date, C);
    }
    case wwdtformat::tkMinute:
    case wwdtformat::tkSecond:
        return Value >= 0 && Value < 60;
    case wwdtformat::tkYear: {
        const bool TwoDigits = Token.size() <= 2;
        // Two-digit tokens are expanded by the epoch. The trial encode uses W's month and day, so
        // 29 February fails in a common year; a four-digit year is tested against the maximum only
        // when MaxDateSet.
        const int Year = TwoDigits ? wwdtformat::ExpandTwoDigitYear(Value, Epoch) : Value;
        if (Year < 1 || Year > 9999)
            return false;
        if (!TryEncodeDate(static_cast<Word>(Year), static_cast<Word>(W.Month),
                           static_cast<Word>(W.Day), Date))
            return false;
        if (TwoDigits)
            return WithinLimits(Date, C);
        return WholeDays(Date) >= WholeDays(C.MinDate) &&
               (!MaxDateSet || WholeDays(Date) <= WholeDays(C.MaxDate));
    }
    default:
        return false;
    }
}

int ApplyHourToClock(int OldHour, int TypedHour, bool HasAMarker)
{
    // On a 12-hour clock the typed hour stays in the current half: 12 typed in the morning gives
    // 0, and 3 typed while the hour is 15 gives 15.
    if (!HasAMarker)
        return TypedHour;
    if (TypedHour == 12 && OldHour < 12)
        return 0;
    if (OldHour > 11 && TypedHour < 12)
        return TypedHour + 12;
    return TypedHour;
}

int NextLeapYear(int Year)
{
    // The next multiple of four after Year, or four more for a century that is not leap: 2023
    // gives 2024, 2024 gives 2028, 2097 gives 2104. The result can exceed 9999; IsPartValueValid
    // checks the range.
    int Next = Year + (4 - Modulo(Year, 4));
    if (!IsLeapYear(static_cast<Word>(std::clamp(Next, 0, 65535))))
        Next += 4;
    return Next;
}

char32_t FirstLetter(const std::string& Text)
{
    // The first UTF-8 character is upper-cased and returned as a code point. An undecodable lead
    // byte is taken alone, and when the upper-cased text still fails to decode, its first byte is
    // returned.
    if (Text.empty())
        return 0;
    std::size_t I = 0;
    char32_t Code = 0;
    std::string One;
    if (DecodeUtf8At(Text, I, Code))
        One = Text.substr(0, I);
    else
        One = Text.substr(0, 1);
    const std::string Upper = AnsiUpperCase(One);
    I = 0;
    if (DecodeUtf8At(Upper, I, Code))
        return Code;
    return static_cast<unsigned char>(Upper[0]);
}

int MonthForLetter(char32_t Letter, int Month, int Day, int Year, const TFormatSettings& Settings)
{
    if (Month < 1 || Month > 12 || Year < 1 || Year > 9999)
        return 0;
    // The current month is never returned; the search starts with the month after it and wraps.
    // The first pass skips months too short for Day, the second accepts any: from January with day
    // 31 and J, June is skipped and July returned.
    for (int Pass = 0; Pass < 2; ++Pass)
        for (int K = 1; K < 12; ++K) {
            const int M = Modulo(Month - 1 + K, 12) + 1;
            if (!NameStartsWith(Settings.ShortMonthNames[M - 1], Letter) &&
                !NameStartsWith(Settings.LongMonthNames[M - 1], Letter))
                continue;
            if (Pass == 0 && MonthLength(Year, M) < Day)
                continue;
            return M;
        }
    return 0;
}

TDateTime WeekdayForLetter(char32_t Letter, TDateTime Value, const TwwDTStepContext& C,
                           const TFormatSettings& Settings)
{
    Value = Sane(Value);
    const int DOW = DayOfWeek(Value);
    auto Matches = [&](int D) {
        return NameStartsWith(Settings.ShortDayNames[D - 1], Letter) ||
               NameStartsWith(Settings.LongDayNames[D - 1], Letter);
    };
    // The forward search stays within the current week, stopping before FirstDayOfWeek, and checks
    // only the maximum. The backward search starts at the week's first day and checks both limits.
    // The value is unchanged when no day matches.
    for (int K = 1; K < 7; ++K) {
        const int D = Modulo(DOW - 1 + K, 7) + 1;
        if (D == C.FirstDayOfWeek)
            break;
        if (Matches(D)) {
            const TDateTime Result = Value + K;
            if (WholeDays(Result) <= WholeDays(C.MaxDate))
                return Result;
        }
    }
    const int Back = Modulo(DOW - C.FirstDayOfWeek, 7);
    for (int K = Back; K > 0; --K) {
        const int D = Modulo(DOW - 1 - K, 7) + 1;
        if (Matches(D)) {
            const TDateTime Result = Value - K;
            if (WithinLimits(Result, C))
                return Result;
        }
    }
    return Value;
}

int HourForAmPmLetter(const std::string& Token, char32_t Letter, int Hour,
                      const TFormatSettings& Settings)
{
    const std::string Lower = LowerCase(Token);
    // These tokens compare the letter with P and A. "ampm" compares it with the first letters of
    // the locale's AM and PM strings, and any letter toggles the half when the two share a first
    // letter; other tokens keep the hour.
    if (Lower == "am/pm" || Lower == "a/p") {
        if (Letter == U'P' && Hour < 12)
            return Hour + 12;
        if (Letter == U'A' && Hour >= 12)
            return Hour - 12;
        return Hour;
    }
    if (Lower != "ampm")
        return Hour;
    const char32_t Am = FirstLetter(Settings.TimeAMString);
    const char32_t Pm = FirstLetter(Settings.TimePMString);
    if (Am == Pm)
        return Hour < 12 ? Hour + 12 : Hour - 12;
    if (Letter == Pm && Hour < 12)
        return Hour + 12;
    if (Letter == Am && Hour >= 12)
        return Hour - 12;
    return Hour;
}

} // namespace wwdtstep
