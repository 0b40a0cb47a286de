/*
 * Pure integer arithmetic for histogram steps, apart from any canvas: the series passes in axis
 * sizes, point counts and screen positions and gets back pixel widths, margins and step edges.
 */
#include "chart/core/histogramgeometry.h"

#include <algorithm>

namespace {

// Paging wins: a nonzero MaxPointsPerPage replaces the point count.
int SharedAmong(int MaxPointsPerPage, int PointCount)
{
    return MaxPointsPerPage != 0 ? MaxPointsPerPage : PointCount;
}

} // namespace

int HistogramHalfStep(int AxisSizePixels, int MaxPointsPerPage, int PointCount)
{
    const int Among = SharedAmong(MaxPointsPerPage, PointCount);
    if (Among <= 0)
        return 0;
    // Two integer divisions: 403 pixels among 10 points give 40, then 20.
    return (AxisSizePixels / Among) / 2;
}

int HistogramMargin(int AxisSizePixels, int MaxPointsPerPage, int PointCount)
{
    const int Among = SharedAmong(MaxPointsPerPage, PointCount);
    return Among <= 0 ? Among : HistogramHalfStep(AxisSizePixels, MaxPointsPerPage, PointCount);
}

int HistogramFloor(int AxisSizePixels, int PenWidth)
{
    // Two rows of the step's colour under the pen, and one the scale's rounding may take.
    return std::max(std::max(PenWidth, 0) + 3, AxisSizePixels / 20);
}

THistogramStep HistogramStep(int X, int W, bool FirstVisible, int LastRight)
{
    THistogramStep Step;
    // For X=100 and W=5 the first step spans 96 to 106 and hands on 105, so a next point at 110
    // starts at 105.
    Step.Left = FirstVisible ? X - W + 1 : LastRight;
    Step.Right = X + W + 1;
    Step.LastRight = Step.Right - 1;
    return Step;
}

int HistogramSeparatorEnd(int Top, int PreviousTop, bool Inverted, bool PenVisible)
{
    const int D = Inverted ? std::min(Top, PreviousTop) : std::max(Top, PreviousTop);
    return PenVisible ? D : D - 1;
}
