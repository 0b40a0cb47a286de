// dataaware/edit/wwcombobuttonpaint.h: the face of a drop-down button for its state: the flat
// edge under the mouse, the push-button frame, the checkered face of a latched button.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/stdctrls/buttonglyph.h"

struct TwwComboButtonLook {
    TButtonState State = bsUp;
    bool Flat = false;
    // The mouse is over a flat button.
    bool MouseInside = false;
    bool Designing = false;
    bool Transparent = true;
    TColor Color = clBtnFace;
};

// Draws the face on R and shrinks R to the area left for glyph and caption.
void DrawComboButtonFrame(TCanvas* Canvas, TRect& R, const TwwComboButtonLook& Look);
// The offset of glyph and caption: pressed states move them one pixel right and down.
TPoint PressedOffset(TButtonState State);
