/*
 * Draws a line, point or area series one value at a time. DrawValue is called for each index and
 * keeps the previous drawn point's position, base line and colour in FPrevX, FPrevY, FPrevBasePos
 * and FPrevColor. DrawSegment then joins that point to the current one through the 3-D ribbon,
 * area, 2-D line and outline steps, and paints the pointers over the result. Stacking adds up
 * earlier related series through StackBelow, and that sum feeds PointScreenY, BaseLinePos and the
 * axis extremes. HitTestPoint reuses FPrevX and FPrevY while it walks the visible points, so it
 * overwrites the drawing state.
 */
#include "chart/core/customseries.h"

#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartsolids.h"
#include "chart/core/linegeometry.h"
#include "chart/core/markplacement.h"
#include "chart/core/seriesgroup.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/teehittest.h"
#include "chart/core/teemath.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

#include <algorithm>
#include <cmath>

TCustomLineSeries::TCustomLineSeries(TComponent* AOwner) : TChartSeries(AOwner) {}

TCustomSeries::TCustomSeries(TComponent* AOwner)
    : TCustomLineSeries(AOwner), FAreaChartBrush(std::make_unique<TChartBrush>()),
      FAreaLinesPen(std::make_unique<TChartPen>()), FPointer(std::make_unique<TSeriesPointer>(this))
{
    // Registration runs once behind a static guard, so calling it from each constructor has the
    // properties published before any instance is used.
    PublishCustomSeries();
    // Any change to the area brush or area lines pen repaints the chart.
    auto Repaint = [this](TObject*) { RepaintChart(); };
    FAreaChartBrush->OnChange = Repaint;
    FAreaLinesPen->OnChange = Repaint;
    SetDrawOnePastEdge(true);
}

TCustomSeries::~TCustomSeries() = default;

void TCustomSeries::Assign(const TPersistent* Source)
{
    // Own fields are copied only when Source is a TCustomSeries, but the base Assign runs in every
    // case. The owned brush, pen and pointer are assigned into rather than replaced, so the
    // objects they point to stay the same.
    if (auto Other = dynamic_cast<const TCustomSeries*>(Source)) {
        FClickableLine = Other->FClickableLine;
        FAreaChartBrush->Assign(Other->FAreaChartBrush.get());
        FAreaColor = Other->FAreaColor;
        FAreaLinesPen->Assign(Other->FAreaLinesPen.get());
        FSegmentPointColor = Other->FSegmentPointColor;
        FDark3D = Other->FDark3D;
        FDrawArea = Other->FDrawArea;
        FShowsLine = Other->FShowsLine;
        FInvertedStairs = Other->FInvertedStairs;
        FLineHeight = Other->FLineHeight;
        FPointer->Assign(Other->FPointer.get());
        FStacked = Other->FStacked;
        FStairs = Other->FStairs;
    }
    TCustomLineSeries::Assign(Source);
}

void TCustomSeries::SetParentChart(TChartElementParent* Value)
{
    TCustomLineSeries::SetParentChart(Value);
    // A null parent is passed only to the base, and the pointer keeps whatever parent it had
    // before.
    if (Value != nullptr)
        FPointer->SetParentChart(Value);
}

void TCustomSeries::SetStacked(TCustomSeriesStack Value)
{
    // An unchanged value returns early and does not repaint.
    if (FStacked == Value)
        return;
    FStacked = Value;
    // The field is written directly instead of through SetStacked. This avoids recursion and a
    // repaint per series. This series is also in the list and gets the same value.
    if (TCustomAxisPanel* Chart = ParentChart())
        for (int i = 0; i < Chart->SeriesCount(); ++i)
            if (auto* S = dynamic_cast<TCustomSeries*>(Chart->Series(i));
                S != nullptr && InheritsFrom(S->ClassType()))
                S->FStacked = Value;
    RepaintChart();
}

// Margins and depth

TSize TCustomSeries::LargestMarkBox()
{
    TCustomAxisPanel* Chart = ParentChart();
    // The empty size returned here is what callers test with cx or cy > 0 to skip reserving room
    // for marks.
    if (Count() == 0 || !Marks()->Visible() || !MarksStandOverPoints() || Chart == nullptr ||
        Chart->ChartCanvas() == nullptr)
        return TSize{};
    // The font is assigned first so the boxes are measured in the marks' font.
    AssignMarksFont();
    return MaxMarkBoxSize();
}

void TCustomSeries::GetHorizMargins(int& Left, int& Right)
{
    TCustomLineSeries::GetHorizMargins(Left, Right);
    FPointer->HorizMargins(Left, Right);
    // With stairs and a visible line, each side keeps at least the line pen's width.
    if (FStairs && FShowsLine) {
        Left = std::max(Left, LinePen()->Width());
        Right = std::max(Right, LinePen()->Width());
    }
    // A mark is centred over its point: the first and last ones keep inside the plot, clear of
    // its edges, its shadow included. The points keep half the axis; wider marks give way.
    const TSize Box = LargestMarkBox();
    // Example: Box.cx = 41, Clear = 3, Shadow = 2, axis of 400 px gives Most = 100. Left becomes
    // 20 + 3 + 0 = 23 and Right becomes 21 + 3 + 2 = 26, because an odd width and a positive
    // shadow both go to the right. A negative shadow goes to the left instead.
    if (Box.cx <= 0 || HorizAxisObject() == nullptr)
        return;
    const int Clear = PlotEdgeClearance(ParentChart()->ShownScale());
    const int Shadow = Marks()->ShadowOffset();
    const int Most = HorizAxisObject()->SizePixels() / 4;
    Left = std::max(Left, std::min(Most, Box.cx / 2 + Clear + std::max(0, -Shadow)));
    Right = std::max(Right, std::min(Most, Box.cx - Box.cx / 2 + Clear + std::max(0, Shadow)));
}

void TCustomSeries::GetVertMargins(int& Top, int& Bottom)
{
    TCustomLineSeries::GetVertMargins(Top, Bottom);
    FPointer->VertMargins(Top, Bottom);
    if (FStairs && FShowsLine) {
        Top = std::max(Top, LinePen()->Width());
        // The bottom keeps one pixel more than the top.
        Bottom = std::max(Bottom, LinePen()->Width() + 1);
    }
    // Without an area, a line height draws a band hanging FLineHeight pixels below each point, so
    // the bottom must hold it.
    if (FLineHeight > 0 && !FDrawArea)
        Bottom = std::max(Bottom, FLineHeight);
    if (!Marks()->Visible())
        return;
    // The mark stands its arrow's length above the point: room for the arrow and the box above
    // the highest point, clear of the plot's edge. The points keep half the axis.
    int Room = Marks()->ArrowLength() + MarkLiftOverPointer();
    const TSize Box = LargestMarkBox();
    if (Box.cy > 0 && VertAxisObject() != nullptr) {
        const int Clear = PlotEdgeClearance(ParentChart()->ShownScale());
        // Example: Room 8, Box.cy 15, Clear 3 and shadow 2 give 8 + 14 + 3 + 0 = 25, capped at
        // half the vertical axis. Only a negative shadow adds to the top.
        Room = std::min(VertAxisObject()->SizePixels() / 2,
                        Room + Box.cy - 1 + Clear + std::max(0, -Marks()->ShadowOffset()));
    }
    Top = std::max(Top, Room);
}

void TCustomSeries::AssignDepthOrder()
{
    TCustomAxisPanel* Chart = ParentChart();
    // Stacked series all take the chart's current largest depth order, so they share one depth.
    // Unstacked series, or a chart without a chart object or a negative order, fall back to the
    // base.
    if (Chart == nullptr || FStacked == cssNone || Chart->MaxDepthOrder() < 0) {
        TCustomLineSeries::AssignDepthOrder();
        return;
    }
    SetDepthOrder(Chart->MaxDepthOrder());
}

// Stacking

double TCustomSeries::StackBelow(int ValueIndex, bool SumAll) const
{
    // Without a chart there is nothing below, so the sum is 0.
    const TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr)
        return 0;
    std::vector<double> Values;
    for (int i = 0; i < Chart->SeriesCount(); ++i) {
        TChartSeries* S = Chart->Series(i);
        // Series are walked in chart order. Without SumAll the walk stops at this series, so only
        // the ones before it count. With SumAll every related series counts, this one included.
        if (S == this && !SumAll)
            break;
        // Only active, related series that have a point at ValueIndex take part.
        if (S->Active() && SeriesRelated(S, this) && S->Count() > ValueIndex)
            Values.push_back(S->GetStackingValue(ValueIndex));
    }
    return StackPositiveSum(Values);
}

double TCustomSeries::StackedValue(int ValueIndex, double Value, bool& Zero) const
{
    // For 100% stacking the sum over all related series is the total that the value is scaled
    // against.
    const bool Percent = FStacked == cssStack100;
    const double Total = Percent ? StackBelow(ValueIndex, true) : 0;
    return LineStackValue(StackBelow(ValueIndex, false), Value, Percent, Total, Zero);
}

int TCustomSeries::PointScreenY(int ValueIndex)
{
    // cssNone and cssOverlap use the plain position.
    if (FStacked != cssStack && FStacked != cssStack100)
        return TCustomLineSeries::PointScreenY(ValueIndex);
    bool Zero = false;
    const double V = StackedValue(ValueIndex, YValues()->Value(ValueIndex), Zero);
    // When LineStackValue sets Zero, the pixel is 0.
    if (Zero)
        return 0;
    int Pixel = CalcYPosValue(V);
    // Plain stacking is clamped so the pixel never exceeds the vertical axis' end pixel. 100%
    // stacking is not clamped.
    if (FStacked == cssStack && VertAxisObject() != nullptr)
        Pixel = std::min(Pixel, VertAxisObject()->EndPixel());
    return Pixel;
}

int TCustomSeries::BaseLinePos(int ValueIndex)
{
    // A stacked base is the stacked value of 0 at this index, so the area starts on top of the
    // series below it.
    if (FStacked == cssStack || FStacked == cssStack100) {
        bool Zero = false;
        const double V = StackedValue(ValueIndex, 0, Zero);
        return Zero ? 0 : CalcYPosValue(V);
    }
    // Unstacked areas reach down to the axis end pixel, or 0 without an axis.
    return VertAxisObject() != nullptr ? VertAxisObject()->EndPixel() : 0;
}

double TCustomSeries::HighestY() const
{
    // 100% stacking always spans 0 to 100, whatever the data.
    if (FStacked == cssStack100)
        return 100;
    double Result = TCustomLineSeries::HighestY();
    // Each point's top is the sum below it plus its own value. Example: 3 below and 5 of its own
    // give 8. Each point walks every series once.
    if (FStacked == cssStack)
        for (int i = 0; i < Count(); ++i)
            Result = std::max(Result, StackBelow(i, false) + YValues()->Value(i));
    return Result;
}

double TCustomSeries::LowestY() const
{
    if (FStacked == cssStack100)
        return 0;
    return TCustomLineSeries::LowestY();
}

// Drawing

TColor TCustomSeries::AreaColorFor(TColor Color) const
{
    // The point's colour is used when the area colour is the series-colour sentinel or each point
    // has its own colour. Otherwise the fixed area colour is used.
    return FAreaColor == clTeeSeriesColor || ColorEachPoint() ? Color : FAreaColor;
}

bool TCustomSeries::PointInPointer(int ValueIndex, int PointX, int PointY, int X, int Y)
{
    (void)ValueIndex;
    // The comparisons are strict: with HorizSize 4, a hit needs |X - PointX| of 3 or less.
    // ValueIndex is unused here and only passed along for overrides.
    return std::abs(X - PointX) < FPointer->HorizSize() &&
           std::abs(Y - PointY) < FPointer->VertSize();
}

void TCustomSeries::PaintPointer(int X, int Y, int ValueIndex, TColor Color)
{
    // The parent chart and its canvas are used without a null check.
    TCustomAxisPanel* Chart = ParentChart();
    TTeeCanvas3D* C = Chart->ChartCanvas();
    FPointer->ApplyPenAndBrush(C, Color);
    // A handler can choose the pointer style for each point.
    const TSeriesPointerStyle Style =
        OnGetPointerStyle ? OnGetPointerStyle(this, ValueIndex) : FPointer->Style();
    FPointer->DrawMarkShape(C, Chart->View3D(), Style, Color, FPointer->VertSize(),
                            FPointer->HorizSize(), X, Y, StartZ(), EndZ());
    // Marks of other series drawn later keep off the pointer.
    TRect Box{X - FPointer->HorizSize(), Y - FPointer->VertSize(), X + FPointer->HorizSize() + 1,
              Y + FPointer->VertSize() + 1};
    if (Chart->View3D())
        UnionRect(Box, C->RectAroundScreen(Box, StartZ()), C->RectAroundScreen(Box, EndZ()));
    Chart->NotePointBox(Box);
}

void TCustomSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* Chart = ParentChart();
    const int X = PointScreenX(ValueIndex);
    const int Y = PointScreenY(ValueIndex);
    const TColor Color = GetPointColor(ValueIndex);
    // A point outside the drawable area draws nothing and leaves FPrevX and FPrevY at the last
    // drawn point. Its colour still becomes FPrevColor below.
    if (DrawablePosition(X, Y)) {
        TTeeCanvas3D* C = Chart->ChartCanvas();
        C->Pen()->SetColor(clBlack);
        C->Brush()->SetColor(Color);
        // After a null point, the previous position becomes the current one. DrawSegment then sees
        // no movement and draws no line across the gap.
        if (FPrevColor == clTeeNullPoint) {
            FPrevX = X;
            FPrevY = Y;
        }
        const bool IsLast = ValueIndex == LastVisible();
        FBasePos = BaseLinePos(ValueIndex);
        if (ValueIndex == FirstVisible()) {
            // The dark slope is computed once, at the first visible point. Example: height 30 and
            // depth 60 give 0.5. A depth of 0 gives 1.
            if (FDark3D)
                FDarkSlope = Chart->SeriesDepth() == 0
                                 ? 1
                                 : std::fabs(static_cast<double>(Chart->SeriesHeight3D()) /
                                             Chart->SeriesDepth());
            if (ValueIndex > 0) {
                // The line enters from the point before the visible range.
                const int Before = ValueIndex - 1;
                // An area starts from the real previous point and its base.
                if (FDrawArea) {
                    FPrevX = PointScreenX(Before);
                    FPrevY = PointScreenY(Before);
                    FPrevBasePos = BaseLinePos(Before);
                } else {
                    // A line starts at the plot's left edge, or its right edge when the axis is
                    // inverted. Its Y is the previous point's Y when stairs are on, otherwise the
                    // Y the segment has at that edge's X value. The base repeats the current one.
                    const TRect R = Chart->ChartRect();
                    const bool Inverted =
                        HorizAxisObject() != nullptr && HorizAxisObject()->Inverted();
                    FPrevX = Inverted ? R.Right : R.Left;
                    if (FStairs)
                        FPrevY = PointScreenY(Before);
                    else
                        FPrevY = TeeRound(
                            InterpolateY(XValues()->Value(Before), PointScreenY(Before),
                                         XValues()->Value(ValueIndex), Y, XPixelToValue(FPrevX)));
                    FPrevBasePos = FBasePos;
                }
                // The entering segment is drawn without pointers, so this point's pointer comes
                // from the next DrawSegment call, or from the line below if this is also the last
                // point.
                if (!IsNull(Before)) {
                    FPrevColor = GetPointColor(Before);
                    DrawSegment(ValueIndex, X, Y, Color, IsLast, false);
                }
            }
            if (IsLast && FPointer->Visible() && Color != clTeeNullPoint)
                PaintPointer(X, Y, ValueIndex, Color);
        } else
            DrawSegment(ValueIndex, X, Y, Color, IsLast, true);
        // The point drawn now becomes the previous point for the next call.
        FPrevX = X;
        FPrevY = Y;
        FPrevBasePos = FBasePos;
    }
    FPrevColor = Color;
}

void TCustomSeries::DrawSegment(int ValueIndex, int X, int Y, TColor Color, bool IsLast,
                                bool WithPointers)
{
    TCustomAxisPanel* Chart = ParentChart();
    // A zero-length segment or a null current point skips the line and area, but the pointers are
    // still painted. The order draws the ribbon, then the area, then the 2-D line, so the line
    // stays over the area.
    if ((FPrevX != X || FPrevY != Y) && Color != clTeeNullPoint) {
        if (Chart->View3D() && (FDrawArea || FShowsLine))
            Draw3DLine(X, Y, Color, IsLast);
        if (FDrawArea)
            DrawAreaPart(X, Y, Color, IsLast);
        if (!Chart->View3D() && FShowsLine)
            Draw2DLine(X, Y, Color);
        if (FDrawArea || FShowsLine)
            NoteOutline(X, Y);
    }
    if (WithPointers && FPointer->Visible()) {
        // Each call paints the previous point's pointer, after its segments, so pointers sit on
        // top of the lines. The last point also paints its own pointer.
        if (FPrevColor != clTeeNullPoint)
            PaintPointer(FPrevX, FPrevY, ValueIndex - 1, FPrevColor);
        if (IsLast && Color != clTeeNullPoint)
            PaintPointer(X, Y, ValueIndex, Color);
    }
}

void TCustomSeries::NoteOutline(int X, int Y)
{
    TCustomAxisPanel* Chart = ParentChart();
    TTeeCanvas3D* C = Chart->ChartCanvas();
    // A hidden pen still counts as 1 pixel wide.
    const int Width = LinePen()->Visible() ? LinePen()->Width() : 1;
    std::vector<TPoint> Path{{FPrevX, FPrevY}, {X, Y}};
    // Stairs replace the straight segment with the points from StairPath.
    if (FStairs) {
        const auto Stairs = StairPath(FPrevX, FPrevY, X, Y, FInvertedStairs);
        Path.assign(Stairs.begin(), Stairs.end());
    }
    // In 3-D the line runs from the series' front to its back.
    const bool Is3D = Chart->View3D();
    // In 2-D the loop runs once, with unprojected points. In 3-D it runs at the front and back
    // depths. Example: a 3-point stair path notes 2 segments in 2-D and 4 in 3-D.
    for (const int Z : {StartZ(), EndZ()}) {
        for (std::size_t I = 1; I < Path.size(); ++I) {
            const TPoint A = Is3D ? C->ProjectPoint(Path[I - 1].X, Path[I - 1].Y, Z) : Path[I - 1];
            const TPoint B = Is3D ? C->ProjectPoint(Path[I].X, Path[I].Y, Z) : Path[I];
            Chart->NoteOutline(this, A, B, Width);
        }
        if (!Is3D)
            break;
    }
}

void TCustomSeries::Draw3DLine(int X, int Y, TColor Color, bool IsLast)
{
    TCustomAxisPanel* Chart = ParentChart();
    TTeeCanvas3D* C = Chart->ChartCanvas();
    const TColor Fill = AreaColorFor(Color);
    C->AssignVisiblePen(LinePen());
    C->AssignBrush(Brush(), Fill);
    const int Z0 = StartZ();
    const int Z1 = EndZ();
    // Darkening applies only with FDark3D, and it darkens the fill by 64.
    auto Dark = [&](bool On) {
        C->Brush()->SetColor(On && FDark3D ? TChartSolids::Darker(Fill, 64) : Fill);
    };
    if (FStairs) {
        // Normal stairs go across at the old height, then down or up at X. Inverted stairs change
        // height first at FPrevX, then go across at Y. The vertical faces are the darkened ones.
        if (!FInvertedStairs) {
            C->HorizPlane3D(FPrevX, FPrevY, Z0, Z1, X);
            Dark(true);
            C->SidePlane3D(X, FPrevY, Z0, Z1, Y);
        } else {
            Dark(true);
            C->SidePlane3D(FPrevX, FPrevY, Z0, Z1, Y);
            Dark(false);
            C->HorizPlane3D(FPrevX, Y, Z0, Z1, X);
        }
        Dark(false);
        return;
    }
    const bool Band = FLineHeight > 0 && !FDrawArea;
    // A band gets a front face FLineHeight pixels tall at the front depth, and is closed at its
    // side at the last point.
    if (Band) {
        C->Polygon3D(
            {{X, Y}, {FPrevX, FPrevY}, {FPrevX, FPrevY + FLineHeight}, {X, Y + FLineHeight}}, 3,
            Z0);
        if (IsLast)
            C->SidePlane3D(X, Y, Z0, Z1, Y + FLineHeight);
    }
    int Down = 0;
    // The slope is positive when the line rises on screen. Example: (10,50) to (20,40) gives 1,
    // which is above a dark slope of 0.5, so the top plane is darkened. In a band that plane moves
    // down to the band's bottom edge.
    if (FDark3D && !C->HasFullRotation() && X != FPrevX && FDarkSlope != 0 &&
        static_cast<double>(FPrevY - Y) / (X - FPrevX) > FDarkSlope) {
        Dark(true);
        if (Band)
            Down = FLineHeight;
    }
    // Monochrome output fills the top plane white.
    if (C->GetMonochrome())
        C->Brush()->SetColor(clWhite);
    C->DepthPlane3D(TPoint{X, Y + Down}, TPoint{FPrevX, FPrevY + Down}, Z0, Z1);
    Dark(false);
}

void TCustomSeries::DrawAreaPart(int X, int Y, TColor Color, bool IsLast)
{
    TCustomAxisPanel* Chart = ParentChart();
    TTeeCanvas3D* C = Chart->ChartCanvas();
    const TColor Fill = AreaColorFor(Color);
    // The area lines pen keeps its own colour when it is visible and not set to the series colour.
    // Otherwise it takes the point's colour.
    if (FAreaLinesPen->Visible() && FAreaLinesPen->Color() != clTeeSeriesColor)
        C->AssignVisiblePen(FAreaLinesPen.get());
    else
        C->AssignVisiblePenColor(FAreaLinesPen.get(), Color);
    SelectSeriesBrush(C, FAreaChartBrush.get(), Fill, SeriesColor());
    const bool Is3D = Chart->View3D();
    const int Z0 = StartZ();
    // At the last point a side plane closes the ribbon from the point down to the base.
    if (Is3D && IsLast)
        C->SidePlane3D(X, Y, Z0, EndZ(), FBasePos);
    if (FStairs) {
        // A stair area is a rectangle from FPrevX to one pixel past X. It is as tall as the
        // previous point's value, or the current one's when inverted.
        const TRect R = FInvertedStairs
                            ? TRect{FPrevX, std::min(FBasePos, Y), X + 1, std::max(FBasePos, Y)}
                            : TRect{FPrevX, std::min(FPrevBasePos, FPrevY), X + 1,
                                    std::max(FPrevBasePos, FPrevY)};
        if (Is3D)
            C->Rectangle3D(R, Z0);
        else
            C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
        return;
    }
    // The quad runs from the previous base, up to the previous point, across to the current point
    // and down to its base.
    const std::vector<TPoint> Quad = {
        {FPrevX, FPrevBasePos}, {FPrevX, FPrevY}, {X, Y}, {X, FBasePos}};
    if (Is3D)
        C->Polygon3D(Quad, 3, Z0);
    else
        C->Polygon(Quad, 3);
    // The line pen then draws the area's top edge over the fill.
    if (LinePen()->Visible()) {
        C->AssignVisiblePen(LinePen());
        if (Is3D)
            C->Line3D(FPrevX, FPrevY, X, Y, Z0);
        else
            C->DrawLine(FPrevX, FPrevY, X, Y);
    }
}

void TCustomSeries::Draw2DLine(int X, int Y, TColor Color)
{
    TTeeCanvas3D* C = ParentChart()->ChartCanvas();
    // With SegmentPointColor the segment takes the point's colour, otherwise the series colour.
    C->AssignVisiblePenColor(LinePen(), FSegmentPointColor ? Color : SeriesColor());
    C->Brush()->SetStyle(bsClear);
    if (FStairs) {
        // A stair path has three points, so it draws two lines.
        const auto Path = StairPath(FPrevX, FPrevY, X, Y, FInvertedStairs);
        C->MoveToPoint(Path[0].X, Path[0].Y);
        C->LineTo(Path[1].X, Path[1].Y);
        C->LineTo(Path[2].X, Path[2].Y);
        return;
    }
    C->MoveToPoint(FPrevX, FPrevY);
    C->LineTo(X, Y);
}

int TCustomSeries::MarkLiftOverPointer() const
{
    // Only a visible pointer under a mark standing over its point needs a lift.
    if (!FPointer->Visible() || !MarksStandOverPoints())
        return 0;
    return std::max(0, FPointer->VertSize() + 1 - Marks()->ArrowLength());
}

void TCustomSeries::DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition* Position)
{
    // The arrow length is applied first. Both the box and the arrow tip are then lifted by the
    // same amount, so the arrow still meets the box.
    Marks()->SetZPosition(StartZ());
    Marks()->ApplyArrowLength(Position);
    // A visible pointer stays in sight: the mark stands clear above it, however short its arrow.
    const int Lift = MarkLiftOverPointer();
    Position->LeftTop.Y -= Lift;
    Position->ArrowTo.Y -= Lift;
    TCustomLineSeries::DrawMark(ValueIndex, Text, Position);
}

// Hit test

int TCustomSeries::HitTestPoint(int X, int Y)
{
    // The mouse point is unprojected to the series' front depth before any test.
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart != nullptr && Chart->ChartCanvas() != nullptr)
        Chart->ChartCanvas()->UnprojectPoint(X, Y, StartZ());
    // The base test runs first. The walk below runs only when it misses and there is a visible
    // range and a chart.
    int Result = TCustomLineSeries::HitTestPoint(X, Y);
    if (Result != -1 || FirstVisible() < 0 || Chart == nullptr)
        return Result;
    const TPoint P{X, Y};
    const bool Is3D = Chart->View3D();
    for (int i = FirstVisible(); i <= LastVisible() && i < Count(); ++i) {
        const int Xi = PointScreenX(i);
        const int Yi = PointScreenY(i);
        // A pointer hit fires OnClickPointer before returning the index.
        if (FPointer->Visible() && PointInPointer(i, Xi, Yi, X, Y)) {
            if (OnClickPointer)
                OnClickPointer(this, i, X, Y);
            return i;
        }
        if (Xi == X && Yi == Y)
            return i;
        // Segment tests start at the second visible point. FPrevX and FPrevY are set by the
        // previous iteration.
        if (i > FirstVisible() && FClickableLine) {
            bool On = false;
            // In 3-D the segment is a parallelogram, shifted right by the depth and up by the 3-D
            // height.
            if (Is3D) {
                const int Dx = Chart->SeriesDepth();
                const int Dy = Chart->SeriesHeight3D();
                On = PointInsidePolygon(P, std::vector<TPoint>{{Xi, Yi},
                                                               {Xi + Dx, Yi - Dy},
                                                               {FPrevX + Dx, FPrevY - Dy},
                                                               {FPrevX, FPrevY}});
            } else if (FStairs) {
                const auto Path = StairPath(FPrevX, FPrevY, Xi, Yi, FInvertedStairs);
                On = PointOnSegment(P, Path[0], Path[1]) || PointOnSegment(P, Path[1], Path[2]);
            } else
                On = PointOnSegment(P, TPoint{FPrevX, FPrevY}, TPoint{Xi, Yi});
            // A hit on the segment or on its area returns the index of the segment's starting
            // point.
            if (On)
                return i - 1;
            if (FDrawArea &&
                PointInsidePolygon(P, std::vector<TPoint>{{FPrevX, FPrevY},
                                                          {Xi, Yi},
                                                          {Xi, BaseLinePos(i)},
                                                          {FPrevX, BaseLinePos(i - 1)}}))
                return i - 1;
        }
        FPrevX = Xi;
        FPrevY = Yi;
    }
    return -1;
}

// Legend

void TCustomSeries::PaintLegendShape(int Line, const TRect& R)
{
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr || Chart->ChartCanvas() == nullptr)
        return;
    TTeeCanvas3D* C = Chart->ChartCanvas();
    // Line -1 uses the series colour. Any other value uses that legend item's colour.
    const TColor Color = Line == -1 ? SeriesColor() : GetLegendItemColor(Line);
    const int Middle = (R.Top + R.Bottom) / 2;
    auto LineSymbol = [&] {
        C->AssignVisiblePenColor(LinePen(), Color);
        C->DrawLine(R.Left, Middle, R.Right, Middle);
    };
    // With a pointer, the line, if shown, is drawn first so the pointer mark sits over it.
    if (FPointer->Visible()) {
        if (FShowsLine)
            LineSymbol();
        FPointer->PaintLegendMark(C, Color, R, FShowsLine);
        return;
    }
    // No line, or an area, uses the base shape.
    if (!FShowsLine || FDrawArea) {
        TCustomLineSeries::PaintLegendShape(Line, R);
        return;
    }
    // In 3-D the symbol is a filled rectangle with the line brush. In 2-D it is a horizontal line
    // through the middle.
    if (Chart->View3D()) {
        C->AssignVisiblePen(LinePen());
        C->AssignBrush(Brush(), Color);
        C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    } else
        LineSymbol();
}

void PublishCustomSeries()
{
    // The static initialiser runs once. The base series and pointer properties are published
    // first.
    static const bool Done = [] {
        PublishChartSeries();
        PublishSeriesPointer();
        // The names follow the enum's order.
        RegisterEnumeration<TCustomSeriesStack>(
            {"cssNone", "cssOverlap", "cssStack", "cssStack100"});
        using S = TCustomSeries;
        // The defaults match the field initialisers. Pointer and the event have no default.
        TPublished<S>()
            .Property("ClickableLine", &S::ClickableLine, &S::SetClickableLine)
            .Default(true)
            .Property("Dark3D", &S::Dark3D, &S::SetDark3D)
            .Default(true)
            .Property("InvertedStairs", &S::InvertedStairs, &S::SetInvertedStairs)
            .Default(false)
            .Property("LineHeight", &S::LineHeight, &S::SetLineHeight)
            .Default(0)
            .Property("Pointer", &S::Pointer, &S::SetPointer)
            .Property("Stairs", &S::Stairs, &S::SetStairs)
            .Default(false)
            .Field("OnGetPointerStyle", &S::OnGetPointerStyle);
        return true;
    }();
    (void)Done;
}
