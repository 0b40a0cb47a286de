// Typed text against the combo box's entries, and the open list's search buffer on virtual
// time.
#include "dataaware/edit/wwcombotypeahead.h"

#include "platform/loop/virtualtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace wwcombotypeahead;

// The fourth entry is made of characters longer than one byte, for the byte-safe matching and
// backspacing below.
const std::vector<std::string> TypeAheadEntries = {"Apple", "apricot", "Banana",
                                                   "\xC3\x89t\xC3\xA9", "Blueberry"};

TEST(WwComboTypeAhead, TheTextAKeyWouldMake)
{
    struct TCase {
        std::string Text;
        int SelStart, SelLength;
        std::string Key, Result;
    };
    // The key replaces the selection at SelStart, so Green with 2 selected from 3 becomes Gre plus
    // a. A SelStart of 9, past the 2-byte text, is taken as the end, and a multi-byte key goes in
    // whole.
    const std::vector<TCase> Cases = {
        {"", 0, 0, "a", "a"},
        {"Gre", 3, 0, "e", "Gree"},
        {"Green", 3, 2, "a", "Grea"},
        {"Green", 0, 5, "x", "x"},
        {"ab", 9, 3, "c", "abc"},
        {"ab", 1, 0, "\xC3\xA9",
         "a\xC3\xA9"
         "b"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ProspectiveText(Case.Text, Case.SelStart, Case.SelLength, Case.Key), Case.Result)
            << Case.Text;
}

TEST(WwComboTypeAhead, EntriesFoundIgnoringCaseRoundTheList)
{
    struct TCase {
        std::string Prefix;
        int From, Found;
    };
    // The search starts at From and wraps round the list: ap from 2 returns 0, b from 3 returns 4,
    // b from 5 (past the end) returns 2, and -1 starts at the top. An empty prefix matches the
    // starting entry.
    const std::vector<TCase> Prefixes = {
        {"ap", 0, 0},       {"AP", 1, 1}, {"ap", 2, 0}, {"b", 3, 4},   {"b", 5, 2},
        {"\xC3\xA9", 0, 3}, {"x", 0, -1}, {"", 2, 2},   {"bl", -1, 4},
    };
    for (const TCase& Case : Prefixes)
        EXPECT_EQ(FindEntryStartingWith(TypeAheadEntries, Case.Prefix, Case.From), Case.Found)
            << Case.Prefix << " from " << Case.From;
    // FindEntry needs the whole entry to match, ignoring case. APPLE from 3 wraps to 0, and Apple
    // pie matches nothing.
    const std::vector<TCase> Equal = {
        {"banana", 0, 2},
        {"APPLE", 3, 0},
        {"apple", 1, 0},
        {"Apple pie", 0, -1},
    };
    for (const TCase& Case : Equal)
        EXPECT_EQ(FindEntry(TypeAheadEntries, Case.Prefix, Case.From), Case.Found) << Case.Prefix;
    EXPECT_EQ(FindEntry({}, "a", 0), -1);
    EXPECT_EQ(FindEntryStartingWith({}, "a", 0), -1);
}

TEST(WwComboTypeAhead, AnOwnerDrawnListSearchStartsAgainAfterASilence)
{
    // The search reads the virtual clock, so Advance alone makes the pauses. An owner-drawn search
    // ignores the edit's text and selection arguments.
    TVirtualTime Clock;
    TwwComboListSearch Search;
    Search.ApplyKey("b", true, "ignored", 0, 0);
    Clock.Advance(1000);
    Search.ApplyKey("l", true, "", 0, 0);
    EXPECT_EQ(Search.Buffer(), "bl") << "two letters quickly";
    EXPECT_EQ(FindEntryStartingWith(TypeAheadEntries, Search.SearchText(), 0), 4);
    Clock.Advance(1500);
    Search.ApplyKey("u", true, "", 0, 0);
    EXPECT_EQ(Search.Buffer(), "blu") << "1500 ms is not yet a pause";
    // A gap of 1500 ms keeps the buffer; 1501 ms starts a new one.
    Clock.Advance(1501);
    Search.ApplyKey("a", true, "", 0, 0);
    EXPECT_EQ(Search.Buffer(), "a") << "after a pause a new search";
    Search.ApplyKey("\xC3\xA9", true, "", 0, 0);
    // Backspace after the multi-byte key removes both of its bytes.
    Search.ApplyKey("\b", true, "", 0, 0);
    EXPECT_EQ(Search.Buffer(), "a") << "Backspace takes a whole character";
    Search.Clear();
    EXPECT_EQ(Search.Buffer(), "");
}

TEST(WwComboTypeAhead, APlainListSearchStartsFromTheText)
{
    struct TCase {
        std::string Text;
        int SelStart, SelLength;
        std::string Key, Buffer;
    };
    // A plain list builds the buffer from the edit's text with the key applied, so Banana with 3
    // selected from 3 plus d gives Band. Backspace with a selection removes just the selection, at
    // the end of Banana it removes the last character, and in the multi-byte text it removes the
    // whole last character.
    const std::vector<TCase> Cases = {
        {"Ban", 3, 0, "a", "Bana"},
        {"Banana", 3, 3, "d", "Band"},
        {"Banana", 6, 0, "\b", "Banan"},
        {"Banana", 3, 3, "\b", "Ban"},
        {"Banana", 2, 0, "\b", "Baana"},
        {"\xC3\x89t\xC3\xA9", 5, 0, "\b", "\xC3\x89t"},
        {"", 0, 0, "\b", ""},
    };
    for (const TCase& Case : Cases) {
        TwwComboListSearch Search;
        Search.ApplyKey(Case.Key, false, Case.Text, Case.SelStart, Case.SelLength);
        EXPECT_EQ(Search.Buffer(), Case.Buffer) << Case.Text << " " << Case.SelStart;
    }
}

TEST(WwComboTypeAhead, OnlyTheFirst255BytesAreSearchedAndNoCharacterIsCut)
{
    TwwComboListSearch Search;
    // 254 bytes of a plus one two-byte character make 256 bytes. Cutting at 255 would split that
    // character, so the search text stops at 254.
    Search.ApplyKey("x", false, std::string(254, 'a') + "\xC3\xA9", 256, 0);
    EXPECT_EQ(Search.SearchText(), std::string(254, 'a'));
    // Stepping back from byte 3 lands on byte 1, the start of the two-byte character; at 0 it
    // stays 0.
    EXPECT_EQ(PreviousCharStart("a\xC3\xA9", 3), 1u);
    EXPECT_EQ(PreviousCharStart("a", 0), 0u);
}

} // namespace
