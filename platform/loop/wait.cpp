#include "platform/loop/wait.h"

#include "platform/loop/pump.h"
#include "platform/loop/timers.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/thread.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TDescriptor {
    int Id;
    int Fd;
    short Events;
    TDescriptorCallback Callback;
    bool Removed = false;
};

// A descriptor as the epoll set holds it: the events it watches there.
struct TArmed {
    int Fd;
    std::uint32_t Events;
};

// What a wait found ready, apart from the wake-up and the display connection.
struct TReady {
    int Fd;
    short REvents;
};

// The loop waits in one epoll set that keeps its descriptors between waits: a wait is then one
// epoll_wait, where poll() would hand the kernel every descriptor again. The set follows the
// registered descriptors lazily: a descriptor paused (events 0) stays armed until it reports
// what nobody wants, so the usual "watch, wait, pause" round of a socket costs no epoll_ctl.
struct TWaitState {
    std::vector<std::shared_ptr<TDescriptor>> Descriptors;
    int LastId = 0;
    TPollFunction Poll;
    bool Initialised = false;

    int Epoll = -1;
    std::vector<TArmed> Armed; // registered descriptors in the set
    int ArmedDriver = -1;      // the display connection in the set
    bool Dirty = true;         // the descriptors changed since the set last followed them
    // Descriptors the set cannot hold (closed, or files, which are always ready): reported
    // at every wait as poll() would report them, while they are registered.
    std::vector<TReady> Unarmable;
    std::vector<TReady> Immediate; // what the next wait reports at once
    int UnwantedRounds = 0;        // waits in a row that found only what nobody asked for
    std::vector<TReady> Ready;
    std::vector<std::shared_ptr<TDescriptor>> Owners;
};

TWaitState& Wait()
{
    static TWaitState S;
    return S;
}

// What LoopQuietSpan reads of the wait, on one cache line: it is asked before each read of a
// server's reply, after the server has run on the same core and left little of the loop in the
// caches.
struct alignas(64) TLook {
    // When the wait last looked at its descriptors and the display connection: a unit blocking
    // on its own socket leaves them unwatched for at most a frame.
    std::chrono::steady_clock::time_point Last;
    // The wait is set up, blocks in the real epoll_wait rather than a test's poll function, and
    // has nothing to report at once (NoteOpen follows these).
    bool Open = false;
    std::atomic<bool> SyncPending{false};
};

constinit TLook Look;

constexpr auto LongestUnwatched = std::chrono::milliseconds(16);

void NoteOpen()
{
    const auto& S = Wait();
    Look.Open = S.Initialised && !S.Poll && S.Immediate.empty() && S.Unarmable.empty();
}

// The thread's id is kept, not asked of the C library at each look.
bool OnMainThread()
{
    thread_local std::thread::id Self;
    if (Self == std::thread::id())
        Self = std::this_thread::get_id();
    return Self == MainThreadID();
}

// Created once, by whichever thread needs it first.
int WakeDescriptor()
{
    static const int Fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return Fd;
}

constexpr short AlwaysReported = POLLERR | POLLHUP | POLLNVAL;

// The poll() event bits are epoll's as well.
int Control(int Operation, int Fd, std::uint32_t Events)
{
    epoll_event Event{};
    Event.events = Events;
    Event.data.fd = Fd;
    return epoll_ctl(Wait().Epoll, Operation, Fd, &Event) == 0 ? 0 : errno;
}

// Adds Fd, or changes its events when the set holds it already; 0 or the error.
int Arm(int Fd, std::uint32_t Events)
{
    int Error = Control(EPOLL_CTL_ADD, Fd, Events);
    if (Error == EEXIST)
        Error = Control(EPOLL_CTL_MOD, Fd, Events);
    return Error;
}

void OpenSet()
{
    auto& S = Wait();
    S.Epoll = epoll_create1(EPOLL_CLOEXEC);
    if (S.Epoll < 0)
        RaiseLastOSError("epoll_create1", errno);
    if (WakeDescriptor() >= 0)
        Arm(WakeDescriptor(), EPOLLIN);
    S.Armed.clear();
    S.ArmedDriver = -1;
    S.Dirty = true;
}

// A set that reports a descriptor it can no longer drop (closed before it was unregistered,
// while a copy of it lives on) is made anew.
void RenewSet()
{
    auto& S = Wait();
    close(S.Epoll);
    OpenSet();
}

std::vector<TArmed>::iterator ArmedOf(int Fd)
{
    auto& Armed = Wait().Armed;
    return std::find_if(Armed.begin(), Armed.end(), [Fd](const TArmed& A) { return A.Fd == Fd; });
}

void Disarm(int Fd)
{
    auto& S = Wait();
    const auto It = ArmedOf(Fd);
    if (It == S.Armed.end())
        return;
    S.Armed.erase(It);
    Control(EPOLL_CTL_DEL, Fd, 0);
}

// The events the registered descriptors of Fd want together.
short WantedOf(int Fd)
{
    short Events = 0;
    for (const auto& D : Wait().Descriptors)
        if (D->Fd == Fd && !D->Removed)
            Events = static_cast<short>(Events | D->Events);
    return Events;
}

// Arms what the registered descriptors want, and notes those the set cannot hold.
void ArmWanted()
{
    auto& S = Wait();
    S.Unarmable.clear();
    for (const auto& D : S.Descriptors) {
        if (D->Removed || D->Events == 0)
            continue;
        const auto It = ArmedOf(D->Fd);
        const auto Wanted = static_cast<std::uint16_t>(WantedOf(D->Fd));
        if (It != S.Armed.end() && (Wanted & ~It->Events) == 0)
            continue; // armed for at least that much
        const int Error = Arm(D->Fd, Wanted);
        if (Error == 0) {
            if (It != S.Armed.end())
                It->Events = Wanted;
            else
                S.Armed.push_back(TArmed{D->Fd, Wanted});
        } else if (std::none_of(S.Unarmable.begin(), S.Unarmable.end(),
                                [&](const TReady& R) { return R.Fd == D->Fd; })) {
            // EPERM: a file, which poll() reports ready for reading and writing at once.
            const short REvents = Error == EPERM ? short(Wanted & (POLLIN | POLLOUT)) : POLLNVAL;
            S.Unarmable.push_back(TReady{D->Fd, REvents});
        }
    }
}

// Brings the set up to date with the descriptors and the display connection.
void FollowDescriptors()
{
    auto& S = Wait();
    if (S.Epoll < 0)
        OpenSet();
    const int Driver = PumpHooks().Descriptor ? PumpHooks().Descriptor() : -1;
    if (Driver != S.ArmedDriver) {
        if (S.ArmedDriver >= 0)
            Control(EPOLL_CTL_DEL, S.ArmedDriver, 0);
        S.ArmedDriver = Driver >= 0 && Arm(Driver, EPOLLIN) == 0 ? Driver : -1;
    }
    if (S.Dirty) {
        S.Dirty = false;
        ArmWanted();
    }
    S.Immediate = S.Unarmable;
    NoteOpen();
}

// epoll_wait, or the poll function the tests put in over the set's own descriptor; the events
// taken, 0 after a time-out, negative on failure.
int Harvest(epoll_event* Events, int Capacity, int TimeoutMs)
{
    auto& S = Wait();
    if (!S.Immediate.empty())
        TimeoutMs = 0;
    for (;;) {
        int Result = 0;
        if (S.Poll) {
            pollfd Set{S.Epoll, POLLIN, 0};
            Result = S.Poll(&Set, 1, TimeoutMs);
            if (Result > 0)
                Result = epoll_wait(S.Epoll, Events, Capacity, 0);
        } else {
            Result = epoll_wait(S.Epoll, Events, Capacity, TimeoutMs);
        }
        if (Result >= 0 || errno != EINTR)
            return Result;
    }
}

// Runs what the wait reported; true when anything was ready.
bool HandleReady(const epoll_event* Events, int Count)
{
    auto& S = Wait();
    bool Any = false;
    bool DriverReady = false;
    bool Unwanted = false;
    S.Ready.swap(S.Immediate);
    S.Immediate.clear();
    NoteOpen();
    for (int I = 0; I < Count; ++I) {
        const int Fd = Events[I].data.fd;
        if (Fd == WakeDescriptor()) {
            std::uint64_t Value = 0;
            while (read(Fd, &Value, sizeof Value) > 0) {
            }
            Any = true;
        } else if (Fd == S.ArmedDriver) {
            DriverReady = true;
        } else {
            const auto REvents = static_cast<short>(Events[I].events);
            const short Wanted = WantedOf(Fd);
            if (Wanted != 0 && (REvents & (Wanted | AlwaysReported)) != 0) {
                S.Ready.push_back(TReady{Fd, REvents});
                continue;
            }
            // Paused or gone: watch no more than is wanted now.
            Unwanted = true;
            const auto It = ArmedOf(Fd);
            const int Error = It == S.Armed.end() ? ENOENT
                              : Wanted == 0       ? Control(EPOLL_CTL_DEL, Fd, 0)
                                                  : Control(EPOLL_CTL_MOD, Fd, Wanted);
            if (It != S.Armed.end()) {
                if (Wanted == 0 || Error != 0)
                    S.Armed.erase(It);
                else
                    It->Events = static_cast<std::uint16_t>(Wanted);
            }
            if (Error != 0)
                S.UnwantedRounds = 100; // the set holds what it cannot drop
        }
    }
    if (Unwanted && S.Ready.empty() && !Any && !DriverReady) {
        if (++S.UnwantedRounds > 3) {
            RenewSet();
            S.UnwantedRounds = 0;
        }
    } else {
        S.UnwantedRounds = 0;
    }
    // Taken out of the state before anything runs: a handler may wait again, and that wait
    // fills the state's list anew.
    std::vector<TReady> Ready;
    Ready.swap(S.Ready);
    if (DriverReady) {
        PumpHooks().ReadEvents();
        Any = true;
    }
    if (!Ready.empty()) {
        // In the order of registration; a copy, as the callbacks may register and unregister.
        auto& Owners = S.Owners;
        Owners.clear();
        for (const auto& D : S.Descriptors)
            if (!D->Removed && D->Events != 0)
                for (const TReady& R : Ready)
                    if (R.Fd == D->Fd)
                        Owners.push_back(D);
        std::vector<std::shared_ptr<TDescriptor>> Taken;
        Taken.swap(Owners);
        for (const auto& D : Taken) {
            if (D->Removed || D->Events == 0)
                continue;
            short REvents = 0;
            for (const TReady& R : Ready)
                if (R.Fd == D->Fd)
                    REvents = static_cast<short>(REvents | R.REvents);
            REvents = static_cast<short>(REvents & (D->Events | AlwaysReported));
            if (REvents == 0)
                continue;
            Any = true;
            // Taken holds the descriptor, so the callback may unregister itself.
            D->Callback(D->Fd, REvents);
        }
        Taken.clear();
        if (S.Owners.empty())
            S.Owners.swap(Taken); // its room serves the next wait
    }
    Ready.clear();
    if (S.Ready.empty())
        S.Ready.swap(Ready);
    if (Look.SyncPending.exchange(false)) {
        CheckSynchronize();
        Any = true;
    }
    return Any;
}

// One look or wait of the set, with what it found handled: 1 when anything was ready, 0 after a
// time-out, negative on failure. Any: whether what was ready did anything.
int WaitAndHandle(int TimeoutMs, bool* Any = nullptr)
{
    FollowDescriptors();
    epoll_event Events[16];
    const int Ready = Harvest(Events, 16, TimeoutMs);
    Look.Last = std::chrono::steady_clock::now();
    if (Ready > 0 || !Wait().Immediate.empty()) {
        const bool Handled = HandleReady(Events, std::max(Ready, 0));
        if (Any)
            *Any = Handled;
        return 1;
    }
    return Ready;
}

bool QueueHasWork()
{
    return PumpHooks().HasWork && PumpHooks().HasWork();
}

// The pump without a window layer: the descriptors when asked, then one due timer of TTimer.
TPumpStep PumpOwn(bool PollFirst)
{
    if (PollFirst)
        PollOnce();
    if (looptimers::FireDue())
        return psDispatched;
    return psNone;
}

TPumpStep PumpOne(bool PollFirst)
{
    if (PumpHooks().PumpOne)
        return PumpHooks().PumpOne(PollFirst);
    return PumpOwn(PollFirst);
}

} // namespace

TPumpHooks& PumpHooks()
{
    static TPumpHooks Hooks;
    return Hooks;
}

void loopstate::CheckThread(const char* What)
{
    if (std::this_thread::get_id() != MainThreadID())
        throw EInvalidOperation(std::string(What) + " called outside the user-interface thread");
}

int RegisterDescriptor(int Fd, short Events, TDescriptorCallback Callback)
{
    loopstate::CheckThread("RegisterDescriptor");
    auto& S = Wait();
    auto D =
        std::make_shared<TDescriptor>(TDescriptor{++S.LastId, Fd, Events, std::move(Callback)});
    S.Descriptors.push_back(D);
    // The number may be a new file's since the set took it: armed anew at the next wait.
    const auto It = ArmedOf(Fd);
    if (It != S.Armed.end())
        S.Armed.erase(It);
    S.Dirty = true;
    return D->Id;
}

void SetDescriptorEvents(int Id, short Events)
{
    auto& S = Wait();
    for (const auto& D : S.Descriptors)
        if (D->Id == Id && D->Events != Events) {
            D->Events = Events;
            // Armed for as much already (a pause, or a watch after a pause): nothing to follow.
            const auto It = ArmedOf(D->Fd);
            if (It == S.Armed.end() || (Events & ~It->Events) != 0)
                S.Dirty = true;
        }
}

void UnregisterDescriptor(int Id)
{
    auto& S = Wait();
    auto& List = S.Descriptors;
    for (auto It = List.begin(); It != List.end(); ++It) {
        if ((*It)->Id == Id) {
            const int Fd = (*It)->Fd;
            (*It)->Removed = true;
            List.erase(It);
            // Now, while the descriptor is still open: its owner may close it next.
            if (std::none_of(List.begin(), List.end(), [Fd](const auto& D) { return D->Fd == Fd; }))
                Disarm(Fd);
            S.Dirty = true;
            return;
        }
    }
}

void ForgetDisplayDescriptor()
{
    auto& S = Wait();
    if (S.ArmedDriver >= 0 && S.Epoll >= 0)
        Control(EPOLL_CTL_DEL, S.ArmedDriver, 0);
    S.ArmedDriver = -1;
}

void SetPollFunction(TPollFunction Function)
{
    Wait().Poll = std::move(Function);
    NoteOpen();
}

int LoopQuietSpan(int Ms)
{
    if (Ms <= 0 || !OnMainThread() || !Look.Open || Look.SyncPending)
        return 0;
    // Whole milliseconds left of the frame the descriptors may go unwatched, rounded down.
    const auto Now = std::chrono::steady_clock::now();
    const auto Unwatched =
        std::chrono::floor<std::chrono::milliseconds>(LongestUnwatched - (Now - Look.Last));
    int Span = static_cast<int>(std::clamp<std::int64_t>(Unwatched.count(), 0, Ms));
    if (const auto Delay = Span > 0 ? NextTimerDelay(TickCountAt(Now)) : std::nullopt;
        Delay && *Delay < Span)
        Span = std::max(*Delay, 0);
    if (const auto Hook = PumpHooks().QuietSpan; Span > 0 && Hook)
        Span = std::min(Span, Hook(Span, Now));
    return Span;
}

void WakeUp()
{
    const std::uint64_t One = 1;
    const int Fd = WakeDescriptor();
    if (Fd >= 0) {
        // A full counter already means "wake up".
        [[maybe_unused]] const ssize_t Written = write(Fd, &One, sizeof One);
    }
}

void InitMessageLoop()
{
    auto& S = Wait();
    if (S.Initialised)
        return;
    S.Initialised = true;
    NoteOpen();
    WakeDescriptor();
    WakeMainThread = [](TObject*) {
        Look.SyncPending = true;
        WakeUp();
    };
}

bool PollOnce()
{
    loopstate::CheckThread("PollOnce");
    InitMessageLoop();
    bool Any = false;
    return WaitAndHandle(0, &Any) > 0 && Any;
}

bool WaitMessage(int TimeoutMs)
{
    loopstate::CheckThread("WaitMessage");
    InitMessageLoop();
    if (QueueHasWork())
        return true;
    return loopstate::BlockOnce(TimeoutMs);
}

bool loopstate::BlockOnce(int TimeoutMs)
{
    int Wait = TimeoutMs;
    bool TimerBound = false;
    auto Delay = NextTimerDelay();
    if (PumpHooks().NextDue)
        if (const auto Due = PumpHooks().NextDue())
            Delay = Delay ? std::min(*Delay, *Due) : *Due;
    if (Delay) {
        if (*Delay == 0)
            return true;
        if (Wait < 0 || *Delay <= Wait) {
            Wait = *Delay;
            TimerBound = true;
        }
    }
    const int Ready = WaitAndHandle(Wait);
    if (Ready > 0)
        return true;
    return TimerBound || Ready < 0;
}

TPumpResult WaitUntil(const std::function<bool()>& Done, int TimeoutMs)
{
    loopstate::CheckThread("WaitUntil");
    InitMessageLoop();
    const std::uint32_t Start = TimeoutMs >= 0 ? GetTickCount() : 0;
    auto Remaining = [&]() -> int {
        if (TimeoutMs < 0)
            return -1;
        const std::uint32_t Elapsed = GetTickCount() - Start;
        return Elapsed >= static_cast<std::uint32_t>(TimeoutMs)
                   ? 0
                   : TimeoutMs - static_cast<int>(Elapsed);
    };
    for (;;) {
        if (Done && Done())
            return prDone;
        // A round that finds nothing ends in the blocking poll, which serves the descriptors:
        // its first look need not poll them (a system call per wait for nothing). A wait with a
        // time limit may run out before that poll, and once something has come (a timer that is
        // always due, say) the look must poll again, or the descriptors would starve.
        bool PollFirst = TimeoutMs >= 0;
        if (PumpHooks().BeginRound)
            PumpHooks().BeginRound();
        for (;;) {
            const TPumpStep Step = PumpOne(PollFirst);
            if (Step == psNone)
                break;
            PollFirst = true;
            if (Step == psQuit)
                return prQuit;
            if (Done && Done())
                return prDone;
            if (Remaining() == 0)
                return prTimedOut;
        }
        // The look may have served ready descriptors, whose callbacks may have met the
        // condition.
        if (Done && Done())
            return prDone;
        int Left = Remaining();
        if (Left == 0)
            return prTimedOut;
        // Held painting wakes the wait when its frame comes.
        if (PumpHooks().PaintDelay)
            if (const int Frame = PumpHooks().PaintDelay(); Frame > 0 && (Left < 0 || Frame < Left))
                Left = Frame;
        WaitMessage(Left);
    }
}

void ProcessMessages()
{
    if (PumpHooks().ProcessMessages) {
        PumpHooks().ProcessMessages();
        return;
    }
    // The coders call this once a step: with nothing that could be waiting, no system call.
    if (Wait().Descriptors.empty() && !Look.SyncPending && !NextTimerDelay())
        return;
    loopstate::CheckThread("ProcessMessages");
    while (PumpOwn(true) != psNone) {
    }
}

short WaitForDescriptor(int Fd, short Events, int TimeoutMs, const std::function<bool()>& Cancel)
{
    short Got = 0;
    int Id = 0;
    Id = RegisterDescriptor(Fd, Events, [&Got, &Id](int, short REvents) {
        Got = REvents;
        SetDescriptorEvents(Id, 0);
    });
    struct TUnregister {
        int& Id;
        ~TUnregister() { UnregisterDescriptor(Id); }
    } Unregister{Id};
    WaitUntil([&] { return Got != 0 || (Cancel && Cancel()); }, TimeoutMs);
    return Got;
}
