/*
 * Pure arithmetic for the ruler: pixels per unit, snapping pixel offsets to divisions, pixel and
 * twip conversion at 1440 twips per inch, the numbers and ticks to draw, and the clamping of a
 * dropped marker. None of it touches a window, so each function depends only on its arguments.
 */
#include "dataaware/dialogs/wwrulerscale.h"

#include <algorithm>
#include <cmath>

double TwwRulerScale::PixelsPerUnit() const
{
    // In inches this is the screen's pixels per inch, for example 96.
    return FUnits == muCentimeters ? FPixelsPerInch / RichCentimetresPerInch
                                   : static_cast<double>(FPixelsPerInch);
}

double TwwRulerScale::PixelsToUnits(int X) const
{
    // In thousandths, as a whole number of divisions; a hair keeps 12 / 96 at one eighth.
    const double Value = X / PixelsPerUnit();
    // Truncates to thousandths, then removes the remainder of the step, which is 125 for inches
    // and 250 for centimetres. For example, 50 pixels at 96 ppi is 0.5208, which gives 520 and
    // then 500, so 0.5.
    const long long Thousandths = static_cast<long long>(std::floor(Value * 1000.0 + 1e-6));
    const long long Step = 1000 / Divisions();
    return static_cast<double>(Thousandths - Thousandths % Step) / 1000.0;
}

int TwwRulerScale::UnitsToPixels(double Units) const
{
    // Rounding up maps each division back to its first pixel; for example, 0.125 inch at 96 ppi
    // gives 12.
    return static_cast<int>(std::ceil(Units * PixelsPerUnit() - 1e-6));
}

int TwwRulerScale::PixelsToTwips(int Pixels) const
{
    // At 96 ppi each pixel is 15 twips.
    return static_cast<int>(std::lround(Pixels * 1440.0 / FPixelsPerInch));
}

int TwwRulerScale::TwipsToPixels(int Twips) const
{
    return static_cast<int>(std::lround(Twips * static_cast<double>(FPixelsPerInch) / 1440.0));
}

int PrinterPixelsToTwips(int Pixels, int Dpi)
{
    // A Dpi of zero or less gives 0. The product is taken in 64 bits and truncated; for example,
    // 5100 pixels at 600 dpi gives 12240.
    return Dpi > 0 ? static_cast<int>(static_cast<long long>(Pixels) * 1440 / Dpi) : 0;
}

TwwRulerMarks RulerMarks(const TwwRulerScale& Scale, double Length, int Left, int Top, int Bottom)
{
    TwwRulerMarks Marks;
    const double PerUnit = Scale.PixelsPerUnit();
    const int Divisions = Scale.Divisions();
    const int Last = static_cast<int>(std::trunc(Length)) + 1;
    // Both bounds hold, so the last whole unit drawn is below Length. For Length 6.5 in inches,
    // units 1 to 6 are numbered and the last ticks are 6.125 to 6.375, because 6.5 stops the loop.
    for (int I = 0; I <= Last && I < Length; ++I) {
        if (I > 0)
            Marks.Numbers.push_back({I, I * PerUnit + Left});
        for (int J = 1; J < Divisions; ++J) {
            const double Position = I + static_cast<double>(J) / Divisions;
            if (Position >= Length)
                break;
            const int X = static_cast<int>(std::trunc(Position * PerUnit)) + Left;
            // The middle division is 4 for inches and 2 for centimetres. It runs from Top + 7 to
            // Bottom - 5; the other ticks run from Top + 8 to Bottom - 7.
            if (J == Divisions / 2)
                Marks.Ticks.push_back({X, Top + 7, Bottom - 5});
            else
                Marks.Ticks.push_back({X, Top + 8, Bottom - 7});
        }
    }
    return Marks;
}

TwwMarkerLefts SettleMarkers(const TwwRulerScale& Scale, TwwMarkerLefts Lefts,
                             TwwRulerMarker Dropped, int Min, int Max)
{
    // Measured from the start of the drawing, so that a marker there reads as 0.
    auto Snapped = [&](int Left) {
        // A left edge before Min counts as 0, and the snapped result is capped at Max.
        const int Along = std::max(0, Left - Min);
        return std::min(Min + Scale.UnitsToPixels(Scale.PixelsToUnits(Along)), Max);
    };
    const int LeftValue = Snapped(Lefts.LeftIndent);
    const int RightValue = Snapped(Lefts.RightIndent);
    const int FirstValue = Snapped(Lefts.FirstLine);
    switch (Dropped) {
    case TwwRulerMarker::LeftIndent:
        // The dropped marker is compared with the others' snapped places, but only the dropped one
        // moves. For example, with the right marker at 300, a left marker dropped at 280 settles
        // at 252.
        Lefts.LeftIndent = std::min(LeftValue, RightValue - RulerMarkerGap);
        break;
    case TwwRulerMarker::RightIndent: {
        const int Widest = std::max(LeftValue, FirstValue);
        Lefts.RightIndent =
            RightValue - RulerMarkerGap < Widest ? Widest + RulerMarkerGap : RightValue;
        break;
    }
    case TwwRulerMarker::FirstLine:
        Lefts.FirstLine = std::min(FirstValue, RightValue - RulerMarkerGap);
        break;
    }
    return Lefts;
}
