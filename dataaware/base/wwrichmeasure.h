// dataaware/base/wwrichmeasure.h: a rich edit's measurements between twips (1,440 to the inch)
// and the text the user reads and types in inches ("''") or centimetres (" cm", 2.537 to the
// inch). The control's conversions and the paragraph, tab and ruler code share these.
#pragma once

#include "dataaware/base/wwrichedtypes.h"

#include <string>

// Text with its unit cut off (trailing blanks, apostrophes, c and m) as whole twips; raises
// EConvertError when what is left is no number (the empty text among them).
int RichParseMeasurement(const std::string& Text, TwwMeasurementUnits Units);
// Twips in Units, rounded to two decimals.
double RichTwipsToUnits(int Twips, TwwMeasurementUnits Units);
// Value followed by its unit.
std::string RichFormatMeasurement(double Value, TwwMeasurementUnits Units);
// Value rounded to the nearest 1/Step (the steps are counted in thousandths), then written as
// RichFormatMeasurement does. Step 0 is the control's own: 8 to the inch, 20 to the centimetre.
std::string RichFormatMeasurementRounded(int Step, double Value, TwwMeasurementUnits Units);
// The text of a measurement with its unit and surrounding blanks cut off.
std::string RichTrimMeasurement(const std::string& Text);

// The same conversions as the control's commands call them; an empty text parses as 0.
namespace wwrichmeasure {

int ParseMeasurement(const std::string& Text, TwwMeasurementUnits Units);
double TwipsToUnits(int Twips, TwwMeasurementUnits Units);
std::string FormatMeasurement(double Value, TwwMeasurementUnits Units);
std::string FormatMeasurementRounded(int Step, double Value, TwwMeasurementUnits Units);

} // namespace wwrichmeasure
