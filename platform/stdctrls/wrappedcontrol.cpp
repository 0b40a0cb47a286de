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

void TWrappedControl::WMPaint(TMessage& Message)
{
    DefaultHandler(Message);
}

void TWrappedControl::WMEraseBkgnd(TMessage& Message)
{
    Message.Result = 1;
}

void TWrappedControl::WMMouse(TMessage& Message)
{
    DefaultHandler(Message);
    Inherited(Message);
}
