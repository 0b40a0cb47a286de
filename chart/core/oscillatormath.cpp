/*
 * Window arithmetic for the momentum-family functions. Each function takes plain values or spans
 * and returns one number, with guards for zero divisors and short windows. Stochastic also hands
 * back its two terms through reference parameters.
 */
#include "chart/core/oscillatormath.h"

#include "chart/core/aggregatemath.h"

#include <algorithm>
#include <cmath>

double Momentum(double First, double Last)
{
    return Last - First;
}

double MomentumRatio(double First, double Last)
{
    // Momentum ratio example: a first value of 4 and a last of 5 give 125.
    return First != 0 ? Last * 100 / First : 0;
}

double RSIOpenClose(std::span<const double> Open, std::span<const double> Close)
{
    const std::size_t Count = std::min(Open.size(), Close.size());
    // An empty window counts as nothing having fallen.
    if (Count == 0)
        return 100;
    double Down = 0;
    double Up = 0;
    for (std::size_t I = 0; I < Count; ++I) {
        // Only the close is summed. Example: closes 10 (fell), 12 and 14 give Down 10 and Up 26;
        // with N = 3 the ratio is 2.6, so the result is 100 - 100 / 3.6 ≈ 72.2.
        if (Open[I] > Close[I])
            Down += Close[I];
        else
            Up += Close[I];
    }
    const double N = static_cast<double>(Count);
    if (Down / N == 0)
        return 100;
    const double Result = 100 - 100 / (std::fabs((Up / N) / (Down / N)) + 1);
    return std::clamp(Result, 0.0, 100.0);
}

double RSIClose(std::span<const double> Close)
{
    if (Close.size() < 2)
        return 0;
    double Up = 0;
    double Down = 0;
    for (std::size_t I = 1; I < Close.size(); ++I) {
        const double Change = Close[I] - Close[I - 1];
        if (Change >= 0)
            Up += Change;
        else
            Down -= Change;
    }
    const double N = static_cast<double>(Close.size() - 1);
    double AverageDown = Down / N;
    // With no falls, 1 stands in for the average fall. Example: closes 1, 3, 2 give Up 2 and Down
    // 1 over N = 2, a ratio of 1 / 0.5 = 2, and 100 - 100 / 3 ≈ 66.7.
    if (AverageDown == 0)
        AverageDown = 1;
    return 100 - 100 / ((Up / N) / AverageDown + 1);
}

double Stochastic(double Value, std::span<const double> Low, std::span<const double> High,
                  double& Numerator, double& Denominator)
{
    const double Lo = LowestOf(Low);
    const double Hi = HighestOf(High);
    // The terms are set before the equality check, so a flat window still reports them, with a
    // denominator of 0.
    Numerator = Value - Lo;
    Denominator = Hi - Lo;
    if (Lo == Hi)
        return 0;
    return Numerator / Denominator * 100;
}
