// The published grid's frozen data columns: the base grid's fixed columns, their colour, the
// refused count at design time, the borders found in the fixed area and a frozen column sized
// with the mouse.
#include "dataaware/grid/wwgridfrozen.h"

#include "dataaware/grid/wwdbgrid.h"
#include "platform/loop/virtualtime.h"
#include "platform/stdctrls/inplaceedit.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"
#include "tests/dataaware/grid/gridtest.h"

#include <gtest/gtest.h>

namespace {

TEST(WwFrozenBorder, BordersOfTheFixedArea)
{
    struct Case {
        int LineWidth;
        bool Indicator;
        int X;
        int Column;
        int Position;
    };
    // Widths 11 (the indicator when shown), 40, 30.
    const Case Cases[] = {
        {1, true, 11, -1, 0},                        // the indicator is never sized
        {1, true, 52, 1, 52},                        // 11 + 1 + 40
        {1, true, 49, 1, 52},                        // b = 3 before it
        {1, true, 48, -1, 0},  {1, true, 56, 1, 52}, // up to 7 - b after it
        {1, true, 57, -1, 0},  {1, true, 83, 2, 83}, // 52 + 1 + 30
        {1, false, 11, 0, 11}, // without the indicator the first column is a data column
        {8, false, 11, 0, 11}, // wide lines: no band before the border
        {8, false, 10, -1, 0}, {8, false, 19, 0, 11},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::to_string(C.LineWidth) + " " + std::to_string(C.X));
        const TwwFrozenBorder B = wwFrozenBorderAt({11, 40, 30}, C.LineWidth, C.Indicator, C.X);
        EXPECT_EQ(B.Column, C.Column);
        if (C.Column >= 0) {
            EXPECT_EQ(B.Position, C.Position);
        }
    }
}

// A grid that can be put into design mode.
class TDesignedDBGrid : public TwwDBGrid {
public:
    using TwwDBGrid::SetDesigning;
    using TwwDBGrid::TwwDBGrid;
};

class WwGridFrozenTest : public GridTest {
protected:
    TDesignedDBGrid* MakeDBGrid()
    {
        auto* Grid = new TDesignedDBGrid(Form);
        Grid->SetParent(Form);
        Grid->Font()->SetHeight(-(RowPixels - 4));
        Grid->TitleFont()->SetHeight(-(RowPixels - 5));
        Grid->SetScrollBars(ssNone);
        Grid->SetBounds(0, 0, 380, RowPixels * 11 + 4);
        Grid->SetDataSource(Source);
        PumpEdits();
        return Grid;
    }
    TScriptedDialogs Dialogs;
};

TEST_F(WwGridFrozenTest, FrozenColumnsAreFixedAndTitleColoured)
{
    TDesignedDBGrid* Grid = MakeDBGrid();
    TwwCustomDBGrid* Core = Grid;
    EXPECT_EQ(Core->FixedCols(), 1);
    Grid->SetTitleColor(clYellow);
    Grid->SetFixedCols(2);
    EXPECT_EQ(Grid->FixedCols(), 2);
    EXPECT_EQ(Core->FixedCols(), 3);
    // The frozen ones and the first scrolling column lose their Tab stops until the column
    // pass sets the data columns' again.
    EXPECT_FALSE(Core->TabStops(0));
    EXPECT_TRUE(Core->TabStops(3));
    EXPECT_EQ(Core->FixedColumnColor(1), clYellow);
    EXPECT_EQ(Core->FixedColumnColor(2), clYellow);
    EXPECT_EQ(Core->FixedColumnColor(3), Grid->Color());
    // A new layout keeps them frozen; without the indicator the count stays.
    Grid->LayoutChanged();
    EXPECT_EQ(Core->FixedCols(), 3);
    Grid->SetOptions(Grid->Options() - TwwDBGridOptions{dgIndicator});
    EXPECT_EQ(Core->FixedCols(), 2);
    // As many as the columns leaves nothing to scroll: kept, but not applied.
    Grid->SetFixedCols(Grid->ColCount());
    EXPECT_EQ(Grid->FixedCols(), Grid->ColCount());
    EXPECT_EQ(Core->FixedCols(), 0);
    EXPECT_TRUE(Dialogs.Calls().empty());
}

TEST_F(WwGridFrozenTest, AtDesignTimeABadCountIsRefused)
{
    TDesignedDBGrid* Grid = MakeDBGrid();
    Grid->SetFixedCols(1);
    Grid->SetDesigning(true);
    for (int Bad : {Grid->ColCount() - 1, -1}) {
        Dialogs.Answer(mrOk);
        Grid->SetFixedCols(Bad);
        EXPECT_EQ(Grid->FixedCols(), 1);
    }
    ASSERT_EQ(Dialogs.Calls().size(), 2u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "Invalid value for FixedCols");
    EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtWarning);
    Grid->SetFixedCols(Grid->ColCount() - 2);
    EXPECT_EQ(Grid->FixedCols(), Grid->ColCount() - 2);
    Grid->SetDesigning(false);
}

TEST_F(WwGridFrozenTest, AFrozenColumnIsSizedByItsTitleBorder)
{
    TDesignedDBGrid* Grid = MakeDBGrid();
    Grid->SetFixedCols(1);
    const int Before = Grid->ColWidths(1);
    const TRect Title = Grid->CellRect(1, 0);
    const HWND Wnd = Grid->Handle();
    auto Drag = [&](int FromX, int ToX, int Y) {
        InjectMouseMove(Wnd, FromX, Y);
        InjectMouseButton(Wnd, 0, true, FromX, Y);
        InjectMouseMove(Wnd, ToX, Y);
        InjectMouseButton(Wnd, 0, false, ToX, Y);
        PumpEdits();
    };
    // Without the option the core leaves frozen columns as they are. (Each press apart from
    // the one before, or it would be a double click.)
    Drag(Title.Right, Title.Right + 25, Title.Top + 2);
    EXPECT_EQ(Grid->ColWidths(1), Before);
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgFixedResizable});
    Drag(Title.Right, Title.Right + 25, Title.Bottom - 3);
    // The width goes to the field in characters and comes back from them.
    const int Sized = Grid->ColWidths(1);
    EXPECT_NEAR(Sized, Before + 25, 8);
    // Below the titles, without row sizing, nothing is sized.
    const TRect Data = Grid->CellRect(1, 2);
    Drag(Data.Right, Data.Right + 20, Data.Top + 5);
    EXPECT_EQ(Grid->ColWidths(1), Sized);
}

// The designer hands the grid a press on a divider, and one on a data column's title while
// the data link is active.
TEST_F(WwGridFrozenTest, TheDesignerHandsDividersAndDataTitlesToTheGrid)
{
    TDesignedDBGrid* Grid = MakeDBGrid();
    Grid->SetFixedCols(1);
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgFixedResizable});
    Grid->SetDesigning(true);
    auto Hit = [&](TPoint P) {
        return Grid->Perform(CM_DESIGNHITTEST, 0, MakeLParam(P.X, P.Y)) != 0;
    };
    const TRect Frozen = Grid->CellRect(1, 0);
    const TRect Title = Grid->CellRect(3, 0);
    const TRect Data = Grid->CellRect(3, 2);
    const TRect Indicator = Grid->CellRect(0, 0);
    const TPoint TitleMiddle{(Title.Left + Title.Right) / 2, (Title.Top + Title.Bottom) / 2};
    EXPECT_TRUE(Hit(TPoint{Frozen.Right, Frozen.Top + 2})) << "the frozen column's border";
    EXPECT_TRUE(Hit(TitleMiddle));
    EXPECT_FALSE(Hit(TPoint{Indicator.Left + 2, Indicator.Top + 2}));
    EXPECT_FALSE(Hit(TPoint{(Data.Left + Data.Right) / 2, (Data.Top + Data.Bottom) / 2}));
    Table->Close();
    EXPECT_FALSE(Hit(TitleMiddle)) << "no data: the title is the designer's";
    Grid->SetDesigning(false);
}

// Right to left with frozen columns, the cell under a point is the one that holds it: frozen,
// scrolled or the line after it.
TEST_F(WwGridFrozenTest, RightToLeftWithFrozenColumnsTheCellHoldingThePointIsFound)
{
    TDesignedDBGrid* Grid = MakeDBGrid();
    Grid->SetFixedCols(1);
    Grid->SetBiDiMode(bdRightToLeft);
    Grid->SetLeftCol(4);
    ASSERT_EQ(Grid->LeftCol(), 4);
    TwwCustomDBGrid* Core = Grid;
    for (int Col : {0, 1, 4}) {
        SCOPED_TRACE(Col);
        const TRect R = Grid->CellRect(Col, 2);
        ASSERT_FALSE(IsRectEmpty(R));
        for (int X : {R.Left, (R.Left + R.Right) / 2, R.Right}) {
            const TGridCoord Cell = Core->MouseCoord(X, R.Top + 3);
            EXPECT_EQ(Cell.X, Col) << X;
            EXPECT_EQ(Cell.Y, 2);
        }
    }
}

// With dgFixedEditable a frozen data cell is clicked current and takes the editor; without,
// the click leaves the column where it is.
TEST_F(WwGridFrozenTest, AFrozenCellTakesTheEditorWithFixedEditable)
{
    TVirtualTime Clock;
    TDesignedDBGrid* Grid = MakeDBGrid();
    Grid->SetFixedCols(1);
    // Focused before the editor is always shown: that editor would take the focus.
    Focus(Grid);
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgAlwaysShowEditor});
    auto Click = [&](int ACol, int ARow) {
        const TRect R = Grid->CellRect(ACol, ARow);
        const int X = (R.Left + R.Right) / 2;
        const int Y = (R.Top + R.Bottom) / 2;
        InjectMouseMove(Grid->Handle(), X, Y);
        InjectMouseButton(Grid->Handle(), 0, true, X, Y);
        InjectMouseButton(Grid->Handle(), 0, false, X, Y);
        PumpEdits();
        Clock.Advance(1000);
    };
    Click(1, 3);
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 3);
    EXPECT_EQ(Grid->Col(), 2) << "the frozen column is not entered";

    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgFixedEditable});
    Click(1, 4);
    Click(1, 4);
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 4);
    EXPECT_EQ(Grid->Col(), 1);
    ASSERT_NE(Grid->InplaceEditor(), nullptr);
    EXPECT_TRUE(Grid->InplaceEditor()->Visible());
    EXPECT_EQ(Grid->InplaceEditor()->Text(), "4");
}

} // namespace
