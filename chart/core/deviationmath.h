// chart/core/deviationmath.h: standard deviation and root mean square of a range of values.
// Counts are doubles and the squares are summed about the first value, so huge ranges neither
// overflow nor cancel; a variance that rounding makes negative is 0. No series.
#pragma once

#include <span>

// Sample (n - 1) or, with Complete, population standard deviation; 0 below 2 values.
double StdDeviation(std::span<const double> V, bool Complete);
// sqrt(Σ V² / (n - 1)), or / n with Complete; 0 below 2 values.
double RootMeanSquare(std::span<const double> V, bool Complete);
// The population deviation of a Bollinger window (0 when empty or not above 0).
double BandDeviation(std::span<const double> V);
