// app/discovery.cpp: the user's folders, settings-file reads and the PATH search the account and
// mail-program searches share.
#include "app/discovery_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace Discovery {

namespace {

// Settings files are small; anything larger is not one and is not read into memory.
constexpr off_t MaxSettingsFile = 16 * 1024 * 1024;

std::string AbsoluteVariable(const char* Name)
{
    const char* Value = std::getenv(Name);
    if (Value == nullptr || Value[0] != '/')
        return {};
    std::string Folder = Value;
    while (Folder.size() > 1 && Folder.back() == '/')
        Folder.pop_back();
    return Folder;
}

std::vector<std::string> AbsoluteEntries(const std::string& List)
{
    std::vector<std::string> Entries;
    std::size_t Start = 0;
    while (Start <= List.size()) {
        std::size_t End = List.find(':', Start);
        if (End == std::string::npos)
            End = List.size();
        std::string Entry = List.substr(Start, End - Start);
        while (Entry.size() > 1 && Entry.back() == '/')
            Entry.pop_back();
        // An empty or relative entry would mean the current folder, which is no place to pick
        // up a program or a settings file from.
        if (!Entry.empty() && Entry[0] == '/')
            Entries.push_back(Entry);
        Start = End + 1;
    }
    return Entries;
}

std::string UnderHome(const char* Variable, const char* Fallback)
{
    std::string Folder = AbsoluteVariable(Variable);
    if (!Folder.empty())
        return Folder;
    const std::string Home = HomeFolder();
    return Home.empty() ? std::string() : Home + Fallback;
}

} // namespace

std::string HomeFolder()
{
    return AbsoluteVariable("HOME");
}

std::string ConfigHome()
{
    return UnderHome("XDG_CONFIG_HOME", "/.config");
}

std::string DataHome()
{
    return UnderHome("XDG_DATA_HOME", "/.local/share");
}

std::vector<std::string> DataDirs()
{
    const char* Value = std::getenv("XDG_DATA_DIRS");
    std::vector<std::string> Dirs = AbsoluteEntries(Value ? Value : "");
    if (Dirs.empty())
        Dirs = {"/usr/local/share", "/usr/share"};
    return Dirs;
}

bool IsRegularFile(const std::string& FileName)
{
    struct stat Info;
    return ::stat(FileName.c_str(), &Info) == 0 && S_ISREG(Info.st_mode);
}

std::string ReadSettingsFile(const std::string& FileName)
{
    // Checked before opening, so that a pipe or a device in a file's place cannot block.
    struct stat Info;
    if (::stat(FileName.c_str(), &Info) != 0 || !S_ISREG(Info.st_mode) ||
        Info.st_size > MaxSettingsFile)
        return {};
    std::ifstream In(FileName, std::ios::binary);
    if (!In)
        return {};
    std::string Text(std::istreambuf_iterator<char>(In), {});
    if (In.bad() || Text.size() > static_cast<std::size_t>(MaxSettingsFile))
        return {};
    return Text;
}

std::string FindOnPath(const std::string& Program)
{
    auto IsProgram = [](const std::string& FileName) {
        return IsRegularFile(FileName) && ::access(FileName.c_str(), X_OK) == 0;
    };
    if (Program.empty())
        return {};
    if (Program.find('/') != std::string::npos)
        return Program[0] == '/' && IsProgram(Program) ? Program : std::string();
    const char* Path = std::getenv("PATH");
    for (const std::string& Folder : AbsoluteEntries(Path ? Path : "")) {
        const std::string Candidate = (Folder == "/" ? Folder : Folder + "/") + Program;
        if (IsProgram(Candidate))
            return Candidate;
    }
    return {};
}

} // namespace Discovery
