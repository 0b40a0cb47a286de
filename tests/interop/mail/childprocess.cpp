// tests/interop/mail/childprocess.cpp: running the peers of the interop tests and benchmarks.
#include "tests/interop/mail/childprocess.h"

#include "platform/rtl/process.h"
#include "tests/support/processwait.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace TestSupport {

namespace {

// A normal exit gives its code; a process ended by a signal gives -1.
int ExitCodeOf(int Status)
{
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// Port 0 leaves the choice of port to bind, as FreeLoopbackPort uses it.
sockaddr_in Loopback(int Port)
{
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Address.sin_port = htons(static_cast<uint16_t>(Port));
    return Address;
}

// A running process (not a zombie) in Leader's process group; 0 when none is left.
pid_t GroupMember(pid_t Leader)
{
    // Signal 0 sent to the negative id only tests whether any process of the group exists; when
    // none does, /proc is not scanned at all.
    if (::kill(-Leader, 0) != 0)
        return 0;
    std::error_code Error;
    // The error_code form does not throw: an unreadable /proc gives an empty loop, so 0.
    for (const auto& Entry : std::filesystem::directory_iterator("/proc", Error)) {
        const std::string Name = Entry.path().filename().string();
        if (Name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t Pid = static_cast<pid_t>(std::atol(Name.c_str()));
        // A process gone since the listing makes getpgid fail with -1, which never matches Leader.
        if (::getpgid(Pid) != Leader)
            continue;
        // "<pid> (<command>) <state> ...": the command may hold blanks and parentheses.
        const std::string Stat = ReadWholeFile("/proc/" + Name + "/stat");
        // The last ')' closes the command whatever it holds, and the state letter sits two
        // characters past it: in "42 (a (b)) S 1" the character two past the final ')' is 'S'.
        const std::size_t Close = Stat.rfind(')');
        if (Close != std::string::npos && Close + 2 < Stat.size() && Stat[Close + 2] != 'Z')
            return Pid;
    }
    return 0;
}

// A single connect attempt, with the socket closed straight away; refusal or any socket error
// gives false.
bool Accepts(int Port)
{
    const int Fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Fd < 0)
        return false;
    sockaddr_in Address = Loopback(Port);
    const bool Result = ::connect(Fd, reinterpret_cast<sockaddr*>(&Address), sizeof Address) == 0;
    ::close(Fd);
    return Result;
}

} // namespace

// Runs Argv to its end and returns its standard output, its error output and its exit code; pipe
// or spawn failures return the result unfilled, the latter with the reason in Errors.
TProgramResult RunProgram(const std::vector<std::string>& Argv)
{
    TProgramResult Result;
    int Out[2], Err[2];
    if (::pipe2(Out, O_CLOEXEC) != 0)
        return Result;
    if (::pipe2(Err, O_CLOEXEC) != 0) {
        ::close(Out[0]);
        ::close(Out[1]);
        return Result;
    }
    TSpawnOptions Options;
    Options.Argv = Argv;
    Options.OutputFd = Out[1];
    Options.ErrorFd = Err[1];
    // Waited for here, so it stays in the caller's group: an interrupted run ends it as well.
    Options.Group = sgCallerGroup;
    // The parent closes its write ends right after the spawn: while it held one, that pipe would
    // never reach end of file and the read loop would not end.
    const TSpawnResult Spawned = SpawnProcess(Options);
    ::close(Out[1]);
    ::close(Err[1]);
    if (Spawned.Error != 0) {
        ::close(Out[0]);
        ::close(Err[0]);
        Result.Errors = "cannot start " + Argv[0] + ": " + std::strerror(Spawned.Error);
        return Result;
    }
    const pid_t Pid = Spawned.Pid;

    // Both pipes are polled together, so a child filling one while the other is being read cannot
    // stall; Targets sends each pipe's bytes to its own string.
    pollfd Fds[2] = {{Out[0], POLLIN, 0}, {Err[0], POLLIN, 0}};
    std::string* Targets[2] = {&Result.Output, &Result.Errors};
    int Open = 2;
    while (Open > 0) {
        // Poll waits without a time-out; an interrupting signal retries, and any other poll error
        // stops the collecting.
        if (::poll(Fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int I = 0; I < 2; ++I) {
            // A closed stream is marked -1, which poll skips, and a stream with no events is left
            // for the next pass.
            if (Fds[I].fd < 0 || Fds[I].revents == 0)
                continue;
            char Buffer[65536];
            ssize_t Count = ::read(Fds[I].fd, Buffer, sizeof Buffer);
            if (Count > 0) {
                Targets[I]->append(Buffer, static_cast<std::size_t>(Count));
            } else if (Count == 0 || errno != EINTR) {
                ::close(Fds[I].fd);
                Fds[I].fd = -1;
                --Open;
            }
        }
    }
    // Only streams still open after a poll error reach this close.
    for (pollfd& Fd : Fds)
        if (Fd.fd >= 0)
            ::close(Fd.fd);
    int Status = 0;
    while (::waitpid(Pid, &Status, 0) < 0 && errno == EINTR) {
    }
    Result.ExitCode = ExitCodeOf(Status);
    return Result;
}

// The new process leads a group of its own, so its pid is also the group id that StopProcessGroup
// and GroupMember signal with its negative.
pid_t StartProcessGroup(const std::vector<std::string>& Argv, const std::string& LogFile)
{
    // Appending with O_CREAT keeps output from earlier starts in the same log.
    const int Log = ::open(LogFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (Log < 0)
        throw std::runtime_error("cannot open " + LogFile + ": " + std::strerror(errno));
    TSpawnOptions Options;
    Options.Argv = Argv;
    Options.OutputFd = Log;
    Options.Group = sgNewProcessGroup;
    const TSpawnResult Spawned = SpawnProcess(Options);
    ::close(Log);
    if (Spawned.Error != 0)
        throw std::runtime_error("cannot start " + Argv[0] + ": " + std::strerror(Spawned.Error));
    return Spawned.Pid;
}

// Ends the whole group: SIGTERM, up to 5 s for the leader, SIGKILL if it stays, then reaping; a
// pid of 0 or less does nothing, so a server that never started can call it.
void StopProcessGroup(pid_t Leader)
{
    if (Leader <= 0)
        return;
    ::kill(-Leader, SIGTERM);
    if (!WaitForProcessEnd(Leader, std::chrono::seconds(5)))
        ::kill(-Leader, SIGKILL);
    int Status = 0;
    while (::waitpid(Leader, &Status, 0) < 0 && errno == EINTR) {
    }
    // Members the leader left behind: no children of ours, so only wait for their ends, and
    // kill those still there after a second.
    const auto Forced = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // Members left behind get at most 5 s in all: 1 s to end after the SIGTERM, then up to 4 s
    // after a SIGKILL to the group.
    const auto Deadline = Forced + std::chrono::seconds(4);
    bool Killed = false;
    for (pid_t Member; (Member = GroupMember(Leader)) != 0;) {
        const auto Now = std::chrono::steady_clock::now();
        if (Now >= Deadline)
            break;
        if (!Killed && Now >= Forced) {
            ::kill(-Leader, SIGKILL);
            Killed = true;
        }
        // Each wait lasts until the next point of change, Forced before the kill and Deadline
        // after; at 300 ms before Forced it waits at most 300 ms, then takes the next member.
        WaitForProcessEnd(Member, std::chrono::duration_cast<std::chrono::milliseconds>(
                                      (Killed ? Deadline : Forced) - Now));
    }
}

// Polls the port until it accepts, for at most 60 s; Pid is set to 0 once the program is reaped
// here, so the caller's later stop does not signal a group already gone.
void WaitUntilAccepting(pid_t& Pid, int Port, const std::string& Name,
                        const std::function<std::string()>& Details)
{
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // When no handle can be opened, every pass counts as ended and goes on to the waitpid check,
    // without the 20 ms pause.
    const int Handle = OpenProcessHandle(Pid);
    // Nothing tells when another process starts listening: the attempts are paced by a wait for
    // the program's end, which would end the wait at once.
    while (!Accepts(Port)) {
        const bool Ended =
            Handle < 0 || WaitForProcessHandle(Handle, std::chrono::milliseconds(20));
        int Status = 0;
        // WNOHANG reaps only a program that has truly ended; the handle alone never raises the
        // error.
        if (Ended && ::waitpid(Pid, &Status, WNOHANG) == Pid) {
            if (Handle >= 0)
                ::close(Handle);
            Pid = 0;
            throw std::runtime_error(Name + " ended at start-up:\n" + Details());
        }
        if (std::chrono::steady_clock::now() > Deadline) {
            if (Handle >= 0)
                ::close(Handle);
            throw std::runtime_error(Name + " does not accept connections:\n" + Details());
        }
    }
    if (Handle >= 0)
        ::close(Handle);
}

// The port is free when the socket closes, but another process can take it before the caller binds
// it, so callers must cope with a server that fails at start-up.
int FreeLoopbackPort()
{
    const int Fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Fd < 0)
        throw std::runtime_error("socket: " + std::string(std::strerror(errno)));
    sockaddr_in Address = Loopback(0);
    socklen_t Length = sizeof Address;
    int Port = 0;
    if (::bind(Fd, reinterpret_cast<sockaddr*>(&Address), sizeof Address) == 0 &&
        ::getsockname(Fd, reinterpret_cast<sockaddr*>(&Address), &Length) == 0)
        Port = ntohs(Address.sin_port);
    ::close(Fd);
    if (Port == 0)
        throw std::runtime_error("no free loopback port");
    return Port;
}

// A missing or unreadable file gives an empty string, not an error, which suits logs not yet
// written.
std::string ReadWholeFile(const std::string& FileName)
{
    std::ifstream In(FileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

void WriteWholeFile(const std::string& FileName, const std::string& Contents)
{
    std::ofstream Out(FileName, std::ios::binary | std::ios::trunc);
    Out << Contents;
    // A file that could not be opened leaves the stream failed, so it too ends in the error here.
    if (!Out.flush())
        throw std::runtime_error("cannot write " + FileName);
}

} // namespace TestSupport
