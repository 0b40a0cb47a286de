/*
 * Computes a running total. Each call adds one source value to the last value the function's own
 * series already holds, so results build up as points are added in order.
 */
#include "chart/core/cumulativefunction.h"

#include "chart/core/aggregatemath.h"
#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/functioninputs.h"
#include "platform/rtl/properties.h"

void PublishCumulativeFunction()
{
    static const bool Done = [] {
        // A running total starts with one point per period, so that is what goes unwritten.
        using C = TCumulative;
        TPublished<C>().Property("Period", &C::Period, &C::SetPeriod).Default(1.0);
        return true;
    }();
    (void)Done;
}

TCumulative::TCumulative(TComponent* AOwner) : TTeeFunction(AOwner)
{
    PublishCumulativeFunction();
    InitPeriod(1);
}

double TCumulative::ValueOfRange(TChartSeries* Source, int FirstIndex, int)
{
    const TChartValueList* List = InputList(Source);
    if (FirstIndex < 0 || FirstIndex >= List->Count())
        return 0;
    double SoFar = 0;
    // The first point starts from zero, and later points take the series' last value. Values 2, 3,
    // 5 therefore give 2, 5, 10, but only when computed in point order.
    if (FirstIndex > 0 && ParentSeries() != nullptr && ParentSeries()->Count() > 0)
        SoFar = ParentSeries()->MainValues()->Last();
    return List->Value(FirstIndex) + SoFar;
}

double TCumulative::ValueOfSources(const std::vector<TComponent*>& Sources, int ValueIndex)
{
    double Sum = SumOf(PointAcrossSources(*this, Sources, ValueIndex));
    // Across sources, the point's sum adds the series' value at the previous index. The count
    // check keeps ValueIndex - 1 within the list.
    if (ValueIndex > 0 && ParentSeries() != nullptr &&
        ParentSeries()->MainValues()->Count() >= ValueIndex)
        Sum += ParentSeries()->MainValues()->Value(ValueIndex - 1);
    return Sum;
}
