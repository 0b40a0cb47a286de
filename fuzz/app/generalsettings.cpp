// The registry store's text as it may be found on disk, read through the general settings and
// the mailbox accounts (the settings window and the main window's account loading), saved,
// read again and saved again: nothing may crash, no error but the layer's may escape, the
// second save writes the same text as the first (the enciphered passwords, whose seed is
// random, aside) and the passwords read back the same.
#include "app/general.h"
#include "app/rmmain.h"
#include "fuzz/app/programfolder.h"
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

struct TSettingsWindows : TProgramFolder {
    TSettingsWindows() : TProgramFolder("generalsettings")
    {
        Main = new TfrmMain(App);
        General = new TfrmGeneral(App);
    }

    // The store's text without the enciphered passwords.
    std::string Saved() const
    {
        std::istringstream Lines(ReadAll(Store()));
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
