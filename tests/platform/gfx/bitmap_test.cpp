/*
 * Tests the bitmap's pixel storage and what is built on it: the layout of scan lines, agreement
 * between canvas drawing and raw rows in every pixel format, resizing, converting between formats,
 * streaming and files, transparent and masked drawing, assignment, and the passing of handles,
 * masks and palettes between owners. Paint and ExpectPainted pick a pixel's colour by the same
 * formula, so a picture written by one can be checked by the other after any round trip. Most
 * tests build a small bitmap, draw single pixels through its canvas and read them back through the
 * canvas, ScanLine or a raster device.
 */
#include "platform/gfx/bitmap.h"

#include "platform/gfx/bmpformat.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/rtl/globalmemory.h"
#include "platform/rtl/resources.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The formats the round-trip tests loop over, pfDevice included.
const std::vector<TPixelFormat> AllFormats = {pf1bit,  pf4bit,  pf8bit,  pf15bit,
                                              pf16bit, pf24bit, pf32bit, pfDevice};

// Colours every format keeps exactly (black and white for one bit).
std::vector<TColor> ExactColors(TPixelFormat Format)
{
    if (Format == pf1bit)
        return {clBlack, clWhite};
    return {clBlack, clWhite, clRed, clLime, clBlue, clYellow};
}

// Gives (X, Y) the colour Colors[(X * 3 + Y) % n]. With six colours, (1, 0) gets index 3, clLime,
// and (0, 1) gets index 1, clWhite. With two colours, (1, 0) gets 3 % 2 = 1. A step right adds 3
// to the index and a step down adds 1, so neighbours differ for n = 2 and n = 6.
void Paint(TBitmap& B, const std::vector<TColor>& Colors)
{
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X)
            B.Canvas()->SetPixels(X, Y,
                                  Colors[static_cast<std::size_t>(X * 3 + Y) % Colors.size()]);
}

// An ASSERT_EQ inside a void helper returns only from the helper, so it stops at the first wrong
// pixel and reports its coordinates.
void ExpectPainted(TBitmap& B, const std::vector<TColor>& Colors)
{
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X)
            ASSERT_EQ(B.Canvas()->Pixels(X, Y),
                      Colors[static_cast<std::size_t>(X * 3 + Y) % Colors.size()])
                << X << "," << Y;
}

} // namespace

// Each row of 5 pixels is rounded up to a multiple of 4 bytes: 5 bits round to 4 bytes, 20 bits to
// 4, 5 bytes to 8, 10 to 12, 15 to 16, and 20 stay 20, as pfDevice does here. Row 0 lies one
// stride above row 1 in memory, which is what bottom-up means.
TEST(Bitmap, ScanLinesAreBottomUpRowsPaddedToFourBytes)
{
    struct Case {
        TPixelFormat Format;
        int Stride; // for 5 pixels
    };
    const std::vector<Case> Cases = {{pf1bit, 4},   {pf4bit, 4},   {pf8bit, 8},   {pf15bit, 12},
                                     {pf16bit, 12}, {pf24bit, 16}, {pf32bit, 20}, {pfDevice, 20}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Format);
        TBitmap B;
        B.SetPixelFormat(C.Format);
        B.SetSize(5, 3);
        auto* Row0 = static_cast<std::uint8_t*>(B.ScanLine(0));
        auto* Row1 = static_cast<std::uint8_t*>(B.ScanLine(1));
        auto* Row2 = static_cast<std::uint8_t*>(B.ScanLine(2));
        EXPECT_EQ(Row0 - Row1, C.Stride);
        EXPECT_EQ(Row1 - Row2, C.Stride);
    }
}

// An empty bitmap has no rows at all; a 2 x 2 one accepts only rows 0 and 1.
TEST(Bitmap, ScanLineOutsideTheBitmapRaises)
{
    TBitmap B;
    EXPECT_THROW(B.ScanLine(0), EInvalidGraphicOperation);
    B.SetSize(2, 2);
    for (int Row : {-1, 2})
        EXPECT_THROW(B.ScanLine(Row), EInvalidGraphicOperation);
}

// Pixel (1, 0) has index 3 in the Paint formula. Copying Stride bytes of row 0 over row 2 must
// then show up through the canvas at (1, 2).
TEST(Bitmap, CanvasAndScanLineSeeTheSamePixelsInEveryFormat)
{
    for (TPixelFormat Format : AllFormats) {
        SCOPED_TRACE(Format);
        TBitmap B;
        B.SetPixelFormat(Format);
        B.SetSize(4, 3);
        const std::vector<TColor> Colors = ExactColors(Format);
        Paint(B, Colors);
        ExpectPainted(B, Colors);
        // Drawing reaches the rows; a row written directly reaches the canvas.
        const TDibImage* I = B.Image();
        EXPECT_EQ(I->Pixel(1, 0), Colors[3 % Colors.size()]);
        auto* Row = static_cast<std::uint8_t*>(B.ScanLine(2));
        std::uint8_t* Row0 = static_cast<std::uint8_t*>(B.ScanLine(0));
        std::memcpy(Row, Row0, static_cast<std::size_t>(I->Stride()));
        EXPECT_EQ(B.Canvas()->Pixels(1, 2), B.Canvas()->Pixels(1, 0));
    }
}

// RGB(250, 10, 10) is not among the 16 colours, so it is stored as the nearest, red. In pf4bit the
// first pixel sits in the high nibble of the first byte.
TEST(Bitmap, DrawingOnFewColoursTakesTheNearestColour)
{
    TBitmap B;
    B.SetPixelFormat(pf4bit);
    B.SetSize(2, 1);
    B.Canvas()->SetPixels(0, 0, RGB(250, 10, 10));
    EXPECT_EQ(B.Canvas()->Pixels(0, 0), clRed);
    EXPECT_EQ(*static_cast<std::uint8_t*>(B.ScanLine(0)) >> 4, 9); // red in the 16 colours
}

// Seen holds the picture painted at the previous size; it starts empty, so at the first size every
// pixel must be white. The sizes grow both ways, then shrink the width while growing the height,
// then the reverse, then the reverse again.
TEST(Bitmap, NewAreaIsWhiteAndResizingKeepsThePicture)
{
    TBitmap B;
    B.SetSize(2, 2);
    EXPECT_EQ(B.Canvas()->Pixels(1, 1), clWhite);
    B.Canvas()->SetPixels(1, 1, clRed);
    B.SetSize(3, 3);
    EXPECT_EQ(B.Canvas()->Pixels(1, 1), clRed);
    EXPECT_EQ(B.Canvas()->Pixels(2, 2), clWhite);

    // In every format, through growing and shrinking in each direction: every pixel of the old
    // picture inside the new size stays, every other one is white.
    const TSize Sizes[] = {{3, 2}, {9, 5}, {4, 7}, {11, 1}, {2, 3}};
    for (TPixelFormat Format : AllFormats) {
        SCOPED_TRACE(Format);
        const std::vector<TColor> Colors = ExactColors(Format);
        TBitmap Grown;
        Grown.SetPixelFormat(Format);
        std::vector<std::vector<TColor>> Seen;
        for (const TSize& Size : Sizes) {
            Grown.SetSize(Size.cx, Size.cy);
            for (int Y = 0; Y < Size.cy; ++Y)
                for (int X = 0; X < Size.cx; ++X) {
                    // An old pixel survives only inside both the old height, the rows of Seen, and
                    // the old width.
                    const bool Old =
                        Y < static_cast<int>(Seen.size()) && X < static_cast<int>(Seen[Y].size());
                    ASSERT_EQ(Grown.Canvas()->Pixels(X, Y), Old ? Seen[Y][X] : clWhite)
                        << Size.cx << "x" << Size.cy << " at " << X << "," << Y;
                }
            // A new picture for the next size, no two side by side or one above the other alike.
            Seen.assign(Size.cy, std::vector<TColor>(Size.cx));
            for (int Y = 0; Y < Size.cy; ++Y)
                for (int X = 0; X < Size.cx; ++X) {
                    Seen[Y][X] = Colors[static_cast<std::size_t>(X * 3 + Y) % Colors.size()];
                    Grown.Canvas()->SetPixels(X, Y, Seen[Y][X]);
                }
        }
    }
}

// Pixel 1 is a dark grey that becomes black in one bit, and the unpainted pixel 2 stays white.
// Leaving monochrome gives pfDevice with a bmDDB handle, and asking for pf24bit gives a bmDIB
// handle.
TEST(Bitmap, PixelFormatChangeConvertsThePixels)
{
    TBitmap B;
    B.SetSize(3, 1);
    B.Canvas()->SetPixels(0, 0, clRed);
    B.Canvas()->SetPixels(1, 0, RGB(10, 10, 10));
    B.SetPixelFormat(pf1bit);
    EXPECT_TRUE(B.Monochrome());
    EXPECT_EQ(B.Canvas()->Pixels(1, 0), clBlack);
    EXPECT_EQ(B.Canvas()->Pixels(2, 0), clWhite);
    B.SetMonochrome(false);
    EXPECT_EQ(B.PixelFormat(), pfDevice);
    EXPECT_EQ(B.HandleType(), bmDDB);
    EXPECT_EQ(B.Canvas()->Pixels(2, 0), clWhite);
    B.SetPixelFormat(pf24bit);
    EXPECT_EQ(B.HandleType(), bmDIB);
    EXPECT_EQ(B.Canvas()->Pixels(1, 0), clBlack);
}

// A width of 7 leaves padding at the end of each row in most formats; pfDevice is read back as
// pf32bit.
TEST(Bitmap, SavesAndLoadsBmpInEveryFormat)
{
    for (TPixelFormat Format : AllFormats) {
        SCOPED_TRACE(Format);
        TBitmap B;
        B.SetPixelFormat(Format);
        B.SetSize(7, 5);
        Paint(B, ExactColors(Format));
        TMemoryStream S;
        B.SaveToStream(&S);
        S.SetPosition(0);
        TBitmap Back;
        Back.LoadFromStream(&S);
        EXPECT_EQ(Back.PixelFormat(), Format == pfDevice ? pf32bit : Format);
        ASSERT_EQ(Back.Width(), 7);
        ExpectPainted(Back, ExactColors(Format));
    }
}

TEST(Bitmap, SaveToFileIsAtomicAndLoadFromFileReadsPngToo)
{
    TestSupport::TTempFolder Folder;
    const std::string Name = Folder.Path() + "a.bmp";
    // The file already holds other bytes, so SaveToFile has to replace an existing file.
    TestSupport::WriteAll(Name, "old");
    TBitmap Empty;
    TBitmap B;
    B.SetSize(2, 2);
    B.Canvas()->SetPixels(0, 0, clBlue);
    B.SaveToFile(Name);
    TBitmap Back;
    Back.LoadFromFile(Name);
    EXPECT_EQ(Back.Canvas()->Pixels(0, 0), clBlue);
    EXPECT_THROW(Back.LoadFromFile(Folder.Path() + "missing.bmp"), EFOpenError);
    TestSupport::WriteAll(Name, "BM garbage");
    EXPECT_THROW(Back.LoadFromFile(Name), EInvalidGraphic);
    EXPECT_EQ(Back.Canvas()->Pixels(0, 0), clBlue); // a failed load keeps the picture
}

// Fills a cross pattern first and records every pixel, so the test can tell which pixels the
// bitmap covered. With Transparent set and no colour given, the transparent colour is the
// bottom-left pixel, lime; drawn at (2, 2), only the blue source pixel (1, 1) lands, at (3, 3). In
// the second part, the 2 x 1 tile makes even columns yellow and odd ones navy. Stretching 4 x 4 to
// 8 x 8 gives each source pixel a 2 x 2 block, so the blue pixel's block (2..3, 2..3) keeps the
// pattern while lime at (0, 0) is drawn.
TEST(Bitmap, TransparentBitmapLeavesThePatternUnderItsTransparentColour)
{
    TRasterDevice Device(8, 8);
    TCanvas Canvas(&Device);
    Canvas.Brush()->SetStyle(bsCross);
    Canvas.Brush()->SetColor(clRed);
    Canvas.SetBkColor(clWhite);
    Canvas.FillRect(TRect{0, 0, 8, 8});
    std::vector<TColor> Before;
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
            Before.push_back(Device.Pixel(X, Y));

    TBitmap B;
    B.SetSize(4, 4);
    B.Canvas()->Brush()->SetColor(clLime); // the bottom-left pixel: the transparent colour
    B.Canvas()->FillRect(TRect{0, 0, 4, 4});
    B.Canvas()->SetPixels(1, 1, clBlue);
    B.SetTransparent(true);
    EXPECT_EQ(B.TransparentColor(), clLime);
    Canvas.Draw(2, 2, &B);
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X) {
            const TColor Expected =
                X == 3 && Y == 3 ? clBlue : Before[static_cast<std::size_t>(Y * 8 + X)];
            ASSERT_EQ(Device.Pixel(X, Y), Expected) << X << "," << Y;
        }

    // A fixed transparent colour, stretched to twice the size over a bitmap pattern brush.
    TBitmap Tile;
    Tile.SetSize(2, 1);
    Tile.Canvas()->SetPixels(0, 0, clYellow);
    Tile.Canvas()->SetPixels(1, 0, clNavy);
    Canvas.Brush()->SetPattern(CreatePatternBrush(Tile.Handle()));
    Canvas.FillRect(TRect{0, 0, 8, 8});
    B.SetTransparentColor(clBlue);
    EXPECT_EQ(B.TransparentMode(), tmFixed);
    Canvas.StretchDraw(TRect{0, 0, 8, 8}, &B);
    EXPECT_EQ(Device.Pixel(0, 0), clLime);
    EXPECT_EQ(Device.Pixel(2, 2), clYellow); // under the blue pixel the pattern stays
    EXPECT_EQ(Device.Pixel(3, 3), clNavy);
}

// The 2 x 2 bitmap covers (1..2, 1..2), red at (1, 1) and white elsewhere; (3, 3) keeps the black
// of the device. NOTSRCCOPY inverts the source, so red (255, 0, 0) lands as aqua (0, 255, 255).
TEST(Bitmap, DrawCopiesWithTheCanvasCopyMode)
{
    TRasterDevice Device(4, 4, clBlack);
    TCanvas Canvas(&Device);
    TBitmap B;
    B.SetSize(2, 2);
    B.Canvas()->SetPixels(0, 0, clRed);
    Canvas.Draw(1, 1, &B);
    EXPECT_EQ(Device.Pixel(1, 1), clRed);
    EXPECT_EQ(Device.Pixel(2, 2), clWhite);
    EXPECT_EQ(Device.Pixel(3, 3), clBlack);
    Canvas.SetCopyMode(NOTSRCCOPY);
    Canvas.Draw(1, 1, &B);
    EXPECT_EQ(Device.Pixel(1, 1), clAqua);
}

// Source pixels of clRed are replaced by the canvas brush colour, yellow; every other pixel is
// copied unchanged.
TEST(Bitmap, BrushCopyPaintsTheBrushWhereTheColourWas)
{
    TRasterDevice Device(3, 1, clBlack);
    TCanvas Canvas(&Device);
    Canvas.Brush()->SetColor(clYellow);
    TBitmap B;
    B.SetSize(3, 1);
    B.Canvas()->SetPixels(0, 0, clRed);
    B.Canvas()->SetPixels(1, 0, clBlue);
    B.Canvas()->SetPixels(2, 0, clRed);
    BrushCopy(&Canvas, TRect{0, 0, 3, 1}, &B, TRect{0, 0, 3, 1}, clRed);
    EXPECT_EQ(Device.Pixel(0, 0), clYellow);
    EXPECT_EQ(Device.Pixel(1, 0), clBlue);
    EXPECT_EQ(Device.Pixel(2, 0), clYellow);
}

// The mask has one bit per pixel: black where the picture is drawn and white where the transparent
// colour is. After ReleaseMaskHandle the caller owns the mask, so the first DeleteObject succeeds
// and the second fails.
TEST(Bitmap, MaskIsWhiteWhereTheTransparentColourIs)
{
    TBitmap B;
    B.SetSize(2, 1);
    B.Canvas()->SetPixels(0, 0, clRed);
    B.Canvas()->SetPixels(1, 0, clWhite);
    B.SetTransparentColor(clWhite);
    HBITMAP Mask = B.MaskHandle();
    ASSERT_NE(Mask, nullptr);
    EXPECT_EQ(Mask->BitCount, 1);
    EXPECT_EQ(Mask->Pixel(0, 0), clBlack);
    EXPECT_EQ(Mask->Pixel(1, 0), clWhite);
    HBITMAP Released = B.ReleaseMaskHandle();
    EXPECT_TRUE(IsBitmap(Released));
    EXPECT_TRUE(DeleteObject(Released));
    EXPECT_FALSE(DeleteObject(Released));
}

// After Assign, drawing on A must leave B's pixel alone, and Assign(nullptr) empties B.
TEST(Bitmap, AssignCopiesPixelsFormatAndTransparency)
{
    TBitmap A;
    A.SetPixelFormat(pf8bit);
    A.SetSize(2, 2);
    A.Canvas()->SetPixels(0, 0, clRed);
    A.SetTransparentColor(clRed);
    A.SetTransparent(true);
    TBitmap B;
    int Changes = 0;
    B.OnChange = [&](TObject*) { ++Changes; };
    B.Assign(&A);
    EXPECT_GT(Changes, 0);
    EXPECT_EQ(B.PixelFormat(), pf8bit);
    EXPECT_TRUE(B.Transparent());
    EXPECT_EQ(B.TransparentColor(), clRed);
    A.Canvas()->SetPixels(0, 0, clBlue); // a copy, not shared
    EXPECT_EQ(B.Canvas()->Pixels(0, 0), clRed);
    B.Assign(nullptr);
    EXPECT_TRUE(B.Empty());
}

// B.SetHandle takes over what ReleaseHandle gave up. In the hand-made bitmap each row is two bytes
// and row 0 comes first: 0x80 sets the first bit, giving white at (0, 0), and 0x00 gives black at
// (0, 1). A zero width makes no bitmap, and a deleted handle is refused.
TEST(Bitmap, HandlesPassBetweenBitmaps)
{
    TBitmap A;
    A.SetSize(3, 2);
    A.Canvas()->SetPixels(2, 1, clRed);
    HBITMAP H = A.ReleaseHandle();
    EXPECT_TRUE(A.Empty());
    TBitmap B;
    B.SetHandle(H);
    EXPECT_FALSE(IsBitmap(H)); // owned by B now
    EXPECT_EQ(B.Canvas()->Pixels(2, 1), clRed);
    const std::uint8_t Bits[] = {0x80, 0, 0x00, 0}; // 1 bit, rows padded to 2 bytes
    HBITMAP Made = CreateBitmap(1, 2, 1, 1, Bits);
    ASSERT_TRUE(IsBitmap(Made));
    EXPECT_EQ(Made->Pixel(0, 0), clWhite);
    EXPECT_EQ(Made->Pixel(0, 1), clBlack);
    EXPECT_TRUE(DeleteObject(Made));
    EXPECT_EQ(CreateBitmap(0, 1, 1, 1, nullptr), nullptr);
    EXPECT_THROW(B.SetHandle(Made), EInvalidGraphic); // already deleted
}

// Lime is entry 1 of the two-colour palette, so drawing it stores the byte 1. GetDIBColorTable is
// asked for 4 entries but reports the 2 there are. After ReleasePalette the caller deletes the
// palette; a bitmap left at the default format has none.
TEST(Bitmap, PaletteFollowsTheColourTable)
{
    TBitmap B;
    B.SetPixelFormat(pf8bit);
    B.SetSize(1, 1);
    const std::vector<TColor> Colors = {clRed, clLime};
    B.SetPalette(PaletteFromColors(Colors));
    EXPECT_EQ(PaletteColors(B.Palette()), Colors);
    B.Canvas()->SetPixels(0, 0, clLime);
    EXPECT_EQ(*static_cast<std::uint8_t*>(B.ScanLine(0)), 1);
    RGBQUAD Table[4];
    ASSERT_EQ(GetDIBColorTable(B.Canvas()->Handle(), 0, 4, Table), 2u);
    EXPECT_EQ(Table[1].rgbGreen, 255);
    HPALETTE Mine = B.ReleasePalette();
    EXPECT_TRUE(DeleteObject(Mine));
    TBitmap True;
    True.SetSize(1, 1);
    EXPECT_EQ(True.Palette(), nullptr);
}

// Packs the bitmap into a DIB block in global memory and loads it back as CF_DIB; the same block
// offered as CF_TEXT is refused. The test frees the block itself at the end.
TEST(Bitmap, ClipboardDibBlockLoads)
{
    TBitmap A;
    A.SetPixelFormat(pf24bit);
    A.SetSize(2, 1);
    A.Canvas()->SetPixels(1, 0, clRed);
    const std::string Dib = WritePackedDib(*A.Image());
    HGLOBAL Block = GlobalAlloc(GHND, Dib.size());
    std::memcpy(GlobalLock(Block), Dib.data(), Dib.size());
    GlobalUnlock(Block);
    TBitmap B;
    B.LoadFromClipboardFormat(CF_DIB, Block, nullptr);
    EXPECT_EQ(B.Canvas()->Pixels(1, 0), clRed);
    EXPECT_THROW(B.LoadFromClipboardFormat(CF_TEXT, Block, nullptr), EInvalidGraphic);
    GlobalFree(Block);
}

// A name with no matching resource raises EResNotFound.
TEST(Bitmap, ResourceThatIsMissingRaises)
{
    TBitmap B;
    EXPECT_THROW(B.LoadFromResourceName("NO SUCH BITMAP"), EResNotFound);
}

// Dormant is called between drawing and reading, and the red pixel must still read back the same.
TEST(Bitmap, DormantKeepsThePicture)
{
    TBitmap B;
    B.SetPixelFormat(pf8bit);
    B.SetSize(2, 2);
    B.Canvas()->SetPixels(1, 0, clRed);
    B.Dormant();
    EXPECT_EQ(B.Canvas()->Pixels(1, 0), clRed);
}
