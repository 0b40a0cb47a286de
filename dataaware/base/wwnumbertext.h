// dataaware/base/wwnumbertext.h: whether typed text is an integer or a float, and reading a
// number back out of text a display format produced (currency sign, grouping, parentheses).
#pragma once

#include <string>

namespace wwnumbertext {

// Digits only, with a leading '-' when more follows; the empty text is one.
bool IsIntegerText(const std::string& Text);
// Empty, or the whole text converts by the locale.
bool IsFloatTextOrEmpty(const std::string& Text);
// True when a number was read (the empty text too, leaving Value as it was). With a display
// format, a positive value reads as negative when the format's negative section writes the text.
bool ParseDisplayNumber(const std::string& Text, double& Value, const std::string& DisplayFormat);

} // namespace wwnumbertext
