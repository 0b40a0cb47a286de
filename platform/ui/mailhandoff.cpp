/*
 * Hands a message with one attachment to xdg-email. It counts as available when PATH holds an
 * executable regular file of that name, and it is run through the process launcher, which waits
 * for it to exit.
 */
#include "platform/ui/mailhandoff.h"

#include "platform/ui/shellopen.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

constexpr const char* MailProgram = "xdg-email";

bool IsExecutableFile(const std::string& File)
{
    struct stat Info {};
    // stat follows symbolic links, so a link to an executable counts.
    return ::stat(File.c_str(), &Info) == 0 && S_ISREG(Info.st_mode) &&
           ::access(File.c_str(), X_OK) == 0;
}

bool ExecutableOnPath(const char* Name)
{
    const char* Path = std::getenv("PATH");
    if (Path == nullptr)
        return false;
    std::istringstream Dirs(Path);
    std::string Dir;
    while (std::getline(Dirs, Dir, ':'))
        if (IsExecutableFile((std::filesystem::path(Dir.empty() ? "." : Dir) / Name).string()))
            return true;
    return false;
}

} // namespace

bool MailHandOffAvailable()
{
    return ExecutableOnPath(MailProgram);
}

int SendMailWithAttachment(const std::string& Subject, const std::string& FileName)
{
    TLaunch Launch;
    Launch.Argv = {MailProgram, "--subject", Subject, "--attach", FileName};
    const TRunResult Run = ProcessLauncher().RunAndWait(Launch);
    // A launch that never started is reported as exit code 1.
    if (!Run.Started)
        return 1;
    return Run.ExitCode();
}
