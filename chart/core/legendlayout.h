// chart/core/legendlayout.h: the arithmetic of a chart legend: item heights, rows and columns,
// the item under a point and what the legend leaves of the chart rectangle. No canvas.
#pragma once

#include "platform/rtl/geometry.h"

#include <vector>

enum TLegendAlignment { laLeft, laRight, laTop, laBottom };

struct TLegendGrid {
    int Columns = 0;
    int Rows = 0;
};

// The pixels drawn to keep one clear pixel where the drawing is seen at ShownScale: one at full
// size or larger; shrunk, what stays a pixel and a half, so that a whole one stays clear
// wherever the edges fall.
int LegendClearPixels(double ShownScale);
// The clear rows between one item's text and the next one's: one, so that texts drawn down to
// the foot of their height do not meet, and with dividing lines between the rows one on each side
// of the line.
int LegendRowGap(bool DividingLines);
// The height of one item: the text's and the row gap, at least 17 with check boxes, plus the
// spacing; never below 1, whatever the spacing.
int LegendItemHeight(int TextHeight, bool CheckBoxes, int VertSpacing, bool DividingLines = false);
// How far below the item's top its text stands: a pixel with check boxes, and clear of a
// dividing line above it.
int LegendTextTop(bool CheckBoxes, bool DividingLines);
// The symbol's width in pixels: Width itself in pixels, else that percent of TextWidth.
int LegendSymbolPixels(int Width, bool InPixels, int TextWidth);
// The room a check box takes before each item, and what one more pixel of the box gives it.
constexpr int LegendCheckBoxRoom = 15;
// The room kept between the frame (FrameSize pixels of pen or bevel) and the rows, above the
// first and below the last, so that no text or descender meets the frame: Clear pixels. (The
// rows themselves keep the gaps of the printed page, which a preview must show.)
int LegendRowsMargin(int FrameSize, int Clear = 1);
// The rows of a legend at the side: the items that fit between Top and ChartBottom, the rows'
// margins (RowsMargin above and below) taken.
int LegendVerticalRows(int Top, int ChartBottom, int FramePenWidth, int RowsMargin, int ItemHeight,
                       int Items);
// Where an item's texts are drawn, from the start of its text room: From the first text's left
// to To the last one's right.
struct TLegendTextSpan {
    int From = 0;
    int To = 0;
};
// The least room added between the items of a legend above or below the chart for each symbol
// to lie visibly nearer its own item's texts than the neighbour's on its other side (by a
// quarter of the room to its own, LegendNearerBy pixels at least), whichever items stand side by
// side, so that they read as that item's: TextRoom is the room of every item's texts; OwnGap the
// pixels between the symbol and the text room on its side (before it, or after it when
// SymbolAfter), OtherGap those between the text room and the neighbour's symbol on the other
// side, with no room added.
constexpr int LegendNearerBy = 3;
int LegendItemGap(const std::vector<TLegendTextSpan>& Spans, int TextRoom, bool SymbolAfter,
                  int OwnGap, int OtherGap);
// Columns and rows of a legend above or below the chart, each column with the room of its check
// box (CheckBoxRoom, 0 without); a column counts at least 1 pixel.
TLegendGrid LegendHorizontalGrid(int ChartWidth, int FramePenWidth, int SymbolWidth, int TextWidth,
                                 int CheckBoxRoom, int Items, int MaxNumRows);
// Box moved sideways as little as it takes to lie between Left and Right (from Left when it is
// wider).
TRect LegendBoxBetween(const TRect& Box, int Left, int Right);
// The item position under (X, Y) in Box, -1 for none.
int LegendItemAt(const TRect& Box, bool Vertical, TLegendGrid Grid, bool Inverted, int Items, int X,
                 int Y);

struct TLegendShrink {
    TLegendAlignment Alignment = laRight;
    bool ResizeChart = true;
    bool CustomPosition = false;
    int ShadowSize = 0;
    int HorizMargin = 0; // 0: 3 percent of the chart's width
    int VertMargin = 0;  // 0: 4 percent of the chart's height
};
// The chart rectangle once a legend drawn at Box took its room and margin (not normalised).
TRect ChartRectAfterLegend(const TRect& Chart, const TRect& Box, const TLegendShrink& S);
