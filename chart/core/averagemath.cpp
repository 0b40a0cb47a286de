/*
 * The moving averages over spans of doubles: plain, weighted by X, weighted by position,
 * exponential, and a two-value blend. Empty input and zero weight sums give 0 rather than a
 * division.
 */
#include "chart/core/averagemath.h"

double PlainAverage(std::span<const double> V)
{
    if (V.empty())
        return 0;
    double Sum = 0;
    for (double X : V)
        Sum += X;
    return Sum / static_cast<double>(V.size());
}

double XWeightedAverage(std::span<const double> V, std::span<const double> X)
{
    double Sum = 0;
    double Weights = 0;
    // The loop stops at the shorter span. For example, V {2, 4} with X {1, 3} gives (2 + 12) / 4 =
    // 3.5.
    for (std::size_t I = 0; I < V.size() && I < X.size(); ++I) {
        Sum += V[I] * X[I];
        Weights += X[I];
    }
    return Weights != 0 ? Sum / Weights : 0;
}

double IndexWeightedAverage(std::span<const double> V)
{
    double Sum = 0;
    double Weights = 0;
    for (std::size_t I = 0; I < V.size(); ++I) {
        // Weights run 1 to n. For example, V {2, 4} gives (2 + 8) / 3.
        const double W = static_cast<double>(I + 1);
        Sum += V[I] * W;
        Weights += W;
    }
    return Weights != 0 ? Sum / Weights : 0;
}

std::vector<double> ExpMovingAverage(std::span<const double> V, double Period)
{
    std::vector<double> Result;
    // The negated test also rejects a NaN Period.
    if (!(Period > 0) || V.size() < 2)
        return Result;
    // For example, Period 3 gives K = 0.5, so V {2, 4, 6} becomes 2, 3, 4.5.
    const double K = 2 / (Period + 1);
    Result.resize(V.size());
    double E = V[0];
    Result[0] = E;
    for (std::size_t I = 1; I < V.size(); ++I) {
        E = K * V[I] + (1 - K) * E;
        Result[I] = E;
    }
    return Result;
}

double ExpBlend(double Previous, double Current, double Weight)
{
    // A Weight of 0 gives Previous and a Weight of 1 gives Current.
    return (1 - Weight) * Previous + Weight * Current;
}
