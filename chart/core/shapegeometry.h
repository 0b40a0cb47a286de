// chart/core/shapegeometry.h: the arithmetic of a shape series: its styles, the rectangle its
// two points make, the point-in-shape test of each style and where its text lines go (no
// canvas, no axes).
#pragma once

#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

#include <vector>

enum TChartShapeStyle {
    chasRectangle,
    chasCircle,
    chasVertLine,
    chasHorizLine,
    chasTriangle,
    chasInvertTriangle,
    chasLine,
    chasDiamond,
    chasCube,
    chasCross,
    chasDiagCross,
    chasStar,
    chasPyramid,
    chasInvertPyramid
};

// How the shape's four values are read: all pixels, two points in axis values, or the first
// point in axis values with the second as a width and height in pixels.
enum TChartShapeXYStyle { xysPixels, xysAxis, xysAxisOrigin };

enum TTeeVertAlign { vaTop, vaCenter, vaBottom };

// Left and right, top and bottom exchanged when reversed; an empty width or height made 1.
TRect NormalizeShapeRect(const TRect& R);

// The corners of the filled polygon styles (triangles, pyramids, diamond) over R; empty for
// the others.
std::vector<TPoint> ShapePolygon(TChartShapeStyle Style, const TRect& R);

// P lies on the shape of Style drawn over Bounds (as the two points give it, not normalised):
// the line styles on their line (a falling line stays falling), the others inside their area.
bool ShapeContainsPoint(TChartShapeStyle Style, const TRect& Bounds, const TPoint& P);

// The top of the first of Lines text lines of LineHeight in R.
int ShapeTextTop(TTeeVertAlign Align, const TRect& R, int Lines, int LineHeight);
// The left of a line of TextWidth in R, kept PenWidth + 4 pixels off a side it is aligned to.
int ShapeTextLeft(TAlignment Align, const TRect& R, int PenWidth, int TextWidth);

// A pixel value given as a double, truncated toward zero and kept within the coordinate range
// drawing keeps to (NaN gives 0).
int TruncatePixel(double Value);
