/*
 * Finds the series of a chart that are related by class to a given series, and selects a series
 * brush so that a hatched fill stays visible against its back colour. Two series are related when
 * either one's class descends from the other's, so the test gives the same answer whichever order
 * they are passed in.
 */
#include "chart/core/seriesgroup.h"

#include "chart/core/axispanel.h"
#include "chart/core/chartseries.h"
#include "chart/core/teecanvas.h"

bool SeriesRelated(const TChartSeries* A, const TChartSeries* B)
{
    return A->InheritsFrom(B->ClassType()) || B->InheritsFrom(A->ClassType());
}

std::vector<TChartSeries*> RelatedSeries(const TChartSeries* Series, bool ActiveOnly)
{
    std::vector<TChartSeries*> Result;
    const TCustomAxisPanel* Chart = Series->ParentChart();
    // A series without a chart has no related series, so the result is empty.
    if (Chart == nullptr)
        return Result;
    for (int i = 0; i < Chart->SeriesCount(); ++i) {
        TChartSeries* S = Chart->Series(i);
        if ((!ActiveOnly || S->Active()) && SeriesRelated(S, Series))
            Result.push_back(S);
    }
    return Result;
}

void SelectSeriesBrush(TTeeCanvas* Canvas, const TChartBrush* Brush, TColor Color, TColor Back)
{
    const TBrushStyle Style = Brush->Style();
    // Solid and clear brushes draw no hatch lines, so only hatched styles need the swap. For
    // example, Color clBlack over Back clBlack turns the colour to clWhite.
    if (Style != bsSolid && Style != bsClear && Color == Back)
        Color = Back == clBlack ? clWhite : clBlack;
    Canvas->AssignBrush(Brush, Color, Back);
}
