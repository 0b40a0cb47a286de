// chart/core/functioninputs.h: what the concrete functions read from their sources: a range of
// a value list, and one point across several sources.
#pragma once

#include <span>
#include <vector>

class TChartSeries;
class TChartValueList;
class TComponent;
class TTeeFunction;

// List's values First..Last (First -1: all of them), kept inside the list; empty when Last is
// below First.
std::span<const double> RangeOf(const TChartValueList* List, int First, int Last);

// The value at Index of each source that has it (its input list holds more than Index values),
// in source order; with SkipNulls, sources whose point Index is null are left out.
std::vector<double> PointAcrossSources(const TTeeFunction& Function,
                                       const std::vector<TComponent*>& Sources, int Index,
                                       bool SkipNulls = false);
