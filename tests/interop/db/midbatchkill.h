// tests/interop/db/midbatchkill.h: a writer child killed while it is inside a batch of posts.
// The child (a process role) writes the file named by TARNWICK_DB_FILE and writes "mid-batch\n"
// to the descriptor TARNWICK_DB_REPORT names once it is inside a batch; it is killed when it
// says so, never after a fixed sleep.
#pragma once

#include "tests/support/processrole.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

namespace DBInterop {

struct TMidBatchKill {
    bool Started = false;
    std::string Reported; // what the child wrote before it was killed
    int Status = 0;       // its wait status
};

// Starts Role on FileName, waits up to 30 s for its report, kills it and reaps it.
inline TMidBatchKill KillWriterMidBatch(const std::string& Role, const std::string& FileName)
{
    TMidBatchKill Result;
    int Report[2];
    if (pipe(Report) != 0)
        return Result;
    const pid_t Child = TestSupport::StartProcessRole(
        Role, {"TARNWICK_DB_FILE=" + FileName, "TARNWICK_DB_REPORT=" + std::to_string(Report[1])});
    close(Report[1]);
    if (Child <= 0) {
        close(Report[0]);
        return Result;
    }
    Result.Started = true;
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Result.Reported.find("mid-batch\n") == std::string::npos &&
           std::chrono::steady_clock::now() < Deadline) {
        pollfd P{Report[0], POLLIN, 0};
        if (poll(&P, 1, 1000) <= 0)
            continue;
        char Buffer[64];
        const ssize_t Read = read(Report[0], Buffer, sizeof Buffer);
        if (Read <= 0)
            break; // the writer ended without reporting
        Result.Reported.append(Buffer, static_cast<std::size_t>(Read));
    }
    kill(Child, SIGKILL);
    while (waitpid(Child, &Result.Status, 0) < 0 && errno == EINTR) {
    }
    close(Report[0]);
    return Result;
}

} // namespace DBInterop
