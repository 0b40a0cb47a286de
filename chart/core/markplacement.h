// chart/core/markplacement.h: where a mark box goes once its series has placed it beside its
// point: inside the marks' area (the plot, clear of its edges), its text shortened with an
// ellipsis when the box is wider than the room it has, and clear of the boxes other series put
// down in the same drawing, or left out when no place is free. Arithmetic on screen boxes and
// texts measured by the caller; no canvas.
#pragma once

#include "platform/rtl/geometry.h"

#include <functional>
#include <string>
#include <vector>

// The width in pixels of a box holding a text (its frame and padding included).
using TBoxWidth = std::function<int(const std::string& Text)>;

// The pixels a mark keeps from the plot's edges: their lines and a clear pixel, as the picture
// shows them, also when it is shown shrunk (ShownScale below 1).
int PlotEdgeClearance(double ShownScale);

// Text as it fits a box of at most Width pixels: each line (lines are separated by carriage
// returns) that makes the box too wide loses its end to "...", keeping the longest head that fits
// and at least its first character. The text itself when it fits.
std::string FittedMarkText(const std::string& Text, int Width, const TBoxWidth& BoxWidth);

// The least move that brings Box inside Area; a box larger than Area gets its left (top) edge on
// Area's.
TPoint MoveInside(const TRect& Box, const TRect& Area);

// The least move, up or down first, else left or right, that keeps Box inside Area and off every
// box of Taken; false when there is none. Boxes meet when they share a pixel.
bool MoveClear(const TRect& Box, const TRect& Area, const std::vector<TRect>& Taken, TPoint& Move);
