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
// An exponent after the digits is read; a value out of the float range is not a number.
bool ParseDisplayNumber(const std::string& Text, double& Value, const std::string& DisplayFormat);
// The number rounded, in plain digits for an integer field to check against its range; False
// when a double does not hold that integer exactly.
bool RoundedIntegerText(double Number, std::string& Text);

} // namespace wwnumbertext
