// platform/rtl/profile.h: the system profile's values that units read, drawn from the locale:
// section "intl", "iDate" (the order of the short date: "0" month first, "1" day first, "2"
// year first).
#pragma once

#include "platform/rtl/formatsettings.h"

#include <string>

// The value of Key in Section, or Default for a value the profile does not hold. Names compare
// without regard to case.
std::string GetProfileString(const std::string& Section, const std::string& Key,
                             const std::string& Default,
                             const TFormatSettings& Settings = FormatSettings);
// The value as a number, Default when it is absent or not one.
int GetProfileInt(const std::string& Section, const std::string& Key, int Default,
                  const TFormatSettings& Settings = FormatSettings);

// The order of a short date format's fields by its first day, month or year letter (quoted
// literal text skipped): 0 month first, 1 day first, 2 year first; 0 when it has none.
int ShortDateOrder(const std::string& ShortDateFormat);
