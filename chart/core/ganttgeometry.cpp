/*
 * Gantt arithmetic in integer pixels and plain values, kept apart from drawing so it can be
 * checked alone.
 */
#include "chart/core/ganttgeometry.h"

#include "chart/core/teemath.h"

#include <cmath>
#include <cstdlib>

TGanttBar GanttBar(int X0, int X1)
{
    TGanttBar Bar;
    // Integer division truncates: X0 10 and X1 25 give HalfWidth 7 and CenterX 17, so the bar
    // spans 10..24.
    Bar.HalfWidth = (X1 - X0) / 2;
    Bar.CenterX = X0 + Bar.HalfWidth;
    return Bar;
}

std::array<TPoint, 4> GanttConnector(int X1, int Y, int NX, int NY)
{
    const int M = X1 + (NX - X1) / 2;
    return {TPoint{X1, Y}, TPoint{M, Y}, TPoint{M, NY}, TPoint{NX, NY}};
}

int GanttNextTask(double Value, int Count)
{
    // A non-finite link is rejected before it is rounded.
    if (!std::isfinite(Value))
        return -1;
    const int N = TeeRound(Value);
    return N >= 0 && N < Count ? N : -1;
}

bool GanttBarContains(int X0, int Y0, int X1, int VertSize, int X, int Y)
{
    return X0 <= X && X <= X1 && std::abs(Y - Y0) < VertSize;
}

int GanttPredecessor(const std::vector<double>& Ends, const std::vector<double>& Next, double Start)
{
    // The first match in index order wins, not the earliest end. Only pairs present in both
    // vectors are checked.
    for (std::size_t I = 0; I < Ends.size() && I < Next.size(); ++I)
        if (Next[I] == -1 && Ends[I] < Start)
            return static_cast<int>(I);
    return -1;
}
