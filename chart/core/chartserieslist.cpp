/*
 * Keeps a chart's series in TList order, with two hash maps that the chart updates through Listed,
 * Unlisted and Recoloured. FHeld maps each listed series to the colour it was counted under, and
 * FColorUse counts series per colour. Holds and ColorUsed are therefore lookups rather than scans.
 * The remaining queries walk the list in order to count active series, find legend lines and give
 * axes their ranges.
 */
#include "chart/core/chartserieslist.h"

#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartseries.h"
#include "chart/core/teepalette.h"

#include <algorithm>
#include <cmath>

// Series not in FHeld give -1 without a scan. Otherwise indices are compared in pairs from both
// ends until they cross: a count of 5 checks 4 and 0, 3 and 1, then 2.
int TChartSeriesList::IndexOfSeries(const TChartSeries* Series) const
{
    if (!Holds(Series))
        return -1;
    for (int Front = 0, Back = Count() - 1; Front <= Back; ++Front, --Back) {
        if (Get(Back) == Series)
            return Back;
        if (Get(Front) == Series)
            return Front;
    }
    return -1;
}

// emplace inserts only the first time, so listing a series twice counts its colour once.
void TChartSeriesList::Listed(const TChartSeries* Series)
{
    if (FHeld.emplace(Series, Series->SeriesColor()).second)
        CountColor(Series->SeriesColor(), 1);
}

// The colour recorded at listing or last recolouring is the one uncounted, which keeps the counts
// balanced.
void TChartSeriesList::Unlisted(const TChartSeries* Series)
{
    const auto Found = FHeld.find(Series);
    if (Found == FHeld.end())
        return;
    CountColor(Found->second, -1);
    FHeld.erase(Found);
}

void TChartSeriesList::Recoloured(const TChartSeries* Series, TColor New)
{
    const auto Found = FHeld.find(Series);
    if (Found == FHeld.end())
        return;
    CountColor(Found->second, -1);
    Found->second = New;
    CountColor(New, 1);
}

// operator[] creates a missing colour at 0. Entries at or below 0 are erased, so ColorUsed is only
// a check for presence.
void TChartSeriesList::CountColor(TColor Color, int Change)
{
    if ((FColorUse[Color] += Change) <= 0)
        FColorUse.erase(Color);
}

int TChartSeriesList::CountActive() const
{
    int Result = 0;
    for (int i = 0; i < Count(); ++i)
        if (Series(i)->Active())
            ++Result;
    return Result;
}

int TChartSeriesList::MaxPointCount() const
{
    int Result = 0;
    for (int i = 0; i < Count(); ++i)
        if (Series(i)->Active())
            Result = std::max(Result, Series(i)->Count());
    return Result;
}

TChartSeries* TChartSeriesList::SeriesForLegendLine(int Line, bool ActiveOnly) const
{
    int Seen = -1;
    for (int i = 0; i < Count(); ++i) {
        TChartSeries* S = Series(i);
        if (S->ShowInLegend() && (!ActiveOnly || S->Active()) && ++Seen == Line)
            return S;
    }
    return nullptr;
}

// Tries palette entries 0 to 19 in order; when none is free it returns DefaultPaletteColor(20).
TColor TChartSeriesList::FreeSeriesColor(const std::function<bool(TColor)>& IsFree)
{
    for (int i = 0; i < 20; ++i)
        if (IsFree(DefaultPaletteColor(i)))
            return DefaultPaletteColor(i);
    return DefaultPaletteColor(20);
}

bool TChartSeriesList::NoActiveSeriesUses(TChartAxis* Axis) const
{
    for (int i = 0; i < Count(); ++i)
        if (Series(i)->Active() && Series(i)->UsesAxis(Axis))
            return false;
    return true;
}

// When some active series uses Axis, only active series are candidates; otherwise inactive ones
// are too.
TChartSeries* TChartSeriesList::FirstSeriesForAxis(TChartAxis* Axis) const
{
    const bool AnyActive = !NoActiveSeriesUses(Axis);
    for (int i = 0; i < Count(); ++i) {
        TChartSeries* S = Series(i);
        if ((!AnyActive || S->Active()) && S->UsesAxis(Axis))
            return S;
    }
    return nullptr;
}

// The order of the list decides: the first active series either needs no axes, which hides the
// axis, or uses it, which shows it. Without either, the axis is hidden.
bool TChartSeriesList::AxisShownBySeries(TChartAxis* Axis) const
{
    if (CountActive() == 0)
        return true;
    for (int i = 0; i < Count(); ++i) {
        TChartSeries* S = Series(i);
        if (!S->Active())
            continue;
        // A series without axes (a pie) met first hides the axis.
        if (!S->NeedsAxes())
            return false;
        if (S->UsesAxis(Axis))
            return true;
    }
    return false;
}

// Orientation comes from AlongX rather than from the axis, and empty series or series needing no
// axes are skipped. With no match the result is 0.
double TChartSeriesList::SeriesLimit(TChartAxis* Axis, bool Lowest, bool AlongX) const
{
    const bool AnyActive = !NoActiveSeriesUses(Axis);
    bool Found = false;
    double Result = 0;
    for (int i = 0; i < Count(); ++i) {
        TChartSeries* S = Series(i);
        // A series drawn without axes (a shape placed in pixels) sets no limits.
        if ((AnyActive && !S->Active()) || S->Count() == 0 || !S->NeedsAxes())
            continue;
        const bool Uses = AlongX ? S->HorizAxis() == aBothHorizAxis || S->HorizAxisObject() == Axis
                                 : S->VertAxis() == aBothVertAxis || S->VertAxisObject() == Axis;
        if (!Uses)
            continue;
        const double V = AlongX ? (Lowest ? S->LowestX() : S->HighestX())
                                : (Lowest ? S->LowestY() : S->HighestY());
        if (!Found)
            Result = V;
        else
            Result = Lowest ? std::min(Result, V) : std::max(Result, V);
        Found = true;
    }
    // A logarithmic scale maps nothing at or below 0: from 0 (a bar's base) its values below 1
    // would fall off the axis' end. It starts at the power of its base below the smallest
    // positive value instead, so that the bar of that value keeps a length.
    if (Lowest && Found && Result <= 0 && Axis->Logarithmic() && !Axis->IsDepthAxis()) {
        bool Positive = false;
        double Smallest = 0;
        for (int i = 0; i < Count(); ++i) {
            TChartSeries* S = Series(i);
            if ((AnyActive && !S->Active()) || !S->NeedsAxes())
                continue;
            const bool Uses = AlongX
                                  ? S->HorizAxis() == aBothHorizAxis || S->HorizAxisObject() == Axis
                                  : S->VertAxis() == aBothVertAxis || S->VertAxisObject() == Axis;
            if (!Uses)
                continue;
            const TChartValueList* Values = AlongX ? S->XValues() : S->YValues();
            for (int j = 0; j < S->Count(); ++j) {
                const double V = Values->Value(j);
                if (V > 0 && (!Positive || V < Smallest)) {
                    Smallest = V;
                    Positive = true;
                }
            }
        }
        if (Positive) {
            const double Base = std::max(Axis->LogarithmicBase(), 2);
            double Power = std::pow(Base, std::ceil(std::log(Smallest) / std::log(Base)) - 1);
            if (Power >= Smallest) // the logarithm rounded up past a power
                Power /= Base;
            Result = Power > 0 && Power < Smallest ? Power : Smallest;
        }
    }
    return Result;
}

int TChartSeriesList::MaxPointCountForAxis(TChartAxis* Axis) const
{
    int Result = 0;
    for (int i = 0; i < Count(); ++i)
        if (Series(i)->Active() && Series(i)->UsesAxis(Axis))
            Result = std::max(Result, Series(i)->Count());
    return Result;
}
