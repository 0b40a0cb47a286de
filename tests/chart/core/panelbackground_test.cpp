// The panel background: colour or gradient, the back image in its three modes, the bevels and
// the border, and what a print leaves out while the print-panel switch is off.
#include "chart/core/panelbackground.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/view3doptions.h"
#include "platform/gfx/bitmap.h"
#include "platform/stdctrls/panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace PanelBackgroundTest {

// Size of the target bitmap and of the panel rectangle drawn into it, so probes at (59, 39) read
// the bottom-right pixel.
constexpr int W = 60;
constexpr int H = 40;

// One pixel to read back after drawing, and the colour it must have.
struct TProbe {
    int X, Y;
    TColor Want;
};

// Setup changes the background and the look from the loop's defaults (a red colour and the look's
// own bevels). PrintPanel is the print-panel switch during the draw.
struct TCase {
    std::string Name;
    std::function<void(TPanelBackground&, TPanelLook&)> Setup;
    std::vector<TProbe> Probes;
    bool PrintPanel = false;
};

// Compares colours as RGB, so system colours such as clBtnHighlight match the pixel read back.
TColor Rgb(TColor C)
{
    return ColorToRGB(C) & 0xFFFFFF;
}

// A 10 x 10 blue picture with a red top-left pixel.
void BluePicture(TPanelBackground& B)
{
    TBitmap Picture;
    Picture.SetSize(10, 10);
    Picture.Canvas()->Brush()->SetColor(clBlue);
    Picture.Canvas()->FillRect(TRect{0, 0, 10, 10});
    // The red top-left pixel shows where the picture's origin lands in each mode.
    Picture.Canvas()->SetPixels(0, 0, clRed);
    B.BackImage()->SetGraphic(&Picture);
}

TEST(PanelBackground, PaintsColourGradientImageBevelsAndBorderAsTheLookSays)
{
    const std::vector<TCase> Cases = {
        {"colour",
         [](TPanelBackground&, TPanelLook& L) { L.BevelOuter = bvNone; },
         {{0, 0, clRed}, {30, 20, clRed}, {59, 39, clRed}}},
        {"no colour",
         [](TPanelBackground&, TPanelLook& L) { L.Color = clNone; },
         {{30, 20, clLime}}},
        {"raised",
         [](TPanelBackground&, TPanelLook&) {},
         {{0, 0, clBtnHighlight}, {59, 39, clBtnShadow}, {1, 1, clRed}}},
        {"lowered, two wide",
         [](TPanelBackground&, TPanelLook& L) {
             L.BevelOuter = bvLowered;
             L.BevelWidth = 2;
         },
         {{0, 0, clBtnShadow}, {1, 1, clBtnShadow}, {58, 38, clBtnHighlight}, {2, 2, clRed}}},
        {"border between the bevels",
         [](TPanelBackground&, TPanelLook& L) {
             // The border sits between the raised outer bevel and the lowered inner one: pixels 1
             // and 2 are border in the panel colour, and pixel 3 is the inner bevel's shadow.
             L.BorderWidth = 2;
             L.BevelInner = bvLowered;
             L.Color = clYellow;
         },
         {{0, 0, clBtnHighlight},
          {1, 1, clYellow},
          {2, 2, clYellow},
          {3, 3, clBtnShadow},
          {56, 36, clBtnHighlight},
          {10, 10, clYellow}}},
        {"printed without the switch",
         [](TPanelBackground&, TPanelLook& L) { L.Printing = true; },
         {{0, 0, clLime}, {30, 20, clLime}}},
        {"printed with the switch",
         [](TPanelBackground&, TPanelLook& L) { L.Printing = true; },
         {{0, 0, clBtnHighlight}, {30, 20, clRed}},
         true},
        {"gradient, also printed",
         [](TPanelBackground& B, TPanelLook& L) {
             // The gradient is drawn even when printing without the switch, unlike the plain
             // colour in the printed case.
             L.Printing = true;
             B.Gradient()->SetVisible(true);
             B.Gradient()->SetStartColor(clBlue);
             B.Gradient()->SetEndColor(clYellow);
         },
         // The canvas' top-to-bottom fill ends at the top.
         {{30, 0, clYellow}, {30, 39, clBlue}}},
        {"stretched image",
         [](TPanelBackground& B, TPanelLook& L) {
             L.BevelOuter = bvNone;
             BluePicture(B);
         },
         {{0, 0, clRed}, {5, 3, clRed}, {30, 20, clBlue}, {59, 39, clBlue}}},
        {"tiled image",
         [](TPanelBackground& B, TPanelLook& L) {
             L.BevelOuter = bvNone;
             BluePicture(B);
             // Tiles repeat every 10 pixels, so red shows at (10, 10) and (50, 30), and blue one
             // pixel to the right.
             B.SetBackImageMode(pbmTile);
         },
         {{0, 0, clRed}, {10, 10, clRed}, {50, 30, clRed}, {11, 10, clBlue}, {59, 39, clBlue}}},
        {"centred image",
         [](TPanelBackground& B, TPanelLook& L) {
             L.BevelOuter = bvNone;
             BluePicture(B);
             // A 10 x 10 picture centred in 60 x 40 starts at (25, 15). The rest of the panel
             // keeps the look colour.
             B.SetBackImageMode(pbmCenter);
         },
         {{25, 15, clRed}, {30, 20, clBlue}, {24, 15, clGreen}, {0, 0, clGreen}}},
        {"image inside the walls",
         [](TPanelBackground& B, TPanelLook& L) {
             L.BevelOuter = bvNone;
             BluePicture(B);
             B.SetBackImageInside(true);
         },
         {{0, 0, clRed}, {30, 20, clRed}}},
    };
    for (const TCase& C : Cases) {
        TBitmap Target;
        Target.SetSize(W, H);
        // The lime fill shows the pixels the background leaves unpainted, as in the no-colour case
        // and the case printed without the switch.
        Target.Canvas()->Brush()->SetColor(clLime);
        Target.Canvas()->FillRect(TRect{0, 0, W, H});
        TTeeCanvas3D Canvas(Target.Canvas());
        // Unbuffered, so the background draws straight onto Target's canvas between BeginFrame and
        // EndFrame.
        Canvas.SetBuffered(false);
        TView3DOptions View;
        Canvas.BeginFrame(Target.Canvas(), &View, clRed, false, TRect{0, 0, W, H});
        TPanelBackground Background(nullptr);
        TPanelLook Look;
        Look.Color = clRed;
        // Green keeps the panel colour around the centred picture distinct from the picture's red
        // pixel.
        if (C.Name == "centred image")
            Look.Color = clGreen;
        C.Setup(Background, Look);
        SetPrintTeePanel(C.PrintPanel);
        Background.Draw(&Canvas, TRect{0, 0, W, H}, Look);
        Canvas.EndFrame(Target.Canvas(), Target.Canvas(), TRect{0, 0, W, H});
        // The switch is global. Turning it off after each case keeps later cases and
        // ThePrintPanelSwitchIsOffUnlessTurnedOn starting from off.
        SetPrintTeePanel(false);
        for (const TProbe& P : C.Probes)
            EXPECT_EQ(Rgb(Target.Canvas()->Pixels(P.X, P.Y)), Rgb(P.Want))
                << C.Name << " at (" << P.X << ", " << P.Y << ")";
    }
}

TEST(PanelBackground, ThePrintPanelSwitchIsOffUnlessTurnedOn)
{
    EXPECT_FALSE(PrintTeePanel());
    SetPrintTeePanel(true);
    EXPECT_TRUE(PrintTeePanel());
    SetPrintTeePanel(false);
}

TEST(PanelBackground, TheGradientAndThePictureRepaintTheirPanel)
{
    int Changes = 0;
    // The callback counts change notifications. Making the gradient visible and setting the
    // picture each give one.
    TPanelBackground Background([&](TObject*) { ++Changes; });
    Background.Gradient()->SetVisible(true);
    BluePicture(Background);
    EXPECT_EQ(Changes, 2);
    // The setters report whether the value changed: stretch and outside-the-walls are already set,
    // so they return false.
    EXPECT_FALSE(Background.SetBackImageMode(pbmStretch));
    EXPECT_TRUE(Background.SetBackImageMode(pbmTile));
    EXPECT_FALSE(Background.SetBackImageInside(false));
}

} // namespace PanelBackgroundTest
