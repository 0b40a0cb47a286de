// The arithmetic of shape series: the normalised rectangle, the point-in-shape test of every
// style, and where the text lines go.
#include "chart/core/shapegeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(ShapeGeometry, TheRectangleIsNormalisedAndNeverEmpty)
{
    // Reversed corners are swapped into left-top and right-bottom order.
    EXPECT_EQ(NormalizeShapeRect(TRect{100, 80, 10, 20}), (TRect{10, 20, 100, 80}));
    // Equal corners grow by one pixel to the right and down, so the rectangle is never empty.
    EXPECT_EQ(NormalizeShapeRect(TRect{10, 20, 10, 20}), (TRect{10, 20, 11, 21}));
}

TEST(ShapeGeometry, PixelValuesTruncateTowardZeroWithinTheCoordinateRange)
{
    // Truncation runs toward zero on both signs; 1e300 and -1e300 clamp to ±32767, and NaN becomes
    // 0.
    EXPECT_EQ(TruncatePixel(10.9), 10);
    EXPECT_EQ(TruncatePixel(-10.9), -10);
    EXPECT_EQ(TruncatePixel(1e300), 32767);
    EXPECT_EQ(TruncatePixel(-1e300), -32767);
    EXPECT_EQ(TruncatePixel(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(ShapeGeometry, EveryStyleHitsItsOwnShape)
{
    // The shape over 0..100 by 0..60; the centre is (50, 30).
    const TRect R{0, 0, 100, 60};
    struct Case {
        TChartShapeStyle Style;
        TPoint Inside;
        TPoint Outside;
    };
    // Each Outside point sits just past an edge of its style. Rectangle's (100, 30) shows that the
    // right edge is excluded. Cube's (50, 60) shows that the bottom edge is excluded. The vertical
    // and horizontal lines hold only x = 50 or y = 30.
    const std::vector<Case> Cases = {
        {chasRectangle, {99, 59}, {100, 30}},
        {chasCube, {0, 0}, {50, 60}},
        {chasCross, {5, 5}, {-1, 5}},
        {chasDiagCross, {95, 5}, {101, 5}},
        {chasStar, {50, 30}, {50, 61}},
        {chasCircle, {50, 1}, {5, 5}},
        {chasVertLine, {50, 10}, {51, 10}},
        {chasHorizLine, {10, 30}, {10, 31}},
        {chasLine, {50, 30}, {50, 10}},
        {chasTriangle, {50, 50}, {10, 10}},
        {chasPyramid, {50, 50}, {90, 5}},
        {chasInvertTriangle, {50, 10}, {10, 55}},
        {chasInvertPyramid, {50, 10}, {90, 55}},
        {chasDiamond, {50, 30}, {5, 5}},
    };
    for (const Case& C : Cases) {
        // The style goes into the failure message, so a failing case names itself.
        EXPECT_TRUE(ShapeContainsPoint(C.Style, R, C.Inside)) << C.Style;
        EXPECT_FALSE(ShapeContainsPoint(C.Style, R, C.Outside)) << C.Style;
    }
}

TEST(ShapeGeometry, AreasGivenBottomUpStillHitAndLinesKeepTheirDirection)
{
    // Two points on a vertical axis come bottom-up: the area is the same.
    const TRect BottomUp{0, 60, 100, 0};
    // Corners given bottom-up must be normalised before testing; the same interior point hits as
    // with the top-down rectangle.
    EXPECT_TRUE(ShapeContainsPoint(chasRectangle, BottomUp, TPoint{50, 30}));
    EXPECT_TRUE(ShapeContainsPoint(chasCircle, BottomUp, TPoint{50, 30}));
    EXPECT_TRUE(ShapeContainsPoint(chasTriangle, BottomUp, TPoint{50, 50}));
    // A falling line from (100, 0) to (0, 60) is not the rising one.
    const TRect Falling{100, 0, 0, 60};
    EXPECT_TRUE(ShapeContainsPoint(chasLine, Falling, TPoint{100, 0}));
    EXPECT_TRUE(ShapeContainsPoint(chasLine, Falling, TPoint{0, 60}));
    EXPECT_FALSE(ShapeContainsPoint(chasLine, Falling, TPoint{0, 0}));
}

TEST(ShapeGeometry, TextLinesAreAlignedInTheRectangle)
{
    const TRect R{10, 20, 110, 80}; // centre (60, 50)
    // R runs from 20 to 80 with its centre at 50. Top alignment starts at 20 whatever the line
    // count.
    EXPECT_EQ(ShapeTextTop(vaTop, R, 2, 13), 20);
    // Two lines of 13 are 26 high, so the block starts half of that above the centre.
    EXPECT_EQ(ShapeTextTop(vaCenter, R, 2, 13), 50 - 13);
    EXPECT_EQ(ShapeTextTop(vaCenter, R, 1, 13), 50 - 6); // 6.5 rounds to even
    // Three lines of 10 end at 80, so they start at 50.
    EXPECT_EQ(ShapeTextTop(vaBottom, R, 3, 10), 50);
    EXPECT_EQ(ShapeTextLeft(taLeftJustify, R, 1, 30), 15);
    // Centring a width of 30 on the centre at 60 gives 45.
    EXPECT_EQ(ShapeTextLeft(taCenter, R, 1, 30), 45);
    EXPECT_EQ(ShapeTextLeft(taRightJustify, R, 2, 30), 110 - 2 - 30 - 4);
}

} // namespace
