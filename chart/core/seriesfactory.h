// chart/core/seriesfactory.h: making series and functions of a registered class, cloning a
// series, and putting a series of another class in place of one.
#pragma once

#include "chart/core/teeseriestypes.h"

#include <string>

class TChartSeries;
class TComponent;
class TCustomAxisPanel;
class TTeeFunction;

// BaseName followed by the smallest number from 1 for which Owner has no component of that
// name; BaseName + "1" without an owner.
std::string MakeUniqueComponentName(const TComponent* Owner, const std::string& BaseName);

// A new series of SeriesClass in Chart, owned by Owner (the chart when there is none, or when
// the chart already owns one of its series), named "SeriesN", with a function of FunctionClass
// when one is given.
TChartSeries* MakeSeriesOfClass(TComponent* Owner, TCustomAxisPanel* Chart,
                                TChartSeriesClass SeriesClass, TTeeFunctionClass FunctionClass);
// A new function of FunctionClass, owned by the series' owner, named "TTeeFunctionN" and
// attached to Series.
TTeeFunction* MakeFunctionForSeries(TChartSeries* Series, TTeeFunctionClass FunctionClass);
// A series of the same class and function class, owner and chart, with every setting; with
// the values too when the series has no data source (else it stays bound to the same ones).
TChartSeries* DuplicateSeries(TChartSeries* Series);
// NewSeries takes OldSeries' settings, handlers, dependants, place in the chart's list and name;
// OldSeries is freed.
void PutSeriesInPlaceOf(TChartSeries* OldSeries, TChartSeries* NewSeries);
// Series becomes a series of NewClass put in its place; nothing when it is of that class.
void SwitchSeriesClass(TChartSeries*& Series, TChartSeriesClass NewClass);
