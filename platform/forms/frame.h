// platform/forms/frame.h: TCustomFrame and TFrame, a scrolling container placed on a form (or on
// another frame) that owns the components put on it, so that a group of controls is made, named
// and freed as one. Walks up a component's owners stop at the first form or frame.
#pragma once

#include "platform/forms/scrollingwincontrol.h"

class TCustomFrame : public TScrollingWinControl {
public:
    explicit TCustomFrame(TComponent* AOwner);
};

class TFrame : public TCustomFrame {
public:
    explicit TFrame(TComponent* AOwner);
};
