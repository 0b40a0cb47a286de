// The program as a user starts it, with program, registry, runtime and home folders of its own:
// the splash, then the main window, the settings typed in by mouse and keyboard through the real
// X server, what they leave in the files, and the end of the run when the window is closed.
#include "tests/gui/xserver.h"
#include "tests/support/productkey.h"
#include "tests/support/rulelist.h"
#include "tests/support/tempfolder.h"

#include "desktop/encryp.h"
#include "platform/forms/form.h"
#include "platform/rtl/registry.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/scrollbox.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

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

struct TGeometry {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

class Program : public guitest::XServerAppTest {
protected:
    void SetUp() override
    {
        guitest::XServerAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const auto& [Name, Folder] :
             {std::pair{"TARNWICK_HOME", &Home}, std::pair{"TARNWICK_REGISTRY", &Registry},
              std::pair{"TARNWICK_RUNTIME_DIR", &Runtime}, std::pair{"HOME", &User}})
            setenv(Name, Folder->Path().c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }

    // The first visible window of a class, "" when none shows within xdotool's wait.
    // The first shown window of Class, once there is one (at most 20 s); "" when none came.
    std::string VisibleWindow(const std::string& Class)
    {
        std::vector<std::string> Found;
        PumpUntil([&] {
            Found = guitest::ShownWindows(Display, {"--class", Class});
            return !Found.empty();
        });
        return Found.empty() ? std::string() : Found[0];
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

    TGeometry Geometry(const std::string& Window)
    {
        std::istringstream Lines(
            RunTool(Display, {"xdotool", "getwindowgeometry", "--shell", Window}).Output);
        std::map<std::string, int> Values;
        for (std::string Line; std::getline(Lines, Line);)
            if (const auto Eq = Line.find('='); Eq != std::string::npos)
                Values[Line.substr(0, Eq)] = std::atoi(Line.c_str() + Eq + 1);
        return {Values["X"], Values["Y"], Values["WIDTH"], Values["HEIGHT"]};
    }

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

    // A run left by a failed step ends with the test, before its X server.
    void TearDown() override
    {
        if (FRunning > 0) {
            kill(FRunning, SIGKILL);
            waitpid(FRunning, nullptr, 0);
        }
        guitest::XServerAppTest::TearDown();
    }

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
    bool PopupShown(const std::string& Main)
    {
        const TGeometry M = Geometry(Main);
        for (const std::string& Id : guitest::ShownWindows(Display, {"--class", "^TForm$"})) {
            const TGeometry G = Geometry(Id);
            if (G.X == M.X + 86 && G.Y == M.Y + 98 && G.Width == 112)
                return true;
        }
        return false;
    }

    // Opens a window through the popup of "Settings & Stats"; Row is the popup's button. The
    // popup stays dropped while the window it opened runs, and after, until a click outside.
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

private:
    pid_t FRunning = 0;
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
    const std::string Header = File("header.lst");
    EXPECT_TRUE(
        HasRule(Header, "To does not contain", MailUser + "@" + MailServer + " - MailBox #1"))
        << Header;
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

} // namespace
