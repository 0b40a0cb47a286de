// The sqlite3 shell as the peer of a database benchmark: one run of a script on a file, timed
// (wall, and the shell's own CPU from its resource usage), its answer to one statement, and the
// interleaved rounds of our side against it with their medians, ranges and goal row.
#pragma once

#include "bench/rounds.h"
#include "platform/rtl/process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// One side's rounds, wall and CPU in seconds.
struct TShellBenchSide {
    std::vector<double> Wall, Cpu;
    void Add(const TSpent& S)
    {
        Wall.push_back(S.Wall);
        Cpu.push_back(S.Cpu);
    }
};

// Runs the shell on FileName with the script as its input, output to /dev/null; wall seconds,
// and the shell's own CPU seconds. The shell inherits this process's core.
inline TSpent RunShell(const std::string& FileName, const std::string& ScriptFile)
{
    const int Input = ::open(ScriptFile.c_str(), O_RDONLY | O_CLOEXEC);
    const int Output = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (Input < 0 || Output < 0)
        throw std::runtime_error("cannot open the shell's input or output");
    TSpent Spent;
    const auto Start = std::chrono::steady_clock::now();
    TSpawnOptions Options;
    Options.Argv = {"sqlite3", "-batch", "-bail", FileName};
    Options.InputFd = Input;
    Options.OutputFd = Output;
    Options.Group = sgCallerGroup;
    const TSpawnResult Started = SpawnProcess(Options);
    int Status = 0;
    rusage Usage{};
    const bool Ran = Started.Pid > 0 && ::wait4(Started.Pid, &Status, 0, &Usage) > 0 &&
                     WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
    Spent.Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    ::close(Input);
    ::close(Output);
    if (!Ran)
        throw std::runtime_error("sqlite3 failed on " + ScriptFile);
    Spent.Cpu = static_cast<double>(Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) +
                static_cast<double>(Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) * 1e-6;
    return Spent;
}

// The shell's answer for one statement, to check that both sides agree.
inline std::string ShellAnswer(const std::string& FileName, const std::string& SQL)
{
    std::string Output;
    if (!RunProcessOutput({"sqlite3", "-batch", "-bail", FileName, SQL}, Output, 600000))
        throw std::runtime_error("sqlite3 failed on: " + SQL);
    while (!Output.empty() && (Output.back() == '\n' || Output.back() == '\r'))
        Output.pop_back();
    return Output;
}

// Rounds of Ours and Shell interleaved (A B, B A, ...), one untimed run of each first; prints
// both sides and gives the goal row for at most Goal times the shell's wall time.
inline void CompareWithShell(const char* Work, int Rounds, const std::function<TSpent()>& Ours,
                             const std::function<TSpent()>& Shell, double Goal)
{
    Ours();
    Shell();
    TShellBenchSide A, B;
    for (int R = 0; R < Rounds; ++R) {
        if (R % 2 == 0) {
            A.Add(Ours());
            B.Add(Shell());
        } else {
            B.Add(Shell());
            A.Add(Ours());
        }
    }
    const auto Range = [](const std::vector<double>& V) {
        return std::make_pair(*std::min_element(V.begin(), V.end()),
                              *std::max_element(V.begin(), V.end()));
    };
    std::printf("%s\n", Work);
    const auto [AW0, AW1] = Range(A.Wall);
    const auto [BW0, BW1] = Range(B.Wall);
    std::printf("  ours   wall %9.2f ms (%.2f .. %.2f)  cpu %9.2f ms\n", Median(A.Wall) * 1e3,
                AW0 * 1e3, AW1 * 1e3, Median(A.Cpu) * 1e3);
    std::printf("  shell  wall %9.2f ms (%.2f .. %.2f)  cpu %9.2f ms\n", Median(B.Wall) * 1e3,
                BW0 * 1e3, BW1 * 1e3, Median(B.Cpu) * 1e3);
    std::printf("  ratio  wall %.2f  cpu %.2f\n", MedianRatio(A.Wall, B.Wall),
                MedianRatio(A.Cpu, B.Cpu));
    PrintGoalRow(Work, RoundRatios(A.Wall, B.Wall), Goal);
}
