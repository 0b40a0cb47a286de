// tests/support/processwait.h: waiting for a process to end, with a deadline, whether or not it
// is a child of the caller: a pidfd becomes readable when the process ends.
#pragma once

#include <poll.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace TestSupport {

// A descriptor that becomes readable when Pid ends; -1 when there is no such process.
inline int OpenProcessHandle(pid_t Pid)
{
    return static_cast<int>(::syscall(SYS_pidfd_open, Pid, 0));
}

// Waits until the process behind Handle ends or Timeout passes; true when it ended.
inline bool WaitForProcessHandle(int Handle, std::chrono::milliseconds Timeout)
{
    const auto Deadline = std::chrono::steady_clock::now() + Timeout;
    for (;;) {
        const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(
            Deadline - std::chrono::steady_clock::now());
        pollfd P{Handle, POLLIN, 0};
        const int Ready = ::poll(&P, 1, Left.count() > 0 ? static_cast<int>(Left.count()) : 0);
        if (Ready > 0)
            return true;
        if (Ready == 0)
            return false;
        if (errno != EINTR)
            return false;
    }
}

// Waits until Pid ends or Timeout passes; true when it has ended (or never was). A child of the
// caller still has to be reaped.
inline bool WaitForProcessEnd(pid_t Pid, std::chrono::milliseconds Timeout)
{
    const int Handle = OpenProcessHandle(Pid);
    if (Handle < 0)
        return errno == ESRCH;
    const bool Ended = WaitForProcessHandle(Handle, Timeout);
    ::close(Handle);
    return Ended;
}

} // namespace TestSupport
