/*
 * Window averages and two exponential averages, each a function that feeds a chart series.
 * TMovingAverageFunction averages the window's input values plainly, weighted by X, or weighted by
 * position. TExpMovAveFunction skips windows and recomputes the whole source at once, writing the
 * points into its parent series. TExpAverageFunction blends each point with the point before it by
 * Weight. Whichever constructor runs first registers the published properties of all three.
 */
#include "chart/core/movingaverages.h"

#include "chart/core/averagemath.h"
#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/functioninputs.h"
#include "platform/rtl/properties.h"

void PublishMovingAverages()
{
    // The function-local static makes the registration happen once per process.
    static const bool Done = [] {
        using M = TMovingAverageFunction;
        TPublished<M>()
            .Property("Weighted", &M::Weighted, &M::SetWeighted)
            .Default(false)
            .Property("WeightedIndex", &M::WeightedIndex, &M::SetWeightedIndex)
            .Default(false);
        // The exponential average starts at ten points, so that is what goes unwritten.
        using E = TExpMovAveFunction;
        TPublished<E>().Property("Period", &E::Period, &E::SetPeriod).Default(10.0);
        using A = TExpAverageFunction;
        // 0.2 matches FWeight's initial value, so an unchanged weight is not written.
        TPublished<A>().Property("Weight", &A::Weight, &A::SetWeight).Default(0.2);
        return true;
    }();
    (void)Done;
}

TMovingAverageFunction::TMovingAverageFunction(TComponent* AOwner) : TTeeMovingFunction(AOwner)
{
    PublishMovingAverages();
}

void TMovingAverageFunction::Assign(const TPersistent* Source)
{
    TTeeMovingFunction::Assign(Source);
    // Only another moving average's flags are copied; any other source type contributes only the
    // base class's state.
    if (auto Other = dynamic_cast<const TMovingAverageFunction*>(Source)) {
        FWeighted = Other->FWeighted;
        FWeightedIndex = Other->FWeightedIndex;
    }
}

void TMovingAverageFunction::SetWeighted(bool Value)
{
    if (FWeighted == Value)
        return;
    FWeighted = Value;
    Recalculate();
}

void TMovingAverageFunction::SetWeightedIndex(bool Value)
{
    if (FWeightedIndex == Value)
        return;
    FWeightedIndex = Value;
    Recalculate();
}

double TMovingAverageFunction::ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex)
{
    const std::span<const double> Values = RangeOf(InputList(Source), FirstIndex, LastIndex);
    // Weighted takes precedence when both flags are set; with neither set, the plain mean is used.
    if (FWeighted)
        return XWeightedAverage(Values, RangeOf(Source->XValues(), FirstIndex, LastIndex));
    if (FWeightedIndex)
        return IndexWeightedAverage(Values);
    return PlainAverage(Values);
}

TExpMovAveFunction::TExpMovAveFunction(TComponent* AOwner) : TTeeFunction(AOwner)
{
    PublishMovingAverages();
    // The period starts at 10, the same value PublishMovingAverages gives as the default.
    InitPeriod(10);
}

void TExpMovAveFunction::RecomputeFrom(TChartSeries* Source)
{
    TChartSeries* Parent = ParentSeries();
    // Without a parent series there is nowhere to put points, so nothing is cleared.
    if (Parent == nullptr)
        return;
    // The parent is cleared even when Source is null, which leaves it empty.
    Parent->Clear();
    if (Source == nullptr)
        return;
    // The whole input list is averaged in one pass with Period, and the averages are paired by
    // index with the source's X values, stopping at whichever list is shorter.
    const std::vector<double> Averages = ExpMovingAverage(InputList(Source)->Values(), Period());
    const TChartValueList* X = Source->XValues();
    for (std::size_t I = 0; I < Averages.size() && static_cast<int>(I) < X->Count(); ++I)
        Parent->AddPoint(X->Value(static_cast<int>(I)), Averages[I], {}, clTeeSeriesColor);
}

TExpAverageFunction::TExpAverageFunction(TComponent* AOwner) : TTeeMovingFunction(AOwner)
{
    PublishMovingAverages();
}

void TExpAverageFunction::Assign(const TPersistent* Source)
{
    TTeeMovingFunction::Assign(Source);
    if (auto Other = dynamic_cast<const TExpAverageFunction*>(Source))
        FWeight = Other->FWeight;
}

void TExpAverageFunction::SetWeight(double Value)
{
    // The negated test also rejects NaN, which fails both comparisons.
    if (!(Value >= 0 && Value <= 1))
        throw Exception("ExpAverage Weight must be between 0 and 1");
    if (FWeight == Value)
        return;
    FWeight = Value;
    Recalculate();
}

double TExpAverageFunction::ValueOfRange(TChartSeries* Source, int FirstIndex, int)
{
    const TChartValueList* List = InputList(Source);
    // Only FirstIndex is used: that point's value is blended with the value of the point before
    // it.
    if (FirstIndex < 0 || FirstIndex >= List->Count())
        return 0;
    // Point 0 has no predecessor, so it returns its own value.
    if (FirstIndex == 0)
        return List->Value(0);
    return ExpBlend(List->Value(FirstIndex - 1), List->Value(FirstIndex), FWeight);
}
