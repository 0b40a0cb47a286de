#include "chart/core/functionperiods.h"

#include <cmath>
#include <limits>

namespace {

double AlignedPosition(TFunctionPeriodAlign Align, double First, double Last)
{
    switch (Align) {
    case TFunctionPeriodAlign::paFirst:
        return First;
    case TFunctionPeriodAlign::paLast:
        return Last;
    case TFunctionPeriodAlign::paCenter:
        break;
    }
    return (First + Last) * 0.5;
}

} // namespace

int PointsPerPeriod(double Period)
{
    // A count past the coordinate range is as good as "all of them" for any source we hold.
    const double Rounded = std::nearbyint(Period);
    if (!(Rounded >= 1))
        return 1;
    if (Rounded > 2147483647.0)
        return 2147483647;
    return static_cast<int>(Rounded);
}

void CutIntoPeriods(const std::vector<double>& X, double Period, TFunctionPeriodStyle Style,
                    TFunctionPeriodAlign Align, const TPeriodStepper& Step,
                    const std::function<void(const TFunctionPeriod&)>& Emit)
{
    const int N = static_cast<int>(X.size());
    if (N == 0)
        return;
    if (Style == psNumPoints) {
        const int PerPeriod = PointsPerPeriod(Period);
        for (int Start = 0; Start < N;) {
            const long long Last = static_cast<long long>(Start) + PerPeriod - 1;
            if (Last >= N)
                return;
            TFunctionPeriod P;
            P.First = Start;
            P.Last = static_cast<int>(Last);
            P.Position = AlignedPosition(Align, X[static_cast<std::size_t>(Start)],
                                         X[static_cast<std::size_t>(Last)]);
            Emit(P);
            Start = P.Last + 1;
        }
        return;
    }
    // A position that is not a finite number falls in no period: once the periods have passed
    // every finite position, only such points are left and the walk ends.
    double Highest = -std::numeric_limits<double>::infinity();
    for (double V : X)
        if (std::isfinite(V) && V > Highest)
            Highest = V;
    double T = X[0];
    for (int Start = 0; Start < N;) {
        const double End = Step ? Step(T) : T + Period;
        if (!(End > T))
            return; // the step does not move on: no more periods can be told apart
        int Last = Start;
        while (Last < N - 1 && X[static_cast<std::size_t>(Last) + 1] < End)
            ++Last;
        TFunctionPeriod P;
        P.First = Start;
        P.Last = Last;
        P.Position = AlignedPosition(Align, T, End - Period * 0.001);
        P.Empty = !(X[static_cast<std::size_t>(Start)] < End);
        if (P.Empty && !(T <= Highest))
            return;
        T = End;
        Emit(P);
        if (!P.Empty)
            Start = Last + 1;
    }
}

void MovingWindows(int Count, double Period, const std::function<void(int First, int Last)>& Emit)
{
    const int P = PointsPerPeriod(Period);
    for (long long I = static_cast<long long>(P) - 1; I < Count; ++I)
        Emit(static_cast<int>(I - P + 1), static_cast<int>(I));
}
