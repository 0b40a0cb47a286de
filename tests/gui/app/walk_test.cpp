// A new user's first walk through the program, on a display that openbox manages: a mailbox on
// Dovecot set up, a check, then every window the program has, each opened by the keys and clicks
// a person uses, seen by its title, and closed again. With TARNWICK_WALK_CAPTURES naming a
// folder, each window is also written there as the X server shows it (<step>.png), once what
// it shows is finished and painted; a progress window also at work (<step>-working.png).
#include "tests/gui/app/appwindows.h"
#include "tests/gui/windowmanager.h"
#include "tests/gui/xserver.h"
#include "tests/interop/mail/dovecot.h"
#include "tests/support/productkey.h"
#include "tests/support/rulelist.h"
#include "tests/support/tempfolder.h"

#include "app/about.h"
#include "app/chartit.h"
#include "app/general.h"
#include "app/header.h"
#include "app/mailsearch.h"
#include "app/optsmain.h"
#include "app/versioncheck.h"
#include "desktop/encryp.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/speedbutton.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A named namespace: the binary's test units are compiled together in batches.
namespace programwalk {

using guiapp::InForm;
using guitest::PumpUntil;
using guitest::RunTool;

// The mailbox's messages; the subject rule marks those whose subject holds "Message 1" (1 and
// 10 to 19) for deletion.
constexpr int Messages = 30;

class ProgramWalk : public guitest::XServerAppTest {
protected:
    void SetUp() override
    {
        guitest::XServerAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!WindowManager.Start(Display))
            GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
        if (std::getenv("TARNWICK_TEST_DOVECOT") == nullptr &&
            access("/usr/sbin/dovecot", X_OK) != 0)
            GTEST_SKIP() << "Dovecot is not installed (scripts/setup --test)";
        try {
            Dovecot = std::make_unique<TestSupport::TDovecot>();
        } catch (const std::exception& E) {
            FAIL() << E.what();
        }
        guiapp::UseProgramFolders(Home, Registry, Runtime, User);
    }

    void TearDown() override
    {
        if (FRunning > 0) {
            kill(FRunning, SIGKILL);
            waitpid(FRunning, nullptr, 0);
        }
        if (FRelay > 0) {
            kill(FRelay, SIGTERM);
            guitest::EndTool(FRelay);
        }
        Dovecot.reset();
        WindowManager.Stop();
        guitest::XServerAppTest::TearDown();
    }

    // A relay to the server that holds each of the server's replies back a little, so that the
    // progress windows stay up long enough to be seen; its port.
    int StartSlowRelay()
    {
        static const char Script[] =
            "import os, socket, sys, threading, time\n"
            "up, said = int(sys.argv[1]), sys.argv[2]\n"
            "s = socket.socket()\n"
            "s.bind(('127.0.0.1', 0))\n"
            "s.listen(8)\n"
            "open(said + '.tmp', 'w').write(str(s.getsockname()[1]))\n"
            "os.rename(said + '.tmp', said)\n"
            "def pump(a, b, delay):\n"
            "    try:\n"
            "        while True:\n"
            "            d = a.recv(65536)\n"
            "            if not d:\n"
            "                break\n"
            "            time.sleep(delay)\n"
            "            b.sendall(d)\n"
            "    except OSError:\n"
            "        pass\n"
            "    for x in (a, b):\n"
            "        try:\n"
            "            x.shutdown(socket.SHUT_RDWR)\n"
            "        except OSError:\n"
            "            pass\n"
            "while True:\n"
            "    c, _ = s.accept()\n"
            "    u = socket.create_connection(('127.0.0.1', up))\n"
            "    threading.Thread(target=pump, args=(c, u, 0), daemon=True).start()\n"
            "    threading.Thread(target=pump, args=(u, c, 0.05), daemon=True).start()\n";
        const std::string Said = Runtime.Path() + "relay-port";
        FRelay = guitest::StartTool(
            Display, {"python3", "-c", Script, std::to_string(Dovecot->Port()), Said}, "");
        EXPECT_NE(FRelay, 0);
        EXPECT_TRUE(PumpUntil([&] { return !TestSupport::ReadAll(Said).empty(); }));
        return std::atoi(TestSupport::ReadAll(Said).c_str());
    }

    // One mailbox on the server, checked by hand, asked before deleting, no mail program.
    void SeedSettings()
    {
        const std::string Cipher =
            TKessEncryption::Encipher(TestSupport::TDovecot::Password, "mupo", 90);
        const auto Value = [](const std::string& Name, const std::string& Text) {
            return "\"" + Name + "\" = string \"" + Text + "\"\n";
        };
        const std::string Text = "[" + TestSupport::ProductKey + "\\General]\n" +
                                 Value("Logfile", Home.Path() + "activity.txt") +
                                 Value("Ask", "1") + Value("Launch", "0") +
                                 Value("Automatic", "0") + Value("Alarm", "0") +
                                 Value("Exit", "0") + Value("SysTray", "0") + "\n[" +
                                 TestSupport::ProductKey + "\\Server]\n" + Value("Which", "1") +
                                 Value("Server1", "127.0.0.1:" + std::to_string(StartSlowRelay())) +
                                 Value("Mailbox1", Dovecot->UserName()) + Value("Passwd1", Cipher) +
                                 Value("Check1", "1") + Value("Version161", "161");
        const std::string File = Registry.Path() + "HKEY_CURRENT_USER.registry";
        TestSupport::WriteAll(File, Text);
        ASSERT_EQ(::chmod(File.c_str(), 0600), 0);
        TestSupport::WriteAll(
            Home.Path() + "subj.lst",
            TestSupport::RuleListText(6, {{"", "What", "Matches", "Case", "Del?", "Hits"},
                                          {"", "Contains", "Message 1", "No", "Yes", "0"}}));
        // No domain is looked up: the walk needs no name server.
        TestSupport::WriteAll(Home.Path() + "tarnWick.ini",
                              "[Known]\r\nQMonitor=1\r\nValid=0\r\nQuestion=1\r\nNum=0\r\n"
                              "[Ascii]\r\nQMonitor=1\r\nRange=0\r\n");
        std::vector<std::string> Mail;
        for (int N = 1; N <= Messages; ++N)
            Mail.push_back(TestSupport::GeneratedMessage(N, 2000));
        Dovecot->WriteMailbox(Mail);
    }

    pid_t Start()
    {
        FRunning = guitest::StartTool(Display, {TARNWICK_EXECUTABLE}, "");
        return FRunning;
    }

    std::string Title(const std::string& Window)
    {
        const std::string Said = RunTool(Display, {"xprop", "-id", Window, "_NET_WM_NAME"}).Output;
        const auto Open = Said.find('"'), Close = Said.rfind('"');
        return Open == std::string::npos || Close == Open ? ""
                                                          : Said.substr(Open + 1, Close - Open - 1);
    }

    bool Viewable(const std::string& Window)
    {
        // xwininfo with no window waits for a click to choose one.
        return !Window.empty() &&
               RunTool(Display, {"xwininfo", "-id", Window}).Output.find("IsViewable") !=
                   std::string::npos;
    }

    bool Shown(const std::string& Class) { return guiapp::ClassShown(Display, Class); }

    // Window's pixels as the X server shows them now ("" when it cannot be read).
    std::string Pixels(const std::string& Window)
    {
        const auto Read = RunTool(Display, {"import", "-window", Window, "-depth", "8", "rgb:-"});
        return Read.Status == 0 ? Read.Output : std::string();
    }

    // Waits until Window shows the same twice running: the program has painted what it last
    // did (a window just mapped, a page just chosen, a list just filled), and nothing more is
    // on its way. A program that paints at most once a frame shows a change between two reads,
    // each of which takes longer than a frame.
    // False when the window went first.
    bool Painted(const std::string& Window)
    {
        std::string Last = Pixels(Window);
        bool Gone = false;
        const bool Settled = PumpUntil([&] {
            std::string Now = Pixels(Window);
            Gone = Now.empty() && !Viewable(Window);
            const bool Same = !Now.empty() && Now == Last;
            Last = std::move(Now);
            return Same || Gone;
        });
        EXPECT_TRUE(Settled) << Window << " never stopped changing";
        return Settled && !Gone;
    }

    // Writes Window as the X server shows it, once what it shows is painted, to the captures'
    // folder, when one is named (nothing when it went before that).
    void Capture(const std::string& Window, const std::string& Name)
    {
        const char* Folder = std::getenv("TARNWICK_WALK_CAPTURES");
        if (Folder == nullptr || *Folder == 0 || Window.empty() || !Painted(Window))
            return;
        RunTool(Display, {"import", "-window", Window, std::string(Folder) + "/" + Name + ".png"});
    }

    // Once Window shows something else than its capture Name, that too, as Name-working
    // (while it is still up): a progress window at work.
    void CaptureChanged(const std::string& Window, const std::string& Name)
    {
        const char* Folder = std::getenv("TARNWICK_WALK_CAPTURES");
        if (Folder == nullptr || *Folder == 0 || Window.empty())
            return;
        const std::string First = Pixels(Window);
        const std::string Later = std::string(Folder) + "/" + Name + "-working.png";
        PumpUntil([&] {
            const std::string Now = Pixels(Window);
            return !Now.empty() && Now != First &&
                   RunTool(Display, {"import", "-window", Window, Later}).Status == 0;
        });
    }

    // The shown windows' classes and titles, for a failure's message.
    std::string ShownTitles()
    {
        std::string Text;
        for (const std::string& Window : guitest::ShownWindows(Display, {"--class", "."}))
            Text += RunTool(Display, {"xprop", "-id", Window, "WM_CLASS", "_NET_WM_NAME"}).Output;
        return Text;
    }

    // The window of Class once it is up with Caption as its title; captured as Name.
    std::string Opened(const std::string& Class, const std::string& Caption,
                       const std::string& Name)
    {
        const std::string Window = guiapp::FirstShownWindow(Display, Class);
        EXPECT_FALSE(Window.empty()) << Name << ": no window of " << Class << "; shown:\n"
                                     << ShownTitles();
        if (Window.empty())
            return Window;
        EXPECT_TRUE(PumpUntil([&] { return Title(Window) == Caption; }))
            << Name << ": titled \"" << Title(Window) << "\"";
        Capture(Window, Name);
        return Window;
    }

    // Waits until Window has gone from the screen.
    void Closes(const std::string& Window, const std::string& Name)
    {
        EXPECT_TRUE(PumpUntil([&] { return !Viewable(Window); })) << Name << " did not close";
    }

    void Key(const std::string& Name)
    {
        ASSERT_EQ(RunTool(Display, {"xdotool", "key", Name}).Status, 0);
    }

    // Clicks at a point of Window's client area.
    void Click(const std::string& Window, TPoint At, int Button = 1)
    {
        const guiapp::TGeometry G = guiapp::Geometry(Display, Window);
        ASSERT_GT(G.Width, 0) << Window;
        ASSERT_EQ(RunTool(Display, {"xdotool", "mousemove", std::to_string(G.X + At.X),
                                    std::to_string(G.Y + At.Y), "click", std::to_string(Button)})
                      .Status,
                  0);
    }

    void ClickCentre(const std::string& Window, const TRect& Area)
    {
        Click(Window, TPoint{(Area.Left + Area.Right) / 2, (Area.Top + Area.Bottom) / 2});
    }

    // A key in the main window, after a click on its title panel has focused it.
    void KeyInMain(const std::string& Main, const std::string& Name)
    {
        Click(Main, TPoint{300, 20});
        Key(Name);
    }

    // A button of the drop-down under "Settings & Stats": 0 general, 1 spam, 2 statistics,
    // 3 about. btOptions lies at (86, 40), 105 x 58; the drop-down's buttons (2, 2 + Row * 24)
    // 108 x 24 below it.
    void FromSettingsAndStats(const std::string& Main, int Row)
    {
        if (!Shown("^TForm$")) {
            Click(Main, TPoint{86 + 48, 40 + 25});
            ASSERT_TRUE(PumpUntil([&] { return Shown("^TForm$"); }));
        }
        Click(Main, TPoint{86 + 2 + 54, 40 + 58 + 2 + Row * 24 + 12});
    }

    // Every page of a window's page control in turn by ctrl+Tab, each captured as Name-<n>.
    // On each page (numbered from 1) OnPage may open what the page offers.
    void EveryPage(const std::string& Window, const std::string& Name, int Pages,
                   const std::function<void(int)>& OnPage = {})
    {
        for (int Page = 1; Page <= Pages; ++Page) {
            if (Page > 1) {
                Key("ctrl+Tab");
                Capture(Window, Name + "-" + std::to_string(Page));
            }
            if (OnPage)
                OnPage(Page);
        }
        Key("ctrl+Tab");
    }

    // The main list's context menu on the first row, its item Index (separators not counted).
    void FromListMenu(const std::string& Main, int Index)
    {
        Click(Main, TPoint{60, 124 + 8});
        Click(Main, TPoint{60, 124 + 8}, 3);
        ASSERT_TRUE(PumpUntil([&] { return Shown("^#32768$"); })) << "no menu";
        for (int I = 0; I <= Index; ++I)
            Key("Down");
        Key("Return");
    }

    int Checks()
    {
        const std::string Log = TestSupport::ReadAll(Home.Path() + "activity.txt");
        int Count = 0;
        for (auto At = Log.find("MAIL CHECK"); At != std::string::npos;
             At = Log.find("MAIL CHECK", At + 1))
            ++Count;
        return Count;
    }

    guitest::TWindowManager WindowManager;
    std::unique_ptr<TestSupport::TDovecot> Dovecot;
    TestSupport::TTempFolder Home, Registry, Runtime, User;
    pid_t FRunning = 0;
    pid_t FRelay = 0;
};

TEST_F(ProgramWalk, EveryWindowOpensByKeysAndClicksAndClosesAgain)
{
    SeedSettings();
    ASSERT_NE(Start(), 0);
    const std::string Main = Opened("TfrmMain", "Tarnwick", "main-before-check");
    ASSERT_FALSE(Main.empty());
    ASSERT_TRUE(PumpUntil([&] { return !Shown("TfrmSplash"); }));
    Capture(Main, "main-before-check");

    // The check, its progress window while it works, the list it leaves.
    KeyInMain(Main, "c");
    CaptureChanged(Opened("TfrmRetrieving", "Retrieving ...", "progress-checking"),
                   "progress-checking");
    ASSERT_TRUE(PumpUntil([&] { return Checks() == 1 && !Shown("TfrmRetrieving"); }));
    Capture(Main, "main-after-check");

    // The first row's reasons, headers and body from its context menu.
    FromListMenu(Main, 0);
    std::string View = Opened("TfrmViewHeader", "View Selected Headers", "reasons");
    Key("Escape");
    Closes(View, "reasons");
    FromListMenu(Main, 5);
    View = Opened("TfrmViewHeader", "View Selected Headers", "headers");
    Key("Escape");
    Closes(View, "headers");
    FromListMenu(Main, 6);
    View = Opened("TfrmViewHeader", "View Selected Headers", "body");
    Key("Escape");
    Closes(View, "body");

    // "Add selected message(s) to spam list": the marking dialog.
    FromListMenu(Main, 2);
    const std::string Mark = Opened("TfrmMarkForDeletion", "Mark e-mail for deletion", "mark");
    Key("Escape");
    Closes(Mark, "mark");

    // D, Yes: the progress window while deleting.
    KeyInMain(Main, "d");
    const std::string Box = Opened("TMessageForm", "Confirm", "delete-confirm");
    Key("Return");
    Closes(Box, "delete-confirm");
    CaptureChanged(Opened("TfrmRetrieving", "Deleting ...", "progress-deleting"),
                   "progress-deleting");
    ASSERT_TRUE(PumpUntil([&] { return !Shown("TfrmRetrieving"); }));
    Capture(Main, "main-after-delete");

    // The general settings, page by page.
    FromSettingsAndStats(Main, 0);
    const std::string General = Opened("TfrmGeneral", "General settings", "general-1");
    EveryPage(General, "general", 6, [&](int Page) {
        if (Page != 6)
            return;
        // "..." beside the mail program: the list of mail programs, then the file dialog
        // its first entry opens and the search of the second.
        auto Mine = std::make_unique<TfrmGeneral>(nullptr);
        Mine->HandleNeeded();
        const TRect Find = InForm(Mine->SpeedButton2->Parent(), Mine.get());
        const TRect Button = Mine->SpeedButton2->BoundsRect();
        Mine.reset();
        const TRect Dots =
            Bounds(Find.Left + Button.Left, Find.Top + Button.Top, Button.Width(), Button.Height());
        ClickCentre(General, Dots);
        std::string Which =
            Opened("TfrmMailProgramSearch", "Search for mail program", "general-mailprogram");
        Key("Return");
        const std::string Files = Opened("TFileDialogForm", "Open", "general-mailprogram-file");
        Key("Escape");
        Closes(Files, "general-mailprogram-file");
        // Its OK closes the list whatever the entry's window gave.
        Closes(Which, "general-mailprogram");
        // The second entry, a mail program looked for on the disk: a click on the first, then
        // one down.
        auto List = std::make_unique<TfrmMailProgramSearch>(nullptr);
        List->HandleNeeded();
        const TRect Listed = InForm(List->lbWhich, List.get());
        List.reset();
        ClickCentre(General, Dots);
        Which = Opened("TfrmMailProgramSearch", "Search for mail program", "general-mailprogram");
        Click(Which, TPoint{Listed.Left + 40, Listed.Top + 8});
        Key("Down");
        Key("Return");
        const std::string Search = Opened("TfrmFileSearch", "File Search", "general-filesearch");
        // Its Cancel has the focus while it searches, and Close (Escape) is enabled once the
        // search has stopped.
        Key("Return");
        EXPECT_TRUE(PumpUntil([&] {
            RunTool(Display, {"xdotool", "key", "Escape"});
            return !Viewable(Search);
        })) << "general-filesearch did not close";
        Closes(Which, "general-mailprogram");
    });
    Key("Escape");
    Closes(General, "general");

    // The spam settings, page by page, with each page's dialogs.
    FromSettingsAndStats(Main, 1);
    const std::string Spam = Opened("TfrmOptionsMain", "Spam Settings", "spam-1");
    const auto Dialog = [&](const std::string& Keys, const std::string& Class,
                            const std::string& Caption, const std::string& Name) {
        Key(Keys);
        const std::string Window = Opened(Class, Caption, Name);
        Key("Escape");
        Closes(Window, Name);
    };
    Dialog("alt+i", "TfrmOptionsSubject", "Subject line options", "rule-subject");
    Dialog("alt+m", "TfrmImportSpam", "Import new keywords", "import-subjects");
    Key("ctrl+Tab");
    Capture(Spam, "spam-2");
    {
        // The header rule's "Block out a country".
        Key("alt+i");
        const std::string Header = Opened("TfrmHeaders", "Header characteristics", "rule-header");
        auto Mine = std::make_unique<TfrmHeaders>(nullptr);
        Mine->HandleNeeded();
        const TRect Country = InForm(Mine->btCountry, Mine.get());
        Mine.reset();
        ClickCentre(Header, Country);
        const std::string Countries =
            Opened("TfrmInternet", "Internet WWW Country Suffixes", "rule-header-country");
        Key("Escape");
        Closes(Countries, "rule-header-country");
        Key("Escape");
        Closes(Header, "rule-header");
    }
    Key("ctrl+Tab");
    Capture(Spam, "spam-3");
    Dialog("alt+i", "TfrmOptionsFROM", "Sender characteristics", "rule-sender");
    Key("ctrl+Tab");
    Capture(Spam, "spam-4");
    Key("ctrl+Tab");
    Capture(Spam, "spam-5");
    Dialog("alt+i", "TfrmAlwaysAccept", "Accept e-mail from", "rule-whitelist");
    Dialog("alt+m", "TfrmImportSpam", "Import new keywords", "import-whitelist");
    for (int Page = 6; Page <= 8; ++Page) {
        Key("ctrl+Tab");
        Capture(Spam, "spam-" + std::to_string(Page));
    }
    {
        auto Mine = std::make_unique<TfrmOptionsMain>(nullptr);
        Mine->HandleNeeded();
        const TRect Sensitivity = InForm(Mine->btAscii, Mine.get());
        const TRect Cancel = InForm(Mine->btCancel, Mine.get());
        Mine.reset();
        ClickCentre(Spam, Sensitivity);
        const std::string Ascii =
            Opened("TfrmAscii", "Non-English Language Sensitivity", "rule-ascii");
        Key("Escape");
        Closes(Ascii, "rule-ascii");
        ClickCentre(Spam, Cancel);
    }
    Closes(Spam, "spam");

    // The statistics: the log file's window, then the charts page by page, the date range and
    // a chart's print preview.
    FromSettingsAndStats(Main, 2);
    const std::string File =
        Opened("TfrmChartMain", "Activity Log Statistics for Tarnwick", "stats-file");
    Key("Return");
    Closes(File, "stats-file");
    const std::string Chart = Opened("^TfrmChart$", "Activity Log Statistics", "stats-1");
    EveryPage(Chart, "stats", 8);
    {
        auto Mine = std::make_unique<TfrmChart>(nullptr);
        Mine->HandleNeeded();
        const TRect Range = InForm(Mine->btDateRange, Mine.get());
        const TRect Print = InForm(Mine->btPrint, Mine.get());
        Mine.reset();
        ClickCentre(Chart, Range);
        const std::string Dates =
            Opened("TfrmSelectDateRange", "Select Date Range", "stats-daterange");
        Key("Escape");
        Closes(Dates, "stats-daterange");
        ClickCentre(Chart, Print);
        const std::string Preview = Opened("TChartPreview", "Tarnwick", "stats-preview");
        Key("Escape");
        Closes(Preview, "stats-preview");
    }
    Key("Escape");
    Closes(Chart, "stats");

    // About, page by page, and the version check from its last page.
    FromSettingsAndStats(Main, 3);
    const std::string About = Opened("TfrmAbout", "How to contact us", "about-1");
    EveryPage(About, "about", 3);
    {
        auto Mine = std::make_unique<TfrmAbout>(nullptr);
        Mine->HandleNeeded();
        const TRect Tab = Mine->PageControl1->TabRect(2);
        const TRect Pages = InForm(Mine->PageControl1, Mine.get());
        Mine->PageControl1->SetActivePage(Mine->tsVersion);
        const TRect Vers = InForm(Mine->btVers, Mine.get());
        Mine.reset();
        Click(About, TPoint{Pages.Left + (Tab.Left + Tab.Right) / 2,
                            Pages.Top + (Tab.Top + Tab.Bottom) / 2});
        ClickCentre(About, Vers);
        const std::string Version = Opened("TfrmVersionCheck", "Version Check", "version-check");
        auto Check = std::make_unique<TfrmVersionCheck>(nullptr);
        Check->HandleNeeded();
        const TRect Close = InForm(Check->btClose, Check.get());
        Check.reset();
        ClickCentre(Version, Close);
        Closes(Version, "version-check");
    }
    Key("Escape");
    Closes(About, "about");

    KeyInMain(Main, "x");
    EXPECT_TRUE(PumpUntil([&] { return guiapp::EndedNormally(FRunning); }));
}

} // namespace programwalk
