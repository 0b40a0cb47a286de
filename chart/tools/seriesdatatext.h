// chart/tools/seriesdatatext.h: TSeriesDataText, the series as delimited text, one line per
// point, no header line.
#pragma once

#include "chart/tools/seriesdata.h"

class TSeriesDataText : public TSeriesData {
public:
    TSeriesDataText(TCustomChart* AChart, TChartSeries* ASeries) : TSeriesData(AChart, ASeries) {}

    char Delimiter = '\t';

    std::string PointText(int Index) override;
};
