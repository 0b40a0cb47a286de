// chart/core/momentumfunctions.h: the moving momentum and momentum ratio, the relative strength
// index and the stochastic oscillator. The financial ones read the source's "OPEN", "CLOSE",
// "HIGH" and "LOW" lists, or its YValues where it has none.
#pragma once

#include "chart/core/teefunction.h"

#include <vector>

class TMomentumFunction : public TTeeMovingFunction {
public:
    explicit TMomentumFunction(TComponent* AOwner = nullptr);
    double ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex) override;
};

class TMomentumDivFunction : public TTeeMovingFunction {
public:
    explicit TMomentumDivFunction(TComponent* AOwner = nullptr);
    double ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex) override;
};

enum TRSIStyle { rsiOpenClose, rsiClose };

class TRSIFunction : public TTeeMovingFunction {
public:
    explicit TRSIFunction(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    double ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex) override;

    TRSIStyle Style() const { return FStyle; }
    void SetStyle(TRSIStyle Value);

private:
    TRSIStyle FStyle = rsiOpenClose;
};

class TStochasticFunction : public TTeeMovingFunction {
public:
    explicit TStochasticFunction(TComponent* AOwner = nullptr);
    void RecomputeFrom(TChartSeries* Source) override;
    double ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex) override;

    // The two terms of the last computation, one per source point.
    const std::vector<double>& Numerators() const { return FNumerators; }
    const std::vector<double>& Denominators() const { return FDenominators; }

private:
    std::vector<double> FNumerators;
    std::vector<double> FDenominators;
};

void PublishMomentumFunctions();
