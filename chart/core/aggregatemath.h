// chart/core/aggregatemath.h: the sums, extremes and means the arithmetic functions take over a
// range of values. Pure arithmetic over arrays of doubles, no series.
#pragma once

#include <span>

// The sum of V (0 when empty).
double SumOf(std::span<const double> V);
// The largest (smallest) of V, the first of equal values; 0 when empty.
double HighestOf(std::span<const double> V);
double LowestOf(std::span<const double> V);
// The mean of the values of V whose Skip entry is 0 (all of them when Skip is empty); 0 when
// none is left.
double MeanOf(std::span<const double> V, std::span<const unsigned char> Skip = {});
