// The arithmetic of bar series: the group figures of each MultiBar mode, the bar width (the
// same however often it is asked), the margins, positions and stacking.
#include "chart/core/bargeometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

namespace BarGeometryTest {

using enum TMultiBar;

TEST(BarGeometry, TwoSeriesSideBySideOver440Pixels)
{
    // Ten points, two series side by side: 11 slots with the side margins, 40 pixels each.
    const std::vector<TBarGroupMember> Members = {{10, 0, true}, {10, 0, false}};
    const TBarGroupFigures F = BarGroupFigures(Members, mbSide, 0, 0);
    EXPECT_EQ(F.GroupMaxPoints, 10);
    EXPECT_EQ(F.GroupBarCount, 2);
    EXPECT_EQ(F.GroupPosition, 2);
    TBarSizeInput In;
    In.GroupMaxPoints = F.GroupMaxPoints;
    In.GroupBarCount = F.GroupBarCount;
    In.AxisSizePixels = 440;
    EXPECT_EQ(BarWidth(In), 14);
    EXPECT_EQ(BarCategoryMargin(14, 2, mbSide, true), 28);
    EXPECT_EQ(BarCategoryMargin(14, 2, mbSide, false), 14);
    EXPECT_EQ(BarCategoryMargin(14, 2, mbSideAll, true), 14);
    // The first bar ends at the centre, the second starts there.
    EXPECT_EQ(BarOffsetFromCentre(mbSide, 1, 2, 14), -14);
    EXPECT_EQ(BarOffsetFromCentre(mbSide, 2, 2, 14), 0);
    EXPECT_EQ(BarOffsetFromCentre(mbNone, 1, 1, 14), -7);
}

// The widest bars of many series side by side: the margin stops at the end of 32 bits.
TEST(BarGeometry, MarginsOfWideBarsOfManySeriesStayInRange)
{
    constexpr int Most = std::numeric_limits<int>::max();
    EXPECT_EQ(BarCategoryMargin(MaxCustomBarSize, 400000, mbSide, true), Most);
    EXPECT_EQ(BarCategoryMargin(MaxCustomBarSize, 400000, mbStacked, false), Most);
    EXPECT_EQ(BarCategoryMargin(-MaxCustomBarSize, 400000, mbSide, true),
              std::numeric_limits<int>::min());
    EXPECT_EQ(BarCategoryMargin(MaxCustomBarSize, 400000, mbSideAll, true), MaxCustomBarSize);
    EXPECT_EQ(BarCategoryMargin(MaxCustomBarSize, 32767, mbSide, false),
              MaxCustomBarSize / 2 * 32767);
}

TEST(BarGeometry, TheWidthIsTheSameHoweverOftenItIsAsked)
{
    TBarSizeInput In;
    In.GroupMaxPoints = 10;
    In.GroupBarCount = 2;
    In.AxisSizePixels = 440;
    const int First = BarWidth(In);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(BarWidth(In), First);
    EXPECT_EQ(In.GroupMaxPoints, 10);
}

TEST(BarGeometry, Widths)
{
    struct Case {
        int Custom, MaxPoints, BarCount, Pixels, Percent;
        bool Side, Auto;
        double Min, Max;
        int Width;
    };
    const Case Cases[] = {
        {0, 10, 2, 440, 70, true, false, 0, 0, 14},   // 28 div 2
        {0, 9, 1, 185, 70, true, false, 0, 0, 14},    // 13 rounded up to even
        {9, 10, 2, 440, 70, true, false, 0, 0, 9},    // custom: no even rounding
        {0, 0, 2, 440, 70, true, false, 0, 0, 0},     // no points
        {0, -1, 0, 440, 70, true, false, 0, 0, 0},    // no series
        {0, 5, 0, 440, 70, true, false, 0, 0, 0},     // no bar positions
        {0, 10, 1, 400, 100, false, false, 0, 0, 40}, // no side margins: 10 slots
        {0, 10, 1, 400, 100, true, true, 0, 8, 40},   // 400 / (8 + 2 - 0)
        {0, 1, 1, 3, 10, true, false, 0, 0, 0},       // under a pixel
    };
    for (const Case& C : Cases) {
        TBarSizeInput In;
        In.CustomBarSize = C.Custom;
        In.GroupMaxPoints = C.MaxPoints;
        In.GroupBarCount = C.BarCount;
        In.AxisSizePixels = C.Pixels;
        In.BarWidthPercent = C.Percent;
        In.SideMargins = C.Side;
        In.AutoBarSize = C.Auto;
        In.AxisMinimum = C.Min;
        In.AxisMaximum = C.Max;
        EXPECT_EQ(BarWidth(In), C.Width) << C.MaxPoints << " " << C.Pixels;
    }
}

TEST(BarGeometry, GroupFiguresByMode)
{
    // Three series; the figures of the middle one.
    const std::vector<TBarGroupMember> Members = {{3, 0, true}, {4, 1, false}, {5, 0, false}};
    TBarGroupFigures F = BarGroupFigures(Members, mbNone, 1, 0);
    EXPECT_EQ(F.GroupBarCount, 1);
    EXPECT_EQ(F.GroupMaxPoints, 5);
    EXPECT_EQ(F.PointsBefore, 3);
    F = BarGroupFigures(Members, mbSideAll, 1, 0);
    EXPECT_EQ(F.GroupBarCount, 3);
    EXPECT_EQ(F.GroupPosition, 2);
    // Stacked: groups 0 and 1 in order of first appearance; the series sits in group 1's place.
    F = BarGroupFigures(Members, mbStacked, 1, 0);
    EXPECT_EQ(F.GroupBarCount, 2);
    EXPECT_EQ(F.GroupPosition, 2);
    F = BarGroupFigures(Members, mbStacked, 0, 0);
    EXPECT_EQ(F.GroupPosition, 1);
    // A page size replaces the point count.
    EXPECT_EQ(BarGroupFigures(Members, mbSide, 0, 7).GroupMaxPoints, 7);
    EXPECT_EQ(BarGroupFigures({}, mbSide, 0, 0).GroupMaxPoints, -1);
}

TEST(BarGeometry, StackingKeepsTheSignsApart)
{
    EXPECT_EQ(StackSameSign({5}, -3), 0);
    EXPECT_EQ(StackSameSign({5}, 2), 5);
    EXPECT_EQ(StackSameSign({5, -3, -1}, -2), -4);
    EXPECT_EQ(StackSameSign({}, 1), 0);
    bool Zero = false;
    EXPECT_EQ(StackPercent(1, 4, Zero), 25);
    EXPECT_FALSE(Zero);
    EXPECT_EQ(StackPercent(4, 4, Zero), 100);
    EXPECT_EQ(StackPercent(-1, -4, Zero), -25); // a negative stack hangs down
    EXPECT_EQ(StackPercent(3, 0, Zero), 0);
    EXPECT_TRUE(Zero);
    EXPECT_EQ(BarPercentOffset(50, 14), 7);
    EXPECT_EQ(BarPercentOffset(-50, 14), -7);
}

// The figures of a whole group worked out in one walk are those each member gets alone: groups
// of up to 12 members from a fixed seed, of any counts, stack groups and modes, with and without
// a page size.
TEST(BarGeometry, AGroupLaidOutAtOnceGivesEachMemberItsOwnFigures)
{
    std::mt19937 Random(2026);
    const TMultiBar Modes[] = {mbNone, mbSide, mbStacked, mbStacked100, mbSideAll};
    for (int Round = 0; Round < 2000; ++Round) {
        std::vector<TBarGroupMember> Members(1 + Random() % 12);
        std::vector<TMultiBar> Each;
        for (TBarGroupMember& M : Members) {
            M.Count = static_cast<int>(Random() % 20);
            M.StackGroup = static_cast<int>(Random() % 4);
            Each.push_back(Modes[Random() % 5]);
        }
        const int Page = Random() % 3 == 0 ? static_cast<int>(Random() % 10) : 0;
        const std::vector<TBarGroupFigures> All = EachBarGroupFigures(Members, Each, Page);
        ASSERT_EQ(All.size(), Members.size());
        for (std::size_t I = 0; I < Members.size(); ++I) {
            std::vector<TBarGroupMember> Seen = Members;
            for (std::size_t K = 0; K < Seen.size(); ++K)
                Seen[K].Before = K < I;
            const TBarGroupFigures Alone =
                BarGroupFigures(Seen, Each[I], Members[I].StackGroup, Page);
            SCOPED_TRACE("round " + std::to_string(Round) + ", member " + std::to_string(I));
            EXPECT_EQ(All[I].GroupPosition, Alone.GroupPosition);
            EXPECT_EQ(All[I].PointsBefore, Alone.PointsBefore);
            EXPECT_EQ(All[I].GroupBarCount, Alone.GroupBarCount);
            EXPECT_EQ(All[I].GroupMaxPoints, Alone.GroupMaxPoints);
        }
    }
}

} // namespace BarGeometryTest
