// dataaware/base/wwcommon_rects.h: the arithmetic and rectangle helpers of the library.
#pragma once

#include "dataaware/base/wwstr.h"
#include "platform/rtl/geometry.h"

namespace wwcommon {

using wwstr::LargerOf;
int SmallerOf(int A, int B);
// Low below Low, else the smaller of Value and High.
int ClampValue(int Value, int Low, int High);
// Value * PixelsPerInch / 96, truncated.
int ScaleByPixelsPerInch(int Value, int PixelsPerInch);
int RectWidth(const TRect& R);
int RectHeight(const TRect& R);

} // namespace wwcommon
