// chart/tools/penstyleitem.h: how the pen dialog's style list draws an item: a line sample in
// the pen's colour (black or white where it would vanish into the background), then the text.
#pragma once

#include "platform/gfx/color.h"
#include "platform/rtl/geometry.h"

#include <string>

class TCanvas;

// The style names, item index = pen style; "Small Dots" follows them where it is offered.
constexpr int PenStyleItemCount = 5;
extern const char* const PenStyleNames[PenStyleItemCount];
extern const char* const SmallDotsName;

// The colour a sample in PenColor is drawn with on Background: its own, or black (white on a
// black background) where it would not show.
TColor PenSampleColor(TColor PenColor, TColor Background);

// Where an item's text starts, from the item's left edge: after its sample.
constexpr int PenStyleTextLeft = 34;

// Item Index on Canvas in Rect (filled with the canvas' brush first); SmallDots draws the
// alternate-dot sample instead of a style.
void DrawPenStyleItem(TCanvas* Canvas, int Index, bool SmallDots, const std::string& Text,
                      const TRect& Rect, TColor PenColor);
