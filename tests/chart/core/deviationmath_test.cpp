// Standard deviation and root mean square: the textbook values, a large offset that the raw
// formula cancels to 0, more values than a 32-bit count squared holds, rounding below zero, and
// ranges too small for a statistic.
#include "chart/core/deviationmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const std::vector<double> Eight = {2, 4, 4, 4, 5, 5, 7, 9};

std::vector<double> Offset(double By)
{
    std::vector<double> V = Eight;
    for (double& X : V)
        X += By;
    return V;
}

} // namespace

TEST(DeviationMath, TextbookValues)
{
    EXPECT_NEAR(StdDeviation(Eight, false), 2.13808993529939, 1e-12);
    EXPECT_EQ(StdDeviation(Eight, true), 2);
    EXPECT_NEAR(RootMeanSquare(std::vector<double>{3, 4}, true), 3.5355339059327378, 1e-12);
    EXPECT_EQ(RootMeanSquare(std::vector<double>{3, 4}, false), 5);
    EXPECT_EQ(BandDeviation(Eight), 2);
}

TEST(DeviationMath, LargeOffsetDoesNotCancel)
{
    EXPECT_NEAR(StdDeviation(Offset(1e9), false), 2.13808993529939, 1e-9);
    EXPECT_NEAR(StdDeviation(Offset(1e9), true), 2, 1e-9);
    EXPECT_NEAR(BandDeviation(Offset(1e9)), 2, 1e-9);
}

TEST(DeviationMath, CountsPastThirtyTwoBitSquares)
{
    // 50,000 values alternating 0 and 2: population deviation exactly 1.
    std::vector<double> V(50000);
    for (std::size_t I = 0; I < V.size(); ++I)
        V[I] = I % 2 == 0 ? 0 : 2;
    EXPECT_NEAR(StdDeviation(V, true), 1, 1e-12);
    EXPECT_NEAR(StdDeviation(V, false), std::sqrt(50000.0 / 49999.0), 1e-12);
}

TEST(DeviationMath, TooFewOrFlatValues)
{
    EXPECT_EQ(StdDeviation(std::vector<double>{5}, false), 0);
    EXPECT_EQ(StdDeviation(std::vector<double>{}, true), 0);
    EXPECT_EQ(RootMeanSquare(std::vector<double>{5}, true), 0);
    EXPECT_EQ(BandDeviation(std::vector<double>{}), 0);
    // Equal values: exactly 0, never NaN.
    const std::vector<double> Flat(7, 0.1);
    EXPECT_EQ(StdDeviation(Flat, false), 0);
    EXPECT_EQ(BandDeviation(Flat), 0);
    const std::vector<double> Broken = {NAN, 1, 2};
    EXPECT_EQ(StdDeviation(Broken, false), 0);
}
