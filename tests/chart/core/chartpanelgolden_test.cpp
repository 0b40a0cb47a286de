// Golden sheets of the chart panel's backgrounds (colour, gradients, the back image in its
// three modes, bevels and border) and of the framed shapes (rounded, shadows, bevels, half
// transparent, turned by 30 degrees), on the raster device with the deterministic font metrics.
// TARNWICK_UPDATE_GOLDEN=1 writes them anew (look at them before keeping them).
#include "chart/core/teeshape.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/chart/core/teepanelhost.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ChartPanelGoldenTest {

// Turns deterministic font metrics on for each test and puts back the earlier setting in TearDown,
// so the setting never outlasts this suite and text in the cells measures the same way on every
// run.
class ChartPanelGolden : public testing::Test {
protected:
    void SetUp() override
    {
        // The current setting is saved before it is overridden, so TearDown can restore it.
        FWasDeterministic = DeterministicFontMetrics();
        SetDeterministicFontMetrics(true);
    }
    void TearDown() override { SetDeterministicFontMetrics(FWasDeterministic); }

    // Every cell is W by H pixels, 160 by 100.
    static constexpr int W = 160;
    static constexpr int H = 100;

    // The panel drawn in a cell of its own size.
    static void AddPanel(TGoldenSheet& Sheet, TTestTeePanel& Panel)
    {
        // Each cell is drawn into a fresh white raster of the cell's size, and the whole raster is
        // added to the sheet.
        TRasterDevice Raster(W, H, clWhite);
        TCanvas Screen(&Raster);
        // The bounds are set before Draw, so the panel is laid out at the cell's size.
        Panel.SetBounds(0, 0, W, H);
        Panel.Draw(&Screen, TRect{0, 0, W, H});
        Sheet.AddCell(Raster, TRect{0, 0, W, H});
    }

    // A 16 x 16 picture: four squares of two colours with a dark frame.
    static void Checker(TTestTeePanel& Panel)
    {
        // Filled with the light colour first, then the top-left and bottom-right 8 by 8 quadrants
        // in green, then a one-pixel dark frame drawn last, over both colours.
        TBitmap Picture;
        Picture.SetSize(16, 16);
        TCanvas* C = Picture.Canvas();
        C->Brush()->SetColor(RGB(250, 210, 120));
        C->FillRect(TRect{0, 0, 16, 16});
        C->Brush()->SetColor(RGB(60, 140, 90));
        C->FillRect(TRect{0, 0, 8, 8});
        C->FillRect(TRect{8, 8, 16, 16});
        C->Brush()->SetColor(RGB(40, 40, 40));
        C->FrameRect(TRect{0, 0, 16, 16});
        Panel.BackImage()->SetGraphic(&Picture);
    }

private:
    bool FWasDeterministic = false;
};

TEST_F(ChartPanelGolden, Backgrounds)
{
    using TSetup = std::function<void(TTestTeePanel&)>;
    // Each setup configures a fresh panel, and the cells are added in this order, so inserting or
    // reordering setups changes the sheet and calls for a new golden image.
    const std::vector<TSetup> Setups = {
        // The stock panel: button face, raised.
        [](TTestTeePanel&) {},
        [](TTestTeePanel& P) {
            P.SetColor(RGB(200, 220, 255));
            P.SetBevelOuter(bvLowered);
            P.SetBevelWidth(2);
        },
        [](TTestTeePanel& P) {
            P.Gradient()->SetVisible(true);
            P.Gradient()->SetEndColor(RGB(70, 130, 220));
        },
        [](TTestTeePanel& P) {
            P.Gradient()->SetVisible(true);
            P.Gradient()->SetDirection(gdLeftRight);
            P.Gradient()->SetStartColor(clRed);
            P.Gradient()->SetMidColor(clWhite);
            P.Gradient()->SetEndColor(clBlue);
        },
        [](TTestTeePanel& P) {
            P.Gradient()->SetVisible(true);
            P.Gradient()->SetDirection(gdFromCenter);
            P.Gradient()->SetStartColor(clYellow);
            P.Gradient()->SetEndColor(clGreen);
        },
        [](TTestTeePanel& P) { Checker(P); },
        [](TTestTeePanel& P) {
            Checker(P);
            P.SetBackImageMode(pbmTile);
        },
        [](TTestTeePanel& P) {
            Checker(P);
            P.SetBackImageMode(pbmCenter);
            P.SetColor(RGB(230, 230, 240));
        },
        [](TTestTeePanel& P) {
            P.SetColor(RGB(255, 240, 200));
            P.SetBevelOuter(bvRaised);
            P.SetBevelInner(bvLowered);
            P.SetBevelWidth(3);
            P.SetBorderWidth(4);
        },
        [](TTestTeePanel& P) {
            P.SetColor(RGB(220, 255, 220));
            P.SetBevelOuter(bvSpace);
            P.SetBevelWidth(2);
            P.SetBorderWidth(3);
        },
        // A chart's scene over the background: a 3-D box in the chart rectangle.
        [](TTestTeePanel& P) {
            P.Gradient()->SetVisible(true);
            P.Gradient()->SetStartColor(clWhite);
            P.Gradient()->SetEndColor(clSilver);
            P.SetMarginLeft(10);
            P.SetMarginRight(10);
            P.Scene = [](TTestTeePanel& Panel, const TRect&) {
                TTeeCanvas3D* C = Panel.ChartCanvas();
                const TRect R = Panel.ChartRect();
                C->SetProjectionCentre(20, R);
                C->Brush()->SetColor(RGB(70, 130, 220));
                C->Pen()->SetColor(clBlack);
                // Its back rises by its depth: room for that above it, as a chart's axes
                // leave room for the depth.
                C->Box3D(R.Left + 30, R.Right - 40, R.Top + 25, R.Bottom - 10, 0, 20, true);
                // Counts top-row pixels whose blue exceeds their red by more than 40. The box
                // colour (70,130,220) passes that test and the white-to-silver gradient does not,
                // so any count above 0 means the box reached the panel's top.
                int Cut = 0;
                for (int X = 0; X < Panel.Width(); ++X) {
                    const TColor Pixel = C->ReferenceCanvas()->Pixels(X, 0);
                    Cut += GetBValue(Pixel) > GetRValue(Pixel) + 40;
                }
                EXPECT_EQ(Cut, 0) << "the box reaches the panel's top";
            };
        },
        [](TTestTeePanel& P) {
            P.SetColor(RGB(255, 225, 225));
            P.SetBevelOuter(bvNone);
            Checker(P);
            P.SetBackImageInside(true); // the walls draw it, not the panel
        },
    };
    TGoldenSheet Sheet(TGoldenSheet::Rows, 4);
    for (const TSetup& Setup : Setups) {
        TTestTeePanel Panel;
        Setup(Panel);
        AddPanel(Sheet, Panel);
    }
    Sheet.ExpectMatches("chart/panel_backgrounds.png");
}

TEST_F(ChartPanelGolden, Shapes)
{
    using TSetup = std::function<void(TTeeCustomShape&)>;
    // Pairs a setup with a turning angle in degrees; an angle of 0 draws the shape without turning
    // it.
    struct TCell {
        TSetup Setup;
        int Angle = 0;
    };
    const std::vector<TCell> Cells = {
        {[](TTeeCustomShape&) {}},
        {[](TTeeCustomShape& S) {
            S.SetShapeStyle(fosRoundRectangle);
            S.SetColor(RGB(255, 255, 200));
        }},
        {[](TTeeCustomShape& S) {
            S.SetShadowSize(8);
            S.SetShadowColor(clGray);
            S.Frame()->SetWidth(2);
            S.Frame()->SetColor(clNavy);
        }},
        {[](TTeeCustomShape& S) {
            S.SetShadowSize(-5);
            S.SetShadowColor(RGB(200, 60, 60));
        }},
        {[](TTeeCustomShape& S) {
            S.SetBevel(bvRaised);
            S.SetBevelWidth(3);
            S.SetColor(clBtnFace);
            S.SetShadowSize(0);
        }},
        {[](TTeeCustomShape& S) {
            S.SetBevel(bvLowered);
            S.Gradient()->SetVisible(true);
            S.Gradient()->SetEndColor(RGB(120, 180, 255));
        }},
        {[](TTeeCustomShape& S) {
            S.SetShapeStyle(fosRoundRectangle);
            S.Gradient()->SetVisible(true);
            S.Gradient()->SetDirection(gdLeftRight);
            S.Gradient()->SetStartColor(clYellow);
            S.Gradient()->SetEndColor(clRed);
        }},
        {[](TTeeCustomShape& S) {
            S.SetColor(clBlue);
            S.SetTransparency(50);
        }},
        {[](TTeeCustomShape& S) { S.SetColor(RGB(180, 255, 180)); }, 30},
        {[](TTeeCustomShape& S) {
            S.SetTransparent(true);
            S.SetBevel(bvRaised);
        }},
    };
    TGoldenSheet Sheet(TGoldenSheet::Rows, 5);
    for (const TCell& Cell : Cells) {
        TTestTeePanel Panel;
        Panel.SetBounds(0, 0, W, H);
        // Each shape gets its own flat, light grey panel without a bevel, so only the shape's own
        // bevel and shadow show.
        Panel.SetBevelOuter(bvNone);
        Panel.SetColor(RGB(235, 235, 235));
        TTeeCustomShape Shape(&Panel);
        Cell.Setup(Shape);
        // A 100 by 50 rectangle centred in the 160 by 100 cell, with its centre at (80,50).
        Shape.SetShapeBounds(TRect{30, 25, 130, 75});
        // The scene captures Shape and Cell by reference; AddPanel runs it within the same loop
        // pass, while both are still alive.
        Panel.Scene = [&](TTestTeePanel& P, const TRect& Bounds) {
            TTeeCanvas3D* C = P.ChartCanvas();
            // Stripes behind, so that transparency shows.
            C->Brush()->SetStyle(bsSolid);
            C->Brush()->SetColor(RGB(250, 170, 60));
            // Stripes 8 pixels wide every 20 pixels from Left + 5: 5..13, 25..33 and so on, so
            // they cross under the shape.
            for (int X = Bounds.Left + 5; X < Bounds.Right; X += 20)
                C->FillRect(TRect{X, Bounds.Top, X + 8, Bounds.Bottom});
            if (Cell.Angle != 0)
                Shape.DrawRectRotated(C, Shape.ShapeBounds(), Cell.Angle, 0);
            else
                Shape.Draw(C);
            // A clear brush draws the title text without a filled box behind it, at (60,42),
            // inside the shape.
            C->Brush()->SetStyle(bsClear);
            C->Font()->SetColor(clBlack);
            C->TextOut(60, 42, "Title");
        };
        AddPanel(Sheet, Panel);
    }
    Sheet.ExpectMatches("chart/shapes.png");
}

} // namespace ChartPanelGoldenTest
