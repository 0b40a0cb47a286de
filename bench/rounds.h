// bench/rounds.h: what the benchmarks with a main of their own share: their options, the process
// pinned to one core, wall and CPU time of one piece of work, and medians over interleaved rounds.
#pragma once

#include <malloc.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

// One time per round, reported as the median with the range.
struct TTimes {
    std::vector<double> Values; // seconds

    double Median() const
    {
        std::vector<double> Sorted = Values;
        std::sort(Sorted.begin(), Sorted.end());
        return Sorted[Sorted.size() / 2];
    }
    double Least() const { return *std::min_element(Values.begin(), Values.end()); }
    double Most() const { return *std::max_element(Values.begin(), Values.end()); }
    void Print(const char* Label) const
    {
        std::printf("%-44s %8.1f ms  (%.1f .. %.1f)\n", Label, Median() * 1000, Least() * 1000,
                    Most() * 1000);
    }
};

// The seconds Action takes.
template <typename TAction>
double TimeOf(TAction Action)
{
    const auto Start = std::chrono::steady_clock::now();
    Action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// Seconds of CPU on Clock: CLOCK_PROCESS_CPUTIME_ID, or CLOCK_THREAD_CPUTIME_ID when a server
// or peer shares the process and only the calling side should count.
inline double CpuSeconds(clockid_t Clock = CLOCK_PROCESS_CPUTIME_ID)
{
    timespec T{};
    clock_gettime(Clock, &T);
    return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

// One side's rounds: wall and CPU seconds of each.
struct TWallCpu {
    clockid_t Clock = CLOCK_PROCESS_CPUTIME_ID;
    TTimes Wall, Cpu;

    template <typename TAction>
    void Take(TAction Action)
    {
        const double Cpu0 = CpuSeconds(Clock);
        Wall.Values.push_back(TimeOf(Action));
        Cpu.Values.push_back(CpuSeconds(Clock) - Cpu0);
    }
};

// "--rounds N" anywhere on the command line, the last one counting, at least Least; other
// arguments are left to the caller.
inline int RoundsArg(int argc, char** argv, int Default, int Least)
{
    int Rounds = Default;
    for (int I = 1; I + 1 < argc; ++I)
        if (std::string(argv[I]) == "--rounds")
            Rounds = std::max(Least, std::atoi(argv[I + 1]));
    return Rounds;
}

// The core "--cpu N" asks for; -1 when none is asked for.
inline int CpuArg(int argc, char** argv)
{
    int Cpu = -1;
    for (int I = 1; I + 1 < argc; ++I)
        if (std::string(argv[I]) == "--cpu")
            Cpu = std::atoi(argv[I + 1]);
    return Cpu;
}

// A "--name N" option and where its value goes, raised to at least Least.
struct TIntOption {
    const char* Name;
    int* Value;
    int Least = INT_MIN;
};

// Reads the command line as the given options only; anything else throws Usage.
inline void ReadOptions(int argc, char** argv, std::initializer_list<TIntOption> Options,
                        const char* Usage)
{
    for (int I = 1; I < argc; ++I) {
        const std::string Arg = argv[I];
        const TIntOption* Found = nullptr;
        for (const TIntOption& Option : Options)
            if (Arg == Option.Name && I + 1 < argc)
                Found = &Option;
        if (Found == nullptr)
            throw std::runtime_error(Usage);
        *Found->Value = std::max(Found->Least, std::atoi(argv[++I]));
    }
}

// Runs a bench's Run, reporting what it throws on stderr after Name; 1 then.
inline int RunReporting(const char* Name, int (*Run)(int, char**), int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::exception& E) {
        std::fprintf(stderr, "%s: %s\n", Name, E.what());
        return 1;
    }
}

enum class TCorePick { First, Last };

// Pins the process (and the children it starts later) to Cpu, or, when Cpu is negative, to the
// first or last core it may run on now: `taskset -c 2-7 bench` runs on core 2 (or 7) alone.
// Returns the core.
inline int PinToOneCore(int Cpu = -1, TCorePick Pick = TCorePick::First)
{
    if (Cpu < 0) {
        cpu_set_t Allowed;
        CPU_ZERO(&Allowed);
        if (sched_getaffinity(0, sizeof Allowed, &Allowed) != 0)
            throw std::runtime_error("cannot read the CPU affinity");
        for (int I = 0; I < CPU_SETSIZE; ++I)
            if (CPU_ISSET(I, &Allowed) && (Cpu < 0 || Pick == TCorePick::Last))
                Cpu = I;
    }
    cpu_set_t Set;
    CPU_ZERO(&Set);
    CPU_SET(Cpu, &Set);
    if (sched_setaffinity(0, sizeof Set, &Set) != 0)
        throw std::runtime_error("cannot pin to core " + std::to_string(Cpu));
    return Cpu;
}

// Wall and CPU seconds of one piece of work, or of a peer's as it reports them.
struct TSpent {
    double Wall = 0;
    double Cpu = 0; // of this process
};

template <typename TAction>
TSpent Measure(TAction Action)
{
    const double Cpu = CpuSeconds();
    TSpent S;
    S.Wall = TimeOf(Action);
    S.Cpu = CpuSeconds() - Cpu;
    return S;
}

// The median, the two middle values averaged when there is an even count.
inline double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    const std::size_t N = Values.size();
    return N % 2 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2;
}

// The rounds of one side in milliseconds per unit of work, wall and CPU.
struct TPerUnit {
    std::vector<double> Wall;
    std::vector<double> Cpu;
    void Add(const TSpent& S, double Units)
    {
        Wall.push_back(S.Wall * 1e3 / Units);
        Cpu.push_back(S.Cpu * 1e3 / Units);
    }
    void Print(const char* Label) const
    {
        std::printf("  %-40s wall %9.3f ms  cpu %9.3f ms\n", Label, Median(Wall), Median(Cpu));
    }
};

// Big blocks from the heap rather than fresh mappings, and a heap that is never given back, here
// and in the programs this process starts later: work timed round after round then reuses pages
// it touched in its untimed first round instead of faulting in new ones (8 MB of them are over
// 2,000 faults, whose cost follows how busy the machine's memory is). The allocations stay in the
// timed work.
inline void KeepFreedMemory()
{
    constexpr int Largest = 32 * 1024 * 1024; // the largest threshold glibc takes
    mallopt(M_MMAP_THRESHOLD, Largest);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    const char* Before = getenv("GLIBC_TUNABLES");
    const std::string Tunables =
        (Before != nullptr && *Before != 0 ? Before + std::string(":") : "") +
        "glibc.malloc.mmap_threshold=" + std::to_string(Largest) +
        ":glibc.malloc.trim_threshold=" + std::to_string(INT_MAX);
    setenv("GLIBC_TUNABLES", Tunables.c_str(), 1);
}

// How many times a piece of work that took Seconds once is repeated in each round so that the
// round lasts Least seconds: a round of a few milliseconds is decided by one interruption.
inline int RepeatsFor(double Seconds, double Least = 0.2)
{
    return Seconds > 0 ? std::max(1, static_cast<int>(std::ceil(Least / Seconds))) : 1;
}

// One round of sides that each measure their own work: every side runs Repeats times, in turn,
// forward and backward alternately (A B C, C B A, ...; backward first when Forward is false),
// so that all of them meet the same state of the machine. Each side's figure is the median of
// its repetitions, wall and CPU apart.
inline std::vector<TSpent> InterleavedRound(int Repeats, bool Forward,
                                            const std::vector<std::function<TSpent()>>& Sides)
{
    std::vector<std::vector<double>> Walls(Sides.size()), Cpus(Sides.size());
    for (int R = 0; R < Repeats; ++R)
        for (std::size_t K = 0; K < Sides.size(); ++K) {
            const std::size_t I = (R % 2 == 0) == Forward ? K : Sides.size() - 1 - K;
            const TSpent S = Sides[I]();
            Walls[I].push_back(S.Wall);
            Cpus[I].push_back(S.Cpu);
        }
    std::vector<TSpent> Figures(Sides.size());
    for (std::size_t I = 0; I < Sides.size(); ++I)
        Figures[I] = {Median(Walls[I]), Median(Cpus[I])};
    return Figures;
}

// Median of the per-round ratios A / B.
inline double MedianRatio(const std::vector<double>& A, const std::vector<double>& B)
{
    std::vector<double> Ratios;
    for (std::size_t I = 0; I < A.size() && I < B.size(); ++I)
        Ratios.push_back(B[I] > 0 ? A[I] / B[I] : 0);
    return Median(Ratios);
}

// The per-round ratios A / B (rounds paired in the order taken).
inline std::vector<double> RoundRatios(const std::vector<double>& A, const std::vector<double>& B)
{
    std::vector<double> Ratios;
    for (std::size_t I = 0; I < A.size() && I < B.size(); ++I)
        Ratios.push_back(B[I] > 0 ? A[I] / B[I] : 0);
    return Ratios;
}

// One row of the table scripts/bench prints at the end: the work, the median of the per-round
// ratios with their range, and the goal the ratio must stay within. A line of its own, so that
// the script finds it among the bench's other output:
//   GOAL|<work>|<median>|<least>|<most>|<goal>|met or MISSED
inline void PrintGoalRow(const std::string& Work, const std::vector<double>& Ratios, double Goal)
{
    if (Ratios.empty())
        return;
    const double Mid = Median(Ratios);
    const double Least = *std::min_element(Ratios.begin(), Ratios.end());
    const double Most = *std::max_element(Ratios.begin(), Ratios.end());
    std::printf("GOAL|%s|%.3f|%.3f|%.3f|%.2f|%s\n", Work.c_str(), Mid, Least, Most, Goal,
                Mid <= Goal ? "met" : "MISSED");
    std::fflush(stdout);
}

// A row the table shows without a verdict, beside a goal row that measures the same work more
// closely (the same ratio of whole processes, say, which start-up decides):
//   BESIDE|<work>|<median>|<least>|<most>
inline void PrintBesideRow(const std::string& Work, const std::vector<double>& Ratios)
{
    if (Ratios.empty())
        return;
    std::printf("BESIDE|%s|%.3f|%.3f|%.3f\n", Work.c_str(), Median(Ratios),
                *std::min_element(Ratios.begin(), Ratios.end()),
                *std::max_element(Ratios.begin(), Ratios.end()));
    std::fflush(stdout);
}
