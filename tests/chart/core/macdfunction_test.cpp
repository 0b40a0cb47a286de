// MACD on a chart: the fast minus the slow exponential average, too short a source, an empty
// average (a period of 0), Period2 at least 1, and its internal series going with it.
#include "chart/core/macdfunction.h"

#include "chart/core/movingaverages.h"
#include "tests/chart/core/functionchart.h"

#include <gtest/gtest.h>

namespace MACDFunctionTest {

using namespace FunctionChartTest;

TEST(MACDFunction, Defaults)
{
    TMACDFunction F;
    EXPECT_EQ(F.Period(), 26);
    EXPECT_EQ(F.Period2(), 12);
    ASSERT_NE(F.FastAverage(), nullptr);
    ASSERT_NE(F.SlowAverage(), nullptr);
    EXPECT_TRUE(F.FastAverage()->ParentSeries()->InternalSeries());
    EXPECT_EQ(F.FastAverage()->ParentSeries()->ParentChart(), nullptr);
}

TEST(MACDFunction, FastMinusSlow)
{
    FunctionChart C(Indexed({1, 2, 3}));
    auto* F = C.Attach<TMACDFunction>(3);
    F->SetPeriod2(1);
    EXPECT_EQ(PointsOf(*C.Result), (PointList{{0, 0}, {1, 0.5}, {2, 0.75}}));
    F->SetPeriod2(0); // raised to 1: nothing changes
    EXPECT_EQ(F->Period2(), 1);
}

TEST(MACDFunction, NothingToComputeGivesNoPoints)
{
    FunctionChart One(Indexed({1}));
    One.Attach<TMACDFunction>();
    EXPECT_EQ(One.Result->Count(), 0);
    // A slow period of 0 has no average: no points, nothing read past it.
    FunctionChart C(Indexed({1, 2, 3}));
    C.Attach<TMACDFunction>(0);
    EXPECT_EQ(C.Result->Count(), 0);
}

TEST(MACDFunction, InternalSeriesGoWithTheFunctionOrBeforeIt)
{
    FunctionChart C(Indexed({1, 2, 3}));
    auto* F = C.Attach<TMACDFunction>(3);
    // Freeing an average's series first leaves the function without it, not dangling.
    delete F->FastAverage()->ParentSeries();
    EXPECT_EQ(F->FastAverage(), nullptr);
    C.Result->RefreshFromSource();
    EXPECT_EQ(C.Result->Count(), 0);
    delete F;
    EXPECT_EQ(C.Result->FunctionType(), nullptr);
}

} // namespace MACDFunctionTest
