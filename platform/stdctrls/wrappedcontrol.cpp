#include "platform/stdctrls/wrappedcontrol.h"

#include "platform/ui/windowdc.h"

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

// The window class knows nothing of the graphic controls on it (a label on a tab control):
// they are drawn on the same canvas once the window has painted itself.
void TWrappedControl::WMPaint(TMessage& Message)
{
    bool Graphic = false;
    for (int I = 0; I < ControlCount() && !Graphic; ++I)
        Graphic = dynamic_cast<TWinControl*>(Controls(I)) == nullptr;
    if (!Graphic || WindowHandle() == 0) {
        DefaultHandler(Message);
        return;
    }
    if (Message.WParam != 0) {
        DefaultHandler(Message);
        PaintControls(reinterpret_cast<HDC>(Message.WParam), nullptr);
        return;
    }
    TPaintStruct Paint;
    const HDC DC = BeginPaint(WindowHandle(), Paint);
    if (DC == nullptr)
        return;
    struct TEnd {
        HWND Wnd;
        TPaintStruct& Paint;
        ~TEnd() { EndPaint(Wnd, Paint); }
    } End{WindowHandle(), Paint};
    TMessage Given = Message;
    Given.WParam = reinterpret_cast<WPARAM>(DC);
    DefaultHandler(Given);
    PaintControls(DC, nullptr);
    Message.Result = Given.Result;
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
