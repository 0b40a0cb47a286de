/*
 * Tests index definitions against a database file in a fresh temporary folder. Definitions built
 * in code are compared with those read back from a created table. They are also searched by field
 * list and by name, refilled through an update callback, exposed as published properties, and used
 * to create, empty and delete tables. Every comparison goes through a '|'-joined text of all six
 * properties, so a difference in any one of them, or in the order of the indexes, shows up as a
 * string mismatch.
 */
#include "platform/db/indexdefs.h"

#include "platform/db/dberrors.h"
#include "platform/db/tableschema.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stringlist.h"
#include "tests/platform/db/stocktable.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TestSupport::TempFolderTest;

namespace {

class IndexDefs : public TempFolderTest {
protected:
    // Opens the database file before each test body runs; tests that need the stock table still
    // create it themselves.
    IndexDefs() { File.Open(Folder + "stock.sqlite"); }

    TDBFile File;
};

// Joins the properties in a fixed order and reads Options through the published-property API, so
// the set renders as text. Empty properties leave adjacent bars, e.g.
// '|Id||[ixPrimary,ixUnique]||' for the unnamed primary index.
std::string Describe(const TIndexDef& Def)
{
    return Def.Name() + "|" + Def.Fields() + "|" + Def.Expression() + "|" +
           GetSetProp(&Def, "Options") + "|" + Def.DescFields() + "|" + Def.CaseInsFields();
}

// Keeps the collection's order, so comparing two results also checks that the indexes come back in
// the same order.
std::vector<std::string> DescribeAll(const TIndexDefs& Defs)
{
    std::vector<std::string> Result;
    for (int I = 0; I < Defs.Count(); ++I)
        Result.push_back(Describe(*Defs[I]));
    return Result;
}

} // namespace

TEST_F(IndexDefs, DefinitionsMakeTheTableAndReadBackFromIt)
{
    DBTest::MakeStockTable(File);
    TIndexDefs Made;
    DBTest::AddStockIndexes(Made);
    TIndexDefs Read;
    // Fills Read from the table description that the file reports for 'stock'.
    Read.Assign(File.ReadTable("stock"));
    EXPECT_EQ(DescribeAll(Read), DescribeAll(Made));
    // The primary index has an empty name and carries ixPrimary and ixUnique; the expression index
    // has no field list, only its expression and ixExpression.
    EXPECT_EQ(DescribeAll(Read),
              (std::vector<std::string>{
                  "|Id||[ixPrimary,ixUnique]||", "ByName|Name||[ixCaseInsensitive]||",
                  "ByNameCase|Name||[]||", "ByQtyDown|Qty||[ixDescending]||",
                  "ByCityName|City;Name||[]||", "ByUpper||upper(Name)|[ixExpression]||"}));
    // Names() leaves out the unnamed primary index, so six definitions give five names.
    EXPECT_EQ(Read.Names(), (std::vector<std::string>{"ByName", "ByNameCase", "ByQtyDown",
                                                      "ByCityName", "ByUpper"}));
    TStringList List;
    List.Add("old");
    // GetItemNames replaces the list's contents: the pre-filled 'old' entry is gone and the count
    // is 5, not 6.
    Read.GetItemNames(&List);
    EXPECT_EQ(List.Count(), 5);
    EXPECT_EQ(List.Strings(0), "ByName");
}

TEST_F(IndexDefs, MixedDirectionsAndCaseGoThroughTheEngine)
{
    TIndexDefs Defs;
    Defs.Add("", "Id", {ixPrimary, ixUnique});
    // The index-wide descending and case options are narrowed to single fields below, so the
    // read-back expects City plain, Name case-insensitive and Qty descending.
    TIndexDef* Mixed = Defs.Add("Mixed", "City;Name;Qty", {ixDescending, ixCaseInsensitive});
    Mixed->SetDescFields("Qty");
    Mixed->SetCaseInsFields("Name");
    // AllDown sets ixDescending without DescFields; it is checked only through the full round trip
    // at the end.
    Defs.Add("AllDown", "City;Qty", {ixDescending, ixUnique});
    // The '.dbf' suffix is dropped from the table name, which is why the table is read back as
    // 'mixed'.
    CreateTableIn(File, "mixed.dbf", DBTest::StockFields(), Defs);
    TTableDesc Table = File.ReadTable("mixed");
    const TIndexDesc* Index = Table.FindIndex("Mixed");
    ASSERT_NE(Index, nullptr);
    ASSERT_EQ(Index->Fields.size(), 3u);
    EXPECT_FALSE(Index->Fields[0].Descending || Index->Fields[0].CaseInsensitive);
    EXPECT_TRUE(Index->Fields[1].CaseInsensitive && !Index->Fields[1].Descending);
    EXPECT_TRUE(Index->Fields[2].Descending && !Index->Fields[2].CaseInsensitive);
    TIndexDefs Read;
    Read.Assign(Table);
    EXPECT_EQ(DescribeAll(Read), DescribeAll(Defs));
}

TEST_F(IndexDefs, IndexesForFields)
{
    TIndexDefs Defs;
    DBTest::AddStockIndexes(Defs);
    Defs.Add("ByNameNoCase2", "Name;Qty", {ixCaseInsensitive});
    // Each case asks for an index serving a field list, optionally case-insensitively; Found ''
    // means the unnamed primary index.
    const struct {
        const char* Fields;
        bool CaseInsensitive;
        const char* Found; // nullptr: none
    } Cases[] = {
        {"name", false, "ByName"},       {"Name", true, "ByName"},
        {"City", false, "ByCityName"},   {"city;name", false, "ByCityName"},
        {"City", true, nullptr},         {"Id", false, ""},
        {"Qty", false, nullptr}, // descending indexes do not serve
        {"upper(Name)", false, nullptr}, {"Name;Qty", true, "ByNameNoCase2"},
        {"Nam", false, nullptr},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Fields);
        // Field names match without case ('city;name'), and a leading prefix is enough ('City'
        // gets ByCityName). A case-sensitive request may take the case-insensitive ByName, while
        // the descending and expression indexes give nothing, and so does a partial name like
        // 'Nam'.
        TIndexDef* Def = Defs.GetIndexForFields(Case.Fields, Case.CaseInsensitive);
        if (Case.Found == nullptr) {
            EXPECT_EQ(Def, nullptr);
        } else {
            ASSERT_NE(Def, nullptr);
            EXPECT_EQ(Def->Name(), Case.Found);
        }
    }
    // FindIndexForFields is the raising form: it returns a match or throws EDatabaseError naming
    // the fields.
    EXPECT_EQ(Defs.FindIndexForFields("City")->Name(), "ByCityName");
    try {
        Defs.FindIndexForFields("Qty");
        FAIL();
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "No index for fields 'Qty'");
    }
    // Find and IndexOf match names without case; IndexOf counts the unnamed primary index, so
    // ByCityName sits at position 4.
    EXPECT_EQ(Defs.Find("byupper")->Expression(), "upper(Name)");
    EXPECT_EQ(Defs.IndexOf("BYCITYNAME"), 4);
    try {
        Defs.Find("Nope");
        FAIL();
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "Index 'Nope' not found");
    }
    // Duplicate names are refused regardless of case, both when adding and when renaming, and a
    // refused rename leaves the old name in place.
    EXPECT_THROW(Defs.Add("byname", "City", {}), EDatabaseError);
    EXPECT_THROW(Defs[2]->SetName("BYNAME"), EDatabaseError);
    EXPECT_EQ(Defs[2]->Name(), "ByNameCase");
}

TEST_F(IndexDefs, UpdateFillsOnceUntilTheDefinitionsChange)
{
    DBTest::MakeStockTable(File);
    int Reads = 0;
    // The callback fills the collection on demand; Reads counts how often it runs.
    TIndexDefs Defs([&](TIndexDefs& Self) {
        ++Reads;
        Self.Assign(File.ReadTable("stock"));
    });
    EXPECT_FALSE(Defs.Updated());
    Defs.Update();
    EXPECT_TRUE(Defs.Updated());
    EXPECT_EQ(Defs.Count(), 6);
    // A second Update while still marked updated does not call the callback again.
    Defs.Update();
    EXPECT_EQ(Reads, 1);
    // Editing a definition clears the updated flag, so the next Update re-reads the table and the
    // stored 'Name' overwrites the edit.
    Defs[1]->SetFields("City");
    EXPECT_FALSE(Defs.Updated());
    Defs.Update();
    EXPECT_EQ(Reads, 2);
    EXPECT_EQ(Defs[1]->Fields(), "Name");
}

TEST_F(IndexDefs, PublishedPropertiesAndTheirDefaults)
{
    TIndexDefs Defs;
    TIndexDef* Def = Defs.AddIndexDef();
    for (const char* Name :
         {"Name", "Fields", "Expression", "Options", "DescFields", "CaseInsFields"})
        EXPECT_TRUE(IsPublishedProp(Def, Name)) << Name;
    // Options declares a stored default with ordinal 0.
    const TPropInfo* Options = GetPropInfo(Def, "Options");
    ASSERT_NE(Options, nullptr);
    EXPECT_TRUE(Options->HasDefault);
    EXPECT_EQ(Options->DefaultOrd, 0);
    SetSetProp(Def, "Options", "[ixUnique,ixDescending]");
    EXPECT_EQ(Def->Options(), (TIndexOptions{ixUnique, ixDescending}));
    // FieldExpression gives the field list until ixExpression is set, and the expression after
    // that.
    SetPropValue(Def, "Fields", "A;B");
    EXPECT_EQ(Def->FieldExpression(), "A;B");
    Def->SetExpression("a || b");
    Def->SetOptions({ixExpression});
    EXPECT_EQ(Def->FieldExpression(), "a || b");
    TIndexDefs Copy;
    // Assign from another collection copies every property that Describe shows.
    Copy.Assign(&Defs);
    ASSERT_EQ(Copy.Count(), 1);
    EXPECT_EQ(Describe(*Copy[0]), Describe(*Def));
}

TEST_F(IndexDefs, TablesAreCreatedEmptiedAndDeletedByTheirTableNames)
{
    DBTest::MakeStockTable(File);
    // Table names match without case and with a file suffix such as '.db' or '.dbf' dropped.
    EXPECT_TRUE(TableExistsIn(File, "stock.db"));
    EXPECT_TRUE(TableExistsIn(File, "STOCK"));
    EmptyTableIn(File, "stock.db");
    TDBStatement Count(File, "SELECT count(*) FROM stock");
    Count.Step();
    EXPECT_EQ(Count.ColumnInt64(0), 0);
    Count.Reset();
    DeleteTableIn(File, "stock.dbf");
    EXPECT_FALSE(TableExistsIn(File, "stock"));
    // Deleting a table that no longer exists throws an engine error whose code is
    // DBIERR_NOSUCHTABLE.
    try {
        DeleteTableIn(File, "stock.db");
        FAIL();
    } catch (const EDBEngineError& E) {
        EXPECT_EQ(E.ErrorCode(), DBIERR_NOSUCHTABLE);
    }
    TIndexDefs Defs;
    // NewTableDesc rejects an empty table name and an empty field list.
    EXPECT_THROW(NewTableDesc("", DBTest::StockFields(), Defs), EDatabaseError);
    EXPECT_THROW(NewTableDesc("t", {}, Defs), EDatabaseError);
    Defs.Add("Bad", "Missing", {});
    try {
        // An index on an unknown field fails the creation and leaves no table behind.
        CreateTableIn(File, "t.db", DBTest::StockFields(), Defs);
        FAIL();
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "Field 'Missing' not found");
    }
    EXPECT_FALSE(TableExistsIn(File, "t"));
}

TEST_F(IndexDefs, IndexesMapToTheirLeadingFields)
{
    TIndexDefs Defs;
    DBTest::AddStockIndexes(Defs);
    const struct {
        const char* Index;
        const char* Fields;
        bool CaseInsensitive;
        bool Maps;
    } Cases[] = {
        {"ByCityName", "City", false, true},
        {"ByCityName", "city;NAME", false, true},
        {"ByCityName", "Name", false, false},
        {"ByCityName", "City;Name;Qty", false, false},
        {"ByCityName", "City", true, false},
        {"ByName", "Name", true, true},
        {"ByName", "Name", false, true},
        {"ByUpper", "Name", false, false},
        {"", "Id", false, true},
        {"", "", false, false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Index) + " " + Case.Fields);
        // A field list maps when it matches a leading part of the index's fields, without case,
        // and the case request fits the index. 'Name' alone or a list longer than the index does
        // not map to ByCityName, an empty list does not map, and the expression index does not map
        // to the field it reads.
        EXPECT_EQ(IndexMapsToFields(Defs.Find(Case.Index)->ToIndexDesc(), Case.Fields,
                                    Case.CaseInsensitive),
                  Case.Maps);
    }
}
