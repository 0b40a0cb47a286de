// chart/core/chartexception.h: ChartException, the chart engine's error for series, their data
// sources and paging.
#pragma once

#include "platform/rtl/exceptions.h"

TW_DECLARE_EXCEPTION(ChartException, Exception);
