// controls/decor/explpopup.cpp: the explorer popup: dropped down in a borderless window under its
// button, closed by a click outside, torn off by its grip into a floating tool window that may
// snap back while it is first dragged.
#include "controls/decor/explbtn.h"

#include "controls/decor/explbtnunit.h"
#include "platform/ui/input.h"
#include "platform/ui/queue.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"

#include <cmath>
#include <cstdlib>

namespace {

// GripRoom is the height added above the contents for the grip bar while the popup is docked.
constexpr int GripRoom = 10;

bool IsLeftPress(UINT Msg)
{
    return Msg == WM_LBUTTONDOWN || Msg == WM_NCLBUTTONDOWN;
}

// The screen point of a mouse message.
TPoint ScreenPoint(const TMsg& Msg)
{
    // A client press carries client coordinates, so only WM_LBUTTONDOWN is converted; the
    // non-client press already carries screen coordinates.
    TPoint P{GetXLParam(Msg.lParam), GetYLParam(Msg.lParam)};
    if (Msg.message == WM_LBUTTONDOWN)
        ClientToScreen(Msg.hwnd, P);
    return P;
}

} // namespace

TExplorerPopup::TExplorerPopup(TComponent* AOwner) : TCustomPanel(AOwner)
{
    SetBevelOuter(bvRaised);
    // Forms are built in code: the popup starts hidden as a loaded one would.
    if (!ComponentState().Contains(csDesigning))
        SetVisible(false);
}

TExplorerPopup::~TExplorerPopup()
{
    *FAlive = false;
    // If this popup is the dropped one, the shared dropped state is cleared and its button is
    // repainted to drop its pressed look.
    if (explbtn::DroppedPopup() == this) {
        TExplorerButton* Button = explbtn::DroppedButton();
        explbtn::SetDropped(nullptr, nullptr);
        if (Button != nullptr)
            Button->Invalidate();
    }
    // The windows that carry the popup are its own: it leaves them before they go, so that they
    // do not free it with their children.
    if (FDropForm != nullptr || FFloating != nullptr)
        ReturnToParent();
    // The popup has already been moved back to its old parent, so deleting its windows does not
    // delete it.
    delete FDropForm;
    delete FFloating;
}

void TExplorerPopup::Loaded()
{
    TCustomPanel::Loaded();
    if (!ComponentState().Contains(csDesigning))
        SetVisible(false);
}

void TExplorerPopup::SetUndockable(bool Value)
{
    if (FUndockable == Value)
        return;
    FUndockable = Value;
    Invalidate();
}

// A positive value makes room at the top for the grip and moves every child down; a negative value
// takes the room back. DropDown and CloseUp, and TearOff and Redock, apply it in pairs.
void TExplorerPopup::ShiftContents(int Pixels)
{
    SetHeight(Height() + Pixels);
    for (int I = 0; I < ControlCount(); ++I) {
        TControl* C = Controls(I);
        C->SetTop(C->Top() + Pixels);
    }
}

void TExplorerPopup::ReturnToParent()
{
    // The popup returns to the parent and position saved by DropDown and keeps its current size.
    SetParent(FOldParent);
    SetBounds(FOldBounds.Left, FOldBounds.Top, Width(), Height());
}

// A borderless window of the popup's own that gives the popup back when it closes.
TForm* TExplorerPopup::NewDropForm()
{
    auto* Form = new TForm(this);
    Form->SetBorderStyle(bsNone);
    Form->SetFont(Font());
    // The handler frees the form. It gives the popup back only if the popup still sits on this
    // form, and clears FDropForm only if FDropForm is still this form, so closing an old form
    // cannot undo a newer one.
    Form->OnClose = [this, Form](TObject*, TCloseAction& Action) {
        Action = caFree;
        if (Parent() == Form)
            ReturnToParent();
        if (FDropForm == Form)
            FDropForm = nullptr;
    };
    SetParent(Form);
    SetBounds(0, 0, Width(), Height());
    Form->SetClientWidth(Width());
    Form->SetClientHeight(Height());
    return Form;
}

void TExplorerPopup::DropDown(TExplorerButton* Button)
{
    FClosing = false;
    // A docked popup that is already showing is left as it is; a floating one is closed and
    // dropped again.
    if (Visible()) {
        if (!FUndocked)
            return;
        if (FFloating != nullptr)
            FFloating->Close();
    }
    // The local copy of the shared flag outlives the popup, so after OnOpen or any handled message
    // the code can tell whether a handler has destroyed it.
    const std::shared_ptr<bool> Alive = FAlive;
    if (OnOpen)
        OnOpen(this);
    if (!*Alive)
        return;
    if (FUndockable)
        ShiftContents(GripRoom);
    FOldParent = Parent();
    FOldBounds = BoundsRect();
    FDropForm = NewDropForm();
    TPoint At = Button->ClientToScreen(TPoint{0, Button->Height()});
    // The popup goes below the button, or above it if it would pass the screen's bottom. It is
    // pulled left to fit the screen width.
    if (At.Y + Height() > GetSystemMetrics(SM_CYSCREEN))
        At.Y = Button->ClientToScreen(TPoint{0, 0}).Y - Height();
    if (At.X + Width() > GetSystemMetrics(SM_CXSCREEN))
        At.X = GetSystemMetrics(SM_CXSCREEN) - Width();
    FDropForm->SetBounds(At.X, At.Y, FDropForm->Width(), FDropForm->Height());
    FDropForm->Show();
    FDropForm->SetClientWidth(Width());
    SetVisible(true);
    FUndocked = false;
    FGripHot = false;
    // The popup's own loop: a press outside closes the popup before the press itself is
    // handled. Each message is taken here, read, then handled: a press that came after a look
    // at an empty queue would otherwise be handled without the look.
    while (*Alive && !FClosing && !FUndocked) {
        TMsg Msg;
        if (!PeekMessage(Msg, 0, 0, 0, PM_REMOVE)) {
            Application->Idle();
            continue;
        }
        // PeekMessage has already removed WM_QUIT from the queue, so the popup closes and the
        // request is posted again before the loop is left.
        if (Msg.message == WM_QUIT) {
            FClosing = true;
            if (!FUndocked)
                CloseUp();
            // The outer loop takes the quit request.
            PostQuitMessage(static_cast<int>(Msg.wParam));
            return;
        }
        if (IsLeftPress(Msg.message) && HandleAllocated()) {
            TRect R;
            GetWindowRect(Handle(), R);
            const TPoint P = ScreenPoint(Msg);
            // Presses on the popup's own children fall inside its rect and keep it open. A press
            // outside closes it and is still handled afterwards, so the click also reaches its
            // target.
            if (P.X < R.Left || P.X > R.Right || P.Y < R.Top || P.Y > R.Bottom) {
                FClosing = true;
                if (!FUndocked)
                    CloseUp();
            }
        }
        // CloseUp runs OnClose, which may destroy the popup.
        if (!*Alive)
            return;
        Application->HandleTakenMessage(Msg);
    }
}

void TExplorerPopup::CloseUp()
{
    if (!Visible())
        return;
    // A floating popup is closed through its window's handler. A docked one is hidden, its window
    // closed, any grip drag dropped and the grip room removed. A hidden popup does nothing.
    if (FUndocked) {
        if (FFloating != nullptr)
            FFloating->Close();
    } else {
        SetVisible(false);
        if (FDropForm != nullptr)
            FDropForm->Close();
        FDragging = false;
        // Setting FClosing ends DropDown's loop.
        FClosing = true;
        if (FUndockable)
            ShiftContents(-GripRoom);
    }
    if (OnClose)
        OnClose(this);
}

void TExplorerPopup::Paint()
{
    TCanvas* C = Canvas();
    const int W = Width(), H = Height();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(Rect(0, 0, W, H));
    // Only the docked popup gets its own bevel, a shadow inner rectangle with highlight on its top
    // and left and black on the outer bottom and right; a floating popup relies on its window's
    // frame.
    if (!FUndocked) {
        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetColor(clBtnShadow);
        C->Rectangle(1, 1, W - 1, H - 1);
        C->Pen()->SetColor(clBtnHighlight);
        C->Polyline({{1, H - 2}, {1, 1}, {W - 2, 1}});
        C->Pen()->SetColor(clBlack);
        C->Polyline({{W - 1, 0}, {W - 1, H - 1}, {0, H - 1}});
    }
    // The grip bar shows only while docked and undockable at run time, in the active caption
    // colour while hot.
    if (FUndockable && !FUndocked && !ComponentState().Contains(csDesigning)) {
        C->Brush()->SetColor(FGripHot ? clActiveCaption : clInactiveCaption);
        C->Pen()->SetStyle(psClear);
        C->Rectangle(4, 2, W - 3, 10);
        C->Pen()->SetStyle(psSolid);
    }
}

bool TExplorerPopup::InGrip(int X, int Y) const
{
    // This hit area lies within the grip bar that Paint draws, from x = 4 to W - 4 and from y = 2
    // to 8.
    return X > 3 && Y > 1 && Y < 9 && X < Width() - 3;
}

void TExplorerPopup::SetGripHot(bool Value)
{
    if (FGripHot == Value)
        return;
    FGripHot = Value;
    Invalidate();
}

void TExplorerPopup::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && FUndockable && !FUndocked && InGrip(X, Y)) {
        FDragging = true;
        FDragStart = TPoint{X, Y};
        // Capture keeps mouse moves arriving after the pointer leaves the popup.
        SetCapture(Handle());
    }
    TCustomPanel::MouseDown(Button, Shift, X, Y);
}

void TExplorerPopup::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FUndockable && !FUndocked) {
        SetGripHot(FDragging || InGrip(X, Y));
        if (FDragging) {
            const double DX = X - FDragStart.X;
            const double DY = Y - FDragStart.Y;
            // The straight-line drag distance is compared with the threshold. For example, 3 right
            // and 4 down is 5 pixels, which tears off only when the threshold is below 5.
            if (std::sqrt(DX * DX + DY * DY) > FUndockThreshold) {
                TearOff();
                return;
            }
        }
    }
    TCustomPanel::MouseMove(Shift, X, Y);
}

void TExplorerPopup::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && FDragging) {
        FDragging = false;
        if (GetCapture() == Handle())
            ReleaseCapture();
    }
    TCustomPanel::MouseUp(Button, Shift, X, Y);
}

void TExplorerPopup::TearOff()
{
    FDragging = false;
    // OnUndock may destroy the popup, and this local copy of the flag detects that.
    const std::shared_ptr<bool> Alive = FAlive;
    if (OnUndock)
        OnUndock(this);
    if (!*Alive)
        return;
    SetVisible(false);
    if (GetCapture() == Handle())
        ReleaseCapture();
    auto* Floating = new TExplorerPopupForm(this);
    // The handler frees the window, hides the popup, gives it back only if it is still on this
    // window, ends the undocked state, and clears FFloating only if FFloating is still this
    // window.
    Floating->OnClose = [this, Floating](TObject*, TCloseAction& Action) {
        Action = caFree;
        SetVisible(false);
        if (Parent() == Floating)
            ReturnToParent();
        FUndocked = false;
        if (FFloating == Floating)
            FFloating = nullptr;
    };
    // The dropped window's screen corner becomes the point that the floating window can snap back
    // to.
    if (FDropForm != nullptr && FDropForm->HandleAllocated()) {
        TRect DockRect;
        GetWindowRect(FDropForm->Handle(), DockRect);
        Floating->DockPos = TPoint{DockRect.Left, DockRect.Top};
    }
    Floating->MovedFar = false;
    Floating->RedockRequested = false;
    Floating->Redockable = FRedockable;
    Floating->HideInactive = FHideInactive;
    if (FDropForm != nullptr)
        FDropForm->Close();
    // The floating window has its own caption, so the grip room is removed.
    ShiftContents(-GripRoom);
    Floating->SetCaption(Caption());
    Floating->SetBorderIcons(TBorderIcons{biSystemMenu});
    Floating->SetFont(Font());
    SetParent(Floating);
    Floating->SetClientWidth(Width());
    Floating->SetBorderStyle(bsToolWindow);
    Floating->SetClientHeight(ClientHeight());
    // The grip stays under the pointer.
    const TPoint Cursor = GetCursorPos();
    // For example, a 120-pixel-wide window goes 60 pixels left of the cursor and 5 pixels above
    // it.
    Floating->SetBounds(Cursor.X - Floating->Width() / 2, Cursor.Y - 5, Floating->Width(),
                        Floating->Height());
    SetBounds(0, 0, Width(), Height());
    SetVisible(true);
    FFloating = Floating;
    Floating->Show();
    FUndocked = true;
    // The drag goes on as a move of the floating window.
    SendMessage(Floating->Handle(), WM_SYSCOMMAND, SC_MOVE | 2, 0);
    // SendMessage returns only when the move loop ends, and by then the popup or the window may be
    // gone. Without a redock request, snapping is turned off, so only this first drag can snap
    // back.
    if (!*Alive || FFloating != Floating)
        return;
    if (Floating->RedockRequested)
        Redock(Floating);
    else
        Floating->Redockable = false;
}

// Redock reverses TearOff: the grip room comes back and a new drop window opens at the saved dock
// point. The old window's close handler is removed before Release, so freeing it does not hide the
// popup or reset its state.
void TExplorerPopup::Redock(TExplorerPopupForm* Floating)
{
    FUndocked = false;
    SetVisible(false);
    ShiftContents(GripRoom);
    FDropForm = NewDropForm();
    FDropForm->SetBounds(Floating->DockPos.X, Floating->DockPos.Y, FDropForm->Width(),
                         FDropForm->Height());
    FDropForm->Show();
    Floating->OnClose = nullptr;
    FFloating = nullptr;
    Floating->Release();
    SetVisible(true);
    FGripHot = false;
}

// ---- TExplorerPopupForm

TExplorerPopupForm::TExplorerPopupForm(TComponent* AOwner) : TForm(AOwner) {}

void TExplorerPopupForm::WMMoving(TMessage& Message)
{
    Inherited(Message);
    // WM_MOVING's LParam points to the window's proposed screen rect.
    const auto* R = reinterpret_cast<const TRect*>(Message.LParam);
    if (R == nullptr || !Redockable)
        return;
    const int DX = std::abs(R->Left - DockPos.X);
    const int DY = std::abs(R->Top - DockPos.Y);
    // Far first; after that, near the dock (up to 49 pixels beside it) snaps back.
    if (!MovedFar) {
        // For example, the window counts as moved far once it is 41 pixels away; after that,
        // coming within 9 rows and 49 columns of the dock point requests a redock. WM_CANCELMODE
        // ends the move loop so that TearOff can act.
        MovedFar = DX > 40 || DY > 40;
    } else if (DY <= 9 && DX <= 49) {
        RedockRequested = true;
        SendMessage(Handle(), WM_CANCELMODE, 0, 0);
    }
}

void TExplorerPopupForm::WMActivateApp(TMessage& Message)
{
    Inherited(Message);
    if (!HideInactive || !HandleAllocated())
        return;
    // With HideInactive set, the window hides while the application is inactive and reappears
    // without taking activation when the application becomes active again.
    ShowWindow(Handle(), Message.WParam != 0 ? SW_SHOWNOACTIVATE : SW_HIDE);
}

const TMessageMap& TExplorerPopupForm::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TExplorerPopupForm::WMMoving>(WM_MOVING),
        OnMessage<&TExplorerPopupForm::WMActivateApp>(WM_ACTIVATEAPP),
    });
    // The handler table is chained to TForm's map, so messages not handled here reach the base
    // form.
    static constexpr TMessageMap Map{Handlers, &TForm::ClassMessageMap};
    return Map;
}
