/*
 * Decides for each series which optional per-point data is present by scanning its points, and
 * each test returns as soon as one point qualifies. SeriesDataFlags ORs the four answers into one
 * byte.
 */
#include "chart/tools/seriesdataflags.h"

#include "chart/core/chartpen.h"
#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"

#include <algorithm>

namespace {

bool HasColors(const TChartSeries* Series)
{
    const std::vector<TColor>* Colors = Series->PointColors();
    if (Colors == nullptr)
        return false;
    // Only colours of existing points count, up to the shorter of the colour list and the point
    // count.
    const std::size_t N = std::min<std::size_t>(Colors->size(), std::size_t(Series->Count()));
    for (std::size_t I = 0; I < N; ++I) {
        const TColor C = (*Colors)[I];
        // Neither the generic series colour nor the series' own colour counts as a point colour of
        // its own.
        if (C != clTeeSeriesColor && C != Series->SeriesColor())
            return true;
    }
    return false;
}

bool HasLabels(const TChartSeries* Series)
{
    const std::vector<std::string>& Labels = Series->PointLabels();
    const std::size_t N = std::min<std::size_t>(Labels.size(), std::size_t(Series->Count()));
    for (std::size_t I = 0; I < N; ++I)
        if (!Labels[I].empty())
            return true;
    return false;
}

bool HasCustomMarks(const TChartSeries* Series)
{
    const TSeriesMarks* Marks = Series->Marks();
    // A series without marks, or without mark positions, has no custom marks.
    return Marks != nullptr && Marks->Positions() != nullptr &&
           Marks->Positions()->HasCustomPositions();
}

} // namespace

bool SeriesHasPositionValues(const TChartSeries* Series)
{
    const int N = Series->Count();
    const TChartValueList* X = Series->PositionValues();
    // An empty series, or one without an X list, has no position column.
    if (N <= 0 || X == nullptr)
        return false;
    for (int I = 0; I < N; ++I)
        if (X->Value(I) != double(I))
            return true;
    return false;
}

std::uint8_t SeriesDataFlags(const TChartSeries* Series)
{
    std::uint8_t Flags = 0;
    if (SeriesHasPositionValues(Series))
        Flags |= sdfPositions;
    if (HasColors(Series))
        Flags |= sdfColors;
    if (HasLabels(Series))
        Flags |= sdfLabels;
    if (HasCustomMarks(Series))
        Flags |= sdfMarkPositions;
    return Flags;
}
