// The drag of controls inside the program: a hidden window holds the mouse while a control is
// dragged, the control under the pointer in any of the program's windows hears CM_DRAG as the
// pointer enters, moves over and leaves it, the pointer shows whether it accepts, and the release
// drops (Escape or a lost capture cancels).
#include "platform/forms/drag.h"

#include "platform/forms/control.h"
#include "platform/forms/wincontrol.h"
#include "platform/ui/hooks.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// State of the one drag in progress, held by CurrentDrag and null when there is none. Object
// points either at the drag object DoStartDrag supplied or at OwnObject. Target and Accepted keep
// the control under the pointer and its last answer. Ending stops DragDone from running again
// while it delivers the final messages.
struct TDrag {
    TControl* Control = nullptr;
    TDragObject* Object = nullptr;
    std::unique_ptr<TDragObject> OwnObject; // the object the drag made itself
    bool Started = false;                   // the pointer has passed the threshold
    TPoint StartPos;
    // The pointer must move this many pixels on either axis before the drag starts, unless
    // BeginDrag was asked for an immediate start.
    int Threshold = DefaultDragThreshold;
    // CaptureWnd is the hidden window from AllocateHWnd that holds the mouse capture. KeyHook is
    // the keyboard hook that turns Escape into a cancel.
    HWND CaptureWnd = 0;
    HHOOK KeyHook = 0;
    TControl* Target = nullptr;
    bool Accepted = false;
    bool Ending = false;
};

// Only one drag can exist at a time: BeginDrag returns at once while this is set. Any code that
// sends a message to a control checks it again afterwards, because a handler may end the drag and
// reset it.
std::unique_ptr<TDrag> CurrentDrag;

// Handlers receive the dragged control when the drag object carries one; otherwise they receive
// the drag object itself.
TObject* SourceOf(TDragObject* Object)
{
    if (auto* ControlObject = dynamic_cast<TBaseDragControlObject*>(Object))
        return ControlObject->Control;
    return Object;
}

// The TDragRec lives on this stack frame and only its address travels in LParam, so the handler
// must be done with it before Perform returns. The result is the handler's Result; CMDrag sets 1
// for an accepting target.
LRESULT DragMessage(TControl* Target, TDragMessage Code, const TPoint& Pos)
{
    TDragRec Rec;
    Rec.Pos = Pos;
    Rec.Source = CurrentDrag->Object;
    Rec.Target = Target;
    return Target->Perform(CM_DRAG, static_cast<WPARAM>(Code), reinterpret_cast<LPARAM>(&Rec));
}

// The windowed control of the program's window under a screen point.
TWinControl* WindowControlAt(const TPoint& Pos)
{
    // The loop climbs from the deepest window under the point through its parents while each is a
    // child window. A native child with no control therefore resolves to its nearest ancestor that
    // has one, and the search stops at the top-level window.
    for (HWND Wnd = WindowFromPoint(Pos); Wnd != 0;
         Wnd = IsChild(GetParent(Wnd), Wnd) ? GetParent(Wnd) : 0)
        if (TWinControl* Control = FindControl(Wnd))
            return Control;
    return nullptr;
}

// Lets go of the mouse and the keys, and forgets the drag; the state goes to the caller.
std::unique_ptr<TDrag> Detach()
{
    // CurrentDrag is emptied first. ReleaseCapture below sends WM_CAPTURECHANGED to the drag
    // window, and DragWndMethod then finds no drag and returns, instead of cancelling a second
    // time.
    std::unique_ptr<TDrag> Drag = std::move(CurrentDrag);
    if (Drag->KeyHook != 0)
        UnhookWindowsHookEx(Drag->KeyHook);
    if (Drag->CaptureWnd != 0) {
        // The capture is released only if the drag window still holds it; after WM_CAPTURECHANGED
        // another window already has it.
        if (GetCapture() == Drag->CaptureWnd)
            ReleaseCapture();
        DeallocateHWnd(Drag->CaptureWnd);
    }
    // Control can be null here after DragControlGone has cleared it.
    if (Drag->Control != nullptr) {
        TControlState State = Drag->Control->ControlState();
        State.Exclude(csLButtonDown);
        State.Exclude(csClicked);
        Drag->Control->SetControlState(State);
    }
    SetCursor(crDefault);
    RefreshPointerShape();
    return Drag;
}

// The window under the pointer answers dmFindTarget with the control to talk to. A new target gets
// dmDragEnter after the old one gets dmDragLeave; the same target gets dmDragMove. A nonzero reply
// means the target accepts the drop.
void DragTo(const TPoint& Pos)
{
    TDrag& Drag = *CurrentDrag;
    Drag.Object->DragPos = Pos;
    TControl* Target = nullptr;
    if (TWinControl* Window = WindowControlAt(Pos)) {
        TDragRec Rec;
        Rec.Pos = Pos;
        Rec.Source = Drag.Object;
        Target = reinterpret_cast<TControl*>(
            Window->Perform(CM_DRAG, dmFindTarget, reinterpret_cast<LPARAM>(&Rec)));
    }
    // A handler may end the drag: CurrentDrag is asked again after each message.
    if (Target != Drag.Target) {
        TControl* Old = Drag.Target;
        // Target is cleared before the leave message is sent. If a handler ends the drag there,
        // DragDone then finds no target and sends the old one nothing more.
        Drag.Target = nullptr;
        Drag.Accepted = false;
        if (Old != nullptr)
            DragMessage(Old, dmDragLeave, Pos);
        if (!CurrentDrag)
            return;
        CurrentDrag->Target = Target;
        // With no target there is no message, and the drag counts as not accepted.
        const bool Accepted = Target != nullptr && DragMessage(Target, dmDragEnter, Pos) != 0;
        if (!CurrentDrag)
            return;
        CurrentDrag->Accepted = Accepted;
    } else if (Target != nullptr) {
        const bool Accepted = DragMessage(Target, dmDragMove, Pos) != 0;
        if (!CurrentDrag)
            return;
        CurrentDrag->Accepted = Accepted;
    }
    // Drag is still valid here, because every path that might have ended the drag has already
    // returned.
    Drag.Object->DragTarget = Drag.Target;
    TPoint At;
    if (Drag.Target != nullptr)
        At = Drag.Target->ScreenToClient(Pos);
    Drag.Object->DragTargetPos = At;
    SetCursor(Drag.Object->GetDragCursor(Drag.Accepted, At.X, At.Y));
}

void DragDone(bool Drop)
{
    if (!CurrentDrag || CurrentDrag->Ending)
        return;
    TDrag& Drag = *CurrentDrag;
    Drag.Ending = true;
    // Cancelling is set before any message is sent, so the handlers can see that the drag was
    // cancelled.
    Drag.Object->Cancelling = !Drop;
    const TPoint Pos = Drag.Object->DragPos;
    TControl* Target = Drag.Target;
    // Example: the button goes up before the pointer passes the threshold. Started is false, so
    // nothing is dropped, and Finished reports no target.
    const bool Accepted = Drop && Drag.Started && Drag.Accepted && Target != nullptr;
    TObject* EndTarget = nullptr;
    TPoint At;
    try {
        if (Target != nullptr) {
            // The target always gets a leave message first. It gets the drop or the cancel only if
            // it is still the target afterwards; the leave handler or DragControlGone may have
            // changed that.
            DragMessage(Target, dmDragLeave, Pos);
            if (CurrentDrag && CurrentDrag->Target == Target) {
                if (Accepted) {
                    At = Target->ScreenToClient(Pos);
                    EndTarget = Target;
                    Drag.Object->Dropped = true;
                    DragMessage(Target, dmDragDrop, Pos);
                } else {
                    DragMessage(Target, dmDragCancel, Pos);
                }
            }
        }
    } catch (...) {
        // The hook and the capture are released before the exception leaves, so a failed handler
        // leaves no drag behind.
        if (CurrentDrag)
            Detach();
        throw;
    }
    if (!CurrentDrag)
        return;
    // The drag is detached before Finished runs, so the end handlers see no drag in progress and
    // BeginDrag can start a new one. Ended keeps OwnObject alive until Finished returns.
    std::unique_ptr<TDrag> Ended = Detach();
    Ended->Object->Finished(EndTarget, At.X, At.Y, Accepted);
}

// The drag window's messages: the mouse moves and drops, a lost capture cancels. A failure in a
// handler ends the drag before it goes on to the loop.
void DragWndMethod(TMessage& Message)
{
    Message.Result = 0;
    if (!CurrentDrag)
        return;
    try {
        switch (Message.Msg) {
        case WM_MOUSEMOVE: {
            TPoint Pos{GetXLParam(Message.LParam), GetYLParam(Message.LParam)};
            // The position in LParam is in the capture window's client coordinates. It is turned
            // into screen coordinates because targets are found by screen point.
            ClientToScreen(CurrentDrag->CaptureWnd, Pos);
            // Example: with a threshold of 5 and a start at (100,100), a move to (104,103) is
            // ignored. A move to (105,100) starts the drag, because the X distance 5 is not below
            // 5.
            if (!CurrentDrag->Started) {
                if (std::abs(Pos.X - CurrentDrag->StartPos.X) < CurrentDrag->Threshold &&
                    std::abs(Pos.Y - CurrentDrag->StartPos.Y) < CurrentDrag->Threshold)
                    return;
                CurrentDrag->Started = true;
            }
            DragTo(Pos);
            break;
        }
        case WM_LBUTTONUP:
            DragDone(true);
            break;
        case WM_CAPTURECHANGED:
            DragDone(false);
            break;
        case WM_SETCURSOR:
            Message.Result = 1; // the drag chooses the pointer
            break;
        default:
            break;
        }
    } catch (...) {
        if (CurrentDrag)
            Detach();
        throw;
    }
}

} // namespace

TCursor TDragObject::GetDragCursor(bool Accepted, int, int)
{
    return Accepted ? crDrag : crNoDrop;
}

void TDragObject::Finished(TObject*, int, int, bool) {}

// The control is null here after DragControlGone, and then no OnEndDrag runs.
void TBaseDragControlObject::Finished(TObject* Target, int X, int Y, bool)
{
    if (Control != nullptr)
        Control->DoEndDrag(Target, X, Y);
}

TCursor TDragControlObject::GetDragCursor(bool Accepted, int, int)
{
    return Accepted && Control != nullptr ? Control->DragCursor() : crNoDrop;
}

TControl* DragControl()
{
    return CurrentDrag ? CurrentDrag->Control : nullptr;
}

void CancelDrag()
{
    if (CurrentDrag)
        DragDone(false);
}

// Returns the control at the point inside the window control under it, or the window control
// itself when no child control is there.
TControl* FindDragTarget(const TPoint& Pos, bool AllowDisabled)
{
    TWinControl* Window = WindowControlAt(Pos);
    if (Window == nullptr)
        return nullptr;
    TControl* At = Window->ControlAtPos(Window->ScreenToClient(Pos), AllowDisabled);
    return At != nullptr ? At : Window;
}

// Removes a control from the drag before it goes. When it is the dragged control, the drag is
// detached without Finished, unless DragDone is already delivering its final messages.
void DragControlGone(TControl* Control)
{
    if (!CurrentDrag)
        return;
    if (CurrentDrag->Target == Control) {
        CurrentDrag->Target = nullptr;
        CurrentDrag->Accepted = false;
        CurrentDrag->Object->DragTarget = nullptr;
    }
    if (CurrentDrag->Control == Control) {
        if (auto* ControlObject = dynamic_cast<TBaseDragControlObject*>(CurrentDrag->Object))
            if (ControlObject->Control == Control)
                ControlObject->Control = nullptr;
        CurrentDrag->Control = nullptr;
        if (!CurrentDrag->Ending)
            Detach();
    }
}

// ---- TControl's side

void TControl::BeginDrag(bool Immediate, int Threshold)
{
    if (CurrentDrag)
        return;
    CurrentDrag = std::make_unique<TDrag>();
    CurrentDrag->Control = this;
    // A negative threshold selects DefaultDragThreshold.
    CurrentDrag->Threshold = Threshold < 0 ? DefaultDragThreshold : Threshold;
    CurrentDrag->StartPos = GetCursorPos();
    TDragObject* Object = nullptr;
    try {
        // No capture or hook exists yet, so a failing handler needs only the state reset.
        DoStartDrag(Object);
    } catch (...) {
        CurrentDrag.reset();
        throw;
    }
    // The OnStartDrag handler may have ended this drag, and another may have begun in its place;
    // either way this call stops here.
    if (!CurrentDrag || CurrentDrag->Control != this)
        return;
    if (Object == nullptr) {
        CurrentDrag->OwnObject = std::make_unique<TDragControlObject>(this);
        Object = CurrentDrag->OwnObject.get();
    }
    CurrentDrag->Object = Object;
    Object->DragPos = CurrentDrag->StartPos;
    // The control's capture is cleared before the hidden window takes the mouse.
    SetCaptureControl(nullptr);
    CurrentDrag->CaptureWnd = AllocateHWnd(&DragWndMethod);
    SetCapture(CurrentDrag->CaptureWnd);
    // Bit 31 of the key data is 0 for a key press. Escape is swallowed both going down and coming
    // up while a drag runs, so the focused control never sees it; only the press cancels. Other
    // keys go on down the hook chain.
    CurrentDrag->KeyHook = SetWindowsHookEx(WH_KEYBOARD, [](int Code, WPARAM Key, LPARAM Data) {
        const bool Down = (Data & (LPARAM(1) << 31)) == 0;
        if (Code == HC_ACTION && Key == VK_ESCAPE && CurrentDrag) {
            if (Down)
                CancelDrag();
            return LRESULT(1);
        }
        return CallNextHookEx(CurrentDrag ? CurrentDrag->KeyHook : 0, Code, Key, Data);
    });
    // An immediate drag skips the threshold and looks for a target at the start point at once.
    if (Immediate) {
        CurrentDrag->Started = true;
        try {
            DragTo(CurrentDrag->StartPos);
        } catch (...) {
            if (CurrentDrag)
                Detach();
            throw;
        }
    }
}

bool TControl::Dragging() const
{
    return CurrentDrag && CurrentDrag->Control == this;
}

void TControl::EndDrag(bool Drop)
{
    if (Dragging())
        DragDone(Drop);
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    // Without an OnDragOver handler the control refuses every drop. With one, Accept starts true
    // and the handler decides.
    Accept = static_cast<bool>(OnDragOver);
    if (OnDragOver)
        OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, int X, int Y)
{
    if (OnDragDrop)
        OnDragDrop(this, Source, X, Y);
}

void TControl::DoStartDrag(TDragObject*& DragObject)
{
    if (OnStartDrag)
        OnStartDrag(this, DragObject);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y)
{
    if (OnEndDrag)
        OnEndDrag(this, Target, X, Y);
}

// WParam the TDragMessage, LParam the TDragRec.
void TControl::CMDrag(TMessage& Message)
{
    auto* Rec = reinterpret_cast<TDragRec*>(Message.LParam);
    Message.Result = 0;
    if (Rec == nullptr)
        return;
    const TPoint At = ScreenToClient(Rec->Pos);
    switch (static_cast<TDragMessage>(Message.WParam)) {
    case dmDragEnter:
    case dmDragLeave:
    case dmDragMove: {
        // The array is indexed by the message code itself, so its order follows the order of these
        // three codes in TDragMessage.
        static constexpr TDragState States[] = {dsDragEnter, dsDragLeave, dsDragMove};
        bool Accept = false;
        DragOver(SourceOf(Rec->Source), At.X, At.Y, States[Message.WParam], Accept);
        Message.Result = Accept ? 1 : 0;
        break;
    }
    case dmDragDrop:
        DragDrop(SourceOf(Rec->Source), At.X, At.Y);
        break;
    // The chosen control travels back as a pointer in the LRESULT, which DragTo casts back.
    // Disabled controls are not offered as targets.
    case dmFindTarget: {
        TControl* Target = this;
        if (auto* Window = dynamic_cast<TWinControl*>(this))
            if (TControl* Child = Window->ControlAtPos(At, false))
                Target = Child;
        Message.Result = reinterpret_cast<LRESULT>(Target);
        break;
    }
    case dmDragCancel:
        break;
    }
}
