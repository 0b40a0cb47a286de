// chart/tools/listboxrowdraw.h: one row of the chart list box: the type's picture, the legend
// symbol as colour swatch, the active check box and the title, each in its section.
#pragma once

#include "chart/tools/listboxsections.h"
#include "platform/gfx/color.h"
#include "platform/rtl/geometry.h"

#include <string>

class TCanvas;
class TChartSeries;

struct TListBoxRowLook {
    TColor Back = clWindow;
    TColor Highlight = clHighlight;
    TColor HighlightText = clHighlightText;
    TColor Text = clWindowText;
    int ItemHeight = 24;
};

// Only the title shows the selection; a hidden section takes no room.
void DrawSeriesRow(TCanvas* Canvas, TChartSeries* Series, const std::string& Text, const TRect& R,
                   bool Selected, const TListBoxSections& Sections, const TListBoxRowLook& Look);
