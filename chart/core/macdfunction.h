// chart/core/macdfunction.h: TMACDFunction, the fast exponential average minus the slow one.
// Both averages compute on internal series of their own that belong to no chart; the function
// holds them by reference, so whichever goes first leaves nothing dangling.
#pragma once

#include "chart/core/teefunction.h"

class TExpMovAveFunction;

class TMACDFunction : public TTeeMovingFunction {
public:
    explicit TMACDFunction(TComponent* AOwner = nullptr);
    ~TMACDFunction() override;
    void Assign(const TPersistent* Source) override;
    void RecomputeFrom(TChartSeries* Source) override;

    // The fast average's period, at least 1 (12 to start with); Period is the slow one (26).
    double Period2() const;
    void SetPeriod2(double Value);

    TExpMovAveFunction* FastAverage() const;
    TExpMovAveFunction* SlowAverage() const;

private:
    TComponentRef<TChartSeries> FFastSeries;
    TComponentRef<TChartSeries> FSlowSeries;
};

void PublishMACDFunction();
