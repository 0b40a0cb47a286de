// A pie of 4, 50 and 1,000 slices in an 800 x 600 chart, drawn flat and in 3-D into a bitmap.
// The 3-D pie is the peer: a flat pie does less (no sides, no depth) and must cost no more.
// Each round draws every size both ways, the order turned round every other round; the first
// round is not timed. A drawing of milliseconds is repeated so that a round's work takes about
// 0.2 s of CPU, and the median of each side's repetitions counts. Goal: flat / 3-D at most 1.0.
//
//   bench_pie_draw [--rounds N] [--cpu N]
#include "bench/inputs.h"
#include "bench/rounds.h"
#include "chart/core/chart.h"
#include "chart/core/pieseries.h"
#include "chart/core/seriesmarks.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int ChartWidth = 800;
constexpr int ChartHeight = 600;

// A chart with one pie of Slices values, flat or in 3-D, and a bitmap to draw it into.
class TPieChart {
public:
    TPieChart(int Slices, bool In3D) : FChart(std::make_unique<TChart>(nullptr))
    {
        FChart->SetBounds(0, 0, ChartWidth, ChartHeight);
        FChart->SetView3D(In3D);
        auto* Pie = new TPieSeries(FChart.get());
        Pie->SetParentChart(FChart.get());
        Pie->Marks()->SetVisible(false);
        TBenchRandom Next(8);
        for (int I = 0; I < Slices; ++I)
            Pie->AddSlice(1 + static_cast<double>(Next(1000)), "", clTeeColor);
        FBitmap.SetSize(ChartWidth, ChartHeight);
    }
    void Draw()
    {
        FChart->DrawToOutsideCanvas(FBitmap.Canvas(), TRect{0, 0, ChartWidth, ChartHeight});
    }

private:
    std::unique_ptr<TChart> FChart;
    TBitmap FBitmap;
};

// The CPU seconds of Repeats drawings, the median of them.
double MedianDrawing(TPieChart& Chart, int Repeats)
{
    std::vector<double> Each;
    for (int I = 0; I < Repeats; ++I) {
        const double Cpu = CpuSeconds();
        Chart.Draw();
        Each.push_back(CpuSeconds() - Cpu);
    }
    return Median(Each);
}

int Run(int argc, char** argv)
{
    int Rounds = 5;
    int Cpu = -1;
    ReadOptions(argc, argv, {{"--rounds", &Rounds, 1}, {"--cpu", &Cpu}},
                "usage: bench_pie_draw [--rounds N] [--cpu N]");
    PinToOneCore(Cpu);
    KeepFreedMemory();
    struct TSize {
        int Slices;
        int Repeats = 1;
        std::unique_ptr<TPieChart> Flat, Deep;
        TPerUnit FlatTimes, DeepTimes;
    };
    std::vector<TSize> Sizes;
    for (const int Slices : {4, 50, 1000}) {
        TSize S;
        S.Slices = Slices;
        S.Flat = std::make_unique<TPieChart>(Slices, false);
        S.Deep = std::make_unique<TPieChart>(Slices, true);
        // The first round, untimed, also sets how often a round repeats each drawing.
        const double Quicker = std::min(MedianDrawing(*S.Flat, 1), MedianDrawing(*S.Deep, 1));
        S.Repeats = std::clamp(static_cast<int>(0.1 / std::max(Quicker, 1e-6)), 1, 200);
        Sizes.push_back(std::move(S));
    }
    for (int Round = 0; Round < Rounds; ++Round)
        for (TSize& S : Sizes) {
            TSpent Flat, Deep;
            auto TakeFlat = [&] { Flat.Cpu = MedianDrawing(*S.Flat, S.Repeats); };
            auto TakeDeep = [&] { Deep.Cpu = MedianDrawing(*S.Deep, S.Repeats); };
            if (Round % 2 == 0) {
                TakeFlat();
                TakeDeep();
            } else {
                TakeDeep();
                TakeFlat();
            }
            Flat.Wall = Flat.Cpu;
            Deep.Wall = Deep.Cpu;
            S.FlatTimes.Add(Flat, 1);
            S.DeepTimes.Add(Deep, 1);
        }
    std::printf("pies at %d x %d, %d rounds (medians of CPU time)\n", ChartWidth, ChartHeight,
                Rounds);
    for (const TSize& S : Sizes) {
        const std::string Name = std::to_string(S.Slices) + " slices";
        S.FlatTimes.Print((Name + ", flat").c_str());
        S.DeepTimes.Print((Name + ", 3-D").c_str());
        PrintGoalRow("flat pie / 3-D pie, " + Name, RoundRatios(S.FlatTimes.Cpu, S.DeepTimes.Cpu),
                     1.0);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunReporting("pie_draw", Run, argc, argv);
}
