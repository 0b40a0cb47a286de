// chart/core/trendfunctions.h: the least-squares straight line (TTrendFunction) and exponential
// curve (TExpTrendFunction) through the source, as one segment per period or over the whole
// source.
#pragma once

#include "chart/core/teefunction.h"

#include <cstdint>

class TCustomTrendFunction : public TTeeFunction {
public:
    explicit TCustomTrendFunction(TComponent* AOwner = nullptr);
    double ValueOfRange(TChartSeries*, int, int) override { return 0; }
    double ValueOfSources(const std::vector<TComponent*>&, int) override { return 0; }
    void CalculateAllPoints(TChartSeries* Source, TChartValueList* PositionList) override;
    // Two points, the fitted curve at the period's first and last positions; nothing for a
    // period below 2 points, or an exponential fit that has no answer.
    int CalculatePeriod(TChartSeries* Source, int FirstIndex, int LastIndex,
                        double Position) override;

    // 0 linear, 2 exponential.
    std::uint8_t TrendStyle() const { return FTrendStyle; }

protected:
    std::uint8_t FTrendStyle = 0;
};

class TTrendFunction : public TCustomTrendFunction {
public:
    explicit TTrendFunction(TComponent* AOwner = nullptr);
};

class TExpTrendFunction : public TCustomTrendFunction {
public:
    explicit TExpTrendFunction(TComponent* AOwner = nullptr);
};
