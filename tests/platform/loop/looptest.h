// tests/platform/loop/looptest.h: helpers of the loop's tests: a pipe, and a signal that the wait
// has gone to sleep.
#pragma once

#include "platform/loop/wait.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

// A pipe, closed with the object.
struct TLoopPipe {
    int Fd[2] = {-1, -1};
    TLoopPipe() { EXPECT_EQ(pipe(Fd), 0); }
    ~TLoopPipe()
    {
        close(Fd[0]);
        close(Fd[1]);
    }
    TLoopPipe(const TLoopPipe&) = delete;
    TLoopPipe& operator=(const TLoopPipe&) = delete;
};

// Tells another thread when the wait of this thread has found nothing to do and gone to its
// blocking poll, so that what that thread does then (a write, a post) comes during the wait,
// not before it. Installed for the object's life.
class TBlockedWait {
public:
    TBlockedWait()
    {
        SetPollFunction([this](pollfd* Fds, nfds_t Count, int TimeoutMs) {
            if (TimeoutMs != 0) {
                std::lock_guard<std::mutex> Lock(FMutex);
                FBlocked = true;
                FChanged.notify_all();
            }
            return ::poll(Fds, Count, TimeoutMs);
        });
    }
    ~TBlockedWait() { SetPollFunction(nullptr); }
    TBlockedWait(const TBlockedWait&) = delete;
    TBlockedWait& operator=(const TBlockedWait&) = delete;

    // From another thread: true once the wait has gone to sleep, false after ten seconds.
    bool Await()
    {
        std::unique_lock<std::mutex> Lock(FMutex);
        return FChanged.wait_for(Lock, std::chrono::seconds(10), [this] { return FBlocked; });
    }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FBlocked = false;
};
