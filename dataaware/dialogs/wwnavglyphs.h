// dataaware/dialogs/wwnavglyphs.h: the navigator buttons' shared glyph list: for every style but
// custom, in style order, its normal and its disabled 18 by 18 picture from the program's
// bitmaps (drawn by scripts/make-navigator-pictures), so that style s has its normal glyph at
// 2s and its disabled one at 2s + 1.
#pragma once

#include "dataaware/dialogs/wwnavtypes.h"

#include <string>

class TImageList;

namespace wwnav {

inline constexpr int GlyphSize = 18;

// "WW_DBN_" + the style's name in capitals + "_ENABLED" or "_DISABLED".
std::string GlyphName(TwwNavButtonStyle Style, bool Enabled);
// The list, made on first use and kept to the end of the program.
TImageList* NavGlyphs();

} // namespace wwnav
