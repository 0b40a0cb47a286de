// The arithmetic of an axis scale: limits and their checks, the mappings and their inverses,
// the label increment for numbers and date-times.
#include "chart/core/axisscale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace AxisScaleTest {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// An axis from pixel 100 to 300 over Min..Max.
TAxisScale Scale(double Min, double Max, bool Horizontal, bool Inverted = false,
                 bool Logarithmic = false)
{
    TAxisScale S;
    S.SetHorizontal(Horizontal);
    S.SetInverted(Inverted);
    // The limits go in before SetLogarithmic, which checks them against zero. Its second argument,
    // false, marks the axis as not date-time, since a date-time axis may not be logarithmic.
    S.SetWorkingScale(Min, Max);
    if (Logarithmic)
        S.SetLogarithmic(true, false);
    // 200 pixels, so the centre that degenerate values fall on is pixel 200.
    S.SetPixelExtent(100, 300);
    return S;
}

TEST(AxisScale, LinearMappingsCountFromTheStartOrTheEnd)
{
    struct Case {
        bool Horizontal;
        bool Inverted;
        double Value;
        int Pixel;
    };
    // A horizontal axis counts from pixel 100 and a vertical one from 300, the bottom, each
    // reversed when inverted: 25 of 0..100 is 50 pixels in, so 150 or 250. Values outside the
    // limits are not clamped (-50 gives 0). A half pixel rounds to even: 0.25 is 0.5 pixel and
    // gives 100, while 0.75 is 1.5 and gives 102.
    const Case Cases[] = {
        {true, false, 0, 100},    {true, false, 25, 150},   {true, false, 100, 300},
        {true, true, 0, 300},     {true, true, 25, 250},    {false, false, 0, 300},
        {false, false, 25, 250},  {false, true, 25, 150},   {false, true, 100, 300},
        {true, false, -50, 0},    {true, false, 0.25, 100}, // 0.5 pixel rounds to even
        {true, false, 0.75, 102},
    };
    for (const Case& C : Cases) {
        const TAxisScale S = Scale(0, 100, C.Horizontal, C.Inverted);
        EXPECT_EQ(S.ValueToPixel(C.Value), C.Pixel) << C.Horizontal << C.Inverted << " " << C.Value;
    }
}

// Values on and a few units in the last place beside every half pixel, where a quotient and a
// product by the reciprocal can round apart: the pixel is the rounded quotient.
TEST(AxisScale, LinearPixelsAreTheRoundedQuotientBesideEveryHalf)
{
    struct Case {
        double Min, Max;
        int Start, End;
    };
    const Case Cases[] = {{0, 3, 17, 590},
                          {0.1, 0.7, 0, 601},
                          {-1e6, 3e7, 40, 797},
                          {1e-9, 7e-9, 5, 555},
                          {0, 512, 0, 256}};
    for (const Case& C : Cases) {
        TAxisScale S;
        S.SetHorizontal(true);
        S.SetWorkingScale(C.Min, C.Max);
        S.SetPixelExtent(C.Start, C.End);
        const int Size = C.End - C.Start;
        const double Range = C.Max - C.Min;
        for (int K = -3; K < Size + 3; ++K) {
            // V is the value at pixel K and a half; K runs three pixels past each end of the
            // extent.
            double V = C.Min + (K + 0.5) * Range / Size;
            for (int I = 0; I < 4; ++I)
                V = std::nextafter(V, -Inf);
            for (int I = 0; I < 9; ++I, V = std::nextafter(V, Inf)) {
                // The expected pixel multiplies by Size before it divides by Range; ValueToPixel
                // has to agree with it on every one of these values.
                const int Want = C.Start + AxisRound((V - C.Min) * Size / Range);
                ASSERT_EQ(S.ValueToPixel(V), Want) << C.Min << ".." << C.Max << " at " << V;
            }
        }
    }
}

TEST(AxisScale, NoRangeNanAndHugeValuesNeverLeaveThirtyTwoBits)
{
    // With no range every value, even 1e300, maps to the centre, 200.
    const TAxisScale Flat = Scale(5, 5, true);
    EXPECT_EQ(Flat.ValueToPixel(5), 200);
    EXPECT_EQ(Flat.ValueToPixel(1e300), 200);
    const TAxisScale S = Scale(0, 100, true);
    // On a normal scale NaN, infinity and 1e300 fall on the centre as well.
    EXPECT_EQ(S.ValueToPixel(Nan), 200);
    EXPECT_EQ(S.ValueToPixel(Inf), 200);
    EXPECT_EQ(S.ValueToPixel(1e300), 200);
    // Just inside the 32-bit offset the pixel is clamped, not wrapped.
    const TAxisScale Wide = Scale(0, 1, true);
    // Over 0..1 in 200 pixels this value is 2147483640 pixels in. Adding the start of 100 would
    // pass 2147483647, so the pixel stops there.
    EXPECT_EQ(Wide.ValueToPixel(2147483640.0 / 200), 2147483647);
    const TAxisScale Log = Scale(1, 1000, false, false, true);
    EXPECT_EQ(Log.ValueToPixel(Nan), 200);
    // On this vertical logarithmic scale infinity goes as far up as an int offset reaches: 300
    // minus INT_MAX.
    EXPECT_EQ(Log.ValueToPixel(Inf), 300 - std::numeric_limits<int>::max());
    TAxisScale Depth = Scale(0, 10, false);
    Depth.SetIsDepth(true);
    // A depth scale takes its extent from the depth given, 0..40, not from the rectangle, so its
    // centre is 20.
    Depth.ComputePixelExtent(TRect{}, 40);
    EXPECT_EQ(Depth.ValueToPixel(Nan), 20);
    EXPECT_EQ(Depth.ValueToPixel(Inf), std::numeric_limits<int>::max());
}

TEST(AxisScale, LogarithmicMappingPutsValuesBelowOneAtTheEnd)
{
    struct Case {
        bool Horizontal;
        bool Inverted;
        double Value;
        int Pixel;
    };
    // Over 1..100 the pixels go by decades, so 10, one decade of two, is halfway at 200. Zero and
    // negative values land where 1, the minimum, does.
    const Case Cases[] = {
        {false, false, 1, 300}, {false, false, 10, 200}, {false, false, 100, 100},
        {false, false, 0, 300}, {false, false, -5, 300}, {false, true, 0, 100},
        {false, true, 10, 200}, {true, false, 0, 100},   {true, false, 10, 200},
        {true, true, 0, 300},   {true, true, 100, 100},  {false, true, 100, 300},
    };
    for (const Case& C : Cases) {
        const TAxisScale S = Scale(1, 100, C.Horizontal, C.Inverted, true);
        EXPECT_EQ(S.ValueToPixel(C.Value), C.Pixel) << C.Horizontal << C.Inverted << " " << C.Value;
    }
    // Limits that give no span map to the centre.
    EXPECT_EQ(Scale(0, 1, false, false, true).ValueToPixel(0.5), 200);
}

TEST(AxisScale, DepthMapping)
{
    TAxisScale S;
    S.SetIsDepth(true);
    S.SetWorkingScale(0, 4);
    // The depth extent runs from 0 to the depth given, 100. Then 1 of 0..4 is a quarter, 25, and
    // 75 once inverted.
    S.ComputePixelExtent(TRect{}, 100);
    EXPECT_EQ(S.StartPixel(), 0);
    EXPECT_EQ(S.EndPixel(), 100);
    EXPECT_EQ(S.ValueToPixel(1), 25);
    S.SetInverted(true);
    EXPECT_EQ(S.ValueToPixel(1), 75);
    // A flat range falls on the centre, 50.
    S.SetWorkingScale(2, 2);
    EXPECT_EQ(S.ValueToPixel(2), 50);
}

TEST(AxisScale, PixelToValueInvertsEveryMappingWithinAPixel)
{
    for (bool Horizontal : {true, false})
        for (bool Inverted : {true, false})
            for (bool Logarithmic : {true, false}) {
                // Logarithmic scales start at 1 and linear ones at -30. Every seventh pixel from
                // 100 to 300 is turned into a value and back, and it must come back within one
                // pixel.
                const TAxisScale S =
                    Scale(Logarithmic ? 1 : -30, 1000, Horizontal, Inverted, Logarithmic);
                for (int P = 100; P <= 300; P += 7) {
                    const double V = S.PixelToValue(P);
                    EXPECT_NEAR(S.ValueToPixel(V), P, 1)
                        << Horizontal << Inverted << Logarithmic << " " << P;
                }
            }
    // The ends of a logarithmic axis give the limits exactly.
    const TAxisScale Log = Scale(2, 512, false, false, true);
    // Pixel 100 is the top of this vertical scale and gives the maximum, 512; pixel 300, the
    // bottom, gives the minimum, 2.
    EXPECT_EQ(Log.PixelToValue(100), 512);
    EXPECT_EQ(Log.PixelToValue(300), 2);
    TAxisScale Empty = Scale(0, 10, true);
    Empty.SetPixelExtent(5, 5);
    // An extent of no width gives 0 for its one pixel.
    EXPECT_EQ(Empty.PixelToValue(5), 0);
}

TEST(AxisScale, SpanToPixels)
{
    const TAxisScale S = Scale(0, 100, true);
    // 50 of 100 units over 200 pixels is 100. Zero, negative and NaN spans give 0, and so does any
    // span on a flat range.
    EXPECT_EQ(S.SpanToPixels(50), 100);
    EXPECT_EQ(S.SpanToPixels(0), 0);
    EXPECT_EQ(S.SpanToPixels(-3), 0);
    EXPECT_EQ(S.SpanToPixels(Nan), 0);
    EXPECT_EQ(Scale(3, 3, true).SpanToPixels(1), 0);
    // On the logarithmic 1..100 scale, 100 pixels to a decade, a span of 10 counts as one decade.
    EXPECT_EQ(Scale(1, 100, true, false, true).SpanToPixels(10), 100);
}

TEST(AxisScale, ScaleLimitsRepairAnEmptyRangeAndTheOrder)
{
    TAxisScale S;
    // Equal limits are pulled apart by 1e-10 so the range is never zero. Setting the limits also
    // turns all three automatic flags off.
    S.SetScaleLimits(5, 5);
    EXPECT_EQ(S.Minimum(), 5);
    EXPECT_EQ(S.Maximum(), 5 + 1e-10);
    EXPECT_FALSE(S.Automatic());
    EXPECT_FALSE(S.AutomaticMinimum());
    EXPECT_FALSE(S.AutomaticMaximum());
    // Limits given the wrong way round are swapped.
    S.SetScaleLimits(8, 2);
    EXPECT_EQ(S.Minimum(), 2);
    EXPECT_EQ(S.Maximum(), 8);
}

TEST(AxisScale, ShiftScaleNeverLeavesTheDataWhenChecked)
{
    struct Case {
        double Offset;
        bool Check;
        double DataMin, DataMax;
        bool Shifted;
    };
    // The scale is 0..10. With the check, a positive offset moves it only when the data reach past
    // Maximum, and a negative one only when they reach below Minimum. An offset of 0 moves
    // nothing. Without the check any other offset moves it. The return says whether both ends
    // moved.
    const Case Cases[] = {
        {1, true, 0, 10, false}, // the data's maximum is not above Maximum
        {1, true, 0, 11, true},   {-1, true, 0, 10, false}, {-1, true, -1, 10, true},
        {0, true, -5, 50, false}, {1, false, 0, 10, true},  {-2, false, 0, 10, true},
    };
    for (const Case& C : Cases) {
        TAxisScale S;
        S.SetScaleLimits(0, 10);
        EXPECT_EQ(S.ShiftScale(C.Offset, C.Check, C.DataMin, C.DataMax), C.Shifted) << C.Offset;
        EXPECT_EQ(S.Minimum(), C.Shifted ? C.Offset : 0);
        EXPECT_EQ(S.Maximum(), C.Shifted ? 10 + C.Offset : 10);
    }
}

TEST(AxisScale, SettersRaiseAndKeepTheOldValue)
{
    TAxisScale S;
    S.SetIncrement(2);
    S.SetMaximum(10, false);
    S.SetMinimum(1, false);
    S.SetLogarithmicBase(3);
    struct Case {
        std::function<void(TAxisScale&)> Set;
        std::string Text;
    };
    // Each bad value throws an AxisException with this text and leaves every setting made above as
    // it was.
    const Case Cases[] = {
        {[](TAxisScale& A) { A.SetIncrement(-1); }, "Axis increment must be >= 0"},
        {[](TAxisScale& A) { A.SetMinimum(11, false); }, "Axis Minimum Value must be <= Maximum"},
        {[](TAxisScale& A) { A.SetMaximum(0, false); }, "Axis Maximum Value must be >= Minimum"},
        {[](TAxisScale& A) { A.SetLogarithmicBase(1); }, "Axis Logarithmic Base should be >= 2"},
        {[](TAxisScale& A) { A.SetLogarithmic(true, true); },
         "DateTime Axis cannot be Logarithmic"},
        {[](TAxisScale& A) {
             // The working scale is kept apart from Minimum and Maximum, which are still 1 and 10
             // after this case; the logarithmic check sees these working limits.
             A.SetWorkingScale(-1, 5);
             A.SetLogarithmic(true, false);
         },
         "Logarithmic Axis Min and Max values should be >= 0"},
    };
    for (const Case& C : Cases) {
        try {
            C.Set(S);
            ADD_FAILURE() << "no error for " << C.Text;
        } catch (const AxisException& E) {
            EXPECT_EQ(std::string(E.what()), C.Text);
        }
        EXPECT_EQ(S.Increment(), 2);
        EXPECT_EQ(S.Minimum(), 1);
        EXPECT_EQ(S.Maximum(), 10);
        EXPECT_EQ(S.LogarithmicBase(), 3);
        EXPECT_FALSE(S.Logarithmic());
    }
    // An increment of zero is allowed, and the change from 2 returns true.
    EXPECT_TRUE(S.SetIncrement(0));
    // While a stream is read the limits come in any order.
    EXPECT_TRUE(S.SetMinimum(50, true));
    // With the reading flag a maximum below the minimum is accepted as well.
    EXPECT_TRUE(S.SetMaximum(20, true));
}

TEST(AxisScale, TheAutomaticCascade)
{
    TAxisScale S;
    // Turning Automatic off turns the automatic minimum and maximum off with it. Automatic is true
    // only while both are on.
    S.SetAutomatic(false, false);
    EXPECT_FALSE(S.AutomaticMinimum());
    EXPECT_FALSE(S.AutomaticMaximum());
    S.SetAutomaticMinimum(true);
    EXPECT_FALSE(S.Automatic()); // the maximum is still fixed
    S.SetAutomaticMaximum(true);
    EXPECT_TRUE(S.Automatic());
    S.SetAutomaticMaximum(false);
    EXPECT_FALSE(S.Automatic());
    EXPECT_TRUE(S.AutomaticMinimum());
    // Read from a stream, Automatic leaves the two others as the stream has them.
    S.SetAutomatic(true, true);
    EXPECT_TRUE(S.Automatic());
    EXPECT_FALSE(S.AutomaticMaximum());
    // Setting a value it already has returns false.
    EXPECT_FALSE(S.SetAutomatic(true, true));
}

TEST(AxisScale, RecalcTakesTheAutomaticLimitsWhereAsked)
{
    TAxisScale S;
    S.SetAutomatic(false, false);
    S.SetMaximum(50, false);
    S.SetMinimum(10, false);
    S.SetAutomaticMaximum(true);
    // Only the automatic end follows the data: the maximum takes 99, and the fixed minimum stays
    // 10 despite -3, so the range is 89.
    S.RecalcMinMax(-3, 99);
    EXPECT_EQ(S.Minimum(), 10);
    EXPECT_EQ(S.Maximum(), 99);
    EXPECT_EQ(S.ScaleRange(), 89);
}

TEST(AxisScale, NextLabelStepRunsOneTwoFive)
{
    // Each step moves to the next of 1, 2 and 5 times a power of ten above it: 1.5 to 2, 3 to 5,
    // 9.9 to 10 and 700 to 1000. Infinity stays infinite.
    const std::pair<double, double> Cases[] = {
        {1, 2},   {1.5, 2},  {2, 5},     {3, 5},      {5, 10},      {9.9, 10},   {10, 20},
        {20, 50}, {50, 100}, {0.1, 0.2}, {0.05, 0.1}, {2e-3, 5e-3}, {700, 1000}, {Inf, Inf},
    };
    for (const auto& [Step, Next] : Cases)
        EXPECT_DOUBLE_EQ(TAxisScale::NextLabelStep(Step), Next) << Step;
    // Zero still gives a positive step.
    EXPECT_GT(TAxisScale::NextLabelStep(0), 0);
    // Far down, where a power of ten rounds back onto the step, it still grows.
    const double Tiny = std::numeric_limits<double>::denorm_min();
    for (double Step :
         {Tiny, 2 * Tiny, 7 * Tiny, 1e-320, 1e-310, std::numeric_limits<double>::min()})
        EXPECT_GT(TAxisScale::NextLabelStep(Step), Step) << Step;
}

TEST(AxisScale, LabelStepOfNumbers)
{
    struct Case {
        double Min, Max, Increment;
        int Fit;
        double Step;
    };
    // With no increment the step is the smallest 1-2-5 value at or above the range divided by the
    // labels that fit: 100 / 6 = 16.7 gives 20. An increment is kept while it is large enough, as
    // 3 is for 40 labels needing 2.5. Otherwise it grows by the same ladder, to 5 for 20 labels. A
    // denormal or 1e-300 increment climbs to 10 or 20, as no increment would.
    const Case Cases[] = {
        {0, 100, 0, 6, 20},
        {0, 100, 0, 10, 10},
        {0, 100, 0, 100, 1},
        {0, 100, 3, 20, 5},
        {0, 100, 3, 40, 3},
        {0, 0.5, 0, 5, 0.1},
        {0, 100, 0, 0, 1e-12},
        {0, 1e6, 0, 4, 500000},
        {-1e300, 1e300, 0, 8, 5e299},
        {0, 100, std::numeric_limits<double>::denorm_min(), 10, 10},
        {0, 1e-12, std::numeric_limits<double>::denorm_min(), 10, 1e-12},
        {0, 100, 1e-300, 6, 20},
    };
    for (const Case& C : Cases) {
        TAxisScale S;
        S.SetIncrement(C.Increment);
        S.SetWorkingScale(C.Min, C.Max);
        EXPECT_DOUBLE_EQ(S.LabelStep(C.Fit, false), C.Step) << C.Max << " " << C.Fit;
    }
}

TEST(AxisScale, LabelStepOfDateTimes)
{
    struct Case {
        double Range, Increment;
        int Fit;
        double Step;
    };
    // 10 days in 4 labels need 2.5 and take 3 days; 800 days in 1 label take two years, 730. A
    // weekly increment of 7 holds for 20 labels, needing 3, but grows to 15 for 5 labels, needing
    // 12. One day over 24 labels gives an hour, and no labels at all give a millisecond,
    // 1/86400000 of a day.
    const Case Cases[] = {
        {10, 0, 4, 3},
        {800, 0, 1, 730},
        {60, 7, 20, 7},
        {60, 7, 5, 15},
        {365, 0, 12, 30},
        {1, 0, 24, 1.0 / 24},
        {10, 0, 0, 1.0 / 86400000},
    };
    for (const Case& C : Cases) {
        TAxisScale S;
        S.SetIncrement(C.Increment);
        S.SetWorkingScale(40000, 40000 + C.Range);
        EXPECT_NEAR(S.LabelStep(C.Fit, true), C.Step, 1e-9) << C.Range << " " << C.Fit;
    }
}

TEST(AxisScale, LabelStepKeepsLabelsOfTheirSizeApart)
{
    struct Case {
        bool DateTime;
        double Range, Increment;
        int Pixels, Fit, LabelSize;
        double Step;
    };
    const Case Cases[] = {
        // Weekly labels of 54 pixels over 60 days in 219: 3.7 fit, counted as 4, so half
        // months (as short as 14 days, 51 pixels) would touch; months do not.
        {true, 60, 7, 219, 4, 54, 30},
        {true, 60, 7, 219, 4, 0, 15},
        {true, 60, 7, 219, 4, 50, 15},
        {true, 60, 7, 500, 9, 54, 7},
        // A month is as short as 28 days, a year is never shorter than 365.
        {true, 365, 30, 219, 12, 18, 60},
        {true, 3650, 365, 200, 10, 21, 730},
        {true, 3650, 365, 200, 10, 20, 365},
        // 1.5 labels of 60 pixels in 100 counted as 2: 50 apart would overlap.
        {false, 100, 0, 100, 2, 60, 100},
        {false, 100, 0, 100, 2, 50, 50},
        {false, 100, 0, 0, 2, 60, 50},
    };
    for (const Case& C : Cases) {
        TAxisScale S;
        S.SetIncrement(C.Increment);
        S.SetWorkingScale(40000, 40000 + C.Range);
        // A label size of 0 leaves the step to Fit alone, 15 for 60 days in 4. So does a scale
        // with no pixel extent, as in the last case: 100 / 2 = 50.
        S.SetPixelExtent(0, C.Pixels);
        EXPECT_NEAR(S.LabelStep(C.Fit, C.DateTime, C.LabelSize), C.Step, 1e-9)
            << C.Range << " " << C.Pixels << " " << C.LabelSize;
    }
}

TEST(AxisScale, AnInfiniteOrNanRangeEndsTheStepSearch)
{
    // A range reaching infinity or NaN still yields a positive step.
    for (double Max : {Inf, Nan}) {
        TAxisScale S;
        S.SetWorkingScale(0, Max);
        EXPECT_GT(S.LabelStep(5, false), 0);
        EXPECT_GT(S.LabelStep(5, true), 0);
    }
    TAxisScale S;
    S.SetWorkingScale(-Inf, Inf);
    EXPECT_GT(S.LabelStep(3, false), 0);
}

TEST(AxisScale, LabelsThatFit)
{
    TAxisScale S;
    S.SetPixelExtent(0, 300);
    // A label of no size still counts as one.
    EXPECT_EQ(S.LabelsThatFit(0, 10), 1);
    // The count is rounded to the nearest after adding the gap of the given percent: 5.45 gives 5
    // and 3.75 gives 4.
    EXPECT_EQ(S.LabelsThatFit(50, 0), 6);
    EXPECT_EQ(S.LabelsThatFit(50, 10), 5);  // 300 / 55 = 5.45
    EXPECT_EQ(S.LabelsThatFit(40, 100), 4); // 300 / 80 = 3.75
    // Labels of 11 pixels keep 2 clear, not the 1 of 10 percent: 300 / 13 = 23.1.
    EXPECT_EQ(S.LabelsThatFit(11, 10), 23);
    EXPECT_EQ(TAxisScale::LabelGap(11, 10), 2);
    EXPECT_EQ(TAxisScale::LabelGap(50, 10), 5);
    EXPECT_EQ(TAxisScale::LabelGap(11, 0), 0);
}

TEST(AxisScale, PixelExtentFromTheChartRectangle)
{
    // The rectangle is 320 wide from 40 and 240 high from 20.
    const TRect R{40, 20, 360, 260};
    TAxisScale S;
    S.SetHorizontal(true);
    S.SetStartPosition(25);
    S.ComputePixelExtent(R, 0);
    // A start position of 25 percent moves the start a quarter in: 40 + 80 = 120. The centre is
    // midway from there to 360.
    EXPECT_EQ(S.StartPixel(), 120);
    EXPECT_EQ(S.EndPixel(), 360);
    EXPECT_EQ(S.CentrePixel(), 240);
    S.SetHorizontal(false);
    S.SetEndPosition(50);
    S.ComputePixelExtent(R, 0);
    // Vertically the positions count from the top: 20 + 60 = 80, and with the end at 50 percent,
    // 20 + 120 = 140.
    EXPECT_EQ(S.StartPixel(), 80);
    EXPECT_EQ(S.EndPixel(), 140);
}

TEST(AxisScale, WidenScaleForMarginsTakesTheValuesAtTheOldEnds)
{
    const TRect R{0, 0, 200, 100};
    TAxisScale S;
    S.SetHorizontal(true);
    S.SetWorkingScale(0, 100);
    S.ComputePixelExtent(R, 0);
    S.WidenScaleForMargins(20, 20, R, 0);
    // Margins of 20 pixels leave 160 for the old 0..100, 0.625 units a pixel. Each end widens by
    // 12.5 while the extent stays 0..200.
    EXPECT_DOUBLE_EQ(S.ScaleMinimum(), -12.5);
    EXPECT_DOUBLE_EQ(S.ScaleMaximum(), 112.5);
    EXPECT_EQ(S.StartPixel(), 0);
    EXPECT_EQ(S.EndPixel(), 200);
    TAxisScale V;
    V.SetWorkingScale(0, 100);
    V.ComputePixelExtent(R, 0);
    V.WidenScaleForMargins(10, 0, R, 0);
    EXPECT_DOUBLE_EQ(V.ScaleMinimum(), 0);
    // On this vertical scale, 100 pixels high, the first margin of 10 widens only the maximum: 90
    // pixels carry 100 units, adding 100 / 90 * 10.
    EXPECT_DOUBLE_EQ(V.ScaleMaximum(), 100 + 100.0 / 90 * 10);
}

} // namespace AxisScaleTest
