// chart/core/seriesgroup.h: the series of a chart that belong together (bars sharing their
// categories, stacked lines, pies sharing their circle): one's class is the other's class or
// descends from it.
#pragma once

#include "platform/gfx/color.h"

#include <vector>

class TChartSeries;
class TTeeCanvas;
class TChartBrush;

bool SeriesRelated(const TChartSeries* A, const TChartSeries* B);
// The series of Series' chart related to it, in list order; ActiveOnly leaves the inactive out.
std::vector<TChartSeries*> RelatedSeries(const TChartSeries* Series, bool ActiveOnly);
// Selects Brush's style with Color over Back; a hatch drawn in its back colour would vanish, so
// it turns black (white over black).
void SelectSeriesBrush(TTeeCanvas* Canvas, const TChartBrush* Brush, TColor Color, TColor Back);
