// chart/core/axisscale.h: the arithmetic of an axis scale, without canvas or chart: the fixed
// and automatic limits with their checks, the working scale of a drawing, the mapping of values
// to pixels and back (linear, logarithmic, inverted, depth) and the label increment.
#pragma once

#include "platform/rtl/exceptions.h"
#include "platform/rtl/geometry.h"

#include <cmath>
#include <limits>

// The axis texts of errors ("Axis increment must be >= 0" ...); the value is never stored.
TW_DECLARE_EXCEPTION(AxisException, Exception);

// Rounds half to even, and keeps the result in the 32-bit range; NaN gives 0.
int AxisRound(double Value);

class TAxisScale {
public:
    // The setters answer whether the stored state changed; a refused value raises
    // AxisException and changes nothing.
    bool Automatic() const { return FAutomatic; }
    // Unless Loading, the two other flags follow.
    bool SetAutomatic(bool Value, bool Loading);
    bool AutomaticMaximum() const { return FAutomaticMaximum; }
    bool SetAutomaticMaximum(bool Value);
    bool AutomaticMinimum() const { return FAutomaticMinimum; }
    bool SetAutomaticMinimum(bool Value);
    double Increment() const { return FIncrement; }
    bool SetIncrement(double Value);
    double Maximum() const { return FMaximum; }
    // Unless Loading, a value below Minimum raises.
    bool SetMaximum(double Value, bool Loading);
    double Minimum() const { return FMinimum; }
    bool SetMinimum(double Value, bool Loading);
    bool Logarithmic() const { return FLogarithmic; }
    // DateTime: the axis shows date-times. The working scale must be current.
    bool SetLogarithmic(bool Value, bool DateTime);
    int LogarithmicBase() const { return FLogarithmicBase; }
    bool SetLogarithmicBase(int Value);
    bool Inverted() const { return FInverted; }
    bool SetInverted(bool Value) { return Store(FInverted, Value); }
    bool Horizontal() const { return FHorizontal; }
    bool SetHorizontal(bool Value) { return Store(FHorizontal, Value); }
    bool IsDepth() const { return FIsDepth; }
    bool SetIsDepth(bool Value) { return Store(FIsDepth, Value); }
    double StartPosition() const { return FStartPosition; }
    bool SetStartPosition(double Value) { return Store(FStartPosition, Value); }
    double EndPosition() const { return FEndPosition; }
    bool SetEndPosition(double Value) { return Store(FEndPosition, Value); }
    // Copies the stored settings (not the working scale) of Source.
    void AssignSettings(const TAxisScale& Source);

    // The working scale.
    double ScaleMinimum() const { return FScaleMinimum; }
    double ScaleMaximum() const { return FScaleMaximum; }
    double ScaleRange() const { return FScaleRange; }
    void SetWorkingScale(double Min, double Max);
    // The limits take the automatic values where the flags ask, then the working scale
    // follows them.
    void RecalcMinMax(double AutoMin, double AutoMax);
    // Either order; the three automatic flags go off; an empty range widens by 1e-10.
    void SetScaleLimits(double Min, double Max);
    // Moves both limits by Offset when not CheckLimits, or while the data (DataMin, DataMax)
    // lie further that way; answers whether it did.
    bool ShiftScale(double Offset, bool CheckLimits, double DataMin, double DataMax);

    // The pixel extent.
    int StartPixel() const { return FStartPixel; }
    int EndPixel() const { return FEndPixel; }
    int SizePixels() const;
    int CentrePixel() const;
    int TotalDepth() const { return FTotalDepth; }
    void SetPixelExtent(int Start, int End);
    // From the chart rectangle, or the total depth for the depth axis.
    void ComputePixelExtent(const TRect& ChartRect, int TotalDepth);
    // Moves the ends in by the margins and takes the values that were there as the working
    // scale; then the extent is recomputed.
    void WidenScaleForMargins(int LowMargin, int HighMargin, const TRect& ChartRect,
                              int TotalDepth);

    // The mappings. A NaN value goes to the centre, a huge one is kept in 32 bits.
    int ValueToPixel(double Value) const
    {
        if (FIsDepth)
            return ValueToDepthPixel(Value);
        if (std::isnan(Value))
            return CentrePixel();
        return FLogarithmic ? LogPixel(Value) : LinearPixel(Value);
    }
    int ValueToDepthPixel(double Value) const;
    double PixelToValue(int Pixel) const;
    int SpanToPixels(double Value) const;

    // How many labels of Size pixels (with Separation percent between) fit along the axis.
    int LabelsThatFit(int Size, int Separation) const;
    // The pixels kept clear between labels of Size pixels: Separation percent of Size, and at
    // least MinimumLabelGap so that neighbours never touch; none when Separation is 0.
    static int LabelGap(int Size, int Separation);
    static constexpr int MinimumLabelGap = 2;
    // The label increment for Fit labels: 1, 2, 5, 10 ... from Increment, or the date-time
    // steps when DateTime. With LabelSize, labels of that many pixels never overlap: the step
    // grows until its shortest gap along the axis is at least as long.
    double LabelStep(int Fit, bool DateTime, int LabelSize = 0) const;
    // 1, 2, 5, 10, 20, 50 ...: the next step above Step.
    static double NextLabelStep(double Step);

private:
    template <class T>
    bool Store(T& Field, const T& Value)
    {
        if (Field == Value)
            return false;
        Field = Value;
        return true;
    }
    // Linear or logarithmic position t counted from the start of the axis' direction.
    int LinearPixel(double Value) const;
    int LogPixel(double Value) const;

    bool FAutomatic = true;
    bool FAutomaticMaximum = true;
    bool FAutomaticMinimum = true;
    double FIncrement = 0;
    double FMaximum = 0;
    double FMinimum = 0;
    bool FLogarithmic = false;
    int FLogarithmicBase = 10;
    bool FInverted = false;
    bool FHorizontal = false;
    bool FIsDepth = false;
    double FStartPosition = 0;
    double FEndPosition = 100;

    double FScaleMinimum = 0;
    double FScaleMaximum = 0;
    double FScaleRange = 0;
    int FStartPixel = 0;
    int FEndPixel = 0;
    int FTotalDepth = 0;
    // Size / range for the linear mapping, with the range and pixels it was worked out for.
    mutable double FFactorRange = std::numeric_limits<double>::quiet_NaN();
    mutable int FFactorStart = 0;
    mutable int FFactorEnd = 0;
    mutable double FFactor = 0;
};
