// The grid's mouse: header clicks that sort (or do not), links that select a cell or open a
// web page, cursor kinds and whole-column selection, double and right clicks, sizing vetoes.
#include "tests/controls/grid/interactionfixture.h"

#include "controls/grid/advgrideditors.h"
#include "platform/stdctrls/inplaceedit.h"

#include "platform/ui/shellopen.h"

namespace {

// Two clicks on one spot would be a double-click; the header clicks alternate their points.
TPoint Beside(TPoint P, int Nth)
{
    // Even calls step 12 pixels left of P and odd calls 12 pixels right, so clicks 0, 1 and 2 land
    // at X-12, X+12 and X-12 and no two clicks in a row share a point.
    return TPoint{P.X + (Nth % 2 == 0 ? -12 : 12), P.Y};
}

// One header-click scenario; Column is both the clicked column and the one OnClickSort must
// report.
struct THeaderCase {
    std::string Name;
    int Rows;
    bool SortShow;
    bool SortFixedCols;
    int Column;
    int Clicks;
    std::vector<TSortDirection> Directions; // after each click that sorted
};

TEST_F(GridInteraction, HeaderClicksSortAscendingThenDescendingWhereSortingApplies)
{
    // From the cases: grids of six and three rows sort, two rows never do, and SortShow off or a
    // fixed column without SortFixedCols keeps the click from sorting.
    const std::vector<THeaderCase> Cases = {
        {"two clicks", 6, true, false, 2, 2, {sdAscending, sdDescending}},
        {"three rows", 3, true, false, 3, 1, {sdAscending}},
        {"two rows never sort", 2, true, false, 2, 2, {}},
        {"no SortShow", 6, false, false, 2, 1, {}},
        {"fixed column", 6, true, false, 0, 1, {}},
        {"fixed column with SortFixedCols", 6, true, true, 0, 1, {sdAscending}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Grid->SetRowCount(Case.Rows);
        Grid->SetSortShow(Case.SortShow);
        Grid->SetSortFixedCols(Case.SortFixedCols);
        // Each case starts with column 1 as the sort column, so the clicked column is a different
        // one, and the first sort seen in every case is ascending.
        Grid->SetSortColumn(1);
        std::vector<TSortDirection> Seen;
        // The handler is reassigned in each case so that it captures that case's Seen and reads
        // SortDirection at the time of the callback.
        Grid->OnClickSort = [&](TObject*, int ACol) {
            EXPECT_EQ(ACol, Case.Column);
            Seen.push_back(Grid->SortDirection());
        };
        for (int I = 0; I < Case.Clicks; ++I)
            ClickPoint(Beside(Centre(Case.Column, 0), I));
        EXPECT_EQ(Seen, Case.Directions);
        // Away, so that the next case's click is no double-click.
        ClickPoint(Centre(1, Case.Rows - 1));
    }
}

TEST_F(GridInteraction, OnCanSortVetoesTheHeaderClick)
{
    Grid->SetSortShow(true);
    int Sorts = 0;
    Grid->OnClickSort = [&](TObject*, int) { ++Sorts; };
    // The veto is per column: column 2 is refused, so no OnClickSort fires, while column 3 sorts
    // and becomes the sort column.
    Grid->OnCanSort = [](TObject*, int ACol, bool& DoSort) { DoSort = ACol != 2; };
    Click(2, 0);
    EXPECT_EQ(Sorts, 0);
    Click(3, 0);
    EXPECT_EQ(Sorts, 1);
    EXPECT_EQ(Grid->SortColumn(), 3);
}

TEST_F(GridInteraction, AClickOnAHeadingBorderNeverSorts)
{
    Grid->SetSortShow(true);
    Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing});
    int Sorts = 0;
    Grid->OnClickSort = [&](TObject*, int) { ++Sorts; };
    const TRect R = Grid->CellRect(2, 0);
    // With goColSizing, clicks from 3 pixels left to 2 pixels right of the heading's right edge
    // count as sizing: none sorts and the width stays at 80, while the later click in the middle
    // sorts.
    for (int Dx : {-3, -1, 1, 2}) {
        SCOPED_TRACE(Dx);
        ClickPoint(TPoint{R.Right + Dx, (R.Top + R.Bottom) / 2});
        // Far away, so that the next click is no double-click.
        ClickPoint(Centre(1, 3));
    }
    EXPECT_EQ(Sorts, 0);
    EXPECT_EQ(Grid->ColWidths(2), 80);
    ClickPoint(Centre(2, 0));
    EXPECT_EQ(Sorts, 1);
}

TEST_F(GridInteraction, SortIndexShowBuildsTheIndexWithShift)
{
    Grid->SetSortShow(true);
    Grid->SetSortIndexShow(true);
    TSortIndexList* Index = Grid->SortIndexes();
    // The first plain click makes column 2 the only index entry, ascending (SortDirections true);
    // the second click, beside the first, flips it to descending.
    ClickPoint(Beside(Centre(2, 0), 0));
    ASSERT_EQ(Index->Count(), 1);
    EXPECT_EQ(Index->SortColumns(0), 2);
    EXPECT_TRUE(Index->SortDirections(0));
    ClickPoint(Beside(Centre(2, 0), 1));
    EXPECT_FALSE(Index->SortDirections(0));
    // With Shift held, column 3 is added as a second entry instead of replacing the first.
    WithKeys({VK_SHIFT}, [&] { ClickPoint(Centre(3, 0)); });
    ASSERT_EQ(Index->Count(), 2);
    EXPECT_EQ(Index->SortColumns(1), 3);
    EXPECT_TRUE(Index->SortDirections(1));
    // A Shift-click on a column already in the index flips only that entry's direction; the point
    // differs from the last click so that it is not a double-click.
    WithKeys({VK_SHIFT}, [&] { ClickPoint(Beside(Centre(3, 0), 0)); });
    EXPECT_FALSE(Index->SortDirections(1));
    // A plain click starts again from that column alone.
    ClickPoint(Centre(4, 0));
    ASSERT_EQ(Index->Count(), 1);
    EXPECT_EQ(Index->SortColumns(0), 4);
}

struct TLinkCase {
    std::string Name;
    std::string Text;
    bool URLShow;
    std::vector<std::string> Launched; // the argument vector, empty when nothing starts
    int Col, Row;                      // the current cell afterwards
};

TEST_F(GridInteraction, ClickedLinksSelectCellsOrOpenOnlyWebAndMailLinks)
{
    // Only http, https and mailto links launch, through xdg-open with the link as the one
    // argument; ftp and file links start nothing. A CELL reference in either letter case moves the
    // cursor, "R5C2" to column 2, row 5, but a target outside the grid or on a fixed cell leaves
    // it at 1,1.
    const std::vector<TLinkCase> Cases = {
        {"web page", "http://example.com/a", true, {"xdg-open", "http://example.com/a"}, 1, 1},
        {"secure page", "https://example.com", true, {"xdg-open", "https://example.com"}, 1, 1},
        {"mail",
         "mailto:someone@example.com",
         true,
         {"xdg-open", "mailto:someone@example.com"},
         1,
         1},
        {"URLShow off", "http://example.com/a", false, {}, 1, 1},
        {"other scheme", "ftp://example.com/f", true, {}, 1, 1},
        {"cell reference", "<A href=\"CELL://R5C2\">go</A>", true, {}, 2, 5},
        {"lower-case reference", "<a href=\"cell://r4c3\">go</a>", true, {}, 3, 4},
        {"reference outside", "<A href=\"CELL://R50C2\">go</A>", true, {}, 1, 1},
        {"reference to a fixed cell", "<A href=\"CELL://R0C0\">go</A>", true, {}, 1, 1},
        {"file link", "<A href=\"file:///etc/passwd\">go</A>", true, {}, 1, 1},
        {"html web link",
         "<A href=\"http://example.com/h\">go</A>",
         true,
         {"xdg-open", "http://example.com/h"},
         1,
         1},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TLaunchRecorder Launches;
        Grid->SetURLShow(Case.URLShow);
        Grid->SetCells(1, 1, Case.Text);
        // The cursor is put on 1,1 before each click, whichever cell the previous case's reference
        // moved it to, so an expected 1,1 means the click moved nothing.
        Grid->SetCol(4);
        Grid->SetRow(4);
        Grid->SetCol(1);
        Grid->SetRow(1);
        const TRect R = Grid->CellRect(1, 1);
        // Six pixels in and eight down puts the click near the start of the text, where the link
        // is.
        ClickPoint(TPoint{R.Left + 6, R.Top + 8});
        EXPECT_EQ(Grid->Col(), Case.Col);
        EXPECT_EQ(Grid->Row(), Case.Row);
        // Away, so that the next case's click is no double-click.
        ClickPoint(Centre(3, 0));
        // The recorder is made anew in each case, so its list holds only this case's launches.
        if (Case.Launched.empty())
            EXPECT_TRUE(Launches.Launches().empty());
        else {
            ASSERT_EQ(Launches.Launches().size(), 1u);
            EXPECT_EQ(Launches.Launches()[0].Argv, Case.Launched);
        }
    }
}

TEST_F(GridInteraction, ACellReferenceMovesTheCursorWithoutOpeningAnything)
{
    TLaunchRecorder Launches;
    // URLShow is not set here, yet the HTML cell reference still moves the cursor to column 2, row
    // 5 and launches nothing.
    Grid->SetCells(1, 1, "<A href=\"CELL://R5C2\">go</A>");
    const TRect R = Grid->CellRect(1, 1);
    ClickPoint(TPoint{R.Left + 6, R.Top + 8});
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 5);
    EXPECT_TRUE(Launches.Launches().empty());
}

TEST_F(GridInteraction, OnAnchorClickCanTakeTheLinkOver)
{
    TLaunchRecorder Launches;
    Grid->SetURLShow(true);
    Grid->SetCells(2, 2, "http://example.com/");
    std::string Clicked;
    // The handler gets the row before the column; setting AutoHandle to false keeps the grid from
    // launching the web link itself.
    Grid->OnAnchorClick = [&](TObject*, int ARow, int ACol, const std::string& Anchor,
                              bool& AutoHandle) {
        EXPECT_EQ(ARow, 2);
        EXPECT_EQ(ACol, 2);
        Clicked = Anchor;
        AutoHandle = false;
    };
    Click(2, 2);
    EXPECT_EQ(Clicked, "http://example.com/");
    EXPECT_TRUE(Launches.Launches().empty());
}

TEST_F(GridInteraction, LinksUnderThePointerShowTheHandAndReportEnterAndExit)
{
    Grid->SetCursor(crCross);
    Grid->SetURLShow(true);
    Grid->SetCells(2, 2, "http://example.com/");
    std::vector<std::string> Events;
    Grid->OnAnchorEnter = [&](TObject*, int ARow, int ACol, const std::string& A) {
        Events.push_back("enter " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + A);
    };
    Grid->OnAnchorExit = [&](TObject*, int ARow, int ACol, const std::string& A) {
        Events.push_back("exit " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + A);
    };
    const TPoint Link = Centre(2, 2);
    MouseMoveAt(Grid, Link.X, Link.Y);
    EXPECT_EQ(Grid->Cursor(), crHandPoint);
    // The second move stays on the same link and must not fire another enter; moving to the plain
    // cell then fires exit with the same cell and anchor.
    MouseMoveAt(Grid, Link.X + 1, Link.Y);
    const TPoint Plain = Centre(3, 3);
    MouseMoveAt(Grid, Plain.X, Plain.Y);
    // The cursor set through the property comes back.
    EXPECT_EQ(Grid->Cursor(), crCross);
    EXPECT_EQ(Events, (std::vector<std::string>{"enter 2,2 http://example.com/",
                                                "exit 2,2 http://example.com/"}));
}

struct TKindCase {
    std::string Name;
    bool AllSelect, ColSelect, RowSelect;
    int Col, Row;
    int Kind;
};

TEST_F(GridInteraction, TheCursorKindFollowsTheFixedCellsAndTheMouseActions)
{
    // Kind 3 appears over the top-left cell with AllSelect, 1 over a column heading with ColSelect
    // and 2 over a row heading with RowSelect; the other flags do not count for that cell, and a
    // data cell gives 0 even with all three on.
    const std::vector<TKindCase> Cases = {
        {"top-left", true, false, false, 0, 0, 3},    {"top-left off", false, true, true, 0, 0, 0},
        {"heading", false, true, false, 2, 0, 1},     {"heading off", true, false, true, 2, 0, 0},
        {"row heading", false, false, true, 0, 3, 2}, {"data cell", true, true, true, 2, 3, 0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Grid->MouseActions()->AllSelect = Case.AllSelect;
        Grid->MouseActions()->ColSelect = Case.ColSelect;
        Grid->MouseActions()->RowSelect = Case.RowSelect;
        const TPoint P = Centre(Case.Col, Case.Row);
        MouseMoveAt(Grid, P.X, P.Y);
        EXPECT_EQ(Grid->FCursorKind, Case.Kind);
    }
    // A cursor set by anyone else forgets the kind.
    Grid->MouseActions()->AllSelect = true;
    const TPoint P = Centre(0, 0);
    MouseMoveAt(Grid, P.X, P.Y);
    EXPECT_EQ(Grid->FCursorKind, 3);
    Grid->SetCursor(crIBeam);
    EXPECT_EQ(Grid->FCursorKind, 0);
}

TEST_F(GridInteraction, FixedCellsSelectWholeColumnsRowsAndTheGrid)
{
    Grid->MouseActions()->AllSelect = true;
    Grid->MouseActions()->ColSelect = true;
    Grid->MouseActions()->RowSelect = true;
    Grid->SetSortShow(false);
    // A heading pressed and dragged to another selects the columns between.
    const TPoint Head = Centre(2, 0);
    // Pressing heading 2 and releasing on heading 3 selects columns 2 to 3 over data rows 1 to 5,
    // written here as column, row, column, row; SortShow is off so the heading press does not
    // sort.
    MouseButtonAt(Grid, Head.X, Head.Y, true);
    const TPoint To = Centre(3, 0);
    MouseMoveAt(Grid, To.X, To.Y);
    MouseButtonAt(Grid, To.X, To.Y, false, false);
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 1, 3, 5}));
    // A row-heading click selects that row across data columns 1 to 4, and the top-left cell then
    // selects every data cell.
    Click(0, 4);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 4, 4, 4}));
    ClickPoint(Centre(0, 0));
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 4, 5}));
}

TEST_F(GridInteraction, DoubleAndRightClicksReportTheirCells)
{
    std::vector<std::string> Events;
    Grid->OnDblClickCell = [&](TObject*, int ARow, int ACol) {
        Events.push_back("double " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    Grid->OnRightClickCell = [&](TObject*, int ARow, int ACol) {
        Events.push_back("right " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    Click(2, 3);
    Click(2, 3);
    // The second Click on the same cell makes a double-click, and neither single click reports
    // anything; the right button is injected into the form's window at the grid point converted to
    // form coordinates.
    const TPoint P = InFormOf(Grid, Centre(3, 2).X, Centre(3, 2).Y);
    InjectMouseButton(Form->Handle(), 1, true, P.X, P.Y);
    InjectMouseButton(Form->Handle(), 1, false, P.X, P.Y);
    // Pump lets the injected button messages reach the grid before Events is checked.
    Pump();
    EXPECT_EQ(Events, (std::vector<std::string>{"double 2,3", "right 3,2"}));
}

TEST_F(GridInteraction, CaretPositioningPutsTheOpenedEditorsCaretUnderTheClick)
{
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Grid->MouseActions()->DirectEdit = true;
    Grid->SetColWidths(2, 200);
    Grid->SetColWidths(3, 200);
    Grid->OnGetEditorType = [](TObject*, int ACol, int, TEditorType& Type) {
        if (ACol == 3)
            Type = etComboEdit;
    };
    // The canvas takes the grid font so that the widths match the editor's text: Before is the
    // width of "abcd" and Char that of one character.
    Grid->Canvas()->SetFont(Grid->Font());
    const int Before = Grid->Canvas()->TextWidth("abcd");
    const int Char = Grid->Canvas()->TextWidth("e");
    struct TCase {
        const char* Name;
        int Col, Row;
        bool Positioning;
    };
    const std::vector<TCase> Cases = {{"text editor", 2, 1, false},
                                      {"text editor, positioning", 2, 2, true},
                                      {"combo", 3, 3, false},
                                      {"combo, positioning", 3, 4, true}};
    for (const TCase& Case : Cases) {
        Grid->MouseActions()->CaretPositioning = Case.Positioning;
        Grid->SetCells(Case.Col, Case.Row, "abcdefghij");
        const TRect R = Grid->CellRect(Case.Col, Case.Row);
        // Within the fifth character, past the editor's margin of a few pixels.
        ClickPoint(TPoint{R.Left + 3 + Before + Char / 2, (R.Top + R.Bottom) / 2});
        int SelStart = -1, SelLength = -1;
        if (Case.Col == 3) {
            TGridCombo* Combo = nullptr;
            // The combo editor is looked up among the grid's components, and the first TGridCombo
            // found is used.
            for (int I = 0; I < Grid->ComponentCount() && Combo == nullptr; ++I)
                Combo = dynamic_cast<TGridCombo*>(Grid->Components(I));
            ASSERT_NE(Combo, nullptr) << Case.Name;
            ASSERT_TRUE(Combo->Focused()) << Case.Name;
            SelStart = Combo->SelStart();
            SelLength = Combo->SelLength();
        } else {
            ASSERT_NE(Grid->InplaceEditor(), nullptr) << Case.Name;
            ASSERT_TRUE(Grid->InplaceEditor()->Focused()) << Case.Name;
            SelStart = Grid->InplaceEditor()->SelStart();
            SelLength = Grid->InplaceEditor()->SelLength();
        }
        // With positioning, the caret lands at 4 or 5 with nothing selected, which leaves room for
        // rounding inside the fifth character; without it, all ten characters are selected.
        if (Case.Positioning) {
            EXPECT_EQ(SelLength, 0) << Case.Name;
            EXPECT_GE(SelStart, 4) << Case.Name;
            EXPECT_LE(SelStart, 5) << Case.Name;
        } else {
            EXPECT_EQ(SelLength, 10) << Case.Name << ": the whole text, as on any focus";
        }
    }
}

TEST_F(GridInteraction, ADoubleClickOnAHeadingBorderDoesNotSortOrReportACell)
{
    Grid->SetSortShow(true);
    Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing});
    int Sorts = 0, Doubles = 0;
    Grid->OnClickSort = [&](TObject*, int) { ++Sorts; };
    Grid->OnDblClickCell = [&](TObject*, int, int) { ++Doubles; };
    const TRect R = Grid->CellRect(2, 0);
    // Two clicks on one point of column 2's sizing border would form a double-click, yet they
    // neither sort nor reach OnDblClickCell.
    ClickPoint(TPoint{R.Right - 1, R.Top + 5});
    ClickPoint(TPoint{R.Right - 1, R.Top + 5});
    EXPECT_EQ(Sorts, 0);
    EXPECT_EQ(Doubles, 0);
}

TEST_F(GridInteraction, OnColumnSizeForbidsSizing)
{
    Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing});
    bool Allow = false;
    Grid->OnColumnSize = [&](TObject*, int ACol, bool& A) {
        EXPECT_EQ(ACol, 2);
        A = Allow;
    };
    const TRect R = Grid->CellRect(2, 0);
    for (bool Allowed : {false, true}) {
        Allow = Allowed;
        // Dragging column 2's right border 30 pixels: while the handler refuses, the width stays
        // 80, and once it allows, the width becomes 80 + 30 = 110.
        MouseButtonAt(Grid, R.Right, R.Top + 5, true);
        MouseMoveAt(Grid, R.Right + 30, R.Top + 5);
        MouseButtonAt(Grid, R.Right + 30, R.Top + 5, false, false);
        EXPECT_EQ(Grid->ColWidths(2), Allowed ? 110 : 80);
        ClickPoint(Centre(1, 4));
    }
}

TEST_F(GridInteraction, IsSelectedAsksTheSelectionOrTheRowFlags)
{
    Grid->SetSelection(TGridRect{1, 2, 2, 3});
    EXPECT_TRUE(Grid->IsSelected(2, 3));
    EXPECT_FALSE(Grid->IsSelected(3, 3));
    // A negative column or row is never selected.
    EXPECT_FALSE(Grid->IsSelected(-1, 2));
    EXPECT_FALSE(Grid->IsSelected(1, -1));
    // Once DisjunctRowSelect is on, IsSelected follows the row flags only: flagged row 5 makes
    // cell 4,5 selected, while cell 2,3 of the earlier rectangle is no longer selected.
    Grid->MouseActions()->DisjunctRowSelect = true;
    Grid->SetRowSelected(5, true);
    EXPECT_TRUE(Grid->IsSelected(4, 5));
    EXPECT_FALSE(Grid->IsSelected(2, 3));
}

TEST_F(GridInteraction, CtrlClicksFlagAndUnflagDisjunctRows)
{
    Grid->MouseActions()->DisjunctRowSelect = true;
    // A plain click flags its own row alone; Ctrl-clicks add or remove one row each, and the next
    // plain click drops every flag except its own row's.
    Click(2, 2);
    EXPECT_TRUE(Grid->RowSelected(2));
    WithKeys({VK_CONTROL}, [&] { Click(2, 4); });
    EXPECT_TRUE(Grid->RowSelected(2));
    EXPECT_TRUE(Grid->RowSelected(4));
    WithKeys({VK_CONTROL}, [&] { ClickPoint(Beside(Centre(2, 4), 1)); });
    EXPECT_FALSE(Grid->RowSelected(4));
    Click(3, 3);
    EXPECT_FALSE(Grid->RowSelected(2));
    EXPECT_TRUE(Grid->RowSelected(3));
}

} // namespace
