/*
 * Moving-window indicators built on TTeeMovingFunction. Each ValueOfRange cuts the window
 * FirstIndex..LastIndex out of the source's value lists with RangeOf and hands the spans to the
 * arithmetic in oscillatormath. Momentum and momentum ratio use the window's first and last input
 * values. RSI reads CLOSE, and OPEN too in its open-close style. The stochastic reads the input,
 * LOW and HIGH, and keeps its numerator and denominator for each point. RSI's Style property is
 * registered lazily, when the first RSI function is built.
 */
#include "chart/core/momentumfunctions.h"

#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/functioninputs.h"
#include "chart/core/oscillatormath.h"
#include "platform/rtl/properties.h"

void PublishMomentumFunctions()
{
    // The function-local static runs the registration once per process, however many RSI functions
    // are built; Done exists only to hold its result.
    static const bool Done = [] {
        RegisterEnumeration<TRSIStyle>({"rsiOpenClose", "rsiClose"});
        using R = TRSIFunction;
        TPublished<R>().Property("Style", &R::Style, &R::SetStyle).Default(rsiOpenClose);
        return true;
    }();
    (void)Done;
}

TMomentumFunction::TMomentumFunction(TComponent* AOwner) : TTeeMovingFunction(AOwner) {}

double TMomentumFunction::ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex)
{
    const std::span<const double> V = RangeOf(InputList(Source), FirstIndex, LastIndex);
    // An empty window gives 0 instead of reading the front or back of an empty span; a window of
    // 5, 7, 9 gives 9 - 5 = 4.
    return V.empty() ? 0 : Momentum(V.front(), V.back());
}

TMomentumDivFunction::TMomentumDivFunction(TComponent* AOwner) : TTeeMovingFunction(AOwner) {}

double TMomentumDivFunction::ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex)
{
    const std::span<const double> V = RangeOf(InputList(Source), FirstIndex, LastIndex);
    // A window from 4 to 5 gives 5 × 100 / 4 = 125.
    return V.empty() ? 0 : MomentumRatio(V.front(), V.back());
}

TRSIFunction::TRSIFunction(TComponent* AOwner) : TTeeMovingFunction(AOwner)
{
    PublishMomentumFunctions();
}

void TRSIFunction::Assign(const TPersistent* Source)
{
    TTeeMovingFunction::Assign(Source);
    if (auto Other = dynamic_cast<const TRSIFunction*>(Source))
        FStyle = Other->FStyle;
}

void TRSIFunction::SetStyle(TRSIStyle Value)
{
    // Setting the style it already has returns early and does not recalculate.
    if (FStyle == Value)
        return;
    FStyle = Value;
    Recalculate();
}

double TRSIFunction::ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex)
{
    const std::span<const double> Close =
        RangeOf(Source->FindValueList("CLOSE"), FirstIndex, LastIndex);
    // The close style needs only the closes; the open-close style pairs each point's OPEN with its
    // CLOSE over the same window.
    if (FStyle == rsiClose)
        return RSIClose(Close);
    return RSIOpenClose(RangeOf(Source->FindValueList("OPEN"), FirstIndex, LastIndex), Close);
}

TStochasticFunction::TStochasticFunction(TComponent* AOwner) : TTeeMovingFunction(AOwner) {}

void TStochasticFunction::RecomputeFrom(TChartSeries* Source)
{
    // Both term vectors are sized to the source's point count and zeroed before the base class
    // reruns the windows, so terms from a longer earlier source do not linger; a null source
    // leaves them empty.
    FNumerators.assign(Source != nullptr ? static_cast<std::size_t>(Source->Count()) : 0, 0);
    FDenominators.assign(FNumerators.size(), 0);
    TTeeMovingFunction::RecomputeFrom(Source);
}

double TStochasticFunction::ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex)
{
    const TChartValueList* Input = InputList(Source);
    // LastIndex must be a point of the input list, because its value is measured against the
    // window; outside that range the result is 0 and no terms are recorded.
    if (LastIndex < 0 || LastIndex >= Input->Count())
        return 0;
    double Numerator = 0;
    double Denominator = 0;
    const double Result = Stochastic(
        Input->Value(LastIndex), RangeOf(Source->FindValueList("LOW"), FirstIndex, LastIndex),
        RangeOf(Source->FindValueList("HIGH"), FirstIndex, LastIndex), Numerator, Denominator);
    const auto Slot = static_cast<std::size_t>(LastIndex);
    // ValueOfRange can run without RecomputeFrom having sized the vectors, so they grow to reach
    // Slot, and the new entries are 0.
    if (Slot >= FNumerators.size()) {
        FNumerators.resize(Slot + 1, 0);
        FDenominators.resize(Slot + 1, 0);
    }
    FNumerators[Slot] = Numerator;
    FDenominators[Slot] = Denominator;
    return Result;
}
