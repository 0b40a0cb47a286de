// platform/ui/shellopen.cpp: ShellExecute's checks, the spawning launcher and its recorder.
#include "platform/ui/shellopen.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/process.h"
#include "platform/rtl/thread.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// ShellExecute and ShellOpenURL return this when a launch started; they return the SE_ERR code
// otherwise.
constexpr int StartedResult = 42;

// Function-local static, used whenever no launcher is installed.
TProcessLauncher& BuiltInLauncher()
{
    static TProcessLauncher Launcher;
    return Launcher;
}

// Atomic, so ProcessLauncher reads and SetProcessLauncher swaps can happen on different threads;
// null means the built-in launcher.
std::atomic<IProcessLauncher*> Installed{nullptr};

// The cast to unsigned char keeps std::tolower defined for bytes above 127; only ASCII letters
// change.
std::string Lower(std::string S)
{
    for (char& C : S)
        C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return S;
}

// Bytes below 32 and DEL are rejected; tab is allowed only when TabAllowed is set, which is the
// case for Parameters.
bool HasControlCharacters(const std::string& S, bool TabAllowed = false)
{
    for (unsigned char C : S)
        if ((C < 32 && !(TabAllowed && C == '\t')) || C == 127)
            return true;
    return false;
}

// The scheme of a URL ("http"), or "" when Text is not one. One letter before the colon is a
// drive letter, not a scheme.
std::string SchemeOf(const std::string& Text)
{
    std::size_t Colon = Text.find(':');
    if (Colon == std::string::npos || Colon < 2 ||
        !std::isalpha(static_cast<unsigned char>(Text[0])))
        return "";
    for (std::size_t I = 0; I < Colon; ++I) {
        unsigned char C = static_cast<unsigned char>(Text[I]);
        if (!std::isalnum(C) && C != '+' && C != '-' && C != '.')
            return "";
    }
    return Lower(Text.substr(0, Colon));
}

// The local path of a file: URL ("file:///tmp/a%20b"), or "" when it names another host or
// decodes to something odd.
std::string PathOfFileUrl(const std::string& Url)
{
    // Callers pass only text whose scheme is "file", so the five characters dropped here are
    // always "file:".
    std::string Rest = Url.substr(5);
    if (Rest.compare(0, 2, "//") == 0) {
        std::size_t Slash = Rest.find('/', 2);
        if (Slash == std::string::npos)
            return "";
        std::string Host = Lower(Rest.substr(2, Slash - 2));
        if (!Host.empty() && Host != "localhost")
            return "";
        Rest = Rest.substr(Slash);
    }
    // Only absolute paths are accepted.
    if (Rest.empty() || Rest[0] != '/')
        return "";
    std::string Path;
    for (std::size_t I = 0; I < Rest.size(); ++I) {
        if (Rest[I] == '%') {
            // A '%' needs two more characters after it; "%2" at the end of the text fails.
            if (I + 2 >= Rest.size())
                return "";
            int High = HexDigitValue(Rest[I + 1]);
            int Low = HexDigitValue(Rest[I + 2]);
            if (High < 0 || Low < 0)
                return "";
            // Example: "%20" gives 2 * 16 + 0 = 32, a space.
            Path.push_back(static_cast<char>(High * 16 + Low));
            I += 2;
        } else {
            Path.push_back(Rest[I]);
        }
    }
    // A control byte that only appears after decoding, such as "%0A", rejects the whole URL.
    return HasControlCharacters(Path) ? "" : Path;
}

bool IsDirectory(const std::string& Path)
{
    struct stat Info;
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return stat(Path.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

// The program Name (no "/") on PATH, or "".
std::string FindOnPath(const std::string& Name)
{
    const char* Path = std::getenv("PATH");
    // When PATH is unset, a fixed list of folders is searched instead.
    std::string Folders = Path ? Path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t Start = 0;
    for (;;) {
        std::size_t End = Folders.find(':', Start);
        // When no colon remains, substr with npos takes the rest of the string as the last folder.
        std::string Folder = Folders.substr(Start, End == std::string::npos ? End : End - Start);
        // An empty entry, from a leading, trailing or doubled colon, stands for the current
        // folder.
        std::string Candidate = (Folder.empty() ? std::string(".") : Folder) + "/" + Name;
        struct stat Info;
        // The candidate must be a regular file that is executable for this process.
        if (stat(Candidate.c_str(), &Info) == 0 && S_ISREG(Info.st_mode) &&
            access(Candidate.c_str(), X_OK) == 0)
            return Candidate;
        if (End == std::string::npos)
            return "";
        Start = End + 1;
    }
}

bool EndsWith(const std::string& S, const std::string& Tail)
{
    return S.size() >= Tail.size() && S.compare(S.size() - Tail.size(), Tail.size(), Tail) == 0;
}

// With OnEnded, the launch is watched and reports xdg-open's exit code; without it, the launch is
// plain.
int XdgOpen(const std::string& Target, TLaunchEnded OnEnded = nullptr)
{
    TLaunch Launch;
    Launch.Argv = {"xdg-open", Target};
    int Error = OnEnded ? ProcessLauncher().LaunchWatched(Launch, std::move(OnEnded))
                        : ProcessLauncher().Launch(Launch);
    // Without xdg-open nothing on this machine opens documents.
    return Error == SE_ERR_FNF ? SE_ERR_NOASSOC : Error;
}

// A local file: a program runs (when ProgramsAllowed), a document opens with its handler.
int OpenPath(const std::string& File, const std::string& Parameters, const std::string& Directory,
             bool ProgramsAllowed)
{
    // Path[0] is safe because every caller passes a non-empty File; a relative name is resolved
    // against Directory when one is given.
    std::string Path = File;
    if (Path[0] != '/' && !Directory.empty())
        Path = Directory + "/" + Path;
    struct stat Info;
    // When the path does not exist, a bare name such as "gedit" is looked up on PATH; a name
    // containing '/' is not searched.
    if (stat(Path.c_str(), &Info) != 0) {
        if (File.find('/') != std::string::npos)
            return SE_ERR_FNF;
        Path = FindOnPath(File);
        if (Path.empty())
            return SE_ERR_FNF;
        if (stat(Path.c_str(), &Info) != 0)
            return SE_ERR_FNF;
    }
    // Folders, devices and other non-regular files are refused.
    if (!S_ISREG(Info.st_mode))
        return SE_ERR_ACCESSDENIED;
    // Absolute, so that a program in the working folder is not looked up on PATH instead.
    if (Path[0] != '/') {
        // With a null buffer, getcwd allocates the result, which is freed right after it is
        // copied.
        char* Cwd = getcwd(nullptr, 0);
        if (!Cwd)
            return SE_ERR_OOM;
        Path = std::string(Cwd) + "/" + Path;
        std::free(Cwd);
    }
    // An executable file runs with Parameters split into its arguments; any other file is treated
    // as a document.
    if (access(Path.c_str(), X_OK) == 0) {
        // file: URLs reach this with ProgramsAllowed false, so they can never start a program.
        if (!ProgramsAllowed)
            return SE_ERR_ACCESSDENIED;
        TLaunch Launch;
        Launch.Argv.push_back(Path);
        for (std::string& Argument : SplitCommandLine(Parameters))
            Launch.Argv.push_back(std::move(Argument));
        Launch.Directory = Directory;
        return ProcessLauncher().Launch(Launch);
    }
    // A desktop entry would start whatever program it names.
    if (EndsWith(Lower(Path), ".desktop"))
        return SE_ERR_ACCESSDENIED;
    // Parameters and Directory have no effect on documents.
    return XdgOpen(Path);
}

// Maps a spawn errno to an SE_ERR code; any errno not listed is reported as SE_ERR_OOM.
int ErrorOfSpawn(int Error)
{
    switch (Error) {
    case ENOENT:
    case ENOTDIR:
        return SE_ERR_FNF;
    case EACCES:
    case EPERM:
    case ENOEXEC:
        return SE_ERR_ACCESSDENIED;
    default:
        return SE_ERR_OOM;
    }
}

} // namespace

IProcessLauncher& ProcessLauncher()
{
    IProcessLauncher* Launcher = Installed.load();
    return Launcher ? *Launcher : BuiltInLauncher();
}

IProcessLauncher* SetProcessLauncher(IProcessLauncher* Launcher)
{
    // The exchange returns the previous launcher atomically so the caller can restore it later.
    return Installed.exchange(Launcher);
}

// The child count is shared, so a waiting thread keeps it alive after this launcher is destroyed.
TProcessLauncher::TProcessLauncher() : FChildren(std::make_shared<TChildren>()) {}

int TProcessLauncher::Launch(const TLaunch& Launch)
{
    return LaunchWatched(Launch, nullptr);
}

int TProcessLauncher::LaunchWatched(const TLaunch& Launch, TLaunchEnded OnEnded)
{
    // These checks fail before anything is spawned: an empty program gives SE_ERR_FNF and a
    // missing folder gives SE_ERR_PNF.
    if (Launch.Argv.empty() || Launch.Argv[0].empty())
        return SE_ERR_FNF;
    if (!Launch.Directory.empty() && !IsDirectory(Launch.Directory))
        return SE_ERR_PNF;
    TSpawnOptions Options;
    Options.Argv = Launch.Argv;
    Options.Directory = Launch.Directory;
    // Its own session, so that the program outlives a closed terminal.
    Options.Group = sgNewSession;
    const TSpawnResult Spawned = SpawnProcess(Options);
    if (Spawned.Error != 0)
        return ErrorOfSpawn(Spawned.Error);
    const pid_t Pid = Spawned.Pid;

    {
        // The count is raised before the waiting thread starts, so WaitForChildren cannot miss a
        // child that ends quickly.
        std::lock_guard<std::mutex> Lock(FChildren->Mutex);
        ++FChildren->Running;
    }
    // The waiting thread owns a share of the count, so it may outlive this launcher.
    std::thread([Children = FChildren, Pid, OnEnded = std::move(OnEnded)] {
        TRunResult Ended;
        Ended.Started = true;
        // waitpid is retried when a signal interrupts it; reaping the child also keeps it from
        // lingering as a zombie.
        while (waitpid(Pid, &Ended.Status, 0) < 0 && errno == EINTR) {
        }
        if (OnEnded)
            TThread::Queue(nullptr, [OnEnded, Code = Ended.ExitCode()] { OnEnded(Code); });
        // The count is lowered and waiters are woken under the mutex, so the predicate in
        // WaitForChildren sees a consistent value.
        std::lock_guard<std::mutex> Lock(Children->Mutex);
        --Children->Running;
        Children->Ended.notify_all();
    }).detach();
    // OnSpawned receives the process id only after its waiting thread exists.
    if (OnSpawned)
        OnSpawned(static_cast<int>(Pid));
    // A return of 0 only means the program started; its exit status arrives later through OnEnded.
    return 0;
}

bool TProcessLauncher::WaitForChildren(int TimeoutMs)
{
    std::unique_lock<std::mutex> Lock(FChildren->Mutex);
    // Returns false if the timeout passes while children are still running, and true as soon as
    // the count reaches zero.
    return FChildren->Ended.wait_for(Lock, std::chrono::milliseconds(TimeoutMs),
                                     [&] { return FChildren->Running == 0; });
}

TLaunchRecorder::TLaunchRecorder() : FPrevious(SetProcessLauncher(this)) {}

TLaunchRecorder::~TLaunchRecorder()
{
    SetProcessLauncher(FPrevious);
}

int TLaunchRecorder::Launch(const TLaunch& Launch)
{
    // Nothing is spawned; the launch is recorded and answered with Result.
    FLaunches.push_back(Launch);
    return Result;
}

int TLaunchRecorder::LaunchWatched(const TLaunch& Launch, TLaunchEnded OnEnded)
{
    const int Answer = this->Launch(Launch);
    // Callbacks are kept only for launches answered with 0; EndWatched calls them later.
    if (Answer == 0)
        FWatched.push_back(std::move(OnEnded));
    return Answer;
}

std::size_t TLaunchRecorder::EndWatched(int ExitCode)
{
    std::vector<TLaunchEnded> Ending;
    // Swapping first means callbacks that launch again add to a fresh list and are not called in
    // this pass; the count returned includes null callbacks.
    Ending.swap(FWatched);
    for (const TLaunchEnded& OnEnded : Ending)
        if (OnEnded)
            OnEnded(ExitCode);
    return Ending.size();
}

TRunResult TLaunchRecorder::RunAndWait(const TLaunch& Launch)
{
    FRuns.push_back(Launch);
    // An OnRun handler, when set, replaces the canned answer below.
    if (OnRun)
        return OnRun(Launch);
    TRunResult Run;
    // A negative RunExitCode stands for a program that could not be started.
    if (RunExitCode < 0) {
        Run.Error = ENOENT;
        return Run;
    }
    Run.Started = true;
    // The status is packed the way waitpid reports it, with the exit code in bits 8 to 15: exit
    // code 3 gives 0x300.
    Run.Status = (RunExitCode & 0xFF) << 8;
    return Run;
}

std::vector<std::string> SplitCommandLine(const std::string& Line)
{
    std::vector<std::string> Result;
    std::string Current;
    bool InArgument = false;
    bool Quoted = false;
    for (std::size_t I = 0; I < Line.size(); ++I) {
        char C = Line[I];
        // Example: a "b c" d\"e splits into [a, b c, d"e]. A backslash counts only before a quote,
        // and "" on its own yields one empty argument.
        if (C == '\\' && I + 1 < Line.size() && Line[I + 1] == '"') {
            Current.push_back('"');
            InArgument = true;
            ++I;
        } else if (C == '"') {
            Quoted = !Quoted;
            InArgument = true;
        } else if (IsSpaceOrTab(C) && !Quoted) {
            if (InArgument)
                Result.push_back(Current);
            Current.clear();
            InArgument = false;
        } else {
            Current.push_back(C);
            InArgument = true;
        }
    }
    if (InArgument)
        Result.push_back(Current);
    return Result;
}

int ShellExecute(HWND /*Wnd*/, const std::string& Operation, const std::string& File,
                 const std::string& Parameters, const std::string& Directory, int /*ShowCmd*/)
{
    // Only "open" or an empty operation is accepted, in any letter case.
    if (!Operation.empty() && Lower(Operation) != "open")
        return SE_ERR_NOASSOC;
    std::string Target = File;
    // A single pair of enclosing quotes is removed.
    if (Target.size() >= 2 && Target.front() == '"' && Target.back() == '"')
        Target = Target.substr(1, Target.size() - 2);
    if (Target.empty())
        return SE_ERR_FNF;
    // A leading "-" would be read as an option by the handler.
    if (Target[0] == '-' || HasControlCharacters(Target) ||
        HasControlCharacters(Parameters, true) || HasControlCharacters(Directory))
        return SE_ERR_ACCESSDENIED;
    // A Directory that is given must exist.
    if (!Directory.empty() && !IsDirectory(Directory))
        return SE_ERR_PNF;
    // Web and mail URLs go to xdg-open, file: URLs open without running programs, other schemes
    // are refused, and plain names go to OpenPath with programs allowed.
    std::string Scheme = SchemeOf(Target);
    int Error = 0;
    if (Scheme == "http" || Scheme == "https" || Scheme == "mailto")
        Error = XdgOpen(Target);
    else if (Scheme == "file") {
        std::string Path = PathOfFileUrl(Target);
        if (Path.empty())
            return SE_ERR_ACCESSDENIED;
        Error = OpenPath(Path, "", "", false);
    } else if (!Scheme.empty())
        return SE_ERR_ACCESSDENIED;
    else
        Error = OpenPath(Target, Parameters, Directory, true);
    return Error == 0 ? StartedResult : Error;
}

int ShellOpen(const std::string& Target)
{
    // This is the "open" verb with no parameters, no folder and no window.
    return ShellExecute(0, "open", Target, "", "", 1);
}

int ShellOpenURL(const std::string& URL, std::function<void()> OnNotOpened)
{
    const std::string Scheme = SchemeOf(URL);
    // Only http, https and mailto URLs without control characters are accepted.
    if (HasControlCharacters(URL) || (Scheme != "http" && Scheme != "https" && Scheme != "mailto"))
        return SE_ERR_ACCESSDENIED;
    // OnNotOpened runs only when xdg-open itself exits non-zero; the value returned here only
    // tells whether it started.
    const int Error = XdgOpen(URL, [OnNotOpened = std::move(OnNotOpened)](int ExitCode) {
        if (ExitCode != 0 && OnNotOpened)
            OnNotOpened();
    });
    return Error == 0 ? StartedResult : Error;
}
