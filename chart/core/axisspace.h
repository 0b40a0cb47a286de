// chart/core/axisspace.h: where an axis goes in a rectangle and the space it takes: its edge,
// the shift by PositionPercent, the outward direction, and the reservation of title, labels and
// line for a standard axis (custom axes take no space). Pure arithmetic on given sizes.
#pragma once

#include "platform/rtl/geometry.h"

// Which side an axis sits on and how far in it is moved.
struct TAxisPlace {
    bool Horizontal = true;
    bool OtherSide = false;
    bool IsDepth = false;
    double PositionPercent = 0;
};

// The sizes across the axis that the reservation takes.
struct TAxisSpaceNeeds {
    bool Standard = true;
    bool TitleShown = false; // a visible title with a caption
    int TitleSize = 0;
    bool Labels = true;
    int LabelsSize = 0;
    int AxisLineSize = 0;
    int WallSize = 0;
};

// The pixels across the axis where its line, labels and title go.
struct TAxisSpace {
    int AxisPixel = 0;
    int LabelsPixel = 0;
    int TitlePixel = 0;
};

// Bottom, left, top (OtherSide) or right (OtherSide) edge of Rect.
int AxisEdge(const TAxisPlace& Place, const TRect& Rect);
// Moves Pixel into Rect by PositionPercent of its height (horizontal) or width.
int ShiftByPercent(const TAxisPlace& Place, const TRect& Rect, int Pixel);
// Pixel moved Amount away from the chart.
int AxisOutward(const TAxisPlace& Place, int Pixel, int Amount);
// Takes Amount pixels from Rect on the axis' side; the new edge.
int TakeAxisSpace(const TAxisPlace& Place, TRect& Rect, int Amount);
// The positions of the axis; a standard axis takes its space from Rect.
TAxisSpace ReserveSpace(const TAxisPlace& Place, const TAxisSpaceNeeds& Needs, TRect& Rect);
