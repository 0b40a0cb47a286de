// tests/chart/markclearance.h: what a drawing put around a series' mark boxes, for tests that
// check that marks keep clear of bars, slices, walls and axes.
#pragma once

#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartseries.h"
#include "chart/core/custombarseries.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "platform/gfx/rasterdevice.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace MarkClearance {

// Black and strong colours (bars, slices, outlines, frames); not the greys of grids and shadows,
// nor white or the marks' own pale back.
inline bool Drawn(TColor C)
{
    const int R = GetRValue(C), G = GetGValue(C), B = GetBValue(C);
    return std::max({R, G, B}) - std::min({R, G, B}) > 60 || std::max({R, G, B}) < 60;
}

// The box of mark Index with its shadow as the screen shows it (at its offset from the arrow's
// projected end).
inline TRect ScreenBox(TCustomAxisPanel* Chart, TChartSeries* Series, int Index)
{
    TSeriesMarks* Marks = Series->Marks();
    const TSeriesMarkPosition* P = Marks->Positions()->Get(Index);
    if (P == nullptr)
        return TRect{};
    const TPoint To =
        Chart->ChartCanvas()->ProjectPoint(P->ArrowTo.X, P->ArrowTo.Y, Marks->ZPosition());
    TRect Box = P->Bounds();
    OffsetRect(Box, To.X - P->ArrowTo.X, To.Y - P->ArrowTo.Y);
    const int Shadow = std::max(0, Marks->ShadowOffset());
    Box.Right += Shadow;
    Box.Bottom += Shadow;
    return Box;
}

// Whether (X, Y) lies within a pixel of the segment from A to B.
inline bool NearSegment(int X, int Y, TPoint A, TPoint B)
{
    const double DX = B.X - A.X, DY = B.Y - A.Y, L = DX * DX + DY * DY;
    const double T = L == 0 ? 0 : std::clamp(((X - A.X) * DX + (Y - A.Y) * DY) / L, 0.0, 1.0);
    const double PX = A.X + T * DX - X, PY = A.Y + T * DY - Y;
    return PX * PX + PY * PY <= 2.0;
}

// The pixels drawn within Gap around the mark's box and shadow, but for its arrow, counted
// above row Floor; Where lists the box and the first few of them.
inline int PixelsAround(const TRasterDevice& Raster, TCustomAxisPanel* Chart, TChartSeries* Series,
                        int Index, int Gap, std::string& Where, int Floor = 1 << 30)
{
    const TRect Box = ScreenBox(Chart, Series, Index);
    const TSeriesMarkPosition* P = Series->Marks()->Positions()->Get(Index);
    const int Z = Series->Marks()->ZPosition();
    const TPoint From = Chart->ChartCanvas()->ProjectPoint(P->ArrowFrom.X, P->ArrowFrom.Y, Z);
    const TPoint To = Chart->ChartCanvas()->ProjectPoint(P->ArrowTo.X, P->ArrowTo.Y, Z);
    int Count = 0;
    Where = std::to_string(Box.Left) + "," + std::to_string(Box.Top) + "-" +
            std::to_string(Box.Right) + "," + std::to_string(Box.Bottom) + ":";
    for (int Y = Box.Top - Gap; Y < Box.Bottom + Gap; ++Y)
        for (int X = Box.Left - Gap; X < Box.Right + Gap; ++X) {
            const bool Inside = X >= Box.Left && X < Box.Right && Y >= Box.Top && Y < Box.Bottom;
            if (Inside || NearSegment(X, Y, From, To) || X < 0 || Y < 0 || X >= Raster.Width() ||
                Y >= std::min(Raster.Height(), Floor))
                continue;
            if (Drawn(Raster.Pixel(X, Y))) {
                if (Count < 4)
                    Where += " (" + std::to_string(X) + "," + std::to_string(Y) + ")";
                ++Count;
            }
        }
    return Count;
}

// The screen row of the floor's back edge: a 3-D chart's front bars and marks stand before the
// floor, and may cover its far edge as they cover the back wall.
inline int FloorBackEdge(TCustomAxisPanel* Chart)
{
    const TRect& R = Chart->ChartRect();
    return Chart->ChartCanvas()->ProjectPoint(R.Left, R.Bottom, Chart->Width3D()).Y;
}

// The bottom axis line's first row, and how many of its pixels under mark Index are not the
// line's black; Below tells whether the mark's box and shadow end a clear row above the line (the
// box's bounds, like a rectangle's, end one row past its last painted row).
inline int BrokenAxisUnder(const TRasterDevice& Raster, TCustomAxisPanel* Chart,
                           TChartSeries* Series, int Index, bool& Below)
{
    const int Pen = std::max(Chart->BottomAxis()->Axis()->Width(), 1);
    const int Line = Chart->ChartRect().Bottom - Pen / 2;
    const TRect Box = ScreenBox(Chart, Series, Index);
    Below = Box.Bottom <= Line;
    int Broken = 0;
    for (int X = Box.Left; X < Box.Right; ++X)
        for (int Y = Line; Y < Line + Pen; ++Y)
            Broken += Raster.Pixel(X, Y) != clBlack;
    return Broken;
}

// How many pixels of the row just above the floor's far edge line are drawn under the front face
// of lying bar Index, from the left wall's far edge to the bar's end: 0 when the bar, outline
// included, ends a clear row above the line.
inline int DrawnAboveFloorEdge(const TRasterDevice& Raster, TCustomAxisPanel* Chart,
                               TCustomBarSeries* Bars, int Index)
{
    const int Row = FloorBackEdge(Chart) - 1;
    const int A = std::min(Bars->OriginPosition(Index), Bars->ValueEndPosition(Index));
    const int B = std::max(Bars->OriginPosition(Index), Bars->ValueEndPosition(Index));
    TTeeCanvas3D* C = Chart->ChartCanvas();
    const int Wall = C->ProjectPoint(Chart->ChartRect().Left, Row, Chart->Width3D()).X;
    const int From = std::max(C->ProjectPoint(A, Row, Bars->StartZ()).X, Wall + 2);
    const int To = C->ProjectPoint(B, Row, Bars->StartZ()).X;
    int Count = 0;
    for (int X = From; X < To; ++X)
        Count += Drawn(Raster.Pixel(X, Row));
    return Count;
}

} // namespace MarkClearance
