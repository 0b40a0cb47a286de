// fuzz/app/programfolder.h: what the targets that drive the program's own windows share: a
// headless application whose files and registry store live in a fresh folder of their own, and
// whose every box is answered with OK, quietly. The folder goes when the target's process ends
// (a crash leaves it to look at).
#pragma once

#include "platform/gfx/fontengine.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

class TQuietDialogs : public IDialogService {
public:
    TDialogAnswer Show(const TDialogRequest&) override
    {
        TDialogAnswer Answer;
        Answer.Result = mrOk;
        return Answer;
    }
};

// Folder and what it holds go when the process ends: the windows of a target live as long as
// its process, and are never destroyed.
inline void RemoveAtExit(const std::string& Folder)
{
    static std::vector<std::string> Folders;
    if (Folders.empty())
        std::atexit([] {
            for (const std::string& F : Folders) {
                std::error_code Ignored;
                std::filesystem::remove_all(F, Ignored);
            }
        });
    Folders.push_back(Folder);
}

struct TProgramFolder {
    // Name tells the folders of the targets apart; Registry is where the store goes, under
    // the folder.
    explicit TProgramFolder(const std::string& Name, const std::string& Registry = "")
    {
        ::setenv("TARNWICK_BACKEND", "headless", 0);
        SetDeterministicFontMetrics(true);
        // In memory where there is such a folder: every save syncs its file.
        std::string Template = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                               "/tarnwick-" + Name + "-XXXXXX";
        Folder = ::mkdtemp(Template.data()) ? Template + "/" : "/tmp/";
        if (Folder != "/tmp/")
            RemoveAtExit(Folder);
        ::setenv("TARNWICK_HOME", Folder.c_str(), 1);
        ::setenv("TARNWICK_REGISTRY", (Folder + Registry).c_str(), 1);
        SetDialogService(&Quiet);
        App = new TApplication(nullptr);
        Application = App;
    }

    std::string Store() const { return Folder + "HKEY_CURRENT_USER.registry"; }
    static std::string ReadAll(const std::string& Path)
    {
        std::ifstream In(Path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    }

    TQuietDialogs Quiet;
    std::string Folder;
    TApplication* App = nullptr;
};
