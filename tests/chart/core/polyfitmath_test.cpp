// The least-squares polynomial: exact curves, the constant mean, singular systems, the
// determinant and row exchanges of the elimination, and more points than a fixed work array
// would hold.
#include "chart/core/polyfitmath.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PolyFitMath, ReproducesAParabola)
{
    std::vector<double> X;
    std::vector<double> Y;
    for (int I = 0; I < 6; ++I) {
        X.push_back(I);
        Y.push_back(I * I + 1.0);
    }
    const TPolyCoefficients C = FitPolynomial(X, Y, 3);
    ASSERT_EQ(C.size(), 3U);
    for (int I = 0; I < 6; ++I)
        EXPECT_NEAR(static_cast<double>(EvaluatePolynomial(C, I)), I * I + 1.0, 1e-12);
}

TEST(PolyFitMath, OneCoefficientIsTheMean)
{
    const TPolyCoefficients C =
        FitPolynomial(std::vector<double>{0, 1, 2}, std::vector<double>{1, 2, 6}, 1);
    ASSERT_EQ(C.size(), 1U);
    EXPECT_NEAR(static_cast<double>(C[0]), 3, 1e-15);
}

TEST(PolyFitMath, SingularSystems)
{
    // Fewer distinct X than coefficients, and no points at all.
    EXPECT_TRUE(
        FitPolynomial(std::vector<double>{1, 1, 1}, std::vector<double>{1, 2, 3}, 2).empty());
    EXPECT_TRUE(FitPolynomial(std::vector<double>{}, std::vector<double>{}, 2).empty());
    EXPECT_TRUE(FitPolynomial(std::vector<double>{1}, std::vector<double>{1}, 0).empty());
}

TEST(PolyFitMath, EliminationDeterminantAndExchanges)
{
    // [[0, 1], [2, 3]]: one exchange, determinant -2.
    std::vector<long double> M = {0, 1, 2, 3};
    std::vector<long double> R = {1, 8};
    TPolyCoefficients C;
    EXPECT_EQ(SolveByElimination(M, R, 2, C), -2);
    ASSERT_EQ(C.size(), 2U);
    EXPECT_EQ(C[0], 2.5L);
    EXPECT_EQ(C[1], 1);
}

TEST(PolyFitMath, AnyNumberOfPoints)
{
    std::vector<double> X;
    std::vector<double> Y;
    for (int I = 0; I < 40000; ++I) {
        X.push_back(I * 0.001);
        Y.push_back(2 - 3 * X.back());
    }
    const TPolyCoefficients C = FitPolynomial(X, Y, 2);
    ASSERT_EQ(C.size(), 2U);
    EXPECT_NEAR(static_cast<double>(C[0]), 2, 1e-9);
    EXPECT_NEAR(static_cast<double>(C[1]), -3, 1e-9);
}
