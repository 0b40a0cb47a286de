// Transparent shapes: the saved background mixed over what was drawn, each pixel with its own.
#include "chart/core/teeblend.h"
#include "chart/core/teecanvas3d.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace TeeBlendTest {

// A background whose every pixel differs from its neighbours.
TColor Background(int X, int Y)
{
    // Neighbouring pixels differ in each channel, so a blend that read a shifted pixel would fail
    // the exact check; at (2,3), for example, the colour is RGB(18, 21, 19).
    return RGB(X * 9 % 256, Y * 7 % 256, (X * 5 + Y * 3) % 256);
}

TEST(TeeBlend, TransparencyMixesTheSavedBackgroundEachPixelWithItsOwn)
{
    struct TCase {
        const char* Name;
        TRect R;
        int Transparency;
    };
    // The cases cover transparency 100 (background back), 0 (fill kept) and 50 (an even mix), with
    // rectangles fully on and partly off the 30x24 raster; only on-raster pixels are compared.
    const std::vector<TCase> Cases = {
        {"inside", Rect(4, 5, 20, 18), 100},
        {"opaque", Rect(4, 5, 20, 18), 0},
        {"half", Rect(4, 5, 20, 18), 50},
        {"left and top off", Rect(-6, -4, 12, 9), 100},
        {"right and bottom off", Rect(20, 15, 40, 40), 100},
        {"half, partly off", Rect(-3, 10, 8, 30), 50},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TRasterDevice Raster(30, 24, clWhite);
        TCanvas Screen(&Raster);
        for (int Y = 0; Y < 24; ++Y)
            for (int X = 0; X < 30; ++X)
                Screen.SetPixels(X, Y, Background(X, Y));
        TTeeCanvas3D Canvas(&Screen);
        // The blend is built before the fill, so what it saves is the background under R.
        TTeeBlend Blend(&Canvas, C.R);
        Screen.Brush()->SetColor(RGB(200, 100, 50));
        Screen.FillRect(C.R);
        Blend.DoBlend(C.Transparency);
        for (int Y = 0; Y < 24; ++Y)
            for (int X = 0; X < 30; ++X) {
                const bool Inside =
                    X >= C.R.Left && X < C.R.Right && Y >= C.R.Top && Y < C.R.Bottom;
                const TColor B = Background(X, Y);
                TColor Expected = B;
                // Outside R every pixel must still be its background, and at 100 so must those
                // inside. At 50 each channel is the rounded mean: a red background of 18 under a
                // fill of 200 gives 109.
                if (Inside && C.Transparency == 0)
                    Expected = RGB(200, 100, 50);
                else if (Inside && C.Transparency == 50)
                    Expected = RGB(static_cast<int>(std::nearbyint((GetRValue(B) + 200) / 2.0)),
                                   static_cast<int>(std::nearbyint((GetGValue(B) + 100) / 2.0)),
                                   static_cast<int>(std::nearbyint((GetBValue(B) + 50) / 2.0)));
                ASSERT_EQ(Raster.Pixel(X, Y), Expected) << X << "," << Y;
            }
    }
}

} // namespace TeeBlendTest
