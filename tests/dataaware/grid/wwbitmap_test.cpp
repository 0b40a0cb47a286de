// TwwBitmap: the row layout, making and sizing the image, loading from and saving to bitmaps
// and streams, copying between images, links, keeping the pixels aside, and drawing plain,
// stretched, smooth, tiled and through the mask.
#include "dataaware/grid/wwbitmap.h"

#include "platform/rtl/stream.h"
#include "tests/dataaware/grid/wwbitmaptest.h"

#include <gtest/gtest.h>

#include <vector>

namespace WwBitmapUnitTest {

using namespace WwBitmapTest;

// A W x H image: red on the first row, blue below, a lime pixel at (1, 1) when there is room.
void Paint(TwwBitmap& B, int W, int H)
{
    // Each pixel takes three bytes, so pixel X of row Y starts at ScanLine(Y) + 3 * X. NewImage
    // starts from white, and every pixel below is then overwritten.
    B.NewImage(W, H);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            SetColorAt(B.ScanLine(Y) + 3 * X, Y == 0 ? clRed : clBlue);
    // The lime pixel needs a second row and a second column, so a picture one pixel wide or high
    // holds only red and blue.
    if (W > 1 && H > 1)
        SetColorAt(B.ScanLine(1) + 3, clLime);
}

// Reads the rectangle row by row, left to right, so entry (Y - Top) * width + (X - Left) lines up
// with the expected lists in the drawing tests.
std::vector<TColor> CanvasColors(TCanvas* C, const TRect& R)
{
    std::vector<TColor> Result;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X)
            Result.push_back(C->Pixels(X, Y));
    return Result;
}

TEST(WwBitmap, RowsArePaddedToFourBytes)
{
    struct TCase {
        int Width, Stride, Fill;
    };
    // Each case gives width, stride and fill. 5 pixels take 15 bytes, rounded up to 16 with 1 byte
    // of fill. 4 take exactly 12 with none. 1 takes 3, rounded to 4. 3 take 9, rounded to 12 with
    // 3 bytes of fill.
    for (const TCase& C : std::vector<TCase>{{5, 16, 1}, {4, 12, 0}, {1, 4, 1}, {3, 12, 3}}) {
        TwwBitmap B;
        B.NewImage(C.Width, 2);
        EXPECT_EQ(B.Stride(), C.Stride) << C.Width;
        EXPECT_EQ(B.RowFill(), C.Fill) << C.Width;
        // The image size is the padded stride times the 2 rows, so the fill bytes are counted too.
        EXPECT_EQ(B.ImageSize(), C.Stride * 2) << C.Width;
        EXPECT_EQ(wwRowStride(C.Width), C.Stride);
    }
}

TEST(WwBitmap, NewImageIsWhiteAndAZeroSideLeavesItEmpty)
{
    TwwBitmap B;
    EXPECT_TRUE(B.Empty());
    B.NewImage(3, 2);
    EXPECT_FALSE(B.Empty());
    EXPECT_EQ(Colors(B.Rows()), std::vector<TColor>(6, clWhite));
    // A zero width or a zero height leaves an empty image with no bytes, and ScanLine then throws
    // instead of handing out a row.
    B.NewImage(0, 5);
    EXPECT_TRUE(B.Empty());
    EXPECT_EQ(B.Width(), 0);
    EXPECT_EQ(B.ImageSize(), 0);
    B.NewImage(4, 0);
    EXPECT_TRUE(B.Empty());
    EXPECT_THROW(B.ScanLine(0), EInvalidGraphicOperation);
    // SetHeight and SetWidth each change one side and keep the other, as the 4 x 7 and then 2 x 7
    // checks show.
    B.SetSize(4, 3);
    B.SetHeight(7);
    EXPECT_EQ(B.Width(), 4);
    EXPECT_EQ(B.Height(), 7);
    B.SetWidth(2);
    EXPECT_EQ(B.Width(), 2);
    EXPECT_EQ(B.Height(), 7);
    B.Clear();
    EXPECT_TRUE(B.Empty());
}

TEST(WwBitmap, CanvasAndRowsShowTheSamePixels)
{
    TwwBitmap B;
    B.NewImage(4, 3);
    B.Canvas()->Brush()->SetColor(clNavy);
    B.Canvas()->FillRect(Rect(1, 1, 3, 2));
    // The canvas and ScanLine see the same pixels. The navy fill of (1, 1) shows at offset 3 of
    // row 1, and a write at offset 9 of row 2 (pixel 3) reads back through Pixels(3, 2).
    EXPECT_EQ(ColorAt(B.ScanLine(1) + 3), clNavy);
    EXPECT_EQ(ColorAt(B.ScanLine(0) + 3), clWhite);
    SetColorAt(B.ScanLine(2) + 9, clMaroon);
    EXPECT_EQ(B.Canvas()->Pixels(3, 2), clMaroon);
}

TEST(WwBitmap, LoadsFromABitmapAndSavesBack)
{
    TBitmap Source;
    // An 8-bit source has a colour table. The loaded image keeps pf8bit and reports the table, and
    // saving writes pf8bit back.
    Source.SetPixelFormat(pf8bit);
    Source.SetSize(3, 2);
    Source.Canvas()->SetPixels(0, 0, clRed);
    Source.Canvas()->SetPixels(2, 1, clBlue);
    TwwBitmap B;
    B.LoadFromBitmap(&Source);
    EXPECT_EQ(B.Width(), 3);
    EXPECT_EQ(B.Height(), 2);
    EXPECT_EQ(B.PixelFormat(), pf8bit);
    EXPECT_TRUE(B.HadColorTable());
    EXPECT_EQ(ColorAt(B.ScanLine(0)), clRed);
    EXPECT_EQ(ColorAt(B.ScanLine(1) + 6), clBlue);
    TBitmap Back;
    B.SaveToBitmap(&Back);
    EXPECT_EQ(Back.PixelFormat(), pf8bit);
    EXPECT_EQ(Back.Canvas()->Pixels(0, 0), clRed);
    EXPECT_EQ(Back.Canvas()->Pixels(2, 1), clBlue);
    // (1, 0) was never set in the source, so it comes back white.
    EXPECT_EQ(Back.Canvas()->Pixels(1, 0), clWhite);

    TBitmap True;
    True.SetPixelFormat(pf24bit);
    True.SetSize(2, 2);
    // Loading a 24-bit bitmap clears the HadColorTable left by the 8-bit load.
    B.LoadFromBitmap(&True);
    EXPECT_FALSE(B.HadColorTable());
    EXPECT_EQ(B.PixelFormat(), pf24bit);
}

TEST(WwBitmap, StreamsAsABitmapFile)
{
    TwwBitmap B;
    Paint(B, 5, 3);
    TMemoryStream Stream;
    B.SaveToStream(&Stream);
    // Rewinds the stream so that LoadFromStream reads the file SaveToStream has just written.
    Stream.SetPosition(0);
    TwwBitmap Back;
    Back.LoadFromStream(&Stream);
    EXPECT_EQ(Colors(Back.Rows()), Colors(B.Rows()));
}

TEST(WwBitmap, AssignCopiesBetweenBitmapsAndImages)
{
    TwwBitmap B;
    Paint(B, 3, 2);
    B.SetTransparent(true);
    B.SetTransparentColor(clBlue);
    B.SetSmooth(true);
    B.SetOwnPalette(true);

    TwwBitmap Copy;
    int Changes = 0;
    // Counts OnChange calls to show that Assign signals once for the whole copy, not once per
    // property.
    Copy.OnChange = [&](TObject*) { ++Changes; };
    Copy.Assign(&B);
    EXPECT_EQ(Changes, 1) << "one change for the whole copy";
    EXPECT_EQ(Colors(Copy.Rows()), Colors(B.Rows()));
    EXPECT_TRUE(Copy.Transparent());
    EXPECT_EQ(Copy.TransparentColor(), clBlue);
    EXPECT_TRUE(Copy.Smooth());
    EXPECT_TRUE(Copy.OwnPalette());

    TBitmap Bitmap;
    // A plain TBitmap takes pixels and transparency from a TwwBitmap through Assign, and a
    // TwwBitmap takes them back the same way below.
    Bitmap.Assign(&B);
    EXPECT_EQ(Bitmap.Width(), 3);
    EXPECT_EQ(Bitmap.Canvas()->Pixels(1, 1), clLime);
    EXPECT_TRUE(Bitmap.Transparent());
    EXPECT_EQ(Bitmap.TransparentColor(), clBlue);

    TwwBitmap FromBitmap;
    FromBitmap.Assign(&Bitmap);
    EXPECT_EQ(Colors(FromBitmap.Rows()), Colors(B.Rows()));
    EXPECT_TRUE(FromBitmap.Transparent());

    TBitmap Empty;
    // Assigning an empty bitmap, an empty image or nullptr each leaves the target empty.
    FromBitmap.Assign(&Empty);
    EXPECT_TRUE(FromBitmap.Empty());
    Copy.Assign(&FromBitmap);
    EXPECT_TRUE(Copy.Empty());
    Copy.Assign(nullptr);
    EXPECT_TRUE(Copy.Empty());
}

TEST(WwBitmap, APictureHoldsACopy)
{
    TwwBitmap B;
    Paint(B, 3, 2);
    TPicture Picture;
    // SetGraphic keeps a graphic of its own: a different TwwBitmap object with the same pixels.
    Picture.SetGraphic(&B);
    auto* Held = dynamic_cast<TwwBitmap*>(Picture.Graphic());
    ASSERT_NE(Held, nullptr);
    EXPECT_NE(Held, &B);
    EXPECT_EQ(Colors(Held->Rows()), Colors(B.Rows()));
}

TEST(WwBitmap, LinksHearOfChangesUntilRemoved)
{
    TwwBitmap B;
    TwwBitmapLink Link;
    int Calls = 0;
    Link.OnChange = [&](TObject* Sender) {
        ++Calls;
        EXPECT_EQ(Sender, &B);
    };
    // The link is added twice, yet one change gives one call.
    B.AddLink(&Link);
    B.AddLink(&Link);
    B.NewImage(2, 2);
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(Link.Graphic, &B);
    // After RemoveLink the next change reaches no callback, so the count stays at 1.
    B.RemoveLink(&Link);
    B.NewImage(3, 3);
    EXPECT_EQ(Calls, 1);
}

TEST(WwBitmap, SuspendKeepsThePixelsAsideAndResumeBringsThemBack)
{
    TwwBitmap B;
    Paint(B, 5, 3);
    const std::vector<TColor> Before = Colors(B.Rows());
    // SuspendImage empties the image but keeps the pixels aside. ResumeImage brings back both size
    // and pixels, and a second resume changes nothing.
    B.SuspendImage();
    EXPECT_TRUE(B.Empty());
    B.ResumeImage();
    EXPECT_EQ(B.Width(), 5);
    EXPECT_EQ(Colors(B.Rows()), Before);
    B.ResumeImage(); // nothing kept any more
    EXPECT_EQ(Colors(B.Rows()), Before);
}

TEST(WwBitmap, ResizeStretchesThePicture)
{
    TwwBitmap B;
    Paint(B, 2, 2);
    // Doubling a 2 x 2 picture puts its red top-left at (0, 0), and its lime (1, 1) covers the
    // bottom-right pixel (3, 3), at offset 9 of row 3.
    B.Resize(4, 4);
    EXPECT_EQ(B.Width(), 4);
    EXPECT_EQ(ColorAt(B.ScanLine(0)), clRed);
    EXPECT_EQ(ColorAt(B.ScanLine(3) + 9), clLime);
}

TEST(WwBitmap, DrawsPlainStretchedAndSmooth)
{
    TwwBitmap B;
    Paint(B, 2, 2);
    TBitmap Target;
    Target.SetSize(8, 8);
    // A 2 x 2 rectangle copies pixel for pixel, listed row by row: red, red, then blue, lime.
    // Pixels outside the rectangle stay white.
    B.Draw(Target.Canvas(), Rect(1, 1, 3, 3));
    EXPECT_EQ(CanvasColors(Target.Canvas(), Rect(1, 1, 3, 3)),
              (std::vector<TColor>{clRed, clRed, clBlue, clLime}));
    EXPECT_EQ(Target.Canvas()->Pixels(0, 0), clWhite);
    // Into 4 x 4, each source pixel covers 2 x 2 target pixels, so (7, 7) takes the lime and (4,
    // 4) the red.
    B.Draw(Target.Canvas(), Rect(4, 4, 8, 8));
    EXPECT_EQ(Target.Canvas()->Pixels(7, 7), clLime) << "stretched";
    EXPECT_EQ(Target.Canvas()->Pixels(4, 4), clRed);
    B.SetSmooth(true);
    B.Draw(Target.Canvas(), Rect(0, 0, 4, 1));
    // One target row: only the top source row is read, all red.
    EXPECT_EQ(CanvasColors(Target.Canvas(), Rect(0, 0, 4, 1)), std::vector<TColor>(4, clRed));
}

TEST(WwBitmap, TransparentDrawingLeavesTheTargetWhereTheTopLeftColourIs)
{
    TwwBitmap B;
    B.NewImage(3, 1);
    SetColorAt(B.ScanLine(0), clFuchsia);
    SetColorAt(B.ScanLine(0) + 3, clNavy);
    SetColorAt(B.ScanLine(0) + 6, clFuchsia);
    B.SetTransparent(true);
    TBitmap Target;
    Target.SetSize(6, 2);
    Target.Canvas()->Brush()->SetColor(clYellow);
    Target.Canvas()->FillRect(Rect(0, 0, 6, 2));
    // With no transparent colour set, the top-left fuchsia counts as transparent, so both fuchsia
    // pixels leave the yellow beneath.
    B.Draw(Target.Canvas(), Rect(0, 0, 3, 1));
    EXPECT_EQ(CanvasColors(Target.Canvas(), Rect(0, 0, 3, 1)),
              (std::vector<TColor>{clYellow, clNavy, clYellow}));
    B.Draw(Target.Canvas(), Rect(0, 1, 6, 2)); // stretched, still through the mask
    EXPECT_EQ(CanvasColors(Target.Canvas(), Rect(0, 1, 6, 2)),
              (std::vector<TColor>{clYellow, clYellow, clNavy, clNavy, clYellow, clYellow}));
    // Naming navy as the transparent colour replaces the top-left rule: the fuchsia pixels are now
    // drawn and the navy one leaves yellow.
    B.SetTransparentColor(clNavy);
    B.Draw(Target.Canvas(), Rect(3, 0, 6, 1));
    EXPECT_EQ(CanvasColors(Target.Canvas(), Rect(3, 0, 6, 1)),
              (std::vector<TColor>{clFuchsia, clYellow, clFuchsia}));
    ASSERT_NE(B.GetMask(), nullptr);
    EXPECT_TRUE(B.GetMask()->Monochrome());
    // The mask follows the latest transparent colour. The navy pixel, left out of drawing, is
    // black in the mask, and the drawn fuchsia pixel is white.
    EXPECT_EQ(B.GetMask()->Canvas()->Pixels(1, 0), clBlack);
    EXPECT_EQ(B.GetMask()->Canvas()->Pixels(0, 0), clWhite);
}

TEST(WwBitmap, TileDrawCoversTheRectangle)
{
    TwwBitmap B;
    Paint(B, 2, 2);
    TBitmap Target;
    Target.SetSize(5, 3);
    // Tiling starts at the top-left. Columns 0, 2 and 4 repeat source column 0, and columns 1 and
    // 3 repeat source column 1. Row 2 begins the picture again with its red row, and the fifth
    // column is cut off.
    B.TileDraw(Target.Canvas(), Rect(0, 0, 5, 3));
    EXPECT_EQ(CanvasColors(Target.Canvas(), Rect(0, 0, 5, 3)),
              (std::vector<TColor>{clRed, clRed, clRed, clRed, clRed, clBlue, clLime, clBlue,
                                   clLime, clBlue, clRed, clRed, clRed, clRed, clRed}));
    TwwBitmap Empty;
    // An empty image has nothing to tile. The call only has to return, and the target is not
    // checked.
    Empty.TileDraw(Target.Canvas(), Rect(0, 0, 5, 3));
}

TEST(WwBitmap, FiltersRunOnTheImagesRows)
{
    TwwBitmap B;
    Paint(B, 2, 2);
    // Invert turns red into aqua, its complement on every channel.
    B.Invert();
    EXPECT_EQ(ColorAt(B.ScanLine(0)), clAqua);
    B.SetTransparentColor(clAqua);
    // Row 1 begins with blue, which Invert made yellow (255, 255, 0). A white tint takes one from
    // each channel but leaves 0 at 0, and the aqua top row is skipped as the transparent colour.
    B.Tint(255, 255, 255);
    EXPECT_EQ(ColorAt(B.ScanLine(0)), clAqua) << "the transparent colour stays";
    EXPECT_EQ(ColorAt(B.ScanLine(1)), RGB(254, 254, 0));
    // The other filters are only run through the image's rows; the kept width is the only result
    // checked.
    B.Wave(true, 3, 1, 1);
    B.Rotate(TPoint{-1, -1}, 30);
    B.Spray(2);
    B.SplitBlur(2);
    B.Sharpen(1);
    B.Emboss();
    EXPECT_EQ(B.Width(), 2);
}

} // namespace WwBitmapUnitTest
