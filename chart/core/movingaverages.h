// chart/core/movingaverages.h: the moving averages (plain, weighted by X or by position), the
// exponential moving average over the whole source, and the exponential blend of two
// neighbouring values.
#pragma once

#include "chart/core/teefunction.h"

class TMovingAverageFunction : public TTeeMovingFunction {
public:
    explicit TMovingAverageFunction(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    double ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex) override;

    // Weighted by each point's X (before WeightedIndex).
    bool Weighted() const { return FWeighted; }
    void SetWeighted(bool Value);
    // Weighted 1 .. n by position in the window.
    bool WeightedIndex() const { return FWeightedIndex; }
    void SetWeightedIndex(bool Value);

private:
    bool FWeighted = false;
    bool FWeightedIndex = false;
};

// Over the whole source at once, K = 2 / (Period + 1); Period 10 to start with.
class TExpMovAveFunction : public TTeeFunction {
public:
    explicit TExpMovAveFunction(TComponent* AOwner = nullptr);
    void RecomputeFrom(TChartSeries* Source) override;
};

class TExpAverageFunction : public TTeeMovingFunction {
public:
    explicit TExpAverageFunction(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    double ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex) override;

    // 0 .. 1; anything else raises Exception "ExpAverage Weight must be between 0 and 1" and
    // keeps the old one.
    double Weight() const { return FWeight; }
    void SetWeight(double Value);

private:
    double FWeight = 0.2;
};

void PublishMovingAverages();
