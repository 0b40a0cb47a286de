// controls/decor/esutil.h: the label library's exception and text table (colour names, date
// entry messages) and its small date, colour and integer routines.
#pragma once

#include "controls/decor/essrmgr.h"
#include "platform/gfx/color.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/types.h"

TW_DECLARE_EXCEPTION(EEssentialsError, Exception);

// The library texts of ESSENTIALS_STRINGS_ENGLISH: 0-15 the basic colours' names, 30 "No label
// is attached", 31-39 the date entry messages. Open for the program's whole run.
TEsStringResource& EsLibraryStrings();

namespace esutil {

// Raises EEssentialsError (Invalid year "99") for a year below 100; 0 for month 0 or above 12.
int DaysInMonth(int Year, int Month);
// Divisible by 4 and not by 4000, and not by 100 unless by 400.
bool IsLeapYear(int Year);
// Today's year rounded down to a multiple of 100.
int CurrentCentury();
void SplitRGB(TColor Color, Byte& Red, Byte& Green, Byte& Blue);
int MaxInteger(int A, int B);
int MinInteger(int A, int B);

} // namespace esutil
