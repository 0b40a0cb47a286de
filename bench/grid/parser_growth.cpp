// The parsers of outside input on the inputs that once took them quadratic time or memory, each
// at 16 and 64 KiB: the registry store's one deep key, the CSV load's one long line, the grid
// file that announces far more cells than it holds, and the row filter's long pattern on a long
// cell. Linear work takes about four times as long on four times the input; the growth ratio
// is printed last on each line.
// Usage: bench_parser_growth [--rounds N]
#include "bench/rounds.h"
#include "controls/grid/advgrid.h"
#include "controls/grid/advutil.h"
#include "platform/rtl/registrystore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Text made of Unit repeated to Size bytes.
std::string Repeated(const std::string& Unit, std::size_t Size)
{
    std::string Text;
    while (Text.size() + Unit.size() <= Size)
        Text += Unit;
    return Text;
}

std::string TempName(const char* Name)
{
    const char* Folder = std::getenv("TMPDIR");
    return std::string(Folder && *Folder ? Folder : "/tmp") + "/tarnwick_bench_" +
           std::to_string(::getpid()) + "_" + Name;
}

void WriteFile(const std::string& Name, const std::string& Text)
{
    std::ofstream(Name, std::ios::binary | std::ios::trunc) << Text;
}

struct TInput {
    const char* Label;
    // Makes the input of about Size bytes and returns the work that reads it.
    std::function<std::function<void()>(std::size_t Size)> Prepare;
};

} // namespace

int main(int argc, char** argv)
{
    const int Rounds = RoundsArg(argc, argv, 5, 1);

    const std::string CsvName = TempName("line.csv");
    const std::string GridName = TempName("announced.txt");
    const std::vector<TInput> Inputs = {
        {"registry store, one deep key [a\\a\\...]",
         [](std::size_t Size) {
             const std::string Text = "[a" + Repeated("\\a", Size - 4) + "]\n";
             return std::function<void()>([Text] {
                 TRegistryData Data;
                 Data.Parse(Text);
             });
         }},
        {"grid CSV, one line a,a,a,...",
         [&CsvName](std::size_t Size) {
             WriteFile(CsvName, "a" + Repeated(",a", Size - 3) + "\r\n");
             return std::function<void()>([&CsvName] {
                 TAdvStringGrid Grid(nullptr);
                 Grid.SetColWidths(0, 50); // with a set width, each added column summed them all
                 Grid.CSVDelimiter = ',';
                 Grid.LoadFromCSV(CsvName);
             });
         }},
        {"grid text file, 16384,3051 then cells",
         [&GridName](std::size_t Size) {
             const std::string Head = "16384,3051\r\n";
             WriteFile(GridName, Head + Repeated("1,1,x\r\n", Size - Head.size()));
             return std::function<void()>([&GridName] {
                 TAdvStringGrid Grid(nullptr);
                 Grid.LoadFromFile(GridName);
             });
         }},
        {"grid filter, a|a|... on a cell as long",
         [](std::size_t Size) {
             const std::string Pattern = Repeated("a|", Size);
             return std::function<void()>([Pattern] {
                 if (!MatchFilterCondition(Pattern, Pattern, false))
                     std::abort();
             });
         }},
    };

    std::printf("%-40s %12s %12s %8s\n", "input (least of the rounds)", "16 KiB", "64 KiB",
                "growth");
    for (const TInput& Input : Inputs) {
        const std::function<void()> Small = Input.Prepare(16 * 1024);
        TTimes SmallTimes;
        for (int R = 0; R < Rounds; ++R)
            SmallTimes.Values.push_back(TimeOf(Small));
        const std::function<void()> Large = Input.Prepare(64 * 1024);
        TTimes LargeTimes;
        for (int R = 0; R < Rounds; ++R)
            LargeTimes.Values.push_back(TimeOf(Large));
        const double LeastSmall = SmallTimes.Least();
        const double LeastLarge = LargeTimes.Least();
        std::printf("%-40s %9.2f ms %9.2f ms %7.1fx\n", Input.Label, LeastSmall * 1000,
                    LeastLarge * 1000, LeastLarge / LeastSmall);
        std::fflush(stdout);
    }
    std::remove(CsvName.c_str());
    std::remove(GridName.c_str());
    return 0;
}
