// chart/core/axislabels.h: which values of an axis get labels, without canvas: value labels
// from the highest down (by the step or the calendar), logarithmic labels, the exact date-time
// step entry, the skipping of point labels that would overlap, and the minor marks between
// ticks.
#pragma once

#include <cstdint>
#include <vector>

// What decides the value labels of a linear axis.
struct TValueLabelRule {
    double ScaleMinimum = 0;
    double ScaleMaximum = 0;
    double Step = 0;
    int StepEntry = 26; // a date-time step entry, 26 (dtNone) for none
    bool RoundFirstLabel = true;
};

// More steps than this over the range give no labels at all.
constexpr double MaxLabelSteps = 10000;

// The date-time step entry labels follow: 26 unless DateTime with ExactDateTime and an
// Increment of the table, then raised while Step is above the entry's size (up to a year).
int ExactDateTimeEntry(bool DateTime, bool ExactDateTime, double Increment, double Step);
// One label step down from Value: by the calendar for entries from half a month to a year,
// else by Step days or units.
double StepLabelDown(double Value, double Step, int StepEntry);
// The first (highest) label value of the rule.
double FirstLabelValue(const TValueLabelRule& Rule);
// The label values from the highest down; empty when the range holds too many steps or the
// scale is not finite.
std::vector<double> ValueLabelValues(const TValueLabelRule& Rule);
// Powers of Base from near ScaleMinimum up to ScaleMaximum.
std::vector<double> LogLabelValues(double ScaleMinimum, double ScaleMaximum, int Base);

// Point labels along an axis, each of a size along it: a label closer to the one drawn before
// than their two halves (with Separation percent) is skipped.
class TLabelSeparation {
public:
    explicit TLabelSeparation(int Separation) : FSeparation(Separation) {}
    // Whether a label of Size pixels centred at Pixel is drawn; a drawn one is remembered.
    bool Accept(int Pixel, int Size);

private:
    int FSeparation;
    bool FAny = false;
    int FPrevious = 0;
    int FPreviousHalf = 0;
};

// A label as the span it takes along its axis once moved inside the chart (to stay whole at
// an end of the axis), whether it was moved, and the gap it keeps to its neighbours when it was.
struct TLabelRun {
    std::int64_t Low = 0;
    std::int64_t High = 0;
    bool Moved = false;
    std::int64_t Gap = 0;
};

// Which labels are drawn. A moved label is kept, the first met first (the axis' maximum among
// value labels, drawn from the top down), and every other label that comes closer to it than
// its gap is left out; a moved label that would crowd one kept before is left out itself.
std::vector<bool> LabelsBesideMovedOnes(const std::vector<TLabelRun>& Runs);

// The minor marks between neighbouring ticks of a linear axis, and Count before the first and
// after the last when there are two or more ticks.
std::vector<int> LinearMinorPositions(const std::vector<int>& Ticks, int Count);
// The middles between neighbouring ticks (none for the first), for centred grids.
std::vector<int> CentredGridPositions(const std::vector<int>& Ticks);
