// tests/app/mainfixture.h: the program's long-lived windows built as the program builds them, on
// the headless back end, each test with program, registry and home folders of its own (one runtime
// folder per process), settings seeded before start-up, recorders in place of the outside services,
// and a mailbox of its own on Dovecot (the server the binary's tests share in a CTest run) whose
// inbox each test writes.
#pragma once

#include "app/activitylog.h"
#include "app/general.h"
#include "app/optsmain.h"
#include "app/retrieving.h"
#include "app/rmmain.h"
#include "app/splash.h"

#include "controls/decor/eslabel.h"
#include "controls/decor/explbtn.h"
#include "desktop/encryp.h"
#include "desktop/pgappwnd.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/registry.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/progressbar.h"
#include "platform/stdctrls/statusbar.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/shellnotify.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/sound.h"
#include "tests/interop/mail/dovecot.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// The tests of this binary share one server in a CTest run.
TARNWICK_SHARED_SERVER(dovecot, TDovecot::StartShared);

// The mailbox of this test process, made on first use (and with it a private server when no
// fixture shares one), password secret.
inline TDovecot& SharedDovecot()
{
    static TDovecot Server;
    return Server;
}

// One runtime folder for the whole test process: the instance directory settles on its folder
// once, so it must outlive every test.
inline void UseProcessRuntimeFolder()
{
    static const TTempFolder Folder;
    ::setenv("TARNWICK_RUNTIME_DIR", Folder.Path().c_str(), 1);
}

// A message with the given header lines (each without its line end) and a short body.
inline std::string MessageWith(const std::vector<std::string>& HeaderLines,
                               const std::string& Body = "Body text.\r\n")
{
    std::string Result;
    for (const std::string& Line : HeaderLines)
        Result += Line + "\r\n";
    return Result + "\r\n" + Body;
}

class TMainFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        OldFolder = std::filesystem::current_path();
        OldFormat = FormatSettings;
        for (const char* Name : {"TARNWICK_HOME", "TARNWICK_REGISTRY", "HOME"}) {
            const char* Value = std::getenv(Name);
            OldEnvironment.emplace_back(Name, Value == nullptr ? std::optional<std::string>()
                                                               : std::optional<std::string>(Value));
        }
        ::setenv("TARNWICK_HOME", Program.Path().c_str(), 1);
        ::setenv("TARNWICK_REGISTRY", Registry.Path().c_str(), 1);
        UseProcessRuntimeFolder();
        ::setenv("HOME", HomeFolder.Path().c_str(), 1);
        App = std::make_unique<TApplication>(nullptr);
        Application = App.get();
        Put("Server", "Version161", "161");
        Put("General", "Logfile", LogPath());
    }

    void TearDown() override
    {
        if (frmMain != nullptr)
            frmMain->EndServerWork();
        App.reset();
        Application = nullptr;
        frmSplash = nullptr;
        CloseLogFile();
        PGAppWndFinalize();
        SetNowSource(nullptr);
        FormatSettings = OldFormat;
        std::filesystem::current_path(OldFolder);
        for (const auto& [Name, Value] : OldEnvironment) {
            if (Value)
                ::setenv(Name.c_str(), Value->c_str(), 1);
            else
                ::unsetenv(Name.c_str());
        }
    }

    // --- settings, before Start ---
    void Put(const std::string& Section, const std::string& Name, const std::string& Value)
    {
        TRegIniFile(ProductKey).WriteString(Section, Name, Value);
    }
    std::string Stored(const std::string& Section, const std::string& Name)
    {
        TRegIniFile Reg(ProductKey);
        return Reg.ValueExists(Section, Name) ? Reg.ReadString(Section, Name, "") : "<missing>";
    }
    // Slot N with its server, user and password (stored enciphered; empty stays empty).
    void SetSlot(int N, const std::string& Server, const std::string& User,
                 const std::string& Password, bool Checked = true)
    {
        const std::string Number = std::to_string(N);
        Put("Server", "Server" + Number, Server);
        Put("Server", "Mailbox" + Number, User);
        Put("Server", "Passwd" + Number,
            Password.empty() ? "" : TKessEncryption::Encipher(Password, "mupo", 17 + N));
        Put("Server", "Check" + Number, Checked ? "1" : "0");
    }
    // Slot N at the mailbox on Dovecot.
    void SetDovecotSlot(int N, const std::string& Password = TDovecot::Password)
    {
        SetSlot(N, SharedDovecot().Server(), SharedDovecot().UserName(), Password);
    }
    // The slots 1 to 12 not set stay empty; unset slots default to "Check" 1 but have no server.
    void SetPreferred(int N) { Put("Server", "Which", std::to_string(N)); }

    // A fixed clock and locale, for the log's time stamps and the date column.
    void PinClock(TDateTime When, const TFormatSettings& Locale = TFormatSettings::EnglishUS())
    {
        SetNowSource([When] { return When; });
        FormatSettings = Locale;
    }

    // --- the program ---
    // The windows in the program's order: main, spam settings, progress, general settings.
    void Start()
    {
        CreateForm(App.get(), Main);
        CreateForm(App.get(), Options);
        CreateForm(App.get(), Progress);
        CreateForm(App.get(), General);
        App->ProcessMessages();
    }
    // The Check command, as the button gives it.
    void Check() { Main->btListClick(Main->btList); }

    // --- what the program shows and leaves ---
    std::string LogPath() const { return Program.Path() + "activity.log"; }
    std::string LogText() const
    {
        return std::filesystem::exists(LogPath()) ? ReadAll(LogPath()) : std::string();
    }
    std::vector<std::string> DialogTexts() const
    {
        std::vector<std::string> Result;
        for (const TDialogRequest& Call : Dialogs.Calls())
            Result.push_back(Call.Text);
        return Result;
    }
    std::string Status() const { return Main->StatusBar1->Panels()->Items(1)->Text(); }
    // Each row as caption, sender, real name, size, date.
    std::vector<std::vector<std::string>> Rows() const
    {
        std::vector<std::vector<std::string>> Result;
        const TListItems* Items = Main->ListView1->Items();
        for (int I = 0; I < Items->Count(); ++I) {
            const TListItem* Row = Items->Item(I);
            std::vector<std::string> Cells{Row->Caption()};
            for (int C = 0; C < 4; ++C)
                Cells.push_back(C < Row->SubItems()->Count() ? Row->SubItems()->Strings(C) : "");
            Result.push_back(Cells);
        }
        return Result;
    }

    TScriptedDialogs Dialogs;
    TNotifyAreaRecorder Shell;
    TLaunchRecorder Launcher;
    TSoundRecorder Sound;
    TTempFolder Program;
    TTempFolder Registry;
    TTempFolder HomeFolder;
    std::unique_ptr<TApplication> App;
    TfrmMain* Main = nullptr;
    TfrmOptionsMain* Options = nullptr;
    TfrmRetrieving* Progress = nullptr;
    TfrmGeneral* General = nullptr;

private:
    std::filesystem::path OldFolder;
    TFormatSettings OldFormat;
    std::vector<std::pair<std::string, std::optional<std::string>>> OldEnvironment;
};

} // namespace TestSupport
