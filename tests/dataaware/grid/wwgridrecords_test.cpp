// The grid following its table: buffers as many as the rows shown, the current row on the
// active record through moves by one, a page, more than a screen and to the end, the reports
// of row and top-row changes, content changes while editing and inserting, and Escape.
#include "dataaware/grid/wwgridrecords.h"

#include "platform/stdctrls/inplaceedit.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/paint.h"
#include "tests/dataaware/grid/gridtest.h"

#include <gtest/gtest.h>

namespace {

class WwGridRecordsTest : public GridTest {
protected:
    TTestDBGrid* MakeCountingGrid()
    {
        TTestDBGrid* Grid = MakeGrid(10);
        Grid->OnRowChanged = [this](TObject*) { ++RowChanges; };
        Grid->OnTopRowChanged = [this](TObject*) { ++TopRowChanges; };
        Grid->OnCellChanged = [this](TObject*) { ++CellChanges; };
        return Grid;
    }
    int RowChanges = 0;
    int TopRowChanges = 0;
    int CellChanges = 0;
};

TEST_F(WwGridRecordsTest, TheBuffersAreTheRowsShown)
{
    TTestDBGrid* Grid = MakeGrid(10);
    EXPECT_EQ(Grid->VisibleRowCount(), 10);
    EXPECT_EQ(Grid->DataLink()->BufferCount(), 10);
    EXPECT_EQ(Grid->RowCount(), 11);
    EXPECT_EQ(Grid->FixedRows(), 1);
    EXPECT_EQ(Grid->Row(), 1);

    // Taller: more buffers; without titles the rows start at 0.
    Grid->SetClientHeight(RowPixels * 16);
    Grid->LayoutChanged();
    EXPECT_EQ(Grid->DataLink()->BufferCount(), 15);
    Grid->SetOptions(Grid->Options() - TwwDBGridOptions{dgTitles});
    EXPECT_EQ(Grid->DataLink()->BufferCount(), 16);
    EXPECT_EQ(Grid->RowCount(), 16);
    EXPECT_EQ(Grid->FixedRows(), 0);
    EXPECT_EQ(Grid->Row(), 0);
}

TEST_F(WwGridRecordsTest, TheCurrentRowFollowsMovesByOneAPageMoreThanAScreenAndTheEnd)
{
    struct Move {
        const char* What;
        int By;         // MoveBy; 0: Last, -1000: First
        int Record;     // Id of the active record afterwards
        int Row;        // grid row afterwards
        int RowChanges; // reported since the previous move
        int TopChanges; // top-row changes since the previous move; -1: not looked at
    };
    const Move Moves[] = {
        {"one down", 1, 2, 2, 1, 0},
        {"within the screen", 7, 9, 9, 1, 0},
        {"past the bottom by one", 2, 11, 10, 1, 1},
        {"a page", 10, 21, 10, 1, 1},
        {"more than the rows shown", 15, 36, 10, 1, 1},
        // The whole buffer changes: no scroll.
        {"to the end", 0, 40, 10, 1, -1},
        {"one up", -1, 39, 9, 1, 0},
        {"to the start", -1000, 1, 1, 1, -1},
    };
    TTestDBGrid* Grid = MakeCountingGrid();
    RowChanges = TopRowChanges = 0;
    for (const Move& M : Moves) {
        SCOPED_TRACE(M.What);
        RowChanges = TopRowChanges = 0;
        if (M.By == 0)
            Table->Last();
        else if (M.By == -1000)
            Table->First();
        else
            Table->MoveBy(M.By);
        PumpEdits();
        EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), M.Record);
        EXPECT_EQ(Grid->Row(), M.Row);
        EXPECT_EQ(Grid->Row() - Grid->TitleOffset(), Grid->DataLink()->ActiveRecord());
        EXPECT_EQ(RowChanges, M.RowChanges);
        if (M.TopChanges == 0) {
            EXPECT_EQ(TopRowChanges, 0);
        } else if (M.TopChanges > 0) {
            EXPECT_GE(TopRowChanges, M.TopChanges);
        }
        EXPECT_EQ(Grid->RowCount(), 11);
    }
}

// The area left to paint after a move by one record past the bottom: when the rows already
// painted are scrolled, the row that was current and the one that came into view; the whole
// data area otherwise.
TEST_F(WwGridRecordsTest, AMoveByOneScrollsThePaintedRowsUnlessAskedNotTo)
{
    TTestDBGrid* Grid = MakeGrid(10);
    Table->MoveBy(9);
    auto PaintedAfterNext = [&] {
        PumpEdits();
        ValidateRect(Grid->Handle(), nullptr);
        Table->Next();
        int Height = 0;
        for (const TRect& R : GetUpdateRects(Grid->Handle()))
            Height += R.Height();
        return Height;
    };
    const int RowHeight = Grid->CellRect(1, 2).Top - Grid->CellRect(1, 1).Top;
    ASSERT_GT(RowHeight, 0);
    EXPECT_TRUE(Grid->PaintOptions()->FastRecordScrolling());
    EXPECT_LE(PaintedAfterNext(), 2 * RowHeight);
    EXPECT_EQ(Grid->Row(), 10);
    Grid->PaintOptions()->SetFastRecordScrolling(false);
    EXPECT_GE(PaintedAfterNext(), 10 * RowHeight);
}

TEST_F(WwGridRecordsTest, TheCellChangeOfARowChangeIsReportedOnce)
{
    TTestDBGrid* Grid = MakeCountingGrid();
    (void)Grid;
    RowChanges = CellChanges = 0;
    Table->Next();
    EXPECT_EQ(RowChanges, 1);
    EXPECT_EQ(CellChanges, 1);
    // The same record again: nothing.
    Table->Refresh();
    EXPECT_EQ(RowChanges, 1);
}

TEST_F(WwGridRecordsTest, InsertingAndAppendingKeepTheRowOnTheNewRecord)
{
    TTestDBGrid* Grid = MakeCountingGrid();
    Table->MoveBy(3);
    Table->Insert();
    EXPECT_EQ(Table->State(), dsInsert);
    EXPECT_EQ(Grid->Row(), 4);
    EXPECT_EQ(Grid->Row() - 1, Grid->DataLink()->ActiveRecord());
    Table->Cancel();
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 4);
    EXPECT_EQ(Grid->Row(), 4);

    Table->Last();
    Table->Append();
    EXPECT_EQ(Table->State(), dsInsert);
    EXPECT_EQ(Grid->Row(), 10);
    EXPECT_EQ(Grid->Row() - 1, Grid->DataLink()->ActiveRecord());
    Table->FieldByName("Id")->SetAsInteger(41);
    Table->FieldByName("Name")->SetAsString("Newcomer");
    Table->Post();
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 41);
    EXPECT_EQ(Grid->Row(), 10);
}

TEST_F(WwGridRecordsTest, AFieldChangedWhileEditingReloadsTheEditor)
{
    TTestDBGrid* Grid = MakeGrid(10);
    std::vector<std::string> Changed;
    Grid->OnFieldChanged = [&](TObject*, TField* F) { Changed.push_back(F->FieldName()); };
    Grid->SetCol(2);
    Focus(Grid);
    Grid->SetEditorMode(true);
    PumpEdits();
    ASSERT_NE(Grid->InplaceEditor(), nullptr);
    EXPECT_EQ(Grid->InplaceEditor()->Text(), "Person 1");
    Table->Edit();
    Table->FieldByName("Name")->SetAsString("Changed");
    PumpEdits();
    EXPECT_EQ(Grid->InplaceEditor()->Text(), "Changed");
    EXPECT_EQ(Grid->EditText(), "Changed");
    EXPECT_EQ(Changed, (std::vector<std::string>{"Name"}));
    Table->Cancel();
    PumpEdits();
    EXPECT_EQ(Grid->InplaceEditor()->Text(), "Person 1");
}

TEST_F(WwGridRecordsTest, EscapeAsksBeforeDiscardingAModifiedRecord)
{
    TTestDBGrid* Grid = MakeGrid(10);
    TScriptedDialogs Dialogs;
    Table->Edit();
    Table->FieldByName("Name")->SetAsString("Kept");
    Dialogs.Answer(mrNo);
    Grid->DataLink()->Reset();
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "Discard changes to this record?");
    EXPECT_EQ(Table->State(), dsEdit);
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Kept");
    Dialogs.Answer(mrYes);
    Grid->DataLink()->Reset();
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Person 1");
    // Unmodified: cancelled without asking.
    Table->Edit();
    Grid->DataLink()->Reset();
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_EQ(Dialogs.Calls().size(), 2u);
}

TEST_F(WwGridRecordsTest, TheFooterIsAskedForAfterOpeningAndAfterAnEdit)
{
    TTestDBGrid* Grid = MakeGrid(10);
    int Footers = 0;
    int ColumnsEntered = 0;
    Grid->OnUpdateFooter = [&](TObject*) { ++Footers; };
    Grid->OnColEnter = [&](TObject*) { ++ColumnsEntered; };
    Table->Close();
    Table->Open();
    EXPECT_EQ(ColumnsEntered, 1); // entering the first column again
    Table->Next();
    Table->Refresh();
    const int AfterOpening = Footers;
    EXPECT_GE(AfterOpening, 1);
    // Nothing changed: nothing asked.
    Table->Refresh();
    EXPECT_EQ(Footers, AfterOpening);
    Table->Edit();
    Table->FieldByName("Qty")->SetAsInteger(99);
    Table->Post();
    EXPECT_EQ(Footers, AfterOpening + 1);
}

TEST_F(WwGridRecordsTest, ClosingAndFreeingTheTableLeavesTheGridEmpty)
{
    TTestDBGrid* Grid = MakeCountingGrid();
    Table->Next();
    Table->Close();
    EXPECT_EQ(Grid->FieldCount(), 0);
    EXPECT_EQ(Grid->RowCount(), 2);
    Table->Open();
    Table->Next();
    EXPECT_EQ(Grid->FieldCount(), 11);
    delete Table;
    Table = nullptr;
    EXPECT_EQ(Grid->FieldCount(), 0);
    delete Source;
    Source = nullptr;
    EXPECT_EQ(Grid->DataSource(), nullptr);
}

// The grid keeps the master's bookmark to tell a move of the master. A master freed before the
// grid is half gone when the grid hears of it: the bookmark is let go without asking it.
TEST_F(WwGridRecordsTest, AMasterFreedFirstTakesNoBookmarkBackThroughItsRemains)
{
    auto* Master = new TTable(nullptr);
    Master->SetDatabaseName(DBName());
    Master->SetTableName("people.db");
    auto* MasterSource = new TDataSource(nullptr);
    MasterSource->SetDataSet(Master);
    Master->Open();
    Table->SetMasterSource(MasterSource);
    TTestDBGrid* Grid = MakeGrid(10);
    int Footers = 0;
    Grid->OnUpdateFooter = [&](TObject*) { ++Footers; };
    Table->Refresh();
    Table->Refresh();
    const int Before = Footers;
    // The master moved: the footer is asked for again, so the grid holds its bookmark.
    Master->Next();
    Table->Refresh();
    EXPECT_EQ(Footers, Before + 1);

    delete Master;
    Table->Refresh();
    delete MasterSource;
    Table->Refresh();
    EXPECT_EQ(Grid->FieldCount(), 11);
}

} // namespace
