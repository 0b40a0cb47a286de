// platform/stdctrls/headerface.h: one section of a header drawn as a button face with its text,
// shared by the list view's column header window and the header control.
#pragma once

#include "platform/gfx/canvas.h"

#include <string>

// Draws a raised face over Rect, or while Pressed a shadow frame with the text a pixel down and
// right; the text in the canvas's font, on one line, vertically centred, aligned by Align
// (DT_LEFT, DT_CENTER or DT_RIGHT) and ended with an ellipsis where it does not fit. An empty
// Text draws the face alone. Leaves the brush solid.
void DrawHeaderFace(TCanvas* Canvas, const TRect& Rect, const std::string& Text, unsigned Align,
                    bool Pressed);
