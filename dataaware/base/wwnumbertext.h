// dataaware/base/wwnumbertext.h: whether typed text is an integer or a float, and reading a
// number back out of text a display format produced (currency sign, grouping, parentheses).
#pragma once

#include <string>

class TField;

namespace wwnumbertext {

// Digits only, with a leading '-' when more follows; the empty text is one.
bool IsIntegerText(const std::string& Text);
// Empty, or the whole text converts by the locale.
bool IsFloatTextOrEmpty(const std::string& Text);
// True when a number was read (the empty text too, leaving Value as it was). With a display
// format, a positive value reads as negative when the format's negative section writes the text.
// An exponent after the digits is read; a value out of the float range is not a number.
bool ParseDisplayNumber(const std::string& Text, double& Value, const std::string& DisplayFormat);
// The plain number a text written as DisplayFormat writes numbers stands for: the marks the
// format writes taken off (its currency sign and other text before and after the digits, grouping
// separators between groups of three where it groups, brackets or a trailing minus where its
// negative section writes them), and a minus in front where they say negative; a minus before
// the positive writing reads as negative too. The text before and after the digits may be left
// out of a positive number, and for an Integer a decimal part of zeros. False when the text is no
// such writing of one number: it then stands as typed, for the field's own conversion to read
// whole or refuse.
bool PlainNumberText(const std::string& Text, const std::string& DisplayFormat, std::string& Plain,
                     bool Integer = false);

// Whether more typing can still make Text a number: a sign, digits, one decimal separator and an
// exponent after a digit with a sign of its own, in that order; an integer has no separator and
// no exponent. The empty text can.
bool CanBecomeNumber(const std::string& Text, bool Integer);

// Whether Key, typed over the selection of Text (from the 0-based SelStart, SelLength long) in an
// edit of Field shown with DisplayFormat, goes in: the key filter of the data-aware edit and of
// the grid's cell editor. In an integer or float field with a display format only signs and
// digits go in, and for a float the exponent letters and the decimal separator; otherwise the
// field's own test of the character decides. Then, while the text can still become a number, a
// sign, a decimal separator or an exponent where no number can have it stays out, unless the
// text it makes is the format's writing of a number (a trailing minus).
bool KeyFitsField(TField* Field, const std::string& DisplayFormat, const std::string& Text,
                  int SelStart, int SelLength, char Key);

} // namespace wwnumbertext
