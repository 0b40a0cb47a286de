// The automatic cycle and the tray menu on a clock the test moves: the countdown, the cycle over
// several mailboxes at Dovecot's several addresses, automatic deletion, the tray menu's switch and
// check, and the alarm. The fixture hands the Check button to the check as its sender.
#include "app/about.h"
#include "app/chartit.h"
#include "app/chartmain.h"
#include "controls/decor/explbtn.h"

#include "tests/app/mainfixture.h"
#include "tests/app/modaldriver.h"

#include "controls/decor/rzlabel.h"
#include "controls/entry/ovcnf.h"
#include "controls/entry/ovctimer.h"
#include "desktop/pgtray95.h"
#include "mail/mspop3.h"
#include "platform/forms/menus.h"
#include "platform/loop/wait.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/resources.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "tests/interop/mail/childprocess.h"
#include "tests/platform/forms/menutest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <poll.h>
#include <string>
#include <vector>

namespace {

using TestSupport::MessageWith;
using TestSupport::SharedDovecot;
using TestSupport::TDovecot;

// The tick count every timer reads, moved on by the test. The waits for a server's replies stay
// real: a virtual wait would give up on the server at once. SkipWaits lets a wait that has a
// time limit pass that time at once, for loops that wait on timers alone.
class TTestClock {
public:
    TTestClock()
    {
        SetTickSource([this] { return FNow.load(); });
        SetPollFunction([this](pollfd* Fds, nfds_t Count, int TimeoutMs) {
            if (!SkipWaits || TimeoutMs <= 0)
                return ::poll(Fds, Count, TimeoutMs);
            const int Ready = ::poll(Fds, Count, 0);
            if (Ready == 0)
                FNow += static_cast<std::uint32_t>(TimeoutMs);
            return Ready;
        });
    }
    ~TTestClock()
    {
        SetPollFunction(nullptr);
        SetTickSource(nullptr);
    }
    TTestClock(const TTestClock&) = delete;
    TTestClock& operator=(const TTestClock&) = delete;

    void Advance(std::uint32_t Milliseconds) { FNow += Milliseconds; }
    bool SkipWaits = false;

private:
    std::atomic<std::uint32_t> FNow{1000000};
};

// Two more mailboxes, each at another of the server's addresses (of a server of its own when
// no fixture shares one), so that three mailboxes differ by their server.
TDovecot& SecondDovecot()
{
    static TDovecot Server(1);
    return Server;
}

TDovecot& ThirdDovecot()
{
    static TDovecot Server(2);
    return Server;
}

std::string Clean(int N)
{
    return MessageWith({"From: Friend <friend@example.org>", "Subject: Lunch " + std::to_string(N),
                        "Date: Thu, 10 Dec 2026 10:00:00 +0000"});
}

std::string Spam(int N)
{
    return MessageWith({"From: Seller <seller@spam.example>",
                        "Subject: SPAM offer " + std::to_string(N),
                        "Date: Thu, 10 Dec 2026 11:00:00 +0000"});
}

// The subjects in each mailbox as Python's poplib sees them, in one run of it.
std::vector<std::vector<std::string>> Subjects(const std::vector<const TDovecot*>& Servers)
{
    const char* const Script = R"(
import poplib, sys
for port, user in zip(sys.argv[2::2], sys.argv[3::2]):
    p = poplib.POP3('127.0.0.1', int(port))
    p.user(user); p.pass_(sys.argv[1])
    for n in range(1, p.stat()[0] + 1):
        for line in p.top(n, 0)[1]:
            if line.lower().startswith(b'subject:'):
                print(line[8:].strip().decode())
    p.quit()
    print('--')
)";
    std::vector<std::string> Argv = {"python3", "-c", Script, TDovecot::Password};
    for (const TDovecot* Server : Servers) {
        Argv.push_back(std::to_string(Server->Port()));
        Argv.push_back(Server->UserName());
    }
    const TestSupport::TProgramResult Result = TestSupport::RunProgram(Argv);
    EXPECT_EQ(Result.ExitCode, 0) << Result.Errors;
    std::vector<std::vector<std::string>> Boxes(1);
    std::string Line;
    for (char C : Result.Output) {
        if (C != '\n') {
            Line += C;
        } else if (Line == "--") {
            Boxes.emplace_back();
            Line.clear();
        } else {
            Boxes.back().push_back(Line);
            Line.clear();
        }
    }
    Boxes.pop_back();
    return Boxes;
}

int Occurrences(const std::string& Text, const std::string& What)
{
    int Count = 0;
    for (std::size_t At = Text.find(What); At != std::string::npos;
         At = Text.find(What, At + What.size()))
        ++Count;
    return Count;
}

class AutoTest : public TestSupport::TMainFixture {
protected:
    void SetUp() override
    {
        TMainFixture::SetUp();
        PinClock(EncodeDate(2026, 12, 12) + EncodeTime(14, 30, 0, 0));
        Put("General", "SysTray", "1");
        Put("General", "Alarm", "0");
        // One rule: a subject containing "SPAM" is deleted.
        TestSupport::WriteAll(Program.Path() + "subj.lst",
                              "6,2\n1,0,What\n2,0,Matches\n3,0,Case\n4,0,Del?\n5,0,Hits\n"
                              "1,1,Contains\n2,1,SPAM\n3,1,No\n4,1,Yes\n5,1,0\n");
        for (int N = 1; N <= 12; ++N)
            Put("Server", "Check" + std::to_string(N), "0");
    }

    // Automatic mode with Minutes, then the windows.
    void StartAutomatic(int Minutes, bool Automatic = true)
    {
        Put("General", "Automatic", Automatic ? "1" : "0");
        Put("General", "Minutes", std::to_string(Minutes));
        Start();
    }

    // Slots 1 to 3 checked, each at a server of its own holding its messages.
    void ThreeMailboxes(const std::vector<std::string>& First,
                        const std::vector<std::string>& Second,
                        const std::vector<std::string>& Third)
    {
        const std::vector<std::string>* Boxes[] = {&First, &Second, &Third};
        TDovecot* Servers[] = {&SharedDovecot(), &SecondDovecot(), &ThirdDovecot()};
        for (int N = 1; N <= 3; ++N) {
            Servers[N - 1]->WriteMailbox(*Boxes[N - 1]);
            SetSlot(N, Servers[N - 1]->Server(), Servers[N - 1]->UserName(), TDovecot::Password);
        }
    }

    void Minute()
    {
        Clock.Advance(60000);
        App->ProcessMessages();
    }

    // Caption, title and tray hint, which the cycle keeps equal.
    std::vector<std::string> Shown() const
    {
        return {Main->Caption(), Main->lblTitle->Caption(), Main->trayIcon->Hint()};
    }

    static std::vector<std::string> Thrice(const std::string& Text) { return {Text, Text, Text}; }

    std::string CheckLine(int Count, const TDovecot& Server) const
    {
        return "MAIL CHECK " + std::to_string(Count) + " msg(s) for \"" + Server.UserName() +
               "\" on server " + Server.Server();
    }

    // Opens the tray icon's menu with a right click and closes it with Escape.
    void OpenTrayMenu()
    {
        Clock.SkipWaits = true;
        TMenuScript Script({[] { InjectKeyPress(VK_ESCAPE); }});
        SendMessage(Main->trayIcon->IconData().Wnd, WM_TRAYICON, TrayIconID,
                    static_cast<LPARAM>(WM_RBUTTONDOWN));
        App->ProcessMessages();
        EXPECT_TRUE(Script.Finished());
        Clock.SkipWaits = false;
    }

    TTestClock Clock;
};

TEST_F(AutoTest, WithTwoMinutesEverySecondTickChecksAndTheTickBetweenSaysOneMinute)
{
    SharedDovecot().WriteMailbox({Clean(1)});
    SetDovecotSlot(1);
    StartAutomatic(2);
    EXPECT_EQ(Shown(), Thrice("Tarnwick - next e-mail check in 2 minutes"));
    for (int Round = 1; Round <= 2; ++Round) {
        Minute();
        EXPECT_EQ(Shown(), Thrice("Tarnwick - next e-mail check in 1 minute")) << Round;
        EXPECT_EQ(Occurrences(LogText(), "MAIL CHECK"), Round - 1);
        Minute();
        EXPECT_EQ(Occurrences(LogText(), CheckLine(1, SharedDovecot())), Round);
        EXPECT_EQ(Shown(), Thrice("Tarnwick - No waiting spam found")) << Round;
        EXPECT_EQ(MinutesLeft, 2);
        EXPECT_TRUE(Main->TimerPool->GetTriggerEnabled(CheckTrigger));
        EXPECT_FALSE(Unattended);
    }
    EXPECT_FALSE(Main->Visible());
    EXPECT_TRUE(DialogTexts().empty());
}

TEST_F(AutoTest, InManualModeNothingCountsDown)
{
    SetDovecotSlot(1);
    StartAutomatic(2, false);
    for (int I = 0; I < 5; ++I)
        Minute();
    EXPECT_EQ(MinutesLeft, 2);
    EXPECT_EQ(Shown(), Thrice("Tarnwick"));
    EXPECT_EQ(LogText(), "");
}

TEST_F(AutoTest, ATickWhileAServerOperationRunsIsSkipped)
{
    StartAutomatic(3);
    InCheck = true;
    Minute();
    EXPECT_EQ(MinutesLeft, 3);
    InCheck = false;
    Minute();
    EXPECT_EQ(MinutesLeft, 2);
    EXPECT_EQ(Main->Caption(), "Tarnwick - next e-mail check in 2 minutes");
}

TEST_F(AutoTest, ThreeMailboxesWithSpamInTheSecondStopAtTheSecondWithTheAlarm)
{
    const std::string Wave = Program.Path() + "alarm.wav";
    TestSupport::WriteAll(Wave, LoadResourceBytes(RT_WAVE, "harptune"));
    Put("General", "Alarm", "1");
    Put("General", "Repeat", "1");
    Put("General", "Alarmfile", Wave);
    ThreeMailboxes({Clean(1), Clean(2)}, {Clean(3), Spam(4), Spam(5)}, {Spam(6)});
    StartAutomatic(2);
    ASSERT_FALSE(Main->Visible());
    Minute();
    Minute();
    const std::string Log = LogText();
    EXPECT_EQ(Occurrences(Log, CheckLine(2, SharedDovecot())), 1) << Log;
    EXPECT_EQ(Occurrences(Log, CheckLine(3, SecondDovecot())), 1) << Log;
    EXPECT_EQ(Occurrences(Log, ThirdDovecot().Server()), 0) << Log;
    EXPECT_EQ(Shown(),
              Thrice("Tarnwick - MailBox " + SecondDovecot().UserName() + " - 3 messages"));
    EXPECT_TRUE(Main->Visible());
    EXPECT_EQ(Main->WhichMailbox, 2);
    EXPECT_EQ(Main->msRemotePOP1->Server(), SecondDovecot().Server());
    EXPECT_EQ(MinutesLeft, 2);
    EXPECT_TRUE(DialogTexts().empty());
    // Nothing was deleted, and the alarm repeats until the tray menu opens.
    EXPECT_EQ(Subjects({&SecondDovecot()}),
              (std::vector<std::vector<std::string>>{{"Lunch 3", "SPAM offer 4", "SPAM offer 5"}}));
    ASSERT_FALSE(Sound.Entries().empty());
    EXPECT_EQ(Sound.Entries().back().Source, Wave);
    EXPECT_TRUE(Sound.Entries().back().Loop);
    EXPECT_TRUE(Sound.Playing());
    OpenTrayMenu();
    EXPECT_FALSE(Sound.Playing());
    EXPECT_TRUE(Sound.Entries().back().Stop);
}

TEST_F(AutoTest, WithKillEveryCheckedMailboxLosesItsSpamWithoutAQuestion)
{
    Put("General", "Kill", "1");
    Put("General", "Count", "5");
    ThreeMailboxes({Spam(1), Clean(2)}, {Clean(3), Spam(4), Spam(5)}, {Spam(6)});
    StartAutomatic(2);
    Minute();
    Minute();
    const std::vector<std::vector<std::string>> Left = {{"Lunch 2"}, {"Lunch 3"}, {}};
    EXPECT_EQ(Subjects({&SharedDovecot(), &SecondDovecot(), &ThirdDovecot()}), Left);
    EXPECT_EQ(Shown(), Thrice("Tarnwick - No waiting spam found"));
    EXPECT_FALSE(Main->Visible());
    EXPECT_TRUE(DialogTexts().empty());
    EXPECT_EQ(Occurrences(LogText(), "DELETE SPAM"), 4);
    EXPECT_EQ(General->edCount->Caption(), "9");
    EXPECT_TRUE(Main->TimerPool->GetTriggerEnabled(CheckTrigger));
}

// One configured mailbox keeps its session open after the listing for a deletion; a cycle that
// deletes nothing, with or without automatic deletion, must end it.
class KeptSessionTest : public AutoTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KeptSessionTest, ACycleThatDeletesNothingEndsTheKeptSessionWithQuit)
{
    Put("General", "Kill", GetParam() ? "1" : "0");
    SharedDovecot().WriteMailbox({Clean(1), Clean(2)});
    SetDovecotSlot(1);
    StartAutomatic(2);
    std::vector<std::string> Sent;
    Main->msRemotePOP1->OnLineSent = [&](TObject*, const std::string& Line) {
        Sent.push_back(Line.substr(0, Line.find(' ')));
    };
    Minute();
    Minute();
    ASSERT_FALSE(Sent.empty());
    EXPECT_EQ(Sent.back(), "QUIT");
    EXPECT_FALSE(Main->msRemotePOP1->GetConnected());
    EXPECT_EQ(Shown(), Thrice("Tarnwick - No waiting spam found"));
}

INSTANTIATE_TEST_SUITE_P(Cycle, KeptSessionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                             return Info.param ? "AutomaticDeletion" : "NoDeletion";
                         });

TEST_F(AutoTest, ManualModeChosenDuringACycleStaysQuietAfterIt)
{
    SharedDovecot().WriteMailbox({Clean(1)});
    SetDovecotSlot(1);
    StartAutomatic(2);
    Main->msRemotePOP1->OnLineSent = [&](TObject*, const std::string&) {
        if (General->rbAuto->Checked())
            Main->DisableAutomatic1->Click();
    };
    Minute();
    Minute();
    ASSERT_EQ(Occurrences(LogText(), "MAIL CHECK"), 1);
    EXPECT_FALSE(Main->TimerPool->GetTriggerEnabled(CheckTrigger));
    for (int I = 0; I < 3; ++I)
        Minute();
    EXPECT_EQ(Occurrences(LogText(), "MAIL CHECK"), 1);
    EXPECT_FALSE(Unattended);
    EXPECT_FALSE(InTimer);
}

TEST_F(AutoTest, CheckedSlotsWithoutServerOrUserAreSkippedSilently)
{
    SharedDovecot().WriteMailbox({Clean(1)});
    SetSlot(1, "", SharedDovecot().UserName(), TDovecot::Password);
    SetSlot(2, SharedDovecot().Server(), "", TDovecot::Password);
    SetSlot(3, SharedDovecot().Server(), "  ", TDovecot::Password);
    SetDovecotSlot(4);
    StartAutomatic(2);
    Minute();
    Minute();
    EXPECT_EQ(Occurrences(LogText(), "MAIL CHECK"), 1);
    EXPECT_EQ(Occurrences(LogText(), CheckLine(1, SharedDovecot())), 1);
    EXPECT_TRUE(DialogTexts().empty());
    EXPECT_EQ(Main->WhichMailbox, 1) << "the chosen mailbox stays chosen";
}

// All twelve slots are checked until the user says otherwise: a cycle over them, with or
// without automatic deletion, leaves the mailbox the user chose chosen, never an empty slot.
class ChosenMailboxTest : public AutoTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChosenMailboxTest, ACycleLeavesTheChosenMailboxWhereTheUserPutIt)
{
    SharedDovecot().WriteMailbox({Clean(1)});
    SecondDovecot().WriteMailbox({Clean(2)});
    for (int N = 1; N <= 12; ++N)
        Put("Server", "Check" + std::to_string(N), "1");
    SetSlot(2, SecondDovecot().Server(), SecondDovecot().UserName(), TDovecot::Password);
    SetDovecotSlot(5);
    SetPreferred(2);
    Put("General", "Kill", GetParam() ? "1" : "0");
    StartAutomatic(2);
    ASSERT_EQ(Main->WhichMailbox, 2);
    Minute();
    Minute();
    EXPECT_EQ(Occurrences(LogText(), "MAIL CHECK"), 2) << LogText();
    EXPECT_EQ(Shown(), Thrice("Tarnwick - No waiting spam found"));
    EXPECT_EQ(Main->WhichMailbox, 2);
    EXPECT_EQ(Main->msRemotePOP1->Server(), SecondDovecot().Server());
    EXPECT_EQ(Main->msRemotePOP1->UserName(), SecondDovecot().UserName());
    EXPECT_TRUE(DialogTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Cycle, ChosenMailboxTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                             return Info.param ? "AutomaticDeletion" : "NoDeletion";
                         });

TEST_F(AutoTest, TheTraySwitchWritesTheModeAndItsRecordAndRestartsTheCountdown)
{
    StartAutomatic(5);
    Minute();
    Minute();
    ASSERT_EQ(MinutesLeft, 3);
    Main->DisableAutomatic1->Click();
    EXPECT_EQ(Stored("General", "Automatic"), "0");
    EXPECT_TRUE(General->rbManual->Checked());
    EXPECT_FALSE(Main->EnableAutomatic1->Checked());
    EXPECT_TRUE(Main->DisableAutomatic1->Checked());
    EXPECT_FALSE(Main->TimerPool->GetTriggerEnabled(CheckTrigger));
    EXPECT_EQ(Shown(), Thrice("Tarnwick"));
    EXPECT_EQ(Main->trayIcon->State(), tsEnabled);
    for (int I = 0; I < 3; ++I)
        Minute();
    EXPECT_EQ(MinutesLeft, 5);
    Main->EnableAutomatic1->Click();
    EXPECT_EQ(Stored("General", "Automatic"), "1");
    EXPECT_TRUE(General->rbAuto->Checked());
    EXPECT_TRUE(Main->EnableAutomatic1->Checked());
    EXPECT_FALSE(Main->DisableAutomatic1->Checked());
    EXPECT_EQ(Main->trayIcon->State(), tsAnimated);
    EXPECT_EQ(Shown(), Thrice("Tarnwick - next e-mail check in 5 minutes"));
    EXPECT_EQ(LogText(), "Automatic mode disabled at Sat 12/12/2026 2:30 PM\r\n"
                         "Automatic mode enabled at Sat 12/12/2026 2:30 PM\r\n");
    Minute();
    EXPECT_EQ(MinutesLeft, 4);
}

// Automatic checking chosen in the general settings, minutes after the start: the countdown
// shows the full minutes for a whole minute, however long the trigger was off.
TEST_F(AutoTest, AutomaticChosenInTheGeneralSettingsCountsDownFromTheFullMinutes)
{
    SetDovecotSlot(1);
    StartAutomatic(10, false);
    for (int I = 0; I < 3; ++I)
        Minute();
    {
        TModalScript Script;
        Script.Then([&] {
            General->rbAuto->SetChecked(true);
            General->nMinutes->SetIntegerValue(5);
            General->btOK->Click();
        });
        Main->btGeneralClick(Main->btGeneral);
        ASSERT_TRUE(Script.Done());
    }
    EXPECT_EQ(Shown(), Thrice("Tarnwick - next e-mail check in 5 minutes"));
    Clock.Advance(1000);
    App->ProcessMessages();
    EXPECT_EQ(Shown(), Thrice("Tarnwick - next e-mail check in 5 minutes"));
    Clock.Advance(58000);
    App->ProcessMessages();
    EXPECT_EQ(MinutesLeft, 5);
    Clock.Advance(1000);
    App->ProcessMessages();
    EXPECT_EQ(Shown(), Thrice("Tarnwick - next e-mail check in 4 minutes"));
}

// Switched on from the tray after a long time off, the countdown shows its full minutes for a
// whole minute, as from the general settings.
TEST_F(AutoTest, SwitchedOnFromTheTrayTheCountdownStartsAtItsFullMinutes)
{
    StartAutomatic(4, false);
    for (int I = 0; I < 3; ++I)
        Minute();
    Main->EnableAutomatic1->Click();
    EXPECT_EQ(Shown(), Thrice("Tarnwick - next e-mail check in 4 minutes"));
    Clock.Advance(1000);
    App->ProcessMessages();
    EXPECT_EQ(MinutesLeft, 4);
    // Enable again while on: the countdown goes on.
    Clock.Advance(29000);
    App->ProcessMessages();
    Main->EnableAutomatic1->Click();
    Clock.Advance(30000);
    App->ProcessMessages();
    EXPECT_EQ(MinutesLeft, 3);
    EXPECT_EQ(Main->Caption(), "Tarnwick - next e-mail check in 3 minutes");
}

// A check run by hand and a window opened meanwhile hold the minute trigger quiet for their
// length, and the countdown keeps its time: the automatic check comes three minutes after the
// start. A window open while a minute falls due counts it as soon as it closes.
TEST_F(AutoTest, ChecksAndWindowsMeanwhileKeepTheCountdownsTime)
{
    SharedDovecot().WriteMailbox({Clean(1)});
    SetDovecotSlot(1);
    StartAutomatic(3);
    const std::uint32_t Started = GetTickCount();
    const auto RunUntil = [&](std::uint32_t Second) {
        while (GetTickCount() - Started < Second * 1000) {
            Clock.Advance(1000);
            App->ProcessMessages();
        }
    };
    // The about box held open for Seconds, the clock running meanwhile.
    const auto About = [&](std::uint32_t Seconds) {
        TModalScript Script;
        Script.Then([&] {
            EXPECT_FALSE(Main->TimerPool->GetTriggerEnabled(CheckTrigger));
            Clock.Advance(Seconds * 1000);
            App->ProcessMessages();
            TfrmAbout* Box = nullptr;
            for (int I = 0; I < Main->ComponentCount() && Box == nullptr; ++I)
                Box = dynamic_cast<TfrmAbout*>(Main->Components(I));
            ASSERT_NE(Box, nullptr);
            Box->btClose->Click();
        });
        Main->btAboutClick(Main->btAbout);
        EXPECT_TRUE(Script.Done());
    };
    RunUntil(30);
    Check();
    ASSERT_EQ(Occurrences(LogText(), "MAIL CHECK"), 1);
    RunUntil(75);
    About(20);
    EXPECT_EQ(MinutesLeft, 2);
    RunUntil(150);
    Check();
    ASSERT_EQ(Occurrences(LogText(), "MAIL CHECK"), 2);
    EXPECT_EQ(MinutesLeft, 1);
    std::uint32_t Automatic = 0;
    while (Automatic == 0 && GetTickCount() - Started < 300000) {
        Clock.Advance(1000);
        App->ProcessMessages();
        if (Occurrences(LogText(), "MAIL CHECK") == 3)
            Automatic = GetTickCount() - Started;
    }
    EXPECT_GE(Automatic, 179000u);
    EXPECT_LE(Automatic, 181000u);
    EXPECT_EQ(Shown(), Thrice("Tarnwick - No waiting spam found"));

    // The next minute falls due at 240 s, while the about box is open from 230 s to 250 s.
    RunUntil(230);
    About(20);
    EXPECT_EQ(MinutesLeft, 3);
    Clock.Advance(100);
    App->ProcessMessages();
    EXPECT_EQ(MinutesLeft, 2);
    EXPECT_EQ(Main->Caption(), "Tarnwick - next e-mail check in 2 minutes");
}

TEST_F(AutoTest, TheTrayCheckShowsTheWindowChecksAttendedAndKeepsTheCountdownGoing)
{
    SharedDovecot().WriteMailbox({Clean(1), Spam(2)});
    SetDovecotSlot(1);
    StartAutomatic(5);
    InDelete = true;
    Main->Show1->Click();
    InDelete = false;
    EXPECT_FALSE(Main->Visible());
    EXPECT_EQ(LogText(), "");
    Main->Show1->Click();
    EXPECT_TRUE(Main->Visible());
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Occurrences(LogText(), CheckLine(2, SharedDovecot())), 1);
    EXPECT_TRUE(Main->TimerPool->GetTriggerEnabled(CheckTrigger));
    Minute();
    EXPECT_EQ(MinutesLeft, 4);
}

TEST_F(AutoTest, TheTrayMenuShowsTheWindowAndTheLog)
{
    StartAutomatic(5);
    Main->DisableAutomatic1->Click();
    Main->Viewlogfile1->Click();
    ASSERT_EQ(Launcher.Launches().size(), 1u);
    EXPECT_EQ(Launcher.Launches()[0].Argv.back(), LogPath());
    EXPECT_FALSE(Main->Visible());
    Main->ShowMainScreen1->Click();
    App->ProcessMessages();
    EXPECT_TRUE(Main->Visible());
    EXPECT_TRUE(DialogTexts().empty());
}

TEST_F(AutoTest, AMissingAlarmFileBeeps)
{
    Start();
    General->edAlarm->SetText(Program.Path() + "no-such.wav");
    General->cbRepeat->SetChecked(true);
    Main->playAlarmSound(true);
    ASSERT_EQ(Sound.Entries().size(), 1u);
    EXPECT_EQ(Sound.Entries()[0].Source, "SystemExclamation");
    EXPECT_FALSE(Sound.Entries()[0].Loop);
}

} // namespace

namespace {

// The statistics leave the countdown running: a check that falls due while the chart window
// is open runs and is logged.
TEST_F(AutoTest, ACheckFallingDueWhileTheStatisticsAreOpenStillLogs)
{
    SharedDovecot().WriteMailbox({Clean(1)});
    SetDovecotSlot(1);
    StartAutomatic(1);
    TestSupport::WriteAll(LogPath(), "");
    TModalScript Steps;
    bool Charted = false;
    Steps.Then([&] {
        auto* File = dynamic_cast<TfrmChartMain*>(Main->FindComponent("frmChartMain"));
        ASSERT_NE(File, nullptr);
        File->Button1->Click();
    });
    Steps.Then([&] {
        auto* File = dynamic_cast<TfrmChartMain*>(Main->FindComponent("frmChartMain"));
        auto* Chart = dynamic_cast<TfrmChart*>(File->FindComponent("frmChart"));
        ASSERT_NE(Chart, nullptr);
        Charted = true;
        EXPECT_TRUE(Main->TimerPool->GetTriggerEnabled(CheckTrigger));
        Minute();
        EXPECT_EQ(Occurrences(LogText(), CheckLine(1, SharedDovecot())), 1);
        Chart->btClose->Click();
    });
    Main->btStatsClick(Main->btStats);
    EXPECT_TRUE(Charted);
    EXPECT_EQ(Occurrences(LogText(), CheckLine(1, SharedDovecot())), 1);
    EXPECT_TRUE(Main->TimerPool->GetTriggerEnabled(CheckTrigger));
}

} // namespace
