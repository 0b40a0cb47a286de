// dataaware/dialogs/wwrulerscale.h: the arithmetic of the ruler over a rich edit: its scale in
// inches (8 divisions) or centimetres (4), the numbers and ticks it draws, the conversions
// between screen pixels, printer pixels and twips, and where dropped markers come to rest.
#pragma once

#include "dataaware/base/wwrichedtypes.h"

#include <vector>

class TwwRulerScale {
public:
    TwwRulerScale(TwwMeasurementUnits Units, int ScreenPixelsPerInch)
        : FUnits(Units), FPixelsPerInch(ScreenPixelsPerInch)
    {
    }

    TwwMeasurementUnits Units() const { return FUnits; }
    int Divisions() const { return FUnits == muCentimeters ? 4 : 8; }
    double PixelsPerUnit() const;
    // X pixels as units, cut down to a whole division.
    double PixelsToUnits(int X) const;
    // Units back to whole pixels, rounded up so that the pixel reads as the same division.
    int UnitsToPixels(double Units) const;
    int PixelsToTwips(int Pixels) const;
    int TwipsToPixels(int Twips) const;

private:
    TwwMeasurementUnits FUnits;
    int FPixelsPerInch;
};

// Printer pixels at Dpi as twips.
int PrinterPixelsToTwips(int Pixels, int Dpi);

// A number of the scale (its x is its middle) and a tick (from Top to Bottom, drawn down).
struct TwwRulerNumber {
    int Value;
    double Middle;
};
struct TwwRulerTick {
    int X;
    int Top;
    int Bottom;
};
struct TwwRulerMarks {
    std::vector<TwwRulerNumber> Numbers;
    std::vector<TwwRulerTick> Ticks;
};
// The marks of a scale Length units long drawn in the rectangle (Left, Top, -, Bottom): every
// whole unit but the first numbered, the divisions between ticked, the middle one longer.
TwwRulerMarks RulerMarks(const TwwRulerScale& Scale, double Length, int Left, int Top, int Bottom);

// Markers' left edges in the ruler, for one marker's drop.
struct TwwMarkerLefts {
    int LeftIndent;
    int RightIndent;
    int FirstLine;
};
enum class TwwRulerMarker { LeftIndent, RightIndent, FirstLine };
// The markers share their limits (Min, Max) and half width. The dropped marker comes to rest on
// a division (counted from Min) and keeps 48 pixels from the other side's marker; the others
// stay where they are.
TwwMarkerLefts SettleMarkers(const TwwRulerScale& Scale, TwwMarkerLefts Lefts,
                             TwwRulerMarker Dropped, int Min, int Max);
// The pixels two markers keep between them.
constexpr int RulerMarkerGap = 48;
