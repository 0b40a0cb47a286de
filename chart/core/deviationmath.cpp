#include "chart/core/deviationmath.h"

#include <cmath>

namespace {

// n² × the population variance: n Σ d² - (Σ d)² with d = v - V[0], the same quantity as with the
// raw values but without their cancellation.
double ScaledVariance(std::span<const double> V)
{
    const double Base = V[0];
    double Sum = 0;
    double Squares = 0;
    for (double X : V) {
        const double D = X - Base;
        Sum += D;
        Squares += D * D;
    }
    const double N = static_cast<double>(V.size());
    return N * Squares - Sum * Sum;
}

} // namespace

double StdDeviation(std::span<const double> V, bool Complete)
{
    if (V.size() < 2)
        return 0;
    const double N = static_cast<double>(V.size());
    const double Q = ScaledVariance(V) / (Complete ? N * N : N * (N - 1));
    return Q > 0 ? std::sqrt(Q) : 0;
}

double RootMeanSquare(std::span<const double> V, bool Complete)
{
    if (V.size() < 2)
        return 0;
    double Squares = 0;
    for (double X : V)
        Squares += X * X;
    const double N = static_cast<double>(V.size());
    return std::sqrt(Squares / (Complete ? N : N - 1));
}

double BandDeviation(std::span<const double> V)
{
    if (V.empty())
        return 0;
    const double N = static_cast<double>(V.size());
    const double Q = ScaledVariance(V) / (N * N);
    return Q > 0 ? std::sqrt(Q) : 0;
}
