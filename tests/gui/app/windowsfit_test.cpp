// Every window of the program on a real X server, each page of it, at the size it opens with and
// at the smallest it lets a person make it: the layout audit finds nothing cut, too small,
// outside its parent or lying over a sibling. The windows are built in the test's own process,
// once each, as the program builds them; every test runs twice, its windows built and audited
// in the server's fonts and then in the goldens' block fonts, wider than the server's: a window
// must not fit one font only.
#include "tests/gui/formfixture.h"
#include "tests/gui/pagewalk.h"
#include "tests/support/fontmode.h"
#include "tests/support/layoutaudit.h"
#include "tests/support/layoutprobes_decor.h"
#include "tests/support/layoutprobes_grid.h"
#include "tests/support/tempfolder.h"

#include "app/about.h"
#include "app/activitylog.h"
#include "app/ascii.h"
#include "app/chartit.h"
#include "app/chartmain.h"
#include "app/daterange.h"
#include "app/filesearch.h"
#include "app/general.h"
#include "app/header.h"
#include "app/import.h"
#include "app/internt.h"
#include "app/listrows.h"
#include "app/mailsearch.h"
#include "app/markdel.h"
#include "app/optalway.h"
#include "app/optfrom.h"
#include "app/optsmain.h"
#include "app/optsubj.h"
#include "app/retrieving.h"
#include "app/rmmain.h"
#include "app/versioncheck.h"
#include "app/viewhdr.h"
#include "app/whichmbx.h"
#include "controls/decor/explbtn.h"
#include "desktop/pgappwnd.h"
#include "platform/gfx/pngformat.h"
#include "platform/rtl/files.h"
#include "platform/stdctrls/image.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/memo.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/scrollbox.h"
#include "platform/stdctrls/statusbar.h"
#include "platform/ui/timers.h"
#include "platform/ui/window.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A named namespace: the binary's test units are compiled together in batches.
namespace windowsfit {

using guitest::PumpUntil;
using TestSupport::TLayoutAudit;
using TestSupport::TLayoutFaultKind;

bool Sizeable(TForm* Form)
{
    return Form->BorderStyle() == bsSizeable || Form->BorderStyle() == bsSizeToolWin;
}

class ProgramWindowsFit : public guitest::XServerAppTest,
                          public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // The fonts are chosen before any window asks for one.
        Fonts.emplace(GetParam());
        for (const auto& [Name, Folder] :
             {std::pair{"TARNWICK_HOME", &Home}, std::pair{"TARNWICK_REGISTRY", &Registry},
              std::pair{"TARNWICK_RUNTIME_DIR", &RuntimeFolder()}})
            setenv(Name, Folder->Path().c_str(), 1);
        guitest::XServerAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TestSupport::AddDecorProbes(Auditor);
        TestSupport::AddGridProbes(Auditor);
        // The long-lived windows, in the program's order.
        CreateForm(App.get(), frmMain);
        CreateForm(App.get(), frmOptionsMain);
        CreateForm(App.get(), frmRetrieving);
        CreateForm(App.get(), frmGeneral);
        CreateForm(App.get(), frmImportSpam);
        // The main window shows itself (there is no tray here); the tests show what they look at.
        frmMain->Hide();
    }

    void TearDown() override
    {
        Windows.clear();
        App.reset();
        PGAppWndFinalize();
        guitest::XServerAppTest::TearDown();
        Fonts.reset();
        for (const char* Name : {"TARNWICK_HOME", "TARNWICK_REGISTRY", "TARNWICK_RUNTIME_DIR"})
            unsetenv(Name);
    }

    // The instance directory is taken once per process, so it outlives the tests.
    static TestSupport::TTempFolder& RuntimeFolder()
    {
        static TestSupport::TTempFolder Folder;
        return Folder;
    }

    // With TARNWICK_WINDOW_CAPTURES naming a folder, each state audited is also written there
    // as the window paints its client area (<what>.png), for a person to look at.
    static void Capture(TForm* Form, const std::string& What)
    {
        const char* Folder = std::getenv("TARNWICK_WINDOW_CAPTURES");
        if (Folder == nullptr || *Folder == 0)
            return;
        std::string Name;
        for (const char C : What)
            Name += std::isalnum(static_cast<unsigned char>(C)) ? C : '_';
        TPngImage Picture;
        Picture.SetSize(Form->ClientWidth(), Form->ClientHeight());
        Form->PaintTo(Picture.Canvas()->Handle(), 0, 0);
        Picture.SaveToFile(std::string(Folder) + "/" + Name + ".png");
    }

    void Settle(TForm* Form)
    {
        EXPECT_TRUE(PumpUntil([&] { return guitest::FormPainted(Form); })) << Form->Name();
    }

    void ExpectFits(TForm* Form, const std::string& What, TLayoutAudit& With)
    {
        Settle(Form);
        Capture(Form, What);
        const auto Faults = With.Audit(Form);
        EXPECT_TRUE(Faults.empty())
            << What << " (" << Form->Width() << " x " << Form->Height() << "):\n"
            << TestSupport::Describe(Faults);
    }

    // Form and each page of its page controls at this size, as a click on its tab shows it.
    void ExpectEveryPageFits(TForm* Form, const std::string& What, TLayoutAudit& With)
    {
        guitest::LookAtEveryPage(Form, What, [&](TWinControl*, const std::string& Where) {
            ExpectFits(Form, Where, With);
        });
    }

    // Form shown, at its own size and then at the smallest it allows, each page; its size is
    // given back after. Allowing allows what the window means to overlap or cut at any size,
    // AtSmallest what its smallest size cuts; an allowance nothing needed fails.
    void ExpectFitsAtEverySize(TForm* Form, const std::string& What,
                               const std::function<void(TLayoutAudit&)>& Allowing = {},
                               const std::function<void(TLayoutAudit&)>& AtSmallest = {})
    {
        if (!Form->Visible())
            Form->Show();
        TLayoutAudit Checking = Auditor;
        if (Allowing)
            Allowing(Checking);
        ExpectEveryPageFits(Form, What + " at its own size", Checking);
        if (Sizeable(Form)) {
            if (AtSmallest)
                AtSmallest(Checking);
            const TRect Own = Form->BoundsRect();
            Form->SetBounds(Own.Left, Own.Top, 0, 0);
            ExpectEveryPageFits(Form, What + " at its smallest size", Checking);
            Form->SetBoundsRect(Own);
            Settle(Form);
        }
        EXPECT_EQ(Checking.UnusedAllowances(), std::vector<std::string>{})
            << What << ": allowances nothing needed";
    }

    // Owns Window for the test and shows it.
    template <class TWindow>
    TWindow* Open(TComponent* Owner = nullptr)
    {
        auto* Window = new TWindow(Owner);
        if (Owner == nullptr)
            Windows.emplace_back(Window);
        return Window;
    }

    std::optional<TestSupport::TFontMode> Fonts;
    TestSupport::TTempFolder Home, Registry;
    TestSupport::TLayoutAudit Auditor;
    std::vector<std::unique_ptr<TForm>> Windows;
};

// Rows as a check lists them: every verdict, and a size as wide as a large attachment's.
const std::vector<std::pair<TMessageRowTexts, int>> Listed = {
    {{"Buy cheap pills now", "bob@spam.test", "Bob", "32953", "01/01/2022 10:02 AM"}, 0},
    {{"MEETING AT NOON", "carol@good.test", "Carol", "1204", "01/01/2022 10:03 AM"}, 1},
    {{"Invoice", "mallory@known.test", "Mallory", "988", "01/01/2022 10:06 AM"}, 2},
    {{"Lunch tomorrow", "friend@good.test", "Friend", "2411", "01/01/2022 10:07 AM"}, 7},
    {{"Photos from the trip", "grace@mail.good.test", "Grace", "1048576", "01/01/2022 10:08 AM"},
     -1},
};

// The main window's least size is 476 x 70 pixels of client area by design: it folds to its
// title band, and what lies below or beyond is cut (before a check the slogan, after it the
// last buttons of the row and the totals).
std::function<void(TLayoutAudit&)> MainWindowFolded(bool AfterACheck)
{
    return [AfterACheck](TLayoutAudit& AtSmallest) {
        const std::string Folded = "the main window folds to its title band at its least size";
        for (const char* Name : {"Panel1", "lblTitle", "ListView1"})
            AtSmallest.Allow(TLayoutFaultKind::OutsideParent, Name, "", Folded);
        AtSmallest.Allow(TLayoutFaultKind::TooSmall, "ListView1", "", Folded)
            .Allow(TLayoutFaultKind::Overlap, "Panel1", "StatusBar1", Folded);
        for (const char* Heading : {"heading 4", "heading 5"})
            AtSmallest.Allow(TLayoutFaultKind::TextCut, "ListView1",
                             std::string(Heading) + " (its column passes the list's edge)", Folded);
        if (!AfterACheck) {
            AtSmallest.Allow(TLayoutFaultKind::OutsideParent, "lblAd", "", Folded);
            return;
        }
        for (const char* Name : {"btResetAll", "btLaunch"})
            AtSmallest.Allow(TLayoutFaultKind::OutsideParent, Name, "", Folded);
    };
}

// The status is always whole; the hint only where the bar holds the two side by side (in the
// block fonts, 640 pixels do not hold it beside the longest statuses): else it gives way.
bool HintGivesWay()
{
    TStatusBar* Bar = frmMain->StatusBar1;
    return Bar->PanelWidthFor(0, Bar->Panels()->Items(0)->Text()) +
               Bar->PanelWidthFor(1, Bar->Panels()->Items(1)->Text()) >
           Bar->ClientWidth();
}

void AllowTheHintToGiveWay(TLayoutAudit& Allowing)
{
    Allowing.Allow(TLayoutFaultKind::TextCut, "StatusBar1", "panel 1",
                   "the hint gives way to a status the bar cannot hold beside it");
}

TEST_P(ProgramWindowsFit, TheMainWindowBeforeAndAfterACheck)
{
    frmMain->Show();
    ExpectFitsAtEverySize(frmMain, "the main window before a check", {}, MainWindowFolded(false));
    // The texts a check shows in the status bar, with the names of a common mailbox.
    for (const std::string& Status :
         {std::string("Opening connection for alice@example.com on pop.example.com"),
          std::string("Checking message 1234 of 1234 total waiting messages"),
          std::string("1234 msg(s) for alice@example.com on pop.example.com"),
          std::string("There were 1234 messages deleted")}) {
        frmMain->SetStatus(Status);
        TLayoutAudit Checking = Auditor;
        if (HintGivesWay())
            AllowTheHintToGiveWay(Checking);
        ExpectFits(frmMain, "the main window showing \"" + Status + "\"", Checking);
        EXPECT_EQ(Checking.UnusedAllowances(), std::vector<std::string>{}) << Status;
    }
    for (const auto& [Texts, Verdict] : Listed) {
        TListItem* Row = frmMain->ListView1->Items()->Add();
        FillMessageRow(Row, Texts);
        Row->SetStateIndex(Verdict);
    }
    frmMain->btList->SetBitmap(frmMain->imUP->Picture()->Bitmap());
    frmMain->enableAllButtons();
    // A check's end where no DNS server answered, as on a machine without a network.
    frmMain->DomainChecksSkipped = "Domain checking was skipped: the DNS server 192.168.100.100 "
                                   "did not answer within 10 seconds.";
    frmMain->ShowCheckTotals();
    // At the least width the hint gives the totals their room.
    const bool GivesWay = HintGivesWay();
    ExpectFitsAtEverySize(
        frmMain, "the main window after a check",
        [&](TLayoutAudit& Allowing) {
            if (GivesWay)
                AllowTheHintToGiveWay(Allowing);
        },
        [&](TLayoutAudit& AtSmallest) {
            MainWindowFolded(true)(AtSmallest);
            if (!GivesWay)
                AllowTheHintToGiveWay(AtSmallest);
        });
}

// "Settings & Stats" drops its panel of buttons down in a loop of its own: looked at from a timer
// inside that loop, then closed up.
TEST_P(ProgramWindowsFit, TheMainWindowsDropDownPanel)
{
    frmMain->Show();
    Settle(frmMain);
    std::string Faults;
    bool Looked = false, Shown = false;
    HWND Helper = 0;
    Helper = AllocateHWnd([&](TMessage& Message) {
        if (Message.Msg != WM_TIMER) {
            Message.Result = DefWindowProc(Helper, Message.Msg, Message.WParam, Message.LParam);
            return;
        }
        KillTimer(Helper, 1);
        if (Looked)
            return;
        Looked = true;
        Shown = frmMain->popup1->Showing() && frmMain->popup1->ControlCount() > 0;
        Faults = TestSupport::Describe(Auditor.Audit(frmMain->popup1->Parent()));
        frmMain->popup1->CloseUp();
    });
    SetTimer(Helper, 1, 50);
    frmMain->popup1->DropDown(frmMain->btOptions);
    DeallocateHWnd(Helper);
    EXPECT_TRUE(Looked);
    EXPECT_TRUE(Shown);
    EXPECT_EQ(Faults, "");
}

TEST_P(ProgramWindowsFit, TheSettingsWindowsAndTheirDialogs)
{
    ExpectFitsAtEverySize(frmOptionsMain, "the spam settings", [](TLayoutAudit& Allowing) {
        Allowing.Allow(TLayoutFaultKind::Overlap, "pnlSorting", "memo1",
                       "the known-spammer list's panel tells over the list that the file is "
                       "missing or being rebuilt");
    });
    frmOptionsMain->Hide();
    ExpectFitsAtEverySize(frmGeneral, "the general settings");
    // The twelve mailboxes scroll up and down only: their rows fit beside the bar.
    EXPECT_FALSE(frmGeneral->ScrollBox1->HorzScrollBar()->IsScrollBarVisible());
    frmGeneral->Hide();
    ExpectFitsAtEverySize(Open<TfrmOptionsSubject>(), "the subject rule dialog");
    ExpectFitsAtEverySize(Open<TfrmHeaders>(), "the header rule dialog");
    ExpectFitsAtEverySize(Open<TfrmOptionsFROM>(), "the sender rule dialog");
    ExpectFitsAtEverySize(Open<TfrmAlwaysAccept>(), "the white-list dialog");
    ExpectFitsAtEverySize(Open<TfrmAscii>(), "the sensitivity dialog");
    ExpectFitsAtEverySize(Open<TfrmInternet>(), "the country chooser");
    ExpectFitsAtEverySize(frmImportSpam, "the import dialog");
    frmImportSpam->Hide();
}

TEST_P(ProgramWindowsFit, TheProgressWindowWhileCheckingAndWhileDeleting)
{
    frmRetrieving->SetTitle("Retrieving messages ... standby");
    frmRetrieving->Show();
    frmRetrieving->SetMessage("Message 12 of 345");
    frmRetrieving->SetBarVisible(true);
    frmRetrieving->SetBar(12, 345);
    ExpectFitsAtEverySize(frmRetrieving, "the progress window while checking");
    frmRetrieving->SetTitle("Deleting messages ... standby");
    frmRetrieving->SetMessage("Deleting Buy cheap pills now");
    frmRetrieving->SetBar(3, 5);
    ExpectFitsAtEverySize(frmRetrieving, "the progress window while deleting");
}

TEST_P(ProgramWindowsFit, TheViewsOfAMessage)
{
    const std::vector<std::pair<bool, bool>> Modes = {{false, true}, {true, false}, {false, false}};
    for (const auto& [Headers, Reasons] : Modes) {
        auto* Viewer = Open<TfrmViewHeader>();
        Viewer->ShowHeaders = Headers;
        Viewer->ShowReasons = Reasons;
        Viewer->Memo1->Lines()->Add("Message from bob@spam.test");
        ExpectFitsAtEverySize(Viewer, Headers   ? "the header view"
                                      : Reasons ? "the reasons"
                                                : "the body view");
        Viewer->Hide();
    }
}

TEST_P(ProgramWindowsFit, TheStatisticsWindowsWithEveryPage)
{
    const std::string Log = Home.Path() + "activity.log";
    {
        std::ofstream Out(Log, std::ios::binary);
        Out << MailCheckLine(5, "alice", "pop.alice.example") << "\r\n";
        for (const char* Address : {"bob@spam.test", "mallory@a-rather-long-domain.example"})
            for (const std::string& Line :
                 DeleteSpamLines("pop.alice.example", "alice", "Buy now", Address, "Bob", "2048",
                                 "Wed, 15 Aug 2001 08:00:00 +0000"))
                Out << Line << "\r\n";
    }
    ExpectFitsAtEverySize(Open<TfrmChartMain>(), "the statistics file window");
    auto* Chart = Open<TfrmChart>();
    Chart->LogFileName = Log;
    ASSERT_TRUE(Chart->readInLogFile());
    Chart->fillInGrids();
    Chart->PlotReadings();
    Chart->RecomputePie();
    ExpectFitsAtEverySize(Chart, "the statistics window");
    Chart->Hide();
    ExpectFitsAtEverySize(Chart->frmSelectDateRange, "the date range");
}

TEST_P(ProgramWindowsFit, TheAboutBoxTheVersionCheckAndTheSmallWindows)
{
    ExpectFitsAtEverySize(Open<TfrmAbout>(), "the about box");
    auto* Version = Open<TfrmVersionCheck>();
    ExpectFitsAtEverySize(Version, "the version check", [](TLayoutAudit& Allowing) {
        Allowing.Allow(TLayoutFaultKind::Overlap, "Panel1", "richEd",
                       "the introduction lies over the release note until the check");
    });
    // As the check leaves it: the note shown, the last word in the status bar.
    Version->Panel1->SetVisible(false);
    Version->agHTTP1Progress(nullptr, 50, 1024);
    ExpectFitsAtEverySize(Version, "the version check while it fetches");
    ExpectFitsAtEverySize(Open<TfrmWhichMailbox>(), "the mailbox chooser");
    ExpectFitsAtEverySize(Open<TfrmMarkForDeletion>(), "the mark-for-deletion dialog");
    ExpectFitsAtEverySize(Open<TfrmMailProgramSearch>(), "the mail program search");
    ExpectFitsAtEverySize(Open<TfrmFileSearch>(), "the file search");
}

INSTANTIATE_TEST_SUITE_P(Fonts, ProgramWindowsFit, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                             return Info.param ? "BlockFonts" : "ServerFonts";
                         });

} // namespace windowsfit
