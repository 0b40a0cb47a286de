// The registry store's text as it may be found on disk, read through the general settings and
// the mailbox accounts (the settings window and the main window's account loading), saved,
// read again and saved again: nothing may crash, no error but the layer's may escape, the
// second save writes the same text as the first (the enciphered passwords, whose seed is
// random, aside) and the passwords read back the same.
#include "app/general.h"
#include "app/rmmain.h"
#include "fuzz/fuzzinput.h"
#include "platform/gfx/fontengine.h"
#include "platform/rtl/exceptions.h"
#include "platform/stdctrls/edit.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class TQuietDialogs : public IDialogService {
public:
    TDialogAnswer Show(const TDialogRequest&) override
    {
        TDialogAnswer Answer;
        Answer.Result = mrOk;
        return Answer;
    }
};

struct TSettingsWindows {
    TSettingsWindows()
    {
        ::setenv("TARNWICK_BACKEND", "headless", 0);
        SetDeterministicFontMetrics(true);
        // In memory where there is such a folder: every save syncs its file.
        std::string Template = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                               "/tarnwick-generalsettings-XXXXXX";
        Folder = ::mkdtemp(Template.data()) ? Template + "/" : "/tmp/";
        ::setenv("TARNWICK_HOME", Folder.c_str(), 1);
        ::setenv("TARNWICK_REGISTRY", Folder.c_str(), 1);
        SetDialogService(&Quiet);
        App = new TApplication(nullptr);
        Application = App;
        Main = new TfrmMain(App);
        General = new TfrmGeneral(App);
    }

    std::string Store() const { return Folder + "HKEY_CURRENT_USER.registry"; }

    // The store's text without the enciphered passwords.
    std::string Saved() const
    {
        std::ifstream In(Store(), std::ios::binary);
        std::istringstream Lines(std::string(std::istreambuf_iterator<char>(In), {}));
        std::string Result;
        for (std::string Line; std::getline(Lines, Line);)
            if (Line.rfind("\"Passwd", 0) != 0)
                Result += Line + "\n";
        return Result;
    }

    // Every reader of the store; an error of the layer (a value of the wrong type, a cipher
    // text that does not decipher) is what the user would be shown.
    std::vector<std::string> Read()
    {
        try {
            General->ReadGeneralSettings();
        } catch (const Exception&) {
        }
        try {
            General->readServerSettings();
        } catch (const Exception&) {
        }
        for (int N = 1; N <= 12; ++N) {
            try {
                Main->GetRemotePOPSettings(N);
            } catch (const Exception&) {
            }
        }
        std::vector<std::string> Passwords;
        for (int N = 1; N <= 12; ++N)
            Passwords.push_back(General->edPass[N]->Text());
        return Passwords;
    }

    void Save()
    {
        try {
            General->SaveGeneralSettings();
            General->saveServerSettings();
        } catch (const Exception&) {
        }
    }

    TQuietDialogs Quiet;
    std::string Folder;
    TApplication* App = nullptr;
    TfrmMain* Main = nullptr;
    TfrmGeneral* General = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    static TSettingsWindows* Windows = new TSettingsWindows();
    // A new file (a new inode), as another program replacing it would leave.
    const std::string Temporary = Windows->Store() + ".new";
    std::ofstream(Temporary, std::ios::binary) << InputText(Data, Size);
    std::rename(Temporary.c_str(), Windows->Store().c_str());

    Windows->Read();
    Windows->Save();
    const std::string First = Windows->Saved();
    const std::vector<std::string> Passwords = Windows->Read();
    Windows->Save();
    Check(Windows->Saved() == First);
    Check(Windows->Read() == Passwords);
    return 0;
}
