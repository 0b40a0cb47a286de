// Straight and exponential least-squares trends: the textbook cases, a single X, dates far from
// zero, and the inputs an exponential trend has no answer for.
#include "chart/core/trendmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(TrendMath, Linear)
{
    const TLinearTrend T =
        LinearTrend(std::vector<double>{0, 1, 2, 3}, std::vector<double>{1, 3, 2, 5});
    EXPECT_NEAR(T.Slope, 1.1, 1e-12);
    EXPECT_NEAR(T.Intercept, 1.1, 1e-12);
    // All at one X: slope 1, intercept 0.
    const TLinearTrend Same = LinearTrend(std::vector<double>{2, 2}, std::vector<double>{1, 5});
    EXPECT_EQ(Same.Slope, 1);
    EXPECT_EQ(Same.Intercept, 0);
}

TEST(TrendMath, LinearOnDates)
{
    // Days of 2026: the sums of squares about zero would cancel most digits.
    std::vector<double> X;
    std::vector<double> Y;
    for (int I = 0; I < 100; ++I) {
        X.push_back(46000 + I * 0.25);
        Y.push_back(3 + 0.5 * I * 0.25);
    }
    const TLinearTrend T = LinearTrend(X, Y);
    EXPECT_NEAR(T.Slope, 0.5, 1e-9);
    EXPECT_NEAR(T.At(46000), 3, 1e-7);
}

TEST(TrendMath, Exponential)
{
    const auto T = ExponentialTrend(std::vector<double>{0, 1, 2},
                                    std::vector<double>{1, std::exp(1.0), std::exp(2.0)});
    ASSERT_TRUE(T);
    EXPECT_NEAR(T->A, 1, 1e-12);
    EXPECT_NEAR(T->B, 1, 1e-12);
    // A negative input, or a single X: no answer.
    EXPECT_FALSE(ExponentialTrend(std::vector<double>{0, 1}, std::vector<double>{1, -1}));
    EXPECT_FALSE(ExponentialTrend(std::vector<double>{3, 3}, std::vector<double>{1, 2}));
    EXPECT_FALSE(ExponentialTrend(std::vector<double>{3}, std::vector<double>{1}));
    // An input of 0 counts as logarithm 0.
    EXPECT_TRUE(ExponentialTrend(std::vector<double>{0, 1}, std::vector<double>{0, 1}));
}
