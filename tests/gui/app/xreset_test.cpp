// The program on an X server that resets when its last client leaves (Xvfb without -noreset,
// as a server started for the program alone may be): it is that server's only client, and it
// must show its window at every start. No window manager and no probe of the test's own runs
// while the program starts: either would be a second client and keep the server from resetting.
#include "tests/gui/app/appwindows.h"
#include "tests/gui/xserver.h"
#include "tests/support/tempfolder.h"
#include "tests/support/xvfb.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

class ResettingServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        Server = TestSupport::StartXvfb("1280x1024", 0, "", sgCallerGroup, true);
        if (Server.Missing)
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup --test)";
        ASSERT_FALSE(Server.Display.empty()) << "Xvfb did not start";
        guiapp::UseProgramFolders(Home, Registry, Runtime, User);
    }

    void TearDown() override
    {
        if (Running > 0) {
            kill(Running, SIGKILL);
            waitpid(Running, nullptr, 0);
        }
        TestSupport::StopXvfb(Server);
    }

    // The clients connected to the server now: the server's ends of the connections on its
    // socket, as the kernel lists them (state 03, connected), read without connecting.
    int Clients() const
    {
        const std::string Socket = "/tmp/.X11-unix/X" + Server.Display.substr(1);
        std::ifstream Table("/proc/net/unix");
        int Count = 0;
        for (std::string Line; std::getline(Table, Line);) {
            // Num RefCount Protocol Flags Type St Inode Path
            std::istringstream Fields(Line);
            std::string Num, Refs, Protocol, Flags, Type, State, Inode, Path;
            Fields >> Num >> Refs >> Protocol >> Flags >> Type >> State >> Inode >> Path;
            const bool OnSocket =
                Path.size() >= Socket.size() &&
                Path.compare(Path.size() - Socket.size(), Socket.size(), Socket) == 0;
            Count += OnSocket && State == "03" && Flags == "00000000";
        }
        return Count;
    }

    // Waits up to Limit for Ready.
    template <class F>
    static bool Within(std::chrono::milliseconds Limit, F Ready)
    {
        const auto Deadline = std::chrono::steady_clock::now() + Limit;
        while (!Ready()) {
            if (std::chrono::steady_clock::now() > Deadline)
                return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }

    bool Alive() const { return waitpid(Running, nullptr, WNOHANG) == 0; }

    // The program's shown main window ("" when none), asked while the program is connected.
    std::string MainWindow() const
    {
        std::string Window;
        Within(15s, [&] {
            const auto Found = guitest::RunTool(
                Server.Display, {"xdotool", "search", "--onlyvisible", "--class", "^TfrmMain$"}, "",
                false);
            Window = Found.Output.substr(0, Found.Output.find('\n'));
            return !Window.empty() || !Alive();
        });
        return Window;
    }

    TestSupport::TXvfb Server;
    TestSupport::TTempFolder Home, Registry, Runtime, User;
    pid_t Running = 0;
};

TEST_F(ResettingServer, TheProgramShowsItsWindowAtEveryStart)
{
    int Shown = 0;
    for (int Start = 1; Start <= 20; ++Start) {
        SCOPED_TRACE("start " + std::to_string(Start));
        // The server has no client and has finished any reset before the program comes.
        ASSERT_TRUE(Within(10s, [&] { return Clients() == 0; }));
        std::this_thread::sleep_for(300ms);
        Running = guitest::StartTool(Server.Display, {TARNWICK_EXECUTABLE}, "");
        ASSERT_NE(Running, 0);
        // Only once the program is connected may a probe of the test's come and go.
        ASSERT_TRUE(Within(10s, [&] { return Clients() > 0 || !Alive(); }));
        const std::string Window = MainWindow();
        EXPECT_FALSE(Window.empty()) << "no window";
        if (!Window.empty()) {
            ++Shown;
            EXPECT_EQ(guitest::RunTool(Server.Display,
                                       {"python3", TARNWICK_GUI_TESTS "/wmclose.py", Window}, "",
                                       false)
                          .Status,
                      0);
        } else if (Alive()) {
            kill(Running, SIGTERM);
        }
        const int Status =
            guitest::WaitForChild(Running, std::chrono::steady_clock::now() + 10s, false);
        Running = 0;
        if (!Window.empty()) {
            EXPECT_EQ(Status, 0) << "closed, the program ends";
        }
    }
    EXPECT_EQ(Shown, 20);
}

} // namespace
