// The one description of a stored history, walked in both directions.
#include "dataaware/edit/wwhistoryformat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ten entries, "entry 0" to "entry 9", for the MaxSize case.
std::vector<std::string> HistoryTenEntries()
{
    std::vector<std::string> Entries;
    for (int I = 0; I < 10; ++I)
        Entries.push_back("entry " + std::to_string(I));
    return Entries;
}

// Renders items as [Name=Data], so a whole list compares as one string.
std::string HistoryItemsText(const std::vector<TwwHistoryItem>& Items)
{
    std::string Text;
    for (const TwwHistoryItem& Item : Items)
        Text += "[" + Item.Name + "=" + Item.Data + "]";
    return Text;
}

// The INI format writes one item per entry, named by the entry's index. A MaxSize of -1 or 0, or
// one at least as large as the list, keeps all entries; 2 keeps the last two under their original
// indices 1 and 2. The registry format writes one item named by the section, with each entry
// followed by CRLF. An empty list still gives that item, with empty data.
TEST(WwHistoryFormat, SavedItemsPerStorageAndMaxSize)
{
    struct TCase {
        TwwStorageType Storage;
        std::vector<std::string> Entries;
        int MaxSize;
        std::string Items;
    };
    const std::vector<TCase> Cases = {
        {stIniFile, {"a", "b", "c"}, -1, "[0=a][1=b][2=c]"},
        {stIniFile, {"a", "b", "c"}, 0, "[0=a][1=b][2=c]"},
        {stIniFile, {"a", "b", "c"}, 2, "[1=b][2=c]"},
        {stIniFile, {"a", "b", "c"}, 5, "[0=a][1=b][2=c]"},
        {stIniFile, {}, -1, ""},
        {stRegistry, {"a", "b", "c"}, -1, "[Hist=a\r\nb\r\nc\r\n]"},
        {stRegistry, {"a", "b", "c"}, 1, "[Hist=c\r\n]"},
        {stRegistry, {}, -1, "[Hist=]"},
        {stRegistry, {""}, -1, "[Hist=\r\n]"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(HistoryItemsText(HistoryItems(HistoryFormat(Case.Storage), "Hist", Case.Entries,
                                                Case.MaxSize)),
                  Case.Items)
            << Case.Storage << " " << Case.MaxSize;
}

// Trimming to five keeps the last five entries under their original keys, 5 to 9. CutsKeptHistory
// is set only for the registry, whose in-memory history is cut to what was stored.
TEST(WwHistoryFormat, TenEntriesWithMaxSizeFiveKeepTheKeysFiveToNine)
{
    const auto Items = HistoryItems(HistoryFormat(stIniFile), "S", HistoryTenEntries(), 5);
    ASSERT_EQ(Items.size(), 5u);
    EXPECT_EQ(Items.front().Name, "5");
    EXPECT_EQ(Items.back().Name, "9");
    EXPECT_EQ(Items.back().Data, "entry 9");
    EXPECT_FALSE(HistoryFormat(stIniFile).CutsKeptHistory);
    EXPECT_TRUE(HistoryFormat(stRegistry).CutsKeptHistory);
}

// An INI entry with leading or trailing white space, or one that starts and ends with a quote, is
// wrapped in double quotes. A lone double quote, and quotes only in the middle, are stored as they
// stand. The registry stores the entry unchanged.
TEST(WwHistoryFormat, AnIniEntryTheReaderWouldTrimOrUnquoteIsStoredInQuotes)
{
    const std::vector<std::string> Entries = {" lead", "trail\t", "'single'",          "\"double\"",
                                              "\"",    "plain",   "in 'middle' quotes"};
    const auto Items = HistoryItems(HistoryFormat(stIniFile), "S", Entries, -1);
    const std::vector<std::string> Stored = {"\" lead\"",         "\"trail\t\"", "\"'single'\"",
                                             "\"\"double\"\"",    "\"",          "plain",
                                             "in 'middle' quotes"};
    ASSERT_EQ(Items.size(), Stored.size());
    for (size_t I = 0; I < Stored.size(); ++I)
        EXPECT_EQ(Items[I].Data, Stored[I]) << I;
    const auto InRegistry = HistoryItems(HistoryFormat(stRegistry), "S", Entries, -1);
    EXPECT_EQ(InRegistry.front().Data.substr(0, 7), " lead\r\n") << "the registry keeps bytes";
}

// Each CR or LF inside an entry becomes one blank, so CRLF turns into two. In the registry this
// keeps an entry from splitting into two entries when it is read back.
TEST(WwHistoryFormat, ALineBreakInAnEntryIsStoredAsABlankInBothStores)
{
    const std::vector<std::string> Entries = {"two\r\nlines", "cr\ronly"};
    const auto Ini = HistoryItems(HistoryFormat(stIniFile), "S", Entries, -1);
    EXPECT_EQ(Ini[0].Data, "two  lines");
    EXPECT_EQ(Ini[1].Data, "cr only");
    const auto Registry = HistoryItems(HistoryFormat(stRegistry), "S", Entries, -1);
    EXPECT_EQ(HistoryEntries(HistoryFormat(stRegistry), Registry),
              (std::vector<std::string>{"two  lines", "cr only"}));
}

// INI items are read in the order given, whatever their names, and an empty value gives an empty
// entry.
TEST(WwHistoryFormat, LoadingTakesTheItemsInTheOrderTheyStand)
{
    const std::vector<TwwHistoryItem> Keys = {{"7", "seven"}, {"2", "two"}, {"x", ""}};
    EXPECT_EQ(HistoryEntries(HistoryFormat(stIniFile), Keys),
              (std::vector<std::string>{"seven", "two", ""}));

    struct TCase {
        std::string Bytes;
        std::vector<std::string> Entries;
    };
    // Registry data splits on CRLF, LF or CR. A last entry without a line break still counts, and
    // a NUL byte stays inside its entry. Two bare line breaks give two empty entries.
    const std::vector<TCase> Cases = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc\r\n", {"a", "b", "c"}},
        {"\r\n\r\n", {"", ""}},
        {std::string("n\0ul\r\n", 6), {std::string("n\0ul", 4)}},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(HistoryEntries(HistoryFormat(stRegistry), {{"S", Case.Bytes}}), Case.Entries)
            << Case.Bytes;
    EXPECT_TRUE(HistoryEntries(HistoryFormat(stRegistry), {}).empty());
}

// The registry returns every entry exactly as it was given, including a leading blank, an empty
// entry, quotes and bytes outside ASCII.
TEST(WwHistoryFormat, RegistryEntriesComeBackAsTheyWereSaved)
{
    const std::vector<std::string> Entries = {" lead", "", "x y", "'q'", "\xC3\xA9t\xC3\xA9"};
    const auto Items = HistoryItems(HistoryFormat(stRegistry), "S", Entries, -1);
    EXPECT_EQ(HistoryEntries(HistoryFormat(stRegistry), Items), Entries);
}

} // namespace
