// chart/core/chartpenselect.h: how a chart pen becomes the pen of a canvas. Every chart pen
// goes through ChooseChartPen, so the choice is made in one place.
#pragma once

#include "chart/core/chartpen.h"
#include "platform/gfx/canvas.h"

enum TChartPenKind {
    cpkClear,     // a hidden pen
    cpkSmallDots, // the cosmetic pen that sets every other pixel
    cpkGeometric, // wider than one pixel with a dash style: square caps, the pen's mode
    cpkPlain      // the pen as it is
};

struct TChartPenChoice {
    TChartPenKind Kind = cpkPlain;
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
};

// Color: the colour to draw in (the pen's own, or one the caller gives). Monochrome draws
// black; Printing prints a one-pixel dashed pen as the device's thinnest line (width 0).
TChartPenChoice ChooseChartPen(const TChartPen& Pen, TColor Color, bool Monochrome, bool Printing);
void ApplyChartPen(TCanvas* Canvas, const TChartPenChoice& Choice);
