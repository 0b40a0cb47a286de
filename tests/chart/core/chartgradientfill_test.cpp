// Gradient fills: the bands, their colours, the brushes they need.
#include "chart/core/chartgradientfill.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/gfx/recordingdevice.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace ChartGradientFillTest {

// Keeps only the FillRect calls, in the order they were recorded; each one is read as one band of
// the gradient.
std::vector<TRecordingDevice::TCall> Fills(const TRecordingDevice& Device)
{
    std::vector<TRecordingDevice::TCall> Result;
    for (const auto& Call : Device.Calls())
        if (Call.Name == "FillRect")
            Result.push_back(Call);
    return Result;
}

TEST(ChartGradientFill, AThousandPixelsGiveTwoHundredFiftySixBands)
{
    TRecordingDevice Device(100, 1100);
    TCanvas Canvas(&Device);
    const int Brushes =
        ChartGradientFill(&Canvas, Rect(0, 0, 10, 1000), clBlack, clWhite, gdTopBottom);
    const auto Bands = Fills(Device);
    ASSERT_EQ(Bands.size(), 256u);
    // The start colour at the bottom edge, the end colour at the top, every pixel covered once.
    EXPECT_EQ(Bands.front().State.Brush.Color, clBlack);
    EXPECT_EQ(Bands.front().Points[1].Y, 1000);
    EXPECT_EQ(Bands.back().State.Brush.Color, clWhite);
    EXPECT_EQ(Bands.back().Points[0].Y, 0);
    // Each band's bottom edge (Points[1].Y) must equal the previous band's top edge (Points[0].Y),
    // so the bands climb from 1000 to 0 with no gap or overlap.
    for (std::size_t I = 1; I < Bands.size(); ++I)
        EXPECT_EQ(Bands[I].Points[1].Y, Bands[I - 1].Points[0].Y);
    // The return value counts the brushes made; here every one of the 256 bands has a colour of
    // its own.
    EXPECT_EQ(Brushes, 256);
}

TEST(ChartGradientFill, ABrushIsMadeOnlyWhenTheColourChanges)
{
    TRecordingDevice Device(300, 300);
    TCanvas Canvas(&Device);
    // Ten steps of red over 200 columns: 200 bands, 11 colours.
    const int Brushes =
        ChartGradientFill(&Canvas, Rect(0, 0, 200, 10), RGB(0, 0, 0), RGB(10, 0, 0), gdLeftRight);
    // The distinct band colours: the red channel runs 0 to 10, which gives 11 values.
    std::set<TColor> Colors;
    for (const auto& Call : Fills(Device))
        Colors.insert(Call.State.Brush.Color);
    EXPECT_EQ(Fills(Device).size(), 200u);
    EXPECT_EQ(Colors.size(), 11u);
    // 200 bands but only 11 brushes, one per distinct colour, so runs of bands with the same
    // colour share a brush.
    EXPECT_EQ(Brushes, 11);
}

TEST(ChartGradientFill, FewerThanTwoStepsFillWithTheStartColour)
{
    struct TCase {
        const char* Name;
        TRect R;
        TGradientDirection Direction;
        TColor Expected; // the start colour after the swap the direction asks for
    };
    const std::vector<TCase> Cases = {
        {"one pixel tall", Rect(0, 0, 50, 1), gdTopBottom, clRed},
        {"one pixel wide", Rect(0, 0, 1, 50), gdLeftRight, clRed},
        {"one pixel wide, swapped", Rect(0, 0, 1, 50), gdRightLeft, clBlue},
        {"small centre", Rect(0, 0, 2, 1), gdFromCenter, clBlue},
        {"one-pixel corner", Rect(0, 0, 1, 1), gdFromTopLeft, clBlue},
    };
    // Each case has at most one step along its direction, so the whole rectangle must take a
    // single colour.
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The raster starts white, and neither expected colour is white, so any pixel left
        // unpainted fails.
        TRasterDevice Raster(60, 60, clWhite);
        TCanvas Canvas(&Raster);
        ChartGradientFill(&Canvas, C.R, clRed, clBlue, C.Direction);
        for (int Y = C.R.Top; Y < C.R.Bottom; ++Y)
            for (int X = C.R.Left; X < C.R.Right; ++X)
                EXPECT_EQ(Raster.Pixel(X, Y), C.Expected) << X << "," << Y;
    }
    EXPECT_EQ(GradientStepColor(clRed, clBlue, 0, 1), clRed);
    EXPECT_EQ(GradientStepColor(clRed, clBlue, 5, 0), clRed);
    // A zero divisor gives -1.
    EXPECT_EQ(TeeMulDiv(3, 5, 0), -1);
    // 1*3/2 = 1.5 rounds to 2; the next check shows -1.5 rounds to -2, away from zero.
    EXPECT_EQ(TeeMulDiv(1, 3, 2), 2);
    EXPECT_EQ(TeeMulDiv(-1, 3, 2), -2);
}

TEST(ChartGradientFill, EveryDirectionCoversItsRectangle)
{
    for (TGradientDirection Direction : {gdTopBottom, gdBottomTop, gdLeftRight, gdRightLeft,
                                         gdFromCenter, gdFromTopLeft, gdFromBottomLeft}) {
        SCOPED_TRACE(Direction);
        // The background RGB(1,2,3) is neither red nor yellow, so any painted pixel reads
        // differently from it.
        TRasterDevice Raster(70, 50, RGB(1, 2, 3));
        TCanvas Canvas(&Raster);
        ChartGradientFill(&Canvas, Rect(5, 5, 65, 45), clRed, clYellow, Direction);
        for (int Y = 0; Y < 50; ++Y)
            for (int X = 0; X < 70; ++X) {
                // The right and bottom edges are excluded: columns 5 to 64 and rows 5 to 44.
                const bool Inside = X >= 5 && X < 65 && Y >= 5 && Y < 45;
                EXPECT_EQ(Raster.Pixel(X, Y) != RGB(1, 2, 3), Inside) << X << "," << Y;
            }
    }
}

} // namespace ChartGradientFillTest
