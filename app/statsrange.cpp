// app/statsrange.cpp: the statistics' date range.
#include "app/statsrange.h"

#include "platform/rtl/datetime.h"

#include <cmath>

namespace {

TDateTime RangeDayOf(TDateTime Value)
{
    return std::floor(Value);
}

} // namespace

TStatsRange StatsInitialRange(TDateTime NowValue)
{
    return {EncodeDate(1998, 1, 1), NowValue};
}

TStatsRange StatsMonthsRange(TDateTime NowValue, int Months)
{
    Word Year = 0, Month = 0, Day = 0;
    DecodeDate(NowValue, Year, Month, Day);
    // Months past the start of the year wrap back: March 2024 less 14 months gives M = -11, then M
    // = 1 and Y = 2023.
    int M = static_cast<int>(Month) - Months;
    int Y = static_cast<int>(Year);
    while (M < 1) {
        M += 12;
        --Y;
    }
    TDateTime Start = 0;
    // 31 May 2024 less 3 months: days 31 and 30 fail in February, and day 29 succeeds.
    while (Day > 1 && !TryEncodeDate(static_cast<Word>(Y), static_cast<Word>(M), Day, Start))
        --Day;
    // The loop never tries day 1, so that day is encoded here.
    if (Day == 1)
        Start = EncodeDate(static_cast<Word>(Y), static_cast<Word>(M), 1);
    // The end is today at midnight, whereas StatsInitialRange keeps the time of NowValue.
    return {Start, RangeDayOf(NowValue)};
}

TStatsRange StatsDaysRange(TDateTime NowValue, int Days)
{
    const TDateTime Today = RangeDayOf(NowValue);
    // Both ends are counted, so Days = 7 covers eight days.
    return {Today - Days, Today};
}

TStatsRange StatsBetweenRange(TDateTime Start, TDateTime End)
{
    return {Start, End};
}

TDateTime StatsEndAfterStart(TDateTime Start, TDateTime End)
{
    return Start > End ? Start : End;
}

std::string StatsTitle(const std::string& MailboxText, const TStatsRange& Range,
                       const TFormatSettings& Settings)
{
    return MailboxText + " from " + DateToStr(Range.Start, Settings) + " thru " +
           DateToStr(Range.End, Settings);
}
