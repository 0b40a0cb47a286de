#include "chart/core/markplacement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool Meet(const TRect& A, const TRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

// Candidate moves along one direction: none, and those that put Box just past each taken box it
// overlaps across that direction; nearest first, towards the smaller coordinate on a tie.
std::vector<int> Candidates(const TRect& Box, const std::vector<TRect>& Taken, bool Vertical)
{
    std::vector<int> Moves{0};
    for (const TRect& T : Taken) {
        const bool Across = Vertical ? (Box.Left < T.Right && T.Left < Box.Right)
                                     : (Box.Top < T.Bottom && T.Top < Box.Bottom);
        if (!Across)
            continue;
        if (Vertical) {
            Moves.push_back(T.Top - Box.Bottom);
            Moves.push_back(T.Bottom - Box.Top);
        } else {
            Moves.push_back(T.Left - Box.Right);
            Moves.push_back(T.Right - Box.Left);
        }
    }
    std::sort(Moves.begin(), Moves.end(), [](int A, int B) {
        return std::abs(A) != std::abs(B) ? std::abs(A) < std::abs(B) : A < B;
    });
    Moves.erase(std::unique(Moves.begin(), Moves.end()), Moves.end());
    return Moves;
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
    const auto Free = [&](const TRect& B) {
        if (B.Left < Area.Left || B.Top < Area.Top || B.Right > Area.Right ||
            B.Bottom > Area.Bottom)
            return false;
        return std::none_of(Taken.begin(), Taken.end(),
                            [&B](const TRect& T) { return Meet(B, T); });
    };
    for (const bool Vertical : {!HorizontalFirst, HorizontalFirst})
        for (const int D : Candidates(Box, Taken, Vertical)) {
            TRect B = Box;
            if (Vertical)
                OffsetRect(B, 0, D);
            else
                OffsetRect(B, D, 0);
            if (Free(B)) {
                Move = Vertical ? TPoint{0, D} : TPoint{D, 0};
                return true;
            }
        }
    return false;
}
