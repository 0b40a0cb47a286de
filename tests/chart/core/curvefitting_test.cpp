// Curve fitting on a chart: exact curves, the constant mean, the drawn range and its clamping,
// the calculation range, too few points, the singular fit and its text, and the degree check.
#include "chart/core/curvefitting.h"

#include "platform/rtl/exceptions.h"
#include "tests/chart/core/functionchart.h"

#include <gtest/gtest.h>

namespace CurveFittingTest {

using namespace FunctionChartTest;

namespace {

PointList Parabola(int Count)
{
    PointList P;
    for (int I = 0; I < Count; ++I)
        P.emplace_back(I, I * I + 1.0);
    return P;
}

void ExpectNear(const PointList& Actual, const PointList& Expected)
{
    // ASSERT stops the test on a size mismatch, so the loop below never indexes past the shorter
    // list.
    ASSERT_EQ(Actual.size(), Expected.size());
    for (std::size_t I = 0; I < Actual.size(); ++I) {
        EXPECT_NEAR(Actual[I].first, Expected[I].first, 1e-9) << I;
        EXPECT_NEAR(Actual[I].second, Expected[I].second, 1e-9) << I;
    }
}

} // namespace

TEST(CurveFitting, Defaults)
{
    TCurveFittingFunction F;
    EXPECT_EQ(F.Period(), 1);
    EXPECT_EQ(F.PolyDegree(), 5);
    EXPECT_EQ(F.TypeFitting(), cfPolynomial);
    EXPECT_EQ(F.FirstPoint(), -1);
    EXPECT_EQ(F.LastCalcPoint(), -1);
}

TEST(CurveFitting, ReproducesAParabola)
{
    FunctionChart C(Parabola(6));
    auto* F = C.Attach<TCurveFittingFunction>();
    F->SetPolyDegree(3);
    ExpectNear(PointsOf(*C.Result), Parabola(6));
}

TEST(CurveFitting, DegreeOneIsTheMean)
{
    FunctionChart C(Indexed({1, 2, 6}));
    auto* F = C.Attach<TCurveFittingFunction>();
    F->SetPolyDegree(1);
    // One coefficient is a constant, and the least-squares constant is the mean: (1 + 2 + 6) / 3 =
    // 3.
    ExpectNear(PointsOf(*C.Result), Indexed({3, 3, 3}));
}

TEST(CurveFitting, DrawnRangeIsClampedToTheSource)
{
    FunctionChart C(Parabola(6));
    auto* F = C.Attach<TCurveFittingFunction>();
    F->SetPolyDegree(3);
    F->SetFirstPoint(2);
    F->SetLastPoint(4);
    // Indices 2 to 4 of the parabola: 2*2+1 = 5, 3*3+1 = 10, 4*4+1 = 17.
    ExpectNear(PointsOf(*C.Result), {{2, 5}, {3, 10}, {4, 17}});
    F->SetLastPoint(1000);
    // LastPoint 1000 clamps to the last index 5, so indices 2 to 5 give four points.
    EXPECT_EQ(C.Result->Count(), 4);
    F->SetFirstPoint(1000);
    // FirstPoint 1000 also clamps to index 5, leaving one drawn point.
    EXPECT_EQ(C.Result->Count(), 1);
}

TEST(CurveFitting, CalculationRange)
{
    // A line through the first three points; the outlier after them is not used.
    FunctionChart C({{0, 0}, {1, 1}, {2, 2}, {3, 100}});
    auto* F = C.Attach<TCurveFittingFunction>();
    F->SetPolyDegree(2);
    F->SetLastCalcPoint(2);
    // Fitted on indices 0 to 2 only, the line is y = x, so index 3 extrapolates to 3 rather than
    // 100.
    ExpectNear(PointsOf(*C.Result), {{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    F->SetLastCalcPoint(500); // beyond the source: its last point
    // With all four points the least-squares line has slope 150.5 / 5 = 30.1 and intercept 25.75 -
    // 1.5 * 30.1 = -19.4, which is the value at index 0.
    EXPECT_LT(C.Result->YValues()->Value(0), -1);
}

TEST(CurveFitting, TooFewPointsIsEmptyWithoutError)
{
    FunctionChart C(Indexed({1, 2, 3}));
    C.Attach<TCurveFittingFunction>(); // 5 coefficients, 3 points
    EXPECT_EQ(C.Result->Count(), 0);
}

TEST(CurveFitting, SingularFitRaisesAndLeavesTheSeriesEmpty)
{
    // Only two distinct X values for three coefficients, so the fit equations are singular.
    FunctionChart C({{1, 1}, {1, 2}, {1, 3}, {2, 2}});
    auto* F = new TCurveFittingFunction(&C.Panel);
    F->SetPolyDegree(3);
    try {
        // Attaching runs the fit at once, so the exception comes from this call.
        F->SetParentSeries(C.Result);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), "Cannot process fitting");
    }
    EXPECT_EQ(C.Result->Count(), 0);
}

TEST(CurveFitting, DegreeCheck)
{
    TCurveFittingFunction F;
    // 0 and 21 lie just outside 1 to 20; each rejection keeps the default 5.
    for (int Bad : {0, 21}) {
        try {
            F.SetPolyDegree(Bad);
            ADD_FAILURE() << Bad;
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), "Polynomial degree must be between 1 and 20");
        }
        EXPECT_EQ(F.PolyDegree(), 5);
    }
    F.SetPolyDegree(5); // unchanged: nothing
    F.SetPolyDegree(20);
    EXPECT_EQ(F.PolyDegree(), 20);
}

TEST(CurveFitting, ManyPoints)
{
    PointList P;
    for (int I = 0; I < 20000; ++I)
        P.emplace_back(I * 0.001, 1 + I * 0.002);
    FunctionChart C(P);
    auto* F = C.Attach<TCurveFittingFunction>();
    F->SetPolyDegree(2);
    ASSERT_EQ(C.Result->Count(), 20000);
    EXPECT_NEAR(C.Result->YValues()->Value(19999), 1 + 19999 * 0.002, 1e-6);
}

} // namespace CurveFittingTest
