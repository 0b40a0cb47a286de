// chart/core/serieslegend.h: the texts a series shows of its points: the legend lines of the
// ten legend styles and the mark texts of the ten mark styles, from its values, labels and
// formats.
#pragma once

#include "chart/core/chartseries.h"
#include "chart/core/seriesmarks.h"

#include <string>

// The legend's column break.
constexpr char LegendColumnSeparator = '\x06';

// The legend line of point Index in Style.
std::string SeriesLegendText(const TChartSeries* Series, int Index, TLegendTextStyle Style);
// The mark text of point Index in Style, lines split by a carriage return when MultiLine.
// LegendText: the chart's legend line for the point (the smsLegend style).
std::string SeriesMarkText(const TChartSeries* Series, int Index, TSeriesMarksStyle Style,
                           bool MultiLine, const std::string& LegendText);
// |value| x 100 / absolute total (100 when that is 0) in PercentFormat; WithTotal: "%s of %s"
// with the total in ValueFormat, or its two-line form.
std::string SeriesPercentText(const TChartSeries* Series, int Index, bool WithTotal,
                              bool MultiLine);
