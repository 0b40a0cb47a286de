/*
 * Gives a control its own native window and manages the children placed on it. CreateWnd registers
 * one window class per control class with ControlInitWndProc. On WM_NCCREATE, ControlInitWndProc
 * ties the new handle to the control in a process-wide map and routes every later message through
 * MainWndProc into WindowProc and the message map below. Notifications that a child window sends
 * to its parent (WM_COMMAND, WM_NOTIFY, owner-draw, control colours, scroll bars) go back to the
 * child as CN_ messages. The same class keeps the list of children and the tab order, moves focus,
 * and passes font, colour and 3-D changes down the tree. It also aligns and anchors children, and
 * paints children that have no window on the parent's device context.
 */
#include "platform/forms/wincontrol.h"

#include "platform/forms/alignment.h"
#include "platform/forms/controlcanvas.h"
#include "platform/forms/form.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/application.h"
#include "platform/ui/helpservice.h"
#include "platform/ui/input.h"
#include "platform/ui/notify.h"
#include "platform/ui/ownerdraw.h"
#include "platform/ui/paint.h"
#include "platform/ui/windowdc.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Maps each live window to its control. ControlInitWndProc adds the entry on WM_NCCREATE and
// MainWndProc removes it on WM_NCDESTROY, so FindControl answers null for windows of other code
// and for destroyed ones.
std::unordered_map<HWND, TWinControl*>& ControlsByHandle()
{
    // Never freed, as the window objects are (windowstate.cpp): windows go as the process ends.
    static std::unordered_map<HWND, TWinControl*>& Map =
        *new std::unordered_map<HWND, TWinControl*>;
    return Map;
}

// Sets bounds on behalf of the parent (alignment, anchors): no new anchor rules, no new
// alignment request.
class TAnchoringScope {
public:
    // Saves the flag's value and sets it; the destructor puts back the saved value rather than
    // false, so scopes nested on one flag leave it set until the outermost one ends.
    explicit TAnchoringScope(bool& Flag) : FFlag(Flag), FOld(Flag) { FFlag = true; }
    ~TAnchoringScope() { FFlag = FOld; }
    TAnchoringScope(const TAnchoringScope&) = delete;
    TAnchoringScope& operator=(const TAnchoringScope&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

// Hands a child window's notification to its control as the CN_ message; false when the window
// is no control of ours. A control's ID is its window handle, as the class library sets it.
bool DoControlMsg(const TWinControl* Self, HWND Child, TMessage& Message)
{
    // A message that names this control's own window is not reflected to itself; it goes on to
    // Inherited.
    TWinControl* Control = FindControl(Child);
    if (Control == nullptr || Control == Self)
        return false;
    // Example: WM_COMMAND from a child button reaches the button as CN_BASE + WM_COMMAND, and the
    // button's result becomes the parent's answer.
    Message.Result = Control->Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
    return true;
}

} // namespace

void PaintControlOn(HDC DC, TControl* Control)
{
    // The viewport is moved to the control's top-left corner, so the control paints at 0,0 in its
    // own coordinates, and the clip keeps it inside its width and height. The saved state is
    // restored on both the normal and the exception path, so the caller's DC is left as it was.
    const int Saved = DC->SaveDC();
    DC->OffsetViewportOrgEx(Control->Left(), Control->Top());
    DC->IntersectClipRect(0, 0, Control->Width(), Control->Height());
    try {
        Control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    } catch (...) {
        DC->RestoreDC(Saved);
        throw;
    }
    DC->RestoreDC(Saved);
}

LRESULT ControlInitWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // CreateWnd passes the control as the creation parameter of CreateWindowEx, and WM_NCCREATE is
    // where it first arrives with the new handle. From here the window procedure is replaced by
    // one that calls MainWndProc, and this first message is handed on to it too. Messages without
    // such data go to DefWindowProc.
    if (Msg == WM_NCCREATE && LParam != 0) {
        const auto* Create = reinterpret_cast<const TCreateStruct*>(LParam);
        if (auto* Control = reinterpret_cast<TWinControl*>(Create->CreateParams)) {
            Control->FHandle = Wnd;
            ControlsByHandle()[Wnd] = Control;
            SetWindowProc(Wnd, [Control](HWND, UINT M, WPARAM W, LPARAM L) {
                return Control->MainWndProc(M, W, L);
            });
            return Control->MainWndProc(Msg, WParam, LParam);
        }
    }
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

TWinControl* FindControl(HWND Wnd)
{
    auto Found = ControlsByHandle().find(Wnd);
    return Found != ControlsByHandle().end() ? Found->second : nullptr;
}

const TMessageMap& TWinControl::ClassMessageMap()
{
    // CN_KEYDOWN and CN_SYSKEYDOWN share one handler, and two entries cover ranges
    // (WM_HSCROLL..WM_VSCROLL and the WM_CTLCOLOR messages). Messages not listed go on to
    // TControl's table through the parent link below.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TWinControl::WMPaint>(WM_PAINT),
        OnMessage<&TWinControl::WMEraseBkgnd>(WM_ERASEBKGND),
        OnMessage<&TWinControl::WMWindowPosChanged>(WM_WINDOWPOSCHANGED),
        OnMessage<&TWinControl::WMSetFocus>(WM_SETFOCUS),
        OnMessage<&TWinControl::WMKillFocus>(WM_KILLFOCUS),
        OnMessage<&TWinControl::WMSetText>(WM_SETTEXT),
        OnMessage<&TWinControl::WMKeyDown>(WM_KEYDOWN),
        OnMessage<&TWinControl::WMSysKeyDown>(WM_SYSKEYDOWN),
        OnMessage<&TWinControl::WMKeyUp>(WM_KEYUP),
        OnMessage<&TWinControl::WMSysKeyUp>(WM_SYSKEYUP),
        OnMessage<&TWinControl::WMChar>(WM_CHAR),
        OnMessage<&TWinControl::WMHelp>(WM_HELP),
        OnMessage<&TWinControl::CNKeyDown>(CN_KEYDOWN),
        OnMessage<&TWinControl::CNKeyDown>(CN_SYSKEYDOWN),
        OnMessage<&TWinControl::CNChar>(CN_CHAR),
        OnMessage<&TWinControl::CNSysChar>(CN_SYSCHAR),
        OnMessage<&TWinControl::CMDialogKey>(CM_DIALOGKEY),
        OnMessage<&TWinControl::CMDialogChar>(CM_DIALOGCHAR),
        OnMessage<&TWinControl::CMFocusChanged>(CM_FOCUSCHANGED),
        OnMessage<&TWinControl::CMEnter>(CM_ENTER),
        OnMessage<&TWinControl::CMExit>(CM_EXIT),
        OnMessage<&TWinControl::CMFontChanged>(CM_FONTCHANGED),
        OnMessage<&TWinControl::CMColorChanged>(CM_COLORCHANGED),
        OnMessage<&TWinControl::CMVisibleChanged>(CM_VISIBLECHANGED),
        OnMessage<&TWinControl::WMCommand>(WM_COMMAND),
        OnMessage<&TWinControl::WMDrawItem>(WM_DRAWITEM),
        OnMessage<&TWinControl::WMMeasureItem>(WM_MEASUREITEM),
        OnMessage<&TWinControl::WMNotify>(WM_NOTIFY),
        OnMessages<&TWinControl::WMScroll>(WM_HSCROLL, WM_VSCROLL),
        OnMessage<&TWinControl::CMChildKey>(CM_CHILDKEY),
        OnMessage<&TWinControl::CMRecreateWnd>(CM_RECREATEWND),
        OnMessage<&TWinControl::CMCtl3DChanged>(CM_CTL3DCHANGED),
        OnMessage<&TWinControl::CMParentCtl3DChanged>(CM_PARENTCTL3DCHANGED),
        OnMessage<&TWinControl::WMContextMenu>(WM_CONTEXTMENU),
        OnMessages<&TWinControl::WMCtlColor>(WM_CTLCOLORMSGBOX, WM_CTLCOLORSTATIC),
        OnMessage<&TWinControl::WMSetCursor>(WM_SETCURSOR),
    });
    static constexpr TMessageMap Map{Handlers, &TControl::ClassMessageMap};
    return Map;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
    Destroying();
    // Leaves the parent while still a TWinControl, so that the parent's tab order and the
    // form's focus forget it.
    if (TWinControl* Up = Parent())
        Up->RemoveControl(this);
    // All windows of this subtree are destroyed before any child object is deleted.
    DestroyHandle();
    // Children are taken from the back and removed before deletion, so a child's destructor finds
    // no parent; the loop ends once RemoveControl has emptied FControls.
    while (!FControls.empty()) {
        TControl* Child = FControls.back();
        RemoveControl(Child);
        delete Child;
    }
    // Leave the parent while still a windowed control, so that the form forgets it as its
    // active control and the tab order drops it (TControl's destructor no longer can tell).
    if (Parent() != nullptr)
        Parent()->RemoveControl(this);
}

// ---- the window

HWND TWinControl::Handle()
{
    // Creates the window, and those of parents it needs, on first use; code that must not create
    // one tests FHandle or HandleAllocated instead.
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded()
{
    if (FHandle != 0)
        return;
    // The parent's window comes first because CreateParams uses it as WndParent.
    if (Parent() != nullptr)
        Parent()->HandleNeeded();
    CreateHandle();
}

void TWinControl::CreateHandle()
{
    // Only a missing window is created. Windowed children get theirs afterwards, through a copy of
    // the list, so that changes made while windows are created do not disturb the loop.
    if (FHandle == 0)
        CreateWnd();
    for (TControl* Child : std::vector<TControl*>(FControls))
        if (auto* Win = dynamic_cast<TWinControl*>(Child))
            Win->HandleNeeded();
}

void TWinControl::CreateParams(TCreateParams& Params)
{
    Params.Caption = FText;
    // Every control is a clipped child window. Visible, disabled and tab-stop state map to window
    // styles, so a window made anew starts in the control's current state.
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (FControlStyle.Contains(csAcceptsControls))
        Params.Style |= WS_CLIPCHILDREN;
    if (FVisible)
        Params.Style |= WS_VISIBLE;
    if (!FEnabled)
        Params.Style |= WS_DISABLED;
    if (FTabStop)
        Params.Style |= WS_TABSTOP;
    if (UseRightToLeftReading())
        Params.ExStyle |= WS_EX_RTLREADING;
    if (UseRightToLeftAlignment())
        Params.ExStyle |= WS_EX_RIGHT;
    Params.X = FLeft;
    Params.Y = FTop;
    Params.Width = FWidth;
    Params.Height = FHeight;
    // A control on another control is placed in its parent's window, creating that window if
    // needed; a control without a parent control uses FParentWindow.
    if (FParent != nullptr)
        Params.WndParent = FParent->Handle();
    else
        Params.WndParent = FParentWindow;
    Params.WindowClass.Style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    // The control's class name becomes the window class name, so CreateWnd registers one window
    // class per control class.
    Params.WinClassName = ClassName();
}

void TWinControl::CreateWnd()
{
    TCreateParams Params;
    CreateParams(Params);
    // A child style with no parent window is refused before any class is registered or window
    // created.
    if ((Params.Style & WS_CHILD) && Params.WndParent == 0)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    TWndClass Class;
    // The class is registered on first use only, and every window of it starts with
    // ControlInitWndProc.
    if (!GetClassInfo(Params.WinClassName, Class)) {
        Class = Params.WindowClass;
        Class.ClassName = Params.WinClassName;
        Class.WndProc = ControlInitWndProc;
        RegisterClass(Class);
    }
    // The control pointer travels as the creation parameter. FHandle and the map entry are set
    // inside this call by ControlInitWndProc, not from the returned handle.
    const HWND Wnd = CreateWindowEx(Params.ExStyle, Params.WinClassName, Params.Caption,
                                    Params.Style, Params.X, Params.Y, Params.Width, Params.Height,
                                    Params.WndParent, reinterpret_cast<LPARAM>(this));
    if (Wnd == 0)
        throw EInvalidOperation("Error creating window of '" + Name() + "'");
    // The client size is noted so that WMWindowPosChanged can tell when the client area changed
    // and realign the children.
    FLastClientSize = TSize{ClientRect().Width(), ClientRect().Height()};
}

void TWinControl::DestroyWnd()
{
    if (FHandle != 0)
        DestroyWindow(FHandle);
    // Cleared here as well as in MainWndProc's WM_NCDESTROY step, so the control reads as having
    // no window once this returns.
    FHandle = 0;
}

void TWinControl::DestroyHandle()
{
    if (FHandle == 0)
        return;
    // The children first, each through its own DestroyWnd, so that what a control keeps across
    // a new window (a list's items, a combo's text) is saved before the window tree goes.
    for (TControl* Child : std::vector<TControl*>(FControls))
        if (auto* Win = dynamic_cast<TWinControl*>(Child))
            Win->DestroyHandle();
    // Device contexts are freed before their window goes. csDestroyingHandle marks in
    // FControlState only the span of DestroyWnd, and the paint buffer is dropped together with the
    // window.
    FreeDeviceContexts();
    FControlState.Include(csDestroyingHandle);
    DestroyWnd();
    FPaintBuffer.reset();
    FControlState.Exclude(csDestroyingHandle);
}

void TWinControl::RecreateWnd()
{
    // Goes through CM_RECREATEWND so that the message map decides the handling; without a window
    // there is nothing to remake.
    if (FHandle != 0)
        Perform(CM_RECREATEWND, 0, 0);
}

void TWinControl::CMRecreateWnd(TMessage&)
{
    if (FHandle == 0)
        return;
    const bool WasVisible = IsWindowVisible(FHandle);
    // The focus may sit in this window or in one of its children: both are made anew, and the
    // control that held it takes it back (only the pointer is kept; it is looked up again).
    const HWND Focus = GetFocus();
    TWinControl* Focused = nullptr;
    // Only the pointer is kept; it is checked again after the new windows exist.
    if (Focus != 0 && (Focus == FHandle || IsChild(FHandle, Focus)))
        Focused = FindControl(Focus);
    DestroyHandle();
    HandleNeeded();
    // A window with no parent control that was on screen is shown again once it is remade; a
    // child's visibility follows FVisible through CreateParams.
    if (FParent == nullptr && WasVisible)
        ShowWindow(FHandle, SW_SHOW);
    // The focused control gets the focus back only if it is still this control or inside it and
    // has a window again.
    if (Focused != nullptr && (Focused == this || ContainsControl(Focused)) &&
        Focused->HandleAllocated())
        ::SetFocus(Focused->Handle());
}

void TWinControl::SetParentWindow(HWND Value)
{
    if (Value == FParentWindow)
        return;
    FParentWindow = Value;
    // FParentWindow counts only for a control without a parent control (see CreateParams), so only
    // such a control that has a window is remade.
    if (FParent == nullptr && FHandle != 0)
        RecreateWnd();
}

LRESULT TWinControl::MainWndProc(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    TMessage Message{Msg, WParam, LParam, 0};
    // The handle is taken before dispatch, so the WM_NCDESTROY step below works on the window that
    // got the message even if a handler changed FHandle.
    const HWND Wnd = FHandle;
    try {
        WindowProc(Message);
    } catch (const Exception&) {
        if (Application == nullptr)
            throw;
        Application->HandleException(this);
    }
    // After WM_NCDESTROY the window is forgotten, and FHandle is cleared only if it still names
    // that window, so a handle set meanwhile is kept.
    if (Msg == WM_NCDESTROY) {
        ControlsByHandle().erase(Wnd);
        if (FindControl(Wnd) == nullptr && FHandle == Wnd)
            FHandle = 0;
    }
    return Message.Result;
}

void TWinControl::DefaultHandler(TMessage& Message)
{
    if (FHandle != 0)
        Message.Result = DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
    else
        TControl::DefaultHandler(Message);
}

void TWinControl::SetTextBuf(const std::string& Value)
{
    if (FHandle == 0) {
        TControl::SetTextBuf(Value);
        return;
    }
    SetWindowText(FHandle, Value); // WMSetText keeps the text and tells CM_TEXTCHANGED
}

void TWinControl::WMSetText(TMessage& Message)
{
    // The default handling runs first. FText then copies the new text (a null LParam gives an
    // empty string), and CM_TEXTCHANGED is sent once FText holds it.
    Inherited(Message);
    FText = Message.LParam != 0 ? reinterpret_cast<const char*>(Message.LParam) : "";
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TWinControl::CMVisibleChanged(TMessage&)
{
    // The form moves the focus away before the window hides; SW_SHOWNA shows the window without
    // activating it.
    if (!FVisible)
        if (TCustomForm* Form = ParentForm())
            Form->DefocusControl(this);
    if (FHandle != 0)
        ShowWindow(FHandle, FVisible ? SW_SHOWNA : SW_HIDE);
    UpdateShowing();
}

void TWinControl::UpdateShowing()
{
    // CM_SHOWINGCHANGED goes out only when Showing changes, but every windowed child is visited
    // either way, since its Showing depends on this control's.
    const bool Now = Showing();
    if (Now != FShowing) {
        FShowing = Now;
        Perform(CM_SHOWINGCHANGED, 0, 0);
    }
    for (TControl* C : std::vector<TControl*>(FControls))
        if (auto* Win = dynamic_cast<TWinControl*>(C))
            Win->UpdateShowing();
}

void TWinControl::SetCtl3D(bool Value)
{
    if (Value == FCtl3D)
        return;
    FCtl3D = Value;
    // A value set directly stops the control taking its parent's.
    FParentCtl3D = false;
    Perform(CM_CTL3DCHANGED, 0, 0);
}

void TWinControl::SetParentCtl3D(bool Value)
{
    if (Value == FParentCtl3D)
        return;
    FParentCtl3D = Value;
    // Turning it off keeps the current value; turning it on takes the parent's at once.
    if (Value)
        Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

void TWinControl::CMCtl3DChanged(TMessage&)
{
    // Each child gets CM_PARENTCTL3DCHANGED with WParam 0, so a child that follows its parent
    // takes this control's new value.
    for (TControl* C : std::vector<TControl*>(FControls))
        C->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
    Invalidate();
}

// WParam non-zero: LParam is the value to take; else the parent's.
void TWinControl::CMParentCtl3DChanged(TMessage& Message)
{
    // A control that does not follow its parent ignores the message, as does one with no parent to
    // read from when WParam is 0.
    if (!FParentCtl3D || (Message.WParam == 0 && FParent == nullptr))
        return;
    SetCtl3D(Message.WParam != 0 ? Message.LParam != 0 : FParent->FCtl3D);
    // SetCtl3D clears FParentCtl3D, so it is set again here. Example: with the parent 3-D and this
    // control not, WParam 0 calls SetCtl3D(true), which passes the change to the children, and the
    // control keeps following its parent.
    FParentCtl3D = true;
}

// ---- children

void TWinControl::InsertControl(TControl* AControl)
{
    // A container that takes only some kinds of controls refuses the others here, by raising.
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
    // The parent link and the lists change only after the notification has not raised. Windowed
    // children go to the end of the tab order and get a window at once if this control has one.
    AControl->FParent = this;
    FControls.push_back(AControl);
    if (auto* Win = dynamic_cast<TWinControl*>(AControl)) {
        FTabList.push_back(Win);
        if (FHandle != 0)
            Win->HandleNeeded();
    }
    // Font and colour pass down before Ctl3D and showing state, then the child's anchor rules are
    // updated. The parent realigns only for an aligned child or when RealignsOnEveryChild asks.
    AControl->ParentFontChanged();
    AControl->ParentColorChanged();
    if (auto* Win = dynamic_cast<TWinControl*>(AControl)) {
        Win->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
        Win->UpdateShowing();
    }
    AControl->UpdateAnchorRules();
    if (AControl->Align() != alNone || RealignsOnEveryChild())
        Realign();
    AControl->Invalidate();
}

void TWinControl::RemoveControl(TControl* AControl)
{
    // The form gives up a focus held by the child before the child's window goes.
    if (auto* Win = dynamic_cast<TWinControl*>(AControl))
        if (TCustomForm* Form = GetParentForm(this))
            Form->DefocusControl(Win);
    if (auto* Win = dynamic_cast<TWinControl*>(AControl)) {
        // A windowed child loses its window, which lives inside this control's. A child without a
        // window is invalidated while it still has this parent, so its area is repainted.
        Win->DestroyHandle();
        FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), Win), FTabList.end());
    } else {
        AControl->Invalidate();
    }
    ForgetMouseControl(AControl);
    FControls.erase(std::remove(FControls.begin(), FControls.end(), AControl), FControls.end());
    AControl->FParent = nullptr;
    // Listeners hear of the removal, with LParam 0, only after the child is out of the lists and
    // has no parent.
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
    // A parent being destroyed skips the showing update of the removed child.
    if (auto* Win = dynamic_cast<TWinControl*>(AControl);
        Win != nullptr && !ComponentState().Contains(csDestroying))
        Win->UpdateShowing();
    if (AControl->Align() != alNone || RealignsOnEveryChild())
        Realign();
}

bool TWinControl::ContainsControl(const TControl* Control) const
{
    // Walks up from Control, so a grandchild counts and a control contains itself.
    for (const TControl* C = Control; C != nullptr; C = C->Parent())
        if (C == this)
            return true;
    return false;
}

TControl* TWinControl::ControlAtPos(const TPoint& Pos, bool AllowDisabled) const
{
    // Children are tried from the last added back, so the one painted on top wins where two
    // overlap. Invisible children never match, and disabled ones only with AllowDisabled.
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
        TControl* C = *It;
        if (C->Visible() && (AllowDisabled || C->Enabled()) && PtInRect(C->BoundsRect(), Pos))
            return C;
    }
    return nullptr;
}

// ---- focus and tab order

int TWinControl::TabOrder() const
{
    // Returns -1 without a parent; otherwise the position in the parent's tab list.
    if (FParent == nullptr)
        return -1;
    const auto& List = FParent->FTabList;
    return static_cast<int>(std::find(List.begin(), List.end(), this) - List.begin());
}

void TWinControl::SetTabOrder(int Value)
{
    if (FParent == nullptr)
        return;
    auto& List = FParent->FTabList;
    List.erase(std::remove(List.begin(), List.end(), this), List.end());
    // Out-of-range values are clamped after the removal: with three other entries, 10 puts the
    // control last at index 3, and -5 puts it first.
    const int Index = std::clamp(Value, 0, static_cast<int>(List.size()));
    List.insert(List.begin() + Index, this);
}

void TWinControl::SetTabStop(bool Value)
{
    if (Value == FTabStop)
        return;
    FTabStop = Value;
    if (FHandle != 0) {
        const LONG_PTR Style = GetWindowLong(FHandle, GWL_STYLE);
        // The window's style bit is changed in place, so no new window is needed.
        SetWindowLong(FHandle, GWL_STYLE, Value ? Style | WS_TABSTOP : Style & ~WS_TABSTOP);
    }
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const
{
    // Depth first, each child before its own descendants: A holding A1 and A2, then B, gives A,
    // A1, A2, B.
    for (TWinControl* Child : FTabList) {
        List.push_back(Child);
        Child->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward,
                                          bool CheckTabStop, bool CheckParent) const
{
    std::vector<TWinControl*> List;
    GetTabOrderList(List);
    if (List.empty())
        return nullptr;
    const int Count = static_cast<int>(List.size());
    int Start = static_cast<int>(std::find(List.begin(), List.end(), CurControl) - List.begin());
    if (Start == Count)
        Start = GoForward ? Count - 1 : 0;
    int I = Start;
    // At most Count steps. The search stops on meeting CurControl again, so with no other
    // candidate it returns null rather than the current control.
    for (int Step = 0; Step < Count; ++Step) {
        I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
        TWinControl* C = List[static_cast<std::size_t>(I)];
        if (C == CurControl)
            break;
        if ((!CheckTabStop || C->TabStop()) && (!CheckParent || C->Parent() == this) &&
            C->CanFocus())
            return C;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop)
{
    // CheckParent is false, so a control at any depth below this one may be picked.
    if (TWinControl* Next = FindNextControl(CurControl, GoForward, CheckTabStop, false))
        Next->SetFocus();
}

bool TWinControl::CanFocus() const
{
    // A control outside a form never takes focus. Every control from this one up to, but not
    // including, the form must be visible and enabled.
    const TCustomForm* Form = GetParentForm(this);
    if (Form == nullptr)
        return false;
    for (const TControl* C = this; C != Form && C != nullptr; C = C->Parent())
        if (!C->Visible() || !C->Enabled())
            return false;
    return true;
}

bool TWinControl::Focused() const
{
    return FHandle != 0 && GetFocus() == FHandle;
}

void TWinControl::SetFocus()
{
    // Going through the form lets it record the active control. Without a form, the window is
    // created if needed and focused directly.
    if (TCustomForm* Form = GetParentForm(this))
        Form->FocusControl(this);
    else
        ::SetFocus(Handle());
}

void TWinControl::WMSetFocus(TMessage& Message)
{
    Inherited(Message);
}

void TWinControl::WMKillFocus(TMessage& Message)
{
    Inherited(Message);
}

void TWinControl::CMFocusChanged(TMessage& Message)
{
    Broadcast(Message);
}

void TWinControl::CMEnter(TMessage&)
{
    DoEnter();
}

void TWinControl::CMExit(TMessage&)
{
    DoExit();
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TWinControl::Broadcast(TMessage& Message)
{
    // Children get the message in list order through a copy of the list. The first child to set a
    // non-zero Result ends the broadcast, and later children do not see the message.
    for (TControl* C : std::vector<TControl*>(FControls)) {
        C->WindowProc(Message);
        if (Message.Result != 0)
            return;
    }
}

// ---- alignment

void TWinControl::EnableAlign()
{
    // Each call undoes one level, and a request made while disabled waits in csAlignmentNeeded.
    // Example: at level 2 a Realign is noted; the first EnableAlign leaves level 1 and does
    // nothing, and the second reaches 0 and realigns. At level 0 the call changes nothing.
    if (FAlignLevel > 0 && --FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded))
        Realign();
}

void TWinControl::Realign()
{
    // A request made while AlignChildren runs is dropped, not recorded; only a disabled level
    // records it.
    if (FAlignLevel > 0 || FAligning) {
        if (FAlignLevel > 0)
            FControlState.Include(csAlignmentNeeded);
        return;
    }
    FControlState.Exclude(csAlignmentNeeded);
    AlignChildren();
}

void TWinControl::AlignChildren()
{
    // FAligning is reset on both paths, so an exception does not leave alignment blocked.
    FAligning = true;
    try {
        TRect R = ClientRect();
        AdjustClientRect(R);
        AlignControls(nullptr, R);
    } catch (...) {
        FAligning = false;
        throw;
    }
    FAligning = false;
    // The client size after aligning becomes the one WMWindowPosChanged compares against.
    const TRect Client = ClientRect();
    FLastClientSize = TSize{Client.Width(), Client.Height()};
}

void TWinControl::AlignControls(TControl*, TRect& Rect)
{
    // Children and their settings are copied first, and AlignBounds works on the copies.
    // Result.Bounds is read by the same index as Children, so setting bounds below cannot disturb
    // the pairing.
    const std::vector<TControl*> Children(FControls);
    std::vector<TAlignItem> Items;
    Items.reserve(Children.size());
    for (const TControl* C : Children) {
        TAlignItem Item;
        Item.Align = C->FAlign;
        Item.Anchors = C->FAnchors;
        Item.Visible = C->FVisible;
        Item.Bounds = C->BoundsRect();
        Item.AnchorOrigin = C->FAnchorOrigin;
        Item.AnchorParentSize = C->FAnchorParentSize;
        Item.MinWidth = C->FConstraints->MinWidth();
        Item.MinHeight = C->FConstraints->MinHeight();
        Item.MaxWidth = C->FConstraints->MaxWidth();
        Item.MaxHeight = C->FConstraints->MaxHeight();
        Items.push_back(Item);
    }
    const TRect Client = ClientRect();
    const TAlignResult Result = AlignBounds(Rect, TSize{Client.Width(), Client.Height()}, Items);
    // Rect takes the area that AlignBounds leaves over.
    Rect = Result.Remaining;
    for (std::size_t I = 0; I < Children.size(); ++I) {
        TControl* C = Children[I];
        const TAlignItem& Item = Items[I];
        // A child that stays where it is measures its anchors from here on.
        if (Item.Align == alNone &&
            (Item.AnchorParentSize == TSize{} || Item.Anchors == TAnchors{akLeft, akTop})) {
            // A child that is already being placed by its parent keeps its rules, so the move in
            // progress is not recorded as new anchors.
            if (!C->FAnchoring)
                C->UpdateAnchorRules();
            continue;
        }
        // Bounds are set only if they changed, and under the scope, so the move records no new
        // anchor rules and asks for no new alignment.
        if (Result.Bounds[I] != C->BoundsRect()) {
            TAnchoringScope Scope(C->FAnchoring);
            C->SetBoundsRect(Result.Bounds[I]);
        }
    }
}

// ---- bounds and painting

void TWinControl::Invalidate()
{
    // The background is erased before painting unless the control has csOpaque.
    if (FHandle != 0)
        InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
}

void TWinControl::Update()
{
    if (FHandle != 0)
        UpdateWindow(FHandle);
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Constraints may change the size first, so a result equal to the current bounds after them
    // does nothing.
    ApplyConstraints(AWidth, AHeight);
    if (Bounds(ALeft, ATop, AWidth, AHeight) == BoundsRect())
        return;
    if (FHandle != 0 && !IsIconic(FHandle)) {
        // The window answers with WM_WINDOWPOSCHANGED, which takes the bounds it really got.
        SetWindowPos(FHandle, 0, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // Without a window, or with a minimized one, the bounds are taken directly through TControl.
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

TRect TWinControl::ClientRect() const
{
    if (FHandle != 0) {
        TRect R;
        GetClientRect(FHandle, R);
        return R;
    }
    return TControl::ClientRect();
}

bool TWinControl::Showing() const
{
    // A hidden control is never showing. With a parent control, the answer comes from the parent
    // chain; at the top, only the real window's visibility counts.
    if (!FVisible)
        return false;
    if (FParent != nullptr)
        return FParent->Showing();
    return FHandle != 0 && IsWindowVisible(FHandle);
}

void TWinControl::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    if (FHandle != 0)
        EnableWindow(FHandle, Value);
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TWinControl::WMWindowPosChanged(TMessage& Message)
{
    // Cached device contexts are freed before the bounds change. GetWindowRect gives screen
    // coordinates.
    FreeDeviceContexts();
    TRect R;
    if (FHandle != 0 && GetWindowRect(FHandle, R)) {
        const HWND Up = GetParent(FHandle);
        if (Up != 0 && (GetWindowLong(FHandle, GWL_STYLE) & WS_CHILD)) {
            // In the parent's client coordinates, inside its border and scroll bars.
            TPoint P{0, 0};
            ::ClientToScreen(Up, P);
            // Example: a window at screen 150,120 whose parent's client origin is at screen
            // 100,100 gets Left 50 and Top 20.
            R = Bounds(R.Left - P.X, R.Top - P.Y, R.Width(), R.Height());
        }
        UpdateBoundsRect(R);
    }
    // Inherited runs after the fields are updated, so handlers above this class see the new
    // bounds.
    Inherited(Message);
    // The client area may change with the window's size unchanged (a scroll bar shown or hidden,
    // a menu bar wrapping onto another row): the aligned children follow it.
    if (FHandle != 0) {
        const TRect Client = ClientRect();
        if (!(TSize{Client.Width(), Client.Height()} == FLastClientSize))
            Realign();
    }
}

void TWinControl::CMFontChanged(TMessage&)
{
    for (TControl* C : std::vector<TControl*>(FControls))
        C->Perform(CM_PARENTFONTCHANGED, 0, 0);
    Invalidate();
}

void TWinControl::CMColorChanged(TMessage&)
{
    for (TControl* C : std::vector<TControl*>(FControls))
        C->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    Invalidate();
}

void TWinControl::WMPaint(TMessage& Message)
{
    // Three cases: WParam 0 with double buffering paints through the buffer. A DC in WParam, as
    // PaintControlOn and PaintControls send, is painted into directly with no BeginPaint.
    // Otherwise a normal paint cycle runs in PaintHandler.
    if (Message.WParam == 0 && FDoubleBuffered) {
        FreeDeviceContexts();
        PaintBuffered();
        return;
    }
    if (Message.WParam != 0) {
        const HDC DC = reinterpret_cast<HDC>(Message.WParam);
        PaintWindow(DC);
        PaintControls(DC, nullptr);
        return;
    }
    FreeDeviceContexts();
    PaintHandler(Message);
}

void TWinControl::PaintHandler(TMessage&)
{
    TPaintStruct Paint;
    // A null DC means nothing is painted. The local guard calls EndPaint on every exit after a
    // successful BeginPaint, even when painting throws.
    const HDC DC = BeginPaint(FHandle, Paint);
    if (DC == nullptr)
        return;
    struct TEnd {
        HWND Wnd;
        TPaintStruct& Paint;
        ~TEnd() { EndPaint(Wnd, Paint); }
    } End{FHandle, Paint};
    PaintWindow(DC);
    PaintControls(DC, nullptr);
}

void TWinControl::PaintControls(HDC DC, TControl* First)
{
    // Painting starts at First if it is given, so only it and the children after it (those above
    // it) are drawn; a First not in the list draws nothing.
    auto It =
        First != nullptr ? std::find(FControls.begin(), FControls.end(), First) : FControls.begin();
    for (; It != FControls.end(); ++It) {
        TControl* C = *It;
        // The clip's region, not its bounds: a control between two small areas far apart is
        // left as it is (a transparent one would read its own last picture as its background).
        if (C->IsWindowed() || !C->Visible() || !DC->RectVisible(C->BoundsRect()))
            continue;
        // A window's own canvas hands out a part of it; any other (a bitmap, a canvas moved to
        // another origin) is moved and clipped for the control.
        const HDC Sub = DC->WindowOrg() == TPoint{} && DC->ViewportOrg() == TPoint{}
                            ? GetSubDC(DC, C->BoundsRect())
                            : nullptr;
        // GetSubDC may also return null; then, too, the shared DC is moved and clipped for the
        // control.
        if (Sub == nullptr) {
            PaintControlOn(DC, C);
            continue;
        }
        // The sub-DC is released when the iteration ends, also when the child's painting throws.
        struct TRelease {
            HDC DC;
            ~TRelease() { ReleaseDC(0, DC); }
        } Release{Sub};
        C->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Sub), 0);
    }
}

// A double-buffered control erases only its bitmap (WParam == LParam); a transparent one shows its
// parent instead.
void TWinControl::WMEraseBkgnd(TMessage& Message)
{
    const HDC DC = reinterpret_cast<HDC>(Message.WParam);
    // Result 1 tells the system the background is handled, on every path.
    Message.Result = 1;
    if (FDoubleBuffered && Message.WParam != static_cast<WPARAM>(Message.LParam))
        return;
    if (DC != nullptr && FHandle != 0 &&
        (GetWindowLong(FHandle, GWL_EXSTYLE) & WS_EX_TRANSPARENT)) {
        PaintParentBackground(DC);
        return;
    }
    if (DC != nullptr) {
        DC->Brush()->SetColor(Color());
        DC->Brush()->SetStyle(bsSolid);
        DC->FillRect(ClientRect());
    }
    Message.Result = 1;
}

void TWinControl::WMCommand(TMessage& Message)
{
    // For WM_COMMAND and the WM_CTLCOLOR messages, LParam names the child window. A window that is
    // no control of ours goes on to the parent classes' handlers.
    if (!DoControlMsg(this, static_cast<HWND>(Message.LParam), Message))
        Inherited(Message);
}

void TWinControl::WMCtlColor(TMessage& Message)
{
    if (!DoControlMsg(this, static_cast<HWND>(Message.LParam), Message))
        Inherited(Message);
}

void TWinControl::WMDrawItem(TMessage& Message)
{
    const auto* Draw = reinterpret_cast<const TDrawItemStruct*>(Message.LParam);
    // Menu items have no child window, so they, and a missing struct, go on to Inherited; other
    // items go to the control whose window hwndItem names.
    if (Draw == nullptr || Draw->CtlType == ODT_MENU ||
        !DoControlMsg(this, Draw->hwndItem, Message))
        Inherited(Message);
}

void TWinControl::WMNotify(TMessage& Message)
{
    const auto* Header = reinterpret_cast<const NMHDR*>(Message.LParam);
    // hwndFrom names the sending child; a missing header goes on to Inherited.
    if (Header == nullptr || !DoControlMsg(this, Header->hwndFrom, Message))
        Inherited(Message);
}

// Only a scroll bar control names itself in LParam; the window's own bars leave it 0.
void TWinControl::WMScroll(TMessage& Message)
{
    if (Message.LParam == 0 || !DoControlMsg(this, static_cast<HWND>(Message.LParam), Message))
        Inherited(Message);
}

void TWinControl::WMMeasureItem(TMessage& Message)
{
    const auto* Measure = reinterpret_cast<const TMeasureItemStruct*>(Message.LParam);
    // The item's control is found by taking CtlID as a window handle, since a control's ID is its
    // handle.
    if (Measure == nullptr || Measure->CtlType == ODT_MENU ||
        !DoControlMsg(this, static_cast<HWND>(Measure->CtlID), Message))
        Inherited(Message);
}
