// dataaware/dialogs/wwnavhints.h: the navigator buttons' hints: the texts of TwwIntl by style,
// the paging ones with their number of records, and which text a button shows.
#pragma once

#include "dataaware/dialogs/wwnavtypes.h"

#include <string>

namespace wwnav {

// The style's text among the navigator hints of DefaultIntl (the property named after the style
// and "Hint"), the paging ones formatted with MoveBy; empty for custom buttons.
std::string IntlHint(TwwNavButtonStyle Style, int MoveBy);
// A button's hint: its own when it has one and the international texts are not forced,
// otherwise the international one (a custom button keeps its own).
std::string ButtonHint(const std::string& OwnHint, bool UseInternationalText,
                       TwwNavButtonStyle Style, int MoveBy);
// Hint with its number placeholder filled with MoveBy; a text without one, or with another
// kind of placeholder, stays as it is.
std::string FormatPageHint(const std::string& Hint, int MoveBy);

} // namespace wwnav
