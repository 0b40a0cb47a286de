/*
 * Pixel tests for box-bound shapes and a scanline filler for polygons. TBoxShape::Inside first
 * rejects pixels outside the grown box from Extent, then tests ellipses and rounded corners with
 * InEllipse against radii widened by Grow. ScanPolygons collects the non-horizontal edges of all
 * polygons once, then walks each row, sorts where the edges cross it and turns the running
 * crossing count into runs handed to Row. Nothing is kept between calls.
 */
#include "platform/gfx/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Normalised distance from the centre, with a tiny tolerance so that a pixel lying exactly on the
// curve is not lost to rounding; a zero or negative radius leaves every point outside. Example:
// centre (2, 2), radii 2, point (4, 2) gives DX = 1, DY = 0, which is inside.
bool InEllipse(double X, double Y, double CX, double CY, double RX, double RY)
{
    if (RX <= 0 || RY <= 0)
        return false;
    const double DX = (X - CX) / RX;
    const double DY = (Y - CY) / RY;
    return DX * DX + DY * DY <= 1.0 + 1e-9;
}

} // namespace

TRect TBoxShape::Extent(int Grow) const
{
    // Saturating: a box at the ends of the int range grows no further.
    auto Clamp = [](std::int64_t V) {
        // Computed in 64 bits so that Left - Grow cannot overflow; Left at the int minimum with
        // Grow 1 stays at the minimum.
        return static_cast<int>(std::clamp<std::int64_t>(V, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    };
    return TRect{Clamp(std::int64_t{Box.Left} - Grow), Clamp(std::int64_t{Box.Top} - Grow),
                 Clamp(std::int64_t{Box.Right} + Grow), Clamp(std::int64_t{Box.Bottom} + Grow)};
}

bool TBoxShape::Inside(int X, int Y, int Grow) const
{
    const TRect E = Extent(Grow);
    // Right and bottom are excluded, matching the box's pixels Left..Right-1.
    if (X < E.Left || X >= E.Right || Y < E.Top || Y >= E.Bottom)
        return false;
    // Sizes in doubles: the sides of a far box can lie 2^32 apart.
    const double Width = double(Box.Right) - Box.Left;
    const double Height = double(Box.Bottom) - Box.Top;
    switch (Kind) {
    case skRectangle:
        return true;
    case skEllipse: {
        // The centre lies midway between the first and last pixel centres. Example: box 0..4 gives
        // CX = 1.5 and radius 2, so pixels 0 and 3 sit at 0.75 of the radius and are inside.
        const double CX = (double(Box.Left) + Box.Right - 1) / 2.0;
        const double CY = (double(Box.Top) + Box.Bottom - 1) / 2.0;
        return InEllipse(X, Y, CX, CY, Width / 2.0 + Grow, Height / 2.0 + Grow);
    }
    case skRoundRect: {
        // Radii are half the corner size, capped at half the side; negative corner sizes count by
        // their magnitude.
        const double RX = std::min<double>(std::abs(double(CornerW)), Width) / 2.0;
        const double RY = std::min<double>(std::abs(double(CornerH)), Height) / 2.0;
        if (RX <= 0 || RY <= 0)
            return true;
        // The corner centres are inset by the radii from the box's pixel edges, which lie half a
        // pixel outside the outer pixel centres.
        const double Left = Box.Left - 0.5 + RX;
        const double Right = Box.Right - 0.5 - RX;
        const double Top = Box.Top - 0.5 + RY;
        const double Bottom = Box.Bottom - 0.5 - RY;
        // CX, CY is the nearest point of the rectangle spanned by the corner centres; a pixel
        // level with that rectangle in either direction lies in the cross-shaped body, and only
        // the others are tested against their corner's ellipse. Example: box 0..10, CornerW 4
        // gives RX 2, Left 1.5, and pixel 0 tests from CX 1.5.
        const double CX = X < Left ? Left : (X > Right ? Right : X);
        const double CY = Y < Top ? Top : (Y > Bottom ? Bottom : Y);
        if (CX == X || CY == Y)
            return true;
        return InEllipse(X, Y, CX, CY, RX + Grow, RY + Grow);
    }
    }
    // Reached only for a Kind outside the listed ones, which counts as outside.
    return false;
}

void ScanPolygons(const std::vector<std::vector<TPoint>>& Polygons, bool Winding,
                  const std::function<void(int Y, int Left, int Right)>& Row, const TRect* Limit)
{
    // Edges are stored top to bottom; Dir is +1 when the polygon runs downward and -1 when it runs
    // upward, which the winding rule sums.
    struct TEdge {
        double X0, Y0, X1, Y1;
        int Dir;
    };
    std::vector<TEdge> Edges;
    int Top = 0;
    int Bottom = 0;
    bool Any = false;
    for (const auto& Poly : Polygons) {
        const std::size_t N = Poly.size();
        // Polygons of fewer than three points add neither edges nor rows.
        if (N < 3)
            continue;
        for (std::size_t I = 0; I < N; ++I) {
            const TPoint A = Poly[I];
            const TPoint B = Poly[(I + 1) % N];
            if (!Any) {
                Top = std::min(A.Y, B.Y);
                Bottom = std::max(A.Y, B.Y);
                Any = true;
            }
            Top = std::min({Top, A.Y, B.Y});
            Bottom = std::max({Bottom, A.Y, B.Y});
            // A horizontal edge never crosses a row sample, but its ends still widen the row
            // range.
            if (A.Y == B.Y)
                continue;
            Edges.push_back(A.Y < B.Y
                                ? TEdge{double(A.X), double(A.Y), double(B.X), double(B.Y), 1}
                                : TEdge{double(B.X), double(B.Y), double(A.X), double(A.Y), -1});
        }
    }
    struct TCross {
        double X;
        int Dir;
    };
    std::vector<TCross> Crossings;
    if (Limit) {
        Top = std::max(Top, Limit->Top);
        Bottom = std::min(Bottom, Limit->Bottom);
    }
    // Crossings far outside the limit (or the int range) are pulled in to just beyond it.
    const double LowX = Limit ? Limit->Left - 1.0 : std::numeric_limits<int>::min() / 2.0;
    const double HighX = Limit ? Limit->Right + 1.0 : std::numeric_limits<int>::max() / 2.0;
    // With no usable polygon, Top and Bottom stay 0 and no row is scanned.
    for (int Y = Top; Y < Bottom; ++Y) {
        // A pixel stands at its integer coordinate, where the pen's lines put it; sampling the
        // polygon there keeps its inside flush with its outline on every slope.
        const double SY = Y;
        Crossings.clear();
        // The half-open test counts a vertex shared by two edges once: an edge from y 0 to y 4
        // crosses rows 0 to 3, and the next edge takes row 4.
        for (const TEdge& E : Edges)
            if (SY >= E.Y0 && SY < E.Y1)
                Crossings.push_back(
                    TCross{E.X0 + (SY - E.Y0) * (E.X1 - E.X0) / (E.Y1 - E.Y0), E.Dir});
        std::sort(Crossings.begin(), Crossings.end(),
                  [](const TCross& A, const TCross& B) { return A.X < B.X; });
        int Count = 0;
        int RunLeft = 0;
        bool InRun = false;
        int LastRight = 0;
        bool HaveLast = false;
        for (std::size_t I = 0; I < Crossings.size(); ++I) {
            // Alternate tests the parity of all crossings; winding sums their directions. Example:
            // two nested squares drawn the same way give counts 1, 2, 1, 0, which is one run by
            // winding but two runs around a hole by parity.
            const bool WasIn = Winding ? Count != 0 : (Count & 1) != 0;
            Count += Winding ? Crossings[I].Dir : 1;
            const bool IsIn = Winding ? Count != 0 : (Count & 1) != 0;
            // Pixel x is inside when x lies in [enter, leave).
            const int Edge = static_cast<int>(std::ceil(std::clamp(Crossings[I].X, LowX, HighX)));
            if (!WasIn && IsIn) {
                RunLeft = Edge;
                InRun = true;
            } else if (WasIn && !IsIn && InRun) {
                InRun = false;
                // Entry and exit rounding to the same pixel leave no pixel centre inside.
                if (Edge <= RunLeft)
                    continue;
                // An overlapping run is trimmed to begin at the last run's right end, so the runs
                // handed to Row stay in increasing x.
                if (HaveLast && RunLeft <= LastRight) {
                    // Touching runs merge; the caller wants disjoint runs.
                    RunLeft = LastRight;
                    if (Edge <= RunLeft)
                        continue;
                }
                Row(Y, RunLeft, Edge);
                LastRight = Edge;
                HaveLast = true;
            }
        }
    }
}
