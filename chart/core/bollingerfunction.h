// chart/core/bollingerfunction.h: TBollingerFunction, the moving average plus (into its own
// series) and minus (into LowerBand) Deviation times the window's standard deviation. LowerBand
// is an internal series: the chart neither streams nor lists it, and it goes with the function.
#pragma once

#include "chart/core/teefunction.h"

class TFastLineSeries;

class TBollingerFunction : public TTeeFunction {
public:
    explicit TBollingerFunction(TComponent* AOwner = nullptr);
    ~TBollingerFunction() override;
    void Assign(const TPersistent* Source) override;
    void RecomputeFrom(TChartSeries* Source) override;

    // The exponential moving average (else the plain one) is the band's middle.
    bool Exponential() const { return FExponential; }
    void SetExponential(bool Value);
    // 2 to start with.
    int Deviation() const { return FDeviation; }
    void SetDeviation(int Value);

    // Nil once freed by someone else.
    TFastLineSeries* LowerBand() const;

private:
    // One band into Target: the average of the window plus Factor deviations.
    void CalculateBand(TChartSeries* Source, TChartSeries* Target, double Factor);
    // The lower band joins the parent's chart and looks like the parent.
    void PrepareLowerBand();

    bool FExponential = true;
    int FDeviation = 2;
    TComponentRef<TFastLineSeries> FLowerBand;
};

void PublishBollingerFunction();
