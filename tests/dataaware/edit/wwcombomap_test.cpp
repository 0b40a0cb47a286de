// Items as "display" TAB "value" lines, shown and stored both ways.
#include "dataaware/edit/wwcombomap.h"

#include "dataaware/edit/wwcombostringlist.h"
#include "platform/rtl/stringlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace wwcombomap;

TStringList ColourLines()
{
    TStringList Items;
    // The last line has two tabs; everything after its first tab is its second token.
    AssignLines(&Items, {"Red\tR", "Green\tG", "Plain", "Blue\tB\tmore"});
    return Items;
}

TEST(WwComboMap, TokensAndWhatTheListShows)
{
    struct TCase {
        std::string Line, First, Second, Mapped, Unmapped;
    };
    // A line without a tab falls back to itself when unmapped. D TAB has a tab, so it gives an
    // empty second token and an empty unmapped entry.
    const std::vector<TCase> Cases = {
        {"Red\tR", "Red", "R", "Red", "R"},
        {"Plain", "Plain", "", "Plain", "Plain"},
        {"A\tB\tC", "A", "B\tC", "A", "B\tC"},
        {"\tV", "", "V", "", "V"},
        {"D\t", "D", "", "D", ""},
    };
    for (const TCase& Case : Cases) {
        EXPECT_EQ(FirstToken(Case.Line), Case.First) << Case.Line;
        EXPECT_EQ(SecondToken(Case.Line), Case.Second) << Case.Line;
        EXPECT_EQ(ListEntry(Case.Line, true), Case.Mapped) << Case.Line;
        EXPECT_EQ(ListEntry(Case.Line, false), Case.Unmapped) << Case.Line;
    }
}

TEST(WwComboMap, StoredValuesAndDisplayTexts)
{
    const TStringList Items = ColourLines();
    struct TCase {
        bool MapList, TwoColumns;
        std::string Value, Display;
    };
    // Value to display.
    const std::vector<TCase> Shown = {
        {true, false, "G", "Green"},     {true, false, "X", ""}, {true, false, "g", ""},
        {false, true, "R", "Red"},       {false, true, "X", ""}, {false, false, "G", "G"},
        {true, true, "B\tmore", "Blue"},
    };
    // Mapped, a value is matched against second tokens with case, so g finds nothing and shows
    // empty. Two columns map even without MapList, and one unmapped column shows the value as is.
    // B TAB more matches the last line's whole second token.
    for (const TCase& Case : Shown)
        EXPECT_EQ(ValueToDisplay(Items, Case.Value, Case.MapList, Case.TwoColumns), Case.Display)
            << Case.Value << Case.MapList << Case.TwoColumns;
    // Display to value.
    const std::vector<TCase> Stored = {
        {true, false, "R", "Red"},        {true, false, "G", "green"}, {true, false, "", "Purple"},
        {true, true, "Purple", "Purple"}, {false, true, "R", "R"},     {false, true, "G", "GREEN"},
        {false, false, "Green", "Green"}, {true, false, "", "Plain"},
    };
    // Mapped, a display matches first tokens ignoring case, so green gives G. A stranger gives
    // empty in one column but stays as typed in two. Unmapped with two columns, GREEN maps to G,
    // and Plain maps to its empty second token.
    for (const TCase& Case : Stored)
        EXPECT_EQ(DisplayToValue(Items, Case.Display, Case.MapList, Case.TwoColumns), Case.Value)
            << Case.Display << Case.MapList << Case.TwoColumns;
    // Lines are looked up by their second token, and the plain line is the first one with an empty
    // token.
    EXPECT_EQ(LineOfValue(Items, "G"), 1);
    EXPECT_EQ(LineOfValue(Items, ""), 2);
    EXPECT_EQ(LineOfValue(Items, "Z"), -1);
}

TEST(WwComboStringList, EveryChangeOfTheLinesRaisesTheFlag)
{
    TwwComboStringList Items;
    int Changes = 0;
    Items.OnItemsChanged = [&] { ++Changes; };
    struct TCase {
        const char* What;
        std::function<void()> Change;
    };
    // The changes run in order on one list, so every index is valid: there are four lines before
    // Exchange and three after Delete.
    const std::vector<TCase> Cases = {
        {"Add", [&] { Items.Add("b"); }},
        {"AddObject", [&] { Items.AddObject("a", nullptr); }},
        {"Insert", [&] { Items.Insert(0, "c"); }},
        {"InsertObject", [&] { Items.InsertObject(1, "d", nullptr); }},
        {"Exchange", [&] { Items.Exchange(0, 1); }},
        {"Delete", [&] { Items.Delete(0); }},
        {"SetText", [&] { Items.SetText("x\r\ny"); }},
        {"Clear", [&] { Items.Clear(); }},
    };
    for (const TCase& Case : Cases) {
        Changes = 0;
        Case.Change();
        // At least one notification per change is required; more are allowed.
        EXPECT_GE(Changes, 1) << Case.What;
    }
    // Once the list is sorted, a added after b lands first.
    Items.SetSorted(true);
    Items.Add("b");
    Items.Add("a");
    EXPECT_EQ(Items.Strings(0), "a") << "sorting sorts";
}

} // namespace
