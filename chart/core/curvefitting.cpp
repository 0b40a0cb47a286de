/*
 * Fits a polynomial to a source series and fills the function's own series with the fitted curve.
 * RecomputeFrom shifts the X and input values by their minimums, fits FPolyDegree over the calc
 * range, and keeps the coefficients and the Y shift. AddFittedPoints then evaluates the polynomial
 * at each source X in the display range and adds the Y shift back. The four point settings use -1
 * for the whole range, and changing any setting recalculates.
 */
#include "chart/core/curvefitting.h"

#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "platform/rtl/properties.h"

#include <algorithm>

void PublishCurveFitting()
{
    static const bool Done = [] {
        // Registers the fitting-type names so TypeFitting can be published.
        RegisterEnumeration<TTypeFitting>({"cfPolynomial"});
        using F = TCustomFittingFunction;
        TPublished<F>()
            .Property("FirstPoint", &F::FirstPoint, &F::SetFirstPoint)
            .Default(-1)
            .Property("FirstCalcPoint", &F::FirstCalcPoint, &F::SetFirstCalcPoint)
            .Default(-1)
            .Property("LastPoint", &F::LastPoint, &F::SetLastPoint)
            .Default(-1)
            .Property("LastCalcPoint", &F::LastCalcPoint, &F::SetLastCalcPoint)
            .Default(-1)
            .Property("PolyDegree", &F::PolyDegree, &F::SetPolyDegree)
            .Default(5)
            .Property("TypeFitting", &F::TypeFitting, &F::SetTypeFitting)
            .Default(cfPolynomial)
            // A fit starts with a period of one point, so that is what goes unwritten.
            .Property("Period", &F::Period, &F::SetPeriod)
            .Default(1.0);
        return true;
    }();
    (void)Done;
}

namespace {

// Index clamped to the source's points; -1 (or below) is Fallback.
int ClampPoint(int Index, int Count, int Fallback)
{
    // With Count 10, Index 12 gives 9 and Index -1 gives Fallback.
    if (Index < 0)
        return Fallback;
    return std::min(Index, Count - 1);
}

} // namespace

TCustomFittingFunction::TCustomFittingFunction(TComponent* AOwner) : TTeeFunction(AOwner)
{
    PublishCurveFitting();
    InitPeriod(1);
}

void TCustomFittingFunction::Assign(const TPersistent* Source)
{
    // The coefficients are not copied; they come from the next recalculation.
    TTeeFunction::Assign(Source);
    if (auto Other = dynamic_cast<const TCustomFittingFunction*>(Source)) {
        FFirstPoint = Other->FFirstPoint;
        FFirstCalcPoint = Other->FFirstCalcPoint;
        FLastPoint = Other->FLastPoint;
        FLastCalcPoint = Other->FLastCalcPoint;
        FPolyDegree = Other->FPolyDegree;
        FTypeFitting = Other->FTypeFitting;
    }
}

void TCustomFittingFunction::SetPoint(int& Field, int Value)
{
    // Recalculates only when the value actually changes.
    if (Field == Value)
        return;
    Field = Value;
    Recalculate();
}

void TCustomFittingFunction::SetFirstPoint(int Value)
{
    SetPoint(FFirstPoint, Value);
}

void TCustomFittingFunction::SetFirstCalcPoint(int Value)
{
    SetPoint(FFirstCalcPoint, Value);
}

void TCustomFittingFunction::SetLastPoint(int Value)
{
    SetPoint(FLastPoint, Value);
}

void TCustomFittingFunction::SetLastCalcPoint(int Value)
{
    SetPoint(FLastCalcPoint, Value);
}

void TCustomFittingFunction::SetPolyDegree(int Value)
{
    if (Value == FPolyDegree)
        return;
    // A degree outside 1..20 throws and leaves the current degree in place.
    if (Value < 1 || Value > 20)
        throw Exception("Polynomial degree must be between 1 and 20");
    FPolyDegree = Value;
    Recalculate();
}

void TCustomFittingFunction::SetTypeFitting(TTypeFitting Value)
{
    if (FTypeFitting == Value)
        return;
    FTypeFitting = Value;
    Recalculate();
}

void TCustomFittingFunction::RecomputeFrom(TChartSeries* Source)
{
    TChartSeries* Parent = ParentSeries();
    if (Parent == nullptr)
        return;
    // The series and coefficients are cleared first, so a missing source or one with fewer points
    // than the degree leaves the series empty.
    Parent->Clear();
    FCoefficients.clear();
    if (Source == nullptr || Source->Count() < FPolyDegree)
        return;
    const std::span<const double> XValues = Source->XValues()->Values();
    const std::span<const double> Input = InputList(Source)->Values();
    const int Count = static_cast<int>(std::min(XValues.size(), Input.size()));
    // The fit works on values relative to the minimums, and FYShift is kept so AddFittedPoints can
    // add it back.
    const double XShift = Source->XValues()->MinValue();
    FYShift = InputList(Source)->MinValue();
    const int First = FFirstCalcPoint < 0 ? 0 : FFirstCalcPoint;
    // With LastCalcPoint -1 and 10 points, the fit runs to index 9.
    const int Last = ClampPoint(FLastCalcPoint, Count, Count - 1);
    std::vector<double> X;
    std::vector<double> Y;
    for (int I = First; I <= Last; ++I) {
        X.push_back(XValues[static_cast<std::size_t>(I)] - XShift);
        Y.push_back(Input[static_cast<std::size_t>(I)] - FYShift);
    }
    FCoefficients = FitPolynomial(X, Y, FPolyDegree);
    // An empty coefficient list from the fit is reported as an exception after the series was
    // cleared.
    if (FCoefficients.empty())
        throw Exception("Cannot process fitting");
    AddFittedPoints(Source);
}

void TCustomFittingFunction::AddFittedPoints(TChartSeries* Source)
{
    TChartSeries* Parent = ParentSeries();
    if (Parent == nullptr || FCoefficients.empty())
        return;
    const TChartValueList* XList = Source->XValues();
    const int Count = XList->Count();
    if (Count == 0)
        return;
    // The X shift is taken from the current source values, the same way RecomputeFrom takes it.
    const double XShift = XList->MinValue();
    const std::span<const double> X = XList->Values();
    // The source may have changed since the fit: collect first, then add.
    std::vector<std::pair<double, double>> Points;
    // A display start of -1 falls back to the first point.
    const int First = std::max(0, ClampPoint(FFirstPoint, Count, 0));
    const int Last = ClampPoint(FLastPoint, Count, Count - 1);
    for (int I = First; I <= Last; ++I) {
        const double XI = X[static_cast<std::size_t>(I)];
        // The polynomial is evaluated in long double and narrowed only when the point is stored.
        const long double Y = FYShift + EvaluatePolynomial(FCoefficients, XI - XShift);
        Points.emplace_back(XI, static_cast<double>(Y));
    }
    for (auto [PX, PY] : Points)
        Parent->AddPoint(PX, PY, {}, clTeeSeriesColor);
}

// Adds nothing to the fitting base; the constructor only forwards the owner.
TCurveFittingFunction::TCurveFittingFunction(TComponent* AOwner) : TCustomFittingFunction(AOwner) {}
