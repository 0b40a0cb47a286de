// The arithmetic of Gantt charts: the bar, the connector's elbow, which successor is drawn, the
// click on a bar and the successor a new sample task gives an earlier one.
#include "chart/core/ganttgeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(GanttGeometry, TheBarIsCentredBetweenStartAndEnd)
{
    const TGanttBar Bar = GanttBar(100, 151);
    EXPECT_EQ(Bar.HalfWidth, 25);
    EXPECT_EQ(Bar.CenterX, 125);
}

TEST(GanttGeometry, TheConnectorTurnsHalfwayToTheSuccessor)
{
    const auto Elbow = GanttConnector(100, 40, 160, 90);
    EXPECT_EQ(Elbow[0], (TPoint{100, 40}));
    EXPECT_EQ(Elbow[1], (TPoint{130, 40}));
    EXPECT_EQ(Elbow[2], (TPoint{130, 90}));
    EXPECT_EQ(Elbow[3], (TPoint{160, 90}));
    // A successor that starts before the end turns back halfway.
    EXPECT_EQ(GanttConnector(100, 40, 81, 10)[1], (TPoint{91, 40}));
}

TEST(GanttGeometry, OnlyATaskOfTheSeriesIsASuccessor)
{
    struct Case {
        double Value;
        int Count, Next;
    };
    const std::vector<Case> Cases = {
        {3, 5, 3},
        {-1, 5, -1},
        {5, 5, -1},
        {2.6, 5, 3},
        {-0.4, 5, 0},
        {1e300, 5, -1},
        {std::numeric_limits<double>::quiet_NaN(), 5, -1},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(GanttNextTask(C.Value, C.Count), C.Next) << C.Value;
}

TEST(GanttGeometry, AClickWithinVertSizeOfTheBarHitsIt)
{
    struct Case {
        int X, Y;
        bool Hit;
    };
    // The bar from x 50 to 90 on row 100, VertSize 4.
    const std::vector<Case> Cases = {
        {50, 100, true},  {90, 100, true},  {70, 103, true},  {70, 97, true},
        {49, 100, false}, {91, 100, false}, {70, 104, false}, {70, 96, false},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(GanttBarContains(50, 100, 90, 4, C.X, C.Y), C.Hit) << C.X << "," << C.Y;
}

TEST(GanttGeometry, ANewTaskFollowsTheFirstFreeTaskThatEndsBeforeIt)
{
    const std::vector<double> Ends = {10, 12, 30, 8};
    EXPECT_EQ(GanttPredecessor(Ends, {-1, -1, -1, -1}, 11), 0);
    EXPECT_EQ(GanttPredecessor(Ends, {2, -1, -1, -1}, 13), 1);
    EXPECT_EQ(GanttPredecessor(Ends, {2, 2, -1, -1}, 9), 3);
    EXPECT_EQ(GanttPredecessor(Ends, {-1, -1, -1, -1}, 5), -1);
}

} // namespace
