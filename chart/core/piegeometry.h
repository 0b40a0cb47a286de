// chart/core/piegeometry.h: the arithmetic of pie series, free of canvas and chart: the circle's
// rectangle and radii, the slices' angles, exploded slices, the slices grouped into the other
// slice, the angle of a screen point and the order of 3-D slices.
#pragma once

#include "platform/rtl/geometry.h"

#include <numbers>
#include <vector>

struct TPieAngle {
    double StartAngle = 0;
    double MidAngle = 0;
    double EndAngle = 0;
};

using TPieAngles = std::vector<TPieAngle>;

inline constexpr double PieTopAngle = std::numbers::pi / 2;

// Odd sizes lose their last pixel; at least 4 by 4.
TRect AdjustEllipseRect(TRect R);

struct TCircleGeometry {
    TRect EllipseRect{};
    int EllipseWidth = 0;
    int EllipseHeight = 0;
    int CenterX = 0;
    int CenterY = 0;
    int RadiusX = 0;
    int RadiusY = 0;
};

// Width, height and centre of an adjusted rectangle, then the radii (a custom radius other than
// 0 wins) and the rectangle of the radii around the centre.
TCircleGeometry CircleFromRect(const TRect& R, int CustomXRadius, int CustomYRadius);

// The rectangle made round on a screen whose pixels are Ratio times as wide as high.
TRect CircledRect(const TRect& R, double Ratio, int CustomXRadius, int CustomYRadius);

// The slices' angles over AngleSize degrees by absolute value; grouped points get no width.
// With a total of 0 the first slice takes the whole angle.
TPieAngles PieAngles(const std::vector<double>& Values, const std::vector<bool>& Grouped,
                     int AngleSize);

// The first point holding the largest value; -1 without points.
int BiggestSlice(const std::vector<double>& Values);

// The move of an exploded slice: (dx to the right, dy upward).
TPoint ExplodeOffset(double MidAngle, double RotationRadians, int RadiusX, int RadiusY, int Amount);

// The circle's rectangle shrunk about its centre until the slice at MidAngle, moved out by
// Amount percent of the shrunk radii, still lies inside R.
TRect ExplodedEllipseRect(const TRect& R, double MidAngle, double RotationRadians, int Amount);

enum TPieOtherStyle { poNone, poBelowPercent, poBelowValue };

struct TOtherGrouping {
    std::vector<bool> Grouped;
    double Sum = 0; // of the grouped values; 0: no other slice
};

// Which points go into the other slice.
TOtherGrouping GroupOtherSlice(const std::vector<double>& Values, TPieOtherStyle Style,
                               double Limit);

// The point of the ellipse at Angle (radians, counterclockwise from the rotation).
TPoint EllipsePoint(int CenterX, int CenterY, int RadiusX, int RadiusY, double Angle,
                    double RotationRadians);

// The angle of (X, Y) around the centre, 0 .. 2 pi from the rotation.
double AngleOfPoint(int X, int Y, int CenterX, int CenterY, int RadiusX, int RadiusY,
                    double RotationRadians);

// How far a slice's middle is from the far side of a 3-D pie: between the slice that holds the
// far point and the one that holds the front, slices are drawn in ascending keys. FarAngle is
// where the far side lies (PieFarAngle); by default the top.
double PieDrawKey(double MidAngle, double RotationRadians, double Full,
                  double FarAngle = PieTopAngle);

// Whether the arc of a slice from StartAngle to EndAngle (radians, counterclockwise, the
// rotation added) holds Angle.
bool PieArcHolds(double StartAngle, double EndAngle, double Angle);

// The angle of the pie's far side on the screen (counterclockwise from the right): the way
// opposite to the one its thickness runs, from the centre projected on the face it shows
// (Front) to the centre projected at the other side of its thickness (Back); the top when the
// thickness does not show.
double PieFarAngle(const TPoint& Front, const TPoint& Back);

// An angle in degrees kept below 360, keeping the sign of a negative one.
inline int NormalizeRotation(int Degrees)
{
    return Degrees % 360;
}

// The index of the n-th point that is not grouped (n itself when there are fewer).
int LegendItemToPoint(const std::vector<bool>& Grouped, int Item);

// The rows of the convex hull of Points on the screen, each a box one pixel high from the hull's
// first pixel to a pixel past its last on that row, top to bottom.
std::vector<TRect> ConvexHullRows(std::vector<TPoint> Points);
