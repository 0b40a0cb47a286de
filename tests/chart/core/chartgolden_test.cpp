// Golden sheets of the chart canvas on the raster device with the deterministic font metrics:
// every solid in the oblique view and rotated with perspective, texts, gradients, pens and
// bevels. TARNWICK_UPDATE_GOLDEN=1 writes them anew (look at them before keeping them).
#include "chart/core/piegeometry.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/view3doptions.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace ChartGoldenTest {

// Each test turns on deterministic font metrics and puts back the previous setting afterwards, so
// text in the golden sheets is measured the same way every time.
class ChartGolden : public testing::Test {
protected:
    void SetUp() override
    {
        // Saved before switching, so TearDown restores whatever setting was in force before the
        // test, not just false.
        FWasDeterministic = DeterministicFontMetrics();
        SetDeterministicFontMetrics(true);
    }
    void TearDown() override { SetDeterministicFontMetrics(FWasDeterministic); }

    using TScene = std::function<void(TTeeCanvas3D& Canvas)>;

    // One cell: the scene drawn in a frame of the given view over a chart rectangle inset by
    // 20 pixels, with 40 pixels of depth. With Whole, nothing of the scene may touch the cell's
    // edge, where the sheet would cut it.
    static void AddCell(TGoldenSheet& Sheet, int Width, int Height, TView3DOptions* View, bool Is3D,
                        const TScene& Scene, bool Whole = false)
    {
        TRasterDevice Raster(Width, Height, clWhite);
        TCanvas Screen(&Raster);
        TTeeCanvas3D Canvas(&Screen);
        const TRect Bounds = Rect(0, 0, Width, Height);
        // The cells for gradients and for pens and bevels pass a null view with Is3D false, so
        // those scenes are drawn flat.
        Canvas.BeginFrame(&Screen, View, clWhite, Is3D, Bounds);
        // With a 120 by 120 cell, the rectangle runs from 20,20 to 100,100. That is the area the
        // projection is centred on, with 40 pixels of depth.
        Canvas.SetProjectionCentre(40, Rect(20, 20, Width - 20, Height - 20));
        // The scenes that set no colours draw with this blue fill and black outline. The pen test
        // later relies on this exact blue to detect brush leaks.
        Canvas.Brush()->SetColor(RGB(70, 130, 220));
        Canvas.Pen()->SetColor(clBlack);
        Scene(Canvas);
        // The frame is ended after the scene, before any pixel is checked or copied into the
        // sheet.
        Canvas.EndFrame(&Screen, &Screen, Bounds);
        if (Whole)
            ExpectEdgeBlank(Raster);
        Sheet.AddCell(Raster, Bounds);
    }

    // Counts non-white pixels on the one-pixel border of the cell, which is 476 pixels for a 120
    // by 120 cell. The loop visits every pixel, but the condition keeps only those on the border.
    static void ExpectEdgeBlank(const TRasterDevice& Raster)
    {
        const int W = Raster.Width(), H = Raster.Height();
        int Touching = 0;
        for (int X = 0; X < W; ++X)
            for (int Y = 0; Y < H; ++Y)
                if ((X == 0 || Y == 0 || X == W - 1 || Y == H - 1) &&
                    Raster.GetPixel(X, Y) != clWhite)
                    ++Touching;
        EXPECT_EQ(Touching, 0) << "pixels of the scene on the cell's edge";
    }

private:
    bool FWasDeterministic = false;
};

// The 14 scenes are each drawn in both views, giving 28 cells, all checked against the edge.
TEST_F(ChartGolden, Solids)
{
    const double Pi = std::numbers::pi;
    const std::vector<TScene> Scenes = {
        [](TTeeCanvas3D& C) { C.Box3D(30, 80, 30, 90, 5, 35, true); },
        [](TTeeCanvas3D& C) { C.Cylinder3D(true, 35, 25, 85, 90, 5, 35, true); },
        [](TTeeCanvas3D& C) { C.Cylinder3D(false, 20, 35, 95, 80, 5, 35, true); },
        [](TTeeCanvas3D& C) { C.Cone3D(true, 35, 25, 85, 90, 5, 35, true, 0); },
        [](TTeeCanvas3D& C) { C.Cone3D(false, 20, 35, 95, 80, 5, 35, true, 30); },
        [](TTeeCanvas3D& C) { C.Pyramid3D(true, 30, 25, 85, 90, 5, 35, true); },
        [](TTeeCanvas3D& C) { C.Pyramid3D(false, 20, 35, 95, 85, 5, 35, true); },
        [](TTeeCanvas3D& C) { C.TruncatedPyramid3D(Rect(25, 35, 90, 90), 5, 35, 12, 6); },
        [Pi](TTeeCanvas3D& C) {
            // Far slices first, as a pie series draws them.
            const TColor Colors[] = {clRed, clGreen, clBlue, clYellow, clFuchsia, clTeal};
            // The slices' far direction is the angle between the pie centre projected at the front
            // depth 5 and at the back depth 25.
            const double Far = PieFarAngle(C.ProjectPoint(60, 60, 5), C.ProjectPoint(60, 60, 25));
            // stable_sort keeps slices with equal keys in index order, so the drawing order, and
            // with it the golden, is the same on every run.
            std::vector<int> Order{0, 1, 2, 3, 4, 5};
            std::stable_sort(Order.begin(), Order.end(), [&](int A, int B) {
                // Each slice is keyed by its middle angle. Slice 0 is keyed at pi/6 and slice 5 at
                // 11pi/6.
                return PieDrawKey((A + 0.5) * Pi / 3, 0, 2 * Pi, Far) <
                       PieDrawKey((B + 0.5) * Pi / 3, 0, 2 * Pi, Far);
            });
            for (int I : Order) {
                C.Brush()->SetColor(Colors[I]);
                // Six 60-degree slices together make the whole circle, from 0 to 2pi.
                C.Pie3DSlice(60, 60, 40, 30, I * Pi / 3, (I + 1) * Pi / 3, 5, 25, true, true);
            }
        },
        [](TTeeCanvas3D& C) { C.Ellipse3D(25, 30, 95, 85, 20); },
        [](TTeeCanvas3D& C) { C.Sphere3D(60, 60, 20, 30); },
        [](TTeeCanvas3D& C) {
            C.Arrow3D(true, TPoint{20, 90}, 10, 16, 14, TPoint{95, 30});
            C.Arrow3D(false, TPoint{20, 60}, 30, 16, 14, TPoint{70, 95});
        },
        [Pi](TTeeCanvas3D& C) {
            // The first slice covers 0 to 120 degrees in the default blue. The red one continues
            // from 120 to 270 degrees with a different last argument.
            C.DonutSlice(60, 60, 45, 40, 0, 2 * Pi / 3, 50);
            C.Brush()->SetColor(clRed);
            C.DonutSlice(60, 60, 45, 40, 2 * Pi / 3, 3 * Pi / 2, 30);
        },
        [](TTeeCanvas3D& C) {
            C.Brush()->SetColor(clSilver);
            C.HorizPlane3D(25, 95, 0, 40, 85);
            C.Brush()->SetColor(clGray);
            C.SidePlane3D(25, 25, 0, 40, 95);
            C.Brush()->SetColor(clYellow);
            C.DepthPlane3D(TPoint{40, 40}, TPoint{90, 80}, 10, 30);
        },
    };
    // The oblique view draws depth up and to the right, up to 35 pixels for these scenes: the
    // scenes move down and left by half the depth so that their far sides stay in the cell.
    TView3DOptions Oblique;
    Oblique.SetHorizOffset(-20);
    Oblique.SetVertOffset(20);
    TView3DOptions Rotated;
    // The second view turns off the oblique projection and uses rotation, elevation and
    // perspective instead.
    Rotated.SetOrthogonal(false);
    Rotated.SetRotation(330);
    Rotated.SetElevation(340);
    Rotated.SetPerspective(40);
    TGoldenSheet Sheet(TGoldenSheet::Rows, 7);
    // All oblique cells come first and the rotated cells after them, so the sheet's order follows
    // this loop.
    for (TView3DOptions* View : {&Oblique, &Rotated})
        for (std::size_t I = 0; I < Scenes.size(); ++I) {
            SCOPED_TRACE("scene " + std::to_string(I) +
                         (View == &Oblique ? " oblique" : " rotated"));
            AddCell(Sheet, 120, 120, View, true, Scenes[I], true);
        }
    Sheet.ExpectMatches("chart/solids.png");
}

TEST_F(ChartGolden, Texts)
{
    // Style changes a fresh font before the text is drawn. Zoom defaults to 100, and only the last
    // case draws at 200.
    struct TText {
        std::function<void(TTeeFont&)> Style;
        std::function<void(TTeeCanvas3D&)> Draw;
        int Zoom = 100;
    };
    const std::vector<TText> Texts = {
        {[](TTeeFont&) {}, [](TTeeCanvas3D& C) { C.TextOut(10, 20, "Plain"); }},
        {[](TTeeFont& F) {
             F.Shadow()->SetHorizSize(3);
             F.Shadow()->SetVertSize(3);
         },
         [](TTeeCanvas3D& C) { C.TextOut(10, 20, "Shadow"); }},
        {[](TTeeFont& F) {
             F.Shadow()->SetHorizSize(-2);
             F.Shadow()->SetVertSize(3);
             F.Shadow()->SetColor(clRed);
         },
         [](TTeeCanvas3D& C) { C.TextOut(10, 20, "Back"); }},
        {[](TTeeFont& F) {
             F.SetSize(16);
             F.SetColor(clYellow);
             F.OutLine()->SetVisible(true);
             F.OutLine()->SetColor(clBlue);
         },
         [](TTeeCanvas3D& C) { C.TextOut(10, 20, "Out"); }},
        {[](TTeeFont&) {}, [](TTeeCanvas3D& C) { C.RotatedText(30, 80, 45, "Slant"); }},
        {[](TTeeFont&) {}, [](TTeeCanvas3D& C) { C.RotatedText(40, 90, 90, "Up"); }},
        {[](TTeeFont& F) { F.SetInterCharSize(4); },
         [](TTeeCanvas3D& C) { C.TextOut(10, 20, "Wide"); }},
        {[](TTeeFont&) {}, [](TTeeCanvas3D& C) { C.TextOut3D(20, 30, 0, "Zoom"); }, 200},
    };
    TGoldenSheet Sheet(TGoldenSheet::Rows, 4);
    for (const TText& T : Texts) {
        // Each text gets a new view, so the 200 zoom of the last case cannot carry over.
        TView3DOptions View;
        View.SetZoom(T.Zoom);
        AddCell(Sheet, 110, 100, &View, true, [&](TTeeCanvas3D& C) {
            TTeeFont Font;
            Font.SetSize(10);
            T.Style(Font);
            C.AssignFont(&Font);
            // A transparent background keeps each text from painting a box behind itself, so
            // shadows and outlines show against white.
            C.SetBackgroundMode(TRANSPARENT);
            T.Draw(C);
        });
    }
    Sheet.ExpectMatches("chart/texts.png");
}

TEST_F(ChartGolden, Gradients)
{
    struct TCase {
        TGradientDirection Direction;
        TColor Mid;
        int Corner;
    };
    // Each case varies only the direction, the middle colour and the corner value, always from
    // navy to yellow.
    const std::vector<TCase> Cases = {
        {gdTopBottom, clNone, 0},      {gdBottomTop, clNone, 0},   {gdLeftRight, clNone, 0},
        {gdRightLeft, clNone, 0},      {gdFromCenter, clNone, 0},  {gdFromTopLeft, clNone, 0},
        {gdFromBottomLeft, clNone, 0}, {gdTopBottom, clRed, 0},    {gdLeftRight, clRed, 0},
        {gdTopBottom, clNone, 24},     {gdFromCenter, clNone, 24},
    };
    TGoldenSheet Sheet(TGoldenSheet::Rows, 4);
    for (const TCase& C : Cases)
        AddCell(Sheet, 110, 80, nullptr, false, [&](TTeeCanvas3D& Canvas) {
            TCustomTeeGradient Gradient;
            Gradient.SetStartColor(clNavy);
            Gradient.SetEndColor(clYellow);
            Gradient.SetMidColor(C.Mid);
            Gradient.SetDirection(C.Direction);
            // The gradient fills the cell less a 5-pixel margin on each side.
            Canvas.DrawGradient(Rect(5, 5, 105, 75), Gradient, C.Corner);
        });
    Sheet.ExpectMatches("chart/gradients.png");
}

TEST_F(ChartGolden, PensBevelsAndMonochrome)
{
    TGoldenSheet Sheet(TGoldenSheet::Rows, 4);
    AddCell(Sheet, 110, 80, nullptr, false, [](TTeeCanvas3D& C) {
        TChartPen Dots;
        Dots.SetSmallDots(true);
        Dots.SetColor(clRed);
        C.AssignVisiblePen(&Dots);
        C.DrawLine(5, 10, 105, 10);
        C.DrawLine(5, 10, 105, 70);
        // A grid line as an axis draws it: no brush, a transparent background, so that its
        // gaps show what lies beneath.
        TDottedGrayPen Grid;
        C.AssignVisiblePen(&Grid);
        C.Brush()->SetStyle(bsClear);
        C.SetBackgroundMode(TRANSPARENT);
        C.HorizLine(5, 105, 40);
        // Row 40 is checked from x = 5 to 104, which is 100 pixels. At least 45 must stay white,
        // and none may show the fixture's blue brush. This shows that bsClear and the transparent
        // mode kept the brush out of the dotted line's gaps.
        int Gaps = 0, Filled = 0;
        for (int X = 5; X < 105; ++X) {
            Gaps += C.ReferenceCanvas()->Pixels(X, 40) == clWhite;
            Filled += C.ReferenceCanvas()->Pixels(X, 40) == RGB(70, 130, 220);
        }
        EXPECT_GE(Gaps, 45);
        EXPECT_EQ(Filled, 0);
        TChartPen Dashed;
        Dashed.SetStyle(psDash);
        Dashed.SetWidth(2);
        Dashed.SetColor(clBlue);
        C.AssignVisiblePen(&Dashed);
        C.DrawLine(5, 60, 105, 60);
        C.VertLine(20, 15, 75);
    });
    AddCell(Sheet, 110, 80, nullptr, false, [](TTeeCanvas3D& C) {
        C.Brush()->SetColor(clBtnFace);
        // The whole cell is filled with the button-face colour first, so the white and gray edges
        // of the bevels show against it.
        C.FillRect(Rect(0, 0, 110, 80));
        C.DrawBevelFrame(Rect(5, 5, 105, 75), clWhite, clGray, 3);
        // The inner frame swaps the two colours of the outer frame and is one pixel narrower.
        C.DrawBevelFrame(Rect(25, 25, 85, 55), clGray, clWhite, 2);
    });
    TView3DOptions Oblique;
    AddCell(Sheet, 110, 80, &Oblique, true, [](TTeeCanvas3D& C) {
        // Monochrome is turned on before the red brush and pen are given, so the box shows what
        // monochrome makes of them.
        C.SetMonochrome(true);
        TChartBrush Brush;
        C.AssignBrush(&Brush, clRed);
        TChartPen Pen;
        Pen.SetColor(clRed);
        C.AssignVisiblePen(&Pen);
        C.Box3D(30, 70, 30, 60, 0, 20, false);
    });
    AddCell(Sheet, 110, 80, &Oblique, true, [](TTeeCanvas3D& C) {
        TChartBrush Brush;
        Brush.SetStyle(bsDiagCross);
        // The cross-hatch brush is given two colours, green and yellow, for the hatched box.
        C.AssignBrush(&Brush, clGreen, clYellow);
        C.Box3D(30, 70, 30, 60, 0, 20, true);
    });
    Sheet.ExpectMatches("chart/lines.png");
}

} // namespace ChartGoldenTest
