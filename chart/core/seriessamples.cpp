/*
 * Makes sample data. RandomSamplePoints spreads Count X values evenly and walks Y randomly, while
 * WidenSampleLimits keeps a zero-width range from collapsing.
 */
#include "chart/core/seriessamples.h"

#include "platform/rtl/clock.h"

#include <algorithm>
#include <cmath>

namespace {

// The nearest whole number a random range may take.
int NearestRange(double Value)
{
    if (!std::isfinite(Value))
        return 0;
    // Clamping to the int range before lround keeps the conversion from overflowing; NaN and
    // infinities give 0 above.
    return static_cast<int>(std::lround(std::clamp(Value, -2147483647.0, 2147483647.0)));
}

} // namespace

void WidenSampleLimits(double Min, double& Max, double Fallback)
{
    if (Min == Max)
        Max = Min != 0 ? 2 * Min : Fallback;
}

std::vector<TSamplePoint> RandomSamplePoints(int Count, const TSampleBounds& Bounds)
{
    std::vector<TSamplePoint> Points;
    if (Count < 1)
        return Points;
    const double XStep =
        Count > 1 ? (Bounds.XMax - Bounds.XMin) / (Count - 1) : Bounds.XMax - Bounds.XMin;
    const double YSpan = std::clamp(Bounds.YMax - Bounds.YMin, -2147483647.0, 2147483647.0);
    const int Span = NearestRange(YSpan);
    double Y = Bounds.YMin + Random(Span);
    const int Quarter = Span / 4;
    double X = Bounds.XMin;
    Points.reserve(static_cast<std::size_t>(Count));
    for (int I = 0; I < Count; ++I) {
        // fabs folds a walk that goes below zero back above it.
        Y = std::fabs(Y + Random(Quarter) - Quarter / 2);
        Points.push_back(TSamplePoint{X, Y});
        X += XStep;
    }
    return Points;
}
