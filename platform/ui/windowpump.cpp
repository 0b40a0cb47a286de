// The window layer's part of the loop's wait (platform/loop/pump.h): the messages, the display
// connection, the caret's blink, painting once a frame, and TTimer's hidden windows.
#include "platform/loop/pump.h"
#include "platform/loop/wait.h"
#include "platform/ui/application.h"
#include "platform/ui/displaydriver.h"
#include "platform/ui/input.h"
#include "platform/ui/loopstate.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

// Inside a unit's wait the windows are painted at most once a frame: a listing that adds a row
// per answer of the server would otherwise paint the list, its bars and the status bar for every
// row. A frame of 40 ms still shows new rows as they come (25 times a second), and paints less
// than half as often as one of a screen's refresh, a cost the listing's own thread bears. The
// frame runs on the real clock, so that virtual time cannot hold painting back.
constexpr auto PaintFrame = std::chrono::milliseconds(40);

struct TRound {
    std::chrono::steady_clock::time_point LastPaint;
    bool HoldPaint = false;
    bool Painted = false;
};

TRound& Round()
{
    static TRound R;
    return R;
}

// Milliseconds from Now until the next frame may paint; 0 when it may now.
int UntilNextFrame(std::chrono::steady_clock::time_point Now = std::chrono::steady_clock::now())
{
    const auto Since = Now - Round().LastPaint;
    if (Since >= PaintFrame)
        return 0;
    return static_cast<int>(
        std::chrono::ceil<std::chrono::milliseconds>(PaintFrame - Since).count());
}

TPumpStep PumpOne(bool Poll)
{
    TRound& R = Round();
    TMsg Msg;
    if (!uiloop::Peek(Msg, 0, 0, 0, PM_REMOVE, Poll, R.HoldPaint)) {
        // The areas waiting are all of windows nobody sees (a hidden form's): that look went
        // through every window, and counts as the frame's, or each look would do it again.
        if (!R.HoldPaint && uiloop::PaintWaiting()) {
            R.HoldPaint = true;
            R.LastPaint = std::chrono::steady_clock::now();
        }
        return psNone;
    }
    if (Msg.message == WM_PAINT && !R.Painted) {
        R.Painted = true;
        R.LastPaint = std::chrono::steady_clock::now();
    }
    if (Msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(Msg.wParam));
        return psQuit;
    }
    // Forms see their dialog keys first, as in the application's own loop, so that Enter,
    // Escape, Tab and accelerators work while a unit waits on the network.
    if (!(FormHooks().IsKeyMsg && FormHooks().IsKeyMsg(Msg))) {
        TranslateMessage(Msg);
        DispatchMessage(Msg);
    }
    return psDispatched;
}

// The loop's QuietSpan hook (platform/loop/pump.h).
int QuietSpan(int Ms, std::chrono::steady_clock::time_point Now)
{
    if (uiloop::AnythingQueued())
        return 0;
    int Span = Ms;
    // A unit's read may wait into the frame's last millisecond (it is rounded up, so the paint
    // comes at most that late): waiting in the loop instead would cost a full turn of it for
    // every answer that comes meanwhile. The frame is asked first: mostly it ends after the
    // span, and the look then need not go through the windows for their areas.
    if (const int Frame = UntilNextFrame(Now); Frame < Span && uiloop::PaintWaiting())
        Span = Frame;
    if (const auto Blink = uiloop::CaretBlinkDelay())
        Span = std::min(Span, std::max(*Blink, 0));
    return Span;
}

// The hidden window of a TTimer: WM_TIMER runs its tick.
std::uintptr_t AllocateTimerOwner(std::function<void()> Tick)
{
    auto Handle = std::make_shared<HWND>(0);
    *Handle = AllocateHWnd([Handle, Tick = std::move(Tick)](TMessage& Message) {
        if (Message.Msg == WM_TIMER)
            Tick();
        else
            Message.Result = DefWindowProc(*Handle, Message.Msg, Message.WParam, Message.LParam);
    });
    return *Handle;
}

} // namespace

void uiloop::InstallPumpHooks()
{
    TPumpHooks& H = PumpHooks();
    H.BeginRound = [] {
        Round().HoldPaint = UntilNextFrame() > 0;
        Round().Painted = false;
    };
    H.PumpOne = PumpOne;
    // Asked at every round of a wait: the queue's flag, not its lock.
    H.HasWork = [] { return uiloop::AnythingQueued(); };
    H.Descriptor = [] { return DisplayDriver().Descriptor(); };
    H.ReadEvents = [] { DisplayDriver().ReadEvents(); };
    H.NextDue = [] { return uiloop::CaretBlinkDelay(); };
    H.PaintDelay = [] { return uiloop::PaintWaiting() ? UntilNextFrame() : 0; };
    H.QuietSpan = QuietSpan;
    H.ProcessMessages = [] {
        if (Application != nullptr)
            Application->ProcessMessages();
    };
    H.AllocateTimerOwner = AllocateTimerOwner;
    H.FreeTimerOwner = [](std::uintptr_t Owner) { DeallocateHWnd(Owner); };
    H.HandleException = [](TObject* Sender) {
        if (Application == nullptr)
            return false;
        Application->HandleException(Sender);
        return true;
    };
}
