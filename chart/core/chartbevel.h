// chart/core/chartbevel.h: the bevel frame of panels and shapes: rings one pixel wide, lit
// on the top and left, shaded on the bottom and right.
#pragma once

#include "platform/gfx/canvas.h"

void ChartBevelFrame(TCanvas* Canvas, const TRect& R, TColor Top, TColor Bottom, int Width);
