/*
 * Fits a least-squares polynomial by building the normal equations from power sums of X and
 * solving them by Gaussian elimination with row pivoting, all in long double. SolveByElimination
 * reduces M to upper-triangular form, back-substitutes into C and returns the signed determinant,
 * which FitPolynomial uses only to detect a singular system. EvaluatePolynomial reads the
 * coefficients lowest power first.
 */
#include "chart/core/polyfitmath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr long double Tolerance = 1e-15L;

} // namespace

long double SolveByElimination(std::vector<long double>& M, std::vector<long double>& R, int Size,
                               TPolyCoefficients& C)
{
    C.clear();
    if (Size <= 0)
        return 0;
    const auto At = [&M, Size](int Row, int Col) -> long double& {
        return M[static_cast<std::size_t>(Row * Size + Col)];
    };
    int Exchanges = 0;
    // The rows below are reduced column by column; the entries below the diagonal are never
    // cleared, because back substitution and the determinant read only the diagonal and what lies
    // above it.
    for (int Col = 0; Col < Size - 1; ++Col) {
        int Pivot = Col;
        for (int Row = Col + 1; Row < Size; ++Row)
            if (std::fabs(At(Row, Col)) > std::fabs(At(Pivot, Col)))
                Pivot = Row;
        if (Pivot != Col) {
            for (int K = 0; K < Size; ++K)
                std::swap(At(Pivot, K), At(Col, K));
            std::swap(R[static_cast<std::size_t>(Pivot)], R[static_cast<std::size_t>(Col)]);
            // Each row exchange flips the determinant's sign. For [[0,1],[1,0]] one swap gives
            // diagonal 1, 1, product 1, and the result is -1.
            ++Exchanges;
        }
        const long double P = At(Col, Col);
        if (std::fabs(P) < Tolerance)
            return 0;
        for (int Row = Col + 1; Row < Size; ++Row) {
            const long double Factor = At(Row, Col) / P;
            for (int K = Col + 1; K < Size; ++K)
                At(Row, K) -= Factor * At(Col, K);
            R[static_cast<std::size_t>(Row)] -= Factor * R[static_cast<std::size_t>(Col)];
        }
    }
    if (std::fabs(At(Size - 1, Size - 1)) < Tolerance)
        return 0;
    C.assign(static_cast<std::size_t>(Size), 0);
    for (int Row = Size - 1; Row >= 0; --Row) {
        long double Sum = R[static_cast<std::size_t>(Row)];
        for (int K = Row + 1; K < Size; ++K)
            Sum -= At(Row, K) * C[static_cast<std::size_t>(K)];
        C[static_cast<std::size_t>(Row)] = Sum / At(Row, Row);
    }
    long double Determinant = 1;
    for (int K = 0; K < Size; ++K)
        Determinant *= At(K, K);
    return Exchanges % 2 != 0 ? -Determinant : Determinant;
}

TPolyCoefficients FitPolynomial(std::span<const double> X, std::span<const double> Y, int Count)
{
    TPolyCoefficients C;
    if (Count <= 0)
        return C;
    const std::size_t D = static_cast<std::size_t>(Count);
    // M[k][m] is the sum of X^(k+m): the 2D - 1 power sums hold the whole matrix.
    std::vector<long double> PowerSums(2 * D - 1, 0);
    std::vector<long double> R(D, 0);
    std::vector<long double> Powers(2 * D - 1);
    const std::size_t N = std::min(X.size(), Y.size());
    // Only the first min(X, Y) points count; no points leaves every sum 0, so the system is
    // singular and the result is empty.
    for (std::size_t J = 0; J < N; ++J) {
        const long double XJ = X[J];
        const long double YJ = Y[J];
        long double P = 1;
        for (std::size_t K = 0; K < Powers.size(); ++K) {
            // P runs through XJ^0 up to XJ^(2D-2). Fitting a line (Count 2) to (0,1) and (1,3)
            // gives sums 2, 1, 1 and R of 4, 3, so the system is 2c0+c1=4, c0+c1=3, with solution
            // C = [1, 2], that is y = 1 + 2x.
            PowerSums[K] += P;
            if (K < D)
                R[K] += P * YJ;
            P *= XJ;
        }
    }
    std::vector<long double> M(D * D);
    for (std::size_t K = 0; K < D; ++K)
        for (std::size_t L = 0; L < D; ++L)
            M[K * D + L] = PowerSums[K + L];
    if (SolveByElimination(M, R, Count, C) == 0)
        C.clear();
    return C;
}

long double EvaluatePolynomial(const TPolyCoefficients& C, long double X)
{
    long double Result = 0;
    // Horner's rule from the highest coefficient down: for C = [1, 2] and X = 3 the result is
    // 0·3+2 = 2, then 2·3+1 = 7. Empty C gives 0.
    for (auto It = C.rbegin(); It != C.rend(); ++It)
        Result = Result * X + *It;
    return Result;
}
