// Momentum, momentum ratio, both relative strength styles and the stochastic over one window,
// with the windows that would divide by zero.
#include "chart/core/oscillatormath.h"

#include <gtest/gtest.h>

#include <vector>

TEST(OscillatorMath, Momentum)
{
    EXPECT_EQ(Momentum(1, 4), 3);
    EXPECT_EQ(MomentumRatio(2, 3), 150);
    EXPECT_EQ(MomentumRatio(0, 3), 0);
}

TEST(OscillatorMath, RSIOpenClose)
{
    // Nothing fell: 100.
    EXPECT_EQ(RSIOpenClose(std::vector<double>{1, 2}, std::vector<double>{1, 2}), 100);
    // One fall closing at 2, one rise closing at 6: 100 - 100 / (3 + 1).
    EXPECT_EQ(RSIOpenClose(std::vector<double>{3, 5}, std::vector<double>{2, 6}), 75);
    EXPECT_EQ(RSIOpenClose(std::vector<double>{}, std::vector<double>{}), 100);
}

TEST(OscillatorMath, RSIClose)
{
    // Rises 2 and 1, fall 1: U/n = 1.5, AvgD = 0.5.
    EXPECT_DOUBLE_EQ(RSIClose(std::vector<double>{1, 3, 2, 3}), 75);
    // Only rises: AvgD counts as 1.
    EXPECT_DOUBLE_EQ(RSIClose(std::vector<double>{1, 3}), 100 - 100 / 3.0);
    // A window of one point has neither: 0, as a flat window.
    EXPECT_EQ(RSIClose(std::vector<double>{5}), 0);
    EXPECT_EQ(RSIClose(std::vector<double>{5, 5}), 0);
}

TEST(OscillatorMath, Stochastic)
{
    double N = 0;
    double D = 0;
    EXPECT_EQ(Stochastic(7, std::vector<double>{4, 5}, std::vector<double>{8, 12}, N, D), 37.5);
    EXPECT_EQ(N, 3);
    EXPECT_EQ(D, 8);
    EXPECT_EQ(Stochastic(7, std::vector<double>{4}, std::vector<double>{4}, N, D), 0);
}
