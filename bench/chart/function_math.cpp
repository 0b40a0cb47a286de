// The arithmetic of the chart functions over 1,000,000 source points against pandas and numpy
// on the same values: the moving average, the exponential moving average and the standard
// deviation with Period 20 (pandas rolling(20).mean(), ewm(span=20, adjust=False).mean() and
// rolling(20).std()), and a fit with PolyDegree 5 (numpy.polyfit of degree 4). Python stays
// running beside us and computes when told, timed inside the interpreter, so the sides
// interleave. The process pins itself, and so Python, to one core (the first it may use, or
// --cpu N). Goal: each at most 2 times its peer; the exponential moving average and the fit,
// far below that, within about 1.5 times what they take.
//
// Steadiness: pandas makes a fresh 8 MB result on every call, and glibc maps it anew: over 2,000
// page faults a call, which on a busy machine cost several times the arithmetic. So freed memory
// is kept for reuse on both sides (KeepFreedMemory, which Python inherits). And a moving average
// takes milliseconds, which one interruption decides: a first, untimed round runs each side
// twice; from the second time each work gets as many repetitions as make 0.2 s of CPU on the
// quicker side; each round runs the sides that many times in turn (A B, B A, ...) and takes the
// median of each.
//
//   bench_function_math [--rounds N] [--cpu N]
#include "bench/pythonpeer.h"
#include "bench/rounds.h"
#include "chart/core/averagemath.h"
#include "chart/core/deviationmath.h"
#include "chart/core/polyfitmath.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t PointTotal = 1000000;
constexpr int Period = 20;

// A python3 with numpy and pandas that does the work a line names, answering with the wall and
// CPU seconds it took.
const char* FunctionScript = "import sys, time\n"
                             "import numpy as np, pandas as pd\n"
                             "y = np.fromfile(sys.argv[1], dtype=np.float64)\n"
                             "x = np.arange(len(y)) * 1e-5\n"
                             "s = pd.Series(y)\n"
                             "work = {\n"
                             "  'sma': lambda: s.rolling(20).mean(),\n"
                             "  'ema': lambda: s.ewm(span=20, adjust=False).mean(),\n"
                             "  'std': lambda: s.rolling(20).std(),\n"
                             "  'fit': lambda: np.polyval(np.polyfit(x, y, 4), x),\n"
                             "}\n"
                             "for line in sys.stdin:\n"
                             "    f = work[line.strip()]\n"
                             "    c = time.process_time()\n"
                             "    t = time.perf_counter()\n"
                             "    f()\n"
                             "    t = time.perf_counter() - t\n"
                             "    c = time.process_time() - c\n"
                             "    sys.stdout.write('%r %r\\n' % (t, c))\n"
                             "    sys.stdout.flush()\n";

// What the moving functions do: one value per window of Period points.
std::vector<double> Windows(const std::vector<double>& Y, double (*Of)(std::span<const double>))
{
    std::vector<double> Out;
    Out.reserve(Y.size());
    const std::span<const double> All(Y);
    for (std::size_t I = Period; I <= Y.size(); ++I)
        Out.push_back(Of(All.subspan(I - Period, Period)));
    return Out;
}

double Sample(std::span<const double> V)
{
    return StdDeviation(V, false);
}

double Sink = 0;

TSpent Ours(const std::string& Work, const std::vector<double>& X, const std::vector<double>& Y)
{
    return Measure([&] {
        if (Work == "sma")
            Sink += Windows(Y, PlainAverage).back();
        else if (Work == "ema")
            Sink += ExpMovingAverage(Y, Period).back();
        else if (Work == "std")
            Sink += Windows(Y, Sample).back();
        else {
            const TPolyCoefficients C = FitPolynomial(X, Y, 5);
            if (C.empty())
                throw std::runtime_error("the fit failed");
            double Last = 0;
            for (double V : X)
                Last = static_cast<double>(EvaluatePolynomial(C, V));
            Sink += Last;
        }
    });
}

int Run(int argc, char** argv)
{
    int Rounds = 7;
    int Cpu = -1;
    ReadOptions(argc, argv, {{"--rounds", &Rounds, 5}, {"--cpu", &Cpu}},
                "usage: bench_function_math [--rounds N] [--cpu N]");
    std::printf("pinned to core %d\n", PinToOneCore(Cpu));
    std::mt19937 Random(58);
    std::normal_distribution<double> Step(0, 1);
    std::vector<double> Y(PointTotal);
    std::vector<double> X(PointTotal);
    double Level = 100;
    for (std::size_t I = 0; I < PointTotal; ++I) {
        Level += Step(Random);
        Y[I] = Level;
        X[I] = static_cast<double>(I) * 1e-5;
    }
    const std::string Data = "/tmp/bench_function_math_" + std::to_string(getpid()) + ".f64";
    {
        FILE* F = std::fopen(Data.c_str(), "wb");
        if (F == nullptr || std::fwrite(Y.data(), sizeof(double), Y.size(), F) != Y.size())
            throw std::runtime_error("cannot write " + Data);
        std::fclose(F);
    }
    struct TWork {
        const char* Key;
        const char* Label;
        const char* PeerLabel;
        double Goal; // about 1.5 times what it takes where far below 2, so that a slowdown shows
        TPerUnit Ours, Peer;
        int Repeats = 1;
    };
    std::vector<TWork> Works = {
        {"sma", "moving average, Period 20", "pandas rolling(20).mean()", 2.0, {}, {}},
        {"ema", "exponential moving average, Period 20", "pandas ewm(span=20).mean()", 0.5, {}, {}},
        {"std", "standard deviation, Period 20", "pandas rolling(20).std()", 2.0, {}, {}},
        {"fit", "curve fit, PolyDegree 5", "numpy polyfit(4) + polyval", 0.35, {}, {}},
    };
    // Before Python starts: it inherits the setting.
    KeepFreedMemory();
    {
        // Debian's interpreter, which has numpy and pandas (another may come first on the PATH).
        TPythonPeer Peer({"/usr/bin/python3", "-c", FunctionScript, Data});
        for (TWork& W : Works) {
            TSpent A;
            TSpent B;
            for (int Time = 0; Time < 2; ++Time) {
                A = Ours(W.Key, X, Y);
                B = Peer.Ask(W.Key);
            }
            // By CPU time: the count then follows the work, not how busy the core is.
            W.Repeats = RepeatsFor(std::min(A.Cpu, B.Cpu));
        }
        for (int Round = 0; Round < Rounds; ++Round)
            for (TWork& W : Works) {
                const std::vector<TSpent> Figures = InterleavedRound(
                    W.Repeats, Round % 2 == 0,
                    {[&] { return Ours(W.Key, X, Y); }, [&] { return Peer.Ask(W.Key); }});
                W.Ours.Add(Figures[0], 1);
                W.Peer.Add(Figures[1], 1);
            }
    }
    std::remove(Data.c_str());
    std::printf("1,000,000 points, %d rounds (medians)\n", Rounds);
    for (const TWork& W : Works) {
        std::printf("%s: %d times each side a round, the median of them\n", W.Key, W.Repeats);
        W.Ours.Print(W.Label);
        W.Peer.Print(W.PeerLabel);
        std::printf("  ratio ours / peer: wall %.2f, cpu %.2f (target <= %.2f)\n",
                    MedianRatio(W.Ours.Wall, W.Peer.Wall), MedianRatio(W.Ours.Cpu, W.Peer.Cpu),
                    W.Goal);
        PrintGoalRow(std::string(W.Label) + " / " + W.PeerLabel + " (wall)",
                     RoundRatios(W.Ours.Wall, W.Peer.Wall), W.Goal);
    }
    return Sink == 12345.678 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunReporting("function_math", Run, argc, argv);
}
