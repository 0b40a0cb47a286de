// The moving averages on a chart: plain, weighted by X and by position, the exponential moving
// average over the whole source, the exponential blend and its weight check.
#include "chart/core/movingaverages.h"

#include "platform/rtl/exceptions.h"
#include "tests/chart/core/functionchart.h"

#include <gtest/gtest.h>

namespace MovingAveragesTest {

using namespace FunctionChartTest;

// Points are given as (X, Y) at X 10 to 14. With a period of 3 there is one average per full
// window, placed at the window's last X: (1 + 2 + 3) / 3 = 2 at X 12.
TEST(MovingAverages, Plain)
{
    FunctionChart C({{10, 1}, {11, 2}, {12, 3}, {13, 4}, {14, 5}});
    C.Attach<TMovingAverageFunction>(3);
    EXPECT_EQ(PointsOf(*C.Result), (PointList{{12, 2}, {13, 3}, {14, 4}}));
}

TEST(MovingAverages, Weighted)
{
    FunctionChart C(Indexed({1, 2, 3, 4, 5}));
    auto* F = C.Attach<TMovingAverageFunction>(3);
    F->SetWeightedIndex(true);
    // Weighted by position, the values 1, 2, 3 get the weights 1, 2, 3, which sum to 6.
    EXPECT_DOUBLE_EQ(C.Y().at(0), (1 + 4 + 9) / 6.0);
    F->SetWeighted(true); // by X: 0, 1, 2
    // Once Weighted is also set, the X values take over as weights: (0·1 + 1·2 + 2·3) / (0 + 1 +
    // 2).
    EXPECT_DOUBLE_EQ(C.Y().at(0), (0 + 2 + 6) / 3.0);
}

TEST(MovingAverages, ExponentialMovingAverage)
{
    FunctionChart C(Indexed({2, 4, 6}));
    auto* F = C.Attach<TExpMovAveFunction>();
    EXPECT_EQ(F->Period(), 10);
    F->SetPeriod(3);
    // Each result moves half way from the previous result towards the value: 3 = 2 + (4 - 2) / 2,
    // and 4.5 = 3 + (6 - 3) / 2.
    EXPECT_EQ(PointsOf(*C.Result), (PointList{{0, 2}, {1, 3}, {2, 4.5}}));
    // A zero period empties the result, and so does a source of a single point.
    F->SetPeriod(0);
    EXPECT_EQ(C.Result->Count(), 0);
    FunctionChart One(Indexed({2}));
    One.Attach<TExpMovAveFunction>(3);
    EXPECT_EQ(One.Result->Count(), 0);
}

TEST(MovingAverages, ExpAverageWeight)
{
    FunctionChart C(Indexed({10, 20, 30}));
    auto* F = C.Attach<TExpAverageFunction>();
    EXPECT_EQ(F->Weight(), 0.2);
    // After the first point, each value is blended with the previous source value, not the
    // previous result: 0.2·20 + 0.8·10 = 12, and 0.2·30 + 0.8·20 = 22.
    EXPECT_EQ(C.Y(), (std::vector<double>{10, 12, 22}));
    // A weight outside 0..1 throws and leaves the weight at 0.2.
    for (double Bad : {-0.1, 1.1}) {
        try {
            F->SetWeight(Bad);
            ADD_FAILURE() << Bad;
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), "ExpAverage Weight must be between 0 and 1");
        }
        EXPECT_EQ(F->Weight(), 0.2);
    }
    // A weight of 1 gives back the source itself.
    F->SetWeight(1);
    EXPECT_EQ(C.Y(), (std::vector<double>{10, 20, 30}));
}

} // namespace MovingAveragesTest
