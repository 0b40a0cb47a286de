// The arithmetic of pie series: angles, the other slice, exploded slices, the circle on a
// rectangle, the angle of a screen point and the order of 3-D slices.
#include "chart/core/piegeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace PieGeometryTest {

constexpr double Pi = std::numbers::pi;

TEST(PieGeometry, TwentyFiveAndSeventyFive)
{
    // Angles are in radians from 0: 25 of a total of 100 spans 25/100 of 2π, so the first slice
    // ends at π/2 with its middle at π/4, and the second runs from there to 2π.
    const auto A = PieAngles({25, 75}, {}, 360);
    ASSERT_EQ(A.size(), 2u);
    EXPECT_DOUBLE_EQ(A[0].StartAngle, 0);
    EXPECT_DOUBLE_EQ(A[0].EndAngle, Pi / 2);
    EXPECT_DOUBLE_EQ(A[0].MidAngle, Pi / 4);
    EXPECT_DOUBLE_EQ(A[1].StartAngle, Pi / 2);
    EXPECT_DOUBLE_EQ(A[1].EndAngle, 2 * Pi);
}

TEST(PieGeometry, HalfPiesNegativeValuesAndZeroTotals)
{
    // An angle size of 180 shares out only π, so each of two equal values takes π/2.
    const auto Half = PieAngles({1, 1}, {}, 180);
    EXPECT_DOUBLE_EQ(Half[0].EndAngle, Pi / 2);
    EXPECT_DOUBLE_EQ(Half[1].EndAngle, Pi);
    // The total counts -1 as 1, giving 4, so the first slice takes a quarter: 2π/4 = π/2.
    const auto Negative = PieAngles({-1, 3}, {}, 360);
    EXPECT_DOUBLE_EQ(Negative[0].EndAngle, Pi / 2);
    // With nothing to share out, every slice's angles sit at 2π.
    const auto Zero = PieAngles({0, 0, 0}, {}, 360);
    EXPECT_DOUBLE_EQ(Zero[0].EndAngle, 2 * Pi);
    EXPECT_DOUBLE_EQ(Zero[1].StartAngle, 2 * Pi);
    EXPECT_DOUBLE_EQ(Zero[2].EndAngle, 2 * Pi);
    const auto One = PieAngles({7}, {}, 360);
    EXPECT_DOUBLE_EQ(One[0].EndAngle, 2 * Pi);
}

TEST(PieGeometry, TheOtherSlice)
{
    // Below 10 percent of the total of 100: 3 and 2 are grouped, and their sum of 5 becomes the
    // other slice.
    const TOtherGrouping G = GroupOtherSlice({50, 45, 3, 2}, poBelowPercent, 10);
    EXPECT_EQ(G.Grouped, (std::vector<bool>{false, false, true, true}));
    EXPECT_DOUBLE_EQ(G.Sum, 5);
    // With the other slice added the grouped points take no angle.
    const auto A = PieAngles({50, 45, 3, 2, 5}, {false, false, true, true, false}, 360);
    EXPECT_DOUBLE_EQ(A[2].StartAngle, A[2].EndAngle);
    // 50 + 45 of the total of 100 puts the end of the second slice at 0.95 of the circle.
    EXPECT_DOUBLE_EQ(A[1].EndAngle, 0.95 * 2 * Pi);
    EXPECT_DOUBLE_EQ(A[4].EndAngle, 2 * Pi);
    // Below a value of 10 only the 5 is grouped; poNone and all-zero values group nothing.
    EXPECT_EQ(GroupOtherSlice({5, 20}, poBelowValue, 10).Sum, 5);
    EXPECT_EQ(GroupOtherSlice({5, 20}, poNone, 10).Sum, 0);
    EXPECT_EQ(GroupOtherSlice({0, 0}, poBelowValue, 10).Sum, 0);
    // Legend item 1 skips grouped point 1 and lands on point 2; an item past the last comes back
    // unchanged.
    EXPECT_EQ(LegendItemToPoint({false, true, false}, 1), 2);
    EXPECT_EQ(LegendItemToPoint({false, true, false}, 5), 5);
}

TEST(PieGeometry, TheBiggestSliceIsTheFirstMaximum)
{
    EXPECT_EQ(BiggestSlice({1, 5, 5}), 1);
    EXPECT_EQ(BiggestSlice({}), -1);
}

TEST(PieGeometry, ExplodedSlicesMoveAlongTheirMiddle)
{
    // A slice in the middle of the upper right quarter, 30 % of radii 100 by 50.
    const TPoint D = ExplodeOffset(Pi / 4, 0, 100, 50, 30);
    // 30 % of 100·cos(π/4) is 21.2, rounding to 21; 30 % of 50·sin(π/4) is 10.6, rounding to 11.
    EXPECT_EQ(D.X, 21);
    EXPECT_EQ(D.Y, 11);
    const TPoint Up = ExplodeOffset(Pi / 2, 0, 100, 50, 20);
    EXPECT_EQ(Up.X, 0);
    EXPECT_EQ(Up.Y, 10);
}

TEST(PieGeometry, CircledOn400By200)
{
    // The shorter side of 400 by 200 gives both radii, 100, about the centre 200,100.
    const TRect R = CircledRect(TRect{0, 0, 400, 200}, 1.0, 0, 0);
    const TCircleGeometry G = CircleFromRect(R, 0, 0);
    EXPECT_EQ(G.RadiusX, 100);
    EXPECT_EQ(G.RadiusY, 100);
    EXPECT_EQ(G.CenterX, 200);
    EXPECT_EQ(G.CenterY, 100);
}

TEST(PieGeometry, EllipseRectangles)
{
    EXPECT_EQ(AdjustEllipseRect(TRect{0, 0, 101, 51}).Right, 100);
    EXPECT_EQ(AdjustEllipseRect(TRect{0, 0, 101, 51}).Bottom, 50);
    EXPECT_EQ(AdjustEllipseRect(TRect{10, 10, 11, 10}).Right, 14);
    const TCircleGeometry Custom = CircleFromRect(TRect{0, 0, 400, 200}, 30, 0);
    EXPECT_EQ(Custom.RadiusX, 30);
    EXPECT_EQ(Custom.EllipseWidth, 60);
    // A radius of 30 about the centre x of 200 gives left 200 - 30 = 170.
    EXPECT_EQ(Custom.EllipseRect.Left, 170);
    EXPECT_EQ(NormalizeRotation(450), 90);
    EXPECT_EQ(NormalizeRotation(-30), -30);
}

TEST(PieGeometry, AnglesOfScreenPoints)
{
    EXPECT_DOUBLE_EQ(AngleOfPoint(150, 100, 100, 100, 50, 50, 0), 0);
    // Screen Y grows downward, so a point 50 above the centre lies at π/2.
    EXPECT_DOUBLE_EQ(AngleOfPoint(100, 50, 100, 100, 50, 50, 0), Pi / 2);
    EXPECT_DOUBLE_EQ(AngleOfPoint(100, 150, 100, 100, 50, 50, 0), 3 * Pi / 2);
    EXPECT_DOUBLE_EQ(AngleOfPoint(50, 100, 100, 100, 50, 50, 0), Pi);
    // A rotation of π/2 turns the point on the right from 0 to 3π/2.
    EXPECT_DOUBLE_EQ(AngleOfPoint(150, 100, 100, 100, 50, 50, Pi / 2), 3 * Pi / 2);
    EXPECT_DOUBLE_EQ(AngleOfPoint(150, 100, 100, 100, 50, 0, 0), 0);
    const TPoint P = EllipsePoint(100, 100, 50, 20, Pi / 2, 0);
    EXPECT_EQ(P.X, 100);
    EXPECT_EQ(P.Y, 80);
}

TEST(PieGeometry, SlicesNearTheTopAreDrawnFirst)
{
    const double Full = 2 * Pi;
    // Smaller keys come first: the top (π/2) before the right (0), which ties with the left (π),
    // and both come before the bottom (3π/2).
    EXPECT_LT(PieDrawKey(Pi / 2, 0, Full), PieDrawKey(0, 0, Full));
    EXPECT_LT(PieDrawKey(0, 0, Full), PieDrawKey(3 * Pi / 2, 0, Full));
    EXPECT_DOUBLE_EQ(PieDrawKey(Pi, 0, Full), PieDrawKey(0, 0, Full));
}

} // namespace PieGeometryTest
