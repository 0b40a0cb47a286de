// Where a mark box goes once its series placed it: moved inside an area and clear of other boxes,
// checked against a brute-force search over generated cases with a fixed seed.
#include "chart/core/markplacement.h"

#include "chart/core/markcover.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace MarkPlacementTest {

bool Meet(const TRect& A, const TRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

// Whether B lies inside Area and off every box of Taken.
bool FreeIn(const TRect& B, const TRect& Area, const std::vector<TRect>& Taken)
{
    if (B.Left < Area.Left || B.Top < Area.Top || B.Right > Area.Right || B.Bottom > Area.Bottom)
        return false;
    for (const TRect& T : Taken)
        if (Meet(B, T))
            return false;
    return true;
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
        return FreeIn(B, Area, Taken);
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

// The same search over covers, where only the taken boxes meeting a reach around the box count
// (those beyond it lie too far for a mark to go): checked against a brute-force search over
// every move along each direction, the first direction's least free move winning wherever it
// lies, else the other's. Tall and wide boxes reach out of the reach, where they still count.
TEST(MarkPlacement, OnlyTheBoxesMeetingTheReachCount)
{
    const TRect Area{0, 0, 240, 160};
    std::mt19937 Random(17);
    int Compared = 0, Beyond = 0;
    for (int Case = 0; Case < 3000; ++Case) {
        const bool HorizontalFirst = Case % 2 == 1;
        const auto Range = [&](int Low, int High) {
            return Low + static_cast<int>(Random() % static_cast<unsigned>(High - Low + 1));
        };
        const int W = Range(10, 60), H = Range(8, 30);
        const int X = Range(0, Area.Width() - W), Y = Range(0, Area.Height() - H);
        const TRect Box{X, Y, X + W, Y + H};
        TRect Reach = Box;
        InflateRect(Reach, Range(0, W), Range(0, H));
        std::vector<TRect> Taken;
        for (int I = Range(0, 14); I > 0; --I) {
            const int TX = Range(-10, Area.Width()), TY = Range(-10, Area.Height());
            const bool Long = Random() % 4 == 0;
            Taken.push_back(
                TRect{TX, TY, TX + Range(1, Long ? 200 : 40), TY + Range(1, Long ? 150 : 25)});
        }
        TMarkCover Cover;
        TRect Domain = Area;
        InflateRect(Domain, 1, 1);
        Cover.Reset(Domain);
        std::vector<TRect> Near;
        for (const TRect& T : Taken) {
            Cover.Add(T);
            if (Meet(T, Reach))
                Near.push_back(T);
        }
        const auto Free = [&](const TRect& B) { return FreeIn(B, Area, Near); };
        bool Expected = false;
        TPoint ExpectedMove;
        for (const bool Vertical : {!HorizontalFirst, HorizontalFirst}) {
            for (int D = 0; D <= Area.Width() + Area.Height() && !Expected; ++D)
                for (const int S : {-D, D}) {
                    TRect B = Box;
                    OffsetRect(B, Vertical ? 0 : S, Vertical ? S : 0);
                    if (Free(B)) {
                        Expected = true;
                        ExpectedMove = Vertical ? TPoint{0, S} : TPoint{S, 0};
                        break;
                    }
                }
            if (Expected)
                break;
        }
        TPoint Move;
        const bool Placed = MoveClear(Box, Area, Reach, {&Cover}, Move, HorizontalFirst);
        SCOPED_TRACE(Case);
        ASSERT_EQ(Placed, Expected);
        if (Placed) {
            EXPECT_EQ(Move, ExpectedMove);
            ++Compared;
            TRect Moved = Box;
            OffsetRect(Moved, Move.X, Move.Y);
            Beyond += Moved.Left < Reach.Left || Moved.Right > Reach.Right ||
                      Moved.Top < Reach.Top || Moved.Bottom > Reach.Bottom;
        }
    }
    EXPECT_GT(Compared, 1000);
    EXPECT_GT(Beyond, 50); // moves that leave the reach, past boxes that run out of it
}

TEST(MarkPlacement, TheClearPixelsGrowWhenThePictureIsShownShrunk)
{
    EXPECT_EQ(PlotEdgeClearance(1.0), 2);
    EXPECT_EQ(PlotEdgeClearance(2.0), 2);
    EXPECT_EQ(PlotEdgeClearance(0.5), 4);
    EXPECT_EQ(PlotEdgeClearance(0.3), 7);
}

} // namespace MarkPlacementTest
