/*
 * Gives a control its behaviour as a top-level form: window styles built from border style, icons
 * and form style; a placement on the first show; a modal loop that disables the program's other
 * windows and restores them afterwards; and a close sequence (CloseQuery, then OnClose, then an
 * action). Focus inside the form is tracked in FActiveControl and FFocusedControl, and a focus
 * change walks CM_EXIT up and CM_ENTER down through the parent chain. Each form installs key
 * pre-dispatch (IsKeyMsg) into the form hooks; that path gives menu-bar keys and CN_ notifications
 * the first look at keys. The menu bar is drawn in the non-client area, sized through
 * FMenuBarHeight, with a mouse hook for the hot item.
 */
#include "platform/forms/form.h"

#include "platform/forms/menudraw.h"
#include "platform/ui/input.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/queue.h"
#include "platform/ui/screen.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/windowdc.h"

#include <algorithm>
#include <vector>

namespace {

const char* const CannotFocus = "Cannot focus a disabled or invisible window";
const char* const NoMDIForm = "Cannot create form. No MDI forms are currently active";

// The window MDI children are made in: the main form's client window when it is an MDI form.
HWND MDIClientWindow()
{
    const TCustomForm* Main = Application != nullptr ? Application->MainForm() : nullptr;
    return Main != nullptr ? Main->ClientHandle() : 0;
}

// A menu, a dropped-down panel or a splash: it floats for a moment and owns no dialog.
bool IsCaptionlessPopup(HWND Wnd)
{
    // WS_CAPTION is two style bits, so a window that has only one of them also counts as
    // captionless.
    const auto Style = static_cast<DWORD>(GetWindowLong(Wnd, GWL_STYLE));
    return (Style & WS_POPUP) != 0 && (Style & WS_CAPTION) != WS_CAPTION;
}

// Alt pressed and released with no other key between selects the menu bar's first item.
bool AltAlone = false;

// Alt+letter that no control's accelerator took opens the bar's item with that letter.
bool OpenMenuBarByAccel(TWinControl* Control, WPARAM Key)
{
    // The first visible, enabled item of the bar whose caption marks the key is opened, with its
    // menu dropped down.
    TCustomForm* Form = GetParentForm(Control);
    if (Form == nullptr || Form->Menu() == nullptr)
        return false;
    const TMenuItem* Items = Form->Menu()->Items();
    for (int I = 0; I < Items->Count(); ++I)
        if (Items->Items(I)->Visible() && Items->Items(I)->Enabled() &&
            IsAccel(static_cast<unsigned>(Key), Items->Items(I)->Caption())) {
            TrackMenuBar(Form, I, true);
            return true;
        }
    return false;
}

// The menu bar's keys: F10 and Alt alone select its first item. True when the bar took the key.
bool IsMenuBarKey(const TMsg& Msg, TWinControl* Control)
{
    TCustomForm* Form = GetParentForm(Control);
    // A menu whose laid-out bar has zero height counts as having no bar.
    const bool HasBar = Form != nullptr && Form->Menu() != nullptr &&
                        LayoutMenuBar(Form->Menu(), Form->ClientWidth()).Height > 0;
    switch (Msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Bit 30 is set on auto-repeat, so a held Alt clears the flag. Releasing it after a hold
        // does not select the bar.
        AltAlone = Msg.wParam == VK_MENU && (Msg.lParam & (1 << 30)) == 0;
        // GetKeyState is negative while a key is down, so only F10 without Shift and without Ctrl
        // selects the bar.
        if (HasBar && Msg.wParam == VK_F10 && GetKeyState(VK_SHIFT) >= 0 &&
            GetKeyState(VK_CONTROL) >= 0) {
            TrackMenuBar(Form, -1, false);
            return true;
        }
        return false;
    case WM_SYSKEYUP:
    case WM_KEYUP: {
        const bool Alone = AltAlone && Msg.wParam == VK_MENU;
        AltAlone = false;
        if (Alone && HasBar) {
            TrackMenuBar(Form, -1, false);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// Key messages first go to the control they are for as CN_ notifications, which turn dialog keys
// (Tab, Enter, Escape, arrows, accelerators) into CM_DIALOGKEY and CM_DIALOGCHAR for the form;
// a key taken there is neither translated nor dispatched.
bool IsKeyMsg(TMsg& Msg)
{
    if (Msg.message < WM_KEYFIRST || Msg.message > WM_KEYLAST)
        return false;
    HWND Wnd = Msg.hwnd;
    TWinControl* Control = FindControl(Wnd);
    // A message for a native child without a control climbs to the nearest parent window that has
    // one, stopping at the first window that is not a child.
    while (Control == nullptr && Wnd != 0 && (GetWindowLong(Wnd, GWL_STYLE) & WS_CHILD)) {
        Wnd = GetParent(Wnd);
        Control = FindControl(Wnd);
    }
    if (Control == nullptr)
        return false;
    if (IsMenuBarKey(Msg, Control))
        return true;
    // Key releases and dead characters have been shown to the menu bar above. They go on to normal
    // translation without a CN_ notification.
    if (Msg.message == WM_KEYUP || Msg.message == WM_SYSKEYUP || Msg.message == WM_DEADCHAR ||
        Msg.message == WM_SYSDEADCHAR)
        return false;
    // The notification goes to Wnd, which may be an ancestor of the window the message was for. A
    // nonzero reply means the key was taken.
    const bool Taken = SendMessage(Wnd, CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0;
    // An Alt+letter that no control took may still open the bar item with that letter.
    if (!Taken && Msg.message == WM_SYSCHAR)
        return OpenMenuBarByAccel(Control, Msg.wParam);
    return Taken;
}

// Only empty slots are filled, so hooks set earlier by other code stay in place. Each form
// constructor calls this, but once both slots are set the call changes nothing.
void InstallFormHooks()
{
    TFormHooks& Hooks = FormHooks();
    if (!Hooks.IsKeyMsg)
        Hooks.IsKeyMsg = IsKeyMsg;
    if (!Hooks.ShowMainForm)
        Hooks.ShowMainForm = [](TForm* Form) {
            // A main form that is meant to start minimised minimises the application instead of
            // showing itself.
            if (Form->WindowState() == wsMinimized && Application != nullptr)
                Application->Minimize();
            else
                Form->Show();
        };
}

// The program's visible, enabled top-level windows other than Except, now disabled.
std::vector<HWND> DisableTaskWindows(HWND Except)
{
    // Only windows that are visible and enabled now are listed. EnableTaskWindows re-enables
    // exactly these, so windows that were already disabled stay disabled.
    std::vector<HWND> Disabled;
    EnumWindows([&](HWND Wnd) {
        if (Wnd != Except && !IsForeignWindow(Wnd) && IsWindowVisible(Wnd) && IsWindowEnabled(Wnd))
            Disabled.push_back(Wnd);
        return true;
    });
    for (HWND Wnd : Disabled)
        EnableWindow(Wnd, false);
    return Disabled;
}

void EnableTaskWindows(const std::vector<HWND>& Windows)
{
    // Windows destroyed while the modal form ran are skipped.
    for (HWND Wnd : Windows)
        if (IsWindow(Wnd))
            EnableWindow(Wnd, true);
}

// Example: around (0,0)-(1920,1080), a 640×480 window goes to (640,300).
TPoint CentredIn(const TRect& Around, int Width, int Height)
{
    return TPoint{Around.Left + (Around.Width() - Width) / 2,
                  Around.Top + (Around.Height() - Height) / 2};
}

// Moves a window at At into the work area as far as it fits; one larger than the work area keeps
// its top-left corner, and so its caption, on it.
TPoint KeptOn(const TRect& Work, TPoint At, int Width, int Height)
{
    // Example: in a work area of (0,0)-(1920,1040), a 640×480 window asked for at (1500,900) goes
    // to (1280,560). A window 2000 wide gets min(At.X, -80) and then max(0, that), so its X is 0.
    return TPoint{std::max(Work.Left, std::min(At.X, Work.Right - Width)),
                  std::max(Work.Top, std::min(At.Y, Work.Bottom - Height))};
}

// Forms the system places go down a cascade from the work area's top-left corner, each to the
// first step where no other shown form stands, so that none hides another; back to the corner
// when the next step would leave the work area.
TPoint CascadePoint(const TCustomForm* Form, const TRect& Work)
{
    // One step is a caption height plus a frame height, so each cascaded form leaves the caption
    // of the one before it visible.
    const int Step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    const auto Taken = [&](TPoint P) {
        for (int I = 0; Screen != nullptr && I < Screen->FormCount(); ++I) {
            const TCustomForm* Other = Screen->Forms(I);
            if (Other != Form && Other->Parent() == nullptr && Other->Visible() &&
                Other->Left() == P.X && Other->Top() == P.Y)
                return true;
        }
        return false;
    };
    // The walk stops once the form no longer fits on the next step. Example: with a step of 30, a
    // 400×300 form in a 1920×1040 work area can stand on 25 steps; past that it goes back to the
    // corner.
    for (TPoint P = Work.TopLeft();
         P.X + Form->Width() <= Work.Right && P.Y + Form->Height() <= Work.Bottom;
         P.X += Step, P.Y += Step)
        if (!Taken(P))
            return P;
    return Work.TopLeft();
}

} // namespace

// Climbs to the outermost parent and returns it only when that control is a form. A form placed
// inside another control therefore yields the outermost form, not itself.
TCustomForm* GetParentForm(const TControl* Control)
{
    if (Control == nullptr)
        return nullptr;
    while (Control->Parent() != nullptr)
        Control = Control->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(Control));
}

const TMessageMap& TCustomForm::ClassMessageMap()
{
    // The handlers are sorted at compile time. Messages not listed here go on to TWinControl's map
    // through the link below.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TCustomForm::WMActivate>(WM_ACTIVATE),
        OnMessage<&TCustomForm::WMClose>(WM_CLOSE),
        OnMessage<&TCustomForm::WMSysCommand>(WM_SYSCOMMAND),
        OnMessage<&TCustomForm::WMGetMinMaxInfo>(WM_GETMINMAXINFO),
        OnMessage<&TCustomForm::WMMove>(WM_MOVE),
        OnMessage<&TCustomForm::CMDialogKey>(CM_DIALOGKEY),
        OnMessage<&TCustomForm::CMRelease>(CM_RELEASE),
        OnMessage<&TCustomForm::WMMeasureItem>(WM_MEASUREITEM),
        OnMessage<&TCustomForm::WMDrawItem>(WM_DRAWITEM),
        OnMessage<&TCustomForm::WMNCCalcSize>(WM_NCCALCSIZE),
        OnMessage<&TCustomForm::WMNCPaint>(WM_NCPAINT),
        OnMessage<&TCustomForm::WMNCHitTest>(WM_NCHITTEST),
        OnMessage<&TCustomForm::WMNCLButtonDown>(WM_NCLBUTTONDOWN),
        OnMessage<&TCustomForm::WMNCMouseMove>(WM_NCMOUSEMOVE),
        OnMessage<&TCustomForm::CMMenuChanged>(CM_MENUCHANGED),
    });
    static constexpr TMessageMap Map{Handlers, &TWinControl::ClassMessageMap};
    return Map;
}

// The form starts 320×240 at its current Left and Top, hidden (StoreVisible only sets the flag),
// on clBtnFace and with its own font rather than its parent's.
TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner), FIcon(std::make_unique<TIcon>()),
      FCanvas(std::make_unique<TControlCanvas>())
{
    InstallFormHooks();
    FCanvas->SetControl(this);
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                  csDoubleClicks});
    StoreVisible(false);
    SetBounds(Left(), Top(), 320, 240);
    SetColor(clBtnFace);
    SetParentFont(false);
    if (Screen != nullptr)
        Screen->AddForm(this);
}

TCustomForm::~TCustomForm()
{
    Destroying();
    // OnDestroy fires only for a form whose OnCreate ran, that is, one that passed
    // AfterConstruction.
    if (OnDestroy && FCreated)
        OnDestroy(this);
    if (Application != nullptr && static_cast<TCustomForm*>(Application->MainForm()) == this)
        Application->SetMainForm(nullptr);
    if (Screen != nullptr) {
        Screen->RemoveForm(this);
        if (Screen->ActiveControl() != nullptr && ContainsControl(Screen->ActiveControl()))
            Screen->SetActiveControl(nullptr);
    }
    FActiveControl = nullptr;
    FFocusedControl = nullptr;
    // The mouse hook's lambda holds this pointer, so the hook is removed before the form goes.
    StopMouseHotItem();
    SetMenu(nullptr);
    FCanvas->FreeHandle();
    DestroyHandle();
}

void TCustomForm::AfterConstruction()
{
    // DoCreate runs at most once per form.
    if (FCreated)
        return;
    FCreated = true;
    DoCreate();
}

void TCustomForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

TCanvas* TCustomForm::Canvas() const
{
    // The canvas is prepared on each access before it is handed out.
    FCanvas->Prepare();
    return FCanvas.get();
}

void TCustomForm::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    // A form placed inside a control keeps the styles TWinControl gave it; the rest applies only
    // to top-level forms.
    if (Parent() != nullptr)
        return;
    // The style is replaced, not added to, so nothing TWinControl set survives for a top-level
    // form.
    Params.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    Params.ExStyle = 0;
    if (!Enabled())
        Params.Style |= WS_DISABLED;
    switch (FBorderStyle) {
    case bsNone:
        Params.Style |= WS_POPUP;
        break;
    case bsSingle:
        Params.Style |= WS_CAPTION | WS_BORDER;
        break;
    case bsSizeable:
        Params.Style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case bsDialog:
        Params.Style |= WS_POPUP | WS_CAPTION;
        Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        break;
    case bsToolWindow:
        Params.Style |= WS_CAPTION;
        Params.ExStyle |= WS_EX_TOOLWINDOW;
        break;
    case bsSizeToolWin:
        Params.Style |= WS_CAPTION | WS_THICKFRAME;
        Params.ExStyle |= WS_EX_TOOLWINDOW;
        break;
    }
    // The system menu needs a border. Only bsSingle and bsSizeable forms can get minimise and
    // maximise boxes, so dialogs and tool windows never have them.
    if (FBorderStyle != bsNone && FBorderIcons.Contains(biSystemMenu)) {
        Params.Style |= WS_SYSMENU;
        if (FBorderStyle == bsSingle || FBorderStyle == bsSizeable) {
            if (FBorderIcons.Contains(biMinimize))
                Params.Style |= WS_MINIMIZEBOX;
            if (FBorderIcons.Contains(biMaximize))
                Params.Style |= WS_MAXIMIZEBOX;
        }
    }
    if (FBorderIcons.Contains(biHelp))
        Params.ExStyle |= WS_EX_CONTEXTHELP;
    if (FFormStyle == fsStayOnTop)
        Params.ExStyle |= WS_EX_TOPMOST;
    // An MDI child lives inside the main form's window. WS_POPUP (set for bsNone and bsDialog)
    // gives way to WS_CHILD, and the owner choice below is skipped.
    if (FFormStyle == fsMDIChild) {
        Params.WndParent = MDIClientWindow();
        if (Params.WndParent == 0)
            throw EInvalidOperation(NoMDIForm);
        Params.Style = (Params.Style & ~WS_POPUP) | WS_CHILD;
        return;
    }
    // The owner is ParentWindow when it is set, otherwise the application's window, otherwise
    // none.
    Params.WndParent = ParentWindow() != 0                               ? ParentWindow()
                       : Application != nullptr && Application->Handle() ? Application->Handle()
                                                                         : 0;
}

void TCustomForm::CreateWnd()
{
    TWinControl::CreateWnd();
    if (FFormStyle == fsStayOnTop)
        SetWindowPos(WindowHandle(), HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetParent(TWinControl* AParent)
{
    // A top-level form moving into a parent loses its window first, so the next window is created
    // by CreateParams with the child styles.
    if (Parent() == nullptr && AParent != nullptr && AParent != this)
        DestroyHandle();
    TWinControl::SetParent(AParent);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    // These styles are fixed when the window is created, so the window is made anew.
    FBorderStyle = Value;
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value)
{
    if (Value == FBorderIcons)
        return;
    FBorderIcons = Value;
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle Value)
{
    if (Value == FFormStyle)
        return;
    // A window that becomes or stops being an MDI child is made anew in its new place.
    const bool Replace = WindowHandle() != 0 && Parent() == nullptr &&
                         (Value == fsMDIChild) != (FFormStyle == fsMDIChild);
    if (Replace && Value == fsMDIChild && MDIClientWindow() == 0)
        throw EInvalidOperation(NoMDIForm);
    FFormStyle = Value;
    if (Replace)
        RecreateWnd();
    else if (WindowHandle() != 0)
        SetWindowPos(WindowHandle(), Value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0,
                     0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HWND TCustomForm::ClientHandle() const
{
    return FFormStyle == fsMDIForm ? WindowHandle() : 0;
}

TWindowState TCustomForm::WindowState() const
{
    // A visible window reports its live state; otherwise the stored state is returned.
    if (WindowHandle() != 0 && IsWindowVisible(WindowHandle()))
        return IsIconic(WindowHandle())   ? wsMinimized
               : IsZoomed(WindowHandle()) ? wsMaximized
                                          : wsNormal;
    return FWindowState;
}

void TCustomForm::SetWindowState(TWindowState Value)
{
    // The state is always stored, and applied to the window only when the window is showing.
    FWindowState = Value;
    if (WindowHandle() != 0 && Visible() && IsWindowVisible(WindowHandle()))
        ShowWindow(WindowHandle(), Value == wsMinimized   ? SW_MINIMIZE
                                   : Value == wsMaximized ? SW_SHOWMAXIMIZED
                                                          : SW_RESTORE);
}

void TCustomForm::SetVisible(bool Value)
{
    const bool Shown = WindowHandle() != 0 && IsWindowVisible(WindowHandle());
    // The call returns early only when both the stored flag and the real window already match
    // Value.
    if (Value == Visible() && Value == Shown)
        return;
    StoreVisible(Value);
    // A form placed on a control is aligned there like any child: shown, it takes its room.
    RequestAlign();
    if (Value) {
        HandleNeeded();
        // Placement happens on the first show only; later shows keep the bounds the form has by
        // then.
        if (!FPlaced) {
            FPlaced = true;
            PlaceOnShow();
        }
        DoShow();
        // OnShow may hide the form or lose its window, so both are checked before ShowWindow.
        if (!Visible() || WindowHandle() == 0)
            return;
        ShowWindow(WindowHandle(), FWindowState == wsMinimized   ? SW_SHOWMINIMIZED
                                   : FWindowState == wsMaximized ? SW_SHOWMAXIMIZED
                                                                 : SW_SHOWNORMAL);
        UpdateShowing();
    } else {
        if (WindowHandle() != 0)
            ShowWindow(WindowHandle(), SW_HIDE);
        UpdateShowing();
        DoHide();
    }
}

void TCustomForm::PlaceOnShow()
{
    TRect Work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &Work, 0);
    // Example: a 1920×1040 work area gives a 1440×780 default size. poDefaultSizeOnly then reaches
    // the default case and keeps its position.
    if (FPosition == poDefault || FPosition == poDefaultSizeOnly)
        SetBounds(Left(), Top(), Work.Width() * 3 / 4, Work.Height() * 3 / 4);
    // Centring uses the whole screen; KeptOn below then moves the result into the work area.
    const TRect Whole = Rect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    TPoint At;
    switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
        At = CentredIn(Whole, Width(), Height());
        break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        // poOwnerFormCenter centres on the owner when the owner is a form. A missing centre, or
        // the form itself, falls back to the whole screen.
        TControl* Center = FPosition == poMainFormCenter && Application != nullptr
                               ? static_cast<TControl*>(Application->MainForm())
                               : dynamic_cast<TCustomForm*>(Owner());
        At = CentredIn(Center != nullptr && Center != this ? Center->BoundsRect() : Whole, Width(),
                       Height());
        break;
    }
    case poDefault:
    case poDefaultPosOnly:
        At = CascadePoint(this, Work);
        break;
    default:
        return;
    }
    At = KeptOn(Work, At, Width(), Height());
    SetBounds(At.X, At.Y, Width(), Height());
}

void TCustomForm::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TCustomForm::DoHide()
{
    if (OnHide)
        OnHide(this);
}

void TCustomForm::Show()
{
    SetVisible(true);
    if (WindowHandle() != 0)
        BringWindowToTop(WindowHandle());
}

void TCustomForm::Hide()
{
    SetVisible(false);
}

bool TCustomForm::CloseQuery()
{
    bool CanClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, CanClose);
    return CanClose;
}

void TCustomForm::DoClose(TCloseAction& Action)
{
    if (OnClose)
        OnClose(this, Action);
}

void TCustomForm::Close()
{
    // A modal form does not close here: setting a result ends the loop in ShowModal, which runs
    // CloseQuery and OnClose itself.
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    // Example: with no OnClose handler, the action stays caHide and the form is hidden. The main
    // form ends the application for any action except caNone; an action not listed here releases
    // the form.
    TCloseAction Action = caHide;
    DoClose(Action);
    if (Action == caNone)
        return;
    if (Application != nullptr && static_cast<TCustomForm*>(Application->MainForm()) == this)
        Application->Terminate();
    else if (Action == caHide)
        Hide();
    else if (Action == caMinimize)
        SetWindowState(wsMinimized);
    else
        Release();
}

void TCustomForm::Release()
{
    // Deletion waits until CM_RELEASE comes through the queue, so callers and handlers still on
    // the stack finish with the form first.
    PostMessage(Handle(), CM_RELEASE, 0, 0);
}

TModalResult TCustomForm::ShowModal()
{
    if (Visible() || !Enabled() || FModal)
        throw EInvalidOperation("Cannot make a visible window modal");
    // A window holding the mouse (a pressed button, an open drag) is told to stop, and the capture
    // is dropped before the loop starts.
    if (GetCapture() != 0) {
        SendMessage(GetCapture(), WM_CANCELMODE, 0, 0);
        ReleaseCapture();
    }
    HandleNeeded();
    FModal = true;
    const HWND Wnd = WindowHandle();
    const HWND OldOwner = GetWindow(Wnd, GW_OWNER);
    // The window it was opened from owns it while it runs, so that it opens above that window
    // even when that one stays on top, and a click on that disabled window does not bury it;
    // captionless pop-ups (a dropped-down panel, the splash) are never owners.
    // Nor is the application's window, which the desktop never shows as a window.
    const auto CanOwn = [&](HWND Owner) {
        return Owner != 0 && Owner != Wnd && !IsForeignWindow(Owner) && IsWindowVisible(Owner) &&
               !IsCaptionlessPopup(Owner) &&
               (Application == nullptr || Owner != Application->Handle());
    };
    HWND ActiveWindow = GetActiveWindow();
    // Activation that went to the application's window (a tray program brings it forward
    // first) or away with a closed pop-up leaves the main form as the one it was opened from.
    if (!CanOwn(ActiveWindow) && Application != nullptr && Application->MainForm() != nullptr &&
        Application->MainForm()->HandleAllocated() &&
        CanOwn(Application->MainForm()->WindowHandle()))
        ActiveWindow = Application->MainForm()->WindowHandle();
    const bool Owns = CanOwn(ActiveWindow) && ActiveWindow != OldOwner;
    // An owner given at creation that cannot own (the splash a box was raised over at start-up,
    // a window hidden meanwhile) would take the form with it when it goes, and the loop below
    // would wait for a window that is no more: the form runs without one.
    const bool Unowned = !Owns && OldOwner != 0 && !CanOwn(OldOwner);
    if (Owns)
        SetWindowLong(Wnd, GWL_HWNDPARENT, static_cast<LONG_PTR>(ActiveWindow));
    else if (Unowned)
        SetWindowLong(Wnd, GWL_HWNDPARENT, 0);
    // The form itself stays enabled; every other listed window refuses input until Restore.
    const std::vector<HWND> Disabled = DisableTaskWindows(Wnd);
    // The destructor runs on every way out of ShowModal, exceptions included. Disabled is held by
    // reference, and that holds because the vector was declared before Restore and is destroyed
    // after it.
    struct TRestore {
        TCustomForm* Form;
        const std::vector<HWND>& Disabled;
        HWND ActiveWindow;
        HWND OldOwner;
        bool Owns;
        bool Unowned;
        ~TRestore()
        {
            if (Form->Visible())
                Form->Hide();
            // An owner that was changed is put back. For an unowned form, the old owner is put
            // back only if it still exists.
            if ((Owns || (Unowned && IsWindow(OldOwner))) && Form->HandleAllocated())
                SetWindowLong(Form->WindowHandle(), GWL_HWNDPARENT,
                              static_cast<LONG_PTR>(OldOwner));
            EnableTaskWindows(Disabled);
            if (ActiveWindow != 0 && IsWindow(ActiveWindow) && IsWindowVisible(ActiveWindow))
                SetActiveWindow(ActiveWindow);
            Form->FModal = false;
        }
    } Restore{this, Disabled, ActiveWindow, OldOwner, Owns, Unowned};
    FModalResult = mrNone;
    Show();
    // A result set while the form shows (in OnShow or OnActivate) closes it as one set later.
    while (true) {
        if (Application == nullptr)
            throw EInvalidOperation("A modal form needs the application's message loop");
        if (FModalResult == mrNone) {
            Application->HandleMessage();
            // An application that terminates ends the loop with mrCancel and without CloseQuery.
            if (Application->Terminated()) {
                FModalResult = mrCancel;
                break;
            }
        }
        // Example: Close sets mrCancel; if OnCloseQuery then sets CanClose false, the action stays
        // caNone and the form runs on with its result reset.
        if (FModalResult != mrNone) {
            TCloseAction Action = caNone;
            // A close that fails (a record that will not post) keeps the form up, with what
            // the user typed in it, and says why.
            try {
                if (CloseQuery()) {
                    Action = caHide;
                    DoClose(Action);
                }
            } catch (const Exception&) {
                Action = caNone;
                Application->HandleException(this);
            }
            if (Action == caNone) {
                FModalResult = mrNone;
                continue;
            }
            // Any action other than caNone ends the loop; Restore hides the form. caFree
            // additionally posts its deletion.
            if (Action == caFree)
                Release();
            break;
        }
    }
    return FModalResult;
}

void TCustomForm::SetActiveControl(TWinControl* Control)
{
    if (Control == FActiveControl)
        return;
    // Null clears the active control. Otherwise the control must be a focusable control inside
    // this form, other than the form itself.
    if (Control != nullptr &&
        (Control == this || GetParentForm(Control) != this || !Control->CanFocus()))
        throw EInvalidOperation(CannotFocus);
    FActiveControl = Control;
    // An inactive form only remembers the control; WMActivate gives it the focus later.
    if (FActive)
        SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* Control)
{
    const bool WasActive = FActive;
    SetActiveControl(Control);
    if (!WasActive)
        SetFocus();
}

bool TCustomForm::CanFocus() const
{
    return Visible() && Enabled();
}

void TCustomForm::SetFocus()
{
    if (FActive)
        return;
    if (!(Visible() && Enabled()))
        throw EInvalidOperation(CannotFocus);
    SetWindowFocus();
}

void TCustomForm::SetWindowFocus()
{
    // When the active control cannot take focus, the form's own window takes it.
    HWND Target = WindowHandle();
    if (FActiveControl != nullptr && FActiveControl->CanFocus())
        Target = FActiveControl->Handle();
    if (Target != 0)
        ::SetFocus(Target);
}

// Walks FFocusedControl up with CM_EXIT until it contains Control, then down with CM_ENTER one
// level at a time. Example: from Edit1 on Panel1 to Edit2 on Panel2, Edit1 and Panel1 get CM_EXIT,
// then Panel2 and Edit2 get CM_ENTER. FocusCount detects a focus change started from inside a
// handler; the outer walk then stops and returns false.
bool TCustomForm::SetFocusedControl(TWinControl* Control)
{
    static int FocusCount = 0;
    FActiveControl = Control != this ? Control : nullptr;
    if (Screen != nullptr) {
        Screen->SetActiveForm(this);
        Screen->SetActiveControl(Control);
    }
    // Control is dereferenced here, so it must not be null. csFocusing stops a second walk for the
    // same control while one is running.
    if (Control->ControlState().Contains(csFocusing))
        return true;
    Control->SetControlState(Control->ControlState() + TControlState{csFocusing});
    struct TDone {
        TWinControl* Control;
        ~TDone() { Control->SetControlState(Control->ControlState() - TControlState{csFocusing}); }
    } Done{Control};
    const int Count = ++FocusCount;
    if (FFocusedControl == nullptr)
        FFocusedControl = this;
    if (FFocusedControl == Control)
        return true;
    while (FFocusedControl != nullptr && !FFocusedControl->ContainsControl(Control)) {
        TWinControl* Leaving = FFocusedControl;
        // FFocusedControl moves up before the message, so the exit handler already sees the new
        // level.
        FFocusedControl = Leaving->Parent();
        Leaving->Perform(CM_EXIT, 0, 0);
        if (Count != FocusCount)
            return false;
    }
    while (FFocusedControl != Control && FFocusedControl != nullptr) {
        TWinControl* Entering = Control;
        // Finds the child of FFocusedControl on the path to Control. This needs Control to lie
        // below FFocusedControl, which the loop above ensures.
        while (Entering->Parent() != FFocusedControl)
            Entering = Entering->Parent();
        FFocusedControl = Entering;
        Entering->Perform(CM_ENTER, 0, 0);
        if (Count != FocusCount)
            return false;
    }
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
    return true;
}

void TCustomForm::DefocusControl(TWinControl* Control)
{
    // Every reference into Control's subtree is dropped. Window focus moves to the form only when
    // the form is active and not being destroyed, and the focus sits inside that subtree.
    if (FFocusedControl != nullptr && Control->ContainsControl(FFocusedControl))
        FFocusedControl = Control->Parent();
    if (Screen != nullptr && Screen->ActiveControl() != nullptr &&
        Control->ContainsControl(Screen->ActiveControl()))
        Screen->SetActiveControl(nullptr);
    if (FActiveControl == nullptr || !Control->ContainsControl(FActiveControl))
        return;
    FActiveControl = nullptr;
    const HWND Focus = GetFocus();
    if (FActive && WindowHandle() != 0 && !ComponentState().Contains(csDestroying) &&
        FindControl(Focus) != nullptr && Control->ContainsControl(FindControl(Focus)))
        ::SetFocus(WindowHandle());
}

void TCustomForm::Activate()
{
    if (OnActivate)
        OnActivate(this);
}

void TCustomForm::Deactivate()
{
    if (OnDeactivate)
        OnDeactivate(this);
}

void TCustomForm::WMActivate(TMessage& Message)
{
    const bool Activating = LoWord(Message.WParam) != WA_INACTIVE;
    Message.Result = 0;
    if (Activating == FActive)
        return;
    // Modes are cancelled while FActive is still true, because SendCancelMode sends nothing once
    // the form is inactive.
    if (!Activating)
        CancelModes();
    FActive = Activating;
    if (Activating) {
        if (Screen != nullptr) {
            Screen->SetActiveForm(this);
            Screen->MoveFormToFront(this);
        }
        // With no active control, activation picks the first control in tab order.
        if (FActiveControl == nullptr)
            FActiveControl = FindNextControl(nullptr, true, true, false);
        // A minimised form takes no focus.
        if (!IsIconic(WindowHandle()))
            SetWindowFocus();
        Activate();
    } else {
        Deactivate();
    }
}

void TCustomForm::WMGetMinMaxInfo(TMessage& Message)
{
    auto* Info = reinterpret_cast<TMinMaxInfo*>(Message.LParam);
    if (Info == nullptr)
        return;
    const TSizeConstraints* C = Constraints();
    // A limit of 0 leaves the system's value in place.
    if (C->MinWidth() > 0)
        Info->ptMinTrackSize.X = C->MinWidth();
    if (C->MinHeight() > 0)
        Info->ptMinTrackSize.Y = C->MinHeight();
    if (C->MaxWidth() > 0)
        Info->ptMaxTrackSize.X = C->MaxWidth();
    if (C->MaxHeight() > 0)
        Info->ptMaxTrackSize.Y = C->MaxHeight();
    Message.Result = 0;
}

// Posted with the window's new place while it moves (the window manager moving it, or the
// program); the bounds have been taken already (WM_WINDOWPOSCHANGED).
void TCustomForm::WMMove(TMessage& Message)
{
    Inherited(Message);
    // Moving a visible top-level form ends menus, captures and hints, the same as deactivation
    // does.
    if (Parent() == nullptr && WindowHandle() != 0 && IsWindowVisible(WindowHandle()))
        CancelModes();
}

bool TCustomForm::IsShortCut(TWMKey& Message)
{
    bool Handled = false;
    if (OnShortCut)
        OnShortCut(Message, Handled);
    // The OnShortCut handler goes first; the menu sees the key only if the handler left it
    // unhandled.
    return Handled || (FMenu != nullptr && FMenu->IsShortCut(Message));
}

void TCustomForm::SendCancelMode(TControl* Sender)
{
    if (FActive && FActiveControl != nullptr)
        FActiveControl->Perform(CM_CANCELMODE, reinterpret_cast<WPARAM>(Sender),
                                reinterpret_cast<LPARAM>(Sender));
}

void TCustomForm::CancelModes()
{
    // An open menu (the bar's loop or a pop-up) ends without a choice.
    if (TMenuLoop* Loop = TMenuLoop::Current())
        Loop->Cancel();
    SendCancelMode(nullptr);
    if (const HWND Capture = GetCapture())
        SendMessage(Capture, WM_CANCELMODE, 0, 0);
    if (Application != nullptr)
        Application->CancelHint();
}

void TCustomForm::CMDialogKey(TMessage& Message)
{
    // Keys pressed with Alt go straight to the inherited handling. Tab moves to the next control,
    // and Shift+Tab to the previous one; Ctrl+Tab is passed on. Arrows move among the siblings of
    // the active control, right and down going forward. An arrow is never passed on, even when no
    // control moves.
    if (GetKeyState(VK_MENU) >= 0) {
        switch (Message.WParam) {
        case VK_TAB:
            if (GetKeyState(VK_CONTROL) >= 0) {
                SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
                Message.Result = 1;
                return;
            }
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            if (FActiveControl != nullptr && FActiveControl->Parent() != nullptr) {
                FActiveControl->Parent()->SelectNext(
                    FActiveControl, Message.WParam == VK_RIGHT || Message.WParam == VK_DOWN, false);
                Message.Result = 1;
            }
            return;
        default:
            break;
        }
    }
    Inherited(Message);
}

void TCustomForm::Paint()
{
    if (OnPaint)
        OnPaint(this);
}

void TCustomForm::PaintWindow(HDC DC)
{
    // The scope gives the canvas the paint DC for the length of Paint.
    TControlCanvas::TPaintScope Scope(FCanvas.get(), DC);
    Paint();
}

void TCustomForm::WMClose(TMessage&)
{
    Close();
}

// Minimising the main form, or a modal form (the program waits on it), minimises the application
// with all its windows, which fires its OnMinimize (a tray program hides there); restoring any of
// them while the application is minimised restores the application and its windows together.
void TCustomForm::WMSysCommand(TMessage& Message)
{
    // The system uses the low four bits of wParam itself, so they are masked off before the
    // command is compared.
    const WPARAM Command = Message.WParam & 0xFFF0;
    if (Application != nullptr && Parent() == nullptr) {
        const bool Main = static_cast<TCustomForm*>(Application->MainForm()) == this;
        if (Command == SC_MINIMIZE && (Main || FModal)) {
            Application->Minimize();
            return;
        }
        if (Command == SC_RESTORE && IsIconic(Application->Handle())) {
            Application->Restore();
            return;
        }
    }
    Inherited(Message);
}

// Posted by Release: the messages before it have been handled.
void TCustomForm::CMRelease(TMessage&)
{
    // Nothing may touch the form after this line.
    delete this;
}

// ---- the menu bar and the menus' keys

void TCustomForm::SetMenu(TMainMenu* Value)
{
    // Each menu belongs to at most one form. Example: giving form B the menu of form A first calls
    // A->SetMenu(nullptr), so A's bar goes and B's appears.
    if (Value == FMenu)
        return;
    if (FMenu != nullptr)
        FMenu->FForm = nullptr;
    FMenu = Value;
    if (Value != nullptr) {
        if (Value->FForm != nullptr && Value->FForm != this)
            Value->FForm->SetMenu(nullptr);
        Value->FForm = this;
    }
    MenuChangedUnlessDestroying();
}

void TCustomForm::ReleaseMenu()
{
    // Unlike SetMenu, this drops the pointer without clearing the menu's link back to the form.
    StopMouseHotItem();
    FMenu = nullptr;
    MenuChangedUnlessDestroying();
}

void TCustomForm::MenuChangedUnlessDestroying()
{
    if (HandleAllocated() && !ComponentState().Contains(csDestroying))
        Perform(CM_MENUCHANGED, 0, 0);
}

void TCustomForm::WMMeasureItem(TMessage& Message)
{
    if (DefMenuOwnerDraw(Message.Msg, Message.LParam))
        Message.Result = 1;
    else
        Inherited(Message);
}

void TCustomForm::WMDrawItem(TMessage& Message)
{
    if (DefMenuOwnerDraw(Message.Msg, Message.LParam))
        Message.Result = 1;
    else
        Inherited(Message);
}

// ---- the menu bar in the non-client area

TRect TCustomForm::ClientRect() const
{
    TRect R = TWinControl::ClientRect();
    // Before a window exists, the bar's height is subtracted so that layout sees the client size
    // the window will have. With a window, WMNCCalcSize has already moved the client top down.
    if (!HandleAllocated() && HasMenuBar())
        R.Bottom = std::max(R.Top, R.Bottom - MenuBarHeight(this, R.Width()));
    return R;
}

void TCustomForm::WndProc(TMessage& Message)
{
    if (Message.Msg == WM_MOUSELEAVE)
        StopMouseHotItem();
    TWinControl::WndProc(Message);
}

void TCustomForm::WMNCCalcSize(TMessage& Message)
{
    Inherited(Message);
    // The height is reset on each calculation. It is clamped to the client height, so a short
    // window gives the bar at most its whole client area.
    FMenuBarHeight = 0;
    if (!HasMenuBar() || Message.LParam == 0)
        return;
    TRect& Client = reinterpret_cast<TNCCalcSizeParams*>(Message.LParam)->rgrc[0];
    FMenuBarHeight = std::min(MenuBarHeight(this, Client.Width()), Client.Height());
    Client.Top += FMenuBarHeight;
}

void TCustomForm::WMNCPaint(TMessage& Message)
{
    Inherited(Message);
    if (FMenuBarHeight <= 0 || !HasMenuBar())
        return;
    const HWND Wnd = WindowHandle();
    TRect Window;
    TRect Client;
    TPoint Origin{0, 0};
    if (!GetWindowRect(Wnd, Window) || !GetClientRect(Wnd, Client) ||
        !::ClientToScreen(Wnd, Origin))
        return;
    // At is the client origin in window coordinates; the bar is painted in the band just above it.
    const TPoint At{Origin.X - Window.Left, Origin.Y - Window.Top};
    if (HDC DC = GetWindowDC(Wnd)) {
        PaintMenuBar(this, DC, Rect(At.X, At.Y - FMenuBarHeight, At.X + Client.Width(), At.Y));
        ReleaseDC(Wnd, DC);
    }
}

void TCustomForm::WMNCHitTest(TMessage& Message)
{
    Inherited(Message);
    // The bar's band is outside the client area, so points there come back as something other than
    // HTCLIENT and are tested against the bar.
    if (Message.Result == HTCLIENT || FMenuBarHeight <= 0 || !HasMenuBar())
        return;
    if (PtInRect(MenuBarScreenRect(this),
                 TPoint{GetXLParam(Message.LParam), GetYLParam(Message.LParam)}))
        Message.Result = HTMENU;
}

void TCustomForm::WMNCLButtonDown(TMessage& Message)
{
    if (Message.WParam != HTMENU || !HasMenuBar()) {
        Inherited(Message);
        return;
    }
    // A press on the bar opens the item under it; a press between items does nothing.
    Message.Result = 0;
    StopMouseHotItem();
    const TRect Bar = MenuBarScreenRect(this);
    const TPoint P{GetXLParam(Message.LParam) - Bar.Left, GetYLParam(Message.LParam) - Bar.Top};
    const int Item = LayoutMenuBar(FMenu, Bar.Width()).ItemAtPos(P);
    if (Item >= 0)
        TrackMenuBar(this, Item, true);
}

void TCustomForm::WMNCMouseMove(TMessage& Message)
{
    Inherited(Message);
    // While a menu loop runs, it keeps the hot item itself.
    if (!HasMenuBar() || TMenuLoop::Current() != nullptr)
        return;
    if (Message.WParam != HTMENU || !IsWindowEnabled(WindowHandle())) {
        StopMouseHotItem();
        return;
    }
    const TRect Bar = MenuBarScreenRect(this);
    const TPoint P{GetXLParam(Message.LParam) - Bar.Left, GetYLParam(Message.LParam) - Bar.Top};
    SetMouseHotItem(LayoutMenuBar(FMenu, Bar.Width()).ItemAtPos(P));
}

void TCustomForm::SetMouseHotItem(int Index)
{
    // A disabled item never becomes hot. The hook is installed once and removes the hot item as
    // soon as the mouse is anywhere but this bar. Its lambda holds this pointer, which is why the
    // destructor stops it.
    if (Index >= 0 && !FMenu->Items()->Items(Index)->Enabled())
        Index = -1;
    if (Index < 0) {
        StopMouseHotItem();
        return;
    }
    FMenu->SetHotIndex(Index, false);
    if (FMenuBarHook != 0)
        return;
    FMenuBarHook = SetWindowsHookEx(WH_MOUSE, [this](int Code, WPARAM WParam, LPARAM LParam) {
        // The handle is read on each call, because StopMouseHotItem may clear it while the hook
        // runs.
        const HHOOK Self = FMenuBarHook;
        const auto* Info = reinterpret_cast<const TMouseHookStruct*>(LParam);
        // Anything but the bar under the mouse ends the hot item; the menu's loop keeps its own.
        if (Code == HC_ACTION && Info != nullptr && TMenuLoop::Current() == nullptr &&
            (Info->hwnd != WindowHandle() || Info->wHitTestCode != HTMENU))
            StopMouseHotItem();
        return CallNextHookEx(Self, Code, WParam, LParam);
    });
}

void TCustomForm::StopMouseHotItem()
{
    if (FMenuBarHook == 0)
        return;
    UnhookWindowsHookEx(FMenuBarHook);
    FMenuBarHook = 0;
    if (FMenu != nullptr && TMenuLoop::Current() == nullptr)
        FMenu->SetHotIndex(-1, false);
}

void TCustomForm::CMMenuChanged(TMessage&)
{
    if (!HandleAllocated())
        return;
    // When the height changes, the frame is recalculated and the client area moves. When it stays
    // the same, only the band is repainted.
    const int Height = HasMenuBar() ? MenuBarHeight(this, ClientWidth()) : 0;
    if (Height != FMenuBarHeight) {
        // The client area is measured anew (WM_NCCALCSIZE), the frame and client repainted.
        SetWindowPos(WindowHandle(), 0, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (Height > 0) {
        // Only the band: the frame waits for WM_NCPAINT, the client area keeps its pixels.
        const TRect None = Rect(0, 0, 0, 0);
        RedrawWindow(WindowHandle(), &None, RDW_INVALIDATE | RDW_FRAME);
    }
}
