// dataaware/base/wwrichhighlight.h: the highlight taken out of rich text: every \highlight
// control word goes, with its number and the blank that ends it. The text is read as control
// words, so an escaped backslash ("\\highlight" is text), \'hh escapes and \bin data stay as
// they are.
#pragma once

#include <string>

std::string RemoveHighlightControlWords(const std::string& Rtf);
