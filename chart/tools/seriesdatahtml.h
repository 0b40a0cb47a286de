// chart/tools/seriesdatahtml.h: TSeriesDataHTML, the series as an HTML table, one row per
// point, an optional header row.
#pragma once

#include "chart/tools/seriesdata.h"

class TSeriesDataHTML : public TSeriesData {
public:
    TSeriesDataHTML(TCustomChart* AChart, TChartSeries* ASeries) : TSeriesData(AChart, ASeries) {}

    std::string PointText(int Index) override;
    std::string BuildText() override;

private:
    std::string HeaderRow();
};
