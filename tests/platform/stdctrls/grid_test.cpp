// The grid's contract: sizes and counts, the current cell and the selection with its anchor,
// cell geometry, keys, the pointer (selection, auto-scroll, sizing and moving), the scroll bar
// scale, painting only what is invalid, and bad input.
#include "tests/platform/stdctrls/listboxtest.h"

#include "platform/stdctrls/grids.h"
#include "platform/ui/headless/headlessdriver.h"
#include "platform/ui/scrollbars.h"

#include <climits>

namespace {

// One record per DrawCell call, so painting tests can check which cells were drawn and with which
// state flags.
struct TDrawnCell {
    int Col;
    int Row;
    TGridDrawState State;
};

// A grid that records the hooks it is called at.
class TProbeGrid : public TCustomGrid {
public:
    // Only hands the owner to the base grid; the probe adds no state of its own beyond the public
    // recorders below.
    explicit TProbeGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}
    using TCustomGrid::DeleteColumn;
    using TCustomGrid::DeleteRow;
    using TCustomGrid::InvalidateCell;
    using TCustomGrid::InvalidateCol;
    using TCustomGrid::InvalidateRow;
    using TCustomGrid::MoveColumn;
    using TCustomGrid::MoveRow;

    // Appended in call order and never cleared by the grid itself; tests clear it before acting
    // and, where order does not matter, sort a copy.
    std::vector<TDrawnCell> Drawn;
    // Each hook call becomes one text line of its name and arguments, so a whole sequence can be
    // compared as strings, e.g. "ColumnMoved 1 3".
    std::vector<std::string> Calls;
    // Counters for the two size hooks; tests zero them before each action to see how often one
    // action calls them.
    int ColWidthsChanges = 0;
    int RowHeightsChanges = 0;
    // The one cell SelectCell turns down; {-1, -1} matches no cell a test moves to, so by default
    // every cell is accepted.
    TGridCoord Refused{-1, -1};

protected:
    // Only records the call and draws nothing, so any pixels a picture test sees come from the
    // grid's own painting, not from cell content.
    void DrawCell(int ACol, int ARow, TRect, TGridDrawState AState) override
    {
        Drawn.push_back(TDrawnCell{ACol, ARow, AState});
    }
    // Does not call the base class: the answer depends only on Refused, which lets a test make
    // exactly one cell unreachable by keys and clicks.
    bool SelectCell(int ACol, int ARow) override
    {
        return !(ACol == Refused.X && ARow == Refused.Y);
    }
    // Records the counts from before the change; after DeleteColumn on a 5 x 5 grid the entry
    // reads "SizeChanged 5 5".
    void SizeChanged(int OldColCount, int OldRowCount) override
    {
        Calls.push_back("SizeChanged " + std::to_string(OldColCount) + " " +
                        std::to_string(OldRowCount));
    }
    // Counts the call and then chains to the base, so whatever the grid does on a width change
    // still happens while being counted.
    void ColWidthsChanged() override
    {
        ++ColWidthsChanges;
        TCustomGrid::ColWidthsChanged();
    }
    void RowHeightsChanged() override
    {
        ++RowHeightsChanges;
        TCustomGrid::RowHeightsChanged();
    }
    // Reads LeftCol and TopRow at call time, so the entry shows the top-left cell after the
    // scroll, e.g. "TopLeftChanged 1 2" after one row down.
    void TopLeftChanged() override
    {
        Calls.push_back("TopLeftChanged " + std::to_string(LeftCol()) + " " +
                        std::to_string(TopRow()));
    }
    void ColumnMoved(int FromIndex, int ToIndex) override
    {
        Calls.push_back("ColumnMoved " + std::to_string(FromIndex) + " " + std::to_string(ToIndex));
    }
    void RowMoved(int FromIndex, int ToIndex) override
    {
        Calls.push_back("RowMoved " + std::to_string(FromIndex) + " " + std::to_string(ToIndex));
    }
};

// Fixture that builds probe grids of a known geometry and drives the pointer and the virtual
// clock.
class GridTest : public ListTest {
protected:
    // A 5 x 5 grid with one fixed row and column; cells 64 x 24 and 1-pixel lines, so column
    // C starts at 65 * C and row R at 25 * R. 330 x 130 leaves a client area of 326 x 126
    // before scroll bars.
    TProbeGrid* NewGrid(int Cols = 5, int Rows = 5)
    {
        // ssNone keeps the client area at 326 x 126, which every pixel coordinate in these tests
        // depends on; the Pump lets the new counts take effect before the test reads them.
        TProbeGrid* G = Place<TProbeGrid>(0, 0, 330, 130);
        G->SetScrollBars(ssNone);
        G->SetColCount(Cols);
        G->SetRowCount(Rows);
        Pump();
        return G;
    }
    // Moves the pointer first so the button event arrives where the grid last saw the pointer;
    // button 0 is the one used for every press here.
    static void Press(TWinControl* C, int X, int Y, bool Down)
    {
        InjectMouseMove(C->Handle(), X, Y);
        InjectMouseButton(C->Handle(), 0, Down, X, Y);
        Pump();
    }
    // Ms milliseconds of virtual time in steps of 10, handling what comes due.
    void Spend(int Ms)
    {
        // Stepping 10 ms at a time with a Pump after each lets a repeating timer fire on every
        // step instead of once for the whole span; Spend(300) is 30 steps.
        for (int T = 0; T < Ms; T += 10) {
            Time.Advance(10);
            Pump();
        }
    }
    static void MoveTo(TWinControl* C, int X, int Y)
    {
        InjectMouseMove(C->Handle(), X, Y);
        Pump();
    }
};

// Sizes for indices past the counts are read, not refused, and give the defaults of 64 and 24.
TEST_F(GridTest, SizesBeyondTheCountsReadTheDefault)
{
    TProbeGrid* G = NewGrid(3, 3);
    G->SetColWidths(1, 30);
    G->SetRowHeights(2, 40);
    struct TCase {
        const char* Name;
        int Index;
        int Width;
        int Height;
    };
    const std::vector<TCase> Cases = {
        {"a set size", 1, 30, 24},
        {"a set height", 2, 64, 40},
        {"just past the counts", 3, 64, 24},
        {"far past the counts", 100000, 64, 24},
    };
    for (const TCase& C : Cases) {
        EXPECT_EQ(G->ColWidths(C.Index), C.Width) << C.Name;
        EXPECT_EQ(G->RowHeights(C.Index), C.Height) << C.Name;
    }
    // Shrinking drops the sizes of the columns let go; growing again gives them the default.
    G->SetColCount(2);
    G->SetColCount(3);
    EXPECT_EQ(G->ColWidths(1), 30);
    G->SetColCount(1);
    G->SetColCount(3);
    EXPECT_EQ(G->ColWidths(1), 64);
}

// 200000 rows make a walk over all rows per call costly, which this loop of 200000 calls would
// expose.
TEST_F(GridTest, EverySizeOfALongGridCanBeSet)
{
    // Each size set checks the grid's extent without walking all the others.
    TProbeGrid* G = NewGrid(5, 200000);
    for (int R = 0; R < G->RowCount(); ++R)
        G->SetRowHeights(R, 10 + R % 7);
    // 199999 % 7 is 2, so the last row is 12 pixels high.
    EXPECT_EQ(G->RowHeights(199999), 10 + 199999 % 7);
    // The other rows together take more than a million pixels, so this height would push the total
    // past INT_MAX; the call raises and row 5 keeps 10 + 5 % 7 = 15.
    EXPECT_THROW(G->SetRowHeights(5, INT_MAX - 1000000), EInvalidGridOperation);
    EXPECT_EQ(G->RowHeights(5), 10 + 5 % 7);
    // Shrinking to 10 rows and growing back keeps rows 0 to 9 and gives rows 10 onward the default
    // height of 24.
    G->SetRowCount(10);
    G->SetRowCount(200000);
    EXPECT_EQ(G->RowHeights(9), 10 + 9 % 7);
    EXPECT_EQ(G->RowHeights(10), 24);
    // Still raises after the regrow, so the extent the grid checks against has been kept up to
    // date through the count changes.
    EXPECT_THROW(G->SetRowHeights(5, INT_MAX - 1000000), EInvalidGridOperation);
}

// Each case lists how many times each size hook must run for one action; setting a width it
// already has runs neither.
TEST_F(GridTest, SizeChangesCallTheirHooksOnce)
{
    TProbeGrid* G = NewGrid();
    struct TCase {
        const char* Name;
        std::function<void()> Act;
        int Cols;
        int Rows;
    };
    const std::vector<TCase> Cases = {
        {"a column width", [G] { G->SetColWidths(2, 30); }, 1, 0},
        {"the same width again", [G] { G->SetColWidths(2, 30); }, 0, 0},
        {"a row height", [G] { G->SetRowHeights(3, 30); }, 0, 1},
        {"the default width", [G] { G->SetDefaultColWidth(50); }, 1, 0},
        {"the default height", [G] { G->SetDefaultRowHeight(20); }, 0, 1},
        {"a column moved", [G] { G->MoveColumn(1, 2); }, 1, 0},
        {"a row moved", [G] { G->MoveRow(1, 2); }, 0, 1},
        {"a refused width", [G] { EXPECT_ANY_THROW(G->SetColWidths(1, INT_MAX)); }, 0, 0},
    };
    for (const TCase& C : Cases) {
        // Zeroed before every case so each count belongs to that case alone.
        G->ColWidthsChanges = G->RowHeightsChanges = 0;
        C.Act();
        EXPECT_EQ(G->ColWidthsChanges, C.Cols) << C.Name;
        EXPECT_EQ(G->RowHeightsChanges, C.Rows) << C.Name;
    }
}

// Each case is fixed count, count set, count read back and fixed count read back: fixed counts
// drop to stay below the count, and a count of 0 comes back as 1 with no fixed cells.
TEST_F(GridTest, FixedCountsAreLoweredWithTheCounts)
{
    struct TCase {
        int Fixed;
        int NewCount;
        int Count;
        int FixedAfter;
    };
    const std::vector<TCase> Cases = {
        {1, 3, 3, 1}, {3, 3, 3, 2}, {2, 2, 2, 1}, {1, 1, 1, 0}, {2, 0, 1, 0},
    };
    for (const TCase& C : Cases) {
        // A fresh grid per case, deleted at the end, so no case sees another's fixed counts.
        TProbeGrid* G = NewGrid(5, 5);
        G->SetFixedCols(C.Fixed);
        G->SetFixedRows(C.Fixed);
        G->SetColCount(C.NewCount);
        G->SetRowCount(C.NewCount);
        EXPECT_EQ(G->ColCount(), C.Count) << C.Fixed << " fixed, count " << C.NewCount;
        EXPECT_EQ(G->FixedCols(), C.FixedAfter) << C.Fixed << " fixed, count " << C.NewCount;
        EXPECT_EQ(G->FixedRows(), C.FixedAfter) << C.Fixed << " fixed, count " << C.NewCount;
        // The current cell must stay inside the shrunken grid as well.
        EXPECT_LT(G->Col(), G->ColCount());
        EXPECT_LT(G->Row(), G->RowCount());
        delete G;
    }
}

// Column 2 is 20 wide, so it spans 130 to 149 and column 3 starts at 151 instead of 195.
TEST_F(GridTest, CellRectAndMouseToCellAgree)
{
    TProbeGrid* G = NewGrid(8, 8);
    G->SetColWidths(2, 20);
    struct TCase {
        int Col;
        int Row;
        TRect Rect;
    };
    const std::vector<TCase> Cases = {
        {0, 0, TRect{0, 0, 64, 24}},
        {1, 0, TRect{65, 0, 129, 24}},
        {2, 1, TRect{130, 25, 150, 49}},
        {3, 2, TRect{151, 50, 215, 74}},
        {4, 4, TRect{216, 100, 280, 124}},
        // Partly in view: clipped to the client area.
        {5, 1, TRect{281, 25, 326, 49}},
    };
    for (const TCase& C : Cases) {
        const TRect R = G->CellRect(C.Col, C.Row);
        EXPECT_EQ(R, C.Rect) << C.Col << "," << C.Row;
        int Col = -1;
        int Row = -1;
        G->MouseToCell(R.Left, R.Top, Col, Row);
        EXPECT_EQ(Col, C.Col);
        EXPECT_EQ(Row, C.Row);
        // The line after a cell belongs to it.
        const TGridCoord Line = G->MouseCoord(R.Right, R.Bottom);
        // Checked only where the line pixel lies inside the client area; for cell 5,1 the right
        // edge 326 is outside it.
        if (R.Right < G->ClientWidth() && R.Bottom < G->ClientHeight()) {
            EXPECT_EQ(Line, (TGridCoord{C.Col, C.Row}));
        }
    }
    // Row 7 would start at 175, below the 126-pixel client area, so its rectangle is empty.
    EXPECT_TRUE(IsRectEmpty(G->CellRect(7, 7))) << "out of view";
    // A point left of the grid maps to no cell, given as -1, -1.
    EXPECT_EQ(G->MouseCoord(-1, 10), (TGridCoord{-1, -1}));
    // Scrolled: the first scrollable column follows the fixed one.
    G->SetLeftCol(3);
    EXPECT_EQ(G->CellRect(3, 1), (TRect{65, 25, 129, 49}));
    EXPECT_TRUE(IsRectEmpty(G->CellRect(2, 1)));
    EXPECT_EQ(G->MouseCoord(70, 30), (TGridCoord{3, 1}));
}

TEST_F(GridTest, VisibleCountsCountWholeCells)
{
    TProbeGrid* G = NewGrid(10, 10);
    // 326 - 65 = 261 pixels: four whole columns of 65; 126 - 25 = 101: four whole rows of 25.
    EXPECT_EQ(G->VisibleColCount(), 4);
    EXPECT_EQ(G->VisibleRowCount(), 4);
    TGridDrawInfo D;
    G->CalcDrawInfo(D);
    // The fixed column's 64 pixels plus its 1-pixel line.
    EXPECT_EQ(D.Horz.FixedBoundary, 65);
    EXPECT_EQ(D.Horz.LastFullVisibleCell, 4);
    // Columns run past the right edge, so the grid's boundary is the client width itself.
    EXPECT_EQ(D.Horz.GridBoundary, G->ClientWidth());
}

// The anchor is where the range started; Shift moves only the current cell, and the selection is
// the rectangle between the two.
TEST_F(GridTest, SelectionSpansFromTheAnchorToTheCurrentCell)
{
    TProbeGrid* G = NewGrid(8, 8);
    G->SetFocus();
    Pump();
    // Column 1 spans 65 to 128 and row 1 spans 25 to 49, so 70, 30 hits cell 1,1.
    Click(G, 70, 30); // cell 1,1
    Key(VK_DOWN, {VK_SHIFT});
    Key(VK_RIGHT, {VK_SHIFT});
    Key(VK_RIGHT, {VK_SHIFT});
    EXPECT_EQ(G->Selection(), (TGridRect{1, 1, 3, 2}));
    EXPECT_EQ(G->Col(), 3);
    EXPECT_EQ(G->Row(), 2);
    // Back past the anchor: the anchor stays.
    for (int I = 0; I < 3; ++I)
        Key(VK_LEFT, {VK_SHIFT});
    EXPECT_EQ(G->Selection(), (TGridRect{1, 1, 1, 2}));
    // A plain move collapses the range onto the new cell.
    Key(VK_DOWN);
    EXPECT_EQ(G->Selection(), (TGridRect{1, 3, 1, 3}));
    // Shift and a click extend from the anchor.
    Click(G, 200, 110, {VK_SHIFT}); // cell 3,4
    EXPECT_EQ(G->Selection(), (TGridRect{1, 3, 3, 4}));
    // Without goRangeSelect, Shift only moves.
    G->SetOptions(G->Options() - TGridOptions{goRangeSelect});
    Key(VK_RIGHT, {VK_SHIFT});
    EXPECT_EQ(G->Selection(), (TGridRect{4, 4, 4, 4}));
    // Setting the selection puts the anchor at its top left.
    G->SetOptions(G->Options() + TGridOptions{goRangeSelect});
    // The current cell goes to the bottom right of the new range, 4,3, while the anchor goes to
    // 2,2.
    G->SetSelection(TGridRect{2, 2, 4, 3});
    EXPECT_EQ(G->Col(), 4);
    EXPECT_EQ(G->Row(), 3);
    Key(VK_DOWN, {VK_SHIFT});
    EXPECT_EQ(G->Selection(), (TGridRect{2, 2, 4, 4}));
}

// Four whole columns (1 to 4) and four whole rows (1 to 4) fit, which sets the page size and the
// "in view" limits below.
TEST_F(GridTest, KeysMoveTheCurrentCell)
{
    TProbeGrid* G = NewGrid(10, 30);
    G->SetOptions(G->Options() + TGridOptions{goTabs});
    G->SetFocus();
    Pump();
    struct TCase {
        const char* Name;
        int Key;
        std::vector<int> Held;
        TGridCoord From;
        TGridCoord To;
    };
    // Each case is the key, the keys held, the starting cell and the expected cell; Page Down goes
    // from row 2 to row 6 because a page is the four visible rows.
    const std::vector<TCase> Cases = {
        {"Down", VK_DOWN, {}, {2, 2}, {2, 3}},
        {"Up stops below the fixed row", VK_UP, {}, {2, 1}, {2, 1}},
        {"Left stops right of the fixed column", VK_LEFT, {}, {1, 3}, {1, 3}},
        {"Right stops at the last column", VK_RIGHT, {}, {9, 3}, {9, 3}},
        {"Page Down moves a page of rows", VK_NEXT, {}, {2, 2}, {2, 6}},
        {"Page Up stops at the first row", VK_PRIOR, {}, {2, 3}, {2, 1}},
        {"Home goes to the first column", VK_HOME, {}, {5, 4}, {1, 4}},
        {"End goes to the last column", VK_END, {}, {5, 4}, {9, 4}},
        {"Ctrl+Home goes to the first cell", VK_HOME, {VK_CONTROL}, {5, 4}, {1, 1}},
        {"Ctrl+End goes to the last cell", VK_END, {VK_CONTROL}, {5, 4}, {9, 29}},
        {"Ctrl+Left goes to the first column in view", VK_LEFT, {VK_CONTROL}, {3, 3}, {1, 3}},
        {"Ctrl+Right goes to the last column in view", VK_RIGHT, {VK_CONTROL}, {2, 3}, {4, 3}},
        {"Ctrl+Page Down goes to the last row in view", VK_NEXT, {VK_CONTROL}, {2, 2}, {2, 4}},
        {"Ctrl+Page Up goes to the first row in view", VK_PRIOR, {VK_CONTROL}, {2, 4}, {2, 1}},
        {"Ctrl+Up at the top leaves the cell", VK_UP, {VK_CONTROL}, {2, 3}, {2, 3}},
        {"Tab goes right", VK_TAB, {}, {3, 3}, {4, 3}},
        {"Tab wraps to the next row", VK_TAB, {}, {9, 3}, {1, 4}},
        {"Shift+Tab wraps to the row before", VK_TAB, {VK_SHIFT}, {1, 4}, {9, 3}},
    };
    for (const TCase& C : Cases) {
        // Each case starts with the view scrolled back to 1,1 so "in view" always means columns
        // and rows 1 to 4.
        G->SetCol(C.From.X);
        G->SetRow(C.From.Y);
        G->SetLeftCol(1);
        G->SetTopRow(1);
        Key(C.Key, C.Held);
        EXPECT_EQ(G->Col(), C.To.X) << C.Name;
        EXPECT_EQ(G->Row(), C.To.Y) << C.Name;
        // The current cell is in view.
        EXPECT_FALSE(IsRectEmpty(G->CellRect(G->Col(), G->Row()))) << C.Name;
    }
    // Columns that are no tab stops are passed over.
    G->SetTabStops(2, false);
    G->SetTabStops(3, false);
    G->SetCol(1);
    Key(VK_TAB);
    EXPECT_EQ(G->Col(), 4);
    Key(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(G->Col(), 1);
    // A column past the count reads as a tab stop by default.
    EXPECT_TRUE(G->TabStops(50));
    // Without goTabs, Tab leaves the grid's cells alone.
    G->SetOptions(G->Options() - TGridOptions{goTabs});
    G->SetCol(3);
    Key(VK_TAB);
    EXPECT_EQ(G->Col(), 3);
}

TEST_F(GridTest, TheWheelMovesTheCurrentRow)
{
    TProbeGrid* G = NewGrid(5, 30);
    G->SetFocus();
    Pump();
    for (int I = 0; I < 6; ++I)
        InjectMouseWheel(G->Handle(), -120, 100, 50);
    Pump();
    EXPECT_EQ(G->Row(), 7);
    EXPECT_GT(G->TopRow(), 1) << "the row is scrolled into view";
    for (int I = 0; I < 10; ++I)
        InjectMouseWheel(G->Handle(), 120, 100, 50);
    Pump();
    // Ten notches up would pass the top, but the row stops at 1, the first row below the fixed
    // one.
    EXPECT_EQ(G->Row(), 1);
}

TEST_F(GridTest, CtrlUpAndDownScrollKeepingTheCellInView)
{
    TProbeGrid* G = NewGrid(5, 30);
    G->SetFocus();
    Pump();
    // Four Ctrl+Down moves scroll the top row from 1 to 5; row 3 would leave the view, so it is
    // moved to the new top.
    G->SetRow(3);
    for (int I = 0; I < 4; ++I)
        Key(VK_DOWN, {VK_CONTROL});
    EXPECT_EQ(G->TopRow(), 5);
    EXPECT_EQ(G->Row(), 5) << "carried along at the top";
    // Ctrl+Up scrolls to top row 4; row 5 is still visible (rows 4 to 7), so the current row
    // stays.
    Key(VK_UP, {VK_CONTROL});
    EXPECT_EQ(G->TopRow(), 4);
    EXPECT_EQ(G->Row(), 5);
}

TEST_F(GridTest, RowSelectMovesWholeRows)
{
    TProbeGrid* G = NewGrid(12, 30);
    G->SetOptions(G->Options() + TGridOptions{goRowSelect});
    G->SetFocus();
    Pump();
    Key(VK_DOWN);
    // With goRowSelect the selection covers every non-fixed column of the row, 1 to 11.
    EXPECT_EQ(G->Selection(), (TGridRect{1, 2, 11, 2}));
    Key(VK_RIGHT);
    // Left and Right scroll the columns instead of moving the current column.
    EXPECT_EQ(G->LeftCol(), 2) << "Right scrolls";
    EXPECT_EQ(G->Col(), 1);
    Key(VK_END);
    EXPECT_EQ(G->Row(), 29);
    Key(VK_HOME);
    EXPECT_EQ(G->Row(), 1);
    Key(VK_DOWN, {VK_SHIFT});
    EXPECT_EQ(G->Selection(), (TGridRect{1, 1, 11, 2}));
}

// OnClick fires once per change of the current cell, whether by key, click or code, and not for a
// click that moves nothing.
TEST_F(GridTest, EachMoveOfTheCurrentCellClicksOnce)
{
    TProbeGrid* G = NewGrid();
    int Clicks = 0;
    G->OnClick = [&Clicks](TObject*) { ++Clicks; };
    G->SetFocus();
    Pump();
    Key(VK_DOWN);
    EXPECT_EQ(Clicks, 1);
    // 140, 30 is cell 2,1, a new current cell.
    Click(G, 140, 30);
    EXPECT_EQ(Clicks, 2);
    G->SetCol(3);
    EXPECT_EQ(Clicks, 3);
    Click(G, 10, 10); // a fixed cell
    EXPECT_EQ(Clicks, 3);
}

TEST_F(GridTest, SelectCellCanRefuseACell)
{
    TProbeGrid* G = NewGrid();
    G->SetFocus();
    Pump();
    // Cell 2,1 is the one to the right of the starting cell 1,1.
    G->Refused = TGridCoord{2, 1};
    Key(VK_RIGHT);
    EXPECT_EQ(G->Col(), 1);
    Click(G, 140, 30);
    EXPECT_EQ(G->Col(), 1);
    // Column 3 is accepted even though the refused column lies between, since a click goes
    // straight to its cell.
    Click(G, 200, 30);
    EXPECT_EQ(G->Col(), 3);
}

TEST_F(GridTest, DraggingSelectsAndScrollsOnTimeWhenThePointerLeaves)
{
    TProbeGrid* G = NewGrid(5, 40);
    Press(G, 70, 30, true); // cell 1,1
    // 80 falls in row 3 (75 to 99) and 140 in column 2 (130 to 194).
    MoveTo(G, 140, 80);     // cell 2,3
    EXPECT_EQ(G->Selection(), (TGridRect{1, 1, 2, 3}));
    // Below the cells: the grid scrolls a row at a time on its timer.
    MoveTo(G, 140, G->ClientHeight() + 20);
    const int Before = G->Row();
    Spend(300);
    // Thirty timer steps must advance the row by more than two, so scrolling repeats while the
    // pointer stays outside.
    EXPECT_GT(G->Row(), Before + 2);
    EXPECT_GT(G->TopRow(), 1);
    // The anchor row stays at the top while the range grows downward.
    EXPECT_EQ(G->Selection().Top, 1);
    Press(G, 140, G->ClientHeight() + 20, false);
    const int AfterRelease = G->Row();
    Spend(300);
    EXPECT_EQ(G->Row(), AfterRelease) << "no scrolling once released";
}

TEST_F(GridTest, DraggingInTheFixedCellsSizesAndMoves)
{
    struct TCase {
        const char* Name;
        TGridOption Option;
        TPoint From;
        TPoint To;
        int Width1;
        int Height1;
        std::string Call;
    };
    // Each case is the option, the drag start and end, and column 1's width, row 1's height and
    // the hook line expected afterwards.
    const std::vector<TCase> Cases = {
        {"a column's divider", goColSizing, {129, 10}, {159, 10}, 94, 24, ""},
        {"a column narrowed", goColSizing, {129, 10}, {100, 12}, 35, 24, ""},
        {"a row's divider", goRowSizing, {10, 49}, {10, 60}, 64, 35, ""},
        {"a column moved", goColMoving, {90, 10}, {230, 10}, 64, 24, "ColumnMoved 1 3"},
        {"a row moved", goRowMoving, {10, 30}, {10, 80}, 64, 24, "RowMoved 1 3"},
        {"no option, no sizing", goEditing, {129, 10}, {159, 10}, 64, 24, ""},
    };
    for (const TCase& C : Cases) {
        TProbeGrid* G = NewGrid();
        G->SetOptions(G->Options() + TGridOptions{C.Option});
        G->Calls.clear();
        Press(G, C.From.X, C.From.Y, true);
        MoveTo(G, C.To.X, C.To.Y);
        Press(G, C.To.X, C.To.Y, false);
        EXPECT_EQ(G->ColWidths(1), C.Width1) << C.Name;
        EXPECT_EQ(G->RowHeights(1), C.Height1) << C.Name;
        // An empty Call means no hook line is expected at all.
        const std::vector<std::string> Want =
            C.Call.empty() ? std::vector<std::string>{} : std::vector<std::string>{C.Call};
        EXPECT_EQ(G->Calls, Want) << C.Name;
        delete G;
    }
}

TEST_F(GridTest, ADraggedDividerShowsALineAndSizesOnRelease)
{
    TProbeGrid* G = NewGrid();
    G->SetOptions(G->Options() + TGridOptions{goColSizing});
    Pump();
    // The picture covers the whole window including its frame, so client coordinates are shifted
    // by the client origin's distance from the window's top left.
    auto Pixel = [G](int X, int Y) {
        TRasterDevice Device(G->Width(), G->Height());
        CopyWindowPicture(G->Handle(), Device, 0, 0);
        const TPoint P = G->ClientOrigin();
        TRect Frame;
        GetWindowRect(G->Handle(), Frame);
        return Device.ScanLine(P.Y - Frame.Top + Y)[P.X - Frame.Left + X];
    };
    const auto Before = Pixel(170, 60);
    Press(G, 130, 10, true); // one pixel right of the divider after column 1
    MoveTo(G, 171, 12);      // the line keeps that pixel's distance: at 170
    EXPECT_NE(Pixel(170, 60), Before) << "the line shows";
    EXPECT_EQ(G->ColWidths(1), 64) << "nothing sized before the release";
    Press(G, 171, 12, false);
    // The line ended at 170, 41 pixels right of the old divider at 129, so column 1 becomes 64 +
    // 41 = 105.
    EXPECT_EQ(G->ColWidths(1), 105);
    Pump();
    // The line is gone: what shows is what a full repaint draws.
    auto Picture = [G] {
        TRasterDevice Device(G->Width(), G->Height());
        CopyWindowPicture(G->Handle(), Device, 0, 0);
        std::vector<std::uint32_t> Pixels;
        for (int Y = 0; Y < Device.Height(); ++Y)
            Pixels.insert(Pixels.end(), Device.ScanLine(Y), Device.ScanLine(Y) + Device.Width());
        return Pixels;
    };
    const std::vector<std::uint32_t> Released = Picture();
    G->Invalidate();
    Pump();
    // A full repaint must match the picture after the release, so no trace of the line remains.
    EXPECT_TRUE(Released == Picture());
    // A release leaving the column a pixel or less wide changes nothing.
    Press(G, 170, 10, true);
    MoveTo(G, 66, 10);
    Press(G, 66, 10, false);
    EXPECT_EQ(G->ColWidths(1), 105);
    // Nothing was repainted there: the line was taken away by drawing it again.
    const std::vector<std::uint32_t> Cancelled = Picture();
    G->Invalidate();
    Pump();
    EXPECT_TRUE(Cancelled == Picture());
}

TEST_F(GridTest, DividersThatCanBeDraggedShowTheSizingShape)
{
    TProbeGrid* G = NewGrid();
    G->SetOptions(G->Options() + TGridOptions{goColSizing, goRowSizing});
    auto Shown = [] { return dynamic_cast<THeadlessDriver&>(DisplayDriver()).Pointer(); };
    struct TCase {
        const char* What;
        TPoint At;
        TCursor Shape;
    };
    const std::vector<TCase> Cases = {
        {"a column divider in the fixed row", {129, 10}, crHSplit},
        {"a row divider in the fixed column", {10, 49}, crVSplit},
        {"a fixed cell's middle", {90, 10}, crDefault},
        {"a column divider among the cells", {129, 60}, crDefault},
    };
    for (const TCase& C : Cases) {
        ::SetCursor(crNo);
        MoveTo(G, C.At.X, C.At.Y);
        // crDefault shows as the arrow.
        EXPECT_EQ(Shown(), C.Shape == crDefault ? int(crArrow) : int(C.Shape)) << C.What;
    }
    // While a divider is dragged the shape stays.
    Press(G, 129, 10, true);
    // Over ordinary cells, where no divider is, the split shape stays during the drag.
    MoveTo(G, 100, 60);
    EXPECT_EQ(Shown(), int(crHSplit));
    Press(G, 100, 60, false);
    MoveTo(G, 100, 61);
    EXPECT_EQ(Shown(), int(crArrow));
}

TEST_F(GridTest, MovingAColumnPastTheEdgeScrollsAndTheBarGoes)
{
    TProbeGrid* G = NewGrid(10, 5);
    G->SetOptions(G->Options() + TGridOptions{goColMoving});
    G->SetFocus();
    Pump();
    G->Calls.clear();
    auto Picture = [G] {
        TRasterDevice Device(G->Width(), G->Height());
        CopyWindowPicture(G->Handle(), Device, 0, 0);
        std::vector<std::uint32_t> Pixels;
        for (int Y = 0; Y < Device.Height(); ++Y)
            Pixels.insert(Pixels.end(), Device.ScanLine(Y), Device.ScanLine(Y) + Device.Width());
        return Pixels;
    };
    const std::vector<std::uint32_t> Before = Picture();
    // 90, 10 is column 1's header; 230 is over column 3.
    Press(G, 90, 10, true); // column 1's header
    MoveTo(G, 230, 10);     // over column 3
    EXPECT_TRUE(Before != Picture()) << "the landing bar shows";
    MoveTo(G, 100, 12); // back over column 1
    Press(G, 100, 12, false);
    // Dropped on its own column, the column does not move and no hook is called.
    EXPECT_TRUE(G->Calls.empty()) << "let go where it started: nothing moves";
    EXPECT_TRUE(Before == Picture()) << "the bar is gone";

    // Past the right edge each move scrolls a column once the last whole one is reached.
    Spend(1000); // no double click
    Press(G, 90, 10, true);
    for (int I = 0; I < 4; ++I)
        MoveTo(G, G->ClientWidth() - 1 - I % 2, 10);
    Press(G, G->ClientWidth() - 1, 10, false);
    EXPECT_GT(G->LeftCol(), 1);
    // It lands on the last whole column in view.
    ASSERT_FALSE(G->Calls.empty());
    // The first scroll takes the view one column right, from LeftCol 1 to 2.
    EXPECT_EQ(G->Calls[0], "TopLeftChanged 2 1");
    EXPECT_EQ(G->Calls.back(),
              "ColumnMoved 1 " + std::to_string(G->LeftCol() + G->VisibleColCount() - 1));
    const std::vector<std::uint32_t> Moved = Picture();
    G->Invalidate();
    Pump();
    EXPECT_TRUE(Moved == Picture()) << "no bar left behind";
}

TEST_F(GridTest, MovingAndDeletingCarryTheSizes)
{
    TProbeGrid* G = NewGrid();
    G->SetColWidths(1, 11);
    G->SetRowHeights(1, 13);
    // Moving column 1 to 3 carries its width 11 along; the column now at 1 has the default 64.
    G->MoveColumn(1, 3);
    G->MoveRow(1, 4);
    EXPECT_EQ(G->ColWidths(3), 11);
    EXPECT_EQ(G->ColWidths(1), 64);
    EXPECT_EQ(G->RowHeights(4), 13);
    // The former column 4, 64 wide, is now column 3.
    G->DeleteColumn(3);
    EXPECT_EQ(G->ColCount(), 4);
    EXPECT_EQ(G->ColWidths(3), 64);
    // Row 4, 13 high after the move, becomes row 3 once row 1 is gone.
    G->DeleteRow(1);
    EXPECT_EQ(G->RowCount(), 4);
    EXPECT_EQ(G->RowHeights(3), 13);
    // Deletion shows as a move of the item to the end followed by a count change: column 3 to 4
    // then SizeChanged 5 5, row 1 to 4 then SizeChanged 4 5.
    EXPECT_EQ(G->Calls,
              (std::vector<std::string>{"ColumnMoved 1 3", "RowMoved 1 4", "ColumnMoved 3 4",
                                        "SizeChanged 5 5", "RowMoved 1 4", "SizeChanged 4 5"}));
}

TEST_F(GridTest, ScrollBarsRunOnTheThumbScale)
{
    TProbeGrid* G = NewGrid(5, 101);
    G->SetScrollBars(ssVertical);
    Pump();
    int Min = -1;
    int Max = -1;
    GetScrollRange(G->Handle(), SB_VERT, Min, Max);
    EXPECT_EQ(Min, 0);
    // With 101 rows the bar still runs 0 to 127; positions are scaled onto the rows.
    EXPECT_EQ(Max, 127);
    const int Rows = G->VisibleRowCount();
    // The highest top row that still shows the last row at the bottom.
    const int MaxTop = 101 - Rows;
    struct TCase {
        int Code;
        int Pos;
        int Top;
        int Thumb;
    };
    // Each case is the scroll code, the thumb position in the high word, the top row expected and
    // the thumb expected, -1 meaning not checked.
    const std::vector<TCase> Cases = {
        {SB_THUMBPOSITION, 127, MaxTop, 127},
        {SB_THUMBPOSITION, 0, 1, 0},
        {SB_THUMBPOSITION, 64, 1 + (64 * (MaxTop - 1) + 63) / 127, -1},
        {SB_TOP, 0, 1, 0},
        {SB_LINEDOWN, 0, 2, -1},
        {SB_PAGEDOWN, 0, 2 + Rows, -1},
        {SB_BOTTOM, 0, MaxTop, 127},
        // A thumb being dragged moves nothing without goThumbTracking.
        {SB_THUMBTRACK, 0, MaxTop, 127},
    };
    for (const TCase& C : Cases) {
        // The thumb position goes in the high word of WPARAM, the code in the low word.
        G->Perform(WM_VSCROLL, WPARAM(C.Code | (C.Pos << 16)), 0);
        EXPECT_EQ(G->TopRow(), C.Top) << "code " << C.Code << " at " << C.Pos;
        if (C.Thumb >= 0) {
            EXPECT_EQ(GetScrollPos(G->Handle(), SB_VERT), C.Thumb) << "code " << C.Code;
        }
    }
    G->SetOptions(G->Options() + TGridOptions{goThumbTracking});
    // With thumb tracking, a drag position of 0 moves straight to the top.
    G->Perform(WM_VSCROLL, WPARAM(SB_THUMBTRACK), 0);
    EXPECT_EQ(G->TopRow(), 1);
    // The top row set in code puts the thumb proportionally.
    G->SetTopRow(1 + (MaxTop - 1) / 2);
    EXPECT_NEAR(GetScrollPos(G->Handle(), SB_VERT), 64, 1);
    // The line-down case above scrolled from row 1 to 2, which must have reached the hook.
    EXPECT_NE(std::find(G->Calls.begin(), G->Calls.end(), "TopLeftChanged 1 2"), G->Calls.end());
}

TEST_F(GridTest, ABarTheGridDoesNotShowIsLeftToADescendant)
{
    TProbeGrid* G = NewGrid(5, 101);
    G->SetScrollBars(ssHorizontal);
    Pump();
    TScrollInfo Info;
    Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    Info.nMin = 0;
    Info.nMax = 4;
    Info.nPos = 2;
    // A vertical range and position set from outside the grid, which shows only the horizontal
    // bar.
    SetScrollInfo(G->Handle(), SB_VERT, Info, true);
    // Counts and sizes change the grid's own bars, not the vertical one it leaves alone.
    G->SetRowCount(300);
    G->SetColCount(40);
    G->SetBounds(0, 0, 300, 120);
    Pump();
    int Min = -1;
    int Max = -1;
    GetScrollRange(G->Handle(), SB_VERT, Min, Max);
    // After count and size changes the outside values 4 and 2 are still there.
    EXPECT_EQ(Max, 4);
    EXPECT_EQ(GetScrollPos(G->Handle(), SB_VERT), 2);
    GetScrollRange(G->Handle(), SB_HORZ, Min, Max);
    // 40 columns put the grid's own bar on the 0 to 127 scale.
    EXPECT_EQ(Max, 127);
}

TEST_F(GridTest, OnlyInvalidCellsArePainted)
{
    // Row 5 and column 5 show their first pixel.
    TProbeGrid* G = NewGrid(8, 8);
    // Sorted so the comparison ignores the order in which cells were drawn.
    auto Cells = [G] {
        std::vector<std::pair<int, int>> Out;
        for (const TDrawnCell& D : G->Drawn)
            Out.emplace_back(D.Col, D.Row);
        std::sort(Out.begin(), Out.end());
        return Out;
    };
    using TCells = std::vector<std::pair<int, int>>;
    struct TCase {
        const char* Name;
        std::function<void()> Act;
        TCells Want;
    };
    // The cases run in order on one grid, so each starts from the scroll position the previous one
    // left.
    const std::vector<TCase> Cases = {
        {"one cell", [G] { G->InvalidateCell(2, 3); }, TCells{{2, 3}}},
        {"the old and new current cell", [G] { G->SetCol(2); }, TCells{{1, 1}, {2, 1}}},
        {"a column", [G] { G->InvalidateCol(3); },
         TCells{{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}},
        {"a row", [G] { G->InvalidateRow(0); },
         TCells{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        {"a cell out of view", [G] { G->InvalidateCell(7, 7); }, TCells{}},
        // The rows stay where they were drawn; only the strip coming into view is painted.
        {"scrolled down a row", [G] { G->SetTopRow(2); },
         TCells{{0, 5},
                {0, 6},
                {1, 5},
                {1, 6},
                {2, 5},
                {2, 6},
                {3, 5},
                {3, 6},
                {4, 5},
                {4, 6},
                {5, 5},
                {5, 6}}},
        {"scrolled right a column", [G] { G->SetLeftCol(2); },
         TCells{{5, 0},
                {5, 2},
                {5, 3},
                {5, 4},
                {5, 5},
                {5, 6},
                {6, 0},
                {6, 2},
                {6, 3},
                {6, 4},
                {6, 5},
                {6, 6}}},
    };
    for (const TCase& C : Cases) {
        // Pumps first so painting left over from the previous case is not counted.
        Pump();
        G->Drawn.clear();
        C.Act();
        Pump();
        EXPECT_EQ(Cells(), C.Want) << C.Name;
    }
}

TEST_F(GridTest, CellsAreDrawnWithTheirStates)
{
    TProbeGrid* G = NewGrid(5, 5);
    // Setting the range makes its bottom right, 2,1, the current cell.
    G->SetSelection(TGridRect{1, 1, 2, 1});
    G->SetFocus();
    Pump();
    G->Drawn.clear();
    G->Invalidate();
    Pump();
    auto StateOf = [G](int Col, int Row) {
        for (const TDrawnCell& D : G->Drawn)
            if (D.Col == Col && D.Row == Row)
                return D.State;
        ADD_FAILURE() << "cell " << Col << "," << Row << " not drawn";
        // Returns an empty state after reporting, so the comparison still runs.
        return TGridDrawState{};
    };
    EXPECT_EQ(StateOf(0, 0), (TGridDrawState{gdFixed}));
    EXPECT_EQ(StateOf(2, 0), (TGridDrawState{gdFixed}));
    EXPECT_EQ(StateOf(1, 1), (TGridDrawState{gdSelected}));
    // Only the current cell gets gdFocused, on top of gdSelected.
    EXPECT_EQ(StateOf(2, 1), (TGridDrawState{gdSelected, gdFocused}));
    EXPECT_EQ(StateOf(3, 3), (TGridDrawState{}));
}

TEST_F(GridTest, BadInputRaises)
{
    TProbeGrid* G = NewGrid();
    struct TCase {
        const char* Name;
        std::function<void()> Act;
        std::string Message;
    };
    // Messages compared exactly; each case's exception must be EInvalidGridOperation or the test
    // fails.
    const std::string Index = "Grid index out of range";
    const std::string TooLarge = "Grid too large for operation";
    const std::vector<TCase> Cases = {
        {"a negative column count", [G] { G->SetColCount(-1); }, Index},
        {"a negative row count", [G] { G->SetRowCount(-3); }, Index},
        {"negative fixed columns", [G] { G->SetFixedCols(-1); }, Index},
        {"fixed columns as many as columns", [G] { G->SetFixedCols(5); },
         "Fixed column count must be less than column count"},
        {"fixed rows past the rows", [G] { G->SetFixedRows(9); },
         "Fixed row count must be less than row count"},
        {"a negative column width index", [G] { (void)G->ColWidths(-1); }, Index},
        {"a width past the columns", [G] { G->SetColWidths(5, 10); }, Index},
        {"a negative row", [G] { G->SetRow(-1); }, Index},
        {"a column past the count", [G] { G->SetCol(5); }, Index},
        {"a selection outside",
         [G] {
             G->SetSelection(TGridRect{1, 1, 9, 1});
         },
         Index},
        {"rows too many to measure", [G] { G->SetRowCount(INT_MAX / 2); }, TooLarge},
        {"columns too wide to measure", [G] { G->SetDefaultColWidth(INT_MAX / 4); }, TooLarge},
        {"one column too wide", [G] { G->SetColWidths(2, INT_MAX - 10); }, TooLarge},
    };
    for (const TCase& C : Cases) {
        try {
            C.Act();
            ADD_FAILURE() << C.Name << ": nothing raised";
        } catch (const EInvalidGridOperation& E) {
            EXPECT_EQ(E.Message(), C.Message) << C.Name;
        }
        // The grid is as it was.
        EXPECT_EQ(G->ColCount(), 5) << C.Name;
        EXPECT_EQ(G->RowCount(), 5) << C.Name;
        EXPECT_EQ(G->ColWidths(2), 64) << C.Name;
        EXPECT_EQ(G->DefaultColWidth(), 64) << C.Name;
    }
}

} // namespace
