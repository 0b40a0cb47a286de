// Bar series on a chart: bars side by side, stacked by sign, stacked to 100, side by side over
// all points, the group's shared settings, custom widths, marks of hanging bars, the hit test
// and the horizontal bars of the top-10 charts.
#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/chartaxis.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/chart/core/seriestypeshost.h"
#include "tests/chart/markclearance.h"

#include <gtest/gtest.h>

#include <vector>

namespace SeriesTypesTest {

using enum TMultiBar;

class BarSeries : public SeriesTypes {
protected:
    // A new flat panel of the fixture's size, drawn straight onto the device.
    void NewFlatPanel()
    {
        Panel = std::make_unique<TTestAxisPanel>();
        Panel->SetBounds(0, 0, 400, 250);
        Panel->SetBufferedDrawing(false);
        Panel->SetView3D(false);
    }

    TBarSeries* Bars(std::initializer_list<double> Values)
    {
        auto* S = Add<TBarSeries>();
        S->Marks()->SetVisible(false);
        for (double V : Values)
            S->Add(V);
        return S;
    }
};

TEST_F(BarSeries, TheDefaults)
{
    TBarSeries* S = Add<TBarSeries>();
    EXPECT_EQ(S->BarWidthPercent(), 70);
    EXPECT_EQ(S->MultiBar(), mbSide);
    EXPECT_TRUE(S->Marks()->Visible());
    EXPECT_EQ(S->Marks()->ArrowLength(), 20);
    EXPECT_EQ(S->YValues()->Name(), "Bar");
    EXPECT_EQ(S->GetEditorClassName(), "TBarSeriesEditor");
    THorizBarSeries* H = Add<THorizBarSeries>();
    EXPECT_EQ(H->XValues()->Name(), "Bar");
    EXPECT_EQ(H->MainValues(), H->XValues());
    EXPECT_EQ(H->Gradient()->Direction(), gdLeftRight);
}

TEST_F(BarSeries, TwoSeriesStandSideBySideAtTheCentre)
{
    TBarSeries* A = Bars({3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    TBarSeries* B = Bars({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    Draw();
    ASSERT_GT(A->BarSize(), 0);
    EXPECT_EQ(A->BarSize() % 2, 0);
    EXPECT_EQ(A->BarSize(), B->BarSize());
    const int Centre = A->CalcXPosValue(4);
    EXPECT_EQ(A->PointScreenX(4), Centre - A->BarSize());
    EXPECT_EQ(B->PointScreenX(4), Centre);
}

TEST_F(BarSeries, AskingForTheMarginsAgainKeepsTheWidth)
{
    // A series on both horizontal axes is asked twice per drawing.
    TBarSeries* A = Bars({1, 2, 3, 4});
    A->SetHorizAxis(aBothHorizAxis);
    Draw();
    const int First = A->BarSize();
    int L = 0, R = 0;
    A->GetHorizMargins(L, R);
    A->GetHorizMargins(L, R);
    EXPECT_EQ(A->BarSize(), First);
    Draw();
    EXPECT_EQ(A->BarSize(), First);
}

TEST_F(BarSeries, NegativeStackedValuesStackApart)
{
    TBarSeries* A = Bars({5});
    TBarSeries* B = Bars({-3});
    A->SetMultiBar(mbStacked);
    EXPECT_EQ(B->MultiBar(), mbStacked);
    Draw();
    EXPECT_EQ(A->StackBase(0, false), 0);
    EXPECT_EQ(B->StackBase(0, false), 0);
    EXPECT_EQ(A->OriginPosition(0), A->CalcYPosValue(0));
    EXPECT_EQ(A->PointScreenY(0), A->CalcYPosValue(5));
    EXPECT_EQ(B->OriginPosition(0), B->CalcYPosValue(0));
    EXPECT_EQ(B->PointScreenY(0), B->CalcYPosValue(-3));
    EXPECT_EQ(A->HighestY(), 5);
    EXPECT_EQ(B->LowestY(), -3);
}

TEST_F(BarSeries, StackedTo100)
{
    TBarSeries* A = Bars({1});
    TBarSeries* B = Bars({3});
    A->SetMultiBar(mbStacked100);
    Draw();
    EXPECT_EQ(A->HighestY(), 100);
    EXPECT_EQ(A->LowestY(), 0);
    EXPECT_EQ(A->PointScreenY(0), A->CalcYPosValue(25));
    EXPECT_EQ(B->OriginPosition(0), B->CalcYPosValue(25));
    EXPECT_EQ(B->PointScreenY(0), B->CalcYPosValue(100));
    // A total of 0 puts the bar at pixel 0 instead of dividing.
    A->YValues()->SetValue(0, 0);
    B->YValues()->SetValue(0, 0);
    EXPECT_EQ(A->PointScreenY(0), 0);
    EXPECT_EQ(A->OriginPosition(0), 0);
}

TEST_F(BarSeries, StackedTo100NegativeValuesHangDownToMinus100)
{
    // 3 and -2 at one point: each sign is its own 100 %, the negative one below the origin,
    // so neither bar hides the other.
    TBarSeries* A = Bars({3});
    TBarSeries* B = Bars({-2});
    A->SetMultiBar(mbStacked100);
    THorizBarSeries* HA = Add<THorizBarSeries>();
    THorizBarSeries* HB = Add<THorizBarSeries>();
    for (TChartSeries* S : {static_cast<TChartSeries*>(HA), static_cast<TChartSeries*>(HB)})
        S->Marks()->SetVisible(false);
    HA->Add(3);
    HB->Add(-2);
    HA->SetMultiBar(mbStacked100);
    Draw();
    EXPECT_EQ(A->PointScreenY(0), A->CalcYPosValue(100));
    EXPECT_EQ(B->OriginPosition(0), B->CalcYPosValue(0));
    EXPECT_EQ(B->PointScreenY(0), B->CalcYPosValue(-100));
    EXPECT_EQ(B->LowestY(), -100);
    EXPECT_EQ(A->LowestY(), 0);
    EXPECT_EQ(B->HighestY(), 100);
    EXPECT_LT(HB->PointScreenX(0), HB->OriginPosition(0));
    EXPECT_EQ(HB->PointScreenX(0), HB->CalcXPosValue(-100));
    EXPECT_EQ(HB->LowestX(), -100);
}

// In 3-D a stack of positive and negative values at one point: the box hanging below the
// origin is drawn before the one standing on it, so its top face does not lie over the foot of
// the box above; whatever the order of the series, stacked or to 100 %, upright or lying.
TEST_F(BarSeries, In3DABoxBelowTheOriginLeavesTheFootOfTheBoxAboveIt)
{
    const TColor Colors[] = {RGB(200, 60, 40), RGB(40, 90, 200), RGB(40, 160, 60)};
    const std::vector<std::vector<double>> Stacks = {{3, -2}, {-2, 3}, {2, 3, -2}, {-1, -2, 3}};
    for (const bool Upright : {true, false})
        for (const TMultiBar Mode : {mbStacked, mbStacked100})
            for (const auto& Values : Stacks) {
                SCOPED_TRACE(testing::Message() << (Upright ? "upright" : "lying") << ", mode "
                                                << static_cast<int>(Mode) << ", first "
                                                << Values.front() << " of " << Values.size());
                Panel = std::make_unique<TTestAxisPanel>();
                Panel->SetBounds(0, 0, 400, 250);
                Panel->SetBufferedDrawing(false);
                Panel->SetView3D(true);
                Panel->SetChart3DPercent(40);
                std::vector<TCustomBarSeries*> Series;
                for (std::size_t I = 0; I < Values.size(); ++I) {
                    TCustomBarSeries* S = Upright
                                              ? static_cast<TCustomBarSeries*>(Add<TBarSeries>())
                                              : Add<THorizBarSeries>();
                    S->Marks()->SetVisible(false);
                    S->SetSeriesColor(Colors[I]);
                    S->Add(Values[I]);
                    Series.push_back(S);
                }
                Series.front()->SetMultiBar(Mode);
                TRasterDevice Raster(400, 250, clWhite);
                TCanvas Screen(&Raster);
                Panel->Draw(&Screen, TRect{0, 0, 400, 250});
                TTeeCanvas3D* C = Panel->ChartCanvas();
                // The front face of the first positive box, 3 pixels off the origin.
                std::size_t Up = 0;
                while (Values[Up] < 0)
                    ++Up;
                TCustomBarSeries* S = Series[Up];
                const int Across = S->BarRect().Top + S->BarSize() / 2;
                const int Along = S->OriginPosition(0);
                const TPoint At = Upright ? C->ProjectPoint(S->BarRect().Left + S->BarSize() / 2,
                                                            Along - 3, S->StartZ())
                                          : C->ProjectPoint(Along + 3, Across, S->StartZ());
                EXPECT_EQ(Raster.Pixel(At.X, At.Y), Colors[Up]) << "at " << At.X << "," << At.Y;
            }
}

TEST_F(BarSeries, StackGroupsStandSideBySide)
{
    TBarSeries* A = Bars({1, 2});
    TBarSeries* B = Bars({3, 4});
    TBarSeries* C = Bars({5, 6});
    A->SetMultiBar(mbStacked);
    C->SetStackGroup(1);
    Draw();
    EXPECT_EQ(A->GroupFigures().GroupBarCount, 2);
    EXPECT_EQ(A->PointScreenX(0), B->PointScreenX(0));
    EXPECT_EQ(C->PointScreenX(0), A->PointScreenX(0) + A->BarSize());
    EXPECT_EQ(B->StackBase(1, false), 2);
    EXPECT_EQ(C->StackBase(1, false), 0);
}

TEST_F(BarSeries, SideAllGivesEachSeriesItsOwnCategories)
{
    TBarSeries* A = Bars({1, 2, 3});
    TBarSeries* B = Bars({4, 5, 6, 7});
    A->SetMultiBar(mbSideAll);
    Draw();
    EXPECT_EQ(B->GroupFigures().PointsBefore, 3);
    EXPECT_EQ(B->HighestX(), 6);
    EXPECT_EQ(B->PointScreenX(0), B->CalcXPosValue(3) - B->BarSize() / 2);
    EXPECT_EQ(B->PointScreenX(3), B->CalcXPosValue(6) - B->BarSize() / 2);
}

TEST_F(BarSeries, TheGroupSharesMultiBarAndSideMargins)
{
    TBarSeries* A = Bars({1});
    TBarSeries* B = Bars({1});
    TBarSeries* C = Bars({1});
    C->SetActive(false);
    B->SetMultiBar(mbStacked100);
    B->SetSideMargins(false);
    for (TBarSeries* S : {A, B, C}) {
        EXPECT_EQ(S->MultiBar(), mbStacked100);
        EXPECT_FALSE(S->SideMargins());
    }
    TBarSeries* D = Bars({1});
    EXPECT_EQ(D->MultiBar(), mbStacked100);
    EXPECT_FALSE(D->SideMargins());
    // Horizontal bars are not related to vertical ones.
    THorizBarSeries* H = Add<THorizBarSeries>();
    EXPECT_EQ(H->MultiBar(), mbSide);
}

TEST_F(BarSeries, ACustomWidthIsKeptExactly)
{
    TBarSeries* A = Bars({1, 2, 3});
    A->SetCustomBarWidth(9);
    Draw();
    EXPECT_EQ(A->BarSize(), 9);
    EXPECT_EQ(A->BarRect().Right - A->BarRect().Left, 9);
}

TEST_F(BarSeries, AHangingBarGetsItsMarkBelow)
{
    TBarSeries* A = Add<TBarSeries>();
    A->Add(-4);
    A->Add(6);
    Draw();
    const TSeriesMarkPosition* Down = A->Marks()->Positions()->Get(0);
    const TSeriesMarkPosition* Up = A->Marks()->Positions()->Get(1);
    ASSERT_NE(Down, nullptr);
    ASSERT_NE(Up, nullptr);
    EXPECT_GT(Down->LeftTop.Y, A->PointScreenY(0));
    EXPECT_LT(Up->LeftTop.Y + Up->Height, A->PointScreenY(1));
}

// The room for marks goes to the end of the vertical axis the marks stand at: above positive
// bars and lines, below negative bars; the other end keeps the data's limit.
TEST_F(BarSeries, MarksGetRoomAtTheEndTheyStandAt)
{
    struct TCase {
        bool Line;
        std::vector<double> Values;
        double Low, High; // the data's limits; room goes beyond High when Up
        bool Up;
    };
    const TCase Cases[] = {
        {false, {10, 30, 50}, 0, 50, true},
        {false, {-10, -30, -50}, -50, 0, false},
        {true, {10, 30, 50}, 10, 50, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << (C.Line ? "line " : "bars ") << C.Values[0]);
        Panel->FreeAllSeries();
        TChartSeries* S = C.Line ? static_cast<TChartSeries*>(Add<TLineSeries>())
                                 : static_cast<TChartSeries*>(Add<TBarSeries>());
        S->Marks()->SetVisible(true);
        for (double V : C.Values)
            S->Add(V);
        Draw();
        const TChartAxis* Axis = Panel->LeftAxis();
        if (C.Up) {
            EXPECT_DOUBLE_EQ(Axis->ScaleMinimum(), C.Low);
            EXPECT_GT(Axis->ScaleMaximum(), C.High);
        } else {
            EXPECT_LT(Axis->ScaleMinimum(), C.Low);
            EXPECT_DOUBLE_EQ(Axis->ScaleMaximum(), C.High);
        }
        if (C.Line)
            continue; // a line's room is the marks' arrow alone, not their text
        for (int i = 0; i < S->Count(); ++i) {
            const TSeriesMarkPosition* P = S->Marks()->Positions()->Get(i);
            ASSERT_NE(P, nullptr);
            EXPECT_GE(P->LeftTop.Y, Panel->ChartRect().Top - 1);
            EXPECT_LE(P->LeftTop.Y + P->Height, Panel->ChartRect().Bottom + 1);
        }
    }
}

// The room kept for marks holds the box as drawn, its padding and shadow included: the box
// and its shadow stay inside the plot at the depth the marks are drawn at, whichever way the
// bars stand, flat or in 3-D, with a thin or a thick shadow.
TEST_F(BarSeries, TheMarksBoxAndItsShadowStayInsideThePlot)
{
    const TColor Box = RGB(250, 240, 10);
    const TColor Shadow = RGB(10, 240, 250);
    struct TCase {
        bool Upright;
        bool In3D;
        double Value;
        int ShadowSize;
    };
    const TCase Cases[] = {
        {false, false, 94, 1},   {false, true, 94, 1},   {true, false, 94, 1},
        {true, true, 94, 1},     {false, false, -94, 1}, {true, false, -94, 1},
        {false, false, 9400, 4}, {true, true, 9400, 4},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message()
                     << (C.Upright ? "upright" : "lying") << (C.In3D ? ", 3-D" : ", flat")
                     << ", value " << C.Value << ", shadow " << C.ShadowSize);
        Panel = std::make_unique<TTestAxisPanel>();
        Panel->SetBounds(0, 0, 400, 250);
        Panel->SetBufferedDrawing(false);
        Panel->SetView3D(C.In3D);
        TCustomBarSeries* S =
            C.Upright ? static_cast<TCustomBarSeries*>(Add<TBarSeries>()) : Add<THorizBarSeries>();
        S->Marks()->SetColor(Box);
        S->Marks()->SetShadowColor(Shadow);
        S->Marks()->SetShadowSize(C.ShadowSize);
        S->Add(C.Value);
        TRasterDevice Raster(400, 250, clWhite);
        TCanvas Screen(&Raster);
        Panel->Draw(&Screen, TRect{0, 0, 400, 250});
        TRect Drawn{400, 250, -1, -1};
        int Shadows = 0;
        for (int Y = 0; Y < 250; ++Y)
            for (int X = 0; X < 400; ++X) {
                const TColor P = Raster.Pixel(X, Y);
                if (P != Box && P != Shadow)
                    continue;
                Shadows += P == Shadow;
                Drawn = TRect{std::min(Drawn.Left, X), std::min(Drawn.Top, Y),
                              std::max(Drawn.Right, X), std::max(Drawn.Bottom, Y)};
            }
        ASSERT_GT(Shadows, 0);
        // The plot's edges at the marks' depth; the box does not reach them.
        const TRect R = Panel->ChartRect();
        const TPoint TopLeft = Panel->ChartCanvas()->ProjectPoint(R.Left, R.Top, S->MiddleZ());
        const TPoint BottomRight =
            Panel->ChartCanvas()->ProjectPoint(R.Right, R.Bottom, S->MiddleZ());
        EXPECT_GT(Drawn.Left, TopLeft.X);
        EXPECT_GT(Drawn.Top, TopLeft.Y);
        EXPECT_LT(Drawn.Right, BottomRight.X);
        EXPECT_LT(Drawn.Bottom, BottomRight.Y);
    }
}

// Upright bars much narrower than their marks: the first and the last mark, shadow included, keep
// a clear column inside the left axis line and the plot's right edge, and in 3-D, where the marks
// stand at the series' middle depth, right of the left wall's far edge line as well.
TEST_F(BarSeries, MarksWiderThanTheEndBarsKeepClearOfTheSides)
{
    struct TCase {
        bool In3D;
        int ShadowSize;
        bool Inverted;
    };
    const TCase Cases[] = {
        {false, 1, false}, {true, 1, false}, {false, 4, false}, {true, 4, false}, {false, 1, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << (C.In3D ? "3-D" : "flat") << ", shadow " << C.ShadowSize
                                        << (C.Inverted ? ", inverted" : ""));
        Panel = std::make_unique<TTestAxisPanel>();
        Panel->SetBounds(0, 0, 400, 250);
        Panel->SetBufferedDrawing(false);
        Panel->SetColor(clWhite);
        Panel->SetView3D(C.In3D);
        Panel->BottomAxis()->SetInverted(C.Inverted);
        auto* S = Add<TBarSeries>();
        S->SetCustomBarWidth(6);
        S->Marks()->SetShadowSize(C.ShadowSize);
        for (const double V : {1234567.0, 2345678.0, 3456789.0})
            S->Add(V);
        TRasterDevice Raster(400, 250, clWhite);
        TCanvas Screen(&Raster);
        Panel->Draw(&Screen, TRect{0, 0, 400, 250});
        for (const int I : {0, 2}) {
            const TRect Box = MarkClearance::ScreenBox(Panel.get(), S, I);
            ASSERT_GT(Box.Right - Box.Left, 2 * S->BarSize());
            // The columns just beside the box (its bounds end a column past its shadow on the
            // right): nothing but greys and white.
            int Drawn = 0;
            for (int Y = Box.Top; Y < Box.Bottom; ++Y)
                for (const int X : {Box.Left - 1, Box.Right - 1})
                    Drawn += MarkClearance::Drawn(Raster.Pixel(X, Y));
            EXPECT_EQ(Drawn, 0) << "mark " << I << " at " << Box.Left << "-" << Box.Right;
            // Right of the left axis line (in 3-D of the left wall's far edge line), and inside
            // the plot's right end at the marks' depth, where no line shows the edge.
            const TRect R = Panel->ChartRect();
            const int Z = C.In3D ? Panel->Width3D() : 0;
            EXPECT_GT(Box.Left, Panel->ChartCanvas()->ProjectPoint(R.Left, R.Top, Z).X + 1)
                << "mark " << I;
            EXPECT_LE(Box.Right, Panel->ChartCanvas()->ProjectPoint(R.Right, R.Top, S->MiddleZ()).X)
                << "mark " << I;
        }
    }
}

// In 3-D a lying bar's mark stands at the bar's front, and its arrow starts past the bar's end
// face: drawn with and without arrows, no pixel of the bars, their faces or outlines changes.
TEST_F(BarSeries, ALyingBarsArrowLeavesTheEndFaceWhole)
{
    std::vector<TColor> Seen[2];
    for (const bool Arrows : {false, true}) {
        Panel = std::make_unique<TTestAxisPanel>();
        Panel->SetBounds(0, 0, 400, 250);
        Panel->SetBufferedDrawing(false);
        Panel->SetColor(clWhite);
        Panel->SetView3D(true);
        Panel->SetChart3DPercent(30);
        auto* S = Add<THorizBarSeries>();
        S->SetSeriesColor(clRed);
        S->Marks()->Arrow()->SetColor(clBlue);
        S->Marks()->Arrow()->SetVisible(Arrows);
        for (const double V : {30.0, 20.0, 10.0})
            S->Add(V);
        TRasterDevice Raster(400, 250, clWhite);
        TCanvas Screen(&Raster);
        Panel->Draw(&Screen, TRect{0, 0, 400, 250});
        for (int Y = 0; Y < 250; ++Y)
            for (int X = 0; X < 400; ++X)
                Seen[Arrows].push_back(Raster.Pixel(X, Y));
    }
    int Lost = 0;
    for (std::size_t I = 0; I < Seen[0].size(); ++I) {
        const TColor Was = Seen[0][I];
        const bool Bar = GetRValue(Was) > 100 && GetGValue(Was) < 60 && GetBValue(Was) < 60;
        if ((Bar || Was == clBlack) && Seen[1][I] != Was && Lost++ < 3)
            ADD_FAILURE() << "bar painted over at " << I % 400 << "," << I / 400;
    }
    EXPECT_EQ(Lost, 0);
}

TEST_F(BarSeries, NullPointsDrawNothingAndTheHitTestFindsBars)
{
    TBarSeries* A = Bars({4, 8});
    A->AddNull();
    Draw();
    const int X = A->PointScreenX(1) + A->BarSize() / 2;
    EXPECT_EQ(A->HitTestPoint(X, A->PointScreenY(1) + 2), 1);
    EXPECT_EQ(A->HitTestPoint(X, A->PointScreenY(1) - 5), -1);
    EXPECT_EQ(A->HitTestPoint(A->PointScreenX(0) + 1, A->OriginPosition(0) - 1), 0);
}

TEST_F(BarSeries, OnGetBarStyleChangesOneBarButNotTheHitTest)
{
    TBarSeries* A = Bars({4, 8});
    std::vector<int> Asked;
    A->OnGetBarStyle = [&](TCustomBarSeries*, int Index, TBarStyle& Style) {
        Asked.push_back(Index);
        if (Index == 1)
            Style = bsEllipse;
    };
    Draw();
    EXPECT_EQ(Asked, (std::vector<int>{0, 1}));
    // The corner of bar 1 is outside its ellipse but inside the rectangle the hit test uses.
    EXPECT_EQ(A->HitTestPoint(A->PointScreenX(1), A->PointScreenY(1)), 1);
}

TEST_F(BarSeries, HorizontalBarsOnAnInvertedAxis)
{
    THorizBarSeries* H = Add<THorizBarSeries>();
    H->AddXY(7, 0, "a.example");
    H->AddXY(3, 1, "b.example");
    Panel->LeftAxis()->SetInverted(true);
    Draw();
    EXPECT_GT(H->BarSize(), 0);
    EXPECT_LT(H->PointScreenY(0), H->PointScreenY(1));
    EXPECT_EQ(H->OriginPosition(0), H->CalcXPosValue(0));
    EXPECT_EQ(H->PointScreenX(0), H->CalcXPosValue(7));
    // The marks stand right of the bars' ends.
    const TSeriesMarkPosition* M = H->Marks()->Positions()->Get(0);
    ASSERT_NE(M, nullptr);
    EXPECT_GE(M->LeftTop.X, H->PointScreenX(0));
    const int Y = H->PointScreenY(0) + H->BarSize() / 2;
    EXPECT_EQ(H->HitTestPoint(H->CalcXPosValue(5), Y), 0);
    EXPECT_EQ(H->HitTestPoint(H->CalcXPosValue(7) + 3, Y), -1);
}

// The runs of one colour along a line of pixels, each as its length.
std::vector<int> RunsOf(const TRasterDevice& D, TPoint From, TPoint Step, int Count, TColor Ink)
{
    std::vector<int> Runs;
    int Run = 0;
    for (int I = 0; I < Count; ++I) {
        const bool On = D.Pixel(From.X + I * Step.X, From.Y + I * Step.Y) == Ink;
        if (On)
            ++Run;
        if ((!On || I + 1 == Count) && Run > 0) {
            Runs.push_back(Run);
            Run = 0;
        }
    }
    return Runs;
}

// Where two stacked segments meet, one line of the bar pen's width shows, as at the stack's
// ends: never the two outlines side by side.
TEST_F(BarSeries, StackedSegmentsMeetInOneLineOfThePen)
{
    const TColor Ink = RGB(0, 0, 128);
    // Up, down, and up and down from zero.
    const std::vector<std::vector<double>> Stacks = {{3, 4, 2}, {-3, -4, -2}, {3, -4, 2}};
    for (const bool Upright : {true, false})
        for (const bool In3D : {false, true})
            for (const auto& Stack : Stacks)
                for (const int Width : {1, 2, 3}) {
                    SCOPED_TRACE(testing::Message()
                                 << (Upright ? "upright" : "lying") << (In3D ? ", 3-D" : ", flat")
                                 << ", " << Stack[0] << " " << Stack[1] << " " << Stack[2]
                                 << ", pen " << Width);
                    Panel = std::make_unique<TTestAxisPanel>();
                    Panel->SetBounds(0, 0, 400, 250);
                    Panel->SetBufferedDrawing(false);
                    Panel->SetView3D(In3D);
                    std::vector<TCustomBarSeries*> Series;
                    for (const double V : Stack) {
                        TCustomBarSeries* S =
                            Upright ? static_cast<TCustomBarSeries*>(Add<TBarSeries>())
                                    : Add<THorizBarSeries>();
                        S->Marks()->SetVisible(false);
                        S->BarPen()->SetColor(Ink);
                        S->BarPen()->SetWidth(Width);
                        S->Add(V);
                        Series.push_back(S);
                    }
                    Series.front()->SetMultiBar(mbStacked);
                    Limits(Upright ? Panel->LeftAxis() : Panel->BottomAxis(), -12, 12);
                    TRasterDevice Raster(400, 250, clWhite);
                    TCanvas Screen(&Raster);
                    Panel->Draw(&Screen, TRect{0, 0, 400, 250});
                    const TRect& B = Series.front()->BarRect();
                    const std::vector<int> Runs =
                        Upright ? RunsOf(Raster, {(B.Left + B.Right) / 2, 0}, {0, 1}, 250, Ink)
                                : RunsOf(Raster, {0, (B.Top + B.Bottom) / 2}, {1, 0}, 400, Ink);
                    // Base, two junctions, end; in 3-D the top face's far edge too.
                    EXPECT_EQ(Runs, std::vector<int>(In3D ? 5 : 4, Width));
                }
}

// A 3-D bar covers the rows of its flat bar: on the axis line's upper row lies its outline (its
// fill without one), as the flat bar's does, and the lower row stays the axis'.
TEST_F(BarSeries, ABoxStandsOnTheAxisLineAsTheFlatBarDoes)
{
    const TColor Ink = RGB(0, 0, 128);
    const TColor Fill = RGB(200, 60, 40);
    for (const bool In3D : {false, true})
        for (const bool WithPen : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << (In3D ? "3-D" : "flat") << (WithPen ? ", outlined" : ", no outline"));
            Panel = std::make_unique<TTestAxisPanel>();
            Panel->SetBounds(0, 0, 400, 250);
            Panel->SetBufferedDrawing(false);
            Panel->SetView3D(In3D);
            TBarSeries* S = Bars({3, 5});
            S->SetSeriesColor(Fill);
            S->BarPen()->SetColor(Ink);
            S->BarPen()->SetVisible(WithPen);
            TRasterDevice Raster(400, 250, clWhite);
            TCanvas Screen(&Raster);
            Panel->Draw(&Screen, TRect{0, 0, 400, 250});
            const int X = S->BarRect().Left + S->BarSize() / 2;
            const int Y = S->OriginPosition(1);
            // The 2-pixel axis line covers the rows Y - 1 and Y outside the bars.
            ASSERT_EQ(Raster.Pixel(S->BarRect().Right + 12, Y - 1), clBlack);
            ASSERT_EQ(Raster.Pixel(S->BarRect().Right + 12, Y), clBlack);
            ASSERT_NE(Raster.Pixel(S->BarRect().Right + 12, Y - 2), clBlack);
            EXPECT_EQ(Raster.Pixel(X, Y), clBlack);
            EXPECT_EQ(Raster.Pixel(X, Y - 1), WithPen ? Ink : Fill);
            EXPECT_EQ(Raster.Pixel(X, Y - 2), Fill);
        }
}

// A bar that reaches the axis' maximum ends at the plot's edge: its outline there is drawn
// whole, upright and lying, on a normal and an inverted axis, with a thin and a thick pen. (At
// the left and bottom ends the axis line stands there.)
TEST_F(BarSeries, ABarReachingTheMaximumKeepsItsOutlineAtThePlotsEdge)
{
    const TColor Ink = RGB(0, 0, 128);
    for (const bool Upright : {true, false})
        for (const bool Inverted : {false, true})
            for (const int Width : {1, 2}) {
                SCOPED_TRACE(testing::Message()
                             << (Upright ? "upright" : "lying") << (Inverted ? ", inverted" : "")
                             << ", pen " << Width);
                NewFlatPanel();
                TCustomBarSeries* S = Upright ? static_cast<TCustomBarSeries*>(Add<TBarSeries>())
                                              : Add<THorizBarSeries>();
                S->Marks()->SetVisible(false);
                S->BarPen()->SetColor(Ink);
                S->BarPen()->SetWidth(Width);
                for (const double V : {4.0, 9.0, 5.0})
                    S->Add(V);
                (Upright ? Panel->LeftAxis() : Panel->BottomAxis())->SetInverted(Inverted);
                TRasterDevice Raster(400, 250, clWhite);
                TCanvas Screen(&Raster);
                Panel->Draw(&Screen, TRect{0, 0, 400, 250});
                // Along the bar's end, from one side's outline to the other's, every pixel is ink,
                // or the black of an axis line that runs there.
                const int End = S->ValueEndPosition(1);
                const int From = S->CategoryPosition(1);
                const int Across = S->BarSize();
                int Missing = 0;
                for (int K = 0; K < Across; ++K) {
                    const int X = Upright ? From + K : End;
                    const int Y = Upright ? End : From + K;
                    // A thick pen is centred on the edge: either of its rows will do.
                    const int X2 = Upright ? X : (Inverted ? X + 1 : X - 1);
                    const int Y2 = Upright ? (Inverted ? Y - 1 : Y + 1) : Y;
                    const auto Line = [](TColor C) { return C == RGB(0, 0, 128) || C == clBlack; };
                    Missing += !Line(Raster.Pixel(X, Y)) && !Line(Raster.Pixel(X2, Y2));
                }
                EXPECT_EQ(Missing, 0) << "end at " << End;
            }
}

// A flat 400x250 chart with its frame and no legend, and a bar series in it without marks,
// outlined in Ink with a pen of Width.
TBarSeries* NewFlatBarChart(TChart& Chart, TColor Ink, int Width)
{
    Chart.SetBounds(0, 0, 400, 250);
    Chart.SetBufferedDrawing(false);
    Chart.SetView3D(false);
    Chart.Legend()->SetVisible(false);
    auto* S = new TBarSeries(&Chart);
    S->SetParentChart(&Chart);
    S->Marks()->SetVisible(false);
    S->BarPen()->SetColor(Ink);
    S->BarPen()->SetWidth(Width);
    return S;
}

// On a chart with its frame, the value axis keeps its maximum on the frame's top row, so that
// the top grid line and the maximum's tick lie on the frame, not a row under it; a bar reaching
// the maximum draws its top outline there, in its own pen over the frame, with a thin and a
// thick pen. No line runs along the row under the frame beside the bars.
TEST_F(BarSeries, ABarReachingTheMaximumOutlinesItOnTheFramesRow)
{
    const TColor Ink = RGB(0, 0, 128);
    for (const int Width : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "pen " << Width);
        TChart Chart;
        TBarSeries* S = NewFlatBarChart(Chart, Ink, Width);
        for (const double V : {4.0, 11.0, 7.0})
            S->Add(V);
        TRasterDevice Raster(400, 250, clWhite);
        TCanvas Screen(&Raster);
        Chart.Draw(&Screen, TRect{0, 0, 400, 250});
        const TRect Plot = Chart.ChartRect();
        EXPECT_EQ(Chart.LeftAxis()->ValueToPixel(Chart.LeftAxis()->ScaleMaximum()), Plot.Top);
        EXPECT_EQ(S->ValueEndPosition(1), Plot.Top);
        const int From = S->CategoryPosition(1);
        int Missing = 0;
        for (int X = From + Width; X < From + S->BarSize() - Width; ++X)
            Missing += Raster.Pixel(X, Plot.Top) != Ink;
        EXPECT_EQ(Missing, 0) << "the bar's top outline on row " << Plot.Top;
        // Beside the bars, the row under the frame's is the plot's as the rows below it are (a
        // dotted grid line crossing them alike), never a second line along the frame.
        int Lined = 0;
        for (int X = Plot.Left + 2; X < Plot.Right - 2; ++X) {
            const bool InBar =
                X >= S->CategoryPosition(0) - 2 && X < S->CategoryPosition(2) + S->BarSize() + 2;
            Lined += !InBar && Raster.Pixel(X, Plot.Top + 1) != Raster.Pixel(X, Plot.Top + 3);
        }
        EXPECT_LT(Lined, 4) << "a line along row " << Plot.Top + 1;
    }
}

// Bars past either end of a fixed scale (a zoomed chart) are cut short of the plot's frame and
// of the axis lines along its edges, which run whole over them; only a bar ending at an end of
// the scale itself outlines it on the line (upright, a thick line's row inside the plot). Upright
// bars on a normal and an inverted axis, whose origin then lies past the top, lying bars beside a
// line of 3 pixels; thin and thick pens.
TEST_F(BarSeries, BarsPastTheScaleLeaveThePlotsFrameAndAxisLinesWhole)
{
    const TColor Ink = RGB(0, 0, 128);
    const TColor Fill = RGB(0, 0, 255);
    struct Case {
        bool Lying;
        bool Inverted;
        double Minimum, Maximum;
        int Line; // the base line's width (the category axis)
    };
    const Case Cases[] = {
        {false, false, 0, 10, 2}, // past the top; the others end on the bottom line
        {false, false, 2, 10, 2}, // past the bottom too: the zoomed chart
        {false, true, 2, 20, 2},  // hanging from past the top
        {false, true, 2, 10, 2},  // hanging, the first past the bottom
        {true, false, 2, 10, 3},  // lying, past the left
        {true, true, 2, 10, 3},   // lying on an inverted axis, the first past the left
    };
    const double Values[] = {14.0, 10.0, 7.0};
    for (const Case& C : Cases)
        for (const int Width : {1, 2}) {
            SCOPED_TRACE(testing::Message()
                         << (C.Lying ? "lying" : "upright") << (C.Inverted ? ", inverted" : "")
                         << ", scale " << C.Minimum << ".." << C.Maximum << ", pen " << Width);
            TChart Chart;
            Chart.SetBounds(0, 0, 400, 250);
            Chart.SetBufferedDrawing(false);
            Chart.SetView3D(false);
            Chart.Legend()->SetVisible(false);
            TCustomBarSeries* S = C.Lying
                                      ? static_cast<TCustomBarSeries*>(new THorizBarSeries(&Chart))
                                      : new TBarSeries(&Chart);
            S->SetParentChart(&Chart);
            S->Marks()->SetVisible(false);
            S->BarPen()->SetColor(Ink);
            S->BarPen()->SetWidth(Width);
            S->SetSeriesColor(Fill);
            for (const double V : Values)
                S->Add(V);
            TChartAxis* Scale = C.Lying ? Chart.BottomAxis() : Chart.LeftAxis();
            Scale->SetInverted(C.Inverted);
            Scale->SetAutomatic(false);
            Scale->SetMaximum(C.Maximum);
            Scale->SetMinimum(C.Minimum);
            (C.Lying ? Chart.LeftAxis() : Chart.BottomAxis())->Axis()->SetWidth(C.Line);
            TRasterDevice Raster(400, 250, clWhite);
            TCanvas Screen(&Raster);
            Chart.Draw(&Screen, TRect{0, 0, 400, 250});
            const TRect Plot = Chart.ChartRect();
            // The pixels of an edge's line inside the plot and on its pixel, across a bar: the
            // frame and the axis lines are black. A pen of W pixels is centred on its pixel.
            const auto Painted = [&](int From, int Edge, int Inward, int Line) {
                int N = 0;
                const int Inside = Inward > 0 ? (Line - 1) / 2 : Line / 2;
                for (int K = 0; K <= Inside; ++K)
                    for (int X = From; X <= From + S->BarSize(); ++X) {
                        const int At = Edge + Inward * K;
                        N += (C.Lying ? Raster.Pixel(At, X) : Raster.Pixel(X, At)) != clBlack;
                    }
                return N;
            };
            for (int I = 0; I < 3; ++I) {
                const int From = S->CategoryPosition(I);
                // The ends a bar passes, as the screen has them.
                const bool PastMax = Values[I] > C.Maximum;
                const bool PastMin = C.Minimum > 0;
                const bool PastLow = C.Inverted ? PastMax : PastMin;  // bottom or left
                const bool PastHigh = C.Inverted ? PastMin : PastMax; // top or right
                if (C.Lying) {
                    if (PastLow) {
                        EXPECT_EQ(Painted(From, Plot.Left, 1, C.Line), 0)
                            << "bar " << I << " on the left line";
                    }
                    if (PastHigh) {
                        EXPECT_EQ(Painted(From, Plot.Right, -1, 1), 0)
                            << "bar " << I << " on the right frame";
                    }
                    continue;
                }
                if (PastHigh) {
                    EXPECT_EQ(Painted(From, Plot.Top, 1, 1), 0) << "bar " << I << " on the frame";
                }
                if (PastLow) {
                    EXPECT_EQ(Painted(From, Plot.Bottom, -1, C.Line), 0)
                        << "bar " << I << " on the bottom line";
                }
                // A bar ending at an end of the scale outlines it there.
                const bool AtTop =
                    !PastHigh && (C.Inverted ? C.Minimum == 0 : Values[I] == C.Maximum);
                const bool AtBottom = !PastLow && !C.Inverted && C.Minimum == 0;
                int Missing = 0;
                for (int X = From + Width; X < From + S->BarSize() - Width; ++X) {
                    Missing += AtTop && Raster.Pixel(X, Plot.Top) != Ink;
                    Missing += AtBottom && Raster.Pixel(X, Plot.Bottom - 1) != Ink;
                }
                EXPECT_EQ(Missing, 0) << "the end outline of bar " << I;
            }
        }
}

// Unstacked, a bar above zero and one below it at the same place share one line of the pen at
// zero, as stacked segments do, upright and lying, on a normal and an inverted axis.
TEST_F(BarSeries, BarsAboveAndBelowZeroShareTheZeroLine)
{
    const TColor Ink = RGB(0, 0, 128);
    for (const bool Upright : {true, false})
        for (const bool Inverted : {false, true})
            for (const int Width : {1, 2, 3}) {
                SCOPED_TRACE(testing::Message()
                             << (Upright ? "upright" : "lying") << (Inverted ? ", inverted" : "")
                             << ", pen " << Width);
                NewFlatPanel();
                std::vector<TCustomBarSeries*> Series;
                for (const double V : {3.0, -4.0}) {
                    TCustomBarSeries* S = Upright
                                              ? static_cast<TCustomBarSeries*>(Add<TBarSeries>())
                                              : Add<THorizBarSeries>();
                    S->Marks()->SetVisible(false);
                    S->BarPen()->SetColor(Ink);
                    S->BarPen()->SetWidth(Width);
                    S->Add(V);
                    Series.push_back(S);
                }
                Series.front()->SetMultiBar(mbNone);
                TChartAxis* Values = Upright ? Panel->LeftAxis() : Panel->BottomAxis();
                Limits(Values, -12, 12);
                Values->SetInverted(Inverted);
                TRasterDevice Raster(400, 250, clWhite);
                TCanvas Screen(&Raster);
                Panel->Draw(&Screen, TRect{0, 0, 400, 250});
                const TRect& B = Series.front()->BarRect();
                const std::vector<int> Runs =
                    Upright ? RunsOf(Raster, {(B.Left + B.Right) / 2, 0}, {0, 1}, 250, Ink)
                            : RunsOf(Raster, {0, (B.Top + B.Bottom) / 2}, {1, 0}, 400, Ink);
                // The two far ends and the shared zero line.
                EXPECT_EQ(Runs, std::vector<int>(3, Width));
            }
}

} // namespace SeriesTypesTest
