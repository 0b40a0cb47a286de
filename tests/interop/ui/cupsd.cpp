// tests/interop/ui/cupsd.cpp: a private CUPS scheduler for the printer's interop tests.
#include "tests/interop/ui/cupsd.h"

#include "tests/interop/mail/childprocess.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace TestSupport {

namespace {

// The backend runs as the scheduler's user lp: it keeps the job's title and then the job, the
// job renamed into place so that a reader never sees half of it.
const char* const CaptureBackend = "#!/bin/sh\n"
                                   "if [ $# -eq 0 ]; then\n"
                                   "  echo 'direct capture \"Unknown\" \"Capture\"'\n"
                                   "  exit 0\n"
                                   "fi\n"
                                   "out=${DEVICE_URI#capture:}\n"
                                   "printf '%s' \"$3\" > \"$out.title\"\n"
                                   "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.tmp\";"
                                   " else cat > \"$out.tmp\"; fi\n"
                                   "mv \"$out.tmp\" \"$out\"\n";

} // namespace

TCupsd::TCupsd()
{
    if (::geteuid() != 0)
        throw std::runtime_error("cupsd runs jobs as the user lp, which takes root to switch to");
    // mkdtemp replaces the trailing XXXXXX of the buffer in place, so on success Pattern already
    // names the new unique folder.
    std::string Pattern = "/tmp/tarnwick-cupsd-XXXXXX";
    if (::mkdtemp(Pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a folder in /tmp");
    ::chmod(Pattern.c_str(), 0755); // the backend, run as lp, reaches its output folder
    // FFolder ends with '/', so every later path is a plain concatenation such as FFolder + "out".
    FFolder = Pattern + "/";
    // create_directory makes no parents, so "bin" must come before "bin/backend" in this list.
    for (const char* Sub : {"etc", "bin", "bin/backend", "cache", "state", "spool", "log", "out"})
        std::filesystem::create_directory(FFolder + Sub);
    ::chmod((FFolder + "out").c_str(), 0777);
    // The scheduler's TempDir gets the sticky mode 01777, as /tmp has, because it is shared
    // between root and lp.
    std::filesystem::create_directory(FFolder + "tmp");
    ::chmod((FFolder + "tmp").c_str(), 01777);
    // ServerBin points at FFolder + "bin", so the system's daemon helpers are reached through this
    // link while backend/ holds only the capture backend.
    std::filesystem::create_symlink("/usr/lib/cups/daemon", FFolder + "bin/daemon");
    // The backend follows the CUPS backend calling rules: with no arguments it prints its device
    // line for discovery. Otherwise $3 is the title and $6 the file, or the job comes on standard
    // input when $6 is empty. It writes to .tmp and then uses mv, so the job file only ever
    // appears whole.
    WriteWholeFile(FFolder + "bin/backend/capture", CaptureBackend);
    ::chmod((FFolder + "bin/backend/capture").c_str(), 0755); // 0755: run as lp, not root

    // The same port goes into the Listen line and into Server(), so clients reach exactly this
    // scheduler.
    FPort = FreeLoopbackPort();
    // Administration over the loopback port is open: lpadmin has no local certificate there.
    WriteWholeFile(FFolder + "etc/cupsd.conf", "Listen 127.0.0.1:" + std::to_string(FPort) +
                                                   "\n"
                                                   "LogLevel debug\n"
                                                   "WebInterface No\n"
                                                   "Browsing No\n"
                                                   "DefaultAuthType None\n"
                                                   "<Location />\n"
                                                   "  Order allow,deny\n"
                                                   "  Allow all\n"
                                                   "</Location>\n"
                                                   "<Policy default>\n"
                                                   "  <Limit All>\n"
                                                   "    Order deny,allow\n"
                                                   "  </Limit>\n"
                                                   "</Policy>\n");
    // Every directory and log of the scheduler lies under FFolder, so it reads and writes none of
    // the system's own CUPS state; User and Group make it run jobs as lp.
    WriteWholeFile(FFolder + "etc/cups-files.conf", "User lp\nGroup lp\nSystemGroup root\n"
                                                    "ServerRoot " +
                                                        FFolder +
                                                        "etc\n"
                                                        "ServerBin " +
                                                        FFolder +
                                                        "bin\n"
                                                        "CacheDir " +
                                                        FFolder +
                                                        "cache\n"
                                                        "StateDir " +
                                                        FFolder +
                                                        "state\n"
                                                        "RequestRoot " +
                                                        FFolder +
                                                        "spool\n"
                                                        "TempDir " +
                                                        FFolder +
                                                        "tmp\n"
                                                        "AccessLog " +
                                                        FFolder +
                                                        "log/access_log\n"
                                                        "ErrorLog " +
                                                        FFolder +
                                                        "log/error_log\n"
                                                        "PageLog " +
                                                        FFolder + "log/page_log\n");
    // A throwing constructor never runs the destructor, so this catch repeats its cleanup. FPid
    // stays 0 until StartProcessGroup returns, which keeps the stop away from a process that never
    // started.
    try {
        // -f keeps cupsd in the foreground, so the started pid is the scheduler itself; -c and -s
        // name the two files written above, and its output goes to log/stdout, which Log() reads.
        FPid = StartProcessGroup({"/usr/sbin/cupsd", "-f", "-c", FFolder + "etc/cupsd.conf", "-s",
                                  FFolder + "etc/cups-files.conf"},
                                 FFolder + "log/stdout");
        // The log is passed as a lambda, so it is read only when it is asked for and not at this
        // point.
        WaitUntilAccepting(FPid, FPort, "cupsd", [this] { return Log(); });
        const std::string Host = Server();
        // The device URI carries the output path after "capture:", which the backend strips off.
        // -E enables the queue and makes it accept jobs, and -m raw sends the job's bytes to the
        // backend unfiltered.
        const TProgramResult Added = RunProgram({"/usr/sbin/lpadmin", "-h", Host, "-p", "q", "-v",
                                                 "capture:" + JobFile(), "-E", "-m", "raw"});
        if (Added.ExitCode != 0)
            throw std::runtime_error("lpadmin -p q: " + Added.Errors + Log());
        // Making q the default is what lets a fresh TPrinter select it without being told.
        const TProgramResult Default = RunProgram({"/usr/sbin/lpadmin", "-h", Host, "-d", "q"});
        if (Default.ExitCode != 0)
            throw std::runtime_error("lpadmin -d q: " + Default.Errors + Log());
    } catch (...) {
        if (FPid > 0)
            StopProcessGroup(FPid);
        // The error_code overload of remove_all does not throw, so a failed removal cannot replace
        // the exception that is rethrown next.
        std::error_code Ignored;
        std::filesystem::remove_all(FFolder, Ignored);
        throw;
    }
}

TCupsd::~TCupsd()
{
    // StopProcessGroup runs only when a scheduler was started.
    if (FPid > 0)
        StopProcessGroup(FPid);
    std::error_code Ignored;
    std::filesystem::remove_all(FFolder, Ignored);
}

bool TCupsd::WaitForJob(std::chrono::milliseconds Timeout) const
{
    // The backend renames the finished job into out/; the watch is in place before the first
    // look, so that the rename cannot slip between the two.
    const int Watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    // IN_MOVED_TO fires on the backend's final mv into out/. The title and the .tmp file are
    // created in place rather than moved there, so they raise no event.
    if (Watch < 0 || ::inotify_add_watch(Watch, (FFolder + "out").c_str(), IN_MOVED_TO) < 0)
        throw std::runtime_error("cannot watch " + FFolder + "out");
    // Each pass polls for the time still left. For example, with a Timeout of 20 s and an event
    // after 3 s, the next poll waits about 17000 ms.
    const auto Deadline = std::chrono::steady_clock::now() + Timeout;
    while (!std::filesystem::exists(JobFile())) {
        const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(
            Deadline - std::chrono::steady_clock::now());
        pollfd P{Watch, POLLIN, 0};
        // poll returns 0 when the time is up, which ends the loop. A -1 return, such as on EINTR,
        // does not break out; the loop checks the file again and recomputes what is left.
        if (Left.count() <= 0 || ::poll(&P, 1, static_cast<int>(Left.count())) == 0)
            break;
        char Events[4096];
        // The descriptor is non-blocking, so this loop drains every queued event and stops at
        // EAGAIN; without it the next poll would return at once on the same events.
        while (::read(Watch, Events, sizeof Events) > 0) {
        }
    }
    ::close(Watch);
    // The result comes from the file itself, whichever way the loop ended, so a job that arrives
    // right at the deadline still counts.
    return std::filesystem::exists(JobFile());
}

std::string TCupsd::Server() const
{
    return "127.0.0.1:" + std::to_string(FPort);
}

std::string TCupsd::Log() const
{
    // Both logs are joined, the scheduler's standard output first, for use in failure messages.
    return ReadWholeFile(FFolder + "log/stdout") + ReadWholeFile(FFolder + "log/error_log");
}

} // namespace TestSupport
