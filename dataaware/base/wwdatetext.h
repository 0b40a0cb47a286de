// dataaware/base/wwdatetext.h: lenient reading of typed date and time text by the locale
// (FormatSettings): one- or two-digit parts, a missing year, two-digit years around a century
// pivot, three-letter month names; and which part of a date or time text the caret stands in.
#pragma once

#include "platform/rtl/datetime.h"

#include <string>

namespace wwdatetext {

constexpr int DefaultPivotYear = 1950;

// Date orders taken from the short date format.
enum TwwDateOrder { doMDY, doDMY, doYMD };
TwwDateOrder DateOrderOf(const std::string& ShortDateFormat);

// Part codes of the caret routines.
enum : int { dpDay, dpMonth, dpYear, dpHour, dpMinute, dpSecond, dpAmPm };

// A date at Position (1-based); Position then stands after it and the blanks behind it.
bool ReadLenientDate(const std::string& Text, int& Position, TDateTime& Date, int PivotYear);
// A time (fraction of a day) at Position.
bool ReadLenientTime(const std::string& Text, int& Position, TDateTime& Time);
// A date at the start (pivot 1950, or the one given); the rest of the text is not looked at.
bool ScanDateFromStart(const std::string& Text, TDateTime& Date);
bool ScanDateWithPivot(const std::string& Text, TDateTime& Date, int PivotYear);

// The whole text (blanks aside) is a date, a time, or a date followed by a time.
bool IsDateText(const std::string& Text);
bool IsTimeText(const std::string& Text);
bool IsDateTimeText(const std::string& Text);
// The value, or 0.
TDateTime DateTimeTextToValue(const std::string& Text);
TDateTime DateTextToValue(const std::string& Text);
TDateTime TimeTextToValue(const std::string& Text);

// The part (dp...) of Text the 0-based Caret stands in.
int DateTimePartAtCaret(int Caret, const std::string& Text, bool TimeOnly);
int TimePartAtCaret(int Caret, const std::string& Text);

} // namespace wwdatetext
