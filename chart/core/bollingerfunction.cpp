/*
 * Computes Bollinger bands from a source series. The upper band goes into the function's own
 * parent series and the lower band into an internal fast-line series that the function creates and
 * owns. RecomputeFrom first makes the lower band look like the parent, then fills both bands
 * through CalculateBand with opposite signs of Deviation. The published properties are registered
 * once, when the first instance is constructed.
 */
#include "chart/core/bollingerfunction.h"

#include "chart/core/averagemath.h"
#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/deviationmath.h"
#include "chart/core/fastlineseries.h"
#include "platform/rtl/properties.h"

#include <cmath>
#include <typeinfo>

void PublishBollingerFunction()
{
    // The static's initialiser runs only once, so the properties are registered a single time
    // however many functions are built.
    static const bool Done = [] {
        // Deviation's stream default is the constructor's 2, so that 1 is written and read back.
        using B = TBollingerFunction;
        TPublished<B>()
            .Property("Exponential", &B::Exponential, &B::SetExponential)
            .Default(true)
            .Property("Deviation", &B::Deviation, &B::SetDeviation)
            .Default(2)
            .Property("Period", &B::Period, &B::SetPeriod)
            .Default(10.0);
        return true;
    }();
    (void)Done;
}

// The lower band is owned by this function and is hidden from the legend. Period starts at 10
// through InitPeriod, which matches the published default.
TBollingerFunction::TBollingerFunction(TComponent* AOwner) : TTeeFunction(AOwner), FLowerBand(this)
{
    PublishBollingerFunction();
    auto* Lower = new TFastLineSeries(this);
    Lower->SetShowInLegend(false);
    Lower->SetInternalSeries(true);
    FLowerBand = Lower;
    InitPeriod(10);
}

TBollingerFunction::~TBollingerFunction()
{
    // Get() may return nil here, and deleting nil does nothing.
    delete FLowerBand.Get();
}

void TBollingerFunction::Assign(const TPersistent* Source)
{
    TTeeFunction::Assign(Source);
    // Only Exponential and Deviation are copied from another Bollinger function. The base Assign
    // handles what they share.
    if (auto Other = dynamic_cast<const TBollingerFunction*>(Source)) {
        FExponential = Other->FExponential;
        FDeviation = Other->FDeviation;
    }
}

TFastLineSeries* TBollingerFunction::LowerBand() const
{
    return FLowerBand.Get();
}

void TBollingerFunction::SetExponential(bool Value)
{
    // An unchanged value skips the recalculation. The same holds in SetDeviation.
    if (FExponential == Value)
        return;
    FExponential = Value;
    Recalculate();
}

void TBollingerFunction::SetDeviation(int Value)
{
    if (FDeviation == Value)
        return;
    FDeviation = Value;
    Recalculate();
}

void TBollingerFunction::PrepareLowerBand()
{
    // Without a parent series or a lower band there is nothing to align.
    TChartSeries* Parent = ParentSeries();
    TFastLineSeries* Lower = FLowerBand.Get();
    if (Parent == nullptr || Lower == nullptr)
        return;
    if (Lower->ParentChart() != Parent->ParentChart())
        Lower->SetParentChart(Parent->ParentChart());
    Lower->SetCustomVertAxis(Parent->CustomVertAxis());
    Lower->SetVertAxis(Parent->VertAxis());
    Lower->SetSeriesColor(Parent->SeriesColor());
    // The pen is copied only when the parent is of the lower band's exact class, so a different
    // kind of parent keeps the lower band's own pen.
    if (typeid(*Lower) == typeid(*Parent))
        Lower->SetPen(Parent->Pen());
    Lower->XValues()->SetDateTime(Parent->XValues()->DateTime());
    // The lower band shares the parent's draw callbacks, so any code hooked to the parent also
    // runs for the lower band.
    Lower->AfterDrawValues = Parent->AfterDrawValues;
    Lower->BeforeDrawValues = Parent->BeforeDrawValues;
}

void TBollingerFunction::RecomputeFrom(TChartSeries* Source)
{
    TChartSeries* Parent = ParentSeries();
    if (Parent == nullptr || Source == nullptr)
        return;
    // The lower band gets the parent's chart and axes before it is filled, so its points are
    // placed against the same vertical axis.
    PrepareLowerBand();
    CalculateBand(Source, Parent, FDeviation);
    if (FLowerBand.Get() != nullptr)
        CalculateBand(Source, FLowerBand.Get(), -FDeviation);
}

void TBollingerFunction::CalculateBand(TChartSeries* Source, TChartSeries* Target, double Factor)
{
    // The target is emptied first, so a period that yields no window leaves the band empty rather
    // than stale.
    Target->Clear();
    const double P = Period();
    // A period below half a point has no window: nothing, rather than index -1.
    const double Rounded = std::nearbyint(P);
    const std::span<const double> V = InputList(Source)->Values();
    // The negated test also rejects a NaN period. A window wider than the data gives no points.
    // For example, a period of 12 over 10 values returns at once.
    if (!(Rounded >= 1) || Rounded > static_cast<double>(V.size()))
        return;
    const std::size_t R = static_cast<std::size_t>(Rounded);
    std::vector<double> Average;
    if (FExponential)
        Average = ExpMovingAverage(V, P);
    else {
        Average.reserve(V.size() - R + 1);
        // Each plain average covers the R values ending at I - 1. With 5 values and R = 3 there
        // are 3 windows, [0..2], [1..3] and [2..4], so Average holds 3 entries.
        for (std::size_t I = R; I <= V.size(); ++I)
            Average.push_back(PlainAverage(V.subspan(I - R, R)));
    }
    const TChartValueList* X = Source->XValues();
    // Each band point sits at the X of its window's last value. In the example above, the points
    // land at X indices 2, 3 and 4.
    for (std::size_t I = R; I <= V.size(); ++I) {
        const std::size_t At = FExponential ? I - 1 : I - R;
        // The loop stops early if the averages or the source's X values run out before the Y
        // values do.
        if (At >= Average.size() || static_cast<int>(I - 1) >= X->Count())
            break;
        // The Factor is +Deviation for the upper band and -Deviation for the lower one. With
        // Deviation 2, an average of 50 and a window deviation of 3, this gives 56 and 44.
        const double Y = BandDeviation(V.subspan(I - R, R)) * Factor + Average[At];
        Target->AddPoint(X->Value(static_cast<int>(I - 1)), Y, {}, clTeeSeriesColor);
    }
}
