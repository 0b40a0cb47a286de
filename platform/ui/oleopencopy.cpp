// platform/ui/oleopencopy.cpp: opened copies, watched from one loop timer while any is open.
#include "platform/ui/oleopencopy.h"

#include "platform/loop/ttimer.h"
#include "platform/ui/oleobjects.h"
#include "platform/ui/shellopen.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

namespace {

// Shared by every open copy: the copies watched, the one timer that polls them (present only while
// the set is not empty), its interval in ms, and the base folder for private folders (empty for
// the system's temporary folder).
struct TOpenCopyWatch {
    std::set<TOleOpenCopy*> Copies;
    std::unique_ptr<TTimer> Timer;
    unsigned Interval = 500;
    std::string Folder;
};

TOpenCopyWatch& OpenCopyWatch()
{
    static TOpenCopyWatch Instance;
    return Instance;
}

void WatchCopy(TOleOpenCopy* Copy)
{
    TOpenCopyWatch& W = OpenCopyWatch();
    W.Copies.insert(Copy);
    // The timer is made for the first copy watched, at the current interval; later copies share
    // it.
    if (!W.Timer) {
        W.Timer = std::make_unique<TTimer>(nullptr);
        W.Timer->SetInterval(W.Interval);
        W.Timer->OnTimer = [](TObject*) { OlePollOpenCopies(); };
    }
}

// Unwatching the last copy drops the timer, so nothing polls while no copy is open.
void UnwatchCopy(TOleOpenCopy* Copy)
{
    TOpenCopyWatch& W = OpenCopyWatch();
    W.Copies.erase(Copy);
    if (W.Copies.empty())
        W.Timer.reset();
}

// Time is in nanoseconds: 2 s and 500 ns give 2000000500. False for a missing path or anything but
// a regular file, with Time and Size left as they were.
bool LookAtCopy(const std::string& Path, long long& Time, long long& Size)
{
    struct stat Info {};
    if (::stat(Path.c_str(), &Info) != 0 || !S_ISREG(Info.st_mode))
        return false;
    Time = static_cast<long long>(Info.st_mtim.tv_sec) * 1000000000LL + Info.st_mtim.tv_nsec;
    Size = static_cast<long long>(Info.st_size);
    return true;
}

} // namespace

TOleOpenCopy::TOleOpenCopy(std::string Path, TSavedEvent OnSaved)
    : FPath(std::move(Path)), FOnSaved(std::move(OnSaved))
{
}

TOleOpenCopy::~TOleOpenCopy()
{
    if (FWatched)
        UnwatchCopy(this);
}

bool TOleOpenCopy::Open()
{
    // A ShellOpen result of 32 or less is taken as a refusal.
    if (ShellOpen(FPath) <= 32)
        return false;
    // Opening again hands the file out once more but keeps the remembered time and size and the
    // single watch.
    if (!FWatched) {
        // Remembered before watching, so the first poll compares against the file as handed out.
        // If the file cannot be looked at, FSize stays -1 and the first file seen later counts as
        // a save.
        Remember();
        WatchCopy(this);
        FWatched = true;
    }
    return true;
}

void TOleOpenCopy::Remember()
{
    LookAtCopy(FPath, FTime, FSize);
}

void TOleOpenCopy::Check()
{
    long long Time = 0;
    long long Size = 0;
    // A program that saves by replacing the file leaves it missing for a moment.
    if (!LookAtCopy(FPath, Time, Size) || (Time == FTime && Size == FSize))
        return;
    std::ifstream In(FPath, std::ios::binary);
    if (!In)
        return;
    std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    // Seen only once the whole file read: a save still being written is taken at the next look.
    long long After = 0;
    long long AfterSize = 0;
    // The size after reading must equal the bytes read; otherwise the file changed during the read
    // and the next look tries again.
    if (!LookAtCopy(FPath, After, AfterSize) || AfterSize != static_cast<long long>(Bytes.size()))
        return;
    // The values remembered are those after reading, so the save just taken is not reported twice.
    FTime = After;
    FSize = AfterSize;
    if (FOnSaved)
        FOnSaved(Bytes);
}

TOlePrivateFolder::TOlePrivateFolder()
{
    // The folder set by SetOleOpenFolder, else the system's temporary folder, else "/tmp".
    std::string Base = OpenCopyWatch().Folder;
    if (Base.empty()) {
        std::error_code Error;
        Base = std::filesystem::temp_directory_path(Error).string();
        if (Error)
            Base = "/tmp";
    }
    std::string Pattern = Base + "/tarnwick-object-XXXXXX";
    std::vector<char> Name(Pattern.begin(), Pattern.end());
    Name.push_back('\0');
    // mkdtemp fills in the XXXXXX in Name and makes the folder with mode 0700; on failure FPath
    // stays empty.
    if (::mkdtemp(Name.data()) != nullptr)
        FPath = Name.data();
}

TOlePrivateFolder::~TOlePrivateFolder()
{
    if (FPath.empty())
        return;
    std::error_code Error;
    std::filesystem::remove_all(FPath, Error);
}

// Keeps what follows the last slash or backslash: "a/b\c.txt" gives "c.txt". Control characters
// become '_'; an empty name, "." and ".." become "object".
std::string SafeCopyName(const std::string& Name)
{
    std::string Last = Name.substr(
        Name.find_last_of("/\\") == std::string::npos ? 0 : Name.find_last_of("/\\") + 1);
    std::string Safe;
    for (char C : Last)
        Safe += static_cast<unsigned char>(C) < 32 ? '_' : C;
    if (Safe.empty() || Safe == "." || Safe == "..")
        Safe = "object";
    return Safe;
}

void SetOleOpenFolder(const std::string& Folder)
{
    OpenCopyWatch().Folder = Folder;
}

void SetOleOpenPollInterval(unsigned Milliseconds)
{
    TOpenCopyWatch& W = OpenCopyWatch();
    // Zero is raised to 1 ms so the timer always has an interval.
    W.Interval = Milliseconds == 0 ? 1 : Milliseconds;
    if (W.Timer)
        W.Timer->SetInterval(W.Interval);
}

void OlePollOpenCopies()
{
    // A copy told of a save may close others (or itself): look at those still open.
    const std::set<TOleOpenCopy*> Copies = OpenCopyWatch().Copies;
    for (TOleOpenCopy* Copy : Copies)
        if (OpenCopyWatch().Copies.count(Copy) != 0)
            Copy->Check();
}
