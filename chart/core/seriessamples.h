// chart/core/seriessamples.h: the random points a series shows when it has no data of its own
// (the gallery, a new series), drawn on the injectable generator of platform/rtl/clock.h so a
// pinned RandSeed gives the same points again.
#pragma once

#include <vector>

struct TSamplePoint {
    double X = 0;
    double Y = 0;
};

struct TSampleBounds {
    double XMin = 0;
    double XMax = 0;
    double YMin = 0;
    double YMax = 1000;
};

// Count points from XMin to XMax in equal steps, Y a random walk within the Y span folded at 0.
std::vector<TSamplePoint> RandomSamplePoints(int Count, const TSampleBounds& Bounds);
// Equal limits taken from a chart are widened: the maximum becomes twice the minimum, or
// Fallback when the minimum is 0.
void WidenSampleLimits(double Min, double& Max, double Fallback);
