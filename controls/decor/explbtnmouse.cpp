// controls/decor/explbtnmouse.cpp: the explorer button under the mouse and the keyboard: hot
// tracking, presses and clicks, group buttons, the drop-down of its menu or popup, and the popup
// moving from button to button.
#include "controls/decor/explbtn.h"

#include "controls/decor/explbtnunit.h"
#include "platform/ui/input.h"
#include "platform/ui/queue.h"

namespace {

// With a null window, PeekMessage takes every queued mouse message of the thread, so a click made
// while a menu was open does not also reach the button afterwards.
void RemovePendingMouse()
{
    TMsg Msg;
    while (PeekMessage(Msg, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
}

// True when Control is Container or lies anywhere inside it, found by walking up the parent chain.
bool Inside(const TControl* Control, const TControl* Container)
{
    for (const TControl* C = Control; C != nullptr; C = C->Parent())
        if (C == Container)
            return true;
    return false;
}

} // namespace

// Uses the live cursor position rather than a message's coordinates, which may be stale after a
// menu or popup.
bool TExplorerButton::CursorOver() const
{
    return PtInRect(ClientRect(), ScreenToClient(GetCursorPos()));
}

void TExplorerButton::Click()
{
    TCustomControl::Click();
}

void TExplorerButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button != mbLeft) {
        TCustomControl::MouseDown(Button, Shift, X, Y);
        return;
    }
    if (Shift.Contains(ssDouble)) {
        // The second press of a double click is the double click alone, and on the arrow part
        // or a button with a popup it is nothing at all.
        if ((FDropDownStyle == ddsOffice && X < Width() - explbtn::ArrowPart) ||
            (FDropDownStyle == ddsIExplorer && FExplorerPopup == nullptr)) {
            DblClick();
            TCustomControl::MouseDown(Button, Shift, X, Y);
        }
        return;
    }
    // A press in an inactive form brings that form to the front first.
    if (TCustomForm* Form = GetParentForm(this); Form != nullptr && !Form->Active())
        SetForegroundWindow(Form->Handle());
    // OnDropDownClick or the menu can destroy the button, so the copied flag is checked after each
    // of them.
    const std::shared_ptr<bool> Alive = FAlive;
    if (FEnabled && Visible()) {
        // In Office style a press in the rightmost explbtn::ArrowPart pixels presses the arrow
        // part; anywhere else it presses the button.
        if (FDropDownStyle == ddsOffice && X >= Width() - explbtn::ArrowPart)
            FArrowPressed = true;
        else
            FPressed = true;
        FHot = true;
        Repaint();
        if ((FDropDownMenu != nullptr || FArrowPressed ||
             (FExplorerPopup != nullptr && FDropDownStyle == ddsIExplorer)) &&
            OnDropDownClick)
            OnDropDownClick(this);
        if (!*Alive)
            return;
        // A popup drops through a posted message; an open popup, or a lack of menu, gets an
        // ordinary captured press; a menu shows at once for the arrow or for an iExplorer-style
        // button.
        if (!FPopupOpen && FExplorerPopup != nullptr &&
            (FDropDownStyle == ddsIExplorer || FArrowPressed)) {
            // The popup's loop runs once this press is over.
            PostMessage(Handle(), WM_EXPLORERDROPDOWN, 0, 0);
        } else if (FPopupOpen || FDropDownMenu == nullptr) {
            SetCapture(Handle());
        } else if (FDropDownStyle == ddsIExplorer || FArrowPressed) {
            const TPoint At = ClientToScreen(TPoint{0, Height()});
            FDropDownMenu->Popup(At.X, At.Y);
            if (!*Alive)
                return;
            // Once Popup returns, queued clicks are dropped, any capture is cancelled, hot follows
            // the real cursor and the press is undone, since the menu's click has ended it.
            RemovePendingMouse();
            if (const HWND Capture = GetCapture(); Capture != 0)
                SendMessage(Capture, WM_CANCELMODE, 0, 0);
            FHot = CursorOver();
            if (FDropDownStyle == ddsOffice)
                FArrowPressed = false;
            else
                FPressed = false;
            Repaint();
        } else {
            // An Office-style press beside the arrow of a button with a menu is an ordinary press.
            SetCapture(Handle());
        }
    }
    if (*Alive)
        TCustomControl::MouseDown(Button, Shift, X, Y);
}

// While the button is held the capture keeps the mouse here: hot follows whether it is over
// the button, so that a release elsewhere is no click.
void TExplorerButton::MouseMove(TShiftState Shift, int X, int Y)
{
    if ((FPressed || FArrowPressed) && GetCapture() == Handle()) {
        const bool Over = PtInRect(ClientRect(), TPoint{X, Y});
        if (Over != FHot) {
            FHot = Over;
            Invalidate();
        }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TExplorerButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button != mbLeft) {
        TCustomControl::MouseUp(Button, Shift, X, Y);
        return;
    }
    // A release with no press of this button behind it does nothing.
    if (!FEnabled || !Visible() || !(FPressed || FArrowPressed))
        return;
    // Released over it, a grouped button goes down and releases its partners; an already-down one
    // comes up only with AllowAllUp.
    if (FPressed && FHot && FGroupIndex != 0) {
        if (!FDown) {
            FDown = true;
            UngroupOthers();
        } else if (FAllowAllUp) {
            FDown = false;
        }
    }
    FPressed = false;
    if (GetCapture() == Handle())
        ReleaseCapture();
    const std::shared_ptr<bool> Alive = FAlive;
    if (FHot) {
        FHot = CursorOver();
        Invalidate();
        // Presses that drop a menu or popup act on the press, so only Office presses beside the
        // arrow and iExplorer buttons with neither make a click on release.
        if ((FDropDownStyle == ddsOffice && !FArrowPressed) ||
            (FDropDownStyle == ddsIExplorer && FDropDownMenu == nullptr &&
             FExplorerPopup == nullptr))
            Click();
    }
    // Click runs user code that may destroy the button.
    if (!*Alive)
        return;
    FArrowPressed = false;
    Invalidate();
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

// After a right-button release has shown the context menu, the press it ended is forgotten.
void TExplorerButton::WndProc(TMessage& Message)
{
    const std::shared_ptr<bool> Alive = FAlive;
    TCustomControl::WndProc(Message);
    if (Message.Msg != WM_RBUTTONUP || !*Alive)
        return;
    TCustomForm* Form = GetParentForm(this);
    // Nothing is reset unless a context menu could have shown: the button's own or its form's.
    if (PopupMenu() == nullptr && (Form == nullptr || Form->PopupMenu() == nullptr))
        return;
    RemovePendingMouse();
    if (GetCapture() == Handle())
        ReleaseCapture();
    FHot = CursorOver();
    FPressed = false;
    FArrowPressed = false;
    Repaint();
}

void TExplorerButton::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (Message.LParam != 0)
        return; // a child's news
    FHot = true;
    if (!FDown && FEnabled)
        Invalidate();
    const std::shared_ptr<bool> Alive = FAlive;
    if (OnEnter)
        OnEnter(this);
    if (!*Alive)
        return;
    // Entering another button while a popup is dropped closes that popup, and this button drops
    // its own if it has one, passing the popup from button to button. Buttons inside the popup do
    // not close it.
    TExplorerPopup* Popup = explbtn::DroppedPopup();
    TExplorerButton* Owner = explbtn::DroppedButton();
    if (Popup == nullptr || Owner == nullptr || Owner == this || Inside(this, Popup))
        return;
    // The record is cleared here, so the earlier owner's WMExplorerDropDown, which clears it only
    // when it still names that owner, leaves alone a record set later by the posted drop-down.
    Owner->FPopupOpen = false;
    Popup->CloseUp();
    Owner->Invalidate();
    explbtn::SetDropped(nullptr, nullptr);
    if (FExplorerPopup != nullptr)
        PostMessage(Handle(), WM_EXPLORERDROPDOWN, 0, 0);
}

void TExplorerButton::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (Message.LParam != 0)
        return;
    FHot = false;
    if (!FDown && FEnabled)
        Invalidate();
    if (OnExit)
        OnExit(this);
}

void TExplorerButton::CMDialogChar(TMessage& Message)
{
    if (!IsAccel(static_cast<unsigned>(Message.WParam), Caption()) || !FEnabled || !Visible()) {
        Inherited(Message);
        return;
    }
    const std::shared_ptr<bool> Alive = FAlive;
    FHot = true;
    FPressed = false;
    Repaint();
    // An accelerator acts as a full press and release. Messages are processed between steps so
    // each state paints, and each step may run handlers that destroy the button.
    Application->ProcessMessages();
    if (!*Alive)
        return;
    MouseDown(mbLeft, TShiftState{}, 0, 0);
    Application->ProcessMessages();
    if (!*Alive)
        return;
    MouseUp(mbLeft, TShiftState{}, 0, 0);
    Application->ProcessMessages();
    if (!*Alive)
        return;
    if (!CursorOver()) {
        FHot = false;
        Repaint();
    }
    // A result of 1 tells the dialog code the character was used.
    Message.Result = 1;
}

void TExplorerButton::CMSysColorChange(TMessage& Message)
{
    Inherited(Message);
    // The grey picture uses the system highlight and shadow colours, so it is remade, but only
    // when it is in use.
    if (!FNoFocusBitmap->Empty())
        return;
    MakeGreyPicture();
    NudgeRefresh();
}

void TExplorerButton::WMExplorerDropDown(TMessage&)
{
    TExplorerPopup* Popup = FExplorerPopup;
    if (Popup == nullptr)
        return;
    // Open state and record are set before DropDown so the paint shows the open look and other
    // buttons can find the popup.
    FPopupOpen = true;
    explbtn::SetDropped(Popup, this);
    Repaint();
    const std::shared_ptr<bool> Alive = FAlive;
    Popup->DropDown(this);
    if (!*Alive)
        return;
    // The record is cleared only if it still names this button; another button may have taken it
    // over meanwhile.
    if (explbtn::DroppedButton() == this)
        explbtn::SetDropped(nullptr, nullptr);
    FPopupOpen = false;
    Repaint();
}
