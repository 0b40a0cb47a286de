// chart/core/curvefitting.h: the least-squares polynomial through a range of the source, drawn
// at the source's X positions.
#pragma once

#include "chart/core/polyfitmath.h"
#include "chart/core/teefunction.h"

enum TTypeFitting { cfPolynomial };

class TCustomFittingFunction : public TTeeFunction {
public:
    explicit TCustomFittingFunction(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    // Clears the series and fits again; raises Exception "Cannot process fitting" when the
    // system is singular (the series stays empty).
    void RecomputeFrom(TChartSeries* Source) override;
    // The polynomial at the source's points FirstPoint .. LastPoint (clamped to the source).
    virtual void AddFittedPoints(TChartSeries* Source);

    // Source points, -1 for the first or last one; values beyond the source are clamped.
    int FirstPoint() const { return FFirstPoint; }
    void SetFirstPoint(int Value);
    int FirstCalcPoint() const { return FFirstCalcPoint; }
    void SetFirstCalcPoint(int Value);
    int LastPoint() const { return FLastPoint; }
    void SetLastPoint(int Value);
    int LastCalcPoint() const { return FLastCalcPoint; }
    void SetLastCalcPoint(int Value);
    // The number of coefficients, 1 .. 20; anything else raises Exception "Polynomial degree
    // must be between 1 and 20" and keeps the old one.
    int PolyDegree() const { return FPolyDegree; }
    void SetPolyDegree(int Value);
    TTypeFitting TypeFitting() const { return FTypeFitting; }
    void SetTypeFitting(TTypeFitting Value);

    // Of the last fit, lowest power first, about (XShift, YShift).
    const TPolyCoefficients& Coefficients() const { return FCoefficients; }
    double YShift() const { return FYShift; }

private:
    void SetPoint(int& Field, int Value);

    int FFirstPoint = -1;
    int FFirstCalcPoint = -1;
    int FLastPoint = -1;
    int FLastCalcPoint = -1;
    int FPolyDegree = 5;
    TTypeFitting FTypeFitting = cfPolynomial;
    TPolyCoefficients FCoefficients;
    double FYShift = 0;
};

class TCurveFittingFunction : public TCustomFittingFunction {
public:
    explicit TCurveFittingFunction(TComponent* AOwner = nullptr);
};

void PublishCurveFitting();
