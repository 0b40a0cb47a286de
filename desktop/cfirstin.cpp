// desktop/cfirstin.cpp: the search over the top-level windows, this process's and the others'.
#include "desktop/cfirstin.h"

#include "platform/rtl/properties.h"
#include "platform/ui/application.h"
#include "platform/ui/instancedir.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

namespace {

const bool FirstInstancePublished = [] {
    TPublished<TFirstInstance>().Field("OnFoundInstance", &TFirstInstance::OnFoundInstance,
                                       "TFirstInstanceEvent");
    return true;
}();

// Names and captions are compared on their first 60 bytes, as a 61-byte buffer holds them; a
// UTF-8 character that would be cut goes whole.
std::string Cut(const std::string& S)
{
    constexpr std::size_t Limit = 60;
    if (S.size() <= Limit)
        return S;
    std::size_t End = Limit;
    while (End > 0 && (static_cast<unsigned char>(S[End]) & 0xC0) == 0x80)
        --End;
    return S.substr(0, End);
}

// How long a copy waits for the one looking before it.
constexpr std::chrono::milliseconds SearchLockWait{3000};

// Copies started together look one after the other: each holds this lock (one per class and
// caption, in the runtime folder) while it looks, and one that gives way takes its window out
// of the search before it lets go. The last to look so finds only a copy that runs, and one
// copy is left whatever the timing. Without the folder the copies look unlocked.
class TSearchLock {
public:
    explicit TSearchLock(const std::string& Key)
    {
        std::uint64_t Hash = 14695981039346656037ull; // FNV-1a
        for (const char C : Key)
            Hash = (Hash ^ static_cast<unsigned char>(C)) * 1099511628211ull;
        char Name[40];
        std::snprintf(Name, sizeof Name, "/first-%016llx", static_cast<unsigned long long>(Hash));
        try {
            FPath = TInstanceDirectory::RuntimeFolder() + Name;
        } catch (const Exception&) {
            return;
        }
        FFd = ::open((FPath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (FFd < 0)
            return;
        // The search takes milliseconds: the wait is for the copy looking now. One that holds
        // the lock far longer is stopped (or hung): this copy looks without it, and only the
        // run lock then tells which copy runs.
        const auto Deadline = std::chrono::steady_clock::now() + SearchLockWait;
        while (::flock(FFd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) ||
                std::chrono::steady_clock::now() >= Deadline) {
                FHeld = false;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~TSearchLock()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TSearchLock(const TSearchLock&) = delete;
    TSearchLock& operator=(const TSearchLock&) = delete;

    // The mark of the copy that runs, held for its life: Fd receives it, -1 when another copy
    // holds it. A copy whose window the search cannot find (still parked while it starts) is
    // found so.
    bool ClaimRun(int& Fd) const
    {
        Fd = -1;
        if (FFd < 0)
            return true;
        Fd = ::open((FPath + ".run").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (Fd < 0)
            return true;
        if (::flock(Fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        ::close(Fd);
        Fd = -1;
        return false;
    }

    // Whether this copy looks alone: false when the lock could not be had in time.
    bool Held() const { return FFd < 0 || FHeld; }

private:
    std::string FPath;
    int FFd = -1;
    bool FHeld = true;
};

} // namespace

TFirstInstance::TFirstInstance(TComponent* AOwner) : TComponent(AOwner)
{
    (void)FirstInstancePublished;
}

TFirstInstance::~TFirstInstance()
{
    if (FRunMark >= 0)
        ::close(FRunMark);
}

HWND TFirstInstance::FindEarlierInstance()
{
    if (Application == nullptr)
        return 0;
    const HWND Own = Application->Handle();
    const std::string ClassName = Cut(GetClassName(Own));
    const std::string Caption = Cut(GetWindowText(Own));
    if (Caption.empty())
        return 0;
    HWND Found = 0;
    EnumWindows([&](HWND Wnd) {
        if (Wnd != Own && Cut(GetClassName(Wnd)) == ClassName &&
            Cut(GetWindowText(Wnd)) == Caption) {
            Found = Wnd;
            return false;
        }
        return true;
    });
    return Found;
}

void TFirstInstance::Loaded()
{
    // Unlike the guard it follows, the inherited step runs, so the component leaves csLoading.
    TComponent::Loaded();
    CheckInstance();
}

bool TFirstInstance::CheckInstance()
{
    if (FChecked || ComponentState().Contains(csDesigning))
        return FGaveWay;
    FChecked = true;
    if (Application == nullptr)
        return false;
    const HWND Own = Application->Handle();
    const TSearchLock Lock(Cut(GetClassName(Own)) + '\n' + Cut(GetWindowText(Own)));
    const HWND Found = FindEarlierInstance();
    if (!Lock.Held()) {
        // Without the search lock two copies may each find the other's window: the run lock
        // alone tells them apart, and the one that cannot take it gives way.
        if (Lock.ClaimRun(FRunMark))
            return false;
    }
    if (Found == 0) {
        // A copy that runs without its window found (parked while it starts): this one gives
        // way as well, unless a handler would rather be asked.
        if (Lock.ClaimRun(FRunMark) || OnFoundInstance)
            return false;
        SetWindowText(Own, "");
        FGaveWay = true;
        Application->Terminate();
        return true;
    }
    bool ShowFirst = true;
    if (OnFoundInstance)
        OnFoundInstance(this, Found, ShowFirst);
    if (!ShowFirst)
        return false;
    // Out of the search of the copies that look after this one: they find the copy that runs.
    SetWindowText(Own, "");
    if (IsIconic(Found))
        ShowWindow(Found, SW_RESTORE);
    else
        BringWindowToTop(Found);
    FGaveWay = true;
    Application->Terminate();
    return true;
}
