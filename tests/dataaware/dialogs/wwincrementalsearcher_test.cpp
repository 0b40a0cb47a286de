// One search of the search box over a table (by its index, or record by record when a case is
// chosen), over a query (the dataset's Locate, or record by record), and through a handler of
// its own with the text cut to the field's size.
#include "dataaware/dialogs/wwincrementalsearcher.h"

#include "dataaware/base/wwintl.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "tests/dataaware/base/searchtable.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace WwIncrementalSearcherTest {

// The fixture creates the people file but leaves the table closed, so each test chooses its own
// index first.
class WwIncrementalSearcher : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultIntl();
        FileName = Temp.Path() + "people.sqlite";
        SearchTest::MakePeople(FileName);
        Table = std::make_unique<TTable>(nullptr);
        Table->SetDatabaseName(FileName);
        Table->SetTableName("people");
    }
    // UseLocateMethodForSearch is a shared setting of the default Intl object, so TearDown puts it
    // back to true for the other tests.
    void TearDown() override { DefaultIntl()->SetUseLocateMethodForSearch(true); }
    static int Id(TDataSet* DataSet) { return DataSet->FieldByName("Id")->AsInteger(); }

    TestSupport::TTempFolder Temp;
    std::string FileName;
    std::unique_ptr<TTable> Table;
};

TEST_F(WwIncrementalSearcher, ATableSearchesByItsIndexOrByTheChosenCase)
{
    struct TCase {
        const char* What;
        const char* IndexName;
        const char* SearchField;
        TwwSearchCaseSensitivity Case;
        const char* Text;
        bool Found;
        // The MatchField column names the field that the text was compared with.
        int EndId; // 0: where it started
        const char* MatchField;
    };
    // Without a case chosen, a table searches through its index: "sa" under ByName moves to Id 4.
    // With no index name it uses the primary key, so "5" finds Id 5. A chosen case reads the
    // records one by one: "berg" matches Id 2 when case is ignored and nothing when case counts.
    const TCase Cases[] = {
        {"the index's first field", "ByName", "", wwcsAutoDetect, "sa", true, 4, "Name"},
        {"nothing begins so", "ByName", "", wwcsAutoDetect, "sb", false, 0, "Name"},
        {"the primary key", "", "", wwcsAutoDetect, "5", true, 5, "Id"},
        {"a chosen case reads the records", "", "City", wwcsCaseInsensitive, "berg", true, 2,
         "City"},
        {"with case it misses", "", "City", wwcsCaseSensitive, "berg", false, 1, "City"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        // Each case reopens the table under its own index and starts from the first record.
        Table->Close();
        Table->SetIndexName(Case.IndexName);
        Table->Open();
        Table->First();
        const int StartId = Id(Table.get());
        TwwIncrementalSearchRequest Request;
        Request.DataSet = Table.get();
        Request.Text = Case.Text;
        Request.SearchField = Case.SearchField;
        Request.CaseSensitivity = Case.Case;
        const TwwIncrementalSearchResult Result = PerformIncrementalSearch(Request);
        // A miss still counts as a search. MatchField is never null in these cases.
        EXPECT_TRUE(Result.Searched);
        EXPECT_EQ(Result.Found, Case.Found);
        EXPECT_EQ(Id(Table.get()), Case.EndId != 0 ? Case.EndId : StartId);
        ASSERT_NE(Result.MatchField, nullptr);
        EXPECT_EQ(Result.MatchField->FieldName(), Case.MatchField);
    }
}

// A query has no index, so the global setting decides between the dataset's Locate and reading the
// records one by one. Both find "SM" at Id 3, so the case is ignored either way.
TEST_F(WwIncrementalSearcher, AQueryLocatesOrReadsItsRecords)
{
    TQuery Query(nullptr);
    Query.SetDatabaseName(FileName);
    Query.SQL()->Add("SELECT * FROM people ORDER BY Id");
    Query.Open();
    TwwIncrementalSearchRequest Request;
    Request.DataSet = &Query;
    Request.SearchField = "Name";
    for (bool UseLocate : {true, false}) {
        SCOPED_TRACE(UseLocate ? "Locate" : "record by record");
        DefaultIntl()->SetUseLocateMethodForSearch(UseLocate);
        Query.First();
        Request.Text = "SM";
        TwwIncrementalSearchResult Result = PerformIncrementalSearch(Request);
        EXPECT_TRUE(Result.Found);
        EXPECT_EQ(Id(&Query), 3);
        EXPECT_EQ(Result.MatchField, Query.FieldByName("Name"));
    }
    // A text the field cannot hold moves nothing and finds nothing.
    Request.SearchField = "Amount";
    Request.Text = "many";
    const TwwIncrementalSearchResult Result = PerformIncrementalSearch(Request);
    // Searched stays true here, unlike the dBase case below, where a text the field cannot take is
    // no search.
    EXPECT_TRUE(Result.Searched);
    EXPECT_FALSE(Result.Found);
    EXPECT_EQ(Id(&Query), 3);
}

TEST_F(WwIncrementalSearcher, ADBaseExpressionIndexTakesTheTextAsTheKeyOfItsField)
{
    {
        TDBFile File;
        File.Open(FileName);
        File.Execute("CREATE TABLE towns (Id INTEGER PRIMARY KEY, Name VARCHAR(10))");
        // The index is on the expression UPPER(Name), so the text "BER" is taken as a key of Name
        // and finds Bergen.
        File.Execute("CREATE INDEX ByUpper ON towns (UPPER(Name))");
        File.Execute("INSERT INTO towns VALUES (1, 'Oslo'), (2, 'Bergen'), (3, 'Alta')");
    }
    TTable Towns(nullptr);
    Towns.SetDatabaseName(FileName);
    Towns.SetTableName("towns");
    Towns.SetTableType(ttDBase);
    Towns.SetIndexName("ByUpper");
    Towns.Open();
    TwwIncrementalSearchRequest Request;
    Request.DataSet = &Towns;
    Request.Text = "BER";
    TwwIncrementalSearchResult Result = PerformIncrementalSearch(Request);
    EXPECT_TRUE(Result.Searched);
    EXPECT_TRUE(Result.Found);
    EXPECT_EQ(Id(&Towns), 2);
    EXPECT_EQ(Result.MatchField, Towns.FieldByName("Name")) << "the expression's field";
    // A text the field cannot take is no search at all.
    Request.SearchField = "Id";
    Request.Text = "x";
    Result = PerformIncrementalSearch(Request);
    // Searched is false and the cursor stays on Id 2, where the search before left it.
    EXPECT_FALSE(Result.Searched);
    EXPECT_EQ(Id(&Towns), 2);
    Towns.Close();
}

// The handler gets the text cut to the field's size: with Name, the 14-character text becomes its
// first 10. With no search field, the first field, Id, is used and the text stays whole.
TEST_F(WwIncrementalSearcher, AHandlerOfItsOwnGetsTheTextCutToTheField)
{
    Table->Open();
    std::string Field, Value;
    TwwIncrementalSearchRequest Request;
    Request.DataSet = Table.get();
    Request.Text = "Abcdefghijklmn";
    Request.CustomSearch = [&](const std::string& F, const std::string& V, bool& Found) {
        Field = F;
        Value = V;
        Found = true;
    };
    Request.SearchField = "Name";
    TwwIncrementalSearchResult Result = PerformIncrementalSearch(Request);
    EXPECT_TRUE(Result.Found);
    EXPECT_EQ(Field, "Name");
    // The message beside this check names Name's size as ten characters.
    EXPECT_EQ(Value, "Abcdefghij") << "Name holds ten characters";
    Request.SearchField = "";
    Result = PerformIncrementalSearch(Request);
    EXPECT_EQ(Field, "Id") << "the first field";
    EXPECT_EQ(Value, "Abcdefghijklmn");
}

} // namespace WwIncrementalSearcherTest
