// Drawing whose coordinates lie far outside the device: it costs what the visible part costs,
// draws the pixels the short equivalent draws, and dashes keep their phase.
#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/support/growth.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The pixel walk of a line as a plain loop over every step (A to B, B left out): the
// reference that the device's clipped walk must reproduce.
std::vector<TPoint> WalkEveryStep(TPoint A, TPoint B)
{
    std::vector<TPoint> Out;
    int X = A.X, Y = A.Y;
    const int DX = std::abs(B.X - A.X), DY = -std::abs(B.Y - A.Y);
    const int SX = A.X < B.X ? 1 : -1, SY = A.Y < B.Y ? 1 : -1;
    int Err = DX + DY;
    while (X != B.X || Y != B.Y) {
        Out.push_back(TPoint{X, Y});
        const int E2 = 2 * Err;
        if (E2 >= DY) {
            Err += DY;
            X += SX;
        }
        if (E2 <= DX) {
            Err += DX;
            Y += SY;
        }
    }
    return Out;
}

std::string FarPicture(const TRasterDevice& D)
{
    std::string S;
    for (int Y = 0; Y < D.Height(); ++Y) {
        for (int X = 0; X < D.Width(); ++X)
            S += D.Pixel(X, Y) == clBlack ? '#' : D.Pixel(X, Y) == clWhite ? '.' : 'o';
        S += '\n';
    }
    return S;
}

TDeviceState FarPenState(TPenStyle Style, int Width = 1)
{
    TDeviceState S;
    S.Pen.Style = Style;
    S.Pen.Width = Width;
    S.BkMode = TRANSPARENT;
    return S;
}

// The on/off runs of the one-pixel styles, as a pen draws them.
const std::vector<int>& FarRuns(TPenStyle Style)
{
    static const std::vector<int> Dash{18, 6}, Dot{3, 3}, DashDot{9, 6, 3, 6},
        DashDotDot{9, 3, 3, 3, 3, 3}, Solid;
    switch (Style) {
    case psDash:
        return Dash;
    case psDot:
        return Dot;
    case psDashDot:
        return DashDot;
    case psDashDotDot:
        return DashDotDot;
    default:
        return Solid;
    }
}

bool FarOnAt(TPenStyle Style, std::int64_t Step)
{
    const auto& R = FarRuns(Style);
    if (R.empty())
        return true;
    std::int64_t Period = 0;
    for (int N : R)
        Period += N;
    std::int64_t P = Step % Period;
    for (std::size_t I = 0; I < R.size(); ++I) {
        if (P < R[I])
            return I % 2 == 0;
        P -= R[I];
    }
    return false;
}

// The CPU seconds of this thread since Since (a ThreadCpuSeconds()): walking the billions of
// steps of a far primitive costs seconds of it, what the device holds a few microseconds, and a
// busy machine adds little to it, as it would to the wall clock.
double FarSeconds(double Since)
{
    return TestSupport::ThreadCpuSeconds() - Since;
}

} // namespace

// Every short line, in and partly out of the device, solid and dashed, sets the pixels of the
// step-by-step walk, and a dash pattern runs on across the segments of a polyline.
TEST(FarCoordinates, TheClippedWalkSetsTheStepByStepPixels)
{
    for (TPenStyle Style : {psSolid, psDot, psDashDot}) {
        for (int BX = -9; BX <= 9; ++BX)
            for (int BY = -9; BY <= 9; ++BY) {
                const std::vector<TPoint> Path = {{2, 3}, {2 + BX * 2, 3 + BY}, {5, 4 + BY}};
                TRasterDevice D(12, 10);
                D.Polyline(FarPenState(Style), Path);
                TRasterDevice Want(12, 10);
                std::int64_t Step = 0;
                for (std::size_t I = 0; I + 1 < Path.size(); ++I)
                    for (const TPoint& P : WalkEveryStep(Path[I], Path[I + 1]))
                        if (FarOnAt(Style, Step++) && P.X >= 0 && P.Y >= 0 && P.X < 12 && P.Y < 10)
                            Want.ScanLine(P.Y)[P.X] = 0;
                ASSERT_EQ(FarPicture(D), FarPicture(Want))
                    << "style " << Style << " to " << Path[1].X << "," << Path[1].Y;
            }
    }
}

// Lines from one end of the int range to the other finish at once and draw what their short
// equivalents draw; each dash is where its distance from the far start puts it.
TEST(FarCoordinates, LinesAcrossTheWholeRangeDrawTheirVisiblePart)
{
    struct TCase {
        const char* Name;
        TPoint FarA, FarB;     // from the ends of the int range
        TPoint NearA, NearB;   // the same pixels on the device
        std::int64_t FarSteps; // steps from FarA to the first step of NearA
    };
    // A line through the origin with slope 3/7 sets the same pixels however far it reaches.
    const int K = INT_MAX / 7;
    const TCase Cases[] = {
        {"horizontal",
         {INT_MIN, 20},
         {INT_MAX, 20},
         {-10, 20},
         {80, 20},
         std::int64_t{-10} - INT_MIN},
        {"vertical", {30, INT_MAX}, {30, INT_MIN}, {30, 70}, {30, -10}, std::int64_t{INT_MAX} - 70},
        {"diagonal",
         {INT_MIN, INT_MIN},
         {INT_MAX, INT_MAX},
         {-10, -10},
         {80, 80},
         std::int64_t{-10} - INT_MIN},
        {"slope 3/7",
         {-7 * K, -3 * K},
         {7 * K, 3 * K},
         {-70, -30},
         {140, 60},
         std::int64_t{7} * K - 70},
    };
    for (const TCase& C : Cases)
        for (TPenStyle Style : {psSolid, psDash, psDot, psDashDotDot}) {
            TRasterDevice Far(64, 48);
            const double Start = TestSupport::ThreadCpuSeconds();
            Far.Polyline(FarPenState(Style), {C.FarA, C.FarB});
            EXPECT_LT(FarSeconds(Start), 0.5) << C.Name;

            // The short line with the far line's pattern: steps counted from the far start.
            TRasterDevice Near(64, 48);
            const std::vector<TPoint> Steps = WalkEveryStep(C.NearA, C.NearB);
            for (std::size_t I = 0; I < Steps.size(); ++I) {
                const TPoint P = Steps[I];
                if (FarOnAt(Style, C.FarSteps + static_cast<std::int64_t>(I)) && P.X >= 0 &&
                    P.Y >= 0 && P.X < 64 && P.Y < 48)
                    Near.ScanLine(P.Y)[P.X] = 0;
            }
            EXPECT_EQ(FarPicture(Far), FarPicture(Near)) << C.Name << " style " << Style;
            EXPECT_NE(FarPicture(Far).find('#'), std::string::npos);
        }
}

// Polygons and shapes far larger than the device fill it, in bounded time.
TEST(FarCoordinates, HugePolygonsAndShapesCostWhatTheDeviceHolds)
{
    const struct {
        const char* Name;
        std::vector<TPoint> Polygon;
        int Inked; // pixels of the 40 x 30 device in the brush colour
    } Polygons[] = {
        {"square",
         {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}},
         40 * 30},
        {"half plane below y = x",
         {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}},
         -1},
        {"far off", {{INT_MIN, INT_MIN}, {-100, INT_MIN}, {-100, -100}}, 0},
    };
    for (const auto& P : Polygons) {
        TRasterDevice D(40, 30);
        TDeviceState S;
        S.Pen.Style = psClear;
        S.Brush.Color = clRed;
        const double Start = TestSupport::ThreadCpuSeconds();
        D.PolyPolygon(S, {P.Polygon}, false, true, true);
        EXPECT_LT(FarSeconds(Start), 0.5) << P.Name;
        int Red = 0;
        for (int Y = 0; Y < 30; ++Y)
            for (int X = 0; X < 40; ++X) {
                Red += D.Pixel(X, Y) == clRed;
                if (P.Inked < 0) { // the pixels whose centre lies below the diagonal
                    EXPECT_EQ(D.Pixel(X, Y) == clRed, X < Y) << X << "," << Y;
                }
            }
        if (P.Inked >= 0) {
            EXPECT_EQ(Red, P.Inked) << P.Name;
        }
    }
    for (TShapeKind Kind : {shRectangle, shRoundRect, shEllipse, shPie, shChord}) {
        TRasterDevice D(40, 30);
        TDeviceState S;
        S.Brush.Color = clRed;
        TShapeCall Call;
        Call.Kind = Kind;
        Call.Box = TRect{INT_MIN + 2, INT_MIN + 2, INT_MAX - 2, INT_MAX - 2};
        Call.Corner = TSize{1000, 1000};
        // A half turn through the bottom, its ends just above the device.
        Call.Start = TPoint{INT_MIN + 2, -10};
        Call.End = TPoint{INT_MAX - 2, -10};
        const double Start = TestSupport::ThreadCpuSeconds();
        D.Shape(S, Call);
        EXPECT_LT(FarSeconds(Start), 0.5) << Kind;
        // The device lies well inside each shape and below the pie's and chord's base line.
        EXPECT_EQ(D.Pixel(0, 0), clRed) << Kind;
        EXPECT_EQ(D.Pixel(39, 29), clRed) << Kind;
    }
}

// A chord whose start lies at the very top of the int range (a box from INT_MIN down to just below
// the device, the start straight above the centre) cuts the visible rows where its line runs:
// left of it the fill, right of it what lay there, the ellipse's own edge round both.
TEST(FarCoordinates, AChordFromTheTopOfTheRangeFillsUpToItsLine)
{
    TRasterDevice D(40, 30);
    TDeviceState S;
    S.Pen.Style = psClear;
    S.Brush.Color = clRed;
    TShapeCall Call;
    Call.Kind = shChord;
    Call.Box = TRect{20 - 50000, INT_MIN, 20 + 50001, 100};
    Call.Start = TPoint{20, INT_MIN};
    Call.End = TPoint{25, 95}; // just right of the bottom, below the device
    D.Shape(S, Call);

    // The geometry in doubles: the ellipse through the pixel centres' radii, the chord from the
    // top of the ellipse to where the radial through End meets it.
    const double CX = 20, RX = 50000;
    const double CY = (double(INT_MIN) + 100 - 1) / 2, RY = (100 - double(INT_MIN) - 1) / 2;
    const double DX = 25 - CX, DY = 95 - CY;
    const double T = 1 / std::sqrt((DX / RX) * (DX / RX) + (DY / RY) * (DY / RY));
    const double EndX = CX + T * DX, EndY = CY + T * DY;
    int Checked = 0;
    for (int Y = 0; Y < 30; ++Y) {
        const double V = (Y - CY) / RY;
        const double Half = RX * std::sqrt(std::max(0.0, 1 - V * V));
        const double Line = 20 + (EndX - 20) * (Y - double(INT_MIN)) / (EndY - double(INT_MIN));
        for (int X = 0; X < 40; ++X) {
            const double Edge = std::min(Half - std::abs(X - CX), Line - X);
            if (std::abs(Edge) < 1.5)
                continue; // a boundary pixel: either is right
            ++Checked;
            EXPECT_EQ(D.Pixel(X, Y), Edge > 0 ? clRed : clWhite) << X << "," << Y;
        }
    }
    EXPECT_GT(Checked, 400);
}

// The canvas passes far coordinates through to its device.
TEST(FarCoordinates, CanvasLinesReachTheDevice)
{
    TRasterDevice D(20, 10);
    TCanvas Canvas(&D);
    Canvas.MoveTo(INT_MIN, 4);
    const double Start = TestSupport::ThreadCpuSeconds();
    Canvas.LineTo(INT_MAX, 4);
    EXPECT_LT(FarSeconds(Start), 0.5);
    for (int X = 0; X < 20; ++X)
        EXPECT_EQ(D.Pixel(X, 4), clBlack) << X;
}

// Through a scaling or shifting mapping, coordinates at the ends of the int range neither
// overflow nor wrap round to the other side: the line still crosses the device.
TEST(FarCoordinates, MappedFarLinesStayOnTheirSide)
{
    const struct {
        int WindowX, ViewportX; // extents: the scale
        int OriginX;            // window origin: the shift
    } Cases[] = {{1, 2, 0}, {1, 1, 1000}, {1, 1, -1000}, {3, 7, 5}, {1, -1, 0}};
    for (const auto& C : Cases) {
        TRasterDevice D(20, 10);
        TCanvas Canvas(&D);
        Canvas.SetMapMode(MM_ANISOTROPIC);
        Canvas.SetWindowExtEx(C.WindowX, 1);
        Canvas.SetViewportExtEx(C.ViewportX, 1);
        Canvas.SetWindowOrgEx(C.OriginX, 0);
        Canvas.SetViewportOrgEx(10, 0);
        Canvas.MoveTo(INT_MIN, 4);
        Canvas.LineTo(INT_MAX, 4);
        for (int X = 0; X < 20; ++X)
            EXPECT_EQ(D.Pixel(X, 4), clBlack) << X << " scale " << C.ViewportX << "/" << C.WindowX;
    }
}
