// chart/core/titlelayout.h: where a chart title or foot goes and what it leaves of the chart
// rectangle: pure arithmetic on the measures its drawing takes from the canvas.
#pragma once

#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

struct TTitleMeasures {
    bool OnTop = true; // a title; false for a foot
    bool CustomPosition = false;
    TRect Custom{}; // the fixed rectangle (its left and top count)
    int Lines = 0;
    int LineHeight = 0; // the height of "W"
    int CharWidth = 0;  // the width of "W"
    int WidestLine = 0;
    int FrameSize = 0;  // pixels of frame (and bevel) inside the box's edge
    int CornerRoom = 0; // pixels a rounded corner takes from each end of a line
    bool AdjustFrame = true;
    TAlignment Alignment = taCenter;
    bool Transparent = true;
    int ShadowSize = 0;
};

// The box of a title laid out against Chart.
TRect TitleBox(const TTitleMeasures& M, const TRect& Chart);
// Where line Index of width LineWidth starts in Box (x, y).
TPoint TitleLinePosition(const TTitleMeasures& M, const TRect& Box, int Index, int LineWidth);
// The chart rectangle once the title at Box took its share (unchanged with a custom position).
TRect ChartRectAfterTitle(const TTitleMeasures& M, const TRect& Box, const TRect& Chart);
