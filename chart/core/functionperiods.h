// chart/core/functionperiods.h: how a function cuts its source's positions into periods: by a
// number of points or by a span of positions. Pure arithmetic, no series.
#pragma once

#include <functional>
#include <vector>

enum TFunctionPeriodStyle { psNumPoints, psRange };
// Scoped: the popup alignment of the class library has a paCenter of its own.
enum class TFunctionPeriodAlign { paFirst, paCenter, paLast };

// One period: the source points First..Last and where its result goes. Empty is a range period
// without a point in it (its result is 0).
struct TFunctionPeriod {
    int First = 0;
    int Last = 0;
    double Position = 0;
    bool Empty = false;
};

// The end of a range period that starts at Start; by default Start + Period.
using TPeriodStepper = std::function<double(double Start)>;

// The points of one period by count: Period rounded, and at least one, so that a small period
// still moves on.
int PointsPerPeriod(double Period);

// Calls Emit for each period of the positions X. By count, a last period short of points gives
// nothing. By range, the periods start at X[0]; a step that does not move the position on (too
// small, or not a number) ends the walk.
void CutIntoPeriods(const std::vector<double>& X, double Period, TFunctionPeriodStyle Style,
                    TFunctionPeriodAlign Align, const TPeriodStepper& Step,
                    const std::function<void(const TFunctionPeriod&)>& Emit);

// The windows of a moving function: for each I from p - 1 on, the points I - p + 1..I, where p
// is PointsPerPeriod(Period).
void MovingWindows(int Count, double Period, const std::function<void(int First, int Last)>& Emit);
