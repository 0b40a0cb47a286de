// The moving averages over a window: plain, weighted by X and by position, the exponential
// average and its blend.
#include "chart/core/averagemath.h"

#include <gtest/gtest.h>

#include <vector>

TEST(AverageMath, WindowAverages)
{
    const std::vector<double> V = {1, 2, 3};
    EXPECT_EQ(PlainAverage(V), 2);
    EXPECT_DOUBLE_EQ(IndexWeightedAverage(V), (1 + 4 + 9) / 6.0);
    const std::vector<double> X = {1, 1, 2};
    EXPECT_DOUBLE_EQ(XWeightedAverage(V, X), (1 + 2 + 6) / 4.0);
    // Weights summing to 0, and nothing at all, give 0.
    const std::vector<double> Opposed = {-1, 1, 0};
    EXPECT_EQ(XWeightedAverage(V, Opposed), 0);
    EXPECT_EQ(PlainAverage(std::vector<double>{}), 0);
    EXPECT_EQ(IndexWeightedAverage(std::vector<double>{}), 0);
}

TEST(AverageMath, ExponentialMovingAverage)
{
    EXPECT_EQ(ExpMovingAverage(std::vector<double>{2, 4, 6}, 3), (std::vector<double>{2, 3, 4.5}));
    // No period, or too few values: nothing.
    EXPECT_TRUE(ExpMovingAverage(std::vector<double>{2, 4, 6}, 0).empty());
    EXPECT_TRUE(ExpMovingAverage(std::vector<double>{2}, 3).empty());
    EXPECT_EQ(ExpBlend(10, 20, 0.2), 12);
}
