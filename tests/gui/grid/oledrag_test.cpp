// tests/gui/grid/oledrag_test.cpp: OLE drag and drop between two grids of one form on a private X
// server, the pointer and keys driven by xdotool: rows copied into the other grid, rows moved
// within one grid with rows inserted (the source cleared, or deleted with OleRemoveRows), and a
// heading dragged onto the other grid's headings.
#include "tests/gui/formfixture.h"

#include "controls/grid/advgrid.h"
#include "platform/ui/ole.h"

#include <string>
#include <vector>

namespace {

using guitest::PumpUntil;

// A form with two grids side by side, each both a source and a target of OLE drags, so a drag can
// stay within one grid or cross to the other.
class TTwoGridsForm : public TForm {
public:
    // Both grids are made in the initialiser list so that the loop below can walk them; the form
    // owns them.
    explicit TTwoGridsForm(TComponent* AOwner)
        : TForm(AOwner), Left(new TAdvStringGrid(this)), Right(new TAdvStringGrid(this))
    {
        SetCaption("Grid drag and drop");
        SetClientWidth(660);
        SetClientHeight(240);
        // X steps 330 per grid: Left spans 8 to 318 and Right 338 to 648, leaving a 20-pixel gap
        // inside the 660-pixel client width.
        int X = 8;
        for (TAdvStringGrid* Grid : {Left, Right}) {
            Grid->SetParent(this);
            Grid->SetBounds(X, 8, 310, 220);
            Grid->SetColCount(4);
            Grid->SetRowCount(7);
            Grid->SetDefaultColWidth(70);
            Grid->SetDefaultRowHeight(24);
            Grid->SetOleDropSource(true);
            Grid->SetOleDropTarget(true);
            X += 330;
        }
        Fill(Left, "L");
        Fill(Right, "R");
    }

    // Row 0 gets headings such as "Lhead2", and data cells get Prefix, column, dot, row, so Left's
    // column 2 row 3 reads "L2.3"; column 0 stays empty, and every expected row in the tests is
    // written in this form.
    static void Fill(TAdvStringGrid* Grid, const std::string& Prefix)
    {
        for (int C = 1; C < 4; ++C)
            Grid->SetCells(C, 0, Prefix + "head" + std::to_string(C));
        for (int R = 1; R < Grid->RowCount(); ++R)
            for (int C = 1; C < 4; ++C)
                Grid->SetCells(C, R, Prefix + std::to_string(C) + "." + std::to_string(R));
    }

    TAdvStringGrid* Left;
    TAdvStringGrid* Right;
};

class GridOleDragX11 : public guitest::FormScreenTest<TTwoGridsForm> {
protected:
    TTwoGridsForm* MakeForm() override { return new TTwoGridsForm(App.get()); }

    // Returns the centre of the cell, converted to screen coordinates, because xdotool moves the
    // real pointer on the X server.
    TPoint CellOnScreen(TAdvStringGrid* Grid, int ACol, int ARow)
    {
        const TRect R = Grid->CellRect(ACol, ARow);
        return OnScreen(Grid, TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    }

    // Presses on one cell, moves in steps to another (holding Ctrl for a copy) and releases there;
    // returns once Done holds.
    template <class F>
    void Drag(TPoint From, TPoint To, bool Ctrl, F Done)
    {
        // The whole gesture is one xdotool command line run as one process, so the timing between
        // its steps comes only from its sleeps.
        std::vector<std::string> Args{"xdotool"};
        if (Ctrl)
            Args.insert(Args.end(), {"keydown", "ctrl"});
        Args.insert(Args.end(), {"mousemove", std::to_string(From.X), std::to_string(From.Y),
                                 "mousedown", "1", "sleep", "0.3"});
        const int Steps = 12;
        for (int I = 1; I <= Steps; ++I)
            Args.insert(Args.end(),
                        {"mousemove", std::to_string(From.X + (To.X - From.X) * I / Steps),
                         std::to_string(From.Y + (To.Y - From.Y) * I / Steps), "sleep", "0.05"});
        // The Ctrl key is released only after the button, so it is still held at the drop; the
        // copy test expects its stop to report DROPEFFECT_COPY.
        Args.insert(Args.end(), {"sleep", "0.3", "mouseup", "1"});
        if (Ctrl)
            Args.insert(Args.end(), {"keyup", "ctrl"});
        // StartTool returning 0 means the tool did not start; while it runs, PumpUntil keeps the
        // form's events flowing until Done holds, then the tool must exit with 0 and the form
        // settle.
        const pid_t Tool = guitest::StartTool(Display, Args, "");
        ASSERT_NE(Tool, 0);
        EXPECT_TRUE(PumpUntil(Done));
        EXPECT_EQ(guitest::EndTool(Tool), 0);
        ASSERT_TRUE(guitest::Settle());
    }

    // Reads columns 1 to ColCount - 1, skipping the empty column 0, so a four-column grid gives
    // three strings.
    static std::vector<std::string> Row(TAdvStringGrid* Grid, int ARow)
    {
        std::vector<std::string> Out;
        for (int C = 1; C < Grid->ColCount(); ++C)
            Out.push_back(Grid->Cells(C, ARow));
        return Out;
    }
};

TEST_F(GridOleDragX11, TwoRowsCopiedIntoTheOtherGridPasteAtTheDropCellWithoutInserting)
{
    TAdvStringGrid* From = Form->Left;
    TAdvStringGrid* To = Form->Right;
    From->SetSelection(TGridRect{1, 1, 3, 2});
    int Stops = 0;
    int StopEffect = -1;
    From->OnOleDragStop = [&](TObject*, int Effect) {
        ++Stops;
        StopEffect = Effect;
    };
    // The press is on a cell inside the selected block, the drop on column 1 of Right's row 3,
    // with Ctrl held; the drag counts as finished once OnOleDragStop has fired.
    Drag(CellOnScreen(From, 2, 1), CellOnScreen(To, 1, 3), true, [&] { return Stops > 0; });
    EXPECT_EQ(StopEffect, int(DROPEFFECT_COPY));
    // Without row insertion the two copied rows overwrite rows 3 and 4 of Right, its row count
    // stays 7 and its row 5 keeps its own values.
    EXPECT_EQ(To->RowCount(), 7);
    EXPECT_EQ(Row(To, 3), (std::vector<std::string>{"L1.1", "L2.1", "L3.1"}));
    EXPECT_EQ(Row(To, 4), (std::vector<std::string>{"L1.2", "L2.2", "L3.2"}));
    EXPECT_EQ(Row(To, 5), (std::vector<std::string>{"R1.5", "R2.5", "R3.5"}));
    EXPECT_EQ(Row(From, 1), (std::vector<std::string>{"L1.1", "L2.1", "L3.1"}));
    EXPECT_EQ(To->Selection(), (TGridRect{1, 3, 3, 4}));
}

TEST_F(GridOleDragX11, RowsMovedWithinAGridAreInsertedAtTheDropRowAndTheSourceClearedOrDeleted)
{
    // RemoveRows chooses OleRemoveRows, RowCount is the count expected after the drop, and Rows
    // holds the expected contents from row 1 down.
    struct TCase {
        const char* Name;
        bool RemoveRows;
        int RowCount;
        std::vector<std::vector<std::string>> Rows; // rows 1..
    };
    const std::vector<std::string> Empty{"", "", ""};
    // Rows 3 and 4 are dropped on row 1: two rows are inserted there, the old rows 1 and 2 move
    // down to 3 and 4, and the source rows, now at 5 and 6, end up empty (9 rows) or deleted (7
    // rows).
    const std::vector<TCase> Cases = {
        {"cleared",
         false,
         9,
         {{"L1.3", "L2.3", "L3.3"},
          {"L1.4", "L2.4", "L3.4"},
          {"L1.1", "L2.1", "L3.1"},
          {"L1.2", "L2.2", "L3.2"},
          Empty,
          Empty,
          {"L1.5", "L2.5", "L3.5"},
          {"L1.6", "L2.6", "L3.6"}}},
        {"deleted with row selection",
         true,
         7,
         {{"L1.3", "L2.3", "L3.3"},
          {"L1.4", "L2.4", "L3.4"},
          {"L1.1", "L2.1", "L3.1"},
          {"L1.2", "L2.2", "L3.2"},
          {"L1.5", "L2.5", "L3.5"},
          {"L1.6", "L2.6", "L3.6"}}},
    };
    TAdvStringGrid* Grid = Form->Left;
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The previous case changed the row count and contents, so each case starts again from 7
        // filled rows.
        Grid->SetRowCount(7);
        TTwoGridsForm::Fill(Grid, "L");
        Grid->SetOleInsertRows(true);
        Grid->SetOleRemoveRows(Case.RemoveRows);
        if (Case.RemoveRows)
            Grid->SetOptions(Grid->Options() + TGridOptions{goRowSelect});
        Grid->SetSelection(TGridRect{1, 3, 3, 4});
        // Lets the form process the new options and selection before the pointer starts the drag.
        ASSERT_TRUE(guitest::Settle());
        int Stops = 0;
        Grid->OnOleDragStop = [&](TObject*, int) { ++Stops; };
        Drag(CellOnScreen(Grid, 2, 3), CellOnScreen(Grid, 1, 1), false, [&] { return Stops > 0; });
        EXPECT_EQ(Grid->RowCount(), Case.RowCount);
        for (std::size_t I = 0; I < Case.Rows.size(); ++I)
            EXPECT_EQ(Row(Grid, int(I) + 1), Case.Rows[I]) << "row " << I + 1;
        // The handler captures this iteration's Stops by reference, which ends with the loop body,
        // so it is removed before the next case.
        Grid->OnOleDragStop = nullptr;
    }
}

TEST_F(GridOleDragX11, ASelectionMovedOntoItselfKeepsTheCellsTheDropFilled)
{
    TAdvStringGrid* Grid = Form->Left;
    Grid->SetSelection(TGridRect{1, 2, 2, 3});
    ASSERT_TRUE(guitest::Settle());
    int Stops = 0;
    Grid->OnOleDragStop = [&](TObject*, int) { ++Stops; };
    // Dropped one column to the right: the left column of the block is vacated.
    Drag(CellOnScreen(Grid, 1, 2), CellOnScreen(Grid, 2, 2), false, [&] { return Stops > 0; });
    // The block of columns 1 to 2 moved one column right: column 1 is cleared, column 2 keeps the
    // L1 values the drop put there instead of being cleared as source, and column 3 is overwritten
    // with the L2 values.
    EXPECT_EQ(Row(Grid, 2), (std::vector<std::string>{"", "L1.2", "L2.2"}));
    EXPECT_EQ(Row(Grid, 3), (std::vector<std::string>{"", "L1.3", "L2.3"}));
    EXPECT_EQ(Row(Grid, 4), (std::vector<std::string>{"L1.4", "L2.4", "L3.4"}));
}

TEST_F(GridOleDragX11, AHeadingDraggedOntoAnotherReachesOnOleDropCol)
{
    std::vector<std::string> Dropped;
    // Logs each drop on a heading as row, column, then the dragged column; Left's heading column 2
    // dropped on Right's column 1 gives "0,1<-2".
    Form->Right->OnOleDropCol = [&](TObject*, int ARow, int ACol, int DropCol) {
        Dropped.push_back(std::to_string(ARow) + "," + std::to_string(ACol) + "<-" +
                          std::to_string(DropCol));
    };
    Drag(CellOnScreen(Form->Left, 2, 0), CellOnScreen(Form->Right, 1, 0), false,
         [&] { return !Dropped.empty(); });
    EXPECT_EQ(Dropped, std::vector<std::string>{"0,1<-2"});
    // The source heading is left as it was.
    EXPECT_EQ(Form->Left->Cells(2, 0), "Lhead2");
}

} // namespace
