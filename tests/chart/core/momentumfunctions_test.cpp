// Momentum, momentum ratio, both RSI styles and the stochastic on a chart, on a source with the
// financial lists and on one without them (the fall-back to YValues).
#include "chart/core/momentumfunctions.h"

#include "tests/chart/core/functionchart.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace MomentumFunctionsTest {

using namespace FunctionChartTest;

namespace {

// O, H, L, C per point at X = 0, 1, ...
FunctionChart* OHLCChart(const std::vector<std::array<double, 4>>& Bars)
{
    RegisterFunctionChartClasses();
    auto* Source = new TOHLCTestSeries();
    auto* C = new FunctionChart({}, false, Source);
    int X = 0;
    for (const auto& B : Bars)
        Source->AddOHLC(X++, B[0], B[1], B[2], B[3]);
    return C;
}

} // namespace

TEST(MomentumFunctions, MomentumAndRatio)
{
    FunctionChart C(Indexed({1, 4, 9}));
    C.Attach<TMomentumFunction>(2);
    EXPECT_EQ(C.Y(), (std::vector<double>{3, 5}));
    FunctionChart D(Indexed({2, 3, 0, 5}));
    D.Attach<TMomentumDivFunction>(2);
    EXPECT_EQ(D.Y(), (std::vector<double>{150, 0, 0}));
}

TEST(MomentumFunctions, RSIWithoutFinancialListsIsAllHundred)
{
    FunctionChart C(Indexed({5, 3, 8, 1}));
    C.Attach<TRSIFunction>(2);
    EXPECT_EQ(C.Y(), (std::vector<double>{100, 100, 100}));
}

TEST(MomentumFunctions, RSIOpenCloseReadsTheLists)
{
    std::unique_ptr<FunctionChart> C(OHLCChart({{3, 4, 1, 2}, {5, 7, 5, 6}, {6, 6, 2, 3}}));
    C->Attach<TRSIFunction>(2);
    // Window 1: falls close 2, rises close 6: 75. Window 2: rise 6, fall 3: 100 - 100 / 3.
    ASSERT_EQ(C->Y().size(), 2U);
    EXPECT_DOUBLE_EQ(C->Y()[0], 75);
    EXPECT_DOUBLE_EQ(C->Y()[1], 100 - 100 / 3.0);
}

TEST(MomentumFunctions, RSICloseAndItsOnePointWindow)
{
    FunctionChart C(Indexed({1, 3, 2, 3}));
    auto* F = C.Attach<TRSIFunction>(4);
    F->SetStyle(rsiClose);
    EXPECT_EQ(C.Y(), (std::vector<double>{75}));
    F->SetPeriod(1); // one point per window: 0, not a division by zero
    EXPECT_EQ(C.Y(), (std::vector<double>{0, 0, 0, 0}));
}

TEST(MomentumFunctions, Stochastic)
{
    std::unique_ptr<FunctionChart> C(OHLCChart({{0, 8, 4, 6}, {0, 12, 5, 7}, {0, 5, 5, 5}}));
    auto* F = C->Attach<TStochasticFunction>(2);
    ASSERT_EQ(C->Y().size(), 2U);
    EXPECT_DOUBLE_EQ(C->Y()[0], 37.5); // (7 - 4) / (12 - 4)
    EXPECT_DOUBLE_EQ(C->Y()[1], 0);    // (5 - 5) / (12 - 5)
    EXPECT_EQ(F->Numerators().size(), 3U);
    EXPECT_EQ(F->Numerators()[1], 3);
    EXPECT_EQ(F->Denominators()[1], 8);
    // Without the lists the values themselves are low and high; equal ones give 0.
    FunctionChart Flat(Indexed({4, 4}));
    Flat.Attach<TStochasticFunction>(2);
    EXPECT_EQ(Flat.Y(), (std::vector<double>{0}));
}

} // namespace MomentumFunctionsTest
