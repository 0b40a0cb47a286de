// tests/interop/grid/pythonpeer.h: running a Python script, the peer most of the grid's interop
// tests check against.
#pragma once

#include "platform/rtl/process.h"

#include <sys/wait.h>

#include <string>
#include <vector>

// Runs Argv (python3 and its arguments) with this process's output and waits for it; its exit
// code, or -1 when it could not start or died of a signal.
inline int RunPython(const std::vector<std::string>& Argv)
{
    TSpawnOptions Options;
    Options.Argv = Argv;
    Options.Group = sgCallerGroup;
    const TSpawnResult Started = SpawnProcess(Options);
    if (Started.Pid <= 0)
        return -1;
    int Status = 0;
    ::waitpid(Started.Pid, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}
