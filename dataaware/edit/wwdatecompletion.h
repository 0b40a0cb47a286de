// dataaware/edit/wwdatecompletion.h: the space-bar completion of dates and times: each blank
// typed at the end of a date or time text appends the next part from the date and time now (or
// the separator that must come first), by the locale's formats.
#pragma once

#include "platform/rtl/datetime.h"
#include "platform/rtl/formatsettings.h"

#include <string>

enum TwwDateCompletionKind { dckDate, dckTime, dckDateTime };

// The text after one blank. WholeSelected: the whole text was selected (it is replaced).
// The part under the caret is found by the global FormatSettings; Settings gives the rest.
// TimeFormat (empty: Settings.LongTimeFormat) says what follows the minutes: seconds after the
// time separator, or an AM/PM marker after a blank. A blank after digits typed into the hour or
// the minutes completes that part and puts down the next one's separator.
std::string CompleteDateText(const std::string& Text, bool WholeSelected,
                             TwwDateCompletionKind Kind, TDateTime Now,
                             const TFormatSettings& Settings = FormatSettings,
                             const std::string& TimeFormat = {});
