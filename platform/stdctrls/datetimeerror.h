// platform/stdctrls/datetimeerror.h: what the date controls raise: ECommonCalendarError for a
// date outside a calendar's limits or limits that cross, EDateTimeError for the same in a date
// or time picker; and the two date formats the pickers show.
#pragma once

#include "platform/rtl/exceptions.h"

class ECommonCalendarError : public Exception {
public:
    using Exception::Exception;
};

TW_DECLARE_EXCEPTION(EDateTimeError, ECommonCalendarError);

enum TDTDateFormat { dfShort, dfLong };
