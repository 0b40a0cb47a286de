/*
 * Geometry for shape series, with no canvas involved. It normalises the rectangle two points make,
 * lists the corners of the polygon styles, hit-tests each style, places text lines and clamps
 * doubles to pixels. ShapeContainsPoint tests the area styles on the normalised rectangle and
 * ShapePolygon, matching what is drawn, while the line styles use the raw bounds.
 */
#include "chart/core/shapegeometry.h"

#include "chart/core/teehittest.h"
#include "chart/core/teemath.h"

#include <algorithm>
#include <cmath>

TRect NormalizeShapeRect(const TRect& R)
{
    TRect N{std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
            std::max(R.Top, R.Bottom)};
    // An empty side is widened to one pixel: (5,5,5,9) becomes (5,5,6,9), so the half-open test in
    // ShapeContainsPoint can still match it.
    if (N.Right == N.Left)
        ++N.Right;
    if (N.Bottom == N.Top)
        ++N.Bottom;
    return N;
}

std::vector<TPoint> ShapePolygon(TChartShapeStyle Style, const TRect& R)
{
    const int CX = (R.Left + R.Right) / 2;
    const int CY = (R.Top + R.Bottom) / 2;
    switch (Style) {
    case chasTriangle:
    case chasPyramid:
        // Triangles and pyramids share corners: apex at the top centre, base along the bottom. The
        // inverted styles flip this.
        return {{R.Left, R.Bottom}, {CX, R.Top}, {R.Right, R.Bottom}};
    case chasInvertTriangle:
    case chasInvertPyramid:
        return {{R.Left, R.Top}, {CX, R.Bottom}, {R.Right, R.Top}};
    case chasDiamond:
        return {{R.Left, CY}, {CX, R.Top}, {R.Right, CY}, {CX, R.Bottom}};
    default:
        return {};
    }
}

bool ShapeContainsPoint(TChartShapeStyle Style, const TRect& Bounds, const TPoint& P)
{
    const int CX = (Bounds.Left + Bounds.Right) / 2;
    const int CY = (Bounds.Top + Bounds.Bottom) / 2;
    // The area styles are tested on the rectangle as drawn: two points given bottom-up (as on a
    // vertical axis) still make a shape one can click.
    const TRect R = NormalizeShapeRect(Bounds);
    switch (Style) {
    case chasCircle:
        return PointInsideEllipse(P, R);
    case chasVertLine:
        // The line styles keep the unnormalised Bounds, so the line keeps the direction its points
        // give it.
        return PointOnSegment(P, TPoint{CX, Bounds.Top}, TPoint{CX, Bounds.Bottom});
    case chasHorizLine:
        return PointOnSegment(P, TPoint{Bounds.Left, CY}, TPoint{Bounds.Right, CY});
    case chasLine:
        return PointOnSegment(P, TPoint{Bounds.Left, Bounds.Top},
                              TPoint{Bounds.Right, Bounds.Bottom});
    case chasTriangle:
    case chasPyramid:
    case chasInvertTriangle:
    case chasInvertPyramid:
    case chasDiamond:
        return PointInsidePolygon(P, ShapePolygon(Style, R));
    default:
        // The remaining styles test the half-open rectangle: Right and Bottom are outside.
        return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
    }
}

int ShapeTextTop(TTeeVertAlign Align, const TRect& R, int Lines, int LineHeight)
{
    switch (Align) {
    case vaTop:
        return R.Top;
    case vaBottom:
        return R.Bottom - Lines * LineHeight;
    default:
        // Centred: four lines of 15 in a rectangle from 0 to 100 start at 50 - 30 = 20.
        return (R.Top + R.Bottom) / 2 - TeeRound(Lines * LineHeight / 2.0);
    }
}

int ShapeTextLeft(TAlignment Align, const TRect& R, int PenWidth, int TextWidth)
{
    switch (Align) {
    case taLeftJustify:
        // Four pixels of padding beyond the pen keep left-justified text off the frame;
        // right-justified text keeps the same distance from the right.
        return R.Left + PenWidth + 4;
    case taRightJustify:
        return R.Right - PenWidth - TextWidth - 4;
    default:
        return (R.Left + R.Right) / 2 - TextWidth / 2;
    }
}

int TruncatePixel(double Value)
{
    // NaN is caught before clamp, since it has no order. Infinities clamp to ±TeeMaxCoordinate.
    if (std::isnan(Value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(Value), static_cast<double>(-TeeMaxCoordinate),
                                       static_cast<double>(TeeMaxCoordinate)));
}
