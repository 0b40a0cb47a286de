// chart/core/textfit.h: a chart text (a mark, an axis label, a legend item) shortened to the
// room it has: each line too wide loses its end to "...", after the longest head that fits and at
// least its first character, by the ellipsis rule of the text layout. Widths come from the
// caller (a text's own width, or that of the box around it).
#pragma once

#include <functional>
#include <string>

// The width in pixels a text takes where it is drawn (its box's frame and padding included).
using TTextWidth = std::function<int(const std::string& Text)>;

// Text as it fits Width pixels, its lines separated by carriage returns shortened one by one;
// the text itself when it fits.
std::string FittedText(const std::string& Text, int Width, const TTextWidth& WidthOf);
