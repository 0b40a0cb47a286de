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

struct TWatch {
    std::set<TOleOpenCopy*> Copies;
    std::unique_ptr<TTimer> Timer;
    unsigned Interval = 500;
    std::string Folder;
};

TWatch& Watch()
{
    static TWatch Instance;
    return Instance;
}

void StartWatching(TOleOpenCopy* Copy)
{
    TWatch& W = Watch();
    W.Copies.insert(Copy);
    if (!W.Timer) {
        W.Timer = std::make_unique<TTimer>(nullptr);
        W.Timer->SetInterval(W.Interval);
        W.Timer->OnTimer = [](TObject*) { OlePollOpenCopies(); };
    }
}

void StopWatching(TOleOpenCopy* Copy)
{
    TWatch& W = Watch();
    W.Copies.erase(Copy);
    if (W.Copies.empty())
        W.Timer.reset();
}

bool Look(const std::string& Path, long long& Time, long long& Size)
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
        StopWatching(this);
}

bool TOleOpenCopy::Open()
{
    if (ShellOpen(FPath) <= 32)
        return false;
    if (!FWatched) {
        Remember();
        StartWatching(this);
        FWatched = true;
    }
    return true;
}

void TOleOpenCopy::Remember()
{
    Look(FPath, FTime, FSize);
}

void TOleOpenCopy::Check()
{
    long long Time = 0;
    long long Size = 0;
    // A program that saves by replacing the file leaves it missing for a moment.
    if (!Look(FPath, Time, Size) || (Time == FTime && Size == FSize))
        return;
    std::ifstream In(FPath, std::ios::binary);
    if (!In)
        return;
    std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    // Seen only once the whole file read: a save still being written is taken at the next look.
    long long After = 0;
    long long AfterSize = 0;
    if (!Look(FPath, After, AfterSize) || AfterSize != static_cast<long long>(Bytes.size()))
        return;
    FTime = After;
    FSize = AfterSize;
    if (FOnSaved)
        FOnSaved(Bytes);
}

TOlePrivateFolder::TOlePrivateFolder()
{
    std::string Base = Watch().Folder;
    if (Base.empty()) {
        std::error_code Error;
        Base = std::filesystem::temp_directory_path(Error).string();
        if (Error)
            Base = "/tmp";
    }
    std::string Pattern = Base + "/tarnwick-object-XXXXXX";
    std::vector<char> Name(Pattern.begin(), Pattern.end());
    Name.push_back('\0');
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
    Watch().Folder = Folder;
}

void SetOleOpenPollInterval(unsigned Milliseconds)
{
    TWatch& W = Watch();
    W.Interval = Milliseconds == 0 ? 1 : Milliseconds;
    if (W.Timer)
        W.Timer->SetInterval(W.Interval);
}

void OlePollOpenCopies()
{
    // A copy told of a save may close others (or itself): look at those still open.
    const std::set<TOleOpenCopy*> Copies = Watch().Copies;
    for (TOleOpenCopy* Copy : Copies)
        if (Watch().Copies.count(Copy) != 0)
            Copy->Check();
}
