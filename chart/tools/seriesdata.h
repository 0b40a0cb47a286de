// chart/tools/seriesdata.h: TSeriesData, the export of one series, or of every series of a
// chart side by side, as rows of text; the formats derive from it.
#pragma once

#include "platform/rtl/object.h"

#include <cstdint>
#include <string>
#include <vector>

class TChartSeries;
class TChartValueList;
class TCustomChart;
class TStream;

class TSeriesData : public TObject {
public:
    // Series nil: every series of Chart, in the chart's order.
    TSeriesData(TCustomChart* AChart, TChartSeries* ASeries);

    bool IncludeIndex = false;
    bool IncludeHeader = false;
    bool IncludeLabels = true;

    TCustomChart* Chart() const { return FChart; }
    TChartSeries* Series() const { return FSeries; }

    // One row; empty here.
    virtual std::string PointText(int Index);
    // Every row followed by CR LF.
    virtual std::string BuildText();
    virtual void SaveToStream(TStream* Stream);
    // The file is replaced whole: a failing write raises and leaves the old file as it was.
    void SaveToFile(const std::string& FileName);
    void CopyToClipboard();

    // Points of Series, or the most points among the chart's series; 0 without series.
    int RowCount() const;
    // The column flags of Series (or of the chart's first series), labels only when asked for.
    void PrepareFlags();

protected:
    std::uint8_t Flags() const { return FFlags; }
    bool HasLabelColumn() const;
    bool HasPositionColumn() const;
    // The series exported: Series alone, or the chart's series.
    std::vector<TChartSeries*> ExportedSeries() const;
    // Value lists 2 up to the last.
    static std::vector<TChartValueList*> FurtherLists(TChartSeries* Series);
    // Columns of one series under the flags: label, position, main, further lists.
    int ColumnCount(TChartSeries* Series) const;
    // A value as the general float text with the locale's decimal separator.
    static std::string Number(double Value);

private:
    TCustomChart* FChart;
    TChartSeries* FSeries;
    std::uint8_t FFlags = 0;
};
