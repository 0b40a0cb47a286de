// chart/core/seriessymbol.h: a series' legend symbol painted on any canvas, as the series list
// box, the series editor and the chart grid show it.
#pragma once

#include "platform/rtl/geometry.h"

class TCanvas;
class TChartSeries;

// Paints Series' legend symbol into R on Canvas through its chart's canvas, re-attached to its
// own canvas afterwards even when painting fails. A series without a chart borrows a temporary
// one for the call.
void PaintSeriesSymbolOnCanvas(TChartSeries* Series, TCanvas* Canvas, const TRect& R);
