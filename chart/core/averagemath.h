// chart/core/averagemath.h: the moving averages: plain, weighted by X, weighted by position in
// the window, exponential, and the two-value exponential blend. Pure arithmetic, no series.
#pragma once

#include <span>
#include <vector>

// Σ V / n; 0 when empty.
double PlainAverage(std::span<const double> V);
// Σ V[i] × X[i] / Σ X[i]; 0 when the weights sum to 0.
double XWeightedAverage(std::span<const double> V, std::span<const double> X);
// Weights 1 .. n by position in the window; 0 when empty.
double IndexWeightedAverage(std::span<const double> V);
// E0 = V[0], Ei = K × V[i] + (1 - K) × E(i-1), K = 2 / (Period + 1); empty when Period is not
// above 0 or V has fewer than 2 values.
std::vector<double> ExpMovingAverage(std::span<const double> V, double Period);
// (1 - Weight) × Previous + Weight × Current.
double ExpBlend(double Previous, double Current, double Weight);
