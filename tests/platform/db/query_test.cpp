/*
 * Exercises TQuery against a temporary SQLite file holding a stock table and a cities table. The
 * SQLText tests check the parameter parser and the single-table select detector on their own. The
 * Queries fixture builds the file, makes queries on it with NewQuery, lists Id values with Ids,
 * and reads back through a separate connection with Column, so writes are checked as data in the
 * file rather than as the query's buffers. Tests cover parameters, field typing, live editing by
 * row id, ExecSQL, preparation, master-detail links, streaming, the SQL dialect, filters and
 * Locate.
 */
#include "platform/db/query.h"

#include "platform/db/datasource.h"
#include "platform/db/dberrors.h"
#include "platform/db/field.h"
#include "platform/db/sqltext.h"
#include "platform/db/table.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stringlist.h"
#include "tests/platform/db/stocktable.h"
#include "tests/support/streamroundtrip.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using TestSupport::TempFolderTest;

namespace {

class TQueryForm : public TComponent {
public:
    using TComponent::TComponent;
};

class Queries : public TempFolderTest {
protected:
    Queries()
    {
        TDBFile File;
        File.Open(FileName);
        DBTest::MakeStockTable(File);
        // The master-detail test expects this table to yield Alta first, Bergen second and Umea
        // last.
        File.Execute("CREATE TABLE cities (Name VARCHAR(20) PRIMARY KEY, Country VARCHAR(20))");
        File.Execute("INSERT INTO cities VALUES ('Alta', 'NO'), ('Bergen', 'NO'), "
                     "('Oslo', 'NO'), ('Umea', 'SE')");
    }

    std::unique_ptr<TQuery> NewQuery(const std::string& SQL)
    {
        // Created without an owner and returned in a unique_ptr, so each test controls the query's
        // lifetime.
        auto Query = std::make_unique<TQuery>(nullptr);
        Query->SetDatabaseName(FileName);
        Query->SQL()->SetText(SQL);
        return Query;
    }

    static std::vector<int> Ids(TDataSet& Data)
    {
        std::vector<int> Result;
        // Walks from First to Eof, so it leaves the dataset at Eof, and on a filtered dataset it
        // lists only the records the filters accept.
        for (Data.First(); !Data.Eof(); Data.Next())
            Result.push_back(Data.FieldByName("Id")->AsInteger());
        return Result;
    }

    // The shell's view: what a fresh connection reads.
    std::vector<std::string> Column(const std::string& SQL)
    {
        // A fresh connection sees only what has reached the file, not what a dataset still
        // buffers; NULL becomes the text (null) so it can be told apart from a real value.
        TDBFile File;
        File.Open(FileName);
        TDBStatement Read(File, SQL);
        std::vector<std::string> Result;
        while (Read.Step())
            Result.push_back(Read.ColumnIsNull(0) ? "(null)" : Read.ColumnText(0));
        return Result;
    }

    std::string FileName = Folder + "stock.sqlite";
};

} // namespace

TEST(SQLText, ParametersAreFoundOutsideQuotesAndComments)
{
    // Each case gives the text, the parameter names expected in order of first use, and the
    // rewritten text with numbered placeholders.
    struct TCase {
        const char* SQL;
        std::vector<std::string> Names;
        const char* Text;
    };
    // A name used again gets its first number and is listed once, and the match ignores case: :a
    // and :A both become ?1 in the third case. Colons inside single or double quotes, brackets,
    // line comments, block comments and '12:30' are left alone.
    const TCase Cases[] = {
        {"select * from t where a = :A and b = :b",
         {"A", "b"},
         "select * from t where a = ?1 and b = ?2"},
        {"select ':no' from t where x = :Yes", {"Yes"}, "select ':no' from t where x = ?1"},
        {"select \":no\", [:no] from t -- :no\n where x = :a /* :no */ or y = :A",
         {"a"},
         "select \":no\", [:no] from t -- :no\n where x = ?1 /* :no */ or y = ?1"},
        {"select 'it''s :no' from t where x=:p1 and y=:p_2",
         {"p1", "p_2"},
         "select 'it''s :no' from t where x=?1 and y=?2"},
        {"select time('12:30') from t", {}, "select time('12:30') from t"},
    };
    for (const TCase& Case : Cases) {
        TParsedSQL Parsed = ParseSQLParams(Case.SQL);
        EXPECT_EQ(Parsed.Names, Case.Names) << Case.SQL;
        EXPECT_EQ(Parsed.Text, Case.Text) << Case.SQL;
    }
}

TEST(SQLText, OnlyASingleTableSelectIsLive)
{
    struct TCase {
        const char* SQL;
        const char* Table;
    };
    // An alias, double quotes or brackets still yield the bare table name; distinct, grouping, a
    // join, a second table, a subquery, a union or a non-select statement yield an empty string.
    const TCase Cases[] = {
        {"select * from stock where Qty > 2 order by Name", "stock"},
        {"SELECT Id, Name FROM \"stock\" s WHERE s.City = ?1", "stock"},
        {"select * from [stock]", "stock"},
        {"select distinct City from stock", ""},
        {"select City, count(*) from stock group by City", ""},
        {"select * from stock s join cities c on c.Name = s.City", ""},
        {"select * from stock, cities", ""},
        {"select * from stock where City in (select Name from cities)", ""},
        {"select * from stock union select * from stock", ""},
        {"update stock set Qty = 1", ""},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(LiveSelectTable(Case.SQL), Case.Table) << Case.SQL;
}

TEST_F(Queries, OpenRunsTheSelectWithItsParameters)
{
    auto Query = NewQuery("select * from stock where City = :City and Qty >= :Least order by Id");
    // Two distinct names give two parameters, and lookup by name ignores case, as
    // ParamByName("city") shows.
    ASSERT_EQ(Query->ParamCount(), 2);
    Query->ParamByName("city")->SetAsString("Oslo");
    Query->ParamByName("Least")->SetAsInteger(5);
    Query->Open();
    // The Oslo rows with Qty of at least 5, in Id order, are 1, 3 and 6.
    EXPECT_EQ(Ids(*Query), (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(Query->RecordCount(), 3);
    Query->Last();
    EXPECT_EQ(Query->RecNo(), 3);
    EXPECT_TRUE(Query->Eof() || Query->FieldByName("Id")->AsInteger() == 6);
    Query->First();
    Query->Next();
    // The bookmark is taken on the second record, Id 3, and must bring the cursor back there from
    // the end.
    TBookmark Mark = Query->GetBookmark();
    Query->Last();
    Query->GotoBookmark(Mark);
    EXPECT_EQ(Query->FieldByName("Id")->AsInteger(), 3);
    Query->FreeBookmark(Mark);
    EXPECT_EQ(Query->FieldByName("Name")->DataType(), ftString);
    EXPECT_EQ(Query->FieldByName("Name")->Size(), 20);

    // A value changed while closed takes effect on the next Open: Alta with Qty of at least 5
    // leaves only Id 4.
    Query->Close();
    Query->ParamByName("City")->SetAsString("Alta");
    Query->Open();
    EXPECT_EQ(Ids(*Query), (std::vector<int>{4}));
}

TEST_F(Queries, MissingParametersAndValuesRaise)
{
    auto Query = NewQuery("select * from stock where City = :City");
    try {
        Query->ParamByName("Town");
        FAIL() << "no error";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "Parameter 'Town' not found");
    }
    try {
        // Open refuses while any parameter has never been given a value, and the query stays
        // inactive.
        Query->Open();
        FAIL() << "no error";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "No value for parameter 'City'");
    }
    EXPECT_FALSE(Query->Active());
    // Clear gives the parameter a NULL value, which counts as set; City = NULL is never true in
    // SQL, so the result is empty.
    Query->ParamByName("City")->Clear();
    Query->Open();
    EXPECT_TRUE(Query->IsEmpty());
}

TEST_F(Queries, ChangingTheTextKeepsTheValuesOfParametersThatStay)
{
    auto Query = NewQuery("select * from stock where City = :City");
    Query->ParamByName("City")->SetAsString("Bergen");
    // The new text rebuilds the parameter list but keeps the values of names that remain, so City
    // is still Bergen and only Most is new; the Bergen rows with Qty under 4 are 2 and 5.
    Query->SQL()->SetText("select * from stock where City = :City and Qty < :Most order by Id");
    ASSERT_EQ(Query->ParamCount(), 2);
    EXPECT_EQ(Query->ParamByName("City")->AsString(), "Bergen");
    Query->ParamByName("Most")->SetAsInteger(4);
    Query->Open();
    EXPECT_EQ(Ids(*Query), (std::vector<int>{2, 5}));
    // A new text closes the query.
    Query->SQL()->SetText("select 1");
    EXPECT_FALSE(Query->Active());
    // The new text has no parameters, so the old ones are dropped.
    EXPECT_EQ(Query->ParamCount(), 0);
}

TEST_F(Queries, FieldsNameTheirOriginAndComputedOnesTakeTheirValuesType)
{
    auto Query = NewQuery("select s.Id, s.Name as Label, Qty * 2 as Twice, 'x' || City as Tag, "
                          "c.Country from stock s join cities c on c.Name = s.City order by s.Id");
    Query->Open();
    struct TCase {
        const char* Field;
        const char* Origin;
        TFieldType Type;
    };
    // Origin names the real table and column even through the alias s or the new name Label;
    // computed expressions have an empty origin and take their type from the value, integer for
    // Qty * 2 and string for the concatenation.
    const TCase Cases[] = {
        {"Id", "stock.Id", ftInteger},
        {"Label", "stock.Name", ftString},
        {"Twice", "", ftInteger},
        {"Tag", "", ftString},
        {"Country", "cities.Country", ftString},
    };
    for (const TCase& Case : Cases) {
        TField* Field = Query->FieldByName(Case.Field);
        EXPECT_EQ(Field->Origin(), Case.Origin) << Case.Field;
        EXPECT_EQ(Field->DataType(), Case.Type) << Case.Field;
    }
    // The first row in Id order is an Oslo row with Qty 5, so Twice is 10 and Tag is xOslo.
    EXPECT_EQ(Query->FieldByName("Twice")->AsInteger(), 10);
    EXPECT_EQ(Query->FieldByName("Tag")->AsString(), "xOslo");
}

TEST_F(Queries, ALiveSingleTableSelectWritesBackByRowId)
{
    auto Query = NewQuery("select Id, Name, Qty from stock where City = :City order by Qty, Id");
    Query->SetRequestLive(true);
    Query->ParamByName("City")->SetAsString("Oslo");
    Query->Open();
    ASSERT_TRUE(Query->CanModify());
    // Ordered by Qty and then Id, the Oslo rows come out as 8, 1, 3, 6.
    EXPECT_EQ(Ids(*Query), (std::vector<int>{8, 1, 3, 6}));

    Query->First();
    Query->Edit();
    Query->FieldByName("Name")->SetAsString("plum");
    Query->FieldByName("Qty")->SetAsInteger(9);
    Query->Post();
    EXPECT_EQ(Column("select Name || ':' || Qty from stock where Id = 8"),
              (std::vector<std::string>{"plum:9"}));
    // The record stays where it was read, with what the table now holds.
    EXPECT_EQ(Query->FieldByName("Id")->AsInteger(), 8);
    // The new Qty of 9 would sort Id 8 last, yet it keeps its place: the steps below still find Id
    // 1 second.
    EXPECT_EQ(Query->FieldByName("Qty")->AsInteger(), 9);

    Query->Append();
    Query->FieldByName("Id")->SetAsInteger(20);
    Query->FieldByName("Name")->SetAsString("kiwi");
    Query->Post();
    // City was never set on the appended row, so the table holds NULL there.
    EXPECT_EQ(Column("select Name || ':' || ifnull(City, 'none') from stock where Id = 20"),
              (std::vector<std::string>{"kiwi:none"}));
    // The appended row counts as a fifth record, though it does not satisfy City = Oslo.
    EXPECT_EQ(Query->RecordCount(), 5);

    Query->First();
    Query->Next();
    ASSERT_EQ(Query->FieldByName("Id")->AsInteger(), 1);
    // The delete makes the next record, Id 3, current, and the file no longer has Id 1.
    Query->Delete();
    EXPECT_TRUE(Column("select Id from stock where Id = 1").empty());
    EXPECT_EQ(Query->FieldByName("Id")->AsInteger(), 3);
    EXPECT_EQ(Ids(*Query), (std::vector<int>{8, 3, 6, 20}));

    // Refresh reads the rows again from the table: another connection's change shows, a row
    // it deleted goes, and the current record stays.
    {
        TDBFile Other;
        Other.Open(FileName);
        Other.Execute("UPDATE stock SET Name = 'pear' WHERE Id = 6");
        Other.Execute("DELETE FROM stock WHERE Id = 3");
    }
    Query->First();
    Query->Next();
    Query->Next();
    ASSERT_EQ(Query->FieldByName("Id")->AsInteger(), 6);
    // The expected list keeps Id 20, whose NULL City would not satisfy the where clause, so the
    // held rows are read again by row id and not selected anew.
    Query->Refresh();
    EXPECT_EQ(Query->FieldByName("Id")->AsInteger(), 6);
    EXPECT_EQ(Query->FieldByName("Name")->AsString(), "pear");
    EXPECT_EQ(Ids(*Query), (std::vector<int>{8, 6, 20}));
}

TEST_F(Queries, AnyOtherResultIsReadOnly)
{
    // The first text fails only because live was not asked for; each of the others is asked live
    // but is distinct, grouped, joined or has a computed column.
    const char* const Texts[] = {
        "select * from stock order by Id", // not asked to be live
        "select distinct City from stock",
        "select City, count(*) as N from stock group by City",
        "select s.Id from stock s join cities c on c.Name = s.City",
        "select Id, Qty + 1 as More from stock",
    };
    for (std::size_t I = 0; I < std::size(Texts); ++I) {
        auto Query = NewQuery(Texts[I]);
        Query->SetRequestLive(I > 0);
        Query->Open();
        EXPECT_FALSE(Query->CanModify()) << Texts[I];
        try {
            Query->Edit();
            ADD_FAILURE() << "editable: " << Texts[I];
        } catch (const EDatabaseError& E) {
            // Edit raises with the same message on every text instead of entering edit state.
            EXPECT_EQ(E.Message(), "Cannot modify a read-only dataset") << Texts[I];
        }
    }
}

TEST_F(Queries, ExecSQLCountsTheRowsItChanged)
{
    // Qty rises by 10 on the three Bergen rows, from 3, 1 and 4 to 13, 11 and 14.
    auto Query = NewQuery("update stock set Qty = Qty + :Step where City = :City");
    Query->ParamByName("Step")->SetAsInteger(10);
    Query->ParamByName("City")->SetAsString("Bergen");
    Query->ExecSQL();
    EXPECT_EQ(Query->RowsAffected(), 3);
    EXPECT_EQ(Column("select Qty from stock where City = 'Bergen' order by Id"),
              (std::vector<std::string>{"13", "11", "14"}));
    // The new text drops Step and City and adds Max; the two Bergen rows now at 13 and 14 are the
    // two rows deleted.
    Query->SQL()->SetText("delete from stock where Qty > :Max");
    Query->ParamByName("Max")->SetAsInteger(12);
    Query->ExecSQL();
    EXPECT_EQ(Query->RowsAffected(), 2);
}

TEST_F(Queries, PrepareCompilesTheTextAndAChangedTextUnprepares)
{
    auto Query = NewQuery("select * from stock where City = :City");
    // Prepare compiles the text before any Open and attaches a database object, which Close keeps
    // and UnPrepare drops.
    Query->Prepare();
    EXPECT_TRUE(Query->Prepared());
    ASSERT_NE(Query->Database(), nullptr);
    Query->ParamByName("City")->SetAsString("Alta");
    Query->Open();
    Query->Close();
    // A prepared query keeps its database across closing.
    EXPECT_NE(Query->Database(), nullptr);
    Query->UnPrepare();
    EXPECT_FALSE(Query->Prepared());
    EXPECT_EQ(Query->Database(), nullptr);

    Query->Prepare();
    // New text unprepares at once; preparing it then fails in the engine because the table does
    // not exist, leaving the query unprepared with no database.
    Query->SQL()->SetText("select * from nowhere");
    EXPECT_FALSE(Query->Prepared());
    EXPECT_THROW(Query->Prepare(), EDBEngineError);
    EXPECT_FALSE(Query->Prepared());
    EXPECT_EQ(Query->Database(), nullptr);
    Query->SQL()->Clear();
    try {
        Query->Open();
        FAIL() << "no error";
    } catch (const EDatabaseError& E) {
        EXPECT_NE(E.Message().find("No SQL statement available"), std::string::npos);
    }
}

TEST_F(Queries, ADataSourceGivesParametersAndTheQueryFollowsTheMaster)
{
    TTable Cities(nullptr);
    Cities.SetDatabaseName(FileName);
    Cities.SetTableName("cities");
    TDataSource Source(nullptr);
    Source.SetDataSet(&Cities);
    // The :Name parameter gets no value of its own; with a data source set, it takes the master's
    // Name field on the current record.
    auto Query = NewQuery("select * from stock where City = :Name order by Id");
    Query->SetDataSource(&Source);
    Cities.Open();
    Query->Open();
    EXPECT_EQ(Ids(*Query), (std::vector<int>{4, 7}));
    // Moving the master runs the detail again: Alta gives 4 and 7, Bergen gives 2, 5 and 9, and
    // Umea, which no stock row names, gives nothing.
    Cities.Next();
    EXPECT_EQ(Ids(*Query), (std::vector<int>{2, 5, 9}));
    Cities.Last();
    EXPECT_TRUE(Query->IsEmpty());
    // Circular links are refused.
    TDataSource Back(nullptr);
    Back.SetDataSet(Query.get());
    auto Other = NewQuery("select 1");
    Other->SetDataSource(&Back);
    TDataSource Loop(nullptr);
    Loop.SetDataSet(Other.get());
    EXPECT_THROW(Query->SetDataSource(&Loop), EDatabaseError);
}

TEST_F(Queries, TheTextAndParametersStreamWithTheQuery)
{
    RegisterClass<TQueryForm>();
    TQueryForm Form(nullptr);
    // The query and the update object are created with the form as owner, so the copy below can
    // find them by name.
    auto* Query = new TQuery(&Form);
    Query->SetName("Orders");
    Query->SetDatabaseName(FileName);
    Query->SQL()->SetText("select * from stock where City = :City and Qty > :Qty order by Id");
    Query->ParamByName("City")->SetAsString("Oslo");
    Query->ParamByName("Qty")->SetAsInteger(4);
    // A non-default parameter kind, so the round trip has to carry the parameter type as well as
    // its value.
    Query->ParamByName("Qty")->SetParamType(ptInputOutput);
    Query->SetRequestLive(true);
    auto* Update = new TDataSetUpdateObject(&Form);
    Update->SetName("Applier");
    Query->SetUpdateObject(Update);
    ASSERT_TRUE(TestSupport::StreamRoundTrip(&Form));

    TQueryForm Copy(nullptr);
    TStringStream Stream(TestSupport::ComponentStream(&Form));
    // Reading into a second form makes a new query; its update object must resolve to the copy's
    // Applier, not to the original form's.
    Stream.ReadComponent(&Copy);
    auto* Read = dynamic_cast<TQuery*>(Copy.FindComponent("Orders"));
    ASSERT_NE(Read, nullptr);
    ASSERT_EQ(Read->ParamCount(), 2);
    EXPECT_EQ(Read->ParamByName("City")->AsString(), "Oslo");
    EXPECT_EQ(Read->ParamByName("Qty")->AsInteger(), 4);
    EXPECT_EQ(Read->ParamByName("Qty")->DataType(), ftInteger);
    EXPECT_EQ(Read->ParamByName("Qty")->ParamType(), ptInputOutput);
    EXPECT_TRUE(Read->RequestLive());
    EXPECT_EQ(Read->UpdateObject(), Copy.FindComponent("Applier"));
    EXPECT_EQ(Read->SQL()->Text(), Query->SQL()->Text());
    Read->Open();
    // Oslo with Qty above 4 gives 1, 3 and 6 again.
    EXPECT_EQ(Ids(*Read), (std::vector<int>{1, 3, 6}));
    // The layers above reach the text and the parameters by property name.
    EXPECT_EQ(GetObjectProp(Read, "SQL"), Read->SQL());
    EXPECT_EQ(GetObjectProp(Read, "Params"), Read->Params());
}

TEST_F(Queries, TheDialectOfTheTextsAbove)
{
    struct TCase {
        const char* SQL;
        std::vector<int> Ids;
    };
    // LIKE 'a%' matches only Id 1 while Upper(Name) like 'A%' also matches Id 4, so Id 4's name
    // starts with an upper-case A.
    const TCase Cases[] = {
        // LIKE tells case apart; Upper and Lower fold.
        {"select Id from stock where Name like 'a%' order by Id", {1}},
        {"select Id from stock where Upper(Name) like 'A%' order by Id", {1, 4}},
        {"select Id from stock where Lower([Name]) = 'banana' order by Id", {2, 8}},
        // Names in brackets or double quotes.
        {"select [Id] from \"stock\" where [City] = 'Alta' and \"Qty\" > 2 order by [Id]", {4}},
        {"select Id from stock where Name is NULL", {9}},
        {"select Id from stock where (City = 'Oslo') and not (Name like 'b%') order by Id",
         {1, 3, 6}},
    };
    for (const TCase& Case : Cases) {
        auto Query = NewQuery(Case.SQL);
        Query->Open();
        EXPECT_EQ(Ids(*Query), Case.Ids) << Case.SQL;
    }
}

TEST_F(Queries, FiltersAndLocateWorkOnTheResult)
{
    // Qty * 1 makes Qty a computed column, yet the filter and Locate still reach it by name.
    auto Query = NewQuery("select Id, Name, City, Qty * 1 as Qty from stock order by Id");
    Query->SetRequestLive(false);
    Query->SetFilter("City = 'Oslo' and Qty > 3");
    Query->SetFiltered(true);
    Query->Open();
    EXPECT_EQ(Ids(*Query), (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(Query->RecordCount(), 3);

    // A text that does not read leaves the filters as they were.
    EXPECT_THROW(Query->SetFilter("City = = 'x'"), EDatabaseError);
    EXPECT_EQ(Query->Filter(), "City = 'Oslo' and Qty > 3");
    EXPECT_EQ(Ids(*Query), (std::vector<int>{1, 3, 6}));

    // The event applies together with the filter text: Id 3 passes the text but the event refuses
    // it, leaving 1 and 6.
    Query->SetOnFilterRecord(
        [](TDataSet* Data, bool& Accept) { Accept = Data->FieldByName("Id")->AsInteger() != 3; });
    EXPECT_EQ(Ids(*Query), (std::vector<int>{1, 6}));
    // Replacing the text keeps the event in force alongside it.
    Query->SetFilter("Upper(Name) like 'B%'");
    EXPECT_EQ(Ids(*Query), (std::vector<int>{2, 8}));
    Query->SetFiltered(false);
    // With Filtered off, neither the text nor the event applies, and all nine rows count.
    EXPECT_EQ(Query->RecordCount(), 9);

    // The field list is split on semicolons and matched to the array's values in order;
    // case-insensitive partial matching finds Id 8 from oslo and BAN.
    EXPECT_TRUE(Query->Locate("City;Name", VarArrayOf({Variant("oslo"), Variant("BAN")}),
                              TLocateOptions{loCaseInsensitive, loPartialKey}));
    EXPECT_EQ(Query->FieldByName("Id")->AsInteger(), 8);
    // A failed Locate returns false and leaves the current record where it was.
    EXPECT_FALSE(Query->Locate("Name", Variant("kiwi"), {}));
    EXPECT_EQ(Query->FieldByName("Id")->AsInteger(), 8);
}
