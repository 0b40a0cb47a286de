// chart/core/teedatetimestep.h: the steps a date-time axis counts in, from a millisecond to a
// year, and the calendar arithmetic that moves a date by one of them.
#pragma once

#include "platform/rtl/formatsettings.h"
#include "platform/rtl/types.h"

#include <string>

// The step indices; from dtHalfMonth on the steps follow the calendar.
enum TDateTimeStep {
    dtOneMillisecond,
    dtOneSecond,
    dtFiveSeconds,
    dtTenSeconds,
    dtFifteenSeconds,
    dtThirtySeconds,
    dtOneMinute,
    dtFiveMinutes,
    dtTenMinutes,
    dtFifteenMinutes,
    dtThirtyMinutes,
    dtOneHour,
    dtTwoHours,
    dtSixHours,
    dtTwelveHours,
    dtOneDay,
    dtTwoDays,
    dtThreeDays,
    dtOneWeek,
    dtHalfMonth,
    dtOneMonth,
    dtTwoMonths,
    dtThreeMonths,
    dtFourMonths,
    dtSixMonths,
    dtOneYear,
    dtNone // no step of the table
};

constexpr int DateTimeStepCount = dtNone;

// The size of each step in days.
extern const double DateTimeStep[DateTimeStepCount];

// The step whose size is within a millisecond of Step (the largest such), else dtNone.
int LocateDateTimeStep(double Step);
// The size following the largest one not above Step; a year for a step below a millisecond or
// of half a year and more.
double NextDateTimeStep(double Step);
// The short date format for steps above a day, else the short time format.
std::string PickDateTimeFormatForStep(double Step,
                                      const TFormatSettings& Settings = FormatSettings);
// Date at midnight, moved back to where a step of StepIndex starts: the 1st or the 15th for half
// months, the 1st for months, 1 January for a year. Dates up to 1 January 1900 stay as they are.
TDateTime TruncateDateToStep(int StepIndex, TDateTime Date);
// Moves Date one step forwards or backwards. Without Calendar by StepDays; with it the calendar
// steps land on midnight: half months on the 1st and the 15th, months on the 1st, a year on the
// same day (29 February on the 28th when the year has none).
void StepDateTime(bool Calendar, bool Forward, TDateTime& Date, int StepIndex, double StepDays);
