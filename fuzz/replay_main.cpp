// Replays a fuzz corpus without libFuzzer: `fuzz_replay <target> <file or folder>...` sends every
// file named, or every file in a folder named, once through that target's entry point. CTest runs
// it over the committed corpora so that a fixed crash stays fixed in every build, sanitizers
// included.
#include "fuzz/fuzztargets.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

static void RunFile(const TFuzzTarget& Target, const std::filesystem::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::vector<char> Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    Target.TestOneInput(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size());
}

int main(int argc, char** argv)
{
    const TFuzzTarget* Target = nullptr;
    for (std::size_t i = 0; argc > 1 && i < FuzzTargetCount; ++i)
        if (std::strcmp(FuzzTargets[i].Name, argv[1]) == 0)
            Target = &FuzzTargets[i];
    if (!Target) {
        std::fprintf(stderr, "usage: %s <target> <file or folder>...\ntargets:", argv[0]);
        for (std::size_t i = 0; i < FuzzTargetCount; ++i)
            std::fprintf(stderr, " %s", FuzzTargets[i].Name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    int Count = 0;
    for (int i = 2; i < argc; ++i) {
        std::filesystem::path Arg(argv[i]);
        if (std::filesystem::is_directory(Arg)) {
            for (const auto& Entry : std::filesystem::recursive_directory_iterator(Arg))
                if (Entry.is_regular_file()) {
                    RunFile(*Target, Entry.path());
                    ++Count;
                }
        } else {
            RunFile(*Target, Arg);
            ++Count;
        }
    }
    std::printf("replayed %d inputs\n", Count);
    return 0;
}
