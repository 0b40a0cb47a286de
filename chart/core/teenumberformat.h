// chart/core/teenumberformat.h: number formats as the editors show them (in the locale's
// separators) and as charts store them ("," for thousands, "." for decimals).
#pragma once

#include "platform/rtl/formatsettings.h"

#include <string>

// Both separators are swapped in one pass, so a locale that uses "." for thousands and "," for
// decimals turns "#,##0.00" into "#.##0,00" and back.
std::string LocalizeNumberFormat(const std::string& Format,
                                 const TFormatSettings& Settings = FormatSettings);
std::string DelocalizeNumberFormat(const std::string& Format,
                                   const TFormatSettings& Settings = FormatSettings);
std::string IntegerToText(int Value);
