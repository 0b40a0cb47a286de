// The chart's own state and answers: its walls, titles and legend as built, the colours it
// gives, what it copies, and the order of its drawing steps.
#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/chartwallsdraw.h"
#include "chart/core/lineseries.h"
#include "chart/core/teepalette.h"
#include "platform/gfx/metafile.h"
#include "platform/gfx/recordingdevice.h"
#include "tests/chart/core/charttesthost.h"
#include "tests/chart/drawntexts.h"
#include "tests/support/growth.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace ChartTest {

TEST(Chart, NewChartParts)
{
    TChart Chart;
    EXPECT_EQ(Chart.BackWall()->Color(), clSilver);
    EXPECT_TRUE(Chart.BackWall()->Transparent());
    EXPECT_EQ(Chart.LeftWall()->Color(), TColor(0x0080FFFF));
    EXPECT_EQ(Chart.BottomWall()->Color(), clWhite);
    EXPECT_FALSE(Chart.RightWall()->Visible());
    EXPECT_EQ(Chart.RightWall()->Color(), clSilver);
    EXPECT_TRUE(Chart.LeftWall()->Dark3D());
    EXPECT_EQ(Chart.ScrollMouseButton(), mbRight);
    EXPECT_EQ(Chart.Title()->Font()->Color(), clBlue);
    EXPECT_TRUE(Chart.Title()->OnTop());
    EXPECT_FALSE(Chart.Foot()->OnTop());
    EXPECT_EQ(Chart.Foot()->Font()->Color(), clRed);
    EXPECT_TRUE(Chart.Foot()->Font()->Style().Contains(fsItalic));
    EXPECT_EQ(Chart.Title()->Text()->Count(), 0) << "not designing";
    EXPECT_EQ(Chart.Legend()->Alignment(), laRight);
    EXPECT_EQ(Chart.Frame(), Chart.BackWall()->Pen());
}

class TDesigner : public TComponent {
public:
    TDesigner() : TComponent(nullptr) { SetDesigning(true); }
};

TEST(Chart, DesignedChartIsTitledWithItsClass)
{
    TDesigner Form;
    auto* Chart = new TChart(&Form);
    ASSERT_EQ(Chart->Title()->Text()->Count(), 1);
    EXPECT_EQ(Chart->Title()->Text()->Strings(0), "TChart");
}

TEST(Chart, BackColourIsTheWallsUnlessTransparent)
{
    TChart Chart;
    Chart.SetColor(clYellow);
    EXPECT_EQ(Chart.ChartBackColor(), clYellow);
    Chart.BackWall()->SetTransparent(false);
    EXPECT_EQ(Chart.ChartBackColor(), clSilver);
}

TEST(Chart, FreeSeriesColours)
{
    TChart Chart;
    Chart.SetColor(clYellow);
    auto* A = AddSeries(Chart, "A", 1, clRed);
    EXPECT_FALSE(Chart.IsFreeSeriesColor(clRed, false));
    EXPECT_TRUE(Chart.IsFreeSeriesColor(clGreen, true));
    EXPECT_TRUE(Chart.IsFreeSeriesColor(clYellow, false));
    EXPECT_FALSE(Chart.IsFreeSeriesColor(clYellow, true));
    EXPECT_FALSE(Chart.IsFreeSeriesColor(clSilver, true));
    // The colours in use follow the series' colours and the series that come and go.
    auto* B = AddSeries(Chart, "B", 1, clBlue);
    B->SetSeriesColor(clGreen);
    EXPECT_TRUE(Chart.IsFreeSeriesColor(clBlue, false));
    EXPECT_FALSE(Chart.IsFreeSeriesColor(clGreen, false));
    B->Assign(A);
    EXPECT_TRUE(Chart.IsFreeSeriesColor(clGreen, false));
    delete A;
    EXPECT_FALSE(Chart.IsFreeSeriesColor(clRed, false));
    B->SetParentChart(static_cast<TCustomAxisPanel*>(nullptr));
    EXPECT_TRUE(Chart.IsFreeSeriesColor(clRed, false));
    B->SetSeriesColor(clBlue);
    EXPECT_TRUE(Chart.IsFreeSeriesColor(clBlue, false));
    delete B;
}

// The palette holds white (entry 4): a series joining a chart takes the next entry instead when
// the chart or its back wall is white, so that it never vanishes into the background.
TEST(Chart, NewSeriesPassOverThePaletteColourOfTheBackground)
{
    struct TCase {
        const char* Name;
        TColor ChartColor;
        TColor WallColor;
        std::vector<int> Entries;
    };
    const TCase Cases[] = {
        {"white chart", clWhite, clSilver, {0, 1, 2, 3, 5}},
        {"blue back wall", clBtnFace, clBlue, {0, 1, 2, 4, 5}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TChart Chart;
        Chart.SetColor(Case.ChartColor);
        Chart.BackWall()->SetColor(Case.WallColor);
        for (int Entry : Case.Entries) {
            auto* S = new TLineSeries(&Chart);
            S->SetParentChart(&Chart);
            EXPECT_EQ(S->SeriesColor(), DefaultPaletteColor(Entry));
        }
    }
}

TEST(Chart, LegendTextOfAPoint)
{
    TChart Chart;
    TTestHitSeries* S = AddSeries(Chart, "A", 2);
    S->SetPointLabel(1, "two\rlines");
    Chart.Legend()->SetTextStyle(ltsPlain);
    EXPECT_EQ(Chart.GetLegendTextForPoint(S, 1), "two lines");
    EXPECT_EQ(Chart.GetLegendTextForPoint(S, -1), "");
    EXPECT_EQ(Chart.GetLegendTextForPoint(nullptr, 0), "");
}

TEST(Chart, AxisWallSizesIn3D)
{
    TChart Chart;
    Chart.LeftWall()->SetSize(4);
    Chart.BottomWall()->SetSize(6);
    EXPECT_EQ(Chart.GetAxisWallSize(Chart.LeftAxis()), 4);
    EXPECT_EQ(Chart.GetAxisWallSize(Chart.BottomAxis()), 6);
    EXPECT_EQ(Chart.GetAxisWallSize(Chart.RightAxis()), 0);
    Chart.SetView3DWalls(false);
    EXPECT_EQ(Chart.GetAxisWallSize(Chart.LeftAxis()), 0);
    Chart.SetView3DWalls(true);
    Chart.SetView3D(false);
    EXPECT_EQ(Chart.GetAxisWallSize(Chart.LeftAxis()), 0);
}

TEST(Chart, AxisNames)
{
    TChart Chart;
    EXPECT_EQ(Chart.AxisTitleOrName(Chart.LeftAxis()), "Left Axis");
    EXPECT_EQ(Chart.AxisTitleOrName(Chart.BottomAxis()), "Bottom Axis");
    EXPECT_EQ(Chart.AxisTitleOrName(Chart.DepthAxis()), "Depth Axis");
    Chart.TopAxis()->Title()->SetCaption("Hours");
    EXPECT_EQ(Chart.AxisTitleOrName(Chart.TopAxis()), "Hours");
}

TEST(Chart, WallsAreUsedUnlessOnlySeriesWithoutAxesShow)
{
    TChart Chart;
    EXPECT_TRUE(Chart.SeriesUseWalls()) << "no series";
    auto* Round = AddSeries<TTestRoundSeries>(Chart, "Pie", 2);
    EXPECT_FALSE(Chart.SeriesUseWalls());
    TTestHitSeries* Bars = AddSeries(Chart, "Bars", 2);
    EXPECT_TRUE(Chart.SeriesUseWalls());
    Bars->SetActive(false);
    EXPECT_FALSE(Chart.SeriesUseWalls());
    Round->SetActive(false);
    EXPECT_TRUE(Chart.SeriesUseWalls());
    EXPECT_EQ(Chart.GetASeries(), nullptr);
    Bars->SetActive(true);
    EXPECT_EQ(Chart.GetASeries(), Bars);
}

TEST(Chart, WallsTakeTheirRoomIn3D)
{
    TWallsSizes S;
    S.Is3D = true;
    S.Width3D = 20;
    S.Height3D = -15;
    S.BackWallSize = 4;
    const TRect Chart{0, 0, 400, 300};
    EXPECT_EQ(ChartRectForWalls(Chart, S), (TRect{0, 19, 376, 300}));
    S.UseWalls = false;
    EXPECT_EQ(ChartRectForWalls(Chart, S), (TRect{0, 15, 380, 300}));
    S.RightWallVisible = true;
    S.RightWallSize = 5;
    EXPECT_EQ(ChartRectForWalls(Chart, S), (TRect{0, 15, 374, 300}));
    S.Orthogonal = false;
    EXPECT_EQ(ChartRectForWalls(Chart, S), Chart);
    S.Is3D = false;
    S.Orthogonal = true;
    EXPECT_EQ(ChartRectForWalls(Chart, S), Chart);
}

TEST(Chart, AssignCopiesWallsTitlesLegendAndTheScrollButton)
{
    TChart A;
    A.LeftWall()->SetSize(7);
    A.Title()->Text()->Add("Spam");
    A.Foot()->SetAlignment(taLeftJustify);
    A.Legend()->SetAlignment(laTop);
    A.Legend()->SetColorWidth(25);
    A.SetScrollMouseButton(mbMiddle);
    A.SetChart3DPercent(10);
    TChart B;
    B.Assign(&A);
    EXPECT_EQ(B.LeftWall()->Size(), 7);
    EXPECT_EQ(B.Title()->Text()->Strings(0), "Spam");
    EXPECT_EQ(B.Foot()->Alignment(), taLeftJustify);
    EXPECT_EQ(B.Legend()->Alignment(), laTop);
    EXPECT_EQ(B.Legend()->Symbol()->Width(), 25);
    EXPECT_EQ(B.ScrollMouseButton(), mbMiddle);
    EXPECT_EQ(B.Chart3DPercent(), 10);
}

TEST(Chart, TitlesTakeRoomFromTheTopAndFeetFromTheBottom)
{
    TChartFonts Fonts;
    TTestChart Chart;
    PlainChart(Chart);
    Chart.Legend()->SetVisible(false);
    AddSeries(Chart, "A", 3);
    DrawChart(Chart);
    const TRect Bare = Chart.ChartRect();
    Chart.Title()->Text()->Add("Title");
    Chart.Foot()->Text()->Add("Foot 1");
    Chart.Foot()->Text()->Add("Foot 2");
    DrawChart(Chart);
    EXPECT_GT(Chart.ChartRect().Top, Bare.Top);
    EXPECT_LT(Chart.ChartRect().Bottom, Bare.Bottom);
    EXPECT_LT(Chart.Title()->ShapeBounds().Bottom, Chart.ChartRect().Top);
    EXPECT_GT(Chart.Foot()->ShapeBounds().Top, Chart.ChartRect().Bottom);
    EXPECT_TRUE(Chart.Title()->Clicked(200, Chart.Title()->ShapeBounds().Top + 2));
    Chart.Title()->SetVisible(false);
    EXPECT_FALSE(Chart.Title()->Clicked(200, Chart.Title()->ShapeBounds().Top + 2));
}

// The labels at the ends of a horizontal axis stand whole inside the chart, with no legend
// beside the plot: dates a week apart whose last one falls on the axis' end, and numbers wider
// than the left axis' labels, flat and in 3-D.
TEST(Chart, LabelsAtTheAxisEndsStayInsideTheChart)
{
    const struct {
        bool Dates;
        bool View3D;
    } Cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const auto& K : Cases) {
        SCOPED_TRACE(testing::Message()
                     << (K.Dates ? "dates" : "numbers") << (K.View3D ? " in 3-D" : " flat"));
        TChart Chart;
        Chart.SetBounds(0, 0, 395, 270);
        Chart.SetView3D(K.View3D);
        Chart.Legend()->SetVisible(false);
        auto* Line = new TLineSeries(&Chart);
        Line->SetParentChart(&Chart);
        Line->XValues()->SetDateTime(K.Dates);
        for (int Day = 0; Day < 14; ++Day)
            Line->AddXY(K.Dates ? 46000 + Day : 1000000 + Day * 1000, 3 + Day % 7);
        if (K.Dates) {
            Chart.BottomAxis()->SetDateTimeFormat("dd/mmm/yy");
            Chart.BottomAxis()->SetIncrement(7);
            Chart.BottomAxis()->SetExactDateTime(true);
        } else {
            Chart.BottomAxis()->SetAxisValuesFormat("#,##0.00");
        }
        TRecordingDevice Device(Chart.Width(), Chart.Height());
        TCanvas Canvas(&Device);
        Chart.DrawToOutsideCanvas(&Canvas, TRect{0, 0, Chart.Width(), Chart.Height()});
        int Labels = 0;
        for (const TDrawnText& Text : DrawnTexts(Device)) {
            EXPECT_GE(Text.Box.Left, 0) << Text;
            EXPECT_LE(Text.Box.Right, Chart.Width()) << Text;
            Labels += Text.Text.find(K.Dates ? "/" : ",") != std::string::npos ? 1 : 0;
        }
        EXPECT_GE(Labels, 2);
    }
}

// A label of several lines at an axis' end moves inside the chart as one: every line is drawn,
// each whole inside the chart.
TEST(Chart, AnEndLabelOfSeveralLinesMovesInsideWhole)
{
    TChart Chart;
    Chart.SetBounds(0, 0, 260, 200);
    Chart.SetView3D(false);
    Chart.Legend()->SetVisible(false);
    auto* Line = new TLineSeries(&Chart);
    Line->SetParentChart(&Chart);
    Line->AddXY(0, 5, "Mon\rmorning");
    Line->AddXY(1, 8, "Tue\rnoon");
    Line->AddXY(2, 3, "Wed\rlate evening");
    Chart.BottomAxis()->SetLabelsMultiLine(true);
    TRecordingDevice Device(Chart.Width(), Chart.Height());
    TCanvas Canvas(&Device);
    Chart.DrawToOutsideCanvas(&Canvas, TRect{0, 0, Chart.Width(), Chart.Height()});
    std::vector<std::string> Drawn;
    for (const TDrawnText& Text : DrawnTexts(Device)) {
        EXPECT_GE(Text.Box.Left, 0) << Text;
        EXPECT_LE(Text.Box.Right, Chart.Width()) << Text;
        Drawn.push_back(Text.Text);
    }
    for (const char* Text : {"Mon", "morning", "Wed", "late evening"})
        EXPECT_NE(std::find(Drawn.begin(), Drawn.end(), Text), Drawn.end()) << Text;
}

// The grid's pen is dotted: its gaps show the wall under it, in 2-D and 3-D, whatever brush was
// selected before the axes drew.
TEST(Chart, GridLinesLeaveTheirGapsTransparent)
{
    for (const bool View3D : {false, true}) {
        TChart Chart;
        Chart.SetBounds(0, 0, 300, 200);
        Chart.SetView3D(View3D);
        Chart.BackWall()->SetTransparent(false);
        auto* Line = new TLineSeries(&Chart);
        Line->SetParentChart(&Chart);
        for (int X = 0; X < 10; ++X)
            Line->AddXY(X, X * X % 7);
        TRecordingDevice Device(Chart.Width(), Chart.Height());
        TCanvas Canvas(&Device);
        Chart.DrawToOutsideCanvas(&Canvas, TRect{0, 0, Chart.Width(), Chart.Height()});
        int Grid = 0;
        for (const auto& Call : Device.Calls())
            if (Call.Name == "Polyline" && Call.State.Pen.Style == psDot) {
                ++Grid;
                EXPECT_EQ(Call.State.BkMode, TRANSPARENT) << Call.Line;
            }
        EXPECT_GE(Grid, 6) << View3D;
    }
}

// The back wall's frame stays whole where the end grid lines lie on it: the top grid line and
// the right one, drawn behind the series, leave the frame's top row and right column black.
TEST(Chart, GridLinesLeaveTheWallFrameWhole)
{
    TChart Chart;
    PlainChart(Chart, 260, 180);
    Chart.Legend()->SetVisible(false);
    Chart.BackWall()->SetTransparent(false);
    Chart.BackWall()->SetColor(clWhite);
    auto* Line = new TLineSeries(&Chart);
    Line->SetParentChart(&Chart);
    for (int X = 0; X <= 4; ++X)
        Line->AddXY(X, X * 2.5);
    TRasterDevice Raster(Chart.Width(), Chart.Height(), clWhite);
    TCanvas Screen(&Raster);
    Chart.Draw(&Screen, TRect{0, 0, Chart.Width(), Chart.Height()});
    const TRect R = Chart.ChartRect();
    ASSERT_EQ(Chart.LeftAxis()->ValueToPixel(10), R.Top);
    ASSERT_EQ(Chart.BottomAxis()->ValueToPixel(4), R.Right);
    for (int X = R.Left; X <= R.Right; ++X)
        EXPECT_EQ(Raster.Pixel(X, R.Top), clBlack) << X;
    for (int Y = R.Top; Y <= R.Bottom; ++Y)
        EXPECT_EQ(Raster.Pixel(R.Right, Y), clBlack) << Y;
}

namespace {

// A chart of the given size with no legend, an opaque white back wall, the grid shown or not,
// and a line through (X, Y(X)) for X from 0 to Points - 1.
void LineOnWhiteWall(TChart& Chart, int Width, int Height, bool Grid, int Points, double (*Y)(int))
{
    PlainChart(Chart, Width, Height);
    Chart.Legend()->SetVisible(false);
    Chart.BackWall()->SetTransparent(false);
    Chart.BackWall()->SetColor(clWhite);
    Chart.LeftAxis()->Grid()->SetVisible(Grid);
    Chart.BottomAxis()->Grid()->SetVisible(Grid);
    auto* Line = new TLineSeries(&Chart);
    Line->SetParentChart(&Chart);
    for (int X = 0; X < Points; ++X)
        Line->AddXY(X, Y(X));
}

// 260 x 180, the line rising from (0, 0) to (4, 10).
void LineOnWhiteWall(TChart& Chart, bool Grid)
{
    LineOnWhiteWall(Chart, 260, 180, Grid, 5, [](int X) { return X * 2.5; });
}

std::unique_ptr<TRasterDevice> DrawnOnWhite(TChart& Chart)
{
    auto Raster = std::make_unique<TRasterDevice>(Chart.Width(), Chart.Height(), clWhite);
    TCanvas Screen(Raster.get());
    Chart.Draw(&Screen, TRect{0, 0, Chart.Width(), Chart.Height()});
    return Raster;
}

} // namespace

// The back wall's frame where the grid lines end on it is what it is without a grid: in 3-D, on
// a thick wall and on a half-transparent flat wall too.
TEST(Chart, GridLinesLeaveEveryWallFrameWhole)
{
    struct Case {
        const char* Name;
        bool View3D;
        int Size;
        int Transparency;
    };
    for (const Case& C : {Case{"3-D", true, 0, 0}, Case{"3-D thick", true, 4, 0},
                          Case{"half-transparent", false, 0, 50}}) {
        SCOPED_TRACE(C.Name);
        auto Draw = [&](bool Grid, TRect& Frame) {
            TChart Chart;
            LineOnWhiteWall(Chart, Grid);
            // Not white: a blended frame is not the grid's grey.
            Chart.SetColor(TColor(0xE0F0FF));
            Chart.SetView3D(C.View3D);
            Chart.BackWall()->SetSize(C.Size);
            Chart.BackWall()->SetTransparency(C.Transparency);
            auto Raster = DrawnOnWhite(Chart);
            const TRect R = Chart.ChartRect();
            EXPECT_EQ(Chart.LeftAxis()->ValueToPixel(10), R.Top);
            EXPECT_EQ(Chart.BottomAxis()->ValueToPixel(4), R.Right);
            Frame = Chart.ChartCanvas()->RectToScreen(R, Chart.Width3D());
            return Raster;
        };
        TRect Frame;
        const auto Bare = Draw(false, Frame);
        const auto Gridded = Draw(true, Frame);
        // The grid does reach the frame: it shows just inside it.
        int Inside = 0;
        for (int X = Frame.Left; X <= Frame.Right; ++X) {
            Inside += Bare->Pixel(X, Frame.Top + 1) != Gridded->Pixel(X, Frame.Top + 1);
            EXPECT_EQ(Gridded->Pixel(X, Frame.Top), Bare->Pixel(X, Frame.Top)) << X;
        }
        for (int Y = Frame.Top; Y <= Frame.Bottom; ++Y) {
            Inside += Bare->Pixel(Frame.Right - 1, Y) != Gridded->Pixel(Frame.Right - 1, Y);
            EXPECT_EQ(Gridded->Pixel(Frame.Right, Y), Bare->Pixel(Frame.Right, Y)) << Y;
        }
        EXPECT_GT(Inside, 0);
    }
}

// Turned 3-D views (the default turn, and the pie's view from above among bars): the grid lines
// drawn behind the series leave every black frame pixel of the walls black.
TEST(Chart, GridLinesLeaveTheWallFramesWholeInTurnedViews)
{
    struct Case {
        const char* Name;
        int Rotation;
        int Elevation;
    };
    for (const Case& C : {Case{"turned", 345, 345}, Case{"from above", 360, 315}}) {
        SCOPED_TRACE(C.Name);
        auto Draw = [&](bool Grid) {
            TChart Chart;
            LineOnWhiteWall(Chart, Grid);
            Chart.SetView3D(true);
            Chart.View3DOptions()->SetOrthogonal(false);
            Chart.View3DOptions()->SetRotation(C.Rotation);
            Chart.View3DOptions()->SetElevation(C.Elevation);
            return DrawnOnWhite(Chart);
        };
        const auto Bare = Draw(false);
        const auto Gridded = Draw(true);
        int Frame = 0, Broken = 0, Grid = 0;
        for (int Y = 0; Y < Bare->Height(); ++Y)
            for (int X = 0; X < Bare->Width(); ++X) {
                Grid += Gridded->Pixel(X, Y) != Bare->Pixel(X, Y);
                if (Bare->Pixel(X, Y) != clBlack)
                    continue;
                ++Frame;
                Broken += Gridded->Pixel(X, Y) != clBlack;
            }
        EXPECT_GT(Frame, 0);
        EXPECT_GT(Grid, 0);
        EXPECT_EQ(Broken, 0);
    }
}

// Outlined after the grid, the walls in a turned view look as they do outlined at once: no
// plane's frame crosses onto a plane drawn after it.
TEST(Chart, TurnedWallsLookTheSameWhateverTheAxesOrder)
{
    for (const int Rotation : {345, 360, 20}) {
        SCOPED_TRACE(Rotation);
        auto Draw = [&](bool Behind) {
            TChart Chart;
            PlainChart(Chart, 260, 180);
            Chart.Legend()->SetVisible(false);
            Chart.SetView3D(true);
            Chart.SetChart3DPercent(40);
            Chart.SetAxisBehind(Behind);
            Chart.View3DOptions()->SetOrthogonal(false);
            Chart.View3DOptions()->SetRotation(Rotation);
            Chart.BackWall()->SetTransparent(false);
            Chart.LeftAxis()->Grid()->SetVisible(false);
            Chart.BottomAxis()->Grid()->SetVisible(false);
            auto Raster = std::make_unique<TRasterDevice>(Chart.Width(), Chart.Height(), clWhite);
            TCanvas Screen(Raster.get());
            Chart.Draw(&Screen, TRect{0, 0, Chart.Width(), Chart.Height()});
            return Raster;
        };
        const auto Behind = Draw(true);
        const auto Over = Draw(false);
        int Moved = 0;
        for (int Y = 0; Y < Behind->Height(); ++Y)
            for (int X = 0; X < Behind->Width(); ++X)
                Moved += Behind->Pixel(X, Y) != Over->Pixel(X, Y);
        EXPECT_EQ(Moved, 0);
    }
}

// A chart's picture shown smaller (the print preview stretches its metafile): the grid line of
// the top value lies on the back wall's top frame there too, not on a row of its own above it.
TEST(Chart, StretchedPictureKeepsTheTopGridLineOnTheFrame)
{
    auto Shrunk = [](bool Grid) {
        TChart Chart;
        LineOnWhiteWall(Chart, 400, 250, Grid, 6, [](int X) { return X * 2 + 1.0; });
        Chart.SetView3D(true);
        Chart.SetPrinting(true);
        const auto Picture = Chart.RenderToMetafile(true, TRect{0, 0, 400, 250});
        Chart.SetPrinting(false);
        auto Raster = std::make_unique<TRasterDevice>(264, 189, clWhite);
        TCanvas Screen(Raster.get());
        Screen.StretchDraw(TRect{0, 0, 264, 189}, Picture.get());
        return Raster;
    };
    const auto Bare = Shrunk(false);
    const auto Gridded = Shrunk(true);
    // The frame's top row, down the middle column.
    const int Middle = Bare->Width() / 2;
    int Top = 0;
    while (Top < Bare->Height() && Bare->Pixel(Middle, Top) != clBlack)
        ++Top;
    ASSERT_LT(Top, Bare->Height() / 2);
    for (int Y = 0; Y < Top; ++Y)
        for (int X = 0; X < Bare->Width(); ++X)
            EXPECT_EQ(Gridded->Pixel(X, Y), Bare->Pixel(X, Y)) << X << "," << Y;
}

// A thick right wall in front of the series is a box: its top face and outer side show over the
// thick back wall's corner, not only its front face.
TEST(Chart, ThickRightWallInFrontIsDrawnAsABox)
{
    TChart Chart;
    PlainChart(Chart, 260, 180);
    Chart.Legend()->SetVisible(false);
    Chart.SetView3D(true);
    Chart.SetChart3DPercent(25);
    Chart.BackWall()->SetTransparent(false);
    Chart.BackWall()->SetSize(6);
    Chart.RightWall()->SetVisible(true);
    Chart.RightWall()->SetSize(10);
    Chart.RightWall()->SetColor(clRed);
    Chart.RightWall()->SetDark3D(false);
    auto* Line = new TLineSeries(&Chart);
    Line->SetParentChart(&Chart);
    for (int X = 0; X <= 4; ++X)
        Line->AddXY(X, X * 2.5);
    TRasterDevice Raster(Chart.Width(), Chart.Height(), clWhite);
    TCanvas Screen(&Raster);
    Chart.Draw(&Screen, TRect{0, 0, Chart.Width(), Chart.Height()});
    ASSERT_TRUE(RightWallInFront(Chart));
    const TRect R = Chart.ChartRect();
    const int Depth = Chart.Width3D() + Chart.BackWall()->Size();
    TTeeCanvas3D* Canvas = Chart.ChartCanvas();
    struct Face {
        const char* Name;
        int X, Y;
    };
    for (const Face& F :
         {Face{"front", R.Right + 5, (R.Top + R.Bottom) / 2}, Face{"top", R.Right + 5, R.Top},
          Face{"side", R.Right + 10, R.Top + 10}, Face{"side low", R.Right + 10, R.Bottom - 10}})
        for (const int Z : {0, Depth / 3, Depth / 2, 2 * Depth / 3}) {
            // Depth 0 is the front face's; the others' front edges lie there.
            if ((F.Name[0] == 'f') != (Z == 0))
                continue;
            const TPoint P = Canvas->ProjectPoint(F.X, F.Y, Z);
            EXPECT_EQ(Raster.Pixel(P.X, P.Y), clRed)
                << F.Name << " z " << Z << " at " << P.X << "," << P.Y;
        }
}

TEST(Chart, ValueSourceNames)
{
    TChart Chart;
    TTestHitSeries* Source = AddSeries(Chart, "Source", 2);
    TTestHitSeries* Copy = AddSeries(Chart, "Copy", 0);
    std::vector<std::string> Names;
    auto Collect = [&](const std::string& Name) { Names.push_back(Name); };
    Chart.GetValueSourceNames(Copy->YValues(), Collect);
    EXPECT_TRUE(Names.empty());
    Copy->SetDataSource(Source);
    Chart.GetValueSourceNames(Copy->YValues(), Collect);
    EXPECT_EQ(Names, (std::vector<std::string>{"X", "Y"}));
}

// A 3-D chart of many series draws and frees in time proportional to its series. Whether another
// series shares a series' depth is looked up, not searched for among all the series for each one
// (25,000 series took 16 s to draw), and a series freed is found at once among its owner's and
// its partners' whichever end it is at (400,000 freed first to last took 21 s). Drawing 4 times
// the series in 3-D grows as it does in 2-D, where no series asks about the others (a little
// beyond 4 times, as a chart's walks over its series outgrow the caches). Lines each at a depth
// of their own, and bars sharing rows.
TEST(ChartManySeries, ThreeDChartsDrawAndFreeInTimeOfTheirSeries)
{
    for (const bool Bars : {false, true}) {
        SCOPED_TRACE(Bars ? "bars" : "lines");
        const auto Make = [Bars](TComponent* Owner, TChart* Chart, int N) {
            for (int I = 0; I < N; ++I) {
                TChartSeries* S = Bars ? static_cast<TChartSeries*>(new TBarSeries(Owner))
                                       : new TLineSeries(Owner);
                S->SetParentChart(Chart);
                S->Add(I % 7 + 1);
            }
        };
        const auto Draw = [&Make](int N, bool View3D) {
            auto Chart = std::make_shared<TChart>(nullptr);
            Chart->SetView3D(View3D);
            Make(Chart.get(), Chart.get(), N);
            return [Chart] {
                TRasterDevice Raster(400, 300);
                TCanvas Canvas(&Raster);
                Chart->Draw(&Canvas, TRect{0, 0, 400, 300});
            };
        };
        EXPECT_TRUE(TestSupport::GrowsAsReference(Draw(1000, true), Draw(4000, true),
                                                  Draw(1000, false), Draw(4000, false)));
    }
    // Lines made by a form and listed by its chart, freed first to last: this grows as freeing
    // them last to first does, the order an owner frees what it owns in.
    const auto Free = [](int N, bool Forward) {
        return [N, Forward] {
            TComponent Form(nullptr);
            auto* Chart = new TChart(&Form);
            for (int I = 0; I < N; ++I) {
                auto* S = new TLineSeries(&Form);
                S->SetParentChart(Chart);
                S->Add(I % 7 + 1);
            }
            if (Forward)
                while (Form.ComponentCount() > 1)
                    delete Form.Components(1);
        };
    };
    EXPECT_TRUE(TestSupport::GrowsAsReference(Free(4000, true), Free(16000, true),
                                              Free(4000, false), Free(16000, false)));
}

// A line from (0, 1) to (X, 2) in Chart.
void LineFromOrigin(TChart& Chart, double X)
{
    auto* Series = new TLineSeries(&Chart);
    Series->SetParentChart(&Chart);
    Series->AddXY(0, 1);
    Series->AddXY(X, 2);
}

// Draws Chart on a surface of 180 x 120, as the chart fuzz target does.
std::function<void()> DrawSmall(const std::shared_ptr<TChart>& Chart)
{
    return [Chart] {
        TRasterDevice Raster(180, 120);
        TCanvas Canvas(&Raster);
        Chart->Draw(&Canvas, TRect{0, 0, 180, 120});
    };
}

// An axis whose labels are wider than half of it gets the smallest step there is, which the
// labels' formats then grow until neighbours differ. With no separation asked for, a format of
// twelve decimals told apart thousands of labels closer than a pixel, and each was drawn, turned
// upside down: 8,000 took 226 ms. Steps whose labels fall closer than a pixel are passed over,
// so the axis draws no more labels than it has pixels, and the drawing costs the same whatever
// the range (2,000 and 8,000 of the smallest steps).
TEST(ChartAxisLabels, LabelsWiderThanTheirAxisDrawNoMoreThanItsPixels)
{
    const auto Make = [](double Max) {
        auto Chart = std::make_shared<TChart>(nullptr);
        Chart->SetBounds(0, 0, 180, 120);
        Chart->Legend()->SetVisible(false);
        TChartAxis* Axis = Chart->BottomAxis();
        Axis->SetAxisValuesFormat("#,##0.000000000000");
        Axis->SetLabelsSeparation(0);
        Axis->SetLabelsAngle(180);
        Axis->LabelsFont()->SetSize(40);
        LineFromOrigin(*Chart, Max);
        return Chart;
    };
    const auto Small = Make(2e-9), Large = Make(8e-9);
    for (const auto& Chart : {Small, Large}) {
        DrawSmall(Chart)();
        const TChartAxis* Axis = Chart->BottomAxis();
        EXPECT_GT(Axis->TickPositions().size(), 1u);
        EXPECT_LE(Axis->TickPositions().size(), std::size_t(Axis->SizePixels()));
    }
    EXPECT_TRUE(TestSupport::GrowsLessThan(2.0, DrawSmall(Small), DrawSmall(Large)));
}

// An axis stretched far past the chart's sides (a start position of minus thousands of per
// cent) had thousands of labels, ticks and grid lines off the panel, each label measured and
// laid out only to be moved onto the panel's edge (2,000 took a second under the fuzz build).
// What lies a panel's size or more beyond the panel is left out: the drawing costs the same
// however far the axis reaches (50 and 200 panels).
TEST(ChartAxisLabels, AnAxisFarPastThePanelDrawsWhatIsNearIt)
{
    const auto Make = [](int Panels) {
        auto Chart = std::make_shared<TChart>(nullptr);
        Chart->SetBounds(0, 0, 180, 120);
        Chart->Legend()->SetVisible(false);
        Chart->BottomAxis()->SetStartPosition(-100.0 * Panels);
        Chart->BottomAxis()->SetIncrement(1);
        LineFromOrigin(*Chart, 40 * Panels);
        return Chart;
    };
    const auto Small = Make(50), Large = Make(200);
    for (const auto& Chart : {Small, Large}) {
        DrawSmall(Chart)();
        const std::vector<int>& Ticks = Chart->BottomAxis()->TickPositions();
        EXPECT_GE(
            std::count_if(Ticks.begin(), Ticks.end(), [](int P) { return P >= 0 && P < 180; }), 2);
    }
    EXPECT_TRUE(TestSupport::GrowsLessThan(2.0, DrawSmall(Small), DrawSmall(Large)));
}

} // namespace ChartTest
