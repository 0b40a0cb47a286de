// app/statsrange.h: the date range the statistics count in, and its three ways of choosing it
// (between two dates, the previous months, the previous days).
#pragma once

#include "platform/rtl/formatsettings.h"
#include "platform/rtl/types.h"

#include <string>

// Start and end included; a record's date is its day at midnight.
struct TStatsRange {
    TDateTime Start = 0;
    TDateTime End = 0;
};

// What a new chart window counts in: 1 January 1998 to NowValue.
TStatsRange StatsInitialRange(TDateTime NowValue);
// Today (the date of NowValue) and the same day Months months before, the day lowered until
// that month has it (31 March, one month: the last day of February).
TStatsRange StatsMonthsRange(TDateTime NowValue, int Months);
// Today and today minus Days.
TStatsRange StatsDaysRange(TDateTime NowValue, int Days);
// Start and End as given.
TStatsRange StatsBetweenRange(TDateTime Start, TDateTime End);
// The end kept when the start is changed: moved to Start when it would lie before it.
TDateTime StatsEndAfterStart(TDateTime Start, TDateTime End);

// The chart window's title: "<mailbox choice> from <start> thru <end>", short dates.
std::string StatsTitle(const std::string& MailboxText, const TStatsRange& Range,
                       const TFormatSettings& Settings);
