// Linear and exponential trends on a chart: the segment over the whole source, one segment per
// period, the inputs an exponential trend has no answer for, and the statistics window's case
// (a series that gets its points directly keeps only its own).
#include "chart/core/trendfunctions.h"

#include "chart/core/lineseries.h"
#include "tests/chart/core/functionchart.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TrendFunctionsTest {

using namespace FunctionChartTest;

TEST(TrendFunctions, LinearSegment)
{
    FunctionChart C({{1, 2}, {2, 4}, {3, 6}});
    auto* F = C.Attach<TTrendFunction>();
    EXPECT_EQ(F->TrendStyle(), 0);
    EXPECT_EQ(PointsOf(*C.Result), (PointList{{1, 2}, {3, 6}}));
    FunctionChart D({{0, 1}, {1, 3}, {2, 2}, {3, 5}});
    D.Attach<TTrendFunction>();
    ASSERT_EQ(D.Result->Count(), 2);
    EXPECT_NEAR(D.Result->YValues()->Value(0), 1.1, 1e-12);
    EXPECT_NEAR(D.Result->YValues()->Value(1), 4.4, 1e-12);
}

TEST(TrendFunctions, SegmentsPerPeriod)
{
    FunctionChart C(Indexed({1, 2, 3, 4}));
    auto* F = C.Attach<TTrendFunction>(1);
    EXPECT_EQ(C.Result->Count(), 0); // a period of one point adds nothing
    F->SetPeriod(2);
    EXPECT_EQ(PointsOf(*C.Result), (PointList{{0, 1}, {1, 2}, {2, 3}, {3, 4}}));
}

TEST(TrendFunctions, SameXIsSlopeOne)
{
    FunctionChart C({{2, 1}, {2, 5}});
    C.Attach<TTrendFunction>();
    EXPECT_EQ(PointsOf(*C.Result), (PointList{{2, 2}, {2, 2}}));
}

TEST(TrendFunctions, Exponential)
{
    FunctionChart C({{0, 1}, {1, std::exp(1.0)}, {2, std::exp(2.0)}});
    auto* F = C.Attach<TExpTrendFunction>();
    EXPECT_EQ(F->TrendStyle(), 2);
    ASSERT_EQ(C.Result->Count(), 2);
    EXPECT_NEAR(C.Result->YValues()->Value(0), 1, 1e-12);
    EXPECT_NEAR(C.Result->YValues()->Value(1), std::exp(2.0), 1e-12);
}

TEST(TrendFunctions, ExponentialWithoutAnAnswerAddsNothing)
{
    FunctionChart Negative({{0, 1}, {1, -2}, {2, 3}});
    Negative.Attach<TExpTrendFunction>();
    EXPECT_EQ(Negative.Result->Count(), 0);
    FunctionChart SameX({{4, 1}, {4, 2}});
    SameX.Attach<TExpTrendFunction>();
    EXPECT_EQ(SameX.Result->Count(), 0);
}

TEST(TrendFunctions, SeriesWithoutDataSourceKeepsItsOwnPoints)
{
    TTestAxisPanel Panel;
    auto* Line = new TLineSeries(&Panel);
    Line->SetParentChart(&Panel);
    auto* Trend = new TTrendFunction(&Panel);
    Trend->SetPeriod(1);
    Trend->SetParentSeries(Line);
    Line->Clear();
    Line->AddXY(1, 5);
    Line->AddXY(2, 7);
    Line->AddXY(3, 4);
    EXPECT_EQ(PointsOf(*Line), (PointList{{1, 5}, {2, 7}, {3, 4}}));
    Line->RefreshFromSource();
    EXPECT_EQ(PointsOf(*Line), (PointList{{1, 5}, {2, 7}, {3, 4}}));
}

} // namespace TrendFunctionsTest
