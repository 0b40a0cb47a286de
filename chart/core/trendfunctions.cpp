/*
 * Fits a linear or an exponential trend to a source's positions and inputs, then adds the fitted
 * values at the two end positions to the function's parent series. CalculateAllPoints treats the
 * whole source as one period. FTrendStyle chooses the fit, and TExpTrendFunction's constructor
 * sets it to 2.
 */
#include "chart/core/trendfunctions.h"

#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/functioninputs.h"
#include "chart/core/trendmath.h"

TCustomTrendFunction::TCustomTrendFunction(TComponent* AOwner) : TTeeFunction(AOwner) {}

void TCustomTrendFunction::CalculateAllPoints(TChartSeries* Source, TChartValueList*)
{
    // The whole source counts as a single period, from index 0 to Count−1.
    CalculatePeriod(Source, 0, Source->Count() - 1, 0);
}

int TCustomTrendFunction::CalculatePeriod(TChartSeries* Source, int FirstIndex, int LastIndex,
                                          double)
{
    TChartSeries* Parent = ParentSeries();
    if (Parent == nullptr)
        return -1;
    const std::span<const double> X = RangeOf(Source->PositionValues(), FirstIndex, LastIndex);
    const std::span<const double> Y = RangeOf(InputList(Source), FirstIndex, LastIndex);
    // With fewer than two positions, or fewer inputs than positions, nothing is added; the return
    // is still the parent's last index, as it is on success.
    if (X.size() < 2 || Y.size() < X.size())
        return Parent->Count() - 1;
    if (FTrendStyle == 2) {
        // A negative input or a single X has no exponential fit: no points rather than NaN.
        const auto Trend = ExponentialTrend(X, Y);
        if (!Trend)
            return Parent->Count() - 1;
        // Only the first and last positions are evaluated, so even the exponential curve gets just
        // these two points.
        Parent->AddPoint(X.front(), Trend->At(X.front()), {}, clTeeSeriesColor);
        Parent->AddPoint(X.back(), Trend->At(X.back()), {}, clTeeSeriesColor);
    } else {
        // The linear fit never fails: input that cannot be fitted gives slope 1 and intercept 0.
        const TLinearTrend Trend = LinearTrend(X, Y);
        Parent->AddPoint(X.front(), Trend.At(X.front()), {}, clTeeSeriesColor);
        Parent->AddPoint(X.back(), Trend.At(X.back()), {}, clTeeSeriesColor);
    }
    return Parent->Count() - 1;
}

TTrendFunction::TTrendFunction(TComponent* AOwner) : TCustomTrendFunction(AOwner) {}

TExpTrendFunction::TExpTrendFunction(TComponent* AOwner) : TCustomTrendFunction(AOwner)
{
    FTrendStyle = 2;
}
