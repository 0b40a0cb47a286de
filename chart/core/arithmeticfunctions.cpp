/*
 * Point-by-point and range aggregates built on TTeeFunction. Each class reads its input list from
 * the source and then uses the plain arithmetic helpers. ValueOfRange works on one series, where a
 * FirstIndex of -1 means the whole list. ValueOfSources works on the values PointAcrossSources
 * gathers at one index. Subtract, multiply and divide share a fold that begins with the first
 * value.
 */
#include "chart/core/arithmeticfunctions.h"

#include "chart/core/aggregatemath.h"
#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/functioninputs.h"
#include "platform/rtl/properties.h"

void PublishArithmeticFunctions()
{
    // The static local makes the IncludeNulls property registration run once, on the first call
    // from the average function's constructor.
    static const bool Done = [] {
        using A = TAverageTeeFunction;
        TPublished<A>()
            .Property("IncludeNulls", &A::IncludeNulls, &A::SetIncludeNulls)
            .Default(true);
        return true;
    }();
    (void)Done;
}

TAddTeeFunction::TAddTeeFunction(TComponent* AOwner) : TTeeFunction(AOwner) {}

double TAddTeeFunction::ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex)
{
    const TChartValueList* List = InputList(Source);
    // A FirstIndex of -1 means the whole list, answered by the list's own Total rather than by
    // summing a range.
    if (FirstIndex == -1)
        return List->Total();
    return SumOf(RangeOf(List, FirstIndex, LastIndex));
}

double TAddTeeFunction::ValueOfSources(const std::vector<TComponent*>& Sources, int ValueIndex)
{
    return SumOf(PointAcrossSources(*this, Sources, ValueIndex));
}

TManySeriesTeeFunction::TManySeriesTeeFunction(TComponent* AOwner) : TTeeFunction(AOwner) {}

double TManySeriesTeeFunction::ValueOfSources(const std::vector<TComponent*>& Sources,
                                              int ValueIndex)
{
    const std::vector<double> Values = PointAcrossSources(*this, Sources, ValueIndex);
    if (Values.empty())
        return 0;
    // The first value is the seed and each later value is folded into it. With subtract and values
    // 10, 3, 2, the fold gives 10 − 3 = 7, then 7 − 2 = 5.
    double SoFar = Values[0];
    for (std::size_t I = 1; I < Values.size(); ++I)
        SoFar = CombineValues(Values[I], SoFar);
    return SoFar;
}

TSubtractTeeFunction::TSubtractTeeFunction(TComponent* AOwner) : TManySeriesTeeFunction(AOwner) {}
TMultiplyTeeFunction::TMultiplyTeeFunction(TComponent* AOwner) : TManySeriesTeeFunction(AOwner) {}
TDivideTeeFunction::TDivideTeeFunction(TComponent* AOwner) : TManySeriesTeeFunction(AOwner) {}

THighTeeFunction::THighTeeFunction(TComponent* AOwner) : TTeeFunction(AOwner) {}

double THighTeeFunction::ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex)
{
    const TChartValueList* List = InputList(Source);
    // The whole list uses the list's MaxValue, the same shortcut as Total in the add function.
    if (FirstIndex == -1)
        return List->MaxValue();
    return HighestOf(RangeOf(List, FirstIndex, LastIndex));
}

double THighTeeFunction::ValueOfSources(const std::vector<TComponent*>& Sources, int ValueIndex)
{
    return HighestOf(PointAcrossSources(*this, Sources, ValueIndex));
}

TLowTeeFunction::TLowTeeFunction(TComponent* AOwner) : TTeeFunction(AOwner) {}

double TLowTeeFunction::ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex)
{
    const TChartValueList* List = InputList(Source);
    if (FirstIndex == -1)
        return List->MinValue();
    return LowestOf(RangeOf(List, FirstIndex, LastIndex));
}

double TLowTeeFunction::ValueOfSources(const std::vector<TComponent*>& Sources, int ValueIndex)
{
    return LowestOf(PointAcrossSources(*this, Sources, ValueIndex));
}

TAverageTeeFunction::TAverageTeeFunction(TComponent* AOwner) : TTeeFunction(AOwner)
{
    // The property is published before any value is assigned.
    PublishArithmeticFunctions();
}

void TAverageTeeFunction::Assign(const TPersistent* Source)
{
    TTeeFunction::Assign(Source);
    // IncludeNulls is copied only from another average function; from other sources it keeps its
    // current value.
    if (auto Other = dynamic_cast<const TAverageTeeFunction*>(Source))
        FIncludeNulls = Other->FIncludeNulls;
}

void TAverageTeeFunction::SetIncludeNulls(bool Value)
{
    // An unchanged value returns early, so no recalculation is triggered.
    if (FIncludeNulls == Value)
        return;
    FIncludeNulls = Value;
    Recalculate();
}

double TAverageTeeFunction::ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex)
{
    const TChartValueList* List = InputList(Source);
    // For the whole list with nulls counted, the stored total is divided by the series' point
    // count, and an empty series gives 0.
    if (FirstIndex == -1 && FIncludeNulls)
        return Source->Count() > 0 ? List->Total() / Source->Count() : 0;
    if (FirstIndex == -1) {
        // With nulls left out, the whole list falls through to the range path as 0 to Count − 1,
        // so that each point can be checked.
        FirstIndex = 0;
        LastIndex = List->Count() - 1;
    }
    const std::span<const double> Values = RangeOf(List, FirstIndex, LastIndex);
    std::vector<unsigned char> Skip;
    if (!FIncludeNulls) {
        Skip.resize(Values.size());
        for (std::size_t I = 0; I < Values.size(); ++I) {
            const int Index = FirstIndex + static_cast<int>(I);
            // Indices beyond the series' count are never marked. For example, values 2, 0 (null),
            // 4 with IncludeNulls off give Skip {0, 1, 0} and a mean of 3. With IncludeNulls on
            // they give 6 / 3 = 2.
            Skip[I] = Index < Source->Count() && Source->IsNull(Index) ? 1 : 0;
        }
    }
    return MeanOf(Values, Skip);
}

double TAverageTeeFunction::ValueOfSources(const std::vector<TComponent*>& Sources, int ValueIndex)
{
    // With IncludeNulls off, the fourth argument is passed as true.
    return MeanOf(PointAcrossSources(*this, Sources, ValueIndex, !FIncludeNulls));
}
