// app/statstables.cpp: the filter and the tables counted from the passing records.
#include "app/statstables.h"

#include "platform/rtl/datetime.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace {

const TFormatSettings& ClockSettings(const TStatsClock& Clock)
{
    return Clock.Settings != nullptr ? *Clock.Settings : FormatSettings;
}

// Date and time texts read by the locale; runs of equal texts are read once.
class TStampReadings {
public:
    explicit TStampReadings(const TStatsClock& Clock)
        : FClock(Clock), FSettings(ClockSettings(Clock))
    {
    }

    // The day of a date text; now when it cannot be read.
    TDateTime Day(const std::string& Text)
    {
        if (!FHasDay || Text != FDayText) {
            FDayText = Text;
            FHasDay = true;
            FDayRead = TryStrToDate(Text, FDay, FSettings);
            if (!FDayRead)
                FDay = FClock.Now;
        }
        return FDay;
    }

    // The half-hour slot of a time text; that of now when it cannot be read.
    int Slot(const std::string& Text)
    {
        if (!FHasSlot || Text != FSlotText) {
            FSlotText = Text;
            FHasSlot = true;
            TDateTime Value = 0;
            if (!TryStrToTime(Text, Value, FSettings))
                Value = FClock.Now;
            Word Hour = 0, Min = 0, Sec = 0, MSec = 0;
            DecodeTime(Value, Hour, Min, Sec, MSec);
            FSlot = std::min(Hour * 2 + (Min > 29 ? 1 : 0), StatsSlots - 1);
        }
        return FSlot;
    }

    bool Passes(const TStatsFilter& Filter, const std::string& Mailbox, const std::string& Date)
    {
        return MailboxPasses(Filter, Mailbox) && InRange(Filter, Day(Date));
    }

    static bool MailboxPasses(const TStatsFilter& Filter, const std::string& Mailbox)
    {
        return !Filter.Mailbox || AnsiSameText(*Filter.Mailbox, Mailbox);
    }

    static bool InRange(const TStatsFilter& Filter, TDateTime Day)
    {
        return Day >= Filter.Range.Start && Day <= Filter.Range.End;
    }

    // The record of the chosen mailbox dated Date lies in the range; Unread counts the records
    // of the chosen mailbox whose date cannot be read, in the range (dated now) or not.
    bool Passes(const TStatsFilter& Filter, const std::string& Mailbox, const std::string& Date,
                TDateTime& DayOut, std::int64_t& Unread)
    {
        if (!MailboxPasses(Filter, Mailbox))
            return false;
        DayOut = Day(Date);
        if (!FDayRead)
            ++Unread;
        return InRange(Filter, DayOut);
    }

private:
    const TStatsClock& FClock;
    const TFormatSettings& FSettings;
    std::string FDayText;
    TDateTime FDay = 0;
    bool FDayRead = false;
    bool FHasDay = false;
    std::string FSlotText;
    int FSlot = 0;
    bool FHasSlot = false;
};

int StatsWeekdayIndex(TDateTime Day)
{
    return std::clamp(DayOfWeek(Day) - 1, 0, StatsWeekdays - 1);
}

// Consecutive records of one date text make one day; a day becomes a point of a series when
// its value for that series is above 0.
class TDayRuns {
public:
    void Add(const std::string& Date, TDateTime Day, std::int64_t Value)
    {
        if (!FOpen || Date != FDate) {
            Flush();
            FOpen = true;
            FDate = Date;
            FDay = Day;
            FCount = 0;
            FSum = 0;
        }
        ++FCount;
        FSum += Value;
    }

    // Ends the last day; Count goes to Counts, the sum of values to Sums (when given).
    void Flush()
    {
        if (!FOpen)
            return;
        FOpen = false;
        if (FCount > 0 && Counts != nullptr)
            Counts->push_back({FDay, FCount});
        if (FSum > 0 && Sums != nullptr)
            Sums->push_back({FDay, FSum});
    }

    std::vector<TStatsDayPoint>* Counts = nullptr;
    std::vector<TStatsDayPoint>* Sums = nullptr;

private:
    bool FOpen = false;
    std::string FDate;
    TDateTime FDay = 0;
    std::int64_t FCount = 0;
    std::int64_t FSum = 0;
};

// The ten most frequent non-empty texts, largest count first, equal counts by text from the
// back.
std::vector<TStatsTopEntry>
StatsTopTen(const std::unordered_map<std::string_view, std::int64_t>& Runs)
{
    std::vector<std::pair<std::string_view, std::int64_t>> All;
    All.reserve(Runs.size());
    for (const auto& [Text, Count] : Runs)
        if (!Text.empty())
            All.emplace_back(Text, Count);
    const auto Before = [](const auto& A, const auto& B) {
        if (A.second != B.second)
            return A.second > B.second;
        return A.first > B.first;
    };
    const std::size_t Kept = std::min(StatsTopCount, All.size());
    std::partial_sort(All.begin(), All.begin() + static_cast<std::ptrdiff_t>(Kept), All.end(),
                      Before);
    std::vector<TStatsTopEntry> Top;
    for (std::size_t I = 0; I < Kept; ++I)
        Top.push_back({std::string(All[I].first), All[I].second});
    return Top;
}

} // namespace

bool StatsRecordPasses(const TStatsFilter& Filter, const std::string& Mailbox,
                       const std::string& DateText, const TStatsClock& Clock)
{
    TStampReadings Readings(Clock);
    return Readings.Passes(Filter, Mailbox, DateText);
}

TStatsTables CountStats(const TStatsLog& Log, const TStatsFilter& Filter, const TStatsClock& Clock)
{
    TStatsTables T;
    TStampReadings Readings(Clock);
    std::int64_t PieFound = 0;

    TDayRuns CheckDays;
    CheckDays.Counts = &T.DayChecks;
    CheckDays.Sums = &T.DayFound;
    for (std::size_t I = 0; I < Log.Checks.size(); ++I) {
        const TStatsCheck& Check = Log.Checks[I];
        TDateTime Day = 0;
        if (!Readings.Passes(Filter, Check.Mailbox, Check.Date, Day, T.UnreadDates))
            continue;
        T.CheckRows.push_back(I);
        const int Weekday = StatsWeekdayIndex(Day);
        const int Slot = Readings.Slot(Check.Time);
        T.Weekdays.Checks[Weekday] += 1;
        T.Weekdays.Found[Weekday] += Check.Count;
        T.Slots.Checks[Slot] += 1;
        T.Slots.Found[Slot] += Check.Count;
        CheckDays.Add(Check.Date, Day, Check.Count);
        if (!Check.Date.empty())
            PieFound += Check.Count;
    }
    CheckDays.Flush();

    TDayRuns DeletionDays;
    DeletionDays.Counts = &T.DayDeleted;
    std::unordered_map<std::string_view, std::int64_t> Senders;
    std::unordered_map<std::string_view, std::int64_t> Domains;
    for (std::size_t I = 0; I < Log.Deletions.size(); ++I) {
        const TStatsDeletion& Deletion = Log.Deletions[I];
        TDateTime Day = 0;
        if (!Readings.Passes(Filter, Deletion.Mailbox, Deletion.Date, Day, T.UnreadDates))
            continue;
        T.DeletionRows.push_back(I);
        T.Weekdays.Deleted[StatsWeekdayIndex(Day)] += 1;
        T.Slots.Deleted[Readings.Slot(Deletion.Time)] += 1;
        DeletionDays.Add(Deletion.Date, Day, 0);
        ++Senders[Deletion.Sender];
        ++Domains[Deletion.Domain];
        if (!Deletion.Date.empty())
            ++T.PieDeleted;
    }
    DeletionDays.Flush();

    T.TopSenders = StatsTopTen(Senders);
    T.TopDomains = StatsTopTen(Domains);
    T.PieNormal = std::max<std::int64_t>(0, PieFound - T.PieDeleted);
    return T;
}

std::array<std::string, 5> StatsHitsRow(const TStatsCheck& Check)
{
    return {Check.Date, Check.Time, Check.Server, Check.Mailbox, Check.CountText};
}

std::array<std::string, 7> StatsDeletionRow(const TStatsDeletion& Deletion)
{
    return {Deletion.Date, Deletion.Time,   Deletion.Server, Deletion.Mailbox,
            Deletion.Size, Deletion.Sender, Deletion.Domain};
}

std::string StatsSlotLabel(int Slot, const TFormatSettings& Settings)
{
    const Word Hour = static_cast<Word>(Slot / 2);
    const Word Min = static_cast<Word>(Slot % 2 * 30);
    return FormatDateTime("t", EncodeTime(Hour, Min, 0, 0), Settings);
}

std::string StatsUnreadDatesText(std::int64_t Count)
{
    if (Count <= 0)
        return {};
    if (Count == 1)
        return "1 line with an unreadable date";
    return std::to_string(Count) + " lines with unreadable dates";
}
