// Calculated fields filled from lookup tables: shared tables searched once per record, names
// without extension, links of the wrong length, missing master fields, tables that do not open.
#include "dataaware/base/wwlookuplinks.h"

#include "dataaware/base/wwfieldlists.h"
#include "platform/db/fieldkinds.h"
#include "platform/db/params.h"
#include "platform/rtl/convert.h"
#include "tests/dataaware/base/wwdbfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wwcommon;
using wwTest::SetLines;

namespace {

// A lookup table that counts its searches: a search reads the key fields while LookupBusy.
class TCountingTable : public TwwTable {
public:
    using TwwTable::TwwTable;
    // A search is counted on the first field read after LookupBusy turns on. Later reads in the
    // same busy stretch belong to that search. FWasBusy remembers the state at the previous read,
    // so each busy stretch counts once.
    bool GetFieldData(TField* Field, Variant& Value) override
    {
        if (LookupBusy && !FWasBusy)
            ++Searches;
        FWasBusy = LookupBusy;
        return TwwTable::GetFieldData(Field, Value);
    }
    // Public so a test can read the count after the records have been walked.
    int Searches = 0;

private:
    bool FWasBusy = false;
};

// Each test gets the stock table from the shared fixture, with one added record and an unopened
// dataset over it.
class wwLookups : public wwTest::DataSetTest {
protected:
    wwLookups()
    {
        // The row goes in through a direct file connection before the dataset is made, so the
        // dataset reads it like any other record.
        TDBFile File;
        File.Open(FileName);
        File.Execute("INSERT INTO stock VALUES (10, 'kiwi', 'Tromso', 1)");
        Table = NewTable("stock.db", "");
    }

    // The data fields and string calculated fields of those names.
    void AddFields(const std::vector<std::string>& Calculated)
    {
        // Update reads the definitions from the table, and one field object is created per
        // definition. Each object is owned by the table and attached to it, so the data fields
        // exist alongside the calculated ones added next.
        Table->FieldDefs()->Update();
        for (int I = 0; I < Table->FieldDefs()->Count(); ++I)
            Table->FieldDefs()->Items(I)->CreateField(Table.get(), Table.get());
        for (const std::string& Name : Calculated) {
            // The table owns each calculated string field, so it is freed with the table. Twenty
            // characters hold the lookup results. SetCalculated marks it as filled during the
            // calculation pass instead of read from storage.
            auto* Field = new TStringField(Table.get());
            Field->SetFieldName(Name);
            Field->SetSize(20);
            Field->SetCalculated(true);
            Field->SetDataSet(Table.get());
        }
    }

    std::string Text(const std::string& FieldName)
    {
        // Reads the named field of the current record as text.
        return Table->FieldByName(FieldName)->AsString();
    }

    std::unique_ptr<TwwTable> Table;
};

} // namespace

TEST_F(wwLookups, TwoFieldsOnOneTableShareItAndSearchOncePerRecord)
{
    AddFields({"Country", "Zip"});
    // Each line is the field, the database, the table, the result field, and an empty fifth part.
    SetLines(Table->LookupFields(), {"Country;" + FileName + ";cities.db;Country;",
                                     "Zip;" + FileName + ";cities.db;Zip;"});
    // The second link differs from the first only in case. The table list still holds one entry
    // after Open, so the pre-added table serves both lines.
    SetLines(Table->LookupLinks(), {"City;Name", "CITY;name"});
    auto* Cities = new TCountingTable(Table.get());
    Cities->SetDatabaseName(FileName);
    Cities->SetTableName("cities.db");
    // The link text is set before the table joins the list, so the dataset can see which link the
    // table serves.
    Cities->LookupLinkText = "City;Name";
    Cities->Open();
    Table->wwPart().LookupTables().push_back(Cities);
    int Passes = 0;
    // Each calculation pass is one chance for at most one search; counting passes gives the bound
    // checked below.
    Table->OnCalcFields = [&](TDataSet*) { ++Passes; };

    Table->Open();
    std::vector<std::string> Seen;
    for (Table->First(); !Table->Eof(); Table->Next())
        Seen.push_back(Text("Country") + "/" + Text("Zip"));
    // Ten records, one per stock row. The last one's lookups find nothing, so both texts are
    // empty.
    EXPECT_EQ(Seen, (std::vector<std::string>{"NO/0150", "NO/5003", "NO/0150", "NO/9510", "NO/5003",
                                              "NO/0150", "NO/9510", "NO/0150", "NO/5003", "/"}));
    EXPECT_EQ(Table->wwPart().LookupTables().size(), 1u);
    EXPECT_GT(Passes, 0);
    // Each pass searched (at most) once; a record whose key the table already stands on
    // needs no search at all.
    EXPECT_LE(Cities->Searches, Passes);
    // At least one real search happened, so the bound above is not met trivially by zero.
    EXPECT_GT(Cities->Searches, 0);
}

TEST_F(wwLookups, TablesAreOpenedFromTheLinesAndFreedWithTheDataset)
{
    AddFields({"Country", "Zip", "Lost"});
    // The Country line has seven parts, ending in "N"; its table is named without the extension.
    // The Zip line names the same file with ".db". The Lost line names a table that cannot open.
    SetLines(Table->LookupFields(),
             {"Country;" + FileName + ";cities.db;Country;;Name;N", // named without ".db"
              "Zip;" + FileName + ";cities.db;Zip;",
              "Lost;" + FileName + ";nosuch.db;Zip;"}); // does not open: skipped
    SetLines(Table->LookupLinks(), {"City;Name", "City;Name", "City;Name"});
    // Each lookup table that opens adds one owned component, so the count is taken before Open.
    const int Owned = Table->ComponentCount();
    Table->Open();
    // Record 7's city leads to Country NO and Zip 9510; Lost stays empty.
    Table->Locate("Id", 7, {});
    EXPECT_EQ(Text("Country"), "NO");
    EXPECT_EQ(Text("Zip"), "9510");
    EXPECT_EQ(Text("Lost"), "");
    TwwLookupTables& Tables = Table->wwPart().LookupTables();
    ASSERT_EQ(Tables.size(), 2u);
    // The names differ, "cities" against "cities.db", so the two lines get separate tables even
    // though they read the same file.
    EXPECT_EQ(Tables[0]->TableName(), "cities");
    EXPECT_EQ(Tables[1]->TableName(), "cities.db");
    // Lookup tables opened from the lines are read-only.
    EXPECT_TRUE(Tables[0]->ReadOnly());
    // The table that did not open is not left behind.
    EXPECT_EQ(Table->ComponentCount(), Owned + 2);
    Table->Close();
    // Close frees every lookup table it made and empties the list.
    EXPECT_EQ(Table->ComponentCount(), Owned);
    EXPECT_TRUE(Table->wwPart().LookupTables().empty());
}

TEST_F(wwLookups, SixPartsEndingInNTakeNAsTheIndexFieldsToo)
{
    AddFields({"Country"});
    // Six parts whose last is "N": the same part serves as the flag and as the index fields.
    SetLines(Table->LookupFields(), {"Country;" + FileName + ";cities.db;Country;;N"});
    SetLines(Table->LookupLinks(), {"City;Name"});
    const int Owned = Table->ComponentCount();
    Table->Open();
    // No index for the fields "N": the table does not open and the field stays empty.
    EXPECT_EQ(Text("Country"), "");
    // The failed table is freed, so no component is left behind.
    EXPECT_EQ(Table->ComponentCount(), Owned);
    // The flag needs a sixth part that is an upper-case N; five parts, or a lower-case n, do not
    // count.
    EXPECT_TRUE(IsBareTableNameFlag({"a", "b", "c", "d", "e", "N"}));
    EXPECT_FALSE(IsBareTableNameFlag({"a", "b", "c", "d", "N"}));
    EXPECT_FALSE(IsBareTableNameFlag({"a", "b", "c", "d", "e", "n"}));
}

TEST_F(wwLookups, AMissingMasterFieldHidesTheFieldAndEndsThePass)
{
    AddFields({"Country", "Zip"});
    SetLines(Table->LookupFields(), {"Country;" + FileName + ";cities.db;Country;",
                                     "Zip;" + FileName + ";cities.db;Zip;"});
    // "Town" is no stock field, so the Country line fails. Its field is hidden and the pass stops
    // there. Zip's link is valid, yet Zip stays visible and empty.
    SetLines(Table->LookupLinks(), {"Town;Name", "City;Name"});
    Table->Open();
    EXPECT_FALSE(Table->FieldByName("Country")->Visible());
    EXPECT_TRUE(Table->FieldByName("Zip")->Visible());
    EXPECT_EQ(Text("Zip"), ""); // the later line is not computed
}

TEST_F(wwLookups, LinksOfTheWrongLengthPositionNothing)
{
    Table->Open();
    auto Cities = NewTable("cities.db");
    Cities->Open();
    Table->Locate("Id", 2, {});
    // Items pair a master field with a lookup field. Record 2's City value is searched in cities'
    // Name field, which lands on Bergen.
    EXPECT_TRUE(FindLookupRecordByLinks(Cities.get(), Table.get(), {"City", "Name"}));
    EXPECT_EQ(Cities->FieldByName("Name")->AsString(), "Bergen");
    // One item, seven items (an odd count) and no items all return false.
    for (const std::vector<std::string>& Items :
         {std::vector<std::string>{"City"},
          {"City", "Name", "Id", "Zip", "Qty", "Country", "Name"},
          {}})
        EXPECT_FALSE(FindLookupRecordByLinks(Cities.get(), Table.get(), Items)) << Items.size();
}

TEST_F(wwLookups, ALinkOfAnOddItemCountPositionsNothingOnATwoFieldIndex)
{
    Table->Open();
    Table->Locate("Id", 2, {});
    const std::string City = Table->FieldByName("City")->AsString();
    const std::string Name = Table->FieldByName("Name")->AsString();
    ASSERT_FALSE(City.empty());
    ASSERT_FALSE(Name.empty());
    {
        TDBFile File;
        File.Open(FileName);
        // The only row holds record 2's City and Name values, so a correct two-pair link must find
        // it. The check above ensures neither value is empty.
        File.Execute("CREATE TABLE pairs (A VARCHAR(20), B VARCHAR(20), PRIMARY KEY (A, B))");
        File.Execute("INSERT INTO pairs VALUES ('" + City + "', '" + Name + "')");
    }
    auto Pairs = NewTable("pairs.db");
    Pairs->Open();
    // Guards that the key really has two fields before testing pair counts against it.
    ASSERT_EQ(Pairs->IndexFieldCount(), 2);
    EXPECT_TRUE(FindLookupRecordByLinks(Pairs.get(), Table.get(), {"City", "A", "Name", "B"}));
    // Three items would give the same two key values: still no pair.
    EXPECT_FALSE(FindLookupRecordByLinks(Pairs.get(), Table.get(), {"City", "A", "Name"}));
}

TEST_F(wwLookups, DefinitionsAndLinksByFieldName)
{
    SetLines(Table->LookupFields(), {"Country;Db;cities.db;Country;ByName", "Zip;Db;cities;Zip"});
    SetLines(Table->LookupLinks(), {"City;Name", "City;Name;Qty;Zip"});
    // A definition's line number picks the link line: Zip is the second definition, so it gets the
    // second link. The name must match as written.
    EXPECT_EQ(GetLookupLinkForField(Table.get(), "Zip"), "City;Name;Qty;Zip");
    EXPECT_EQ(GetLookupLinkForField(Table.get(), "zip"), ""); // the name as written
    // The result field is the fourth part of the definition. These calls work on the lines alone,
    // before any field objects exist.
    EXPECT_EQ(GetLookupResultFieldName(Table.get(), "Country"), "Country");
    EXPECT_EQ(GetLookupResultFieldName(Table.get(), "Other"), "");

    AddFields({"Country", "Zip"});
    std::string Database, TableName, Link, Result;
    // Fields are needed here because the definition is read through a TField. The out values are
    // overwritten on each call.
    GetLookupDefinition(Table->FieldByName("Country"), Database, TableName, Link, Result);
    EXPECT_EQ(Database, "Db");
    EXPECT_EQ(TableName, "cities.db");
    EXPECT_EQ(Link, "City;Name");
    EXPECT_EQ(Result, "Country");
    // Four parts only: no definition, the dataset's database.
    GetLookupDefinition(Table->FieldByName("Zip"), Database, TableName, Link, Result);
    EXPECT_EQ(Database, FileName);
    EXPECT_EQ(TableName, "");
    EXPECT_EQ(Link, "");
}

TEST_F(wwLookups, EntriesOfMissingFieldsAreRemovedByName)
{
    AddFields({"Country"});
    Table->Open();
    TStringList Fields, Links, Controls;
    // "Gone" and "gone" are no fields of the table, so their lines go.
    SetLines(&Fields, {"Gone;Db;cities;Zip;", "Country;Db;cities;Country;", "gone;x"});
    SetLines(&Links, {"City;Name", "City;Name2", "x;y"});
    SetLines(&Controls, {"City;Combo;cb", "Gone;CheckBox;T;F", "Qty;CustomEdit;ed"});
    // Links are parallel to the definitions: a link at a removed definition's index is removed
    // with it. Control lines are judged by their own first part, so only "Gone" goes.
    RemoveMissingFieldEntries(Table.get(), &Fields, &Links, &Controls);
    // Text ends every line with CRLF, the last line included.
    EXPECT_EQ(Fields.Text(), "Country;Db;cities;Country;\r\n");
    EXPECT_EQ(Links.Text(), "City;Name2\r\n");
    EXPECT_EQ(Controls.Text(), "City;Combo;cb\r\nQty;CustomEdit;ed\r\n");
    // Null lists are accepted; nothing is done for them.
    RemoveMissingFieldEntries(Table.get(), nullptr, nullptr, nullptr);
}

TEST_F(wwLookups, AFilterReadsALookupFieldThroughItsResultField)
{
    AddFields({"Country"});
    // Country's result field is Zip, so the filter sees each record's looked-up Zip through the
    // Country field.
    SetLines(Table->LookupFields(), {"Country;" + FileName + ";cities.db;Zip;"});
    SetLines(Table->LookupLinks(), {"City;Name"});
    Table->Open();
    Table->SetOnFilter([](TwwTable* Sender, bool& Accept) {
        Accept = Sender->FilterFieldValue("Country")->AsString() == "5003";
    });
    // The records whose Zip is 5003 are 2, 5 and 9; they match the "NO/5003" entries of the
    // ten-record walk in the first test.
    EXPECT_EQ(Ids(*Table), (std::vector<int>{2, 5, 9}));
}

TEST(wwParams, NoFieldGivesAnEmptyText)
{
    TParams Params;
    TParam* Param = Params.CreateParam(ftUnknown, "P", ptInput);
    // With no field, the parameter gets an empty text.
    SetParamFromField(nullptr, Param);
    EXPECT_EQ(Param->AsString(), "");
}

// Each field's value and type into the parameter, a large integer in all its 64 bits; a null
// field leaves no value of the record before (a text field gives an empty text).
TEST_F(wwLookups, EveryFieldTypeGoesIntoAParameterAsItIs)
{
    {
        TDBFile File;
        File.Open(FileName);
        File.Execute("CREATE TABLE wide (Id INTEGER PRIMARY KEY, Big BIGINT, Count INTEGER, "
                     "Data BLOB, Note MEMO)");
        // Row 1 holds a value in every column, and row 2 holds only nulls. 1099511627781 is larger
        // than 2^40, so it needs 64 bits.
        File.Execute("INSERT INTO wide VALUES (1, 1099511627781, 7, X'00FF10', 'memo'), "
                     "(2, NULL, NULL, NULL, NULL)");
    }
    auto Wide = NewTable("wide", "");
    Wide->Open();
    struct TCase {
        const char* Field;
        TFieldType Type;
        std::string Text;
    };
    const TCase Cases[] = {
        {"Big", ftLargeint, "1099511627781"},
        {"Count", ftLargeint, "7"}, // SQLite keeps 64 bits in an INTEGER column
        {"Data", ftBlob, std::string("\x00\xFF\x10", 3)},
        {"Note", ftString, "memo"},
    };
    TParams Params;
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Field);
        // A fresh parameter for each field, so no type is carried over from the previous case.
        TParam* Param = Params.CreateParam(ftUnknown, C.Field, ptInput);
        Wide->First();
        SetParamFromField(Wide->FieldByName(C.Field), Param);
        EXPECT_EQ(Param->DataType(), C.Type);
        EXPECT_EQ(Param->AsString(), C.Text);
        if (C.Type == ftLargeint) {
            // Large integers are also checked as numbers, not only as text.
            EXPECT_EQ(Param->AsLargeInt(), StrToInt64(C.Text));
        }
        // The second row's nulls show that no value of the first row survives in the parameter.
        Wide->Next();
        SetParamFromField(Wide->FieldByName(C.Field), Param);
        EXPECT_EQ(Param->AsString(), "");
        // A string field is only required to give an empty text; every other type must also be
        // null.
        if (C.Type != ftString) {
            EXPECT_TRUE(Param->IsNull());
        }
    }
}

TEST_F(wwLookups, ALookupControlsTableFollowsTheDefinitionOfItsField)
{
    AddFields({"Zip"});
    // A seven-part definition with Name and "Y" after the empty fifth part.
    SetLines(Table->LookupFields(), {"Zip;" + FileName + ";cities.db;Zip;;Name;Y"});
    SetLines(Table->LookupLinks(), {"City;Name"});
    Table->Open();
    Table->Locate("Id", 5, {});
    auto Cities = NewTable("cities.db", "");
    Cities->Open();
    std::string Master;
    // The field name is given in lower case and still found. Master returns the master field of
    // the link, and the cities table moves to record 5's city, Bergen.
    EXPECT_TRUE(SyncLookupTableToLink(Table.get(), Cities.get(), "zip", Master));
    EXPECT_EQ(Master, "City");
    EXPECT_EQ(Cities->FieldByName("Name")->AsString(), "Bergen");
    // Country has no definition, so nothing is synced.
    EXPECT_FALSE(SyncLookupTableToLink(Table.get(), Cities.get(), "Country", Master));

    // The field's own lookup table, found again for the grid.
    std::string Key;
    TField* Result = nullptr;
    Table->Locate("Id", 7, {});
    // Key is the master value used for the search, and Result is the lookup table's result field
    // on the found record.
    ASSERT_TRUE(FindLookupRecordForField(Table->FieldByName("Zip"), Key, Result));
    EXPECT_EQ(Key, "Alta");
    ASSERT_NE(Result, nullptr);
    EXPECT_EQ(Result->AsString(), "9510");
}

TEST_F(wwLookups, ARangeTakesItsValuesFromAnotherDataset)
{
    Table->SetIndexName("ByCityName");
    Table->Open();
    auto Cities = NewTable("cities.db", "");
    Cities->Open();
    Cities->Locate("Name", "Bergen", {});
    // The index field of the same name ("Name") is none of the table's: only City takes one.
    auto Other = NewTable("stock.db", "");
    Other->Open();
    Other->Locate("Id", 5, {});
    // The range takes its values from Other's current record, stock record 5. The first record in
    // range then has City Bergen.
    ApplyRangeFromDataSet(Table.get(), Other.get());
    Table->First();
    EXPECT_EQ(Table->FieldByName("City")->AsString(), "Bergen");
    // Taking range values from the dataset itself changes nothing; the call only has to return.
    ApplyRangeFromDataSet(Table.get(), Table.get()); // itself: nothing
}
