#include "platform/loop/timers.h"

#include "platform/loop/pump.h"
#include "platform/rtl/clock.h"

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace {

struct TTimerRec {
    std::uintptr_t Owner;
    std::uintptr_t Id;
    std::uint32_t Elapse;
    std::uint32_t Due; // tick count
};

std::vector<TTimerRec>& Timers()
{
    static std::vector<TTimerRec> List;
    return List;
}

// Milliseconds until Due, negative when it has passed; the tick count wraps at 2^32.
std::int32_t Until(std::uint32_t Due, std::uint32_t Now)
{
    return static_cast<std::int32_t>(Due - Now);
}

// The earliest due time of the table, kept as the table changes: the loop asks for the next
// delay before each read of a server's reply, when a search of the table would find it out of
// the caches. Every timer falls due at most Spread after Due: while Until(Due) plus Spread
// stays a signed distance, no distance wraps and Due is the nearest; otherwise (timers weeks
// apart on the wrapping tick count) the table is searched.
struct TEarliest {
    bool Any = false;
    std::uint32_t Due = 0;
    std::uint32_t Spread = 0;
};

constinit TEarliest Earliest;

void NoteEarliest()
{
    const auto& List = Timers();
    Earliest = TEarliest{};
    if (List.empty())
        return;
    // Signed distances from the first timer.
    const std::uint32_t Base = List.front().Due;
    std::int64_t Least = 0, Most = 0;
    for (const TTimerRec& Timer : List) {
        Least = std::min<std::int64_t>(Least, Until(Timer.Due, Base));
        Most = std::max<std::int64_t>(Most, Until(Timer.Due, Base));
    }
    Earliest.Any = true;
    Earliest.Due = Base + static_cast<std::uint32_t>(Least);
    Earliest.Spread = static_cast<std::uint32_t>(Most - Least);
}

std::int32_t SearchLeast(std::uint32_t Now)
{
    std::int32_t Least = INT32_MAX;
    for (const TTimerRec& Timer : Timers())
        Least = std::min(Least, Until(Timer.Due, Now));
    return Least;
}

// The owners of the loop's own (no window layer), numbered far above any window handle.
struct TOwners {
    std::map<std::uintptr_t, std::function<void()>> Ticks;
    std::uintptr_t Last = std::uintptr_t(1) << (sizeof(std::uintptr_t) * 8 - 2);
};

TOwners& Owners()
{
    static TOwners S;
    return S;
}

} // namespace

std::optional<std::int32_t> NextTimerDelay()
{
    return Earliest.Any ? NextTimerDelay(GetTickCount()) : std::nullopt;
}

std::optional<std::int32_t> NextTimerDelay(std::uint32_t Now)
{
    if (!Earliest.Any)
        return std::nullopt;
    const std::int32_t First = Until(Earliest.Due, Now);
    const bool Nearest = static_cast<std::int64_t>(First) + Earliest.Spread <= INT32_MAX;
    return std::max<std::int32_t>(Nearest ? First : SearchLeast(Now), 0);
}

namespace looptimers {

void Start(std::uintptr_t Owner, std::uintptr_t Id, std::uint32_t Elapse)
{
    Elapse = std::max<std::uint32_t>(Elapse, 1);
    const std::uint32_t Due = GetTickCount() + Elapse;
    for (TTimerRec& Timer : Timers()) {
        if (Timer.Owner == Owner && Timer.Id == Id) {
            Timer.Elapse = Elapse;
            Timer.Due = Due;
            NoteEarliest();
            return;
        }
    }
    Timers().push_back(TTimerRec{Owner, Id, Elapse, Due});
    NoteEarliest();
}

bool Kill(std::uintptr_t Owner, std::uintptr_t Id)
{
    auto& List = Timers();
    auto It = std::find_if(List.begin(), List.end(),
                           [&](const TTimerRec& T) { return T.Owner == Owner && T.Id == Id; });
    if (It == List.end())
        return false;
    List.erase(It);
    NoteEarliest();
    return true;
}

void KillAll(std::uintptr_t Owner)
{
    auto& List = Timers();
    List.erase(std::remove_if(List.begin(), List.end(),
                              [&](const TTimerRec& T) { return T.Owner == Owner; }),
               List.end());
    NoteEarliest();
}

namespace {

template <class TFilter>
std::optional<TDueTimer> TakeDueOf(TFilter Filter, bool Remove)
{
    const std::uint32_t Now = GetTickCount();
    TTimerRec* Best = nullptr;
    for (TTimerRec& Timer : Timers()) {
        if (!Filter(Timer.Owner) || Until(Timer.Due, Now) > 0)
            continue;
        if (Best == nullptr || Until(Timer.Due, Now) < Until(Best->Due, Now))
            Best = &Timer;
    }
    if (Best == nullptr)
        return std::nullopt;
    if (Remove) {
        Best->Due = Now + Best->Elapse;
        NoteEarliest();
    }
    return TDueTimer{Best->Owner, Best->Id};
}

} // namespace

std::optional<TDueTimer> TakeDue(std::uintptr_t Owner, bool Remove)
{
    return TakeDueOf([Owner](std::uintptr_t Of) { return Owner == 0 || Of == Owner; }, Remove);
}

std::uintptr_t AllocateOwner(std::function<void()> Tick)
{
    if (PumpHooks().AllocateTimerOwner)
        return PumpHooks().AllocateTimerOwner(std::move(Tick));
    auto& S = Owners();
    const std::uintptr_t Owner = ++S.Last;
    S.Ticks.emplace(Owner, std::move(Tick));
    return Owner;
}

void FreeOwner(std::uintptr_t Owner)
{
    if (Owner == 0)
        return;
    KillAll(Owner);
    if (Owners().Ticks.erase(Owner) == 0 && PumpHooks().FreeTimerOwner)
        PumpHooks().FreeTimerOwner(Owner);
}

bool FireDue()
{
    auto& Ticks = Owners().Ticks;
    if (Ticks.empty())
        return false;
    const auto Due = TakeDueOf([&](std::uintptr_t Of) { return Ticks.count(Of) != 0; }, true);
    if (!Due)
        return false;
    // A copy: the tick may free its owner.
    const std::function<void()> Tick = Ticks[Due->Owner];
    Tick();
    return true;
}

} // namespace looptimers
