// chart/tools/chartgridlayout.h: the chart grid's columns and rows for the series it shows: the
// index column, an optional label column, then per series its position column (only when its X
// values are not 0, 1, 2...), its main value and its further value lists. Every series gets
// its flag, however many there are.
#pragma once

#include <vector>

class TChartSeries;
class TChartValueList;

struct TChartGridColumn {
    enum TKind { ckIndex, ckLabel, ckValue };
    TKind Kind = ckIndex;
    TChartSeries* Series = nullptr;
    TChartValueList* List = nullptr;
    bool FirstOfSeries = false;
};

struct TChartGridLayout {
    std::vector<TChartGridColumn> Columns;
    std::vector<bool> PositionColumns; // one per series shown
    int RowCount = 2;
};

// Without series (neither a chart nor one series): one column and two rows.
TChartGridLayout LayoutChartGrid(const std::vector<TChartSeries*>& Series, bool ShowLabels);
