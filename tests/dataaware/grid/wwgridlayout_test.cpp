// The grid laid out over a generated table: columns from the fields or the Selected lines, row
// and title heights, "~" titles, proportional columns, the footer strip, heights cut to whole
// rows, and widths and moves written back.
#include "tests/dataaware/grid/wwgridtest.h"

#include "dataaware/grid/wwgridsizes.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/ui/sysmetrics.h"

namespace {

// Adds nothing to LayoutGridTest.
class WwGridLayoutTest : public wwGridTest::LayoutGridTest {};
using wwGridTest::TTestGrid;

// Measures Text in Font on a fresh canvas, the measure the expected title widths below are built
// from.
int WidthIn(const TFont* Font, const std::string& Text)
{
    TCanvas C;
    C.SetFont(Font);
    return C.TextWidth(Text);
}

// Builds a TStringList of the lines and passes it to SetSelected.
void SetLines(TTestGrid* Grid, const std::vector<std::string>& Lines)
{
    TStringList List;
    for (const std::string& Line : Lines)
        List.Add(Line);
    Grid->SetSelected(&List);
}

TEST_F(WwGridLayoutTest, FieldsGiveTheColumnsAndTheirWidths)
{
    TTable* Table = MakeTable(5);
    TTestGrid* Grid = MakeGrid();
    TwwGridLayout* L = Grid->Layout();
    EXPECT_EQ(Grid->ColCount(), 5) << "the indicator and four fields";
    EXPECT_EQ(Grid->FixedCols(), 1);
    EXPECT_EQ(Grid->ColWidths(0), 11) << "the indicator";
    const int CharW = L->CharWidth();
    TField* Name = Table->FieldByName("Name");
    // A field column is the wider of its characters and its title, each plus 4: with a character
    // width of 7 and DisplayWidth 10 that is 74 unless the title is wider than 70 pixels.
    EXPECT_EQ(Grid->ColWidths(2),
              std::max(CharW * Name->DisplayWidth() + 4, WidthIn(Grid->TitleFont(), "Name") + 4));
    EXPECT_EQ(Grid->ColWidths(1), std::max(CharW * Table->FieldByName("Id")->DisplayWidth() + 4,
                                           WidthIn(Grid->TitleFont(), "Id") + 4))
        << "a narrow field is widened to its title";
    // Data rows are the text height plus 3, the title row its title text height plus 4.
    EXPECT_EQ(Grid->DefaultRowHeight(), L->TextHeightW() + 3);
    EXPECT_EQ(Grid->RowHeights(0), L->TitleTextHeightW() + 4);

    // Hidden fields get no column; showing one again brings it back.
    Table->FieldByName("City")->SetVisible(false);
    Grid->LayoutChanged();
    EXPECT_EQ(Grid->ColCount(), 4);
    Table->FieldByName("City")->SetVisible(true);
    Grid->LayoutChanged();
    EXPECT_EQ(Grid->ColCount(), 5);
}

TEST_F(WwGridLayoutTest, RowHeightsFollowThePercentAndTheTitleLines)
{
    MakeTable(5);
    TTestGrid* Grid = MakeGrid();
    TwwGridLayout* L = Grid->Layout();
    const int H = L->TextHeightW();
    L->SetRowHeightPercent(150);
    // The percent scales the text height plus 3 with integer division: for a text height of 13 at
    // 150 percent, 16 * 150 / 100 = 24.
    EXPECT_EQ(Grid->DefaultRowHeight(), (H + 2 + 1) * 150 / 100);
    EXPECT_EQ(L->BaseRowHeightPercent(), 150);
    // A value at or below zero resets the percent to 100.
    L->SetRowHeightPercent(-5);
    EXPECT_EQ(L->RowHeightPercent(), 100) << "non-positive: 100";
    L->SetTitleLines(2);
    // Each title line adds one title text height; a count below 1 is ignored.
    EXPECT_EQ(Grid->RowHeights(0), L->TitleTextHeightW() * 2 + 4);
    L->SetTitleLines(0);
    EXPECT_EQ(L->TitleLines(), 2) << "below 1: ignored";
    // Without row lines the title row is one pixel taller and data rows one shorter.
    Grid->SetOptions(Grid->Options() - TwwDBGridOptions{dgRowLines} +
                     TwwDBGridOptions{dgRowLinesDisableFixed});
    EXPECT_EQ(Grid->RowHeights(0), L->TitleTextHeightW() * 2 + 5);
    // Without titles row 0 is a data row of the default height.
    Grid->SetOptions(Grid->Options() - TwwDBGridOptions{dgTitles});
    EXPECT_EQ(Grid->RowHeights(0), Grid->DefaultRowHeight());
    EXPECT_EQ(Grid->FixedRows(), 0);
}

TEST_F(WwGridLayoutTest, SelectedLinesGiveColumnsAndATildeTitleIsMeasuredByItsWidestLine)
{
    TTable* Table = MakeTable(5);
    TTestGrid* Grid = MakeGrid(600);
    Grid->SetUseTFields(false);
    // Each line is field, width in characters, then title, with ~ breaking the title into lines;
    // Name's 3 characters are narrower than its widest title line, Customer name, so that line
    // sets the column width.
    SetLines(Grid, {"Name\t3\tFirst~Customer name", "Qty\t8\tQty", "Missing\t5\tGone"});
    Grid->LayoutChanged();
    EXPECT_EQ(Grid->Selected()->Count(), 2) << "a line for a field the table lacks goes";
    EXPECT_EQ(Grid->ColCount(), 3);
    const int CharW = Grid->Layout()->CharWidth();
    EXPECT_EQ(Grid->ColWidths(1), WidthIn(Grid->TitleFont(), "Customer name") + 4);
    EXPECT_EQ(Grid->ColWidths(2), std::max(CharW * 8 + 4, WidthIn(Grid->TitleFont(), "Qty") + 4));
    // dgNoLimitColSize: the stored width alone.
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgNoLimitColSize});
    Grid->LayoutChanged();
    // dgNoLimitColSize drops the title limit, leaving 3 characters plus 4.
    EXPECT_EQ(Grid->ColWidths(1), CharW * 3 + 4);
    (void)Table;
}

TEST_F(WwGridLayoutTest, AGridWithoutFieldsKeepsOneDataColumn)
{
    MakeTable(5);
    TTestGrid* Grid = MakeGrid();
    Grid->SetUseTFields(false);
    Grid->LayoutChanged();
    // Even with no fields the grid keeps one data column, beside the indicator when it is shown.
    EXPECT_EQ(Grid->ColCount(), 2);
    Grid->SetOptions(Grid->Options() - TwwDBGridOptions{dgIndicator});
    EXPECT_EQ(Grid->ColCount(), 1);
}

TEST_F(WwGridLayoutTest, ProportionalColumnsShareTheWidthAndDropTheHorizontalBar)
{
    MakeTable(5);
    TTestGrid* Grid = MakeGrid(600);
    Grid->SetUseTFields(false);
    SetLines(Grid, {"Name\t10\tName", "City\t30\tCity"});
    // Before proportional sizing the grid shows a horizontal bar.
    EXPECT_EQ(Grid->ScrollBars(), ssHorizontal);
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgProportionalColResize});
    PumpEdits();
    EXPECT_EQ(Grid->ScrollBars(), ssNone) << "no horizontal bar";
    EXPECT_TRUE(Grid->Layout()->ShowHorzScrollBar()) << "the property keeps its value";
    const int CharW = Grid->Layout()->CharWidth();
    const int A = Grid->ColWidths(1);
    const int B = Grid->ColWidths(2);
    // The widths keep the ratio of the stored widths in pixels counting the 1-pixel line, (10c +
    // 5) : (30c + 5) with c the character width, and each is a whole number of characters plus 4.
    EXPECT_NEAR(double(A) / B, double(CharW * 10 + 4 + 1) / (CharW * 30 + 4 + 1), 0.03);
    EXPECT_EQ((A - 4) % CharW, 0) << "whole characters";
    // The columns fill the client width right of the indicator (less the scroll thumb's room
    // when the bar takes no space yet).
    EXPECT_LE(11 + 1 + A + 1 + B, Grid->ClientWidth());
    EXPECT_GE(11 + 1 + A + 1 + B, Grid->ClientWidth() - 2 * CharW - 30);
    // The shares are written into the Selected widths.
    EXPECT_EQ(SelectedLineParts(Grid->Selected()->Strings(0))[1], std::to_string((A - 4) / CharW));
    // A wider grid shares a wider width.
    Grid->SetWidth(900);
    PumpEdits();
    EXPECT_GT(Grid->ColWidths(1), A);
    EXPECT_GT(Grid->ColWidths(2), B);
}

TEST_F(WwGridLayoutTest, TheFooterStripLeavesTheClientArea)
{
    MakeTable(50);
    TTestGrid* Grid = MakeGrid();
    const int Full = Grid->ClientHeight();
    const int Rows = Grid->VisibleRowCount();
    const int H = Grid->Layout()->TextHeightW();
    struct TCase {
        int FooterHeight;
        bool Cells3D;
        int Strip;
    };
    // Without a set footer height the strip is the text height plus 6, a set height of 30 is used
    // as is, and 3D cells add 2 to either, so 30 becomes 32.
    for (const TCase& C : {TCase{0, false, H + 6}, TCase{0, true, H + 8}, TCase{30, false, 30},
                           TCase{30, true, 32}}) {
        Grid->SetOptions(TwwDBGridOptions(Grid->Options()) + TwwDBGridOptions{dgShowFooter});
        Grid->SetOptions(C.Cells3D ? Grid->Options() + TwwDBGridOptions{dgFooter3DCells}
                                   : Grid->Options() - TwwDBGridOptions{dgFooter3DCells});
        Grid->Layout()->SetFooterHeight(C.FooterHeight);
        Grid->LayoutChanged();
        // The strip comes out of the client area, the footer rect fills it, and the data link
        // buffers only the rows that still show.
        EXPECT_EQ(Grid->ClientHeight(), Full - C.Strip) << C.FooterHeight << " " << C.Cells3D;
        const TRect F = Grid->GetFooterRect();
        EXPECT_EQ(F.Top, Full - C.Strip);
        EXPECT_EQ(F.Height(), C.Strip);
        EXPECT_EQ(F.Width(), Grid->ClientWidth());
        EXPECT_LE(Grid->VisibleRowCount(), Rows);
        EXPECT_EQ(Grid->DataLink()->BufferCount(), Grid->VisibleRowCount());
    }
    // The last case left height 30 with 3D cells, which FooterHeightOf gives as 30 + 2 + 1.
    EXPECT_EQ(FooterHeightOf(*Grid), 30 + 2 + 1);
    Grid->Layout()->SetFooterHeight(-3);
    EXPECT_EQ(Grid->Layout()->FooterHeight(), 0) << "negative: 0";
    Grid->SetOptions(Grid->Options() - TwwDBGridOptions{dgShowFooter});
    // Dropping dgShowFooter gives the whole client height back.
    EXPECT_EQ(Grid->ClientHeight(), Full);
    EXPECT_EQ(FooterHeightOf(*Grid), 0);
}

TEST_F(WwGridLayoutTest, ADetailGridShrinksToItsRows)
{
    MakeTable(3);
    TTestGrid* Grid = MakeGrid(400, 300);
    // The expected height is the top of the last row plus one default row, 2 pixels and the
    // system's horizontal scroll bar height, with no footer shown.
    const int Expected = Grid->CellRect(0, Grid->RowCount() - 1).Top + Grid->DefaultRowHeight() +
                         2 + GetSystemMetrics(SM_CYHSCROLL);
    EXPECT_TRUE(ShrinkGridHeightToRows(*Grid));
    EXPECT_EQ(Grid->Height(), Expected) << "the rows, the horizontal bar, no footer";
    EXPECT_FALSE(ShrinkGridHeightToRows(*Grid)) << "once is enough";
}

TEST_F(WwGridLayoutTest, FittingLeavesNoPartRowBelowTheLast)
{
    MakeTable(200);
    TTestGrid* Grid = MakeGrid(200, 200);
    const int Row = Grid->DefaultRowHeight();
    bool Cut = false;
    // Tries each height across one row's span from 150; at least one must leave a partial row,
    // which FitHeightToRows cuts off and returns true for, while a second call on the fitted
    // height changes nothing.
    for (int Height = 150; Height < 150 + Row && !Cut; ++Height) {
        Grid->SetHeight(Height);
        PumpEdits();
        Cut = Grid->FitHeightToRows();
        if (Cut) {
            EXPECT_LT(Grid->Height(), Height);
            EXPECT_FALSE(Grid->FitHeightToRows()) << "a fitted height stays";
        }
    }
    EXPECT_TRUE(Cut) << "some height in a row's span is partial";
}

TEST_F(WwGridLayoutTest, SizedColumnsAreWrittenBack)
{
    TTable* Table = MakeTable(5);
    TTestGrid* Grid = MakeGrid(600);
    const int CharW = Grid->Layout()->CharWidth();
    // A width of CharW * 25 + 4 is written back to the field as DisplayWidth 25, and the rebuilt
    // layout keeps the same pixels.
    Grid->SetColWidths(2, CharW * 25 + 4);
    EXPECT_EQ(Table->FieldByName("Name")->DisplayWidth(), 25);
    EXPECT_EQ(Grid->ColWidths(2), CharW * 25 + 4) << "the new layout keeps it";

    Grid->SetUseTFields(false);
    SetLines(Grid, {"Name\t10\tName\tT", "City\t12\tTown\tF\tPlace"});
    Grid->LayoutChanged();
    Grid->SetColWidths(2, CharW * 15 + 4);
    // In line mode only the sized column's width part changes, to 15; its other parts and the
    // other line stay as they were.
    EXPECT_EQ(Grid->Selected()->Strings(1), "City\t15\tTown\tF\tPlace");
    EXPECT_EQ(Grid->Selected()->Strings(0), "Name\t10\tName\tT");
    // Name's line has T in its read-only part, so its column gets no Tab stop.
    EXPECT_FALSE(Grid->TabStops(1)) << "read-only by its line";
    EXPECT_TRUE(Grid->TabStops(2));
}

TEST_F(WwGridLayoutTest, AMovedColumnMovesItsLineOrItsField)
{
    TTable* Table = MakeTable(5);
    TTestGrid* Grid = MakeGrid(600);
    std::vector<std::pair<int, int>> Moves;
    Grid->OnColumnMoved = [&](TObject*, int From, int To) { Moves.emplace_back(From, To); };
    // With fields, moving grid column 1 to 3 moves the Id field to index 2, and OnColumnMoved
    // reports data indexes, here 0 to 2.
    Grid->MoveColumn(1, 3);
    EXPECT_EQ(Table->FieldByName("Id")->Index(), 2);
    EXPECT_EQ(Grid->ColumnFieldName(3), "Id");
    Grid->SetUseTFields(false);
    SetLines(Grid, {"Name\t10\tName", "City\t12\tTown", "Qty\t4\tQty"});
    Grid->LayoutChanged();
    // With lines, the move reorders the Selected lines, bringing Qty's line first, and is reported
    // as 2 to 0.
    Grid->MoveColumn(3, 1);
    EXPECT_EQ(SelectedLineParts(Grid->Selected()->Strings(0))[0], "Qty");
    EXPECT_EQ(Grid->ColumnFieldName(1), "Qty");
    EXPECT_EQ(Moves, (std::vector<std::pair<int, int>>{{0, 2}, {2, 0}}));
}

} // namespace
