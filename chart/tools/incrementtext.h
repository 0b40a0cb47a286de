// chart/tools/incrementtext.h: an axis increment or a period as the short text shown beside the
// editors' Change buttons, and the free date-time text the increment dialog reads back.
#pragma once

#include "chart/core/teedatetimestep.h"

#include <string>

// The names of the date-time steps, in the order of DateTimeStep.
extern const char* const DateTimeStepNames[DateTimeStepCount];

// A date-time increment as whole days and a time of day: one second's time for 0 or below, the
// time alone below a day, else the days, then a blank and the time when a fraction remains.
std::string DateTimeIncrementText(double Increment);

// The label text: a number in Format; for date-time values the step's name when UseStepNames is
// on and a step matches, else DateTimeIncrementText.
std::string IncrementText(bool IsDateTime, bool UseStepNames, const std::string& Format,
                          double Increment);

// Reads a free date-time increment: days, a blank and a time; or a number; or a time alone
// (also one with a blank before its "AM" or "PM", so that every shown text reads back).
// Raises EConvertError with the reason when the text is none of them.
double ParseDateTimeIncrement(const std::string& Text);
