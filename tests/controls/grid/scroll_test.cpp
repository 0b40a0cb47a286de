// The grid's flat scroll bars: thumbs as large as the visible share, no bar where all is in view,
// the look handed to the bars, the hint of a dragged thumb, and the thumb's way back to the grid's
// scale.
#include "tests/controls/grid/advgridfixture.h"

#include "platform/ui/flatscrollbars.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the grid's scroll bars by reading the range, page, position and style bits from its
// window after sizing the client to an exact count of whole rows or columns. SetUp fixes rows at
// 21 pixels and columns at 51, lines included, so ShowRows and ShowCols can predict how many fit.
// Send injects WM_HSCROLL and WM_VSCROLL as a dragged thumb would produce them. Each test then
// reads TopRow, LeftCol or the hint handed to OnScrollHint. Proportional scrolling has to be on
// for the thumb to get a nonzero page.
class GridScroll : public AdvGridTest {
protected:
    void SetUp() override
    {
        AdvGridTest::SetUp();
        // A row height of 20 and a column width of 50, each with a grid line of 1, give steps of
        // 21 and 51 pixels, which the sizing helpers below rely on.
        Grid->SetDefaultRowHeight(20);
        Grid->SetDefaultColWidth(50);
        Grid->SetGridLineWidth(1);
    }
    // Reads range, page and position of the bar named by SB_VERT or SB_HORZ straight from the
    // grid's window.
    TScrollInfo Info(int Bar)
    {
        TScrollInfo I;
        I.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        GetScrollInfo(Grid->Handle(), Bar, I);
        return I;
    }
    // True when the window style carries the given bit, WS_VSCROLL or WS_HSCROLL, which is how the
    // tests tell whether a bar is shown.
    bool Shows(DWORD Bar) { return (GetWindowLong(Grid->Handle(), GWL_STYLE) & Bar) != 0; }
    // Rows of 21 pixels with their lines: Rows whole ones and part of one more in view.
    void ShowRows(int Rows)
    {
        // For 11 rows this is 241 pixels; the 10 spare pixels are less than one row, so no further
        // whole row fits. VisibleRowCount leaves the fixed rows out, so the assert adds them back.
        Grid->SetClientHeight(21 * Rows + 10);
        ASSERT_EQ(Grid->VisibleRowCount() + Grid->FixedRows(), Rows);
    }
    void ShowCols(int Cols)
    {
        // For 6 columns this is 326 pixels; the 20 spare pixels are under one 51 pixel column, so
        // exactly 6 whole columns fit, fixed ones included.
        Grid->SetClientWidth(51 * Cols + 20);
        ASSERT_EQ(Grid->VisibleColCount() + Grid->FixedCols(), Cols);
    }
    void Send(UINT Msg, unsigned Code, unsigned Pos)
    {
        // The scroll code goes in the low word of wParam and the thumb position in the high word,
        // as scroll messages carry them; lParam 0 marks the window's own bar rather than a scroll
        // bar control.
        SendMessage(Grid->Handle(), Msg, MakeWParam(Code, Pos), 0);
    }
};

// The expected numbers match a 0..127 range and a page of 128 × visible rows / RowCount: 128 × 10
// / 20 = 64, and with 40 rows 128 × 10 / 40 = 32.
TEST_F(GridScroll, TheThumbIsAsLargeAsTheVisibleShare)
{
    Grid->SetRowCount(20);
    Grid->SetColCount(3);
    ShowRows(11); // one fixed row and 10 of the other 19
    ASSERT_EQ(Grid->VisibleRowCount(), 10);
    Grid->SetScrollProportional(true);
    const TScrollInfo V = Info(SB_VERT);
    EXPECT_EQ(V.nMin, 0);
    EXPECT_EQ(V.nMax, 127);
    EXPECT_EQ(V.nPage, 64u);
    EXPECT_TRUE(Shows(WS_VSCROLL));

    // More rows: the thumb follows the count.
    Grid->SetRowCount(40);
    EXPECT_EQ(Info(SB_VERT).nPage, 32u);

    Grid->SetScrollProportional(false);
    // A page of 0 leaves the thumb at its standard size instead of the visible share.
    EXPECT_EQ(Info(SB_VERT).nPage, 0u);
}

// The same page of 32 for rows and columns means a quarter is in view each way, 10 of 40 rows and
// a quarter of the 16 columns.
TEST_F(GridScroll, TheThumbsFollowTheWindowsSizeAndTheColumnWidths)
{
    Grid->SetRowCount(40);
    Grid->SetColCount(16);
    Grid->SetScrollProportional(true);
    // Both bars show now; the window is sized around them.
    ShowRows(11);
    ShowCols(5);
    EXPECT_EQ(Info(SB_VERT).nPage, 32u);
    EXPECT_EQ(Info(SB_HORZ).nPage, 32u);
    ShowRows(6); // 5 of 40
    // 5 rows of 40 give 128 × 5 / 40 = 16.
    EXPECT_EQ(Info(SB_VERT).nPage, 16u);
    for (int C = 0; C < Grid->ColCount(); ++C)
        Grid->SetColWidths(C, 24); // 11 columns of 25 pixels in 275
    EXPECT_EQ(Grid->VisibleColCount(), 10);
    // 10 columns of 16 in view give 128 × 10 / 16 = 80.
    EXPECT_EQ(Info(SB_HORZ).nPage, 80u);
}

// Flat mode is chosen before any window exists. The test expects it to reach the window that
// SetParent creates and again the one RecreateWnd makes, so the grid has to carry the choice over
// to each new window.
TEST_F(GridScroll, AGridSwitchedToFlatBarsBeforeItHasAWindowGetsThemWithIt)
{
    auto* Late = new TAdvStringGrid(Form);
    Late->SetRowCount(40);
    Late->SetScrollType(ssFlat);
    Late->SetScrollProportional(true);
    EXPECT_FALSE(Late->HandleAllocated());
    Late->SetParent(Form);
    // Starting from -1 keeps a leftover value from passing for the one read back.
    LONG_PTR Style = -1;
    ASSERT_TRUE(FlatSB_GetScrollProp(Late->Handle(), WSB_PROP_VSTYLE, &Style));
    EXPECT_EQ(Style, FSB_FLAT_MODE);
    // A window made anew gets them again.
    Late->RecreateWnd();
    Style = -1;
    ASSERT_TRUE(FlatSB_GetScrollProp(Late->Handle(), WSB_PROP_VSTYLE, &Style));
    EXPECT_EQ(Style, FSB_FLAT_MODE);
}

// Five rows need 105 pixels of a 300 pixel client, so neither bar shows even with proportional
// scrolling on.
TEST_F(GridScroll, NoFlatBarWhereEveryRowIsInView)
{
    Grid->SetRowCount(5);
    Grid->SetColCount(3);
    Grid->SetClientHeight(300);
    ASSERT_EQ(Grid->VisibleRowCount() + Grid->FixedRows(), 5);
    Grid->SetScrollProportional(true);
    EXPECT_FALSE(Shows(WS_VSCROLL));
    EXPECT_FALSE(Shows(WS_HSCROLL));
}

TEST_F(GridScroll, TheLookGoesToTheBarsAndNoColourLeavesTheSystemsTrack)
{
    Grid->SetRowCount(30);
    Grid->SetColCount(20);
    Grid->SetScrollProportional(true);
    const HWND Wnd = Grid->Handle();
    LONG_PTR Value = 0;
    // Before any colour is set, the background props read back as unset, so the bars keep the
    // system's track colour.
    EXPECT_FALSE(FlatSB_GetScrollProp(Wnd, WSB_PROP_VBKGCOLOR, &Value)) << "clNone sets none";
    EXPECT_FALSE(FlatSB_GetScrollProp(Wnd, WSB_PROP_HBKGCOLOR, &Value));

    struct TCase {
        TScrollType Type;
        LONG_PTR Style;
    };
    // Each scroll type maps to one flat-bar mode, and both bars receive it; ssNormal brings back
    // the regular mode.
    for (const TCase& C : std::vector<TCase>{{ssFlat, FSB_FLAT_MODE},
                                             {ssEncarta, FSB_ENCARTA_MODE},
                                             {ssNormal, FSB_REGULAR_MODE}}) {
        Grid->SetScrollType(C.Type);
        ASSERT_TRUE(FlatSB_GetScrollProp(Wnd, WSB_PROP_VSTYLE, &Value));
        EXPECT_EQ(Value, C.Style);
        ASSERT_TRUE(FlatSB_GetScrollProp(Wnd, WSB_PROP_HSTYLE, &Value));
        EXPECT_EQ(Value, C.Style);
    }

    Grid->SetScrollColor(clRed);
    ASSERT_TRUE(FlatSB_GetScrollProp(Wnd, WSB_PROP_VBKGCOLOR, &Value));
    EXPECT_EQ(Value, clRed);

    // Widening the vertical bar to 30 keeps the outer width and takes only the difference from the
    // system bar width out of the client; a 17 pixel system bar would cost the client 13.
    const int Width = Grid->Width();
    const int Client = Grid->ClientWidth();
    Grid->SetScrollWidth(30);
    ASSERT_TRUE(FlatSB_GetScrollProp(Wnd, WSB_PROP_CXVSCROLL, &Value));
    EXPECT_EQ(Value, 30);
    EXPECT_EQ(Grid->Width(), Width);
    EXPECT_EQ(Grid->ClientWidth(), Client - (30 - GetSystemMetrics(SM_CXVSCROLL)));
}

// With 12 columns, 1 of them fixed and 5 in view, the end of the thumb's run names column 12 - 5 =
// 7 and position 0 names column 1, the first scrollable one. ARow carries that same number for the
// horizontal bar.
TEST_F(GridScroll, ADraggedThumbHintsTheColumnOrRowItBringsIntoView)
{
    Grid->SetColCount(12);
    Grid->SetRowCount(30);
    Grid->SetFixedCols(1);
    ShowCols(6); // one fixed column and 5 others
    ASSERT_EQ(Grid->VisibleColCount(), 5);
    Grid->SetScrollHints(shBoth);
    std::vector<std::string> Hints;
    std::vector<int> Numbers;
    Grid->OnScrollHint = [&](TObject*, int ARow, std::string& Hint) {
        Numbers.push_back(ARow);
        Hints.push_back(Hint);
    };
    Send(WM_HSCROLL, SB_THUMBTRACK, 127);
    Send(WM_HSCROLL, SB_THUMBTRACK, 0);
    // Ending the scroll adds no hint of its own.
    Send(WM_HSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(Hints, (std::vector<std::string>{"Col : 7", "Col : 1"}));
    EXPECT_EQ(Numbers, (std::vector<int>{7, 1}));

    Hints.clear();
    // The handler may rewrite Hint; the test checks only the text it was handed.
    Grid->OnScrollHint = [&](TObject*, int, std::string& Hint) {
        Hints.push_back(Hint);
        Hint = "changed";
    };
    Send(WM_VSCROLL, SB_THUMBTRACK, 127);
    Send(WM_VSCROLL, SB_ENDSCROLL, 0);
    ASSERT_EQ(Hints.size(), 1u);
    // The bottom of the run names the row that brings the last rows into view, RowCount minus the
    // visible rows.
    EXPECT_EQ(Hints[0], "Row : " + std::to_string(30 - Grid->VisibleRowCount()));
}

// With ScrollSynch the rows move during the drag itself, so tracking to the end already sets
// TopRow without a thumb-position message.
TEST_F(GridScroll, ScrollSynchMovesTheRowsWithTheThumb)
{
    Grid->SetRowCount(30);
    ShowRows(11);
    Grid->SetScrollSynch(true);
    Send(WM_VSCROLL, SB_THUMBTRACK, 127);
    EXPECT_EQ(Grid->TopRow(), 30 - Grid->VisibleRowCount());
}

TEST_F(GridScroll, AFlatThumbPositionComesBackToTheGridsScale)
{
    Grid->SetColCount(20);
    Grid->SetRowCount(3);
    ShowCols(6); // 5 of 19 in view: page 32, the thumb runs over 0..96
    Grid->SetScrollProportional(true);
    ASSERT_EQ(Info(SB_HORZ).nPage, 32u);
    // 96 is the range of 128 minus the page of 32, the end of the run, and must map back to the
    // last possible left column.
    Send(WM_HSCROLL, SB_THUMBPOSITION, 96);
    EXPECT_EQ(Grid->LeftCol(), 20 - Grid->VisibleColCount());
}

// On a page of 64 the run ends at 128 - 64 = 64. Tracking there hints row 10 once, and the
// position and end messages that follow leave TopRow at 20 - 10 = 10 and the bar at 64.
TEST_F(GridScroll, AFlatVerticalThumbAtTheBottomShowsTheLastRows)
{
    Grid->SetRowCount(20);
    Grid->SetColCount(3);
    ShowRows(11);
    Grid->SetScrollProportional(true);
    Grid->SetScrollHints(shVertical);
    std::vector<int> Rows;
    Grid->OnScrollHint = [&](TObject*, int ARow, std::string&) { Rows.push_back(ARow); };
    ASSERT_EQ(Info(SB_VERT).nPage, 64u); // the thumb runs over 0..64
    EXPECT_FALSE(Shows(WS_HSCROLL)) << "every column is in view";
    Send(WM_VSCROLL, SB_THUMBTRACK, 64);
    Send(WM_VSCROLL, SB_THUMBPOSITION, 64);
    Send(WM_VSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(Grid->TopRow(), 10);
    EXPECT_EQ(Rows, (std::vector<int>{10}));
    EXPECT_EQ(Info(SB_VERT).nPos, 64);

    // Half way down the grid is half way along the thumb's run.
    Grid->SetTopRow(1 + (20 - Grid->VisibleRowCount() - 1) / 2);
    // Row 1 + (20 - 10 - 1) / 2 = 5 lies about halfway between the first top row 1 and the last,
    // 10; the tolerance of 4 allows for rounding onto the 64-step run.
    EXPECT_NEAR(Info(SB_VERT).nPos, 32, 4);
}

// With every column in view the page covers the whole range, so a thumb position has nowhere to
// go. The grid must stay at column 0, throw nothing and leave App.Messages empty.
TEST_F(GridScroll, AThumbPositionWithEveryColumnInViewGoesToTheFirst)
{
    Grid->SetFixedCols(0);
    Grid->SetColCount(3);
    Grid->SetRowCount(30);
    ShowRows(11);
    Grid->SetScrollProportional(true);
    ASSERT_EQ(Grid->VisibleColCount(), Grid->ColCount()) << "page 128";
    EXPECT_NO_THROW(Send(WM_HSCROLL, SB_THUMBPOSITION, 5));
    Send(WM_HSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(Grid->LeftCol(), 0);
    EXPECT_TRUE(App.Messages.empty());
}

} // namespace
