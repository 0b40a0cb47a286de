// dataaware/base/wwrichmeasure.h: lengths between the rich edit's twips and what the user reads,
// inches ("''") or centimetres (" cm"), with 2.537 centimetres to the inch.
#pragma once

#include "dataaware/base/wwrichedtypes.h"

#include <string>

namespace wwrichmeasure {

// Twips from a text such as "1.5''" or "2.537 cm" (the suffix may be missing); an empty text is
// 0. A text that is no number raises EConvertError.
int ParseMeasurement(const std::string& Text, TwwMeasurementUnits Units);
// Twips in Units, rounded to two decimals.
double TwipsToUnits(int Twips, TwwMeasurementUnits Units);
// Value with the suffix of Units.
std::string FormatMeasurement(double Value, TwwMeasurementUnits Units);
// Value on the nearest mark of a ruler with Step marks per unit (0: 8 to the inch, 20 to the
// centimetre), a mark reached from two thirds of a step below it.
std::string FormatMeasurementRounded(int Step, double Value, TwwMeasurementUnits Units);

} // namespace wwrichmeasure
