// chart/core/chartserieslist.h: TChartSeriesList, the series of one chart in drawing order, with
// the questions the chart asks of them as a group. It does not own the series (their form does).
#pragma once

#include "platform/gfx/color.h"
#include "platform/rtl/list.h"

#include <functional>
#include <string>
#include <unordered_map>

class TChartAxis;
class TChartSeries;
class TCustomAxisPanel;

class TChartSeriesList : public TList {
public:
    explicit TChartSeriesList(TCustomAxisPanel* Owner) : FOwner(Owner) {}

    TCustomAxisPanel* OwnerChart() const { return FOwner; }
    // Raises the list error outside 0 .. Count() - 1.
    TChartSeries* Series(int Index) const { return static_cast<TChartSeries*>(Get(Index)); }
    TChartSeries* operator[](int Index) const { return Series(Index); }
    // Searched from both ends, where the series last added and first freed are, or the first
    // added when series are freed in the order they came.
    int IndexOfSeries(const TChartSeries* Series) const;

    // The chart tells the list of each series it adds, removes or colours anew, so that
    // whether a series or a colour is among them is known at once, for a chart of many.
    void Listed(const TChartSeries* Series);
    void Unlisted(const TChartSeries* Series);
    void Recoloured(const TChartSeries* Series, TColor New);
    bool Holds(const TChartSeries* Series) const { return FHeld.count(Series) != 0; }
    bool ColorUsed(TColor Color) const { return FColorUse.count(Color) != 0; }

    int CountActive() const;
    // The largest point count among active series; 0 without.
    int MaxPointCount() const;
    // The Line-th series (from 0) shown in the legend (and active, with ActiveOnly); none else.
    TChartSeries* SeriesForLegendLine(int Line, bool ActiveOnly) const;
    // The first colour of the default palette (entries 0 to 19) IsFree accepts; palette entry
    // 0 when none is free.
    static TColor FreeSeriesColor(const std::function<bool(TColor)>& IsFree);

    // Axis questions.
    bool NoActiveSeriesUses(TChartAxis* Axis) const;
    // The first active series that uses Axis, else the first series that does; none else.
    TChartSeries* FirstSeriesForAxis(TChartAxis* Axis) const;
    // AxisVisible-independent part of whether Axis shows: true without active series; else the
    // first active series that uses it or needs no axes decides.
    bool AxisShownBySeries(TChartAxis* Axis) const;
    // The lowest (or highest) value of the series using Axis along X (or Y), without paging:
    // active ones, or all when no active one uses it; 0 without.
    double SeriesLimit(TChartAxis* Axis, bool Lowest, bool AlongX) const;
    // The largest point count among active series that use Axis.
    int MaxPointCountForAxis(TChartAxis* Axis) const;

private:
    void CountColor(TColor Color, int Change);

    TCustomAxisPanel* FOwner;
    std::unordered_map<const TChartSeries*, TColor> FHeld; // with the colour counted
    std::unordered_map<TColor, int> FColorUse;             // the series of each colour in use
};
