// The statistics of a year's activity log (2025: two mailboxes checked every 15 minutes, about
// 20 deletions a day, 70,000 check records and 7,000 deletion blocks) built in process, from
// reading the file to every table the chart window draws and every grid row's texts, against
// the Python oracle of the tests counting the same tables from the same file, timed inside the
// interpreter. Python stays running beside us and counts when told, so the rounds interleave
// (A B, then B A); the first round is not timed. The process pins itself, and so Python, to one
// core (the first it may use, or --cpu N). Goal: at most the oracle's time (ratio <= 1.0).
//
//   bench_statistics [--rounds N] [--cpu N]
#include "app/statslog.h"
#include "app/statsrange.h"
#include "app/statstables.h"
#include "bench/rounds.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/formatsettings.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::string Scripts = std::string(TARNWICK_SOURCE_DIR) + "/tests/app/";
const char* NowText = "2026-01-01T12:00";

// A child process with its standard input and output as pipes.
class TPython {
public:
    explicit TPython(const std::vector<std::string>& Args)
    {
        int ToChild[2];
        int FromChild[2];
        if (pipe(ToChild) != 0 || pipe(FromChild) != 0)
            throw std::runtime_error("pipe failed");
        std::vector<char*> Argv;
        for (const std::string& A : Args)
            Argv.push_back(const_cast<char*>(A.c_str()));
        Argv.push_back(nullptr);
        FPid = fork();
        if (FPid < 0)
            throw std::runtime_error("fork failed");
        if (FPid == 0) {
            dup2(ToChild[0], 0);
            dup2(FromChild[1], 1);
            close(ToChild[1]);
            close(FromChild[0]);
            execv(Argv[0], Argv.data());
            _exit(127);
        }
        close(ToChild[0]);
        close(FromChild[1]);
        FIn = fdopen(ToChild[1], "w");
        FOut = fdopen(FromChild[0], "r");
    }
    ~TPython()
    {
        std::fclose(FIn);
        std::fclose(FOut);
        int Status = 0;
        waitpid(FPid, &Status, 0);
    }
    TSpent Run()
    {
        std::fprintf(FIn, "count\n");
        std::fflush(FIn);
        TSpent S;
        if (std::fscanf(FOut, "%lf %lf", &S.Wall, &S.Cpu) != 2)
            throw std::runtime_error("the oracle failed");
        return S;
    }

private:
    pid_t FPid = -1;
    FILE* FIn = nullptr;
    FILE* FOut = nullptr;
};

std::size_t Sink = 0;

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
    TPerUnit Mine, Theirs;
    {
        TPython Oracle(
            {"/usr/bin/python3", Scripts + "statsoracle.py", Log, "--bench", "--now", NowText});
        for (int Round = 0; Round <= Rounds; ++Round) {
            TSpent A;
            TSpent B;
            if (Round % 2 == 0) {
                A = Ours(Log, Now);
                B = Oracle.Run();
            } else {
                B = Oracle.Run();
                A = Ours(Log, Now);
            }
            if (Round == 0)
                continue;
            Mine.Add(A, 1);
            Theirs.Add(B, 1);
        }
    }
    std::printf("the year 2025's log, %ju bytes, %d rounds (medians)\n",
                static_cast<std::uintmax_t>(std::filesystem::file_size(Log)), Rounds);
    std::filesystem::remove_all(Folder);
    Mine.Print("statistics read and counted (unit)");
    Theirs.Print("Python oracle");
    std::printf("  ratio ours / oracle: wall %.3f, cpu %.3f (target <= 1.0)\n",
                MedianRatio(Mine.Wall, Theirs.Wall), MedianRatio(Mine.Cpu, Theirs.Cpu));
    PrintGoalRow("statistics of a year's log, reading and counting / Python oracle (wall)",
                 RoundRatios(Mine.Wall, Theirs.Wall), 1.0);
    return Sink == 1 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunReporting("statistics", Run, argc, argv);
}
