// chart/core/chart3dpercent.h: the depth of a chart's 3-D effect as a percent of its size,
// and the error a value outside 1 to 100 raises.
#pragma once

#include "platform/rtl/exceptions.h"

TW_DECLARE_EXCEPTION(EChart3DPercentError, Exception);

constexpr int MinChart3DPercent = 1;
constexpr int MaxChart3DPercent = 100;

// Raises "3D effect percent must be between 1 and 100" for a value outside the range.
void CheckChart3DPercent(int Value);
