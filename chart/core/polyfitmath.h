// chart/core/polyfitmath.h: the least-squares polynomial through points, from the normal
// equations solved by Gaussian elimination with partial pivoting in extended precision. Any
// number of points. Pure arithmetic, no series.
#pragma once

#include <span>
#include <vector>

using TPolyCoefficients = std::vector<long double>;

// Solves M × C = R (Size × Size, row-major M) in place; C gets the solution. Returns the
// determinant, exactly 0 when a pivot or the last diagonal element is below 1e-15 in absolute
// value (C is then left empty).
long double SolveByElimination(std::vector<long double>& M, std::vector<long double>& R, int Size,
                               TPolyCoefficients& C);

// The Count coefficients (lowest power first) of the least-squares polynomial through (X, Y);
// empty when the system is singular (fewer distinct X than Count, no points).
TPolyCoefficients FitPolynomial(std::span<const double> X, std::span<const double> Y, int Count);

// Σ C[k] × X^k.
long double EvaluatePolynomial(const TPolyCoefficients& C, long double X);
