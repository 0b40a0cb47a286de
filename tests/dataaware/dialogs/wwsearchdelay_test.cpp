// Which keys start a search, and how long the search box waits: its own delay, 100 ms over a
// local table, the interval it had otherwise (an SQL server's table, a closed dataset).
#include "dataaware/dialogs/wwsearchdelay.h"

#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/input.h"
#include "tests/dataaware/base/searchtable.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace WwSearchDelayTest {

// Backspace, space, delete, digits, letters, the number pad and OEM minus start a search, as does
// the raw code 111. Arrows, shift, function keys, return, tab, escape and the raw code 145 do not.
TEST(WwSearchDelay, OnlyTypingKeysStartASearch)
{
    struct TCase {
        Word Key;
        bool Starts;
    };
    const TCase Cases[] = {{VK_BACK, true},    {VK_SPACE, true},   {VK_DELETE, true},
                           {'0', true},        {'A', true},        {'Z', true},
                           {VK_NUMPAD5, true}, {111, true},        {VK_OEM_MINUS, true},
                           {VK_LEFT, false},   {VK_DOWN, false},   {VK_SHIFT, false},
                           {VK_F1, false},     {VK_RETURN, false}, {VK_TAB, false},
                           {145, false},       {VK_ESCAPE, false}};
    for (const TCase& Case : Cases)
        EXPECT_EQ(IsSearchKey(Case.Key), Case.Starts) << Case.Key;
}

// SearchInterval takes the box's own delay, the dataset and the current interval.
TEST(WwSearchDelay, WaitsItsOwnDelayOrHalfTheAutomaticOneOverALocalTable)
{
    TestSupport::TTempFolder Temp;
    const std::string FileName = Temp.Path() + "people.sqlite";
    SearchTest::MakePeople(FileName);
    TTable Table(nullptr);
    Table.SetDatabaseName(FileName);
    Table.SetTableName("people");
    // A closed table, like no dataset at all, keeps the current 200.
    EXPECT_EQ(SearchInterval(0, &Table, 200), 200u) << "closed";
    EXPECT_EQ(SearchInterval(0, nullptr, 200), 200u);
    Table.Open();
    // Once the table is open with no delay of its own, the wait is 100; an own delay of 500 wins
    // over both.
    EXPECT_EQ(SearchInterval(0, &Table, 200), 100u);
    EXPECT_EQ(SearchInterval(500, &Table, 200), 500u);
    Table.Close();

    // A database of the same name with the SQL driver makes the reopened table count as an SQL
    // server's. The current interval then comes back unchanged, whether 200 or 350.
    TDatabase Server(nullptr);
    Server.SetDatabaseName(FileName);
    Server.SetDriverName("SQL");
    Table.Open();
    EXPECT_EQ(SearchInterval(0, &Table, 200), 200u) << "an SQL server";
    EXPECT_EQ(SearchInterval(0, &Table, 350), 350u) << "left as it was";
    Table.Close();
}

} // namespace WwSearchDelayTest
