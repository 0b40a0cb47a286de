// The program as a user starts it, with program, registry, runtime and home folders of its own:
// the splash, then the main window, the settings typed in by mouse and keyboard through the real
// X server, what they leave in the files, and the end of the run when the window is closed; a
// second start that gives way to the first, and the tray mode with trayer and without a tray.
#include "tests/gui/app/appwindows.h"
#include "tests/gui/windowmanager.h"
#include "tests/gui/xserver.h"
#include "tests/interop/mail/childprocess.h"
#include "tests/support/picturecompare.h"
#include "tests/support/productkey.h"
#include "tests/support/rulelist.h"
#include "tests/support/tempfolder.h"

#include "desktop/encryp.h"
#include "platform/forms/form.h"
#include "platform/rtl/registry.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/scrollbox.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using guitest::PumpUntil;
using guitest::RunTool;

namespace {

const std::string MailServer = "pop.example.test";
const std::string MailUser = "alice";
const std::string Password = "Qz7secret";
const std::string SubjectText = "cheap watches";

// Whether a saved rule list has a row whose operator column (1) and text column (2) hold these.
bool HasRule(const std::string& List, const std::string& Operator, const std::string& Text)
{
    const auto Cells = TestSupport::RuleListCells(List);
    for (const auto& [At, Cell] : Cells) {
        const auto Beside = Cells.find({2, At.second});
        if (At.first == 1 && Cell == Operator && Beside != Cells.end() && Beside->second == Text)
            return true;
    }
    return false;
}

using guiapp::TabCentre;
using guiapp::TGeometry;

class Program : public guitest::XServerAppTest {
protected:
    void SetUp() override
    {
        guitest::XServerAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        guiapp::UseProgramFolders(Home, Registry, Runtime, User);
    }

    // The first shown window of Class, once there is one; "" when none came.
    std::string VisibleWindow(const std::string& Class)
    {
        return guiapp::FirstShownWindow(Display, Class);
    }

    bool Viewable(const std::string& Window)
    {
        return RunTool(Display, {"xwininfo", "-id", Window}).Output.find("IsViewable") !=
               std::string::npos;
    }

    // Waits until Window is no longer shown.
    bool Gone(const std::string& Window)
    {
        return PumpUntil([&] { return !Viewable(Window); });
    }

    TGeometry Geometry(const std::string& Window) { return guiapp::Geometry(Display, Window); }

    // Clicks at a point of Window's client area (the X window is the client area).
    void Click(const std::string& Window, TPoint At)
    {
        const TGeometry G = Geometry(Window);
        ASSERT_GT(G.Width, 0) << Window;
        ASSERT_EQ(RunTool(Display, {"xdotool", "mousemove", std::to_string(G.X + At.X),
                                    std::to_string(G.Y + At.Y), "click", "1"})
                      .Status,
                  0);
    }

    void Type(const std::string& Text)
    {
        ASSERT_EQ(RunTool(Display, {"xdotool", "type", "--delay", "20", Text}).Status, 0);
    }

    void Key(const std::string& Name)
    {
        ASSERT_EQ(RunTool(Display, {"xdotool", "key", Name}).Status, 0);
    }

    // Where a page of a page control of that size and tab count puts its client area: the
    // windows lay their pages out the same way on the same display.
    TPoint PageOrigin(int Width, int Height, int Tabs)
    {
        auto Form = std::make_unique<TForm>(nullptr);
        auto* Pages = new TPageControl(Form.get());
        Pages->SetParent(Form.get());
        Pages->SetBounds(0, 0, Width, Height);
        TTabSheet* First = nullptr;
        for (int I = 0; I < Tabs; ++I) {
            auto* Page = new TTabSheet(Form.get());
            Page->SetPageControl(Pages);
            Page->SetCaption("Page " + std::to_string(I));
            if (First == nullptr)
                First = Page;
        }
        Pages->SetActivePage(First);
        Form->HandleNeeded();
        const TRect Shown = Pages->DisplayRect();
        return TPoint{Shown.Left, Shown.Top};
    }

    // A scroll box's frame: where its client area starts within its bounds.
    TPoint ScrollBoxInset()
    {
        auto Form = std::make_unique<TForm>(nullptr);
        auto* Box = new TScrollBox(Form.get());
        Box->SetParent(Form.get());
        Box->SetBounds(10, 10, 200, 200);
        Form->HandleNeeded();
        const TPoint Client = Box->ClientToScreen(TPoint{0, 0});
        const TPoint Outer = Form->ClientToScreen(TPoint{10, 10});
        return TPoint{Client.X - Outer.X, Client.Y - Outer.Y};
    }

    // A run left by a failed step ends with the test, before its X server; so does the tray.
    void TearDown() override
    {
        if (FRunning > 0) {
            kill(FRunning, SIGKILL);
            waitpid(FRunning, nullptr, 0);
        }
        if (FTrayer > 0) {
            kill(FTrayer, SIGTERM);
            guitest::EndTool(FTrayer);
        }
        guitest::XServerAppTest::TearDown();
    }

    // Starts trayer and waits until it owns the system tray selection.
    void StartTrayer()
    {
        FTrayer = guitest::StartTool(Display,
                                     {"trayer", "--edge", "top", "--align", "right", "--widthtype",
                                      "pixel", "--width", "120", "--heighttype", "pixel",
                                      "--height", "26", "--transparent", "false", "--expand",
                                      "false", "--SetDockType", "false"},
                                     "");
        ASSERT_NE(FTrayer, 0) << "trayer is not installed (scripts/setup --test)";
        // No X tool reads a selection's owner: libX11 through Python's ctypes does.
        const std::string Owned =
            "import ctypes, sys\n"
            "x = ctypes.cdll.LoadLibrary('libX11.so.6')\n"
            "x.XOpenDisplay.restype = ctypes.c_void_p\n"
            "x.XInternAtom.restype = ctypes.c_ulong\n"
            "x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]\n"
            "x.XGetSelectionOwner.restype = ctypes.c_ulong\n"
            "x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]\n"
            "d = x.XOpenDisplay(None)\n"
            "sys.exit(0 if d and x.XGetSelectionOwner(d, x.XInternAtom(d, b'_NET_SYSTEM_TRAY_S0', "
            "0)) else 1)\n";
        ASSERT_TRUE(PumpUntil([&] {
            return RunTool(Display, {"python3", "-c", Owned}).Status == 0;
        })) << "trayer did not take the tray";
    }

    // The server's window tree. A window that goes while xwininfo walks the tree (a frame the
    // window manager drops) fails the walk: it is walked again.
    std::string WindowTree()
    {
        std::string Tree;
        PumpUntil([&] {
            const auto Walk = RunTool(Display, {"xwininfo", "-root", "-tree"});
            Tree = Walk.Output;
            return Walk.Status == 0;
        });
        return Tree;
    }

    // The program's tray icon window inside the tray ("" when none).
    std::string TrayIconWindow()
    {
        std::istringstream Lines(WindowTree());
        for (std::string Line; std::getline(Lines, Line);) {
            const std::size_t Indent = Line.find_first_not_of(' ');
            // A top-level window's line is indented by five; one inside the tray, further.
            if (Indent != std::string::npos && Indent > 5 &&
                Line.find("\"tarnwick-tray\"") != std::string::npos)
                return Line.substr(Indent, Line.find(' ', Indent) - Indent);
        }
        return "";
    }

    // The program's tray icon window, once a tray has embedded it and shows it.
    bool IconDocked()
    {
        const std::string Icon = TrayIconWindow();
        return !Icon.empty() && Viewable(Icon);
    }

    // Whether window Upper is stacked over Lower among the root's children (ids as xdotool
    // prints them, in decimal).
    bool Above(const std::string& Upper, const std::string& Lower)
    {
        // xwininfo lists the children top first, ids in hexadecimal.
        std::istringstream Lines(RunTool(Display, {"xwininfo", "-root", "-children"}).Output);
        const unsigned long Up = std::stoul(Upper), Low = std::stoul(Lower);
        int At = 0, UpAt = -1, LowAt = -1;
        for (std::string Line; std::getline(Lines, Line);) {
            const std::size_t Id = Line.find("0x");
            if (Id == std::string::npos || Line.find_first_not_of(' ') != Id)
                continue;
            const unsigned long Window = std::stoul(Line.substr(Id), nullptr, 16);
            if (Window == Up)
                UpAt = At;
            if (Window == Low)
                LowAt = At;
            ++At;
        }
        return UpAt >= 0 && LowAt >= 0 && UpAt < LowAt;
    }

    // Whether client window Upper is stacked over Lower by the window manager (its client list,
    // bottom first, in hexadecimal).
    bool StackedOver(const std::string& Upper, const std::string& Lower)
    {
        const std::string List =
            RunTool(Display, {"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}).Output;
        char Up[32], Low[32];
        std::snprintf(Up, sizeof Up, "0x%lx", std::stoul(Upper));
        std::snprintf(Low, sizeof Low, "0x%lx", std::stoul(Lower));
        const auto Place = [&](const char* Id) {
            for (std::size_t At = List.find(Id); At != std::string::npos;
                 At = List.find(Id, At + 1)) {
                const char After =
                    At + std::strlen(Id) < List.size() ? List[At + std::strlen(Id)] : ',';
                if (After == ',' || After == '\n')
                    return At;
            }
            return std::string::npos;
        };
        return Place(Up) != std::string::npos && Place(Low) != std::string::npos &&
               Place(Up) > Place(Low);
    }

    // Starts the program in tray mode with a tray and shows its main window by a second start
    // (in tray mode it starts in the tray).
    void ShownFromTheTray(pid_t& First, std::string& Main)
    {
        TRegIniFile(TestSupport::ProductKey).WriteBool("General", "SysTray", true);
        StartTrayer();
        First = Start();
        ASSERT_NE(First, 0);
        ASSERT_TRUE(PumpUntil([&] { return IconDocked(); }));
        ASSERT_TRUE(PumpUntil([&] {
            return guitest::ShownWindows(Display, {"--class", "TfrmSplash"}).empty();
        }));
        EXPECT_EQ(StartAgain(), 0);
        Main = VisibleWindow("TfrmMain");
    }

    // Chooses "Main screen" in the tray icon's menu (a right click on the icon).
    void ShowMainScreenFromTheTray()
    {
        const std::string Icon = TrayIconWindow();
        ASSERT_FALSE(Icon.empty());
        const TGeometry G = Geometry(Icon);
        ASSERT_EQ(RunTool(Display, {"xdotool", "mousemove", std::to_string(G.X + G.Width / 2),
                                    std::to_string(G.Y + G.Height / 2), "click", "3"})
                      .Status,
                  0);
        std::vector<std::string> Menus;
        ASSERT_TRUE(PumpUntil([&] {
            return !(Menus = guitest::ShownWindows(Display, {"--class", "^#32768$"})).empty();
        })) << "no menu";
        // Its rows: "Check e-mail for spam" and "Launch e-mail program" (19 high each) below a
        // 3-pixel edge, a separator (8), then "Main screen", whose middle is 58 below the top.
        Click(Menus[0], TPoint{Geometry(Menus[0]).Width / 2, 58});
    }

    // Whether the window manager keeps Window among its windows (shown or minimised).
    bool Managed(const std::string& Window)
    {
        char Hex[32];
        std::snprintf(Hex, sizeof Hex, "0x%lx", std::stoul(Window));
        return RunTool(Display, {"xprop", "-root", "_NET_CLIENT_LIST"}).Output.find(Hex) !=
               std::string::npos;
    }

    // Runs the program a second time and waits (at most 20 s, then kills it) for its end: its
    // exit status, -1 when it did not end by itself.
    int StartAgain()
    {
        const pid_t Later = guitest::StartTool(Display, {TARNWICK_EXECUTABLE}, "");
        EXPECT_NE(Later, 0);
        return Later == 0 ? -1
                          : guitest::WaitForChild(Later, std::chrono::steady_clock::now() +
                                                             std::chrono::seconds(20));
    }

    bool StillRunning(pid_t Tarnwick) { return waitpid(Tarnwick, nullptr, WNOHANG) == 0; }

    pid_t Start()
    {
        FRunning = guitest::StartTool(Display, {TARNWICK_EXECUTABLE}, "");
        EXPECT_NE(FRunning, 0);
        return FRunning;
    }

    // Waits for the run's end (killing it after five seconds): its exit status.
    int End(pid_t Tarnwick)
    {
        const int Status = guitest::EndTool(Tarnwick);
        FRunning = 0;
        return Status;
    }

    // The main window once the splash has gone.
    std::string MainWindow()
    {
        const std::string Window = VisibleWindow("TfrmMain");
        if (Window.empty())
            return Window;
        const auto Name = RunTool(Display, {"xprop", "-id", Window, "_NET_WM_NAME"});
        EXPECT_NE(Name.Output.find("\"Tarnwick\""), std::string::npos) << Name.Output;
        // The splash goes 1.5 s after the main window's creation.
        EXPECT_TRUE(PumpUntil([&] {
            return guitest::ShownWindows(Display, {"--class", "TfrmSplash"}).empty();
        }));
        return Window;
    }

    // Whether the popup of "Settings & Stats" is dropped under it: (112 x 148) at btOptions'
    // bottom left, (86, 40 + 58) on the main window.
    bool PopupShown(const std::string& Main) { return !PopupWindow(Main).empty(); }

    // The window that carries the popup of "Settings & Stats" while it is dropped; "" when none.
    std::string PopupWindow(const std::string& Main)
    {
        const TGeometry M = Geometry(Main);
        for (const std::string& Id : guitest::ShownWindows(Display, {"--class", "^TForm$"})) {
            const TGeometry G = Geometry(Id);
            if (G.X == M.X + 86 && G.Y == M.Y + 98 && G.Width == 112)
                return Id;
        }
        return "";
    }

    // The main window takes clicks where it stands: "Settings & Stats" drops its panel, and a
    // press outside it closes the panel again.
    void TakesClicks(const std::string& Main)
    {
        Click(Main, TPoint{86 + 48, 40 + 25});
        EXPECT_TRUE(PumpUntil([&] { return PopupShown(Main); })) << "the click was not taken";
        Click(Main, TPoint{400, 20});
        ASSERT_TRUE(PumpUntil([&] { return !PopupShown(Main); }));
    }

    // Opens a window through the popup of "Settings & Stats"; Row is the popup's button. The
    // popup closes before the window opens.
    void OpenFromOptions(const std::string& Main, int Row)
    {
        if (!PopupShown(Main)) {
            // btOptions: (86, 40) 105 x 58 on the top panel at the client's top, as tall as the
            // two-line captions of the row need.
            Click(Main, TPoint{86 + 48, 40 + 25});
            ASSERT_TRUE(PumpUntil([&] { return PopupShown(Main); }));
        }
        // The popup's buttons: (2, 2 + Row * 24) 108 x 24.
        Click(Main, TPoint{86 + 2 + 54, 40 + 58 + 2 + Row * 24 + 12});
    }

    // Exits by the key x in the main window and waits for the end of the run.
    void Exit(const std::string& Main, pid_t Tarnwick)
    {
        // A click on the title focuses the window without doing anything.
        Click(Main, TPoint{300, 20});
        Key("x");
        int Status = -1;
        EXPECT_TRUE(PumpUntil([&] {
            int Raw = 0;
            if (waitpid(Tarnwick, &Raw, WNOHANG) != Tarnwick)
                return false;
            Status = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
            FRunning = 0;
            return true;
        }));
        EXPECT_EQ(Status, 0);
    }

    // Opens the spam settings, inserts a subject rule and presses OK.
    void AddSubjectRule(const std::string& Main)
    {
        OpenFromOptions(Main, 1);
        const std::string Spam = VisibleWindow("TfrmOptionsMain");
        ASSERT_FALSE(Spam.empty());
        // btAddSubject: (520, 6) 80 x 25 on the Subject page of PageControl1 at (8, 40).
        const TPoint Page = PageOrigin(620, 360, 8);
        Click(Spam, TPoint{8 + Page.X + 560, 40 + Page.Y + 6 + 12});
        const std::string Subject = VisibleWindow("TfrmOptionsSubject");
        ASSERT_FALSE(Subject.empty());
        Click(Subject, TPoint{12 + 100, 144 + 12}); // edit1
        Type(SubjectText);
        Click(Subject, TPoint{232 + 40, 292 + 14}); // btOK
        ASSERT_TRUE(Gone(Subject));
        Click(Spam, TPoint{370 + 37, 410 + 12}); // btOK
    }

    // The window manager's frame around a window: its parent, a child of the root.
    TGeometry Frame(const std::string& Window)
    {
        const std::string Tree = RunTool(Display, {"xwininfo", "-children", "-id", Window}).Output;
        const std::size_t At = Tree.find("Parent window id: ");
        EXPECT_NE(At, std::string::npos) << Tree;
        const std::string Parent = At == std::string::npos
                                       ? Window
                                       : Tree.substr(At + 18, Tree.find(' ', At + 18) - At - 18);
        return Geometry(std::to_string(std::stoul(Parent, nullptr, 16)));
    }

    std::string File(const std::string& Name) { return TestSupport::ReadAll(Home.Path() + Name); }

    std::map<std::string, std::string> Kept()
    {
        std::map<std::string, std::string> Files;
        Files["registry"] = TestSupport::ReadAll(Registry.Path() + "HKEY_CURRENT_USER.registry");
        for (const char* Name :
             {"header.lst", "subj.lst", "from.lst", "except.lst", "tarnWick.ini"})
            Files[Name] = File(Name);
        return Files;
    }

    TestSupport::TTempFolder Home, Registry, Runtime, User;
    guitest::TWindowManager WindowManager;

private:
    pid_t FRunning = 0;
    pid_t FTrayer = 0;
};

TEST_F(Program, ShowsTheMainWindowAfterItsSplashAndEndsWhenItIsClosed)
{
    const pid_t Tarnwick = Start();
    ASSERT_NE(Tarnwick, 0);
    const std::string Window = MainWindow();
    ASSERT_FALSE(Window.empty());

    ASSERT_EQ(RunTool(Display, {"python3", TARNWICK_GUI_TESTS "/wmclose.py", Window}).Status, 0);
    EXPECT_EQ(End(Tarnwick), 0);
    // Closing kept the list's column widths and the window's place.
    const std::string Stored = TestSupport::ReadAll(Registry.Path() + "HKEY_CURRENT_USER.registry");
    EXPECT_NE(Stored.find("col1"), std::string::npos) << Stored;
    EXPECT_NE(Stored.find("FormWidth"), std::string::npos) << Stored;
}

// Where no window can be shown the program says so and ends, and a start that failed ends with
// a failure's status, for a script or a session manager to see.
TEST_F(Program, WithoutADisplayItSaysSoAndEndsWithAFailure)
{
    for (const std::vector<std::string>& Unset :
         {std::vector<std::string>{"-u", "DISPLAY", "-u", "TARNWICK_BACKEND"},
          std::vector<std::string>{"TARNWICK_BACKEND=headless"}}) {
        std::vector<std::string> Argv = {"env"};
        Argv.insert(Argv.end(), Unset.begin(), Unset.end());
        Argv.push_back(TARNWICK_EXECUTABLE);
        const TestSupport::TProgramResult Run = TestSupport::RunProgram(Argv);
        EXPECT_EQ(Run.ExitCode, 1) << Unset[0];
        EXPECT_NE(Run.Errors.find("tarnwick: no display to show a window on"), std::string::npos)
            << Run.Errors;
    }
}

TEST_F(Program, KeepsAMailboxAndARuleTypedInAndAQuietRunChangesNothing)
{
    pid_t Tarnwick = Start();
    ASSERT_NE(Tarnwick, 0);
    std::string Main = MainWindow();
    ASSERT_FALSE(Main.empty());

    // The general settings: slot 1 typed in, then OK (the default button).
    OpenFromOptions(Main, 0);
    const std::string General = VisibleWindow("TfrmGeneral");
    ASSERT_FALSE(General.empty());
    // edServe1: (8, 4) 156 x 22 in ScrollBox1 at (4, 26) on the Mailboxes page of
    // PageControl1 at (12, 42), 560 x 380 with six pages.
    const TPoint Page = PageOrigin(560, 380, 6);
    const TPoint Inset = ScrollBoxInset();
    Click(General, TPoint{12 + Page.X + 4 + Inset.X + 8 + 20, 42 + Page.Y + 26 + Inset.Y + 4 + 11});
    Type(MailServer);
    Key("Tab");
    Type(MailUser);
    Key("Tab");
    Type(Password);
    Key("Return");
    ASSERT_TRUE(Gone(General));

    AddSubjectRule(Main);
    ASSERT_TRUE(PumpUntil([&] {
        return guitest::ShownWindows(Display, {"--class", "TfrmOptionsMain"}).empty();
    }));
    Exit(Main, Tarnwick);

    TRegIniFile Ini(TestSupport::ProductKey);
    EXPECT_EQ(Ini.ReadString("Server", "Server1", ""), MailServer);
    EXPECT_EQ(Ini.ReadString("Server", "Mailbox1", ""), MailUser);
    EXPECT_TRUE(Ini.ValueExists("Server", "Check1"));
    EXPECT_TRUE(Ini.ReadBool("Server", "Check1", false));
    const std::string Cipher = Ini.ReadString("Server", "Passwd1", "");
    EXPECT_NE(Cipher, Password);
    EXPECT_EQ(TKessEncryption::Decipher(Cipher, "mupo"), Password);
    for (const std::string& Folder : {Home.Path(), Registry.Path()})
        for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder)) {
            const std::string Bytes =
                Entry.is_regular_file() ? TestSupport::ReadAll(Entry.path().string()) : "";
            EXPECT_EQ(Bytes.find(Password), std::string::npos) << Entry.path();
        }
    // A plain user name gives no mailbox rule: the address it would guess is no one's.
    const std::string Header = File("header.lst");
    EXPECT_EQ(Header.find("To does not contain"), std::string::npos) << Header;
    const std::string Subjects = File("subj.lst");
    EXPECT_TRUE(HasRule(Subjects, "Contains", SubjectText)) << Subjects;

    // A run that changes nothing writes nothing different.
    const auto Before = Kept();
    Tarnwick = Start();
    ASSERT_NE(Tarnwick, 0);
    Main = MainWindow();
    ASSERT_FALSE(Main.empty());
    Exit(Main, Tarnwick);
    const auto After = Kept();
    for (const auto& [Name, Bytes] : Before) {
        EXPECT_FALSE(Bytes.empty()) << Name;
        EXPECT_EQ(After.at(Name), Bytes) << Name;
    }
}

TEST_F(Program, ASaveThatFailsIsReportedAndLeavesTheFileAlone)
{
    // A folder where the subject rules belong: the rewrite cannot rename over it, as root too.
    ASSERT_EQ(::mkdir((Home.Path() + "subj.lst").c_str(), 0755), 0);
    TestSupport::WriteAll(Home.Path() + "subj.lst/keep", "old");
    const pid_t Tarnwick = Start();
    ASSERT_NE(Tarnwick, 0);
    const std::string Main = MainWindow();
    ASSERT_FALSE(Main.empty());

    OpenFromOptions(Main, 1);
    const std::string Spam = VisibleWindow("TfrmOptionsMain");
    ASSERT_FALSE(Spam.empty());
    Click(Spam, TPoint{370 + 37, 410 + 12}); // btOK
    const std::string Box = VisibleWindow("TMessageForm");
    ASSERT_FALSE(Box.empty());
    // The box's text is not readable from outside; its title says what it is.
    EXPECT_NE(RunTool(Display, {"xprop", "-id", Box, "_NET_WM_NAME"}).Output.find("\"Error\""),
              std::string::npos);
    Key("Return");
    ASSERT_TRUE(Gone(Box));
    Exit(Main, Tarnwick);

    EXPECT_EQ(File("subj.lst/keep"), "old");
    for (const char* Name : {"header.lst", "from.lst", "except.lst", "tarnWick.ini"})
        EXPECT_TRUE(std::filesystem::is_regular_file(Home.Path() + Name)) << Name;
    for (const auto& Entry : std::filesystem::directory_iterator(Home.Path()))
        EXPECT_NE(Entry.path().extension(), ".tmp") << "a temporary was left: " << Entry.path();
}

// A registry store that cannot be read (a folder in its place) does not end the start: a
// warning says so, the program runs on its defaults and ends normally, and the store is left
// as it was.
TEST_F(Program, AnUnreadableSettingsStoreIsReportedAndTheProgramRuns)
{
    const std::string Store = Registry.Path() + "HKEY_CURRENT_USER.registry";
    ASSERT_EQ(::mkdir(Store.c_str(), 0755), 0);
    TestSupport::WriteAll(Store + "/keep", "old");
    const pid_t Tarnwick = Start();
    ASSERT_NE(Tarnwick, 0);
    const std::string Box = VisibleWindow("TMessageForm");
    ASSERT_FALSE(Box.empty());
    EXPECT_NE(RunTool(Display, {"xprop", "-id", Box, "_NET_WM_NAME"}).Output.find("\"Warning\""),
              std::string::npos);
    Key("Return");
    ASSERT_TRUE(Gone(Box));
    const std::string Main = MainWindow();
    ASSERT_FALSE(Main.empty());
    EXPECT_TRUE(StillRunning(Tarnwick));
    Exit(Main, Tarnwick);
    EXPECT_TRUE(std::filesystem::is_directory(Store));
    EXPECT_EQ(TestSupport::ReadAll(Store + "/keep"), "old");
}

// A box raised at the start (stored passwords of the old format; a rule list that cannot be
// loaded) stays up after the splash's time has passed, answers its key, and the main window
// then shows and runs.
TEST_F(Program, ABoxRaisedAtTheStartOutlivesTheSplashAndAnswers)
{
    const std::vector<std::pair<const char*, std::function<void()>>> Cases = {
        {"Warning",
         [&] {
             TRegIniFile Reg(TestSupport::ProductKey);
             Reg.WriteString("Server", "Server1", MailServer);
             Reg.WriteString("Server", "Passwd1", "5AA073A676B65E");
         }},
        {"Error",
         [&] { TestSupport::WriteAll(Home.Path() + "header.lst", "99999999999999999999,3\r\n"); }},
        // Values of kinds the settings are not read as: one warning names those replaced.
        {"Warning",
         [&] {
             TRegistry Reg;
             Reg.OpenKey(std::string(TestSupport::ProductKey) + "\\General", true);
             Reg.WriteInteger("Count", 42);
             Reg.WriteBinaryData("Mailer", "\x01", 1);
             Reg.WriteBinaryData("Logfile", "\x01", 1);
         }},
    };
    for (const auto& [Caption, Prepare] : Cases) {
        SCOPED_TRACE(Caption);
        Prepare();
        const pid_t Tarnwick = Start();
        ASSERT_NE(Tarnwick, 0);
        const std::string Box = VisibleWindow("TMessageForm");
        ASSERT_FALSE(Box.empty());
        // The splash goes 1.5 s after the main window's creation: the box is still there after.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        ASSERT_TRUE(Viewable(Box)) << "the box went with the splash";
        EXPECT_NE(RunTool(Display, {"xprop", "-id", Box, "_NET_WM_NAME"}).Output.find(Caption),
                  std::string::npos);
        Key("Return");
        ASSERT_TRUE(Gone(Box));
        // No second box: each was told once.
        EXPECT_TRUE(guitest::ShownWindows(Display, {"--class", "TMessageForm"}).empty());
        const std::string Main = MainWindow();
        ASSERT_FALSE(Main.empty());
        TakesClicks(Main);
        Exit(Main, Tarnwick);
    }
    EXPECT_EQ(TRegIniFile(TestSupport::ProductKey).ReadString("Server", "Passwd1", "?"), "");
}

TEST_F(Program, ASecondStartGivesWayAndBringsTheFirstForward)
{
    const pid_t First = Start();
    ASSERT_NE(First, 0);
    const std::string Main = MainWindow();
    ASSERT_FALSE(Main.empty());
    // A window of the test's own laid over the main window.
    const TGeometry G = Geometry(Main);
    auto Cover = std::make_unique<TForm>(nullptr);
    Cover->SetCaption("Cover");
    Cover->SetBounds(G.X - 20, G.Y - 20, G.Width + 40, G.Height + 40);
    Cover->Show();
    const std::string CoverId = std::to_string(DisplayDriver().NativeId(Cover->Handle()));
    ASSERT_TRUE(PumpUntil([&] { return Viewable(CoverId) && Above(CoverId, Main); }));
    const auto Before = Kept();

    EXPECT_EQ(StartAgain(), 0) << "the second copy ended by itself";
    EXPECT_TRUE(PumpUntil([&] { return Above(Main, CoverId); })) << "the first came forward";
    EXPECT_TRUE(StillRunning(First));
    EXPECT_EQ(guitest::ShownWindows(Display, {"--class", "TfrmMain"}).size(), 1u);
    EXPECT_EQ(Kept(), Before) << "the second copy wrote nothing";

    Cover.reset();
    Exit(Main, First);
}

TEST_F(Program, InTheTrayOnlyTheIconShowsAndASecondStartGivesWay)
{
    TRegIniFile(TestSupport::ProductKey).WriteBool("General", "SysTray", true);
    StartTrayer();
    const pid_t First = Start();
    ASSERT_NE(First, 0);
    ASSERT_TRUE(PumpUntil([&] { return IconDocked(); }))
        << RunTool(Display, {"xwininfo", "-root", "-tree"}).Output;
    // The splash has gone and no main window came.
    ASSERT_TRUE(PumpUntil([&] {
        return guitest::ShownWindows(Display, {"--class", "TfrmSplash"}).empty();
    }));
    EXPECT_TRUE(guitest::ShownWindows(Display, {"--class", "TfrmMain"}).empty());

    EXPECT_EQ(StartAgain(), 0) << "the second copy ended by itself";
    EXPECT_TRUE(StillRunning(First));
    EXPECT_TRUE(IconDocked());
}

// Under a window manager, the pointer resting on the tray icon shows its hint, the program's
// caption.
TEST_F(Program, TheTrayIconsHintShowsOnHover)
{
    if (!WindowManager.Start(Display))
        GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
    TRegIniFile(TestSupport::ProductKey).WriteBool("General", "SysTray", true);
    StartTrayer();
    const pid_t First = Start();
    ASSERT_NE(First, 0);
    ASSERT_TRUE(PumpUntil([&] { return IconDocked(); }));
    const std::string Icon = TrayIconWindow();
    ASSERT_FALSE(Icon.empty());
    const TGeometry G = Geometry(Icon);
    ASSERT_GT(G.Width, 0);
    ASSERT_EQ(RunTool(Display, {"xdotool", "mousemove", std::to_string(G.X + G.Width / 2),
                                std::to_string(G.Y + G.Height / 2)})
                  .Status,
              0);
    const std::string Hint = VisibleWindow("THintWindow");
    ASSERT_FALSE(Hint.empty()) << "no hint on hover";
    EXPECT_NE(RunTool(Display, {"xprop", "-id", Hint, "WM_NAME"}).Output.find("\"Tarnwick\""),
              std::string::npos);
}

TEST_F(Program, InTrayModeWithoutATrayTheMainWindowShows)
{
    TRegIniFile(TestSupport::ProductKey).WriteBool("General", "SysTray", true);
    const pid_t Tarnwick = Start();
    ASSERT_NE(Tarnwick, 0);
    const std::string Window = MainWindow();
    ASSERT_FALSE(Window.empty()) << "hidden behind a tray that is not there";
    ASSERT_EQ(RunTool(Display, {"python3", TARNWICK_GUI_TESTS "/wmclose.py", Window}).Status, 0);
    EXPECT_EQ(End(Tarnwick), 0);
}

// Under a window manager, the drop-down of "Settings & Stats" is gone from the screen before
// the window its item opens is up, and the next click on the button drops it again.
TEST_F(Program, AChosenItemClosesTheDropDownBeforeItsWindowOpens)
{
    if (!WindowManager.Start(Display))
        GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
    const pid_t Tarnwick = Start();
    ASSERT_NE(Tarnwick, 0);
    const std::string Main = MainWindow();
    ASSERT_FALSE(Main.empty());

    for (const int Row : {1, 0}) {
        SCOPED_TRACE(Row == 1 ? "Spam settings" : "General settings");
        Click(Main, TPoint{86 + 48, 40 + 25});
        std::string Popup;
        ASSERT_TRUE(PumpUntil([&] { return !(Popup = PopupWindow(Main)).empty(); }))
            << "one click drops it";
        Click(Main, TPoint{86 + 2 + 54, 40 + 58 + 2 + Row * 24 + 12});
        const std::string Opened = VisibleWindow(Row == 1 ? "TfrmOptionsMain" : "TfrmGeneral");
        ASSERT_FALSE(Opened.empty());
        EXPECT_FALSE(Viewable(Popup)) << "unmapped while the window it opened is up";
        EXPECT_FALSE(PopupShown(Main));
        ASSERT_EQ(RunTool(Display, {"python3", TARNWICK_GUI_TESTS "/wmclose.py", Opened}).Status,
                  0);
        ASSERT_TRUE(Gone(Opened));
        EXPECT_FALSE(PopupShown(Main));
    }
    Exit(Main, Tarnwick);
}

// Minutes the general settings refuse (the range is 2 to 600) are never saved: OK keeps the
// window, the field's report says why and the field keeps the focus, so the next keys mend it.
TEST_F(Program, MinutesOutOfRangeAreRefusedAndTheFieldKeepsTheFocus)
{
    if (!WindowManager.Start(Display))
        GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
    const pid_t Tarnwick = Start();
    ASSERT_NE(Tarnwick, 0);
    const std::string Main = MainWindow();
    ASSERT_FALSE(Main.empty());
    OpenFromOptions(Main, 0);
    const std::string General = VisibleWindow("TfrmGeneral");
    ASSERT_FALSE(General.empty());
    // PageControl1 at (12, 42), 560 x 380; on its "Automatic" page rbAuto at (16, 36) and
    // nMinutes at (16 + 140, 64 + 8) in pnlAuto, 60 x 22.
    const std::vector<std::string> Pages = {"Mailboxes", "Connection",   "Automatic",
                                            "Start Up",  "Activity Log", "Mail program"};
    const TPoint Tab = TabCentre(560, 380, Pages, 2);
    Click(General, TPoint{12 + Tab.X, 42 + Tab.Y});
    const TPoint Page = PageOrigin(560, 380, 6);
    Click(General, TPoint{12 + Page.X + 16 + 8, 42 + Page.Y + 36 + 10});
    const TPoint Minutes{12 + Page.X + 16 + 140 + 30, 42 + Page.Y + 64 + 8 + 11};
    Click(General, Minutes);
    const auto Retype = [&](const std::string& Text) {
        Key("End");
        for (int I = 0; I < 4; ++I)
            Key("BackSpace");
        Type(Text);
    };
    Retype("700");
    const auto Before = Kept();
    Key("Return");
    const std::string Box = VisibleWindow("TMessageForm");
    ASSERT_FALSE(Box.empty()) << "the refusal is said";
    EXPECT_NE(RunTool(Display, {"xprop", "-id", Box, "_NET_WM_NAME"}).Output.find("\"Error\""),
              std::string::npos);
    Key("Return");
    ASSERT_TRUE(Gone(Box));
    EXPECT_TRUE(Viewable(General)) << "the window stays";
    EXPECT_EQ(Kept(), Before) << "nothing was saved";
    EXPECT_EQ(guitest::ShownWindows(Display, {"--class", "TMessageForm"}).size(), 0u)
        << "no second box";
    // The keys land in the field again.
    Retype("45");
    Key("Return");
    ASSERT_TRUE(Gone(General));
    Exit(Main, Tarnwick);
    EXPECT_EQ(TRegIniFile(TestSupport::ProductKey).ReadString("General", "Minutes", ""), "45");
}

// Under a window manager the main window comes back where it was left: the place kept at the
// end is the place the next start puts it, start after start. The place is the frame's, as the
// user sees the window: a first start puts the frame's corner at 10, 10, its title bar on the
// screen.
TEST_F(Program, TheMainWindowKeepsItsPlaceFromStartToStart)
{
    if (!WindowManager.Start(Display))
        GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
    std::vector<TGeometry> Places;
    std::vector<std::string> Kept;
    for (int Run = 0; Run < 3; ++Run) {
        const pid_t Tarnwick = Start();
        ASSERT_NE(Tarnwick, 0);
        const std::string Main = MainWindow();
        ASSERT_FALSE(Main.empty());
        Places.push_back(Geometry(Main));
        const TGeometry Framed = Frame(Main);
        EXPECT_EQ(Framed.X, 10) << "start " << Run + 1;
        EXPECT_EQ(Framed.Y, 10) << "start " << Run + 1;
        EXPECT_GT(Places.back().Y, Framed.Y) << "the frame's title bar above the window";
        Exit(Main, Tarnwick);
        // The store's lines of the kept place, as they are.
        std::istringstream Lines(
            TestSupport::ReadAll(Registry.Path() + "HKEY_CURRENT_USER.registry"));
        std::string Place;
        for (std::string Line; std::getline(Lines, Line);)
            if (Line.find("\"FormLeft\"") != std::string::npos ||
                Line.find("\"FormTop\"") != std::string::npos)
                Place += Line + "\n";
        EXPECT_FALSE(Place.empty());
        Kept.push_back(Place);
    }
    for (int Run = 1; Run < 3; ++Run) {
        EXPECT_EQ(Places[Run].X, Places[0].X) << "start " << Run + 1;
        EXPECT_EQ(Places[Run].Y, Places[0].Y) << "start " << Run + 1;
        EXPECT_EQ(Kept[Run], Kept[0]) << "start " << Run + 1;
    }
    EXPECT_NE(Kept[0].find("\"FormTop\" = string \"10\""), std::string::npos) << Kept[0];
    EXPECT_NE(Kept[0].find("\"FormLeft\" = string \"10\""), std::string::npos) << Kept[0];
}

// Under a window manager a place kept above the screen's top (the store holds whatever it was
// given) still shows the main window's title bar: its frame's top stands at the screen's top,
// its left where it was kept.
TEST_F(Program, APlaceKeptAboveTheScreenStillShowsTheTitleBar)
{
    if (!WindowManager.Start(Display))
        GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
    TRegIniFile Place(TestSupport::ProductKey);
    Place.WriteString("", "FormTop", "-30");
    Place.WriteString("", "FormLeft", "-8");
    const pid_t Tarnwick = Start();
    ASSERT_NE(Tarnwick, 0);
    const std::string Main = MainWindow();
    ASSERT_FALSE(Main.empty());
    const TGeometry Framed = Frame(Main);
    EXPECT_EQ(Framed.Y, 0) << "the title bar is off the screen when this is below 0";
    EXPECT_EQ(Framed.X, -8);
    Exit(Main, Tarnwick);
}

// Under a window manager each modal window opened from the main window is transient for it,
// and a click on the disabled main window does not bury it.
TEST_F(Program, AModalWindowStaysOverTheMainWindowItWasOpenedFrom)
{
    if (!WindowManager.Start(Display))
        GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
    const pid_t Tarnwick = Start();
    ASSERT_NE(Tarnwick, 0);
    const std::string Main = MainWindow();
    ASSERT_FALSE(Main.empty());
    // The drop-down's rows: general settings, spam settings, statistics, about.
    for (const auto& [Row, Class] : std::vector<std::pair<int, std::string>>{
             {0, "TfrmGeneral"}, {1, "TfrmOptionsMain"}, {3, "TfrmAbout"}}) {
        SCOPED_TRACE(Class);
        OpenFromOptions(Main, Row);
        const std::string Modal = VisibleWindow(Class);
        ASSERT_FALSE(Modal.empty());
        const std::string Transient =
            RunTool(Display, {"xprop", "-id", Modal, "WM_TRANSIENT_FOR"}).Output;
        char Hex[32];
        std::snprintf(Hex, sizeof Hex, "0x%lx", std::stoul(Main));
        EXPECT_NE(Transient.find(Hex), std::string::npos) << Transient << " main " << Hex;
        // A click on the main window's list, which is disabled meanwhile.
        Click(Main, TPoint{300, 300});
        guitest::Settle();
        EXPECT_TRUE(PumpUntil([&] { return StackedOver(Modal, Main); }))
            << "buried under the main window";
        ASSERT_EQ(RunTool(Display, {"python3", TARNWICK_GUI_TESTS "/wmclose.py", Modal}).Status, 0);
        ASSERT_TRUE(Gone(Modal));
    }
    Exit(Main, Tarnwick);
}

// Under a window manager with a tray, a second start while the first lives in the tray shows
// the first one's main window, which then takes the mouse.
TEST_F(Program, ASecondStartShowsTheFirstFromTheTray)
{
    if (!WindowManager.Start(Display))
        GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
    TRegIniFile(TestSupport::ProductKey).WriteBool("General", "SysTray", true);
    StartTrayer();
    const pid_t First = Start();
    ASSERT_NE(First, 0);
    ASSERT_TRUE(PumpUntil([&] { return IconDocked(); }));
    ASSERT_TRUE(PumpUntil([&] {
        return guitest::ShownWindows(Display, {"--class", "TfrmSplash"}).empty();
    }));
    ASSERT_TRUE(guitest::ShownWindows(Display, {"--class", "TfrmMain"}).empty());

    EXPECT_EQ(StartAgain(), 0) << "the second copy ended by itself";
    const std::string Main = VisibleWindow("TfrmMain");
    ASSERT_FALSE(Main.empty()) << "the first copy's main window did not come";
    EXPECT_TRUE(StillRunning(First));
    Click(Main, TPoint{86 + 48, 40 + 25});
    EXPECT_TRUE(PumpUntil([&] { return PopupShown(Main); })) << "the click was not taken";
}

// Under a window manager with no tray, Hide in tray mode leaves the main window minimised, not
// withdrawn, and a second start restores it: the window back on the screen takes the mouse.
TEST_F(Program, HideWithoutATrayLeavesTheWindowMinimisedAndASecondStartRestoresIt)
{
    if (!WindowManager.Start(Display, false))
        GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
    TRegIniFile(TestSupport::ProductKey).WriteBool("General", "SysTray", true);
    const pid_t First = Start();
    ASSERT_NE(First, 0);
    const std::string Main = MainWindow();
    ASSERT_FALSE(Main.empty());
    // The title focuses the window; x is Hide in tray mode.
    Click(Main, TPoint{300, 20});
    Key("x");
    ASSERT_TRUE(Gone(Main));
    // Minimised, the window manager keeps it among its windows; hidden, it would be gone.
    char Hex[32];
    std::snprintf(Hex, sizeof Hex, "0x%lx", std::stoul(Main));
    EXPECT_NE(RunTool(Display, {"xprop", "-root", "_NET_CLIENT_LIST"}).Output.find(Hex),
              std::string::npos)
        << "hidden, not minimised";
    EXPECT_NE(RunTool(Display, {"xprop", "-id", Main, "WM_STATE"}).Output.find("Iconic"),
              std::string::npos)
        << "minimised, not hidden";
    EXPECT_TRUE(StillRunning(First));

    EXPECT_EQ(StartAgain(), 0) << "the second copy ended by itself";
    ASSERT_TRUE(PumpUntil([&] { return Viewable(Main); })) << "not restored";
    EXPECT_TRUE(StillRunning(First));
    // The window brought back takes the mouse: a click on "Settings & Stats" drops its panel.
    Click(Main, TPoint{86 + 48, 40 + 25});
    EXPECT_TRUE(PumpUntil([&] { return PopupShown(Main); })) << "the click was not taken";
}

// Under a window manager with a tray, in tray mode, the main window or a modal window minimised
// from its frame hides the program into the tray: its windows leave the screen and the window
// manager's list, the icon stays, and the tray icon's "Main screen" brings the main window back
// taking clicks. A modal window is not closed by the hiding, which would cancel it: it comes back
// with the main window, over it, and still takes the keys.
TEST_F(Program, MinimisedFromItsFrameTheProgramHidesToTheTray)
{
    if (!WindowManager.Start(Display, false))
        GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
    pid_t First = 0;
    std::string Main;
    ShownFromTheTray(First, Main);
    ASSERT_FALSE(Main.empty());
    for (const bool FromModal : {false, true}) {
        SCOPED_TRACE(FromModal ? "the general settings minimised" : "the main window minimised");
        std::string Minimised = Main;
        if (FromModal) {
            OpenFromOptions(Main, 0);
            Minimised = VisibleWindow("TfrmGeneral");
            ASSERT_FALSE(Minimised.empty());
        }
        ASSERT_EQ(RunTool(Display, {"xdotool", "windowminimize", Minimised}).Status, 0);
        // Hidden, not minimised: the window manager no longer keeps them among its windows.
        EXPECT_TRUE(PumpUntil([&] { return !Managed(Main) && !Managed(Minimised); }))
            << "minimised, not hidden to the tray";
        EXPECT_FALSE(Viewable(Main));
        EXPECT_TRUE(IconDocked());
        EXPECT_TRUE(StillRunning(First));

        ShowMainScreenFromTheTray();
        ASSERT_TRUE(PumpUntil([&] { return Viewable(Main); })) << "not shown from the tray";
        if (FromModal) {
            ASSERT_TRUE(PumpUntil([&] { return Viewable(Minimised); }))
                << "the modal window was lost";
            EXPECT_TRUE(PumpUntil([&] { return StackedOver(Minimised, Main); }));
            // Escape is its Cancel: the window was still waiting for it.
            Click(Minimised, TPoint{5, 5});
            Key("Escape");
            ASSERT_TRUE(Gone(Minimised)) << "the keys did not reach the modal window";
        }
        TakesClicks(Main);
    }
}

// Under a window manager with a tray, in tray mode, the main window hidden into the tray (by
// Hide, by minimising it from its frame) comes back from the tray where it was, its frame's
// corner at the place kept, 10, 10 at a first start, the title bar on the screen.
TEST_F(Program, ShownAgainFromTheTrayTheMainWindowComesBackWhereItWas)
{
    if (!WindowManager.Start(Display, false))
        GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
    pid_t First = 0;
    std::string Main;
    ShownFromTheTray(First, Main);
    ASSERT_FALSE(Main.empty());
    const TGeometry Framed = Frame(Main), Own = Geometry(Main);
    EXPECT_EQ(Framed.X, 10);
    EXPECT_EQ(Framed.Y, 10);
    ASSERT_GT(Own.Y, Framed.Y) << "no title bar above the window";
    for (const bool ByHide : {true, false}) {
        SCOPED_TRACE(ByHide ? "hidden by Hide" : "minimised from its frame");
        if (ByHide) {
            // The title focuses the window; x is Hide in tray mode.
            Click(Main, TPoint{300, 20});
            Key("x");
        } else {
            ASSERT_EQ(RunTool(Display, {"xdotool", "windowminimize", Main}).Status, 0);
        }
        ASSERT_TRUE(PumpUntil([&] { return !Managed(Main); })) << "not hidden to the tray";
        ShowMainScreenFromTheTray();
        ASSERT_TRUE(PumpUntil([&] { return Viewable(Main); })) << "not shown from the tray";
        guitest::Settle();
        const TGeometry Back = Frame(Main), BackOwn = Geometry(Main);
        EXPECT_EQ(Back.X, Framed.X);
        EXPECT_EQ(Back.Y, Framed.Y) << "the title bar is off the screen when this is below 0";
        EXPECT_EQ(BackOwn.X, Own.X);
        EXPECT_EQ(BackOwn.Y, Own.Y);
        TakesClicks(Main);
    }
    EXPECT_TRUE(StillRunning(First));
}

// Under a window manager with no tray, a modal window minimised from its frame minimises the
// program with it; a second start restores both, the modal window over the main window and
// taking the keys, and once it is closed the main window takes clicks.
TEST_F(Program, AMinimisedModalWindowComesBackWithTheMainWindowOverItAndTakesTheKeys)
{
    if (!WindowManager.Start(Display, false))
        GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
    const pid_t First = Start();
    ASSERT_NE(First, 0);
    const std::string Main = MainWindow();
    ASSERT_FALSE(Main.empty());
    OpenFromOptions(Main, 0);
    const std::string General = VisibleWindow("TfrmGeneral");
    ASSERT_FALSE(General.empty());

    ASSERT_EQ(RunTool(Display, {"xdotool", "windowminimize", General}).Status, 0);
    const auto Iconic = [&](const std::string& Window) {
        return RunTool(Display, {"xprop", "-id", Window, "WM_STATE"}).Output.find("Iconic") !=
               std::string::npos;
    };
    ASSERT_TRUE(PumpUntil([&] { return Iconic(General) && Iconic(Main); }));
    guitest::Settle();

    EXPECT_EQ(StartAgain(), 0) << "the second copy ended by itself";
    ASSERT_TRUE(PumpUntil([&] { return Viewable(General) && Viewable(Main); })) << "not restored";
    EXPECT_TRUE(StillRunning(First));
    EXPECT_TRUE(PumpUntil([&] { return StackedOver(General, Main); }));
    char Hex[32];
    std::snprintf(Hex, sizeof Hex, "0x%lx", std::stoul(General));
    EXPECT_TRUE(PumpUntil([&] {
        return RunTool(Display, {"xprop", "-root", "_NET_ACTIVE_WINDOW"}).Output.find(Hex) !=
               std::string::npos;
    })) << "the modal window is not the active one";
    // Escape is its Cancel.
    Key("Escape");
    ASSERT_TRUE(Gone(General)) << "the keys did not reach the modal window";
    Click(Main, TPoint{86 + 48, 40 + 25});
    EXPECT_TRUE(PumpUntil([&] { return PopupShown(Main); })) << "the click was not taken";
}

// A button of the main window drops its hot look when the pointer leaves the window, and when
// a window it opens takes over, however the pointer lies: "Settings & Stats" behind the window
// its drop-down's item opened, "Check e-mail" under the pointer behind the box its check shows.
TEST_F(Program, AButtonDropsItsHotLookWhenThePointerLeavesOrAModalWindowTakesOver)
{
    if (!WindowManager.Start(Display))
        GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
    const pid_t Tarnwick = Start();
    ASSERT_NE(Tarnwick, 0);
    const std::string Main = MainWindow();
    ASSERT_FALSE(Main.empty());
    // On the main window, btList ("Check e-mail") at (4, 40) 80 x 58, btOptions at (86, 40)
    // 105 x 58.
    const TRect Check = Bounds(4, 40, 80, 58), Options = Bounds(86, 40, 105, 58);
    TestSupport::TTempFolder Shots;
    int Shot = 0;
    const auto Look = [&](const TRect& Button) {
        const std::string Crop = std::to_string(Button.Width()) + "x" +
                                 std::to_string(Button.Height()) + "+" +
                                 std::to_string(Button.Left) + "+" + std::to_string(Button.Top);
        const std::string File = Shots.Path() + std::to_string(++Shot) + ".png";
        if (RunTool(Display, {"import", "-window", Main, "-crop", Crop, "+repage", "png24:" + File})
                .Status != 0)
            return std::vector<std::uint32_t>{};
        return TestSupport::ReadPicture24(File).Pixels;
    };
    const auto PointerAt = [&](int X, int Y) {
        ASSERT_EQ(
            RunTool(Display, {"xdotool", "mousemove", std::to_string(X), std::to_string(Y)}).Status,
            0);
    };
    const auto PointerOn = [&](const TRect& Button) {
        const TGeometry M = Geometry(Main);
        PointerAt(M.X + Button.Left + Button.Width() / 2, M.Y + Button.Top + 20);
    };
    // Far from the window: the buttons' plain looks.
    PointerAt(1000, 740);
    guitest::Settle();
    const auto PlainOptions = Look(Options), PlainCheck = Look(Check);
    ASSERT_FALSE(PlainOptions.empty());
    ASSERT_FALSE(PlainCheck.empty());

    {
        SCOPED_TRACE("the pointer leaves the window");
        PointerOn(Options);
        ASSERT_TRUE(PumpUntil([&] { return Look(Options) != PlainOptions; }))
            << "no hot look on hover";
        PointerAt(1000, 740);
        EXPECT_TRUE(PumpUntil([&] { return Look(Options) == PlainOptions; })) << "still hot";
    }
    {
        SCOPED_TRACE("a modal window opened from the drop-down takes over");
        OpenFromOptions(Main, 1);
        const std::string Spam = VisibleWindow("TfrmOptionsMain");
        ASSERT_FALSE(Spam.empty());
        // Moved clear of the button, which it covered.
        ASSERT_EQ(RunTool(Display, {"xdotool", "windowmove", Spam, "380", "300"}).Status, 0);
        EXPECT_TRUE(PumpUntil([&] { return Look(Options) == PlainOptions; })) << "still hot";
        ASSERT_EQ(RunTool(Display, {"python3", TARNWICK_GUI_TESTS "/wmclose.py", Spam}).Status, 0);
        ASSERT_TRUE(Gone(Spam));
    }
    {
        SCOPED_TRACE("a box takes over with the pointer on the button");
        PointerOn(Check);
        ASSERT_TRUE(PumpUntil([&] { return Look(Check) != PlainCheck; })) << "no hot look on hover";
        // No mailbox is set up: the check says so in a box, then opens the general settings.
        ASSERT_EQ(RunTool(Display, {"xdotool", "click", "1"}).Status, 0);
        const std::string Box = VisibleWindow("TMessageForm");
        ASSERT_FALSE(Box.empty());
        EXPECT_TRUE(PumpUntil([&] { return Look(Check) == PlainCheck; })) << "still hot";
        Key("Return");
        ASSERT_TRUE(Gone(Box));
        const std::string General = VisibleWindow("TfrmGeneral");
        ASSERT_FALSE(General.empty());
        ASSERT_EQ(RunTool(Display, {"python3", TARNWICK_GUI_TESTS "/wmclose.py", General}).Status,
                  0);
        ASSERT_TRUE(Gone(General));
    }
    Exit(Main, Tarnwick);
}

} // namespace
