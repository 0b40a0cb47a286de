// The main window's account loading with its one-time password reset, and the commands that
// reach outside it: help, the mail program, the alarm sound and the two settings windows.
#include "app/general.h"
#include "app/optsmain.h"
#include "app/rmmain.h"
#include "app/splash.h"
#include "controls/entry/ovcnf.h"

#include "controls/entry/ovctimer.h"
#include "desktop/encryp.h"
#include "desktop/pgappwnd.h"
#include "mail/mspop3.h"
#include "platform/loop/virtualtime.h"
#include "platform/rtl/registry.h"
#include "platform/rtl/resources.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/shellnotify.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/sound.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using TestSupport::ReadAll;
using TestSupport::TTempFolder;
using TestSupport::WriteAll;

// Gives each test its own home and registry folders through the environment. A fresh TApplication
// is installed as the global Application. Recorders capture what the main window does outside
// itself: notify-area calls, dialogs, launches and sounds. TearDown undoes this and returns to the
// working directory saved in SetUp.
class MainAccountTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OldFolder = std::filesystem::current_path();
        ::setenv("TARNWICK_HOME", Home.Path().c_str(), 1);
        ::setenv("TARNWICK_REGISTRY", Settings.Path().c_str(), 1);
        App = std::make_unique<TApplication>(nullptr);
        // Windows made with CreateForm get App as owner, and the global is pointed at it too, so
        // code that reaches Application finds this instance.
        Application = App.get();
    }

    void TearDown() override
    {
        App.reset();
        // Cleared after the application is gone, so no later test sees a splash window from this
        // one.
        frmSplash = nullptr;
        PGAppWndFinalize();
        std::filesystem::current_path(OldFolder);
        ::unsetenv("TARNWICK_HOME");
        ::unsetenv("TARNWICK_REGISTRY");
    }

    // Writes one string into the Server section under ProductKey, the place the main window's
    // account loading reads.
    void Put(const std::string& Name, const std::string& Value)
    {
        TRegIniFile(ProductKey).WriteString("Server", Name, Value);
    }

    // Gives "<missing>" for an absent value, so a test can tell an emptied password ("") from one
    // that was never written.
    std::string Stored(const std::string& Name)
    {
        TRegIniFile Reg(ProductKey);
        return Reg.ValueExists("Server", Name) ? Reg.ReadString("Server", Name, "") : "<missing>";
    }

    // Creating the main window runs its start-up load, including the Version161 check.
    // ProcessMessages then runs whatever creation posted.
    void Start()
    {
        CreateForm(App.get(), Main);
        App->ProcessMessages();
    }

    // The general settings window and the controls the main window reads of it.
    void MakeGeneral()
    {
        CreateForm(App.get(), General);
        Mail = General->edMail;
        Alarm = General->edAlarm;
        Repeat = General->cbRepeat;
        Auto = General->rbAuto;
    }

    // Writes a tiny shell script with mode 0755 under the home folder and returns its path, giving
    // the launch command an existing executable.
    std::string Executable(const std::string& Name)
    {
        const std::string Path = Home.Path() + Name;
        WriteAll(Path, "#!/bin/sh\n");
        ::chmod(Path.c_str(), 0755);
        return Path;
    }

    // The text of every dialog shown so far, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> Result;
        for (const TDialogRequest& Call : Dialogs.Calls())
            Result.push_back(Call.Text);
        return Result;
    }

    TVirtualTime Clock;
    TNotifyAreaRecorder Shell;
    TScriptedDialogs Dialogs;
    TLaunchRecorder Launcher;
    TSoundRecorder Sound;
    TTempFolder Home;
    TTempFolder Settings;
    std::filesystem::path OldFolder;
    std::unique_ptr<TApplication> App;
    TfrmMain* Main = nullptr;
    TfrmGeneral* General = nullptr;
    TEdit* Mail = nullptr;
    TEdit* Alarm = nullptr;
    TCheckBox* Repeat = nullptr;
    TRadioButton* Auto = nullptr;
};

// The exact text the one-time password reset must show.
const char* const Warning = "Warning: You will have to re-enter your passwords for all of your "
                            "mailboxes!  Sorry for the inconvenience.";

// Version161 is already stored, so no reset runs. The password is stored enciphered and must come
// back as plain text in the POP component, with no dialog shown.
TEST_F(MainAccountTest, ASlotLoadsServerUserAndDecipheredPassword)
{
    Put("Version161", "161");
    Put("Server2", "pop.example.org");
    Put("Mailbox2", "alice");
    Put("Passwd2", TKessEncryption::Encipher("s3cret", "mupo", 7));
    Start();
    Main->GetRemotePOPSettings(2);
    EXPECT_EQ(Main->msRemotePOP1->Server(), "pop.example.org");
    EXPECT_EQ(Main->msRemotePOP1->UserName(), "alice");
    EXPECT_EQ(Main->msRemotePOP1->Password(), "s3cret");
    EXPECT_TRUE(Dialogs.Calls().empty());
}

// Slot 1 loads at start, which is why its password "one" is visible right after Start. Slot 2
// stores no password at all. Slot 3 stores a value that does not decipher, and loading it must
// neither throw nor keep an old password.
TEST_F(MainAccountTest, AnUndecipherableOrEmptyPasswordReadsAsEmpty)
{
    Put("Version161", "161");
    Put("Server1", "pop.one.example");
    Put("Mailbox1", "first");
    Put("Passwd1", TKessEncryption::Encipher("one", "mupo", 3));
    Put("Server2", "pop.two.example");
    Put("Mailbox2", "second");
    Put("Server3", "pop.three.example");
    Put("Passwd3", "0AZZQQ");
    Start();
    ASSERT_EQ(Main->msRemotePOP1->Password(), "one");
    // An empty stored password must not leave the previous slot's in place.
    Main->GetRemotePOPSettings(2);
    EXPECT_EQ(Main->msRemotePOP1->UserName(), "second");
    EXPECT_EQ(Main->msRemotePOP1->Password(), "");
    // Slot 1 is reloaded first, so slot 3 is seen replacing "one" rather than a password that was
    // already empty.
    Main->GetRemotePOPSettings(1);
    EXPECT_NO_THROW(Main->GetRemotePOPSettings(3));
    EXPECT_EQ(Main->msRemotePOP1->Server(), "pop.three.example");
    EXPECT_EQ(Main->msRemotePOP1->Password(), "");
}

// With stored passwords but no Version161 marker, start-up shows the warning once and hides the
// splash window. It writes an empty value to every slot from Passwd1 to Passwd12, including slots
// that held nothing, since Stored gives "" and not "<missing>". It then sets the marker and loads
// no slot. A later explicit load works and brings no second warning.
TEST_F(MainAccountTest, TheFirstStartAfterTheFormatChangeEmptiesEveryPasswordAfterAWarning)
{
    Put("Server1", "pop.example.org");
    for (int N : {1, 5, 12})
        Put("Passwd" + std::to_string(N), "OLDSTYLE");
    frmSplash = new TfrmSplash(App.get());
    frmSplash->Show();
    // One OK answer is queued for the single warning.
    Dialogs.Answer(IDOK);
    Start();
    ASSERT_EQ(Texts(), std::vector<std::string>{Warning});
    // The warning is not hidden behind the start-up window.
    ASSERT_NE(frmSplash, nullptr);
    EXPECT_FALSE(frmSplash->Visible());
    for (int N = 1; N <= 12; ++N)
        EXPECT_EQ(Stored("Passwd" + std::to_string(N)), "") << N;
    EXPECT_EQ(Stored("Version161"), "161");
    // Nothing was loaded in that call.
    EXPECT_EQ(Main->msRemotePOP1->Server(), "");
    Main->GetRemotePOPSettings(1);
    EXPECT_EQ(Main->msRemotePOP1->Server(), "pop.example.org");
    EXPECT_EQ(Texts().size(), 1u);
}

// With no password stored, start-up writes the marker and shows no dialog.
TEST_F(MainAccountTest, WithoutAStoredPasswordTheMarkerIsSetSilently)
{
    Start();
    EXPECT_TRUE(Dialogs.Calls().empty());
    EXPECT_EQ(Stored("Version161"), "161");
}

// After loading, CloseQuery runs the close path. Then every file under the registry folder is
// scanned for the plain password. The window caption and the cipher component's output must not
// hold it either.
TEST_F(MainAccountTest, ThePasswordNeverReachesTheRegistryOrTheWindowInPlainText)
{
    Put("Version161", "161");
    Put("Server1", "pop.example.org");
    Put("Mailbox1", "alice");
    Put("Passwd1", TKessEncryption::Encipher("Plain-Secret-42", "mupo", 11));
    Start();
    ASSERT_EQ(Main->msRemotePOP1->Password(), "Plain-Secret-42");
    EXPECT_TRUE(Main->CloseQuery());
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(Settings.Path()))
        EXPECT_EQ(ReadAll(Entry.path().string()).find("Plain-Secret-42"), std::string::npos)
            << Entry.path();
    EXPECT_EQ(Main->Caption().find("Plain"), std::string::npos);
    EXPECT_EQ(Main->enc1->Output(), "");
}

// While tarnwick.hlp is absent, the error names tarnWick.hlp and nothing is launched. Once the
// file exists in the home folder, xdg-open is given its path and no new dialog appears.
TEST_F(MainAccountTest, HelpOpensTheProgramFoldersHelpFileOrSaysItCannot)
{
    Start();
    Dialogs.Answer(mrOk);
    Main->btHelpClick(nullptr);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Unable to open help file - tarnWick.hlp."});
    EXPECT_TRUE(Launcher.Launches().empty());
    WriteAll(Home.Path() + "tarnwick.hlp", "help");
    Main->btHelpClick(nullptr);
    EXPECT_EQ(Texts().size(), 1u);
    ASSERT_EQ(Launcher.Launches().size(), 1u);
    EXPECT_EQ(Launcher.Launches()[0].Argv,
              (std::vector<std::string>{"xdg-open", Home.Path() + "tarnwick.hlp"}));
}

// Each program is a real executable. The first name is full of shell syntax and must still arrive
// whole as the single first argument. "Netscape" gets "-mail" appended; "netscp6-mail" does not.
// Each successful launch empties the message list.
TEST_F(MainAccountTest, TheMailProgramStartsFromAnArgumentVectorAndClearsTheList)
{
    struct TCase {
        std::string Program;
        std::vector<std::string> Extra;
    };
    const std::vector<TCase> Cases = {
        {Executable("mail $(reboot); rm -rf ~"), {}},
        {Executable("Netscape"), {"-mail"}},
        {Executable("netscp6-mail"), {}},
    };
    Start();
    MakeGeneral();
    for (const TCase& Case : Cases) {
        Main->ListView1->Items()->Add()->SetCaption("a message");
        Mail->SetText(Case.Program);
        // The recorder reports 0 as the launch result.
        Launcher.Result = 0;
        const std::size_t Before = Launcher.Launches().size();
        Main->btLaunchClick(nullptr);
        ASSERT_EQ(Launcher.Launches().size(), Before + 1) << Case.Program;
        std::vector<std::string> Argv = {Case.Program};
        Argv.insert(Argv.end(), Case.Extra.begin(), Case.Extra.end());
        EXPECT_EQ(Launcher.Launches().back().Argv, Argv);
        EXPECT_EQ(Main->ListView1->Items()->Count(), 0);
    }
    // The L key starts it too, but not with a modifier held.
    const std::size_t Before = Launcher.Launches().size();
    // Key is a variable because FormKeyUp takes it by reference. With Alt held nothing launches;
    // with no modifier one launch is added.
    Word Key = 'L';
    Main->FormKeyUp(Main, Key, TShiftState{ssAlt});
    EXPECT_EQ(Launcher.Launches().size(), Before);
    Main->FormKeyUp(Main, Key, TShiftState{});
    EXPECT_EQ(Launcher.Launches().size(), Before + 1);
    EXPECT_TRUE(Dialogs.Calls().empty());
}

// An empty name, a blank one and "<blank>" each count as not specified. A path to no file gives
// the launch error instead. Four dialogs means four queued answers. The list keeps its row, and
// the launcher records nothing, so both failures are caught before any launch.
TEST_F(MainAccountTest, AMissingOrUnstartableMailProgramIsReportedAndTheListStays)
{
    Start();
    MakeGeneral();
    Main->ListView1->Items()->Add()->SetCaption("a message");
    for (int I = 0; I < 4; ++I)
        Dialogs.Answer(mrOk);
    for (const char* Program : {"", "  ", "<blank>"}) {
        Mail->SetText(Program);
        Main->btLaunchClick(nullptr);
    }
    Mail->SetText(Home.Path() + "no-such-mailer");
    Main->btLaunchClick(nullptr);
    const std::string Missing = "Mail program not specified in the general settings. ";
    EXPECT_EQ(Texts(), (std::vector<std::string>{Missing, Missing, Missing,
                                                 "Unable to launch mail program. "}));
    EXPECT_EQ(Main->ListView1->Items()->Count(), 1);
    EXPECT_TRUE(Launcher.Launches().empty());
}

// Writes the built-in harptune wave to a file. It plays once with repeat off and looping with
// repeat on, and a click on the message list then stops it. The exact flags of each play are
// compared as recorded.
TEST_F(MainAccountTest, TheAlarmPlaysTheChosenFileOnceOrLoopingAndStops)
{
    const std::string Wave = Home.Path() + "alarm.wav";
    WriteAll(Wave, LoadResourceBytes(RT_WAVE, "harptune"));
    Start();
    MakeGeneral();
    Alarm->SetText(Wave);
    Repeat->SetChecked(false);
    Main->playAlarmSound(true);
    Repeat->SetChecked(true);
    Main->playAlarmSound(true);
    Main->ListView1Click(nullptr);
    const auto& Entries = Sound.Entries();
    ASSERT_EQ(Entries.size(), 3u);
    EXPECT_EQ(Entries[0].Source, Wave);
    EXPECT_EQ(Entries[0].Flags, 0x20001u);
    EXPECT_EQ(Entries[1].Flags, 0x20009u);
    EXPECT_TRUE(Entries[1].Loop);
    EXPECT_TRUE(Entries[2].Stop);
    EXPECT_FALSE(Sound.Playing());
}

// OnShow records the check trigger while the window is shown and closes it with OK. The trigger is
// off during the modal show. After OK, the main window takes mailbox 3 and 7 minutes, shows 7 in
// its caption and enables the trigger again. Choosing "Office" at index 1 links the POP component
// to agRas1.
TEST_F(MainAccountTest, TheGeneralSettingsApplyTheirModeMinutesMailboxAndDialling)
{
    Start();
    MakeGeneral();
    General->nMinutes->SetIntegerValue(7);
    TComboBox* Dialling = General->RASComboBox;
    Dialling->Items()->Clear();
    Dialling->Items()->Add("None");
    Dialling->Items()->Add("Office");
    Dialling->SetItemIndex(1);
    Auto->SetChecked(true);
    General->PreferredMailbox = 3;
    bool TriggerDuringShow = true;
    General->OnShow = [&](TObject*) {
        TriggerDuringShow = Main->TimerPool->GetTriggerEnabled(CheckTrigger);
        General->SetModalResult(mrOk);
    };
    Main->btGeneralClick(nullptr);
    EXPECT_FALSE(TriggerDuringShow);
    EXPECT_EQ(Main->WhichMailbox, 3);
    EXPECT_EQ(MinutesLeft, 7);
    EXPECT_EQ(Main->Caption(), "Tarnwick - next e-mail check in 7 minutes");
    EXPECT_TRUE(Main->TimerPool->GetTriggerEnabled(CheckTrigger));
    EXPECT_EQ(Main->msRemotePOP1->RAS(), Main->agRas1);
}

// Runs with the trigger first on and then off. It is off during the show both times, and
// afterwards each round finds the state it had before, not simply enabled.
TEST_F(MainAccountTest, TheSpamSettingsKeepTheCheckTriggerQuietAndRestoreIt)
{
    Start();
    TfrmOptionsMain* Options = nullptr;
    // One options window serves both rounds. OnShow is reassigned each round, so During is
    // captured anew.
    CreateForm(App.get(), Options);
    for (bool Enabled : {true, false}) {
        Main->TimerPool->SetTriggerEnabled(CheckTrigger, Enabled);
        bool During = true;
        Options->OnShow = [&](TObject*) {
            During = Main->TimerPool->GetTriggerEnabled(CheckTrigger);
            Options->SetModalResult(mrOk);
        };
        Main->btSpamSetupClick(nullptr);
        EXPECT_FALSE(During);
        EXPECT_EQ(Main->TimerPool->GetTriggerEnabled(CheckTrigger), Enabled);
    }
}

} // namespace
