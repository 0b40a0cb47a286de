// The text-file editor loading a generated 20 MB file, without word wrap and with wrap at 80,
// against its floor: a getline loop reading the same file into a vector of strings, each side
// freeing the previous round's text or lines inside its time as a reload does. Each case
// runs one untimed round of both, then rounds in alternating order (editor first, then reader
// first); wall and CPU time are reported as medians, and the load must stay within 2 times the
// floor (2.5 times with wrap). The process pins itself to core N, or to one core of those it may
// use. Usage: bench_editor_load [--rounds N] (N at least 5, 9 by default) [--cpu N]
#include "bench/inputs.h"
#include "bench/rounds.h"
#include "controls/entry/ovcedit.h"
#include "controls/entry/ovctfedit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t FileSize = 20u * 1000 * 1000;

// Lines of 0 to 160 characters of words, CR LF ended, about one word in sixteen not ASCII.
void WriteFile(const std::string& Name)
{
    const char* Words[] = {"spam", "ham",        "mail",      "sender", "filter", "message",
                           "the",  "of",         "Received:", "from",   "by",     "with",
                           "id",   "f\xC3\xBCr", "subject",   "list"};
    TBenchRandom Next(16);
    std::string Text;
    Text.reserve(FileSize + 200);
    while (Text.size() < FileSize) {
        AppendWords(Text, Next, Words);
        Text += "\r\n";
    }
    std::ofstream(Name, std::ios::binary) << Text;
}

// The floor: a getline loop into an empty vector, the line end's CR dropped.
void ReadLines(const std::string& Name, std::vector<std::string>& Lines)
{
    std::ifstream In(Name, std::ios::binary);
    std::string Line;
    while (std::getline(In, Line)) {
        if (!Line.empty() && Line.back() == '\r')
            Line.pop_back();
        Lines.push_back(Line);
    }
}

// Wall time as median (min .. max), CPU time as median.
void PrintSide(const TWallCpu& Side, const char* Label)
{
    std::printf("%-34s wall %7.1f ms (%.1f .. %.1f)   cpu %7.1f ms\n", Label,
                Side.Wall.Median() * 1000, Side.Wall.Least() * 1000, Side.Wall.Most() * 1000,
                Side.Cpu.Median() * 1000);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("TARNWICK_BACKEND", "headless", 0);
    const int Rounds = RoundsArg(argc, argv, 9, 5);
    int Core = -1; // when no core could be taken
    try {
        Core = PinToOneCore(CpuArg(argc, argv));
    } catch (const std::runtime_error&) {
    }
    const std::string Template = MakeTempFolder("tarnwick-edload");
    if (Template.empty())
        return 2;
    const std::string File = Template + "/lines.txt";
    WriteFile(File);

    TOvcTextFileEditor Editor(nullptr);
    Editor.SetTrimWhiteSpace(false);
    Editor.SetWrapColumn(80);
    std::vector<std::string> Kept;
    int Status = 0;
    std::printf("%ju bytes, core %d, %d rounds after an untimed one, medians (wall min .. max)\n",
                static_cast<std::uintmax_t>(std::filesystem::file_size(File)), Core, Rounds);
    for (const bool Wrap : {false, true}) {
        Editor.SetWordWrap(Wrap);
        TWallCpu Ours, Floor;
        const auto Load = [&] { Editor.LoadFromFile(File); };
        // Both free what they held before inside their time, as a reload does: the editor its
        // previous text, the floor its previous lines.
        const auto Read = [&] {
            std::vector<std::string>().swap(Kept);
            ReadLines(File, Kept);
        };
        const auto ReadAfresh = [&] { Floor.Take(Read); };
        Load();
        Read();
        if (static_cast<std::size_t>(Editor.ParaCount()) != Kept.size() + 1) {
            std::fprintf(stderr, "the editor holds %d paragraphs, the reader %zu lines\n",
                         Editor.ParaCount(), Kept.size());
            Status = 1;
            break;
        }
        for (int R = 0; R < Rounds; ++R)
            if (R % 2 == 0) {
                Ours.Take(Load);
                ReadAfresh();
            } else {
                ReadAfresh();
                Ours.Take(Load);
            }
        const double Limit = Wrap ? 2.5 : 2;
        std::printf("-- %s: %zu lines, %d screen lines\n", Wrap ? "wrap at 80" : "no wrap",
                    Kept.size(), Editor.LineCount());
        PrintSide(Floor, "getline into a vector");
        PrintSide(Ours, "TOvcTextFileEditor load");
        const double Ratio = Ours.Wall.Median() / Floor.Wall.Median();
        std::printf("%-34s wall %7.2f          cpu %7.2f   (limit %.1f)\n", "load / getline", Ratio,
                    Ours.Cpu.Median() / Floor.Cpu.Median(), Limit);
        PrintGoalRow(std::string("text-file editor, load 20 MB") + (Wrap ? ", wrap at 80" : "") +
                         " / getline loop (wall)",
                     RoundRatios(Ours.Wall.Values, Floor.Wall.Values), Limit);
        if (Ratio > Limit) {
            std::fprintf(stderr, "the load%s is over its limit\n", Wrap ? " with wrap" : "");
            Status = 1;
        }
    }
    std::filesystem::remove_all(Template);
    return Status;
}
