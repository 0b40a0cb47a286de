// Brushes from bitmaps: a colour bitmap tiles from the brush origin, a monochrome one draws its
// 0 bits in the text colour and its 1 bits in the background colour of the moment, on every
// filling call and through the recording and metafile devices.
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/metafile.h"
#include "platform/gfx/metafilecanvas.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/stream.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A 1-bit bitmap whose pixels are 1 where Rows has 'X' (white in the bitmap) and 0 elsewhere.
void MakeMonoBitmap(TBitmap& B, const std::vector<std::string>& Rows)
{
    B.SetMonochrome(true);
    B.SetSize(static_cast<int>(Rows[0].size()), static_cast<int>(Rows.size()));
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X)
            B.Canvas()->SetPixels(X, Y, Rows[Y][X] == 'X' ? clWhite : clBlack);
}

// Row Y of R as letters: 'T' text colour, 'B' background colour, 'r' red, 'g' lime, '.' else.
std::string BrushLetters(const TRasterDevice& D, int Y, int X0, int X1, TColor Text, TColor Back)
{
    std::string S;
    for (int X = X0; X < X1; ++X) {
        const TColor P = D.Pixel(X, Y);
        S += P == Text ? 'T' : P == Back ? 'B' : P == clRed ? 'r' : P == clLime ? 'g' : '.';
    }
    return S;
}

bool SameBrushPixels(const TRasterDevice& A, const TRasterDevice& B)
{
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X)
            if (A.Pixel(X, Y) != B.Pixel(X, Y))
                return false;
    return true;
}

} // namespace

// Each filling call, with the colours the canvas has when it draws (set after the brush, as a
// chart canvas does), whatever the background mode.
TEST(BitmapBrush, MonochromeBitsTakeTheTextAndBackgroundColours)
{
    TBitmap Mono;
    MakeMonoBitmap(Mono, {"X..X", "....", "XXXX", "...."});
    struct TCase {
        const char* Name;
        void (*Fill)(TCanvas& C);
    };
    const TCase Cases[] = {
        {"FillRect",
         [](TCanvas& C) {
             C.FillRect(TRect{0, 0, 12, 8});
         }},
        {"PatBlt", [](TCanvas& C) { C.PatBlt(0, 0, 12, 8, PATCOPY); }},
        {"Rectangle",
         [](TCanvas& C) {
             C.Pen()->SetStyle(psClear);
             C.Rectangle(0, 0, 13, 9);
         }},
        {"Polygon",
         [](TCanvas& C) {
             C.Pen()->SetStyle(psClear);
             C.Polygon({{0, 0}, {12, 0}, {12, 8}, {0, 8}});
         }},
        {"FillRgn",
         [](TCanvas& C) {
             C.FillRgn(TRegion(TRect{0, 0, 12, 8}));
         }},
    };
    for (const TCase& C : Cases)
        for (int Mode : {OPAQUE, TRANSPARENT}) {
            TRasterDevice D(14, 10, clSilver);
            TCanvas Canvas(&D);
            Canvas.Brush()->SetStyle(bsClear);
            Canvas.Brush()->SetBitmap(&Mono);
            EXPECT_EQ(Canvas.Brush()->Bitmap(), &Mono);
            Canvas.SetTextColor(clRed);
            Canvas.SetBkColor(clLime);
            Canvas.SetBkMode(Mode);
            C.Fill(Canvas);
            // 0 bits (black in the bitmap) in the text colour, 1 bits in the background one.
            EXPECT_EQ(BrushLetters(D, 0, 0, 12, clRed, clLime), "BTTBBTTBBTTB") << C.Name;
            EXPECT_EQ(BrushLetters(D, 1, 0, 12, clRed, clLime), "TTTTTTTTTTTT") << C.Name;
            EXPECT_EQ(BrushLetters(D, 2, 0, 12, clRed, clLime), "BBBBBBBBBBBB") << C.Name;
            EXPECT_EQ(BrushLetters(D, 4, 0, 12, clRed, clLime), "BTTBBTTBBTTB") << C.Name;
            EXPECT_EQ(D.Pixel(12, 0), clSilver) << C.Name;
            // Other colours later: the same brush draws in them.
            Canvas.SetTextColor(clNavy);
            Canvas.SetBkColor(clYellow);
            C.Fill(Canvas);
            EXPECT_EQ(D.Pixel(0, 0), clYellow) << C.Name;
            EXPECT_EQ(D.Pixel(1, 0), clNavy) << C.Name;
        }
}

// Without colours of its own choosing, a canvas draws a monochrome brush's 0 bits in the font
// colour and its 1 bits in white: the bitmap brush is solid white and sets the background.
TEST(BitmapBrush, ByDefaultMonochromeBrushesDrawInTheFontColourOnWhite)
{
    TBitmap Mono;
    MakeMonoBitmap(Mono, {"X.", ".X"});
    TRasterDevice D(4, 2, clSilver);
    TCanvas Canvas(&D);
    Canvas.Font()->SetColor(clRed);
    Canvas.Brush()->SetColor(clBlue);
    Canvas.Brush()->SetStyle(bsDiagCross);
    Canvas.Brush()->SetBitmap(&Mono);
    EXPECT_EQ(Canvas.Brush()->Color(), clWhite);
    EXPECT_EQ(Canvas.Brush()->Style(), bsSolid);
    EXPECT_EQ(Canvas.BkMode(), OPAQUE);
    Canvas.FillRect(TRect{0, 0, 4, 2});
    EXPECT_EQ(BrushLetters(D, 0, 0, 4, clRed, clWhite), "BTBT");
    EXPECT_EQ(BrushLetters(D, 1, 0, 4, clRed, clWhite), "TBTB");
}

// A colour bitmap tiles aligned to the brush origin; the brush copies the pixels when it is
// given the bitmap, and nil or a plain pattern drops the bitmap.
TEST(BitmapBrush, ColourBitmapsTileFromTheBrushOrigin)
{
    TBitmap Tile;
    Tile.SetSize(3, 2);
    Tile.Canvas()->Brush()->SetColor(clLime);
    Tile.Canvas()->FillRect(TRect{0, 0, 3, 2});
    Tile.Canvas()->SetPixels(0, 0, clRed);
    const struct {
        TPoint Origin;
        const char* Row0;
        const char* Row1;
    } Cases[] = {
        {{0, 0}, "rggrggrgg", "ggggggggg"},
        {{1, 0}, "grggrggrg", "ggggggggg"},
        {{2, 1}, "ggggggggg", "ggrggrggr"},
        {{-1, -1}, "ggggggggg", "ggrggrggr"},
    };
    for (const auto& C : Cases) {
        TRasterDevice D(9, 2);
        TCanvas Canvas(&D);
        Canvas.Brush()->SetBitmap(&Tile);
        Canvas.SetBrushOrgEx(C.Origin.X, C.Origin.Y);
        Canvas.FillRect(TRect{0, 0, 9, 2});
        EXPECT_EQ(BrushLetters(D, 0, 0, 9, clBlack, clWhite), C.Row0)
            << C.Origin.X << "," << C.Origin.Y;
        EXPECT_EQ(BrushLetters(D, 1, 0, 9, clBlack, clWhite), C.Row1)
            << C.Origin.X << "," << C.Origin.Y;
    }
    TBrush Brush;
    Brush.SetBitmap(&Tile);
    ASSERT_TRUE(Brush.Pattern());
    EXPECT_FALSE(Brush.Pattern()->Monochrome);
    TBrush Copy;
    Copy.Assign(&Brush);
    EXPECT_EQ(Copy.Bitmap(), &Tile);
    EXPECT_EQ(Copy.Pattern(), Brush.Pattern());
    Brush.SetBitmap(nullptr);
    EXPECT_FALSE(Brush.Pattern());
    Copy.SetPattern(nullptr);
    EXPECT_EQ(Copy.Bitmap(), nullptr);
}

// The recording device names the monochrome pattern; a metafile keeps it and plays it back in
// the colours of the recorded state.
TEST(BitmapBrush, RecordingAndMetafilesKeepTheMonochromePattern)
{
    TBitmap Mono;
    MakeMonoBitmap(Mono, {"X.", ".X"});
    auto Draw = [&](TCanvas& C) {
        C.Brush()->SetBitmap(&Mono);
        C.SetTextColor(clRed);
        C.SetBkColor(clLime);
        C.SetBkMode(OPAQUE);
        C.FillRect(TRect{2, 2, 30, 20});
        C.Pen()->SetColor(clBlue);
        C.Ellipse(10, 4, 40, 24);
    };
    TRecordingDevice Log;
    TCanvas L(&Log);
    Draw(L);
    ASSERT_FALSE(Log.Lines().empty());
    EXPECT_NE(Log.Lines()[0].find("brush(mono pattern 2x2)"), std::string::npos) << Log.Lines()[0];

    TRasterDevice Direct(44, 28);
    TCanvas DC(&Direct);
    Draw(DC);
    TMetafile M;
    M.SetWidth(44);
    M.SetHeight(28);
    {
        TMetafileCanvas MC(&M, nullptr);
        Draw(MC);
    }
    TStringStream Saved;
    M.SaveOwnForm(&Saved);
    Saved.SetPosition(0);
    TMetafile Loaded;
    Loaded.LoadFromStream(&Saved);
    for (TMetafile* Picture : {&M, &Loaded}) {
        TRasterDevice Played(44, 28);
        TCanvas PC(&Played);
        PC.Draw(0, 0, Picture);
        EXPECT_TRUE(SameBrushPixels(Played, Direct));
        EXPECT_EQ(Played.Pixel(2, 2), clLime);
        EXPECT_EQ(Played.Pixel(3, 2), clRed);
    }
}
