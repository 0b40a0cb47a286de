// platform/stdctrls/datetimeerror.h: EDateTimeError, what the date controls raise for a date
// outside their limits.
#pragma once

#include "platform/rtl/exceptions.h"

TW_DECLARE_EXCEPTION(EDateTimeError, Exception);
