// The arithmetic of line series: stairs, the entry height at the chart's edge and stacking.
#include "chart/core/linegeometry.h"
#include "chart/core/seriespointer.h"

#include <gtest/gtest.h>

namespace LineGeometryTest {

TEST(LineGeometry, StairsGoAcrossFirstOrUpFirstWhenInverted)
{
    // From (10,50) to (30,20), normal stairs turn at (30,50), keeping the first Y across. Inverted
    // ones turn at (10,20), rising first at the first X and then crossing to 30.
    const auto Normal = StairPath(10, 50, 30, 20, false);
    EXPECT_EQ(Normal[1].X, 30);
    EXPECT_EQ(Normal[1].Y, 50);
    const auto Inverted = StairPath(10, 50, 30, 20, true);
    EXPECT_EQ(Inverted[1].X, 10);
    EXPECT_EQ(Inverted[1].Y, 20);
    EXPECT_EQ(Inverted[2].X, 30);
}

TEST(LineGeometry, TheEntryHeightIsInterpolated)
{
    // X 2.5 lies halfway from 2 to 3, so Y lies halfway from 10 to 20. Two points at one X give
    // the first Y instead of dividing by zero.
    EXPECT_DOUBLE_EQ(InterpolateY(2, 10, 3, 20, 2.5), 15);
    EXPECT_DOUBLE_EQ(InterpolateY(2, 10, 3, 20, 2), 10);
    EXPECT_DOUBLE_EQ(InterpolateY(2, 10, 2, 20, 2), 10); // both at one X
}

TEST(LineGeometry, StackingAddsOnlyPositiveValues)
{
    EXPECT_EQ(StackPositiveSum({3, -2, 4}), 7);
    bool Zero = false;
    // A plain stack adds the value to the sum below it. A 100 percent stack gives (1 + 3) / 8 =
    // 50, and a total of 0 gives 0 and sets the flag.
    EXPECT_EQ(LineStackValue(3, 2, false, 0, Zero), 5);
    EXPECT_EQ(LineStackValue(1, 3, true, 8, Zero), 50);
    EXPECT_FALSE(Zero);
    EXPECT_EQ(LineStackValue(0, 0, true, 0, Zero), 0);
    EXPECT_TRUE(Zero);
}

TEST(LineGeometry, DrawablePositions)
{
    // Both coordinates must lie within ±32766.
    EXPECT_TRUE(DrawablePosition(-32766, 32766));
    EXPECT_FALSE(DrawablePosition(-32767, 0));
    EXPECT_FALSE(DrawablePosition(0, 32767));
}

TEST(LineGeometry, PointerPolygonsStayInTheirBox)
{
    for (TSeriesPointerStyle Style : {psTriangle, psDownTriangle, psDiamond}) {
        const auto Points = PointerPolygon(Style, 50, 40, 4, 3);
        ASSERT_FALSE(Points.empty());
        for (const TPoint& P : Points) {
            EXPECT_GE(P.X, 50 - 5);
            EXPECT_LE(P.X, 50 + 5);
            EXPECT_GE(P.Y, 40 - 4);
            EXPECT_LE(P.Y, 40 + 4);
        }
    }
    // Screen Y grows downward, so -3 is above the centre.
    EXPECT_EQ(PointerPolygon(psTriangle, 0, 0, 4, 3)[2].Y, -3); // apex up
    EXPECT_EQ(PointerPolygon(psDownTriangle, 0, 0, 4, 3)[2].Y, 3);
    EXPECT_TRUE(PointerPolygon(psCircle, 0, 0, 4, 3).empty());
}

} // namespace LineGeometryTest
