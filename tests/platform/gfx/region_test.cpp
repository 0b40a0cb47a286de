/*
 * Checks region set operations against known areas, bounding boxes and pixel-by-pixel readings.
 * The handle functions (CreateRectRgn, CombineRgn, GetRgnBox, PtInRegion, OffsetRgn, EqualRgn)
 * take HRGN values, and the address of a stack TRegion is accepted as one. TRegion's static Union,
 * Intersect and Diff are compared with regions built from a per-pixel predicate. Each region made
 * by a Create call is released with DeleteObject at the end of its test.
 */
#include "platform/gfx/region.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Region, CombiningRectanglesFollowsTheSetOperations)
{
    HRGN A = CreateRectRgn(0, 0, 10, 10);
    HRGN B = CreateRectRgn(5, 5, 15, 15);
    // Out starts empty and is the destination of every combination, so each case overwrites what
    // the one before left.
    HRGN Out = CreateRectRgn(0, 0, 0, 0);
    struct TCase {
        int Mode;
        int Kind;
        int Area;
        TRect Box;
    };
    // A spans 0..10 and B 5..15 on both axes, so each holds 100 pixels and they share a 5 by 5
    // square of 25. The union has 100 + 100 - 25 = 175, the symmetric difference 175 - 25 = 150,
    // and A minus B 100 - 25 = 75. Only the intersection and the copy of A are single rectangles.
    const std::vector<TCase> Cases = {
        {RGN_AND, SIMPLEREGION, 25, Rect(5, 5, 10, 10)},
        {RGN_OR, COMPLEXREGION, 175, Rect(0, 0, 15, 15)},
        {RGN_XOR, COMPLEXREGION, 150, Rect(0, 0, 15, 15)},
        {RGN_DIFF, COMPLEXREGION, 75, Rect(0, 0, 10, 10)},
        {RGN_COPY, SIMPLEREGION, 100, Rect(0, 0, 10, 10)},
    };
    for (const TCase& C : Cases) {
        EXPECT_EQ(CombineRgn(Out, A, B, C.Mode), C.Kind) << C.Mode;
        // Summing the rectangles gives the area only because the region's rectangles do not
        // overlap.
        int Area = 0;
        for (const TRect& R : Out->Rects())
            Area += R.Width() * R.Height();
        EXPECT_EQ(Area, C.Area) << C.Mode;
        TRect Box;
        GetRgnBox(Out, Box);
        EXPECT_EQ(Box, C.Box) << C.Mode;
    }
    // A stack TRegion passed by address serves as an operand; it is not given to DeleteObject.
    TRegion Far(Rect(20, 20, 30, 30));
    // Disjoint operands give an empty result, reported as NULLREGION rather than as an error; only
    // the null operand gives RGN_ERROR.
    EXPECT_EQ(CombineRgn(Out, A, &Far, RGN_AND), NULLREGION);
    EXPECT_EQ(CombineRgn(Out, A, nullptr, RGN_AND), RGN_ERROR);
    DeleteObject(A);
    DeleteObject(B);
    DeleteObject(Out);
}

TEST(Region, BandsStayDisjointAndMerge)
{
    // Two rectangles of the same horizontal span touching along y = 5 merge into one band, so the
    // union is a plain rectangle.
    const TRegion U = TRegion::Union(TRegion(Rect(0, 0, 10, 5)), TRegion(Rect(0, 5, 10, 10)));
    EXPECT_TRUE(U.IsRectangle());
    EXPECT_EQ(U, TRegion(Rect(0, 0, 10, 10)));
    // A 3 by 3 hole in a 9 by 9 square leaves four rectangles: a full band above, a band split
    // into left and right pieces beside the hole, and a full band below. The hole spans 3..6
    // half-open, so (6, 4) lies outside it.
    const TRegion Hole = TRegion::Diff(TRegion(Rect(0, 0, 9, 9)), TRegion(Rect(3, 3, 6, 6)));
    EXPECT_EQ(Hole.Rects().size(), 4u);
    EXPECT_FALSE(Hole.Contains(4, 4));
    EXPECT_TRUE(Hole.Contains(2, 4));
    EXPECT_TRUE(Hole.Contains(6, 4));
}

TEST(Region, EllipsesRoundRectanglesAndPolygonsCoverTheirInside)
{
    HRGN E = CreateEllipticRgn(0, 0, 20, 10);
    EXPECT_TRUE(PtInRegion(E, 10, 5));
    // (0, 4) lies on the ellipse's left edge and counts as inside, while the box corner (0, 0)
    // does not.
    EXPECT_TRUE(PtInRegion(E, 0, 4));
    EXPECT_FALSE(PtInRegion(E, 0, 0));
    EXPECT_FALSE(PtInRegion(E, 20, 5)); // right edge excluded
    TRect Box;
    // The ellipse is made of many bands, so it reports COMPLEXREGION even though its box is the
    // full 20 by 10 rectangle.
    EXPECT_EQ(GetRgnBox(E, Box), COMPLEXREGION);
    EXPECT_EQ(Box, Rect(0, 0, 20, 10));

    // With 8 by 8 corners the very corner is cut off, but (3, 3) already lies inside the rounded
    // part and the middle of the left edge is whole.
    HRGN RR = CreateRoundRectRgn(0, 0, 20, 20, 8, 8);
    EXPECT_FALSE(PtInRegion(RR, 0, 0));
    EXPECT_TRUE(PtInRegion(RR, 0, 10));
    EXPECT_TRUE(PtInRegion(RR, 3, 3));

    // A five-point star: the centre is outside by the alternate rule, inside by winding.
    const TPoint Star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    HRGN Alt = CreatePolygonRgn(Star, 5, ALTERNATE);
    HRGN Wind = CreatePolygonRgn(Star, 5, WINDING);
    EXPECT_FALSE(PtInRegion(Alt, 50, 50));
    EXPECT_TRUE(PtInRegion(Wind, 50, 50));
    // (50, 10) lies in the top point of the star, covered once, so it is inside by either rule.
    EXPECT_TRUE(PtInRegion(Alt, 50, 10));

    const TPoint Square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    HRGN Sq = CreatePolygonRgn(Square, 4, ALTERNATE);
    TRegion Expected(Rect(0, 0, 10, 10));
    // The filled square with edges at 0 and 10 equals the half-open rectangle 0..10.
    EXPECT_TRUE(EqualRgn(Sq, &Expected));
    EXPECT_EQ(OffsetRgn(Sq, 5, -5), SIMPLEREGION);
    GetRgnBox(Sq, Box);
    EXPECT_EQ(Box, Rect(5, -5, 15, 5));
    for (HRGN R : {E, RR, Alt, Wind, Sq})
        DeleteObject(R);
}

// Two rectangles in every placement: intersection, union and difference are exactly the pixels a
// per-pixel reading gives, bands merged as for any other region.
TEST(Region, RectangleIntersectionUnionAndDifferenceMatchThePixels)
{
    const TRect A = Rect(2, 2, 8, 8);
    // The second rectangles cover A, sit inside it, overlap its corners and edges, cross it, touch
    // it from outside, equal it, lie far away or have zero width, so each splits the bands
    // differently.
    const std::vector<TRect> Others = {Rect(0, 0, 10, 10), Rect(3, 3, 6, 6),  Rect(0, 0, 4, 4),
                                       Rect(5, 0, 12, 4),  Rect(0, 4, 12, 6), Rect(4, 0, 6, 12),
                                       Rect(8, 2, 12, 8),  Rect(2, 8, 8, 12), Rect(0, 5, 3, 12),
                                       Rect(2, 2, 8, 8),   Rect(7, 7, 9, 9),  Rect(20, 20, 30, 30),
                                       Rect(5, 5, 5, 9),   Rect(2, 8, 8, 10), Rect(2, 0, 8, 2),
                                       Rect(8, 2, 9, 8),   Rect(2, 9, 8, 12), Rect(1, 8, 8, 10)};
    // The predicate box reaches past every rectangle used, so every pixel that could be set is
    // tested.
    const TRect Box = Rect(-1, -1, 31, 31);
    for (const TRect& B : Others) {
        // Both operand orders are run, which matters above all for the difference.
        for (const bool Swap : {false, true}) {
            const TRect P = Swap ? B : A;
            const TRect Q = Swap ? A : B;
            const TRegion RP(P), RQ(Q);
            const TRegion And = TRegion::FromPredicate(Box, [&](int X, int Y) {
                return PtInRect(P, {X, Y}) && PtInRect(Q, {X, Y});
            });
            const TRegion Minus = TRegion::FromPredicate(Box, [&](int X, int Y) {
                return PtInRect(P, {X, Y}) && !PtInRect(Q, {X, Y});
            });
            EXPECT_TRUE(TRegion::Intersect(RP, RQ) == And) << B.Left << "," << B.Top << " " << Swap;
            EXPECT_TRUE(TRegion::Diff(RP, RQ) == Minus) << B.Left << "," << B.Top << " " << Swap;
            const TRegion Either = TRegion::FromPredicate(Box, [&](int X, int Y) {
                return PtInRect(P, {X, Y}) || PtInRect(Q, {X, Y});
            });
            EXPECT_TRUE(TRegion::Union(RP, RQ) == Either) << B.Left << "," << B.Top << " " << Swap;
        }
    }
    // Removing nothing leaves A, and an empty region stays empty when A is removed from it or
    // intersected with it.
    EXPECT_TRUE(TRegion::Diff(TRegion(A), TRegion()) == TRegion(A));
    EXPECT_TRUE(TRegion::Diff(TRegion(), TRegion(A)).Empty());
    EXPECT_TRUE(TRegion::Intersect(TRegion(A), TRegion()).Empty());
}

// A region given a rectangle in the room it had is that rectangle, whatever it held before: an
// empty region, a rectangle, an area of several bands, or an empty rectangle.
TEST(Region, ARectangleAssignedIsThatRectangleWhateverTheRegionHeld)
{
    // Rect(2, 2, 2, 9) has no width and Rect(4, 4, 1, 1) is inverted, so both are empty
    // rectangles.
    const std::vector<TRect> Rects = {Rect(0, 0, 10, 10), Rect(-5, 3, 7, 4), Rect(2, 2, 2, 9),
                                      Rect(4, 4, 1, 1), Rect(100, 50, 300, 60)};
    const std::vector<TRegion> Before = {
        TRegion(), TRegion(Rect(1, 1, 5, 5)),
        TRegion::Union(TRegion(Rect(0, 0, 10, 2)), TRegion(Rect(0, 5, 3, 9))),
        TRegion::Ellipse(Rect(0, 0, 20, 12))};
    for (const TRegion& Held : Before)
        for (const TRect& R : Rects) {
            // A copy, so each rectangle is assigned over the same starting contents.
            TRegion Region = Held;
            Region.Assign(R);
            EXPECT_EQ(Region, TRegion(R));
            EXPECT_TRUE(Region.IsRectangle());
            EXPECT_EQ(Region.Empty(), IsRectEmpty(R));
            // And again, over itself.
            Region.Assign(Rects[0]);
            EXPECT_EQ(Region, TRegion(Rects[0]));
        }
}
