// platform/loop/wait.h: the one wait of the user-interface thread. It runs what comes (due
// timers, the calls other threads queue, ready descriptors, and with the window layer linked its
// messages) until a condition holds, a time limit passes or the quit request comes, blocking in
// one epoll set that holds the registered descriptors, the wake-up descriptor and the window
// layer's connection between waits, until the next timer deadline; it never spins. Sockets
// register their descriptors here.
#pragma once

#include <poll.h>

#include <functional>

// Called on the user-interface thread, from inside a wait, when the descriptor reports any of
// its events (or POLLERR, POLLHUP, POLLNVAL).
using TDescriptorCallback = std::function<void(int Fd, short REvents)>;

// Returns an id for UnregisterDescriptor. Events as for poll() (POLLIN, POLLOUT).
int RegisterDescriptor(int Fd, short Events, TDescriptorCallback Callback);
// Changes the events watched; 0 pauses the descriptor.
void SetDescriptorEvents(int Id, short Events);
// Safe from inside the descriptor's own callback.
void UnregisterDescriptor(int Id);

enum TPumpResult {
    prDone,     // the condition held
    prTimedOut, // the time limit passed
    prQuit,     // WM_QUIT was taken; it is posted again so that the outer loop ends as well
};

// Dispatches messages (with the window layer: TranslateMessage and DispatchMessage) and fires
// due timers until Done() holds; Done is asked before waiting and after every message, descriptor
// callback and wake-up. TimeoutMs < 0: no
// limit. The time is GetTickCount's, so a test clock drives it. Re-entrant. Windows are painted
// at most once a frame (40 ms of real time) while it waits, whatever number of replies comes.
TPumpResult WaitUntil(const std::function<bool()>& Done, int TimeoutMs = -1);

// Waits until Fd is ready for Events, pumping meanwhile; Cancel (when given) ends the wait as
// well. The events reported, or 0 after a time-out, a cancel or the quit request.
short WaitForDescriptor(int Fd, short Events, int TimeoutMs,
                        const std::function<bool()>& Cancel = {});

// Handles everything waiting, then returns; re-entrant. With the window layer it is the
// application's ProcessMessages (nothing before there is an application).
void ProcessMessages();

// Blocks until there is something to do: a message, a due timer, a ready descriptor (whose
// callback has then run), a wake-up, or the end of TimeoutMs (< 0: none). Runs the calls queued
// by other threads when woken. True unless it timed out.
bool WaitMessage(int TimeoutMs = -1);

// Looks at the descriptors without blocking and runs the callbacks of the ready ones, reads the
// display's events and runs the calls queued by other threads. True when anything happened.
bool PollOnce();

// For how many of the next Ms milliseconds the wait would have nothing to run: until a message,
// queued call or timer is due, painting comes due, or a frame has passed since the last look at
// the descriptors; 0 when something waits now, when the wait blocks in a test's poll function
// rather than the real epoll_wait, and off the user-interface thread. A unit on that thread that
// expects an answer within a moment may block that long in one system call of its own, where
// the wait and then the read would be two.
int LoopQuietSpan(int Ms);

// Wakes a blocked wait; any thread.
void WakeUp();

// The poll() the wait blocks in; tests put a virtual one in (platform/loop/virtualtime.h). It is
// given one descriptor, the epoll set's, which is readable when anything in the set is ready.
// An empty function restores the plain epoll_wait.
using TPollFunction = std::function<int(pollfd* Fds, nfds_t Count, int TimeoutMs)>;
void SetPollFunction(TPollFunction Function);

// Makes sure the wake-up descriptor exists and WakeMainThread wakes this loop; call on the
// user-interface thread before starting worker threads (TApplication does).
void InitMessageLoop();
