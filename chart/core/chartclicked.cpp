/*
 * Finds the chart part under a point by asking each part's own hit test in a fixed priority and
 * returning the first that answers. A legend item therefore wins over a series or axis beneath it.
 * The chart rectangle counts only when nothing else answered and some series is active.
 */
#include "chart/core/chartclicked.h"

#include "chart/core/chart.h"
#include "chart/core/chartaxis.h"
#include "chart/core/seriesmarks.h"

namespace {

// A series counts as listened to when it has a click or double-click handler, or when the chart
// handles clicks on any series.
bool Listened(const TCustomChart& Chart, const TChartSeries* Series)
{
    return Series->OnClick || Series->OnDblClick || Chart.OnClickSeries;
}

} // namespace

TChartClickedPart ClassifyChartClick(TCustomChart& Chart, int X, int Y, bool OnlyClickable)
{
    TChartClickedPart Part;
    if (Chart.Legend()->Visible()) {
        const int Item = Chart.Legend()->Clicked(X, Y);
        if (Item != -1) {
            Part.Part = cpLegend;
            Part.PointIndex = Item;
            return Part;
        }
    }
    // Series are walked from the last to the first; for each one its points are tested before its
    // marks, so a point under a mark wins.
    for (int i = Chart.SeriesCount() - 1; i >= 0; --i) {
        TChartSeries* S = Chart.Series(i);
        if (!S->Active() || (OnlyClickable && !Listened(Chart, S)))
            continue;
        const int Index = S->HitTestPoint(X, Y);
        if (Index != -1) {
            Part.Part = cpSeries;
            Part.ASeries = S;
            Part.PointIndex = Index;
            return Part;
        }
        if (S->Marks()->Visible()) {
            const int Mark = S->Marks()->HitTestMarks(X, Y);
            if (Mark != -1) {
                Part.Part = cpSeriesMarks;
                Part.ASeries = S;
                Part.PointIndex = Mark;
                return Part;
            }
        }
    }
    TChartAxes* Axes = Chart.Axes();
    for (int i = 0; i < Axes->Count(); ++i)
        if (Axes->Items(i)->HitTestAxis(X, Y)) {
            Part.Part = cpAxis;
            Part.AAxis = Axes->Items(i);
            return Part;
        }
    const std::pair<TChartTitle*, TChartClickedPartStyle> Titles[] = {
        {Chart.Title(), cpTitle},
        {Chart.SubTitle(), cpSubTitle},
        {Chart.Foot(), cpFoot},
        {Chart.SubFoot(), cpSubFoot}};
    for (const auto& [Title, Kind] : Titles)
        if (Title->Clicked(X, Y)) {
            Part.Part = Kind;
            return Part;
        }
    // With no active series the background is not a part, and cpNone stays in the result.
    if (Chart.CountActiveSeries() > 0 && PtInRect(Chart.ChartRect(), TPoint{X, Y}))
        Part.Part = cpChartRect;
    return Part;
}
