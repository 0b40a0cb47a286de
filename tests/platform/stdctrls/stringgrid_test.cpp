// The string grid's cells, kept beyond the counts, its rows and columns as string lists and
// moved with the columns and rows; the draw grid's events; both grids' look.
#include "tests/platform/stdctrls/listboxtest.h"

#include "platform/stdctrls/grids.h"

#include <functional>
#include <set>
#include <utility>

namespace {

using StringGridTest = ListTest;

// The using-declarations sit in the public section, so the tests can call DeleteRow, MoveColumn,
// MoveRow and PermuteRowCells on the grid directly.
class TMovableGrid : public TStringGrid {
public:
    explicit TMovableGrid(TComponent* AOwner) : TStringGrid(AOwner) {}
    using TCustomGrid::DeleteRow;
    using TCustomGrid::MoveColumn;
    using TCustomGrid::MoveRow;
    using TStringGrid::PermuteRowCells;
};

// The counts can shrink to 1 by 1 and grow to 20 by 20 without losing cells written beyond them,
// and those cells show again unchanged. Reading far outside the counts gives empty text or null
// rather than an error; only negative indexes throw.
TEST_F(StringGridTest, CellsOutsideTheCountsAreKept)
{
    auto* G = Place<TStringGrid>(0, 0, 200, 100);
    TObject Tag;
    G->SetCells(4, 4, "corner");
    G->SetObjects(4, 4, &Tag);
    G->SetCells(9, 2, "past the columns");
    struct TCase {
        const char* Name;
        int Cols;
        int Rows;
    };
    // The steps shrink first, so the written cells lie outside the counts, and then grow, so they
    // come back inside.
    const std::vector<TCase> Steps = {
        {"shrunk", 2, 2}, {"shrunk to one", 1, 1}, {"grown again", 5, 5}, {"grown far", 20, 20}};
    // Each step is checked after both counts change, so every check sees the grid in its final
    // shape for that step.
    for (const TCase& S : Steps) {
        G->SetColCount(S.Cols);
        G->SetRowCount(S.Rows);
        EXPECT_EQ(G->Cells(4, 4), "corner") << S.Name;
        EXPECT_EQ(G->Objects(4, 4), &Tag) << S.Name;
        EXPECT_EQ(G->Cells(9, 2), "past the columns") << S.Name;
        EXPECT_EQ(G->Cells(1000, 1000), "") << S.Name;
        EXPECT_EQ(G->Objects(3, 3), nullptr) << S.Name;
    }
    EXPECT_THROW(G->SetCells(-1, 0, "x"), EInvalidGridOperation);
    EXPECT_THROW((void)G->Cells(0, -1), EInvalidGridOperation);
}

// Rows and Cols return lists that read and write the grid's cells in place, with one entry for
// each column or row.
TEST_F(StringGridTest, RowsAndColsAreListsOverTheCells)
{
    auto* G = Place<TStringGrid>(0, 0, 200, 100);
    G->SetColCount(3);
    G->SetRowCount(4);
    TStrings* Row = G->Rows(1);
    EXPECT_EQ(Row->Count(), 3);
    Row->Put(0, "a");
    // After Put fills index 0, Add puts b at 1 and c at 2, and it returns -1 once all three
    // columns of the row hold text.
    EXPECT_EQ(Row->Add("b"), 1);
    EXPECT_EQ(Row->Add("c"), 2);
    EXPECT_EQ(Row->Add("d"), -1) << "the row is full";
    EXPECT_EQ(G->Cells(1, 1), "b");
    // The column list has four entries, one per row, and entry 1 is the cell at column 2, row 1
    // that the row list wrote.
    TStrings* Col = G->Cols(2);
    EXPECT_EQ(Col->Count(), 4);
    EXPECT_EQ(Col->Get(1), "c");
    TStringList Values;
    Values.Add("x");
    Values.Add("y");
    // Only two values go into the four-row column: rows 0 and 1 take x and y, and row 2 stays
    // empty.
    G->SetCols(0, &Values);
    EXPECT_EQ(G->Cells(0, 0), "x");
    EXPECT_EQ(G->Cells(0, 1), "y");
    EXPECT_EQ(G->Cells(0, 2), "");
    // Clear empties the row's cells but keeps its length, while Delete and Insert would change the
    // length, so both throw.
    Row->Clear();
    EXPECT_EQ(G->Cells(1, 1), "");
    EXPECT_EQ(G->Cells(2, 1), "");
    EXPECT_THROW(Row->Delete(0), EInvalidGridOperation);
    EXPECT_THROW(Row->Insert(0, "z"), EInvalidGridOperation);
}

TEST_F(StringGridTest, MovingColumnsAndRowsCarriesTheCells)
{
    auto* G = Place<TMovableGrid>(0, 0, 200, 100);
    std::vector<std::string> Moves;
    // The handlers record every move in call order, so the final check also covers the order of
    // the events.
    G->OnColumnMoved = [&Moves](TObject*, int From, int To) {
        Moves.push_back("col " + std::to_string(From) + ">" + std::to_string(To));
    };
    G->OnRowMoved = [&Moves](TObject*, int From, int To) {
        Moves.push_back("row " + std::to_string(From) + ">" + std::to_string(To));
    };
    for (int C = 0; C < 5; ++C)
        G->SetCells(C, 1, std::string(1, char('a' + C)));
    G->SetCells(1, 3, "only in row 3");
    // Moving column 1 to 3 turns row 1 from a b c d e into a c d b e, and the row-3 text moves
    // from column 1 to column 3.
    G->MoveColumn(1, 3);
    EXPECT_EQ(G->Rows(1)->Text(), "a\r\nc\r\nd\r\nb\r\ne\r\n");
    EXPECT_EQ(G->Cells(3, 3), "only in row 3");
    // Row 3 moves to index 1 and the old row 1 shifts down to 2, so column 3 of row 2 now holds b.
    G->MoveRow(3, 1);
    EXPECT_EQ(G->Cells(3, 1), "only in row 3");
    EXPECT_EQ(G->Cells(3, 2), "b");
    // Deleting row 1 brings the count from 5 to 4 and lifts old row 2 into row 1. It is reported
    // as a move of row 1 to 4, the last index before the count shrank.
    G->DeleteRow(1);
    EXPECT_EQ(G->RowCount(), 4);
    EXPECT_EQ(G->Cells(3, 1), "b");
    EXPECT_EQ(Moves, (std::vector<std::string>{"col 1>3", "row 3>1", "row 1>4"}));
}

TEST_F(StringGridTest, PermutingRowsMovesOnlyTheNamedCells)
{
    TObject Tags[4];
    // Rows 1 to 3 each get their own tag, so the object checks show which old row a cell came
    // from.
    const auto Fill = [&Tags](TMovableGrid* G) {
        // Rows 1 to 4 of three columns, plus a cell past them in row 2 and a row 4 that
        // stores nothing but its first cell.
        for (int R = 1; R <= 3; ++R)
            for (int C = 0; C < 3; ++C) {
                G->SetCells(C, R, std::string(1, char('a' + R - 1)) + std::to_string(C));
                G->SetObjects(C, R, &Tags[R - 1]);
            }
        G->SetCells(0, 4, "d0");
        G->SetCells(6, 2, "beyond");
    };
    // Gives a column's rows 1 to 4 joined by commas; an empty cell leaves nothing between its
    // commas.
    const auto Texts = [](TMovableGrid* G, int C) {
        std::string Out;
        for (int R = 1; R <= 4; ++R)
            Out += (R > 1 ? "," : "") + G->Cells(C, R);
        return Out;
    };
    // Entry i names the old row, counted from the first row, that new row 1+i takes. So new row 1
    // takes old row 4 (d0), row 2 takes row 3, row 3 takes row 1, and row 4 takes row 2.
    const std::vector<int> Order = {3, 2, 0, 1};
    struct TCase {
        const char* Name;
        int FromCol, ToCol;
        bool Texts, Objects;
        std::string Col0, Col1;
        TObject* Row1Object0;
        TObject* Row1Object1;
    };
    // The column range is inclusive, and the two flags choose whether texts, objects or both move.
    // In "columns 1 to 2" column 0 keeps a0..d0, while column 1's row 1 takes old row 4's empty
    // text and null object.
    const std::vector<TCase> Cases = {
        {"whole rows", 0, 2, true, true, "d0,c0,a0,b0", ",c1,a1,b1", nullptr, nullptr},
        {"texts of column 1", 1, 1, true, false, "a0,b0,c0,d0", ",c1,a1,b1", &Tags[0], &Tags[0]},
        {"objects of column 0", 0, 0, false, true, "a0,b0,c0,d0", "a1,b1,c1,", nullptr, &Tags[0]},
        {"columns 1 to 2", 1, 2, true, true, "a0,b0,c0,d0", ",c1,a1,b1", &Tags[0], nullptr},
    };
    for (const TCase& Case : Cases) {
        // Each case uses a new grid, so no permutation carries over into the next case.
        auto* G = Place<TMovableGrid>(0, 0, 200, 100);
        G->SetColCount(3);
        G->SetRowCount(5);
        Fill(G);
        G->PermuteRowCells(1, Order, Case.FromCol, Case.ToCol, Case.Texts, Case.Objects);
        EXPECT_EQ(Texts(G, 0), Case.Col0) << Case.Name;
        EXPECT_EQ(Texts(G, 1), Case.Col1) << Case.Name;
        EXPECT_EQ(G->Objects(0, 1), Case.Row1Object0) << Case.Name;
        EXPECT_EQ(G->Objects(1, 1), Case.Row1Object1) << Case.Name;
        // Column 6 lies beyond ToCol: its cell in row 2 stays put, and nothing is copied into row
        // 1.
        EXPECT_EQ(G->Cells(6, 2), "beyond") << Case.Name << ": cells past ToCol stay";
        EXPECT_EQ(G->Cells(6, 1), "") << Case.Name;
    }
}

TEST_F(StringGridTest, ContentVersionMovesWithEveryChangeOfTheCells)
{
    auto* G = Place<TMovableGrid>(0, 0, 200, 100);
    auto* Other = Place<TMovableGrid>(0, 100, 200, 100);
    // Two new grids already differ, so a version is never shared between grids.
    EXPECT_NE(G->ContentVersion(), Other->ContentVersion());
    G->SetColCount(3);
    G->SetRowCount(4);
    G->SetCells(1, 1, "b");
    G->SetCells(1, 2, "c");
    TObject Tag;
    // Every change must give a version not seen before, even one that writes the same text again,
    // as the set insertion checks.
    const std::vector<std::pair<const char*, std::function<void()>>> Changes = {
        {"a cell written", [&] { G->SetCells(0, 1, "a"); }},
        {"the same text again", [&] { G->SetCells(0, 1, "a"); }},
        {"an object set", [&] { G->SetObjects(0, 1, &Tag); }},
        {"a row as a list", [&] { G->Rows(2)->Put(0, "x"); }},
        {"a column cleared", [&] { G->Cols(1)->Clear(); }},
        {"rows counted again", [&] { G->SetRowCount(6); }},
        {"columns counted again", [&] { G->SetColCount(2); }},
        {"a row moved", [&] { G->MoveRow(1, 3); }},
        {"a column moved", [&] { G->MoveColumn(0, 1); }},
        {"rows permuted",
         [&] {
             // Swaps rows 1 and 2 in columns 0 and 1, moving texts only.
             G->PermuteRowCells(1, {1, 0}, 0, 1, true, false);
         }},
        {"a row deleted", [&] { G->DeleteRow(2); }},
    };
    const std::uint64_t OtherVersion = Other->ContentVersion();
    std::set<std::uint64_t> Seen = {G->ContentVersion(), OtherVersion};
    for (const auto& [Name, Change] : Changes) {
        Change();
        EXPECT_TRUE(Seen.insert(G->ContentVersion()).second) << Name;
    }
    // Reading, painting and scrolling leave it.
    const std::uint64_t Kept = G->ContentVersion();
    (void)G->Cells(0, 1);
    (void)G->CellText(5, 5);
    (void)G->Rows(1)->Get(0);
    // Scrolling and repainting are not content changes, so they must leave the version alone.
    G->SetTopRow(2);
    G->Repaint();
    EXPECT_EQ(G->ContentVersion(), Kept);
    EXPECT_EQ(Other->ContentVersion(), OtherVersion) << "another grid's changes are not its own";
}

TEST_F(StringGridTest, DrawGridAsksItsEvents)
{
    auto* G = Place<TDrawGrid>(0, 0, 330, 130);
    std::vector<std::string> Log;
    // The handler refuses column 3, so SetCol(3) is asked for but the current column stays 2. Both
    // requests are logged with row 1, the current row.
    G->OnSelectCell = [&Log](TObject*, int C, int R, bool& CanSelect) {
        Log.push_back("select " + std::to_string(C) + "," + std::to_string(R));
        CanSelect = C != 3;
    };
    G->OnTopLeftChanged = [&Log, G](TObject*) {
        Log.push_back("top left " + std::to_string(G->LeftCol()));
    };
    int Drawn = 0;
    G->OnDrawCell = [&Drawn](TObject*, int, int, TRect, TGridDrawState) { ++Drawn; };
    G->SetColCount(20);
    Pump();
    // A first paint of 20 columns must call OnDrawCell for more than 20 cells.
    EXPECT_GT(Drawn, 20);
    G->SetCol(2);
    G->SetCol(3);
    EXPECT_EQ(G->Col(), 2);
    G->SetLeftCol(5);
    EXPECT_EQ(Log, (std::vector<std::string>{"select 2,1", "select 3,1", "top left 5"}));
}

// What scrolling keeps on screen is what a full repaint would draw.
TEST_F(StringGridTest, ScrollingLooksLikeRepainting)
{
    // Each cell shows R*100+C (row 12, column 3 shows 1203), so a cell drawn in the wrong place
    // changes the picture. The narrow column 3 makes column widths uneven.
    auto* G = Place<TStringGrid>(10, 10, 260, 150);
    G->SetColCount(12);
    G->SetRowCount(40);
    G->SetColWidths(3, 20);
    for (int R = 0; R < 40; ++R)
        for (int C = 0; C < 12; ++C)
            G->SetCells(C, R, std::to_string(R * 100 + C));
    // The key steps act on the grid because it holds the focus.
    G->SetFocus();
    Pump();
    // Reads the window's pixels row by row into one vector, so two pictures can be compared with
    // ==.
    auto Picture = [G] {
        TRasterDevice Device(G->Width(), G->Height());
        CopyWindowPicture(G->Handle(), Device, 0, 0);
        std::vector<std::uint32_t> Pixels;
        for (int Y = 0; Y < Device.Height(); ++Y)
            for (int X = 0; X < Device.Width(); ++X)
                Pixels.push_back(Device.ScanLine(Y)[X]);
        return Pixels;
    };
    const std::vector<std::function<void()>> Steps = {
        [G] { G->SetTopRow(2); },
        [G] { G->SetTopRow(5); },
        [G] { G->SetTopRow(4); },
        [G] { G->SetLeftCol(2); },
        [G] { G->SetLeftCol(4); },
        [G] { G->SetLeftCol(3); },
        [G] { G->SetTopRow(30); },
        // The current cell moved past the view's edge: cells invalid before the scroll move
        // with it.
        [G] {
            // The current row moves below the view after the scroll to row 1, so cells invalidated
            // before the scroll must move along with it.
            G->SetTopRow(1);
            G->SetRow(4);
        },
        [] {
            for (int I = 0; I < 3; ++I)
                Key(VK_DOWN);
        },
        [] {
            for (int I = 0; I < 4; ++I)
                Key(VK_RIGHT, {VK_SHIFT});
        },
        [] { Key(VK_UP, {VK_CONTROL}); },
    };
    // Each step's picture is taken after its scroll, then again after a full invalidate and
    // repaint. Any difference means the scroll left stale pixels.
    for (std::size_t I = 0; I < Steps.size(); ++I) {
        Steps[I]();
        Pump();
        const std::vector<std::uint32_t> Scrolled = Picture();
        G->Invalidate();
        Pump();
        EXPECT_TRUE(Scrolled == Picture()) << "step " << I;
    }
}

// A string grid and a draw grid with a selection, scrolled, in the classic look.
TEST_F(StringGridTest, LooksLikeTheGoldenPictures)
{
    // Row 0 shows letters, column 0 shows row numbers, and the other cells show R*10+C; row 3,
    // column 2 shows 32.
    auto* S = Place<TStringGrid>(10, 10, 260, 120);
    S->SetColCount(6);
    S->SetRowCount(8);
    S->SetColWidths(0, 30);
    for (int R = 0; R < 8; ++R)
        for (int C = 0; C < 6; ++C)
            S->SetCells(C, R,
                        R == 0   ? std::string(1, char('A' + C))
                        : C == 0 ? std::to_string(R)
                                 : std::to_string(R * 10 + C));
    S->SetSelection(TGridRect{1, 2, 2, 3});
    S->SetFocus();

    auto* D = Place<TDrawGrid>(10, 140, 260, 120);
    // With whole rows selected and no fixed columns, the chosen row 3 is highlighted across the
    // grid's full width.
    D->SetOptions(D->Options() + TGridOptions{goRowSelect});
    D->SetFixedCols(0);
    D->SetRowCount(12);
    D->SetRow(3);
    D->SetTopRow(2);
    // Fixed cells are skipped, and an ellipse 6 pixels inside the cell is drawn only where (C+R)
    // is a multiple of 3, as at (0,3) or (1,2). It is yellow in selected cells and teal in others.
    D->OnDrawCell = [D](TObject*, int C, int R, TRect Rect, TGridDrawState State) {
        if (State.Contains(gdFixed) || (C + R) % 3 != 0)
            return;
        TCanvas* Canvas = D->Canvas();
        Canvas->Brush()->SetColor(State.Contains(gdSelected) ? clYellow : clTeal);
        InflateRect(Rect, -6, -6);
        Canvas->Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    };
    Pump();
    // Each grid's window is copied on its own and compared with its own golden picture.
    for (const auto& [Grid, Name] : std::vector<std::pair<TWinControl*, std::string>>{
             {S, "stringgrid.png"}, {D, "drawgrid.png"}}) {
        TRasterDevice Device(Grid->Width(), Grid->Height());
        CopyWindowPicture(Grid->Handle(), Device, 0, 0);
        ExpectMatchesGolden(Device, Name);
    }
}

} // namespace
