// The grid's SortByColumn of a numeric column, 100,000 rows of 6 columns, with the grid's default
// settings (automatic style, SortFull on: ties go on to the columns to the right), against
// Python's sorted(rows, key=lambda r: float(r[2])) on the same rows, timed inside the interpreter.
// Python stays running beside us and sorts when told, so the rounds interleave: A B, then B A;
// the first round is not timed. Medians of wall and CPU time are printed (Python's CPU is its
// own process's), then the median per-round ratio (target: not slower than Python). The process
// pins itself, and so Python, to one core (the first it may use, or --cpu N).
//
//   bench_sort_numeric [--rounds N] [--cpu N]
#include "bench/inputs.h"
#include "bench/pythonpeer.h"
#include "bench/rounds.h"
#include "controls/grid/advgrid.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int RowTotal = 100000;
constexpr int ColTotal = RowColumns;
constexpr int NumberCol = 2;

// A python3 that loads the rows and sorts them once per line it reads, answering with the wall
// and CPU seconds of the sort.
const char* SortScript =
    "import sys, time\n"
    "rows = [l.split('\\t') for l in open(sys.argv[1]).read().split('\\n') if l]\n"
    "assert len(rows) == 100000\n"
    "for line in sys.stdin:\n"
    "    c = time.process_time()\n"
    "    t = time.perf_counter()\n"
    "    s = sorted(rows, key=lambda r: float(r[2]))\n"
    "    t = time.perf_counter() - t\n"
    "    c = time.process_time() - c\n"
    "    assert float(s[0][2]) <= float(s[-1][2])\n"
    "    sys.stdout.write('%r %r\\n' % (t, c))\n"
    "    sys.stdout.flush()\n";

std::unique_ptr<TAdvStringGrid> MakeGrid(const TRows& Rows)
{
    auto Grid = std::make_unique<TAdvStringGrid>(nullptr);
    Grid->SetColCount(ColTotal);
    Grid->SetRowCount(RowTotal + 1);
    for (int R = 0; R < RowTotal; ++R)
        for (int C = 0; C < ColTotal; ++C)
            Grid->SetCells(C, R + 1, Rows[std::size_t(R)][std::size_t(C)]);
    Grid->SetSortColumn(NumberCol);
    return Grid;
}

TSpent GridSort(const TRows& Rows)
{
    const auto Grid = MakeGrid(Rows);
    const TSpent S = Measure([&Grid] { Grid->SortByColumn(); });
    for (int R = 2; R <= RowTotal; ++R)
        if (std::strtod(Grid->Cells(NumberCol, R - 1).c_str(), nullptr) >
            std::strtod(Grid->Cells(NumberCol, R).c_str(), nullptr))
            throw std::runtime_error("the grid did not sort");
    return S;
}

int Run(int argc, char** argv)
{
    int Rounds = 7;
    int Cpu = -1;
    ReadOptions(argc, argv, {{"--rounds", &Rounds, 5}, {"--cpu", &Cpu}},
                "usage: bench_sort_numeric [--rounds N] [--cpu N]");
    std::printf("pinned to core %d\n", PinToOneCore(Cpu));
    const TRows Rows = WordRows(RowTotal);
    const std::string Data = "/tmp/bench_sort_numeric_" + std::to_string(getpid()) + ".tsv";
    WriteTsv(Rows, Data);
    TPerUnit Ours;
    TPerUnit Python;
    {
        TPythonPeer Peer({"python3", "-c", SortScript, Data});
        for (int Round = 0; Round <= Rounds; ++Round) {
            TSpent G;
            TSpent P;
            if (Round % 2 == 0) {
                G = GridSort(Rows);
                P = Peer.Ask("sort");
            } else {
                P = Peer.Ask("sort");
                G = GridSort(Rows);
            }
            if (Round == 0)
                continue;
            Ours.Add(G, 1);
            Python.Add(P, 1);
        }
    }
    std::remove(Data.c_str());
    std::printf("numeric column, %d rows x %d columns, default settings, %d rounds (medians)\n",
                RowTotal, ColTotal, Rounds);
    Ours.Print("SortByColumn");
    Python.Print("python3 sorted(key=float)");
    const double Wall = MedianRatio(Ours.Wall, Python.Wall);
    std::printf("  ratio ours / python: wall %.2f, cpu %.2f (target <= 1.0)\n", Wall,
                MedianRatio(Ours.Cpu, Python.Cpu));
    PrintGoalRow("grid sort, numeric column, 100,000 rows / Python sorted(key=float) (wall)",
                 RoundRatios(Ours.Wall, Python.Wall), 1.0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunReporting("sort_numeric", Run, argc, argv);
}
