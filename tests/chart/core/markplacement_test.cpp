// Where a mark box goes once its series placed it: moved inside an area and clear of other boxes,
// checked against a brute-force search over generated cases with a fixed seed.
#include "chart/core/markplacement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace MarkPlacementTest {

bool Meet(const TRect& A, const TRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

TEST(MarkPlacement, ABoxMovesInsideByTheLeastMove)
{
    const TRect Area{10, 20, 110, 80};
    struct TCase {
        TRect Box;
        TPoint Move;
    };
    const TCase Cases[] = {
        {{20, 30, 40, 40}, {0, 0}},       // inside
        {{0, 30, 20, 40}, {10, 0}},       // past the left edge
        {{100, 75, 130, 90}, {-20, -10}}, // past the right and bottom edges
        {{0, 0, 150, 10}, {10, 20}},      // wider than the area: its left edge on the area's
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(MoveInside(C.Box, Area), C.Move) << C.Box.Left << "," << C.Box.Top;
}

// Random taken boxes and a box to place: the move found keeps the box inside the area and off
// every taken box, and no move of a smaller size along the direction tried first would (nor,
// when the move is along the other one, any move along the first at all): up or down first, or
// left or right first for a series lying along the horizontal axis.
TEST(MarkPlacement, ABoxMovesClearOfTakenBoxesByTheLeastMove)
{
    const TRect Area{0, 0, 200, 120};
    const auto Free = [&](const TRect& B, const std::vector<TRect>& Taken) {
        if (B.Left < Area.Left || B.Top < Area.Top || B.Right > Area.Right ||
            B.Bottom > Area.Bottom)
            return false;
        for (const TRect& T : Taken)
            if (Meet(B, T))
                return false;
        return true;
    };
    for (const bool HorizontalFirst : {false, true}) {
        SCOPED_TRACE(HorizontalFirst ? "left or right first" : "up or down first");
        std::mt19937 Random(5);
        int Found = 0, None = 0;
        for (int Case = 0; Case < 500; ++Case) {
            std::vector<TRect> Taken;
            for (int I = static_cast<int>(Random() % 6); I > 0; --I) {
                const int X = static_cast<int>(Random() % 180),
                          Y = static_cast<int>(Random() % 110);
                Taken.push_back(TRect{X, Y, X + 10 + static_cast<int>(Random() % 60),
                                      Y + 8 + static_cast<int>(Random() % 20)});
            }
            const int X = static_cast<int>(Random() % 150), Y = static_cast<int>(Random() % 100);
            const TRect Box{X, Y, X + 20 + static_cast<int>(Random() % 30), Y + 14};
            if (!Free(TRect{Box.Left, std::max(0, Box.Top), Box.Right, Box.Bottom}, {}) ||
                Box.Bottom > Area.Bottom)
                continue;
            int Smallest = -1;
            for (int D = 0; D <= Area.Width() && Smallest < 0; ++D)
                for (const int S : {-D, D}) {
                    TRect B = Box;
                    OffsetRect(B, HorizontalFirst ? S : 0, HorizontalFirst ? 0 : S);
                    if (Free(B, Taken)) {
                        Smallest = D;
                        break;
                    }
                }
            TPoint Move;
            const bool Placed = MoveClear(Box, Area, Taken, Move, HorizontalFirst);
            SCOPED_TRACE(Case);
            if (Placed) {
                ++Found;
                TRect B = Box;
                OffsetRect(B, Move.X, Move.Y);
                EXPECT_TRUE(Free(B, Taken));
                const int First = HorizontalFirst ? Move.X : Move.Y;
                const int Second = HorizontalFirst ? Move.Y : Move.X;
                if (Second == 0)
                    EXPECT_EQ(std::abs(First), Smallest);
                else
                    EXPECT_EQ(Smallest, -1) << "a move along the first direction was free";
            } else {
                ++None;
                EXPECT_EQ(Smallest, -1);
            }
        }
        EXPECT_GT(Found, 100);
    }
}

TEST(MarkPlacement, TheClearPixelsGrowWhenThePictureIsShownShrunk)
{
    EXPECT_EQ(PlotEdgeClearance(1.0), 2);
    EXPECT_EQ(PlotEdgeClearance(2.0), 2);
    EXPECT_EQ(PlotEdgeClearance(0.5), 4);
    EXPECT_EQ(PlotEdgeClearance(0.3), 7);
}

} // namespace MarkPlacementTest
