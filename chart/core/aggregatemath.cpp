/*
 * Sums, extremes and means over spans of doubles, each computed in one pass; an empty span gives
 * 0. MeanOf can leave out values marked in a parallel Skip span.
 */
#include "chart/core/aggregatemath.h"

double SumOf(std::span<const double> V)
{
    double Sum = 0;
    for (double X : V)
        Sum += X;
    return Sum;
}

double HighestOf(std::span<const double> V)
{
    if (V.empty())
        return 0;
    double Result = V[0];
    for (double X : V.subspan(1))
        if (X > Result)
            Result = X;
    return Result;
}

double LowestOf(std::span<const double> V)
{
    if (V.empty())
        return 0;
    double Result = V[0];
    for (double X : V.subspan(1))
        if (X < Result)
            Result = X;
    return Result;
}

double MeanOf(std::span<const double> V, std::span<const unsigned char> Skip)
{
    double Sum = 0;
    double Count = 0;
    for (std::size_t I = 0; I < V.size(); ++I) {
        // A Skip span shorter than V leaves the later values counted. For example, V {1, 2, 3}
        // with Skip {1} skips only the 1 and gives (2 + 3) / 2 = 2.5.
        if (I < Skip.size() && Skip[I] != 0)
            continue;
        Sum += V[I];
        Count += 1;
    }
    return Count > 0 ? Sum / Count : 0;
}
