// The activity log as the statistics read it back, from any bytes: short and cut lines,
// missing quotes and blanks, a deletion block cut off at the end, NUL bytes, long lines. Nothing
// may crash, no field may keep a TAB, and the tables must agree with the rows they count.
#include "app/statslog.h"
#include "app/statstables.h"
#include "fuzz/fuzzinput.h"
#include "platform/rtl/datetime.h"

#include <cstdint>
#include <numeric>

namespace {

bool TabFree(const std::string& Text)
{
    return Text.find('\t') == std::string::npos;
}

// The int64 zero as the starting value makes std::accumulate add in 64 bits, whatever the element
// type.
template <typename TArray>
std::int64_t Sum(const TArray& Values)
{
    return std::accumulate(Values.begin(), Values.end(), std::int64_t{0});
}

// Also requires every day point to be positive, so a day list only holds days on which something
// was counted.
std::int64_t Sum(const std::vector<TStatsDayPoint>& Points)
{
    std::int64_t Total = 0;
    for (const TStatsDayPoint& P : Points) {
        Check(P.Value > 0);
        Total += P.Value;
    }
    return Total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const TStatsLog Log = ReadStatsLog(InputText(Data, Size));
    std::int64_t Found = 0;
    for (const TStatsCheck& C : Log.Checks) {
        // Each count must lie within 0 to 999999999.
        Check(C.Count >= 0 && C.Count <= 999999999);
        Check(TabFree(C.Mailbox) && TabFree(C.Server) && TabFree(C.Date) && TabFree(C.Time));
        // Adds up every check in the log, before any filter, which bounds the filtered Found
        // totals below.
        Found += C.Count;
    }
    for (const TStatsDeletion& D : Log.Deletions)
        Check(TabFree(D.Mailbox) && TabFree(D.Sender) && TabFree(D.Domain) &&
              D.Domain.find(' ') == std::string::npos);

    static const TFormatSettings US = TFormatSettings::EnglishUS();
    // A fixed time at midday, so the range and the tables do not depend on the clock.
    const TDateTime Now = EncodeDate(2025, 4, 1) + 0.5;
    TStatsFilter Filter;
    Filter.Range = StatsInitialRange(Now);
    const TStatsTables T = CountStats(Log, Filter, TStatsClock{&US, Now});
    const auto Checks = static_cast<std::int64_t>(T.CheckRows.size());
    const auto Deleted = static_cast<std::int64_t>(T.DeletionRows.size());
    // The weekday and slot tables must each share out every counted row, with no row lost or
    // counted twice.
    Check(Sum(T.Weekdays.Checks) == Checks && Sum(T.Slots.Checks) == Checks);
    Check(Sum(T.Weekdays.Deleted) == Deleted && Sum(T.Slots.Deleted) == Deleted);
    Check(Sum(T.Weekdays.Found) == Sum(T.Slots.Found) && Sum(T.Slots.Found) <= Found);
    Check(Sum(T.DayChecks) == Checks && Sum(T.DayDeleted) == Deleted);
    Check(Sum(T.DayFound) == Sum(T.Weekdays.Found));
    Check(T.PieNormal >= 0 && T.PieDeleted <= Deleted);
    // Ties on count are ordered by text descending; an equal count with equal text fails, so no
    // entry repeats.
    for (const auto* Top : {&T.TopSenders, &T.TopDomains}) {
        Check(Top->size() <= StatsTopCount);
        for (std::size_t I = 0; I < Top->size(); ++I) {
            Check(!(*Top)[I].Text.empty() && (*Top)[I].Count > 0);
            if (I > 0)
                Check((*Top)[I - 1].Count > (*Top)[I].Count ||
                      ((*Top)[I - 1].Count == (*Top)[I].Count &&
                       (*Top)[I - 1].Text > (*Top)[I].Text));
        }
    }
    // Filtering to one mailbox, here the last one, can only leave as many rows or fewer.
    if (!Log.Mailboxes.empty()) {
        Filter.Mailbox = Log.Mailboxes.back();
        const TStatsTables One = CountStats(Log, Filter, TStatsClock{&US, Now});
        Check(One.CheckRows.size() <= T.CheckRows.size());
    }
    return 0;
}
