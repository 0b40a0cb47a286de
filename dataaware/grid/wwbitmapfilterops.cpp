// dataaware/grid/wwbitmapfilterops.cpp: TwwBitmap's filters, each run on its own rows.
#include "dataaware/grid/wwbitmap.h"

#include "dataaware/grid/wwbitmapfilters.h"

namespace filters = wwbitmapfilters;

// Each filter works through Rows(), which also drops the cached mask. An empty image gives no rows
// to work on. No filter calls Changed, so links are not told of the change.
void TwwBitmap::Blur(int Amount)
{
    filters::Blur(Rows(), Amount);
}

void TwwBitmap::Contrast(int Amount)
{
    filters::Contrast(Rows(), Amount);
}

void TwwBitmap::Emboss()
{
    filters::Emboss(Rows());
}

void TwwBitmap::Flip(bool Horizontal)
{
    filters::Flip(Rows(), Horizontal);
}

void TwwBitmap::SplitBlur(int Amount)
{
    filters::SplitBlur(Rows(), Amount);
}

void TwwBitmap::Grayscale()
{
    filters::Grayscale(Rows());
}

void TwwBitmap::Invert()
{
    filters::Invert(Rows());
}

void TwwBitmap::Lightness(int Amount)
{
    filters::Lightness(Rows(), Amount);
}

// The colour here is already in pixel order, unlike TColor.
void TwwBitmap::MaskColor(std::uint32_t Color)
{
    filters::MaskColor(Rows(), Color);
}

void TwwBitmap::ReplaceColor(std::uint32_t NewColor, std::uint32_t OldColor)
{
    filters::ReplaceColor(Rows(), NewColor, OldColor);
}

void TwwBitmap::AddColor(int Red, int Green, int Blue)
{
    filters::AddColor(Rows(), Red, Green, Blue);
}

// With no transparent colour set, clNone is passed as it is, not resolved to the top-left pixel as
// TransparentPixelOrder does.
void TwwBitmap::Tint(int Red, int Green, int Blue)
{
    filters::Tint(Rows(), Red, Green, Blue,
                  FTransparentColor == clNone ? clNone : ColorToRGB(FTransparentColor));
}

void TwwBitmap::Rotate(TPoint Center, double Angle)
{
    filters::Rotate(Rows(), Center, Angle);
}

void TwwBitmap::Saturation(int Amount)
{
    filters::Saturation(Rows(), Amount);
}

void TwwBitmap::Sharpen(int Amount)
{
    filters::Sharpen(Rows(), Amount);
}

void TwwBitmap::Spray(int Amount)
{
    filters::Spray(Rows(), Amount);
}

void TwwBitmap::Wave(bool Wrap, double Amplitude, double XPeriod, double YPeriod)
{
    filters::Wave(Rows(), Wrap, Amplitude, XPeriod, YPeriod);
}
