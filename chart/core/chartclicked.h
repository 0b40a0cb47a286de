// chart/core/chartclicked.h: which part of a chart lies under a point, tested in a fixed order:
// legend, series (last first) and their marks, axes, titles and feet, the chart background.
#pragma once

class TChartAxis;
class TChartSeries;
class TCustomChart;

enum TChartClickedPartStyle {
    cpNone,
    cpLegend,
    cpAxis,
    cpSeries,
    cpTitle,
    cpFoot,
    cpChartRect,
    cpSeriesMarks,
    cpSubTitle,
    cpSubFoot
};

struct TChartClickedPart {
    TChartClickedPartStyle Part = cpNone;
    int PointIndex = -1; // the legend item, the point or the mark
    TChartSeries* ASeries = nullptr;
    TChartAxis* AAxis = nullptr;
};

// OnlyClickable: series count only when someone listens to their clicks.
TChartClickedPart ClassifyChartClick(TCustomChart& Chart, int X, int Y, bool OnlyClickable);
