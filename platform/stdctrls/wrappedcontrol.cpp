/*
 * Puts a class-library control on a standard window class's procedure. DefaultHandler sends
 * whatever the class library leaves unanswered to FClassProc once a window exists, and makes that
 * window first for a box's item messages. Painting goes to the class's procedure unless graphic
 * child controls need the class library to paint them over the window's own picture.
 */
#include "platform/stdctrls/wrappedcontrol.h"

const TMessageMap& TWrappedControl::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TWrappedControl::WMPaint>(WM_PAINT),
        OnMessage<&TWrappedControl::WMEraseBkgnd>(WM_ERASEBKGND),
    });
    static constexpr TMessageMap Map{Handlers, &TWinControl::ClassMessageMap};
    return Map;
}

TWrappedControl::TWrappedControl(TComponent* AOwner, TClassProc AClassProc,
                                 const TItemMessages* AItems)
    : TWinControl(AOwner), FClassProc(AClassProc), FItems(AItems)
{
}

// A box that has no window yet but already has a parent makes its window before an item message is
// passed on, so the class's procedure gets it. Without a window or a procedure, the message falls
// to TWinControl's default.
void TWrappedControl::DefaultHandler(TMessage& Message)
{
    if (FItems != nullptr && WindowHandle() == 0 && Parent() != nullptr &&
        FItems->Takes(Message.Msg) && !ComponentState().Contains(csDestroying))
        HandleNeeded();
    if (WindowHandle() != 0 && FClassProc != nullptr)
        Message.Result = FClassProc(WindowHandle(), Message.Msg, Message.WParam, Message.LParam);
    else
        TWinControl::DefaultHandler(Message);
}

// The window class knows nothing of the graphic controls on it (a label on a tab control): with
// any, the class library paints, the window's own picture first (PaintWindow), then theirs.
void TWrappedControl::WMPaint(TMessage& Message)
{
    bool Graphic = false;
    // Any child that is not a TWinControl is a graphic control, which only the class library can
    // paint; one is enough to stop the search.
    for (int I = 0; I < ControlCount() && !Graphic; ++I)
        Graphic = dynamic_cast<TWinControl*>(Controls(I)) == nullptr;
    if (Graphic && WindowHandle() != 0)
        TWinControl::WMPaint(Message);
    else
        DefaultHandler(Message);
}

void TWrappedControl::PaintWindow(HDC DC)
{
    // The DC travels in WParam, so the class's procedure paints into it rather than into the
    // window's own DC.
    TMessage Paint{WM_PAINT, reinterpret_cast<WPARAM>(DC), 0, 0};
    DefaultHandler(Paint);
}

void TWrappedControl::WMEraseBkgnd(TMessage& Message)
{
    // Answering 1 reports the background as erased, so no default erase runs before the class's
    // painting covers it.
    Message.Result = 1;
}

void TWrappedControl::WMMouse(TMessage& Message)
{
    // The window's procedure acts first, so the class library's mouse handling sees its result.
    DefaultHandler(Message);
    Inherited(Message);
}
