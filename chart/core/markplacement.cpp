#include "chart/core/markplacement.h"

#include "chart/core/markcover.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// One direction of a move: the coordinate along it and the one across it.
struct TAxes {
    bool Vertical;
    int Low(const TRect& R) const { return Vertical ? R.Top : R.Left; }
    int High(const TRect& R) const { return Vertical ? R.Bottom : R.Right; }
    int AcrossLow(const TRect& R) const { return Vertical ? R.Left : R.Top; }
    int AcrossHigh(const TRect& R) const { return Vertical ? R.Right : R.Bottom; }
    bool Covered(const TMarkCover& C, int Along, int Across) const
    {
        return Vertical ? C.Covered(Across, Along) : C.Covered(Along, Across);
    }
    TRect Reach(const TMarkCover& C, int Along, int Across) const
    {
        return Vertical ? C.Reach(Across, Along) : C.Reach(Along, Across);
    }
};

// The least move of Box along one direction, as MoveClear tries them. A box meeting Reach lies
// across Box's way when it shares a column (a row) with Box, and then it meets Box's own columns
// within Reach's rows: what such boxes cover there is read from the covers, and past Reach each
// way they run on as one stretch, to the farthest edge of those over Reach's last row.
bool LeastMove(const TRect& Box, const TRect& Area, const TRect& Reach,
               const std::vector<const TMarkCover*>& Covers, const TRect& Domain, TAxes Way,
               int& Move)
{
    if (Way.AcrossLow(Box) < Way.AcrossLow(Area) || Way.AcrossHigh(Box) > Way.AcrossHigh(Area))
        return false;
    const int Min = Way.Low(Area) - Way.Low(Box), Max = Way.High(Area) - Way.High(Box);
    if (Min > Max)
        return false;
    const int First = Way.Low(Domain), Last = Way.High(Domain);
    const int C0 = std::max(Way.AcrossLow(Box), Way.AcrossLow(Domain));
    const int C1 = std::min(Way.AcrossHigh(Box), Way.AcrossHigh(Domain));
    std::vector<char> Blocked(static_cast<std::size_t>(std::max(0, Last - First)), 0);
    const auto Block = [&](int From, int To) {
        for (int A = std::max(From, First); A < std::min(To, Last); ++A)
            Blocked[static_cast<std::size_t>(A - First)] = 1;
    };
    for (int A = std::max(Way.Low(Reach), First); A < std::min(Way.High(Reach), Last); ++A)
        for (int C = C0; C < C1 && !Blocked[static_cast<std::size_t>(A - First)]; ++C)
            for (const TMarkCover* Cover : Covers)
                if (Way.Covered(*Cover, A, C)) {
                    Blocked[static_cast<std::size_t>(A - First)] = 1;
                    break;
                }
    const int End = Way.High(Reach) - 1, Start = Way.Low(Reach);
    int Farthest = End + 1, Nearest = Start;
    for (int C = C0; C < C1; ++C)
        for (const TMarkCover* Cover : Covers) {
            if (End >= First && End < Last)
                if (const TRect R = Way.Reach(*Cover, End, C); Way.High(R) > Way.Low(R))
                    Farthest = std::max(Farthest, Way.High(R));
            if (Start >= First && Start < Last)
                if (const TRect R = Way.Reach(*Cover, Start, C); Way.High(R) > Way.Low(R))
                    Nearest = std::min(Nearest, Way.Low(R));
        }
    Block(End + 1, Farthest);
    Block(Nearest, Start);
    std::vector<int> Sum(Blocked.size() + 1, 0);
    for (std::size_t I = 0; I < Blocked.size(); ++I)
        Sum[I + 1] = Sum[I] + Blocked[I];
    const auto BlockedAt = [&](int A) {
        return A >= First && A < Last && Blocked[static_cast<std::size_t>(A - First)] != 0;
    };
    const auto Count = [&](int From, int To) {
        From = std::clamp(From, First, Last);
        To = std::clamp(To, First, Last);
        return To > From ? Sum[static_cast<std::size_t>(To - First)] -
                               Sum[static_cast<std::size_t>(From - First)]
                         : 0;
    };
    const int Low = Way.Low(Box), High = Way.High(Box);
    // Free, and none or just past an edge of a box across the way.
    const auto Fits = [&](int D) {
        return D >= Min && D <= Max && Count(Low + D, High + D) == 0 &&
               (D == 0 || BlockedAt(Low + D - 1) || BlockedAt(High + D));
    };
    for (int K = 0; - K >= Min || K <= Max; ++K)
        for (const int D : {-K, K})
            if (Fits(D)) {
                Move = D;
                return true;
            }
    return false;
}

} // namespace

int PlotEdgeClearance(double ShownScale)
{
    if (ShownScale >= 1.0 || ShownScale <= 0.0)
        return 2;
    return static_cast<int>(std::ceil(2 / ShownScale));
}

TPoint MoveInside(const TRect& Box, const TRect& Area)
{
    const auto Along = [](int Low, int High, int Min, int Max) {
        if (Low < Min || High - Low > Max - Min)
            return Min - Low;
        if (High > Max)
            return Max - High;
        return 0;
    };
    return TPoint{Along(Box.Left, Box.Right, Area.Left, Area.Right),
                  Along(Box.Top, Box.Bottom, Area.Top, Area.Bottom)};
}

bool MoveClear(const TRect& Box, const TRect& Area, const std::vector<TRect>& Taken, TPoint& Move,
               bool HorizontalFirst)
{
    TRect Domain = Area;
    InflateRect(Domain, 1, 1);
    TMarkCover Cover;
    Cover.Reset(Domain);
    for (const TRect& T : Taken)
        Cover.Add(T);
    // Every box taken counts: the reach holds the whole domain and the box.
    TRect Reach = Domain;
    UnionRect(Reach, Domain, Box);
    return MoveClear(Box, Area, Reach, {&Cover}, Move, HorizontalFirst);
}

bool MoveClear(const TRect& Box, const TRect& Area, const TRect& Reach,
               const std::vector<const TMarkCover*>& Covers, TPoint& Move, bool HorizontalFirst)
{
    TRect Domain = Area;
    InflateRect(Domain, 1, 1);
    if (!Covers.empty())
        Domain = Covers.front()->Domain();
    for (const bool Vertical : {!HorizontalFirst, HorizontalFirst}) {
        int D = 0;
        if (LeastMove(Box, Area, Reach, Covers, Domain, TAxes{Vertical}, D)) {
            Move = Vertical ? TPoint{0, D} : TPoint{D, 0};
            return true;
        }
    }
    return false;
}
