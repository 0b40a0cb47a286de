// platform/loop/timers.h: the loop's timers, one table for the window timers (platform/ui/timers.h)
// and TTimer's. A timer is due once its period has passed; it is taken once however late it
// is, and its period restarts when it is taken. Its owner is an opaque handle (a window's).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// Milliseconds until the next timer is due (0 when one is due now); empty without timers.
std::optional<std::int32_t> NextTimerDelay();
// The same at tick count Now.
std::optional<std::int32_t> NextTimerDelay(std::uint32_t Now);

namespace looptimers {

struct TDueTimer {
    std::uintptr_t Owner;
    std::uintptr_t Id;
};

// Starts or restarts timer Id of Owner; an interval below 1 ms counts as 1.
void Start(std::uintptr_t Owner, std::uintptr_t Id, std::uint32_t Elapse);
bool Kill(std::uintptr_t Owner, std::uintptr_t Id);
void KillAll(std::uintptr_t Owner);
// The most overdue timer of Owner (0: any) that is due; Remove restarts its period.
std::optional<TDueTimer> TakeDue(std::uintptr_t Owner, bool Remove);

// An owner for TTimer's timer: with a window layer its hidden window (whose WM_TIMER runs Tick),
// else one of the loop's own, whose due timers FireDue runs. 0 when none could be made.
std::uintptr_t AllocateOwner(std::function<void()> Tick);
// Kills the owner's timers as well.
void FreeOwner(std::uintptr_t Owner);
// Runs Tick of the most overdue timer of an owner of the loop's own, restarting its period;
// false when none is due.
bool FireDue();

} // namespace looptimers
