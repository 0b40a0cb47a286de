// tests/interop/db/sqliteshell.h: the SQLite shell on a test's file, run to its end with one
// statement text, or kept running with a transaction open.
#pragma once

#include "platform/rtl/process.h"
#include "tests/support/processwait.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace DBInterop {

// What the shell prints for SQL on FileName ("|" between columns); fails the test when it
// cannot run or reports an error.
inline std::string Shell(const std::string& FileName, const std::string& SQL)
{
    std::string Output;
    EXPECT_TRUE(RunProcessOutput({"sqlite3", "-batch", "-bail", FileName, SQL}, Output, 20000))
        << "sqlite3 failed on: " << SQL;
    return Output;
}

// A shell reading statements from a pipe, so that a test can leave a transaction open in it.
class TShellSession {
public:
    explicit TShellSession(const std::string& FileName)
    {
        int In[2], Out[2];
        // Only the shell may hold the pipes: it sees the end of its input when the test closes it.
        EXPECT_EQ(pipe2(In, O_CLOEXEC), 0);
        EXPECT_EQ(pipe2(Out, O_CLOEXEC), 0);
        TSpawnResult Started = SpawnProcess(
            {.Argv = {"sqlite3", "-batch", FileName}, .InputFd = In[0], .OutputFd = Out[1]});
        close(In[0]);
        close(Out[1]);
        FInput = In[1];
        FOutput = Out[0];
        FPid = Started.Pid;
        EXPECT_EQ(Started.Error, 0);
    }
    ~TShellSession()
    {
        if (FInput >= 0)
            close(FInput);
        close(FOutput);
        if (FPid > 0) {
            int Handle = TestSupport::OpenProcessHandle(FPid);
            if (Handle < 0 || !TestSupport::WaitForProcessHandle(Handle, std::chrono::seconds(20)))
                kill(FPid, SIGKILL);
            if (Handle >= 0)
                close(Handle);
            waitpid(FPid, nullptr, 0);
        }
    }
    TShellSession(const TShellSession&) = delete;
    TShellSession& operator=(const TShellSession&) = delete;

    // Sends the statements, then waits (with a deadline) until the shell has run them: it
    // prints a marker after them.
    void Run(const std::string& Statements)
    {
        std::string Text = Statements + "\nSELECT 'done-" + std::to_string(++FMarks) + "';\n";
        ASSERT_EQ(write(FInput, Text.data(), Text.size()), static_cast<ssize_t>(Text.size()));
        const std::string Marker = "done-" + std::to_string(FMarks) + "\n";
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (FSeen.find(Marker) == std::string::npos) {
            auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(
                Deadline - std::chrono::steady_clock::now());
            ASSERT_GT(Left.count(), 0) << "the shell did not finish: " << Statements;
            pollfd P{FOutput, POLLIN, 0};
            if (poll(&P, 1, static_cast<int>(Left.count())) <= 0)
                continue;
            char Buffer[512];
            ssize_t Read = read(FOutput, Buffer, sizeof Buffer);
            ASSERT_GT(Read, 0) << "the shell ended";
            FSeen.append(Buffer, static_cast<std::size_t>(Read));
        }
    }
    // Ends the shell's input, so that it quits.
    void Quit()
    {
        close(FInput);
        FInput = -1;
    }

private:
    int FInput = -1;
    int FOutput = -1;
    pid_t FPid = 0;
    int FMarks = 0;
    std::string FSeen;
};

} // namespace DBInterop
