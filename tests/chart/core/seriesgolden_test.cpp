// Golden sheets of the series types on the raster device with the deterministic font metrics:
// bars in each MultiBar mode and each BarStyle flat and in 3-D, horizontal bars with marks;
// lines with stairs, line height, a null gap, stacking and 3-D ribbons, areas, every pointer
// style flat and solid; pies flat and in 3-D, exploded, with the other slice, half, patterns, a
// shadow, circled. TARNWICK_UPDATE_GOLDEN=1 writes them anew (look at them before keeping them).
#include "chart/core/areaseries.h"
#include "chart/core/barseries.h"
#include "chart/core/chartaxis.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/horizlineseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/pointseries.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/view3doptions.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/chart/axispanelhost.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace SeriesGoldenTest {

// The pixel size of every cell; each panel and raster below is made at this size.
constexpr int W = 240;
constexpr int H = 170;

const TColor Red = RGB(200, 60, 40);
const TColor Blue = RGB(40, 90, 200);
const TColor Green = RGB(40, 160, 60);

// Each test runs with deterministic font metrics on, and the previous setting is restored
// afterwards, as in the drawing tests.
class SeriesGolden : public testing::Test {
protected:
    void SetUp() override
    {
        FWasDeterministic = DeterministicFontMetrics();
        SetDeterministicFontMetrics(true);
    }
    void TearDown() override { SetDeterministicFontMetrics(FWasDeterministic); }

    // A panel of the cell's size, white, flat unless Setup turns 3-D on.
    static void AddCell(TGoldenSheet& Sheet, const std::function<void(TTestAxisPanel& P)>& Setup)
    {
        // The panel and the raster exist only for one cell, and the sheet receives the raster
        // before both go out of scope.
        TTestAxisPanel Panel;
        Panel.SetBounds(0, 0, W, H);
        Panel.SetColor(clWhite);
        Panel.SetView3D(false);
        Panel.SetBevelOuter(bvNone);
        Setup(Panel);
        // The raster starts out white, like the panel's own colour.
        TRasterDevice Raster(W, H, clWhite);
        TCanvas Screen(&Raster);
        Panel.Draw(&Screen, TRect{0, 0, W, H});
        Sheet.AddCell(Raster, TRect{0, 0, W, H});
    }

    // Adds a series of class T to P in the given colour, with marks hidden and one point for each
    // value through Add.
    template <class T>
    static T* Add(TTestAxisPanel& P, TColor Color, std::initializer_list<double> Values)
    {
        auto* S = new T(&P);
        S->SetParentChart(&P);
        S->SetSeriesColor(Color);
        S->Marks()->SetVisible(false);
        for (double V : Values)
            S->Add(V);
        return S;
    }

private:
    bool FWasDeterministic = false;
};

TEST_F(SeriesGolden, BarModesAndStyles)
{
    // Rows of four cells: five modes flat and in 3-D, then eight bar styles flat and in 3-D, which
    // makes 26 cells.
    TGoldenSheet Sheet(TGoldenSheet::Rows, 4);
    const TMultiBar Modes[] = {TMultiBar::mbNone, TMultiBar::mbSide, TMultiBar::mbStacked,
                               TMultiBar::mbStacked100, TMultiBar::mbSideAll};
    for (bool Is3D : {false, true})
        for (TMultiBar Mode : Modes)
            AddCell(Sheet, [&](TTestAxisPanel& P) {
                P.SetView3D(Is3D);
                auto* A = Add<TBarSeries>(P, Red, {4, 7, 3, 6});
                // The second series holds -2, so the side and stacked modes show a bar below zero.
                Add<TBarSeries>(P, Blue, {2, 5, -2, 3});
                A->SetMultiBar(Mode);
            });
    const TBarStyle Styles[] = {bsRectangle, bsPyramid, bsInvPyramid,   bsCilinder,
                                bsEllipse,   bsArrow,   bsRectGradient, bsCone};
    for (bool Is3D : {false, true})
        for (TBarStyle Style : Styles)
            AddCell(Sheet, [&](TTestAxisPanel& P) {
                P.SetView3D(Is3D);
                auto* A = Add<TBarSeries>(P, Green, {3, 6, 4});
                A->SetBarStyle(Style);
                // Each point gets its own colour only in the gradient style.
                A->SetColorEachPoint(Style == bsRectGradient);
            });
    Sheet.ExpectMatches("chart/series_bars.png");
}

TEST_F(SeriesGolden, HorizontalBarsWithMarksOnAnInvertedAxis)
{
    // One row of three cells: horizontal bars with value marks, flat and in 3-D, then two
    // horizontal bar series stacked.
    TGoldenSheet Sheet(TGoldenSheet::Across);
    for (bool Is3D : {false, true})
        AddCell(Sheet, [&](TTestAxisPanel& P) {
            P.SetView3D(Is3D);
            P.SetChart3DPercent(10);
            auto* S = new THorizBarSeries(&P);
            S->SetParentChart(&P);
            S->SetSeriesColor(Blue);
            const char* Names[] = {"ads.example", "mail.example", "spam.example", "x.example"};
            const double Counts[] = {17, 11, 6, 2};
            // The count goes in X and the row index in Y, and the name becomes the point label.
            for (int i = 0; i < 4; ++i)
                S->AddXY(Counts[i], i, Names[i]);
            S->Marks()->SetStyle(smsValue);
            // Reverses the left axis, so the order of the bars along it is flipped.
            P.LeftAxis()->SetInverted(true);
        });
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        auto* A = Add<THorizBarSeries>(P, Red, {3, 5, 2});
        Add<THorizBarSeries>(P, Green, {4, 1, 6});
        A->SetMultiBar(TMultiBar::mbStacked);
    });
    Sheet.ExpectMatches("chart/series_horizbars.png");
}

TEST_F(SeriesGolden, LinesAndAreas)
{
    TGoldenSheet Sheet(TGoldenSheet::Rows, 4);
    // Each line cell that calls this gets the same six values.
    auto Line = [](TTestAxisPanel& P, TColor Color) {
        return Add<TLineSeries>(P, Color, {2, 5, 3, 8, 6, 7});
    };
    // Stairs, inverted stairs, a null gap with pointers, stacking.
    AddCell(Sheet, [&](TTestAxisPanel& P) { Line(P, Red)->SetStairs(true); });
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        auto* L = Line(P, Red);
        L->SetStairs(true);
        L->SetInvertedStairs(true);
    });
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        auto* L = Add<TLineSeries>(P, Blue, {2, 5, 3});
        // The null point sits between the values 3 and 6 and makes the gap; circle pointers mark
        // the points on both sides of it.
        L->AddNull();
        L->Add(6);
        L->Add(4);
        L->Pointer()->SetVisible(true);
        L->Pointer()->SetStyle(psCircle);
    });
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        auto* A = Line(P, Red);
        Add<TLineSeries>(P, Blue, {1, 2, 1, 3, 2, 2});
        // Stacking is set on the first line, the red one; the blue values of the second line are
        // the other layer.
        A->SetStacked(cssStack);
    });
    // 3-D ribbons with and without Dark3D, a line height, a horizontal line.
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        P.SetView3D(true);
        Line(P, Red);
    });
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        P.SetView3D(true);
        Line(P, Red)->SetDark3D(false);
    });
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        P.SetView3D(true);
        Line(P, Green)->SetLineHeight(8);
    });
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        // X = (i * 7) % 5 gives 0, 2, 4, 1, 3, 0 for Y = 0 .. 5, so the line zigzags as it climbs.
        auto* L = new THorizLineSeries(&P);
        L->SetParentChart(&P);
        L->SetSeriesColor(Blue);
        for (int i = 0; i < 6; ++i)
            L->AddXY((i * 7) % 5, i);
    });
    // Areas: flat, stairs, stacked, 3-D.
    AddCell(Sheet, [&](TTestAxisPanel& P) { Add<TAreaSeries>(P, Green, {2, 5, 3, 8, 6, 7}); });
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        Add<TAreaSeries>(P, Green, {2, 5, 3, 8, 6, 7})->SetStairs(true);
    });
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        auto* A = Add<TAreaSeries>(P, Green, {2, 5, 3, 8, 6, 7});
        Add<TAreaSeries>(P, Blue, {1, 1, 2, 1, 2, 3});
        // The second area is blue, with the values 1, 1, 2, 1, 2, 3; the stacked mode is set on
        // the first area.
        A->SetMultiArea(maStacked);
    });
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        P.SetView3D(true);
        Add<TAreaSeries>(P, Green, {2, 5, 3, 8, 6, 7});
    });
    Sheet.ExpectMatches("chart/series_lines.png");
}

TEST_F(SeriesGolden, PointerStylesFlatAndSolid)
{
    // Two cells, flat and in 3-D, each with nine point series, one for each pointer style.
    TGoldenSheet Sheet(TGoldenSheet::Across);
    for (bool Is3D : {false, true})
        AddCell(Sheet, [&](TTestAxisPanel& P) {
            P.SetView3D(Is3D);
            P.SetChart3DPercent(5);
            const TSeriesPointerStyle Styles[] = {psRectangle,    psCircle,  psTriangle,
                                                  psDownTriangle, psCross,   psDiagCross,
                                                  psStar,         psDiamond, psSmallDot};
            // Series s has points at X = s with Y = s % 3 (at most 2) and Y = 3 + s % 2 (at least
            // 3), so its two markers never overlap. The colours alternate between red and blue.
            for (int s = 0; s < 9; ++s) {
                auto* S = new TPointSeries(&P);
                S->SetParentChart(&P);
                S->SetSeriesColor(s % 2 ? Blue : Red);
                S->Pointer()->SetStyle(Styles[s]);
                S->AddXY(s, s % 3);
                S->AddXY(s, 3 + s % 2);
            }
        });
    Sheet.ExpectMatches("chart/series_pointers.png");
}

TEST_F(SeriesGolden, Pies)
{
    TGoldenSheet Sheet(TGoldenSheet::Rows, 4);
    // Adds a pie through AddSlice with its marks hidden; the cells that want marks turn them back
    // on.
    auto Pie = [](TTestAxisPanel& P, std::initializer_list<double> Values) {
        auto* S = new TPieSeries(&P);
        S->SetParentChart(&P);
        S->Marks()->SetVisible(false);
        for (double V : Values)
            S->AddSlice(V);
        return S;
    };
    AddCell(Sheet, [&](TTestAxisPanel& P) { Pie(P, {25, 75}); });
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        // The pie starts with no slices, then gets two labelled slices with explicit colours and
        // percent marks.
        auto* S = Pie(P, {}); // the statistics window's slices, with percent marks
        S->AddSlice(310, "Normal E-mail", 0x00FF00);
        S->AddSlice(95, "Spam Deleted", 0x0000FF);
        S->Marks()->SetVisible(true);
        S->Marks()->SetStyle(smsPercent);
    });
    // The two largest values are equal (5 and 5).
    AddCell(Sheet, [&](TTestAxisPanel& P) { Pie(P, {1, 5, 5, 3})->SetExplodeBiggest(30); });
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        auto* S = Pie(P, {50, 45, 3, 2});
        // The total is 100, so the slices 3 and 2 fall below the 10 percent limit, while 50 and 45
        // stay as they are.
        S->OtherSlice()->SetStyle(poBelowPercent);
        S->OtherSlice()->SetValue(10);
    });
    AddCell(Sheet, [&](TTestAxisPanel& P) { Pie(P, {2, 3, 4})->SetAngleSize(180); });
    AddCell(Sheet, [&](TTestAxisPanel& P) { Pie(P, {1, 2, 3, 4, 5, 6})->SetUsePatterns(true); });
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        auto* S = Pie(P, {3, 4, 5});
        S->Shadow()->SetHorizSize(8);
        S->Shadow()->SetVertSize(8);
    });
    AddCell(Sheet, [&](TTestAxisPanel& P) { Pie(P, {3, 4, 5})->SetCircled(true); });
    // Three 3-D cells that differ only in Chart3DPercent. Percent is captured by reference and
    // read while AddCell runs in that same iteration.
    for (int Percent : {5, 10, 40})
        AddCell(Sheet, [&](TTestAxisPanel& P) {
            P.SetView3D(true);
            P.SetChart3DPercent(Percent);
            Pie(P, {25, 75, 40});
        });
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        P.SetView3D(true);
        Pie(P, {1, 5, 5, 3})->SetExplodeBiggest(30);
    });
    // Compared with the sheet image stored under this name.
    Sheet.ExpectMatches("chart/series_pies.png");
}

} // namespace SeriesGoldenTest
