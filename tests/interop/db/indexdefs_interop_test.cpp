#include "platform/db/dbfile.h"
#include "platform/db/enginecursor.h"
#include "platform/db/indexdefs.h"
#include "platform/db/keybuffers.h"
#include "platform/db/tableschema.h"
#include "platform/rtl/properties.h"
#include "tests/interop/db/sqliteshell.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using DBInterop::Shell;
using TestSupport::TempFolderTest;

namespace {

class IndexDefsInterop : public TempFolderTest {
protected:
    std::string FileName = Folder + "shared.sqlite";
};

// The shell's schema: an INTEGER PRIMARY KEY (the row id itself), an index without case, a
// composite one with a descending term, a unique expression index and one named without the
// table's prefix.
const char* const ShellSchema =
    "CREATE TABLE parts (Id INTEGER PRIMARY KEY, Name VARCHAR(20), City VARCHAR(20), "
    "Qty INTEGER);"
    "CREATE INDEX \"parts.ByName\" ON parts (Name COLLATE NOCASE);"
    "CREATE INDEX \"parts.ByCityQty\" ON parts (City, Qty DESC);"
    "CREATE UNIQUE INDEX \"parts.ByLower\" ON parts (lower(Name) || '/' || City);"
    "CREATE INDEX plain_qty ON parts (Qty);"
    "INSERT INTO parts VALUES (1, 'bolt', 'Oslo', 40), (2, 'Nut', 'Oslo', 75), "
    "(3, 'screw', 'Bergen', 75), (4, 'NUT', 'Bergen', 10), (5, 'washer', 'Oslo', 75);";

std::string Describe(const TIndexDef& Def)
{
    return Def.Name() + "|" + Def.Fields() + "|" + Def.Expression() + "|" +
           GetSetProp(&Def, "Options") + "|" + Def.DescFields() + "|" + Def.CaseInsFields();
}

} // namespace

TEST_F(IndexDefsInterop, ShellMadeIndexesReadAsDefinitions)
{
    Shell(FileName, ShellSchema);
    TDBFile File;
    File.Open(FileName);
    TIndexDefs Defs;
    Defs.Assign(File.ReadTable("parts"));
    std::vector<std::string> Described;
    for (int I = 0; I < Defs.Count(); ++I)
        Described.push_back(Describe(*Defs[I]));
    EXPECT_EQ(Described, (std::vector<std::string>{
                             "|Id||[ixPrimary,ixUnique]||",
                             "ByName|Name||[ixCaseInsensitive]||",
                             "ByCityQty|City;Qty||[ixDescending]|Qty|",
                             "ByLower||lower(Name) || '/' || City|[ixUnique,ixExpression]||",
                             "plain_qty|Qty||[]||",
                         }));
    EXPECT_EQ(Defs.FindIndexForFields("name")->Name(), "ByName");
    EXPECT_EQ(Defs.FindIndexForFields("Qty")->Name(), "plain_qty");
    EXPECT_EQ(Defs.GetIndexForFields("City", false), nullptr); // its Qty term is descending

    // Keys on the shell's rows, through each index.
    TEngineCursor Cursor(File, "parts", 2);
    TKeyBuffers Buffers;
    Buffers.Reset(Cursor.Table().Fields.size());
    const struct {
        const char* Index;
        std::vector<Variant> Key;
        int Found; // the first Id with that key
    } Cases[] = {
        {"ByName", {"nut"}, 2},
        {"ByCityQty", {"Oslo", 75}, 2},
        {"ByCityQty", {"Bergen"}, 3},
        {"plain_qty", {75}, 2},
        {"", {5}, 5},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Index);
        Cursor.SetIndexName(Case.Index);
        TKeyLayout Layout(Cursor.Table(), Cursor.Index());
        Buffers.SetKeyFields(kiLookup, Layout, Case.Key);
        ASSERT_TRUE(GotoKeyOn(Cursor, File, Buffers, Layout));
        EXPECT_EQ(Cursor.Current()->Values[0].AsInteger(), Case.Found);
    }
    // The expression index: the key record's fields go through the shell's expression.
    Cursor.SetIndexName("ByLower");
    TKeyLayout Layout(Cursor.Table(), Cursor.Index());
    EXPECT_EQ(Layout.FieldNos(), (std::vector<int>{1, 2}));
    Buffers.Edit(kiLookup, true);
    Buffers.SetValue(1, "NUT");
    Buffers.SetValue(2, "Bergen");
    Buffers.Post(true);
    ASSERT_TRUE(GotoKeyOn(Cursor, File, Buffers, Layout));
    EXPECT_EQ(Cursor.Current()->Values[0].AsInteger(), 4);
}

TEST_F(IndexDefsInterop, DefinitionsMakeIndexesTheShellUses)
{
    TIndexDefs Defs;
    Defs.Add("", "Id", {ixPrimary, ixUnique});
    Defs.Add("ByName", "Name", {ixCaseInsensitive, ixUnique});
    TIndexDef* Mixed = Defs.Add("ByCityQty", "City;Qty", {ixDescending});
    Mixed->SetDescFields("Qty");
    Defs.Add("ByLen", "length(Name)", {ixExpression, ixDescending});
    {
        TDBFile File;
        File.Open(FileName);
        CreateTableIn(File, "parts.db",
                      {{"Id", {ftInteger, 0, 0}, true},
                       {"Name", {ftString, 20, 0}, false},
                       {"City", {ftString, 20, 0}, false},
                       {"Qty", {ftInteger, 0, 0}, false}},
                      Defs);
    }
    // The shell keeps the indexes (the integer primary key is the row id itself), with their
    // collation and directions...
    EXPECT_EQ(Shell(FileName, "SELECT name FROM pragma_index_list('parts') ORDER BY name;"),
              "parts.ByCityQty\nparts.ByLen\nparts.ByName\n");
    EXPECT_EQ(Shell(FileName, "SELECT name, desc, coll FROM pragma_index_xinfo('parts.ByCityQty') "
                              "WHERE key;"),
              "City|0|BINARY\nQty|1|BINARY\n");
    EXPECT_EQ(Shell(FileName, "SELECT coll FROM pragma_index_xinfo('parts.ByName') WHERE key;"),
              "NOCASE\n");
    // ...and its uniqueness without case: the shell cannot add a name that differs in case only.
    Shell(FileName, "INSERT INTO parts VALUES (1, 'Gear', 'Oslo', 3);");
    std::string Output;
    EXPECT_FALSE(RunProcessOutput({"sqlite3", "-batch", "-bail", FileName,
                                   "INSERT INTO parts VALUES (2, 'GEAR', 'Alta', 1);"},
                                  Output, 20000));
    EXPECT_EQ(Shell(FileName, "SELECT count(*) FROM parts;"), "1\n");
    // What the engine reads back is what was defined.
    TDBFile File;
    File.Open(FileName);
    TIndexDefs Read;
    Read.Assign(File.ReadTable("parts"));
    ASSERT_EQ(Read.Count(), Defs.Count());
    for (int I = 0; I < Defs.Count(); ++I)
        EXPECT_EQ(Describe(*Read[I]), Describe(*Defs[I]));
}
