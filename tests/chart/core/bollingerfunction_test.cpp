// Bollinger bands on a chart: both bands around the plain and the exponential average, the
// period that has no window, and the lower band as an internal series that goes with the
// function and is neither streamed nor listed.
#include "chart/core/bollingerfunction.h"

#include "chart/core/chartaxis.h"
#include "chart/core/fastlineseries.h"
#include "tests/chart/core/functionchart.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

namespace BollingerFunctionTest {

using namespace FunctionChartTest;

TEST(BollingerFunction, Defaults)
{
    TBollingerFunction F;
    EXPECT_EQ(F.Period(), 10);
    EXPECT_EQ(F.Deviation(), 2);
    EXPECT_TRUE(F.Exponential());
    ASSERT_NE(F.LowerBand(), nullptr);
    EXPECT_TRUE(F.LowerBand()->InternalSeries());
    EXPECT_FALSE(F.LowerBand()->ShowInLegend());
}

TEST(BollingerFunction, PlainAverageBands)
{
    FunctionChart C(Indexed({1, 2, 3, 4, 5}));
    auto* F = C.Attach<TBollingerFunction>(2);
    F->SetExponential(false);
    // Window deviation 0.5, times 2, around the window's mean, at the window's last X.
    EXPECT_EQ(PointsOf(*C.Result), (PointList{{1, 2.5}, {2, 3.5}, {3, 4.5}, {4, 5.5}}));
    EXPECT_EQ(PointsOf(*F->LowerBand()), (PointList{{1, 0.5}, {2, 1.5}, {3, 2.5}, {4, 3.5}}));
    EXPECT_EQ(F->LowerBand()->ParentChart(), &C.Panel);
    F->SetDeviation(1);
    EXPECT_EQ(PointsOf(*F->LowerBand()), (PointList{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
}

TEST(BollingerFunction, ExponentialAverageBands)
{
    FunctionChart C(Indexed({1, 2, 3, 4, 5}));
    C.Attach<TBollingerFunction>(2);
    // The exponential average (K = 2/3) at the window's last point: 5/3 for the first window.
    ASSERT_EQ(C.Result->Count(), 4);
    EXPECT_NEAR(C.Result->YValues()->Value(0), 5.0 / 3 + 1, 1e-12);
}

// Both bands reach beyond the source, and both count in the vertical axis' automatic range.
TEST(BollingerFunction, BothBandsCountInTheAutomaticRange)
{
    for (const bool Exponential : {false, true}) {
        SCOPED_TRACE(testing::Message() << "exponential " << Exponential);
        FunctionChart C(Indexed({1, 2, 3, 4, 5}));
        auto* F = C.Attach<TBollingerFunction>(2);
        F->SetExponential(Exponential);
        TChartAxis* Left = C.Panel.LeftAxis();
        ASSERT_LT(F->LowerBand()->LowestY(), 1);
        ASSERT_GT(C.Result->HighestY(), 5);
        Left->RecalcMinMax();
        EXPECT_EQ(Left->Minimum(), F->LowerBand()->LowestY());
        EXPECT_EQ(Left->Maximum(), C.Result->HighestY());
    }
}

TEST(BollingerFunction, NoWindowNoPoints)
{
    FunctionChart C(Indexed({1, 2, 3}));
    auto* F = C.Attach<TBollingerFunction>(0.3);
    EXPECT_EQ(C.Result->Count(), 0);
    EXPECT_EQ(F->LowerBand()->Count(), 0);
    F->SetPeriod(5); // longer than the source
    EXPECT_EQ(C.Result->Count(), 0);
}

TEST(BollingerFunction, LowerBandGoesWithTheFunction)
{
    FunctionChart C(Indexed({1, 2, 3, 4, 5}));
    auto* F = C.Attach<TBollingerFunction>(2);
    const int Before = C.Panel.SeriesCount();
    const std::string Stream = TestSupport::ComponentStream(&C.Panel);
    EXPECT_EQ(Stream.find("TFastLineSeries"), std::string::npos);
    delete F;
    EXPECT_EQ(C.Panel.SeriesCount(), Before - 1);
    // Freed first by someone else: the function carries on without it.
    auto* G = C.Attach<TBollingerFunction>(2);
    delete G->LowerBand();
    EXPECT_EQ(G->LowerBand(), nullptr);
    C.Result->RefreshFromSource();
    EXPECT_EQ(C.Result->Count(), 4);
}

} // namespace BollingerFunctionTest
