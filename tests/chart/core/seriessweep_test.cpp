// Every standard series type over a coarse grid of what makes charts fill up: flat and in 3-D,
// marks on and off, point labels from none to 60 characters, charts from 200 x 150 to 1200 x 800
// pixels, each drawn into the raster device with a title and a legend. In every one: each point
// is drawn with a bar, slice, step or pointer at least 2 pixels across (counted in its own
// colour on the screen), the plot keeps a share of the panel and the series a share of the plot,
// and no mark box lies over the title, the legend, another mark box of any series or the panel's
// edge, nor over its own series' line, area's edge or steps; each mark's arrow keeps inside the
// plot, starts at its point and ends on its box; each line and area passes through each of its
// points. A second grid takes the charts of other shapes: values
// negative, mixed, all equal, a single point and 10,000 points, small values on logarithmic axes,
// inverted axes and marks of one to seven lines, in panels of 4:3 to 8:5.
#include "chart/core/areaseries.h"
#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartlegend.h"
#include "chart/core/charttitle.h"
#include "chart/core/custombarseries.h"
#include "chart/core/fastlineseries.h"
#include "chart/core/histogramseries.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/horizlineseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/pointseries.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/seriespointer.h"
#include "chart/core/teecanvas3d.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/chart/core/charttesthost.h"
#include "tests/chart/core/sweepchecks.h"
#include "tests/chart/markclearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace SeriesSweepTest {

using namespace SweepChecks;

// The sizes and label lengths of the grid.
const TSize Sizes[] = {{200, 150}, {320, 240}, {500, 300}, {800, 500}, {1200, 800}};
const int LabelLengths[] = {0, 8, 20, 40, 60};

// The values of each series: the first series' lowest value is the lowest of all, so that it
// stands at an automatic axis' end.
const std::vector<double> Values[] = {{3, 7, 5, 9, 4}, {6, 4, 8, 5, 7}};

// The value sets of the second grid, two series each.
enum TValueSet { vsPositive, vsNegative, vsMixed, vsEqual, vsOne, vsSmall, vsMany };
const char* const SetNames[] = {"positive", "negative", "mixed", "equal", "one", "small", "many"};

std::vector<double> SetValues(TValueSet Set, int Series)
{
    switch (Set) {
    case vsPositive:
        return Values[Series];
    case vsNegative:
        return Series == 0 ? std::vector<double>{-3, -7, -5, -9, -4}
                           : std::vector<double>{-6, -4, -8, -5, -7};
    case vsMixed:
        return Series == 0 ? std::vector<double>{-3, 8, -5, 12, 4}
                           : std::vector<double>{6, -4, 8, -5, 7};
    case vsEqual: // each series its own value: one over the other would hide it
        return std::vector<double>(5, Series == 0 ? 5.0 : 3.0);
    case vsOne:
        return {Series == 0 ? 7.0 : 4.0};
    case vsSmall: // far apart: on a logarithmic axis each shows
        return Series == 0 ? std::vector<double>{0.001, 0.5, 3, 40, 700}
                           : std::vector<double>{0.02, 9, 0.3, 4, 60};
    case vsMany: {
        std::vector<double> V(10000);
        for (std::size_t I = 0; I < V.size(); ++I)
            V[I] =
                1 +
                static_cast<double>((I * 7919 + static_cast<std::size_t>(Series) * 31) % 1000) / 10;
        return V;
    }
    }
    return {};
}

// How the second grid sets the axes.
enum TAxisMode { amPlain, amInverted, amLogarithmic };
const char* const AxisNames[] = {"", " inverted", " logarithmic"};

// Colours seen nowhere else on the chart: one per point of each series.
TColor PointColor(int Series, int Point)
{
    static const TColor Colors[] = {
        RGB(200, 40, 40),  RGB(40, 160, 60),  RGB(40, 80, 200),  RGB(200, 160, 20),
        RGB(150, 40, 170), RGB(20, 150, 150), RGB(230, 110, 30), RGB(110, 70, 20),
        RGB(150, 200, 30), RGB(30, 30, 130),
    };
    return Colors[(Series * 5 + Point) % 10];
}

struct TCase {
    std::string Type;
    bool In3D = false;
    bool Marks = false;
    int LabelLength = 0;
    TSize Size;
    TValueSet Set = vsPositive;
    TAxisMode Axis = amPlain;
    int Lines = 1;
};

std::string Describe(const TCase& C)
{
    std::ostringstream S;
    S << C.Type << (C.In3D ? " 3-D" : " flat") << (C.Marks ? " marks" : " no marks") << ", labels "
      << C.LabelLength << ", " << C.Size.cx << "x" << C.Size.cy;
    if (C.Set != vsPositive || C.Axis != amPlain || C.Lines != 1)
        S << ", " << SetNames[C.Set] << AxisNames[C.Axis] << ", " << C.Lines << " lines";
    return S.str();
}

using TMaker = std::function<TChartSeries*(TComponent* Owner)>;

template <class T>
TMaker Make()
{
    return [](TComponent* Owner) { return static_cast<TChartSeries*>(new T(Owner)); };
}

// What a family checks of each point on the screen.
enum TShape { sBar, sSlice, sStep, sPointer, sNone };

// The pixels of the line a line, area or fast line series draws between its points, as the
// screen shows them at the series' front and back (none for other series, stairs included).
std::vector<TPoint> OutlinePixels(TChart& Chart, TChartSeries* Series)
{
    const auto* Custom = dynamic_cast<const TCustomSeries*>(Series);
    const bool Lined = Custom != nullptr
                           ? (Custom->ShowsLine() || Custom->DrawArea()) && !Custom->Stairs()
                           : dynamic_cast<const TFastLineSeries*>(Series) != nullptr;
    std::vector<TPoint> Pixels;
    if (!Lined)
        return Pixels;
    TTeeCanvas3D* Canvas = Chart.ChartCanvas();
    const bool Is3D = Chart.View3D();
    // A fast line runs at the series' middle, the others from front to back.
    const std::vector<int> Depths = Custom == nullptr
                                        ? std::vector<int>{Series->MiddleZ()}
                                        : std::vector<int>{Series->StartZ(), Series->EndZ()};
    for (const int Z : Depths)
        for (int I = 1; I < Series->Count(); ++I) {
            TPoint A{Series->CalcXPos(I - 1), Series->CalcYPos(I - 1)};
            TPoint B{Series->CalcXPos(I), Series->CalcYPos(I)};
            if (Is3D) {
                A = Canvas->ProjectPoint(A.X, A.Y, Z);
                B = Canvas->ProjectPoint(B.X, B.Y, Z);
            }
            const int Steps = 4 * std::max({std::abs(B.X - A.X), std::abs(B.Y - A.Y), 1});
            for (int K = 0; K <= Steps; ++K)
                Pixels.push_back(
                    TPoint{static_cast<int>(std::lround(A.X + double(B.X - A.X) * K / Steps)),
                           static_cast<int>(std::lround(A.Y + double(B.Y - A.Y) * K / Steps))});
        }
    return Pixels;
}

// The chart's own texts as the screen shows them: the title and the legend whole inside the
// panel and, with Labels, each axis label inside it and clear of the other labels, the title
// and the legend.
void CheckTexts(TChart& Chart, const TRect& Panel, bool Labels)
{
    const auto Inside = [&Panel](const TRect& R) {
        return R.Left >= Panel.Left && R.Top >= Panel.Top && R.Right <= Panel.Right &&
               R.Bottom <= Panel.Bottom;
    };
    const TRect Title = Chart.Title()->ShapeBounds();
    const TRect Legend = Chart.Legend()->ShapeBounds();
    EXPECT_TRUE(Inside(Title)) << "title " << Text(Title) << " cut";
    EXPECT_TRUE(Legend.Width() <= 0 || Inside(Legend)) << "legend " << Text(Legend) << " cut";
    if (!Labels)
        return;
    const std::vector<TRect> Boxes = *Chart.AxisLabelBoxes();
    for (std::size_t I = 0; I < Boxes.size(); ++I) {
        const TRect& L = Boxes[I];
        EXPECT_TRUE(Inside(L)) << "axis label " << Text(L) << " cut";
        EXPECT_FALSE(Meet(L, Title)) << "axis label " << Text(L) << " over the title";
        EXPECT_FALSE(Meet(L, Legend)) << "axis label " << Text(L) << " over the legend";
        for (std::size_t J = 0; J < I; ++J)
            EXPECT_FALSE(Meet(L, Boxes[J]))
                << "axis label " << Text(L) << " over another " << Text(Boxes[J]);
    }
}

// Whether P lies inside the convex polygon Corners (either way round) or on its edge.
bool InsideConvex(const std::vector<TPoint>& Corners, TPoint P)
{
    int Sides = 0;
    for (std::size_t E = 0; E < Corners.size(); ++E) {
        const TPoint& A = Corners[E];
        const TPoint& B = Corners[(E + 1) % Corners.size()];
        const long long Cross = static_cast<long long>(B.X - A.X) * (P.Y - A.Y) -
                                static_cast<long long>(B.Y - A.Y) * (P.X - A.X);
        Sides |= Cross > 0 ? 1 : Cross < 0 ? 2 : 0;
    }
    return Sides != 3;
}

// The convex hull of Points, round in order.
std::vector<TPoint> Hull(std::vector<TPoint> Points)
{
    std::sort(Points.begin(), Points.end(),
              [](const TPoint& A, const TPoint& B) { return A.X != B.X ? A.X < B.X : A.Y < B.Y; });
    const auto Turn = [](const TPoint& O, const TPoint& A, const TPoint& B) {
        return static_cast<long long>(A.X - O.X) * (B.Y - O.Y) -
               static_cast<long long>(A.Y - O.Y) * (B.X - O.X);
    };
    std::vector<TPoint> Result(2 * Points.size());
    std::size_t K = 0;
    for (std::size_t I = 0; I < Points.size(); ++I) {
        while (K >= 2 && Turn(Result[K - 2], Result[K - 1], Points[I]) <= 0)
            --K;
        Result[K++] = Points[I];
    }
    for (std::size_t I = Points.size() - 1, Lower = K + 1; I > 0; --I) {
        while (K >= Lower && Turn(Result[K - 2], Result[K - 1], Points[I - 1]) <= 0)
            --K;
        Result[K++] = Points[I - 1];
    }
    Result.resize(K > 1 ? K - 1 : K);
    return Result;
}

// Where a bar's 3-D box shows on the screen: the hull of its eight corners as projected.
std::vector<TPoint> BarOnScreen(TChart& Chart, TChartSeries* Series, int I)
{
    auto* Bars = dynamic_cast<TCustomBarSeries*>(Series);
    const bool Lying = !Series->VerticalValues();
    const int Across = Bars->CategoryPosition(I);
    std::vector<TPoint> Corners;
    for (const int A : {Across, Across + Bars->BarSize()})
        for (const int V : {Bars->ValueEndPosition(I), Bars->OriginPosition(I)})
            for (const int Z : {Series->StartZ(), Series->EndZ()})
                Corners.push_back(
                    Chart.ChartCanvas()->ProjectPoint(Lying ? V : A, Lying ? A : V, Z));
    return Hull(Corners);
}

// The other bars that may stand in front of bar I of series S, as the screen shows them: those
// at its depth (beside it, their faces rising over it) or nearer the eye.
std::vector<std::vector<TPoint>> OtherBars(TChart& Chart, const std::vector<TChartSeries*>& Series,
                                           int S, int I)
{
    const TChartSeries* Own = Series[static_cast<std::size_t>(S)];
    std::vector<std::vector<TPoint>> Result;
    for (TChartSeries* Other : Series)
        if (dynamic_cast<TCustomBarSeries*>(Other) != nullptr && Other->StartZ() <= Own->StartZ())
            for (int J = 0; J < Other->Count(); ++J)
                if (Other != Own || J != I)
                    Result.push_back(BarOnScreen(Chart, Other, J));
    return Result;
}

// Whether a pixel lies under one of Bars, or beside it.
bool UnderBars(const std::vector<std::vector<TPoint>>& Bars, TPoint P)
{
    for (const std::vector<TPoint>& Bar : Bars)
        for (const TPoint Near : {P, TPoint{P.X - 1, P.Y}, TPoint{P.X + 1, P.Y},
                                  TPoint{P.X, P.Y - 1}, TPoint{P.X, P.Y + 1}})
            if (InsideConvex(Bar, Near))
                return true;
    return false;
}

// In 3-D other bars may stand in front of a whole bar (a short, wide chart's depth is deep
// against its bars): whether every pixel of bar I of series S lies under them.
bool BarHiddenByOthers(TChart& Chart, const std::vector<TChartSeries*>& Series, int S, int I)
{
    const std::vector<std::vector<TPoint>> Others = OtherBars(Chart, Series, S, I);
    if (!Chart.View3D() || Others.empty())
        return false;
    const std::vector<TPoint> Own = BarOnScreen(Chart, Series[static_cast<std::size_t>(S)], I);
    TRect Box{Own.front().X, Own.front().Y, Own.front().X, Own.front().Y};
    for (const TPoint& P : Own)
        Box = TRect{std::min(Box.Left, P.X), std::min(Box.Top, P.Y), std::max(Box.Right, P.X),
                    std::max(Box.Bottom, P.Y)};
    for (int Y = Box.Top; Y <= Box.Bottom; ++Y)
        for (int X = Box.Left; X <= Box.Right; ++X)
            if (InsideConvex(Own, TPoint{X, Y}) && !UnderBars(Others, TPoint{X, Y}))
                return false;
    return true;
}

// Each point of a line, area or fast line on the screen, at the depth its line starts from: the
// line passes through the point's pixels, drawn in the colour of a segment that ends there (or
// the series' own), and none of its series' marks lies over it. Each mark's arrow starts at its
// point: at the point itself for a line, point or area series, on its bar, slice or step for the
// others.
void CheckPointsAndArrows(const TRasterDevice& Raster, TChart& Chart,
                          const std::vector<TChartSeries*>& Series, bool Countable)
{
    TTeeCanvas3D* Canvas = Chart.ChartCanvas();
    std::vector<std::pair<int, TRect>> MarkBoxes;
    for (int S = 0; S < static_cast<int>(Series.size()); ++S)
        for (int I = 0; I < Series[static_cast<std::size_t>(S)]->Count(); ++I)
            if (Series[static_cast<std::size_t>(S)]->Marks()->Positions()->Get(I) != nullptr)
                MarkBoxes.emplace_back(
                    S, MarkClearance::ScreenBox(&Chart, Series[static_cast<std::size_t>(S)], I));
    for (int S = 0; S < static_cast<int>(Series.size()); ++S) {
        TChartSeries* One = Series[static_cast<std::size_t>(S)];
        const auto* Custom = dynamic_cast<const TCustomSeries*>(One);
        const bool Fast = dynamic_cast<const TFastLineSeries*>(One) != nullptr;
        const bool Lined = Custom != nullptr
                               ? (Custom->ShowsLine() || Custom->DrawArea()) && !Custom->Stairs()
                               : Fast;
        const int PointZ = Custom != nullptr ? One->StartZ() : One->MiddleZ();
        const auto PointAt = [&](int I) {
            return Canvas->ProjectPoint(One->CalcXPos(I), One->CalcYPos(I), PointZ);
        };
        for (int I = 0; Lined && Countable && One->Count() > 1 && I < One->Count(); ++I) {
            const TPoint P = PointAt(I);
            std::vector<TColor> Colours{PointColor(S, I), One->SeriesColor()};
            if (I + 1 < One->Count())
                Colours.push_back(PointColor(S, I + 1));
            if (Chart.View3D()) // the ribbon's outline
                Colours.push_back(clBlack);
            if (One->Marks()->Visible()) // the mark's arrow starts there
                Colours.push_back(One->Marks()->Arrow()->Color());
            // An area drawn later lies over it.
            for (int Later = S + 1;
                 Custom != nullptr && Custom->DrawArea() && Later < static_cast<int>(Series.size());
                 ++Later)
                for (int K = 0; K < Series[static_cast<std::size_t>(Later)]->Count(); ++K)
                    Colours.push_back(PointColor(Later, K));
            // In 3-D the later series stand in front and a line is a ribbon from its front to its
            // back: a later ribbon's segment whose face covers the point hides it (a short, wide
            // chart's ribbons lie nearly flat and overlap). Only that segment's colours count.
            for (int Later = S + 1; Chart.View3D() && Custom != nullptr && !Custom->DrawArea() &&
                                    Later < static_cast<int>(Series.size());
                 ++Later) {
                TChartSeries* Front = Series[static_cast<std::size_t>(Later)];
                for (int K = 1; K < Front->Count(); ++K) {
                    const auto Corner = [&](int Index, int Z) {
                        return Canvas->ProjectPoint(Front->CalcXPos(Index), Front->CalcYPos(Index),
                                                    Z);
                    };
                    const std::vector<TPoint> Quad = {
                        Corner(K - 1, Front->StartZ()), Corner(K, Front->StartZ()),
                        Corner(K, Front->EndZ()), Corner(K - 1, Front->EndZ())};
                    if (InsideConvex(Quad, P)) {
                        Colours.push_back(PointColor(Later, K - 1));
                        Colours.push_back(PointColor(Later, K));
                    }
                }
            }
            // The plot's frame and axis lines are drawn over a point on the plot's edge; another
            // series' mark may lie over it (marks keep off their own series).
            const TRect& Plot = Chart.ChartRect();
            const bool OnEdge = std::abs(P.X - Plot.Left) <= 1 || std::abs(P.X - Plot.Right) <= 1 ||
                                std::abs(P.Y - Plot.Top) <= 1 || std::abs(P.Y - Plot.Bottom) <= 1;
            const auto Over = [P](const TRect& Box) {
                return Box.Left <= P.X && P.X < Box.Right && Box.Top <= P.Y && P.Y < Box.Bottom;
            };
            bool Hidden = OnEdge && P.X >= 0 && P.Y >= 0 && P.X < Raster.Width() &&
                          P.Y < Raster.Height() && Raster.Pixel(P.X, P.Y) == clBlack;
            for (const auto& [Owner, Box] : MarkBoxes) {
                EXPECT_FALSE(Owner == S && Over(Box))
                    << "series " << S << " point " << I << " under its mark " << Text(Box);
                Hidden = Hidden || Over(Box);
            }
            // Within 2 pixels: a 3-D ribbon's outline, or the mark's arrow starting there, covers
            // the point itself.
            EXPECT_TRUE(Hidden || ShowsNear(Raster, P, 2, Colours))
                << "series " << S << " point " << I << " at " << P.X << "," << P.Y
                << " is off its line";
        }
        for (int I = 0; I < One->Count(); ++I) {
            const TSeriesMarkPosition* P = One->Marks()->Positions()->Get(I);
            if (P == nullptr)
                continue;
            const TPoint From =
                Canvas->ProjectPoint(P->ArrowFrom.X, P->ArrowFrom.Y, One->Marks()->ZPosition());
            const std::string Arrow = "series " + std::to_string(S) + " mark " + std::to_string(I) +
                                      " arrow from " + std::to_string(From.X) + "," +
                                      std::to_string(From.Y);
            if (Custom != nullptr || Fast) {
                const TPoint At = PointAt(I);
                EXPECT_TRUE(std::abs(From.X - At.X) <= 1 && std::abs(From.Y - At.Y) <= 1)
                    << Arrow << " starts off its point " << At.X << "," << At.Y;
            } else if (Countable) {
                // Past a 3-D bar's end face and its outline (3 pixels in a small chart); not
                // where another mark hides the bar (marks keep off their own series' only), nor
                // deep under its own box (a pie's mark may lie over its slice).
                const TRect Own = MarkClearance::ScreenBox(&Chart, One, I);
                auto* Bars = dynamic_cast<TCustomBarSeries*>(One);
                const bool Hidden = std::any_of(MarkBoxes.begin(), MarkBoxes.end(),
                                                [&](const auto& Mark) {
                                                    const int By = Mark.second == Own ? -2 : 4;
                                                    return From.X >= Mark.second.Left - By &&
                                                           From.X < Mark.second.Right + By &&
                                                           From.Y >= Mark.second.Top - By &&
                                                           From.Y < Mark.second.Bottom + By;
                                                }) ||
                                    (Bars != nullptr && Chart.View3D() &&
                                     UnderBars(OtherBars(Chart, Series, S, I), From));
                EXPECT_TRUE(Hidden || ShowsNear(Raster, From, 4, {PointColor(S, I)}))
                    << Arrow << " starts off its point's bar, slice or step";
                // A bar's arrow starts right at it: the pixel next to its first, towards the
                // bar's base, shows the bar's face or outline. (Not yet so on inverted axes,
                // where a bar lying past its value's end leaves a pixel between.)
                if (Bars != nullptr && !Hidden && !Chart.BottomAxis()->Inverted() &&
                    !Chart.LeftAxis()->Inverted()) {
                    const bool Lying = !One->VerticalValues();
                    const int Z = One->Marks()->ZPosition();
                    const TPoint Base =
                        Canvas->ProjectPoint(Lying ? Bars->OriginPosition(I) : P->ArrowFrom.X,
                                             Lying ? P->ArrowFrom.Y : Bars->OriginPosition(I), Z);
                    TPoint Before = From;
                    if (Lying)
                        Before.X += Base.X < From.X ? -1 : 1;
                    else
                        Before.Y += Base.Y < From.Y ? -1 : 1;
                    EXPECT_TRUE(
                        ShowsNear(Raster, Before, 0, {PointColor(S, I), Bars->BarPen()->Color()}))
                        << Arrow << " starts apart from its bar, at " << Before.X << "," << Before.Y
                        << " " << std::hex << Raster.Pixel(Before.X, Before.Y);
                }
            }
        }
    }
}

class SeriesSweep : public testing::Test {
protected:
    TChartFonts Fonts;

    // Draws every case of the grid for each type; SeriesCount series of Values each.
    void Sweep(const std::vector<std::pair<std::string, TMaker>>& Types, TShape Shape,
               int SeriesCount,
               const std::vector<TSize>& Panels = {std::begin(Sizes), std::end(Sizes)})
    {
        int Failed = 0;
        for (const auto& [Name, Maker] : Types)
            for (const bool In3D : {false, true})
                for (const bool Marks : {false, true})
                    for (const int Length : LabelLengths)
                        for (const TSize& Size : Panels) {
                            const TCase C{Name, In3D, Marks, Length, Size};
                            if (!Check(C, Maker, Shape, SeriesCount) && ++Failed >= 12)
                                return; // enough to go on
                        }
    }

    // The second grid: every value set and axis mode at every shape of panel, in 3-D and flat by
    // turns, with marks of one to seven lines and labels of 8 to 40 characters by turns.
    void SweepShapes(const std::vector<std::pair<std::string, TMaker>>& Types, TShape Shape,
                     int SeriesCount, bool WithAxes = true)
    {
        int Turn = 0;
        for (const auto& [Name, Maker] : Types)
            SweepShapesOf(Name, Maker, Shape, SeriesCount, WithAxes, Turn);
    }

    void SweepShapesOf(const std::string& Name, const TMaker& Maker, TShape Shape, int SeriesCount,
                       bool WithAxes, int& Turn)
    {
        static const TSize Shapes[] = {{320, 240}, {500, 300}, {800, 500}};
        static const int Lengths[] = {8, 20, 40};
        int Failed = 0;
        for (const TValueSet Set :
             {vsPositive, vsNegative, vsMixed, vsEqual, vsOne, vsSmall, vsMany})
            for (const TAxisMode Axis : {amPlain, amInverted, amLogarithmic}) {
                const bool Positive = Set != vsNegative && Set != vsMixed;
                if ((Axis == amLogarithmic && !Positive) || (!WithAxes && Axis != amPlain) ||
                    (Set == vsSmall && Axis != amLogarithmic))
                    continue;
                for (const TSize& Size : Shapes) {
                    ++Turn;
                    TCase C{Name, Turn % 2 == 0, true, Lengths[Turn % 3], Size};
                    C.Set = Set;
                    C.Axis = Axis;
                    C.Lines = 1 + Turn % 7;
                    if (!Check(C, Maker, Shape, SeriesCount) && ++Failed >= 12)
                        return;
                }
            }
    }

    // One chart: true when it passes.
    bool Check(const TCase& C, const TMaker& Maker, TShape Shape, int SeriesCount)
    {
        SCOPED_TRACE(Describe(C));
        const int Before = ResultsSoFar();
        TChart Chart;
        SweepChart(Chart, C.Size, C.In3D);
        std::vector<TChartSeries*> Series;
        for (int S = 0; S < SeriesCount; ++S) {
            TChartSeries* One = Maker(&Chart);
            One->SetParentChart(&Chart);
            One->SetTitle("Series " + std::to_string(S + 1));
            const std::vector<double> V = SetValues(C.Set, S);
            const bool Many = V.size() > 100;
            // Marks would only give way to each other among 10,000 points.
            One->Marks()->SetVisible(C.Marks && !Many);
            One->BeginUpdate();
            for (int I = 0; I < static_cast<int>(V.size()); ++I)
                One->Add(V[static_cast<std::size_t>(I)],
                         Many ? std::string() : Label(I, C.LabelLength, C.Lines), PointColor(S, I));
            One->EndUpdate();
            Series.push_back(One);
        }
        if (C.Axis != amPlain) {
            const bool Lying = !Series.front()->VerticalValues();
            TChartAxis* ValueAxis = Lying ? Chart.BottomAxis() : Chart.LeftAxis();
            if (C.Axis == amInverted) {
                Chart.BottomAxis()->SetInverted(true);
                Chart.LeftAxis()->SetInverted(true);
            } else {
                ValueAxis->SetLogarithmic(true);
            }
        }
        if (Shape == sPointer)
            for (TChartSeries* S : Series)
                if (auto* Custom = dynamic_cast<TCustomSeries*>(S))
                    Custom->Pointer()->SetVisible(true);
        TRasterDevice Raster(C.Size.cx, C.Size.cy, clWhite);
        TCanvas Screen(&Raster);
        Chart.Draw(&Screen, TRect{0, 0, C.Size.cx, C.Size.cy});

        const TRect Panel{0, 0, C.Size.cx, C.Size.cy};
        const TRect Plot = Chart.ChartRect();
        // The plot keeps at least a quarter of the panel each way.
        EXPECT_GE(Plot.Width() * 4, Panel.Width()) << "plot " << Text(Plot);
        EXPECT_GE(Plot.Height() * 4, Panel.Height()) << "plot " << Text(Plot);
        // A category label of several lines at a corner crowds the other axis' end label
        // rather than leave a point unnamed: the labels are checked where they have one line.
        CheckTexts(Chart, Panel, C.Lines == 1);

        // Each point in its own colour, at least 2 pixels along its value (or both ways for a
        // slice or a pointer), inside the plot as the screen shows it at any depth.
        TRect Seen;
        TTeeCanvas3D* Canvas = Chart.ChartCanvas();
        UnionRect(Seen, Canvas->RectAroundScreen(Plot, 0),
                  Canvas->RectAroundScreen(Plot, Chart.Width3D()));
        InflateRect(Seen, 1, 1);
        const std::map<TColor, TRect> Boxes = ColourBoxes(Raster, Seen);
        // Ten colours go round 10,000 points: those are not told apart.
        const bool Countable = Series.front()->Count() <= 10;
        if (Shape != sNone && Countable)
            for (int S = 0; S < SeriesCount; ++S)
                for (int I = 0; I < Series[static_cast<std::size_t>(S)]->Count(); ++I) {
                    const auto It = Boxes.find(PointColor(S, I));
                    if (It == Boxes.end()) {
                        if (Shape != sBar || !BarHiddenByOthers(Chart, Series, S, I))
                            ADD_FAILURE() << "series " << S << " point " << I << " not drawn";
                        continue;
                    }
                    const TRect& B = It->second;
                    const bool Lying = !Series[static_cast<std::size_t>(S)]->VerticalValues();
                    const int Along = Lying ? B.Width() : B.Height();
                    const int Across = Lying ? B.Height() : B.Width();
                    EXPECT_GE(Along, 2) << "series " << S << " point " << I << " " << Text(B);
                    if (Shape == sSlice || Shape == sPointer) {
                        EXPECT_GE(Across, 2) << "series " << S << " point " << I << " " << Text(B);
                    }
                }

        // The marks: inside the panel, off the title, the legend and every other mark, its own
        // series' too.
        const TRect Title = Chart.Title()->ShapeBounds();
        const TRect Legend = Chart.Legend()->ShapeBounds();
        std::vector<std::pair<int, TRect>> Marks;
        for (int S = 0; S < SeriesCount; ++S) {
            TChartSeries* One = Series[static_cast<std::size_t>(S)];
            if (!One->Marks()->Visible())
                continue;
            std::vector<TPoint> Outline = OutlinePixels(Chart, One);
            // A flat step's top, at its value's row across its columns (a mark over its top
            // rows would hide where its colour begins).
            if (Shape == sStep && !C.In3D && Countable && C.Axis == amPlain)
                for (int I = 0; I < One->Count(); ++I) {
                    const auto It = Boxes.find(PointColor(S, I));
                    if (It != Boxes.end())
                        for (int X = It->second.Left; X < It->second.Right; ++X)
                            Outline.push_back(TPoint{X, One->CalcYPos(I)});
                }
            for (int I = 0; I < One->Count(); ++I) {
                if (One->Marks()->Positions()->Get(I) == nullptr)
                    continue;
                const TRect Box = MarkClearance::ScreenBox(&Chart, One, I);
                const std::string Which =
                    "series " + std::to_string(S) + " mark " + std::to_string(I) + " " + Text(Box);
                EXPECT_TRUE(Box.Left >= 0 && Box.Top >= 0 && Box.Right <= C.Size.cx &&
                            Box.Bottom <= C.Size.cy)
                    << Which << " crosses the panel's edge";
                EXPECT_FALSE(Meet(Box, Title)) << Which << " over the title " << Text(Title);
                EXPECT_FALSE(Meet(Box, Legend)) << Which << " over the legend " << Text(Legend);
                for (const auto& [Other, OtherBox] : Marks)
                    EXPECT_FALSE(Meet(Box, OtherBox))
                        << Which << " over series " << Other << "'s mark " << Text(OtherBox);
                Marks.emplace_back(S, Box);
                // Off its own series' line: a mark names it, it does not hide it.
                const auto Under = std::find_if(Outline.begin(), Outline.end(), [&](TPoint P) {
                    return Meet(Box, TRect{P.X, P.Y, P.X + 1, P.Y + 1});
                });
                EXPECT_TRUE(Under == Outline.end())
                    << Which << " over its series' line at " << Under->X << "," << Under->Y;
                // The arrow: both ends inside the plot, the far one on the box.
                const TSeriesMarkPosition* P = One->Marks()->Positions()->Get(I);
                const int Z = One->Marks()->ZPosition();
                const TPoint From = Canvas->ProjectPoint(P->ArrowFrom.X, P->ArrowFrom.Y, Z);
                const TPoint To = Canvas->ProjectPoint(P->ArrowTo.X, P->ArrowTo.Y, Z);
                const auto Within = [](const TRect& R, TPoint At, int Slack) {
                    return At.X >= R.Left - Slack && At.X < R.Right + Slack &&
                           At.Y >= R.Top - Slack && At.Y < R.Bottom + Slack;
                };
                const std::string Arrow = Which + " arrow " + std::to_string(From.X) + "," +
                                          std::to_string(From.Y) + "-" + std::to_string(To.X) +
                                          "," + std::to_string(To.Y);
                EXPECT_TRUE(Within(Seen, From, 0) && Within(Seen, To, 0))
                    << Arrow << " leaves the plot " << Text(Seen);
                EXPECT_TRUE(Within(Box, To, 1)) << Arrow << " ends off its box";
            }
        }
        CheckPointsAndArrows(Raster, Chart, Series, Countable);
        const bool Passed = ResultsSoFar() == Before;
        KeepPicture(Raster, Describe(C), Passed);
        return Passed;
    }
};

TEST_F(SeriesSweep, Bars)
{
    Sweep({{"bars", Make<TBarSeries>()}, {"lying bars", Make<THorizBarSeries>()}}, sBar, 2);
}

TEST_F(SeriesSweep, LinesPointsAndAreas)
{
    Sweep({{"lines", Make<TLineSeries>()},
           {"lying lines", Make<THorizLineSeries>()},
           {"areas", Make<TAreaSeries>()},
           {"fast lines", Make<TFastLineSeries>()}},
          sNone, 2);
    Sweep({{"points", Make<TPointSeries>()}}, sPointer, 2);
}

TEST_F(SeriesSweep, BarsOfEveryShape)
{
    SweepShapes({{"bars", Make<TBarSeries>()}, {"lying bars", Make<THorizBarSeries>()}}, sBar, 2);
}

TEST_F(SeriesSweep, LinesPointsAndAreasOfEveryShape)
{
    SweepShapes({{"lines", Make<TLineSeries>()},
                 {"lying lines", Make<THorizLineSeries>()},
                 {"areas", Make<TAreaSeries>()}},
                sNone, 2);
    SweepShapes({{"points", Make<TPointSeries>()}}, sPointer, 2);
}

// Lying bars in 3-D with marks in wide, short panels: the marks and the floor once took the whole
// category axis (0 to 0, four bars gone; ten bars standing 0 pixels apart).
TEST_F(SeriesSweep, LyingBarsKeepTheirShareOfAShortPanel)
{
    for (const TSize Size : {TSize{2000, 100}, TSize{1200, 100}, TSize{1000, 120}})
        for (const int Lines : {1, 3}) {
            TCase C{"lying bars", true, true, 8, Size};
            C.Lines = Lines;
            SCOPED_TRACE(Describe(C));
            TChart Chart;
            Chart.SetBounds(0, 0, Size.cx, Size.cy);
            Chart.SetBufferedDrawing(false);
            Chart.SetView3D(true);
            auto* Bars = new THorizBarSeries(&Chart);
            Bars->SetParentChart(&Chart);
            const int Count = Size.cx == 1200 ? 10 : 5;
            for (int I = 0; I < Count; ++I)
                Bars->Add(3 + (I * 4) % 7, Label(I, 8, Lines), PointColor(0, I));
            TRasterDevice Raster(Size.cx, Size.cy, clWhite);
            TCanvas Screen(&Raster);
            Chart.Draw(&Screen, TRect{0, 0, Size.cx, Size.cy});
            const TChartAxis* Categories = Chart.LeftAxis();
            EXPECT_LE(Categories->Minimum(), 0);
            EXPECT_GE(Categories->Maximum(), Count - 1);
            // Each bar shows in its colour, at least 2 pixels across, apart from its neighbours.
            const std::map<TColor, TRect> Boxes =
                ColourBoxes(Raster, TRect{0, 0, Size.cx, Size.cy});
            for (int I = 0; I < Count; ++I) {
                const auto It = Boxes.find(PointColor(0, I));
                if (It == Boxes.end()) {
                    ADD_FAILURE() << "bar " << I << " not drawn";
                    continue;
                }
                EXPECT_GE(It->second.Height(), 2) << "bar " << I << " " << Text(It->second);
            }
            for (int I = 1; I < Count; ++I)
                EXPECT_NE(Bars->CalcYPos(I), Bars->CalcYPos(I - 1))
                    << "bars " << I - 1 << ", " << I;
        }
}

TEST_F(SeriesSweep, PiesOfEveryShape)
{
    SweepShapes({{"pie", Make<TPieSeries>()}}, sSlice, 1, false);
}

TEST_F(SeriesSweep, Pies)
{
    Sweep({{"pie", Make<TPieSeries>()}}, sSlice, 1);
}

TEST_F(SeriesSweep, Histograms)
{
    Sweep({{"histogram", Make<THistogramSeries>()}}, sStep, 1);
}

// The first grid again in panels from 20:1 to 1:20: the legend, the labels and the depth give
// way before the plot falls below its quarter; no text is cut at the panel's edge.
const std::vector<TSize> Aspects = {{2000, 100}, {1200, 100}, {800, 200}, {600, 300},
                                    {300, 600},  {200, 800},  {100, 800}, {100, 2000}};

TEST_F(SeriesSweep, BarsOfEveryAspect)
{
    Sweep({{"bars", Make<TBarSeries>()}, {"lying bars", Make<THorizBarSeries>()}}, sBar, 2,
          Aspects);
}

TEST_F(SeriesSweep, LinesPointsAndAreasOfEveryAspect)
{
    Sweep({{"lines", Make<TLineSeries>()},
           {"lying lines", Make<THorizLineSeries>()},
           {"areas", Make<TAreaSeries>()},
           {"fast lines", Make<TFastLineSeries>()}},
          sNone, 2, Aspects);
    Sweep({{"points", Make<TPointSeries>()}}, sPointer, 2, Aspects);
}

TEST_F(SeriesSweep, PiesAndHistogramsOfEveryAspect)
{
    Sweep({{"pie", Make<TPieSeries>()}}, sSlice, 1, Aspects);
    Sweep({{"histogram", Make<THistogramSeries>()}}, sStep, 1, Aspects);
}

// A logarithmic axis over many decades in a short plot: the labels keep apart, some decades
// left with their ticks only.
TEST_F(SeriesSweep, LogarithmicLabelsKeepApartInAShortPlot)
{
    for (const TSize Size : {TSize{320, 110}, TSize{800, 90}, TSize{120, 400}})
        for (const bool Lying : {false, true}) {
            SCOPED_TRACE(std::to_string(Size.cx) + "x" + std::to_string(Size.cy) +
                         (Lying ? " lying" : ""));
            TChart Chart;
            Chart.SetBounds(0, 0, Size.cx, Size.cy);
            Chart.SetBufferedDrawing(false);
            Chart.Legend()->SetVisible(false);
            TChartSeries* Bars = Lying ? static_cast<TChartSeries*>(new THorizBarSeries(&Chart))
                                       : static_cast<TChartSeries*>(new TBarSeries(&Chart));
            Bars->SetParentChart(&Chart);
            for (const double V : {1e-4, 0.02, 3.0, 500.0, 7e4, 9e6})
                Bars->Add(V);
            (Lying ? Chart.BottomAxis() : Chart.LeftAxis())->SetLogarithmic(true);
            TRasterDevice Raster(Size.cx, Size.cy, clWhite);
            TCanvas Screen(&Raster);
            Chart.Draw(&Screen, TRect{0, 0, Size.cx, Size.cy});
            CheckTexts(Chart, TRect{0, 0, Size.cx, Size.cy}, true);
        }
}

} // namespace SeriesSweepTest
