// dataaware/edit/wwhistoryformat.h: how a combo box's history lies in its store, described
// once: saving turns the entries into stored items by the description, loading walks the same
// description back. The stores themselves (wwhistorystore.h) only move the items.
#pragma once

#include <string>
#include <vector>

enum TwwStorageType { stRegistry, stIniFile };

// One stored item: a key of an INI section, or a value of a registry key.
struct TwwHistoryItem {
    std::string Name;
    std::string Data;
};

struct TwwHistoryFormat {
    // True: one item per entry, named by the entry's position in the whole history (an INI
    // section). False: one item named after the section holding every entry, each followed by
    // EntryEnd (a binary registry value).
    bool ItemPerEntry;
    std::string EntryEnd;
    // Saving with a MaxSize above 0 also cuts the history that is kept in memory.
    bool CutsKeptHistory;
    // An entry whose text the store would not give back as written (blanks at its ends, or
    // quotes around it, which an INI reader strips) is stored inside double quotes.
    bool QuotesUnsafeEntries;
};

const TwwHistoryFormat& HistoryFormat(TwwStorageType StorageType);

// The entries that a save keeps: all of them when MaxSize is 0 or less, else the last MaxSize.
// Their first index in Entries.
int FirstSavedEntry(int Count, int MaxSize);

// The save direction: the items that hold Entries (oldest first) under Section. An entry is
// stored as one line: a line break in it is stored as a blank.
std::vector<TwwHistoryItem> HistoryItems(const TwwHistoryFormat& Format, const std::string& Section,
                                         const std::vector<std::string>& Entries, int MaxSize);

// The load direction: the entries that Items hold, in the order the items stand (item names
// are not read back). Item data is taken as the store hands it over (an INI reader has already
// trimmed the value and taken one pair of quotes away).
std::vector<std::string> HistoryEntries(const TwwHistoryFormat& Format,
                                        const std::vector<TwwHistoryItem>& Items);
