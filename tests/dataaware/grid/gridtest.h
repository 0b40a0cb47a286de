// tests/dataaware/grid/gridtest.h: a shown form with a data-aware grid over a generated table of
// people (one field of each kind the grid writes), its rows of a fixed height so that the rows
// shown are known.
#pragma once

#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/db/table.h"
#include "platform/rtl/datetime.h"
#include "tests/platform/stdctrls/edittest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>

// Exposes what the tests drive of the base grid and counts the layouts.
class TTestDBGrid : public TwwCustomDBGrid {
public:
    using TwwCustomDBGrid::CanEditModify;
    using TwwCustomDBGrid::GetEditText;
    using TwwCustomDBGrid::SetEditText;
    using TwwCustomDBGrid::TwwCustomDBGrid;

    void LayoutChanged() override
    {
        ++Layouts;
        TwwCustomDBGrid::LayoutChanged();
    }
    int Layouts = 0;
};

class GridTest : public EditTest {
protected:
    static constexpr int Records = 40;
    // Rows of 20 pixels (19 and the line) under a title row.
    static constexpr int RowPixels = 20;

    void SetUp() override
    {
        EditTest::SetUp();
        SavedSettings = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        MakeTable(Records);
        Table = new TTable(Form);
        Table->SetDatabaseName(DBName());
        Table->SetTableName("people.db");
        Source = new TDataSource(Form);
        Source->SetDataSet(Table);
        Table->Open();
    }
    void TearDown() override
    {
        FormatSettings = SavedSettings;
        EditTest::TearDown();
    }
    std::string DBName() const { return Temp.Path() + "people.sqlite"; }

    void MakeTable(int Count)
    {
        TDBFile File;
        File.Open(DBName());
        TTableDesc Desc;
        Desc.Name = "people";
        Desc.Fields = {{"Id", {ftInteger, 0, 0}, true},     {"Name", {ftString, 20, 0}, false},
                       {"Qty", {ftInteger, 0, 0}, false},   {"Price", {ftFloat, 0, 0}, false},
                       {"Born", {ftDate, 0, 0}, false},     {"Stamp", {ftDateTime, 0, 0}, false},
                       {"Flag", {ftBoolean, 0, 0}, false},  {"Notes", {ftMemo, 0, 0}, false},
                       {"Cost", {ftCurrency, 0, 0}, false}, {"At", {ftTime, 0, 0}, false},
                       {"Big", {ftLargeint, 0, 0}, false}};
        File.CreateTable(Desc);
        File.Execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(Count) +
            ") INSERT INTO people SELECT i, 'Person ' || i, i, i * 1.5, "
            "'2001-03-12', '2001-03-12 10:30:00', i % 2, 'notes ' || i, i * 2.25, '08:15:00', "
            "i * 1000000000 FROM n");
    }

    // A grid whose data area shows Rows rows.
    TTestDBGrid* MakeGrid(int Rows = 10)
    {
        auto* Grid = new TTestDBGrid(Form);
        Grid->SetParent(Form);
        // The layout sizes rows from the fonts: text 16 high gives data rows of 19 (text, 2
        // and the line), 15 a title row of 19 (text and 4).
        Grid->Font()->SetHeight(-(RowPixels - 4));
        Grid->TitleFont()->SetHeight(-(RowPixels - 5));
        Grid->SetScrollBars(ssNone);
        Grid->SetBounds(0, 0, 380, 100);
        Grid->SetClientHeight(RowPixels * (Rows + 1));
        Grid->SetDataSource(Source);
        PumpEdits();
        return Grid;
    }

    TFormatSettings SavedSettings;
    TestSupport::TTempFolder Temp;
    TTable* Table = nullptr;
    TDataSource* Source = nullptr;
};
