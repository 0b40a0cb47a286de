// The preview page: lines drawn on a page of printed size, the page shrunk to the shown size by a
// HALFTONE StretchBlt. Lines from a fixed seed (places, lengths, pen widths up to two shown pixels,
// colours, shrink factors from 2 to 12), each checked against the shown pixels that average the
// page pixels it lies on, worked out here from the blocks the shrink takes: a thin line comes out
// whole shown pixels in its own colour, as many as its printed width comes to; a dotted one in its
// colour and the paper's only; a slanted one a pixel of its colour in every shown column it
// crosses. Lines wide enough to show anyway, fills and rectangles' insides are drawn as printed,
// and filled shapes with their outlines, but for a rectangle's frame with room inside.
#include "platform/gfx/previewpage.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>

namespace {

constexpr TColor Paper = clWhite;

// The shown pixel whose block of Page pixels (as a shrink of Page to Shown takes them) holds P.
int BlockOf(int P, int Page, int Shown)
{
    int I = 0;
    while (I + 1 < Shown && static_cast<long long>(I + 1) * Page / Shown <= P)
        ++I;
    return I;
}

// The page (a preview page or a plain printed one) shrunk to Shown, as the preview shows it.
template <typename TPage>
TRasterDevice Shrink(TPage& Page, TSize Shown)
{
    TRasterDevice Out(Shown.cx, Shown.cy, clFuchsia);
    TCanvas From(&Page);
    TCanvas To(&Out);
    To.SetStretchBltMode(HALFTONE);
    To.StretchBlt(0, 0, Shown.cx, Shown.cy, &From, 0, 0, Page.Width(), Page.Height(), SRCCOPY);
    return Out;
}

struct TPreviewCase {
    TSize Page, Shown;
    double Factor = 1;
    TColor Colour = clBlack;
    int Width = 0; // the pen's, in page pixels (0 cosmetic)
    std::string Name;
};

TPreviewCase RandomCase(std::mt19937& Random)
{
    static const TColor Colours[] = {clGreen, clRed, clBlue, clBlack, clGray, TColor(0x3A7FC2)};
    TPreviewCase C;
    C.Factor = 2 + (Random() % 1000) / 100.0;
    C.Page = TSize{300 + int(Random() % 900), 300 + int(Random() % 700)};
    C.Shown = TSize{std::max(10, int(std::lround(C.Page.cx / C.Factor))),
                    std::max(10, int(std::lround(C.Page.cy / C.Factor)))};
    C.Factor = std::max(double(C.Page.cx) / C.Shown.cx, double(C.Page.cy) / C.Shown.cy);
    C.Colour = Colours[Random() % std::size(Colours)];
    // Up to a little less than two shown pixels: all lines whose average could fade or wash over
    // two shown pixels.
    C.Width = int(Random() % int(std::ceil(C.Factor) * 2 - 1));
    C.Name = "page " + std::to_string(C.Page.cx) + "x" + std::to_string(C.Page.cy) + " shown " +
             std::to_string(C.Shown.cx) + "x" + std::to_string(C.Shown.cy) + ", pen " +
             std::to_string(C.Width) + " px";
    return C;
}

// The shown pixels a line of the case's pen covers across it.
int ShownWidth(const TPreviewCase& C)
{
    return std::max(1, int(std::lround(std::max(C.Width, 1) / C.Factor)));
}

TEST(PreviewPage, ThinLinesAlongAnAxisShowWholeInTheirColour)
{
    std::mt19937 Random(20261215);
    for (int N = 0; N < 150; ++N) {
        const TPreviewCase C = RandomCase(Random);
        const bool Across = Random() % 2 == 0;
        TPreviewPageDevice Page(C.Page, C.Shown, Paper);
        TCanvas Canvas(&Page);
        Canvas.Pen()->SetColor(C.Colour);
        Canvas.Pen()->SetWidth(C.Width);
        const int Margin = int(3 * C.Factor);
        // A line at Where across, from From to To along (To left out).
        const int Along = Across ? C.Page.cx : C.Page.cy;
        const int Over = Across ? C.Page.cy : C.Page.cx;
        const int Where = Margin + int(Random() % (Over - 2 * Margin));
        const int From = Margin + int(Random() % (Along / 2 - Margin));
        const int To =
            From + int(4 * C.Factor) + int(Random() % (Along - Margin - From - int(4 * C.Factor)));
        if (Across) {
            Canvas.MoveTo(From, Where);
            Canvas.LineTo(To, Where);
        } else {
            Canvas.MoveTo(Where, From);
            Canvas.LineTo(Where, To);
        }
        const TRasterDevice Shown = Shrink(Page, C.Shown);
        const int ShownAlong = Across ? C.Shown.cx : C.Shown.cy;
        const int ShownOver = Across ? C.Shown.cy : C.Shown.cx;
        auto At = [&](int A, int O) { return Across ? Shown.Pixel(A, O) : Shown.Pixel(O, A); };
        const int Line = BlockOf(Where, Over, ShownOver);
        const int First = BlockOf(From, Along, ShownAlong);
        const int Last = BlockOf(To - 1, Along, ShownAlong);
        // Whole in its colour from end to end, in the shown pixel of the line's page pixels.
        for (int A = First; A <= Last; ++A) {
            bool Whole = false;
            for (int O = Line - ShownWidth(C); O <= Line + ShownWidth(C) && !Whole; ++O)
                Whole = O >= 0 && O < ShownOver && At(A, O) == C.Colour;
            ASSERT_TRUE(Whole) << C.Name << ", shown pixel " << A << " along";
        }
        // As many shown pixels across as its printed width comes to.
        const int Middle = (First + Last) / 2;
        int Rows = 0;
        for (int O = 0; O < ShownOver; ++O)
            Rows += At(Middle, O) == C.Colour;
        EXPECT_EQ(Rows, ShownWidth(C)) << C.Name;
        EXPECT_EQ(At(Middle, Line), C.Colour) << C.Name << ": not where the page has it";
    }
}

TEST(PreviewPage, SlantedThinLinesShowTheirColourInEveryColumnTheyCross)
{
    std::mt19937 Random(20261216);
    for (int N = 0; N < 100; ++N) {
        const TPreviewCase C = RandomCase(Random);
        TPreviewPageDevice Page(C.Page, C.Shown, Paper);
        TCanvas Canvas(&Page);
        Canvas.Pen()->SetColor(C.Colour);
        Canvas.Pen()->SetWidth(C.Width);
        // Wider than high, from near the left edge to near the right one.
        const int Margin = int(2 * C.Factor);
        const TPoint A{Margin, Margin + int(Random() % (C.Page.cy - 2 * Margin))};
        const TPoint B{C.Page.cx - Margin,
                       std::clamp(A.Y + int(Random() % (C.Page.cx - 2 * Margin)) -
                                      (C.Page.cx - 2 * Margin) / 2,
                                  Margin, C.Page.cy - Margin)};
        Canvas.MoveTo(A.X, A.Y);
        Canvas.LineTo(B.X, B.Y);
        const TRasterDevice Shown = Shrink(Page, C.Shown);
        for (int X = BlockOf(A.X, C.Page.cx, C.Shown.cx) + 1;
             X < BlockOf(B.X, C.Page.cx, C.Shown.cx) - 1; ++X) {
            bool Seen = false;
            for (int Y = 0; Y < C.Shown.cy && !Seen; ++Y)
                Seen = Shown.Pixel(X, Y) == C.Colour;
            ASSERT_TRUE(Seen) << C.Name << ", shown column " << X;
        }
    }
}

// A dotted line (the chart's grid, cosmetic on paper) shows its dots in shown pixels: each of its
// shown pixels its colour or the paper's, and both along it.
TEST(PreviewPage, DottedLinesShowTheirDotsInShownPixels)
{
    std::mt19937 Random(20261217);
    for (int N = 0; N < 40; ++N) {
        TPreviewCase C = RandomCase(Random);
        C.Width = 0;
        TPreviewPageDevice Page(C.Page, C.Shown, Paper);
        TCanvas Canvas(&Page);
        Canvas.SetBkMode(TRANSPARENT);
        Canvas.Pen()->SetColor(C.Colour);
        Canvas.Pen()->SetStyle(psDot);
        const int Y = C.Page.cy / 2 + int(Random() % (C.Page.cy / 4));
        Canvas.MoveTo(0, Y);
        Canvas.LineTo(C.Page.cx, Y);
        const TRasterDevice Shown = Shrink(Page, C.Shown);
        const int Row = BlockOf(Y, C.Page.cy, C.Shown.cy);
        int Inked = 0, Bare = 0;
        for (int X = 0; X < C.Shown.cx; ++X) {
            const TColor P = Shown.Pixel(X, Row);
            ASSERT_TRUE(P == C.Colour || P == Paper) << C.Name << ", shown column " << X;
            (P == C.Colour ? Inked : Bare) += 1;
        }
        EXPECT_GT(Inked, C.Shown.cx / 4) << C.Name;
        EXPECT_GT(Bare, C.Shown.cx / 4) << C.Name;
    }
}

// A rectangle's thin frame shows whole round its inside, which keeps its fill; a line two shown
// pixels wide and fills are drawn on the page as printed.
TEST(PreviewPage, FramesShowWholeAndWideLinesAndFillsAsPrinted)
{
    const TSize PageSize{1000, 800}, ShownSize{100, 80};
    TPreviewPageDevice Page(PageSize, ShownSize, Paper);
    TRasterDevice Printed(PageSize.cx, PageSize.cy, Paper);
    TCanvas OnPage(&Page);
    TCanvas OnPaper(&Printed);
    for (TCanvas* Canvas : {&OnPage, &OnPaper}) {
        Canvas->Pen()->SetColor(clNavy);
        Canvas->Pen()->SetWidth(25);
        Canvas->MoveTo(100, 700);
        Canvas->LineTo(900, 650);
        Canvas->Brush()->SetColor(clYellow);
        Canvas->FillRect(TRect{600, 100, 900, 300});
    }
    for (int Y = 0; Y < PageSize.cy; ++Y)
        for (int X = 0; X < PageSize.cx; ++X)
            ASSERT_EQ(Page.GetPixel(X, Y), Printed.Pixel(X, Y)) << X << ", " << Y;
    OnPage.Pen()->SetColor(clGreen);
    OnPage.Pen()->SetWidth(3);
    OnPage.Brush()->SetColor(clAqua);
    OnPage.Rectangle(103, 104, 497, 396);
    const TRasterDevice Shown = Shrink(Page, ShownSize);
    for (int X = 11; X < 49; ++X) {
        EXPECT_EQ(Shown.Pixel(X, 10), clGreen) << X;
        EXPECT_EQ(Shown.Pixel(X, 39), clGreen) << X;
    }
    for (int Y = 11; Y < 39; ++Y) {
        EXPECT_EQ(Shown.Pixel(10, Y), clGreen) << Y;
        EXPECT_EQ(Shown.Pixel(49, Y), clGreen) << Y;
    }
    EXPECT_EQ(Shown.Pixel(30, 25), clAqua);
}

// A filled shape's outline is drawn with its fill, as printed, where walked in whole shown pixels
// it would hide a fill a pixel or two across (a 3-D line's ribbon, a pie's rim came out black) or
// stand off a slanted or curved edge (the fill's tint outside a pie's outline): each such shape
// shrinks to exactly what its paper shrinks to. A rectangle with a shown pixel inside its frame
// keeps the frame whole.
TEST(PreviewPage, FilledShapesOutlinesLieOnTheirFillsAsTheyPrint)
{
    const TSize PageSize{1000, 800}, ShownSize{100, 80};
    struct TShape {
        const char* Name;
        std::function<void(TCanvas&)> Draw;
    };
    const TShape Shapes[] = {
        {"a 3-D line's ribbon",
         [](TCanvas& C) {
             C.Polygon({{100, 300}, {500, 200}, {512, 185}, {112, 285}});
         }},
        {"a level ribbon",
         [](TCanvas& C) {
             C.Polygon({{100, 500}, {600, 500}, {612, 483}, {112, 483}});
         }},
        {"a pie's slice",
         [](TCanvas& C) {
             C.Polygon({{500, 400}, {830, 230}, {860, 330}, {870, 420}});
         }},
        {"a pie", [](TCanvas& C) { C.Pie(200, 150, 640, 590, 600, 150, 210, 500); }},
        {"an ellipse", [](TCanvas& C) { C.Ellipse(300, 250, 705, 533); }},
        {"a bar two shown pixels wide", [](TCanvas& C) { C.Rectangle(403, 100, 415, 700); }},
        {"a rectangle polygon two shown pixels high",
         [](TCanvas& C) {
             C.Polygon({{100, 603}, {800, 603}, {800, 618}, {100, 618}});
         }},
    };
    for (const TShape& Shape : Shapes) {
        SCOPED_TRACE(Shape.Name);
        TPreviewPageDevice Page(PageSize, ShownSize, Paper);
        TRasterDevice Printed(PageSize.cx, PageSize.cy, Paper);
        TCanvas OnPage(&Page);
        TCanvas OnPaper(&Printed);
        for (TCanvas* Canvas : {&OnPage, &OnPaper}) {
            Canvas->Pen()->SetColor(clBlack);
            Canvas->Brush()->SetColor(clLime);
            Shape.Draw(*Canvas);
        }
        const TRasterDevice Shown = Shrink(Page, ShownSize);
        const TRasterDevice AsPrinted = Shrink(Printed, ShownSize);
        int Greenest = 0, Differing = 0;
        for (int Y = 0; Y < ShownSize.cy; ++Y)
            for (int X = 0; X < ShownSize.cx; ++X) {
                Differing += Shown.Pixel(X, Y) != AsPrinted.Pixel(X, Y);
                Greenest = std::max(Greenest, int(GetGValue(Shown.Pixel(X, Y))));
            }
        EXPECT_EQ(Differing, 0);
        // The fill's colour rules somewhere, as on paper.
        EXPECT_GE(Greenest, 160);
    }
    // A rectangle polygon with room inside, as a 3-D chart draws a bar's front, keeps its frame.
    TPreviewPageDevice Page(PageSize, ShownSize, Paper);
    TCanvas OnPage(&Page);
    OnPage.Pen()->SetColor(clBlack);
    OnPage.Brush()->SetColor(clLime);
    OnPage.Polygon({{103, 104}, {496, 104}, {496, 395}, {103, 395}});
    const TRasterDevice Shown = Shrink(Page, ShownSize);
    for (int X = 11; X < 49; ++X) {
        EXPECT_EQ(Shown.Pixel(X, 10), clBlack) << X;
        EXPECT_EQ(Shown.Pixel(X, 39), clBlack) << X;
    }
    EXPECT_EQ(Shown.Pixel(30, 25), clLime);
}

} // namespace
