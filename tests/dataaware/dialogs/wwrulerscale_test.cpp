// The ruler's arithmetic: divisions, pixels to units cut to a division, the marks of a scale in
// inches and centimetres, and where a dropped marker settles.
#include "dataaware/dialogs/wwrulerscale.h"

#include <gtest/gtest.h>

namespace WwRulerScaleTest {

// At 96 pixels per inch an inch division is 12 pixels (an eighth), so 11 pixels read 0, 12 read
// 0.125, and 107 read 1. In centimetres the division is a quarter: 9 read 0 and 10 read 0.25.
TEST(WwRulerScale, PixelsReadAsWholeDivisions)
{
    struct TCase {
        TwwMeasurementUnits Units;
        int Pixels;
        double Units_;
    };
    const TCase Cases[] = {
        {muInches, 0, 0},      {muInches, 11, 0},         {muInches, 12, 0.125},
        {muInches, 96, 1},     {muInches, 107, 1},        {muInches, 150, 1.5},
        {muCentimeters, 9, 0}, {muCentimeters, 10, 0.25}, {muCentimeters, 38, 1},
    };
    for (const TCase& Case : Cases) {
        // Each case builds its own scale at 96 pixels per inch.
        const TwwRulerScale Scale(Case.Units, 96);
        EXPECT_DOUBLE_EQ(Scale.PixelsToUnits(Case.Pixels), Case.Units_) << Case.Pixels;
        // Back to pixels, the same division again.
        EXPECT_DOUBLE_EQ(Scale.PixelsToUnits(Scale.UnitsToPixels(Case.Units_)), Case.Units_);
    }
}

TEST(WwRulerScale, TwipsAndPixels)
{
    const TwwRulerScale Scale(muInches, 96);
    // 1440 / 96 = 15 twips per pixel; a negative count scales the same way, -12 × 15 = -180, and
    // 720 twips come back as 48 pixels.
    EXPECT_EQ(Scale.PixelsToTwips(96), 1440);
    EXPECT_EQ(Scale.PixelsToTwips(-12), -180);
    EXPECT_EQ(Scale.TwipsToPixels(720), 48);
    // 5100 printer pixels at 600 per inch are 8.5 inches: 8.5 × 1440 = 12240 twips. A resolution
    // of 0 gives 0.
    EXPECT_EQ(PrinterPixelsToTwips(5100, 600), 12240);
    EXPECT_EQ(PrinterPixelsToTwips(100, 0), 0);
}

TEST(WwRulerScale, InchesNumberEachInchWithSevenTicksBetween)
{
    // A window 600 wide: the rich edit 592, the line (592 - 12) / 96 inches.
    const TwwRulerScale Scale(muInches, 96);
    // The line is 580 / 96 inches long, a little over 6, so the numbers run from 1 to 6. Number n
    // stands centred at 6 + 96 × n.
    const TwwRulerMarks Marks = RulerMarks(Scale, 580.0 / 96, 6, 4, 21);
    ASSERT_EQ(Marks.Numbers.size(), 6u);
    for (int I = 0; I < 6; ++I) {
        EXPECT_EQ(Marks.Numbers[I].Value, I + 1);
        EXPECT_DOUBLE_EQ(Marks.Numbers[I].Middle, 6 + 96.0 * (I + 1));
    }
    // Seven between 0 and 1, the fourth longer.
    for (int J = 0; J < 7; ++J) {
        // Eighth ticks every 12 pixels from the drawing's start at 6.
        EXPECT_EQ(Marks.Ticks[J].X, 6 + 12 * (J + 1));
        // Ordinary ticks run from 12 to 14; the half-inch tick, the fourth, runs longer, from 11
        // to 16.
        EXPECT_EQ(Marks.Ticks[J].Top, J == 3 ? 11 : 12);
        EXPECT_EQ(Marks.Ticks[J].Bottom, J == 3 ? 16 : 14);
    }
    // Every tick below the line's end: 6 * 7 and the first past 6 inches.
    EXPECT_EQ(Marks.Ticks.size(), 42u);
}

TEST(WwRulerScale, CentimetresNumberEachCentimetreWithThreeTicksBetween)
{
    const TwwRulerScale Scale(muCentimeters, 96);
    // The same 580 pixels in centimetres, a little over 15, give 15 numbers.
    const double Length = 580.0 / Scale.PixelsPerUnit();
    const TwwRulerMarks Marks = RulerMarks(Scale, Length, 6, 4, 21);
    ASSERT_EQ(Marks.Numbers.size(), 15u);
    EXPECT_EQ(Marks.Numbers.back().Value, 15);
    ASSERT_GE(Marks.Ticks.size(), 3u);
    // Ticks mark the quarters of each centimetre; the middle one (the half) starts higher, at 11.
    EXPECT_EQ(Marks.Ticks[0].Top, 12);
    EXPECT_EQ(Marks.Ticks[1].Top, 11);
    EXPECT_EQ(Marks.Ticks[2].Top, 12);
    // The half-centimetre tick: 0.5 × 96 / 2.537, cut to whole pixels, after the start at 6.
    EXPECT_EQ(Marks.Ticks[1].X, 6 + static_cast<int>(0.5 * 96 / 2.537));
    for (const TwwRulerTick& Tick : Marks.Ticks)
        EXPECT_LT(Tick.X, 6 + 580);
}

// SettleMarkers puts the dropped marker on a division and keeps 48 pixels between the facing
// markers. A left at 51 settles to 49, a right that comes closer than 48 to a marker is pushed out
// to 48 past it, and a first line past the end lands 48 left of where the right indent reads.
TEST(WwRulerScale, ADroppedMarkerSettlesOnADivisionKeeping48Pixels)
{
    const TwwRulerScale Scale(muInches, 96);
    // Limits 1 .. 581 (drawing 6 .. 586, markers 11 wide).
    struct TCase {
        const char* Name;
        TwwMarkerLefts Lefts;
        TwwRulerMarker Dropped;
        TwwMarkerLefts Expected;
    };
    const TCase Cases[] = {
        {"left on a division", {1 + 50, 581, 1}, TwwRulerMarker::LeftIndent, {1 + 48, 581, 1}},
        {"left at the start", {1, 581, 1}, TwwRulerMarker::LeftIndent, {1, 581, 1}},
        {"left into right", {560, 400, 1}, TwwRulerMarker::LeftIndent, {397 - 48, 400, 1}},
        {"right into left",
         {1 + 300, 1 + 310, 1},
         TwwRulerMarker::RightIndent,
         {301, 1 + 300 + 48, 1}},
        {"right into first line",
         {1, 1 + 100, 1 + 96},
         TwwRulerMarker::RightIndent,
         {1, 1 + 96 + 48, 97}},
        {"first line into right",
         {1, 1 + 96, 1 + 90},
         TwwRulerMarker::FirstLine,
         {1, 97, 1 + 96 - 48}},
        {"first line past the end", {1, 581, 700}, TwwRulerMarker::FirstLine, {1, 581, 577 - 48}},
    };
    for (const TCase& Case : Cases) {
        // The limits 1 and 581 are those of a ruler on a 600 wide window.
        const TwwMarkerLefts Got = SettleMarkers(Scale, Case.Lefts, Case.Dropped, 1, 581);
        EXPECT_EQ(Got.LeftIndent, Case.Expected.LeftIndent) << Case.Name;
        EXPECT_EQ(Got.RightIndent, Case.Expected.RightIndent) << Case.Name;
        EXPECT_EQ(Got.FirstLine, Case.Expected.FirstLine) << Case.Name;
    }
}

} // namespace WwRulerScaleTest
