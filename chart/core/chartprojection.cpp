/*
 * The 3-D projection of chart drawing. Begin, once per frame, reads the view options and computes
 * the rotation coefficients; SetCentre, after the axes are sized, fixes the centres and the
 * perspective weight. Project maps a point through an orthogonal shear or the rotation plus
 * perspective, always clamped to the drawing range. Unproject solves back for x and y at a given
 * depth. Suspend and Resume switch 3-D off and on again around flat drawing.
 */
#include "chart/core/chartprojection.h"

#include "chart/core/teemath.h"
#include "chart/core/view3doptions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

void TChartProjection::Begin(const TView3DOptions* Options, bool Is3D)
{
    FOptions = Options;
    FIs3D = Is3D;
    FOrthogonal = false;
    FZoom = 1;
    // Without 3-D or without options, zoom stays 1 and the projection is not orthogonal.
    if (Is3D && Options != nullptr) {
        FOrthogonal = Options->Orthogonal();
        if (FOrthogonal) {
            const double Angle = Options->OrthoAngle() * TeePiStep;
            // Near 90 degrees, where the cosine drops below 0.01, the tangent is replaced by 1 so
            // Z shifts do not explode; 45 degrees gives a tangent of 1.
            FTanOrtho = std::cos(Angle) < 0.01 ? 1 : std::tan(Angle);
        }
        // Zoom is a percent: 100 gives a factor of 1.0.
        FZoom = Options->Zoom() * 0.01;
        FZoomText = Options->ZoomText();
    }
    if (Is3D)
        ComputeRotation();
}

void TChartProjection::ComputeRotation()
{
    // Orthogonal projection never reads FK, so it returns right after the perspective is reset.
    FPerspective = 0;
    if (FOrthogonal)
        return;
    double R = 0, E = 0, T = 0;
    if (FOptions != nullptr) {
        R = FOptions->Rotation() * TeePiStep;
        E = FOptions->Elevation() * TeePiStep;
        T = FOptions->Tilt() * TeePiStep;
    }
    double SR, CR, CE, ST, CT;
    SinCos(R, SR, CR);
    long double SE = std::sin(static_cast<long double>(E));
    CE = std::cos(E);
    SinCos(T, ST, CT);
    const double sE = static_cast<double>(SE);
    // XX and YY are kept at least 1e-5, so these divisors of Unproject stay positive.
    FK.XX = std::max(SR * sE * ST + CR * CT, 1e-5);
    FK.XY = CE * ST;
    FK.XZ = CR * sE * ST - CT * SR;
    FK.YX = CT * SR * sE - CR * ST;
    FK.YY = std::max(CE * CT, 1e-5);
    FK.YZ = CR * CT * sE + SR * ST;
    FK.PX = CE * SR;
    FK.PY = sE;
    FK.PZ = CR * CE;
}

void TChartProjection::SetCentre(int Depth, const TRect& ChartRect)
{
    RectCenter(ChartRect, FXCenter, FYCenter);
    // Integer half of the depth: a depth of 7 gives 3.
    FZCenter = Depth / 2;
    const int Horiz = FOptions != nullptr ? FOptions->HorizOffset() : 0;
    const int Vert = FOptions != nullptr ? FOptions->VertOffset() : 0;
    FXCenterOffset = TeeClamp(std::int64_t{FXCenter} + Horiz);
    FYCenterOffset = TeeClamp(std::int64_t{FYCenter} + Vert);
    if (FOptions != nullptr && FOptions->Perspective() > 0) {
        const double Width =
            std::max<std::int64_t>(std::int64_t{ChartRect.Right} - ChartRect.Left, 1);
        // Perspective is scaled by the chart width: 15 over a width of 300 gives 15 / 150 / 300,
        // about 0.000333.
        FPerspective = FOptions->Perspective() / 150.0 / Width;
    }
}

TPoint TChartProjection::Project(int X, int Y, int Z) const
{
    if (!FIs3D)
        return TeeClampPoint(X, Y);
    const double DX = static_cast<double>(X) - FXCenter;
    const double DY = static_cast<double>(Y) - FYCenter;
    // Orthogonal: depth Z shifts a point right by Z and up by Z times the tangent before zooming;
    // Z = 10 with a tangent of 1 moves it 10 right and 10 up.
    if (FOrthogonal)
        return TeeClampPoint(std::int64_t{TeeRound((DX + Z) * FZoom)} + FXCenterOffset,
                             std::int64_t{TeeRound((DY - Z * FTanOrtho) * FZoom)} + FYCenterOffset);
    const double DZ = static_cast<double>(Z) - FZCenter;
    double F = FZoom;
    // The factor shrinks points whose weighted distance along PX, PY and PZ is positive and
    // enlarges those where it is negative.
    if (FPerspective > 0)
        F = FZoom * (1 - (DX * FK.PX - DY * FK.PY + DZ * FK.PZ) * FPerspective);
    return TeeClampPoint(
        std::int64_t{TeeRound((DX * FK.XX + DY * FK.XY + DZ * FK.XZ) * F)} + FXCenterOffset,
        std::int64_t{TeeRound((DX * FK.YX + DY * FK.YY + DZ * FK.YZ) * F)} + FYCenterOffset);
}

void TChartProjection::Unproject(int& X, int& Y, int Z) const
{
    // A zero zoom leaves X and Y unchanged.
    if (FZoom == 0)
        return;
    const double B = 1 / FZoom;
    const double SX = static_cast<double>(X) - FXCenterOffset;
    const double SY = static_cast<double>(Y) - FYCenterOffset;
    if (FOrthogonal) {
        X = TeeClamp(std::int64_t{TeeRound(B * SX)} + FXCenter - Z);
        Y = TeeClamp(std::int64_t{TeeRound(B * SY + Z * FTanOrtho)} + FYCenter);
        return;
    }
    // Also leaves the point unchanged if either main coefficient is zero.
    if (FK.XX == 0 || FK.YY == 0)
        return;
    const double DZ = static_cast<double>(Z) - FZCenter;
    const double InX = X;
    const double InY = Y;
    // Each coordinate is solved on its own, using the other input screen coordinate in place of
    // the unknown model one.
    X = TeeClamp(std::int64_t{TeeRound((B * SX - DZ * FK.XZ - (InY - FYCenter) * FK.XY) / FK.XX)} +
                 FXCenter);
    Y = TeeClamp(std::int64_t{TeeRound((B * SY - DZ * FK.YZ - (InX - FXCenter) * FK.YX) / FK.YY)} +
                 FYCenter);
}

void TChartProjection::Suspend()
{
    // Calls must pair: a second Suspend before Resume would save false and keep 3-D off.
    FSavedIs3D = FIs3D;
    FIs3D = false;
}

void TChartProjection::Resume()
{
    FIs3D = FSavedIs3D;
}
