/*
 * Holds an axis' settings and the working scale built from them, and converts between values and
 * pixels. Setters pass the new value through Store and return its answer, throwing AxisException
 * for values out of range. RecalcMinMax fills the automatic limits and rebuilds the working scale,
 * ComputePixelExtent places the axis' ends in pixels, and the conversions read both. LabelStep
 * picks a label increment from the working range, the pixel size and the label size.
 */
#include "chart/core/axisscale.h"

#include "chart/core/teedatetimestep.h"
#include "chart/core/teemath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// One millisecond in days, the unit of date-time values here.
constexpr double OneMillisecond = 1.0 / 86400000.0;
constexpr double MinimumStep = 1e-12;
// The largest int as a double: pixel offsets at or beyond it leave the quick path in LinearPixel.
constexpr double LargestOffset = 2147483647.0;

int ClampPixel(std::int64_t Value)
{
    return static_cast<int>(std::clamp<std::int64_t>(Value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// ln of a positive limit, 0 otherwise.
double SafeLog(double Value)
{
    return Value > 0 ? std::log(Value) : 0.0;
}

// The shortest gap, in days, between two labels a calendar step of Step days places: half
// months and months are as short as February makes them; other steps are exact.
double ShortestCalendarGap(double Step)
{
    // Steps are matched within a millisecond, so a step computed with rounding error still finds
    // its entry.
    static const std::pair<double, double> Calendar[] = {
        {15, 14}, {30, 28}, {60, 59}, {90, 89}, {182, 181},
    };
    for (const auto& [Nominal, Shortest] : Calendar)
        if (std::fabs(Step - Nominal) < OneMillisecond)
            return Shortest;
    return Step;
}

} // namespace

// NaN maps to 0 and values beyond int saturate. The rest round by nearbyint in the current
// rounding mode, which by default sends 2.5 to 2.
int AxisRound(double Value)
{
    if (std::isnan(Value))
        return 0;
    if (Value >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (Value <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(std::nearbyint(Value));
}

bool TAxisScale::SetAutomatic(bool Value, bool Loading)
{
    // Store comes before ||, so it runs whatever Changed already holds. While Loading, only
    // FAutomatic is set and the minimum and maximum flags stay as stored.
    bool Changed = Store(FAutomatic, Value);
    if (!Loading) {
        Changed = Store(FAutomaticMinimum, Value) || Changed;
        Changed = Store(FAutomaticMaximum, Value) || Changed;
    }
    return Changed;
}

bool TAxisScale::SetAutomaticMaximum(bool Value)
{
    bool Changed = Store(FAutomaticMaximum, Value);
    // FAutomatic stays true only while both ends are automatic: clearing either end clears it, and
    // setting one sets it once the other is already set.
    if (!Value)
        Changed = Store(FAutomatic, false) || Changed;
    else if (FAutomaticMinimum)
        Changed = Store(FAutomatic, true) || Changed;
    return Changed;
}

bool TAxisScale::SetAutomaticMinimum(bool Value)
{
    bool Changed = Store(FAutomaticMinimum, Value);
    if (!Value)
        Changed = Store(FAutomatic, false) || Changed;
    else if (FAutomaticMaximum)
        Changed = Store(FAutomatic, true) || Changed;
    return Changed;
}

bool TAxisScale::SetIncrement(double Value)
{
    // Zero is accepted; LabelStep treats it as no increment and starts from 1 or MinimumStep.
    if (Value < 0)
        throw AxisException("Axis increment must be >= 0");
    return Store(FIncrement, Value);
}

bool TAxisScale::SetMaximum(double Value, bool Loading)
{
    // While Loading the order check is skipped, so a maximum below the current minimum is stored
    // as given.
    if (!Loading && Value < FMinimum)
        throw AxisException("Axis Maximum Value must be >= Minimum");
    return Store(FMaximum, Value);
}

bool TAxisScale::SetMinimum(double Value, bool Loading)
{
    if (!Loading && Value > FMaximum)
        throw AxisException("Axis Minimum Value must be <= Maximum");
    return Store(FMinimum, Value);
}

bool TAxisScale::SetLogarithmic(bool Value, bool DateTime)
{
    if (Value && DateTime)
        throw AxisException("DateTime Axis cannot be Logarithmic");
    // The check reads the working scale, not FMinimum and FMaximum.
    if (Value && (FScaleMinimum < 0 || FScaleMaximum < 0))
        throw AxisException("Logarithmic Axis Min and Max values should be >= 0");
    return Store(FLogarithmic, Value);
}

bool TAxisScale::SetLogarithmicBase(int Value)
{
    if (Value < 2)
        throw AxisException("Axis Logarithmic Base should be >= 2");
    return Store(FLogarithmicBase, Value);
}

// Only settings are copied; the working scale, pixel ends and cached factor are kept.
void TAxisScale::AssignSettings(const TAxisScale& Source)
{
    FAutomatic = Source.FAutomatic;
    FAutomaticMaximum = Source.FAutomaticMaximum;
    FAutomaticMinimum = Source.FAutomaticMinimum;
    FIncrement = Source.FIncrement;
    FMaximum = Source.FMaximum;
    FMinimum = Source.FMinimum;
    FLogarithmic = Source.FLogarithmic;
    FLogarithmicBase = Source.FLogarithmicBase;
    FInverted = Source.FInverted;
    FHorizontal = Source.FHorizontal;
    FIsDepth = Source.FIsDepth;
    FStartPosition = Source.FStartPosition;
    FEndPosition = Source.FEndPosition;
}

void TAxisScale::SetWorkingScale(double Min, double Max)
{
    FScaleMinimum = Min;
    FScaleMaximum = Max;
    FScaleRange = Max - Min;
}

// Limits that are not automatic keep their stored values; the working scale is then rebuilt from
// both limits.
void TAxisScale::RecalcMinMax(double AutoMin, double AutoMax)
{
    if (FAutomatic || FAutomaticMaximum)
        FMaximum = AutoMax;
    if (FAutomatic || FAutomaticMinimum)
        FMinimum = AutoMin;
    SetWorkingScale(FMinimum, FMaximum);
}

// All automatic flags go off. Limits given in reverse are swapped, and a range under 1e-10 is
// widened: 5 and 5 become 5 and 5 + 1e-10. The working scale is left as it was.
void TAxisScale::SetScaleLimits(double Min, double Max)
{
    FAutomatic = false;
    FAutomaticMinimum = false;
    FAutomaticMaximum = false;
    if (Min > Max)
        std::swap(Min, Max);
    FMinimum = Min;
    FMaximum = Max;
    if (FMaximum - FMinimum < 1e-10)
        FMaximum = FMinimum + 1e-10;
}

bool TAxisScale::ShiftScale(double Offset, bool CheckLimits, double DataMin, double DataMax)
{
    // With CheckLimits the shift happens only when the data runs past the limit in the direction
    // of the offset. Otherwise nothing changes and false is returned.
    if (CheckLimits && !(Offset > 0 && DataMax > FMaximum) && !(Offset < 0 && DataMin < FMinimum))
        return false;
    FAutomatic = false;
    FAutomaticMinimum = false;
    FAutomaticMaximum = false;
    FMaximum += Offset;
    FMinimum += Offset;
    return true;
}

int TAxisScale::SizePixels() const
{
    // Subtracted in 64 bits, so ends far apart cannot overflow before the clamp.
    return ClampPixel(std::int64_t{FEndPixel} - FStartPixel);
}

int TAxisScale::CentrePixel() const
{
    return static_cast<int>((std::int64_t{FStartPixel} + FEndPixel) / 2);
}

void TAxisScale::SetPixelExtent(int Start, int End)
{
    FStartPixel = Start;
    FEndPixel = End;
}

void TAxisScale::ComputePixelExtent(const TRect& ChartRect, int TotalDepth)
{
    // The start and end positions come from a stream as any percentage: the axis' ends are kept
    // to the coordinate range a chart draws in, so that what is worked out from them cannot
    // overflow.
    FTotalDepth = TotalDepth;
    if (FIsDepth) {
        // The positions are percentages of the depth: 0 and 100 over a depth of 40 give 0 and 40.
        FStartPixel = TeeClamp(AxisRound(FStartPosition / 100.0 * TotalDepth));
        FEndPixel = TeeClamp(AxisRound(FEndPosition / 100.0 * TotalDepth));
    } else if (FHorizontal) {
        // Right minus Left is taken in double, so wide rectangles cannot overflow int.
        const double Width = double(ChartRect.Right) - ChartRect.Left;
        FStartPixel =
            TeeClamp(std::int64_t{ChartRect.Left} + AxisRound(FStartPosition / 100.0 * Width));
        FEndPixel =
            TeeClamp(std::int64_t{ChartRect.Left} + AxisRound(FEndPosition / 100.0 * Width));
    } else {
        const double Height = double(ChartRect.Bottom) - ChartRect.Top;
        FStartPixel =
            TeeClamp(std::int64_t{ChartRect.Top} + AxisRound(FStartPosition / 100.0 * Height));
        FEndPixel =
            TeeClamp(std::int64_t{ChartRect.Top} + AxisRound(FEndPosition / 100.0 * Height));
    }
}

void TAxisScale::WidenScaleForMargins(int LowMargin, int HighMargin, const TRect& ChartRect,
                                      int TotalDepth)
{
    const int OldStart = FStartPixel;
    const int OldEnd = FEndPixel;
    FStartPixel = ClampPixel(std::int64_t{FStartPixel} + LowMargin);
    FEndPixel = ClampPixel(std::int64_t{FEndPixel} - HighMargin);
    double Min = PixelToValue(OldStart);
    double Max = PixelToValue(OldEnd);
    // Vertical or inverted axes return the end values high first.
    if (Min > Max)
        std::swap(Min, Max);
    ComputePixelExtent(ChartRect, TotalDepth);
    SetWorkingScale(Min, Max);
}

int TAxisScale::LinearPixel(double Value) const
{
    // A zero range puts every value at the middle.
    if (FScaleRange == 0)
        return CentrePixel();
    const double Offset = Value - FScaleMinimum;
    // A multiplication by size / range, kept while the scale holds, is within 2^-51 of the
    // division below, so it rounds alike except next to a half: there, and at the ends of the
    // range, the division decides. A series of many points is placed without a division each.
    if (FFactorRange != FScaleRange || FFactorStart != FStartPixel || FFactorEnd != FEndPixel) {
        FFactorRange = FScaleRange;
        FFactorStart = FStartPixel;
        FFactorEnd = FEndPixel;
        FFactor = SizePixels() / FScaleRange;
    }
    const double Quick = Offset * FFactor;
    const double Away = std::fabs(Quick);
    if (Away < LargestOffset - 1 && std::fabs(Offset) < 1e290) {
        // Any nearest whole number will do: the test below rejects a result near a half.
        const auto Pixels = static_cast<std::int64_t>(Quick + (Quick < 0 ? -0.5 : 0.5));
        // The quick result is kept only when it lies clearly away from a half. 12.3 gives 12 at
        // once; a value a hair above 12.5 goes to the division.
        if (0.5 - std::fabs(Quick - static_cast<double>(Pixels)) > Away * 0x1p-48 + 0x1p-40)
            return FHorizontal != FInverted ? ClampPixel(FStartPixel + Pixels)
                                            : ClampPixel(FEndPixel - Pixels);
    }
    const int Size = SizePixels();
    const double T = Offset * Size / FScaleRange;
    if (!(std::fabs(T) < LargestOffset))
        return CentrePixel(); // NaN, infinite or beyond 32 bits
    const std::int64_t Pixels = AxisRound(T);
    if (FHorizontal != FInverted)
        return ClampPixel(FStartPixel + Pixels);
    return ClampPixel(FEndPixel - Pixels);
}

int TAxisScale::LogPixel(double Value) const
{
    const double Lmn = SafeLog(FScaleMinimum);
    const double Lmx = SafeLog(FScaleMaximum);
    const double D = Lmx - Lmn;
    if (D == 0 || std::isnan(Value))
        return CentrePixel();
    // Non-positive values go to the pixel of the minimum's end, whichever way the axis runs.
    if (Value <= 0)
        return (FHorizontal == FInverted) ? FEndPixel : FStartPixel;
    const double L = std::log(Value);
    // With minimum 1, maximum 100 and 200 pixels, the value 10 lies ln 10 / ln 100 * 200 = 100
    // pixels in.
    const double T = (FInverted ? Lmx - L : L - Lmn) * SizePixels() / D;
    const std::int64_t Offset = AxisRound(T);
    return FHorizontal ? ClampPixel(FStartPixel + Offset) : ClampPixel(FEndPixel - Offset);
}

int TAxisScale::ValueToDepthPixel(double Value) const
{
    // Depth pixels run from 0 within the total depth, not from FStartPixel.
    if (FScaleRange == 0 || std::isnan(Value))
        return FTotalDepth / 2;
    const double V = FInverted ? FScaleMaximum - Value : Value - FScaleMinimum;
    return AxisRound(FTotalDepth * V / FScaleRange);
}

double TAxisScale::PixelToValue(int Pixel) const
{
    const int S = SizePixels();
    if (S < 1)
        return 0;
    const bool Horiz = FHorizontal || FIsDepth;
    if (FLogarithmic && !FIsDepth) {
        const double Lmn = SafeLog(FScaleMinimum);
        const double Lmx = SafeLog(FScaleMaximum);
        const double D = Lmx - Lmn;
        if (D == 0)
            return FScaleMinimum;
        const bool MinAtStart = Horiz != FInverted;
        // Pixels at either end return the limits exactly, so exp of the logs cannot drift there.
        if (Pixel == FStartPixel)
            return MinAtStart ? FScaleMinimum : FScaleMaximum;
        if (Pixel == FEndPixel)
            return MinAtStart ? FScaleMaximum : FScaleMinimum;
        const double T =
            D * (FInverted ? double(FEndPixel) - Pixel : double(Pixel) - FStartPixel) / S;
        return Horiz ? std::exp(Lmn + T) : std::exp(Lmx - T);
    }
    const double T =
        (FInverted ? double(FEndPixel) - Pixel : double(Pixel) - FStartPixel) * FScaleRange / S;
    // The depth axis counts as horizontal, with its minimum at the start unless inverted.
    return Horiz ? FScaleMinimum + T : FScaleMaximum - T;
}

int TAxisScale::SpanToPixels(double Value) const
{
    // Non-positive and NaN spans give 0 pixels.
    if (!(Value > 0))
        return 0;
    double Result;
    if (FLogarithmic) {
        const double D = SafeLog(FScaleMaximum) - SafeLog(FScaleMinimum);
        if (D == 0)
            return 0;
        // On a logarithmic axis the span is a ratio: 10 on 1..100 over 200 pixels gives 100
        // pixels.
        Result = std::log(Value) * SizePixels() / D;
    } else {
        if (FScaleRange == 0)
            return 0;
        Result = Value * SizePixels() / FScaleRange;
    }
    return AxisRound(Result);
}

int TAxisScale::LabelsThatFit(int Size, int Separation) const
{
    if (Size == 0)
        return 1;
    const double Gap = LabelGap(Size, Separation);
    if (Size + Gap == 0)
        return 1;
    // A 500-pixel axis with labels of 40 and a separation of 25 gives a gap of 10, so 500 / 50 =
    // 10 labels.
    return AxisRound(double(SizePixels()) / (Size + Gap));
}

int TAxisScale::LabelGap(int Size, int Separation)
{
    // A nonzero separation never gives a gap below MinimumLabelGap, even when the percentage
    // rounds to less.
    if (Separation == 0)
        return 0;
    const double Gap = std::clamp(Separation * 0.01 * Size, -2147483648.0, 2147483647.0);
    return std::max(MinimumLabelGap, AxisRound(Gap));
}

double TAxisScale::NextLabelStep(double Step)
{
    // Positive infinity comes back as it is; NaN, zero and negative steps give MinimumStep.
    if (!std::isfinite(Step) || Step <= 0)
        return Step > 0 ? Step : MinimumStep;
    // Step = X * 10^Shift with 1 <= X < 10, applied one power at a time as the decimal
    // recursion would.
    int Shift = 0;
    double X = Step;
    while (X >= 10) {
        X /= 10;
        ++Shift;
    }
    while (X < 1) {
        X *= 10;
        --Shift;
    }
    // The steps climb 1, 2, 5, 10 in each decade: 2 becomes 5, 3e4 becomes 5e4 and 7 becomes 10.
    double Result = X < 2 ? 2 : X < 5 ? 5 : 10;
    for (; Shift > 0; --Shift)
        Result *= 10;
    for (; Shift < 0; ++Shift)
        Result /= 10;
    // Among the subnormals the powers of ten round back onto Step; the caller's loop must end.
    if (!(Result > Step))
        Result = Step * 2;
    return Result;
}

double TAxisScale::LabelStep(int Fit, bool DateTime, int LabelSize) const
{
    const double R = FScaleRange;
    // Without room for one label, the smallest step of the kind is returned.
    if (Fit < 1)
        return DateTime ? OneMillisecond : MinimumStep;
    // The count of labels that fit is rounded, so it may admit one label more than the room
    // holds: a step is also too small when its labels would be closer than their size.
    const double PixelsPerUnit = (LabelSize > 0 && SizePixels() > 0 && std::isfinite(R) && R != 0)
                                     ? SizePixels() / std::fabs(R)
                                     : 0;
    auto Overlap = [&](double Gap) { return PixelsPerUnit > 0 && Gap * PixelsPerUnit < LabelSize; };
    if (DateTime) {
        double Step = std::max(OneMillisecond, FIncrement);
        if (!std::isfinite(R))
            return Step;
        // Starting at a millionth of the range keeps the climb short on a long date range.
        if (R / Step > 1000000.0)
            Step = R / 1000000.0;
        while (std::isfinite(Step) &&
               (AxisRound(R / Step) > Fit || Overlap(ShortestCalendarGap(Step))))
            Step = Step >= 365 ? Step * 2 : NextDateTimeStep(Step);
        return std::max(Step, OneMillisecond);
    }
    // An increment below the smallest step ends there anyway; starting there saves the
    // climb through hundreds of decades.
    double Step = FIncrement > 0 ? std::max(FIncrement, MinimumStep)
                                 : (std::fabs(R) >= 1 ? 1.0 : MinimumStep);
    if (!std::isfinite(R))
        return Step;
    for (;;) {
        const double Q = R / Step;
        if (!std::isfinite(Step))
            break;
        // A range of 100 with room for 5 climbs 1, 2, 5, 10, 20, and stops at 20, where 100 / 20 =
        // 5.
        if (std::fabs(Q) < LargestOffset && AxisRound(Q) <= Fit && !Overlap(Step))
            break;
        Step = NextLabelStep(Step);
    }
    return std::max(Step, MinimumStep);
}
