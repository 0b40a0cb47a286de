// bench/inputs.h: the generated inputs more than one benchmark reads. They come from one small
// fixed generator, so every run of every bench sees the same data; and the folders they go in.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// A linear congruential generator seeded alike everywhere; Shift picks the bits it answers with.
class TBenchRandom {
public:
    explicit TBenchRandom(int Shift) : FShift(Shift) {}
    // A number below N.
    std::uint32_t operator()(std::uint32_t N)
    {
        FSeed = FSeed * 1103515245u + 12345u;
        return (FSeed >> FShift) % N;
    }

private:
    std::uint32_t FSeed = 2026;
    int FShift;
};

// Grid rows of RowColumns columns: the row's number, two words and a number, a number (half of
// them with decimals), then words.
constexpr int RowColumns = 6;
using TRows = std::vector<std::vector<std::string>>;

inline TRows WordRows(int Count)
{
    TBenchRandom Next(8);
    const char* Words[] = {"spam", "Ham",    "mail",  "Sender", "filter", "MESSAGE",  "subject",
                           "list", "Domain", "offer", "cheap",  "From",   "received", "example"};
    TRows Rows;
    Rows.reserve(static_cast<std::size_t>(Count));
    for (int R = 0; R < Count; ++R) {
        std::vector<std::string> Row(RowColumns);
        Row[0] = std::to_string(R);
        Row[1] = std::string(Words[Next(14)]) + " " + Words[Next(14)] + std::to_string(Next(1000));
        Row[2] = std::to_string(static_cast<int>(Next(2000000)) - 1000000);
        if (Next(2) == 0)
            Row[2] += "." + std::to_string(Next(100));
        for (int C = 3; C < RowColumns; ++C)
            Row[static_cast<std::size_t>(C)] = Words[Next(14)];
        Rows.push_back(Row);
    }
    return Rows;
}

// Rows as tab-separated lines, for a peer to read.
inline void WriteTsv(const TRows& Rows, const std::string& Name)
{
    std::string Text;
    for (const auto& Row : Rows) {
        for (std::size_t C = 0; C < Row.size(); ++C)
            Text += (C > 0 ? "\t" : "") + Row[C];
        Text += '\n';
    }
    std::ofstream(Name, std::ios::binary) << Text;
}

// Words from Words appended to Text up to a length of 0 to 160 characters, space separated.
template <std::size_t N>
void AppendWords(std::string& Text, TBenchRandom& Next, const char* const (&Words)[N])
{
    const std::size_t Length = Next(161);
    const std::size_t Start = Text.size();
    while (Text.size() - Start < Length) {
        if (Text.size() > Start)
            Text += ' ';
        Text += Words[Next(N)];
    }
}

// Where a bench's folder goes: the temporary directory, or memory for files that timed work
// writes or reads back. On a disk a save's sync waits for whatever else the machine writes, and
// clean pages left alone for a while may be dropped and read again; a memory file system
// (/dev/shm, taken when there is one) does neither, so the figures do not follow the disk's load.
enum class TBenchPlace { Temp, Memory };

inline std::filesystem::path BenchRoot(TBenchPlace Place)
{
    if (Place == TBenchPlace::Memory && access("/dev/shm", W_OK | X_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// What a bench and the servers it starts (Dovecot) put in the temporary directory goes in memory
// from here on: a server's index writes and syncs then do not wait on the disk either.
inline void TemporaryFilesInMemory()
{
    setenv("TMPDIR", BenchRoot(TBenchPlace::Memory).c_str(), 1);
}

// A new folder Prefix-XXXXXX in Place for a bench's files; empty, with the reason on stderr,
// when none could be made. The caller removes it.
inline std::string MakeTempFolder(const std::string& Prefix, TBenchPlace Place = TBenchPlace::Temp)
{
    std::string Template = (BenchRoot(Place) / (Prefix + "-XXXXXX"));
    if (mkdtemp(Template.data()) == nullptr) {
        std::perror("mkdtemp");
        return "";
    }
    return Template;
}

// The folder Prefix-<process id>/ in Place, made for one run of a bench and removed, with what
// the run left in it, when the run ends.
class TBenchFolder {
public:
    explicit TBenchFolder(const std::string& Prefix, TBenchPlace Place = TBenchPlace::Temp)
        : FPath((BenchRoot(Place) / (Prefix + "-" + std::to_string(getpid()))).string() + "/")
    {
        std::filesystem::create_directories(FPath);
    }
    ~TBenchFolder() { std::filesystem::remove_all(FPath); }
    TBenchFolder(const TBenchFolder&) = delete;
    TBenchFolder& operator=(const TBenchFolder&) = delete;

    // With its closing '/'.
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};
