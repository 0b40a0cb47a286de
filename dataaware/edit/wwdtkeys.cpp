// dataaware/edit/wwdtkeys.cpp: the picker's keyboard: moving between parts, stepping a part,
// jumping to its ends, typing digits (with a pending first digit and the automatic advance) and
// letters, Delete and Backspace, Enter and Escape. The arithmetic is in wwdtstep.h.
#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/strings.h"
#include "platform/ui/input.h"
#include "platform/ui/queue.h"
#include "platform/ui/sound.h"

#include <cctype>
#include <cmath>

using wwdtformat::TokenKind;
using wwdtstep::TwwDTWorking;

namespace {

bool IsDigitKey(Word Key)
{
    return Key >= '0' && Key <= '9';
}

bool IsLetterKey(Word Key)
{
    return Key >= 'A' && Key <= 'Z';
}

bool IsEditingKey(Word Key)
{
    return Key == VK_BACK || Key == VK_SPACE || Key == VK_RIGHT || Key == VK_DELETE ||
           IsDigitKey(Key) || IsLetterKey(Key) || (Key >= VK_NUMPAD0 && Key <= VK_DIVIDE) ||
           Key > 145;
}

int FirstDayOfWeekFrom(TwwCalDayOfWeek Day)
{
    // Monday 2 ... Saturday 7, Sunday 1
    if (Day == wwdowLocaleDefault)
        return (FormatSettings.FirstDayOfWeek + 1) % 7 + 1;
    return (static_cast<int>(Day) + 1) % 7 + 1;
}

} // namespace

int TwwDBCustomDateTimePicker::FirstDayOfWeekNumber() const
{
    return FirstDayOfWeekFrom(FCalendarAttributes->FirstDayOfWeek());
}

wwdtstep::TwwDTStepContext TwwDBCustomDateTimePicker::StepContext() const
{
    wwdtstep::TwwDTStepContext C;
    C.MinDate = EffectiveMinDate();
    C.MaxDate = EffectiveMaxDate();
    C.MinutesInterval = FInterval->EffectiveMinutesInterval();
    C.RoundMinutes = FInterval->RoundMinutes();
    C.FirstDayOfWeek = FirstDayOfWeekNumber();
    C.HasAMarker = wwdtformat::FormatHasAMarker(ExpandedFormat());
    return C;
}

void TwwDBCustomDateTimePicker::PutParts(const TwwDTWorking& W)
{
    SetFromParts(W.Year, W.Month, W.Day, W.Hour, W.Minute, W.Second, W.MSec);
}

// ---- KeyDown

void TwwDBCustomDateTimePicker::KeyDown(Word& Key, TShiftState Shift)
{
    if (GetKeyState(VK_MENU) < 0)
        Shift = Shift + TShiftState{ssAlt};
    if (HandleComboKeys(Key, Shift))
        return;
    if (wwcommon::ParentIsGrid(this) && HandleGridKeys(Key, Shift))
        return;
    TCustomEdit::KeyDown(Key, Shift);
    if (Key == 0)
        return;
    if (IsDroppedDown()) {
        // the calendar takes the keys while it shows
        if (FCalendar != nullptr && FCalendar->HandleAllocated()) {
            SendMessage(FCalendar->Handle(), WM_KEYDOWN, Key, 0);
            if (CanEdit()) {
                StartFieldEdit();
                SetModifiedState(true);
                SetDate(FCalendar->Date());
            }
        }
        Key = 0;
        return;
    }
    KeyDownParts(Key, Shift);
}

void TwwDBCustomDateTimePicker::KeyDownParts(Word& Key, TShiftState Shift)
{
    const int Size = static_cast<int>(Text().size());
    const bool WholeSelected = Size > 0 && SelStart() == 0 && SelLength() == Size;
    if (Key == VK_BACK && !WholeSelected)
        Key = VK_LEFT;
    if (UnboundWithSource())
        return;
    TField* F = BoundField();
    if (F != nullptr && F->Required() && (Key == VK_BACK || Key == VK_DELETE)) {
        const std::string Token = GetPartInfo(FCurrentPart, FDateTime).Token;
        if (WholeSelected || !UsesDefaultFormat() || !AllPartsShown() ||
            !wwdtformat::IsTimeToken(Token)) {
            Key = 0;
            return;
        }
    }
    if (Key == VK_RIGHT && Shift.Contains(ssShift) && FCurrentPart == 1) {
        SelectAll();
        Key = 0;
        return;
    }
    if (!CanEdit()) {
        TCustomEdit::SetReadOnly(true);
        Key = 0;
        return;
    }
    TCustomEdit::SetReadOnly(false);
    if (Shift.Contains(ssCtrl))
        return;
    if (Key == VK_TAB && wwcommon::ParentIsGrid(this))
        return;

    // 8: an editing key on an empty picker starts a value
    const bool NoValue =
        IsTimeOnly() ? (FDateTime - std::trunc(FDateTime)) == 0 : std::trunc(FDateTime) == 0;
    if (IsEditingKey(Key) && !Shift.Contains(ssAlt) && Text().empty() &&
        (FDateTime == 0 || NoValue))
        StartValueForKey(Key);
    // 9
    if (WholeSelected) {
        FCurrentPart = 1;
        SelectCurrentPart();
    }
    // 10: the keys that stand for others
    if (!Shift.Contains(ssAlt)) {
        if (Key == VK_ADD || (Key == VK_OEM_PLUS))
            Key = VK_UP;
        else if (Key == VK_SUBTRACT || Key == VK_OEM_MINUS)
            Key = VK_DOWN;
        else if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9)
            Key = static_cast<Word>('0' + (Key - VK_NUMPAD0));
        else if (FTypingPending && (Key == VK_DIVIDE || Key == VK_OEM_2 || Key == VK_OEM_1 ||
                                    Key == VK_OEM_PERIOD || Key == VK_OEM_COMMA))
            Key = VK_RIGHT;
    }

    const bool Digit = IsDigitKey(Key);
    const bool Letter = IsLetterKey(Key);
    const bool NavOrDelete = Key == VK_DELETE || Key == VK_BACK || Key == VK_UP || Key == VK_DOWN ||
                             Key == VK_HOME || Key == VK_END;
    switch (Key) {
    case VK_LEFT:
        MoveLeft();
        Key = 0;
        return;
    case VK_RIGHT:
    case VK_SPACE:
        MoveRight();
        Key = 0;
        return;
    case VK_F2:
        SelectCurrentPart();
        Key = 0;
        return;
    default:
        break;
    }
    if (!NavOrDelete && !Digit && !Letter)
        return;

    // 11
    FCleared = false;
    if ((Key == VK_END || Key == VK_HOME) && Shift.Contains(ssShift)) {
        SelectAll();
        Key = 0;
        return;
    }
    if (Key == VK_DELETE && FTypingPending) {
        Key = 0;
        return;
    }
    FWasPending = false;
    if (!NavOrDelete) {
        FWasPending = FTypingPending;
        FTypingPending = false;
    }
    if (Key == VK_UP || Key == VK_DOWN || Key == VK_HOME || Key == VK_END) {
        CommitTyping();
        if (FDateTime == 0)
            FDateTime = ::Date();
    }
    StartFieldEdit();
    TwwDTWorking W = wwdtstep::SplitWorking(FDateTime);
    const std::string Token = GetPartInfo(FCurrentPart, FDateTime).Token;
    const bool HadTime = FDateTime - std::trunc(FDateTime) != 0;

    // 12
    bool Consumed = true;
    switch (Key) {
    case VK_UP:
        wwdtstep::StepPart(Token, wwdtstep::skUp, W, StepContext());
        break;
    case VK_DOWN:
        wwdtstep::StepPart(Token, wwdtstep::skDown, W, StepContext());
        break;
    case VK_HOME:
        wwdtstep::StepPart(Token, wwdtstep::skHome, W, StepContext());
        break;
    case VK_END:
        wwdtstep::StepPart(Token, wwdtstep::skEnd, W, StepContext());
        break;
    case VK_DELETE:
    case VK_BACK:
        if (FTypingPending)
            return; // the edit removes the typed character
        DeleteKey();
        break;
    default:
        if (Letter) {
            if (!TypeLetter(static_cast<char32_t>(Key), W)) {
                FTypingPending = FWasPending;
                Key = 0;
                return;
            }
        } else if (Digit) {
            if (!wwdtformat::IsNumericToken(Token) || TypeDigit(Key - '0', W) < 0) {
                MessageBeep(0);
                FTypingPending = FWasPending;
                Key = 0;
                return;
            }
            Consumed = true;
        }
        break;
    }
    if (!Digit || !FTypingPending) {
        if (Key != VK_DELETE && Key != VK_BACK) {
            PutParts(W);
            if (UsesDefaultFormat() && IsDateTimeKind() && HadTime &&
                FDateTime - std::trunc(FDateTime) == 0) {
                FCurrentPart = std::max(1, CountShownParts());
                SelectCurrentPart();
            }
        }
        FPendingValue = 0;
        SetModifiedState(true);
    }
    if (Consumed)
        Key = 0;
}

void TwwDBCustomDateTimePicker::StartValueForKey(Word Key)
{
    StartFieldEdit();
    if (IsTimeOnly()) {
        if (IsDigitKey(Key) || (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9)) {
            FDateTime = 0;
            SetText(FormatValue(0));
        } else
            SetDateTime(::Now() - std::trunc(::Now()));
    } else {
        const TDateTime Today = ::Date();
        TDateTime Start = Today;
        if (FMaxDate != 0 && Today > FMaxDate)
            Start = std::trunc(FMaxDate);
        else if (FMinDate != 0 && Today < FMinDate)
            Start = std::trunc(FMinDate);
        else if (FAutoFillDateAndTime)
            Start = ShowsNoTime() || UsesDefaultFormat() ? Today : ::Now();
        else if (LowerCase(ExpandedFormat()).find('d') == std::string::npos) {
            Word Y = 0, M = 0, D = 0;
            DecodeDate(Today, Y, M, D);
            Start = EncodeDate(Y, M, 1);
        }
        SetDateTime(Start);
    }
    SetModifiedState(true);
    FCurrentPart = 1;
    SelectCurrentPart();
}

void TwwDBCustomDateTimePicker::MoveLeft()
{
    CommitTyping();
    FCurrentPart = std::max(1, std::min(FCurrentPart - 1, CountShownParts()));
    SelectCurrentPart();
}

void TwwDBCustomDateTimePicker::MoveRight()
{
    if (FCurrentPart >= CountParts()) {
        CommitTyping();
        SelectCurrentPart();
        return;
    }
    CommitTyping();
    if (MayOmitTime() && FDateTime - std::trunc(FDateTime) == 0) {
        const wwdtformat::TwwDTPartInfo Next = GetPartInfo(FCurrentPart + 1, FDateTime);
        if (Next.Found && static_cast<int>(Text().size()) <= Next.Offset) {
            StartFieldEdit();
            TDateTime Date = std::trunc(FDateTime);
            TDateTime TimeOfDay = ::Now() - std::trunc(::Now());
            if (Date == 0) {
                Date = ::Date();
                TimeOfDay = 0;
            }
            TwwDTWorking W = wwdtstep::SplitWorking(Date + TimeOfDay);
            PutParts(W);
            SetModifiedState(true);
        }
    }
    FCurrentPart = std::max(1, std::min(FCurrentPart + 1, CountShownParts()));
    SelectCurrentPart();
}

void TwwDBCustomDateTimePicker::DeleteKey()
{
    TField* F = BoundField();
    const std::string Token = GetPartInfo(FCurrentPart, FDateTime).Token;
    if (IsTimeOnly() && F != nullptr && F->DataType() == ftDateTime) {
        FDateTime = std::trunc(FDateTime);
        SetText("");
        FCurrentPart = 1;
        FCleared = true;
    } else if (ShowsNoTime()) {
        SetDate(0);
        FCurrentPart = 1;
    } else if (UsesDefaultFormat() && AllPartsShown() && wwdtformat::IsTimeToken(Token)) {
        SetDateTime(std::trunc(FDateTime));
        FCurrentPart = std::max(1, CountShownParts());
        SelectCurrentPart();
        return;
    } else {
        SetDateTime(0);
        SetText("");
        FCurrentPart = 1;
        FCleared = true;
    }
    if (HandleAllocated() && Focused())
        ShowCaret(Handle());
}

// ---- letters

bool TwwDBCustomDateTimePicker::TypeLetter(char32_t Letter, TwwDTWorking& W)
{
    const std::string Token = GetPartInfo(FCurrentPart, FDateTime).Token;
    switch (TokenKind(Token)) {
    case wwdtformat::tkMonthName: {
        const int Month = wwdtstep::MonthForLetter(Letter, W.Month, W.Day, W.Year);
        if (Month != 0)
            W = wwdtstep::SplitWorking(
                wwdtstep::StepDatePart(Token, FDateTime, Month - W.Month, false, StepContext()));
        return true;
    }
    case wwdtformat::tkWeekday:
        W = wwdtstep::SplitWorking(wwdtstep::WeekdayForLetter(Letter, FDateTime, StepContext()));
        return true;
    case wwdtformat::tkAmPm:
        W.Hour = wwdtstep::HourForAmPmLetter(Token, Letter, W.Hour);
        return true;
    default:
        return false;
    }
}

// ---- digits

int TwwDBCustomDateTimePicker::TypeDigit(int Digit, TwwDTWorking& W)
{
    const wwdtformat::TwwDTPartInfo Info = GetPartInfo(FCurrentPart, FDateTime);
    const std::string& Token = Info.Token;
    const wwdtformat::TwwDTTokenKind Kind = TokenKind(Token);
    const std::string Expanded = ExpandedFormat();
    const wwdtstep::TwwDTStepContext C = StepContext();
    wwdtstep::TwwDTFieldOrder Order;
    const int DayAt = wwdtformat::TokenPosition(Expanded, wwdtformat::tkDay);
    const int MonthAt = wwdtformat::TokenPosition(Expanded, wwdtformat::tkMonth);
    const int YearAt = wwdtformat::TokenPosition(Expanded, wwdtformat::tkYear);
    Order.DayBeforeMonth = DayAt != 0 && (MonthAt == 0 || DayAt < MonthAt);
    Order.DayBeforeYear = DayAt != 0 && (YearAt == 0 || DayAt < YearAt);
    Order.MonthBeforeYear = MonthAt != 0 && (YearAt == 0 || MonthAt < YearAt);
    const int Caret = SelStart();
    const std::string Shown = Text();

    auto SetPart = [&](int Value) {
        switch (Kind) {
        case wwdtformat::tkDay:
            W.Day = Value;
            break;
        case wwdtformat::tkMonth:
            W.Month = Value;
            break;
        case wwdtformat::tkYear:
            W.Year = Value;
            break;
        case wwdtformat::tkHour:
            W.Hour = wwdtstep::ApplyHourToClock(W.Hour, Value, C.HasAMarker);
            break;
        case wwdtformat::tkMinute:
            W.Minute = Value;
            break;
        case wwdtformat::tkSecond:
            W.Second = Value;
            break;
        default:
            break;
        }
    };

    if (Kind == wwdtformat::tkYear && Token.size() > 2) {
        // four-digit years are typed digit by digit
        std::string Typed;
        if (FWasPending && Caret > Info.Offset && Caret <= static_cast<int>(Shown.size()))
            Typed = Shown.substr(Info.Offset, Caret - Info.Offset);
        Typed += static_cast<char>('0' + Digit);
        if (Typed.size() >= 4) {
            int Year = std::stoi(Typed.substr(0, 4));
            if (Year == 0)
                Year = wwdtstep::SplitWorking(FEnterValue).Year;
            if (!wwdtstep::IsPartValueValid(Token, Year, W, C, Order, FEpoch, FMaxDate != 0))
                return -1;
            W.Year = Year;
            FTypingPending = false;
            PutParts(W);
            RefreshText();
            SelectCurrentPart();
            return Year;
        }
        const int Replace = FWasPending ? Caret - Info.Offset : Info.Length;
        SetSelStart(Info.Offset);
        SetSelLength(Replace);
        SetSelText(Typed);
        SetSelStart(Info.Offset + static_cast<int>(Typed.size()));
        SetSelLength(0);
        if (HandleAllocated() && Focused())
            ShowCaret(Handle());
        FTypingPending = true;
        return std::stoi(Typed);
    }

    if (FWasPending && Caret == Info.Offset + 1 && Info.Offset < static_cast<int>(Shown.size()) &&
        std::isdigit(static_cast<unsigned char>(Shown[Info.Offset]))) {
        int Value = (Shown[Info.Offset] - '0') * 10 + Digit;
        if (!wwdtstep::IsPartValueValid(Token, Value, W, C, Order, FEpoch, FMaxDate != 0))
            return -1;
        if (Kind == wwdtformat::tkYear)
            Value = wwdtformat::ExpandTwoDigitYear(Value, FEpoch);
        SetPart(Value);
        FTypingPending = false;
        AfterDigit(W);
        return Value;
    }

    if (!wwdtstep::DigitCompletesPart(Token, Digit, C.HasAMarker)) {
        if (Kind == wwdtformat::tkYear) {
            const int Decade = wwdtformat::ExpandTwoDigitYear(Digit * 10, FEpoch);
            TDateTime Last = 0;
            if (Decade + 9 > 9999 || !TryEncodeDate(static_cast<Word>(Decade + 9), 12, 31, Last) ||
                (FMinDate != 0 && Last < std::trunc(FMinDate)))
                return -1;
        }
        SetSelText(std::string(1, static_cast<char>('0' + Digit)));
        SetSelStart(Info.Offset + 1);
        SetSelLength(0);
        if (HandleAllocated() && Focused())
            ShowCaret(Handle());
        FTypingPending = true;
        // the pending digit stands for the part until a second one comes
        int Value = Digit;
        if (Kind == wwdtformat::tkYear)
            Value = wwdtformat::ExpandTwoDigitYear(Digit, FEpoch);
        SetPart(Value);
        AfterDigit(W);
        return Digit;
    }
    if (!wwdtstep::IsPartValueValid(Token, Digit, W, C, Order, FEpoch, FMaxDate != 0))
        return -1;
    SetPart(Digit);
    AfterDigit(W);
    return Digit;
}

void TwwDBCustomDateTimePicker::AfterDigit(const TwwDTWorking& W)
{
    if (!FTypingPending) {
        if (FCurrentPart < CountShownParts() || FCurrentPart < CountParts()) {
            PutParts(W);
            if (FCurrentPart < CountShownParts())
                ++FCurrentPart;
            SelectCurrentPart();
        }
        return;
    }
    if (IsTimeOnly()) {
        TDateTime Time = 0;
        if (TryEncodeTime(static_cast<Word>(W.Hour), static_cast<Word>(W.Minute),
                          static_cast<Word>(W.Second), 0, Time))
            FDateTime = std::trunc(FDateTime) + Time;
        return;
    }
    TDateTime Value = 0;
    if (W.Month != 0 && W.Day != 0 && wwdtstep::JoinWorking(W, Value) &&
        wwdtstep::WithinLimits(Value, StepContext()))
        FPendingValue = Value;
}

void TwwDBCustomDateTimePicker::CommitTyping()
{
    if (IsDroppedDown() || !FTypingPending)
        return;
    FTypingPending = false;
    const wwdtformat::TwwDTPartInfo Info = GetPartInfo(FCurrentPart, FDateTime);
    const std::string& Token = Info.Token;
    const wwdtformat::TwwDTTokenKind Kind = TokenKind(Token);
    if (wwdtformat::IsNumericToken(Token)) {
        TwwDTWorking W = wwdtstep::SplitWorking(FDateTime);
        const std::string Shown = Text();
        const int Caret = SelStart();
        const bool LongYear = Kind == wwdtformat::tkYear && Token.size() > 2;
        const bool HasDigit = Info.Offset < static_cast<int>(Shown.size()) &&
                              std::isdigit(static_cast<unsigned char>(Shown[Info.Offset]));
        if (!LongYear && Caret != Info.Offset && HasDigit) {
            const int Value = Shown[Info.Offset] - '0';
            switch (Kind) {
            case wwdtformat::tkDay:
                if (Value != 0)
                    W.Day = Value;
                break;
            case wwdtformat::tkMonth:
                if (Value != 0)
                    W.Month = Value;
                break;
            case wwdtformat::tkHour:
                W.Hour = wwdtstep::ApplyHourToClock(W.Hour, Value, StepContext().HasAMarker);
                break;
            case wwdtformat::tkYear:
                W.Year = wwdtformat::ExpandTwoDigitYear(Value, FEpoch);
                break;
            case wwdtformat::tkMinute:
                W.Minute = Value;
                break;
            case wwdtformat::tkSecond:
                W.Second = Value;
                break;
            default:
                break;
            }
        } else {
            std::string Digits;
            for (int I = Info.Offset;
                 I < Caret && I < static_cast<int>(Shown.size()) && Digits.size() < 3; ++I)
                if (std::isdigit(static_cast<unsigned char>(Shown[I])))
                    Digits += Shown[I];
            if (Digits.empty()) {
                if (Kind == wwdtformat::tkYear)
                    W.Year = wwdtformat::ExpandTwoDigitYear(0, FEpoch);
                else if (Kind == wwdtformat::tkMinute)
                    W.Minute = 0;
                else if (Kind == wwdtformat::tkSecond)
                    W.Second = 0;
            } else if (Kind == wwdtformat::tkYear) {
                const int Number = std::stoi(Digits);
                if (Digits.size() <= 2)
                    W.Year = wwdtformat::ExpandTwoDigitYear(Number, FEpoch);
                else if (Number != 0)
                    W.Year = Number;
            }
        }
        PutParts(W);
    }
    RefreshText();
    SelectCurrentPart();
    SetModifiedState(true);
}

// ---- KeyPress

void TwwDBCustomDateTimePicker::KeyPress(char& Key)
{
    const unsigned char Code = static_cast<unsigned char>(Key);
    const bool InGrid = wwcommon::ParentIsGrid(this);
    if ((Code >= 0x20 || Code == VK_BACK) && !CanEdit()) {
        Key = 0;
        return;
    }
    const char Before = Key;
    TCustomEdit::KeyPress(Key);
    if (Key == 0) {
        if (Before != 0)
            SetModifiedState(true);
        return;
    }
    if (Key == ' ' && Text().empty() && !UnboundWithSource()) {
        StartFieldEdit();
        SetDateTime(::Now());
        SetModifiedState(true);
        SelectCurrentPart();
    }
    if (Code >= 0x80) {
        // a letter beyond ASCII chooses a month or weekday name, or am/pm, by its first letter
        const TUtf8Gatherer::TResult Got = FLetterBytes.Add(Code);
        if (!Got.Char.empty() && !IsDroppedDown() && CanEdit()) {
            TwwDTWorking W = wwdtstep::SplitWorking(FDateTime);
            if (FDateTime != 0 && TypeLetter(wwdtstep::FirstLetter(Got.Char), W)) {
                StartFieldEdit();
                PutParts(W);
                SetModifiedState(true);
            }
        }
        Key = 0;
        return;
    }
    FLetterBytes.Clear();
    if (Code >= 0x20 || Code == VK_BACK || Code == 22 || Code == 24) {
        Key = 0;
        return;
    }
    if (Code == VK_TAB && InGrid) {
        Key = 0;
        return;
    }
    if (Code == VK_RETURN) {
        if (!InGrid) {
            CommitTyping();
            SelectCurrentPart();
        }
        Key = 0;
        return;
    }
    if (Code == VK_ESCAPE) {
        Key = 0;
        if (FEscapeClosedCalendar) {
            FEscapeClosedCalendar = false;
            if (Text().empty() && HandleAllocated() && Focused())
                ShowCaret(Handle());
            return;
        }
        EscapeKey();
    }
}

void TwwDBCustomDateTimePicker::EscapeKey()
{
    TField* F = BoundField();
    if (F != nullptr)
        FDataLink->Reset();
    else {
        FDateTime = 0;
        SetDateTime(FEnterValue);
    }
    SetModified(false);
    FCurrentPart = 1;
    RefreshText();
    SelectCurrentPart();
    FTypingPending = false;
    FPendingValue = 0;
    if (!wwcommon::ParentIsGrid(this) || wwcommon::ParentIsInspector(this))
        SelectAll();
    else if (Parent() != nullptr && Parent()->CanFocus())
        Parent()->SetFocus();
}
