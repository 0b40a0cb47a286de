// Geometric pens: dash patterns scaled by the width, end caps on every dash, the pen's mode,
// far coordinates, and the same strokes through the recording, metafile and printer devices.
#include "platform/gfx/canvas.h"
#include "platform/gfx/metafile.h"
#include "platform/gfx/metafilecanvas.h"
#include "platform/gfx/printerdevice.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/stream.h"
#include "tests/support/growth.h"
#include "tests/support/pdftools.h"
#include "tests/support/tempfolder.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Row Y from X0 to X1 (excluded) as '#' for ink and '.' for anything else.
std::string PenRow(const TRasterDevice& D, int Y, int X0, int X1, TColor Ink = clBlack)
{
    std::string S;
    for (int X = X0; X < X1; ++X)
        S += D.Pixel(X, Y) == Ink ? '#' : '.';
    return S;
}

std::string PenColumn(const TRasterDevice& D, int X, int Y0, int Y1, TColor Ink = clBlack)
{
    std::string S;
    for (int Y = Y0; Y < Y1; ++Y)
        S += D.Pixel(X, Y) == Ink ? '#' : '.';
    return S;
}

void SelectGeometric(TCanvas& C, std::uint32_t Style, int Width, TColor Color = clBlack)
{
    ASSERT_TRUE(ExtCreatePen(C.Pen(), PS_GEOMETRIC | Style, Width, Color));
}

bool SamePenPixels(const TRasterDevice& A, const TRasterDevice& B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height())
        return false;
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X)
            if (A.Pixel(X, Y) != B.Pixel(X, Y))
                return false;
    return true;
}

} // namespace

// A horizontal line from x = 0 to 40 on row 10: the middle row and the rows the pen covers.
TEST(GeometricPen, DashesAndGapsScaleWithTheWidthAndEveryDashTakesTheCap)
{
    struct TCase {
        std::uint32_t Style;
        int Width;
        const char* Middle; // row 10, x 0 to 39
        const char* Across; // column 1, rows 6 to 14
    };
    const TCase Cases[] = {
        // Flat caps show the pattern itself: dash 3 widths, gap 1, dot 1.
        {PS_DASH | PS_ENDCAP_FLAT, 2, "######..######..######..######..######..", "...##...."},
        {PS_DASH | PS_ENDCAP_FLAT, 3, "#########...#########...#########...####", "...###..."},
        {PS_DOT | PS_ENDCAP_FLAT, 3, "###...###...###...###...###...###...###.", "...###..."},
        {PS_DASHDOT | PS_ENDCAP_FLAT, 4, "############....####....############....", "..####..."},
        {PS_DASHDOTDOT | PS_ENDCAP_FLAT, 2, "######..##..##..######..##..##..######..",
         "...##...."},
        {PS_SOLID | PS_ENDCAP_FLAT, 3, "########################################", "...###..."},
        // Square caps lengthen each dash by half the width at both ends: a gap one width wide
        // closes, and the line starts half a width early.
        {PS_DASH | PS_ENDCAP_SQUARE, 3, "########################################", "...###..."},
        {PS_DOT | PS_ENDCAP_SQUARE, 2, "#######################################.", "...##...."},
        // Round caps: a disc of the width at each end of each dash.
        {PS_DASH | PS_ENDCAP_ROUND, 3, "########################################", "...###..."},
    };
    for (const TCase& C : Cases) {
        TRasterDevice D(48, 20);
        TCanvas Canvas(&D);
        SelectGeometric(Canvas, C.Style, C.Width);
        Canvas.MoveTo(0, 10);
        Canvas.LineTo(40, 10);
        EXPECT_EQ(PenRow(D, 10, 0, 40), C.Middle) << std::hex << C.Style << " width " << C.Width;
        EXPECT_EQ(PenColumn(D, 1, 6, 15), C.Across) << std::hex << C.Style << " width " << C.Width;
    }
}

// Where the flat and square ends lie: a flat line covers its length, a square one half a width
// more at each end, a round one a disc there.
TEST(GeometricPen, EndCapsReachAsTheirShapeSays)
{
    struct TCase {
        std::uint32_t Cap;
        const char* Middle; // row 10, x 0 to 20, the line from 5 to 15 with width 4
        const char* Edge;   // row 8, the pen's top row
    };
    const TCase Cases[] = {
        {PS_ENDCAP_FLAT, ".....##########......", ".....##########......"},
        {PS_ENDCAP_SQUARE, "...##############....", "...##############...."},
        {PS_ENDCAP_ROUND, "...##############....", "....############....."},
    };
    for (const TCase& C : Cases) {
        TRasterDevice D(21, 20);
        TCanvas Canvas(&D);
        SelectGeometric(Canvas, PS_SOLID | C.Cap, 4);
        Canvas.MoveTo(5, 10);
        Canvas.LineTo(15, 10);
        EXPECT_EQ(PenRow(D, 10, 0, 21), C.Middle) << std::hex << C.Cap;
        EXPECT_EQ(PenRow(D, 8, 0, 21), C.Edge) << std::hex << C.Cap;
    }
}

// The pattern runs on round the corners of a polyline and a polygon, and a vertical line draws
// the transposed picture of a horizontal one.
TEST(GeometricPen, ThePatternRunsOnAcrossSegmentsAndTurnsWithTheLine)
{
    TRasterDevice Across(48, 48), Down(48, 48);
    TCanvas A(&Across), B(&Down);
    SelectGeometric(A, PS_DASHDOT | PS_ENDCAP_FLAT, 3);
    SelectGeometric(B, PS_DASHDOT | PS_ENDCAP_FLAT, 3);
    A.MoveTo(2, 20);
    A.LineTo(45, 20);
    B.MoveTo(20, 2);
    B.LineTo(20, 45);
    for (int I = 0; I < 48; ++I)
        for (int J = 0; J < 48; ++J)
            ASSERT_EQ(Across.Pixel(I, J), Down.Pixel(J, I)) << I << "," << J;

    // Ten pixels along, the phase is 10 of the 18 of a period (dash 9, gap 3, dot 3, gap 3): the
    // second segment starts 1 pixel into the gap after the dash, its dot 2 pixels down.
    TRasterDevice Corner(48, 48);
    TCanvas C(&Corner);
    SelectGeometric(C, PS_DASHDOT | PS_ENDCAP_FLAT, 3);
    C.Polyline({{5, 5}, {15, 5}, {15, 40}});
    EXPECT_EQ(PenColumn(Corner, 15, 6, 30), ".###...#########...###..");
    // The polygon's closing side carries on the phase too, and its outline is one mask: drawn
    // with XOR it inverts each pixel once.
    TRasterDevice Xor(48, 48);
    TCanvas X(&Xor);
    SelectGeometric(X, PS_DASH | PS_ENDCAP_SQUARE, 4);
    X.Pen()->SetMode(pmXor);
    X.Pen()->SetColor(clWhite);
    X.Brush()->SetStyle(bsClear);
    X.Polygon({{6, 6}, {40, 6}, {40, 40}, {6, 40}});
    TRasterDevice Copy(48, 48);
    TCanvas Y(&Copy);
    SelectGeometric(Y, PS_DASH | PS_ENDCAP_SQUARE, 4);
    Y.Brush()->SetStyle(bsClear);
    Y.Polygon({{6, 6}, {40, 6}, {40, 40}, {6, 40}});
    EXPECT_TRUE(SamePenPixels(Xor, Copy));
    X.Polygon({{6, 6}, {40, 6}, {40, 40}, {6, 40}});
    EXPECT_TRUE(SamePenPixels(Xor, TRasterDevice(48, 48)));
}

// Dashed rectangles and ellipses take the pattern round their frame.
TEST(GeometricPen, ShapesTakeThePatternRoundTheirFrame)
{
    TRasterDevice D(60, 60);
    TCanvas C(&D);
    SelectGeometric(C, PS_DASH | PS_ENDCAP_FLAT, 2);
    C.Brush()->SetColor(clRed);
    C.Rectangle(10, 10, 50, 40);
    // The top side from the corner: dash 6, gap 2, on a frame centred between rows 9 and 10.
    EXPECT_EQ(PenRow(D, 9, 10, 34), "######..######..######..");
    EXPECT_EQ(PenRow(D, 10, 10, 34), "######..######..######..");
    EXPECT_EQ(D.Pixel(30, 25), clRed);

    TRasterDevice E(60, 60);
    TCanvas Round(&E);
    SelectGeometric(Round, PS_DOT | PS_ENDCAP_FLAT, 3);
    Round.Brush()->SetStyle(bsClear);
    Round.Ellipse(5, 5, 55, 55);
    // Dots of about 3 pixels and gaps of 3 alternate round the circle (length ~ 154 pixels).
    int Runs = 0;
    bool Last = false;
    for (int I = 0; I < 720; ++I) {
        const double A = I * 3.14159265358979 / 360;
        const bool On = E.Pixel(static_cast<int>(29.5 + 24 * std::cos(A)),
                                static_cast<int>(29.5 - 24 * std::sin(A))) == clBlack;
        Runs += On && !Last;
        Last = On;
    }
    EXPECT_GE(Runs, 20);
    EXPECT_LE(Runs, 30);
}

// The gaps of a dashed frame show what lay under the shape, on a pie's and a chord's straight
// sides as on the curve, and on a polygon's sides: the brush fills only what it fills under the
// solid pen.
TEST(GeometricPen, DashGapsShowTheBackgroundOnEverySide)
{
    enum TKind { Ellipse, Pie, Chord, Polygon };
    for (const TKind Kind : {Ellipse, Pie, Chord, Polygon})
        for (const int Width : {2, 3, 4}) {
            SCOPED_TRACE(testing::Message() << "shape " << Kind << ", width " << Width);
            auto Draw = [&](std::uint32_t Style) {
                TRasterDevice D(80, 80);
                TCanvas C(&D);
                SelectGeometric(C, Style | PS_ENDCAP_FLAT, Width);
                C.Brush()->SetColor(clRed);
                if (Kind == Ellipse)
                    C.Ellipse(10, 10, 70, 70);
                else if (Kind == Pie)
                    C.Pie(10, 10, 70, 70, 70, 40, 40, 10);
                else if (Kind == Chord)
                    C.Chord(10, 10, 70, 70, 70, 40, 10, 40);
                else
                    C.Polygon({{10, 20}, {60, 10}, {70, 50}, {40, 70}, {10, 60}});
                return D;
            };
            const TRasterDevice Solid = Draw(PS_SOLID);
            const TRasterDevice Dashed = Draw(PS_DASH);
            int Gaps = 0;
            for (int Y = 0; Y < 80; ++Y)
                for (int X = 0; X < 80; ++X) {
                    if (Dashed.Pixel(X, Y) == clRed) {
                        ASSERT_EQ(Solid.Pixel(X, Y), clRed) << "at " << X << "," << Y;
                    }
                    Gaps += Solid.Pixel(X, Y) == clBlack && Dashed.Pixel(X, Y) == clWhite;
                }
            EXPECT_GT(Gaps, 20);
        }
}

// A wide dashed line from one end of the int range to the other costs what its visible part
// costs and its dashes lie where their distance from the far start puts them.
TEST(GeometricPen, FarLinesKeepTheirPhase)
{
    TRasterDevice D(64, 16);
    TCanvas C(&D);
    SelectGeometric(C, PS_DASH | PS_ENDCAP_FLAT, 2);
    // In CPU seconds of this thread, which a busy machine adds little to: walking the whole
    // line costs seconds, its visible part microseconds.
    const double Start = TestSupport::ThreadCpuSeconds();
    C.MoveTo(INT_MIN, 8);
    C.LineTo(INT_MAX, 8);
    EXPECT_LT(TestSupport::ThreadCpuSeconds() - Start, 0.5);
    std::string Want;
    for (long long X = 0; X < 64; ++X)
        Want += (X - INT_MIN) % 8 < 6 ? '#' : '.';
    EXPECT_EQ(PenRow(D, 8, 0, 64), Want);
    EXPECT_EQ(PenRow(D, 7, 0, 64), Want);
    EXPECT_EQ(PenRow(D, 9, 0, 64), std::string(64, '.'));
}

// ExtCreatePen: the style bits into the pen, refusals leave it alone.
TEST(GeometricPen, ExtCreatePenLoadsThePen)
{
    TPen Pen;
    Pen.SetMode(pmXor);
    ASSERT_TRUE(ExtCreatePen(&Pen, PS_GEOMETRIC | PS_DASHDOT | PS_ENDCAP_SQUARE, 5, clRed));
    EXPECT_TRUE(Pen.Geometric());
    EXPECT_EQ(Pen.Style(), psDashDot);
    EXPECT_EQ(Pen.EndCap(), pecSquare);
    EXPECT_EQ(Pen.Width(), 5);
    EXPECT_EQ(Pen.Color(), clRed);
    EXPECT_EQ(Pen.Mode(), pmXor);
    ASSERT_TRUE(ExtCreatePen(&Pen, PS_COSMETIC | PS_ALTERNATE, 1, clBlue));
    EXPECT_FALSE(Pen.Geometric());
    EXPECT_TRUE(Pen.Alternate());
    EXPECT_EQ(Pen.Style(), psSolid);
    EXPECT_EQ(Pen.Width(), 1);
    EXPECT_FALSE(ExtCreatePen(&Pen, PS_GEOMETRIC | PS_ALTERNATE, 2, clBlue));
    EXPECT_FALSE(ExtCreatePen(&Pen, PS_GEOMETRIC | PS_DASH | 0x300, 2, clBlue));
    EXPECT_FALSE(ExtCreatePen(&Pen, 0x20000 | PS_DASH, 2, clBlue));
    EXPECT_TRUE(Pen.Alternate());
    TPen Copy;
    ASSERT_TRUE(ExtCreatePen(&Pen, PS_GEOMETRIC | PS_DOT | PS_ENDCAP_FLAT, 2, clBlue));
    Copy.Assign(&Pen);
    EXPECT_TRUE(Copy.Geometric());
    EXPECT_EQ(Copy.EndCap(), pecFlat);

    // The cosmetic alternate pen sets every other pixel.
    TRasterDevice D(20, 4);
    TCanvas C(&D);
    ExtCreatePen(C.Pen(), PS_COSMETIC | PS_ALTERNATE, 1, clBlack);
    C.MoveTo(0, 1);
    C.LineTo(20, 1);
    EXPECT_EQ(PenRow(D, 1, 0, 20), "#.#.#.#.#.#.#.#.#.#.");
}

// The recording device logs the pen; a metafile keeps it through saving and loading and plays
// it back to the same pixels; the printer's page and its PDF show the dashes.
TEST(GeometricPen, RecordingMetafileAndPrinterKeepThePen)
{
    TRecordingDevice Log;
    TCanvas L(&Log);
    SelectGeometric(L, PS_DASH | PS_ENDCAP_SQUARE, 3, clRed);
    L.MoveTo(1, 2);
    L.LineTo(30, 2);
    SelectGeometric(L, PS_DOT | PS_ENDCAP_FLAT, 2, clRed);
    L.LineTo(30, 9);
    ASSERT_EQ(Log.Lines().size(), 2U);
    EXPECT_EQ(Log.Lines()[0], "Polyline (1,2)(30,2) pen(clRed,3,psDash,geometric,square)");
    EXPECT_EQ(Log.Lines()[1], "Polyline (30,2)(30,9) pen(clRed,2,psDot,geometric,flat)");

    auto Draw = [](TCanvas& C) {
        SelectGeometric(C, PS_DASHDOT | PS_ENDCAP_FLAT, 3, clNavy);
        C.Pen()->SetMode(pmNotXor);
        C.Brush()->SetStyle(bsClear);
        C.Polyline({{4, 4}, {70, 10}, {20, 50}});
        SelectGeometric(C, PS_DASH | PS_ENDCAP_ROUND, 4, clMaroon);
        C.Pen()->SetMode(pmCopy);
        C.Ellipse(30, 20, 76, 58);
        SelectGeometric(C, PS_DOT | PS_ENDCAP_SQUARE, 2, clGreen);
        C.Rectangle(2, 30, 26, 58);
    };
    TRasterDevice Direct(80, 60);
    TCanvas DC(&Direct);
    Draw(DC);
    TMetafile M;
    M.SetWidth(80);
    M.SetHeight(60);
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
        TRasterDevice Played(80, 60);
        TCanvas PC(&Played);
        PC.Draw(0, 0, Picture);
        EXPECT_TRUE(SamePenPixels(Played, Direct));
    }
}

class GeometricPenPrinting : public TestSupport::TempFolderTest {};

TEST_F(GeometricPenPrinting, ThePrintedPageShowsTheDashes)
{
    TPrintJob Job;
    const std::string FileName = Folder + "dashes.pdf";
    Job.SetFileName(FileName);
    Job.BeginDoc();
    TCanvas& C = *Job.Canvas();
    SelectGeometric(C, PS_DASH | PS_ENDCAP_FLAT, 10);
    C.MoveTo(100, 100);
    C.LineTo(1100, 100);
    const TRasterDevice& Page = *Job.Device()->Page();
    // Dashes of 30 and gaps of 10 pixels at 300 pixels per inch, ten pixels thick.
    std::string Want;
    for (int I = 0; I < 80; ++I)
        Want += I % 40 < 30 ? '#' : '.';
    EXPECT_EQ(PenRow(Page, 100, 100, 180), Want);
    EXPECT_EQ(PenColumn(Page, 110, 93, 108), "..##########...");
    Job.EndDoc();
    const TDibImage Rendered = TestSupport::RenderPdfPage(FileName, 1, 300);
    ASSERT_GT(Rendered.Width, 200);
    std::string Got;
    for (int X = 100; X < 180; ++X)
        Got += (Rendered.Pixel(X, 100) & 0xFF) < 128 ? '#' : '.';
    EXPECT_EQ(Got, Want);
}
