// tests/dataaware/grid/wwgridtest.h: a shown form (headless, exact font metrics) with a table of
// generated people in the test's own database file, its data source, and data-aware grids on it.
#pragma once

#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/tabledesc.h"
#include "platform/ui/scrollbars.h"
#include "tests/platform/stdctrls/edittest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>

namespace wwGridTest {

// A grid that opens the base grid's view of itself to the tests.
class TTestGrid : public TwwCustomDBGrid {
public:
    using TCustomGrid::ClientRect;
    using TwwCustomDBGrid::ScrollBars;
    using TwwCustomDBGrid::TwwCustomDBGrid;
};

// A table whose record numbers do not count: the grid shows its five-position bar.
class TUnsequencedTable : public TTable {
public:
    using TTable::TTable;
    bool IsSequenced() override { return false; }
};

class LayoutGridTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        Form->SetBounds(0, 0, 640, 480);
    }
    std::string DBName() const { return Temp.Path() + "people.sqlite"; }

    // Rows people: Id 1..Rows, Name "Name <Id>", City, Qty (Id mod 7).
    template <class TTableClass = TTable>
    TTableClass* MakeTable(int Rows)
    {
        TDBFile File;
        File.Open(DBName());
        TTableDesc Desc;
        Desc.Name = "people";
        Desc.Fields = {{"Id", {ftInteger, 0, 0}, true},
                       {"Name", {ftString, 20, 0}, false},
                       {"City", {ftString, 12, 0}, false},
                       {"Qty", {ftInteger, 0, 0}, false}};
        File.CreateTable(Desc);
        File.Execute("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " +
                     std::to_string(Rows) +
                     ") INSERT INTO people SELECT I, 'Name ' || I, 'Oslo', I % 7 FROM N");
        File.Close();
        auto* Table = new TTableClass(Form);
        Table->SetDatabaseName(DBName());
        Table->SetTableName("people");
        Source = new TDataSource(Form);
        Source->SetDataSet(Table);
        Table->Open();
        return Table;
    }
    TTestGrid* MakeGrid(int Width = 400, int Height = 200)
    {
        auto* Grid = new TTestGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(10, 10, Width, Height);
        Grid->SetDataSource(Source);
        PumpEdits();
        return Grid;
    }
    static void VScroll(TTestGrid* Grid, unsigned Code, int Pos = 0)
    {
        Send(Grid, WM_VSCROLL, WPARAM(Code | (unsigned(Pos) << 16)), 0);
        PumpEdits();
    }
    static TScrollInfo Bar(TTestGrid* Grid)
    {
        TScrollInfo Info;
        Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        GetScrollInfo(Grid->Handle(), SB_VERT, Info);
        return Info;
    }

    TestSupport::TTempFolder Temp;
    TDataSource* Source = nullptr;
};

} // namespace wwGridTest
