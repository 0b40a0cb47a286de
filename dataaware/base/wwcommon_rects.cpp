/*
 * Integer helpers: minimum, clamping, scaling a value from 96 per inch, and rectangle width and
 * height.
 */
#include "dataaware/base/wwcommon_rects.h"

namespace wwcommon {

int SmallerOf(int A, int B)
{
    return A < B ? A : B;
}

int ClampValue(int Value, int Low, int High)
{
    return Value < Low ? Low : SmallerOf(Value, High);
}

int ScaleByPixelsPerInch(int Value, int PixelsPerInch)
{
    // Multiplies before dividing, so the result truncates only once: 10 at 144 per inch gives 1440
    // / 96 = 15.
    return Value * PixelsPerInch / 96;
}

int RectWidth(const TRect& R)
{
    return R.Right - R.Left;
}

int RectHeight(const TRect& R)
{
    return R.Bottom - R.Top;
}

} // namespace wwcommon
