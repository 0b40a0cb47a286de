// tests/imaging/gif/render_test.cpp: frames rendered, drawn onto canvases and made from bitmaps.
#include "tests/imaging/gif/gifsamples.h"

#include "platform/gfx/canvas.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A picture of PW x PH with one frame of W x H at (L, T); entry 0 red, 1 blue.
std::unique_ptr<TGIFImage> Picture(int PW, int PH, int L, int T, int W, int H, std::uint8_t Value)
{
    auto Image = std::make_unique<TGIFImage>();
    Image->Header()->SetWidth(PW);
    Image->Header()->SetHeight(PH);
    // The six bytes are two RGB triples, so the global table has two entries and Value 0 or 1
    // paints every pixel of the frame red or blue.
    FillColorMap(Image->Header()->ColorMap(), {255, 0, 0, 0, 0, 255});
    // The pixel count is formed in std::size_t, so W times H is never multiplied in int.
    AddSampleFrame(*Image, L, T, W, H,
                   std::vector<std::uint8_t>(static_cast<std::size_t>(W) * H, Value));
    return Image;
}

std::unique_ptr<TBitmap> Canvas(int W, int H, TColor Color)
{
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetSize(W, H);
    Bitmap->Canvas()->Brush()->SetColor(Color);
    // Filling the whole bitmap first lets the tests tell untouched pixels apart, because they read
    // back as Color.
    Bitmap->Canvas()->FillRect(TRect{0, 0, W, H});
    return Bitmap;
}

TEST(GIFRender, AFrameIsScaledToItsPlaceInTheRectangle)
{
    auto Image = Picture(100, 100, 10, 10, 20, 20, 1);
    auto Target = Canvas(200, 200, clWhite);
    // The 100 x 100 picture is stretched over 200 x 200, a factor of 2, so the 20 x 20 frame at
    // (10, 10) covers 20 to 59 on both axes; the four checks sit just outside and just inside
    // those edges.
    Image->Images()->SubImage(0)->DrawFrame(Target->Canvas(), TRect{0, 0, 200, 200}, false, false);
    EXPECT_EQ(Target->Canvas()->Pixels(19, 19), clWhite);
    EXPECT_EQ(Target->Canvas()->Pixels(20, 20), clBlue);
    EXPECT_EQ(Target->Canvas()->Pixels(59, 59), clBlue);
    EXPECT_EQ(Target->Canvas()->Pixels(60, 60), clWhite);
}

TEST(GIFRender, TilingRepeatsTheFrameOverTheRectangle)
{
    auto Image = Picture(50, 50, 0, 0, 40, 40, 0);
    auto Target = Canvas(120, 120, clWhite);
    // With tiling, the 50 x 50 picture repeats from the origin at 0, 50 and 100. In each tile the
    // 40 x 40 red frame leaves a white gap from 40 to 49.
    Image->Images()->SubImage(0)->DrawFrame(Target->Canvas(), TRect{0, 0, 120, 120}, false, true);
    int Tiles = 0;
    for (int Y = 0; Y < 120; Y += 50)
        for (int X = 0; X < 120; X += 50) {
            EXPECT_EQ(Target->Canvas()->Pixels(X, Y), clRed);
            // Only tiles at X 0 and 50 are checked at X + 39 and X + 45; for X 100, the point X +
            // 45 lies past the 120-pixel canvas.
            if (X + 45 < 120) {
                EXPECT_EQ(Target->Canvas()->Pixels(X + 39, Y), clRed);
                EXPECT_EQ(Target->Canvas()->Pixels(X + 45, Y), clWhite);
            }
            // Tiles counts the 3 x 3 grid positions the loops visit, not tiles found drawn.
            ++Tiles;
        }
    EXPECT_EQ(Tiles, 9);
}

TEST(GIFRender, TransparentPixelsLeaveTheCanvasAlone)
{
    auto Image = Picture(4, 1, 0, 0, 4, 1, 0);
    TGIFSubImage* Frame = Image->Images()->SubImage(0);
    Frame->Data()[1] = 1;
    Frame->Data()[3] = 1;
    auto* GCE = new TGIFGraphicControlExtension(Frame);
    Frame->Extensions()->Add(GCE);
    GCE->SetHasTransparency(true);
    // Index 1 becomes the transparent entry, so pixels 1 and 3, set to 1 above, are the
    // transparent ones.
    GCE->SetTransparentIndex(1);
    auto Target = Canvas(4, 1, clWhite);
    // With the third argument true, the test expects transparent pixels to leave the white canvas
    // as it was. The later draw passes false and expects pixel 1 to be painted blue.
    Frame->DrawFrame(Target->Canvas(), TRect{0, 0, 4, 1}, true, false);
    EXPECT_EQ(Target->Canvas()->Pixels(0, 0), clRed);
    EXPECT_EQ(Target->Canvas()->Pixels(1, 0), clWhite);
    EXPECT_EQ(Target->Canvas()->Pixels(2, 0), clRed);
    EXPECT_EQ(Target->Canvas()->Pixels(3, 0), clWhite);
    Frame->DrawFrame(Target->Canvas(), TRect{0, 0, 4, 1}, false, false);
    EXPECT_EQ(Target->Canvas()->Pixels(1, 0), clBlue);
}

TEST(GIFRender, ABitmapBecomesAFrameWithoutChangingIt)
{
    TBitmap Source;
    Source.SetPixelFormat(pf24bit);
    Source.SetSize(10, 3);
    // Row 1 alternates blue at even X and red at odd X; rows 0 and 2 are never set or checked.
    for (int X = 0; X < 10; ++X)
        Source.Canvas()->SetPixels(X, 1, X % 2 ? clRed : clBlue);
    TGIFImage Image;
    Image.AddFrame(&Source);
    // AddFrame is expected to leave the source bitmap's pixel format unchanged.
    EXPECT_EQ(Source.PixelFormat(), pf24bit);
    const TGIFSubImage* Frame = Image.Images()->SubImage(0);
    ASSERT_EQ(Frame->Width(), 10);
    ASSERT_EQ(Frame->Height(), 3);
    TGIFImage Back;
    // The frame is saved and loaded again before drawing, so the check covers the file form as
    // well as the conversion.
    LoadFromString(Back, SaveToString(Image));
    auto Target = Canvas(10, 3, clBlack);
    Back.Images()->SubImage(0)->DrawFrame(Target->Canvas(), TRect{0, 0, 10, 3}, false, false);
    for (int X = 0; X < 10; ++X)
        EXPECT_EQ(Target->Canvas()->Pixels(X, 1), X % 2 ? clRed : clBlue) << X;
}

TEST(GIFRender, OneBitBitmapsKeepTheirPixels)
{
    TBitmap Source;
    Source.SetMonochrome(true);
    Source.SetSize(10, 2);
    Source.Canvas()->Brush()->SetColor(clBlack);
    Source.Canvas()->FillRect(TRect{0, 0, 10, 2});
    Source.Canvas()->SetPixels(9, 0, clWhite);
    Source.Canvas()->SetPixels(0, 1, clWhite);
    TGIFImage Image;
    Image.AddFrame(&Source);
    const TGIFSubImage* Frame = Image.Images()->SubImage(0);
    // Data holds one byte per pixel, so 10 x 2 gives 20 entries, and the monochrome source gives a
    // two-entry table.
    ASSERT_EQ(Frame->DataSize(), 20u);
    EXPECT_EQ(Frame->ColorMap()->Count(), 2);
    // Data is row-major with width 10, so index 9 is (9, 0) and index 10 is (0, 1), the two white
    // pixels, while index 0 is black.
    const std::uint8_t WhiteIndex = Frame->Data()[9];
    EXPECT_EQ(Frame->Data()[10], WhiteIndex);
    EXPECT_NE(Frame->Data()[0], WhiteIndex);
}

TEST(GIFRender, TrueColourBitmapsConvertUpTo256Colours)
{
    for (const int Colors : {256, 257}) {
        TBitmap Source;
        Source.SetPixelFormat(pf24bit);
        Source.SetSize(Colors, 1);
        // X * 3 gives Colors distinct colour values, so 256 fills a table exactly and 257 needs
        // one entry more.
        for (int X = 0; X < Colors; ++X)
            Source.Canvas()->SetPixels(X, 0, X * 3);
        TGIFImage Image;
        // rdNone turns reduction off, so 257 distinct colours cannot be reduced and AddFrame is
        // expected to throw GIFException.
        Image.SetReductionMethod(rdNone);
        if (Colors == 256) {
            Image.AddFrame(&Source);
            EXPECT_EQ(Image.Images()->SubImage(0)->ColorMap()->Count(), 256);
        } else
            EXPECT_THROW(Image.AddFrame(&Source), GIFException);
    }
}

TEST(GIFRender, TrimmingCutsTransparentBordersAndClearsEmptyFrames)
{
    auto Image = Picture(6, 5, 0, 0, 6, 5, 1);
    TGIFSubImage* Frame = Image->Images()->SubImage(0);
    auto* GCE = new TGIFGraphicControlExtension(Frame);
    Frame->Extensions()->Add(GCE);
    GCE->SetHasTransparency(true);
    GCE->SetTransparentIndex(1);
    // In the 6-wide frame, index 2 * 6 + 3 is (3, 2) and 3 * 6 + 4 is (4, 3); every other pixel
    // keeps the transparent index 1.
    Frame->Data()[2 * 6 + 3] = 0;
    Frame->Data()[3 * 6 + 4] = 0;
    Frame->TrimTransparentBorders();
    // The bounds are left 3, top 2, exclusive right 5 and bottom 4, the smallest box around both
    // opaque pixels. Its 2 x 2 pixels read {0, 1, 1, 0} row by row.
    EXPECT_EQ(Frame->FrameBounds(), (TRect{3, 2, 5, 4}));
    EXPECT_EQ(FramePixels(Frame), (std::vector<std::uint8_t>{0, 1, 1, 0}));
    std::fill(Frame->Data(), Frame->Data() + Frame->DataSize(), 1);
    Frame->TrimTransparentBorders();
    // Once every pixel is transparent, trimming is expected to leave the frame empty.
    EXPECT_TRUE(Frame->Empty());
}

} // namespace
