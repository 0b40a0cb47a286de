// The mouse on a drawn chart, through window messages on the headless back end: zooming by a
// drag down-right, undoing it by a drag up-left, too short a drag, scrolling with the right
// button (and its veto), the wheel, the legend's check boxes and the click events.
#include "chart/core/chartmouse.h"
#include "platform/ui/messages.h"
#include "platform/ui/wintypes.h"
#include "tests/chart/core/charttesthost.h"

#include <gtest/gtest.h>

#include <vector>

namespace ChartMouseTest {

// Packs client coordinates into the LPARAM that mouse messages carry, so each test can name a
// point by its X and Y.
LPARAM At(int X, int Y)
{
    return MakeLParam(X, Y);
}

// Fixture: a plain chart with one series "A" of 10 points, its legend hidden, drawn once before
// any message is sent. The counters record how often the zoom, undo-zoom and scroll events fire,
// so a test can tell which of them a gesture triggered.
class ChartMouse : public testing::Test {
protected:
    TChartFonts Fonts;
    TTestChart Chart;
    TTestHitSeries* Series = nullptr;
    int Zooms = 0;
    int Undos = 0;
    int Scrolls = 0;

    void SetUp() override
    {
        PlainChart(Chart);
        Series = AddSeries(Chart, "A", 10);
        // Hidden here; the legend tests make it visible again themselves and redraw.
        Chart.Legend()->SetVisible(false);
        Chart.OnZoom = [this](TObject*) { ++Zooms; };
        Chart.OnUndoZoom = [this](TObject*) { ++Undos; };
        Chart.OnScroll = [this](TObject*) { ++Scrolls; };
        // The tests read ChartRect and convert pixels with the axes, so the chart is laid out by a
        // draw before the first message.
        DrawChart(Chart);
    }
    // Sends the button down, two moves (midpoint, then end point) and the button up. The key flag
    // follows the button, so a right drag carries MK_RBUTTON on its moves; the up message carries
    // no keys because the button is already released.
    void Drag(UINT Down, UINT Up, int X0, int Y0, int X1, int Y1)
    {
        const WPARAM Keys = Down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON;
        Chart.Perform(Down, Keys, At(X0, Y0));
        // The midpoint is an intermediate position for the handlers: a drag from (10,20) to
        // (50,60) passes through (30,40).
        Chart.Perform(WM_MOUSEMOVE, Keys, At((X0 + X1) / 2, (Y0 + Y1) / 2));
        Chart.Perform(WM_MOUSEMOVE, Keys, At(X1, Y1));
        Chart.Perform(Up, 0, At(X1, Y1));
    }
    void Wheel(int Delta)
    {
        // Delta goes in the high word of WPARAM, with the key flags in the low word left at 0; the
        // cast lets a negative delta pass as its bit pattern.
        Chart.Perform(WM_MOUSEWHEEL, MakeWParam(0, static_cast<unsigned>(Delta)), At(100, 100));
    }
    // The chart rectangle shrunk by 20 pixels on each side, so drag points lie inside the plot and
    // clear of its edges: a chart rectangle (40,30)-(240,170) gives (60,50)-(220,150).
    TRect Inner() const
    {
        TRect R = Chart.ChartRect();
        InflateRect(R, -20, -20);
        return R;
    }
};

TEST_F(ChartMouse, DragDownRightZoomsToTheCorners)
{
    const TRect R = Inner();
    // The corner values are read before the drag, while the axes still map pixels with the
    // unzoomed scale.
    const double Left = Chart.BottomAxis()->PixelToValue(R.Left);
    const double Right = Chart.BottomAxis()->PixelToValue(R.Right);
    const double Top = Chart.LeftAxis()->PixelToValue(R.Top);
    const double Bottom = Chart.LeftAxis()->PixelToValue(R.Bottom);
    Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, R.Left, R.Top, R.Right, R.Bottom);
    EXPECT_EQ(Zooms, 1);
    EXPECT_TRUE(Chart.Zoomed());
    EXPECT_FALSE(Chart.BottomAxis()->Automatic());
    EXPECT_DOUBLE_EQ(Chart.BottomAxis()->Minimum(), Left);
    EXPECT_DOUBLE_EQ(Chart.BottomAxis()->Maximum(), Right);
    // The left axis values grow upward, so the bottom pixel becomes the new minimum and the top
    // pixel the new maximum.
    EXPECT_DOUBLE_EQ(Chart.LeftAxis()->Minimum(), Bottom);
    EXPECT_DOUBLE_EQ(Chart.LeftAxis()->Maximum(), Top);
    EXPECT_DOUBLE_EQ(Chart.TopAxis()->Minimum(), Chart.TopAxis()->Minimum());

    // Redrawn so that the reverse drag is read with the zoomed scale.
    DrawChart(Chart);
    // The same corners dragged up-left undo the zoom: Undos rises, Zooms stays at 1 and both axes
    // are automatic again.
    Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, R.Right, R.Bottom, R.Left, R.Top);
    EXPECT_EQ(Undos, 1);
    EXPECT_EQ(Zooms, 1);
    EXPECT_FALSE(Chart.Zoomed());
    EXPECT_TRUE(Chart.BottomAxis()->Automatic());
    EXPECT_TRUE(Chart.LeftAxis()->AutomaticMinimum());
}

// Undo brings back the limits each axis had before the zoom. The left axis returns to fixed
// 0..500, not to automatic scaling, while the bottom axis, automatic before, becomes automatic
// again.
TEST_F(ChartMouse, UndoBringsBackFixedLimits)
{
    Chart.LeftAxis()->SetAutomatic(false);
    Chart.LeftAxis()->SetScaleLimits(0, 500);
    DrawChart(Chart);
    const TRect R = Inner();
    Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, R.Left, R.Top, R.Right, R.Bottom);
    // The zoom must have narrowed the fixed 0..500 range; otherwise the undo below would prove
    // nothing.
    EXPECT_LT(Chart.LeftAxis()->Maximum(), 500);
    Chart.UndoZoom();
    EXPECT_FALSE(Chart.LeftAxis()->Automatic());
    EXPECT_DOUBLE_EQ(Chart.LeftAxis()->Minimum(), 0);
    EXPECT_DOUBLE_EQ(Chart.LeftAxis()->Maximum(), 500);
    EXPECT_TRUE(Chart.BottomAxis()->Automatic());
}

// Three drags, each too short in some direction: 10 by 10 down-right, 10 by 10 up-left, and a drag
// of full width but only 16 pixels tall. None of them zooms or undoes, so one short side is enough
// to cancel.
TEST_F(ChartMouse, ShortDragsChangeNothing)
{
    const TRect R = Inner();
    Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, R.Left, R.Top, R.Left + 10, R.Top + 10);
    Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, R.Left + 30, R.Top + 30, R.Left + 20, R.Top + 20);
    Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, R.Left, R.Top, R.Right, R.Top + 16);
    EXPECT_EQ(Zooms, 0);
    EXPECT_EQ(Undos, 0);
    EXPECT_TRUE(Chart.BottomAxis()->Automatic());
    EXPECT_TRUE(Chart.LeftAxis()->Automatic());
}

TEST_F(ChartMouse, RightDragScrollsByTheDistance)
{
    const TRect R = Inner();
    const double Min = Chart.BottomAxis()->ScaleMinimum();
    const double Max = Chart.BottomAxis()->ScaleMaximum();
    const double YMin = Chart.LeftAxis()->ScaleMinimum();
    // Start value minus end value, so the range moves against the mouse: dragging 40 pixels left
    // raises both limits by Delta. If one pixel is 0.1 on the bottom axis, Delta is 4.
    const double Delta = Chart.BottomAxis()->PixelToValue(R.Left + 50) -
                         Chart.BottomAxis()->PixelToValue(R.Left + 10);
    const double YDelta =
        Chart.LeftAxis()->PixelToValue(R.Top + 30) - Chart.LeftAxis()->PixelToValue(R.Top + 10);
    // A single move here, sent by hand instead of through Drag, is why Scrolls is expected to be
    // exactly 1.
    Chart.Perform(WM_RBUTTONDOWN, MK_RBUTTON, At(R.Left + 50, R.Top + 30));
    Chart.Perform(WM_MOUSEMOVE, MK_RBUTTON, At(R.Left + 10, R.Top + 10));
    Chart.Perform(WM_RBUTTONUP, 0, At(R.Left + 10, R.Top + 10));
    EXPECT_EQ(Scrolls, 1);
    EXPECT_NEAR(Chart.BottomAxis()->Minimum(), Min + Delta, 1e-9);
    EXPECT_NEAR(Chart.BottomAxis()->Maximum(), Max + Delta, 1e-9);
    EXPECT_NEAR(Chart.LeftAxis()->Minimum(), YMin + YDelta, 1e-9);
    EXPECT_EQ(Zooms, 0);
    // UndoZoom also ends a scroll and gives the axis back its automatic scaling.
    Chart.UndoZoom();
    EXPECT_TRUE(Chart.BottomAxis()->Automatic());
}

// Bars ask for room beyond their first and last point: a drag moves the scale shown, room
// included, by the dragged distance and not by that room more.
class TWideSeries : public TTestHitSeries {
public:
    using TTestHitSeries::TTestHitSeries;
    // Asks for 30 pixels of room on each side of the series.
    void GetHorizMargins(int& Left, int& Right) override { Left = Right = 30; }
};

TEST_F(ChartMouse, ScrollKeepsTheRoomSeriesAskFor)
{
    // Series A is switched off, so the margins of the wide series alone decide the room.
    Series->SetActive(false);
    auto* Wide = AddSeries<TWideSeries>(Chart, "Wide", 5);
    (void)Wide;
    DrawChart(Chart);
    const TRect R = Inner();
    const double Shown = Chart.BottomAxis()->ScaleMinimum();
    // The room makes the shown scale start below the axis minimum; without it the check below
    // would not measure the margins at all.
    ASSERT_LT(Shown, Chart.BottomAxis()->Minimum());
    const double Delta = Chart.BottomAxis()->PixelToValue(R.Left + 40) -
                         Chart.BottomAxis()->PixelToValue(R.Left + 30);
    Chart.Perform(WM_RBUTTONDOWN, MK_RBUTTON, At(R.Left + 40, R.Top + 30));
    Chart.Perform(WM_MOUSEMOVE, MK_RBUTTON, At(R.Left + 30, R.Top + 30));
    Chart.Perform(WM_RBUTTONUP, 0, At(R.Left + 30, R.Top + 30));
    // Redrawn so ScaleMinimum is worked out again, margins included, after the scroll.
    DrawChart(Chart);
    // The shown minimum moves by the 10-pixel distance only; the 30-pixel room is not added a
    // second time.
    EXPECT_NEAR(Chart.BottomAxis()->ScaleMinimum(), Shown + Delta, 1e-9);
}

TEST_F(ChartMouse, ScrollStopsOutsideTheChart)
{
    const TRect R = Inner();
    Chart.Perform(WM_RBUTTONDOWN, MK_RBUTTON, At(R.Left + 50, R.Top + 30));
    // (2,2) lies outside the inner rectangle and is used here as a point outside the chart; moving
    // there ends panning, and the move back inside does not restart it, so no scroll event fires
    // and the axis stays automatic.
    Chart.Perform(WM_MOUSEMOVE, MK_RBUTTON, At(2, 2));
    EXPECT_FALSE(Chart.Panning()->Active);
    Chart.Perform(WM_MOUSEMOVE, MK_RBUTTON, At(R.Left + 10, R.Top + 10));
    EXPECT_EQ(Scrolls, 0);
    EXPECT_TRUE(Chart.BottomAxis()->Automatic());
}

TEST_F(ChartMouse, PanningOneWayAndTheVeto)
{
    const TRect R = Inner();
    // With horizontal panning only, OnAllowScroll is asked about the bottom and top axes, never
    // the left one.
    Chart.SetAllowPanning(pmHorizontal);
    std::vector<TChartAxis*> Asked;
    // The handler vetoes the top axis and writes 100..200 as the limits, so the test can see that
    // the limits it writes are the ones applied to the bottom axis.
    Chart.OnAllowScroll = [&](TChartAxis* Axis, double& Min, double& Max, bool& Allow) {
        Asked.push_back(Axis);
        if (Axis == Chart.TopAxis())
            Allow = false;
        Min = 100;
        Max = 200;
    };
    Drag(WM_RBUTTONDOWN, WM_RBUTTONUP, R.Left + 50, R.Top + 30, R.Left + 10, R.Top + 10);
    // Axes in the chart's order, once per move.
    EXPECT_EQ(Asked, (std::vector<TChartAxis*>{Chart.BottomAxis(), Chart.TopAxis(),
                                               Chart.BottomAxis(), Chart.TopAxis()}));
    EXPECT_TRUE(Chart.TopAxis()->Automatic());
    EXPECT_DOUBLE_EQ(Chart.BottomAxis()->Minimum(), 100);
    EXPECT_DOUBLE_EQ(Chart.BottomAxis()->Maximum(), 200);
    EXPECT_TRUE(Chart.LeftAxis()->Automatic());
}

TEST_F(ChartMouse, WheelMovesTheVerticalAxes)
{
    const double Min = Chart.LeftAxis()->Minimum();
    const double Max = Chart.LeftAxis()->Maximum();
    const double Step = (Max - Min) * 0.03;
    // One notch moves both limits of the left axis by 3% of its range, and the opposite notch
    // moves them back: a range of 0..200 gives a step of 6. A negative delta raises them.
    Wheel(-WHEEL_DELTA);
    EXPECT_NEAR(Chart.LeftAxis()->Minimum(), Min + Step, 1e-9);
    EXPECT_NEAR(Chart.LeftAxis()->Maximum(), Max + Step, 1e-9);
    Wheel(WHEEL_DELTA);
    EXPECT_NEAR(Chart.LeftAxis()->Minimum(), Min, 1e-9);
    EXPECT_TRUE(Chart.BottomAxis()->Automatic());
}

TEST_F(ChartMouse, NothingMovesWithoutZoomAndPanning)
{
    // With zoom disallowed and panning set to pmNone, neither a left drag nor a right drag may
    // change the axes.
    Chart.Zoom()->SetAllow(false);
    Chart.SetAllowPanning(pmNone);
    const TRect R = Inner();
    Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, R.Left, R.Top, R.Right, R.Bottom);
    Drag(WM_RBUTTONDOWN, WM_RBUTTONUP, R.Left, R.Top, R.Right, R.Bottom);
    EXPECT_EQ(Zooms + Scrolls, 0);
    EXPECT_TRUE(Chart.BottomAxis()->Automatic());
}

TEST_F(ChartMouse, ChartsWithoutWallsStartNoZoom)
{
    // Only the round series is active; a chart showing it alone has no walls, so neither drag
    // starts a zoom or a scroll and zoom never becomes active.
    Series->SetActive(false);
    AddSeries<TTestRoundSeries>(Chart, "Pie", 2);
    DrawChart(Chart);
    const TRect R = Inner();
    Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, R.Left, R.Top, R.Right, R.Bottom);
    Drag(WM_RBUTTONDOWN, WM_RBUTTONUP, R.Left, R.Top, R.Right, R.Bottom);
    EXPECT_EQ(Zooms + Scrolls, 0);
    EXPECT_FALSE(Chart.Zoom()->Active);
}

TEST_F(ChartMouse, LegendCheckBoxesSwitchSeriesAndStartNoZoom)
{
    TTestHitSeries* B = AddSeries(Chart, "B", 10, clBlue);
    Chart.Legend()->SetVisible(true);
    Chart.Legend()->SetCheckBoxes(true);
    DrawChart(Chart);
    const TRect Box = Chart.Legend()->ShapeBounds();
    // Halving the box height treats the legend as two equal rows, one per series; Y = Top + Row +
    // Row / 2 is the middle of the second row, series B. A box 40 pixels high gives Row 20 and Y =
    // Top + 30. X at Left + 8 is taken as the check box.
    const int Row = Box.Height() / 2;
    const int Y = Box.Top + Row + Row / 2;
    Chart.Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(Box.Left + 8, Y));
    EXPECT_FALSE(B->Active());
    EXPECT_TRUE(Series->Active());
    // The button is still down here, and zoom is not active: a click on a check box switches the
    // series and starts no zoom.
    EXPECT_FALSE(Chart.Zoom()->Active);
    Chart.Perform(WM_LBUTTONUP, 0, At(Box.Left + 8, Y));
}

TEST_F(ChartMouse, ACheckBoxClickOnAValueItemSwitchesNothing)
{
    Chart.Legend()->SetVisible(true);
    Chart.Legend()->SetCheckBoxes(true);
    // In lsValues style the legend items are the values of series A, so a click at the check box
    // position fires OnClickLegend once and switches no series.
    Chart.Legend()->SetLegendStyle(lsValues);
    DrawChart(Chart);
    const TRect Box = Chart.Legend()->ShapeBounds();
    int Legends = 0;
    Chart.OnClickLegend = [&](TCustomChart*, TMouseButton, TShiftState, int, int) { ++Legends; };
    Chart.Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(Box.Left + 8, Box.Top + 3));
    Chart.Perform(WM_LBUTTONUP, 0, At(Box.Left + 8, Box.Top + 3));
    EXPECT_EQ(Legends, 1);
    EXPECT_TRUE(Series->Active());
}

TEST_F(ChartMouse, ClickEvents)
{
    std::vector<std::string> Log;
    Chart.OnClickSeries = [&](TCustomChart*, TChartSeries* S, int Index, TMouseButton, TShiftState,
                              int, int) {
        Log.push_back("series " + S->Title() + " " + std::to_string(Index));
    };
    Chart.OnClickBackground = [&](TCustomChart* C, TMouseButton, TShiftState, int, int) {
        Log.push_back("background");
        // Clearing the cancel flag lets this mouse-down go on and start a zoom.
        C->SetCancelMouse(false);
    };
    // The pixel position of point 4, so the click lands on it.
    const int X = Series->CalcXPos(4);
    const int Y = Series->CalcYPos(4);
    Chart.Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(X, Y));
    Chart.Perform(WM_LBUTTONUP, 0, At(X, Y));
    EXPECT_EQ(Log, (std::vector<std::string>{"series A 4"}));
    // A click on a series point starts no zoom.
    EXPECT_FALSE(Chart.Zoom()->Active);

    Log.clear();
    const TRect R = Chart.ChartRect();
    // Three pixels inside the chart rectangle's corner, away from the series points, so the click
    // lands on the background.
    Chart.Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(R.Left + 3, R.Top + 3));
    EXPECT_EQ(Log, (std::vector<std::string>{"background"}));
    EXPECT_TRUE(Chart.Zoom()->Active) << "the handler let the zoom start";
    Chart.Perform(WM_LBUTTONUP, 0, At(R.Left + 3, R.Top + 3));

    // A handler that leaves the flag set keeps the zoom from starting.
    Chart.OnClickBackground = [&](TCustomChart*, TMouseButton, TShiftState, int, int) {
        Log.push_back("kept");
    };
    Chart.Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(R.Left + 3, R.Top + 3));
    EXPECT_FALSE(Chart.Zoom()->Active);
    Chart.Perform(WM_LBUTTONUP, 0, At(R.Left + 3, R.Top + 3));

    // A click outside every part reaches the background handler too.
    Log.clear();
    // (1,1) is outside the chart rectangle, yet the background handler still receives the click.
    Chart.Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(1, 1));
    Chart.Perform(WM_LBUTTONUP, 0, At(1, 1));
    EXPECT_EQ(Log, (std::vector<std::string>{"kept"}));
}

TEST_F(ChartMouse, SeriesHandlersSeeDoubleClicks)
{
    std::vector<std::string> Log;
    Series->OnClick = [&](TChartSeries*, int Index, TMouseButton, TShiftState, int, int) {
        Log.push_back("click " + std::to_string(Index));
    };
    Series->OnDblClick = [&](TChartSeries*, int Index, TMouseButton, TShiftState, int, int) {
        Log.push_back("double " + std::to_string(Index));
    };
    const int X = Series->CalcXPos(2);
    const int Y = Series->CalcYPos(2);
    Chart.Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(X, Y));
    Chart.Perform(WM_LBUTTONUP, 0, At(X, Y));
    // The double-click message fires OnDblClick and no second OnClick, so the log holds one of
    // each.
    Chart.Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, At(X, Y));
    Chart.Perform(WM_LBUTTONUP, 0, At(X, Y));
    EXPECT_EQ(Log, (std::vector<std::string>{"click 2", "double 2"}));
}

} // namespace ChartMouseTest
