#include "dataaware/edit/wwhistoryformat.h"

#include "dataaware/edit/wwpointerstream.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/stringlist.h"

#include <algorithm>

namespace {

const TwwHistoryFormat RegistryHistoryFormat{false, "\r\n", true, false};
const TwwHistoryFormat IniHistoryFormat{true, "", false, true};

// What an INI reader would change: blanks at either end, or one pair of enclosing quotes.
bool ReaderWouldAlter(const std::string& Entry)
{
    if (Entry.empty())
        return false;
    if (IsSpaceOrBelow(Entry.front()) || IsSpaceOrBelow(Entry.back()))
        return true;
    return Entry.size() >= 2 && (Entry.front() == '"' || Entry.front() == '\'') &&
           Entry.back() == Entry.front();
}

// An entry is one line in either store: a line break inside it would end the INI line (which
// the INI file refuses to write) or split the entry in two when the registry value is read.
std::string StoredEntry(const TwwHistoryFormat& Format, std::string Entry)
{
    std::replace_if(
        Entry.begin(), Entry.end(), [](char C) { return C == '\r' || C == '\n'; }, ' ');
    if (Format.QuotesUnsafeEntries && ReaderWouldAlter(Entry))
        return "\"" + Entry + "\"";
    return Entry;
}

} // namespace

const TwwHistoryFormat& HistoryFormat(TwwStorageType StorageType)
{
    return StorageType == stRegistry ? RegistryHistoryFormat : IniHistoryFormat;
}

int FirstSavedEntry(int Count, int MaxSize)
{
    return MaxSize > 0 ? std::max(Count - MaxSize, 0) : 0;
}

std::vector<TwwHistoryItem> HistoryItems(const TwwHistoryFormat& Format, const std::string& Section,
                                         const std::vector<std::string>& Entries, int MaxSize)
{
    const int Count = static_cast<int>(Entries.size());
    std::vector<TwwHistoryItem> Items;
    if (!Format.ItemPerEntry)
        Items.push_back({Section, {}});
    for (int I = FirstSavedEntry(Count, MaxSize); I < Count; ++I) {
        const std::string Stored = StoredEntry(Format, Entries[static_cast<size_t>(I)]);
        if (Format.ItemPerEntry)
            Items.push_back({std::to_string(I), Stored});
        else
            Items.front().Data += Stored + Format.EntryEnd;
    }
    return Items;
}

std::vector<std::string> HistoryEntries(const TwwHistoryFormat& Format,
                                        const std::vector<TwwHistoryItem>& Items)
{
    std::vector<std::string> Entries;
    if (Format.ItemPerEntry) {
        for (const TwwHistoryItem& Item : Items)
            Entries.push_back(Item.Data);
        return Entries;
    }
    if (Items.empty())
        return Entries;
    // The lines of the one value, read where they lie.
    const std::string& Data = Items.front().Data;
    TPointerStream Stream(static_cast<const void*>(Data.data()), static_cast<int64_t>(Data.size()));
    TStringList Lines;
    Lines.LoadFromStream(&Stream);
    Entries.reserve(static_cast<size_t>(Lines.Count()));
    for (int I = 0; I < Lines.Count(); ++I)
        Entries.push_back(Lines.LineRef(I));
    return Entries;
}
