// Pies with marks in panels from 12:1 to 20:1 and from 1:12 to 1:20, flat and in 3-D, with 1 to
// 30 slices and marks of one to seven lines. In every chart each mark box lies inside the plot,
// off the title, the legend and every other mark, and off the pie: no pixel of the box lies on a
// slice, its own or another's (the pie's disc at its front, its back and the side between, as
// the view projects them). Each arrow keeps inside the plot, starts at its slice and ends on its
// box.
#include "chart/core/chart.h"
#include "chart/core/chartlegend.h"
#include "chart/core/charttitle.h"
#include "chart/core/pieseries.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/chart/core/sweepchecks.h"
#include "tests/chart/markclearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace PieMarkSweepTest {

using namespace SweepChecks;

// A colour of its own for each of up to 30 slices, strong enough that its 3-D shades stay
// apart from the greys of frames and shadows.
TColor SliceColor(int Slice)
{
    static const int Levels[] = {40, 120, 200};
    const int R = Levels[Slice % 3], G = Levels[(Slice / 3) % 3], B = Levels[(Slice / 9) % 3];
    // Equal levels would be a grey: one channel is lifted.
    return R == G && G == B ? RGB(R, 230, B) : RGB(R, G, B);
}

// Whether the screen pixel (X, Y) lies on the pie's disc at some depth between its front and
// back, as the view projects it, Inset pixels in from its rim.
bool OnPie(TChart& Chart, const TPieSeries& Pie, int X, int Y, double Inset)
{
    TTeeCanvas3D* Canvas = Chart.ChartCanvas();
    const double RX = Pie.RadiusX() - Inset, RY = Pie.RadiusY() - Inset;
    if (RX <= 0 || RY <= 0)
        return false;
    const int Front = std::min(Pie.StartZ(), Pie.EndZ()), Back = std::max(Pie.StartZ(), Pie.EndZ());
    const int Steps = Chart.View3D() ? std::max(1, Back - Front) : 0;
    for (int K = 0; K <= Steps; ++K) {
        const int Z = Steps == 0 ? Front : Front + (Back - Front) * K / Steps;
        int PX = X, PY = Y;
        if (Chart.View3D())
            Canvas->UnprojectPoint(PX, PY, Z);
        const double DX = (PX - Pie.CenterX()) / RX, DY = (PY - Pie.CenterY()) / RY;
        if (DX * DX + DY * DY <= 1)
            return true;
    }
    return false;
}

struct TPieCase {
    TSize Size;
    bool In3D = false;
    int Slices = 1;
    int Lines = 1;
    int LabelLength = 8;
};

std::string Describe(const TPieCase& C)
{
    return std::to_string(C.Size.cx) + "x" + std::to_string(C.Size.cy) +
           (C.In3D ? " 3-D, " : " flat, ") + std::to_string(C.Slices) + " slices, " +
           std::to_string(C.Lines) + " lines of " + std::to_string(C.LabelLength);
}

// One chart: true when it passes.
bool Check(const TPieCase& C)
{
    SCOPED_TRACE(Describe(C));
    const int Before = ResultsSoFar();
    TChart Chart;
    SweepChart(Chart, C.Size, C.In3D);
    auto* Pie = new TPieSeries(&Chart);
    Pie->SetParentChart(&Chart);
    Pie->Marks()->SetVisible(true);
    Pie->BeginUpdate();
    for (int I = 0; I < C.Slices; ++I)
        Pie->Add(1 + (I * 7) % 11, Label(I, C.LabelLength, C.Lines), SliceColor(I));
    Pie->EndUpdate();
    TRasterDevice Raster(C.Size.cx, C.Size.cy, clWhite);
    TCanvas Screen(&Raster);
    Chart.Draw(&Screen, TRect{0, 0, C.Size.cx, C.Size.cy});

    TTeeCanvas3D* Canvas = Chart.ChartCanvas();
    const TRect Plot = Chart.ChartRect();
    TRect Seen;
    UnionRect(Seen, Canvas->RectAroundScreen(Plot, 0),
              Canvas->RectAroundScreen(Plot, Chart.Width3D()));
    InflateRect(Seen, 1, 1);
    const TRect Title = Chart.Title()->ShapeBounds();
    const TRect Legend = Chart.Legend()->ShapeBounds();
    std::vector<TRect> Boxes;
    for (int I = 0; I < Pie->Count(); ++I) {
        const TSeriesMarkPosition* P = Pie->Marks()->Positions()->Get(I);
        if (P == nullptr)
            continue;
        const TRect Box = MarkClearance::ScreenBox(&Chart, Pie, I);
        const std::string Which = "mark " + std::to_string(I) + " " + Text(Box);
        EXPECT_TRUE(Box.Left >= Seen.Left && Box.Top >= Seen.Top && Box.Right <= Seen.Right &&
                    Box.Bottom <= Seen.Bottom)
            << Which << " leaves the plot " << Text(Seen);
        EXPECT_FALSE(Meet(Box, Title)) << Which << " over the title " << Text(Title);
        EXPECT_FALSE(Meet(Box, Legend)) << Which << " over the legend " << Text(Legend);
        for (const TRect& Other : Boxes)
            EXPECT_FALSE(Meet(Box, Other)) << Which << " over another mark " << Text(Other);
        Boxes.push_back(Box);
        // Off every slice: a pixel in from the rim, where the outline's rounding cannot reach.
        int Covered = 0;
        TPoint First{};
        for (int Y = Box.Top; Y < Box.Bottom; ++Y)
            for (int X = Box.Left; X < Box.Right; ++X)
                if (OnPie(Chart, *Pie, X, Y, 1.5) && Covered++ == 0)
                    First = TPoint{X, Y};
        EXPECT_EQ(Covered, 0) << Which << " lies over the pie at " << First.X << "," << First.Y
                              << " and " << Covered - 1 << " more pixels";
        // The arrow: inside the plot, from its slice to its box.
        const int Z = Pie->Marks()->ZPosition();
        const TPoint From = Canvas->ProjectPoint(P->ArrowFrom.X, P->ArrowFrom.Y, Z);
        const TPoint To = Canvas->ProjectPoint(P->ArrowTo.X, P->ArrowTo.Y, Z);
        const std::string Arrow = Which + " arrow " + std::to_string(From.X) + "," +
                                  std::to_string(From.Y) + "-" + std::to_string(To.X) + "," +
                                  std::to_string(To.Y);
        const auto Within = [](const TRect& R, TPoint At, int Slack) {
            return At.X >= R.Left - Slack && At.X < R.Right + Slack && At.Y >= R.Top - Slack &&
                   At.Y < R.Bottom + Slack;
        };
        EXPECT_TRUE(Within(Seen, From, 0) && Within(Seen, To, 0))
            << Arrow << " leaves the plot " << Text(Seen);
        EXPECT_TRUE(Within(Box, To, 1)) << Arrow << " ends off its box";
        bool Near = false;
        for (int DY = -3; DY <= 3 && !Near; ++DY)
            for (int DX = -3; DX <= 3 && !Near; ++DX)
                Near = OnPie(Chart, *Pie, From.X + DX, From.Y + DY, 0);
        EXPECT_TRUE(Near) << Arrow << " starts away from the pie";
        EXPECT_FALSE(Within(Box, From, -1)) << Arrow << " starts under its own box";
        // Where the slice's rim is long enough to show its colour, the arrow starts by it or by
        // its outline. A 3-D slice is drawn as a polygon of at most 32 points on its rim, which
        // cuts the tip of a long, flat disc short by the chord's depth.
        const double Angle =
            2 * std::numbers::pi * Pie->YValues()->Value(I) / Pie->YValues()->TotalABS();
        const double Rim = Angle * std::min(Pie->RadiusX(), Pie->RadiusY());
        const int Points =
            static_cast<int>(std::min(30.0, std::nearbyint(Angle * 180 / std::numbers::pi / 10))) +
            2;
        const double Chord = C.In3D ? std::max(Pie->RadiusX(), Pie->RadiusY()) *
                                          (1 - std::cos(Angle / (Points - 1) / 2))
                                    : 0;
        if (Rim >= 8) {
            EXPECT_TRUE(ShowsNear(Raster, From, 4 + static_cast<int>(std::ceil(Chord)),
                                  {SliceColor(I), clBlack}))
                << Arrow << " starts off its slice";
        }
    }
    const bool Passed = ResultsSoFar() == Before;
    KeepPicture(Raster, "pie " + Describe(C), Passed);
    return Passed;
}

// Wide and short, tall and narrow: 12:1 to 20:1 each way.
const TSize Sizes[] = {{1200, 100}, {1500, 100}, {2000, 100}, {2400, 160},
                       {100, 1200}, {100, 1500}, {100, 2000}, {160, 2400}};
const int SliceCounts[] = {1, 2, 3, 5, 8, 13, 20, 30};
const int Lengths[] = {8, 20, 40};

TEST(PieMarkSweep, MarksKeepOffTheSlicesOfPiesOfEveryAspect)
{
    int Failed = 0, Turn = 0;
    for (const TSize Size : Sizes)
        for (const bool In3D : {true, false})
            for (const int Slices : SliceCounts)
                for (int Lines = 1; Lines <= 7; ++Lines) {
                    const TPieCase C{Size, In3D, Slices, Lines, Lengths[Turn++ % 3]};
                    if (!Check(C) && ++Failed >= 12)
                        return; // enough to go on
                }
}

} // namespace PieMarkSweepTest
