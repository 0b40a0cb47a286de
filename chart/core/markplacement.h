// chart/core/markplacement.h: where a mark box goes once its series has placed it beside its
// point: inside the marks' area (the plot, clear of its edges) and clear of the boxes every
// series put down before it in the same drawing, or left out when no place is free (its text
// shortened by textfit when the box is wider than its room). Arithmetic on screen boxes; no canvas.
#pragma once

#include "platform/rtl/geometry.h"

#include <vector>

class TMarkCover;

// The pixels a mark keeps from the plot's edges: their lines and a clear pixel, as the picture
// shows them, also when it is shown shrunk (ShownScale below 1).
int PlotEdgeClearance(double ShownScale);

// The least move that brings Box inside Area; a box larger than Area gets its left (top) edge on
// Area's.
TPoint MoveInside(const TRect& Box, const TRect& Area);

// The least move, up or down first (left or right first with HorizontalFirst), else along the
// other direction, that keeps Box inside Area and off every box of Taken; false when there is
// none. Boxes meet when they share a pixel. The moves tried are none and those that put Box
// just past a taken box's edge (the nearest first, up or left on a tie).
bool MoveClear(const TRect& Box, const TRect& Area, const std::vector<TRect>& Taken, TPoint& Move,
               bool HorizontalFirst = false);

// MoveClear over the boxes put in Covers that meet Reach (which holds Box), the covers' domain
// holding Area and a pixel around it: its cost grows with the pixels around Box, not with the
// boxes taken.
bool MoveClear(const TRect& Box, const TRect& Area, const TRect& Reach,
               const std::vector<const TMarkCover*>& Covers, TPoint& Move,
               bool HorizontalFirst = false);
