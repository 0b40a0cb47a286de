// platform/ui/runandwait.h: running a program to its end with the message loop turning, as
// the printer's lp and the mail hand-off need: an argument vector, never a shell.
#pragma once

#include <string>

struct TLaunch;

// How a run ended.
struct TRunResult {
    bool Started = false; // false: the program could not start (Error tells why)
    int Error = 0;        // errno of a failed start
    int Status = 0;       // the wait status of the ended child
    std::string Errors;   // its standard error, at most 64 KiB

    // The exit code; 128 + the signal for a child ended by one; -1 when it did not start.
    int ExitCode() const;
};

// Starts Launch.Argv (standard output to /dev/null, standard error collected) in a process
// group of its own and waits for it with the loop turning; a quit request met while waiting
// stays posted and the child is waited for plainly. The child is always reaped before return.
TRunResult RunProgramAndWait(const TLaunch& Launch);
