// Loading a rule list or log into a TStringList, and reading it line by line with TTextFile,
// against the standard library's line reader.
#include "platform/rtl/stringlist.h"
#include "platform/rtl/textfile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Writes the 100,000-line CRLF sample on the first call only, through a function-local static, and
// rewrites any file left at that path; later calls return the same path.
const std::string& SampleFile()
{
    static const std::string Name = [] {
        std::string Path = "/tmp/tarnwick_bench_lines.txt";
        std::ofstream Out(Path, std::ios::binary);
        for (int i = 0; i < 100000; ++i)
            Out << "Sun 12/06/2026 10:" << (i % 60) << " MAIL CHECK mailbox " << i
                << " messages 17 marked 3\r\n";
        // Out closes when the lambda returns, so the file is flushed before any caller opens it.
        return Path;
    }();
    return Name;
}

void TStringListLoadFromFile(benchmark::State& State)
{
    for (auto _ : State) {
        TStringList List;
        List.LoadFromFile(SampleFile());
        // Keeps the count observable, so the load is not optimised away.
        benchmark::DoNotOptimize(List.Count());
    }
}
BENCHMARK(TStringListLoadFromFile)->Unit(benchmark::kMillisecond);

void TTextFileReadLn(benchmark::State& State)
{
    for (auto _ : State) {
        TTextFile F;
        F.AssignFile(SampleFile());
        F.Reset();
        std::vector<std::string> Lines;
        std::string Line;
        while (!F.Eof()) {
            F.ReadLn(Line);
            Lines.push_back(Line);
        }
        benchmark::DoNotOptimize(Lines.size());
    }
}
BENCHMARK(TTextFileReadLn)->Unit(benchmark::kMillisecond);

void PeerIfstreamGetline(benchmark::State& State)
{
    for (auto _ : State) {
        // Opened in binary mode, so no newline translation applies; the stream is reopened each
        // iteration, so opening is timed too.
        std::ifstream In(SampleFile(), std::ios::binary);
        std::vector<std::string> Lines;
        std::string Line;
        while (std::getline(In, Line)) {
            // std::getline splits on '\n' only and leaves the '\r' of each CRLF line; dropping it
            // gives the bare line text.
            if (!Line.empty() && Line.back() == '\r')
                Line.pop_back();
            Lines.push_back(Line);
        }
        benchmark::DoNotOptimize(Lines.size());
    }
}
BENCHMARK(PeerIfstreamGetline)->Unit(benchmark::kMillisecond);

} // namespace
