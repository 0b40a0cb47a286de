/*
 * Puts each standard series type in the gallery's class registry under its display name on the
 * shared "Standard" page, with a per-type count passed last. The call order here is the order in
 * which the types are registered.
 */
#include "chart/core/basicseriestypes.h"

#include "chart/core/areaseries.h"
#include "chart/core/barseries.h"
#include "chart/core/fastlineseries.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/horizlineseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/pointseries.h"
#include "chart/core/teeseriestypes.h"
#include "platform/rtl/classregistry.h"

// Each registration passes the count 2, except Pie and Horiz Line, which pass 1.
void RegisterBasicSeriesTypes()
{
    const char* Page = "Standard";
    RegisterChartSeriesClass(TMetaClass::Of<TLineSeries>(), "Line", Page, 2);
    RegisterChartSeriesClass(TMetaClass::Of<TBarSeries>(), "Bar", Page, 2);
    RegisterChartSeriesClass(TMetaClass::Of<THorizBarSeries>(), "Horiz. Bar", Page, 2);
    RegisterChartSeriesClass(TMetaClass::Of<TAreaSeries>(), "Area", Page, 2);
    RegisterChartSeriesClass(TMetaClass::Of<TPointSeries>(), "Point", Page, 2);
    RegisterChartSeriesClass(TMetaClass::Of<TPieSeries>(), "Pie", Page, 1);
    RegisterChartSeriesClass(TMetaClass::Of<TFastLineSeries>(), "Fast Line", Page, 2);
    RegisterChartSeriesClass(TMetaClass::Of<THorizLineSeries>(), "Horiz Line", Page, 1);
}
