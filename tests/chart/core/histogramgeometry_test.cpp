// The arithmetic of histogram steps: the half step shared among the points or a page, the
// margins, adjacent steps that touch, and where a separator stops.
#include "chart/core/histogramgeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(HistogramGeometry, TheHalfStepSharesTheAxisAmongThePointsOrAPage)
{
    struct Case {
        int Pixels, PerPage, Count, Half, Margin;
    };
    const std::vector<Case> Cases = {
        {300, 0, 3, 50, 50},  // three points on 300 pixels
        {300, 10, 3, 15, 15}, // a page of ten
        {301, 0, 4, 37, 37},  // divisions truncate
        {300, 0, 0, 0, 0},    // nothing to share among: no step, the margin is the count
        {300, 0, -1, 0, -1},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(HistogramHalfStep(C.Pixels, C.PerPage, C.Count), C.Half) << C.Count;
        EXPECT_EQ(HistogramMargin(C.Pixels, C.PerPage, C.Count), C.Margin) << C.Count;
    }
}

TEST(HistogramGeometry, TheFloorKeepsTheLowestStepVisible)
{
    EXPECT_EQ(HistogramFloor(200, 1), 10); // a twentieth of the axis
    EXPECT_EQ(HistogramFloor(40, 1), 4);   // a short axis: two rows beyond the outline
    EXPECT_EQ(HistogramFloor(40, 0), 3);   // no outline
    EXPECT_EQ(HistogramFloor(0, 0), 3);    // no axis yet
    EXPECT_EQ(HistogramFloor(100, 8), 11); // a thick pen
}

TEST(HistogramGeometry, NeighbouringStepsTouch)
{
    const THistogramStep A = HistogramStep(100, 50, true, 0);
    EXPECT_EQ(A.Left, 51);
    EXPECT_EQ(A.Right, 151);
    EXPECT_EQ(A.LastRight, 150);
    const THistogramStep B = HistogramStep(200, 50, false, A.LastRight);
    EXPECT_EQ(B.Left, A.LastRight);
    EXPECT_EQ(B.Right, 251);
}

TEST(HistogramGeometry, TheSeparatorStopsAtTheLowerStep)
{
    struct Case {
        int Top, Previous;
        bool Inverted, Pen;
        int End;
    };
    const std::vector<Case> Cases = {
        {40, 80, false, true, 80},  {80, 40, false, true, 80}, {40, 80, true, true, 40},
        {40, 80, false, false, 79}, {40, 80, true, false, 39},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(HistogramSeparatorEnd(C.Top, C.Previous, C.Inverted, C.Pen), C.End);
}

} // namespace
