// Sums, extremes and means over ranges: empty ranges, the first of equal extremes, skipped
// values.
#include "chart/core/aggregatemath.h"

#include <gtest/gtest.h>

#include <vector>

TEST(AggregateMath, Table)
{
    const std::vector<double> V = {2, -5, 7, 7, 1};
    EXPECT_EQ(SumOf(V), 12);
    EXPECT_EQ(HighestOf(V), 7);
    EXPECT_EQ(LowestOf(V), -5);
    EXPECT_EQ(MeanOf(V), 2.4);
    const std::vector<double> Empty;
    EXPECT_EQ(SumOf(Empty), 0);
    EXPECT_EQ(HighestOf(Empty), 0);
    EXPECT_EQ(LowestOf(Empty), 0);
    EXPECT_EQ(MeanOf(Empty), 0);
}

TEST(AggregateMath, MeanSkipsMarkedValues)
{
    const std::vector<double> V = {2, 100, 4};
    const std::vector<unsigned char> Skip = {0, 1, 0};
    EXPECT_EQ(MeanOf(V, Skip), 3);
    const std::vector<unsigned char> All = {1, 1, 1};
    EXPECT_EQ(MeanOf(V, All), 0);
}
