// tests/gui/xserver.h: a private X server (Xvfb) for one test, the X11 driver on it, and the
// command-line X tools run against it while the test's message loop keeps turning.
#pragma once

#include "platform/loop/wait.h"
#include "platform/ui/application.h"
#include "platform/ui/displaydriver.h"
#include "platform/ui/input.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

#include "platform/rtl/process.h"
#include "tests/support/sharedserver.h"
#include "tests/support/xvfb.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace guitest {

struct TRunResult {
    int Status = -1; // the exit code; -1 when it did not end normally
    std::string Output;
};

// This process's environment for a program on Display. The tests themselves run with the
// headless back end chosen; a program started here uses the X server.
inline std::vector<std::string> Environment(const std::string& Display)
{
    std::vector<std::string> Env;
    for (char** E = environ; *E != nullptr; ++E) {
        const std::string Entry = *E;
        if (Entry.rfind("DISPLAY=", 0) != 0 && Entry.rfind("TARNWICK_BACKEND=", 0) != 0)
            Env.push_back(Entry);
    }
    Env.push_back("DISPLAY=" + Display);
    return Env;
}

// A tool started on Display: in the test's process group, so that an interrupted run ends it as
// well, and with its complaints on the test's standard error.
inline TSpawnOptions ToolOptions(const std::string& Display, std::vector<std::string> Args)
{
    TSpawnOptions Options;
    Options.Argv = std::move(Args);
    Options.Environment = Environment(Display);
    Options.ErrorFd = -1;
    Options.Group = sgCallerGroup;
    return Options;
}

// Reads the display's events and dispatches what they became: through the application when
// there is one, so that forms see their keys first (dialog keys, the default button). True when
// there was anything.
inline bool Turn()
{
    const bool Any = PollOnce() || PendingMessageCount() > 0;
    if (Application != nullptr) {
        Application->ProcessMessages();
        return Any;
    }
    TMsg Msg;
    while (PeekMessage(Msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(Msg);
        DispatchMessage(Msg);
    }
    return Any;
}

// Sleeps until the display has events for this process or Fd (when not negative) is readable,
// for at most two milliseconds: the loop's timers, and what other programs change on the
// server, are looked at again then.
inline void Doze(int Fd = -1)
{
    pollfd Fds[2] = {{DisplayDriver().Descriptor(), POLLIN, 0}, {Fd, POLLIN, 0}};
    poll(Fds, 2, 2);
}

// A descriptor that becomes readable when the child Pid ends; -1 where the system has none.
inline int ExitDescriptor(pid_t Pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, Pid, 0));
#else
    (void)Pid;
    return -1;
#endif
}

// Waits for the child Pid (turning the loop meanwhile, when Turning) until Deadline, then kills
// it. Its exit code, or -1 when it did not end normally.
inline int WaitForChild(pid_t Pid, std::chrono::steady_clock::time_point Deadline,
                        bool Turning = true)
{
    const int Exit = ExitDescriptor(Pid);
    int Status = 0;
    while (waitpid(Pid, &Status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > Deadline) {
            kill(Pid, SIGKILL);
            waitpid(Pid, &Status, 0);
            Status = -1;
            break;
        }
        if (Turning)
            Turn();
        Doze(Exit);
    }
    if (Exit >= 0)
        close(Exit);
    return Status != -1 && WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// Runs a tool with DISPLAY set, feeding Input to it and turning the message loop (so that this
// process can answer the tool) until it ends; a tool that takes longer than 20 s is killed.
// Without Turning the loop stands still meanwhile: for a tool that asks nothing of this process
// and must see the screen as it is (a screenshot).
inline TRunResult RunTool(const std::string& Display, std::vector<std::string> Args,
                          const std::string& Input = {}, bool Turning = true)
{
    TRunResult Result;
    int Out[2], In[2];
    if (pipe2(Out, O_CLOEXEC) != 0 || pipe2(In, O_CLOEXEC) != 0)
        return Result;
    TSpawnOptions Options = ToolOptions(Display, std::move(Args));
    Options.InputFd = In[0];
    Options.OutputFd = Out[1];
    const pid_t Pid = SpawnProcess(Options).Pid;
    close(Out[1]);
    close(In[0]);
    if (Pid == 0) {
        close(Out[0]);
        close(In[1]);
        return Result;
    }
    if (!Input.empty()) [[maybe_unused]]
        auto Written = write(In[1], Input.data(), Input.size());
    close(In[1]);
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        if (Turning)
            Turn();
        pollfd Fds[2] = {{Out[0], POLLIN, 0}, {DisplayDriver().Descriptor(), POLLIN, 0}};
        if (poll(Fds, 2, 10) > 0 && Fds[0].revents != 0) {
            char Buffer[4096];
            const ssize_t Got = read(Out[0], Buffer, sizeof Buffer);
            if (Got <= 0)
                break;
            Result.Output.append(Buffer, static_cast<std::size_t>(Got));
        }
        if (std::chrono::steady_clock::now() > Deadline)
            break;
    }
    close(Out[0]);
    Result.Status = WaitForChild(Pid, Deadline, Turning);
    return Result;
}

// The ids of the shown windows that xdotool's search finds by Criteria ({"--class", "TfrmMain"}).
// The search ends with an X error when a window goes while it looks, which would read as finding
// nothing: it is asked again then, for up to twenty seconds.
inline std::vector<std::string> ShownWindows(const std::string& Display,
                                             const std::vector<std::string>& Criteria)
{
    std::vector<std::string> Args{"sh", "-c", "exec xdotool search --onlyvisible \"$@\" 2>&1",
                                  "search"};
    Args.insert(Args.end(), Criteria.begin(), Criteria.end());
    const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    TRunResult Found = RunTool(Display, Args);
    while (Found.Output.find("X Error") != std::string::npos &&
           std::chrono::steady_clock::now() < Until)
        Found = RunTool(Display, Args);
    std::vector<std::string> Ids;
    std::size_t Start = 0;
    while (Start < Found.Output.size()) {
        std::size_t End = Found.Output.find('\n', Start);
        if (End == std::string::npos)
            End = Found.Output.size();
        const std::string Line = Found.Output.substr(Start, End - Start);
        if (!Line.empty() && Line.find_first_not_of("0123456789") == std::string::npos)
            Ids.push_back(Line);
        Start = End + 1;
    }
    return Ids;
}

// Starts a tool in the background with DISPLAY set and Input on its standard input; EndTool
// waits for it (turning the loop) and kills it when it takes longer than five seconds.
inline pid_t StartTool(const std::string& Display, std::vector<std::string> Args,
                       const std::string& Input)
{
    int In[2];
    if (pipe2(In, O_CLOEXEC) != 0)
        return 0;
    const int Null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    TSpawnOptions Options = ToolOptions(Display, std::move(Args));
    Options.InputFd = In[0];
    Options.OutputFd = Null;
    const pid_t Pid = Null >= 0 ? SpawnProcess(Options).Pid : 0;
    close(Null);
    close(In[0]);
    if (Pid != 0 && !Input.empty()) [[maybe_unused]]
        auto Written = write(In[1], Input.data(), Input.size());
    close(In[1]);
    return Pid;
}

inline int EndTool(pid_t Pid)
{
    return WaitForChild(Pid, std::chrono::steady_clock::now() + std::chrono::seconds(5));
}

// xdotool's arguments for a drag: the pointer presses at From, moves to To in twelve steps, and
// releases there, with pauses that let both ends of a drag and drop answer.
inline std::vector<std::string> DragGesture(TPoint From, TPoint To)
{
    std::vector<std::string> Args{
        "xdotool", "mousemove", std::to_string(From.X), std::to_string(From.Y), "mousedown", "1",
        "sleep",   "0.3"};
    const int Steps = 12;
    for (int I = 1; I <= Steps; ++I)
        Args.insert(Args.end(),
                    {"mousemove", std::to_string(From.X + (To.X - From.X) * I / Steps),
                     std::to_string(From.Y + (To.Y - From.Y) * I / Steps), "sleep", "0.05"});
    Args.insert(Args.end(), {"sleep", "0.3", "mouseup", "1"});
    return Args;
}

// Turns the loop for a while (real time): for a test that holds a button that long, or shows
// that nothing more comes. Not for waiting until something has come: Settle or PumpUntil.
inline void Pump(int Milliseconds)
{
    const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(Milliseconds);
    while (std::chrono::steady_clock::now() < Until) {
        Turn();
        Doze();
    }
}

// Turns the loop until this process has handled everything the display has for it: a round
// trip on the display connection (a pointer query) brings in the events of every request the
// server took before it, this process's own and those of the tools that have ended, and the loop
// goes on until a round trip brings nothing. False when it never calms down (ten seconds).
// Timers are not waited for.
inline bool Settle()
{
    const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < Until) {
        GetCursorPos();
        if (!Turn())
            return true;
    }
    return false;
}

// Pumps until Done holds or twenty seconds pass: the tools answer within a second on an idle
// machine, but a loaded one (several test processes on two cores) can take several.
template <class F>
bool PumpUntil(F Done)
{
    const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Done()) {
        if (std::chrono::steady_clock::now() > Until)
            return false;
        Turn();
        Doze();
    }
    return true;
}

// Starts Xvfb on a free display and installs the X11 driver on it; stops both at the end. The
// screen is not the common 1024 x 768, so that a size taken for granted shows; a fixture may ask
// for another size or resolution in its constructor, and a test may start the server again.
class XServerTest : public ::testing::Test {
protected:
    void SetUp() override { StartServer(); }

    void TearDown() override
    {
        EXPECT_EQ(WindowCount(), 0) << "a test left windows behind";
        StopServer();
    }

    // Starts the server with ScreenSize and Dpi and installs its driver; skips the test when
    // there is no Xvfb.
    void StartServer()
    {
        const auto X11 = DisplayBackEnds().Find("x11");
        if (!X11)
            GTEST_SKIP() << "built without the X11 back end";
        const std::string Shared =
            SharedServer.empty() ? "" : TestSupport::SharedServerDescription(SharedServer);
        if (!Shared.empty()) {
            Display = Shared;
        } else {
            FServer = TestSupport::StartXvfb(ScreenSize, Dpi);
            if (FServer.Missing)
                GTEST_SKIP() << "Xvfb is not installed (scripts/setup --test)";
            ASSERT_FALSE(FServer.Display.empty()) << "Xvfb did not start";
            Display = FServer.Display;
        }
        // The back end connects to the display DISPLAY names, as the program's does.
        const char* Before = std::getenv("DISPLAY");
        FDisplayBefore = Before != nullptr ? Before : "";
        setenv("DISPLAY", Display.c_str(), 1);
        auto Driver = X11->Create();
        ASSERT_NE(Driver, nullptr);
        SetDisplayDriver(std::move(Driver));
    }

    // Takes the driver away (no window may be left) and ends the server.
    void StopServer()
    {
        if (!Display.empty())
            SetDisplayDriver(nullptr);
        Display.clear();
        if (FDisplayBefore) {
            if (FDisplayBefore->empty())
                unsetenv("DISPLAY");
            else
                setenv("DISPLAY", FDisplayBefore->c_str(), 1);
            FDisplayBefore.reset();
        }
        TestSupport::StopXvfb(FServer);
    }

    // The CTest fixture's Xvfb to use when one runs (tests/support/sharedxvfb.h), by its
    // registered name; a private server otherwise, and always when empty.
    std::string SharedServer;
    std::string ScreenSize = "1280x1024";
    int Dpi = 0; // 0: Xvfb's own
    std::string Display;

private:
    TestSupport::TXvfb FServer;
    // DISPLAY's value before the server started ("" when unset); none while DISPLAY is not ours.
    std::optional<std::string> FDisplayBefore;
};

// A private X server with the application object on it, freed before the server stops.
class XServerAppTest : public XServerTest {
protected:
    void SetUp() override
    {
        XServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        App = std::make_unique<TApplication>(nullptr);
        Application = App.get();
    }

    void TearDown() override
    {
        App.reset();
        XServerTest::TearDown();
    }

    std::unique_ptr<TApplication> App;
};

} // namespace guitest
