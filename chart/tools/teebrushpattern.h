// chart/tools/teebrushpattern.h: the twelve brush patterns ("TEEBRUSH1" .. "TEEBRUSH12": fills
// of 80 to 10 %, zig zag, small hatches) and how the brush dialog's list draws its items.
#pragma once

#include "platform/rtl/geometry.h"

#include <string>

class TBitmap;
class TCanvas;

constexpr int BrushPatternCount = 12;

// Pattern Index (0 .. 11) into Bitmap, white transparent; EResNotFound when it is missing.
void LoadBrushPattern(int Index, TBitmap* Bitmap);

// The brush list's items: the eight brush styles, then the patterns.
constexpr int BrushStyleItemCount = 8;
constexpr int BrushItemCount = BrushStyleItemCount + BrushPatternCount;
extern const char* const BrushItemNames[BrushItemCount];

// Item Index of the brush list on Canvas in Rect: its sample square (none for "None") and its
// text; the rectangle is filled with the canvas' brush first.
void DrawBrushItem(TCanvas* Canvas, int Index, const std::string& Text, const TRect& Rect);
