/*
 * Implements the BUTTON window class. ButtonWndProc creates a TButtonWindowState for each window
 * on WM_NCCREATE in a map keyed by HWND, erases it on WM_NCDESTROY, and passes each message to a
 * handler working on that state. The mouse and space-key handlers follow a press through Tracking,
 * SpaceDown and Pushed. A finished press calls Click, which updates the check of the auto styles
 * and sends BN_CLICKED to the parent. Each visible change invalidates the window, and Paint
 * chooses the group, check, push or owner-draw painter by the BS_ type in the style.
 */
#include "platform/stdctrls/buttonwindow.h"

#include "platform/gfx/canvas.h"
#include "platform/stdctrls/controlclass.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/ownerdraw.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"

#include <unordered_map>

namespace {

// This is the side of the square box of check boxes and radio buttons, in pixels; CheckButtonWidth
// uses it too.
constexpr int CheckSize = 13;

struct TButtonWindowState {
    // Holds BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; BM_GETSTATE ORs the pushed and focus
    // flags onto it.
    UINT Check = BST_UNCHECKED;
    // Pushed is the pressed face. Mouse tracking, the space key and BM_SETSTATE all set it.
    bool Pushed = false;
    bool Focus = false;
    bool Tracking = false; // the left button went down on it and holds the capture
    // A space key-down sets this, so that only the matching key-up can click.
    bool SpaceDown = false;
    // The font is not owned. It is set by WM_SETFONT and selected only while painting.
    const TFont* Font = nullptr;
    TRect TextMargin; // room a push button keeps clear of its caption, inside the usual inset
};

std::unordered_map<HWND, TButtonWindowState>& States()
{
    // Never freed, as the window objects are (windowstate.cpp): windows go as the process ends.
    static std::unordered_map<HWND, TButtonWindowState>& Map =
        *new std::unordered_map<HWND, TButtonWindowState>;
    return Map;
}

// Returns null for a window without state: before WM_NCCREATE, after WM_NCDESTROY, or a window of
// another class.
TButtonWindowState* StateOf(HWND Wnd)
{
    auto Found = States().find(Wnd);
    return Found != States().end() ? &Found->second : nullptr;
}

DWORD ButtonType(HWND Wnd)
{
    return static_cast<DWORD>(GetWindowLong(Wnd, GWL_STYLE)) & BS_TYPEMASK;
}

bool IsCheckType(DWORD Type)
{
    return Type == BS_CHECKBOX || Type == BS_AUTOCHECKBOX || Type == BS_3STATE ||
           Type == BS_AUTO3STATE;
}

bool IsRadioType(DWORD Type)
{
    return Type == BS_RADIOBUTTON || Type == BS_AUTORADIOBUTTON;
}

bool IsPushType(DWORD Type)
{
    return Type == BS_PUSHBUTTON || Type == BS_DEFPUSHBUTTON || Type == BS_OWNERDRAW;
}

void Redraw(HWND Wnd)
{
    InvalidateRect(Wnd, nullptr, true);
}

void Notify(HWND Wnd, UINT Code)
{
    // WParam carries the control ID in its low word and Code in its high word. A window without a
    // parent notifies no one.
    const HWND Parent = GetParent(Wnd);
    if (Parent != 0)
        SendMessage(Parent, WM_COMMAND,
                    MakeWParam(static_cast<unsigned>(GetWindowLong(Wnd, GWL_ID)), Code),
                    static_cast<LPARAM>(Wnd));
}

// The auto styles change their own check before the parent hears of the click.
void Click(HWND Wnd)
{
    TButtonWindowState* S = StateOf(Wnd);
    if (S == nullptr)
        return;
    switch (ButtonType(Wnd)) {
    case BS_AUTOCHECKBOX:
        S->Check = S->Check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        Redraw(Wnd);
        break;
    case BS_AUTO3STATE:
        // Cycles unchecked, checked, indeterminate: 0 to 1 to 2 and back to 0.
        S->Check = (S->Check + 1) % 3;
        Redraw(Wnd);
        break;
    case BS_AUTORADIOBUTTON:
        // Unchecks every other auto radio button among all of the parent's children, not only
        // those in the same group. Siblings without state, or already unchecked, are left alone.
        if (const HWND Parent = GetParent(Wnd))
            for (HWND Sibling : GetChildWindows(Parent))
                if (Sibling != Wnd && ButtonType(Sibling) == BS_AUTORADIOBUTTON)
                    if (TButtonWindowState* Other = StateOf(Sibling); Other && Other->Check) {
                        Other->Check = BST_UNCHECKED;
                        Redraw(Sibling);
                    }
        S->Check = BST_CHECKED;
        Redraw(Wnd);
        break;
    default:
        break;
    }
    Notify(Wnd, BN_CLICKED);
}

void SetPushed(HWND Wnd, TButtonWindowState& S, bool Value)
{
    // Invalidates only on a real change, so repeated mouse moves inside the button do not repaint
    // it.
    if (S.Pushed == Value)
        return;
    S.Pushed = Value;
    Redraw(Wnd);
}

void PaintPush(TCanvas* C, const TRect& Client, DWORD Style, const TButtonWindowState& S,
               const std::string& Text, bool Enabled)
{
    TRect R = Client;
    C->Brush()->SetColor(clBtnFace);
    C->Brush()->SetStyle(bsSolid);
    C->FillRect(R);
    // A default push button gets a one-pixel window-frame border and draws its face inside that
    // border.
    if ((Style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        C->Brush()->SetColor(clWindowFrame);
        C->FrameRect(R);
        InflateRect(R, -1, -1);
    }
    // While pushed, a default button shows a flat shadow frame instead of the sunken push frame.
    if (S.Pushed && (Style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        C->Brush()->SetColor(clBtnShadow);
        C->FrameRect(R);
    } else {
        C->DrawFrameControl(R, DFC_BUTTON, DFCS_BUTTONPUSH | (S.Pushed ? DFCS_PUSHED : 0u));
    }
    // The caption sits 4 pixels in from each edge and is narrowed further by the BCM_SETTEXTMARGIN
    // margin. It moves one pixel down and right while pushed.
    TRect T = Client;
    InflateRect(T, -4, -4);
    T.Left += S.TextMargin.Left;
    T.Top += S.TextMargin.Top;
    T.Right -= S.TextMargin.Right;
    T.Bottom -= S.TextMargin.Bottom;
    if (S.Pushed)
        OffsetRect(T, 1, 1);
    C->Brush()->SetStyle(bsClear);
    DrawButtonText(C, Text, T, DT_CENTER | DT_VCENTER | DT_SINGLELINE, Enabled);
    if (S.Focus) {
        // The focus frame uses the 4-pixel inset only, without the text margin.
        TRect F = Client;
        InflateRect(F, -4, -4);
        C->Brush()->SetStyle(bsSolid);
        C->DrawFocusRect(F);
    }
}

// Between the box and the text.
constexpr int CheckGap = 4;

void PaintCheck(TCanvas* C, const TRect& Client, DWORD Style, const TButtonWindowState& S,
                const std::string& Text, bool Enabled)
{
    const DWORD Type = Style & BS_TYPEMASK;
    const bool LeftText = Style & BS_LEFTTEXT;
    // The box is centred in the height: a 17-high client gives Top = (17 - 13) / 2 = 2.
    // BS_LEFTTEXT puts the box at the right edge with the text to its left.
    const int Top = (Client.Height() - CheckSize) / 2;
    const TRect Box = LeftText ? Bounds(Client.Right - CheckSize, Top, CheckSize, CheckSize)
                               : Bounds(Client.Left, Top, CheckSize, CheckSize);
    unsigned State = IsRadioType(Type) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    // Grayed: a gray mark on the face colour, as a disabled check box shows its mark.
    if (S.Check == BST_INDETERMINATE)
        State = DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE;
    else if (S.Check == BST_CHECKED)
        State |= DFCS_CHECKED;
    if (S.Pushed)
        State |= DFCS_PUSHED;
    if (!Enabled)
        State |= DFCS_INACTIVE;
    C->DrawFrameControl(Box, DFC_BUTTON, State);
    TRect T = LeftText ? Rect(Client.Left, Client.Top, Box.Left - CheckGap, Client.Bottom)
                       : Rect(Box.Right + CheckGap, Client.Top, Client.Right, Client.Bottom);
    // BS_MULTILINE wraps words inside the text rectangle, otherwise the text stays on one line.
    // Either way it aligns toward the box.
    const unsigned Flags = (Style & BS_MULTILINE) ? DT_WORDBREAK | (LeftText ? DT_RIGHT : DT_LEFT)
                                                  : DT_SINGLELINE | (LeftText ? DT_RIGHT : DT_LEFT);
    // The text's own rectangle, centred in the height, is where the focus frame goes.
    TRect Calc = T;
    C->DrawText(Text, Calc, Flags | DT_CALCRECT);
    // Centres the measured text in the height: a 17-high rectangle with 13-high text shifts it
    // down 2.
    const int Shift = (T.Height() - Calc.Height()) / 2;
    TRect Placed = Rect(LeftText ? T.Right - Calc.Width() : T.Left, T.Top + Shift,
                        LeftText ? T.Right : T.Left + Calc.Width(), T.Top + Shift + Calc.Height());
    C->Brush()->SetStyle(bsClear);
    TRect Draw = Placed;
    DrawButtonText(C, Text, Draw, Flags, Enabled);
    // The focus frame goes one pixel outside the text, and is left out for an empty caption.
    if (S.Focus && !Text.empty()) {
        InflateRect(Placed, 1, 1);
        C->Brush()->SetStyle(bsSolid);
        C->DrawFocusRect(Placed);
    }
}

void PaintGroup(TCanvas* C, const TRect& Client, const std::string& Text, bool Enabled)
{
    // The frame's top line runs at half a line's height, so the caption sits across it.
    const int Half = C->TextHeight("0") / 2;
    TRect Caption;
    if (!Text.empty()) {
        // The caption starts 8 pixels from the left. Widening it by 2, and clipping 2 more on its
        // left, makes the frame line stop short of the text on both sides.
        Caption = Rect(8, 0, Client.Right - 8, Client.Bottom);
        C->DrawText(Text, Caption, DT_SINGLELINE | DT_CALCRECT);
        Caption.Right += 2;
    }
    // SaveDC and RestoreDC bracket the clip change, so the caption then paints unclipped.
    C->SaveDC();
    if (!Text.empty())
        C->ExcludeClipRect(Caption.Left - 2, Caption.Top, Caption.Right, Caption.Bottom);
    TRect Frame = Rect(Client.Left, Client.Top + Half, Client.Right, Client.Bottom);
    C->DrawEdge(Frame, EDGE_ETCHED, BF_RECT);
    C->RestoreDC(-1);
    if (!Text.empty()) {
        C->Brush()->SetStyle(bsClear);
        TRect T = Caption;
        DrawButtonText(C, Text, T, DT_SINGLELINE | DT_LEFT, Enabled);
    }
}

// Hands painting to the parent through WM_DRAWITEM, describing the whole item with flags taken
// from the state. Without a parent nothing is drawn.
void OwnerDraw(HWND Wnd, TCanvas* C, const TRect& Client, const TButtonWindowState& S)
{
    TDrawItemStruct Item;
    Item.CtlType = ODT_BUTTON;
    Item.CtlID = static_cast<UINT>(GetWindowLong(Wnd, GWL_ID));
    Item.itemAction = ODA_DRAWENTIRE;
    if (S.Pushed)
        Item.itemState |= ODS_SELECTED;
    if (S.Focus)
        Item.itemState |= ODS_FOCUS;
    if (!IsWindowEnabled(Wnd))
        Item.itemState |= ODS_DISABLED;
    if (S.Check == BST_CHECKED)
        Item.itemState |= ODS_CHECKED;
    Item.hwndItem = Wnd;
    Item.hDC = C;
    Item.rcItem = Client;
    if (const HWND Parent = GetParent(Wnd))
        SendMessage(Parent, WM_DRAWITEM, Item.CtlID, reinterpret_cast<LPARAM>(&Item));
}

void Paint(HWND Wnd, TCanvas* C)
{
    TButtonWindowState* S = StateOf(Wnd);
    if (S == nullptr || C == nullptr)
        return;
    const TButtonWindowState Now = *S; // drawing may call out; work on a copy
    TRect Client;
    GetClientRect(Wnd, Client);
    const DWORD Style = static_cast<DWORD>(GetWindowLong(Wnd, GWL_STYLE));
    const DWORD Type = Style & BS_TYPEMASK;
    if (Type == BS_OWNERDRAW) {
        OwnerDraw(Wnd, C, Client, Now);
        return;
    }
    // RestoreDC undoes the font and brush changes the painters make.
    C->SaveDC();
    if (Now.Font != nullptr)
        C->SetFont(Now.Font);
    const std::string Text = GetWindowText(Wnd);
    const bool Enabled = IsWindowEnabled(Wnd);
    if (Type == BS_GROUPBOX)
        PaintGroup(C, Client, Text, Enabled);
    else if (IsCheckType(Type) || IsRadioType(Type))
        PaintCheck(C, Client, Style, Now, Text, Enabled);
    else
        PaintPush(C, Client, Style, Now, Text, Enabled);
    C->RestoreDC(-1);
}

LRESULT SetCheck(HWND Wnd, TButtonWindowState& S, WPARAM Value)
{
    const DWORD Type = ButtonType(Wnd);
    // Only the low two bits count. An indeterminate request on a style without three states
    // becomes checked.
    UINT Check = static_cast<UINT>(Value) & 3;
    if (Check == BST_INDETERMINATE && Type != BS_3STATE && Type != BS_AUTO3STATE &&
        Type != BS_OWNERDRAW)
        Check = BST_CHECKED;
    if (Check != S.Check) {
        S.Check = Check;
        Redraw(Wnd);
    }
    return 0;
}

UINT DialogCode(HWND Wnd)
{
    const DWORD Type = ButtonType(Wnd);
    if (Type == BS_GROUPBOX)
        return DLGC_STATIC;
    if (IsRadioType(Type))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (Type == BS_DEFPUSHBUTTON)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (IsPushType(Type))
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    return DLGC_BUTTON;
}

bool ArrowKeyDown()
{
    // GetKeyState is negative while the key is held down.
    return GetKeyState(VK_LEFT) < 0 || GetKeyState(VK_RIGHT) < 0 || GetKeyState(VK_UP) < 0 ||
           GetKeyState(VK_DOWN) < 0;
}

// ---- messages

LRESULT WMPaint(HWND Wnd, WPARAM GivenDC)
{
    // A DC passed in WParam is painted directly, with no BeginPaint.
    if (GivenDC != 0) {
        Paint(Wnd, reinterpret_cast<TCanvas*>(GivenDC));
        return 0;
    }
    TPaintStruct PS;
    TCanvas* DC = BeginPaint(Wnd, PS);
    Paint(Wnd, DC);
    EndPaint(Wnd, PS);
    return 0;
}

LRESULT WMSetFont(HWND Wnd, TButtonWindowState& S, WPARAM Font, LPARAM Redraw_)
{
    S.Font = reinterpret_cast<const TFont*>(Font);
    if (Redraw_ != 0)
        Redraw(Wnd);
    return 0;
}

// Taking the focus may destroy the button: its state is looked up again after. A control that
// keeps the focus (its text refused on leaving, and the user told why) leaves the press no
// click, so that the refusal is all that happens.
LRESULT WMLButtonDown(HWND Wnd, TButtonWindowState& Before)
{
    // Set before SetFocus so that WMSetFocus sees a mouse press and does not click a radio button
    // as it would for an arrow key.
    Before.Tracking = true;
    if (GetFocus() != Wnd)
        SetFocus(Wnd);
    TButtonWindowState* S = StateOf(Wnd);
    // Stops when the window has lost its state, or when a capture change during focusing ended the
    // press.
    if (S == nullptr || !S->Tracking)
        return 0;
    if (GetFocus() != Wnd) {
        S->Tracking = false;
        return 0;
    }
    // The capture keeps moves and the release coming here after the pointer leaves, so WMMouseMove
    // shows the pushed face only while the pointer is inside.
    SetCapture(Wnd);
    SetPushed(Wnd, *S, true);
    return 0;
}

LRESULT WMMouseMove(HWND Wnd, TButtonWindowState& S, LPARAM At)
{
    if (S.Tracking) {
        TRect Client;
        GetClientRect(Wnd, Client);
        SetPushed(Wnd, S, PtInRect(Client, TPoint{GetXLParam(At), GetYLParam(At)}));
    }
    return 0;
}

LRESULT WMLButtonUp(HWND Wnd, TButtonWindowState& S)
{
    if (!S.Tracking)
        return 0;
    // A click needs the pointer inside at release, and while tracking Pushed records exactly that.
    const bool Clicked = S.Pushed;
    S.Tracking = false;
    SetPushed(Wnd, S, false);
    if (GetCapture() == Wnd)
        ReleaseCapture();
    if (Clicked)
        Click(Wnd);
    return 0;
}

LRESULT WMCaptureChanged(HWND Wnd, TButtonWindowState& S, LPARAM NewCapture)
{
    // Losing the capture to another window ends the press without a click.
    if (S.Tracking && static_cast<HWND>(NewCapture) != Wnd) {
        S.Tracking = false;
        SetPushed(Wnd, S, false);
    }
    return 0;
}

LRESULT WMKeyDown(HWND Wnd, TButtonWindowState& S, DWORD Type, UINT Msg, WPARAM WParam,
                  LPARAM LParam)
{
    // Only the space key presses the button. Other keys, and any key on a group box, get default
    // handling.
    if (WParam != VK_SPACE || Type == BS_GROUPBOX)
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    S.SpaceDown = true;
    SetPushed(Wnd, S, true);
    return 0;
}

LRESULT WMKeyUp(HWND Wnd, TButtonWindowState& S, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (WParam != VK_SPACE || !S.SpaceDown)
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    S.SpaceDown = false;
    // If focus loss or BM_SETSTATE cleared Pushed in the meantime, the key-up does not click.
    const bool Clicked = S.Pushed;
    SetPushed(Wnd, S, false);
    if (Clicked)
        Click(Wnd);
    return 0;
}

LRESULT WMSetFocus(HWND Wnd, TButtonWindowState& S, DWORD Type)
{
    S.Focus = true;
    Redraw(Wnd);
    // Arrow keys moving through radio buttons check the one they reach.
    if (IsRadioType(Type) && S.Check == BST_UNCHECKED && !S.Tracking && ArrowKeyDown())
        Click(Wnd);
    return 0;
}

LRESULT WMKillFocus(HWND Wnd, TButtonWindowState& S)
{
    S.Focus = false;
    S.SpaceDown = false;
    // During a mouse press the pushed face stays, because the capture still follows the mouse.
    if (!S.Tracking)
        S.Pushed = false;
    Redraw(Wnd);
    return 0;
}

LRESULT WMEnable(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    Redraw(Wnd);
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT WMSetText(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // The default handling stores the text first, so the repaint shows the new text.
    const LRESULT Result = DefWindowProc(Wnd, Msg, WParam, LParam);
    Redraw(Wnd);
    return Result;
}

LRESULT BMSetState(HWND Wnd, TButtonWindowState& S, WPARAM Pushed)
{
    SetPushed(Wnd, S, Pushed != 0);
    return 0;
}

LRESULT BCMSetTextMargin(TButtonWindowState& S, LPARAM Margin)
{
    // A null LParam is refused with 0; otherwise the rectangle is copied and 1 is returned.
    if (Margin == 0)
        return 0;
    // Like the text, the margin shows at the next paint.
    S.TextMargin = *reinterpret_cast<const TRect*>(Margin);
    return 1;
}

LRESULT BMSetStyle(HWND Wnd, WPARAM Style, LPARAM Redraw_)
{
    SetControlStyleBits(Wnd, static_cast<DWORD>(Style));
    if (Redraw_ != 0)
        Redraw(Wnd);
    return 0;
}

LRESULT BMClick(HWND Wnd, DWORD Type)
{
    // Clicks only enabled buttons that are not group boxes, with no pushed face shown.
    if (Type != BS_GROUPBOX && IsWindowEnabled(Wnd))
        Click(Wnd);
    return 0;
}

} // namespace

// Measures on a canvas of its own, so no window is needed. For example, text 40 pixels wide gives
// 13 + 4 + 40 = 57.
int CheckButtonWidth(const TFont* Font, const std::string& Text)
{
    TCanvas Measure;
    Measure.SetFont(Font);
    TRect Calc;
    Measure.DrawText(Text, Calc, DT_SINGLELINE | DT_CALCRECT);
    return CheckSize + CheckGap + Calc.Width();
}

void DrawButtonText(TCanvas* Canvas, const std::string& Text, TRect& R, unsigned Flags,
                    bool Enabled)
{
    // An empty caption draws nothing. DrawText may adjust R.
    if (Text.empty())
        return;
    if (Enabled) {
        Canvas->DrawText(Text, R, Flags);
        return;
    }
    // The disabled path restores the font colour afterwards, so the caller's colour is unchanged.
    const TColor Old = Canvas->Font()->Color();
    TRect Shadow = R;
    OffsetRect(Shadow, 1, 1);
    Canvas->Font()->SetColor(clBtnHighlight);
    Canvas->DrawText(Text, Shadow, Flags);
    Canvas->Font()->SetColor(clGrayText);
    Canvas->DrawText(Text, R, Flags);
    Canvas->Font()->SetColor(Old);
}

void RegisterButtonClass()
{
    RegisterControlClass(ButtonClassName, CS_DBLCLKS | CS_PARENTDC, ButtonWndProc);
}

LRESULT ButtonWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // The state entry is created on WM_NCCREATE. Windows without an entry get only default
    // handling, and WM_NCDESTROY erases the entry before passing on.
    if (Msg == WM_NCCREATE)
        States()[Wnd];
    TButtonWindowState* S = StateOf(Wnd);
    if (S == nullptr || Msg == WM_NCDESTROY) {
        States().erase(Wnd);
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
    const DWORD Type = ButtonType(Wnd);
    switch (Msg) {
    case WM_PAINT:
        return WMPaint(Wnd, WParam);
    case WM_SETFONT:
        return WMSetFont(Wnd, *S, WParam, LParam);
    case WM_GETDLGCODE:
        return DialogCode(Wnd);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A group box takes no press, so its clicks go to default handling.
        return Type == BS_GROUPBOX ? DefWindowProc(Wnd, Msg, WParam, LParam)
                                   : WMLButtonDown(Wnd, *S);
    case WM_MOUSEMOVE:
        return WMMouseMove(Wnd, *S, LParam);
    case WM_LBUTTONUP:
        return WMLButtonUp(Wnd, *S);
    case WM_CAPTURECHANGED:
        return WMCaptureChanged(Wnd, *S, LParam);
    case WM_KEYDOWN:
        return WMKeyDown(Wnd, *S, Type, Msg, WParam, LParam);
    case WM_KEYUP:
        return WMKeyUp(Wnd, *S, Msg, WParam, LParam);
    case WM_SETFOCUS:
        return WMSetFocus(Wnd, *S, Type);
    case WM_KILLFOCUS:
        return WMKillFocus(Wnd, *S);
    case WM_ENABLE:
        return WMEnable(Wnd, Msg, WParam, LParam);
    case WM_SETTEXT:
        return WMSetText(Wnd, Msg, WParam, LParam);
    case BM_GETCHECK:
        // Push buttons other than owner-drawn ones always report unchecked.
        return IsPushType(Type) && Type != BS_OWNERDRAW ? 0 : static_cast<LRESULT>(S->Check);
    case BM_SETCHECK:
        // Push buttons and group boxes ignore BM_SETCHECK and return 0.
        return IsCheckType(Type) || IsRadioType(Type) || Type == BS_OWNERDRAW
                   ? SetCheck(Wnd, *S, WParam)
                   : 0;
    case BM_GETSTATE:
        return static_cast<LRESULT>(S->Check | (S->Pushed ? BST_PUSHED : 0u) |
                                    (S->Focus ? BST_FOCUS : 0u));
    case BM_SETSTATE:
        return BMSetState(Wnd, *S, WParam);
    case BM_SETSTYLE:
        return BMSetStyle(Wnd, WParam, LParam);
    case BM_CLICK:
        return BMClick(Wnd, Type);
    case BCM_SETTEXTMARGIN:
        return BCMSetTextMargin(*S, LParam);
    default:
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}
