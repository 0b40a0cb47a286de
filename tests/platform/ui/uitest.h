// tests/platform/ui/uitest.h: helpers of the message-loop tests: a window that records what its
// procedure receives, where a drag-and-drop test's target throws, and a signal that the loop's
// wait has gone to sleep.
#pragma once

#include "platform/rtl/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/wait.h"
#include "platform/ui/window.h"

#include <poll.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct TRecordedMessage {
    HWND Wnd;
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
};

// A window whose procedure records every message and then runs OnMessage (when set) or
// DefWindowProc. Destroyed with the object.
class TRecordingWindow {
public:
    explicit TRecordingWindow(DWORD Style = WS_POPUP, HWND Parent = 0,
                              const std::string& ClassName = "TRecordingWindow",
                              const std::string& Caption = "", UINT ClassStyle = 0,
                              DWORD ExStyle = 0, const TRect& Bounds = TRect{0, 0, 100, 50})
    {
        TWndClass Class;
        if (!GetClassInfo(ClassName, Class)) {
            Class.ClassName = ClassName;
            Class.Style = ClassStyle;
            RegisterClass(Class);
        }
        Handle = CreateWindowEx(ExStyle, ClassName, Caption, Style, Bounds.Left, Bounds.Top,
                                Bounds.Width(), Bounds.Height(), Parent);
        SetWindowProc(Handle, [this](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
            Messages.push_back(TRecordedMessage{Wnd, Msg, WParam, LParam});
            if (OnMessage)
                return OnMessage(Wnd, Msg, WParam, LParam);
            return DefWindowProc(Wnd, Msg, WParam, LParam);
        });
    }
    ~TRecordingWindow()
    {
        if (IsWindow(Handle))
            DestroyWindow(Handle);
    }
    TRecordingWindow(const TRecordingWindow&) = delete;
    TRecordingWindow& operator=(const TRecordingWindow&) = delete;

    // The messages of the given numbers, in order.
    std::vector<TRecordedMessage> Only(const std::vector<UINT>& Kinds) const
    {
        std::vector<TRecordedMessage> Result;
        for (const auto& M : Messages)
            for (UINT Kind : Kinds)
                if (M.Msg == Kind)
                    Result.push_back(M);
        return Result;
    }

    HWND Handle = 0;
    std::vector<TRecordedMessage> Messages;
    std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> OnMessage;
};

// Where a drop target of the drag-and-drop tests throws.
enum TThrowAt { ThrowNowhere, ThrowInDragOver, ThrowInDrop };

// Dispatches everything waiting (timers included) without blocking.
void PumpPending();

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
