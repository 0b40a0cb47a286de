/*
 * Hit tests for a point against a segment, an even-odd polygon, two fixed triangle shapes and the
 * ellipse inscribed in a rectangle. The segment test works in 64-bit differences and a cross
 * product, then rejects points beyond either end on either axis. Both triangle tests build three
 * corners and reuse the polygon test.
 */
#include "chart/core/teehittest.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// A lies more than Tolerance before B.
bool BeforeBeyond(std::int64_t A, std::int64_t B, int Tolerance)
{
    // Strict: with Tolerance 2, A = 10 and B = 13 gives 12 < 13, true; B = 12 gives false.
    return A + Tolerance < B;
}

// P past end E of a segment whose other end is F, on one axis.
bool PastEnd(std::int64_t P, std::int64_t E, std::int64_t F, int Tolerance)
{
    // True when P lies beyond E, on the side away from F, by more than Tolerance, in either
    // direction along the axis.
    return (BeforeBeyond(F, E, Tolerance) && BeforeBeyond(E, P, Tolerance)) ||
           (BeforeBeyond(P, E, Tolerance) && BeforeBeyond(E, F, Tolerance));
}

} // namespace

bool PointNearSegment(const TPoint& P, const TPoint& A, const TPoint& B, int Tolerance)
{
    const std::int64_t Dx = std::int64_t{B.X} - A.X;
    const std::int64_t Dy = std::int64_t{B.Y} - A.Y;
    const std::int64_t D = std::max(std::llabs(Dx), std::llabs(Dy));
    // K is the cross product, that is the perpendicular distance times the segment's length. For A
    // = (0,0), B = (10,0): D = 10 and K = -10·P.Y, so only P.Y = 0 passes. When A equals B, D is 0
    // and every point fails.
    const double K = static_cast<double>(std::int64_t{P.X} - A.X) * static_cast<double>(Dy) -
                     static_cast<double>(std::int64_t{P.Y} - A.Y) * static_cast<double>(Dx);
    if (std::abs(K) >= static_cast<double>(D))
        return false;
    // Each end is checked on each axis, which makes four tests.
    return !(PastEnd(P.X, A.X, B.X, Tolerance) || PastEnd(P.Y, A.Y, B.Y, Tolerance) ||
             PastEnd(P.X, B.X, A.X, Tolerance) || PastEnd(P.Y, B.Y, A.Y, Tolerance));
}

bool PointInsidePolygon(const TPoint& P, const TPoint* Points, int LastIndex)
{
    bool Inside = false;
    if (LastIndex < 0)
        return Inside;
    int J = LastIndex;
    for (int I = 0; I <= LastIndex; J = I++) {
        const TPoint& Pi = Points[I];
        const TPoint& Pj = Points[J];
        // The half-open Y range is false for horizontal edges, where Pi.Y equals Pj.Y, so the
        // division never has a zero divisor. Each edge crossing to the right of P flips Inside.
        if (((P.Y >= Pi.Y && P.Y < Pj.Y) || (P.Y >= Pj.Y && P.Y < Pi.Y)) &&
            P.X < static_cast<double>(Pj.X - Pi.X) * (P.Y - Pi.Y) / (Pj.Y - Pi.Y) + Pi.X)
            Inside = !Inside;
    }
    return Inside;
}

bool PointInsideUpTriangle(const TPoint& P, int X0, int X1, int Y0, int Y1)
{
    // Base on row Y0 from X0 to X1, apex on row Y1 at the midpoint, halved toward zero.
    const TPoint Corners[3] = {{X0, Y0}, {(X0 + X1) / 2, Y1}, {X1, Y0}};
    return PointInsidePolygon(P, Corners, 2);
}

bool PointInsideSideTriangle(const TPoint& P, int Y0, int Y1, int X0, int X1)
{
    // Base on column X1 from Y0 to Y1, apex on column X0 at the vertical midpoint.
    const TPoint Corners[3] = {{X1, Y0}, {X0, (Y0 + Y1) / 2}, {X1, Y1}};
    return PointInsidePolygon(P, Corners, 2);
}

bool PointInsideEllipse(const TPoint& P, const TRect& R)
{
    // Semi-axes run from the integer-halved centre to Left and Top. For Left 0 and Right 1, Cx is
    // 0 and A2 is 0, so the test is false.
    const int Cx = (R.Left + R.Right) / 2;
    const int Cy = (R.Top + R.Bottom) / 2;
    const double A2 = static_cast<double>(Cx - R.Left) * (Cx - R.Left);
    const double B2 = static_cast<double>(Cy - R.Top) * (Cy - R.Top);
    if (A2 == 0 || B2 == 0)
        return false;
    const double Dx = static_cast<double>(P.X) - Cx;
    const double Dy = static_cast<double>(P.Y) - Cy;
    // Points on the boundary count as inside.
    return Dx * Dx / A2 + Dy * Dy / B2 <= 1;
}
