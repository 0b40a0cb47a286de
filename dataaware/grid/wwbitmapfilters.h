// dataaware/grid/wwbitmapfilters.h: the grid bitmap's image filters, in place on 24-bit pixel
// rows (blue, green, red). Channel results are limited to 0..255; divisions truncate toward
// zero.
#pragma once

#include "dataaware/grid/wwbitmaprows.h"
#include "platform/gfx/color.h"
#include "platform/rtl/geometry.h"

#include <cstdint>

namespace wwbitmapfilters {

// Amount <= 0 darkens (i - i x |a| / 256), above 0 lightens (i + a x (255 - i) / 256); 0 keeps.
void Lightness(const TwwBitmapRows& Rows, int Amount);
// Values from 127 up move away from 128 upward, below 127 downward, by |128 - i| x a / 256.
void Contrast(const TwwBitmapRows& Rows, int Amount);
// 256 keeps the colours, 0 gives grey, more strengthens them.
void Saturation(const TwwBitmapRows& Rows, int Amount);
void AddColor(const TwwBitmapRows& Rows, int Red, int Green, int Blue);
// Each channel v becomes v + x / 2 - 128 (x its argument); pixels of Transparent (a TColor;
// clNone for none) stay as they are.
void Tint(const TwwBitmapRows& Rows, int Red, int Green, int Blue, TColor Transparent);
void Grayscale(const TwwBitmapRows& Rows);
void Invert(const TwwBitmapRows& Rows);
// Colours in pixel order (red x 65536 + green x 256 + blue): pixels of Color black, the rest
// white; pixels of OldColor become NewColor.
void MaskColor(const TwwBitmapRows& Rows, std::uint32_t Color);
void ReplaceColor(const TwwBitmapRows& Rows, std::uint32_t NewColor, std::uint32_t OldColor);
void Flip(const TwwBitmapRows& Rows, bool Horizontal);
// Top to bottom, each pixel the mean of the four at rows and columns +-Amount (clamped to the
// image), taking the pixels already blurred above it.
void Blur(const TwwBitmapRows& Rows, int Amount);
// Blur(Amount), Blur(Amount - 1) ... Blur(1).
void SplitBlur(const TwwBitmapRows& Rows, int Amount);
// 2v - S/8, S the eight pixels at rows and columns -Amount, 0, +Amount around v (clamped).
void Sharpen(const TwwBitmapRows& Rows, int Amount);
// (p + 255 - q) / 2, q the pixel one row down and one column right (the last row and column
// taking their own).
void Emboss(const TwwBitmapRows& Rows);
// Each pixel takes the colour of one picked at random within Amount of it (Random of
// platform/rtl/clock.h).
void Spray(const TwwBitmapRows& Rows, int Amount);
// Turned by Angle degrees about Center (a negative coordinate: the middle); uncovered pixels
// take the top-left pixel's colour.
void Rotate(const TwwBitmapRows& Rows, TPoint Center, double Angle);
// Rows shifted by Amplitude x sin(row / XPeriod), columns by Amplitude x sin(column / YPeriod);
// Wrap takes what leaves one edge from the other, else the uncovered pixels are white. Nothing
// happens with a zero period.
void Wave(const TwwBitmapRows& Rows, bool Wrap, double Amplitude, double XPeriod, double YPeriod);

} // namespace wwbitmapfilters
