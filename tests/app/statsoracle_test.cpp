// The statistics of a generated quarter (two mailboxes checked every 15 minutes, about 20
// deletions a day, errors, mode changes and damaged lines) equal, value by value, what the
// Python oracle counts from the same file: every table, every grid row and the title.
#include "app/statslog.h"
#include "app/statsrange.h"
#include "app/statstables.h"

#include "platform/rtl/datetime.h"
#include "tests/app/statsoracle.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One quarter's log is made and read once for the whole suite, and every test shares the folder,
// the file name and the parsed log held in the static members below. The tests only count against
// them.
class StatsQuarter : public ::testing::Test {
protected:
    // The log runs from 2025-01-01 to 2025-03-31 and must be written before it is read. The oracle
    // later opens the same file through LogName, so both sides count the same bytes.
    static void SetUpTestSuite()
    {
        Temp = std::make_unique<TestSupport::TTempFolder>();
        LogName = Temp->Path() + "quarter.txt";
        ASSERT_TRUE(StatsOracle::MakeLog(LogName, "2025-01-01", "2025-03-31"));
        ASSERT_EQ(ReadStatsLogFile(LogName, Log), TStatsReadResult::Read);
    }
    static void TearDownTestSuite()
    {
        Log = TStatsLog();
        Temp.reset();
    }

    // Ours against the oracle's, each value by its path; at most a few differences shown.
    static void Compare(const std::string& Now, TDateTime NowValue,
                        const std::optional<std::string>& Mailbox, const TStatsRange& Range,
                        const std::vector<std::string>& OracleRange)
    {
        // The oracle gets the range arguments first and the mailbox after. The mailbox goes to
        // both sides exactly as given, upper case included.
        std::vector<std::string> Extra = OracleRange;
        if (Mailbox) {
            Extra.push_back("--mailbox");
            Extra.push_back(*Mailbox);
        }
        const StatsOracle::TFlat Theirs = StatsOracle::WithoutColours(
            StatsOracle::Count(LogName, Temp->Path() + "oracle.txt", Now, Extra));
        // Count returns an empty map when the oracle fails. Stopping here avoids a comparison in
        // which every path of ours would show as missing on their side.
        ASSERT_FALSE(Theirs.empty());
        const TFormatSettings US = TFormatSettings::EnglishUS();
        TStatsFilter Filter;
        Filter.Mailbox = Mailbox;
        Filter.Range = Range;
        // Our count uses the same moment as the oracle's --now and US settings, so both sides see
        // the same today and the same labels.
        const TStatsTables T = CountStats(Log, Filter, TStatsClock{&US, NowValue});
        const StatsOracle::TFlat Ours =
            StatsOracle::Ours(Log, T, Mailbox ? *Mailbox : "All mailboxes", Range, US);
        // Shown counts every difference, but only the first five are reported. The check at the
        // end fails whenever any were found.
        int Shown = 0;
        for (const auto& [Path, Value] : Theirs) {
            const auto It = Ours.find(Path);
            const std::string Mine = It == Ours.end() ? "(none)" : It->second;
            if (Mine != Value && ++Shown <= 5)
                ADD_FAILURE() << Path << ": ours " << Mine << ", oracle " << Value;
        }
        // The second pass catches paths only we produce, such as an extra "days.found.N" point the
        // oracle lacks.
        for (const auto& [Path, Value] : Ours)
            if (Theirs.count(Path) == 0 && ++Shown <= 5)
                ADD_FAILURE() << Path << ": only ours, " << Value;
        EXPECT_EQ(Shown, 0);
    }

    static std::unique_ptr<TestSupport::TTempFolder> Temp;
    static std::string LogName;
    static TStatsLog Log;
};

std::unique_ptr<TestSupport::TTempFolder> StatsQuarter::Temp;
std::string StatsQuarter::LogName;
TStatsLog StatsQuarter::Log;

TEST_F(StatsQuarter, AllMailboxesSinceTheFirstDay)
{
    const TDateTime Now = EncodeDate(2025, 4, 1) + EncodeTime(12, 0, 0, 0);
    EXPECT_EQ(Log.Mailboxes, (std::vector<std::string>{"alice.w", "bob.k"}));
    Compare("2025-04-01T12:00", Now, std::nullopt, StatsInitialRange(Now), {});
}

TEST_F(StatsQuarter, OneMailboxBetweenTwoDates)
{
    const TDateTime Now = EncodeDate(2025, 4, 1) + EncodeTime(12, 0, 0, 0);
    // The mailbox is asked for in upper case, and the range is the whole of February 2025, which
    // has 28 days.
    Compare("2025-04-01T12:00", Now, std::string("BOB.K"),
            StatsBetweenRange(EncodeDate(2025, 2, 1), EncodeDate(2025, 2, 28)),
            {"--between", "2025-02-01", "2025-02-28"});
}

TEST_F(StatsQuarter, PreviousMonthOnTheLastDayOfMarch)
{
    const TDateTime Now = EncodeDate(2025, 3, 31) + EncodeTime(15, 0, 0, 0);
    // One month back from 31 March starts on 28 February.
    Compare("2025-03-31T15:00", Now, std::nullopt, StatsMonthsRange(Now, 1), {"--months", "1"});
}

} // namespace
