// platform/db/fieldvalues.h: dates and times as the engine keeps them, ISO 8601 text the SQLite
// shell reads and sorts: DATE "2001-02-03", TIME "04:05:06" and TIMESTAMP "2001-02-03 04:05:06",
// each with ".mmm" when the value has milliseconds.
#pragma once

#include "platform/db/fieldtypes.h"
#include "platform/rtl/types.h"

#include <string>
#include <string_view>

// The text of Value for a field of Type (ftDate, ftTime or ftDateTime).
std::string DateTimeToISOText(TDateTime Value, TFieldType Type);
// Reads such a text; a TIMESTAMP also takes 'T' between date and time and a date alone, a DATE a
// date alone, a TIME a time alone; seconds may be left out, and their fraction have any
// number of digits (counted to the nearest millisecond). False for anything else or a date that
// does not exist.
bool ISOTextToDateTime(std::string_view Text, TFieldType Type, TDateTime& Value);
