// dataaware/grid/wwbitmapstretch.h: the grid bitmap's bilinear stretch of 24-bit pixel rows, in
// whole numbers with 15-bit fractions.
#pragma once

#include "dataaware/grid/wwbitmaprows.h"

namespace wwbitmapstretch {

// Fills Dest from Source, each pixel weighted from the four source pixels around its place.
// Reads only inside Source: the last row and column stand in for their missing neighbours.
void SmoothStretch(const TwwBitmapRows& Source, const TwwBitmapRows& Dest);

} // namespace wwbitmapstretch
