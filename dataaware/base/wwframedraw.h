// dataaware/base/wwframedraw.h: the drawing helpers of the edit-like controls: unfocused text,
// the highlight focus rectangle, the ellipsis and combo button faces, and the repainting under
// transparent controls.
#pragma once

#include "platform/rtl/geometry.h"

#include <string>

class TCanvas;
class TControl;

// Option bits of DrawControlText.
enum : int {
    dctAllowPrefix = 0x01,
    dctEndEllipsis = 0x02,
    dctWordBreak = 0x04,
    dctNoFill = 0x10,
    dctSingleLineCentred = 0x20
};

// The control's parent has a window with WS_EX_TRANSPARENT.
bool ParentHasTransparentStyle(TControl* Control);
void InvalidateUnderTransparentParents(TControl* Control, bool Erase);
// Erases only when the control's frame clears transparent backgrounds; Erase is not used.
void InvalidateTransparentControl(TControl* Control, bool Erase);

// Alignment: 0 left, 1 right, 2 centre.
void DrawControlText(TCanvas* Canvas, const TRect& Rect, int LeftOffset, int TopOffset,
                     const std::string& Text, int Alignment, int Options);
// One line of text (with the border allowance) fills Rect's height.
bool TextLineFillsRect(TCanvas* DC, const TRect& Rect, unsigned TextFormat);
void DrawHighlightFocusRect(TCanvas* Canvas, const TRect& Rect);
// ButtonDown: the button is pressed; PaintCopy: the control is painted as a copy.
void DrawEllipsisButtonFace(TCanvas* Canvas, const TRect& Rect, bool ButtonDown, bool PaintCopy,
                            bool Transparent, bool NoEdge, bool Enabled);
void DrawComboButtonFace(TCanvas* Canvas, const TRect& Rect, bool ButtonDown, bool PaintCopy,
                         bool Enabled);
