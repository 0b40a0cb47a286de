// One fast-line series of 1,000,000 points (a fixed random walk) in an 800 x 600 chart, drawn to
// a bitmap and saved as PNG, against matplotlib (Agg, its defaults: plot and savefig, timed
// inside the interpreter once the data is loaded) and gnuplot's pngcairo terminal (plot ...
// binary ... with lines, less the time of an empty plot). All three read the same file of
// doubles. The same chart zoomed to 1 percent of its X range, and to 1 percent of its Y range
// (most segments then reach far off the chart), must cost no more than the whole. Against the
// peers, which each draw once in a process of their own, our side is a fresh chart too: made,
// its points added and drawn once (the row "fresh chart"); the views are drawn again and again.
//
// The process pins itself, and so the peers it starts, to one core (the first it may use, or
// --cpu N). Each round runs every side once, the order turned round every other round; the
// first round is not timed. Medians are printed, then the medians of the per-round ratios
// (goals: at most 1.0 times matplotlib and 0.3 times gnuplot).
//
// Steadiness: our drawings take milliseconds, and one drawn right after a peer's process finds
// the caches full of the peer's data. So our side of a round draws the whole chart once untimed,
// then the three views in turn (whole, 1 % of X, 1 % of Y, then backwards), a few times each, and
// takes the median of each view. The files go to memory (BenchRoot): a picture's save syncs it,
// which on a disk waits for whatever else the machine writes. Freed memory is kept for reuse
// (KeepFreedMemory), so each new bitmap does not fault its pages in again.
//
//   bench_fastline_draw [--rounds N] [--cpu N]
#include "bench/inputs.h"
#include "bench/rounds.h"
#include "chart/core/chart.h"
#include "chart/core/chartaxis.h"
#include "chart/core/fastlineseries.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/pngformat.h"
#include "platform/rtl/process.h"
#include "platform/ui/application.h"

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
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

constexpr int PointCount = 1000000;
constexpr int ChartWidth = 800;
constexpr int ChartHeight = 600;

// Debian's interpreter, which has matplotlib (another one may come first on the PATH).
constexpr const char* Python = "/usr/bin/python3";

// Steps of -1 to 1 in thousandths, summed.
std::vector<double> RandomWalk()
{
    TBenchRandom Next(8);
    std::vector<double> Y(PointCount);
    double At = 0;
    for (double& V : Y) {
        At += (static_cast<double>(Next(2001)) - 1000) / 1000;
        V = At;
    }
    return Y;
}

void WriteDoubles(const std::vector<double>& Values, const std::string& Name)
{
    std::ofstream Out(Name, std::ios::binary);
    Out.write(reinterpret_cast<const char*>(Values.data()),
              static_cast<std::streamsize>(Values.size() * sizeof(double)));
    if (!Out)
        throw std::runtime_error("cannot write " + Name);
}

void WriteText(const std::string& Name, const std::string& Text)
{
    std::ofstream(Name, std::ios::binary) << Text;
}

std::string Output(const std::vector<std::string>& Argv)
{
    std::string Text;
    if (!RunProcessOutput(Argv, Text, 600000))
        throw std::runtime_error(Argv[0] + " " + Argv[1] + " failed");
    return Text;
}

double WallOf(const std::vector<std::string>& Argv)
{
    return TimeOf([&] { Output(Argv); });
}

// Our chart, filled once; each drawing goes to a new PNG picture saved to a file.
class TOurChart {
public:
    explicit TOurChart(const std::vector<double>& Y) : FChart(std::make_unique<TChart>(nullptr))
    {
        FChart->SetBounds(0, 0, ChartWidth, ChartHeight);
        FChart->SetView3D(false);
        FSeries = new TFastLineSeries(FChart.get());
        FSeries->SetParentChart(FChart.get());
        Adding = TimeOf([&] {
            for (int I = 0; I < PointCount; ++I)
                FSeries->AddXY(I, Y[static_cast<std::size_t>(I)]);
        });
        FLowY = FSeries->YValues()->MinValue();
        FHighY = FSeries->YValues()->MaxValue();
    }

    void Whole()
    {
        FChart->BottomAxis()->SetAutomatic(true);
        FChart->LeftAxis()->SetAutomatic(true);
    }
    // 1 percent of the range, from its middle.
    void ZoomX()
    {
        Whole();
        const double Mid = PointCount / 2.0;
        FChart->BottomAxis()->SetAutomatic(false);
        FChart->BottomAxis()->SetScaleLimits(Mid, Mid + PointCount / 100.0);
    }
    void ZoomY()
    {
        Whole();
        const double Mid = (FLowY + FHighY) / 2;
        FChart->LeftAxis()->SetAutomatic(false);
        FChart->LeftAxis()->SetScaleLimits(Mid, Mid + (FHighY - FLowY) / 100);
    }

    void DrawTo(const std::string& Name)
    {
        TPngImage Png;
        Png.SetSize(ChartWidth, ChartHeight);
        FChart->DrawToOutsideCanvas(Png.Canvas(), TRect{0, 0, ChartWidth, ChartHeight});
        Png.SaveToFile(Name);
    }

    double Adding = 0;

private:
    std::unique_ptr<TChart> FChart;
    TFastLineSeries* FSeries = nullptr;
    double FLowY = 0;
    double FHighY = 0;
};

struct TSides {
    TTimes Fresh, Ours, ZoomX, ZoomY, Matplotlib, Gnuplot;
};

int Run(int argc, char** argv)
{
    int Rounds = 5;
    int Cpu = -1;
    ReadOptions(argc, argv, {{"--rounds", &Rounds, 5}, {"--cpu", &Cpu}},
                "usage: bench_fastline_draw [--rounds N] [--cpu N]");
    std::printf("pinned to core %d\n", PinToOneCore(Cpu));
    setenv("TARNWICK_BACKEND", "headless", 1);
    TApplication App(nullptr);
    Application = &App;

    KeepFreedMemory();
    const std::string Folder = MakeTempFolder("bench_fastline", TBenchPlace::Memory);
    if (Folder.empty())
        return 1;
    const std::string Data = Folder + "/walk.bin";
    const std::vector<double> Y = RandomWalk();
    WriteDoubles(Y, Data);

    const std::string MatplotlibScript = Folder + "/plot.py";
    WriteText(MatplotlibScript, "import sys, time\n"
                                "import numpy as np\n"
                                "import matplotlib\n"
                                "matplotlib.use('Agg')\n"
                                "import matplotlib.pyplot as plt\n"
                                "y = np.fromfile(sys.argv[1], dtype='<f8')\n"
                                "start = time.perf_counter()\n"
                                "fig = plt.figure(figsize=(8, 6), dpi=100)\n"
                                "plt.plot(y)\n"
                                "fig.savefig(sys.argv[2])\n"
                                "print(time.perf_counter() - start)\n");
    const std::string Terminal = "set terminal pngcairo size 800,600\n";
    const std::string GnuplotScript = Folder + "/plot.gp";
    WriteText(GnuplotScript, Terminal + "set output '" + Folder + "/gnuplot.png'\n" + "plot '" +
                                 Data + "' binary format='%float64' using 0:1 with lines\n");
    const std::string EmptyScript = Folder + "/empty.gp";
    WriteText(EmptyScript, Terminal + "set output '" + Folder + "/empty.png'\n" +
                               "set xrange [0:1]\nset yrange [0:1]\nplot NaN notitle\n");

    TOurChart Chart(Y);
    std::printf("adding %d points to the fast line: %.1f ms\n", PointCount, Chart.Adding * 1000);

    const std::string Ours = Folder + "/ours.png";
    auto Draw = [&](void (TOurChart::*View)()) {
        return [&Chart, &Ours, View] {
            (Chart.*View)();
            return Measure([&] { Chart.DrawTo(Ours); });
        };
    };
    const std::vector<std::function<TSpent()>> Views = {
        Draw(&TOurChart::Whole), Draw(&TOurChart::ZoomX), Draw(&TOurChart::ZoomY)};
    // As many drawings of each view a round as make 0.2 s of CPU of the quickest, and at least 3.
    double Quickest = 1e9;
    for (const TSpent& Figure : InterleavedRound(1, true, Views))
        Quickest = std::min(Quickest, Figure.Cpu);
    const int Repeats = std::max(3, RepeatsFor(Quickest));
    int OursRound = 0;
    const std::vector<std::function<void(TSides&, bool)>> Sides = {
        [&](TSides& S, bool Keep) {
            // A fresh chart as a peer's process makes one: the points added, drawn once.
            const TSpent Fresh = Measure([&] {
                TOurChart Once(Y);
                Once.DrawTo(Ours);
            });
            if (Keep)
                S.Fresh.Values.push_back(Fresh.Wall);
            Views[0](); // untimed, after the peers
            const std::vector<TSpent> Figures =
                InterleavedRound(Repeats, OursRound++ % 2 == 0, Views);
            if (Keep) {
                S.Ours.Values.push_back(Figures[0].Wall);
                S.ZoomX.Values.push_back(Figures[1].Wall);
                S.ZoomY.Values.push_back(Figures[2].Wall);
            }
        },
        [&](TSides& S, bool Keep) {
            const double T =
                std::stod(Output({Python, MatplotlibScript, Data, Folder + "/matplotlib.png"}));
            if (Keep)
                S.Matplotlib.Values.push_back(T);
        },
        [&](TSides& S, bool Keep) {
            const double Full = WallOf({"gnuplot", GnuplotScript});
            const double Empty = WallOf({"gnuplot", EmptyScript});
            if (Keep)
                S.Gnuplot.Values.push_back(Full - Empty);
        },
    };
    TSides S;
    for (int Round = 0; Round <= Rounds; ++Round) {
        const bool Keep = Round > 0; // the first round warms the caches
        if (Round % 2 == 0)
            for (const auto& Side : Sides)
                Side(S, Keep);
        else
            for (auto Side = Sides.rbegin(); Side != Sides.rend(); ++Side)
                (*Side)(S, Keep);
    }
    std::filesystem::remove_all(Folder);

    std::printf("%d points, %dx%d PNG, %d rounds (medians; ours the median of %d drawings of each "
                "view a round)\n",
                PointCount, ChartWidth, ChartHeight, Rounds, Repeats);
    S.Fresh.Print("fast line, fresh chart: points added, drawn");
    S.Ours.Print("fast line, whole range");
    S.ZoomX.Print("fast line, 1 % of the X range");
    S.ZoomY.Print("fast line, 1 % of the Y range");
    S.Matplotlib.Print("matplotlib Agg, plot + savefig");
    S.Gnuplot.Print("gnuplot pngcairo, less an empty plot");
    std::printf("  ratio fresh chart / matplotlib %.2f, fresh chart / gnuplot %.2f\n",
                S.Fresh.Median() / S.Matplotlib.Median(), S.Fresh.Median() / S.Gnuplot.Median());
    const std::string Work = "fast line 1,000,000 points to PNG";
    PrintGoalRow(Work + ", fresh chart with its points / matplotlib",
                 RoundRatios(S.Fresh.Values, S.Matplotlib.Values), 1.0);
    PrintGoalRow(Work + ", fresh chart with its points / gnuplot pngcairo",
                 RoundRatios(S.Fresh.Values, S.Gnuplot.Values), 0.3);
    PrintGoalRow(Work + ", 1 % of X / whole", RoundRatios(S.ZoomX.Values, S.Ours.Values), 1.0);
    PrintGoalRow(Work + ", 1 % of Y / whole", RoundRatios(S.ZoomY.Values, S.Ours.Values), 1.0);
    Application = nullptr;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunReporting("fastline_draw", Run, argc, argv);
}
