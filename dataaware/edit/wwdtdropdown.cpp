// dataaware/edit/wwdtdropdown.cpp: the picker's drop-down calendar, its closing, the
// combination keys and the one mouse hook the pickers share.
#include "dataaware/edit/wwdtdropdown.h"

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

// Shared by every picker in the process; 0 means no hook is installed. DropDown installs it only
// while it is 0, and every CloseUp removes it, so at most one hook exists at a time.
HHOOK CalendarHook = 0;

// Runs for each mouse event in the thread. On a left press, client or non-client, while the
// focused control is a dropped-down picker, it posts CM_CANCELMODE to that picker if the point
// lies outside both the calendar's and the picker's window rectangles. Because the message is
// posted, the close runs only after the hook has returned.
LRESULT CalendarMouseHook(int Code, WPARAM WParam, LPARAM LParam)
{
    // The chain is called before any test, so every path returns the next hook's result unchanged.
    const LRESULT Result = CallNextHookEx(CalendarHook, Code, WParam, LParam);
    const auto* Mouse = reinterpret_cast<const TMouseHookStruct*>(LParam);
    if (Code != HC_ACTION || Mouse == nullptr ||
        (WParam != WM_LBUTTONDOWN && WParam != WM_NCLBUTTONDOWN) || Screen == nullptr)
        return Result;
    // Only the active control is examined, so a dropped-down picker that has lost the focus is not
    // closed from here.
    auto* Picker = dynamic_cast<TwwDBCustomDateTimePicker*>(Screen->ActiveControl());
    if (Picker == nullptr || !Picker->IsDroppedDown() || !Picker->HandleAllocated())
        return Result;
    TwwPopupCalendar* Calendar = Picker->Calendar();
    // While the calendar's popup menu is showing, presses are ignored, so a press on that menu
    // does not close the calendar even if it falls outside the calendar's rectangle.
    if (Calendar == nullptr || !Calendar->HandleAllocated() || Calendar->IsPopupMenuShowing())
        return Result;
    TRect CalendarRect, PickerRect;
    GetWindowRect(Calendar->Handle(), CalendarRect);
    GetWindowRect(Picker->Handle(), PickerRect);
    // A press anywhere on the picker, its button included, leaves the calendar open; the button
    // toggles it through ButtonClick instead.
    if (!PtInRect(CalendarRect, Mouse->pt) && !PtInRect(PickerRect, Mouse->pt))
        PostMessage(Picker->Handle(), CM_CANCELMODE, 0, 0);
    return Result;
}

} // namespace

bool DateTimePickerMouseHookInstalled()
{
    return CalendarHook != 0;
}

// Does nothing when no hook is installed. Resetting the handle to 0 lets the next DropDown install
// a fresh hook.
void TwwDTDropDown::RemoveSharedMouseHook()
{
    if (CalendarHook != 0) {
        UnhookWindowsHookEx(CalendarHook);
        CalendarHook = 0;
    }
}

// A calendar that exists but is hidden counts as closed, both before PlaceCalendar shows it and
// after CloseUp hides it.
bool TwwDTDropDown::IsDroppedDown() const
{
    return FCalendar != nullptr && FCalendar->Visible();
}

// Clears the pointer when the freed component is the calendar, so later calls see no calendar
// instead of a freed one.
void TwwDTDropDown::Forget(const TComponent* AComponent)
{
    if (AComponent == FCalendar)
        FCalendar = nullptr;
}

void TwwDTDropDown::FreeCalendar()
{
    if (FCalendar != nullptr) {
        delete FCalendar;
        FCalendar = nullptr;
    }
}

// The value an empty picker gets on dropping down. Today is pinned to the limits' days: with Max
// 45000.75 and today 45100 the result is 45000, the start of the last allowed day. Only within the
// limits can the time of day be kept, and only when auto-fill is on and the format is neither
// date-only nor the default one.
TDateTime TwwDTDropDown::StartingValue() const
{
    const TDateTime Today = ::Date();
    const TDateTime Max = FPicker.EffectiveMaxDate();
    const TDateTime Min = FPicker.EffectiveMinDate();
    if (Today > std::trunc(Max))
        return std::trunc(Max);
    if (Today < std::trunc(Min))
        return std::trunc(Min);
    if (FPicker.AutoFillDateAndTime() && !(FPicker.ShowsNoTime() || FPicker.UsesDefaultFormat()))
        return ::Now();
    return Today;
}

void TwwDTDropDown::DropDown()
{
    TwwDBCustomDateTimePicker& P = FPicker;
    if (IsDroppedDown() || P.UnboundWithSource() || P.IsTimeOnly())
        return;
    if (!P.CanEdit()) {
        if (P.HandleAllocated())
            HideCaret(P.Handle());
        P.SetEditReadOnly(true);
        return;
    }
    P.BindingPart().RefuseStoredValue();
    P.SetEditReadOnly(false);
    // Taken before CommitTyping, so a cancelled close restores the value as it was before any
    // pending typing was committed.
    FDropDownValue = P.DateTime();
    P.CommitTyping();
    P.EndTyping();
    if (P.HandleAllocated())
        HideCaret(P.Handle());

    // The calendar must exist before ApplyDate feeds it the picker's date.
    SetUpCalendar();
    // Both an empty text and a zero value start a field edit and mark the picker modified, but
    // only an empty text is filled with StartingValue; a zero value with text stays zero.
    if (P.Text().empty() || P.DateTime() == 0) {
        P.StartFieldEdit();
        P.SetModifiedState(true);
        if (P.Text().empty())
            P.StoreValue(StartingValue());
    }
    // Rewrites the text from the value, so that the edit and the calendar show the same date.
    P.SetText(P.FormatValue(P.DateTime()));
    FCalendar->ApplyDate(P.DateTime());
    P.SetSelStart(0);
    P.SetSelLength(0);
    if (P.OnDropDown)
        P.OnDropDown(&P);
    // The hint stays off while the calendar is open; CloseUp puts back the saved setting.
    FSavedShowHint = P.ShowHint();
    P.SetShowHint(false);
    // The calendar's size must be settled before PlaceCalendar reads its width and height.
    FCalendar->AdjustToMinimumSize();
    PlaceCalendar();
    if (CalendarHook == 0)
        CalendarHook = SetWindowsHookEx(WH_MOUSE, CalendarMouseHook);
}

// The calendar is made once, owned and parented by the picker. Every drop-down reapplies the
// colours, options, limits, font and first weekday, so changes made since the last drop-down take
// effect. HandleNeeded gives it a window before sizing and SetWindowPos use its handle.
void TwwDTDropDown::SetUpCalendar()
{
    TwwDBCustomDateTimePicker& P = FPicker;
    const TwwCalendarOptions* Options = P.CalendarAttributes();
    if (FCalendar == nullptr) {
        FCalendar = new TwwPopupCalendar(&P, &P);
        // Made hidden so that it appears only once PlaceCalendar has positioned it.
        FCalendar->SetVisible(false);
        FCalendar->SetParent(&P);
    }
    FCalendar->SetBorderStyle(bsSingle);
    FCalendar->SetCalColors(Options->Colors());
    FCalendar->OnCalcBoldDay = P.OnCalcBoldDay;
    FCalendar->SetOptions(Options->Options());
    FCalendar->SetMaxDate(P.EffectiveMaxDate());
    FCalendar->SetMinDate(P.EffectiveMinDate());
    FCalendar->Font()->Assign(Options->Font());
    FCalendar->SetPopupYearOptions(Options->PopupYearOptions());
    FCalendar->SetFirstDayOfWeek(Options->FirstDayOfWeek());
    FCalendar->HandleNeeded();
}

TPoint TwwDTDropDown::Placement(const TPlacementIn& In)
{
    // With a border, the calendar overlaps the picker's bottom line: Origin.Y 200 and Height 21
    // give Bottom 220; with bsNone it is 221.
    const int Bottom = In.Origin.Y + In.Height - (In.NoBorder ? 0 : 1);
    int Y = Bottom;
    // It moves above only when it would pass the work area's bottom and there is room above:
    // Bottom 220, CalHeight 160, WorkBottom 300 give 380 > 300 and 200 - 160 = 40 > 0, so Y is 40.
    // Otherwise it stays below, even if clipped.
    if (Y + In.CalHeight > In.WorkBottom && In.Origin.Y - In.CalHeight > 0)
        Y = In.Origin.Y - In.CalHeight;
    const int RightEdge = In.Origin.X + In.Width - In.CalWidth - 1;
    int X = In.Origin.X;
    switch (In.Alignment) {
    case wwdtaLeft:
        break;
    case wwdtaRight:
        // Right alignment keeps the button's width clear: Origin.X 100, Width 120, ButtonWidth 17
        // and CalWidth 180 give 100 + 120 - 17 - 180 - 1 = 22.
        X = In.Origin.X + In.Width - In.ButtonWidth - In.CalWidth - 1;
        break;
    case wwdtaCenter:
        // trunc rounds toward zero, so a negative half moves right: with the numbers above, (120 -
        // 180 - 17 - 1) / 2 = -39 and X is 61; -77 would give -38.
        X = In.Origin.X +
            static_cast<int>(std::trunc((In.Width - In.CalWidth - In.ButtonWidth - 1) / 2.0));
        break;
    }
    // When it would pass the screen's right edge, the calendar's right side is lined up with the
    // picker's right side instead: 100 + 120 - 180 - 1 = 39.
    if (X + In.CalWidth > In.ScreenRight)
        X = RightEdge;
    // Only X is kept at 0 or more; Y can be anything Placement chose.
    return TPoint{std::max(0, X), Y};
}

void TwwDTDropDown::PlaceCalendar()
{
    TwwDBCustomDateTimePicker& P = FPicker;
    TPlacementIn In;
    // A picker without a parent uses its own Left and Top as screen coordinates.
    In.Origin = P.Parent() != nullptr ? P.Parent()->ClientToScreen(TPoint{P.Left(), P.Top()})
                                      : TPoint{P.Left(), P.Top()};
    In.Width = P.Width();
    In.Height = P.Height();
    In.NoBorder = P.BorderStyle() == bsNone;
    TRect Work;
    wwcommon::GetDesktopWorkArea(Work);
    In.CalWidth = FCalendar->Width();
    In.CalHeight = FCalendar->Height();
    In.WorkBottom = Work.Bottom;
    In.ScreenRight = Screen != nullptr ? Screen->Width() : Work.Right;
    In.ButtonWidth = DefaultComboButtonWidth();
    In.Alignment = P.CalendarAttributes()->Alignment();
    const TPoint At = Placement(In);
    // Shown topmost without activation, so the focus and caret state stay with the picker; the
    // one-pixel shift on X is applied here, after Placement.
    SetWindowPos(FCalendar->Handle(), HWND_TOPMOST, At.X + 1, At.Y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    FCalendar->SetVisible(true);
}

void TwwDTDropDown::CloseUp(bool Accept)
{
    // FClosing turns a nested CloseUp, reached from the steps below, into a no-op while this one
    // runs.
    if (FClosing)
        return;
    FClosing = true;
    TwwDBCustomDateTimePicker& P = FPicker;
    try {
        if (FCalendar != nullptr && FCalendar->Visible()) {
            // A window holding the mouse capture is told to cancel before the calendar is hidden.
            if (const HWND Capture = GetCapture(); Capture != 0)
                SendMessage(Capture, WM_CANCELMODE, 0, 0);
            TDateTime Taken = 0;
            std::string TakenText;
            // The date and its display text are read while the calendar is still shown.
            if (Accept) {
                Taken = FCalendar->Date();
                TakenText = P.DisplayText(Taken);
            }
            SetWindowPos(FCalendar->Handle(), 0, 0, 0, 0, 0,
                         SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
            FCalendar->SetVisible(false);
            if (Accept) {
                TField* F = P.Field();
                const std::string FieldText = P.BindingPart().FieldText();
                // An accepted date is written only when there is no field or its display text
                // differs from the field's text, and the picker can accept it, so choosing the
                // date already stored does not mark the picker modified. An empty display text
                // clears the picker instead.
                if ((F == nullptr || TakenText != FieldText) && P.CanAcceptCalendarValue()) {
                    if (!TakenText.empty()) {
                        P.SetDate(Taken);
                        P.KeysPart().DateChosen();
                    } else
                        P.SetText("");
                    P.SetModifiedState(true);
                }
            } else {
                // A cancelled close resets the stored value to 0 and then puts back the value
                // saved by DropDown.
                P.StoreValue(0);
                P.SetDateTime(FDropDownValue);
            }
            if (P.OnCloseUp)
                P.OnCloseUp(&P);
            P.SetShowHint(FSavedShowHint);
            if (P.HandleAllocated() && P.Focused()) {
                ShowCaret(P.Handle());
                HideCaret(P.Handle());
            }
            P.Invalidate();
            P.SelectCurrentPart();
            P.SelectAll();
        }
    } catch (...) {
        FClosing = false;
        RemoveSharedMouseHook();
        throw;
    }
    FClosing = false;
    RemoveSharedMouseHook();
}

void TwwDTDropDown::CalendarDateChanged(TDateTime Value)
{
    if (!FPicker.CanEdit())
        return;
    FPicker.StartFieldEdit();
    FPicker.SetModifiedState(true);
    // The flag is true only while SetDate and DateChosen run, and SettingFromCalendar reports it;
    // it is cleared again even when one of them throws.
    FSettingFromCalendar = true;
    try {
        FPicker.SetDate(Value);
        FPicker.KeysPart().DateChosen();
    } catch (...) {
        FSettingFromCalendar = false;
        throw;
    }
    FSettingFromCalendar = false;
}

void TwwDTDropDown::ButtonClick()
{
    // When the calendar is open the click closes it and keeps its date. Otherwise the picker is
    // focused with FNoSelectAll set, so EnteringFromButton is true during SetFocus, and it drops
    // down only if the focus actually arrived.
    FPicker.RepaintButton();
    if (IsDroppedDown()) {
        FPicker.CloseUp(true);
        return;
    }
    FNoSelectAll = true;
    if (!FPicker.Focused() && FPicker.CanFocus())
        FPicker.SetFocus();
    FNoSelectAll = false;
    if (FPicker.Focused())
        FPicker.DropDown();
}

void TwwDTDropDown::CancelMode(const void* Sender)
{
    // The sender is compared by address; any sender other than the calendar and the button closes
    // with Accept true, so the calendar's date is kept.
    if (Sender != static_cast<const void*>(FCalendar) &&
        Sender != static_cast<const void*>(FPicker.Button()))
        FPicker.CloseUp(true);
    else
        FPicker.CommitTyping();
}

bool TwwDTDropDown::TakeEscapeMark()
{
    // Reading clears the mark, so one Escape is reported once.
    const bool Mark = FEscapeClosedCalendar;
    FEscapeClosedCalendar = false;
    return Mark;
}

bool TwwDTDropDown::HandleComboKeys(Word& Key, TShiftState Shift)
{
    const bool Alt = Shift.Contains(ssAlt);
    // F4 without Alt, Alt+Down and Alt+Up toggle the calendar; Key is set to 0 so the key goes no
    // further.
    if ((Key == VK_F4 && !Alt) || (Alt && (Key == VK_DOWN || Key == VK_UP))) {
        if (FPicker.IsDroppedDown())
            FPicker.CloseUp(true);
        else
            FPicker.DropDown();
        Key = 0;
        return true;
    }
    if ((Key == VK_RETURN || Key == VK_ESCAPE) && !Alt && FPicker.IsDroppedDown()) {
        FPicker.CloseUp(Key == VK_RETURN);
        // Set after CloseUp returns, and only by Enter or Escape while the calendar is open.
        FEscapeClosedCalendar = Key == VK_ESCAPE;
        Key = 0;
        return true;
    }
    return false;
}

void TwwDTDropDown::PassKeyToCalendar(Word Key)
{
    if (FCalendar == nullptr || !FCalendar->HandleAllocated())
        return;
    // SendMessage returns after the calendar has handled the key, so the date read back below
    // already reflects it. Without edit rights the calendar moves but the picker keeps its value.
    SendMessage(FCalendar->Handle(), WM_KEYDOWN, Key, 0);
    if (FPicker.CanEdit()) {
        FPicker.StartFieldEdit();
        FPicker.SetModifiedState(true);
        FPicker.SetDate(FCalendar->Date());
    }
}
