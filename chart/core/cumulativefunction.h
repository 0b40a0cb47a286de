// chart/core/cumulativefunction.h: TCumulative, the running total: each result is a source value
// plus the previous result (with Period 1, one per source point).
#pragma once

#include "chart/core/teefunction.h"

class TCumulative : public TTeeFunction {
public:
    explicit TCumulative(TComponent* AOwner = nullptr);
    double ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex) override;
    double ValueOfSources(const std::vector<TComponent*>& Sources, int ValueIndex) override;
};

void PublishCumulativeFunction();
