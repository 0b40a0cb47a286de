// The chart functions against Python's statistics, numpy and pandas: each test writes all its
// random sources (sizes, periods, styles, degrees and ranges) to one batch file, runs the
// interpreter the packages are installed for once over it, and compares every result point
// within a stated tolerance (relative 1e-9, 1e-6 for fits).
#include "chart/core/arithmeticfunctions.h"
#include "chart/core/bollingerfunction.h"
#include "chart/core/countfunction.h"
#include "chart/core/cumulativefunction.h"
#include "chart/core/curvefitting.h"
#include "chart/core/deviationfunctions.h"
#include "chart/core/fastlineseries.h"
#include "chart/core/macdfunction.h"
#include "chart/core/momentumfunctions.h"
#include "chart/core/movingaverages.h"
#include "chart/core/trendfunctions.h"
#include "tests/chart/core/functionchart.h"
#include "tests/interop/grid/pythonpeer.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace FunctionsPeerTest {

using namespace FunctionChartTest;

// The script maps each JSON line's kind to a function through KINDS. It writes one line of
// space-separated repr floats per case, in input order, so output line N answers case N; an empty
// result gives an empty line.
constexpr const char* PeerScript = R"PY(
import json, math, statistics, sys
import numpy as np
import pandas as pd
from numpy.lib.stride_tricks import sliding_window_view as windows

def chunks(v, p):
    n = int(round(p)) or 1
    return [v[i:i + n] for i in range(0, len(v) - n + 1, n)]

def whole_or_chunks(c, f):
    y = c["y"]
    return [f(y)] if c["period"] == 0 else [f(w) for w in chunks(y, c["period"])]

def stdev(c):
    def f(w):
        if len(w) < 2:
            return 0.0
        return statistics.pstdev(w) if c["complete"] else statistics.stdev(w)
    return whole_or_chunks(c, f)

def rms(c):
    def f(w):
        a = np.array(w)
        if len(a) < 2:
            return 0.0
        return float(np.sqrt(np.sum(a * a) / (len(a) if c["complete"] else len(a) - 1)))
    return whole_or_chunks(c, f)

def moving(c):
    y, p = pd.Series(c["y"]), c["period"]
    if len(y) < p:
        return []
    if c["style"] == "plain":
        return list(y.rolling(p).mean().dropna())
    w = windows(np.array(c["y"]), p)
    if c["style"] == "index":
        return list(np.average(w, axis=1, weights=np.arange(1, p + 1)))
    xs = windows(np.array(c["x"]), p)
    return [float(np.sum(a * b) / np.sum(b)) for a, b in zip(w, xs)]

def ema(v, p):
    return pd.Series(v).ewm(span=p, adjust=False).mean()

def expmov(c):
    return [] if len(c["y"]) < 2 else list(ema(c["y"], c["period"]))

def macd(c):
    if len(c["y"]) < 2:
        return []
    return list(ema(c["y"], c["period2"]) - ema(c["y"], c["period"]))

def bollinger(c):
    y, p, d = pd.Series(c["y"]), c["period"], c["deviation"]
    if len(y) < p or (c["exponential"] and len(y) < 2):
        return []
    sd = y.rolling(p).std(ddof=0)
    if c["exponential"]:
        mid = ema(c["y"], p)
    else:
        mid = y.rolling(p).mean()
    up = list((mid + d * sd)[p - 1:])
    low = list((mid - d * sd)[p - 1:])
    return up + low

def rsi(c):
    close, opn, p = np.array(c["close"]), np.array(c["open"]), c["period"]
    out = []
    for i in range(p - 1, len(close)):
        cl, op = close[i - p + 1:i + 1], opn[i - p + 1:i + 1]
        if c["style"] == "close":
            n = len(cl) - 1
            if n == 0:
                out.append(0.0)
                continue
            ch = np.diff(cl)
            u, d = ch[ch >= 0].sum(), -ch[ch < 0].sum()
            ad = d / n or 1.0
            out.append(100 - 100 / ((u / n) / ad + 1))
        else:
            n = len(cl)
            d, u = cl[op > cl].sum(), cl[~(op > cl)].sum()
            if d / n == 0:
                out.append(100.0)
            else:
                out.append(min(100.0, max(0.0, 100 - 100 / (abs((u / n) / (d / n)) + 1))))
    return out

def oscillator(c):
    y, p, k = np.array(c["y"]), c["period"], c["kind"]
    if len(y) < p:
        return []
    w = windows(y, p)
    if k == "momentum":
        return list(w[:, -1] - w[:, 0])
    if k == "momdiv":
        return [0.0 if a[0] == 0 else a[-1] * 100 / a[0] for a in w]
    if k == "expavg":
        wt = c["weight"]
        firsts = range(0, len(y) - p + 1)
        return [y[0] if f == 0 else (1 - wt) * y[f - 1] + wt * y[f] for f in firsts]
    lo = windows(np.array(c["low"]), p).min(axis=1)
    hi = windows(np.array(c["high"]), p).max(axis=1)
    return [0.0 if l == h else (v - l) / (h - l) * 100 for v, l, h in zip(y[p - 1:], lo, hi)]

def arith(c):
    op, srcs, p = c["op"], [np.array(s) for s in c["sources"]], c["period"]
    nulls = np.array(c.get("nulls", [False] * len(srcs[0])), dtype=bool)
    if len(srcs) > 1:
        out = []
        for i in range(len(srcs[0])):
            vals = [s[i] for s in srcs if len(s) > i]
            if op == "add": out.append(sum(vals))
            elif op == "subtract": out.append(vals[0] - sum(vals[1:]))
            elif op == "multiply": out.append(float(np.prod(vals)))
            elif op == "divide":
                v = vals[0]
                for d in vals[1:]:
                    v = v / d if d != 0 else v
                out.append(v)
            elif op == "high": out.append(max(vals))
            elif op == "low": out.append(min(vals))
            elif op == "average": out.append(float(np.mean(vals)))
            elif op == "count": out.append(float(len(vals)))
            elif op == "cumulative": out.append(sum(vals) + (out[-1] if out else 0.0))
        return out
    y = srcs[0]
    def f(w, m):
        if op == "add": return float(np.sum(w))
        if op == "high": return float(np.max(w))
        if op == "low": return float(np.min(w))
        if op == "count": return float(len(w))
        if op == "average":
            keep = w if c["include"] else w[~m]
            return float(np.mean(keep)) if len(keep) else 0.0
    if op == "cumulative":
        n = int(round(p)) or 1
        firsts = y[0:len(y) - n + 1:n]
        return list(np.cumsum(firsts))
    if p == 0:
        return [f(y, nulls)]
    n = int(round(p)) or 1
    return [f(y[i:i + n], nulls[i:i + n]) for i in range(0, len(y) - n + 1, n)]

def linear(c):
    r = statistics.linear_regression(c["x"], c["y"])
    return [r.slope * c["x"][0] + r.intercept, r.slope * c["x"][-1] + r.intercept]

def exptrend(c):
    b, a = np.polyfit(c["x"], np.log(c["y"]), 1)
    return [math.exp(a) * math.exp(b * c["x"][0]), math.exp(a) * math.exp(b * c["x"][-1])]

def polyfit(c):
    x, y = np.array(c["x"]), np.array(c["y"])
    xs, ys = x - x.min(), y - y.min()
    coef = np.polyfit(xs[c["fc"]:c["lc"] + 1], ys[c["fc"]:c["lc"] + 1], c["degree"])
    return list(np.polyval(coef, xs[c["fp"]:c["lp"] + 1]) + y.min())

KINDS = {"stdev": stdev, "rms": rms, "moving": moving, "expmov": expmov, "macd": macd,
         "bollinger": bollinger, "rsi": rsi, "momentum": oscillator, "momdiv": oscillator,
         "expavg": oscillator, "stochastic": oscillator, "arith": arith, "linear": linear,
         "exptrend": exptrend, "polyfit": polyfit}

with open(sys.argv[1]) as cases, open(sys.argv[2], "w") as out:
    for line in cases:
        c = json.loads(line)
        out.write(" ".join(repr(float(v)) for v in KINDS[c["kind"]](c)) + "\n")
)PY";

// One case: the JSON line the peer reads, and our result values.
struct TPeerCase {
    // The case as one JSON object on a single line, read by json.loads in the script.
    std::string Json;
    // Our values, in the order the script writes its own, compared point by point.
    std::vector<double> Ours;
};

std::string JsonList(const std::vector<double>& V)
{
    std::ostringstream S;
    // With 17 significant digits, the peer reads back every double written here as the same
    // double.
    S.precision(17);
    S << '[';
    // Values are joined by commas with none before the first, and an empty vector gives [].
    for (std::size_t I = 0; I < V.size(); ++I)
        S << (I ? "," : "") << V[I];
    S << ']';
    return S.str();
}

// Runs the peer over Cases and compares each line within Tolerance (relative, against 1 for
// small values).
void CompareWithPeer(const std::vector<TPeerCase>& Cases, double Tolerance)
{
    TestSupport::TTempFolder Folder;
    const std::string Script = Folder.Path() + "functions.py";
    const std::string Input = Folder.Path() + "cases.jsonl";
    const std::string Output = Folder.Path() + "results.txt";
    std::string Batch;
    for (const TPeerCase& C : Cases)
        Batch += C.Json + "\n";
    TestSupport::WriteAll(Script, PeerScript);
    TestSupport::WriteAll(Input, Batch);
    // The script runs once for the whole batch. A nonzero exit ends the comparison here, because
    // ASSERT returns from this function.
    ASSERT_EQ(RunPython({"/usr/bin/python3", Script, Input, Output}), 0);
    std::istringstream Theirs(TestSupport::ReadAll(Output));
    std::string Line;
    std::size_t Index = 0;
    std::size_t Points = 0;
    // Output lines are paired with cases by position, and ASSERT_LT stops at a line beyond the
    // last case.
    for (; std::getline(Theirs, Line); ++Index) {
        ASSERT_LT(Index, Cases.size());
        std::istringstream Values(Line);
        std::vector<double> Expected;
        // std::stod reads the repr form the script writes, exponents included; an empty line gives
        // no expected values.
        for (std::string Word; Values >> Word;)
            Expected.push_back(std::stod(Word));
        const std::vector<double>& Ours = Cases[Index].Ours;
        // A length mismatch ends the comparison, since the points could not be paired.
        ASSERT_EQ(Ours.size(), Expected.size()) << Cases[Index].Json;
        for (std::size_t I = 0; I < Ours.size(); ++I) {
            // Scale is at least 1, so values smaller than 1 are compared absolutely. With
            // Tolerance 1e-9, an expected 250 allows an error of 2.5e-7, and an expected 0.003
            // allows 1e-9.
            const double Scale = std::max(1.0, std::fabs(Expected[I]));
            EXPECT_LE(std::fabs(Ours[I] - Expected[I]), Tolerance * Scale)
                << "point " << I << " of " << Cases[Index].Json;
        }
        Points += Ours.size();
    }
    // Equal counts also catch a peer that wrote fewer lines than there are cases.
    EXPECT_EQ(Index, Cases.size());
    // More points than cases means each case gave more than one value on average.
    EXPECT_GT(Points, Cases.size()); // the comparison is not an empty one
}

// Random sources.
struct TRandomSource {
    // A fixed seed makes every run draw the same sources. Each test makes its own TRandomSource,
    // so one test's draws never shift another's.
    std::mt19937 Random{20261213};
    // Both bounds are inclusive, as uniform_int_distribution makes them.
    int Size(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(Random); }
    double Uniform(double Low, double High)
    {
        return std::uniform_real_distribution<double>(Low, High)(Random);
    }
    bool Coin() { return Size(0, 1) == 1; }
    std::vector<double> Values(int N, double Low, double High)
    {
        std::vector<double> V;
        for (int I = 0; I < N; ++I)
            V.push_back(Uniform(Low, High));
        return V;
    }
    // Ascending positions, some far from zero like dates.
    std::vector<double> Positions(int N)
    {
        // Half of the series start between 40000 and 50000, far from zero; the rest start between
        // -10 and 10.
        double X = Coin() ? Uniform(40000, 50000) : Uniform(-10, 10);
        std::vector<double> V;
        for (int I = 0; I < N; ++I) {
            V.push_back(X);
            // Each step adds at least 0.1, so the positions strictly ascend.
            X += Uniform(0.1, 2);
        }
        return V;
    }
};

// A chart over (X, Y) with the function F set up by Setup; the result's Y values, or the
// result's and the extra series' when Extra gives one.
template <class F>
std::vector<double> Compute(const std::vector<double>& X, const std::vector<double>& Y,
                            const std::function<void(F&)>& Setup,
                            const std::function<TChartSeries*(F&)>& Extra = {})
{
    // X must have at least as many values as Y, and each pair becomes one source point.
    PointList Points;
    for (std::size_t I = 0; I < Y.size(); ++I)
        Points.emplace_back(X[I], Y[I]);
    FunctionChart C(Points);
    // The function is created on the chart's panel. Setup runs between SuspendRecalculation and
    // ResumeRecalculation, and only then is the function tied to the result series.
    auto* Function = new F(&C.Panel);
    Function->SuspendRecalculation();
    Setup(*Function);
    Function->ResumeRecalculation();
    Function->SetParentSeries(C.Result);
    // RefreshFromSource fills the result series, and its Y values become the first part of the
    // result.
    C.Result->RefreshFromSource();
    std::vector<double> Result = C.Y();
    // When Extra gives a series, its Y values follow the result's; a null series adds nothing.
    if (Extra)
        if (TChartSeries* S = Extra(*Function))
            for (int I = 0; I < S->Count(); ++I)
                Result.push_back(S->YValues()->Value(I));
    return Result;
}

// Index(N) gives 0 to N - 1, for sources whose X only has to ascend.
std::vector<double> Index(int N)
{
    std::vector<double> X;
    for (int I = 0; I < N; ++I)
        X.push_back(I);
    return X;
}

TEST(FunctionsPeer, StdDeviationAndRMS)
{
    TRandomSource R;
    std::vector<TPeerCase> Cases;
    for (int K = 0; K < 240; ++K) {
        const int N = R.Size(2, 60);
        // Every third case adds 1e9 to all values, so a deviation of some tens must be computed
        // exactly over values nine orders larger.
        const double Offset = K % 3 == 0 ? 1e9 : 0;
        std::vector<double> Y = R.Values(N, -50, 50);
        for (double& V : Y)
            V += Offset;
        // Complete picks the population form (divisor n) in the script; otherwise it uses the
        // sample form (divisor n - 1).
        const bool Complete = R.Coin();
        // Period 0 asks for one value over the whole series, as whole_or_chunks does; otherwise
        // the series is cut into whole chunks of Period points.
        const double Period = R.Coin() ? 0 : R.Size(2, 12);
        // RMS is used only for odd K without the offset, so odd multiples of 3 still test the
        // deviation at 1e9.
        const bool Rms = K % 2 == 1 && Offset == 0;
        std::ostringstream J;
        // Period is written at the stream's default precision, which is exact for these whole
        // numbers.
        J << R"({"kind": ")" << (Rms ? "rms" : "stdev") << R"(", "period": )" << Period
          << R"(, "complete": )" << (Complete ? "true" : "false") << R"(, "y": )" << JsonList(Y)
          << '}';
        std::vector<double> Ours =
            Rms ? Compute<TRMSFunction>(Index(N), Y,
                                        [&](TRMSFunction& F) {
                                            F.SetPeriod(Period);
                                            F.SetComplete(Complete);
                                        })
                : Compute<TStdDeviationFunction>(Index(N), Y, [&](TStdDeviationFunction& F) {
                      F.SetPeriod(Period);
                      F.SetComplete(Complete);
                  });
        Cases.push_back({J.str(), Ours});
    }
    CompareWithPeer(Cases, 1e-9);
}

TEST(FunctionsPeer, MovingAverages)
{
    TRandomSource R;
    std::vector<TPeerCase> Cases;
    const char* Styles[] = {"plain", "index", "x"};
    for (int K = 0; K < 150; ++K) {
        const int N = R.Size(1, 60);
        // Period can exceed N, in which case the script returns no values, so ours must be empty
        // too.
        const int Period = R.Size(1, 15);
        // K % 3 picks the style, and the same index sets the flags below: index style sets
        // WeightedIndex, x style sets Weighted, and plain sets neither.
        const char* Style = Styles[K % 3];
        std::vector<double> X = Index(N);
        for (double& V : X)
            V += 1; // weights by X stay positive
        const std::vector<double> Y = R.Values(N, -100, 100);
        std::ostringstream J;
        J << R"({"kind": "moving", "style": ")" << Style << R"(", "period": )" << Period
          << R"(, "x": )" << JsonList(X) << R"(, "y": )" << JsonList(Y) << '}';
        Cases.push_back(
            {J.str(), Compute<TMovingAverageFunction>(X, Y, [&](TMovingAverageFunction& F) {
                 F.SetPeriod(Period);
                 F.SetWeightedIndex(K % 3 == 1);
                 F.SetWeighted(K % 3 == 2);
             })});
    }
    CompareWithPeer(Cases, 1e-9);
}

TEST(FunctionsPeer, ExponentialAveragesMACDAndBollinger)
{
    TRandomSource R;
    std::vector<TPeerCase> Cases;
    for (int K = 0; K < 300; ++K) {
        const int N = R.Size(1, 80);
        const std::vector<double> Y = R.Values(N, 0, 200);
        const std::vector<double> X = R.Positions(N);
        std::ostringstream J;
        J.precision(17);
        if (K % 3 == 0) {
            const double Period = R.Size(1, 30);
            // The script takes the pandas ewm mean with span Period and adjust off, giving one
            // value per point, and nothing for fewer than 2 points.
            J << R"({"kind": "expmov", "period": )" << Period << R"(, "y": )" << JsonList(Y) << '}';
            Cases.push_back({J.str(), Compute<TExpMovAveFunction>(X, Y, [&](TExpMovAveFunction& F) {
                                 F.SetPeriod(Period);
                             })});
        } else if (K % 3 == 1) {
            const double Slow = R.Size(2, 30);
            const double Fast = R.Size(1, 12);
            // period is the slow average and period2 the fast one, and the script takes the fast
            // average minus the slow one.
            J << R"({"kind": "macd", "period": )" << Slow << R"(, "period2": )" << Fast
              << R"(, "y": )" << JsonList(Y) << '}';
            Cases.push_back({J.str(), Compute<TMACDFunction>(X, Y, [&](TMACDFunction& F) {
                                 F.SetPeriod(Slow);
                                 F.SetPeriod2(Fast);
                             })});
        } else {
            const int Period = R.Size(1, 20);
            // Deviation multiplies the rolling population deviation (ddof 0) in the script to
            // place both bands around the middle line.
            const int Deviation = R.Size(1, 3);
            const bool Exponential = R.Coin();
            J << R"({"kind": "bollinger", "period": )" << Period << R"(, "deviation": )"
              << Deviation << R"(, "exponential": )" << (Exponential ? "true" : "false")
              << R"(, "y": )" << JsonList(Y) << '}';
            Cases.push_back({J.str(), Compute<TBollingerFunction>(
                                          X, Y,
                                          [&](TBollingerFunction& F) {
                                              F.SetPeriod(Period);
                                              F.SetDeviation(Deviation);
                                              F.SetExponential(Exponential);
                                          },
                                          [](TBollingerFunction& F) -> TChartSeries* {
                                              // The lower band's values follow the upper band's,
                                              // matching the up + low order the script writes.
                                              return F.LowerBand();
                                          })});
        }
    }
    CompareWithPeer(Cases, 1e-9);
}

TEST(FunctionsPeer, OscillatorsOnFinancialSources)
{
    TRandomSource R;
    std::vector<TPeerCase> Cases;
    const char* Kinds[] = {"rsi", "momentum", "momdiv", "expavg", "stochastic"};
    for (int K = 0; K < 250; ++K) {
        const int N = R.Size(1, 50);
        const int Period = R.Size(1, 10);
        const std::string Kind = Kinds[K % 5];
        std::vector<double> O, H, L, C;
        for (int I = 0; I < N; ++I) {
            O.push_back(R.Uniform(50, 150));
            // Every seventh point from index 3 closes at its open, so RSI's open-close style meets
            // ties, which the script counts with the rises.
            C.push_back(I % 7 == 3 ? O.back() : R.Uniform(50, 150));
            // High and low reach up to 10 past both open and close, so every bar's range contains
            // its body.
            H.push_back(std::max(O.back(), C.back()) + R.Uniform(0, 10));
            L.push_back(std::min(O.back(), C.back()) - R.Uniform(0, 10));
        }
        const bool Close = R.Coin();
        // Weight is drawn for every case but used only by the exponential average.
        const double Weight = R.Uniform(0, 1);
        RegisterFunctionChartClasses();
        auto* Source = new TOHLCTestSeries();
        // The source is filled with bars at X 0 to N - 1 after the chart is built around it.
        FunctionChart Chart({}, false, Source);
        for (int I = 0; I < N; ++I)
            Source->AddOHLC(I, O[I], H[I], L[I], C[I]);
        if (Kind == "rsi") {
            auto* F = Chart.Attach<TRSIFunction>(Period);
            // rsiClose is compared with the script's close style, built on differences of closes;
            // rsiOpenClose with its open-close style, which compares each close with its open.
            F->SetStyle(Close ? rsiClose : rsiOpenClose);
        } else if (Kind == "momentum")
            Chart.Attach<TMomentumFunction>(Period);
        else if (Kind == "momdiv")
            Chart.Attach<TMomentumDivFunction>(Period);
        else if (Kind == "expavg")
            Chart.Attach<TExpAverageFunction>(Period)->SetWeight(Weight);
        else
            Chart.Attach<TStochasticFunction>(Period);
        std::ostringstream J;
        J.precision(17);
        // y and close both carry the closes, since the oscillators other than RSI read y in the
        // script.
        J << R"({"kind": ")" << Kind << R"(", "style": ")" << (Close ? "close" : "openclose")
          << R"(", "period": )" << Period << R"(, "weight": )" << Weight << R"(, "y": )"
          << JsonList(C) << R"(, "close": )" << JsonList(C) << R"(, "open": )" << JsonList(O)
          << R"(, "high": )" << JsonList(H) << R"(, "low": )" << JsonList(L) << '}';
        // The attached function's result series gives our values.
        Cases.push_back({J.str(), Chart.Y()});
    }
    CompareWithPeer(Cases, 1e-9);
}

TEST(FunctionsPeer, ArithmeticOverSourcesPeriodsAndNulls)
{
    TRandomSource R;
    std::vector<TPeerCase> Cases;
    const char* Ops[] = {"add", "subtract", "multiply", "divide",    "high",
                         "low", "average",  "count",    "cumulative"};
    for (int K = 0; K < 270; ++K) {
        const std::string Op = Ops[K % 9];
        // Subtract, multiply and divide always take several sources; the other operations do so at
        // random.
        const bool Many = Op == "subtract" || Op == "multiply" || Op == "divide" || R.Coin();
        const int N = R.Size(1, 40);
        std::vector<std::vector<double>> Sources = {R.Values(N, -20, 20)};
        if (Many)
            for (int S = R.Size(1, 3); S > 0; --S) {
                // Each extra source has 0 to N + 3 values, so it may be shorter or longer than the
                // first. At each index the script uses only the sources that reach it, and it
                // stops at the first source's length.
                std::vector<double> V = R.Values(R.Size(0, N + 3), -20, 20);
                if (Op == "divide" && !V.empty())
                    V[0] = 0; // a zero divisor is skipped
                Sources.push_back(V);
            }
        // Several sources are combined point by point with period 0. A lone source gets period 1
        // to 4 for cumulative and 0 to 6 otherwise, where 0 means the whole series.
        const double Period = Many ? 0 : (Op == "cumulative" ? R.Size(1, 4) : R.Size(0, 6));
        const bool Include = R.Coin();
        std::vector<bool> Nulls(static_cast<std::size_t>(N));
        FunctionChart C;
        for (int I = 0; I < N; ++I) {
            // Nulls occur only for an average over one source, each point with chance 1 in 5. Null
            // points keep their values, which the script drops unless include is set.
            Nulls[static_cast<std::size_t>(I)] = !Many && Op == "average" && R.Size(0, 4) == 0;
            if (Nulls[static_cast<std::size_t>(I)])
                C.Source->AddNullPoint(I, Sources[0][static_cast<std::size_t>(I)]);
            else
                C.Source->AddXY(I, Sources[0][static_cast<std::size_t>(I)]);
        }
        TTeeFunction* F = nullptr;
        if (Op == "add")
            F = C.Attach<TAddTeeFunction>();
        else if (Op == "subtract")
            F = C.Attach<TSubtractTeeFunction>();
        else if (Op == "multiply")
            F = C.Attach<TMultiplyTeeFunction>();
        else if (Op == "divide")
            F = C.Attach<TDivideTeeFunction>();
        else if (Op == "high")
            F = C.Attach<THighTeeFunction>();
        else if (Op == "low")
            F = C.Attach<TLowTeeFunction>();
        else if (Op == "average") {
            auto* A = C.Attach<TAverageTeeFunction>();
            // IncludeNulls mirrors include in the script: when it is false, null points are left
            // out of each average, and a window of nothing but nulls gives 0.
            A->SetIncludeNulls(Include);
            F = A;
        } else if (Op == "count")
            F = C.Attach<TCountTeeFunction>();
        else
            F = C.Attach<TCumulative>();
        F->SetPeriod(Period);
        for (std::size_t S = 1; S < Sources.size(); ++S) {
            // Each extra source is its own series on the same panel, named More1, More2 and so on,
            // and is added as a further source of the result.
            auto* More = new SeriesTest::TRecordingSeries(&C.Panel);
            More->SetName("More" + std::to_string(S));
            More->SetParentChart(&C.Panel);
            for (double V : Sources[S])
                More->Add(V);
            C.Result->AddSource(More);
        }
        // A single refresh, after every source is attached, computes the result.
        C.Result->RefreshFromSource();
        std::ostringstream J;
        J << R"({"kind": "arith", "op": ")" << Op << R"(", "period": )" << Period
          << R"(, "include": )" << (Include ? "true" : "false") << R"(, "nulls": [)";
        // The null flags are written in point order, one for each point of the first source.
        for (std::size_t I = 0; I < Nulls.size(); ++I)
            J << (I ? "," : "") << (Nulls[I] ? "true" : "false");
        J << R"(], "sources": [)";
        for (std::size_t S = 0; S < Sources.size(); ++S)
            J << (S ? "," : "") << JsonList(Sources[S]);
        J << "]}";
        Cases.push_back({J.str(), C.Y()});
    }
    CompareWithPeer(Cases, 1e-9);
}

TEST(FunctionsPeer, TrendsAndCurveFits)
{
    TRandomSource R;
    std::vector<TPeerCase> Cases;
    for (int K = 0; K < 300; ++K) {
        std::ostringstream J;
        J.precision(17);
        if (K % 3 == 0) {
            const int N = R.Size(2, 50);
            const std::vector<double> X = R.Positions(N);
            const std::vector<double> Y = R.Values(N, -100, 100);
            J << R"({"kind": "linear", "x": )" << JsonList(X) << R"(, "y": )" << JsonList(Y) << '}';
            // The trend result is two points, the fitted line at the first and last X, as the
            // script computes with statistics.linear_regression.
            Cases.push_back({J.str(), Compute<TTrendFunction>(X, Y, [](TTrendFunction&) {})});
        } else if (K % 3 == 1) {
            const int N = R.Size(2, 50);
            const std::vector<double> X = Index(N);
            std::vector<double> Y;
            // Y is 5 times e^(B X) with noise from 0.8 to 1.2, always positive, so the script's
            // log is defined.
            const double B = R.Uniform(-0.2, 0.2);
            for (double V : X)
                Y.push_back(std::exp(B * V) * R.Uniform(0.8, 1.2) * 5);
            J << R"({"kind": "exptrend", "x": )" << JsonList(X) << R"(, "y": )" << JsonList(Y)
              << '}';
            // The script fits log Y with a line and returns the curve at the first and last X.
            Cases.push_back({J.str(), Compute<TExpTrendFunction>(X, Y, [](TExpTrendFunction&) {})});
        } else {
            const int Degree = R.Size(1, 6);
            // N is at least Degree + 8, which keeps the range Degree + 6 to N - 1 used for Lc
            // non-empty.
            const int N = R.Size(Degree + 8, 60);
            // Points lie about 0.1 apart with jitter, and odd K shifts them by 40000. The script
            // subtracts the minima of X and Y before fitting and adds Y's minimum back after.
            std::vector<double> X;
            for (int I = 0; I < N; ++I)
                X.push_back(I * 0.1 + R.Uniform(0, 0.05) + (K % 2 ? 40000 : 0));
            const std::vector<double> Y = R.Values(N, -10, 10);
            // Calculation and drawing ranges, sometimes beyond the source.
            const int Fc = R.Coin() ? -1 : R.Size(0, 3);
            // -1 leaves a bound at its default, and the other values may lie past the last point,
            // as N + 5 and N + 10 do.
            const int Lc = R.Coin() ? -1 : (R.Coin() ? N + 5 : R.Size(Degree + 6, N - 1));
            const int Fp = R.Coin() ? -1 : R.Size(0, N / 2);
            const int Lp = R.Coin() ? -1 : (R.Coin() ? N + 10 : R.Size(N / 2, N - 1));
            // Clamp gives the script the range the test expects ours to use. A -1 becomes
            // Fallback, and an index past the source becomes N - 1; for example, with N = 20, Lc =
            // 25 becomes 19.
            const auto Clamp = [N](int V, int Fallback) {
                return V < 0 ? Fallback : std::min(V, N - 1);
            };
            J << R"({"kind": "polyfit", "degree": )" << Degree << R"(, "fc": )" << Clamp(Fc, 0)
              << R"(, "lc": )" << Clamp(Lc, N - 1) << R"(, "fp": )" << Clamp(Fp, 0) << R"(, "lp": )"
              << Clamp(Lp, N - 1) << R"(, "x": )" << JsonList(X) << R"(, "y": )" << JsonList(Y)
              << '}';
            Cases.push_back(
                {J.str(), Compute<TCurveFittingFunction>(X, Y, [&](TCurveFittingFunction& F) {
                     // SetPolyDegree receives one more than the numpy degree the script fits with,
                     // and the test expects both to fit the same polynomial.
                     F.SetPolyDegree(Degree + 1);
                     F.SetFirstCalcPoint(Fc);
                     F.SetLastCalcPoint(Lc);
                     F.SetFirstPoint(Fp);
                     F.SetLastPoint(Lp);
                 })});
        }
    }
    CompareWithPeer(Cases, 1e-6);
}

} // namespace FunctionsPeerTest
