// tests/mail/timing.h: for the mail components' tests of waits and time-outs: an action run
// later from inside a wait, or when another thread asks for it, elapsed time, and the processor
// time the waiting thread used.
#pragma once

#include "platform/loop/ttimer.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/support/growth.h"

#include <chrono>
#include <ctime>
#include <functional>

namespace TestSupport {

// Runs Action after Ms milliseconds from inside whatever wait is running then.
class TLater {
public:
    TLater(Cardinal Ms, std::function<void()> Action) : FTimer(nullptr)
    {
        FTimer.SetInterval(Ms);
        FTimer.OnTimer = [this, Action = std::move(Action)](TObject*) {
            FTimer.SetEnabled(false);
            Action();
        };
        FTimer.SetEnabled(true);
    }

private:
    TTimer FTimer;
};

// Runs Action on the user-interface thread, from inside whatever wait is running then, once
// another thread (a test server's, at the command it waited for) asks for it with Post: as a
// click comes while a component waits, but at a point the test knows.
class TPostedAction {
public:
    explicit TPostedAction(std::function<void()> Action)
        : FAction(std::move(Action)), FWindow(AllocateHWnd([this](TMessage& Message) {
              if (Message.Msg == WM_USER)
                  FAction();
          }))
    {
    }
    ~TPostedAction() { DeallocateHWnd(FWindow); }
    TPostedAction(const TPostedAction&) = delete;
    TPostedAction& operator=(const TPostedAction&) = delete;

    // Any thread.
    void Post() const { PostMessage(FWindow, WM_USER, 0, 0); }

private:
    std::function<void()> FAction;
    HWND FWindow;
};

inline double SecondsSince(std::chrono::steady_clock::time_point Start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

} // namespace TestSupport
