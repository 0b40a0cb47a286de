// dataaware/edit/wwhistorystore.h: the two places a combo box's history is kept, an INI file
// section and a registry key's values, seen alike as named items (wwhistoryformat.h says what
// the items hold).
#pragma once

#include "dataaware/edit/wwhistoryformat.h"

#include <memory>
#include <string>
#include <vector>

class TwwHistoryStore {
public:
    virtual ~TwwHistoryStore() = default;

    // The items stored under Section, in the order they stand; none when there is nothing.
    virtual std::vector<TwwHistoryItem> ReadItems(const std::string& Section) = 0;
    // Replaces what is stored under Section by Items, in one write.
    virtual void WriteItems(const std::string& Section,
                            const std::vector<TwwHistoryItem>& Items) = 0;
};

// An INI file (a name without a folder lives in the per-user settings folder): Section is a
// section, each item a key of it. A failed write raises EIniFileException and leaves the file
// as it was.
std::unique_ptr<TwwHistoryStore> MakeIniHistoryStore(const std::string& FileName);
// The registry key FileName under HKEY_CURRENT_USER (made when written): each item is a binary
// value, the one named Section being the history. Reading a missing key makes nothing.
std::unique_ptr<TwwHistoryStore> MakeRegistryHistoryStore(const std::string& FileName);

std::unique_ptr<TwwHistoryStore> MakeHistoryStore(TwwStorageType StorageType,
                                                  const std::string& FileName);
