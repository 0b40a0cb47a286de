/*
 * Computes MACD, a fast exponential moving average minus a slow one, into the parent series. Two
 * hidden helper series each carry a TExpMovAveFunction that holds a period: Period2 reads and
 * writes the fast one, and RecomputeFrom copies Period into the slow one, then computes both
 * averages straight from the source's values and adds their difference point by point.
 */
#include "chart/core/macdfunction.h"

#include "chart/core/averagemath.h"
#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/movingaverages.h"
#include "platform/rtl/properties.h"

#include <algorithm>

void PublishMACDFunction()
{
    static const bool Done = [] {
        // Constructor values are the defaults, so that every value reads back as written.
        using M = TMACDFunction;
        TPublished<M>()
            .Property("Period", &M::Period, &M::SetPeriod)
            .Default(26.0)
            .Property("Period2", &M::Period2, &M::SetPeriod2)
            .Default(12.0);
        return true;
    }();
    (void)Done;
}

namespace {

// A plain series outside any chart, owned by Owner, computing an exponential average.
TChartSeries* MakeAverageSeries(TComponent* Owner, double Period)
{
    // The series is owned by Owner and the average by the series; AverageOf reads it back through
    // FunctionType.
    auto* Series = new TChartSeries(Owner);
    Series->SetInternalSeries(true);
    Series->SetShowInLegend(false);
    auto* Average = new TExpMovAveFunction(Series);
    Average->SetPeriod(Period);
    Average->SetParentSeries(Series);
    return Series;
}

TExpMovAveFunction* AverageOf(const TChartSeries* Series)
{
    // Null when the reference is empty or the series' function is not an exponential average.
    return Series != nullptr ? dynamic_cast<TExpMovAveFunction*>(Series->FunctionType()) : nullptr;
}

} // namespace

TMACDFunction::TMACDFunction(TComponent* AOwner)
    : TTeeMovingFunction(AOwner), FFastSeries(this), FSlowSeries(this)
{
    PublishMACDFunction();
    FFastSeries = MakeAverageSeries(this, 12);
    FSlowSeries = MakeAverageSeries(this, 26);
    // The slow helper must exist before this, as Period starts from its 26.
    InitPeriod(SlowAverage()->Period());
}

TMACDFunction::~TMACDFunction()
{
    delete FFastSeries.Get();
    delete FSlowSeries.Get();
}

void TMACDFunction::Assign(const TPersistent* Source)
{
    TTeeMovingFunction::Assign(Source);
    // The fast period is copied only from another MACD function, and straight through SetPeriod,
    // so it is neither clamped to 1 nor recalculated.
    if (auto Other = dynamic_cast<const TMACDFunction*>(Source))
        if (FastAverage() != nullptr)
            FastAverage()->SetPeriod(Other->Period2());
}

TExpMovAveFunction* TMACDFunction::FastAverage() const
{
    return AverageOf(FFastSeries);
}

TExpMovAveFunction* TMACDFunction::SlowAverage() const
{
    return AverageOf(FSlowSeries);
}

double TMACDFunction::Period2() const
{
    return FastAverage() != nullptr ? FastAverage()->Period() : 0;
}

void TMACDFunction::SetPeriod2(double Value)
{
    TExpMovAveFunction* Fast = FastAverage();
    if (Fast == nullptr || Value == Fast->Period())
        return;
    // A value below 1 is stored as 1: 0.5 gives 1.
    Fast->SetPeriod(Value < 1 ? 1 : Value);
    Recalculate();
}

void TMACDFunction::RecomputeFrom(TChartSeries* Source)
{
    TChartSeries* Parent = ParentSeries();
    if (Parent == nullptr)
        return;
    // Cleared first, so a missing source, fewer than 2 points or no fast helper leaves the parent
    // empty.
    Parent->Clear();
    if (Source == nullptr || Source->Count() < 2 || FastAverage() == nullptr)
        return;
    if (SlowAverage() != nullptr)
        SlowAverage()->SetPeriod(Period());
    const std::span<const double> Input = InputList(Source)->Values();
    const std::vector<double> Fast = ExpMovingAverage(Input, Period2());
    const std::vector<double> Slow = ExpMovingAverage(Input, Period());
    // An empty average (a period of 0) leaves nothing to subtract.
    const std::size_t Count =
        std::min({Fast.size(), Slow.size(), static_cast<std::size_t>(Source->Count())});
    const TChartValueList* X = Source->XValues();
    for (std::size_t I = 0; I < Count; ++I)
        Parent->AddPoint(X->Value(static_cast<int>(I)), Fast[I] - Slow[I], {}, clTeeSeriesColor);
}
