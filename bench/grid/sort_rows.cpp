// The grid's SortByColumn on 200,000 rows of 6 columns, once by a text column compared without
// case and once by a numeric column, against python3's list.sort with the equivalent key on the
// same rows in memory (only the sorts are timed on both sides), several rounds each. Ours must
// not be slower: the ratios are printed last.
// The process pins itself, and so Python, to one core (the first it may use, or --cpu N).
// Usage: bench_sort_rows [--rounds N] [--cpu N]
#include "bench/inputs.h"
#include "bench/rounds.h"
#include "controls/grid/advgrid.h"
#include "platform/rtl/process.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int RowTotal = 200000;
constexpr int ColTotal = RowColumns;
constexpr int TextCol = 1;
constexpr int NumberCol = 2;

// Python's sort times per round: the text sort's, then the numeric sort's.
void PythonRounds(const std::string& Data, const std::string& Out, int Rounds, TTimes& Text,
                  TTimes& Number)
{
    TSpawnOptions Options;
    Options.Argv = {"python3",
                    "-c",
                    "import sys, time\n"
                    "rows = [l.split('\\t') for l in open(sys.argv[1]).read().split('\\n') if l]\n"
                    "assert len(rows) == 200000\n"
                    "out = []\n"
                    "for _ in range(int(sys.argv[3]) + 1):\n"
                    "    a = list(rows)\n"
                    "    t = time.perf_counter()\n"
                    "    a.sort(key=lambda r: r[1].upper())\n"
                    "    t1 = time.perf_counter() - t\n"
                    "    b = list(rows)\n"
                    "    t = time.perf_counter()\n"
                    "    b.sort(key=lambda r: float(r[2]))\n"
                    "    t2 = time.perf_counter() - t\n"
                    "    out.append('%r %r' % (t1, t2))\n"
                    "open(sys.argv[2], 'w').write('\\n'.join(out[1:]) + '\\n')\n",
                    Data,
                    Out,
                    std::to_string(Rounds)};
    Options.Group = sgCallerGroup;
    const TSpawnResult Started = SpawnProcess(Options);
    int Status = 0;
    if (Started.Pid <= 0 || ::waitpid(Started.Pid, &Status, 0) < 0 || !WIFEXITED(Status) ||
        WEXITSTATUS(Status) != 0) {
        std::fprintf(stderr, "python3 failed\n");
        std::exit(1);
    }
    std::ifstream In(Out);
    double T1 = 0;
    double T2 = 0;
    while (In >> T1 >> T2) {
        Text.Values.push_back(T1);
        Number.Values.push_back(T2);
    }
}

double GridRound(const TRows& Rows, int Col, TSortStyle Style)
{
    TAdvStringGrid Grid(nullptr);
    Grid.SetColCount(ColTotal);
    Grid.SetRowCount(RowTotal + 1);
    for (int R = 0; R < RowTotal; ++R)
        for (int C = 0; C < ColTotal; ++C)
            Grid.SetCells(C, R + 1, Rows[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)]);
    Grid.OnGetFormat = [Style](TObject*, int, TSortStyle& S, std::string&, std::string&) {
        S = Style;
    };
    Grid.SetSortFull(false);
    Grid.SetSortColumn(Col);
    const double Seconds = TimeOf([&Grid] { Grid.SortByColumn(); });
    // Stable, and a plain key: the first row must be the smallest.
    if (Grid.CompareCells(Col, 1, 2) > 0) {
        std::fprintf(stderr, "the grid did not sort\n");
        std::exit(1);
    }
    return Seconds;
}

} // namespace

int main(int argc, char** argv)
{
    const int Rounds = RoundsArg(argc, argv, 5, 1);
    // Pinned as the other benches are, before Python starts: it inherits the core.
    std::printf("pinned to core %d\n", PinToOneCore(CpuArg(argc, argv)));
    const TRows Rows = WordRows(RowTotal);
    const std::string Base = "/tmp/bench_sort_rows_" + std::to_string(::getpid());
    WriteTsv(Rows, Base + ".tsv");
    TTimes PyText;
    TTimes PyNumber;
    PythonRounds(Base + ".tsv", Base + ".out", Rounds, PyText, PyNumber);
    std::remove((Base + ".tsv").c_str());
    std::remove((Base + ".out").c_str());
    GridRound(Rows, TextCol, 4);
    TTimes Text;
    TTimes Number;
    for (int R = 0; R < Rounds; ++R) {
        Text.Values.push_back(GridRound(Rows, TextCol, 4));
        Number.Values.push_back(GridRound(Rows, NumberCol, 2));
    }
    Text.Print("SortByColumn, 200,000 rows, text without case");
    PyText.Print("python3 list.sort, key str.upper");
    Number.Print("SortByColumn, 200,000 rows, numeric");
    PyNumber.Print("python3 list.sort, key float");
    const std::vector<double> TextRatios = RoundRatios(Text.Values, PyText.Values);
    const std::vector<double> NumberRatios = RoundRatios(Number.Values, PyNumber.Values);
    const double TextRatio = Median(TextRatios);
    const double NumberRatio = Median(NumberRatios);
    std::printf("ratio ours / python, text: %.2f (%s)\n", TextRatio,
                TextRatio <= 1.0 ? "not slower" : "SLOWER");
    std::printf("ratio ours / python, numeric: %.2f (%s)\n", NumberRatio,
                NumberRatio <= 1.0 ? "not slower" : "SLOWER");
    PrintGoalRow("grid sort of 200,000 rows by text without case / python3 list.sort", TextRatios,
                 1.0);
    PrintGoalRow("grid sort of 200,000 rows by number / python3 list.sort", NumberRatios, 1.0);
    return TextRatio <= 1.0 && NumberRatio <= 1.0 ? 0 : 1;
}
