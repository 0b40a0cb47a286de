// dataaware/grid/wwlookupstate.h: what a lookup combo remembers between keys, searches and
// drop-downs, shared by its parts.
#pragma once

#include "platform/rtl/flagscope.h"

#include <string>

// The last searched text after a Backspace or Delete on an open list: the next search then
// does not complete the text again.
inline constexpr const char* wwNoCompletionMark = "~~~~";

struct TwwLookupComboState {
    // The text last searched for (or the mark above).
    std::string LastSearched;
    // The edit text when the last search ran.
    std::string TextAtLastSearch;
    // Text and value on entry, after accepted closes and on browsing data changes: Escape
    // restores them.
    std::string SavedText;
    std::string SavedValue;
    // The last search or selection matched a record.
    bool Found = false;
    bool TypingDropDown = false;
    bool InternalUpdate = false;
    bool WritingBack = false;
    bool Closing = false;
    bool DroppingDown = false;
    bool CustomSearchRunning = false;
    bool Focused = false;
    bool Suppress = false;
    bool SettingTextFromList = false;
    bool SavedShowHint = true;
};
