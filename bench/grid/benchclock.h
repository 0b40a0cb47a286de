// bench/grid/benchclock.h: what the grid benchmarks share: the process pinned to one core, wall
// and CPU time of one piece of work, and medians over rounds.
#pragma once

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace benchclock {

// Pins the process (and the children it starts later) to Cpu, or, when Cpu is negative, to the
// first core it may run on now: `taskset -c 2-7 bench` runs on core 2 alone.
inline int PinToOneCore(int Cpu)
{
    cpu_set_t Set;
    CPU_ZERO(&Set);
    if (Cpu < 0) {
        cpu_set_t Allowed;
        CPU_ZERO(&Allowed);
        if (sched_getaffinity(0, sizeof Allowed, &Allowed) != 0)
            throw std::runtime_error("sched_getaffinity failed");
        for (int I = 0; I < CPU_SETSIZE && Cpu < 0; ++I)
            if (CPU_ISSET(I, &Allowed))
                Cpu = I;
    }
    CPU_SET(Cpu, &Set);
    if (sched_setaffinity(0, sizeof Set, &Set) != 0)
        throw std::runtime_error("cannot pin to core " + std::to_string(Cpu));
    return Cpu;
}

struct TSpent {
    double Wall = 0; // seconds
    double Cpu = 0;  // seconds of this process's CPU
};

inline double ProcessCpu()
{
    timespec T{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
    return double(T.tv_sec) + double(T.tv_nsec) * 1e-9;
}

template <typename TAction>
TSpent Measure(TAction Action)
{
    const double Cpu = ProcessCpu();
    const auto Start = std::chrono::steady_clock::now();
    Action();
    TSpent S;
    S.Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    S.Cpu = ProcessCpu() - Cpu;
    return S;
}

inline double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    const std::size_t N = Values.size();
    return N % 2 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2;
}

// The rounds of one side: wall and CPU medians, in milliseconds per unit of work.
struct TSide {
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

// Median of the per-round ratios A / B.
inline double MedianRatio(const std::vector<double>& A, const std::vector<double>& B)
{
    std::vector<double> Ratios;
    for (std::size_t I = 0; I < A.size() && I < B.size(); ++I)
        Ratios.push_back(B[I] > 0 ? A[I] / B[I] : 0);
    return Median(Ratios);
}

} // namespace benchclock
