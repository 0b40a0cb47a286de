/*
 * Lists the print queues by running lpstat with the environment forced to the C locale: "-e" gives
 * the destination names and "-d" the default. Names that fail IsQueueName, are "PDF file" or
 * repeat are dropped. ReadPrintQueues asks for the default only when at least one name was found,
 * and keeps it only when it is one of those names.
 */
#include "platform/ui/lpstat.h"

#include "platform/rtl/process.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <unistd.h> // environ

namespace {

const char* const OwnPrinterName = "PDF file";
const char* const DefaultPrefix = "system default destination: ";

// A valid name has 1 to 255 bytes, none of them a control character, space or DEL; bytes from 0x80
// up pass, so UTF-8 names are kept.
bool IsQueueName(const std::string& Name)
{
    if (Name.empty() || Name.size() > 255)
        return false;
    return std::none_of(Name.begin(), Name.end(), [](char C) {
        const auto B = static_cast<unsigned char>(C);
        return B <= 0x20 || B == 0x7F;
    });
}

// The caller's environment in the C locale, so that the listings read as parsed here.
std::vector<std::string> CLocaleEnvironment()
{
    std::vector<std::string> Environment;
    // The null check on Entry covers an unset environ.
    for (char** Entry = environ; Entry && *Entry; ++Entry) {
        const std::string Text = *Entry;
        // Every LC_*, LANG and LANGUAGE entry is dropped, so the LC_ALL=C added below is the only
        // locale setting lpstat sees.
        if (Text.rfind("LC_", 0) != 0 && Text.rfind("LANG=", 0) != 0 &&
            Text.rfind("LANGUAGE=", 0) != 0)
            Environment.push_back(Text);
    }
    Environment.push_back("LC_ALL=C");
    return Environment;
}

// Runs lpstat with Args; its standard output when it exits with 0 within the time limit (a
// hung scheduler must not hang the program).
bool RunLpstat(const std::vector<std::string>& Args, int TimeoutMs, std::string& Output)
{
    TSpawnOptions Options;
    Options.Argv = {"lpstat"};
    Options.Argv.insert(Options.Argv.end(), Args.begin(), Args.end());
    Options.Environment = CLocaleEnvironment();
    return RunProcessOutput(std::move(Options), Output, TimeoutMs);
}

} // namespace

std::vector<std::string> ParseLpstatDestinations(const std::string& Output)
{
    std::vector<std::string> Names;
    std::size_t Start = 0;
    // One name per line; for "a\r\nb\n" the loop yields "a" and "b", and a trailing newline adds
    // no empty line.
    while (Start < Output.size()) {
        std::size_t End = Output.find('\n', Start);
        if (End == std::string::npos)
            End = Output.size();
        std::string Line = Output.substr(Start, End - Start);
        if (!Line.empty() && Line.back() == '\r')
            Line.pop_back();
        // A repeat keeps the place of its first occurrence.
        if (IsQueueName(Line) && Line != OwnPrinterName &&
            std::find(Names.begin(), Names.end(), Line) == Names.end())
            Names.push_back(Line);
        Start = End + 1;
    }
    return Names;
}

std::string ParseLpstatDefault(const std::string& Output)
{
    const std::size_t At = Output.find(DefaultPrefix);
    // Only the first occurrence of the prefix is looked at, and it must start a line; otherwise
    // there is no default.
    if (At == std::string::npos || (At > 0 && Output[At - 1] != '\n'))
        return {};
    const std::size_t Begin = At + std::char_traits<char>::length(DefaultPrefix);
    std::size_t End = Output.find('\n', Begin);
    if (End == std::string::npos)
        End = Output.size();
    std::string Name = Output.substr(Begin, End - Begin);
    if (!Name.empty() && Name.back() == '\r')
        Name.pop_back();
    return IsQueueName(Name) && Name != OwnPrinterName ? Name : std::string();
}

TPrintQueues ReadPrintQueues(int TimeoutMs)
{
    TPrintQueues Queues;
    std::string Output;
    if (!RunLpstat({"-e"}, TimeoutMs, Output))
        return Queues;
    Queues.Names = ParseLpstatDestinations(Output);
    if (!Queues.Names.empty() && RunLpstat({"-d"}, TimeoutMs, Output)) {
        const std::string Default = ParseLpstatDefault(Output);
        // An empty Default is never among the names, because IsQueueName rejects empty names, so
        // Queues.Default stays unset.
        if (std::find(Queues.Names.begin(), Queues.Names.end(), Default) != Queues.Names.end())
            Queues.Default = Default;
    }
    return Queues;
}
