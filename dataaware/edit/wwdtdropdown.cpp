// dataaware/edit/wwdtdropdown.cpp: the picker's drop-down calendar: made on first use, set up
// from CalendarAttributes and the limits, placed under (or over) the picker, shown without the
// focus; closed with or without its date; the combination keys; the one mouse hook all pickers
// share that closes the calendar on a press elsewhere.
#include "dataaware/base/wwcommon_input.h"
#include "dataaware/edit/wwcombogeometry.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "platform/db/field.h"
#include "platform/rtl/clock.h"
#include "platform/ui/hooks.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cmath>

namespace {

HHOOK CalendarHook = 0;

LRESULT CalendarMouseHook(int Code, WPARAM WParam, LPARAM LParam)
{
    const LRESULT Result = CallNextHookEx(CalendarHook, Code, WParam, LParam);
    const auto* Mouse = reinterpret_cast<const TMouseHookStruct*>(LParam);
    if (Code != HC_ACTION || Mouse == nullptr ||
        (WParam != WM_LBUTTONDOWN && WParam != WM_NCLBUTTONDOWN) || Screen == nullptr)
        return Result;
    auto* Picker = dynamic_cast<TwwDBCustomDateTimePicker*>(Screen->ActiveControl());
    if (Picker == nullptr || !Picker->IsDroppedDown() || !Picker->HandleAllocated())
        return Result;
    TwwPopupCalendar* Calendar = Picker->Calendar();
    if (Calendar == nullptr || !Calendar->HandleAllocated() || Calendar->IsPopupMenuShowing())
        return Result;
    TRect CalendarRect, PickerRect;
    GetWindowRect(Calendar->Handle(), CalendarRect);
    GetWindowRect(Picker->Handle(), PickerRect);
    if (!PtInRect(CalendarRect, Mouse->pt) && !PtInRect(PickerRect, Mouse->pt))
        PostMessage(Picker->Handle(), CM_CANCELMODE, 0, 0);
    return Result;
}

} // namespace

bool DateTimePickerMouseHookInstalled()
{
    return CalendarHook != 0;
}

void TwwDBCustomDateTimePicker::RemoveSharedMouseHook()
{
    if (CalendarHook != 0) {
        UnhookWindowsHookEx(CalendarHook);
        CalendarHook = 0;
    }
}

bool TwwDBCustomDateTimePicker::IsDroppedDown() const
{
    return FCalendar != nullptr && FCalendar->Visible();
}

bool TwwDBCustomDateTimePicker::StartFieldEdit()
{
    if (BoundField() == nullptr)
        return true;
    return FDataLink->Edit();
}

TDateTime TwwDBCustomDateTimePicker::StartingValue() const
{
    const TDateTime Today = ::Date();
    if (Today > std::trunc(EffectiveMaxDate()))
        return std::trunc(EffectiveMaxDate());
    if (Today < std::trunc(EffectiveMinDate()))
        return std::trunc(EffectiveMinDate());
    if (FAutoFillDateAndTime && !(ShowsNoTime() || UsesDefaultFormat()))
        return ::Now();
    return Today;
}

void TwwDBCustomDateTimePicker::DropDown()
{
    if (IsDroppedDown() || UnboundWithSource() || IsTimeOnly())
        return;
    if (!CanEdit()) {
        if (HandleAllocated())
            HideCaret(Handle());
        TCustomEdit::SetReadOnly(true);
        return;
    }
    TCustomEdit::SetReadOnly(false);
    FDropDownValue = FDateTime;
    CommitTyping();
    FTypingPending = false;
    if (HandleAllocated())
        HideCaret(Handle());

    if (FCalendar == nullptr) {
        FCalendar = new TwwPopupCalendar(this, this);
        FCalendar->SetVisible(false);
        FCalendar->SetParent(this);
    }
    FCalendar->SetBorderStyle(bsSingle);
    FCalendar->SetCalColors(FCalendarAttributes->Colors());
    FCalendar->OnCalcBoldDay = OnCalcBoldDay;
    FCalendar->SetOptions(FCalendarAttributes->Options());
    FCalendar->SetMaxDate(EffectiveMaxDate());
    FCalendar->SetMinDate(EffectiveMinDate());
    FCalendar->Font()->Assign(FCalendarAttributes->Font());
    FCalendar->SetPopupYearOptions(FCalendarAttributes->PopupYearOptions());
    FCalendar->SetFirstDayOfWeek(FCalendarAttributes->FirstDayOfWeek());
    FCalendar->HandleNeeded();

    if (Text().empty() || FDateTime == 0) {
        StartFieldEdit();
        SetModifiedState(true);
        if (Text().empty())
            FDateTime = StartingValue();
    }
    SetText(FormatValue(FDateTime));
    FCalendar->ApplyDate(FDateTime);
    SetSelStart(0);
    SetSelLength(0);
    if (OnDropDown)
        OnDropDown(this);
    FSavedShowHint = ShowHint();
    SetShowHint(false);
    FCalendar->AdjustToMinimumSize();
    PlaceCalendar();
    if (CalendarHook == 0)
        CalendarHook = SetWindowsHookEx(WH_MOUSE, CalendarMouseHook);
}

void TwwDBCustomDateTimePicker::PlaceCalendar()
{
    const TPoint Origin = Parent() != nullptr ? Parent()->ClientToScreen(TPoint{Left(), Top()})
                                              : TPoint{Left(), Top()};
    const int Bottom = Origin.Y + Height() - (BorderStyle() == bsNone ? 0 : 1);
    TRect Work;
    wwcommon::GetDesktopWorkArea(Work);
    const int CalWidth = FCalendar->Width();
    const int CalHeight = FCalendar->Height();
    int Y = Bottom;
    if (Y + CalHeight > Work.Bottom && Origin.Y - CalHeight > 0)
        Y = Origin.Y - CalHeight;
    const int B = DefaultComboButtonWidth();
    const int ScreenRight = Screen != nullptr ? Screen->Width() : Work.Right;
    const int RightEdge = Origin.X + Width() - CalWidth - 1;
    int X = Origin.X;
    switch (FCalendarAttributes->Alignment()) {
    case wwdtaLeft:
        if (X + CalWidth > ScreenRight)
            X = RightEdge;
        break;
    case wwdtaRight:
        X = Origin.X + Width() - B - CalWidth - 1;
        if (X + CalWidth > ScreenRight)
            X = RightEdge;
        break;
    case wwdtaCenter:
        X = Origin.X + static_cast<int>(std::trunc((Width() - CalWidth - B - 1) / 2.0));
        if (X + CalWidth > ScreenRight)
            X = RightEdge;
        break;
    }
    X = std::max(0, X);
    SetWindowPos(FCalendar->Handle(), HWND_TOPMOST, X + 1, Y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    FCalendar->SetVisible(true);
}

void TwwDBCustomDateTimePicker::CloseUp(bool Accept)
{
    if (FClosing)
        return;
    FClosing = true;
    try {
        if (FCalendar != nullptr && FCalendar->Visible()) {
            if (const HWND Capture = GetCapture(); Capture != 0)
                SendMessage(Capture, WM_CANCELMODE, 0, 0);
            TDateTime Taken = 0;
            std::string TakenText;
            if (Accept) {
                Taken = FCalendar->Date();
                TakenText = DisplayText(Taken);
            }
            SetWindowPos(FCalendar->Handle(), 0, 0, 0, 0, 0,
                         SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
            FCalendar->SetVisible(false);
            if (Accept) {
                TField* F = BoundField();
                const std::string FieldText =
                    F != nullptr ? DisplayText(F->IsNull() ? 0 : F->AsDateTime()) : std::string();
                if ((F == nullptr || TakenText != FieldText) && CanAcceptCalendarValue()) {
                    if (!TakenText.empty())
                        SetDate(Taken);
                    else
                        SetText("");
                    SetModifiedState(true);
                }
            } else {
                FDateTime = 0;
                SetDateTime(FDropDownValue);
            }
            if (OnCloseUp)
                OnCloseUp(this);
            SetShowHint(FSavedShowHint);
            if (HandleAllocated() && Focused()) {
                ShowCaret(Handle());
                HideCaret(Handle());
            }
            Invalidate();
            SelectCurrentPart();
            SelectAll();
        }
    } catch (...) {
        FClosing = false;
        RemoveSharedMouseHook();
        throw;
    }
    FClosing = false;
    RemoveSharedMouseHook();
}

void TwwDBCustomDateTimePicker::CalendarDateChanged(TDateTime Value)
{
    if (!CanEdit())
        return;
    StartFieldEdit();
    SetModifiedState(true);
    FSettingFromCalendar = true;
    try {
        SetDate(Value);
    } catch (...) {
        FSettingFromCalendar = false;
        throw;
    }
    FSettingFromCalendar = false;
}

void TwwDBCustomDateTimePicker::CalendarDayPicked()
{
    CloseUp(true);
}

void TwwDBCustomDateTimePicker::ButtonClick()
{
    RepaintButton();
    if (IsDroppedDown()) {
        CloseUp(true);
        return;
    }
    FNoSelectAll = true;
    if (!Focused() && CanFocus())
        SetFocus();
    FNoSelectAll = false;
    if (Focused())
        DropDown();
}

void TwwDBCustomDateTimePicker::CMCancelMode(TMessage& Message)
{
    auto* Sender = reinterpret_cast<TControl*>(Message.LParam);
    if (Sender != FCalendar && Sender != FButton)
        CloseUp(true);
    else
        CommitTyping();
}

bool TwwDBCustomDateTimePicker::HandleComboKeys(Word& Key, TShiftState Shift)
{
    const bool Alt = Shift.Contains(ssAlt);
    if ((Key == VK_F4 && !Alt) || (Alt && (Key == VK_DOWN || Key == VK_UP))) {
        if (IsDroppedDown())
            CloseUp(true);
        else
            DropDown();
        Key = 0;
        return true;
    }
    if ((Key == VK_RETURN || Key == VK_ESCAPE) && !Alt && IsDroppedDown()) {
        CloseUp(Key == VK_RETURN);
        FEscapeClosedCalendar = Key == VK_ESCAPE;
        Key = 0;
        return true;
    }
    return false;
}
