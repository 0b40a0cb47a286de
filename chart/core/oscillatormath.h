// chart/core/oscillatormath.h: momentum, momentum ratio, relative strength and the stochastic
// oscillator over one window of values. Pure arithmetic, no series.
#pragma once

#include <span>

// Last - First.
double Momentum(double First, double Last);
// Last × 100 / First; 0 when First is 0.
double MomentumRatio(double First, double Last);
// Relative strength from the closes of the falling (Open > Close) and the other points of the
// window; 100 when nothing fell; limited to 0 .. 100.
double RSIOpenClose(std::span<const double> Open, std::span<const double> Close);
// Relative strength from the rises and falls between neighbouring closes; 0 for a window of one
// point, which has neither.
double RSIClose(std::span<const double> Close);
// The stochastic of Value in the window: (Value - lowest Low) / (highest High - lowest Low) ×
// 100, 0 when the two are equal. Numerator and Denominator receive the two terms.
double Stochastic(double Value, std::span<const double> Low, std::span<const double> High,
                  double& Numerator, double& Denominator);
