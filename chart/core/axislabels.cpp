/*
 * Works out, without a canvas, which values along an axis get labels and where the minor marks
 * between ticks fall. ValueLabelValues starts at FirstLabelValue and walks down with StepLabelDown
 * until just below the minimum. StepLabelDown goes through StepDateTime for calendar entries and
 * otherwise subtracts Step. LogLabelValues multiplies by the base instead. TLabelSeparation keeps
 * the last accepted label's position and half size, so a run of Accept calls skips labels that
 * would overlap. LabelsBesideMovedOnes hides the labels that crowd ones moved at an axis end.
 */
#include "chart/core/axislabels.h"

#include "chart/core/axisscale.h"
#include "chart/core/teedatetimestep.h"
#include "platform/rtl/convert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double FirstCalendarDate = -693000; // in the year 2
constexpr double LastCalendarDate = 2958465;  // 31 December 9999

} // namespace

// Locates the table entry equal to Increment, then moves up one entry at a time while Step is
// larger than that entry's size, never past dtOneYear. With no date-time axis, no exact flag, a
// zero increment or an increment not in the table, the result is dtNone.
int ExactDateTimeEntry(bool DateTime, bool ExactDateTime, double Increment, double Step)
{
    if (!DateTime || !ExactDateTime || Increment == 0)
        return dtNone;
    int Entry = LocateDateTimeStep(Increment);
    if (Entry == dtNone)
        return dtNone;
    while (Entry < dtOneYear && Step > DateTimeStep[Entry])
        ++Entry;
    return Entry;
}

double StepLabelDown(double Value, double Step, int StepEntry)
{
    // Entries from half a month to a year go through StepDateTime, so months and years of unequal
    // length are stepped by the calendar. Every other entry, days included, simply subtracts Step.
    if (StepEntry >= dtHalfMonth && StepEntry <= dtOneYear) {
        TDateTime Date = Value;
        StepDateTime(true, false, Date, StepEntry, Step);
        return Date;
    }
    return Value - Step;
}

double FirstLabelValue(const TValueLabelRule& Rule)
{
    // Day-to-year entries start from the maximum truncated to the entry by TruncateDateToStep,
    // whatever RoundFirstLabel says.
    if (Rule.StepEntry >= dtOneDay && Rule.StepEntry <= dtOneYear)
        return TruncateDateToStep(Rule.StepEntry, Rule.ScaleMaximum);
    // The limits are compared as printed text, so limits that print alike count as equal and keep
    // the maximum unrounded.
    if (FloatToStr(Rule.ScaleMinimum) != FloatToStr(Rule.ScaleMaximum)) {
        if (Rule.RoundFirstLabel)
            return std::trunc(Rule.ScaleMaximum / Rule.Step) * Rule.Step;
        return Rule.ScaleMaximum;
    }
    return Rule.ScaleMaximum;
}

// The result runs from the highest value to the lowest. Each guard returns an empty list, and the
// negated comparisons also turn a NaN step or ratio into an empty result.
std::vector<double> ValueLabelValues(const TValueLabelRule& Rule)
{
    std::vector<double> Result;
    const double Range = Rule.ScaleMaximum - Rule.ScaleMinimum;
    const bool Calendar = Rule.StepEntry >= dtHalfMonth && Rule.StepEntry <= dtOneYear;
    if (!std::isfinite(Rule.ScaleMinimum) || !std::isfinite(Rule.ScaleMaximum))
        return Result;
    if (!Calendar && !(Rule.Step > 0))
        return Result;
    // A range of 100 with a step of 0.001 holds 100000 steps, at least MaxLabelSteps, and so gets
    // no labels.
    if (Rule.Step > 0 && !(std::fabs(Range / Rule.Step) < MaxLabelSteps))
        return Result;
    if (Rule.ScaleMaximum < Rule.ScaleMinimum)
        return Result;
    // The calendar knows the years 2 to 9999 only.
    if (Rule.StepEntry >= dtOneDay && Rule.StepEntry <= dtOneYear &&
        (Rule.ScaleMinimum < FirstCalendarDate || Rule.ScaleMaximum > LastCalendarDate))
        return Result;
    auto Down = [&Rule](double Value) { return StepLabelDown(Value, Rule.Step, Rule.StepEntry); };
    double Value = FirstLabelValue(Rule);
    if (!std::isfinite(Value))
        return Result;
    // This brings a first value above the maximum back into range, as in -40 down to -50 for a
    // maximum of -47. A step that makes no progress returns nothing rather than looping forever.
    while (Value > Rule.ScaleMaximum) {
        const double Next = Down(Value);
        if (!(Next < Value))
            return Result;
        Value = Next;
    }
    if (Range == 0 || std::fabs(Range) < 1e-10) {
        Result.push_back(Value);
        return Result;
    }
    // When subtracting Step does not change the printed value, the step is below the value's
    // precision and only one label is given.
    if (FloatToStr(Value) == FloatToStr(Value - Rule.Step)) {
        Result.push_back(Value);
        return Result;
    }
    // A little below the minimum, on either side of zero, so that rounding keeps its label.
    const double Last = Rule.ScaleMinimum - 1e-12 - std::fabs(Rule.ScaleMinimum) * 1e-12;
    while (Value >= Last) {
        Result.push_back(Value);
        const double Next = Down(Value);
        if (!(Next < Value))
            break; // no progress: the step is lost in the value's precision
        Value = Next;
    }
    return Result;
}

// Starts at Base to the power of the minimum's rounded logarithm. For a minimum of 30 in base 10,
// log 1.48 rounds to 1, so 10 is the start; it is skipped as below 30, and 100, 1000 and so on
// follow up to the maximum. A negative minimum becomes 1e-10 and a zero one becomes 0.1, and the
// values start there. Equal limits, a base below 2 or limits that are not finite give an empty
// list.
std::vector<double> LogLabelValues(double ScaleMinimum, double ScaleMaximum, int Base)
{
    std::vector<double> Result;
    if (ScaleMinimum == ScaleMaximum || Base < 2 || !std::isfinite(ScaleMaximum) ||
        !std::isfinite(ScaleMinimum))
        return Result;
    double Value;
    if (ScaleMinimum > 0) {
        Value = std::pow(double(Base), std::nearbyint(std::log(ScaleMinimum) / std::log(Base)));
    } else {
        ScaleMinimum = ScaleMinimum < 0 ? 1e-10 : 0.1;
        Value = ScaleMinimum;
    }
    while (Value <= ScaleMaximum && std::isfinite(Value)) {
        if (Value >= ScaleMinimum)
            Result.push_back(Value);
        Value *= Base;
    }
    return Result;
}

// The first label, and every label when Separation is 0, is accepted, and only Size / 2 is
// recorded. Later labels need their half, widened by Separation percent, clear of the previous
// half on either side. With Size 40 and Separation 10 the half is (40 + 8) / 2 = 24, so after a
// label at 100 with half 20, one at 150 passes because 126 >= 120.
bool TLabelSeparation::Accept(int Pixel, int Size)
{
    if (FSeparation == 0 || !FAny) {
        FAny = true;
        FPrevious = Pixel;
        FPreviousHalf = Size / 2;
        return true;
    }
    const int Half = AxisRound(std::trunc((Size + std::trunc(Size * 0.02 * FSeparation)) / 2));
    // In 64 bits: positions and halves may each be near the ends of the 32-bit range.
    const std::int64_t P = Pixel;
    const std::int64_t Previous = FPrevious;
    const bool Clear =
        P < Previous ? Previous - FPreviousHalf >= P + Half : P - Half >= Previous + FPreviousHalf;
    if (!Clear)
        return false;
    FPrevious = Pixel;
    FPreviousHalf = Half;
    return true;
}

// Each pair of ticks gets up to Count marks counted back from the later tick by Gap / (Count + 1).
// Ticks 0 and 40 with Count 3 give 30, 20 and 10. The marks before the first tick and after the
// last can lie outside the axis.
std::vector<int> LinearMinorPositions(const std::vector<int>& Ticks, int Count)
{
    std::vector<int> Result;
    if (Count < 1)
        return Result;
    // Marks going back from To towards From; never more than the pixels between them.
    auto Between = [&](double From, double To) {
        const double Gap = To - From;
        const int N = static_cast<int>(std::min<double>(Count, std::fabs(Gap)));
        for (int J = 1; J <= N; ++J)
            Result.push_back(AxisRound(To - std::nearbyint(J * Gap / (Count + 1.0))));
    };
    for (std::size_t I = 1; I < Ticks.size(); ++I)
        Between(Ticks[I - 1], Ticks[I]);
    if (Ticks.size() > 1) {
        // The same spacing before the first tick and after the last.
        const double First = Ticks[0];
        // The mirrored gap puts the marks before the first tick: ticks 100 and 140 give a From of
        // 60, so the marks fall between 60 and 100.
        Between(First + (First - Ticks[1]), First);
        const double Last = Ticks.back();
        Between(Last, Last + (Last - Ticks[Ticks.size() - 2]));
    }
    return Result;
}

// Gives one position fewer than there are ticks. The sum is taken in double, so ticks 10 and 15
// give AxisRound(12.5) without int overflow.
std::vector<int> CentredGridPositions(const std::vector<int>& Ticks)
{
    std::vector<int> Result;
    for (std::size_t I = 1; I < Ticks.size(); ++I)
        Result.push_back(AxisRound((double(Ticks[I - 1]) + Ticks[I]) / 2));
    return Result;
}

// Crowds widens the moved label's span by its Gap on both sides. A moved label at [0, 50) with Gap
// 10 crowds an unmoved one at [55, 90), since 0 < 100 and 45 < 50. Moved labels are visited in
// order: each is hidden if it crowds one kept before, and otherwise it is kept and hides every
// unmoved label it crowds. Unmoved labels are never tested against each other.
std::vector<bool> LabelsBesideMovedOnes(const std::vector<TLabelRun>& Runs)
{
    std::vector<bool> Shown(Runs.size(), true);
    const auto Crowds = [&](std::size_t Moved, std::size_t Other) {
        const TLabelRun& A = Runs[Moved];
        const TLabelRun& B = Runs[Other];
        return A.Low < B.High + A.Gap && B.Low - A.Gap < A.High;
    };
    std::vector<std::size_t> Kept;
    for (std::size_t I = 0; I < Runs.size(); ++I) {
        if (!Runs[I].Moved || !Shown[I])
            continue;
        if (std::any_of(Kept.begin(), Kept.end(), [&](std::size_t K) { return Crowds(K, I); })) {
            Shown[I] = false;
            continue;
        }
        Kept.push_back(I);
        for (std::size_t J = 0; J < Runs.size(); ++J)
            if (J != I && !Runs[J].Moved && Crowds(I, J))
                Shown[J] = false;
    }
    return Shown;
}
