#include "desktop/cfirstin.h"

#include "platform/forms/form.h"
#include "platform/loop/wait.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "tests/support/processrole.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

class TGuardApplication : public TApplication {
public:
    TGuardApplication() : TApplication(nullptr) { Application = this; }
    ~TGuardApplication() override { Application = nullptr; }
};

// Loads a main form carrying the guard, as the program starts, and turns the loop once; true
// when the guard asked the application to end.
bool StartWithGuard(const TFirstInstanceEvent& Handler = nullptr)
{
    TForm Form(nullptr);
    auto* Guard = new TFirstInstance(&Form);
    Guard->OnFoundInstance = Handler;
    Form.BeginLoading();
    Form.EndLoading();
    Application->ProcessMessages();
    return Application->Terminated();
}

// Builds the main form in code, as the program does: the guard comes while the form loads, so
// Loaded never reaches it, and the form's creation handler asks it (twice here: it looks once).
// The number of searches that found the earlier instance goes to Found. True when the guard
// asked the application to end; false also when its answers disagree.
bool MakeWithGuard(int& Found)
{
    TForm Form(nullptr);
    Form.BeginLoading();
    auto* Guard = new TFirstInstance(&Form);
    Guard->OnFoundInstance = [&](TObject*, HWND, bool&) { ++Found; };
    Form.EndLoading();
    Application->ProcessMessages();
    if (Application->Terminated() || Found != 0)
        return false; // the guard must not have looked yet
    const bool GaveWay = Guard->CheckInstance();
    if (Guard->CheckInstance() != GaveWay || Guard->GaveWay() != GaveWay)
        return false;
    Application->ProcessMessages();
    return GaveWay && Application->Terminated();
}

// The later instance: TARNWICK_GUARD_TITLE is its title, TARNWICK_GUARD_EXPECT "ends" or "runs",
// TARNWICK_GUARD_HANDLER "keep" for a handler that lets it run.
TARNWICK_PROCESS_ROLE(LaterInstance)
{
    const char* Title = std::getenv("TARNWICK_GUARD_TITLE");
    const char* Expect = std::getenv("TARNWICK_GUARD_EXPECT");
    const char* Handler = std::getenv("TARNWICK_GUARD_HANDLER");
    if (Title == nullptr || Expect == nullptr)
        return 2;
    TGuardApplication App;
    App.SetTitle(Title);
    HWND Seen = 0;
    TFirstInstanceEvent Keep = [&](TObject*, HWND Handle, bool& ShowFirst) {
        Seen = Handle;
        ShowFirst = false;
    };
    const char* Made = std::getenv("TARNWICK_GUARD_MADE");
    int Found = 0;
    const bool InCode = Made != nullptr && std::string(Made) == "code";
    const bool Ended =
        InCode ? MakeWithGuard(Found) : StartWithGuard(Handler != nullptr ? Keep : nullptr);
    if (InCode && Found != (Ended ? 1 : 0)) {
        std::fprintf(stderr, "the guard looked %d times\n", Found);
        return 1;
    }
    if (Ended != (std::string(Expect) == "ends")) {
        std::fprintf(stderr, "the later instance %s\n", Ended ? "ended" : "went on");
        return 1;
    }
    if (Handler != nullptr &&
        (Seen == 0 || !IsForeignWindow(Seen) ||
         GetWindowText(Seen).substr(0, 60) != std::string(Title).substr(0, 60))) {
        std::fprintf(stderr, "the handler did not get the earlier instance's window\n");
        return 1;
    }
    return 0;
}

// A copy started together with others: it loads its guard and, when it gives way, ends with
// 10; when it runs, it keeps its loop turning (so that the others find it) until it is ended.
// With TARNWICK_GUARD_STOP set, it stops (SIGSTOP) while it looks, holding the search lock, in
// the handler it is asked by when it finds an earlier copy; let go on, it gives way.
TARNWICK_PROCESS_ROLE(RacingInstance)
{
    const char* Title = std::getenv("TARNWICK_GUARD_TITLE");
    if (Title == nullptr)
        return 2;
    TGuardApplication App;
    App.SetTitle(Title);
    // The main form, and the guard on it, live as long as the copy runs.
    TForm Form(nullptr);
    auto* Guard = new TFirstInstance(&Form);
    if (std::getenv("TARNWICK_GUARD_STOP") != nullptr)
        Guard->OnFoundInstance = [](TObject*, HWND, bool&) { raise(SIGSTOP); };
    Form.BeginLoading();
    Form.EndLoading();
    Application->ProcessMessages();
    if (Application->Terminated())
        return 10;
    for (;;)
        Application->HandleMessage();
}

// The exit status of Child within Seconds; -1 (the child killed) when it has not ended by then.
int ExitWithin(pid_t Child, int Seconds)
{
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
    int Status = 0;
    while (waitpid(Child, &Status, WNOHANG) != Child) {
        if (std::chrono::steady_clock::now() >= Deadline) {
            kill(Child, SIGKILL);
            waitpid(Child, nullptr, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// Starts a copy that stops while it looks for the earlier copy titled Title (the calling
// process's application, which must carry that title now); its pid, 0 when it did not stop.
pid_t StartStoppedCopy(const std::string& Title)
{
    const pid_t Child = TestSupport::StartProcessRole(
        "RacingInstance", {"TARNWICK_GUARD_TITLE=" + Title, "TARNWICK_GUARD_STOP=1"});
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int Status = 0;
    while (std::chrono::steady_clock::now() < Deadline) {
        if (waitpid(Child, &Status, WNOHANG | WUNTRACED) == Child && WIFSTOPPED(Status))
            return Child;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(Child, SIGKILL);
    waitpid(Child, nullptr, 0);
    return 0;
}

int RunLater(const std::string& Title, const std::string& Expect, bool Handler = false,
             bool InCode = false)
{
    std::vector<std::string> Environment = {"TARNWICK_GUARD_TITLE=" + Title,
                                            "TARNWICK_GUARD_EXPECT=" + Expect};
    if (Handler)
        Environment.push_back("TARNWICK_GUARD_HANDLER=keep");
    if (InCode)
        Environment.push_back("TARNWICK_GUARD_MADE=code");
    const pid_t Child = TestSupport::StartProcessRole("LaterInstance", Environment);
    // The earlier instance keeps its loop turning, so that it answers the later one; the
    // child's end wakes the loop through a process descriptor.
    const int ProcessFd = static_cast<int>(syscall(SYS_pidfd_open, Child, 0));
    const int Id = ProcessFd >= 0 ? RegisterDescriptor(ProcessFd, POLLIN, [](int, short) {}) : -1;
    int Status = 0;
    bool Ended = false;
    WaitUntil([&] { return Ended = waitpid(Child, &Status, WNOHANG) == Child; }, 10000);
    if (Id >= 0)
        UnregisterDescriptor(Id);
    if (ProcessFd >= 0)
        close(ProcessFd);
    if (!Ended)
        waitpid(Child, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

TEST(FirstInstance, ASecondStartGivesWayAndTheFirstIsRestored)
{
    TGuardApplication App;
    const std::string Title = "Tarnwick guard " + std::to_string(getpid());
    App.SetTitle(Title);
    App.Minimize();
    ASSERT_TRUE(IsIconic(App.Handle()));
    EXPECT_EQ(RunLater(Title, "ends"), 0);
    EXPECT_EQ(WaitUntil([&] { return !IsIconic(App.Handle()); }, 5000), prDone);
    EXPECT_FALSE(App.Terminated());
}

TEST(FirstInstance, ASecondStartBringsAVisibleFirstToTheFront)
{
    TGuardApplication App;
    const std::string Title = "Tarnwick guard front " + std::to_string(getpid());
    App.SetTitle(Title);
    ShowWindow(App.Handle(), SW_SHOW);
    SetForegroundWindow(GetDesktopWindow());
    ASSERT_NE(GetForegroundWindow(), App.Handle());
    EXPECT_EQ(RunLater(Title, "ends"), 0);
    EXPECT_EQ(WaitUntil([&] { return GetForegroundWindow() == App.Handle(); }, 5000), prDone);
}

TEST(FirstInstance, OtherTitlesAndAHandlerThatKeepsBothLetTheSecondRun)
{
    TGuardApplication App;
    const std::string Title = "Tarnwick guard case " + std::to_string(getpid());
    App.SetTitle(Title);
    std::string Upper = Title;
    for (char& C : Upper)
        C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    EXPECT_EQ(RunLater(Upper, "runs"), 0);
    EXPECT_EQ(RunLater(Title + " 2", "runs"), 0);
    EXPECT_EQ(RunLater(Title, "runs", true), 0);
}

TEST(FirstInstance, AFormBuiltInCodeLooksOnceWhenItsCreationHandlerAsks)
{
    TGuardApplication App;
    const std::string Title = "Tarnwick guard code " + std::to_string(getpid());
    App.SetTitle(Title);
    EXPECT_EQ(RunLater(Title, "ends", false, true), 0);
    EXPECT_EQ(RunLater(Title + " 2", "runs", false, true), 0);
}

TEST(FirstInstance, TitlesAreComparedOnTheirFirstSixtyBytes)
{
    TGuardApplication App;
    const std::string Title = std::string(54, 'T') + std::to_string(100000 + getpid() % 100000);
    ASSERT_EQ(Title.size(), 60u);
    App.SetTitle(Title + "-first-copy");
    EXPECT_EQ(RunLater(Title + "-later-copy", "ends"), 0);
}

// Copies started at once, two or four, twenty times each: exactly one runs, whatever the timing.
TEST(FirstInstance, OfCopiesStartedAtOnceExactlyOneRuns)
{
    for (const int Copies : {2, 4}) {
        for (int Round = 0; Round < 20; ++Round) {
            SCOPED_TRACE(std::to_string(Copies) + " copies, round " + std::to_string(Round));
            const std::string Title = "Tarnwick race " + std::to_string(getpid()) + " " +
                                      std::to_string(Copies) + " " + std::to_string(Round);
            std::vector<pid_t> Children;
            for (int I = 0; I < Copies; ++I)
                Children.push_back(TestSupport::StartProcessRole(
                    "RacingInstance", {"TARNWICK_GUARD_TITLE=" + Title}));
            // Those that give way end at once; the one that runs stays.
            int GaveWay = 0;
            std::vector<pid_t> Running = Children;
            const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (GaveWay < Copies - 1 && std::chrono::steady_clock::now() < Deadline) {
                for (auto It = Running.begin(); It != Running.end();) {
                    int Status = 0;
                    if (waitpid(*It, &Status, WNOHANG) == *It) {
                        EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 10) << Status;
                        ++GaveWay;
                        It = Running.erase(It);
                    } else {
                        ++It;
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            // The one left has looked and stays: none of the copies ends by itself now.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            int StillRunning = 0;
            for (const pid_t Child : Running)
                StillRunning += waitpid(Child, nullptr, WNOHANG) == 0 ? 1 : 0;
            EXPECT_EQ(GaveWay, Copies - 1);
            EXPECT_EQ(StillRunning, 1);
            for (const pid_t Child : Running) {
                kill(Child, SIGKILL);
                waitpid(Child, nullptr, 0);
            }
        }
    }
}

// A copy stopped (not ended) while it looks holds up later starts only a while: with no copy
// running, of two started together exactly one runs; with one running, a later start gives way
// to it. The stopped copy, let go on, gives way too.
TEST(FirstInstance, ACopyStoppedWhileItLooksHoldsUpLaterStartsOnlyAWhile)
{
    TGuardApplication App;
    const std::string Title = "Tarnwick stopped " + std::to_string(getpid());
    App.SetTitle(Title);
    const pid_t Stopped = StartStoppedCopy(Title);
    ASSERT_NE(Stopped, 0) << "the copy did not stop while it looked";
    // No copy runs now: this process leaves the search.
    App.SetTitle(Title + " aside");
    std::vector<pid_t> Copies;
    for (int I = 0; I < 2; ++I)
        Copies.push_back(
            TestSupport::StartProcessRole("RacingInstance", {"TARNWICK_GUARD_TITLE=" + Title}));
    // The one that gives way ends by itself; the one that runs stays.
    int GaveWay = 0;
    std::vector<pid_t> Running;
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (GaveWay == 0 && std::chrono::steady_clock::now() < Deadline) {
        Running.clear();
        for (const pid_t Copy : Copies) {
            int Status = 0;
            if (waitpid(Copy, &Status, WNOHANG) == Copy)
                GaveWay += WIFEXITED(Status) && WEXITSTATUS(Status) == 10 ? 1 : 100;
            else
                Running.push_back(Copy);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Copies = Running;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(GaveWay, 1);
    EXPECT_EQ(Running.size(), 1u);
    if (Running.size() == 1) {
        EXPECT_EQ(waitpid(Running.front(), nullptr, WNOHANG), 0);
        // A copy that runs is found by a later start, which gives way.
        const pid_t Later =
            TestSupport::StartProcessRole("RacingInstance", {"TARNWICK_GUARD_TITLE=" + Title});
        EXPECT_EQ(ExitWithin(Later, 15), 10);
    }
    kill(Stopped, SIGCONT);
    EXPECT_EQ(ExitWithin(Stopped, 15), 10);
    for (const pid_t Copy : Copies) {
        kill(Copy, SIGKILL);
        waitpid(Copy, nullptr, 0);
    }
}

TEST(FirstInstance, AnEmptyTitleSearchesNothing)
{
    TGuardApplication App;
    App.SetTitle("");
    EXPECT_FALSE(StartWithGuard());
}

} // namespace
