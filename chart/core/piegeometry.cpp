/*
 * Geometry for pie charts, as free functions on integer pixels and angles in radians. An ellipse
 * is fitted to a rectangle, optionally with fixed radii, or narrowed to keep an aspect ratio.
 * Values become cumulative slice angles, and small values can be grouped into an other slice;
 * grouped points then drop out of the angle sum and the legend. An exploded slice gets an offset
 * and a shrunk ellipse that stays inside the whole one. Further helpers map between angles and
 * screen points, give slices a drawing key, and turn points into per-row spans of their convex
 * hull.
 */
#include "chart/core/piegeometry.h"

#include "chart/core/teemath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

TRect AdjustEllipseRect(TRect R)
{
    // Width and height are made even so the centre lands on a whole pixel, then raised to at least
    // 4: 0,0,7,3 becomes 0,0,6,4.
    if ((R.Right - R.Left) % 2 != 0)
        --R.Right;
    if ((R.Bottom - R.Top) % 2 != 0)
        --R.Bottom;
    if (R.Right - R.Left < 4)
        R.Right = R.Left + 4;
    if (R.Bottom - R.Top < 4)
        R.Bottom = R.Top + 4;
    return R;
}

TCircleGeometry CircleFromRect(const TRect& R, int CustomXRadius, int CustomYRadius)
{
    TCircleGeometry G;
    G.EllipseRect = AdjustEllipseRect(R);
    G.EllipseWidth = G.EllipseRect.Right - G.EllipseRect.Left;
    G.EllipseHeight = G.EllipseRect.Bottom - G.EllipseRect.Top;
    G.CenterX = (G.EllipseRect.Left + G.EllipseRect.Right) / 2;
    G.CenterY = (G.EllipseRect.Top + G.EllipseRect.Bottom) / 2;
    // A non-zero custom radius overrides the one taken from the rectangle, and the ellipse is
    // rebuilt around the same centre, so it can extend beyond R.
    if (CustomXRadius != 0) {
        G.RadiusX = CustomXRadius;
        G.EllipseWidth = 2 * CustomXRadius;
    } else
        G.RadiusX = G.EllipseWidth / 2;
    if (CustomYRadius != 0) {
        G.RadiusY = CustomYRadius;
        G.EllipseHeight = 2 * CustomYRadius;
    } else
        G.RadiusY = G.EllipseHeight / 2;
    G.EllipseRect = TRect{G.CenterX - G.RadiusX, G.CenterY - G.RadiusY, G.CenterX + G.RadiusX,
                          G.CenterY + G.RadiusY};
    return G;
}

TRect CircledRect(const TRect& R, double Ratio, int CustomXRadius, int CustomYRadius)
{
    const TCircleGeometry G = CircleFromRect(R, CustomXRadius, CustomYRadius);
    TRect Result = R;
    // Cx is the X radius that is Ratio times the Y radius. If it is narrower than the ellipse, the
    // left and right sides come in; otherwise the top and bottom come in to bring the Y radius to
    // RadiusX / Ratio. Example: a 200x100 rectangle with Ratio 1 has radii 100 and 50, so each
    // side moves in 50, leaving 100x100.
    const int Cx = TeeRound(G.RadiusY * Ratio);
    if (Cx < G.RadiusX) {
        Result.Left += G.RadiusX - Cx;
        Result.Right -= G.RadiusX - Cx;
    } else {
        const int D = G.RadiusY - TeeRound(G.RadiusX / Ratio);
        Result.Top += D;
        Result.Bottom -= D;
    }
    return AdjustEllipseRect(Result);
}

TPieAngles PieAngles(const std::vector<double>& Values, const std::vector<bool>& Grouped,
                     int AngleSize)
{
    // AngleSize is in degrees: 360 gives a full turn of 2π and 180 a half pie.
    const double Full = AngleSize * 2 * std::numbers::pi / 360;
    // Grouped points are counted in the other slice instead.
    double Total = 0;
    for (std::size_t i = 0; i < Values.size(); ++i)
        if (i >= Grouped.size() || !Grouped[i])
            Total += std::fabs(Values[i]);
    TPieAngles Angles(Values.size());
    double Sum = 0;
    double Previous = 0;
    for (std::size_t i = 0; i < Values.size(); ++i) {
        TPieAngle& A = Angles[i];
        A.StartAngle = Previous;
        // When every counted value is 0, the first slice takes the whole span and each later one
        // starts and ends at Full.
        if (Total == 0)
            A.EndAngle = Full;
        else {
            if (i >= Grouped.size() || !Grouped[i])
                Sum += std::fabs(Values[i]);
            // Setting exactly Full once the sum is reached keeps rounding from leaving a gap at
            // the end, and grouped points get zero-width slices at the current angle. Example:
            // values 1 and 3 over 360 degrees end at π/2 and 2π.
            A.EndAngle = Sum == Total ? Full : Sum * Full / Total;
            if (A.EndAngle - A.StartAngle > Full)
                A.EndAngle = A.StartAngle + Full;
        }
        A.MidAngle = (A.StartAngle + A.EndAngle) / 2;
        Previous = A.EndAngle;
    }
    return Angles;
}

int BiggestSlice(const std::vector<double>& Values)
{
    if (Values.empty())
        return -1;
    // max_element returns the first of several equal largest values and compares signed values,
    // unlike the angle sum, which uses magnitudes.
    return static_cast<int>(std::max_element(Values.begin(), Values.end()) - Values.begin());
}

TPoint ExplodeOffset(double MidAngle, double RotationRadians, int RadiusX, int RadiusY, int Amount)
{
    const double A = MidAngle + RotationRadians;
    // The move is Amount percent of each radius along the mid angle. Example: mid angle 0, no
    // rotation, RadiusX 100 and Amount 20 give 20,0. Y points up, so callers subtract it on
    // screen.
    return TPoint{TeeRound(std::cos(A) * RadiusX * Amount / 100.0),
                  TeeRound(std::sin(A) * Amount / 100.0 * RadiusY)};
}

TRect ExplodedEllipseRect(const TRect& R, double MidAngle, double RotationRadians, int Amount)
{
    const TCircleGeometry Whole = CircleFromRect(R, 0, 0);
    // Radius r fits when r + r * f <= the whole radius, f the share of the move along that axis.
    const double A = MidAngle + RotationRadians;
    // Solving r + r·f ≤ R gives a shrink of R·f/(1+f) on each side. Example: radius 100 moved 25
    // percent along X shrinks by 20, leaving radius 80 and a move of 20.
    const double FX = std::fabs(std::cos(A)) * Amount / 100.0;
    const double FY = std::fabs(std::sin(A)) * Amount / 100.0;
    // A slice's angle from values that are not numbers is not one either: no move then.
    int SX = TeeRound(std::ceil(Whole.RadiusX * FX / (1 + FX)));
    int SY = TeeRound(std::ceil(Whole.RadiusY * FY / (1 + FY)));
    // Rounding of the move can still cost a pixel.
    for (;;) {
        const TRect Shrunk{Whole.EllipseRect.Left + SX, Whole.EllipseRect.Top + SY,
                           Whole.EllipseRect.Right - SX, Whole.EllipseRect.Bottom - SY};
        const TCircleGeometry G = CircleFromRect(Shrunk, 0, 0);
        const TPoint D = ExplodeOffset(MidAngle, RotationRadians, G.RadiusX, G.RadiusY, Amount);
        const TRect& E = G.EllipseRect;
        const bool FitsX =
            E.Left + D.X >= Whole.EllipseRect.Left && E.Right + D.X <= Whole.EllipseRect.Right;
        const bool FitsY =
            E.Top - D.Y >= Whole.EllipseRect.Top && E.Bottom - D.Y <= Whole.EllipseRect.Bottom;
        if ((FitsX || G.RadiusX <= 2) && (FitsY || G.RadiusY <= 2))
            return G.EllipseRect;
        SX += FitsX || G.RadiusX <= 2 ? 0 : 1;
        SY += FitsY || G.RadiusY <= 2 ? 0 : 1;
    }
}

TOtherGrouping GroupOtherSlice(const std::vector<double>& Values, TPieOtherStyle Style,
                               double Limit)
{
    TOtherGrouping Result;
    Result.Grouped.assign(Values.size(), false);
    // poNone leaves every point ungrouped with a Sum of 0.
    if (Style == poNone)
        return Result;
    double Total = 0;
    for (double V : Values)
        Total += std::fabs(V);
    // A zero or NaN total groups nothing, which also keeps the percentage from dividing by zero.
    if (!(Total > 0))
        return Result;
    for (std::size_t i = 0; i < Values.size(); ++i) {
        double V = Values[i];
        // With poBelowPercent, Limit is a percent of the absolute total; otherwise it is compared
        // with the raw value. Example: values 50, 45 and 5 with Limit 10 group only the 5, giving
        // a Sum of 5.
        if (Style == poBelowPercent)
            V = V * 100 / Total;
        if (V < Limit) {
            Result.Grouped[i] = true;
            Result.Sum += Values[i];
        }
    }
    return Result;
}

TPoint EllipsePoint(int CenterX, int CenterY, int RadiusX, int RadiusY, double Angle,
                    double RotationRadians)
{
    const double A = Angle + RotationRadians;
    // Screen Y grows downward, so the sine is subtracted to put positive angles above the centre.
    return TPoint{CenterX + TeeRound(std::cos(A) * RadiusX),
                  CenterY - TeeRound(std::sin(A) * RadiusY)};
}

double AngleOfPoint(int X, int Y, int CenterX, int CenterY, int RadiusX, int RadiusY,
                    double RotationRadians)
{
    constexpr double Pi = std::numbers::pi;
    double A = 0;
    // A point straight above or below the centre is handled separately, with no division; below
    // wraps to 3π/2. A zero radius otherwise leaves the angle at 0.
    if (X == CenterX)
        A = Y > CenterY ? -Pi / 2 : Pi / 2;
    else if (RadiusY != 0 && RadiusX != 0)
        A = std::atan2(static_cast<double>(CenterY - Y) / RadiusY,
                       static_cast<double>(X - CenterX) / RadiusX);
    // The angle is wrapped once before and once after the rotation is removed: a point right of
    // the centre with rotation π/2 gives 0 - π/2 + 2π = 3π/2.
    if (A < 0)
        A += 2 * Pi;
    A -= RotationRadians;
    if (A < 0)
        A += 2 * Pi;
    return A;
}

double PieDrawKey(double MidAngle, double RotationRadians, double Full, double FarAngle)
{
    // Turned so that the far side lies at the top, where the keys measure from.
    double D = MidAngle + RotationRadians - (FarAngle - PieTopAngle);
    if (D < 0)
        D += 2 * std::numbers::pi;
    if (D > Full)
        D -= Full;
    const double Q = Full / 4;
    // With Full a whole turn, the key is the turned angle's distance from the top, measured either
    // way round: D = π/2 gives 0, D = 0 or π gives π/2, and D = 3π/2 gives π.
    if (D <= Q)
        return Q - D;
    const double R = D - Q;
    return R <= std::numbers::pi ? R : Full - R;
}

bool PieArcHolds(double StartAngle, double EndAngle, double Angle)
{
    const double Turn = 2 * std::numbers::pi;
    // Measuring from the smaller end and wrapping into one turn makes the test independent of the
    // order of Start and End and of any extra turns in Angle. Example: the arc 3π/2..2π with Angle
    // -π/4 wraps to π/4, which is within π/2.
    double A = std::fmod(Angle - std::min(StartAngle, EndAngle), Turn);
    if (A < 0)
        A += Turn;
    return A <= std::abs(EndAngle - StartAngle);
}

double PieFarAngle(const TPoint& Front, const TPoint& Back)
{
    const double DX = static_cast<double>(Back.X) - Front.X;
    const double DY = static_cast<double>(Back.Y) - Front.Y;
    // Coincident points give no direction, so the top angle is used.
    if (DX == 0 && DY == 0)
        return PieTopAngle;
    // Screen Y runs down, angles counterclockwise: the far side lies against the depth.
    return std::atan2(DY, -DX);
}

int LegendItemToPoint(const std::vector<bool>& Grouped, int Item)
{
    // Legend items skip grouped points: with Grouped false, true, false, item 1 is point 2. An
    // item beyond the ungrouped points is returned unchanged.
    int Seen = -1;
    for (std::size_t i = 0; i < Grouped.size(); ++i)
        if (!Grouped[i] && ++Seen == Item)
            return static_cast<int>(i);
    return Item;
}

std::vector<TRect> ConvexHullRows(std::vector<TPoint> Points)
{
    std::vector<TRect> Rows;
    if (Points.empty())
        return Rows;
    // Sorting by X then Y and dropping duplicates prepares the points for the monotone-chain hull.
    std::sort(Points.begin(), Points.end(),
              [](TPoint A, TPoint B) { return A.X != B.X ? A.X < B.X : A.Y < B.Y; });
    Points.erase(std::unique(Points.begin(), Points.end(),
                             [](TPoint A, TPoint B) { return A.X == B.X && A.Y == B.Y; }),
                 Points.end());
    const auto Cross = [](TPoint O, TPoint A, TPoint B) {
        // The cross product is taken in 64-bit to avoid overflow; a result of 0 or less pops the
        // point, so collinear points are not kept as corners.
        return static_cast<long long>(A.X - O.X) * (B.Y - O.Y) -
               static_cast<long long>(A.Y - O.Y) * (B.X - O.X);
    };
    // The hull's corners in order (both chains of the monotone walk).
    std::vector<TPoint> Hull(2 * Points.size());
    std::size_t K = 0;
    for (std::size_t I = 0; I < Points.size(); ++I) {
        while (K >= 2 && Cross(Hull[K - 2], Hull[K - 1], Points[I]) <= 0)
            --K;
        Hull[K++] = Points[I];
    }
    // Lower keeps the upper chain, which walks back from the last point, from popping points of
    // the lower chain.
    for (std::size_t I = Points.size() - 1, Lower = K + 1; I-- > 0;) {
        while (K >= Lower && Cross(Hull[K - 2], Hull[K - 1], Points[I]) <= 0)
            --K;
        Hull[K++] = Points[I];
    }
    // At least one corner is kept, so a single point gives one row one pixel wide.
    Hull.resize(std::max<std::size_t>(K, 1));
    int Top = Hull[0].Y, Bottom = Hull[0].Y;
    for (const TPoint& P : Hull) {
        Top = std::min(Top, P.Y);
        Bottom = std::max(Bottom, P.Y);
    }
    // Rows start with Left at the int maximum and Right at the int minimum, so the first Take on a
    // row sets both.
    Rows.resize(static_cast<std::size_t>(Bottom - Top + 1),
                TRect{std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::min(), 0});
    const auto Take = [&](int Y, int Left, int Right) {
        TRect& R = Rows[static_cast<std::size_t>(Y - Top)];
        R.Left = std::min(R.Left, Left);
        // Right is exclusive: a pixel at X widens the row to X + 1.
        R.Right = std::max(R.Right, Right + 1);
    };
    // Each edge marks the pixel it passes nearest on each row, every pixel between them its own.
    for (std::size_t I = 0; I < Hull.size(); ++I) {
        const TPoint A = Hull[I], B = Hull[(I + 1) % Hull.size()];
        Take(A.Y, A.X, A.X);
        if (A.Y == B.Y) {
            Take(A.Y, std::min(A.X, B.X), std::max(A.X, B.X));
            continue;
        }
        // Each row an edge crosses takes the edge's rounded X at that row: from 0,0 to 3,2 the
        // rows take X 0, 2 (1.5 rounded away from zero) and 3.
        for (int Y = std::min(A.Y, B.Y); Y <= std::max(A.Y, B.Y); ++Y) {
            const int X =
                static_cast<int>(std::lround(A.X + double(B.X - A.X) * (Y - A.Y) / (B.Y - A.Y)));
            Take(Y, X, X);
        }
    }
    // Each row becomes one pixel high at its own Y, spanning Left to Right across the hull.
    for (int Y = Top; Y <= Bottom; ++Y) {
        TRect& R = Rows[static_cast<std::size_t>(Y - Top)];
        R.Top = Y;
        R.Bottom = Y + 1;
    }
    return Rows;
}
