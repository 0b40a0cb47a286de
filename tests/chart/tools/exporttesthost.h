// tests/chart/tools/exporttesthost.h: the charts the store and export tests write: plain test
// series and one with a third value list, as bubble-like series have.
#pragma once

#include "chart/core/chart.h"
#include "chart/core/chartvaluelist.h"
#include "tests/chart/axispanelhost.h"

#include <string>

// A series with a third value list, "Radius".
class TRadiusSeries : public TTestSeries {
public:
    explicit TRadiusSeries(TComponent* AOwner = nullptr) : TTestSeries(AOwner)
    {
        static const bool Done = [] {
            RegisterClass<TRadiusSeries>();
            return true;
        }();
        (void)Done;
        FRadius = new TChartValueList(this, "Radius");
    }
    TChartValueList* RadiusValues() const { return FRadius; }
    int AddBubble(double X, double Y, double Radius, const std::string& Label = {})
    {
        FRadius->SetPendingValue(Radius);
        return AddXY(X, Y, Label);
    }

private:
    TChartValueList* FRadius;
};

// A series of Count points with X = index and Y = First + 10 x index.
template <class TSeries = TTestSeries>
TSeries* AddTestSeries(TCustomChart& Chart, const std::string& Title, int Count, double First = 1)
{
    auto* S = new TSeries(&Chart);
    S->SetTitle(Title);
    S->SetParentChart(&Chart);
    for (int I = 0; I < Count; ++I)
        S->AddXY(I, First + 10 * I);
    return S;
}
