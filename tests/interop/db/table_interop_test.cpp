/*
 * Tests the TTable component against the sqlite3 shell. On a shell-built table with two named
 * indexes, it checks index order, FindKey, ranges that pick up rows the shell adds after a
 * refresh, and lookups on a NOCASE index chosen by field name. It also creates a table with the
 * component, lets the shell fill it, reads it through a descending index, then empties and deletes
 * it while the shell confirms each step. Database name, table name and index are set before Open;
 * TableIds walks the current index and range from First to Eof.
 */
#include "platform/db/dberrors.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "tests/interop/db/sqliteshell.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using DBInterop::Shell;
using TestSupport::TempFolderTest;

namespace {

class TableInterop : public TempFolderTest {
protected:
    std::string FileName = Folder + "shared.sqlite";
};

// Leaves the table at Eof; it honours whatever index and range are active.
std::vector<int> TableIds(TTable& Table)
{
    std::vector<int> Ids;
    for (Table.First(); !Table.Eof(); Table.Next())
        Ids.push_back(Table.FieldByName("Id")->Value().AsInteger());
    return Ids;
}

} // namespace

TEST_F(TableInterop, KeysAndRangesRunOnTheShellsTableAndRowsAndSeeItsNewRows)
{
    Shell(FileName,
          "CREATE TABLE parts (Id INTEGER PRIMARY KEY, Name VARCHAR(20), City VARCHAR(20), "
          "Qty INTEGER);"
          "CREATE INDEX \"parts.ByName\" ON parts (Name COLLATE NOCASE);"
          "CREATE INDEX \"parts.ByCityQty\" ON parts (City, Qty DESC);"
          "INSERT INTO parts VALUES (1, 'bolt', 'Oslo', 40), (2, 'Nut', 'Oslo', 75), "
          "(3, 'screw', 'Bergen', 75), (4, 'NUT', 'Bergen', 10), (5, 'washer', 'Oslo', 75);");
    TTable Table(nullptr);
    Table.SetDatabaseName(FileName);
    Table.SetTableName("parts.db");
    Table.SetIndexName("ByCityQty");
    Table.Open();
    // ByCityQty sorts Bergen before Oslo and Qty descending within a city: Bergen 75 (3), 10 (4),
    // then Oslo 75 (2 and 5), 40 (1).
    EXPECT_EQ(TableIds(Table), (std::vector<int>{3, 4, 2, 5, 1}));
    ASSERT_TRUE(Table.FindKey({"Oslo", 40}));
    EXPECT_EQ(Table.FieldByName("Id")->Value().AsInteger(), 1);

    // Oslo's rows from 75 down to 40; the shell adds one inside and one outside.
    Table.SetRange({"Oslo", 75}, {"Oslo", 40});
    EXPECT_EQ(TableIds(Table), (std::vector<int>{2, 5, 1}));
    Shell(FileName, "INSERT INTO parts VALUES (6, 'gear', 'Oslo', 50), (7, 'pin', 'Oslo', 5);");
    Table.Refresh();
    // Row 6 (Qty 50) falls inside the range; row 7 (Qty 5) falls outside it.
    EXPECT_EQ(TableIds(Table), (std::vector<int>{2, 5, 6, 1}));
    Table.CancelRange();
    EXPECT_EQ(Table.RecordCount(), 7);

    // Without case, on the shell's NOCASE index.
    Table.SetIndexFieldNames("Name");
    // Choosing by field name clears IndexName, yet the lookups below must still ignore case.
    EXPECT_EQ(Table.IndexName(), "");
    ASSERT_TRUE(Table.FindKey({"nut"}));
    EXPECT_EQ(Table.FieldByName("Id")->Value().AsInteger(), 2);
    // Both bounds match Nut (2) and NUT (4) without case, so the range holds just those two.
    Table.SetRange({"NUT"}, {"nut"});
    EXPECT_EQ(TableIds(Table), (std::vector<int>{2, 4}));
    Table.Close();

    // A table the component makes, which the shell then reads and fills.
    TTable Made(nullptr);
    Made.SetDatabaseName(FileName);
    // The component creates the table as "bins", the name the shell then inserts into.
    Made.SetTableName("bins.dbf");
    Made.FieldDefs()->Add("Code", ftString, 8, true);
    Made.FieldDefs()->Add("Size", ftInteger);
    Made.IndexDefs()->Add("", "Code", {ixPrimary, ixUnique});
    // With Size descending, the shell's rows a(3), b(9), c(5) read as b, c, a.
    Made.IndexDefs()->Add("BySize", "Size", {ixDescending});
    Made.CreateTable();
    Shell(FileName, "INSERT INTO bins VALUES ('a', 3), ('b', 9), ('c', 5);");
    Made.SetIndexName("BySize");
    Made.Open();
    std::vector<std::string> Codes;
    for (Made.First(); !Made.Eof(); Made.Next())
        Codes.push_back(Made.FieldByName("Code")->Value().AsString());
    EXPECT_EQ(Codes, (std::vector<std::string>{"b", "c", "a"}));
    Made.Close();
    Made.EmptyTable();
    EXPECT_EQ(Shell(FileName, "SELECT count(*) FROM bins;"), "0\n");
    // The count over names like 'bins%' also covers the table's indexes.
    Made.DeleteTable();
    EXPECT_EQ(Shell(FileName, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'bins%';"),
              "0\n");
}
