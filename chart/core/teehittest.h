// chart/core/teehittest.h: the geometric tests that find the series point under the mouse.
#pragma once

#include "platform/rtl/geometry.h"

#include <vector>

// P lies on the segment AB, allowing Tolerance pixels past its ends.
bool PointNearSegment(const TPoint& P, const TPoint& A, const TPoint& B, int Tolerance);
inline bool PointOnSegment(const TPoint& P, const TPoint& A, const TPoint& B)
{
    return PointNearSegment(P, A, B, 0);
}
// Even-odd test over Points[0..LastIndex]; false for a LastIndex below 0.
bool PointInsidePolygon(const TPoint& P, const TPoint* Points, int LastIndex);
inline bool PointInsidePolygon(const TPoint& P, const std::vector<TPoint>& Points)
{
    return PointInsidePolygon(P, Points.data(), static_cast<int>(Points.size()) - 1);
}
// The triangle (X0, Y0), ((X0 + X1) div 2, Y1), (X1, Y0).
bool PointInsideUpTriangle(const TPoint& P, int X0, int X1, int Y0, int Y1);
// The triangle (X1, Y0), (X0, (Y0 + Y1) div 2), (X1, Y1).
bool PointInsideSideTriangle(const TPoint& P, int Y0, int Y1, int X0, int X1);
// The ellipse inscribed in R; false when R has no width or no height.
bool PointInsideEllipse(const TPoint& P, const TRect& R);
