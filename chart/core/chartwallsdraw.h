// chart/core/chartwallsdraw.h: the walls around a chart's series: the room they take from the
// chart rectangle in 3-D, which side of the scene the right wall is on, and their drawing.
#pragma once

#include "platform/rtl/geometry.h"

class TCustomChart;

struct TWallsSizes {
    bool Is3D = false;
    bool Orthogonal = true;
    bool UseWalls = true; // some active series draws on axes, or none is active
    int Width3D = 0;
    int Height3D = 0;
    int BackWallSize = 0;
    bool RightWallVisible = false;
    int RightWallSize = 0;
};
// The chart rectangle less the room of the depth and of the back and right walls.
TRect ChartRectForWalls(const TRect& Chart, const TWallsSizes& S);

// The right wall is in front of the series: it is drawn after them.
bool RightWallInFront(TCustomChart& Chart);
// The walls but a right wall in front.
void DrawChartWalls(TCustomChart& Chart);
// The walls' frames alone, over the grid drawn on the walls: the flat back wall's frame (as the
// wall left it when blended), or the 3-D walls' outlines.
void DrawChartWallFrames(TCustomChart& Chart);
// The right wall alone (with View3D, View3DWalls, walls in use and a visible right wall).
void DrawRightWall(TCustomChart& Chart);
