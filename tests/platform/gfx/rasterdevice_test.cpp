#include "platform/gfx/rasterdevice.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/coverageblend.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/region.h"
#include "tests/support/growth.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <random>

namespace {

// The pixels of R as rows of '#' (Ink) and '.' (anything else).
std::vector<std::string> InkRows(const TRasterDevice& D, const TRect& R, TColor Ink = clBlack)
{
    std::vector<std::string> Rows;
    for (int Y = R.Top; Y < R.Bottom; ++Y) {
        std::string Row;
        for (int X = R.Left; X < R.Right; ++X)
            Row += D.Pixel(X, Y) == Ink ? '#' : '.';
        Rows.push_back(Row);
    }
    return Rows;
}

int CountInk(const TRasterDevice& D, TColor Ink)
{
    int N = 0;
    for (int Y = 0; Y < D.Height(); ++Y)
        for (int X = 0; X < D.Width(); ++X)
            N += D.Pixel(X, Y) == Ink;
    return N;
}

} // namespace

TEST(RasterDevice, ALineLeavesItsEndPointOut)
{
    struct TCase {
        TPoint From;
        TPoint To;
        int Pixels;
    };
    const std::vector<TCase> Cases = {
        {{1, 1}, {8, 1}, 7}, {{1, 1}, {1, 8}, 7}, {{1, 1}, {8, 8}, 7},
        {{8, 6}, {1, 2}, 7}, {{3, 3}, {3, 3}, 0},
    };
    for (const TCase& C : Cases) {
        TRasterDevice D(10, 10);
        TCanvas Canvas(&D);
        Canvas.MoveTo(C.From.X, C.From.Y);
        Canvas.LineTo(C.To.X, C.To.Y);
        EXPECT_EQ(D.Pixel(C.To.X, C.To.Y), clWhite);
        if (C.Pixels) {
            EXPECT_EQ(D.Pixel(C.From.X, C.From.Y), clBlack);
        }
        EXPECT_EQ(CountInk(D, clBlack), C.Pixels);
        EXPECT_EQ(Canvas.PenPos(), C.To);
    }
}

TEST(RasterDevice, RectanglesLeaveTheirRightAndBottomEdgesOut)
{
    TRasterDevice D(8, 7);
    TCanvas Canvas(&D);
    Canvas.Brush()->SetColor(clRed);
    Canvas.Rectangle(1, 1, 6, 5);
    const std::vector<std::string> Outline = {
        "........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........", "........",
    };
    EXPECT_EQ(InkRows(D, Rect(0, 0, 8, 7)), Outline);
    EXPECT_EQ(D.Pixel(2, 2), clRed);
    EXPECT_EQ(D.Pixel(4, 3), clRed);

    TRasterDevice F(8, 7);
    TCanvas Fill(&F);
    Fill.Brush()->SetColor(clBlack);
    Fill.FillRect(Rect(1, 1, 6, 5));
    EXPECT_EQ(CountInk(F, clBlack), 5 * 4);
    EXPECT_EQ(F.Pixel(6, 1), clWhite);
    EXPECT_EQ(F.Pixel(1, 5), clWhite);
    Fill.Brush()->SetColor(clBlue);
    Fill.FrameRect(Rect(0, 0, 8, 7));
    EXPECT_EQ(CountInk(F, clBlue), 2 * 8 + 2 * 5);
}

// A solid fill sets every pixel of each run, however long, and none beside it: runs of every
// length up to past a few doublings, at every start, clipped into two pieces on some rows.
TEST(RasterDevice, SolidFillsCoverRunsOfEveryLengthExactly)
{
    const TRegion Split =
        TRegion::Union(TRegion::Union(TRegion(Rect(0, 0, 150, 3)), TRegion(Rect(0, 3, 40, 6))),
                       TRegion(Rect(57, 3, 150, 6)));
    for (int Left = 0; Left < 5; ++Left)
        for (int Width = 0; Width <= 140; ++Width) {
            TRasterDevice D(150, 6);
            TDeviceState State;
            State.Clip = &Split;
            State.Brush.Color = clNavy;
            const TRect Fill = Rect(Left, 1, Left + Width, 5);
            D.FillRect(State, Fill);
            for (int Y = 0; Y < 6; ++Y)
                for (int X = 0; X < 150; ++X) {
                    const bool Filled = PtInRect(Fill, TPoint{X, Y}) && Split.Contains(X, Y);
                    ASSERT_EQ(D.Pixel(X, Y), Filled ? clNavy : clWhite)
                        << Left << "+" << Width << " at " << X << "," << Y;
                }
        }
}

TEST(RasterDevice, WidePensAreCentredOnTheOutlineAndInsideFrameStaysInside)
{
    TRasterDevice D(20, 20);
    TCanvas Canvas(&D);
    Canvas.Pen()->SetWidth(3);
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Rectangle(5, 5, 15, 15);
    EXPECT_EQ(D.Pixel(4, 10), clBlack);
    EXPECT_EQ(D.Pixel(6, 10), clBlack);
    EXPECT_EQ(D.Pixel(3, 10), clWhite);
    EXPECT_EQ(D.Pixel(7, 10), clWhite);
    EXPECT_EQ(D.Pixel(15, 10), clBlack); // right edge 14 +- 1
    EXPECT_EQ(D.Pixel(16, 10), clWhite);

    TRasterDevice I(20, 20);
    TCanvas Inside(&I);
    Inside.Pen()->SetWidth(3);
    Inside.Pen()->SetStyle(psInsideFrame);
    Inside.Brush()->SetStyle(bsClear);
    Inside.Rectangle(5, 5, 15, 15);
    EXPECT_EQ(I.Pixel(4, 10), clWhite);
    EXPECT_EQ(I.Pixel(5, 10), clBlack);
    EXPECT_EQ(I.Pixel(7, 10), clBlack);
    EXPECT_EQ(I.Pixel(8, 10), clWhite);
    EXPECT_EQ(I.Pixel(14, 10), clBlack);
    EXPECT_EQ(I.Pixel(15, 10), clWhite);
}

TEST(RasterDevice, EllipsesStayInsideTheirBox)
{
    TRasterDevice D(30, 20);
    TCanvas Canvas(&D);
    Canvas.Brush()->SetColor(clRed);
    Canvas.Ellipse(2, 3, 22, 15);
    TRect Ink{100, 100, -1, -1};
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 30; ++X)
            if (D.Pixel(X, Y) != clWhite) {
                Ink.Left = std::min(Ink.Left, X);
                Ink.Top = std::min(Ink.Top, Y);
                Ink.Right = std::max(Ink.Right, X + 1);
                Ink.Bottom = std::max(Ink.Bottom, Y + 1);
            }
    EXPECT_EQ(Ink, Rect(2, 3, 22, 15));
    EXPECT_EQ(D.Pixel(12, 9), clRed);
    EXPECT_EQ(D.Pixel(2, 3), clWhite); // corners of the box are outside
    EXPECT_EQ(D.Pixel(2, 9), clBlack);
}

TEST(RasterDevice, NotXorDrawnTwiceRestoresThePicture)
{
    TRasterDevice D(40, 40);
    TCanvas Canvas(&D);
    Canvas.Brush()->SetColor(clTeal);
    Canvas.FillRect(Rect(5, 5, 30, 25));
    Canvas.Pen()->SetColor(clYellow);
    Canvas.MoveTo(0, 0);
    Canvas.LineTo(39, 20);
    const std::vector<std::uint32_t> Before(D.Bits(), D.Bits() + 40 * 40);
    Canvas.Pen()->SetMode(pmNotXor);
    Canvas.Pen()->SetColor(clRed);
    Canvas.Pen()->SetWidth(3);
    Canvas.Brush()->SetColor(clFuchsia);
    for (int Pass = 0; Pass < 2; ++Pass) {
        Canvas.Polyline({{2, 35}, {20, 2}, {38, 35}});
        Canvas.Ellipse(10, 10, 35, 30);
        Canvas.Rectangle(0, 0, 12, 12);
        Canvas.Polygon({{5, 38}, {35, 38}, {20, 15}});
        if (Pass == 0) {
            EXPECT_NE(std::vector<std::uint32_t>(D.Bits(), D.Bits() + 40 * 40), Before);
        }
    }
    EXPECT_EQ(std::vector<std::uint32_t>(D.Bits(), D.Bits() + 40 * 40), Before);
}

TEST(RasterDevice, MixModesCombinePenAndDestinationBitByBit)
{
    const TColor P = 0x00F0CC55;
    const TColor Dst = 0x00AA33C6;
    struct TCase {
        TPenMode Mode;
        std::uint32_t Expected;
    };
    const std::uint32_t p = static_cast<std::uint32_t>(P);
    const std::uint32_t d = static_cast<std::uint32_t>(Dst);
    const std::vector<TCase> Cases = {
        {pmBlack, 0},
        {pmWhite, 0xFFFFFF},
        {pmNop, d},
        {pmNot, ~d},
        {pmCopy, p},
        {pmNotCopy, ~p},
        {pmMergePenNot, p | ~d},
        {pmMaskPenNot, p & ~d},
        {pmMergeNotPen, ~p | d},
        {pmMaskNotPen, ~p & d},
        {pmMerge, p | d},
        {pmNotMerge, ~(p | d)},
        {pmMask, p & d},
        {pmNotMask, ~(p & d)},
        {pmXor, p ^ d},
        {pmNotXor, ~(p ^ d)},
    };
    for (const TCase& C : Cases) {
        TRasterDevice D(3, 1, Dst);
        TCanvas Canvas(&D);
        Canvas.Pen()->SetColor(P);
        Canvas.Pen()->SetMode(C.Mode);
        Canvas.MoveTo(0, 0);
        Canvas.LineTo(2, 0);
        EXPECT_EQ(static_cast<std::uint32_t>(D.Pixel(0, 0)), C.Expected & 0xFFFFFF) << C.Mode;
        EXPECT_EQ(D.Pixel(2, 0), Dst);
    }
}

// A thin solid pen that copies its colour takes a shorter way than the other mix modes; on
// black, merging gives the same colour, so both must set the same pixels: lines of every slope,
// beyond the device's edges, through a clip rectangle, polylines that cross themselves.
TEST(RasterDevice, ThinCopiedLinesSetThePixelsOfEveryOtherMode)
{
    std::uint32_t Seed = 7;
    auto Next = [&Seed](int Range) {
        Seed = Seed * 1103515245u + 12345u;
        return static_cast<int>((Seed >> 8) % static_cast<std::uint32_t>(Range)) - Range / 4;
    };
    int Inked = 0;
    for (int Round = 0; Round < 40; ++Round) {
        const bool Clipped = Round % 2 == 1;
        std::vector<TPoint> Points;
        for (int I = 0; I < 2 + Round % 5; ++I)
            Points.push_back(TPoint{Next(60), Next(50)});
        TRasterDevice Copied(40, 30, clBlack), Merged(40, 30, clBlack);
        for (auto [Device, Mode] : {std::pair{&Copied, pmCopy}, std::pair{&Merged, pmMerge}}) {
            TCanvas Canvas(Device);
            if (Clipped)
                Canvas.IntersectClipRect(5, 3, 33, 21);
            Canvas.Pen()->SetColor(clLime);
            Canvas.Pen()->SetMode(Mode);
            Canvas.MoveTo(Points[0].X, Points[0].Y);
            for (std::size_t I = 1; I < Points.size(); ++I)
                Canvas.LineTo(Points[I].X, Points[I].Y);
            Canvas.Polyline(Points);
        }
        Inked += CountInk(Merged, clLime);
        ASSERT_EQ(InkRows(Copied, Rect(0, 0, 40, 30), clLime),
                  InkRows(Merged, Rect(0, 0, 40, 30), clLime))
            << Round;
    }
    EXPECT_GT(Inked, 1000);
}

// Likewise a rectangle in a solid brush and a solid pen: every pen width, inside frames, no
// pen, no brush, boxes turned inside out or beyond the edges, under every kind of clip.
TEST(RasterDevice, CopiedRectanglesSetThePixelsOfEveryOtherMode)
{
    std::uint32_t Seed = 11;
    auto Next = [&Seed](int Range) {
        Seed = Seed * 1103515245u + 12345u;
        return static_cast<int>((Seed >> 8) % static_cast<std::uint32_t>(Range)) - Range / 4;
    };
    const TRegion Clips[] = {TRegion(Rect(4, 3, 31, 24)), TRegion::Ellipse(Rect(2, 2, 36, 28))};
    for (int Round = 0; Round < 120; ++Round) {
        const TRect Box = Rect(Next(50), Next(40), Next(50), Next(40));
        const int Width = Round % 6;
        const TPenStyle Style = Round % 7 == 3 ? psClear : Round % 5 == 2 ? psInsideFrame : psSolid;
        const TBrushStyle Fill = Round % 4 == 1 ? bsClear : bsSolid;
        TRasterDevice Copied(40, 30, clBlack), Merged(40, 30, clBlack);
        for (auto [Device, Mode] : {std::pair{&Copied, pmCopy}, std::pair{&Merged, pmMerge}}) {
            TCanvas Canvas(Device);
            if (Round % 3 > 0)
                Canvas.SelectClipRgn(&Clips[Round % 3 - 1]);
            Canvas.Pen()->SetColor(clLime);
            Canvas.Pen()->SetWidth(Width);
            Canvas.Pen()->SetStyle(Style);
            Canvas.Pen()->SetMode(Mode);
            Canvas.Brush()->SetColor(clRed);
            Canvas.Brush()->SetStyle(Fill);
            // The mode mixes the brush too: merged on black, red stays red.
            Canvas.Rectangle(Box.Left, Box.Top, Box.Right, Box.Bottom);
        }
        for (TColor Ink : {clLime, clRed})
            ASSERT_EQ(InkRows(Copied, Rect(0, 0, 40, 30), Ink),
                      InkRows(Merged, Rect(0, 0, 40, 30), Ink))
                << Round;
    }
}

TEST(RasterDevice, RasterOperationsMatchTheirTruthTables)
{
    // Pattern, source and destination bits in every combination: bit i of each is the
    // i-th row of a truth table, so the result byte must equal the operation's index.
    const std::uint32_t Pat = 0xF0;
    const std::uint32_t Src = 0xCC;
    const std::uint32_t Dst = 0xAA;
    const std::vector<std::uint32_t> Rops = {
        SRCCOPY,     SRCPAINT,  SRCAND,     SRCINVERT,  SRCERASE,   NOTSRCCOPY,
        NOTSRCERASE, MERGECOPY, MERGEPAINT, PATCOPY,    PATPAINT,   PATINVERT,
        DSTINVERT,   BLACKNESS, WHITENESS,  0x00E20746, 0x00220326, 0x00B8074A};
    for (std::uint32_t Rop : Rops) {
        TRasterDevice Source(1, 1, static_cast<TColor>(Src * 0x010101));
        TRasterDevice D(1, 1, static_cast<TColor>(Dst * 0x010101));
        TCanvas From(&Source);
        TCanvas To(&D);
        To.Brush()->SetColor(static_cast<TColor>(Pat * 0x010101));
        To.BitBlt(0, 0, 1, 1, &From, 0, 0, Rop);
        const std::uint32_t Expected = RopIndex(Rop) * 0x010101u;
        EXPECT_EQ(static_cast<std::uint32_t>(D.Pixel(0, 0)), Expected) << std::hex << Rop;
    }
}

// A pattern brush repeats from the brush origin, also left of and above it, within the clip.
TEST(RasterDevice, PatternFillsRepeatFromTheBrushOrigin)
{
    auto Pattern = std::make_shared<TBrushPattern>();
    Pattern->Width = 3;
    Pattern->Height = 2;
    Pattern->Pixels = {clRed, clGreen, clBlue, clYellow, clAqua, clFuchsia};
    // Side by side, overlapping in rows; one above the other with rows between them; and all of
    // a device wider than a run is copied at once.
    const TRegion Clips[] = {TRegion::Union(TRegion(Rect(0, 0, 5, 9)), TRegion(Rect(7, 3, 13, 12))),
                             TRegion::Union(TRegion(Rect(2, 0, 6, 4)), TRegion(Rect(3, 6, 13, 12))),
                             TRegion(Rect(0, 0, 700, 12))};
    for (const TRegion& Clip : Clips)
        for (const TPoint Origin : {TPoint{0, 0}, TPoint{-1, 5}, TPoint{4, -3}}) {
            SCOPED_TRACE(testing::Message()
                         << Origin.X << "," << Origin.Y << " in clip " << (&Clip - Clips));
            TRasterDevice D(700, 12);
            TDeviceState State;
            State.Clip = &Clip;
            State.BrushOrigin = Origin;
            State.Brush.Pattern = Pattern;
            const TRect Fill = Rect(1, 1, 690, 11);
            D.FillRect(State, Fill);
            for (int Y = 0; Y < 12; ++Y)
                for (int X = 0; X < 700; ++X) {
                    const int CX = ((X - Origin.X) % 3 + 3) % 3;
                    const int CY = ((Y - Origin.Y) % 2 + 2) % 2;
                    const bool Filled = PtInRect(Fill, TPoint{X, Y}) && Clip.Contains(X, Y);
                    ASSERT_EQ(D.Pixel(X, Y), Filled ? Pattern->Pixels[CY * 3 + CX] : clWhite)
                        << "at " << X << "," << Y;
                }
        }
}

// Patterns of any size, wider than a laid-out row among them, from any origin, through fills and
// clips of random rectangles, against the pattern's pixel at each pixel's place.
TEST(RasterDevice, PatternFillsOfAnySizeMatchThePixelByPixelRepeat)
{
    std::mt19937 Random(11);
    const auto Pick = [&](int Least, int Most) {
        return Least + static_cast<int>(Random() % static_cast<unsigned>(Most - Least + 1));
    };
    const auto AnyRect = [&](int W, int H) {
        const int L = Pick(-20, W), T = Pick(-5, H);
        return Rect(L, T, L + Pick(0, W + 40), T + Pick(0, H + 10));
    };
    for (int Round = 0; Round < 200; ++Round) {
        auto Pattern = std::make_shared<TBrushPattern>();
        Pattern->Width = Round % 10 == 0 ? Pick(250, 320) : Pick(1, 12);
        Pattern->Height = Pick(1, 6);
        for (int I = 0; I < Pattern->Width * Pattern->Height; ++I)
            Pattern->Pixels.push_back(static_cast<TColor>(Random() & 0xFFFFFF));
        const int W = Pick(1, 700), H = Pick(1, 24);
        TRegion Clip;
        for (int N = Pick(1, 3); N > 0; --N)
            Clip = TRegion::Union(Clip, TRegion(AnyRect(W, H)));
        const bool Clipped = Pick(0, 3) != 0;
        TRasterDevice D(W, H);
        TDeviceState State;
        State.Clip = Clipped ? &Clip : nullptr;
        State.BrushOrigin = TPoint{Pick(-400, 400), Pick(-30, 30)};
        State.Brush.Pattern = Pattern;
        const TRect Fill = AnyRect(W, H);
        D.FillRect(State, Fill);
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                const int PW = Pattern->Width, PH = Pattern->Height;
                const int CX = ((X - State.BrushOrigin.X) % PW + PW) % PW;
                const int CY = ((Y - State.BrushOrigin.Y) % PH + PH) % PH;
                const bool Filled =
                    PtInRect(Fill, TPoint{X, Y}) && (!Clipped || Clip.Contains(X, Y));
                ASSERT_EQ(D.Pixel(X, Y), Filled ? Pattern->Pixels[CY * PW + CX] : clWhite)
                    << "round " << Round << " at " << X << "," << Y;
            }
    }
}

TEST(RasterDevice, EachHatchHasItsPattern)
{
    struct TCase {
        TBrushStyle Style;
        std::vector<std::string> Rows;
    };
    const std::vector<TCase> Cases = {
        {bsHorizontal, {"########", "........", "........", "........"}},
        {bsVertical, {"#.......", "#.......", "#.......", "#......."}},
        {bsFDiagonal, {"#.......", ".#......", "..#.....", "...#...."}},
        {bsBDiagonal, {".......#", "......#.", ".....#..", "....#..."}},
        {bsCross, {"########", "#.......", "#.......", "#......."}},
        {bsDiagCross, {"#......#", ".#....#.", "..#..#..", "...##..."}},
    };
    for (const TCase& C : Cases) {
        TRasterDevice D(8, 8, clWhite);
        TCanvas Canvas(&D);
        Canvas.Brush()->SetColor(clBlack);
        Canvas.Brush()->SetStyle(C.Style);
        Canvas.FillRect(Rect(0, 0, 8, 8));
        EXPECT_EQ(InkRows(D, Rect(0, 0, 8, 4)), C.Rows) << C.Style;
    }
    // Opaque hatches fill their gaps with the background colour.
    TRasterDevice D(8, 8, clWhite);
    TCanvas Canvas(&D);
    Canvas.Brush()->SetColor(clBlack);
    Canvas.Brush()->SetStyle(bsHorizontal);
    Canvas.SetBkMode(OPAQUE);
    Canvas.SetBkColor(clLime);
    Canvas.FillRect(Rect(0, 0, 8, 8));
    EXPECT_EQ(D.Pixel(3, 0), clBlack);
    EXPECT_EQ(D.Pixel(3, 1), clLime);
}

TEST(RasterDevice, ClippingHoldsForEveryRegionKind)
{
    const TPoint Tri[] = {{0, 0}, {20, 0}, {0, 20}};
    struct TCase {
        const char* Name;
        TRegion Clip;
    };
    const std::vector<TCase> Cases = {
        {"rectangle", TRegion(Rect(3, 4, 15, 12))},
        {"ellipse", TRegion::Ellipse(Rect(2, 2, 18, 14))},
        {"round rectangle", TRegion::RoundRect(Rect(1, 1, 19, 19), 10, 6)},
        {"polygon", TRegion::Polygon({Tri[0], Tri[1], Tri[2]}, false)},
        {"combined", TRegion::Diff(TRegion(Rect(0, 0, 20, 20)), TRegion(Rect(5, 5, 10, 10)))},
    };
    for (const TCase& C : Cases) {
        TRasterDevice D(20, 20);
        TCanvas Canvas(&D);
        Canvas.SelectClipRgn(&C.Clip);
        Canvas.Brush()->SetColor(clRed);
        Canvas.Pen()->SetColor(clRed);
        Canvas.FillRect(Rect(0, 0, 20, 20));
        Canvas.Rectangle(-5, -5, 25, 25);
        Canvas.Pen()->SetWidth(5);
        Canvas.MoveTo(0, 10);
        Canvas.LineTo(20, 10);
        for (int Y = 0; Y < 20; ++Y)
            for (int X = 0; X < 20; ++X)
                ASSERT_EQ(D.Pixel(X, Y) == clRed, C.Clip.Contains(X, Y))
                    << C.Name << " at " << X << "," << Y;
    }
}

TEST(RasterDevice, IntersectAndExcludeClipRectNarrowTheClip)
{
    TRasterDevice D(20, 20);
    TCanvas Canvas(&D);
    Canvas.IntersectClipRect(2, 2, 18, 18);
    Canvas.ExcludeClipRect(5, 5, 15, 15);
    Canvas.Brush()->SetColor(clBlack);
    Canvas.FillRect(Rect(0, 0, 20, 20));
    EXPECT_EQ(CountInk(D, clBlack), 16 * 16 - 10 * 10);
    EXPECT_EQ(Canvas.ClipRect(), Rect(2, 2, 18, 18));
    EXPECT_FALSE(Canvas.PtVisible(10, 10));
    // Inside the clip's bounds but in its hole.
    EXPECT_FALSE(Canvas.RectVisible(Rect(6, 6, 14, 14)));
    EXPECT_TRUE(Canvas.RectVisible(Rect(4, 4, 6, 6)));
    EXPECT_FALSE(Canvas.RectVisible(Rect(18, 0, 20, 20)));
    Canvas.SelectClipRgn(nullptr);
    EXPECT_TRUE(Canvas.PtVisible(10, 10));
    EXPECT_TRUE(Canvas.RectVisible(Rect(6, 6, 14, 14)));
    EXPECT_FALSE(Canvas.RectVisible(Rect(20, 0, 30, 5)));
}

TEST(RasterDevice, DashedPensDrawTheirGapsOnlyWhenOpaque)
{
    TRasterDevice D(30, 2);
    TCanvas Canvas(&D);
    Canvas.Pen()->SetStyle(psDot);
    Canvas.SetBkMode(TRANSPARENT);
    Canvas.MoveTo(0, 0);
    Canvas.LineTo(12, 0);
    EXPECT_EQ(InkRows(D, Rect(0, 0, 13, 1))[0], "###...###....");
    Canvas.SetBkMode(OPAQUE);
    Canvas.SetBkColor(clRed);
    Canvas.MoveTo(0, 1);
    Canvas.LineTo(12, 1);
    EXPECT_EQ(D.Pixel(4, 1), clRed);
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetAlternate(true);
    Canvas.MoveTo(14, 0);
    Canvas.LineTo(20, 0);
    EXPECT_EQ(InkRows(D, Rect(14, 0, 21, 1))[0], "#.#.#..");
}

// A thin dashed pen runs its pattern round a pie's arc and on along its straight sides; their
// gaps take the background colour when it is opaque and show what lay under the pie when not.
TEST(RasterDevice, APiesSidesTakeTheDashesOfItsArc)
{
    for (const int Mode : {TRANSPARENT, OPAQUE}) {
        SCOPED_TRACE(Mode == OPAQUE ? "opaque" : "transparent");
        TRasterDevice D(60, 60);
        TCanvas Canvas(&D);
        Canvas.Pen()->SetStyle(psDot);
        Canvas.Brush()->SetColor(clRed);
        Canvas.SetBkMode(Mode);
        Canvas.SetBkColor(clYellow);
        // Centre (30, 30); the sides run up to (30, 10) and right to (49, 30).
        Canvas.Pie(10, 10, 50, 50, 50, 30, 30, 10);
        const TColor Gap = Mode == OPAQUE ? clYellow : clWhite;
        for (const bool Vertical : {true, false}) {
            int Ink = 0, Gaps = 0;
            for (int I = 12; I < 29; ++I) {
                const TColor P = Vertical ? D.Pixel(30, I) : D.Pixel(I + 18, 30);
                Ink += P == clBlack;
                Gaps += P == Gap;
            }
            EXPECT_GE(Ink, 6) << (Vertical ? "up" : "right");
            EXPECT_GE(Gaps, 6) << (Vertical ? "up" : "right");
            EXPECT_EQ(Ink + Gaps, 17) << (Vertical ? "up" : "right");
        }
    }
}

// A thin dashed pen's gaps on a polygon's sides take the background colour when it is opaque
// and show what lay under the polygon when not, as on a pie's: never the brush.
TEST(RasterDevice, APolygonsDashGapsShowWhatLayUnderIt)
{
    for (const int Mode : {TRANSPARENT, OPAQUE}) {
        SCOPED_TRACE(Mode == OPAQUE ? "opaque" : "transparent");
        TRasterDevice D(60, 60);
        TCanvas Canvas(&D);
        Canvas.Pen()->SetStyle(psDash);
        Canvas.Brush()->SetColor(clRed);
        Canvas.SetBkMode(Mode);
        Canvas.SetBkColor(clYellow);
        Canvas.Polygon({{10, 10}, {50, 10}, {50, 50}, {30, 30}});
        const TColor Gap = Mode == OPAQUE ? clYellow : clWhite;
        int Ink = 0, Gaps = 0;
        for (int X = 10; X <= 50; ++X) {
            const TColor P = D.Pixel(X, 10);
            Ink += P == clBlack;
            Gaps += P == Gap;
        }
        EXPECT_GE(Ink, 20);
        EXPECT_GE(Gaps, 5);
        EXPECT_EQ(Ink + Gaps, 41);
        // The slanted side too: each of its pixels is ink or gap.
        for (int I = 11; I < 30; ++I) {
            const TColor P = D.Pixel(I, I);
            EXPECT_TRUE(P == clBlack || P == Gap) << I;
        }
    }
}

TEST(RasterDevice, ArcsPiesAndChordsKeepToTheirSweep)
{
    // Box 0..20: centre (9.5, 9.5). From the right (angle 0) counter-clockwise to the top.
    TRasterDevice D(20, 20);
    TCanvas Canvas(&D);
    Canvas.Brush()->SetColor(clRed);
    Canvas.Pie(0, 0, 20, 20, 20, 10, 10, 0);
    EXPECT_EQ(D.Pixel(14, 5), clRed);    // upper right quarter
    EXPECT_EQ(D.Pixel(5, 5), clWhite);   // upper left
    EXPECT_EQ(D.Pixel(14, 14), clWhite); // lower right
    TRasterDevice C(20, 20);
    TCanvas Chord(&C);
    Chord.Brush()->SetColor(clRed);
    Chord.Chord(0, 0, 20, 20, 20, 10, 10, 0);
    EXPECT_EQ(C.Pixel(16, 5), clRed);
    EXPECT_EQ(C.Pixel(12, 7), clWhite); // the corner cut off by the chord
    TRasterDevice A(20, 20);
    TCanvas Arc(&A);
    Arc.Arc(0, 0, 20, 20, 20, 10, 10, 0);
    EXPECT_GT(CountInk(A, clBlack), 10);
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 20; ++X)
            if (A.Pixel(X, Y) == clBlack) {
                EXPECT_TRUE(X >= 9 && Y <= 10) << X << "," << Y;
            }
}

// A pie's fill stays within its outline: no brush pixel touches the background, also where a
// straight side runs shallow and the box has an even size (a centre between pixels).
TEST(RasterDevice, APieFillsNothingOutsideItsOutline)
{
    const struct {
        TRect Box;
        double From, To; // degrees, counter-clockwise
    } Cases[] = {
        {Rect(10, 10, 234, 160), 210, 360}, {Rect(10, 10, 234, 160), 90, 210},
        {Rect(10, 10, 234, 160), 0, 40},    {Rect(10, 10, 234, 160), 40, 100},
        {Rect(11, 9, 230, 158), 200, 330},  {Rect(10, 10, 150, 150), 15, 170},
        {Rect(10, 10, 234, 160), 163, 197}, {Rect(10, 10, 234, 160), 300, 20},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.From << " to " << Case.To);
        TRasterDevice D(244, 170, clWhite);
        TCanvas Canvas(&D);
        Canvas.Brush()->SetColor(clRed);
        const TRect& B = Case.Box;
        const double CX = (B.Left + B.Right) / 2.0, CY = (B.Top + B.Bottom) / 2.0;
        auto At = [&](double Degrees) {
            const double A = Degrees * std::numbers::pi / 180;
            return TPoint{
                static_cast<int>(std::lround(CX + (B.Right - B.Left) / 2.0 * std::cos(A))),
                static_cast<int>(std::lround(CY - (B.Bottom - B.Top) / 2.0 * std::sin(A)))};
        };
        const TPoint S = At(Case.From), E = At(Case.To);
        Canvas.Pie(B.Left, B.Top, B.Right, B.Bottom, S.X, S.Y, E.X, E.Y);
        int Leaks = 0;
        for (int Y = 1; Y < 169; ++Y)
            for (int X = 1; X < 243; ++X)
                if (D.Pixel(X, Y) == clRed &&
                    (D.Pixel(X - 1, Y) == clWhite || D.Pixel(X + 1, Y) == clWhite ||
                     D.Pixel(X, Y - 1) == clWhite || D.Pixel(X, Y + 1) == clWhite)) {
                    if (Leaks++ < 3)
                        ADD_FAILURE() << "fill outside the outline at " << X << "," << Y;
                }
        EXPECT_EQ(Leaks, 0);
    }
}

TEST(RasterDevice, AFocusRectangleDrawnTwiceVanishes)
{
    TRasterDevice D(20, 20, clBtnFace);
    TCanvas Canvas(&D);
    Canvas.Brush()->SetColor(clNavy);
    Canvas.FillRect(Rect(0, 0, 10, 20));
    const std::vector<std::uint32_t> Before(D.Bits(), D.Bits() + 400);
    Canvas.DrawFocusRect(Rect(2, 2, 18, 18));
    EXPECT_EQ(D.Pixel(2, 2), static_cast<TColor>(~static_cast<std::uint32_t>(clNavy) & 0xFFFFFF));
    EXPECT_EQ(D.Pixel(3, 2), clNavy);
    EXPECT_EQ(D.Pixel(10, 10), ColorToRGB(clBtnFace));
    Canvas.DrawFocusRect(Rect(2, 2, 18, 18));
    EXPECT_EQ(std::vector<std::uint32_t>(D.Bits(), D.Bits() + 400), Before);
}

TEST(RasterDevice, EdgesUseTheThreeDColours)
{
    TRasterDevice D(10, 10);
    TCanvas Canvas(&D);
    TRect R = Rect(0, 0, 10, 10);
    EXPECT_TRUE(Canvas.DrawEdge(R, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST));
    EXPECT_EQ(R, Rect(2, 2, 8, 8));
    EXPECT_EQ(D.Pixel(0, 5), ColorToRGB(cl3DLight));
    EXPECT_EQ(D.Pixel(1, 5), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(D.Pixel(9, 5), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(D.Pixel(8, 5), ColorToRGB(clBtnShadow));
    EXPECT_EQ(D.Pixel(9, 0), ColorToRGB(cl3DDkShadow)); // bottom-right colour owns the corner
    EXPECT_EQ(D.Pixel(5, 5), ColorToRGB(clBtnFace));
    TRect S = Rect(0, 0, 10, 10);
    Canvas.DrawEdge(S, EDGE_SUNKEN, BF_TOPLEFT);
    EXPECT_EQ(D.Pixel(0, 5), ColorToRGB(clBtnShadow));
    EXPECT_EQ(D.Pixel(1, 5), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(D.Pixel(9, 5), ColorToRGB(cl3DDkShadow)); // right side untouched
}

TEST(RasterDevice, FrameControlsShowTheirState)
{
    TRasterDevice D(60, 20);
    TCanvas Canvas(&D);
    Canvas.DrawFrameControl(Rect(0, 0, 13, 13), DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    Canvas.DrawFrameControl(Rect(20, 0, 33, 13), DFC_BUTTON, DFCS_BUTTONCHECK);
    Canvas.DrawFrameControl(Rect(40, 0, 56, 16), DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
    auto Count = [&](const TRect& R, TColor C) {
        int N = 0;
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                N += D.Pixel(X, Y) == C;
        return N;
    };
    EXPECT_GT(Count(Rect(2, 2, 11, 11), clBlack), 6);  // the tick
    EXPECT_EQ(Count(Rect(22, 2, 31, 11), clBlack), 0); // unchecked box is empty
    EXPECT_EQ(D.Pixel(25, 5), clWhite);
    EXPECT_GT(Count(Rect(42, 2, 54, 14), clBlack), 6);     // the arrow
    EXPECT_EQ(D.Pixel(40, 0), ColorToRGB(clBtnHighlight)); // soft raised face
}

TEST(RasterDevice, StretchModesCombineShrunkPixels)
{
    // Two columns, black and white, shrunk into one pixel.
    TRasterDevice Source(2, 1, clWhite);
    TCanvas From(&Source);
    From.SetPixels(0, 0, clBlack);
    struct TCase {
        int Mode;
        TColor Expected;
    };
    const std::vector<TCase> Cases = {{BLACKONWHITE, clBlack},
                                      {WHITEONBLACK, clWhite},
                                      {COLORONCOLOR, clBlack},
                                      {HALFTONE, RGB(128, 128, 128)}};
    for (const TCase& C : Cases) {
        TRasterDevice D(1, 1, clRed);
        TCanvas To(&D);
        To.SetStretchBltMode(C.Mode);
        To.StretchBlt(0, 0, 1, 1, &From, 0, 0, 2, 1, SRCCOPY);
        EXPECT_EQ(D.Pixel(0, 0), C.Expected) << C.Mode;
    }
    // Enlarging repeats pixels; a negative width mirrors.
    TRasterDevice Big(4, 1);
    TCanvas To(&Big);
    To.StretchBlt(0, 0, 4, 1, &From, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(InkRows(Big, Rect(0, 0, 4, 1))[0], "##..");
    To.StretchBlt(3, 0, -4, 1, &From, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(InkRows(Big, Rect(0, 0, 4, 1))[0], "..##");
}

TEST(RasterDevice, CopyingWithinOneDeviceReadsTheSourceFirst)
{
    TRasterDevice D(10, 1);
    TCanvas Canvas(&D);
    for (int X = 0; X < 5; ++X)
        Canvas.SetPixels(X, 0, RGB(X * 10, 0, 0));
    Canvas.CopyRect(Rect(2, 0, 7, 1), &Canvas, Rect(0, 0, 5, 1));
    for (int X = 0; X < 5; ++X)
        EXPECT_EQ(D.Pixel(X + 2, 0), RGB(X * 10, 0, 0));
}

// Same-size copies inside one device, in every direction, through a clip of several spans per
// row and from sources partly outside: each destination pixel takes the source pixel as it was
// before the copy (white outside the device), everything else stays.
TEST(RasterDevice, SameSizeCopiesWithinOneDeviceMatchTheSourceAsItWas)
{
    const int W = 24, H = 16;
    auto Original = [](int X, int Y) { return RGB(X * 10, Y * 15, (X * 7 + Y * 3) % 256); };
    const TRect Inner = Rect(2, 1, 20, 13);
    const TRect Across = Rect(-4, -2, 14, 10); // partly outside the device
    struct TCase {
        TRect Src;
        int DX, DY;
        bool Clipped;
    };
    const std::vector<TCase> Cases = {
        {Inner, 0, 3, false},  {Inner, 0, -3, false}, {Inner, 4, 0, false},  {Inner, -4, 0, false},
        {Inner, 3, 2, false},  {Inner, -3, -2, true}, {Inner, 5, 0, true},   {Inner, -5, 0, true},
        {Inner, 0, 4, true},   {Inner, 0, -4, true},  {Inner, 2, -6, true},  {Inner, 0, 0, true},
        {Inner, -9, 0, false}, {Inner, 0, 12, false}, {Across, 6, 3, false}, {Across, 6, 3, true},
    };
    TRegion Clip = TRegion::Union(TRegion(Rect(1, 0, 6, 12)), TRegion(Rect(9, 2, 20, 16)));
    Clip = TRegion::Union(Clip, TRegion(Rect(21, 5, 24, 9)));
    for (const TCase& C : Cases) {
        const TRect& Src = C.Src;
        SCOPED_TRACE(testing::Message() << C.DX << "," << C.DY << (C.Clipped ? " clipped" : ""));
        TRasterDevice D(W, H);
        TCanvas Canvas(&D);
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X)
                Canvas.SetPixels(X, Y, Original(X, Y));
        if (C.Clipped)
            Canvas.SelectClipRgn(&Clip);
        const TRect Dest =
            Rect(Src.Left + C.DX, Src.Top + C.DY, Src.Right + C.DX, Src.Bottom + C.DY);
        Canvas.CopyRect(Dest, &Canvas, Src);
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                const bool Copied =
                    PtInRect(Dest, TPoint{X, Y}) && (!C.Clipped || Clip.Contains(X, Y));
                const int SX = X - C.DX, SY = Y - C.DY;
                const bool Inside = SX >= 0 && SY >= 0 && SX < W && SY < H;
                const TColor Want = !Copied ? Original(X, Y) : Inside ? Original(SX, SY) : clWhite;
                ASSERT_EQ(D.Pixel(X, Y), Want) << "at " << X << "," << Y;
            }
    }
}

TEST(RasterDevice, SetSizeKeepsTheOverlapFillsWhatIsNewAndReusesStorageWhenItCan)
{
    struct TCase {
        int W, H;
        bool SameStorage; // the pixels stay where they are
    };
    // From 4 x 3, each pixel its own value.
    const TCase Cases[] = {
        {4, 3, true},  // same size: nothing moves, nothing is filled
        {4, 2, true},  // rows shrink at the end in place
        {4, 5, false}, // taller: rows kept, new ones Background (may grow its storage)
        {6, 3, false}, // wider
        {2, 5, false}, // narrower and taller
        {0, 0, false},
    };
    for (const TCase& C : Cases) {
        TRasterDevice D(4, 3, clRed);
        for (int Y = 0; Y < 3; ++Y)
            for (int X = 0; X < 4; ++X)
                D.ScanLine(Y)[X] = static_cast<std::uint32_t>(Y * 16 + X + 1);
        const std::uint32_t* Before = D.Bits();
        D.SetSize(C.W, C.H, clBlue);
        SCOPED_TRACE(std::to_string(C.W) + "x" + std::to_string(C.H));
        ASSERT_EQ(D.Width(), C.W);
        ASSERT_EQ(D.Height(), C.H);
        if (C.SameStorage) {
            EXPECT_EQ(D.Bits(), Before);
        }
        for (int Y = 0; Y < C.H; ++Y)
            for (int X = 0; X < C.W; ++X) {
                const std::uint32_t Want = X < 4 && Y < 3
                                               ? static_cast<std::uint32_t>(Y * 16 + X + 1)
                                               : TRasterDevice::ToNative(clBlue);
                EXPECT_EQ(D.ScanLine(Y)[X], Want) << X << "," << Y;
            }
    }
}

// A wide pen covers what lies within half its width of the line, and its time follows the
// pixels drawn: a pen thousands of pixels wide on a small device costs about what one a few
// hundred wide does (stamping the pen at every pixel of the line took seconds per draw).
TEST(RasterDevice, AWidePenCoversHalfItsWidthAroundTheLineInTimeOfTheAreaDrawn)
{
    TRasterDevice D(200, 150);
    TCanvas Canvas(&D);
    Canvas.Pen()->SetWidth(41);
    Canvas.MoveTo(40, 70);
    Canvas.LineTo(160, 70);
    EXPECT_EQ(D.Pixel(100, 70), clBlack);
    EXPECT_EQ(D.Pixel(100, 50), clBlack);
    EXPECT_EQ(D.Pixel(100, 90), clBlack);
    EXPECT_EQ(D.Pixel(100, 48), clWhite);
    EXPECT_EQ(D.Pixel(100, 92), clWhite);
    EXPECT_EQ(D.Pixel(20, 70), clBlack); // the round end
    EXPECT_EQ(D.Pixel(22, 52), clWhite);
    EXPECT_EQ(D.Pixel(181, 70), clWhite);

    const auto Draw = [](int Width) {
        return [Width] {
            TRasterDevice Big(400, 300);
            TCanvas C(&Big);
            C.Pen()->SetWidth(Width);
            C.Polyline({{-50, -50}, {450, 350}, {0, 300}});
            C.Brush()->SetStyle(bsClear);
            C.Polygon({{10, 10}, {390, 20}, {200, 290}});
        };
    };
    EXPECT_TRUE(TestSupport::GrowsLessThan(3.0, Draw(300), Draw(3000)));
}

// The inside of an outlined polygon meets its outline on every side: walking a row from
// outside, the colours run white, outline, fill, outline, white, with no white gap between
// the outline and the fill and no fill outside the outline, whichever way an edge slopes.
TEST(RasterDevice, APolygonsFillMeetsItsOutlineOnEverySlope)
{
    const std::vector<std::vector<TPoint>> Shapes = {
        {{5, 5}, {60, 12}, {40, 55}},           // down-right and down-left slopes
        {{30, 3}, {58, 30}, {30, 57}, {3, 30}}, // a diamond: all four slopes at 45 degrees
        {{4, 50}, {20, 4}, {59, 20}, {44, 58}}, // steep and shallow edges
    };
    for (const auto& Shape : Shapes) {
        TRasterDevice D(64, 64);
        TCanvas Canvas(&D);
        Canvas.Brush()->SetColor(clWhite);
        Canvas.FillRect(Rect(0, 0, 64, 64));
        Canvas.Pen()->SetColor(clBlack);
        Canvas.Brush()->SetColor(clRed);
        Canvas.Polygon(Shape);
        for (int Y = 0; Y < 64; ++Y) {
            std::string Row;
            for (int X = 0; X < 64; ++X) {
                const TColor P = D.Pixel(X, Y);
                const char C = P == clBlack ? '#' : P == clRed ? 'r' : '.';
                if (Row.empty() || Row.back() != C)
                    Row += C;
            }
            // Runs allowed: outside, outline, optionally fill then outline, outside.
            const bool Sound = Row == "." || Row == ".#." || Row == ".#r#.";
            EXPECT_TRUE(Sound) << "row " << Y << " of the shape starting at " << Shape[0].X << ","
                               << Shape[0].Y << " runs " << Row;
        }
    }
}

// Text is composed only where it shows and laid over the device row by row. Over random faces,
// sizes, styles, texts (pairs that overlap, marks, other scripts, and half of the time the text
// before drawn again elsewhere), spacing down to steps that run backwards, given steps,
// colours, noisy backgrounds and clips (none, a rectangle, an ellipse, ETO_CLIPPED), every
// pixel is ink laid once at the coverage of the text's whole mask, and every pixel outside the
// clip is as it was.
TEST(RasterDevice, TextBlendsEachPixelOnceAtTheWholeTextsCoverage)
{
    if (!FontFamilyInstalled("Liberation Sans") || !FontFamilyInstalled("DejaVu Sans"))
        GTEST_SKIP() << "the Liberation and DejaVu fonts are not installed";
    std::mt19937 Random(7);
    const std::vector<std::string> Pieces = {
        "Re: ", "Invoice", " ",    "12.5%",           "W",    "AV",        "ff",   "j",
        "Ty",   "rv,",     "f/",   "\xC3\xA9",        "\xE9", "e\xCC\x81", "\x01", "\t",
        "Wolf", "y_j",     "VA\"", "\xCE\xB1\xCE\xB2"};
    std::vector<std::string> Faces = {"Arial", "Times New Roman", "Courier New", "DejaVu Sans",
                                      "DejaVu Serif"};
    if (FontFamilyInstalled("Noto Sans"))
        Faces.push_back("Noto Sans");
    const int W = 180, H = 40;
    std::string Last;
    for (int Case = 0; Case < 600; ++Case) {
        TDeviceState State;
        State.Font.FaceName = Faces[Random() % Faces.size()];
        State.Font.Height = -7 - static_cast<int>(Random() % 24);
        State.Font.Weight = Random() % 3 == 0 ? FW_BOLD : FW_NORMAL;
        State.Font.Italic = Random() % 3 == 0;
        State.Font.Underline = Random() % 10 == 0;
        State.TextColor = static_cast<TColor>(Random() & 0xFFFFFF);
        State.BkMode = TRANSPARENT;
        TDeviceText Text;
        if (Random() % 2 == 0 || Case == 0)
            Last.clear();
        for (int N = 1 + static_cast<int>(Random() % 6); Last.empty() && N > 0; --N)
            Text.Text += Pieces[Random() % Pieces.size()];
        if (!Last.empty())
            Text.Text = Last;
        Last = Text.Text;
        Text.Origin =
            TPoint{static_cast<int>(Random() % 60) - 20, 8 + static_cast<int>(Random() % 30)};
        Text.CharExtra = static_cast<int>(Random() % 10) - 7;
        if (Random() % 4 == 0)
            for (int N = static_cast<int>(Random() % 30); N > 0; --N)
                Text.Advances.push_back(static_cast<int>(Random() % 20) - 3);
        const TRect Box{static_cast<int>(Random() % 90), static_cast<int>(Random() % 20),
                        60 + static_cast<int>(Random() % 130),
                        15 + static_cast<int>(Random() % 30)};
        std::optional<TRegion> Clip;
        switch (Random() % 4) {
        case 1:
            Clip = TRegion(Box);
            break;
        case 2:
            Clip = TRegion::Ellipse(Box);
            break;
        case 3:
            Text.Options = ETO_CLIPPED;
            Text.Rect = Box;
            break;
        }
        State.Clip = Clip ? &*Clip : nullptr;
        TRasterDevice Device(W, H);
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X)
                Device.ScanLine(Y)[X] = Random() & 0xFFFFFF;
        std::vector<std::uint32_t> Before;
        for (int Y = 0; Y < H; ++Y)
            Before.insert(Before.end(), Device.ScanLine(Y), Device.ScanLine(Y) + W);
        Device.TextOut(State, Text);

        SCOPED_TRACE(testing::Message() << "case " << Case << " text \"" << Text.Text << "\" face "
                                        << State.Font.FaceName << " " << State.Font.Height);
        const auto Font = TFontInstance::Get(State.Font);
        const TCoverageMask Mask =
            Text.Advances.empty() ? Font->Render(Text.Text, Text.CharExtra, nullptr, Text.Coding)
                                  : Font->Render(Text.Text, 0, &Text.Advances, Text.Coding);
        const std::uint64_t Ink = SpreadChannels(TRasterDevice::ToNative(State.TextColor));
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                const int MX = X - Text.Origin.X - Mask.Left, MY = Y - Text.Origin.Y - Mask.Top;
                const bool Shows = (!Clip || Clip->Contains(X, Y)) &&
                                   (!Text.Options || PtInRect(Text.Rect, TPoint{X, Y}));
                const unsigned A =
                    Shows && MX >= 0 && MY >= 0 && MX < Mask.Width && MY < Mask.Height
                        ? Mask.At(MX, MY)
                        : 0;
                const std::uint32_t Was = Before[static_cast<std::size_t>(Y) * W + X];
                ASSERT_EQ(Device.ScanLine(Y)[X], A ? BlendCoverage(Was, Ink, A) : Was)
                    << "at " << X << "," << Y;
            }
    }
}

// A pie's slices each cost their own pixels and rows, not the whole ellipse's: a pie cut into
// 1,000 slices costs far less than 1,000 whole pies (each slice once tested every pixel of the
// ellipse's box).
TEST(RasterDevice, ManySlicesCostLittleMoreThanOnePie)
{
    constexpr int Slices = 1000;
    const TRect Box = Rect(10, 10, 410, 310);
    auto Point = [&](int I) {
        const double A = 2 * std::numbers::pi * I / Slices;
        return TPoint{static_cast<int>(std::lround(210 + 300 * std::cos(A))),
                      static_cast<int>(std::lround(160 - 300 * std::sin(A)))};
    };
    TRasterDevice D(420, 320, clWhite);
    TCanvas Canvas(&D);
    Canvas.Brush()->SetColor(clRed);
    const double Ratio = TestSupport::GrowthRatio(
        [&] { Canvas.Pie(Box.Left, Box.Top, Box.Right, Box.Bottom, 410, 160, 410, 160); },
        [&] {
            for (int I = 0; I < Slices; ++I) {
                const TPoint S = Point(I), E = Point(I + 1);
                Canvas.Pie(Box.Left, Box.Top, Box.Right, Box.Bottom, S.X, S.Y, E.X, E.Y);
            }
        },
        3);
    EXPECT_LT(Ratio, Slices / 5.0);
}
