// tests/interop/chart/tools/exportpeers.h: what the export tests share to hand their files to
// other programs: a program run to its end with its output kept in a file, and the texts of an
// SVG a peer made of a metafile.
#pragma once

#include "platform/rtl/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace ExportPeers {

// Runs Argv with its output into OutFile; the exit code, -1 when it did not start.
inline int RunTool(const std::vector<std::string>& Argv, const std::string& OutFile)
{
    const int Out = ::open(OutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    TSpawnOptions Options;
    Options.Argv = Argv;
    Options.OutputFd = Out;
    Options.Group = sgCallerGroup;
    const TSpawnResult Started = SpawnProcess(Options);
    ::close(Out);
    if (Started.Pid <= 0)
        return -1;
    int Status = 0;
    ::waitpid(Started.Pid, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// The text of the SVG's text elements, one after the other (a peer may give each character
// its own element to place it).
inline std::string SvgTexts(const std::string& Svg)
{
    std::string Texts;
    std::size_t At = 0;
    while ((At = Svg.find("<text", At)) != std::string::npos) {
        const std::size_t Open = Svg.find('>', At);
        const std::size_t Close = Svg.find("</text>", At);
        if (Open == std::string::npos || Close == std::string::npos || Close < Open)
            break;
        std::string Inner = Svg.substr(Open + 1, Close - Open - 1);
        if (Inner.rfind("<![CDATA[", 0) == 0 && Inner.size() >= 12)
            Inner = Inner.substr(9, Inner.size() - 12);
        Texts += Inner;
        At = Close;
    }
    return Texts;
}

} // namespace ExportPeers
