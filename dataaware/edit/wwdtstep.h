// dataaware/edit/wwdtstep.h: the picker's part arithmetic without a window: Up, Down, Home and
// End on a part, the date steps with wrapping and limits, the minute interval, the checks of a
// typed part value, and the month, weekday and am/pm letters. It works on the value split into
// its parts and on the effective limits, and is tested and fuzzed alone.
#pragma once

#include "dataaware/edit/wwdtformat.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/formatsettings.h"

#include <string>

namespace wwdtstep {

// A value split into the parts the keys change.
struct TwwDTWorking {
    int Year = 1899, Month = 12, Day = 30, Hour = 0, Minute = 0, Second = 0, MSec = 0;
};
TwwDTWorking SplitWorking(TDateTime Value);
// The date of the parts (the day clamped to its month) with their time of day; false when the
// year is outside 1..9999 or the month outside 1..12.
bool JoinWorking(const TwwDTWorking& W, TDateTime& Value);

struct TwwDTStepContext {
    TDateTime MinDate = 0; // effective limits, compared as whole days
    TDateTime MaxDate = 0;
    int MinutesInterval = 1; // below 1 counts as 1
    bool RoundMinutes = false;
    int FirstDayOfWeek = 1; // 1 Sunday ... 7 Saturday
    int LastDayOfWeek = 7;
    bool HasAMarker = false;
};
// Whole days of Value within the limits.
bool WithinLimits(TDateTime Value, const TwwDTStepContext& C);

enum TwwDTStepKey { skUp, skDown, skHome, skEnd };

// What the key does to the current part (the token of Part wwdtformat::ReadFormatToken).
void StepPart(const std::string& Token, TwwDTStepKey Key, TwwDTWorking& W,
              const TwwDTStepContext& C);

// A date part (days, weekday names, months, years) moved by Delta.
TDateTime StepDatePart(const std::string& Token, TDateTime Value, int Delta, bool Wrapping,
                       const TwwDTStepContext& C);

// Whether a first digit already decides the part (a second could only make it too large).
bool DigitCompletesPart(const std::string& Token, int Digit, bool HasAMarker);

// Where day, month and year stand in the format, for the checks of typed values.
struct TwwDTFieldOrder {
    bool DayBeforeMonth = false;
    bool DayBeforeYear = false;
    bool MonthBeforeYear = false;
};

// Whether a typed value fits the part; a day or month may move the other parts so that it
// fits (a short month, 29 February in a year that is not leap). A yy value is expanded by
// Epoch before it is checked. MaxDateSet: MaxDate was set (not only effective).
bool IsPartValueValid(const std::string& Token, int Value, TwwDTWorking& W,
                      const TwwDTStepContext& C, const TwwDTFieldOrder& Order, int Epoch,
                      bool MaxDateSet);

// The hour a typed hour gives on a twelve-hour clock.
int ApplyHourToClock(int OldHour, int TypedHour, bool HasAMarker);

// The next leap year from Year on (a multiple of four, four more when that is not leap).
int NextLeapYear(int Year);

// The first code point of Text, upper-cased; 0 when there is none.
char32_t FirstLetter(const std::string& Text);

// The month a letter chooses, searched after the current one round the year; 0 for none. The
// first pass takes only months long enough for the current day.
int MonthForLetter(char32_t Letter, int Month, int Day, int Year,
                   const TFormatSettings& Settings = FormatSettings);
// The date a weekday letter chooses; Value itself when none fits.
TDateTime WeekdayForLetter(char32_t Letter, TDateTime Value, const TwwDTStepContext& C,
                           const TFormatSettings& Settings = FormatSettings);
// The hour after an am/pm letter on an am/pm part.
int HourForAmPmLetter(const std::string& Token, char32_t Letter, int Hour,
                      const TFormatSettings& Settings = FormatSettings);

} // namespace wwdtstep
