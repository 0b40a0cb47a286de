// platform/db/datetext.h: a quoted text compared with a DATE, TIME or TIMESTAMP column, read as
// the filter texts and queries write them: a date in the locale's short-date order (day, month
// and year as ShortDateFormat orders them) with "/" between the parts, a four-digit first part
// being the year ("2001/2/3"); a time after a blank (h:mm[:ss[.zzz]], with AM or PM); or ISO
// 8601 ("2001-02-03", "2001-02-03T04:05:06", "04:05:06").
#pragma once

#include "platform/db/fieldtypes.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/types.h"

#include <string>

// Type is ftDate (a date alone), ftTime (a time alone) or ftDateTime (a date, a time after it
// optional). False for a text that is none.
bool TryDateTextToDateTime(const std::string& Text, TFieldType Type, TDateTime& Value,
                           const TFormatSettings& Settings = FormatSettings);
// The same; raises EDBEngineError DBIERR_INVALIDPARAM "'<text>' is not a valid date" (time,
// date and time) for a text that is none.
TDateTime DateTextToDateTime(const std::string& Text, TFieldType Type,
                             const TFormatSettings& Settings = FormatSettings);
