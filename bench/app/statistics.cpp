// The statistics of a year's activity log (2025: two mailboxes checked every 15 minutes, about
// 20 deletions a day, 70,000 check records and 8,000 deletion blocks) built in process on the
// headless back end, from OK until the chart window is ready (the window made, the log read, the
// grids filled, the series plotted, the pie), against the Python oracle of the tests counting
// the same tables from the same file, timed inside the interpreter. The reading and counting
// unit alone (the tables and the grids' row texts, no window) is measured beside it. Python stays
// running beside us and counts when told, so the rounds interleave (A B, then B A); the first round
// is not timed. The process pins itself, and so Python, to one core (the first it may use, or --cpu
// N). Goal: at most the oracle's time (ratio <= 1.0).
//
//   bench_statistics [--rounds N] [--cpu N]
#include "app/chartit.h"
#include "app/statslog.h"
#include "app/statsrange.h"
#include "app/statstables.h"
#include "bench/pythonpeer.h"
#include "bench/rounds.h"
#include "platform/gfx/fontengine.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/formatsettings.h"
#include "platform/ui/application.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::string Scripts = std::string(TARNWICK_SOURCE_DIR) + "/tests/app/";
const char* NowText = "2026-01-01T12:00";

std::size_t Sink = 0;

// The chart window built as OK builds it; freed after the timing.
TSpent Window(const std::string& Log)
{
    TfrmChart* Chart = nullptr;
    const TSpent S = Measure([&] {
        Chart = new TfrmChart(Application);
        Chart->LogFileName = Log;
        if (!Chart->readInLogFile())
            throw std::runtime_error("the chart window cannot read " + Log);
        Chart->fillInGrids();
        Chart->PlotReadings();
        Chart->RecomputePie();
    });
    delete Chart;
    return S;
}

// Reading, the tables and the grids' texts, as the window needs them.
TSpent Ours(const std::string& Log, TDateTime Now)
{
    static const TFormatSettings US = TFormatSettings::EnglishUS();
    return Measure([&] {
        TStatsLog Records;
        if (ReadStatsLogFile(Log, Records) != TStatsReadResult::Read)
            throw std::runtime_error("cannot read " + Log);
        TStatsFilter Filter;
        Filter.Range = StatsInitialRange(Now);
        const TStatsTables T = CountStats(Records, Filter, TStatsClock{&US, Now});
        for (const std::size_t I : T.CheckRows)
            Sink += StatsHitsRow(Records.Checks[I])[4].size();
        for (const std::size_t I : T.DeletionRows)
            Sink += StatsDeletionRow(Records.Deletions[I])[6].size();
        Sink += T.TopSenders.size() + static_cast<std::size_t>(T.PieNormal);
    });
}

int Run(int argc, char** argv)
{
    int Rounds = 7;
    int Cpu = -1;
    ReadOptions(argc, argv, {{"--rounds", &Rounds, 3}, {"--cpu", &Cpu}},
                "usage: bench_statistics [--rounds N] [--cpu N]");
    std::printf("pinned to core %d\n", PinToOneCore(Cpu));
    char Pattern[] = "/tmp/tarnwick-statistics-XXXXXX";
    if (mkdtemp(Pattern) == nullptr)
        throw std::runtime_error("cannot make a folder in /tmp");
    const std::string Folder = Pattern;
    const std::string Log = Folder + "/year.txt";
    {
        const std::string Make = "/usr/bin/python3 '" + Scripts + "statslog_make.py' '" + Log +
                                 "' 2025-01-01 2025-12-31";
        if (std::system(Make.c_str()) != 0)
            throw std::runtime_error("the log generator failed");
    }
    const TDateTime Now = EncodeDate(2026, 1, 1) + 0.5;
    ::setenv("TARNWICK_HOME", Folder.c_str(), 1);
    ::setenv("TARNWICK_REGISTRY", (Folder + "/registry").c_str(), 1);
    ::setenv("TARNWICK_BACKEND", "headless", 0);
    SetDeterministicFontMetrics(true);
    auto* App = new TApplication(nullptr);
    Application = App;
    TPerUnit Built, Unit, Theirs;
    {
        TPythonPeer Oracle(
            {"/usr/bin/python3", Scripts + "statsoracle.py", Log, "--bench", "--now", NowText});
        for (int Round = 0; Round <= Rounds; ++Round) {
            TSpent A;
            TSpent B;
            TSpent C;
            if (Round % 2 == 0) {
                A = Window(Log);
                B = Ours(Log, Now);
                C = Oracle.Ask("count");
            } else {
                C = Oracle.Ask("count");
                B = Ours(Log, Now);
                A = Window(Log);
            }
            if (Round == 0)
                continue;
            Built.Add(A, 1);
            Unit.Add(B, 1);
            Theirs.Add(C, 1);
        }
    }
    delete App;
    Application = nullptr;
    std::printf("the year 2025's log, %ju bytes, %d rounds (medians)\n",
                static_cast<std::uintmax_t>(std::filesystem::file_size(Log)), Rounds);
    std::filesystem::remove_all(Folder);
    Built.Print("chart window built (OK until ready)");
    Unit.Print("reading and counting unit alone");
    Theirs.Print("Python oracle");
    std::printf("  ratio window / oracle: wall %.3f, cpu %.3f (target <= 1.0)\n",
                MedianRatio(Built.Wall, Theirs.Wall), MedianRatio(Built.Cpu, Theirs.Cpu));
    std::printf("  ratio unit / oracle: wall %.3f, cpu %.3f\n", MedianRatio(Unit.Wall, Theirs.Wall),
                MedianRatio(Unit.Cpu, Theirs.Cpu));
    PrintGoalRow("statistics of a year's log, chart window built / Python oracle (wall)",
                 RoundRatios(Built.Wall, Theirs.Wall), 1.0);
    return Sink == 1 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunReporting("statistics", Run, argc, argv);
}
