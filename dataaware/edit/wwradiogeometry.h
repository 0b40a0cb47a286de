// dataaware/edit/wwradiogeometry.h: where the library's radio button puts its mark, glyph and
// text, and where a radio group puts its buttons: plain arithmetic on sizes, no windows.
#pragma once

#include "platform/rtl/geometry.h"

#include <vector>

namespace wwradiogeometry {

// The mark of a button Height high and ClientWidth wide; MarkWidth and MarkHeight are 13 or the
// size of its check-mark images. RightJustify: the text stands right of the mark.
struct TMarkPlace {
    int MarkWidth = 13;
    int MarkHeight = 13;
    int ButtonX = 0;
    int ButtonY = 0;
    bool LeftFrameBorder = false; // an enabled frame with a left focus border
    bool RightJustify = true;
    int ClientWidth = 0;
    int Height = 0;
};
TRect MarkRect(const TMarkPlace& Place);

// The text's rectangle beside the mark: TextHeight as measured, GlyphWidth 0 without glyphs.
TRect TextRect(const TRect& Mark, int TextX, int TextY, bool RightJustify, int Width,
               int ClientHeight, int TextHeight, int GlyphWidth);
// The glyph just left of the text, centred in the height.
TRect GlyphRect(const TRect& Text, int GlyphWidth, int GlyphHeight, int ClientHeight);

// The settings of a radio group that place its buttons.
struct TGroupPlace {
    int Count = 0;
    int Columns = 1;
    int Width = 0;
    int Height = 0;
    int TextHeight = 0;      // of the group's font
    bool ShowsBorder = true; // ShowBorder, and not a grid's cell
    bool ShowGroupCaption = true;
    bool FrameEnabled = false; // the group's own frame
    bool ButtonFrameEnabled = false;
    bool NoSpacing = false;
    // Per button (or empty): its frame was enabled when the arrangement began.
    std::vector<bool> ButtonFramesEnabled;
};
// Rows of the columns, filled column by column.
int GroupRows(int Count, int Columns);
// The bounds of each button, in the group's client coordinates.
std::vector<TRect> ButtonBounds(const TGroupPlace& Place);

} // namespace wwradiogeometry
