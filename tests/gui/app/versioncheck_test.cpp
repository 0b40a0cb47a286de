// The version check from end to end: the program, started as a user starts it, asks Python's HTTP
// server (a private one, tests/app/updateserver.h) through About, the version page and "Check
// version now"; the window shows abiword's note as this process paints it, and a click on the
// note's URL runs the desktop's opener, a recording xdg-open on PATH, once with that URL.
#include "tests/app/updateserver.h"
#include "tests/gui/app/appwindows.h"
#include "tests/gui/xserver.h"
#include "tests/support/picturecompare.h"
#include "tests/support/tempfolder.h"

#include "app/about.h"
#include "app/versioncheck.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichstrings.h"
#include "platform/forms/form.h"
#include "platform/gfx/bitmap.h"
#include "platform/richtext/richedit.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/statusbar.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>

using guiapp::InForm;
using guiapp::Painted;
using guitest::PumpUntil;
using guitest::RunTool;

namespace {

std::string ReadText(const std::string& FileName)
{
    std::ifstream In(FileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

void WriteText(const std::string& FileName, const std::string& Text)
{
    std::ofstream(FileName, std::ios::binary) << Text;
}

class VersionCheckEndToEnd : public guitest::XServerAppTest {
protected:
    void SetUp() override
    {
        guitest::XServerAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        try {
            Server = std::make_unique<TestSupport::TUpdateServer>();
        } catch (const std::exception& E) {
            FAIL() << E.what();
        }
        guiapp::UseProgramFolders(Home, Registry, Runtime, User);
        setenv("TARNWICK_UPDATE_SERVER", Server->Address().c_str(), 1);
        // The desktop's opener records its arguments instead of opening anything.
        const std::string Bin = User.Path() + "bin/";
        std::filesystem::create_directories(Bin);
        WriteText(Bin + "xdg-open", "#!/bin/sh\n{ printf run; for a in \"$@\"; do printf ' [%s]' "
                                    "\"$a\"; done; printf '\\n'; } >> \"$0.calls\"\n");
        std::filesystem::permissions(Bin + "xdg-open", std::filesystem::perms::owner_all);
        Calls = Bin + "xdg-open.calls";
        const char* Path = std::getenv("PATH");
        PathBefore = Path != nullptr ? Path : "/usr/bin:/bin";
        setenv("PATH", (Bin + ":" + PathBefore).c_str(), 1);
    }

    void TearDown() override
    {
        if (Running > 0) {
            kill(Running, SIGKILL);
            waitpid(Running, nullptr, 0);
        }
        setenv("PATH", PathBefore.c_str(), 1);
        unsetenv("TARNWICK_UPDATE_SERVER");
        Server.reset();
        guitest::XServerAppTest::TearDown();
    }

    pid_t Start()
    {
        TSpawnOptions Options = guitest::ToolOptions(Display, {TARNWICK_EXECUTABLE});
        Options.Directory = Work.Path();
        Running = SpawnProcess(Options).Pid;
        return Running;
    }

    // The first shown window of Class, once there is one; "" when none came.
    std::string VisibleWindow(const std::string& Class)
    {
        return guiapp::FirstShownWindow(Display, Class);
    }

    bool Shown(const std::string& Class) { return guiapp::ClassShown(Display, Class); }

    // Clicks at a point of Window's client area (the X window is the client area).
    void ClickIn(const std::string& Window, TPoint At)
    {
        std::istringstream Shell(
            RunTool(Display, {"xdotool", "getwindowgeometry", "--shell", Window}).Output);
        std::map<std::string, int> Values;
        for (std::string Line; std::getline(Shell, Line);)
            if (const auto Eq = Line.find('='); Eq != std::string::npos)
                Values[Line.substr(0, Eq)] = std::atoi(Line.c_str() + Eq + 1);
        ASSERT_GT(Values["WIDTH"], 0) << Window;
        ASSERT_EQ(RunTool(Display, {"xdotool", "mousemove", std::to_string(Values["X"] + At.X),
                                    std::to_string(Values["Y"] + At.Y), "click", "1"})
                      .Status,
                  0);
    }

    static TPoint Centre(const TRect& R)
    {
        return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }

    // Area of window Id as the X server shows it, through import.
    TestSupport::TPicture24 Captured(const std::string& Id, const TRect& Area)
    {
        const std::string FileName = Output.Path() + "captured.png";
        const std::string Crop = std::to_string(Area.Width()) + "x" +
                                 std::to_string(Area.Height()) + "+" + std::to_string(Area.Left) +
                                 "+" + std::to_string(Area.Top);
        if (RunTool(Display,
                    {"import", "-window", Id, "-crop", Crop, "+repage", "png24:" + FileName})
                .Status != 0)
            return {};
        return TestSupport::ReadPicture24(FileName);
    }

    // Where Control's client area lies in the client area of its form (inside its frame).
    static TRect ClientInForm(TWinControl* Control, TForm* Form)
    {
        const TRect Outer = InForm(Control, Form);
        TRect Window;
        GetWindowRect(Control->Handle(), Window);
        TPoint Client{0, 0};
        ClientToScreen(Control->Handle(), Client);
        const int Left = Outer.Left + Client.X - Window.Left;
        const int Top = Outer.Top + Client.Y - Window.Top;
        return Rect(Left, Top, Left + Control->ClientWidth(), Top + Control->ClientHeight());
    }

    // The program's window Id shows the client area of Control of this process's Form as this
    // process paints it (a control paints its client area only).
    void ExpectShows(const std::string& Id, TWinControl* Control, TForm* Form)
    {
        const TRect Area = ClientInForm(Control, Form);
        TestSupport::TPicture24 Whole = Painted(Control);
        TestSupport::TPicture24 Mine;
        Mine.Width = Area.Width();
        Mine.Height = Area.Height();
        for (int Y = 0; Y < Mine.Height; ++Y)
            for (int X = 0; X < Mine.Width; ++X)
                Mine.Pixels.push_back(Whole.At(X, Y));
        TestSupport::TPicture24 Theirs;
        TestSupport::TDifference Apart{255, 1};
        PumpUntil([&] {
            Theirs = Captured(Id, Area);
            if (Theirs.Width != Mine.Width || Theirs.Height != Mine.Height)
                return false;
            Apart = TestSupport::Compare(Theirs, Mine);
            return Apart.Mean < 0.5 && Apart.FarShare < 0.001;
        });
        EXPECT_EQ(Theirs.Width, Mine.Width) << Control->Name();
        EXPECT_EQ(Theirs.Height, Mine.Height) << Control->Name();
        EXPECT_LT(Apart.Mean, 0.5) << Control->Name();
        EXPECT_LT(Apart.FarShare, 0.001) << Control->Name();
    }

    // Starts the program and, as a user does, opens About, its version page and the version
    // check, clicks "Check version now" and answers the box with Return; the version window, ""
    // when a step did not come. This process's copies of the windows say where to click.
    std::string CheckFromTheAboutBox()
    {
        auto About = std::make_unique<TfrmAbout>(nullptr);
        About->PageControl1->SetActivePage(About->tsVersion);
        About->HandleNeeded();
        const TRect Pages = InForm(About->PageControl1, About.get());
        const TRect Tab = About->PageControl1->TabRect(2);
        const TPoint VersionTab{Pages.Left + (Tab.Left + Tab.Right) / 2,
                                Pages.Top + (Tab.Top + Tab.Bottom) / 2};
        const TPoint VersButton = Centre(InForm(About->btVers, About.get()));
        About.reset();
        auto Mine = std::make_unique<TfrmVersionCheck>(nullptr);
        Mine->HandleNeeded();
        const TPoint CheckButton = Centre(InForm(Mine->btCheck, Mine.get()));
        Mine.reset();

        if (Start() == 0)
            return "";
        const std::string Main = VisibleWindow("TfrmMain");
        if (Main.empty() || !PumpUntil([&] { return !Shown("TfrmSplash"); }))
            return "";
        // "Settings & Stats" (86, 40, 105 x 58) drops its buttons below; About is the fourth.
        ClickIn(Main, {86 + 48, 40 + 25});
        if (!PumpUntil([&] { return Shown("^TForm$"); }))
            return "";
        ClickIn(Main, {86 + 2 + 54, 40 + 58 + 2 + 3 * 24 + 12});
        const std::string AboutBox = VisibleWindow("TfrmAbout");
        if (AboutBox.empty())
            return "";
        ClickIn(AboutBox, VersionTab);
        ClickIn(AboutBox, VersButton);
        const std::string Window = VisibleWindow("TfrmVersionCheck");
        if (Window.empty())
            return "";
        ClickIn(Window, CheckButton);
        if (VisibleWindow("TMessageForm").empty())
            return "";
        // The modal box has the focus.
        RunTool(Display, {"xdotool", "key", "Return"});
        return PumpUntil([&] { return !Shown("TMessageForm"); }) ? Window : "";
    }

    std::unique_ptr<TestSupport::TUpdateServer> Server;
    TestSupport::TTempFolder Home, Registry, Runtime, User, Work, Output;
    std::string Calls;
    std::string PathBefore;
    pid_t Running = 0;
};

TEST_F(VersionCheckEndToEnd, AboutVersionPageCheckShowsTheNoteWhoseLinkOpensOnce)
{
    Server->WriteFile("version/spam/ver.txt", "1.9.8\r\nMarch 3, 2027\r\n");
    const std::string Note = Server->Note("abiword.rtf");
    Server->WriteFile("version/spam/note.rtf", Note);
    WriteText(Output.Path() + "note.rtf", Note);

    // This process's copy of the window says what the program shows.
    auto Mine = std::make_unique<TfrmVersionCheck>(nullptr);
    Mine->Panel1->SetVisible(false);
    Mine->btCheck->SetEnabled(false);
    Mine->btUpdate->SetEnabled(true);
    Mine->StatusBar1->SetSimpleText("You have the latest version - 1.9.8");
    Mine->HandleNeeded();
    Mine->richEd->Lines()->LoadFromFile(Output.Path() + "note.rtf");

    const std::string Window = CheckFromTheAboutBox();
    ASSERT_FALSE(Window.empty());

    ExpectShows(Window, Mine->richEd, Mine.get());
    ExpectShows(Window, Mine->StatusBar1, Mine.get());
    EXPECT_FALSE(std::filesystem::exists(Home.Path() + "verchk.rtf"));

    // The note's URL clicked where this process lays it out.
    const std::size_t Link = Mine->richEd->Text().find(TestSupport::NoteLink);
    ASSERT_NE(Link, std::string::npos) << Mine->richEd->Text();
    TPoint At;
    SendMessage(Mine->richEd->Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&At),
                static_cast<LPARAM>(Link + 10));
    const TRect NoteArea = ClientInForm(Mine->richEd, Mine.get());
    ClickIn(Window, {NoteArea.Left + At.X + 2, NoteArea.Top + At.Y + 4});
    ASSERT_TRUE(PumpUntil([&] { return !ReadText(Calls).empty(); })) << "xdg-open did not run";
    EXPECT_EQ(ReadText(Calls), "run [" + std::string(TestSupport::NoteLink) + "]\n");
    EXPECT_FALSE(std::filesystem::exists(Home.Path() + "verchk.rtf"));
    Mine.reset();
}

// The browser xdg-open starts may run in the foreground until the user closes it: "Goto update
// page" waits for none of it, and the window closes at once while the opener still runs.
TEST_F(VersionCheckEndToEnd, GotoUpdatePageLeavesTheWindowWorkingWhileTheBrowserRuns)
{
    Server->WriteFile("version/spam/ver.txt", "1.9.8\r\nMarch 3, 2027\r\n");
    Server->WriteFile("version/spam/note.rtf", Server->Note("abiword.rtf"));
    // An opener that stays, as one running a browser in the foreground does.
    const std::string Opener = User.Path() + "bin/xdg-open";
    WriteText(Opener, "#!/bin/sh\necho $$ > \"$0.pid\"\n{ printf run; for a in \"$@\"; do printf "
                      "' [%s]' \"$a\"; done; printf '\\n'; } >> \"$0.calls\"\nexec sleep 120\n");
    auto Mine = std::make_unique<TfrmVersionCheck>(nullptr);
    Mine->HandleNeeded();
    const TPoint UpdateButton = Centre(InForm(Mine->btUpdate, Mine.get()));
    const TPoint CloseButton = Centre(InForm(Mine->btClose, Mine.get()));
    Mine.reset();

    const std::string Window = CheckFromTheAboutBox();
    ASSERT_FALSE(Window.empty());
    ClickIn(Window, UpdateButton);
    ASSERT_TRUE(PumpUntil([&] { return !ReadText(Opener + ".pid").empty(); }))
        << "xdg-open did not run";
    const pid_t Browser = std::atoi(ReadText(Opener + ".pid").c_str());
    EXPECT_EQ(ReadText(Calls), "run [http://" + Server->Address() + "/version/spam/update.htm]\n");
    ClickIn(Window, CloseButton);
    EXPECT_TRUE(PumpUntil([&] { return !Shown("TfrmVersionCheck"); }))
        << "the window waits for the browser";
    EXPECT_EQ(kill(Browser, 0), 0) << "the opener still runs";
    kill(Browser, SIGTERM);
}

} // namespace
