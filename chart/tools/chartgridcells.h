// chart/tools/chartgridcells.h: what a chart grid's cell shows and what an edited text does to
// the series: labels, values (date-time or in the series' format), null points.
#pragma once

#include "chart/tools/chartgridlayout.h"

#include <string>
#include <vector>

// The text of a cell; Series are the series shown, in chart order (for the labels).
std::string ChartGridCellText(const TChartGridLayout& Layout,
                              const std::vector<TChartSeries*>& Series, bool SeriesMode, int ACol,
                              int ARow);
// Writes Text into the series behind the cell; a text that is no number changes nothing and
// raises nothing. True when a series changed.
bool ChartGridSetCellText(const TChartGridLayout& Layout, const std::vector<TChartSeries*>& Series,
                          int ACol, int ARow, const std::string& Text);
// True when the column's series has no point for the row or the point is null.
bool ChartGridCellIsNull(const TChartGridLayout& Layout, int ACol, int ARow);
