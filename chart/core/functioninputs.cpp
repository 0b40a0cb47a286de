/*
 * Gives the concrete functions their inputs. RangeOf returns a view into a value list's own
 * values, with no copy, clamped to the list's end. PointAcrossSources reads one index from each
 * series among the sources, using the function's InputList.
 */
#include "chart/core/functioninputs.h"

#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/teefunction.h"

#include <algorithm>

std::span<const double> RangeOf(const TChartValueList* List, int First, int Last)
{
    const std::span<const double> All = List->Values();
    // A negative First returns everything, whatever Last is.
    if (First < 0)
        return All;
    const int Count = static_cast<int>(All.size());
    // A Last past the end is clamped: with 5 values, 2..9 gives 2..4.
    Last = std::min(Last, Count - 1);
    if (Last < First)
        return {};
    return All.subspan(static_cast<std::size_t>(First), static_cast<std::size_t>(Last - First + 1));
}

std::vector<double> PointAcrossSources(const TTeeFunction& Function,
                                       const std::vector<TComponent*>& Sources, int Index,
                                       bool SkipNulls)
{
    std::vector<double> Result;
    if (Index < 0)
        return Result;
    for (TComponent* C : Sources) {
        // Sources that are not series are skipped, as are series too short for Index.
        auto* Series = dynamic_cast<TChartSeries*>(C);
        if (Series == nullptr)
            continue;
        const TChartValueList* List = Function.InputList(Series);
        if (List->Count() <= Index)
            continue;
        if (SkipNulls && Index < Series->Count() && Series->IsNull(Index))
            continue;
        Result.push_back(List->Value(Index));
    }
    return Result;
}
