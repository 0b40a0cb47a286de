// bench/gbench.h: running a program's Google Benchmark cases with the options every bench takes,
// so that one command line runs all the benches: --cpu N pins the process to core N; --rounds N
// is read and left, as Google Benchmark decides how often each case runs. The rest of the command
// line is Google Benchmark's.
#pragma once

#include "bench/rounds.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

// Before, when given, runs once pinned and ahead of the cases (a comparison that prints its own
// rows). 1 on a bad command line or a core that cannot be taken.
inline int RunGoogleBenchmarks(int argc, char** argv, void (*Before)() = nullptr)
{
    std::vector<char*> Rest{argv[0]};
    int Cpu = -1;
    for (int I = 1; I < argc; ++I) {
        const std::string Arg = argv[I];
        if ((Arg == "--cpu" || Arg == "--rounds") && I + 1 < argc) {
            if (Arg == "--cpu")
                Cpu = std::atoi(argv[I + 1]);
            ++I;
            continue;
        }
        Rest.push_back(argv[I]);
    }
    if (Cpu >= 0) {
        try {
            std::printf("pinned to core %d\n", PinToOneCore(Cpu));
        } catch (const std::runtime_error& E) {
            std::fprintf(stderr, "%s: %s\n", argv[0], E.what());
            return 1;
        }
    }
    int Count = static_cast<int>(Rest.size());
    Rest.push_back(nullptr);
    benchmark::Initialize(&Count, Rest.data());
    if (benchmark::ReportUnrecognizedArguments(Count, Rest.data()))
        return 1;
    if (Before != nullptr)
        Before();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
