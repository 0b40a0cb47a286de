// chart/tools/chartgridlayout.cpp: the chart grid's columns and rows.
#include "chart/tools/chartgridlayout.h"

#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelists.h"
#include "chart/tools/seriesdataflags.h"

#include <algorithm>

TChartGridLayout LayoutChartGrid(const std::vector<TChartSeries*>& Series, bool ShowLabels)
{
    TChartGridLayout L;
    // Column 0 is always the index column, the default-constructed kind.
    L.Columns.push_back(TChartGridColumn{});
    if (ShowLabels)
        L.Columns.push_back(TChartGridColumn{TChartGridColumn::ckLabel, nullptr, nullptr, false});
    int Points = 0;
    for (TChartSeries* Each : Series) {
        // Every series gets a flag, whether or not it shows a position column, so flags line up
        // with the series order.
        const bool Positions = SeriesHasPositionValues(Each);
        L.PositionColumns.push_back(Positions);
        Points = std::max(Points, Each->Count());
        TChartValueLists* Lists = Each->ValuesList();
        bool First = true;
        for (int i = 0; i < Lists->Count(); ++i) {
            TChartValueList* List = Lists->GetValueList(i);
            // X values that are plain indexes get no column.
            if (List == Each->PositionValues() && !Positions)
                continue;
            // First marks a series' first shown column, where the grid draws its symbol and name.
            L.Columns.push_back(TChartGridColumn{TChartGridColumn::ckValue, Each, List, First});
            First = false;
        }
    }
    // One header row plus a row per point of the longest series, at least 2: series of 3 and 5
    // points give 6 rows, none give 2.
    L.RowCount = std::max(2, Points + 1);
    return L;
}
