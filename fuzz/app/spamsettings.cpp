// The spam settings' own files as they may be found on disk: the four rule files and
// tarnWick.ini, cut from the input at lines holding "==", are read by the window, saved, read
// again and saved again: nothing may crash or escape, every save succeeds (whatever was read can
// be written back) and the second save writes the same bytes.
#include "app/optsmain.h"
#include "app/rmmain.h"
#include "fuzz/app/programfolder.h"
#include "fuzz/fuzzinput.h"
#include "platform/gfx/fontengine.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::array<const char*, 5> FileNames = {"subj.lst", "header.lst", "from.lst", "except.lst",
                                              "tarnWick.ini"};
struct TSettingsWindow : TProgramFolder {
    TSettingsWindow() : TProgramFolder("spamsettings", "registry")
    {
        Main = new TfrmMain(App);
        Opts = new TfrmOptionsMain(App);
    }

    std::string Saved() const
    {
        std::string All;
        for (const char* Name : FileNames)
            All += ReadAll(Folder + Name) + "\n==\n";
        return All;
    }

    TfrmMain* Main = nullptr;
    TfrmOptionsMain* Opts = nullptr;
};

// Reads the files; a rule file that does not load is set aside, which is no failure.
void Read(TfrmOptionsMain* Opts)
{
    try {
        Opts->readSettings();
    } catch (const Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    static TSettingsWindow* Window = new TSettingsWindow();
    const std::string Text = InputText(Data, Size);
    std::vector<std::string> Parts(FileNames.size());
    std::size_t Part = 0;
    std::size_t At = 0;
    while (At <= Text.size() && Part < Parts.size()) {
        std::size_t End = Text.find('\n', At);
        if (End == std::string::npos)
            End = Text.size();
        const std::string Line = Text.substr(At, End - At);
        if (Line == "==" || Line == "==\r")
            ++Part;
        else if (Part < Parts.size())
            Parts[Part] += Text.substr(At, std::min(End + 1, Text.size()) - At);
        At = End + 1;
    }
    for (const auto& Entry : std::filesystem::directory_iterator(Window->Folder))
        if (Entry.is_regular_file())
            std::filesystem::remove(Entry.path());
    for (std::size_t N = 0; N < FileNames.size(); ++N)
        if (!Parts[N].empty())
            std::ofstream(Window->Folder + FileNames[N], std::ios::binary) << Parts[N];

    Read(Window->Opts);
    Check(Window->Opts->Savesettings().empty());
    const std::string First = Window->Saved();
    Read(Window->Opts);
    Check(Window->Opts->Savesettings().empty());
    Check(Window->Saved() == First);
    return 0;
}
