// dataaware/edit/wwcombomap.h: the combo box's items as "display" TAB "value" lines: the two
// tokens of a line, what the drop-down list shows of it, a stored value shown as its display
// text and a display text stored as its value (namespace wwcombomap).
#pragma once

#include <string>

class TStrings;

namespace wwcombomap {

// The text before the first TAB (the whole line without one).
std::string FirstToken(const std::string& Line);
// The text after the first TAB (empty without one).
std::string SecondToken(const std::string& Line);
// What the list shows of an item line: with MapList the display half; otherwise the value half
// when there is one, else the line.
std::string ListEntry(const std::string& Line, bool MapList);

// With MapList or TwoColumnDisplay: the display half of the first line whose value half equals
// Value exactly, empty when none; otherwise Value itself.
std::string ValueToDisplay(const TStrings& Items, const std::string& Value, bool MapList,
                           bool TwoColumnDisplay);
// With MapList or TwoColumnDisplay: the value half of the first line whose display half equals
// Display ignoring case; when none, empty with MapList alone, else Display. Otherwise Display.
std::string DisplayToValue(const TStrings& Items, const std::string& Display, bool MapList,
                           bool TwoColumnDisplay);
// The index of the first line whose value half equals Value exactly; -1 when none.
int LineOfValue(const TStrings& Items, const std::string& Value);
// The line a typed text stands for in a map: the first whose display half equals it ignoring
// case, else the first whose value half equals it (exactly, then ignoring case); -1 when none.
int LineOfText(const TStrings& Items, const std::string& Text);

} // namespace wwcombomap
