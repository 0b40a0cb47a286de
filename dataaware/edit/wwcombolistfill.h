// dataaware/edit/wwcombolistfill.h: the lines of a combo box's drop-down list: its items as
// the list shows them, the history entries they lack, and the newest history entries on top.
#pragma once

#include <string>
#include <vector>

class TStrings;
class TwwHistoryList;

struct TwwComboListLines {
    std::vector<std::string> Lines;
    // Whether the list keeps its lines sorted (never with entries on top).
    bool Sorted = false;
    // How many newest history entries stand on top, newest first.
    int MRUCount = 0;
};

// Items are "display" TAB "value" lines (wwcombomap.h). With an enabled History, its stored
// entries are loaded and merged in; with its MRU on as well, the lines are sorted by Sorted and
// the MRU count of newest entries put on top, newest first.
TwwComboListLines ComboListLines(const TStrings& Items, bool MapList, bool Sorted,
                                 TwwHistoryList* History);
