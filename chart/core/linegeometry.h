// chart/core/linegeometry.h: the arithmetic of line, point and area series, free of canvas and
// axes: the stairs of a segment, the height at which a line enters the chart from a point
// before the visible range, and the stacking of several series.
#pragma once

#include "platform/rtl/geometry.h"

#include <array>
#include <vector>

// The two straight pieces of a stair from (X0, Y0) to (X1, Y1): horizontal first, or vertical
// first when Inverted.
std::array<TPoint, 3> StairPath(int X0, int Y0, int X1, int Y1, bool Inverted);

// The Y on the straight line from (X0, Y0) to (X1, Y1) at X; Y0 when both X are equal.
double InterpolateY(double X0, double Y0, double X1, double Y1, double X);

// The sum of the values above 0: what a stacked line point stands on (negative values are
// never added).
double StackPositiveSum(const std::vector<double>& Values);

// The stacked value of v over Below: the plain sum, or its percentage of Total (Zero set, and
// 0 given, when Total is 0).
double LineStackValue(double Below, double Value, bool Percent, double Total, bool& Zero);

// Whether a screen position can be drawn: both coordinates within -32766 .. 32766.
inline bool DrawablePosition(int X, int Y)
{
    return X >= -32766 && X <= 32766 && Y >= -32766 && Y <= 32766;
}
