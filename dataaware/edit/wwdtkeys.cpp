// dataaware/edit/wwdtkeys.cpp: the picker's keyboard and its typing state.
#include "dataaware/edit/wwdtkeys.h"
#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/edit/wwdtgridkeys.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/forms/form.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/sound.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

using wwdtformat::TokenKind;
using wwdtstep::TwwDTWorking;

namespace {

bool IsDigitKey(Word Key)
{
    return Key >= '0' && Key <= '9';
}

// Virtual-key codes for letters are the uppercase codes, so this covers every letter key with or
// without Shift.
bool IsLetterKey(Word Key)
{
    return Key >= 'A' && Key <= 'Z';
}

// Besides the named keys, the whole range from VK_NUMPAD0 up to VK_DIVIDE and any code above 145
// count as editing keys.
bool IsEditingKey(Word Key)
{
    return Key == VK_BACK || Key == VK_SPACE || Key == VK_RIGHT || Key == VK_DELETE ||
           IsDigitKey(Key) || IsLetterKey(Key) || (Key >= VK_NUMPAD0 && Key <= VK_DIVIDE) ||
           Key > 145;
}

} // namespace

// Hands out the value that AfterDigit left and resets it to 0. A second call returns 0 until
// another digit produces a value within the limits.
TDateTime TwwDTKeys::TakePendingValue()
{
    const TDateTime Value = FPendingValue;
    FPendingValue = 0;
    return Value;
}

// Built anew on each call, so steps and checks follow the picker's current limits, interval and
// format. The interval comes through EffectiveMinutesInterval, so it is never below 1.
wwdtstep::TwwDTStepContext TwwDTKeys::StepContext() const
{
    wwdtstep::TwwDTStepContext C;
    C.MinDate = FPicker.EffectiveMinDate();
    C.MaxDate = FPicker.EffectiveMaxDate();
    C.MinutesInterval = FPicker.Interval()->EffectiveMinutesInterval();
    C.RoundMinutes = FPicker.Interval()->RoundMinutes();
    FPicker.FirstAndLastDayOfWeek(C.FirstDayOfWeek, C.LastDayOfWeek);
    C.HasAMarker = wwdtformat::FormatHasAMarker(FPicker.ExpandedFormat());
    return C;
}

void TwwDTKeys::PutParts(const TwwDTWorking& W)
{
    FPicker.SetFromParts(W.Year, W.Month, W.Day, W.Hour, W.Minute, W.Second, W.MSec);
}

// ---- KeyDown

void TwwDTKeys::KeyDown(Word& Key, TShiftState Shift)
{
    const int Size = static_cast<int>(FPicker.Text().size());
    // True only when the text is non-empty and the selection runs from 0 to its end. Several later
    // steps depend on it: Backspace, required fields and the jump to part 1.
    const bool WholeSelected = Size > 0 && FPicker.SelStart() == 0 && FPicker.SelLength() == Size;
    // A Backspace that does not cover the whole text moves to the previous part instead of
    // deleting. Only a whole-text Backspace reaches the deleting code.
    if (Key == VK_BACK && !WholeSelected)
        Key = VK_LEFT;
    // The key is left untouched, so the edit control and the other handlers still see it.
    if (FPicker.UnboundWithSource())
        return;
    TField* F = FPicker.Field();
    // On a required field, Backspace and Delete are swallowed unless they can only clear the time.
    // That needs a partial selection, the default format, all parts shown and a time part current,
    // which is the case where DeleteKey drops just the time.
    if (F != nullptr && F->Required() && (Key == VK_BACK || Key == VK_DELETE)) {
        const std::string Token =
            FPicker.GetPartInfo(FPicker.CurrentPart(), FPicker.DateTime()).Token;
        if (WholeSelected || !FPicker.UsesDefaultFormat() || !FPicker.AllPartsShown() ||
            !wwdtformat::IsTimeToken(Token)) {
            Key = 0;
            return;
        }
    }
    // Shift+Right on the first part selects the whole text instead of moving.
    if (Key == VK_RIGHT && Shift.Contains(ssShift) && FPicker.CurrentPart() == 1) {
        FPicker.SelectAll();
        Key = 0;
        return;
    }
    // A picker that cannot edit is made read-only and swallows the key. Otherwise read-only is
    // lifted before any editing.
    if (!FPicker.CanEdit()) {
        FPicker.SetEditReadOnly(true);
        Key = 0;
        return;
    }
    FPicker.SetEditReadOnly(false);
    // Ctrl combinations go back untouched so that shortcuts keep working.
    if (Shift.Contains(ssCtrl))
        return;
    // Tab inside a grid stays untouched so the grid can move between cells.
    if (Key == VK_TAB && wwcommon::ParentIsGrid(&FPicker))
        return;

    // 8: an editing key on an empty picker starts a value
    const bool NoValue = FPicker.IsTimeOnly()
                             ? (FPicker.DateTime() - std::trunc(FPicker.DateTime())) == 0
                             : std::trunc(FPicker.DateTime()) == 0;
    // The seed value is set first, but the key still goes on to work on it. For example, Up on an
    // empty date picker seeds today and then steps the first part from there.
    if (IsEditingKey(Key) && !Shift.Contains(ssAlt) && FPicker.Text().empty() &&
        (FPicker.DateTime() == 0 || NoValue))
        StartValueForKey(Key);
    // 9
    if (WholeSelected) {
        // With the whole text selected, the key acts on the first part.
        FPicker.SetCurrentPart(1);
        FPicker.SelectCurrentPart();
    }
    // 10: the keys that stand for others
    if (!Shift.Contains(ssAlt)) {
        // The plus and minus keys step up and down, and numpad digits become ASCII digits. While a
        // part is being typed, the divide key and the listed OEM separator keys end that part as
        // Right does.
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

    // FLastPartDone holds only until the next key. That key reads it through FAfterLastPartDone
    // and clears it.
    FAfterLastPartDone = std::exchange(FLastPartDone, false);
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
        FPicker.SelectCurrentPart();
        Key = 0;
        return;
    default:
        break;
    }
    // Any other key, such as an F-key other than F2, is left to the edit control and the other
    // handlers.
    if (!NavOrDelete && !Digit && !Letter)
        return;

    // 11
    FPicker.SetCleared(false);
    // Shift+Home and Shift+End select the whole text instead of stepping.
    if ((Key == VK_END || Key == VK_HOME) && Shift.Contains(ssShift)) {
        FPicker.SelectAll();
        Key = 0;
        return;
    }
    // While a digit is pending, Delete is swallowed, so the digit typed so far stays.
    if (Key == VK_DELETE && FTypingPending) {
        Key = 0;
        return;
    }
    if (FPicker.BindingPart().HoldsStoredValue()) {
        Key = 0;
        FPicker.BindingPart().RefuseStoredValue();
    }
    // Digits and letters end the pending state here and remember it in FWasPending, which
    // TypeDigit uses to continue a part. Navigation and delete keys leave the pending state for
    // CommitTyping and DeleteKey to see.
    FWasPending = false;
    if (!NavOrDelete) {
        FWasPending = FTypingPending;
        FTypingPending = false;
    }
    const bool Step = Key == VK_UP || Key == VK_DOWN || Key == VK_HOME || Key == VK_END;
    if (Step) {
        // A step first commits the digits typed so far. If the commit refuses, for example a
        // three-digit year, nothing steps. An empty value of 0 becomes today so that the step has
        // a date to start from.
        if (!CommitTyping()) {
            Key = 0;
            return;
        }
        if (FPicker.DateTime() == 0)
            FPicker.StoreValue(::Date());
    }
    FPicker.StartFieldEdit();
    TwwDTWorking W = wwdtstep::SplitWorking(FPicker.DateTime());
    const std::string Token = FPicker.GetPartInfo(FPicker.CurrentPart(), FPicker.DateTime()).Token;
    // Once a year or month is stepped or chosen by a letter, FinishTyping no longer asks for its
    // former value.
    if (Step || Letter) {
        // a part stepped or named is chosen, no longer owed
        if (TokenKind(Token) == wwdtformat::tkYear)
            FOwedYear = 0;
        if (TokenKind(Token) == wwdtformat::tkMonth || TokenKind(Token) == wwdtformat::tkMonthName)
            FOwedMonth = 0;
    }
    if (Step && FPicker.CurrentPart() == FRefusedPart)
        FRefusedPart = 0; // a part stepped to a value is chosen as shown
    // Taken before the change, so the check after PutParts can tell whether this key removed the
    // time of day.
    const bool HadTime = FPicker.DateTime() - std::trunc(FPicker.DateTime()) != 0;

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
        // A letter on a part without names swallows the key and puts back the pending state it
        // had.
        if (Letter) {
            if (!TypeLetter(static_cast<char32_t>(Key), W)) {
                FTypingPending = FWasPending;
                Key = 0;
                return;
            }
        } else if (Digit) {
            if (!wwdtformat::IsNumericToken(Token)) {
                // no digit for this part: nothing changes
                MessageBeep(0);
                FTypingPending = FWasPending;
                Key = 0;
                return;
            }
            // A negative result means the digit was refused. RefuseTyped records it and moves on
            // to the next part.
            if (TypeDigit(Key - '0', W) < 0) {
                RefuseTyped();
                Key = 0;
                return;
            }
            Consumed = true;
        }
        break;
    }
    // While a digit is still pending, AfterDigit has already placed the value, so nothing is
    // written here. Otherwise the working parts are stored, except for delete keys, where
    // DeleteKey has already set the value.
    if (!Digit || !FTypingPending) {
        if (Key != VK_DELETE && Key != VK_BACK) {
            PutParts(W);
            // If a default-format date-time had a time before this key and has none after it, the
            // last shown part is selected, since the current part may no longer be shown.
            if (FPicker.UsesDefaultFormat() && FPicker.IsDateTimeKind() && HadTime &&
                FPicker.DateTime() - std::trunc(FPicker.DateTime()) == 0) {
                FPicker.SetCurrentPart(std::max(1, FPicker.CountShownParts()));
                FPicker.SelectCurrentPart();
            }
        }
        FPendingValue = 0;
        FPicker.SetModifiedState(true);
    }
    if (Consumed)
        Key = 0;
}

void TwwDTKeys::StartValueForKey(Word Key)
{
    // For time-only pickers, a digit starts from midnight, with the text formatted from 0 so the
    // digit replaces a part of it. Any other key starts from the current time of day with no date.
    FPicker.StartFieldEdit();
    if (FPicker.IsTimeOnly()) {
        if (IsDigitKey(Key) || (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9)) {
            FPicker.StoreValue(0);
            FPicker.SetText(FPicker.FormatValue(0));
        } else
            FPicker.SetDateTime(::Now() - std::trunc(::Now()));
    } else {
        // Today is moved inside MaxDate or MinDate when it falls outside them, using the date part
        // only. Otherwise AutoFillDateAndTime picks today, or the current moment when time is
        // shown in a non-default format.
        const TDateTime Today = ::Date();
        TDateTime Start = Today;
        if (FPicker.MaxDate() != 0 && Today > FPicker.MaxDate())
            Start = std::trunc(FPicker.MaxDate());
        else if (FPicker.MinDate() != 0 && Today < FPicker.MinDate())
            Start = std::trunc(FPicker.MinDate());
        else if (FPicker.AutoFillDateAndTime())
            Start = FPicker.ShowsNoTime() || FPicker.UsesDefaultFormat() ? Today : ::Now();
        else if (LowerCase(FPicker.ExpandedFormat()).find('d') == std::string::npos) {
            // A format without a day letter (checked case-insensitively) starts on the first of
            // the current month, so any day a month-only format cannot show is kept out.
            Word Y = 0, M = 0, D = 0;
            DecodeDate(Today, Y, M, D);
            Start = EncodeDate(Y, M, 1);
        }
        FPicker.SetDateTime(Start);
    }
    FPicker.SetModifiedState(true);
    FPicker.SetCurrentPart(1);
    FPicker.SelectCurrentPart();
}

void TwwDTKeys::MoveLeft()
{
    // A refused commit leaves the current part where it is.
    if (!CommitTyping())
        return;
    // Clamped to the shown parts: moving left from part 1 stays on part 1, and a current part
    // beyond the shown ones lands on the last shown part.
    FPicker.SetCurrentPart(
        std::max(1, std::min(FPicker.CurrentPart() - 1, FPicker.CountShownParts())));
    FPicker.SelectCurrentPart();
}

void TwwDTKeys::MoveRight()
{
    // The end check uses CountParts while the move below clamps to CountShownParts, so from the
    // last shown part the selection stays put.
    if (!CommitTyping())
        return;
    if (FPicker.CurrentPart() >= FPicker.CountParts()) {
        FPicker.SelectCurrentPart();
        return;
    }
    // When time may be omitted and is absent, a next part that starts past the end of the text is
    // a time part not yet shown. It is filled with the current time of day on the picker's date,
    // or with today at midnight when there is no date.
    if (FPicker.MayOmitTime() && FPicker.DateTime() - std::trunc(FPicker.DateTime()) == 0) {
        const wwdtformat::TwwDTPartInfo Next =
            FPicker.GetPartInfo(FPicker.CurrentPart() + 1, FPicker.DateTime());
        if (Next.Found && static_cast<int>(FPicker.Text().size()) <= Next.Offset) {
            FPicker.StartFieldEdit();
            TDateTime Date = std::trunc(FPicker.DateTime());
            TDateTime TimeOfDay = ::Now() - std::trunc(::Now());
            if (Date == 0) {
                Date = ::Date();
                TimeOfDay = 0;
            }
            TwwDTWorking W = wwdtstep::SplitWorking(Date + TimeOfDay);
            PutParts(W);
            FPicker.SetModifiedState(true);
        }
    }
    FPicker.SetCurrentPart(
        std::max(1, std::min(FPicker.CurrentPart() + 1, FPicker.CountShownParts())));
    FPicker.SelectCurrentPart();
}

void TwwDTKeys::DeleteKey()
{
    // Any owed or refused state goes, so deleting also drops what FinishTyping would demand.
    ForgetTyping();
    TField* F = FPicker.Field();
    const std::string Token = FPicker.GetPartInfo(FPicker.CurrentPart(), FPicker.DateTime()).Token;
    // A time-only picker on a DateTime field keeps the stored date part and only blanks the time
    // and the text.
    if (FPicker.IsTimeOnly() && F != nullptr && F->DataType() == ftDateTime) {
        FPicker.StoreValue(std::trunc(FPicker.DateTime()));
        FPicker.SetText("");
        FPicker.SetCurrentPart(1);
        FPicker.SetCleared(true);
    } else if (FPicker.ShowsNoTime()) {
        // A picker that shows no time clears its date with SetDate(0).
        FPicker.SetDate(0);
        FPicker.SetCurrentPart(1);
    } else if (FPicker.UsesDefaultFormat() && FPicker.AllPartsShown() &&
               wwdtformat::IsTimeToken(Token)) {
        // With the default format and all parts shown, deleting on a time part removes only the
        // time. The last shown part is then selected, and the caret code below is skipped because
        // the text is not empty.
        FPicker.SetDateTime(std::trunc(FPicker.DateTime()));
        FPicker.SetCurrentPart(std::max(1, FPicker.CountShownParts()));
        FPicker.SelectCurrentPart();
        return;
    } else {
        // Every other case empties value and text and marks the picker cleared.
        FPicker.SetDateTime(0);
        FPicker.SetText("");
        FPicker.SetCurrentPart(1);
        FPicker.SetCleared(true);
    }
    // With the text blanked, the caret is shown again so the focused picker still shows where
    // typing goes.
    if (FPicker.HandleAllocated() && FPicker.Focused())
        ShowCaret(FPicker.Handle());
}

// ---- letters

bool TwwDTKeys::TypeLetter(char32_t Letter, TwwDTWorking& W)
{
    // Letters only mean something on month-name, weekday and AM/PM parts. The false result for
    // other parts makes KeyDown swallow the key without a change.
    const std::string Token = FPicker.GetPartInfo(FPicker.CurrentPart(), FPicker.DateTime()).Token;
    switch (TokenKind(Token)) {
    case wwdtformat::tkMonthName:
        TypeMonthLetter(Token, Letter, W);
        return true;
    case wwdtformat::tkWeekday:
        TypeWeekdayLetter(Letter, W);
        return true;
    case wwdtformat::tkAmPm:
        TypeAmPmLetter(Token, Letter, W);
        return true;
    default:
        return false;
    }
}

void TwwDTKeys::TypeMonthLetter(const std::string& Token, char32_t Letter, TwwDTWorking& W)
{
    // MonthForLetter returns 0 when no month fits, and then W is left as it was. Otherwise the
    // month moves by the difference from the current one through StepDatePart, starting from the
    // picker's value.
    const int Month = wwdtstep::MonthForLetter(Letter, W.Month, W.Day, W.Year);
    if (Month != 0)
        W = wwdtstep::SplitWorking(wwdtstep::StepDatePart(Token, FPicker.DateTime(),
                                                          Month - W.Month, false, StepContext()));
}

void TwwDTKeys::TypeWeekdayLetter(char32_t Letter, TwwDTWorking& W)
{
    // W is replaced whole by the value WeekdayForLetter gives, so every part may change.
    W = wwdtstep::SplitWorking(
        wwdtstep::WeekdayForLetter(Letter, FPicker.DateTime(), StepContext()));
}

void TwwDTKeys::TypeAmPmLetter(const std::string& Token, char32_t Letter, TwwDTWorking& W)
{
    // Only the hour changes. The other parts of W stay as they were.
    W.Hour = wwdtstep::HourForAmPmLetter(Token, Letter, W.Hour);
}

// ---- digits

int TwwDTKeys::TypeDigit(int Digit, TwwDTWorking& W)
{
    // Returns the value the digit gave the part, or -1 when the digit is refused. On -1,
    // FRefusedDigits holds the digits to show as refused.
    const wwdtformat::TwwDTPartInfo Info =
        FPicker.GetPartInfo(FPicker.CurrentPart(), FPicker.DateTime());
    const std::string& Token = Info.Token;
    const wwdtformat::TwwDTTokenKind Kind = TokenKind(Token);
    const std::string Expanded = FPicker.ExpandedFormat();
    const wwdtstep::TwwDTStepContext C = StepContext();
    wwdtstep::TwwDTFieldOrder Order;
    // A token position of 0 means the token is absent. An absent token counts as coming later than
    // any present one when the day, month and year order is set up for IsPartValueValid.
    const int DayAt = wwdtformat::TokenPosition(Expanded, wwdtformat::tkDay);
    const int MonthAt = wwdtformat::TokenPosition(Expanded, wwdtformat::tkMonth);
    const int YearAt = wwdtformat::TokenPosition(Expanded, wwdtformat::tkYear);
    Order.DayBeforeMonth = DayAt != 0 && (MonthAt == 0 || DayAt < MonthAt);
    Order.DayBeforeYear = DayAt != 0 && (YearAt == 0 || DayAt < YearAt);
    Order.MonthBeforeYear = MonthAt != 0 && (YearAt == 0 || MonthAt < YearAt);
    const int Caret = FPicker.SelStart();
    const std::string Shown = FPicker.Text();
    // After a one-digit last part, a digit could only make it two digits past its range, as a
    // second hour digit past 23 is.
    if (FAfterLastPartDone) {
        // The refused text is the digit that finished the last part followed by this one. For
        // example, an hour finished by 3 followed by 5 is refused as "35".
        FRefusedDigits = std::to_string(FDoneDigit) + std::to_string(Digit);
        return -1;
    }
    // A copy of the parts before this digit, so that CutsTypedDay and NoteMoves can see which
    // other parts the validity check moved.
    const TwwDTWorking Was = W;
    // A part typed whole is no longer refused.
    auto TypedWhole = [&] {
        if (FPicker.CurrentPart() == FRefusedPart)
            FRefusedPart = 0;
    };

    // Typing a year or month whole ends its owed state. Hours go through ApplyHourToClock with the
    // AM-marker flag rather than being stored directly.
    auto SetPart = [&](int Value) {
        // a part typed whole is no longer owed
        if (Kind == wwdtformat::tkYear)
            FOwedYear = 0;
        else if (Kind == wwdtformat::tkMonth)
            FOwedMonth = 0;
        switch (Kind) {
        case wwdtformat::tkDay:
            W.Day = Value;
            FDayTyped = true;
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
        // A continuing year takes the digits already typed between the part's offset and the
        // caret. A fresh year records the value it started from for RefuseTyped. Typing 2, 0, 2, 5
        // shows "2", "20" and "202" as pending text, and the fourth digit checks 2025.
        if (FWasPending && Caret > Info.Offset && Caret <= static_cast<int>(Shown.size()))
            Typed = Shown.substr(Info.Offset, Caret - Info.Offset);
        else
            FPartStart = FPicker.DateTime();
        Typed += static_cast<char>('0' + Digit);
        if (Typed.size() >= 4) {
            // 0000 is no year: refused, not the year on entering.
            const int Year = std::stoi(Typed.substr(0, 4));
            if (Year == 0 || !wwdtstep::IsPartValueValid(Token, Year, W, C, Order, FPicker.Epoch(),
                                                         FPicker.MaxDate() != 0)) {
                FRefusedDigits = Typed.substr(0, 4);
                return -1;
            }
            W.Year = Year;
            FOwedYear = 0;
            TypedWhole();
            FTypingPending = false;
            // The year is complete: like any finished part, the next one takes the next digit.
            AfterDigit(W);
            FPicker.RefreshText();
            FPicker.SelectCurrentPart();
            return Year;
        }
        // The first digit replaces the whole part. Later digits replace only the digits typed so
        // far, and the caret is left after them.
        const int Replace = FWasPending ? Caret - Info.Offset : Info.Length;
        FPicker.SetSelStart(Info.Offset);
        FPicker.SetSelLength(Replace);
        FPicker.SetSelText(Typed);
        FPicker.SetSelStart(Info.Offset + static_cast<int>(Typed.size()));
        FPicker.SetSelLength(0);
        if (FPicker.HandleAllocated() && FPicker.Focused())
            ShowCaret(FPicker.Handle());
        FTypingPending = true;
        return std::stoi(Typed);
    }

    // This is the second digit of a two-digit part: the first digit is read back from the text at
    // the part's offset. A shown '1' followed by 2 gives 12, which is checked before it is taken.
    if (FWasPending && Caret == Info.Offset + 1 && Info.Offset < static_cast<int>(Shown.size()) &&
        std::isdigit(static_cast<unsigned char>(Shown[Info.Offset]))) {
        int Value = (Shown[Info.Offset] - '0') * 10 + Digit;
        if (!wwdtstep::IsPartValueValid(Token, Value, W, C, Order, FPicker.Epoch(),
                                        FPicker.MaxDate() != 0) ||
            CutsTypedDay(Kind, Was, W)) {
            FRefusedDigits = {Shown[static_cast<std::size_t>(Info.Offset)],
                              static_cast<char>('0' + Digit)};
            return -1;
        }
        NoteMoves(Kind, Was, W);
        if (Kind == wwdtformat::tkYear)
            Value = wwdtformat::ExpandTwoDigitYear(Value, FPicker.Epoch());
        TypedWhole();
        SetPart(Value);
        FTypingPending = false;
        AfterDigit(W);
        return Value;
    }

    // This is a first digit that cannot finish the part on its own. For a two-digit year, the
    // digit must leave some year of its decade possible: the decade's last year must fit in four
    // digits, and its last day must not fall before MinDate.
    if (!wwdtstep::DigitCompletesPart(Token, Digit, C.HasAMarker)) {
        if (Kind == wwdtformat::tkYear) {
            const int Decade = wwdtformat::ExpandTwoDigitYear(Digit * 10, FPicker.Epoch());
            TDateTime Last = 0;
            if (Decade + 9 > 9999 || !TryEncodeDate(static_cast<Word>(Decade + 9), 12, 31, Last) ||
                (FPicker.MinDate() != 0 && Last < std::trunc(FPicker.MinDate()))) {
                FRefusedDigits = std::to_string(Digit);
                return -1;
            }
        }
        // The digit is shown alone in the part with the caret after it and the part left pending
        // for a second digit.
        FPartStart = FPicker.DateTime();
        FPicker.SetSelText(std::string(1, static_cast<char>('0' + Digit)));
        FPicker.SetSelStart(Info.Offset + 1);
        FPicker.SetSelLength(0);
        if (FPicker.HandleAllocated() && FPicker.Focused())
            ShowCaret(FPicker.Handle());
        FTypingPending = true;
        // the pending digit stands for the part until a second one comes; an owed part stays
        // owed until it is typed whole
        int Value = Digit;
        if (Kind == wwdtformat::tkYear)
            Value = wwdtformat::ExpandTwoDigitYear(Digit, FPicker.Epoch());
        const int OwedYear = FOwedYear;
        const int OwedMonth = FOwedMonth;
        // SetPart clears the owed year or month, so their values are saved first and put back. A
        // one-digit entry does not yet count as typing the part whole.
        SetPart(Value);
        FOwedYear = OwedYear;
        FOwedMonth = OwedMonth;
        AfterDigit(W);
        return Digit;
    }
    // This is a digit that finishes the part by itself. It passes the same checks as a two-digit
    // entry, then the part is set and the next part becomes current.
    if (!wwdtstep::IsPartValueValid(Token, Digit, W, C, Order, FPicker.Epoch(),
                                    FPicker.MaxDate() != 0) ||
        CutsTypedDay(Kind, Was, W)) {
        FRefusedDigits = std::to_string(Digit);
        return -1;
    }
    NoteMoves(Kind, Was, W);
    const int Part = FPicker.CurrentPart();
    TypedWhole();
    SetPart(Digit);
    AfterDigit(W);
    // The part stays current only when it was the last shown part. FLastPartDone then makes the
    // next digit a refusal, with FDoneDigit as its first character.
    FLastPartDone = FPicker.CurrentPart() == Part;
    FDoneDigit = Digit;
    return Digit;
}

bool TwwDTKeys::CutsTypedDay(wwdtformat::TwwDTTokenKind Typed, const TwwDTWorking& Was,
                             const TwwDTWorking& Now) const
{
    // True only for a month entry that changed a day the user had typed earlier.
    return Typed == wwdtformat::tkMonth && FDayTyped && Now.Day != Was.Day;
}

void TwwDTKeys::NoteMoves(wwdtformat::TwwDTTokenKind Typed, const TwwDTWorking& Was,
                          const TwwDTWorking& Now)
{
    // Only the first value a typed part moves is kept. FinishTyping and TypedText later ask for
    // that value, not for a later one.
    if (Typed != wwdtformat::tkYear && Now.Year != Was.Year && FOwedYear == 0)
        FOwedYear = Was.Year;
    if (Typed != wwdtformat::tkMonth && Now.Month != Was.Month && FOwedMonth == 0)
        FOwedMonth = Was.Month;
}

void TwwDTKeys::RefuseTyped()
{
    MessageBeep(0);
    // The part and its digits are kept, so FinishTyping returns to the part and TypedText shows
    // the rejected digits.
    FRefusedPart = FPicker.CurrentPart();
    FRefusedText = FRefusedDigits;
    // For a time-only picker, a pending first digit had already been stored, so the value from
    // before the part was typed is put back.
    if (FWasPending && FPicker.IsTimeOnly())
        FPicker.StoreValue(FPartStart); // the pending first digit is no longer the part's
    FTypingPending = false;
    FPendingValue = 0;
    FPicker.RefreshText();
    // Pending is already cleared, so MoveRight's commit passes and the next part becomes current.
    MoveRight();
    // the record is changed: a post must meet the refusal
    FPicker.SetModifiedState(true);
}

void TwwDTKeys::AfterDigit(const TwwDTWorking& W)
{
    // A finished part writes the parts, redraws the text and advances, except on the last shown
    // part, which stays selected.
    if (!FTypingPending) {
        PutParts(W);
        // The part is shown whole, also where its value is the one its first digit gave.
        FPicker.RefreshText();
        if (FPicker.CurrentPart() < FPicker.CountShownParts())
            FPicker.SetCurrentPart(FPicker.CurrentPart() + 1);
        FPicker.SelectCurrentPart();
        return;
    }
    // A pending digit on a time-only picker stores the time at once, on the picker's own date,
    // when the hour, minute and second can be encoded.
    if (FPicker.IsTimeOnly()) {
        TDateTime Time = 0;
        if (TryEncodeTime(static_cast<Word>(W.Hour), static_cast<Word>(W.Minute),
                          static_cast<Word>(W.Second), 0, Time))
            FPicker.StoreValue(std::trunc(FPicker.DateTime()) + Time);
        return;
    }
    TDateTime Value = 0;
    // A pending digit on a dated picker only offers a value through FPendingValue. That happens
    // only when month and day are set, the parts join into a date and the date is within the
    // limits.
    if (W.Month != 0 && W.Day != 0 && wwdtstep::JoinWorking(W, Value) &&
        wwdtstep::WithinLimits(Value, StepContext()))
        FPendingValue = Value;
}

bool TwwDTKeys::CommitTyping()
{
    // With nothing pending, or with the calendar open, there is nothing to commit and moving on is
    // allowed.
    if (FPicker.IsDroppedDown() || !FTypingPending)
        return true;
    const wwdtformat::TwwDTPartInfo Info =
        FPicker.GetPartInfo(FPicker.CurrentPart(), FPicker.DateTime());
    const std::string& Token = Info.Token;
    const wwdtformat::TwwDTTokenKind Kind = TokenKind(Token);
    if (wwdtformat::IsNumericToken(Token)) {
        bool MonthTyped = false;
        TwwDTWorking W = wwdtstep::SplitWorking(FPicker.DateTime());
        const std::string Shown = FPicker.Text();
        const int Caret = FPicker.SelStart();
        const bool LongYear = Kind == wwdtformat::tkYear && Token.size() > 2;
        const bool HasDigit = Info.Offset < static_cast<int>(Shown.size()) &&
                              std::isdigit(static_cast<unsigned char>(Shown[Info.Offset]));
        // a digit taken types the part anew; a lone 0 in a day or month is none
        bool Took = false;
        // Here a single digit was typed before the caret left the part, and that digit becomes the
        // part's value. A 0 in a day or month keeps the current value and does not count as typed.
        if (!LongYear && Caret != Info.Offset && HasDigit) {
            const int Value = Shown[Info.Offset] - '0';
            Took = Value != 0 || (Kind != wwdtformat::tkDay && Kind != wwdtformat::tkMonth);
            switch (Kind) {
            case wwdtformat::tkDay:
                if (Value != 0) {
                    W.Day = Value;
                    FDayTyped = true;
                }
                break;
            case wwdtformat::tkMonth:
                if (Value != 0) {
                    W.Month = Value;
                    MonthTyped = true;
                }
                break;
            case wwdtformat::tkHour:
                W.Hour = wwdtstep::ApplyHourToClock(W.Hour, Value, StepContext().HasAMarker);
                break;
            case wwdtformat::tkYear:
                W.Year = wwdtformat::ExpandTwoDigitYear(Value, FPicker.Epoch());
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
            // Otherwise up to three digits are gathered from the part's offset to the caret. A
            // two-digit year with nothing typed becomes the epoch's expansion of 0, and minutes
            // and seconds become 0.
            std::string Digits;
            for (int I = Info.Offset;
                 I < Caret && I < static_cast<int>(Shown.size()) && Digits.size() < 3; ++I)
                if (std::isdigit(static_cast<unsigned char>(Shown[I])))
                    Digits += Shown[I];
            // Returning false leaves FTypingPending set, so the user can go on typing the year.
            if (LongYear && (Digits.empty() || Digits.size() == 3)) {
                // No year, or three digits of one: the year is not typed yet.
                MessageBeep(0);
                return false;
            }
            if (Digits.empty()) {
                if (Kind == wwdtformat::tkYear)
                    W.Year = wwdtformat::ExpandTwoDigitYear(0, FPicker.Epoch());
                else if (Kind == wwdtformat::tkMinute)
                    W.Minute = 0;
                else if (Kind == wwdtformat::tkSecond)
                    W.Second = 0;
            } else if (Kind == wwdtformat::tkYear) {
                W.Year = wwdtformat::ExpandTwoDigitYear(std::stoi(Digits), FPicker.Epoch());
                Took = true;
            }
        }
        TDateTime Date = 0;
        // The year must form a real date with the current month and day within the limits.
        // Otherwise the commit is refused and pending stays on, as above.
        if (Kind == wwdtformat::tkYear &&
            (!TryEncodeDate(static_cast<Word>(std::clamp(W.Year, 0, 9999)),
                            static_cast<Word>(W.Month), static_cast<Word>(W.Day), Date) ||
             !wwdtstep::WithinLimits(Date, StepContext()))) {
            // a year that lacks the day typed, or outside the limits, is refused, not moved
            MessageBeep(0);
            return false;
        }
        if (Kind == wwdtformat::tkYear)
            FOwedYear = 0;
        else if (MonthTyped)
            FOwedMonth = 0; // a lone 0 is no month: one the picker moved stays owed
        if (Took && FPicker.CurrentPart() == FRefusedPart)
            FRefusedPart = 0;
        FTypingPending = false;
        // Only numeric parts write their parts back. A pending name part just ends.
        PutParts(W);
    } else {
        FTypingPending = false;
    }
    FPendingValue = 0;
    FPicker.RefreshText();
    FPicker.SelectCurrentPart();
    FPicker.SetModifiedState(true);
    return true;
}

bool TwwDTKeys::FinishTyping()
{
    // The order of checks sets which problem the user meets first: a failed commit, then a refused
    // part, then an owed year, then an owed month. Only when none is left does the result become
    // true.
    if (!CommitTyping())
        return false;
    if (FRefusedPart != 0) {
        FPicker.SetCurrentPart(FRefusedPart);
        FPicker.SelectCurrentPart();
        MessageBeep(0);
        return false;
    }
    if (FOwedYear == 0 && FOwedMonth == 0)
        return true;
    // The part to type next becomes current.
    const wwdtformat::TwwDTTokenKind Owed =
        FOwedYear != 0 ? wwdtformat::tkYear : wwdtformat::tkMonth;
    // The first part whose token kind is owed becomes current. If no part shows it, the current
    // part stays, but the beep and the false result still come.
    for (int No = 1; No <= FPicker.CountParts(); ++No)
        if (TokenKind(FPicker.GetPartInfo(No, FPicker.DateTime()).Token) == Owed) {
            FPicker.SetCurrentPart(No);
            FPicker.SelectCurrentPart();
            break;
        }
    MessageBeep(0);
    return false;
}

std::string TwwDTKeys::TypedText() const
{
    // Builds the text with the refused digits and owed values put back into their parts, so a
    // message can quote what the user actually typed.
    std::string Text = FPicker.Text();
    // While a part is typed, the text holds its digits and the parts after it stand that much
    // further on than the value's text puts them.
    const int Typing = FTypingPending ? FPicker.CurrentPart() : 0;
    // While a part is typed with fewer or more digits than its formatted width, every later part
    // is shifted by the length difference. For example, one digit in a two-character slot shifts
    // them by -1.
    const int Shift = FTypingPending
                          ? static_cast<int>(Text.size()) -
                                static_cast<int>(FPicker.FormatValue(FPicker.DateTime()).size())
                          : 0;
    // The loop runs from the last part to the first, so a replacement that changes the length
    // never moves the offsets of parts still to be done.
    for (int No = FPicker.CountParts(); No >= 1; --No) {
        if (No == Typing)
            continue; // what is typed stands in the text
        const wwdtformat::TwwDTPartInfo Info = FPicker.GetPartInfo(No, FPicker.DateTime());
        const wwdtformat::TwwDTTokenKind Kind = TokenKind(Info.Token);
        const int At = Info.Offset + (Typing != 0 && No > Typing ? Shift : 0);
        if (!Info.Found || At < 0 || At + Info.Length > static_cast<int>(Text.size()))
            continue;
        std::string Digits;
        if (No == FRefusedPart) {
            Digits = FRefusedText;
        } else {
            int Owed = Kind == wwdtformat::tkYear    ? FOwedYear
                       : Kind == wwdtformat::tkMonth ? FOwedMonth
                                                     : 0;
            if (Owed == 0)
                continue;
            // A two-character year shows the owed year's last two digits.
            if (Kind == wwdtformat::tkYear && Info.Token.size() <= 2)
                Owed %= 100;
            Digits = std::to_string(Owed);
        }
        // Tokens of two or more characters are zero-padded to the part's length. For example, an
        // owed month 3 in a two-character month part shows "03".
        if (Info.Token.size() >= 2 && static_cast<int>(Digits.size()) < Info.Length)
            Digits.insert(0, static_cast<std::size_t>(Info.Length) - Digits.size(), '0');
        Text.replace(static_cast<std::size_t>(At), static_cast<std::size_t>(Info.Length), Digits);
    }
    return Text;
}

std::string TwwDTKeys::RefusalWords() const
{
    return FPicker.NotValidWords(TypedText());
}

void TwwDTKeys::DateChosen()
{
    FOwedYear = 0;
    FOwedMonth = 0;
    FDayTyped = false;
    // Choosing a date settles the date parts. A refused time part stays refused.
    if (FRefusedPart != 0 &&
        wwdtformat::IsDateToken(FPicker.GetPartInfo(FRefusedPart, FPicker.DateTime()).Token))
        FRefusedPart = 0;
}

void TwwDTKeys::ForgetTyping()
{
    // The pending-digit state is left alone. Callers clear FTypingPending themselves where needed.
    FOwedYear = 0;
    FOwedMonth = 0;
    FDayTyped = false;
    FLastPartDone = false;
    FRefusedPart = 0;
}

// ---- KeyPress

bool TwwDTKeys::BeforeKeyPress(char& Key)
{
    // the grid sees a character before its cell's editor
    if (TWinControl* Grid = FPicker.Parent(); Grid != nullptr && wwcommon::ParentIsGrid(&FPicker)) {
        // A grid's OnKeyPress sees the character before the picker does, and a character it zeroes
        // goes no further.
        if (Grid->OnKeyPress)
            Grid->OnKeyPress(Grid, Key);
        if (Key == 0)
            return false;
    }
    const unsigned char Code = static_cast<unsigned char>(Key);
    // Printable characters and Backspace are swallowed when the picker cannot edit. Control
    // characters go through.
    if ((Code >= 0x20 || Code == VK_BACK) && !FPicker.CanEdit()) {
        Key = 0;
        return false;
    }
    return true;
}

void TwwDTKeys::AfterKeyPress(char& Key, char Before)
{
    const unsigned char Code = static_cast<unsigned char>(Before);
    const bool InGrid = wwcommon::ParentIsGrid(&FPicker);
    // A character zeroed between BeforeKeyPress and here was taken by a handler, so the picker
    // counts as modified.
    if (Key == 0) {
        if (Before != 0)
            FPicker.SetModifiedState(true);
        return;
    }
    // Space on an empty bound or plain picker fills in the current moment.
    if (Key == ' ' && FPicker.Text().empty() && !FPicker.UnboundWithSource()) {
        FPicker.StartFieldEdit();
        FPicker.SetDateTime(::Now());
        FPicker.SetModifiedState(true);
        FPicker.SelectCurrentPart();
    }
    if (Code >= 0x20 && Code < 0x80) {
        // An ASCII character the field rejects only beeps. The character is swallowed below either
        // way.
        if (TField* F = FPicker.Field(); F != nullptr && !F->IsValidChar(Key))
            MessageBeep(0);
    }
    if (Code >= 0x80) {
        // a letter beyond ASCII chooses a month or weekday name, or am/pm, by its first letter
        const TUtf8Gatherer::TResult Got = FLetterBytes.Add(Code);
        if (!Got.Char.empty() && !FPicker.IsDroppedDown() && FPicker.CanEdit()) {
            TwwDTWorking W = wwdtstep::SplitWorking(FPicker.DateTime());
            if (FPicker.DateTime() != 0 && TypeLetter(wwdtstep::FirstLetter(Got.Char), W)) {
                FPicker.StartFieldEdit();
                PutParts(W);
                FPicker.SetModifiedState(true);
            }
        }
        Key = 0;
        return;
    }
    // Any other byte ends an unfinished character, so stray bytes do not join the next one.
    FLetterBytes.Clear();
    // Printable characters, Backspace and control codes 22 and 24 are swallowed here, since
    // KeyDown has already handled them.
    if (Code >= 0x20 || Code == VK_BACK || Code == 22 || Code == 24) {
        Key = 0;
        return;
    }
    if (Code == VK_TAB && InGrid) {
        Key = 0;
        return;
    }
    if (Code == VK_RETURN) {
        // Outside a grid, Return commits the typed part and reselects it. Inside a grid, it is
        // swallowed without a commit.
        if (!InGrid && CommitTyping())
            FPicker.SelectCurrentPart();
        Key = 0;
        return;
    }
    if (Code == VK_ESCAPE) {
        Key = 0;
        // When the drop-down part takes its escape mark, the escape ends there without resetting
        // the value. On an empty text the caret is shown again.
        if (FPicker.DropDownPart().TakeEscapeMark()) {
            if (FPicker.Text().empty() && FPicker.HandleAllocated() && FPicker.Focused())
                ShowCaret(FPicker.Handle());
            return;
        }
        EscapeKey();
    }
}

void TwwDTKeys::EscapeKey()
{
    ForgetTyping();
    TField* F = FPicker.Field();
    // A bound picker resets its data link. An unbound one goes back to the value it held on
    // entering, FEnterValue, after the stored value is cleared.
    if (F != nullptr)
        FPicker.DataLink()->Reset();
    else {
        FPicker.StoreValue(0);
        FPicker.SetDateTime(FEnterValue);
    }
    FPicker.SetModified(false);
    FPicker.SetCurrentPart(1);
    FPicker.RefreshText();
    FPicker.SelectCurrentPart();
    FTypingPending = false;
    FPendingValue = 0;
    // Outside a grid, or inside an inspector, the whole text is selected. In a plain grid the
    // focus goes back to the grid.
    if (!wwcommon::ParentIsGrid(&FPicker) || wwcommon::ParentIsInspector(&FPicker))
        FPicker.SelectAll();
    else if (FPicker.Parent() != nullptr && FPicker.Parent()->CanFocus())
        FPicker.Parent()->SetFocus();
}

// ---- inside a grid

bool TwwDTKeys::HandleGridKeys(Word& Key, TShiftState Shift)
{
    // Returns true when the key was taken, either handed to the grid or zeroed by the grid's
    // OnKeyDown.
    TwwDBCustomDateTimePicker& P = FPicker;
    TWinControl* Grid = P.Parent();
    if (Grid == nullptr || Key == 0)
        return false;
    const auto* Plain = dynamic_cast<const TCustomGrid*>(Grid);
    TwwDTGridKeyIn In;
    In.Key = Key;
    In.Shift = Shift;
    In.Modified = P.Modified();
    In.DroppedDown = P.IsDroppedDown();
    // Only a TCustomGrid has options to read. Any other parent counts as not always showing its
    // editor.
    In.AlwaysShowEditor = Plain != nullptr && Plain->Options().Contains(goAlwaysShowEditor);
    In.Editable = P.CanEdit();
    In.InInspector = wwcommon::ParentIsInspector(&P);
    In.SelStart = P.SelStart();
    In.SelLength = P.SelLength();
    In.TextLength = static_cast<int>(P.Text().size());
    // A key handed on is sent to the grid and zeroed, so the picker ignores it.
    if (PickerHandsKeyToGrid(In)) {
        HandKeyToGrid(Grid, Key);
        Key = 0;
        return true;
    }
    auto* Host = dynamic_cast<TCustomGrid*>(Grid);
    if (Host == nullptr)
        return false;
    // F2 first goes to the grid's OnKeyDown. If the handler changes the key, its result decides.
    // If not, the caret goes to the end and part 1 is selected.
    if (Key == VK_F2) {
        if (Host->OnKeyDown)
            Host->OnKeyDown(Host, Key, Shift);
        if (Key != VK_F2)
            return Key == 0;
        P.SetSelStart(In.TextLength);
        P.SetSelLength(0);
        P.SetCurrentPart(1);
        P.SelectCurrentPart();
        Key = 0;
        return true;
    }
    // Return and Tab reach the grid's OnKeyDown only while the picker is its form's active
    // control. Other keys reach it always.
    const bool ActiveOnly = Key == VK_RETURN || Key == VK_TAB;
    TCustomForm* Form = P.ParentForm();
    if (Host->OnKeyDown && (!ActiveOnly || (Form != nullptr && Form->ActiveControl() == &P)))
        Host->OnKeyDown(Host, Key, Shift);
    return Key == 0;
}

void TwwDTKeys::HandKeyToGrid(TWinControl* Grid, Word Key)
{
    // The grid takes the focus before the key is sent. The message goes by SendMessage, so it is
    // handled before this method returns.
    if (Grid->CanFocus())
        Grid->SetFocus();
    if (Grid->HandleAllocated())
        SendMessage(Grid->Handle(), WM_KEYDOWN, Key, 0);
}

bool TwwDTKeys::WindowKeyDown(TMessage& Message)
{
    TwwDBCustomDateTimePicker& P = FPicker;
    // At design time every key passes untouched.
    if (P.ComponentState().Contains(csDesigning))
        return false;
    TWinControl* Parent = P.Parent();
    const auto* Grid = dynamic_cast<const TCustomGrid*>(Parent);
    TwwDTWindowKeyIn In;
    In.Key = static_cast<Word>(Message.WParam);
    In.RequiredField = P.Field() != nullptr && P.Field()->Required();
    In.DroppedDown = P.IsDroppedDown();
    In.InGrid = wwcommon::ParentIsGrid(&P);
    In.GridTabs = Grid != nullptr && Grid->Options().Contains(goTabs);
    // MultiLine can be read only when the window exists, so without a handle it counts as
    // single-line.
    In.MultiLine = P.HandleAllocated() && (GetWindowLong(P.Handle(), GWL_STYLE) & ES_MULTILINE);
    In.Modified = P.Modified();
    const TwwDTWindowKeyOut Out = PickerWindowKey(In);
    // The calendar is closed before the action is carried out.
    if (Out.CloseUp)
        P.CloseUp(true);
    switch (Out.Action) {
    case TwwDTWindowKeyAction::ToKeyHandler:
        // A result of 0 with true leaves the key to the picker's own key handling instead of
        // shortcuts and dialog keys.
        Message.Result = 0;
        return true;
    case TwwDTWindowKeyAction::ToGrid:
        HandKeyToGrid(Parent, In.Key);
        Message.Result = 1;
        return true;
    case TwwDTWindowKeyAction::OfferToParent:
        // The parent takes the key only if its CN_KEYDOWN returns nonzero. Otherwise the key
        // passes as usual.
        if (Parent != nullptr && Parent->HandleAllocated() &&
            SendMessage(Parent->Handle(), CN_KEYDOWN, Message.WParam, Message.LParam) != 0) {
            Message.Result = 1;
            return true;
        }
        return false;
    case TwwDTWindowKeyAction::Pass:
        break;
    }
    return false;
}
