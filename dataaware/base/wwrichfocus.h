// dataaware/base/wwrichfocus.h: a framed rich edit's colour while it is not focused: the frame's
// NonFocusColor in place of the control's own, which comes back when the focus does.
#pragma once

#include "platform/gfx/color.h"

class TwwCustomRichEdit;

class TwwRichFocusColor {
public:
    explicit TwwRichFocusColor(TwwCustomRichEdit* Rich) : FRich(Rich) {}

    bool Focused() const { return FFocused; }
    // A new window of an unfocused control shows the unfocused colour.
    void WindowCreated();
    void Enter();
    void Exit();

private:
    // The frame is on, has an unfocused colour, and the control paints itself.
    bool Applies() const;

    TwwCustomRichEdit* FRich;
    bool FFocused = false;
    TColor FSaved = clNone;
};
