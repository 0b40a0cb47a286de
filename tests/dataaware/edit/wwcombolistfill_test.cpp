// The drop-down list's lines: the items as shown, the history merged in, the newest on top.
#include "dataaware/edit/wwcombolistfill.h"

#include "dataaware/edit/wwhistorylist.h"
#include "platform/rtl/stringlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WwComboListFill, ItemsAsTheListShowsThem)
{
    TStringList Items;
    // These are two display TAB value lines and one plain line. A mapped list shows the first
    // token and an unmapped one the second; the plain line shows itself either way.
    AssignLines(&Items, {"Red\tR", "Green\tG", "blue"});
    struct TCase {
        bool MapList, Sorted;
        std::vector<std::string> Lines;
    };
    // The sorted orders put blue before Green and R, so sorting ignores case.
    const std::vector<TCase> Cases = {
        {true, false, {"Red", "Green", "blue"}},
        {false, false, {"R", "G", "blue"}},
        {true, true, {"blue", "Green", "Red"}},
        {false, true, {"blue", "G", "R"}},
    };
    for (const TCase& Case : Cases) {
        const TwwComboListLines Got = ComboListLines(Items, Case.MapList, Case.Sorted, nullptr);
        EXPECT_EQ(Got.Lines, Case.Lines) << Case.MapList << Case.Sorted;
        EXPECT_EQ(Got.Sorted, Case.Sorted);
        // Without a history, no entries are counted as newest.
        EXPECT_EQ(Got.MRUCount, 0);
    }
}

TEST(WwComboListFill, TheHistoryFollowsTheItemsWhereTheyLackIt)
{
    TStringList Items;
    // History B is dropped because b is already an item when case is ignored, while the repeated
    // items a, A, a all stay.
    AssignLines(&Items, {"b", "a", "A", "a"});
    TwwHistoryList History(nullptr);
    History.SetEnabled(true);
    AssignLines(History.History(), {"c", "B", "d"});
    EXPECT_EQ(ComboListLines(Items, false, false, &History).Lines,
              (std::vector<std::string>{"b", "a", "A", "a", "c", "d"}))
        << "duplicate items stay, history compares without case";
    // Sorting takes in the history lines too, and a, A and a keep their order among themselves.
    EXPECT_EQ(ComboListLines(Items, false, true, &History).Lines,
              (std::vector<std::string>{"a", "A", "a", "b", "c", "d"}));
    History.SetEnabled(false);
    EXPECT_EQ(ComboListLines(Items, false, false, &History).Lines.size(), 4u);
}

TEST(WwComboListFill, TheNewestHistoryEntriesStandOnTopNewestFirst)
{
    TStringList Items;
    AssignLines(&Items, {"Zed", "Apple"});
    TwwHistoryList History(nullptr);
    History.SetEnabled(true);
    History.SetMRUEnabled(true);
    AssignLines(History.History(), {"H1", "H2", "H3"});
    // The history holds its newest entry last, so H3 and H2 open the list. With the MRU size left
    // unchanged two entries are copied, and the whole history still follows the items, so H2 and
    // H3 appear twice.
    TwwComboListLines Got = ComboListLines(Items, false, false, &History);
    EXPECT_EQ(Got.Lines, (std::vector<std::string>{"H3", "H2", "Zed", "Apple", "H1", "H2", "H3"}));
    EXPECT_EQ(Got.MRUCount, 2);
    EXPECT_FALSE(Got.Sorted);

    // With Sorted, only the lines under the newest entries are sorted, so the result reports
    // itself unsorted.
    Got = ComboListLines(Items, false, true, &History);
    EXPECT_EQ(Got.Lines, (std::vector<std::string>{"H3", "H2", "Apple", "H1", "H2", "H3", "Zed"}))
        << "the rest sorted by Sorted, the list itself not sorted";
    EXPECT_FALSE(Got.Sorted);

    // A maximum of 10 is capped by the three history lines, giving H3, H2, H1 on top.
    History.SetMRUMaxSize(10);
    Got = ComboListLines(Items, false, false, &History);
    EXPECT_EQ(Got.MRUCount, 3);
    EXPECT_EQ(std::vector<std::string>(Got.Lines.begin(), Got.Lines.begin() + 3),
              (std::vector<std::string>{"H3", "H2", "H1"}));
}

} // namespace
