// Loading an RTF of about 6 MB (made once by abiword, bench/richtext/make_big_rtf.py) into the
// rich-text document and laying it out with word wrap on a 96 pixels per inch canvas, against unrtf
// --text and pandoc -f rtf -t plain on the same file. Each side runs in a child process of its own,
// so that its wall time, CPU time and peak memory are measured alike; one untimed round of each,
// then rounds in rotating order; medians printed. The two must take at most half of unrtf's wall
// time. The process pins itself (and so its children) to core N, or to one core of those it may
// use. Usage: bench_rtf_load [--rounds N] (N at least 1, 5 by default) [--cpu N]
#include "bench/rounds.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/richtext/richlayout.h"
#include "platform/richtext/rtfreader.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TSide {
    const char* Label;
    std::function<void()> Child; // runs in the child; exits by returning
    std::vector<double> Wall, Cpu, PeakMb;
};

// Runs Work in a child with standard output on /dev/null; wall, CPU and peak memory of it.
void RunChild(TSide& Side, bool Timed)
{
    std::fflush(stdout);
    pid_t Pid = 0;
    const double Wall = TimeOf([&] {
        Pid = ::fork();
        if (Pid == 0) {
            const int Null = ::open("/dev/null", O_WRONLY);
            ::dup2(Null, 1);
            ::dup2(Null, 2);
            Side.Child();
            ::_exit(0);
        }
        int Status = 0;
        rusage Usage{};
        ::wait4(Pid, &Status, 0, &Usage);
        if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
            throw std::runtime_error(std::string(Side.Label) + " failed");
        if (Timed) {
            Side.Cpu.push_back(
                static_cast<double>(Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) +
                static_cast<double>(Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) * 1e-6);
            Side.PeakMb.push_back(static_cast<double>(Usage.ru_maxrss) / 1024.0);
        }
    });
    if (Timed)
        Side.Wall.push_back(Wall);
}

void Exec(std::vector<std::string> Argv)
{
    std::vector<char*> Args;
    for (std::string& A : Argv)
        Args.push_back(A.data());
    Args.push_back(nullptr);
    ::execvp(Args[0], Args.data());
    ::_exit(127);
}

// The file in one read, as the peers read theirs, rather than a character at a time.
std::string ReadWhole(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::string Data(static_cast<std::size_t>(std::filesystem::file_size(Path)), '\0');
    In.read(Data.data(), static_cast<std::streamsize>(Data.size()));
    Data.resize(static_cast<std::size_t>(In.gcount()));
    return Data;
}

std::string ExecutableFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

int Run(int argc, char** argv)
{
    setenv("TARNWICK_BACKEND", "headless", 0);
    const int Rounds = RoundsArg(argc, argv, 5, 1);
    int Core = -1;
    try {
        Core = PinToOneCore(CpuArg(argc, argv));
    } catch (const std::runtime_error&) {
    }
    // Made once, then kept beside the bench.
    const std::string File = ExecutableFolder() + "/rtf_load_input.rtf";
    if (!std::filesystem::exists(File)) {
        const std::string Script = std::string(TARNWICK_SOURCE) + "/bench/richtext/make_big_rtf.py";
        if (std::system(("/usr/bin/python3 '" + Script + "' '" + File + "'").c_str()) != 0)
            throw std::runtime_error("abiword could not make the input");
    }
    std::vector<TSide> Sides;
    Sides.push_back({"our load and layout",
                     [&] {
                         const std::string Data = ReadWhole(File);
                         TRichDocument Doc;
                         if (ReadRtf(Data, Doc) != rrOk)
                             ::_exit(1);
                         TRasterDevice Device(800, 600, clWhite);
                         Device.SetPixelsPerInch(96, 96);
                         TCanvas Canvas(&Device);
                         TRichLayout Layout(Doc);
                         Layout.SetCanvas(&Canvas);
                         Layout.SetWidth(760);
                         std::printf("%d paragraphs, %d lines\n", Doc.ParagraphCount(),
                                     Layout.LineCount());
                     },
                     {},
                     {},
                     {}});
    // The load alone, to tell the reader's share from the layout's.
    Sides.push_back({"our load alone",
                     [&] {
                         const std::string Data = ReadWhole(File);
                         TRichDocument Doc;
                         if (ReadRtf(Data, Doc) != rrOk)
                             ::_exit(1);
                     },
                     {},
                     {},
                     {}});
    Sides.push_back({"unrtf --text", [&] { Exec({"unrtf", "--text", File}); }, {}, {}, {}});
    Sides.push_back({"pandoc -f rtf -t plain",
                     [&] {
                         Exec({"pandoc", "-f", "rtf", "-t", "plain", File});
                     },
                     {},
                     {},
                     {}});
    std::printf("%ju bytes, core %d, %d rounds after an untimed one, medians\n",
                static_cast<std::uintmax_t>(std::filesystem::file_size(File)), Core, Rounds);
    for (TSide& Side : Sides)
        RunChild(Side, false);
    for (int R = 0; R < Rounds; ++R)
        for (std::size_t K = 0; K < Sides.size(); ++K)
            RunChild(Sides[(K + static_cast<std::size_t>(R)) % Sides.size()], true);
    for (const TSide& Side : Sides)
        std::printf("  %-28s wall %9.1f ms  cpu %9.1f ms  peak %7.1f MB\n", Side.Label,
                    Median(Side.Wall) * 1000, Median(Side.Cpu) * 1000, Median(Side.PeakMb));
    const std::vector<double> Ratios = RoundRatios(Sides[0].Wall, Sides[2].Wall);
    std::printf("  %-28s wall %9.3f  cpu %9.3f  (goal 0.5)\n", "load and layout / unrtf",
                Median(Ratios), MedianRatio(Sides[0].Cpu, Sides[2].Cpu));
    std::printf("  %-28s wall %9.3f  cpu %9.3f\n", "load alone / unrtf",
                MedianRatio(Sides[1].Wall, Sides[2].Wall), MedianRatio(Sides[1].Cpu, Sides[2].Cpu));
    PrintGoalRow("richtext, load and lay out 6 MB RTF / unrtf --text (wall)", Ratios, 0.5);
    return Median(Ratios) <= 0.5 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return RunReporting("bench_rtf_load", Run, argc, argv);
}
