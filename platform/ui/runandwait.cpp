/*
 * Runs a program to its end while the message loop keeps turning. TChildRun spawns the child with
 * standard output on /dev/null and standard error on a pipe, then registers the pipe's read end
 * and a pidfd with the loop. Wait pumps until both registrations have ended, then reaps the child.
 * The destructor unregisters both, closes the descriptors and reaps a child still unreaped, so the
 * lambdas capturing this are removed with the object.
 */
#include "platform/ui/runandwait.h"

#include "platform/loop/wait.h"
#include "platform/rtl/process.h"
#include "platform/ui/shellopen.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

// One child: its error pipe and its pid descriptor watched by the message loop.
class TChildRun {
public:
    explicit TChildRun(const TLaunch& Launch)
    {
        int Pipe[2];
        if (::pipe2(Pipe, O_CLOEXEC) != 0) {
            FResult.Error = errno;
            return;
        }
        FErrors = Pipe[0];
        const int Null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        TSpawnOptions Options;
        Options.Argv = Launch.Argv;
        Options.Directory = Launch.Directory;
        Options.OutputFd = Null;
        Options.ErrorFd = Pipe[1];
        Options.Group = sgNewProcessGroup;
        // The parent's write end is closed right after the spawn, or the read end would never
        // report end-of-file and the error registration would never end.
        const TSpawnResult Started = SpawnProcess(Options);
        ::close(Pipe[1]);
        if (Null >= 0)
            ::close(Null);
        if (Started.Pid <= 0) {
            FResult.Error = Started.Error;
            return;
        }
        FResult.Started = true;
        FPid = Started.Pid;
        // A failed pidfd_open leaves FPidFd at -1 and FPidId at 0, so Wait then ends on the error
        // pipe alone.
        FPidFd = static_cast<int>(::syscall(SYS_pidfd_open, FPid, 0));
        FErrorsId = RegisterDescriptor(FErrors, POLLIN, [this](int, short) { ReadErrors(); });
        if (FPidFd >= 0)
            FPidId = RegisterDescriptor(FPidFd, POLLIN, [this](int, short) {
                UnregisterDescriptor(FPidId);
                FPidId = 0;
            });
    }

    ~TChildRun()
    {
        if (FErrorsId)
            UnregisterDescriptor(FErrorsId);
        if (FPidId)
            UnregisterDescriptor(FPidId);
        if (FErrors >= 0)
            ::close(FErrors);
        if (FPidFd >= 0)
            ::close(FPidFd);
        if (FPid > 0 && !FReaped)
            Reap();
    }
    TChildRun(const TChildRun&) = delete;
    TChildRun& operator=(const TChildRun&) = delete;

    TRunResult Wait()
    {
        if (!FResult.Started)
            return FResult;
        const TPumpResult Pumped = WaitUntil([this] { return FErrorsId == 0 && FPidId == 0; });
        // When the pump stops for a quit, the pipe is drained here by direct reads until it ends.
        if (Pumped == prQuit)
            while (FErrorsId)
                ReadErrors();
        Reap();
        return FResult;
    }

private:
    void ReadErrors()
    {
        char Buffer[4096];
        const ssize_t Got = ::read(FErrors, Buffer, sizeof Buffer);
        // Got == 0 is end-of-file and a negative Got other than EINTR is an error; both end the
        // registration, while EINTR leaves it for the next readiness.
        if (Got > 0) {
            // Past 64 KiB the output is still read but dropped, so the child is not left blocked
            // on a full pipe.
            if (FResult.Errors.size() < 64 * 1024)
                FResult.Errors.append(Buffer, static_cast<std::size_t>(Got));
        } else if (Got == 0 || errno != EINTR) {
            UnregisterDescriptor(FErrorsId);
            FErrorsId = 0;
        }
    }

    void Reap()
    {
        while (::waitpid(FPid, &FResult.Status, 0) < 0 && errno == EINTR) {
        }
        FReaped = true;
    }

    TRunResult FResult;
    pid_t FPid = 0;
    int FErrors = -1;
    int FPidFd = -1;
    int FErrorsId = 0;
    int FPidId = 0;
    bool FReaped = false;
};

} // namespace

int TRunResult::ExitCode() const
{
    if (!Started)
        return -1;
    // A child killed by signal 9 reports 137.
    if (WIFSIGNALED(Status))
        return 128 + WTERMSIG(Status);
    return WEXITSTATUS(Status);
}

TRunResult RunProgramAndWait(const TLaunch& Launch)
{
    if (Launch.Argv.empty() || Launch.Argv[0].empty()) {
        TRunResult Result;
        Result.Error = ENOENT;
        return Result;
    }
    TChildRun Run(Launch);
    return Run.Wait();
}
