// chart/tools/periodtext.h: a function's period as the period page reads and shows it: the
// number typed, and the short text beside the Change button.
#pragma once

#include <string>

// The typed number; raises EConvertError "'%s' is not a valid floating point value" when the
// text is not one (an empty text included).
double ReadPeriodText(const std::string& Text);
// The text beside the Change button: empty for an empty edit, else the period as the increment
// texts show it (step names for date-time periods). Raises as ReadPeriodText.
std::string PeriodLabelText(const std::string& Text, bool IsDateTime);
