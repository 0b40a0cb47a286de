/*
 * Constructs frames: a control container that starts 320 by 240 at its current position, and
 * TFrame, whose class is registered once.
 */
#include "platform/forms/frame.h"

#include "platform/rtl/classregistry.h"

TCustomFrame::TCustomFrame(TComponent* AOwner) : TScrollingWinControl(AOwner)
{
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                  csDoubleClicks});
    SetBounds(Left(), Top(), 320, 240);
}

TFrame::TFrame(TComponent* AOwner) : TCustomFrame(AOwner)
{
    // The static's initializer runs only for the first TFrame constructed.
    static const bool Registered = [] {
        RegisterClass<TFrame>();
        return true;
    }();
    (void)Registered;
}
