// tests/support/xvfb.h: a private X server (Xvfb) on a free display, for the gui tests and the
// benchmarks that run the program under X. Without gtest: the caller says what a failure means.
#pragma once

#include "platform/rtl/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace TestSupport {

struct TXvfb {
    pid_t Pid = 0;        // 0 when it did not start
    std::string Display;  // ":N"; empty when the server named none
    bool Missing = false; // Xvfb is not installed
};

// Starts Xvfb with a screen of ScreenSize ("1280x1024") at Dpi (0: its own), and waits until it
// names its display. -noreset: by default the server resets when its last client leaves (a
// probe such as xdotool), and a client that connects during that reset may be turned away;
// with it, the program under bench_idle opened its display at every start tried (14 of 14),
// where about one start in three had failed.
// FbDir: a folder for the screen's memory-mapped picture (it names the folder on the server's
// command line); Group: where the server runs; Resets: without -noreset, as a user's server
// may be, for a test of a program that is its only client.
inline TXvfb StartXvfb(const std::string& ScreenSize = "1280x1024", int Dpi = 0,
                       const std::string& FbDir = "", TSpawnGroup Group = sgCallerGroup,
                       bool Resets = false)
{
    TXvfb Server;
    // The server writes its display number to its standard output (and closes that); its
    // chatter on standard error is of no use here.
    int Ready[2];
    if (::pipe2(Ready, O_CLOEXEC) != 0)
        return Server;
    const int Null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    TSpawnOptions Options;
    Options.Argv = {"Xvfb",      "-displayfd", "1",       "-screen", "0", ScreenSize + "x24",
                    "-nolisten", "tcp",        "-noreset"};
    if (Resets)
        Options.Argv.pop_back();
    if (Dpi > 0)
        Options.Argv.insert(Options.Argv.end(), {"-dpi", std::to_string(Dpi)});
    if (!FbDir.empty())
        Options.Argv.insert(Options.Argv.end(), {"-fbdir", FbDir});
    Options.OutputFd = Ready[1];
    Options.ErrorFd = Null;
    // In the caller's process group by default: an interrupted run ends the server as well.
    Options.Group = Group;
    const TSpawnResult Spawned = SpawnProcess(Options);
    if (Null >= 0)
        ::close(Null);
    ::close(Ready[1]);
    if (Spawned.Error != 0) {
        ::close(Ready[0]);
        Server.Missing = true;
        return Server;
    }
    Server.Pid = Spawned.Pid;
    std::string Number;
    pollfd Fd{Ready[0], POLLIN, 0};
    while (::poll(&Fd, 1, 10000) > 0) {
        char C = 0;
        if (::read(Ready[0], &C, 1) != 1 || C == '\n')
            break;
        Number += C;
    }
    ::close(Ready[0]);
    if (!Number.empty())
        Server.Display = ":" + Number;
    return Server;
}

// Ends the server and reaps it.
inline void StopXvfb(TXvfb& Server)
{
    if (Server.Pid > 0) {
        ::kill(Server.Pid, SIGTERM);
        int Status = 0;
        ::waitpid(Server.Pid, &Status, 0);
    }
    Server.Pid = 0;
    Server.Display.clear();
}

} // namespace TestSupport
