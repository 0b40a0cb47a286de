// chart/tools/seriesdataxml.h: TSeriesDataXML, the series as an XML document: a series element
// per series, a point element per point with its values as attributes.
#pragma once

#include "chart/tools/seriesdata.h"

class TSeriesDataXML : public TSeriesData {
public:
    TSeriesDataXML(TCustomChart* AChart, TChartSeries* ASeries) : TSeriesData(AChart, ASeries) {}

    std::string BuildText() override;

private:
    std::string SeriesElement(TChartSeries* Series);
};
