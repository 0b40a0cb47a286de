// chart/core/trendmath.h: the least-squares straight line and exponential curve through points.
// The sums are taken about the means, the same quantities without cancellation on large X
// (dates). Pure arithmetic, no series.
#pragma once

#include <optional>
#include <span>

struct TLinearTrend {
    double Slope = 1;
    double Intercept = 0;
    double At(double X) const { return X * Slope + Intercept; }
};

// Y = X × Slope + Intercept; Slope 1 and Intercept 0 when every X is the same or fewer than 2
// points are given.
TLinearTrend LinearTrend(std::span<const double> X, std::span<const double> Y);

struct TExponentialTrend {
    double A = 1;
    double B = 0;
    double At(double X) const;
};

// Y = A × e^(B × X) fitted to the logarithms (an input of 0 counts as logarithm 0). Nothing for
// a negative input, for points that all share one X, for fewer than 2 points, or when the
// coefficients are not finite.
std::optional<TExponentialTrend> ExponentialTrend(std::span<const double> X,
                                                  std::span<const double> Y);
