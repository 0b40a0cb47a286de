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
    return Timers().empty() ? std::nullopt : NextTimerDelay(GetTickCount());
}

std::optional<std::int32_t> NextTimerDelay(std::uint32_t Now)
{
    if (Timers().empty())
        return std::nullopt;
    std::int32_t Least = INT32_MAX;
    for (const TTimerRec& Timer : Timers())
        Least = std::min(Least, Until(Timer.Due, Now));
    return std::max<std::int32_t>(Least, 0);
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
            return;
        }
    }
    Timers().push_back(TTimerRec{Owner, Id, Elapse, Due});
}

bool Kill(std::uintptr_t Owner, std::uintptr_t Id)
{
    auto& List = Timers();
    auto It = std::find_if(List.begin(), List.end(),
                           [&](const TTimerRec& T) { return T.Owner == Owner && T.Id == Id; });
    if (It == List.end())
        return false;
    List.erase(It);
    return true;
}

void KillAll(std::uintptr_t Owner)
{
    auto& List = Timers();
    List.erase(std::remove_if(List.begin(), List.end(),
                              [&](const TTimerRec& T) { return T.Owner == Owner; }),
               List.end());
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
    if (Remove)
        Best->Due = Now + Best->Elapse;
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
