/*
 * Numeric helpers for chart units. The clamping routines compute in double or 64-bit and bound the
 * result to ±TeeMaxCoordinate. The rest are thin wrappers over the standard library.
 */
#include "chart/core/teemath.h"

#include "platform/rtl/sysinfo.h"

#include <cmath>
#include <utility>

int TeeRound(double Value)
{
    // NaN is handled first: every comparison with NaN is false, so it would otherwise reach the
    // int conversion.
    if (std::isnan(Value))
        return 0;
    if (Value >= TeeMaxCoordinate)
        return TeeMaxCoordinate;
    if (Value <= -TeeMaxCoordinate)
        return -TeeMaxCoordinate;
    // nearbyint follows the current rounding mode, which by default is round-half-to-even, so 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(Value));
}

int TeeClamp(std::int64_t Value)
{
    if (Value > TeeMaxCoordinate)
        return TeeMaxCoordinate;
    if (Value < -TeeMaxCoordinate)
        return -TeeMaxCoordinate;
    return static_cast<int>(Value);
}

TPoint TeeClampPoint(std::int64_t X, std::int64_t Y)
{
    return TPoint{TeeClamp(X), TeeClamp(Y)};
}

void SwapInteger(int& A, int& B)
{
    std::swap(A, B);
}

void SwapDouble(double& A, double& B)
{
    std::swap(A, B);
}

int RectWidth(const TRect& R)
{
    return TeeClamp(std::int64_t{R.Right} - R.Left);
}

int RectHeight(const TRect& R)
{
    return TeeClamp(std::int64_t{R.Bottom} - R.Top);
}

void RectCenter(const TRect& R, int& X, int& Y)
{
    // The sum is taken in 64 bits so it cannot overflow. Division truncates toward zero: Left -3
    // and Right 0 give -1.
    X = static_cast<int>((std::int64_t{R.Left} + R.Right) / 2);
    Y = static_cast<int>((std::int64_t{R.Top} + R.Bottom) / 2);
}

void SinCos(double Angle, double& Sin, double& Cos)
{
    Sin = std::sin(Angle);
    Cos = std::cos(Angle);
}

double ArcTan2(double Y, double X)
{
    return std::atan2(Y, X);
}

bool IsWindowsNT()
{
    return Win32Platform == VER_PLATFORM_WIN32_NT;
}
