// The statistics counted from small logs written by the log's own writer, with the clock and
// the locale pinned: weekdays, half hours, day groups, the top ten, the pie, the filter and the
// date ranges.
#include "app/activitylog.h"
#include "app/statslog.h"
#include "app/statsrange.h"
#include "app/statstables.h"

#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "tests/support/locales.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// Day-month-year dates and 24-hour times without AM/PM, English names.
TFormatSettings TwentyFourHours()
{
    // The AM and PM strings are emptied so that written times such as "21:45" carry no suffix and
    // read back under the same settings.
    TFormatSettings S = TFormatSettings::EnglishUS();
    S.ShortDateFormat = "dd/MM/yyyy";
    S.ShortTimeFormat = "HH:mm";
    S.LongTimeFormat = "HH:mm:ss";
    S.TimeAMString = "";
    S.TimePMString = "";
    return S;
}

// Seconds are always zero, so every moment falls on a whole minute.
TDateTime At(Word Y, Word M, Word D, Word H = 0, Word N = 0)
{
    return EncodeDate(Y, M, D) + EncodeTime(H, N, 0, 0);
}

// Writes records as the program does, in a locale and at moments of the test's choosing.
class TLogWriter {
public:
    // The constructor swaps the test's settings into the global FormatSettings, so records are
    // formatted in that locale. The destructor restores the saved settings and clears the clock
    // pinned by Pin, so neither leaks into later tests.
    explicit TLogWriter(const TFormatSettings& Settings) : FSaved(FormatSettings)
    {
        FormatSettings = Settings;
    }
    ~TLogWriter()
    {
        FormatSettings = FSaved;
        SetNowSource({});
    }

    // The clock is pinned to When because the line writer stamps the current moment. Each method
    // returns the writer, so records chain in log order.
    TLogWriter& Check(TDateTime When, int Count, const std::string& Box = "alice")
    {
        Pin(When);
        FText += MailCheckLine(Count, Box, "pop." + Box + ".example") + "\r\n";
        return *this;
    }
    TLogWriter& Deletion(TDateTime When, const std::string& Address,
                         const std::string& Name = "Some Name", const std::string& Box = "alice")
    {
        Pin(When);
        // One deletion is written as a block of several lines, each ended by CRLF like single
        // records.
        for (const std::string& Line : DeleteSpamLines("pop." + Box + ".example", Box, "Offer",
                                                       Address, Name, "1234", "1/1/2025"))
            FText += Line + "\r\n";
        return *this;
    }
    TLogWriter& Raw(const std::string& Line)
    {
        FText += Line + "\r\n";
        return *this;
    }
    // The text is parsed afresh on each call, so one writer can be counted several times with
    // different filters.
    TStatsLog Log() const { return ReadStatsLog(FText); }

private:
    static void Pin(TDateTime When)
    {
        SetNowSource([When] { return When; });
    }

    TFormatSettings FSaved;
    std::string FText;
};

struct TCounted {
    TStatsLog Log;
    TStatsTables Tables;
};

// Without a range, the filter takes the initial one, from 1 January 1998 up to Now, which holds
// every record these tests write.
TCounted Count(const TLogWriter& Writer, TDateTime Now, const TFormatSettings& Settings,
               std::optional<std::string> Mailbox = {}, std::optional<TStatsRange> Range = {})
{
    TCounted C;
    C.Log = Writer.Log();
    TStatsFilter Filter;
    Filter.Mailbox = std::move(Mailbox);
    Filter.Range = Range ? *Range : StatsInitialRange(Now);
    C.Tables = CountStats(C.Log, Filter, TStatsClock{&Settings, Now});
    return C;
}

const TFormatSettings& US = TestSupport::US;
// 6 January 2025 is a Monday, which is weekday index 1 in the tables. Tuesday is index 2 and
// Wednesday index 3.
const TDateTime Monday = EncodeDate(2025, 1, 6);
const TDateTime Tuesday = EncodeDate(2025, 1, 7);
const TDateTime Later = At(2025, 1, 8, 10, 0); // a Wednesday

TEST(StatsTables, OneCheckRecord)
{
    TLogWriter W(US);
    W.Check(At(2025, 1, 6, 9, 15), 5);
    const TStatsTables T = Count(W, Later, US).Tables;
    for (int D = 0; D < StatsWeekdays; ++D) {
        EXPECT_EQ(T.Weekdays.Checks[D], D == 1 ? 1 : 0) << D;
        EXPECT_EQ(T.Weekdays.Found[D], D == 1 ? 5 : 0) << D;
        EXPECT_EQ(T.Weekdays.Deleted[D], 0) << D;
    }
    for (int S = 0; S < StatsSlots; ++S) {
        // Slots are half hours from midnight: 9:15 gives 9 × 2 + 0 = slot 18.
        EXPECT_EQ(T.Slots.Checks[S], S == 18 ? 1 : 0) << S;
        EXPECT_EQ(T.Slots.Found[S], S == 18 ? 5 : 0) << S;
    }
    ASSERT_EQ(T.DayChecks.size(), 1u);
    EXPECT_EQ(T.DayChecks[0].Day, Monday);
    EXPECT_EQ(T.DayChecks[0].Value, 1);
    ASSERT_EQ(T.DayFound.size(), 1u);
    EXPECT_EQ(T.DayFound[0].Value, 5);
    EXPECT_TRUE(T.DayDeleted.empty());
    // The normal part of the pie is found minus deleted, here 5 − 0.
    EXPECT_EQ(T.PieNormal, 5);
    EXPECT_EQ(T.PieDeleted, 0);
    // Rows hold indexes into Log.Checks, not copies of the records.
    EXPECT_EQ(T.CheckRows, std::vector<std::size_t>{0});
}

TEST(StatsTables, EmptyLogCountsNothingAndRaisesNothing)
{
    TLogWriter W(US);
    const TStatsTables T = Count(W, Later, US).Tables;
    for (int D = 0; D < StatsWeekdays; ++D)
        EXPECT_EQ(T.Weekdays.Checks[D] + T.Weekdays.Found[D] + T.Weekdays.Deleted[D], 0);
    for (int S = 0; S < StatsSlots; ++S)
        EXPECT_EQ(T.Slots.Checks[S] + T.Slots.Found[S] + T.Slots.Deleted[S], 0);
    EXPECT_TRUE(T.DayChecks.empty() && T.DayFound.empty() && T.DayDeleted.empty());
    EXPECT_TRUE(T.TopSenders.empty() && T.TopDomains.empty());
    EXPECT_TRUE(T.CheckRows.empty() && T.DeletionRows.empty());
    EXPECT_EQ(T.PieNormal, 0);
    EXPECT_EQ(T.PieDeleted, 0);
}

TEST(StatsTables, DateInterleavedWithAnotherAndBackMakesThreeDays)
{
    TLogWriter W(US);
    // Day points follow runs of consecutive records with the same date, not totals per date, so
    // Monday, Tuesday, Monday gives three points. The first Monday run holds two checks with 2 + 0
    // = 2 found. A check that found zero still counts as a check.
    W.Check(At(2025, 1, 6, 9, 0), 2)
        .Check(At(2025, 1, 6, 9, 15), 0)
        .Check(At(2025, 1, 7, 9, 0), 4)
        .Check(At(2025, 1, 6, 9, 30), 1)
        .Deletion(At(2025, 1, 6, 9, 0), "a@x.com")
        .Deletion(At(2025, 1, 7, 9, 0), "a@x.com")
        .Deletion(At(2025, 1, 6, 9, 30), "a@x.com");
    const TStatsTables T = Count(W, Later, US).Tables;
    const auto Points = [](const std::vector<TStatsDayPoint>& V) {
        std::vector<std::pair<TDateTime, std::int64_t>> Out;
        for (const TStatsDayPoint& P : V)
            Out.emplace_back(P.Day, P.Value);
        return Out;
    };
    using TPoints = std::vector<std::pair<TDateTime, std::int64_t>>;
    EXPECT_EQ(Points(T.DayChecks), (TPoints{{Monday, 2}, {Tuesday, 1}, {Monday, 1}}));
    EXPECT_EQ(Points(T.DayFound), (TPoints{{Monday, 2}, {Tuesday, 4}, {Monday, 1}}));
    EXPECT_EQ(Points(T.DayDeleted), (TPoints{{Monday, 1}, {Tuesday, 1}, {Monday, 1}}));
}

TEST(StatsTables, DayWhoseValueIsZeroGivesNoPoint)
{
    TLogWriter W(US);
    // The Monday check found nothing, so it adds a check point but no found point.
    W.Check(At(2025, 1, 6, 9, 0), 0).Check(At(2025, 1, 7, 9, 0), 3);
    const TStatsTables T = Count(W, Later, US).Tables;
    EXPECT_EQ(T.DayChecks.size(), 2u);
    ASSERT_EQ(T.DayFound.size(), 1u);
    EXPECT_EQ(T.DayFound[0].Day, Tuesday);
}

TEST(StatsTables, TopTenByCountLargestFirst)
{
    // The log is filled directly, without the parser, so a count of ten thousand costs no text.
    TStatsLog Log;
    const auto Add = [&](const std::string& Sender, int Times) {
        for (int I = 0; I < Times; ++I) {
            TStatsDeletion D;
            D.Date = "1/6/2025";
            D.Sender = Sender;
            // For the empty sender, find gives npos, npos + 1 wraps to 0, and the domain becomes
            // the whole empty text.
            D.Domain = Sender.substr(Sender.find('@') + 1);
            Log.Deletions.push_back(D);
        }
    };
    Add("big@run.com", 10000);
    Add("twelve@a.com", 12);
    Add("three@b.com", 3);
    Add("twoa@c.com", 2);
    Add("twob@c.com", 2);
    for (int I = 0; I < 8; ++I)
        Add("one" + std::to_string(I) + "@d.com", 1);
    // These 50 empty senders outnumber every entry but one, yet they appear in neither top list.
    Add("", 50); // a block cut off before its sender
    TStatsFilter Filter;
    Filter.Range = StatsInitialRange(Later);
    const TStatsTables T = CountStats(Log, Filter, TStatsClock{&US, Later});
    std::vector<std::pair<std::string, std::int64_t>> Senders;
    for (const TStatsTopEntry& E : T.TopSenders)
        Senders.emplace_back(E.Text, E.Count);
    // Eight senders tie at one and only five places are left, so reverse text order keeps one7
    // down to one3.
    EXPECT_EQ(Senders, (std::vector<std::pair<std::string, std::int64_t>>{
                           {"big@run.com", 10000},
                           {"twelve@a.com", 12},
                           {"three@b.com", 3},
                           {"twob@c.com", 2}, // equal counts: by text from the back
                           {"twoa@c.com", 2},
                           {"one7@d.com", 1},
                           {"one6@d.com", 1},
                           {"one5@d.com", 1},
                           {"one4@d.com", 1},
                           {"one3@d.com", 1}}));
    // Domains total run.com 10000, a.com 12, d.com 8, c.com 2 + 2 = 4 and b.com 3, five in all.
    // The empty domain is left out.
    ASSERT_EQ(T.TopDomains.size(), 5u);
    EXPECT_EQ(T.TopDomains[0].Text, "run.com");
    EXPECT_EQ(T.TopDomains[2].Text, "d.com");
    EXPECT_EQ(T.TopDomains[2].Count, 8);
    EXPECT_EQ(T.TopDomains[3].Text, "c.com");
    EXPECT_EQ(T.TopDomains[4].Text, "b.com");
}

TEST(StatsTables, TwelveThenThreeFromTheLog)
{
    TLogWriter W(US);
    // I % 5 == 4 holds for I = 4, 9 and 14, giving 3 deletions for the first address and 12 for
    // the second. Minutes 0 to 14 keep every record on the same day.
    for (int I = 0; I < 15; ++I)
        W.Deletion(At(2025, 1, 6, 9, I), I % 5 == 4 ? "few@x.com" : "Many@Y.com", "Big Deals");
    const TStatsTables T = Count(W, Later, US).Tables;
    ASSERT_EQ(T.TopSenders.size(), 2u);
    // A sender's text is its address and name, lower-cased and joined by a space.
    EXPECT_EQ(T.TopSenders[0].Text, "many@y.com big deals");
    EXPECT_EQ(T.TopSenders[0].Count, 12);
    EXPECT_EQ(T.TopSenders[1].Text, "few@x.com big deals");
    EXPECT_EQ(T.TopSenders[1].Count, 3);
    ASSERT_EQ(T.TopDomains.size(), 2u);
    EXPECT_EQ(T.TopDomains[0].Text, "y.com");
    EXPECT_EQ(T.TopDomains[1].Text, "x.com");
}

TEST(StatsTables, TwentyFourHourLocaleFillsItsSlots)
{
    const TFormatSettings H24 = TwentyFourHours();
    TLogWriter W(H24);
    // 21:45 gives 21 × 2 + 1 = slot 43, and 0:29 falls in slot 0 of the Tuesday.
    W.Check(At(2025, 1, 6, 21, 45), 3).Deletion(At(2025, 1, 7, 0, 29), "a@x.com");
    const TCounted C = Count(W, Later, H24);
    // The writer used the day-month-year format, and the record keeps the date text as written.
    EXPECT_EQ(C.Log.Checks.at(0).Date, "06/01/2025");
    EXPECT_EQ(C.Log.Checks.at(0).Time, "21:45");
    EXPECT_EQ(C.Tables.Slots.Checks[43], 1);
    EXPECT_EQ(C.Tables.Slots.Found[43], 3);
    EXPECT_EQ(C.Tables.Slots.Deleted[0], 1);
    EXPECT_EQ(C.Tables.Weekdays.Checks[1], 1);  // Monday
    EXPECT_EQ(C.Tables.Weekdays.Deleted[2], 1); // Tuesday
    EXPECT_EQ(StatsSlotLabel(47, H24), "23:30");
}

TEST(StatsTables, SlotsSplitAtHalfPast)
{
    TLogWriter W(US);
    // 0:29 still falls in slot 0, 0:30 opens slot 1, noon is slot 24, and 23:59 is the last slot,
    // 47.
    W.Check(At(2025, 1, 6, 0, 0), 1)
        .Check(At(2025, 1, 6, 0, 29), 1)
        .Check(At(2025, 1, 6, 0, 30), 1)
        .Check(At(2025, 1, 6, 12, 0), 1)
        .Check(At(2025, 1, 6, 23, 59), 1);
    const TStatsTables T = Count(W, Later, US).Tables;
    EXPECT_EQ(T.Slots.Checks[0], 2);
    EXPECT_EQ(T.Slots.Checks[1], 1);
    EXPECT_EQ(T.Slots.Checks[24], 1);
    EXPECT_EQ(T.Slots.Checks[47], 1);
    EXPECT_EQ(StatsSlotLabel(0, US), "12:00 AM");
    EXPECT_EQ(StatsSlotLabel(1, US), "12:30 AM");
    EXPECT_EQ(StatsSlotLabel(25, US), "12:30 PM");
    EXPECT_EQ(StatsSlotLabel(47, US), "11:30 PM");
}

TEST(StatsTables, OneMailboxFiltersRowsPieAndChartsAlike)
{
    TLogWriter W(US);
    W.Check(At(2025, 1, 6, 9, 0), 10, "alice")
        .Check(At(2025, 1, 6, 9, 0), 7, "bob")
        .Deletion(At(2025, 1, 6, 9, 0), "a@x.com", "A", "alice")
        .Deletion(At(2025, 1, 6, 9, 0), "b@y.com", "B", "bob")
        .Deletion(At(2025, 1, 7, 9, 0), "b@y.com", "B", "bob");
    // "BOB" matches records written for "bob", so the filter ignores case.
    const TCounted C = Count(W, Later, US, std::string("BOB"));
    const TStatsTables& T = C.Tables;
    EXPECT_EQ(C.Log.Mailboxes, (std::vector<std::string>{"alice", "bob"}));
    EXPECT_EQ(T.CheckRows, std::vector<std::size_t>{1});
    EXPECT_EQ(T.DeletionRows, (std::vector<std::size_t>{1, 2}));
    // In the chosen mailbox, 7 found minus 2 deleted gives 5.
    EXPECT_EQ(T.PieNormal, 5);
    EXPECT_EQ(T.PieDeleted, 2);
    EXPECT_EQ(T.Weekdays.Found[1], 7);
    EXPECT_EQ(T.Weekdays.Deleted[1], 1);
    EXPECT_EQ(T.Weekdays.Deleted[2], 1);
    ASSERT_EQ(T.TopSenders.size(), 1u);
    EXPECT_EQ(T.TopSenders[0].Text, "b@y.com b");
    EXPECT_EQ(StatsHitsRow(C.Log.Checks[1]),
              (std::array<std::string, 5>{"1/6/2025", "9:00 AM", "pop.bob.example", "bob", "7"}));
    EXPECT_EQ(StatsDeletionRow(C.Log.Deletions[2]),
              (std::array<std::string, 7>{"1/7/2025", "9:00 AM", "pop.bob.example", "bob", "1234",
                                          "b@y.com b", "y.com"}));
}

TEST(StatsTables, RangeIncludesBothEnds)
{
    TLogWriter W(US);
    // Monday to Tuesday covers 6 January 0:00 through 7 January 23:59 but not 8 January 0:00, so
    // the end date counts as a whole day. The pie is 2 + 4 = 6.
    W.Check(At(2025, 1, 5, 23, 59), 1)
        .Check(At(2025, 1, 6, 0, 0), 2)
        .Check(At(2025, 1, 7, 23, 59), 4)
        .Check(At(2025, 1, 8, 0, 0), 8);
    const TStatsTables T = Count(W, Later, US, {}, StatsBetweenRange(Monday, Tuesday)).Tables;
    EXPECT_EQ(T.CheckRows, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(T.PieNormal, 6);
}

// A record whose date cannot be read is dated now: it shows in a range that holds now and in no
// other (never on a weekday, half hour or day past the range's end), and every one of the chosen
// mailbox is counted, in the range or not.
TEST(StatsTables, UnreadableDateShowsOnlyInRangesHoldingNowAndIsCounted)
{
    TLogWriter W(US);
    // Day 32 and month 13 leave the first check and the deletion block without a readable date.
    // The second check has a readable date, so it stays on Monday whatever its time.
    W.Raw("MAIL CHECK 4 msg(s) for \"alice\" on server s at Mon 1/32/2025 9:15 AM")
        .Raw("MAIL CHECK 6 msg(s) for \"alice\" at Mon 1/6/2025 later")
        .Raw("DELETE SPAM on Tue 13/45/2025 9:00 AM")
        .Raw("   Server:  pop.bob.example Mailbox: bob")
        .Raw("   Subject: Offer")
        .Raw("   Sender:  a@x.com A")
        .Raw("   Size:    1234  Date: 1/1/2025");
    // In the last case, Later − 1 is one day earlier, 7 January 10:00, so that range ends before
    // now.
    const struct {
        const char* Name;
        TStatsRange Range;
        bool HoldsNow;
    } Cases[] = {
        {"since 1998 until now", StatsInitialRange(Later), true},
        {"the previous 7 days, ending today at midnight", StatsDaysRange(Later, 7), false},
        {"Monday only", StatsBetweenRange(Monday, Monday), false},
        {"until a day before now", StatsInitialRange(Later - 1), false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TStatsTables T = Count(W, Later, US, {}, C.Range).Tables;
        // Both undated records count in every range. With the second mailbox chosen, only its
        // undated deletion block counts.
        EXPECT_EQ(T.UnreadDates, 2);
        EXPECT_EQ(T.Slots.Found[20], 6); // "later" is no time: the slot of now, 10:00
        EXPECT_EQ(T.Weekdays.Found[1], 6);
        if (C.HoldsNow) {
            EXPECT_EQ(T.CheckRows, (std::vector<std::size_t>{0, 1}));
            EXPECT_EQ(T.DeletionRows, std::vector<std::size_t>{0});
            EXPECT_EQ(T.Weekdays.Found[3], 4); // now is a Wednesday
            EXPECT_EQ(T.Weekdays.Deleted[3], 1);
            EXPECT_EQ(T.Slots.Found[18], 4); // its time was readable
            ASSERT_EQ(T.DayFound.size(), 2u);
            // Undated records are placed at now, time included, and the undated check comes first
            // in the log.
            EXPECT_EQ(T.DayFound[0].Day, Later);
        } else {
            EXPECT_EQ(T.CheckRows, std::vector<std::size_t>{1});
            EXPECT_TRUE(T.DeletionRows.empty());
            for (int D = 0; D < StatsWeekdays; ++D) {
                EXPECT_EQ(T.Weekdays.Found[D], D == 1 ? 6 : 0) << D;
                EXPECT_EQ(T.Weekdays.Deleted[D], 0) << D;
            }
            EXPECT_EQ(T.Slots.Found[18], 0);
            EXPECT_EQ(T.Slots.Deleted[18], 0);
            ASSERT_EQ(T.DayFound.size(), 1u);
            EXPECT_EQ(T.DayFound[0].Day, Monday);
            EXPECT_TRUE(T.DayDeleted.empty());
        }
    }
    // Only the chosen mailbox's records are counted.
    EXPECT_EQ(Count(W, Later, US, std::string("BOB"), StatsDaysRange(Later, 7)).Tables.UnreadDates,
              1);
    // Zero gives an empty text, one the singular wording, and any other count the plural.
    EXPECT_EQ(StatsUnreadDatesText(0), "");
    EXPECT_EQ(StatsUnreadDatesText(1), "1 line with an unreadable date");
    EXPECT_EQ(StatsUnreadDatesText(12), "12 lines with unreadable dates");
}

TEST(StatsTables, PieCountsRowsWithADateAndNeverGoesBelowZero)
{
    TLogWriter W(US);
    // The cut-short check is undated, so its 12 go to Wednesday, the weekday of now, beside the 1
    // found on Monday.
    W.Check(At(2025, 1, 6, 9, 0), 1)
        .Raw("MAIL CHECK 12 msg(s) for \"alice\" on ser")
        .Deletion(At(2025, 1, 6, 9, 0), "a@x.com")
        .Deletion(At(2025, 1, 6, 9, 0), "a@x.com")
        .Raw("DELETE SPAM on Mon 1/6/2025 9:15 AM");
    const TStatsTables T = Count(W, Later, US).Tables;
    EXPECT_EQ(T.CheckRows.size(), 2u); // the cut-short line counts, dated now
    EXPECT_EQ(T.Weekdays.Found[1] + T.Weekdays.Found[3], 13);
    EXPECT_EQ(T.PieDeleted, 3); // the cut-off block has its date
    // The pie counts only rows whose date was read. 1 − 3 would be −2, which is held at 0.
    EXPECT_EQ(T.PieNormal, 0);  // 1 found, 3 deleted
    EXPECT_EQ(T.Weekdays.Deleted[1], 3);
    // The block with only its heading line has no sender, so the top list counts just the two full
    // blocks.
    ASSERT_EQ(T.TopSenders.size(), 1u);
    EXPECT_EQ(T.TopSenders[0].Count, 2);
}

TEST(StatsRange, PreviousMonthsAndDays)
{
    struct TCase {
        TDateTime Now;
        int Months;
        TDateTime Start;
    };
    // Going back whole months keeps the day of the month and drops to the month's last day when
    // that month is shorter: 31 March 2024 gives 29 February and 31 March 2025 gives 28 February.
    // The end is today's date without its time.
    const std::vector<TCase> Cases = {
        {At(2024, 3, 31, 15, 0), 1, EncodeDate(2024, 2, 29)}, // leap year
        {At(2025, 3, 31, 15, 0), 1, EncodeDate(2025, 2, 28)},
        {At(2025, 3, 15, 15, 0), 1, EncodeDate(2025, 2, 15)},
        {At(2025, 1, 31, 8, 0), 1, EncodeDate(2024, 12, 31)},
        {At(2025, 5, 31, 8, 0), 12, EncodeDate(2024, 5, 31)},
        {At(2024, 2, 29, 8, 0), 12, EncodeDate(2023, 2, 28)},
        {At(2025, 12, 31, 8, 0), 2, EncodeDate(2025, 10, 31)},
    };
    for (const TCase& C : Cases) {
        const TStatsRange R = StatsMonthsRange(C.Now, C.Months);
        EXPECT_EQ(R.Start, C.Start) << DateToStr(C.Now, US);
        EXPECT_EQ(R.End, std::floor(C.Now)) << DateToStr(C.Now, US);
    }
    // Seven days back from 31 March gives 24 March, and the end is that day at midnight.
    const TStatsRange Days = StatsDaysRange(At(2025, 3, 31, 15, 0), 7);
    EXPECT_EQ(Days.Start, EncodeDate(2025, 3, 24));
    EXPECT_EQ(Days.End, EncodeDate(2025, 3, 31));
    const TStatsRange First = StatsInitialRange(Later);
    EXPECT_EQ(First.Start, EncodeDate(1998, 1, 1));
    EXPECT_EQ(First.End, Later);
    // The end is raised to the start when it falls before it, and left alone otherwise.
    EXPECT_EQ(StatsEndAfterStart(Tuesday, Monday), Tuesday);
    EXPECT_EQ(StatsEndAfterStart(Monday, Tuesday), Tuesday);
    // The title joins the two US short dates with "from" and "thru".
    EXPECT_EQ(StatsTitle("All mailboxes", StatsBetweenRange(Monday, Tuesday), US),
              "All mailboxes from 1/6/2025 thru 1/7/2025");
}

} // namespace
