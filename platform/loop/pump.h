// platform/loop/pump.h: what a window layer above adds to the loop. It registers these once
// (platform/ui does when linked); unset, the loop runs its own timers and the calls of other
// threads only. Units use platform/loop/wait.h instead.
#pragma once

#include "platform/rtl/object.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

// What one turn of the window layer's pump did.
enum TPumpStep {
    psNone,       // nothing was waiting
    psDispatched, // a message was taken and handled
    psQuit,       // the quit request was taken (and posted again for the outer loop)
};

struct TPumpHooks {
    // A round of WaitUntil begins: the messages it then takes, until none is left, are one burst.
    std::function<void()> BeginRound;
    // Takes one message and handles it; Poll: look at the descriptors first.
    std::function<TPumpStep(bool Poll)> PumpOne;
    // True when messages or the quit request wait in the queue.
    std::function<bool()> HasWork;
    // The descriptor of the display connection (negative for none) and the reading of its
    // events once it is ready.
    std::function<int()> Descriptor;
    std::function<void()> ReadEvents;
    // Milliseconds until something of the window layer is due without a message (the caret's
    // blink); empty when nothing is.
    std::function<std::optional<std::int32_t>()> NextDue;
    // Milliseconds until held painting may go; 0 or empty when none waits.
    std::function<int()> PaintDelay;
    // For how many of the next Ms milliseconds nothing of the window layer comes due: 0 while
    // a message waits, else until held painting or the caret's blink falls due. Now is the
    // steady clock as the loop just read it. A plain function: it is asked before each read of
    // a server's reply, when little of the loop is left in the caches.
    int (*QuietSpan)(int Ms, std::chrono::steady_clock::time_point Now) = nullptr;
    // ProcessMessages of the loop.
    std::function<void()> ProcessMessages;
    // Timers of TTimer: an owner handle for the timer table (WM_TIMER of it runs Tick) and its
    // release.
    std::function<std::uintptr_t(std::function<void()> Tick)> AllocateTimerOwner;
    std::function<void(std::uintptr_t Owner)> FreeTimerOwner;
    // From inside a catch block: hands the exception to the program's handler; false when there
    // is none, and the exception goes on.
    std::function<bool(TObject* Sender)> HandleException;
};

TPumpHooks& PumpHooks();

// The window layer calls this before the display connection closes: the wait keeps the
// connection's descriptor in its epoll set, and a new connection may get the same number.
void ForgetDisplayDescriptor();

namespace loopstate {

// Raises EInvalidOperation when called off the user-interface thread.
void CheckThread(const char* What);

// One blocking poll (descriptors, wake-ups, the next timer), whatever the queue holds.
bool BlockOnce(int TimeoutMs);

} // namespace loopstate
