/*
 * Implements the date-time picker window itself. Each window's TDateTimePickWindow state is kept
 * in the ControlWindows registry and dropped at WM_NCDESTROY. Handle lets TFrameMessages answer
 * first and then dispatches to one handler per message. Keys, characters and clicks work on the
 * TDateTimeFields editor, and each result passes through Edited, which repaints and sends
 * DTN_DATETIMECHANGE only when the value changed. The DTM_ messages read or set the value, range,
 * format and the calendar's colors and font, and they forward to the calendar window when it
 * exists. Layout is measured anew on each call, so painting, hit testing and the exported
 * rectangle functions use the same rectangles.
 */
#include "platform/stdctrls/datetimepickwindow.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/rtl/clock.h"
#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/controlwindow.h"
#include "platform/stdctrls/datetimepickstate.h"
#include "platform/stdctrls/dropdownplace.h"
#include "platform/stdctrls/monthcalwindow.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/timers.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cstring>

namespace {

// Timer id for the held up-down button; the delays are in milliseconds.
constexpr std::uintptr_t SpinTimer = 1;
constexpr UINT SpinDelay = 500;  // before a held up-down button repeats
constexpr UINT SpinRepeat = 100; // between the repeats
// Size of the check box in pixels; TextLeft is the left margin used before the first field when no
// check box is shown.
constexpr int CheckSize = 13;
constexpr int TextLeft = 2;

} // namespace

TDateTimePickWindow* FindDateTimePick(HWND Wnd)
{
    return ControlWindows<TDateTimePickWindow>().Find(Wnd);
}

TDateTimePickWindow::TDateTimePickWindow(HWND AWnd)
    : Wnd(AWnd),
      Font(std::make_unique<TFont>()), CalColors{clWindow,      clWindowText, clActiveCaption,
                                                 clCaptionText, clWindow,     clGrayText}
{
}

// ---- format and text

std::string TDateTimePickWindow::StyleFormat() const
{
    const DWORD S = Style();
    // The time-format flag is tested as a whole mask, so a style that has only some of its bits is
    // not read as a time format.
    if ((S & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
        return DateTimePickFormatFromLocale(FormatSettings.LongTimeFormat);
    if (S & DTS_LONGDATEFORMAT)
        return DateTimePickFormatFromLocale(FormatSettings.LongDateFormat);
    return DateTimePickFormatFromLocale(FormatSettings.ShortDateFormat);
}

std::string TDateTimePickWindow::WholeText() const
{
    // The same text the fields paint, including pending digits as padded by Text.
    std::string Text;
    for (std::size_t I = 0; I < Fields.Fields().size(); ++I)
        Text += Fields.Text(static_cast<int>(I), FormatSettings);
    return Text;
}

// ---- layout

TRect TDateTimePickWindow::ButtonRect() const
{
    TRect R;
    GetClientRect(Wnd, R);
    // A strip as wide as a vertical scroll bar at the right edge; the max keeps its left edge at 0
    // or more in a very narrow window.
    return Rect(std::max(0, R.Right - GetSystemMetrics(SM_CXVSCROLL)), 0, R.Right, R.Bottom);
}

TRect TDateTimePickWindow::CheckRect() const
{
    // An empty rectangle without DTS_SHOWNONE, so point tests against it fail.
    if (!ShowNone())
        return Rect(0, 0, 0, 0);
    TRect R;
    GetClientRect(Wnd, R);
    const int Top = (R.Height() - CheckSize) / 2;
    return Rect(TextLeft, Top, TextLeft + CheckSize, Top + CheckSize);
}

std::vector<TRect> TDateTimePickWindow::FieldRects() const
{
    // Measures on a 1×1 raster device with the control's font, so layout can be computed outside
    // painting. Fields sit side by side, each as wide as its current text, so typing can move the
    // fields after it.
    TRasterDevice Device(1, 1);
    TCanvas Canvas(&Device);
    Canvas.SetFont(Font.get());
    TRect R;
    GetClientRect(Wnd, R);
    std::vector<TRect> Rects;
    int X = ShowNone() ? CheckRect().Right + 3 : TextLeft;
    const int H = Canvas.TextHeight("0");
    const int Y = (R.Height() - H) / 2;
    for (std::size_t I = 0; I < Fields.Fields().size(); ++I) {
        const int W = Canvas.TextWidth(Fields.Text(static_cast<int>(I), FormatSettings));
        Rects.push_back(Rect(X, Y, X + W, Y + H));
        X += W;
    }
    return Rects;
}

// Returns the field under the point or else the horizontally nearest editable field, with the
// earlier field winning a tie. Returns -1 only when every field is a literal.
int TDateTimePickWindow::FieldAt(int X, int Y) const
{
    const std::vector<TRect> Rects = FieldRects();
    int Best = -1;
    int BestDistance = 0;
    for (std::size_t I = 0; I < Rects.size(); ++I) {
        if (Fields.Fields()[I].Kind == dfkLiteral)
            continue;
        const TRect& F = Rects[I];
        if (PtInRect(F, TPoint{X, Y}))
            return static_cast<int>(I);
        // Elsewhere (a separator, the margins) the nearest field counts.
        const int D = X < F.Left ? F.Left - X : X - F.Right;
        if (Best < 0 || D < BestDistance) {
            Best = static_cast<int>(I);
            BestDistance = D;
        }
    }
    return Best;
}

// ---- changes

void TDateTimePickWindow::NotifyChange() const
{
    NMDATETIMECHANGE Change;
    // The flag reports the check box state, while st always carries the stored value.
    Change.dwFlags = None ? GDT_NONE : GDT_VALID;
    Change.st = Fields.Value();
    SendNotify(Wnd, DTN_DATETIMECHANGE, Change.nmhdr);
}

void TDateTimePickWindow::Edited(bool ValueChanged)
{
    // Repaints on every edit, since moving the current field or typing a pending digit changes the
    // drawing without changing the value.
    Changed();
    if (ValueChanged)
        NotifyChange();
}

void TDateTimePickWindow::SetChecked(bool Value)
{
    // A call that matches the current state does nothing and sends no notification;
    // SetChecked(None) toggles the box.
    if (None == !Value)
        return;
    None = !Value;
    Changed();
    NotifyChange();
}

// ---- keys and the mouse

LRESULT TDateTimePickWindow::KeyDown(WPARAM Key)
{
    // While the calendar is open, Escape closes it and discards the choice, and Enter or F4 closes
    // it and keeps the choice. Other keys go to the calendar and are not used for editing.
    if (Dropped) {
        switch (Key) {
        case VK_ESCAPE:
            CloseUp(false);
            return 0;
        case VK_RETURN:
        case VK_F4:
            CloseUp(true);
            return 0;
        default:
            if (Cal != 0) // the calendar takes the arrows and Page keys
                SendMessage(Cal, WM_KEYDOWN, Key, 0);
            return 0;
        }
    }
    if (Parsing) {
        UserStringKey(Key);
        return 0;
    }
    if (Key == VK_F2 && (Style() & DTS_APPCANPARSE) != 0) {
        StartUserString();
        return 0;
    }
    // With the box cleared, editing keys do nothing and only F4 still opens the calendar.
    if (None && Key != VK_F4)
        return 0;
    switch (Key) {
    case VK_LEFT:
        Edited(Fields.Move(-1));
        break;
    case VK_RIGHT:
        Edited(Fields.Move(1));
        break;
    case VK_UP:
        Edited(Fields.Step(1));
        break;
    case VK_DOWN:
        Edited(Fields.Step(-1));
        break;
    case VK_HOME:
        Edited(Fields.Extreme(false));
        break;
    case VK_END:
        Edited(Fields.Extreme(true));
        break;
    case VK_F4:
        DropDown();
        break;
    default:
        break;
    }
    return 0;
}

LRESULT TDateTimePickWindow::MouseDown(int X, int Y)
{
    // Takes focus first so that the current field shows as highlighted; text typed in
    // DTS_APPCANPARSE mode is accepted before the click is handled.
    if (GetFocus() != Wnd)
        SetFocus(Wnd);
    EndUserString(true);
    const TPoint P{X, Y};
    if (ShowNone() && PtInRect(CheckRect(), P)) {
        // Pending digits are committed and reported before the box toggles, so the change
        // notification carries the committed value.
        Edited(Fields.Commit());
        SetChecked(None);
        return 0;
    }
    const TRect B = ButtonRect();
    if (PtInRect(B, P)) {
        if (UpDown()) {
            if (None)
                return 0;
            // The upper half steps up and the lower half steps down. Capture keeps the button-up
            // coming to this window even when the mouse leaves it, and the timer starts with the
            // longer delay.
            Spin = Y < B.Top + B.Height() / 2 ? 1 : -1;
            Edited(Fields.Step(Spin));
            SetCapture(Wnd);
            SetTimer(Wnd, SpinTimer, SpinDelay);
        } else if (Dropped) {
            CloseUp(false);
        } else {
            // ButtonDown only affects drawing: the drop-down button shows as pushed while the
            // calendar is open.
            ButtonDown = true;
            DropDown();
        }
        return 0;
    }
    const int Field = FieldAt(X, Y);
    if (Field >= 0 && !None) {
        // The commit result is taken before SetCurrent, whose own commit then finds nothing
        // pending.
        const bool Changed = Fields.Commit();
        Fields.SetCurrent(Field);
        Edited(Changed);
    }
    return 0;
}

void TDateTimePickWindow::StopSpin()
{
    // Returns at once when no button is held; capture is released only when this window holds it,
    // and the repaint clears the pushed look.
    if (Spin == 0)
        return;
    Spin = 0;
    KillTimer(Wnd, SpinTimer);
    if (GetCapture() == Wnd)
        ReleaseCapture();
    Changed();
}

// ---- drawing

void TDateTimePickWindow::Paint(HDC DC)
{
    const bool Enabled = IsWindowEnabled(Wnd);
    TRect R;
    GetClientRect(Wnd, R);
    DC->SetFont(Font.get());
    DC->Brush()->SetStyle(bsSolid);
    // Disabled controls get the button-face background and gray text, whatever colors are set.
    DC->Brush()->SetColor(Enabled ? Back : clBtnFace);
    DC->FillRect(R);
    if (ShowNone())
        DC->DrawFrameControl(CheckRect(), DFC_BUTTON,
                             DFCS_BUTTONCHECK | (None ? 0u : UINT(DFCS_CHECKED)) |
                                 (Enabled ? 0u : UINT(DFCS_INACTIVE)));
    const TRect B = ButtonRect();
    const std::vector<TRect> Rects = FieldRects();
    // Fields are clipped at the button's left edge so that long text never paints over it.
    const TRect Clip = Rect(R.Left, R.Top, B.Left, R.Bottom);
    // While free text is typed, the typed string and a caret line replace the fields.
    if (Parsing) {
        // The typed text with the caret after it.
        const int X = ShowNone() ? CheckRect().Right + 3 : TextLeft;
        const int H = DC->TextHeight("0");
        const int Y = (R.Height() - H) / 2;
        DC->Brush()->SetColor(Back);
        DC->Font()->SetColor(Fore);
        DC->TextRect(Clip, X, Y, UserText);
        const int CaretX = std::min(Clip.Right - 1, X + DC->TextWidth(UserText));
        DC->Pen()->SetColor(Fore);
        DC->MoveTo(CaretX, Y);
        DC->LineTo(CaretX, Y + H);
    }
    for (std::size_t I = 0; I < Rects.size() && !Parsing; ++I) {
        // Only the current field is highlighted, and only when the control has focus, is enabled
        // and has its box checked.
        const bool Current = Focused && !None && Enabled && static_cast<int>(I) == Fields.Current();
        DC->Brush()->SetColor(Current ? clHighlight : Enabled ? Back : clBtnFace);
        DC->Font()->SetColor(!Enabled || None ? clGrayText : Current ? clHighlightText : Fore);
        TRect Cell = Rects[I];
        Cell.Right = std::min(Cell.Right, Clip.Right);
        // A field lying wholly under the button is skipped; a partly hidden one is cut at the clip
        // edge.
        if (Cell.Right > Cell.Left)
            DC->TextRect(Cell, Rects[I].Left, Rects[I].Top,
                         Fields.Text(static_cast<int>(I), FormatSettings));
    }
    if (UpDown()) {
        const int Half = B.Top + B.Height() / 2;
        DC->DrawFrameControl(Rect(B.Left, B.Top, B.Right, Half), DFC_SCROLL,
                             DFCS_SCROLLUP | (Spin > 0 ? UINT(DFCS_PUSHED) : 0u) |
                                 (Enabled ? 0u : UINT(DFCS_INACTIVE)));
        DC->DrawFrameControl(Rect(B.Left, Half, B.Right, B.Bottom), DFC_SCROLL,
                             DFCS_SCROLLDOWN | (Spin < 0 ? UINT(DFCS_PUSHED) : 0u) |
                                 (Enabled ? 0u : UINT(DFCS_INACTIVE)));
    } else {
        DC->DrawFrameControl(B, DFC_SCROLL,
                             DFCS_SCROLLCOMBOBOX |
                                 (ButtonDown && Dropped ? UINT(DFCS_PUSHED) : 0u) |
                                 (Enabled ? 0u : UINT(DFCS_INACTIVE)));
    }
}

// ---- messages

LRESULT TDateTimePickWindow::WMCreate(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Starts with the style's format and the current time with milliseconds set to 0; no range is
    // set yet, so SetValue keeps it as it is.
    Fields.SetFormat(StyleFormat());
    TSystemTime Today;
    DateTimeToSystemTime(Now(), Today);
    Today.wMilliseconds = 0;
    Fields.SetValue(Today);
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT TDateTimePickWindow::WMDestroy(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Spinning and the drop-down are ended before the window goes, the popup is destroyed if it
    // still exists, and the handles are zeroed so that later messages do not use them.
    Parsing = false;
    StopSpin();
    if (Dropped)
        CloseUp(false);
    if (Popup != 0 && IsWindow(Popup))
        DestroyWindow(Popup);
    Popup = Cal = 0;
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT TDateTimePickWindow::WMEnable(WPARAM Enabled)
{
    // Disabling stops a held button and closes the calendar without taking its date; both enabling
    // and disabling repaint.
    if (Enabled == 0) {
        StopSpin();
        CloseUp(false);
    }
    Changed();
    return 0;
}

LRESULT TDateTimePickWindow::WMSetFont(WPARAM Given)
{
    // WParam is taken as a TFont, whose settings are copied; zero keeps the current font.
    if (Given != 0)
        Font->Assign(reinterpret_cast<const TFont*>(Given));
    Changed();
    return 0;
}

LRESULT TDateTimePickWindow::NotifyFocus(UINT Code) const
{
    NMHDR Header;
    SendNotify(Wnd, Code, Header);
    return 0;
}

LRESULT TDateTimePickWindow::WMSetFocus()
{
    Focused = true;
    Changed();
    return NotifyFocus(NM_SETFOCUS);
}

LRESULT TDateTimePickWindow::WMKillFocus()
{
    // Typed text is accepted and pending digits committed before focus is marked as lost; the
    // calendar is closed without taking its date.
    EndUserString(true);
    Edited(Fields.Commit());
    if (Dropped)
        CloseUp(false);
    StopSpin();
    Focused = false;
    Changed();
    return NotifyFocus(NM_KILLFOCUS);
}

LRESULT TDateTimePickWindow::WMCancelMode()
{
    StopSpin();
    CloseUp(false);
    return 0;
}

LRESULT TDateTimePickWindow::WMCaptureChanged(LPARAM NewCapture)
{
    // Losing capture to another window ends a held up-down button; capture staying here does not.
    if (static_cast<HWND>(NewCapture) != Wnd)
        StopSpin();
    return 0;
}

LRESULT TDateTimePickWindow::WMChar(WPARAM Code)
{
    // Only the low byte is used; Enter, Escape and Tab are ignored here and, while the calendar is
    // open, so is every character.
    const auto C = static_cast<unsigned char>(Code & 0xFF);
    if (Dropped || C == 13 || C == 27 || C == 9)
        return 0;
    if (Parsing) {
        if (C != 8)
            UserStringChar(C);
        return 0;
    }
    // With DTS_SHOWNONE, space toggles the check box instead of going to the fields.
    if (C == ' ' && ShowNone()) {
        SetChecked(None);
        return 0;
    }
    if (!None)
        Edited(Fields.Char(C, FormatSettings));
    return 0;
}

LRESULT TDateTimePickWindow::WMLButtonUp()
{
    StopSpin();
    ButtonDown = false;
    Changed();
    return 0;
}

LRESULT TDateTimePickWindow::WMTimer(WPARAM Timer)
{
    // The first tick comes after SpinDelay; restarting the timer makes every later tick come
    // SpinRepeat apart.
    if (Timer == SpinTimer && Spin != 0) {
        SetTimer(Wnd, SpinTimer, SpinRepeat);
        Edited(Fields.Step(Spin));
    }
    return 0;
}

LRESULT TDateTimePickWindow::DTMGetSystemTime(LPARAM Out) const
{
    // With the box cleared, GDT_NONE is returned and Out is left unwritten; a null Out is allowed.
    if (None)
        return GDT_NONE;
    if (Out != 0)
        *reinterpret_cast<TSystemTime*>(Out) = Fields.Value();
    return GDT_VALID;
}

LRESULT TDateTimePickWindow::DTMSetSystemTime(WPARAM Flag, LPARAM Time)
{
    // GDT_NONE is accepted only with DTS_SHOWNONE. Otherwise the record must pass SetValue, which
    // may also move it into the range. No change notification is sent.
    if (Flag == GDT_NONE) {
        if (!ShowNone())
            return 0;
        None = true;
    } else {
        if (Time == 0 || !Fields.SetValue(*reinterpret_cast<const TSystemTime*>(Time)))
            return 0;
        None = false;
    }
    Changed();
    return 1;
}

LRESULT TDateTimePickWindow::DTMGetRange(LPARAM Out) const
{
    auto* Range = reinterpret_cast<TSystemTime*>(Out);
    if (Range != nullptr) {
        // An unset limit is written as a zeroed record; the returned flags tell which limits are
        // set.
        Range[0] = Fields.HasMin() ? Fields.Min() : TSystemTime{};
        Range[1] = Fields.HasMax() ? Fields.Max() : TSystemTime{};
    }
    return (Fields.HasMin() ? GDTR_MIN : 0u) | (Fields.HasMax() ? GDTR_MAX : 0u);
}

LRESULT TDateTimePickWindow::DTMSetRange(WPARAM WParam, LPARAM LParam)
{
    const auto* Range = reinterpret_cast<const TSystemTime*>(LParam);
    // A null range clears both limits, whatever the flags say.
    const bool HasMin = (WParam & GDTR_MIN) != 0 && Range != nullptr;
    const bool HasMax = (WParam & GDTR_MAX) != 0 && Range != nullptr;
    Fields.SetRange(HasMin, HasMin ? Range[0] : TSystemTime{}, HasMax,
                    HasMax ? Range[1] : TSystemTime{});
    if (Cal != 0)
        SendMessage(Cal, MCM_SETRANGE, WParam, LParam);
    Changed();
    return 1;
}

LRESULT TDateTimePickWindow::DTMSetFormat(LPARAM Format)
{
    // A null format returns to the style's format, and a given one is copied. Either way pending
    // digits are committed and editing restarts at the first field.
    HasCustomFormat = Format != 0;
    CustomFormat = HasCustomFormat ? reinterpret_cast<const char*>(Format) : "";
    Fields.SetFormat(HasCustomFormat ? CustomFormat : StyleFormat());
    Changed();
    return 1;
}

LRESULT TDateTimePickWindow::DTMSetMCColor(WPARAM WParam, LPARAM LParam)
{
    // Valid indexes run from 0 to 5; the old color is returned, or -1 for a bad index. CalColorSet
    // records which colors were set explicitly.
    if (WParam >= CalColors.size())
        return static_cast<LRESULT>(-1);
    const TColor Old = CalColors[WParam];
    CalColors[WParam] = static_cast<TColor>(LParam);
    CalColorSet[WParam] = true;
    if (Cal != 0)
        SendMessage(Cal, MCM_SETCOLOR, WParam, LParam);
    return static_cast<LRESULT>(Old);
}

LRESULT TDateTimePickWindow::DTMGetMCColor(WPARAM Which) const
{
    return Which < CalColors.size() ? static_cast<LRESULT>(CalColors[Which])
                                    : static_cast<LRESULT>(-1);
}

LRESULT TDateTimePickWindow::DTMSetMCFont(WPARAM WParam, LPARAM LParam)
{
    // WParam is taken as a TFont and copied into CalFont; zero leaves the calendar font unchanged.
    if (WParam != 0) {
        if (!CalFont)
            CalFont = std::make_unique<TFont>();
        CalFont->Assign(reinterpret_cast<const TFont*>(WParam));
        if (Cal != 0)
            SendMessage(Cal, WM_SETFONT, WParam, LParam);
    }
    return 0;
}

// ---- the procedure

LRESULT TDateTimePickWindow::Handle(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Frame messages are answered first, and everything they leave goes through the switch.
    if (const std::optional<LRESULT> Answer = TFrameMessages::Answer(*this, Msg, WParam, LParam))
        return *Answer;
    switch (Msg) {
    case WM_GETDLGCODE:
        // All keys are wanted while the calendar is open or text is typed, so that a dialog does
        // not take Enter, Escape or Tab.
        return DLGC_WANTARROWS | DLGC_WANTCHARS |
               (Dropped || Parsing ? UINT(DLGC_WANTALLKEYS) : 0u);
    case WM_SYSKEYDOWN:
        // Only the drop-down style opens the calendar by system key; closing it that way keeps the
        // chosen date.
        return DropDownSysKey(
            Wnd, Msg, WParam, LParam, !UpDown(), Dropped, [this] { DropDown(); },
            [this] { CloseUp(true); });
    case WM_CHAR:
        return WMChar(WParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return MouseDown(GetXLParam(LParam), GetYLParam(LParam));
    case WM_GETTEXT:
        return CopyWindowText(WholeText(), WParam, LParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(WholeText().size());

    case DTM_GETSYSTEMTIME:
        return DTMGetSystemTime(LParam);
    case DTM_SETSYSTEMTIME:
        return DTMSetSystemTime(WParam, LParam);
    case DTM_GETRANGE:
        return DTMGetRange(LParam);
    case DTM_SETRANGE:
        return DTMSetRange(WParam, LParam);
    case DTM_SETFORMAT:
        return DTMSetFormat(LParam);
    case DTM_SETMCCOLOR:
        return DTMSetMCColor(WParam, LParam);
    case DTM_GETMCCOLOR:
        return DTMGetMCColor(WParam);
    case DTM_GETMONTHCAL:
        // The calendar window is returned only while it is dropped down; otherwise 0.
        return Dropped ? static_cast<LRESULT>(Cal) : 0;
    case DTM_SETMCFONT:
        return DTMSetMCFont(WParam, LParam);
    case DTM_GETMCFONT:
        return reinterpret_cast<LRESULT>(CalFont.get());
    default:
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

void RegisterDateTimePickClass()
{
    RegisterControlClass(DateTimePickClassName, CS_DBLCLKS, DateTimePickWndProc);
}

LRESULT DateTimePickWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // The state is erased here, at the last message the window gets; every other message goes to
    // the window's state in the registry.
    if (Msg == WM_NCDESTROY) {
        ControlWindows<TDateTimePickWindow>().Erase(Wnd);
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
    return ControlWindows<TDateTimePickWindow>().Of(Wnd).Handle(Msg, WParam, LParam);
}

void SetDateTimePickColors(HWND Picker, TColor Back, TColor Text)
{
    SetControlWindowColors<TDateTimePickWindow>(Picker, Back, Text);
}

HWND DateTimePickDropDownWindow(HWND Picker)
{
    const TDateTimePickWindow* P = ControlWindows<TDateTimePickWindow>().Find(Picker);
    // Returns 0 for an unknown window or a closed calendar.
    return P != nullptr && P->Dropped ? P->Popup : 0;
}

int DateTimePickFieldAt(HWND Picker, int X, int Y)
{
    return ControlWindows<TDateTimePickWindow>().Of(Picker).FieldAt(X, Y);
}

TRect DateTimePickFieldRect(HWND Picker, int Index)
{
    // An out-of-range index gives an empty rectangle.
    const std::vector<TRect> Rects = ControlWindows<TDateTimePickWindow>().Of(Picker).FieldRects();
    return Index >= 0 && Index < static_cast<int>(Rects.size())
               ? Rects[static_cast<std::size_t>(Index)]
               : Rect(0, 0, 0, 0);
}

TRect DateTimePickButtonRect(HWND Picker)
{
    return ControlWindows<TDateTimePickWindow>().Of(Picker).ButtonRect();
}

TRect DateTimePickCheckRect(HWND Picker)
{
    return ControlWindows<TDateTimePickWindow>().Of(Picker).CheckRect();
}
