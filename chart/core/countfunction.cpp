/*
 * Counts points: either over a range of one source, or as the number of sources that have a point
 * at an index.
 */
#include "chart/core/countfunction.h"

#include "chart/core/chartvaluelist.h"
#include "chart/core/functioninputs.h"

TCountTeeFunction::TCountTeeFunction(TComponent* AOwner) : TTeeFunction(AOwner) {}

double TCountTeeFunction::ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex)
{
    // -1 means the whole input list. Otherwise the range is inclusive, so 3..7 gives 5.
    if (FirstIndex == -1)
        return InputList(Source)->Count();
    return static_cast<double>(LastIndex) - FirstIndex + 1;
}

double TCountTeeFunction::ValueOfSources(const std::vector<TComponent*>& Sources, int ValueIndex)
{
    return static_cast<double>(PointAcrossSources(*this, Sources, ValueIndex).size());
}
