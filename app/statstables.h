// app/statstables.h: the statistics counted from the log's records, with no window: the records
// that pass the mailbox and date filter (the grids' rows) and the tables the charts draw (per
// weekday, per half hour, per day, the top ten senders and domains, the pie).
#pragma once

#include "app/statslog.h"
#include "app/statsrange.h"

#include "platform/rtl/formatsettings.h"
#include "platform/rtl/types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TStatsFilter {
    std::optional<std::string> Mailbox; // none: "All mailboxes"; else compared ignoring case
    TStatsRange Range;
};

// How dates and times are read: the locale's short date and time, and the moment a text that
// cannot be read stands for.
struct TStatsClock {
    const TFormatSettings* Settings = nullptr; // the global FormatSettings when null
    TDateTime Now = 0;
};

constexpr int StatsWeekdays = 7; // Sunday first
constexpr int StatsSlots = 48;   // half hours from midnight
constexpr std::size_t StatsTopCount = 10;

// One value per weekday or per half-hour slot for each of the three series.
template <std::size_t N>
struct TStatsCounts {
    std::array<std::int64_t, N> Checks{};  // "E-mail Check": one per check record
    std::array<std::int64_t, N> Found{};   // "Number Found": the records' counts
    std::array<std::int64_t, N> Deleted{}; // "Number Deleted": one per deletion
};

struct TStatsDayPoint {
    TDateTime Day = 0;
    std::int64_t Value = 0;
};

struct TStatsTopEntry {
    std::string Text;
    std::int64_t Count = 0;
};

struct TStatsTables {
    // Indices into the log's Checks and Deletions that pass the filter, in log order: the rows
    // of the two grids.
    std::vector<std::size_t> CheckRows;
    std::vector<std::size_t> DeletionRows;

    TStatsCounts<StatsWeekdays> Weekdays;
    TStatsCounts<StatsSlots> Slots;

    // Records grouped by runs of equal date text in log order; a run becomes a point when its
    // value is above 0.
    std::vector<TStatsDayPoint> DayChecks;
    std::vector<TStatsDayPoint> DayFound;
    std::vector<TStatsDayPoint> DayDeleted;

    // At most ten, largest count first, equal counts by text from the back; no empty text.
    std::vector<TStatsTopEntry> TopSenders;
    std::vector<TStatsTopEntry> TopDomains;

    // "Normal E-mail" (found less deleted, never below 0) and "Spam Deleted", over the rows
    // whose date is not empty.
    std::int64_t PieNormal = 0;
    std::int64_t PieDeleted = 0;

    // Check records and deletion blocks of the chosen mailbox whose date cannot be read. Such a
    // record is dated now, so it shows only in a range that holds now; the window says how many
    // there are, so that none goes unseen.
    std::int64_t UnreadDates = 0;
};

// The record of Mailbox dated DateText passes Filter.
bool StatsRecordPasses(const TStatsFilter& Filter, const std::string& Mailbox,
                       const std::string& DateText, const TStatsClock& Clock);

TStatsTables CountStats(const TStatsLog& Log, const TStatsFilter& Filter, const TStatsClock& Clock);

// The grids' rows: "Date", "Time", "Server", "Mailbox", "# Mail" and "Date", "Time", "Server",
// "Mailbox", "Size", "Sender", "Domain".
std::array<std::string, 5> StatsHitsRow(const TStatsCheck& Check);
std::array<std::string, 7> StatsDeletionRow(const TStatsDeletion& Deletion);

// The window's note on the records whose date cannot be read; empty when there are none.
std::string StatsUnreadDatesText(std::int64_t Count);

// The label of half-hour slot Slot (0 to 47): its start as the locale's short time.
std::string StatsSlotLabel(int Slot, const TFormatSettings& Settings);
