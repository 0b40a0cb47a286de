// The fast line to PNG as whole processes, cold: one process of ours that starts, reads a file of
// doubles, adds them as the points of a fast-line series in an 800 x 600 chart, draws it and
// saves it as PNG; against matplotlib (Agg, its defaults: a Python process that imports it,
// reads the same file with numpy, plots and saves) and gnuplot's pngcairo terminal (a gnuplot
// process that reads the same file with "binary ... with lines"). Each side is timed from outside
// as the whole life of its process: start, loading, reading, adding the points, drawing, saving.
//
// The process pins itself, and so the sides it starts, to one core (the first it may use, or
// --cpu N; `taskset -c 7 bench_fastline_process` on a quiet core). Each round starts every side
// once, the order turned round every other round; the first round is not timed (it brings the
// programs and the data file into the page cache, for every side alike). Medians are printed
// with their ranges, then the medians of the per-round ratios, shown beside the goal rows of
// bench_fastline_draw (the same drawing timed inside the processes) without goals of their own:
// matplotlib's start-up is most of its time. --points N changes the count (1,000,000 by default).
//
//   bench_fastline_process [--rounds N] [--cpu N] [--points N]
//   bench_fastline_process --draw DATA PICTURE   our side: the process the rounds time
#include "bench/inputs.h"
#include "bench/rounds.h"
#include "chart/core/chart.h"
#include "chart/core/fastlineseries.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/pngformat.h"
#include "platform/rtl/process.h"
#include "platform/ui/application.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int ChartWidth = 800;
constexpr int ChartHeight = 600;

// Debian's interpreter, which has matplotlib (another one may come first on the PATH).
constexpr const char* Python = "/usr/bin/python3";

// Our side: the chart drawn from the file, as a program would.
int Draw(const std::string& Data, const std::string& Picture)
{
    setenv("TARNWICK_BACKEND", "headless", 1);
    TApplication App(nullptr);
    Application = &App;
    std::ifstream In(Data, std::ios::binary | std::ios::ate);
    if (!In)
        throw std::runtime_error("cannot read " + Data);
    std::vector<double> Y(static_cast<std::size_t>(In.tellg()) / sizeof(double));
    In.seekg(0);
    In.read(reinterpret_cast<char*>(Y.data()),
            static_cast<std::streamsize>(Y.size() * sizeof(double)));
    {
        TChart Chart(nullptr);
        Chart.SetBounds(0, 0, ChartWidth, ChartHeight);
        Chart.SetView3D(false);
        auto* Series = new TFastLineSeries(&Chart);
        Series->SetParentChart(&Chart);
        for (std::size_t I = 0; I < Y.size(); ++I)
            Series->AddXY(static_cast<double>(I), Y[I]);
        TPngImage Png;
        Png.SetSize(ChartWidth, ChartHeight);
        Chart.DrawToOutsideCanvas(Png.Canvas(), TRect{0, 0, ChartWidth, ChartHeight});
        Png.SaveToFile(Picture);
    }
    Application = nullptr;
    return 0;
}

// A random walk of Count steps of -1 to 1 in thousandths, as little-endian doubles.
void WriteWalk(int Count, const std::string& Name)
{
    TBenchRandom Next(8);
    std::vector<double> Y(static_cast<std::size_t>(Count));
    double At = 0;
    for (double& V : Y) {
        At += (static_cast<double>(Next(2001)) - 1000) / 1000;
        V = At;
    }
    std::ofstream Out(Name, std::ios::binary);
    Out.write(reinterpret_cast<const char*>(Y.data()),
              static_cast<std::streamsize>(Y.size() * sizeof(double)));
    if (!Out)
        throw std::runtime_error("cannot write " + Name);
}

void WriteText(const std::string& Name, const std::string& Text)
{
    std::ofstream Out(Name, std::ios::binary);
    Out << Text;
    if (!Out)
        throw std::runtime_error("cannot write " + Name);
}

// The wall seconds of a whole process, from its start to its end; it must end well and write
// Picture.
double ProcessSeconds(const std::vector<std::string>& Argv, const std::string& Picture)
{
    std::filesystem::remove(Picture);
    std::string Text;
    bool Ended = false;
    const double Seconds = TimeOf([&] { Ended = RunProcessOutput(Argv, Text, 600000); });
    if (!Ended || !std::filesystem::exists(Picture))
        throw std::runtime_error(Argv[0] + " did not draw " + Picture + ": " + Text);
    return Seconds;
}

struct TSides {
    TTimes Ours, Matplotlib, Gnuplot;
};

int Run(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--draw")
        return Draw(argv[2], argv[3]);
    int Rounds = 5;
    int Cpu = -1;
    int Points = 1000000;
    ReadOptions(argc, argv, {{"--rounds", &Rounds, 1}, {"--cpu", &Cpu}, {"--points", &Points, 2}},
                "usage: bench_fastline_process [--rounds N] [--cpu N] [--points N]");
    std::printf("pinned to core %d\n", PinToOneCore(Cpu));

    const std::string Folder = MakeTempFolder("bench_fastline_process", TBenchPlace::Memory);
    if (Folder.empty())
        return 1;
    const std::string Data = Folder + "/walk.bin";
    WriteWalk(Points, Data);
    const std::string Self = std::filesystem::read_symlink("/proc/self/exe").string();

    const std::string MatplotlibScript = Folder + "/plot.py";
    WriteText(MatplotlibScript, "import sys\n"
                                "import numpy as np\n"
                                "import matplotlib\n"
                                "matplotlib.use('Agg')\n"
                                "import matplotlib.pyplot as plt\n"
                                "y = np.fromfile(sys.argv[1], dtype='<f8')\n"
                                "fig = plt.figure(figsize=(8, 6), dpi=100)\n"
                                "plt.plot(y)\n"
                                "fig.savefig(sys.argv[2])\n");
    const std::string GnuplotPicture = Folder + "/gnuplot.png";
    const std::string GnuplotScript = Folder + "/plot.gp";
    WriteText(GnuplotScript, "set terminal pngcairo size 800,600\nset output '" + GnuplotPicture +
                                 "'\nplot '" + Data +
                                 "' binary format='%float64' using 0:1 with lines\n");

    const std::string OursPicture = Folder + "/ours.png";
    const std::string MatplotlibPicture = Folder + "/matplotlib.png";
    const std::vector<std::function<double()>> Sides = {
        [&] {
            return ProcessSeconds({Self, "--draw", Data, OursPicture}, OursPicture);
        },
        [&] {
            return ProcessSeconds({Python, MatplotlibScript, Data, MatplotlibPicture},
                                  MatplotlibPicture);
        },
        [&] {
            return ProcessSeconds({"/usr/bin/gnuplot", GnuplotScript}, GnuplotPicture);
        },
    };
    TSides S;
    TTimes* Kept[] = {&S.Ours, &S.Matplotlib, &S.Gnuplot};
    for (int Round = 0; Round <= Rounds; ++Round) {
        std::vector<double> Seconds(Sides.size());
        for (std::size_t K = 0; K < Sides.size(); ++K) {
            const std::size_t I = Round % 2 == 0 ? K : Sides.size() - 1 - K;
            Seconds[I] = Sides[I]();
        }
        if (Round > 0)
            for (std::size_t I = 0; I < Sides.size(); ++I)
                Kept[I]->Values.push_back(Seconds[I]);
    }
    std::filesystem::remove_all(Folder);

    std::printf("%d points, %dx%d PNG, whole processes, %d rounds (medians)\n", Points, ChartWidth,
                ChartHeight, Rounds);
    S.Ours.Print("fast line: start, read, add, draw, save");
    S.Matplotlib.Print("matplotlib Agg: start, import, plot, save");
    S.Gnuplot.Print("gnuplot pngcairo: start, plot, save");
    const std::string Work = "fast line " + std::to_string(Points) + " points to PNG, process";
    // Start-up is most of matplotlib's life, so no drawing of ours could fail against it: the
    // goal rows are bench_fastline_draw's, timed inside the processes; these stand beside them.
    PrintBesideRow(Work + " / matplotlib", RoundRatios(S.Ours.Values, S.Matplotlib.Values));
    PrintBesideRow(Work + " / gnuplot pngcairo", RoundRatios(S.Ours.Values, S.Gnuplot.Values));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunReporting("fastline_process", Run, argc, argv);
}
