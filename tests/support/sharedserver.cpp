// tests/support/sharedserver.cpp: the start, keep and stop roles of a CTest fixture's server.
#include "tests/support/sharedserver.h"

#include "platform/rtl/process.h"
#include "tests/support/processrole.h"
#include "tests/support/processwait.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace TestSupport {

namespace {

// The process whose end ends the server: the CTest run that started the setup test.
const char* const RunVariable = "TARNWICK_SHARED_SERVER_RUN";

// What the keeper writes to "<folder>/keeper", for the roles that come after it.
struct TKeeperRecord {
    pid_t Keeper = 0;
    pid_t Run = 0;
    pid_t Group = 0;
    std::string Folder;
};

std::string FixtureFolder(const std::string& Name)
{
    const char* Folder = std::getenv(SharedServerVariable(Name).c_str());
    if (Folder == nullptr || *Folder == '\0')
        throw std::runtime_error(SharedServerVariable(Name) + " names no folder");
    return Folder;
}

std::string ReadText(const std::string& FileName)
{
    std::ifstream In(FileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

// Written whole under another name and renamed into place, so that no reader sees half of it.
void WriteText(const std::string& FileName, const std::string& Text)
{
    const std::string Temporary = FileName + ".new";
    {
        std::ofstream Out(Temporary, std::ios::binary | std::ios::trunc);
        Out << Text;
        if (!Out.flush())
            throw std::runtime_error("cannot write " + Temporary);
    }
    std::filesystem::rename(Temporary, FileName);
}

TKeeperRecord ReadRecord(const std::string& Folder)
{
    TKeeperRecord Record;
    std::istringstream Lines(ReadText(Folder + "/keeper"));
    for (std::string Line; std::getline(Lines, Line);) {
        const std::size_t Equals = Line.find('=');
        if (Equals == std::string::npos)
            continue;
        const std::string Key = Line.substr(0, Equals), Value = Line.substr(Equals + 1);
        if (Key == "folder")
            Record.Folder = Value;
        else if (Key == "keeper" || Key == "run" || Key == "group")
            (Key == "keeper" ? Record.Keeper
             : Key == "run"  ? Record.Run
                             : Record.Group) = static_cast<pid_t>(std::atol(Value.c_str()));
    }
    return Record;
}

void WriteRecord(const std::string& Folder, const TKeeperRecord& Record)
{
    WriteText(Folder + "/keeper",
              "keeper=" + std::to_string(Record.Keeper) + "\nrun=" + std::to_string(Record.Run) +
                  "\ngroup=" + std::to_string(Record.Group) + "\nfolder=" + Record.Folder + "\n");
}

bool Alive(pid_t Pid)
{
    return Pid > 0 && (::kill(Pid, 0) == 0 || errno == EPERM);
}

// /proc/<Pid>/<What> (cmdline, environ) with its NULs as line ends; "" for a zombie.
std::string ProcessText(pid_t Pid, const char* What)
{
    std::string Text = ReadText("/proc/" + std::to_string(Pid) + "/" + What);
    for (char& C : Text)
        if (C == '\0')
            C = '\n';
    return "\n" + Text;
}

// Pid is the keeper of Name for Folder, not a process that took its number since.
bool IsKeeper(pid_t Pid, const std::string& Name, const std::string& Folder)
{
    return Alive(Pid) &&
           ProcessText(Pid, "cmdline").find("\n--process-role=" + Name + ".keep\n") !=
               std::string::npos &&
           ProcessText(Pid, "environ")
                   .find("\n" + SharedServerVariable(Name) + "=" + Folder + "\n") !=
               std::string::npos;
}

// Asks the keeper to stop its server, then forces it; returns once it has ended.
void EndKeeper(pid_t Keeper)
{
    ::kill(Keeper, SIGTERM);
    if (!WaitForProcessEnd(Keeper, std::chrono::seconds(30))) {
        ::kill(Keeper, SIGKILL);
        WaitForProcessEnd(Keeper, std::chrono::seconds(10));
    }
}

// What a keeper that could not clean up (killed) left: its server's process group and files.
// The group is ended when its leader is gone or still runs from that folder, never when its
// number belongs to another program by now.
void RemoveLeftovers(const TKeeperRecord& Record)
{
    if (Record.Group > 0 && ::kill(-Record.Group, 0) == 0 && !Record.Folder.empty() &&
        (!Alive(Record.Group) ||
         ProcessText(Record.Group, "cmdline").find(Record.Folder) != std::string::npos)) {
        ::kill(-Record.Group, SIGKILL);
        WaitForProcessEnd(Record.Group, std::chrono::seconds(10));
    }
    std::error_code Ignored;
    if (!Record.Folder.empty())
        std::filesystem::remove_all(Record.Folder, Ignored);
}

// Start and stop of one folder never overlap (a repeated setup test, two runs at once).
class TFolderLock {
public:
    // The lock file sits beside the folder, which comes and goes.
    explicit TFolderLock(std::string Folder)
    {
        while (Folder.size() > 1 && Folder.back() == '/')
            Folder.pop_back();
        std::filesystem::create_directories(std::filesystem::path(Folder).parent_path());
        FFd = ::open((Folder + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (FFd < 0)
            throw std::runtime_error("cannot open " + Folder + ".lock: " + std::strerror(errno));
        while (::flock(FFd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~TFolderLock() { ::close(FFd); }
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

private:
    int FFd = -1;
};

// Reads what the keeper writes to Fd until it closes it (ready or failed) or Timeout passes.
std::string ReadUntilClosed(int Fd, std::chrono::seconds Timeout)
{
    const auto Deadline = std::chrono::steady_clock::now() + Timeout;
    std::string Text;
    for (;;) {
        const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(
            Deadline - std::chrono::steady_clock::now());
        if (Left.count() <= 0)
            return Text + "\n(no answer from the keeper in " + std::to_string(Timeout.count()) +
                   " s)";
        pollfd P{Fd, POLLIN, 0};
        const int Ready = ::poll(&P, 1, static_cast<int>(Left.count()));
        if (Ready < 0 && errno == EINTR)
            continue;
        if (Ready <= 0)
            continue;
        char Buffer[4096];
        const ssize_t Got = ::read(Fd, Buffer, sizeof Buffer);
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got <= 0)
            return Text;
        Text.append(Buffer, static_cast<std::size_t>(Got));
    }
}

int StartRole(const std::string& Name)
{
    const std::string Folder = FixtureFolder(Name);
    const TFolderLock Lock(Folder);
    const pid_t Run = ::getppid();
    const TKeeperRecord Old = ReadRecord(Folder);
    if (IsKeeper(Old.Keeper, Name, Folder)) {
        // A repeated setup test of the same run: the server is up already.
        if (Old.Run == Run && Old.Group > 0 && ::kill(-Old.Group, 0) == 0) {
            std::printf("%s: running (keeper %d)\n", Name.c_str(), static_cast<int>(Old.Keeper));
            return 0;
        }
        if (Old.Run != Run && Alive(Old.Run)) {
            std::fprintf(stderr, "%s: the run of process %d uses %s\n", Name.c_str(),
                         static_cast<int>(Old.Run), Folder.c_str());
            return 1;
        }
        EndKeeper(Old.Keeper);
    }
    RemoveLeftovers(Old);
    std::error_code Ignored;
    std::filesystem::remove_all(Folder, Ignored);
    std::filesystem::create_directories(Folder);

    int Pipe[2];
    if (::pipe2(Pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
    TSpawnOptions Options;
    Options.Argv = {"/proc/self/exe", "--process-role=" + Name + ".keep"};
    for (char** E = environ; *E != nullptr; ++E)
        Options.Environment.emplace_back(*E);
    Options.Environment.push_back(std::string(RunVariable) + "=" + std::to_string(Run));
    Options.OutputFd = Pipe[1];
    // Out of CTest's process group and session: only the keeper decides when it ends.
    Options.Group = sgNewSession;
    const TSpawnResult Spawned = SpawnProcess(Options);
    ::close(Pipe[1]);
    if (Spawned.Error != 0) {
        ::close(Pipe[0]);
        throw std::runtime_error("cannot start the keeper: " +
                                 std::string(std::strerror(Spawned.Error)));
    }
    const std::string Said = ReadUntilClosed(Pipe[0], std::chrono::seconds(120));
    ::close(Pipe[0]);
    std::fputs(Said.c_str(), stdout);
    if (Said.size() >= 6 && Said.compare(Said.size() - 6, 6, "ready\n") == 0)
        return 0;
    if (Alive(Spawned.Pid))
        EndKeeper(Spawned.Pid);
    std::fprintf(stderr, "%s did not start\n", Name.c_str());
    return 1;
}

int KeepRole(const std::string& Name, const TSharedServerStart& Start)
{
    const std::string Folder = FixtureFolder(Name);
    // Stop requests arrive as signals, read in the same wait as the run's end.
    sigset_t Requests;
    sigemptyset(&Requests);
    for (int Signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&Requests, Signal);
    ::sigprocmask(SIG_BLOCK, &Requests, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    const int Signals = ::signalfd(-1, &Requests, SFD_CLOEXEC);
    const char* RunText = std::getenv(RunVariable);
    const pid_t RunPid = RunText != nullptr ? static_cast<pid_t>(std::atol(RunText)) : 0;
    const int Run = RunPid > 0 ? OpenProcessHandle(RunPid) : -1;
    if (Signals < 0 || Run < 0) {
        std::printf("%s: the run that asked for it has ended\n", Name.c_str());
        return 1;
    }
    TKeeperRecord Record{::getpid(), RunPid, 0, ""};
    WriteRecord(Folder, Record);
    std::unique_ptr<TSharedServer> Server;
    try {
        Server = Start();
    } catch (const std::exception& E) {
        std::printf("%s: %s\n", Name.c_str(), E.what());
        return 1;
    }
    Record.Group = Server->ProcessGroup();
    Record.Folder = Server->Folder();
    WriteRecord(Folder, Record);
    WriteText(Folder + "/server", Server->Description());
    std::printf("%s: keeper %d, server group %d in %s\nready\n", Name.c_str(),
                static_cast<int>(Record.Keeper), static_cast<int>(Record.Group),
                Record.Folder.c_str());
    std::fflush(stdout);
    // From here the start role's pipe is no longer held, which ends its wait.
    const int Log =
        ::open((Folder + "/keeper.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    ::dup2(Log, STDOUT_FILENO);
    ::dup2(Log, STDERR_FILENO);
    ::close(Log);

    pollfd Waits[2] = {{Run, POLLIN, 0}, {Signals, POLLIN, 0}};
    while (::poll(Waits, 2, -1) < 0 && errno == EINTR) {
    }
    Server.reset();
    std::error_code Ignored;
    std::filesystem::remove_all(Folder, Ignored);
    return 0;
}

int StopRole(const std::string& Name)
{
    const std::string Folder = FixtureFolder(Name);
    const TFolderLock Lock(Folder);
    const TKeeperRecord Record = ReadRecord(Folder);
    if (IsKeeper(Record.Keeper, Name, Folder)) {
        if (Record.Run != ::getppid() && Alive(Record.Run)) {
            std::printf("%s: left to the run of process %d\n", Name.c_str(),
                        static_cast<int>(Record.Run));
            return 0;
        }
        EndKeeper(Record.Keeper);
    }
    RemoveLeftovers(Record);
    std::error_code Ignored;
    std::filesystem::remove_all(Folder, Ignored);
    return 0;
}

} // namespace

bool RegisterSharedServer(const std::string& Name, TSharedServerStart Start)
{
    RegisterProcessRole(Name + ".start", [Name] { return StartRole(Name); });
    RegisterProcessRole(Name + ".keep", [Name, Start] { return KeepRole(Name, Start); });
    return RegisterProcessRole(Name + ".stop", [Name] { return StopRole(Name); });
}

} // namespace TestSupport
