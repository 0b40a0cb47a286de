/*
 * Exercises TwwTable against the stock table that DataSetTest sets up. It covers joining filter
 * lines into one expression, property defaults, a query text in place of a table name, filters by
 * expression and by callback, choosing indexes for fields, FindKey and ranges, table kinds by name
 * and type, and validity masks checked on post. Fixture tests build their table with NewTable and
 * read the ids they pass through with Ids. Any dialog the table raises is answered by
 * TScriptedDialogs, whose recorded calls show what was warned.
 */
#include "dataaware/base/wwtable.h"

#include "platform/db/catalogue.h"
#include "platform/db/dberrors.h"
#include "platform/db/engineops.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stringlist.h"
#include "platform/ui/dialogservice.h"
#include "tests/dataaware/base/wwdbfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using wwTest::SetLines;

namespace {

class wwTables : public wwTest::DataSetTest {};

} // namespace

TEST(wwTableFilterText, LinesJoinWithAndAfterTheirTrailingBlanksAreCut)
{
    struct TCase {
        std::vector<std::string> Lines;
        std::string Joined;
    };
    // Trailing blanks and tabs are cut, and lines left empty are dropped. The first remaining line
    // stays bare and each further one is added as " AND (line)". Leading blanks are kept, and
    // all-blank lines join to an empty text.
    const std::vector<TCase> Cases = {
        {{"Qty > 5", "", "City = \"X\"  "}, "Qty > 5 AND (City = \"X\")"},
        {{"  Qty > 5\t"}, "  Qty > 5"},
        {{"", " \t", ""}, ""},
        {{"A = 1", "B = 2", "C = 3"}, "A = 1 AND (B = 2) AND (C = 3)"},
    };
    for (const TCase& Case : Cases) {
        TwwTable Table(nullptr);
        TStringList Lines;
        SetLines(&Lines, Case.Lines);
        Table.SetwwFilter(&Lines);
        EXPECT_EQ(Table.JoinedFilterText(), Case.Joined);
    }
}

TEST_F(wwTables, CreatedWithTheDefaultsOfItsProperties)
{
    auto Table = NewTable();
    // A new table validates with masks, has 255 as its narrow-search upper character, and has both
    // filter options on. The filter lines and picture masks are published properties.
    EXPECT_TRUE(Table->ValidateWithMask());
    EXPECT_EQ(Table->NarrowSearchUpperChar(), 255);
    EXPECT_FALSE(Table->SyncSQLByRange());
    EXPECT_FALSE(Table->NarrowSearch());
    EXPECT_EQ(Table->OnFilterOptions(), (TwwOnFilterOptions{ofoEnabled, ofoShowHourGlass}));
    EXPECT_EQ(GetPropValue(Table.get(), "OnFilterOptions"), "[ofoEnabled,ofoShowHourGlass]");
    EXPECT_TRUE(IsPublishedProp(Table.get(), "wwFilter"));
    EXPECT_TRUE(IsPublishedProp(Table.get(), "PictureMasks"));
}

TEST_F(wwTables, AnSQLQueryTextShowsItsAnswerAndANewTableNameClearsIt)
{
    auto Table = NewTable();
    TStringList Query;
    // A comment ends with its line: the lines are not run together.
    SetLines(&Query,
             {"select Id, Name from stock -- the fruit", "where Qty > 4", "order by Id desc"});
    // Setting a query leaves the table name empty. The rows come back in the query's own order:
    // Qty above 4, Id descending.
    Table->SetQuery(&Query);
    EXPECT_EQ(Table->TableName(), "");
    Table->Open();
    EXPECT_EQ(Table->QueryKind(), "SQL");
    EXPECT_EQ(Ids(*Table), (std::vector<int>{6, 4, 3, 1}));
    EXPECT_EQ(Table->FieldCount(), 2);
    Table->Close();
    EXPECT_EQ(Table->TableName(), "");
    // Closing keeps the query lines. Only a new table name clears them, after which the whole
    // nine-record table opens.
    EXPECT_EQ(Table->Query()->Count(), 3);

    Table->SetTableName("stock.db");
    EXPECT_EQ(Table->Query()->Count(), 0);
    Table->Open();
    EXPECT_EQ(Table->RecordCount(), 9);
}

TEST_F(wwTables, AQueryByExampleIsNotSupportedByTheEngineAndFailsToOpen)
{
    for (const char* FirstLine : {"Query", "QUERY  ", "query"}) {
        auto Table = NewTable();
        TStringList Query;
        // A first line reading "query" in any case, trailing blanks allowed, marks the text as a
        // query by example. Opening it raises DBIERR_NOTSUPPORTED and leaves the table closed,
        // with QueryKind still "QBE".
        SetLines(&Query, {FirstLine, "stock.db | Id |", "          | Check |", "EndQuery"});
        Table->SetQuery(&Query);
        try {
            Table->Open();
            FAIL() << "a query by example opened";
        } catch (const EDBEngineError& E) {
            EXPECT_EQ(E.ErrorCode(), DBIERR_NOTSUPPORTED);
        }
        EXPECT_EQ(Table->QueryKind(), "QBE");
        EXPECT_FALSE(Table->Active());
    }
}

TEST_F(wwTables, AQueryTextThatDoesNotRunRaisesTheEngineError)
{
    auto Table = NewTable();
    TStringList Query;
    SetLines(&Query, {"select Nothing from nowhere"});
    Table->SetQuery(&Query);
    EXPECT_THROW(Table->Open(), EDBEngineError);
    EXPECT_FALSE(Table->Active());
}

TEST_F(wwTables, TheFieldsOfAQueryTextAreKnownBeforeOpening)
{
    auto Table = NewTable();
    TStringList Query;
    SetLines(&Query, {"select City, Qty from stock"});
    Table->SetQuery(&Query);
    // FieldDefs are read from the query without opening the table, in the order of its select
    // list.
    Table->FieldDefs()->Update();
    ASSERT_EQ(Table->FieldDefs()->Count(), 2);
    EXPECT_EQ(Table->FieldDefs()->Items(1)->Name(), "Qty");
    EXPECT_FALSE(Table->Active());
}

TEST_F(wwTables, AFilterExpressionOnAnOpenTableHidesWhatDoesNotMatch)
{
    auto Table = NewTable();
    Table->Open();
    TStringList Filter;
    SetLines(&Filter, {"Qty > 2", "City = \"Oslo\""});
    // The two lines join into "Qty > 2 AND (City = \"Oslo\")", which takes effect at once on the
    // open table. While a filter is set, the table is not sequenced.
    Table->SetwwFilter(&Filter);
    EXPECT_EQ(Ids(*Table), (std::vector<int>{1, 3, 6, 8}));
    EXPECT_FALSE(Table->IsSequenced());

    // Reopened, the filter is installed as the cursor is prepared.
    Table->Close();
    Table->Open();
    EXPECT_EQ(Ids(*Table), (std::vector<int>{1, 3, 6, 8}));

    // An empty filter shows all nine records again and makes the table sequenced once more.
    SetLines(&Filter, {});
    Table->SetwwFilter(&Filter);
    EXPECT_EQ(Table->RecordCount(), 9);
    EXPECT_TRUE(Table->IsSequenced());
}

TEST_F(wwTables, AFilterThatDoesNotInstallWarnsAndKeepsItsLines)
{
    auto Table = NewTable();
    Table->Open();
    TScriptedDialogs Boxes;
    Boxes.Answer(mrOK);
    TStringList Filter;
    SetLines(&Filter, {"Qty >"});
    // An expression that cannot be installed raises exactly one "Fail to set filter" box. The
    // lines are kept while every record stays visible.
    Table->SetwwFilter(&Filter);
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Calls()[0].Text, "Fail to set filter");
    EXPECT_EQ(Table->wwFilter()->Count(), 1);
    EXPECT_EQ(Table->RecordCount(), 9);
}

TEST_F(wwTables, OnFilterHidesRecordsAndClearingEnabledShowsThemAtOnce)
{
    auto Table = NewTable();
    Table->Open();
    int Asked = 0;
    // The callback is asked per record and accepts only Bergen, leaving ids 2, 5 and 9.
    Table->SetOnFilter([&](TwwTable* Sender, bool& Accept) {
        ++Asked;
        Accept = Sender->FilterFieldValue("City")->AsString() == "Bergen";
    });
    EXPECT_EQ(Ids(*Table), (std::vector<int>{2, 5, 9}));
    EXPECT_GT(Asked, 0);
    EXPECT_FALSE(Table->IsSequenced());

    // Dropping ofoEnabled shows every record at once, without a refresh.
    Table->SetOnFilterOptions({ofoShowHourGlass});
    EXPECT_EQ(Table->RecordCount(), 9);
    EXPECT_EQ(Ids(*Table).size(), 9u);

    // Set again, it takes effect at the next fetch.
    Table->SetOnFilterOptions({ofoEnabled, ofoShowHourGlass});
    // Turning ofoEnabled back on needs a fetch before the callback filters again.
    Table->Refresh();
    EXPECT_EQ(Ids(*Table), (std::vector<int>{2, 5, 9}));

    Table->SetOnFilter(nullptr);
    EXPECT_EQ(Table->RecordCount(), 9);
}

TEST_F(wwTables, FilterFieldValueOfAMissingFieldRaises)
{
    auto Table = NewTable();
    Table->Open();
    try {
        // An unknown field raises EDatabaseError naming the field.
        Table->FilterFieldValue("Colour");
        FAIL();
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "Field 'Colour' not found");
    }
    // Outside the callback: the current record's value, typed.
    TParam* Value = Table->FilterFieldValue("Qty");
    EXPECT_EQ(Value->DataType(), ftInteger);
    EXPECT_EQ(Value->AsInteger(), 5);
}

TEST_F(wwTables, TheIndexSearchPrefersExactWithoutCaseThenWithThenPartial)
{
    auto Table = NewTable();
    Table->IndexDefs()->Update();
    struct TCase {
        std::string Fields;
        std::string Index;
    };
    // "?" means no index fits, while "" names the nameless primary index. A partial match needs
    // the fields to be leading fields of the index: "Cit" matches nothing.
    const std::vector<TCase> Cases = {
        {"Name", "ByName"},     // exact without case before exact with case
        {"name", "ByName"},     // the names compared without case
        {"City", "ByCityName"}, // partial
        {"City;Name", "ByCityName"},
        {"Qty", "ByQtyDown"},
        {"Id", ""}, // the primary index is nameless
        {"Cit", "?"},
        {"Zone", "?"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(Table->FindIndexForFields(Case.Fields), Case.Index) << Case.Fields;
    // With case asked for, "Name" gets ByNameCase. ByCityName is found only when a case-sensitive
    // index is asked for.
    EXPECT_EQ(FindIndexForFieldsCase(Table.get(), "Name", true), "ByNameCase");
    EXPECT_EQ(FindIndexForFieldsCase(Table.get(), "Name", false), "ByName");
    EXPECT_EQ(FindIndexForFieldsCase(Table.get(), "City", true), "ByCityName");
    EXPECT_EQ(FindIndexForFieldsCase(Table.get(), "City", false), "?");
}

TEST_F(wwTables, SelectingAnIndexForFieldsKeepsTheRecord)
{
    auto Table = NewTable();
    Table->Open();
    Table->Locate("Id", 6, {});
    // Switching to ByCityName keeps record 6 current. An unknown field or an empty list selects
    // nothing and returns false.
    EXPECT_TRUE(Table->SelectIndexForFields("City"));
    EXPECT_EQ(Table->IndexName(), "ByCityName");
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 6);
    EXPECT_FALSE(Table->SelectIndexForFields("Zone"));
    EXPECT_FALSE(Table->SelectIndexForFields(""));
    TStringList Columns;
    // Only the field before the first tab of the first line is used, so Qty selects ByQtyDown.
    SetLines(&Columns, {"Qty\t5\tQuantity", "Name\t10\tName"});
    EXPECT_TRUE(Table->SelectIndexForFirstField(&Columns));
    EXPECT_EQ(Table->IndexName(), "ByQtyDown");
    EXPECT_EQ(Table->SearchInProgress(), 0);
}

TEST_F(wwTables, TableFindKeyTakesTheCurrentRecordWhenItMatchesAndWarnsOfTooManyValues)
{
    auto Table = NewTable("stock.db", "ByCityName");
    Table->Open();
    // The last argument here is always one less than the number of values given.
    EXPECT_TRUE(TableFindKey(Table.get(), {Variant("Oslo"), Variant("cherry")}, 1));
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 3);
    // The current record matches (as lower-cased texts): no move to the first "Oslo".
    EXPECT_TRUE(TableFindKey(Table.get(), {Variant("oslo")}, 0));
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 3);
    EXPECT_FALSE(TableFindKey(Table.get(), {Variant("Oslo"), Variant("kiwi")}, 1));

    // As many values as index fields is a full key; more cannot be searched.
    TScriptedDialogs Boxes;
    Boxes.Answer(mrOK);
    Table->SetName("Stock");
    // Three values exceed ByCityName's two fields: the search returns false and warns once, naming
    // the table by its Name and the index.
    EXPECT_FALSE(TableFindKey(Table.get(), {Variant("Oslo"), Variant("fig"), Variant("x")}, 2));
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Calls()[0].Text,
              "Table Stock: FindKey has too many lookup values for index ByCityName");
}

TEST_F(wwTables, IndexFieldsByIndexNameAndTheFirstIndexField)
{
    auto Table = NewTable("stock.db", "ByCityName");
    // An empty index name gives the primary index's fields, and an unknown name gives an empty
    // text.
    EXPECT_EQ(GetIndexFields(Table.get(), "ByCityName"), "City;Name");
    EXPECT_EQ(GetIndexFields(Table.get(), ""), "Id");
    EXPECT_EQ(GetIndexFields(Table.get(), "None"), "");
    EXPECT_EQ(GetFirstIndexFieldName(Table.get()), "City");
    // Once IndexFieldNames is set, its first field is reported instead of the named index's. An
    // empty setting reports an empty text.
    Table->SetIndexFieldNames("Qty;Id");
    EXPECT_EQ(GetFirstIndexFieldName(Table.get()), "Qty");
    Table->SetIndexFieldNames("");
    EXPECT_EQ(GetFirstIndexFieldName(Table.get()), "");
}

TEST_F(wwTables, ARangeFromValuesToTheEnd)
{
    auto Table = NewTable("stock.db", "ByCityName");
    Table->Open();
    // The range starts at the first "Bergen" key and runs to the end of the index: seven of the
    // nine records. ResetRange brings back all nine.
    Table->ApplyRangeEnd({Variant("Bergen")});
    Table->First();
    EXPECT_EQ(Table->FieldByName("City")->AsString(), "Bergen");
    EXPECT_EQ(Table->RecordCount(), 7);
    Table->ResetRange();
    EXPECT_EQ(Table->RecordCount(), 9);
}

TEST_F(wwTables, TableKindsByTypeAndName)
{
    struct TCase {
        std::string Name;
        TTableType Type;
        bool Paradox;
        bool DBase;
    };
    // Without a type, the extension decides, ignoring case: ".db" means Paradox, ".dbf" means
    // dBase, and none means neither. An explicit type overrides the name, so "stock.db" with
    // ttDBase is dBase.
    const std::vector<TCase> Cases = {
        {"stock.db", ttDefault, true, false},  {"STOCK.DB", ttDefault, true, false},
        {"stock.dbf", ttDefault, false, true}, {"stock", ttDefault, false, false},
        {"stock", ttParadox, true, false},     {"stock.db", ttDBase, false, true},
    };
    for (const TCase& Case : Cases) {
        TwwTable Table(nullptr);
        Table.SetTableName(Case.Name);
        Table.SetTableType(Case.Type);
        EXPECT_EQ(Table.IsParadoxTable(), Case.Paradox) << Case.Name;
        EXPECT_EQ(Table.IsDBaseTable(), Case.DBase) << Case.Name;
    }
}

TEST_F(wwTables, ValidityMasksOfTheTableAreReadOnceAndCheckedBeforePost)
{
    {
        TDBFile File;
        File.Open(FileName);
        // The masks are written into the file before the table is made, so it reads them when
        // first asked.
        WriteValidityChecks(File, "stock", {{0, "City", "[&]*?"}, {0, "Name", "&*&"}});
    }
    auto Table = NewTable();
    EXPECT_EQ(Table->GetValidityCheckMask("City"), "[&]*?");
    // Field names are matched as written, so "city" finds no mask.
    EXPECT_EQ(Table->GetValidityCheckMask("city"), ""); // the name as written
    EXPECT_EQ(Table->GetValidityCheckMask("Qty"), "");
    EXPECT_FALSE(Table->Active()); // opened for the masks and closed again

    Table->Open();
    int Invalid = 0;
    // A post that breaks a mask calls OnInvalidValue once, with the failing field, before raising
    // the error.
    Table->OnInvalidValue = [&](TDataSet*, TField* Field) {
        ++Invalid;
        EXPECT_EQ(Field->FieldName(), "City");
    };
    Table->Edit();
    Table->FieldByName("City")->SetAsString("9x");
    try {
        Table->Post();
        FAIL() << "a text against the table's mask was posted";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "Invalid characters. Field : City");
    }
    EXPECT_EQ(Invalid, 1);
    Table->FieldByName("City")->SetAsString("Narvik");
    Table->Post();
    EXPECT_EQ(Table->FieldByName("City")->AsString(), "Narvik");

    // With mask validation off, the same text posts and the handler is not called again.
    Table->SetValidateWithMask(false);
    Table->Edit();
    Table->FieldByName("City")->SetAsString("9x");
    Table->Post();
    EXPECT_EQ(Invalid, 1);
}
