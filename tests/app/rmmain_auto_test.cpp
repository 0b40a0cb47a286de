// The automatic cycle and the tray menu, headless on virtual time: the countdown, the switch of
// the tray menu, the alarm.
#include "app/general.h"
#include "app/rmmain.h"

#include "controls/decor/eslabel.h"
#include "controls/entry/ovcnf.h"
#include "controls/entry/ovctimer.h"
#include "desktop/pgappwnd.h"
#include "desktop/pgtray95.h"
#include "platform/forms/menus.h"
#include "platform/rtl/registry.h"
#include "platform/rtl/resources.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/shellnotify.h"
#include "platform/ui/sound.h"
#include "platform/ui/virtualtime.h"
#include "platform/ui/window.h"
#include "tests/platform/forms/menutest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using TestSupport::TTempFolder;
using TestSupport::WriteAll;

// Fixture that runs the program headless on virtual time, with the settings store and the home
// folder in temporary folders, and records the tray, dialogs and sound.
class AutoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current folder is saved so that TearDown can put it back after the program has moved
        // it.
        OldFolder = std::filesystem::current_path();
        ::setenv("TARNWICK_HOME", Home.Path().c_str(), 1);
        ::setenv("TARNWICK_REGISTRY", Settings.Path().c_str(), 1);
        // The global Application points at this instance, so the forms created later attach to it.
        App = std::make_unique<TApplication>(nullptr);
        Application = App.get();
    }

    void TearDown() override
    {
        // The application goes before PGAppWndFinalize, and InCheck is cleared because a test that
        // sets it and fails early would leave the next test's ticks skipped.
        App.reset();
        PGAppWndFinalize();
        InCheck = false;
        std::filesystem::current_path(OldFolder);
        ::unsetenv("TARNWICK_HOME");
        ::unsetenv("TARNWICK_REGISTRY");
    }

    void Put(const std::string& Section, const std::string& Name, const std::string& Value)
    {
        TRegIniFile(ProductKey).WriteString(Section, Name, Value);
    }

    std::string Stored(const std::string& Section, const std::string& Name)
    {
        TRegIniFile Reg(ProductKey);
        // An absent value reads as "<missing>", so a test can tell a value never written from one
        // written empty.
        return Reg.ValueExists(Section, Name) ? Reg.ReadString(Section, Name, "") : "<missing>";
    }

    // The program's windows as it creates them, the main window in tray mode.
    void Start(int Minutes, bool Automatic = true)
    {
        // The settings are written before CreateForm, so the forms read them as they are created.
        Put("General", "SysTray", "1");
        Put("General", "Automatic", Automatic ? "1" : "0");
        Put("General", "Minutes", std::to_string(Minutes));
        CreateForm(App.get(), Main);
        CreateForm(App.get(), General);
        // Runs the messages the forms post as they start, so the first caption is in place before
        // the test reads it.
        App->ProcessMessages();
    }

    // Lets virtual time pass in steps of a second.
    void Pass(int Milliseconds)
    {
        // Pending messages run first, so a tick already due is not counted against the time
        // passed.
        App->ProcessMessages();
        // Time moves in whole seconds, rounding up: 1500 ms makes two steps, 2000 ms; zero or less
        // moves nothing.
        for (int Done = 0; Done < Milliseconds; Done += 1000) {
            Clock.Advance(1000);
            App->ProcessMessages();
        }
    }

    void Minute() { Pass(60000); }

    // Caption, title and tray hint, which the cycle keeps equal.
    std::vector<std::string> Shown() const
    {
        return {Main->Caption(), Main->lblTitle->Caption(), Main->trayIcon->Hint()};
    }

    static std::vector<std::string> Thrice(const std::string& Text) { return {Text, Text, Text}; }

    // Opens the tray icon's menu with a right click and closes it with Escape.
    void OpenTrayMenu()
    {
        TMenuScript Script({[] { InjectKeyPress(VK_ESCAPE); }});
        // Sends the tray icon window the right-button notification, which opens the menu; the
        // script's single step presses Escape to close it.
        SendMessage(Main->trayIcon->IconData().Wnd, WM_TRAYICON, TrayIconID,
                    static_cast<LPARAM>(WM_RBUTTONDOWN));
        App->ProcessMessages();
        // Finished is true only if the menu opened and its step ran.
        EXPECT_TRUE(Script.Finished());
    }

    TVirtualTime Clock;
    TNotifyAreaRecorder Shell;
    TScriptedDialogs Dialogs;
    TSoundRecorder Sound;
    TTempFolder Home;
    TTempFolder Settings;
    std::filesystem::path OldFolder;
    std::unique_ptr<TApplication> App;
    // Main and General are null until Start creates them.
    TfrmMain* Main = nullptr;
    TfrmGeneral* General = nullptr;
};

TEST_F(AutoTest, WithTwoMinutesEverySecondTickRunsACycleAndTheTickBetweenSaysOneMinute)
{
    Start(2);
    EXPECT_EQ(Shown(), Thrice("Tarnwick - next e-mail check in 2 minutes"));
    // Two rounds show that the cycle restarts the countdown at the full minutes and keeps the
    // trigger on.
    for (int Round = 0; Round < 2; ++Round) {
        Minute();
        EXPECT_EQ(Shown(), Thrice("Tarnwick - next e-mail check in 1 minute")) << Round;
        EXPECT_EQ(MinutesLeft, 1);
        Minute();
        // No mailbox is configured here, so the cycle ends with this text and raises no dialog.
        EXPECT_EQ(Shown(), Thrice("Tarnwick - No waiting spam found")) << Round;
        EXPECT_EQ(MinutesLeft, 2);
        EXPECT_TRUE(Main->TimerPool->GetTriggerEnabled(CheckTrigger));
        EXPECT_FALSE(Unattended);
    }
    EXPECT_TRUE(Dialogs.Calls().empty());
}

TEST_F(AutoTest, InManualModeNothingCountsDown)
{
    Start(2, false);
    // Five minutes pass, yet MinutesLeft keeps the configured 2 because the manual mode runs no
    // countdown.
    Pass(5 * 60000);
    EXPECT_EQ(MinutesLeft, 2);
    EXPECT_EQ(Shown(), Thrice("Tarnwick"));
}

TEST_F(AutoTest, ATickWhileAServerOperationRunsIsSkipped)
{
    Start(3);
    InCheck = true;
    // With InCheck set the tick is dropped, not queued, so only the minute after it counts: 3,
    // then 2.
    Minute();
    EXPECT_EQ(MinutesLeft, 3);
    InCheck = false;
    Minute();
    EXPECT_EQ(MinutesLeft, 2);
    EXPECT_EQ(Main->Caption(), "Tarnwick - next e-mail check in 2 minutes");
}

TEST_F(AutoTest, SwitchingOffAndOnAgainStartsTheCountdownAtTheFullMinutes)
{
    Start(5);
    Minute();
    Minute();
    // Two of five minutes are used, so 3 are left before the switch.
    ASSERT_EQ(MinutesLeft, 3);
    Main->DisableAutomatic1->Click();
    EXPECT_EQ(Stored("General", "Automatic"), "0");
    EXPECT_TRUE(General->rbManual->Checked());
    EXPECT_FALSE(Main->TimerPool->GetTriggerEnabled(CheckTrigger));
    EXPECT_EQ(Shown(), Thrice("Tarnwick"));
    EXPECT_EQ(Main->trayIcon->State(), tsEnabled);
    // Three minutes off do not move the countdown, and switching on restarts it at 5, not at 3 or
    // 0.
    Pass(3 * 60000);
    EXPECT_EQ(MinutesLeft, 5);
    Main->EnableAutomatic1->Click();
    EXPECT_EQ(Stored("General", "Automatic"), "1");
    EXPECT_TRUE(General->rbAuto->Checked());
    EXPECT_TRUE(Main->EnableAutomatic1->Checked());
    EXPECT_FALSE(Main->DisableAutomatic1->Checked());
    EXPECT_EQ(Main->trayIcon->State(), tsAnimated);
    EXPECT_EQ(Shown(), Thrice("Tarnwick - next e-mail check in 5 minutes"));
    Minute();
    EXPECT_EQ(MinutesLeft, 4);
}

TEST_F(AutoTest, ARepeatedAlarmStopsWhenTheTrayMenuOpens)
{
    const std::string Wave = Home.Path() + "alarm.wav";
    WriteAll(Wave, LoadResourceBytes(RT_WAVE, "harptune"));
    Start(10, false);
    General->edAlarm->SetText(Wave);
    General->cbRepeat->SetChecked(true);
    // With repeat checked the sound loops until it is stopped, and opening the tray menu is what
    // stops it.
    Main->playAlarmSound(true);
    ASSERT_TRUE(Sound.Playing());
    OpenTrayMenu();
    EXPECT_FALSE(Sound.Playing());
    ASSERT_FALSE(Sound.Entries().empty());
    EXPECT_TRUE(Sound.Entries().back().Stop);
}

TEST_F(AutoTest, AMissingAlarmFileBeeps)
{
    Start(10, false);
    General->edAlarm->SetText(Home.Path() + "no-such.wav");
    // A file that does not exist falls back to the system sound, played once, not looped.
    Main->playAlarmSound(true);
    ASSERT_EQ(Sound.Entries().size(), 1u);
    EXPECT_EQ(Sound.Entries()[0].Source, "SystemExclamation");
    EXPECT_FALSE(Sound.Entries()[0].Loop);
}

} // namespace
