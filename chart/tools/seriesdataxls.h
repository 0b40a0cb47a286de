// chart/tools/seriesdataxls.h: TSeriesDataXLS, the series as a spreadsheet file of the simple
// cell records of early spreadsheet programs (number, text and blank cells).
#pragma once

#include "chart/tools/seriesdata.h"

// Rows and columns a sheet of this format can address.
constexpr int XlsMaxRows = 65535;
constexpr int XlsMaxColumns = 256;

class TSeriesDataXLS : public TSeriesData {
public:
    TSeriesDataXLS(TCustomChart* AChart, TChartSeries* ASeries) : TSeriesData(AChart, ASeries) {}

    // Raises Exception before anything is written when the sheet would pass the limits above.
    void SaveToStream(TStream* Stream) override;
    // The whole file, limits checked.
    std::string BuildSheet();
};
