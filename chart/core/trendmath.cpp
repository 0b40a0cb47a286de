/*
 * Least-squares fits of a straight line and of an exponential curve, both built on the same
 * centred sums. Centred takes the means first and then sums products of deviations from them.
 * LinearTrend uses these sums directly, and ExponentialTrend uses them on the logarithms of Y.
 */
#include "chart/core/trendmath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct TCentredSums {
    double MeanX = 0;
    double MeanY = 0;
    double Sxx = 0;
    double Sxy = 0;
};

TCentredSums Centred(std::span<const double> X, std::span<const double> Y)
{
    TCentredSums S;
    // When the spans differ in length, only the first N pairs count; N 0 leaves every sum at 0.
    const std::size_t N = std::min(X.size(), Y.size());
    if (N == 0)
        return S;
    for (std::size_t I = 0; I < N; ++I) {
        S.MeanX += X[I];
        S.MeanY += Y[I];
    }
    S.MeanX /= static_cast<double>(N);
    S.MeanY /= static_cast<double>(N);
    for (std::size_t I = 0; I < N; ++I) {
        const double DX = X[I] - S.MeanX;
        // Example: X 1, 2, 3 and Y 2, 4, 6 give means 2 and 4, Sxx 2 and Sxy 4, hence slope 2 and
        // intercept 0.
        S.Sxx += DX * DX;
        S.Sxy += DX * (Y[I] - S.MeanY);
    }
    return S;
}

} // namespace

TLinearTrend LinearTrend(std::span<const double> X, std::span<const double> Y)
{
    TLinearTrend T;
    if (std::min(X.size(), Y.size()) < 2)
        return T;
    const TCentredSums S = Centred(X, Y);
    // A zero or non-finite Sxx, as when every X is equal, returns the default slope 1 and
    // intercept 0.
    if (S.Sxx == 0 || !std::isfinite(S.Sxx))
        return T;
    T.Slope = S.Sxy / S.Sxx;
    T.Intercept = S.MeanY - T.Slope * S.MeanX;
    return T;
}

double TExponentialTrend::At(double X) const
{
    return A * std::exp(B * X);
}

std::optional<TExponentialTrend> ExponentialTrend(std::span<const double> X,
                                                  std::span<const double> Y)
{
    const std::size_t N = std::min(X.size(), Y.size());
    if (N < 2)
        return std::nullopt;
    std::vector<double> Logs(N);
    for (std::size_t I = 0; I < N; ++I) {
        if (Y[I] < 0 || std::isnan(Y[I]))
            return std::nullopt;
        // A zero input takes logarithm 0, as if it were 1, while a single NaN or negative input
        // rejects the whole fit.
        Logs[I] = Y[I] == 0 ? 0 : std::log(Y[I]);
    }
    const TCentredSums S = Centred(X.first(N), Logs);
    if (S.Sxx == 0)
        return std::nullopt;
    TExponentialTrend T;
    T.B = S.Sxy / S.Sxx;
    // A is e raised to (mean log Y − B × mean X). Example: Y 1, e, e² at X 0, 1, 2 gives B 1 and A
    // 1.
    T.A = std::exp(S.MeanY - S.MeanX * T.B);
    if (!std::isfinite(T.A) || !std::isfinite(T.B))
        return std::nullopt;
    return T;
}
