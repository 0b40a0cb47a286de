#include "chart/tools/seriestypeeditors.h"

#include "chart/tools/areaserieseditor.h"
#include "chart/tools/arrowserieseditor.h"
#include "chart/tools/barserieseditor.h"
#include "chart/tools/chartshapeeditor.h"
#include "chart/tools/circledserieseditor.h"
#include "chart/tools/customserieseditor.h"
#include "chart/tools/fastlineserieseditor.h"
#include "chart/tools/ganttserieseditor.h"
#include "chart/tools/pieserieseditor.h"
#include "chart/tools/seriespointereditor.h"
#include "chart/tools/stackbarserieseditor.h"

// Runs each series-type editor's registration, the pointer editor first, so every editor form
// class can be created from its class name.
void RegisterSeriesTypeEditors()
{
    RegisterSeriesPointerEditor();
    RegisterCustomSeriesEditor();
    RegisterAreaSeriesEditor();
    RegisterBarSeriesEditor();
    RegisterStackBarSeriesEditor();
    RegisterCircledSeriesEditor();
    RegisterPieSeriesEditor();
    RegisterFastLineSeriesEditor();
    RegisterChartShapeEditor();
    RegisterGanttSeriesEditor();
    RegisterArrowSeriesEditor();
}
