// The index helpers: index choice, switching index on an SQL database without losing the record,
// and the incremental search by Locate, by nearest key, by narrowed range and by the SQL range.
#include "dataaware/base/wwindexsearch.h"

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwtable.h"
#include "platform/db/database.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/ui/dialogservice.h"
#include "tests/dataaware/base/searchtable.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace wwcommon;

namespace {

// Each test gets a fresh people database in a temporary folder and an unopened library table on
// it. The global locate setting is saved and restored, so a test that changes it does not affect
// the next.
class IndexSearch : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        FileName = Folder + "people.sqlite";
        SearchTest::MakePeople(FileName);
        Table = std::make_unique<TwwTable>(nullptr);
        Table->SetName("People");
        Table->SetDatabaseName(FileName);
        Table->SetTableName("people");
        SavedLocate = DefaultIntl()->UseLocateMethodForSearch();
    }
    void TearDown() override
    {
        Table.reset();
        DefaultIntl()->SetUseLocateMethodForSearch(SavedLocate);
    }
    // Reopens the table on the given index, and for a non-zero id steps to that record.
    void OpenOn(const std::string& IndexName, int Id = 0)
    {
        Table->Close();
        Table->SetIndexName(IndexName);
        Table->Open();
        if (Id != 0)
            GoTo(Id);
    }
    // Walks from the first record, so it finds the id under any index order. If the id is absent,
    // it records a fatal failure and returns.
    void GoTo(int Id)
    {
        Table->First();
        while (!Table->Eof() && Table->FieldByName("Id")->AsInteger() != Id)
            Table->Next();
        ASSERT_FALSE(Table->Eof());
    }
    int Id() { return Table->FieldByName("Id")->AsInteger(); }
    // The ids the table shows now, in order.
    std::vector<int> Shown()
    {
        std::vector<int> Ids;
        // Leaves the table at Eof, so callers reposition after reading the list.
        for (Table->First(); !Table->Eof(); Table->Next())
            Ids.push_back(Id());
        return Ids;
    }

    std::string FileName;
    std::unique_ptr<TwwTable> Table;
    bool SavedLocate = true;
};

// HasIndexFields is false on the closed table and true once it is opened on the default index. A
// plain TTable reports neither index fields nor query text, and the library table reports query
// text once a line is added to its Query.
TEST_F(IndexSearch, IndexFieldsAndQueryTextAreThoseOfTheLibrarysTable)
{
    EXPECT_FALSE(HasIndexFields(Table.get()));
    OpenOn("");
    EXPECT_TRUE(HasIndexFields(Table.get()));
    EXPECT_FALSE(TableUsesQueryText(Table.get()));
    TTable Plain(nullptr);
    Plain.SetDatabaseName(FileName);
    Plain.SetTableName("people");
    Plain.Open();
    EXPECT_FALSE(HasIndexFields(&Plain));
    EXPECT_FALSE(TableUsesQueryText(&Plain));
    Table->Close();
    Table->Query()->Add("select * from people");
    EXPECT_TRUE(TableUsesQueryText(Table.get()));
}

// The field name matches without regard to case, so "name" picks ByName. City has no exact index,
// so the index beginning with it is taken. With Amount, which no index begins with, the current
// index stays.
TEST_F(IndexSearch, TheIndexForFieldsIsTheExactOneElseOneThatBeginsWithThem)
{
    OpenOn("ByNameDown");
    UseIndexForFields(Table.get(), "name");
    EXPECT_EQ(Table->IndexName(), "ByName");
    UseIndexForFields(Table.get(), "City");
    EXPECT_EQ(Table->IndexName(), "ByCityName");
    UseIndexForFields(Table.get(), "Amount");
    EXPECT_EQ(Table->IndexName(), "ByCityName");
}

// On the local database the index simply changes, and all six records stay visible.
TEST_F(IndexSearch, ChangingIndexOnALocalDatabaseJustSetsIt)
{
    OpenOn("", 3);
    Table->IndexDefs()->Update();
    ChangeIndexKeepingPosition(Table.get(), Table->IndexDefs()->Find("ByCityName"));
    EXPECT_EQ(Table->IndexName(), "ByCityName");
    EXPECT_EQ(Shown().size(), 6u);
}

// With a TDatabase using the SQL driver on the same file and range syncing on, the change keeps
// record 3 current. The table then shows only records from 3 onward in the new order: 3 and 5.
TEST_F(IndexSearch, OnAnSQLDatabaseTheNewIndexStartsAtTheRecord)
{
    TDatabase Server(nullptr);
    Server.SetDatabaseName(FileName);
    Server.SetDriverName("SQL");
    Table->SetSyncSQLByRange(true);
    OpenOn("", 3);
    Table->IndexDefs()->Update();
    ChangeIndexKeepingPosition(Table.get(), Table->IndexDefs()->Find("ByCityName"));
    EXPECT_EQ(Table->IndexName(), "ByCityName");
    EXPECT_EQ(Id(), 3);
    EXPECT_EQ(Shown(), (std::vector<int>{3, 5}));
    // Closed while Server is still alive, before the end of the test destroys it.
    Table->Close();
}

// A table without any index makes the search return false and shows exactly one warning that names
// the table.
TEST_F(IndexSearch, ATableWithoutIndexFieldsIsReported)
{
    {
        TDBFile File;
        File.Open(FileName);
        File.Execute("CREATE TABLE loose (A VARCHAR(10))");
        File.Execute("INSERT INTO loose VALUES ('x')");
    }
    TTable Loose(nullptr);
    Loose.SetName("Loose");
    Loose.SetDatabaseName(FileName);
    Loose.SetTableName("loose");
    Loose.Open();
    // The scripted dialogs answer OK and record each call instead of showing a box.
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk);
    EXPECT_FALSE(IndexNearestSearch(&Loose, "x", 0));
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "Table Loose: Table index not found");
    EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtWarning);
}

// One search row; an empty IndexName opens the table on its default index, and FieldNo picks the
// field within the index.
struct TSearchCase {
    const char* What;
    bool UseLocate;
    const char* IndexName;
    int StartId;
    std::string Text;
    int FieldNo;
    bool Result;
    int EndId;
};

TEST_F(IndexSearch, SearchesByLocateOrNearestKeyAndTellsWhetherTheRecordMatches)
{
    // A failed locate with non-empty text leaves the record where it started. A failed nearest-key
    // search still moves, so "sb" ends on 3 and 7 ends on the last record. Text that is no number,
    // or a number that overflows the key, leaves the record alone.
    const std::vector<TSearchCase> Cases = {
        {"locate, without case as the index", true, "ByName", 1, "sa", 0, true, 4},
        {"locate, nothing there", true, "ByName", 1, "sx", 0, false, 1},
        {"locate, empty: the first record, whose name is empty", true, "ByName", 4, "", 0, true, 6},
        {"locate, empty: the first record, whose name is not", true, "ByNameDown", 4, "", 0, false,
         2},
        {"locate, second field with the first's value", true, "ByCityName", 1, "Sm", 1, true, 3},
        {"locate, second field, with case as the index", true, "ByCityName", 1, "sm", 1, false, 1},
        {"nearest key", false, "ByName", 1, "sb", 0, false, 3},
        {"nearest key matching", false, "ByName", 1, "SM", 0, true, 3},
        {"nearest whole number", false, "", 1, "4", 0, true, 4},
        {"nearest whole number past the end", false, "", 1, "7", 0, false, 6},
        {"a text that is no number searches nothing", false, "", 2, "x", 0, false, 2},
        {"a number too big for the key searches nothing", false, "", 2, "99999999999999999999", 0,
         false, 2},
        {"nor does it by locate", true, "", 2, "99999999999999999999", 0, false, 2},
        {"a number past 2^31 is a key of the 64-bit column", false, "", 2, "99999999999", 0, false,
         6},
        {"not there by locate", true, "", 2, "99999999999", 0, false, 2},
        {"second field by nearest key", false, "ByCityName", 1, "Sm", 1, true, 3},
        {"a field past the index", false, "ByName", 1, "a", 1, false, 1},
    };
    for (const TSearchCase& Case : Cases) {
        // Labels each row in any failure message.
        SCOPED_TRACE(Case.What);
        DefaultIntl()->SetUseLocateMethodForSearch(Case.UseLocate);
        OpenOn(Case.IndexName, Case.StartId);
        EXPECT_EQ(IndexNearestSearch(Table.get(), Case.Text, Case.FieldNo), Case.Result);
        EXPECT_EQ(Id(), Case.EndId);
    }
}

TEST_F(IndexSearch, ANarrowSearchShowsTheRecordsThatBeginWithTheText)
{
    // Narrowing is switched on before opening on the case-sensitive name index, where "S" shows
    // records 4 and 3.
    Table->SetNarrowSearch(true);
    OpenOn("ByNameCase");
    EXPECT_TRUE(IndexNearestSearch(Table.get(), "S", 0));
    EXPECT_EQ(Shown(), (std::vector<int>{4, 3}));
    // A text as long as the field gets one upper character and finds itself.
    EXPECT_FALSE(IndexNearestSearch(Table.get(), "Saltersson", 0));
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(IndexNearestSearch(Table.get(), "Saltersson and more", 0));
    EXPECT_TRUE(Shown().empty());
    // An empty text shows them all again.
    IndexNearestSearch(Table.get(), "", 0);
    EXPECT_EQ(Shown().size(), 6u);

    // Lowering the upper character to 'b' narrows the same search so that only record 4 is left.
    Table->SetNarrowSearchUpperChar('b');
    EXPECT_TRUE(IndexNearestSearch(Table.get(), "S", 0));
    EXPECT_EQ(Shown(), (std::vector<int>{4}));

    // A descending index ranges from the padded text down to the text.
    Table->SetNarrowSearchUpperChar(255);
    OpenOn("ByNameDown");
    EXPECT_TRUE(IndexNearestSearch(Table.get(), "S", 0));
    EXPECT_EQ(Shown(), (std::vector<int>{3, 4}));

    // A number starts a range at itself.
    OpenOn("");
    EXPECT_TRUE(IndexNearestSearch(Table.get(), "4", 0));
    // On the default index the range starts at 4 and runs to the end: 4, 5 and 6.
    EXPECT_EQ(Shown(), (std::vector<int>{4, 5, 6}));
}

TEST_F(IndexSearch, OnAnSQLDatabaseTheSearchRangesFromTheText)
{
    TDatabase Server(nullptr);
    Server.SetDatabaseName(FileName);
    Server.SetDriverName("SQL");
    Table->SetSyncSQLByRange(true);
    OpenOn("ByName");
    // On the SQL path, "s" on ByName leaves records 4, 3 and 5 in index order.
    EXPECT_TRUE(IndexNearestSearch(Table.get(), "s", 0));
    EXPECT_EQ(Shown(), (std::vector<int>{4, 3, 5}));
    OpenOn("ByCityName", 1);
    // Field 1 of ByCityName is searched starting from record 1, which leaves records 3 and 5.
    EXPECT_TRUE(IndexNearestSearch(Table.get(), "Sm", 1));
    EXPECT_EQ(Shown(), (std::vector<int>{3, 5}));
    // An empty text reopens the table without a range.
    IndexNearestSearch(Table.get(), "", 1);
    EXPECT_EQ(Shown().size(), 6u);
    // Closed while Server is still alive.
    Table->Close();
}

} // namespace
