// The hit tests that find a series point under the mouse.
#include "chart/core/teehittest.h"

#include <gtest/gtest.h>

#include <vector>

namespace TeeHitTestTest {

TEST(TeeHitTest, PointsNearASegment)
{
    const struct {
        TPoint P, A, B;
        int Tolerance;
        bool Expected;
    } Cases[] = {
        {{5, 5}, {0, 0}, {10, 10}, 0, true},    // on the diagonal
        {{5, 6}, {0, 0}, {10, 10}, 0, false},   // cross product 10 >= 10: off the line
        {{5, 0}, {0, 0}, {10, 0}, 0, true},     // on a horizontal one
        {{12, 0}, {0, 0}, {10, 0}, 0, false},   // past the end
        {{12, 0}, {0, 0}, {10, 0}, 2, true},    // past the end within the tolerance
        {{13, 0}, {0, 0}, {10, 0}, 2, false},   // beyond it
        {{-2, 0}, {0, 0}, {10, 0}, 2, true},    // before the start within the tolerance
        {{-3, 0}, {0, 0}, {10, 0}, 2, false},   //
        {{0, 5}, {0, 10}, {0, 0}, 0, true},     // vertical, drawn upwards
        {{0, 11}, {0, 10}, {0, 0}, 0, false},   //
        {{3, 3}, {3, 3}, {3, 3}, 5, false},     // a segment of no length holds nothing
        {{20, 10}, {0, 0}, {40, 20}, 0, true},  // shallow slope
        {{20, 11}, {0, 0}, {40, 20}, 0, false}, //
        {{1000000, 0}, {-2000000000, 0}, {2000000000, 0}, 0, true}, // far coordinates
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(PointNearSegment(Case.P, Case.A, Case.B, Case.Tolerance), Case.Expected)
            << "(" << Case.P.X << "," << Case.P.Y << ") on (" << Case.A.X << "," << Case.A.Y
            << ")-(" << Case.B.X << "," << Case.B.Y << ") within " << Case.Tolerance;
    EXPECT_TRUE(PointOnSegment({5, 5}, {0, 0}, {10, 10}));
    EXPECT_FALSE(PointOnSegment({11, 11}, {0, 0}, {10, 10}));
}

TEST(TeeHitTest, PolygonsTrianglesAndEllipses)
{
    const std::vector<TPoint> Square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(PointInsidePolygon({5, 5}, Square));
    EXPECT_TRUE(PointInsidePolygon({0, 0}, Square));   // the top-left edges count
    EXPECT_FALSE(PointInsidePolygon({10, 5}, Square)); // the right edge does not
    EXPECT_FALSE(PointInsidePolygon({11, 5}, Square));
    EXPECT_FALSE(PointInsidePolygon({5, 5}, Square.data(), -1));
    // Even-odd: the middle of a doubled-back star is outside.
    const std::vector<TPoint> Star = {{0, 8}, {20, 8}, {4, 20}, {10, 0}, {16, 20}};
    EXPECT_TRUE(PointInsidePolygon({10, 4}, Star));
    EXPECT_FALSE(PointInsidePolygon({10, 11}, Star));

    // Apex (5, 0) over the base from (0, 10) to (10, 10).
    EXPECT_TRUE(PointInsideUpTriangle({5, 5}, 0, 10, 10, 0));
    EXPECT_FALSE(PointInsideUpTriangle({1, 2}, 0, 10, 10, 0));
    // Apex (0, 5) left of the base from (10, 0) to (10, 10).
    EXPECT_TRUE(PointInsideSideTriangle({5, 5}, 0, 10, 0, 10));
    EXPECT_FALSE(PointInsideSideTriangle({2, 1}, 0, 10, 0, 10));

    const TRect Oval{0, 0, 20, 10};
    EXPECT_TRUE(PointInsideEllipse({10, 5}, Oval));
    EXPECT_TRUE(PointInsideEllipse({0, 5}, Oval));
    EXPECT_FALSE(PointInsideEllipse({1, 1}, Oval));
    EXPECT_FALSE(PointInsideEllipse({5, 5}, TRect{5, 0, 5, 10}));
    EXPECT_FALSE(PointInsideEllipse({5, 5}, TRect{0, 5, 10, 5}));
}

} // namespace TeeHitTestTest
