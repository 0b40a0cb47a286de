// tests/chart/core/seriestesthost.h: a series type for the series tests that records which
// points it was asked to draw.
#pragma once

#include "chart/core/chartseries.h"

#include <vector>

namespace SeriesTest {

class TRecordingSeries : public TChartSeries {
public:
    explicit TRecordingSeries(TComponent* AOwner = nullptr) : TChartSeries(AOwner) {}
    void DrawValue(int Index) override { Drawn.push_back(Index); }
    using TChartSeries::SetDrawOnePastEdge;
    using TChartSeries::SetHasOwnZValues;
    std::vector<int> Drawn;
};

// The X, then Y, values of a series, point by point.
inline std::vector<std::pair<double, double>> PointsOf(const TChartSeries& Series)
{
    std::vector<std::pair<double, double>> Points;
    for (int I = 0; I < Series.Count(); ++I)
        Points.emplace_back(Series.XValues()->Value(I), Series.YValues()->Value(I));
    return Points;
}

} // namespace SeriesTest
