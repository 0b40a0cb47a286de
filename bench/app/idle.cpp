// The program left alone under X: started as a user starts it, on an X server of its own
// (Xvfb), with fresh program, settings, runtime and home folders (so no check is due: automatic
// checking is off, no mailbox is set up). Once the splash has gone and the program has settled,
// its wake-ups are counted over a window (a minute by default): the context switches of all its
// threads (/proc/<pid>/task/*/status, voluntary and not), with the CPU time they ran
// (/proc/<pid>/task/*/schedstat). Nothing is due in that minute, so the goal is no wake-up at all.
//
// Settled: one whole second without a wake-up, or ten seconds after the splash went, whichever
// comes first (a program that never sleeps is measured all the same).
//
// --automatic 1 starts the program in automatic mode instead (the settings say so before it
// starts): its minute tick is due then, and the row shows how many wake-ups the minute costs;
// it prints no goal row.
//
//   bench_idle [--seconds N (window, default 60)] [--cpu N] [--automatic 1]
//              [--rounds N (ignored)]
#include "app/settingstable.h"
#include "bench/rounds.h"
#include "platform/rtl/process.h"
#include "platform/rtl/registry.h"
#include "tests/support/processwait.h"
#include "tests/support/xvfb.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using TClock = std::chrono::steady_clock;

// The run's folders, removed at its end whatever happens.
struct TFolders {
    std::string Root;
    TFolders()
    {
        char Pattern[] = "/tmp/tarnwick-idle-XXXXXX";
        if (::mkdtemp(Pattern) == nullptr)
            throw std::runtime_error("cannot make a folder for the run");
        Root = Pattern;
        for (const char* Sub : {"/home", "/registry", "/runtime", "/user"})
            std::filesystem::create_directory(Root + Sub);
        // The program keeps its runtime folder to its user alone.
        std::filesystem::permissions(Root + "/runtime", std::filesystem::perms::owner_all);
    }
    ~TFolders()
    {
        std::error_code Ignored;
        std::filesystem::remove_all(Root, Ignored);
    }
    TFolders(const TFolders&) = delete;
    TFolders& operator=(const TFolders&) = delete;
};

// A child this bench started, ended (SIGTERM, then SIGKILL after two seconds) and reaped at the
// end of the run.
struct TChild {
    pid_t Pid = 0;
    TChild() = default;
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;
    ~TChild() { Stop(); }
    void Stop()
    {
        if (Pid <= 0)
            return;
        ::kill(Pid, SIGTERM);
        if (!TestSupport::WaitForProcessEnd(Pid, std::chrono::seconds(2)))
            ::kill(Pid, SIGKILL);
        int Status = 0;
        ::waitpid(Pid, &Status, 0);
        Pid = 0;
    }
    // Reaps the child when it has ended, so that Stop never signals a reused process id.
    bool Running()
    {
        if (Pid <= 0)
            return false;
        if (::waitpid(Pid, nullptr, WNOHANG) == 0)
            return true;
        Pid = 0;
        return false;
    }
};

// The shown windows of a class on Display.
bool Shown(const std::string& Display, const std::string& Class)
{
    TSpawnOptions Options;
    Options.Argv = {"xdotool", "search", "--onlyvisible", "--class", Class};
    Options.Environment = {"DISPLAY=" + Display, "PATH=" + std::string(std::getenv("PATH"))};
    std::string Output;
    RunProcessOutput(Options, Output, 5000);
    return Output.find_first_of("0123456789") != std::string::npos;
}

// The server on Display takes a client: Xvfb names its display before every listener is up.
bool Answers(const std::string& Display)
{
    TSpawnOptions Options;
    Options.Argv = {"xdotool", "getdisplaygeometry"};
    Options.Environment = {"DISPLAY=" + Display, "PATH=" + std::string(std::getenv("PATH"))};
    std::string Output;
    RunProcessOutput(Options, Output, 5000);
    return Output.find_first_of("0123456789") != std::string::npos;
}

template <typename TDone>
bool WaitFor(TDone Done, std::chrono::seconds Limit)
{
    const auto Until = TClock::now() + Limit;
    while (!Done()) {
        if (TClock::now() > Until)
            return false;
        ::poll(nullptr, 0, 50);
    }
    return true;
}

// The context switches and the run time (ns) of all the threads of Pid so far.
struct TActivity {
    long long Switches = 0;
    long long RunNs = 0;
    int Threads = 0;
};

TActivity ActivityOf(pid_t Pid)
{
    TActivity A;
    const std::string Tasks = "/proc/" + std::to_string(Pid) + "/task";
    DIR* Dir = ::opendir(Tasks.c_str());
    if (Dir == nullptr)
        throw std::runtime_error("the program has ended");
    while (const dirent* Entry = ::readdir(Dir)) {
        if (Entry->d_name[0] == '.')
            continue;
        const std::string Task = Tasks + "/" + Entry->d_name;
        std::ifstream Status(Task + "/status");
        for (std::string Line; std::getline(Status, Line);)
            if (Line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                Line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                A.Switches += std::atoll(Line.c_str() + Line.find(':') + 1);
        std::ifstream Sched(Task + "/schedstat");
        long long Ns = 0;
        if (Sched >> Ns)
            A.RunNs += Ns;
        ++A.Threads;
    }
    ::closedir(Dir);
    return A;
}

// This process's environment for the program: the display and the run's folders, no back end
// chosen (the program picks X), no configuration folder of the user's.
std::vector<std::string> ProgramEnvironment(const std::string& Display, const TFolders& Folders)
{
    std::vector<std::string> Env;
    for (char** E = environ; *E != nullptr; ++E) {
        const std::string Entry = *E;
        bool Ours = false;
        for (const char* Name :
             {"DISPLAY=", "TARNWICK_", "HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME="})
            Ours = Ours || Entry.rfind(Name, 0) == 0;
        if (!Ours)
            Env.push_back(Entry);
    }
    Env.push_back("DISPLAY=" + Display);
    Env.push_back("TARNWICK_HOME=" + Folders.Root + "/home/");
    Env.push_back("TARNWICK_REGISTRY=" + Folders.Root + "/registry/");
    Env.push_back("TARNWICK_RUNTIME_DIR=" + Folders.Root + "/runtime/");
    Env.push_back("HOME=" + Folders.Root + "/user/");
    return Env;
}

int Run(int argc, char** argv)
{
    // --rounds, which scripts/bench gives every bench, means nothing here: there is one window.
    int Seconds = 60, Cpu = -1, Rounds = 0, Automatic = 0;
    ReadOptions(argc, argv,
                {{"--seconds", &Seconds, 1},
                 {"--cpu", &Cpu, 0},
                 {"--automatic", &Automatic, 0},
                 {"--rounds", &Rounds, 0}},
                "usage: bench_idle [--seconds N] [--cpu N] [--automatic 1]");
    // One core for the program and its server, as a loaded desktop would give them.
    const int Core = PinToOneCore(Cpu, TCorePick::Last);
    const TFolders Folders;
    if (Automatic != 0) {
        ::setenv("TARNWICK_REGISTRY", (Folders.Root + "/registry/").c_str(), 1);
        TRegIniFile(ProductKey).WriteBool("General", "Automatic", true);
    }
    TestSupport::TXvfb Server = TestSupport::StartXvfb();
    struct TStopServer {
        TestSupport::TXvfb& Server;
        ~TStopServer() { TestSupport::StopXvfb(Server); }
    } StopServer{Server};
    TChild Program; // ended before the server
    if (Server.Display.empty())
        throw std::runtime_error("Xvfb did not start (is it installed?)");
    const std::string Display = Server.Display;
    if (!WaitFor([&] { return Answers(Display); }, std::chrono::seconds(10)))
        throw std::runtime_error("the X server on " + Display + " takes no client");
    TSpawnOptions Options;
    Options.Argv = {TARNWICK_PROGRAM};
    Options.Environment = ProgramEnvironment(Display, Folders);
    Options.Group = sgCallerGroup;
    const TSpawnResult Spawned = SpawnProcess(Options);
    if (Spawned.Error != 0)
        throw std::runtime_error(std::string("cannot start ") + TARNWICK_PROGRAM);
    Program.Pid = Spawned.Pid;
    if (!WaitFor([&] { return Shown(Display, "TfrmMain") || !Program.Running(); },
                 std::chrono::seconds(30)) ||
        !Program.Running())
        throw std::runtime_error("the main window did not show");
    if (!WaitFor([&] { return !Shown(Display, "TfrmSplash"); }, std::chrono::seconds(30)))
        throw std::runtime_error("the splash did not go");
    // Settled: a second without a wake-up, at most ten seconds.
    const auto SettleUntil = TClock::now() + std::chrono::seconds(10);
    TActivity Before = ActivityOf(Program.Pid);
    auto Quiet = TClock::now();
    while (TClock::now() < SettleUntil && TClock::now() - Quiet < std::chrono::seconds(1)) {
        ::poll(nullptr, 0, 100);
        const TActivity Now = ActivityOf(Program.Pid);
        if (Now.Switches != Before.Switches)
            Quiet = TClock::now();
        Before = Now;
    }

    // The window: looked at once a second, so that a burst shows when it came.
    std::vector<long long> PerSecond;
    const TActivity Start = ActivityOf(Program.Pid);
    const auto Began = TClock::now();
    TActivity Last = Start;
    for (int S = 1; S <= Seconds; ++S) {
        std::this_thread::sleep_until(Began + std::chrono::seconds(S));
        const TActivity Now = ActivityOf(Program.Pid);
        PerSecond.push_back(Now.Switches - Last.Switches);
        Last = Now;
    }
    const double Spent = std::chrono::duration<double>(TClock::now() - Began).count();
    const long long WakeUps = Last.Switches - Start.Switches;
    const double CpuMs = static_cast<double>(Last.RunNs - Start.RunNs) / 1e6;
    if (!Program.Running())
        throw std::runtime_error("the program ended during the window");

    std::printf("program %s on %s, core %d, %d threads, %s mode; window %.1f s\n", TARNWICK_PROGRAM,
                Display.c_str(), Core, Last.Threads, Automatic != 0 ? "automatic" : "manual",
                Spent);
    std::printf("wake-ups by second:");
    for (const long long N : PerSecond)
        std::printf(" %lld", N);
    std::printf("\n");
    std::printf("%-44s %8lld  (%.2f a second)\n", "wake-ups in the window", WakeUps,
                static_cast<double>(WakeUps) / Spent);
    std::printf("%-44s %8.2f ms  (%.3f ms a second)\n", "CPU time in the window", CpuMs,
                CpuMs / Spent);
    // Met only at none: the wake-ups of the window, reckoned to a minute.
    if (Automatic != 0)
        return 0;
    PrintGoalRow("program idle under X, wake-ups a minute",
                 {static_cast<double>(WakeUps) * 60.0 / Spent}, 0.0);
    return WakeUps == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return RunReporting("bench_idle", Run, argc, argv);
}
