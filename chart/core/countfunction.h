// chart/core/countfunction.h: TCountTeeFunction, the number of points of a range, or of the
// sources that have a point.
#pragma once

#include "chart/core/teefunction.h"

class TCountTeeFunction : public TTeeFunction {
public:
    explicit TCountTeeFunction(TComponent* AOwner = nullptr);
    double ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex) override;
    double ValueOfSources(const std::vector<TComponent*>& Sources, int ValueIndex) override;
};
