// platform/rtl/process.cpp: SpawnProcess on posix_spawnp.
#include "platform/rtl/process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

// Owns the spawn attributes for the length of one start.
class TSpawnSetup {
public:
    TSpawnSetup()
    {
        posix_spawn_file_actions_init(&Actions);
        posix_spawnattr_init(&Attributes);
    }
    ~TSpawnSetup()
    {
        posix_spawn_file_actions_destroy(&Actions);
        posix_spawnattr_destroy(&Attributes);
    }
    TSpawnSetup(const TSpawnSetup&) = delete;
    TSpawnSetup& operator=(const TSpawnSetup&) = delete;

    // The first error of the setup calls; 0 when all went well.
    int Prepare(const TSpawnOptions& Options)
    {
        // Without an InputFd the child reads /dev/null rather than the caller's stdin. Without an
        // OutputFd or ErrorFd, the child inherits the caller's descriptor.
        int Error = Options.InputFd >= 0
                        ? posix_spawn_file_actions_adddup2(&Actions, Options.InputFd, STDIN_FILENO)
                        : posix_spawn_file_actions_addopen(&Actions, STDIN_FILENO, "/dev/null",
                                                           O_RDONLY, 0);
        // Each later setup call runs only while Error is still 0, so the first failing call's code
        // is what Prepare returns.
        if (Error == 0 && Options.OutputFd >= 0)
            Error = posix_spawn_file_actions_adddup2(&Actions, Options.OutputFd, STDOUT_FILENO);
        // ErrorsWithOutput sends stderr wherever stdout goes, so when there is no OutputFd, stderr
        // too is inherited.
        const int ErrorFd =
            Options.ErrorFd == TSpawnOptions::ErrorsWithOutput ? Options.OutputFd : Options.ErrorFd;
        if (Error == 0 && ErrorFd >= 0)
            Error = posix_spawn_file_actions_adddup2(&Actions, ErrorFd, STDERR_FILENO);
        if (Error == 0 && !Options.Directory.empty())
            Error = posix_spawn_file_actions_addchdir_np(&Actions, Options.Directory.c_str());
        // Signals as in a new process: what the caller blocks or ignores is its own business.
        sigset_t Signals;
        // An empty mask unblocks every signal in the child.
        sigemptyset(&Signals);
        if (Error == 0)
            Error = posix_spawnattr_setsigmask(&Attributes, &Signals);
        // A full set with POSIX_SPAWN_SETSIGDEF resets every signal to its default action,
        // including signals the caller ignores.
        sigfillset(&Signals);
        if (Error == 0)
            Error = posix_spawnattr_setsigdefault(&Attributes, &Signals);
        short Flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (Options.Group == sgNewSession) {
            Flags |= POSIX_SPAWN_SETSID;
        } else if (Options.Group == sgNewProcessGroup) {
            Flags |= POSIX_SPAWN_SETPGROUP;
            if (Error == 0)
                Error = posix_spawnattr_setpgroup(&Attributes, 0);
        }
        if (Error == 0)
            Error = posix_spawnattr_setflags(&Attributes, Flags);
        return Error;
    }

    posix_spawn_file_actions_t Actions;
    posix_spawnattr_t Attributes;
};

// The null-terminated array of Strings that exec takes.
std::vector<char*> Pointers(const std::vector<std::string>& Strings)
{
    // The pointers point into Strings, which must outlive the result.
    std::vector<char*> Result;
    for (const std::string& String : Strings)
        Result.push_back(const_cast<char*>(String.c_str()));
    Result.push_back(nullptr);
    return Result;
}

} // namespace

TSpawnResult SpawnProcess(const TSpawnOptions& Options)
{
    TSpawnResult Result;
    // An empty argument list or program name fails as a missing file, without starting anything.
    if (Options.Argv.empty() || Options.Argv[0].empty()) {
        Result.Error = ENOENT;
        return Result;
    }
    std::vector<char*> Argv = Pointers(Options.Argv);
    std::vector<char*> Environment = Pointers(Options.Environment);

    TSpawnSetup Setup;
    Result.Error = Setup.Prepare(Options);
    // posix_spawnp searches PATH for Argv[0]. An empty Environment passes the caller's environ
    // rather than an empty environment.
    if (Result.Error == 0)
        Result.Error =
            posix_spawnp(&Result.Pid, Argv[0], &Setup.Actions, &Setup.Attributes, Argv.data(),
                         Options.Environment.empty() ? environ : Environment.data());
    // Pid is zeroed on any failure, so callers can test it alone.
    if (Result.Error != 0)
        Result.Pid = 0;
    return Result;
}

bool RunProcessOutput(const std::vector<std::string>& Argv, std::string& Output, int TimeoutMs,
                      std::size_t MaxOutput)
{
    TSpawnOptions Options;
    Options.Argv = Argv;
    return RunProcessOutput(std::move(Options), Output, TimeoutMs, MaxOutput);
}

bool RunProcessOutput(TSpawnOptions Options, std::string& Output, int TimeoutMs,
                      std::size_t MaxOutput)
{
    Output.clear();
    int Pipe[2];
    // O_CLOEXEC keeps both pipe ends out of the child, apart from the copy that dup2 installs as
    // its stdout.
    if (::pipe2(Pipe, O_CLOEXEC) != 0)
        return false;
    const int Null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    Options.OutputFd = Pipe[1];
    Options.ErrorFd = Null;
    Options.Group = sgNewProcessGroup;
    const TSpawnResult Started = SpawnProcess(Options);
    ::close(Pipe[1]);
    if (Null >= 0)
        ::close(Null);
    // The write end is already closed in this process, so the read end sees end of file once the
    // child closes its copy.
    if (Started.Pid <= 0) {
        ::close(Pipe[0]);
        return false;
    }
    // TimeoutMs bounds the whole run, not each poll. Left is recomputed on every pass: with 1000
    // ms and a read after 300 ms, the next poll waits at most about 700 ms.
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    bool Ended = false;
    while (!Ended) {
        const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              Deadline - std::chrono::steady_clock::now())
                              .count();
        if (Left <= 0)
            break;
        pollfd Fd{Pipe[0], POLLIN, 0};
        const int Ready = ::poll(&Fd, 1, static_cast<int>(Left));
        // EINTR falls through to another poll; any other poll error ends the wait as a timeout.
        if (Ready < 0 && errno != EINTR)
            break;
        if (Ready <= 0)
            continue;
        char Buffer[4096];
        const ssize_t Got = ::read(Pipe[0], Buffer, sizeof Buffer);
        if (Got > 0) {
            // Read on past the limit, so that a chatty child is not blocked on a full pipe.
            const std::size_t Room = MaxOutput - Output.size();
            // Room never wraps below zero because appends are capped at it. Once Output reaches
            // MaxOutput, further reads are discarded.
            Output.append(Buffer, std::min(Room, static_cast<std::size_t>(Got)));
        } else if (Got == 0 || errno != EINTR) {
            Ended = true;
        }
    }
    ::close(Pipe[0]);
    // The child leads its own process group, so -Pid kills it and anything it started in that
    // group.
    if (!Ended)
        ::kill(-Started.Pid, SIGKILL);
    int Status = 0;
    // The child is always reaped, even after a kill, so no zombie is left; waitpid is retried on
    // EINTR.
    while (::waitpid(Started.Pid, &Status, 0) < 0 && errno == EINTR) {
    }
    // A timeout, a death by signal or a nonzero exit each return false with Output emptied.
    if (!(Ended && WIFEXITED(Status) && WEXITSTATUS(Status) == 0)) {
        Output.clear();
        return false;
    }
    return true;
}
