/*
 * Small stateless helpers for line series: the corner of a stair step, straight-line interpolation
 * and stacked values.
 */
#include "chart/core/linegeometry.h"

std::array<TPoint, 3> StairPath(int X0, int Y0, int X1, int Y1, bool Inverted)
{
    if (Inverted)
        return {TPoint{X0, Y0}, TPoint{X0, Y1}, TPoint{X1, Y1}};
    return {TPoint{X0, Y0}, TPoint{X1, Y0}, TPoint{X1, Y1}};
}

double InterpolateY(double X0, double Y0, double X1, double Y1, double X)
{
    // Equal X would divide by zero.
    if (X1 == X0)
        return Y0;
    return Y0 + (Y1 - Y0) * (X - X0) / (X1 - X0);
}

double StackPositiveSum(const std::vector<double>& Values)
{
    double Sum = 0;
    for (double V : Values)
        if (V > 0)
            Sum += V;
    return Sum;
}

double LineStackValue(double Below, double Value, bool Percent, double Total, bool& Zero)
{
    Zero = false;
    if (!Percent)
        return Below + Value;
    if (Total == 0) {
        Zero = true;
        return 0;
    }
    // Below 30, Value 20 and Total 200 give 25.
    return (Below + Value) * 100 / Total;
}
