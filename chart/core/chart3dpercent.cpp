/*
 * Checks a 3-D effect percent against its range and raises EChart3DPercentError, naming both
 * bounds.
 */
#include "chart/core/chart3dpercent.h"

#include "platform/rtl/format.h"

void CheckChart3DPercent(int Value)
{
    if (Value < MinChart3DPercent || Value > MaxChart3DPercent)
        throw EChart3DPercentError(Format("3D effect percent must be between %d and %d",
                                          MinChart3DPercent, MaxChart3DPercent));
}
