// chart/core/chartgradientfill.h: the gradient fill of chart rectangles: bands, columns, rings
// or diagonals from a start to an end colour, at most 256 steps, a new brush only when the
// colour changes.
#pragma once

#include "chart/core/teegradient.h"
#include "platform/gfx/canvas.h"

// The brushes the fill made (one per change of colour).
int ChartGradientFill(TCanvas* Canvas, const TRect& R, TColor Start, TColor End,
                      TGradientDirection Direction);

// Step I of N from Start to End, per channel; fewer than two steps give Start.
TColor GradientStepColor(TColor Start, TColor End, int I, int N);

// The Windows rounding of A * B / C (halves away from zero); -1 when C is 0.
int TeeMulDiv(int A, int B, int C);
