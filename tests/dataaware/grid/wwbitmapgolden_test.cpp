// The grid bitmap's filters, stretches and drawing modes against golden pictures: every filter
// on one source picture (a sheet of six across), then the smooth and plain stretches, tiling and
// drawing through the mask.
#include "dataaware/grid/wwbitmap.h"
#include "dataaware/grid/wwbitmapfilters.h"
#include "dataaware/grid/wwbitmapstretch.h"

#include "platform/rtl/clock.h"
#include "tests/dataaware/grid/wwbitmaptest.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace WwBitmapGoldenTest {

using namespace WwBitmapTest;
namespace F = wwbitmapfilters;

// The colour ramps divide by Width - 1 and Height - 1, so the last column reaches full red and the
// last row full green: X = 39 gives 39 x 255 / 39 = 255.
constexpr int SourceWidth = 40, SourceHeight = 30;

// Red growing to the right, green downward, blue in diagonal bands; a fuchsia square and a
// black line across it.
TwwPixelBuffer Source()
{
    TwwPixelBuffer B(SourceWidth, SourceHeight);
    for (int Y = 0; Y < SourceHeight; ++Y)
        for (int X = 0; X < SourceWidth; ++X) {
            // Blue is (X + Y) % 16 x 16, so it runs 0, 16, ... 240 and starts again every 16 steps
            // along a diagonal.
            TColor C =
                RGB(X * 255 / (SourceWidth - 1), Y * 255 / (SourceHeight - 1), (X + Y) % 16 * 16);
            // The square covers X and Y from 6 to 17, twelve pixels a side. The line on row 20
            // lies below it, so neither overwrites the other.
            if (X >= 6 && X < 18 && Y >= 6 && Y < 18)
                C = clFuchsia;
            if (Y == 20 && X >= 4 && X < 36)
                C = clBlack;
            // Each pixel takes 3 bytes, written blue, green, red by SetColorAt.
            SetColorAt(B.Row(Y) + 3 * X, C);
        }
    return B;
}

// Copies the rows pixel by pixel into a raster the golden sheet can hold, converting each colour
// with ToNative.
TRasterDevice RasterOf(const TwwBitmapRows& Rows)
{
    TRasterDevice R(Rows.Width, Rows.Height());
    for (int Y = 0; Y < Rows.Height(); ++Y)
        for (int X = 0; X < Rows.Width; ++X)
            R.ScanLine(Y)[X] = TRasterDevice::ToNative(ColorAt(Rows.Pixel(X, Y)));
    return R;
}

// Adds the whole raster as one cell.
void AddRows(TGoldenSheet& Sheet, const TwwBitmapRows& Rows)
{
    const TRasterDevice R = RasterOf(Rows);
    Sheet.AddCell(R, Rect(0, 0, R.Width(), R.Height()));
}

TEST(WwBitmapGolden, EveryFilterOnOnePicture)
{
    using TFilter = std::function<void(const TwwBitmapRows&)>;
    // Each filter's place in this list fixes its cell on the sheet, so inserting one moves every
    // later cell. The first entry does nothing and shows the untouched source. The 26 entries fill
    // four rows of six and two cells of a fifth.
    const std::vector<TFilter> Filters = {
        [](auto&) {},
        [](auto& R) { F::Lightness(R, 90); },
        [](auto& R) { F::Lightness(R, -90); },
        [](auto& R) { F::Contrast(R, 150); },
        [](auto& R) { F::Contrast(R, -150); },
        [](auto& R) { F::Saturation(R, 60); },
        [](auto& R) { F::Saturation(R, 500); },
        [](auto& R) { F::AddColor(R, 60, -60, 0); },
        [](auto& R) { F::Tint(R, 255, 160, 40, clNone); },
        [](auto& R) { F::Tint(R, 255, 160, 40, clFuchsia); },
        [](auto& R) { F::Grayscale(R); },
        [](auto& R) { F::Invert(R); },
        [](auto& R) { F::MaskColor(R, 0xFF00FF); },
        [](auto& R) { F::ReplaceColor(R, 0x00FF00, 0xFF00FF); },
        [](auto& R) { F::Flip(R, true); },
        [](auto& R) { F::Flip(R, false); },
        [](auto& R) { F::Blur(R, 2); },
        [](auto& R) { F::SplitBlur(R, 3); },
        [](auto& R) { F::Sharpen(R, 1); },
        [](auto& R) { F::Emboss(R); },
        [](auto& R) {
            // The seed is set just before the spray so the sprayed cell comes out the same on
            // every run.
            RandSeed = 2026;
            F::Spray(R, 3);
        },
        [](auto& R) {
            F::Rotate(R, TPoint{-1, -1}, 30);
        },
        [](auto& R) {
            F::Rotate(R, TPoint{8, 6}, -100);
        },
        [](auto& R) { F::Wave(R, false, 3, 4, 6); },
        [](auto& R) { F::Wave(R, true, 3, 4, 6); },
        [](auto& R) { F::Wave(R, true, 12, 2.5, 3); },
    };
    // Six cells to a row.
    TGoldenSheet Sheet(TGoldenSheet::Rows, 6);
    for (const TFilter& Filter : Filters) {
        // A fresh source for each filter, so no filter sees another's output.
        TwwPixelBuffer B = Source();
        Filter(B.Rows());
        AddRows(Sheet, B.Rows());
    }
    Sheet.ExpectMatches("dataaware/grid/wwbitmap_filters.png");
}

TEST(WwBitmapGolden, StretchesTilesAndTransparency)
{
    // The three stretched pictures and the canvas stand side by side.
    TGoldenSheet Sheet(TGoldenSheet::Across);
    TwwPixelBuffer From = Source();
    // The three sizes enlarge both ways, shrink both ways, and shrink the width while stretching
    // the height.
    for (TSize Size : {TSize{70, 45}, TSize{23, 17}, TSize{5, 40}}) {
        TwwPixelBuffer To(Size.cx, Size.cy);
        wwbitmapstretch::SmoothStretch(From.Rows(), To.Rows());
        AddRows(Sheet, To.Rows());
    }
    TwwBitmap Image;
    Image.LoadFromBits(From.Bytes().data(), From.Bytes().size(), SourceWidth, SourceHeight);
    TBitmap Target;
    // The silver background shows where nothing was drawn and, later, where the mask lets it
    // through.
    Target.SetPixelFormat(pf24bit);
    Target.SetSize(150, 45);
    TCanvas* C = Target.Canvas();
    C->Brush()->SetColor(clSilver);
    C->FillRect(Rect(0, 0, 150, 45));
    Image.Draw(C, Rect(0, 0, 70, 45));       // plain stretch
    // With 40-pixel tiles anchored at x = -75, tiles start at -75, -35 and 5. So x 0 to 4 shows
    // source columns 35 to 39, and x 5 to 29 shows columns 0 to 24. This tiling is drawn over the
    // top left of the plain stretch.
    Image.TileDraw(C, Rect(-75, 0, 30, 20)); // tiles from the rectangle's corner
    // From here on, both draws leave the fuchsia square's pixels showing the silver beneath.
    Image.SetTransparentColor(clFuchsia);
    Image.SetTransparent(true);
    // 40 x 30, the source's own size, ending at the canvas's right edge.
    Image.Draw(C, Rect(110, 0, 150, 30)); // through the mask
    Image.Draw(C, Rect(75, 25, 105, 45)); // shrunk, through the mask
    TRasterDevice R(150, 45);
    // Reads the canvas back through Pixels so the sheet compares what was actually drawn.
    for (int Y = 0; Y < 45; ++Y)
        for (int X = 0; X < 150; ++X)
            R.ScanLine(Y)[X] = TRasterDevice::ToNative(C->Pixels(X, Y));
    Sheet.AddCell(R, Rect(0, 0, 150, 45));
    Sheet.ExpectMatches("dataaware/grid/wwbitmap_drawing.png");
}

} // namespace WwBitmapGoldenTest
