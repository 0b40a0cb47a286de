// chart/core/functiontypes.h: each function unit's start-up (its types in the gallery's
// registry, and so in the stream) and shut-down (the types it takes out again).
#pragma once

// Add .. Average on "Standard"; they stay registered for the life of the process.
void RegisterArithmeticFunctions();
// "Cumulative" on "Extended".
void RegisterCumulativeFunction();
void UnregisterCumulativeFunction();
// "Count" on "Standard".
void RegisterCountFunction();
void UnregisterCountFunction();
// The eleven statistical functions (the histogram series registers with its own unit).
void RegisterStatisticalFunctions();
void UnregisterStatisticalFunctions();
// "Curve Fitting", "Trend", "Exp.Trend" on "Extended".
void RegisterCurveFittingFunctions();
void UnregisterCurveFittingFunctions();
