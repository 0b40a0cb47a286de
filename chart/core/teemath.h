// chart/core/teemath.h: the small numeric routines every chart unit shares.
#pragma once

#include "platform/rtl/geometry.h"

#include <cstdint>

// Chart coordinates handed to the graphics layer stay within this range, so that a point
// projected from any value still draws in bounded time; a chart never needs more.
constexpr int TeeMaxCoordinate = 32767;

// A double to the nearest integer, halves to the even neighbour; clamped to the coordinate
// range (not a number gives 0).
int TeeRound(double Value);
// An integer computed wider, clamped to the coordinate range.
int TeeClamp(std::int64_t Value);
TPoint TeeClampPoint(std::int64_t X, std::int64_t Y);

inline int MaxLong(int A, int B)
{
    return A > B ? A : B;
}
inline int MinLong(int A, int B)
{
    return A < B ? A : B;
}
inline double MaxDouble(double A, double B)
{
    return A > B ? A : B;
}
inline double MinDouble(double A, double B)
{
    return A < B ? A : B;
}
void SwapInteger(int& A, int& B);
void SwapDouble(double& A, double& B);
int RectWidth(const TRect& R);
int RectHeight(const TRect& R);
// Each coordinate the sum halved toward zero.
void RectCenter(const TRect& R, int& X, int& Y);
void SinCos(double Angle, double& Sin, double& Cos);
double ArcTan2(double Y, double X);
// This system counts as the NT family of the original platform.
bool IsWindowsNT();

constexpr double TeePiStep = 0.017453292519943295; // degrees to radians
