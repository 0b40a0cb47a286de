#include "tests/platform/ui/uitest.h"

#include "platform/loop/virtualtime.h"
#include "platform/loop/wait.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/timers.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

// A window nobody can see never gets its WM_PAINT: its waiting update area must not cut short
// the read a unit may block in, nor wake the wait at every frame. (First of its suite: a paint
// just before would open a frame that hides the fault.)
TEST(Wait, AHiddenWindowsUpdateAreaDoesNotShortenAUnitsQuietSpan)
{
    TRecordingWindow Hidden(WS_POPUP);
    PumpPending();
    InvalidateRect(Hidden.Handle, nullptr, false);
    // A look of the loop, as a unit makes between its reads.
    auto QuietAfterALook = [](int Ms) {
        for (int Attempt = 0; Attempt < 100; ++Attempt) {
            WaitUntil({}, 0);
            if (LoopQuietSpan(Ms) == Ms)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(QuietAfterALook(4));
    EXPECT_TRUE(Hidden.Only({WM_PAINT}).empty());
    // Shown, it is painted inside the wait.
    ShowWindow(Hidden.Handle, SW_SHOWNA);
    EXPECT_EQ(WaitUntil([&] { return !Hidden.Only({WM_PAINT}).empty(); }, 5000), prDone);
}

// A unit may block in its own read only while nothing waits in the queue: whoever posts, and
// until the message or the quit request is taken.
TEST(Wait, AQueuedMessageOrQuitRequestLeavesAUnitNoQuietSpan)
{
    TRecordingWindow Window;
    PumpPending();
    // A span is granted only within a frame of the wait's last look: each check takes one first
    // (the loop's own, which runs no window's messages), so a check that finds no span finds
    // it for the queue, not because this thread lost its core for a frame.
    const auto Span = [] {
        PollOnce();
        return LoopQuietSpan(4);
    };
    const auto Quiet = [&Span] {
        for (int Attempt = 0; Attempt < 100; ++Attempt)
            if (Span() == 4)
                return true;
        return false;
    };
    ASSERT_TRUE(Quiet());
    TMsg Msg;
    for (const bool FromAnotherThread : {false, true}) {
        SCOPED_TRACE(FromAnotherThread);
        if (FromAnotherThread)
            std::thread([&] { PostMessage(Window.Handle, WM_USER, 0, 0); }).join();
        else
            PostMessage(Window.Handle, WM_USER, 0, 0);
        EXPECT_EQ(Span(), 0);
        ASSERT_TRUE(PeekMessage(Msg, Window.Handle, WM_USER, WM_USER, PM_NOREMOVE));
        EXPECT_EQ(Span(), 0) << "looked at, not taken";
        ASSERT_TRUE(PeekMessage(Msg, Window.Handle, WM_USER, WM_USER, PM_REMOVE));
        EXPECT_TRUE(Quiet());
    }
    PostQuitMessage(0);
    EXPECT_EQ(Span(), 0);
    ASSERT_TRUE(PeekMessage(Msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_TRUE(Quiet());
}

// A paint waiting for its frame leaves a unit its read until the frame is due: a read cut short
// in the frame's last millisecond would send the unit through a full turn of the loop at every
// answer that comes meanwhile.
TEST(Wait, APaintWaitingForItsFrameLeavesAUnitItsReadUntilTheFrameIsDue)
{
    TRecordingWindow Window(WS_POPUP | WS_VISIBLE);
    std::chrono::steady_clock::time_point Painted;
    Window.OnMessage = [&](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
        if (Msg == WM_PAINT)
            Painted = std::chrono::steady_clock::now();
        return DefWindowProc(Wnd, Msg, W, L);
    };
    // The frame opens as the paint is taken from the queue, the handler's stamp comes after: a
    // thread that loses its core in between stamps late, and its frame looks cut short. Times
    // that span a lost core say nothing.
    const auto Preemptions = [] {
        rusage Usage{};
        getrusage(RUSAGE_THREAD, &Usage);
        return Usage.ru_nivcsw;
    };
    PumpPending();
    // A paint inside the wait opens a frame.
    const auto First = Painted;
    InvalidateRect(Window.Handle, nullptr, false);
    auto Before = Preemptions();
    ASSERT_EQ(WaitUntil([&] { return Painted != First; }, 5000), prDone);
    const auto Frame = std::chrono::milliseconds(40);
    for (int Attempt = 0; Attempt < 8; ++Attempt) {
        InvalidateRect(Window.Handle, nullptr, false);
        const auto Paint = Painted;
        // The loop looks before each read, as a unit's wait does.
        std::chrono::steady_clock::duration Since{};
        while (Painted == Paint) {
            PollOnce();
            const bool Span = LoopQuietSpan(4) > 0;
            Since = std::chrono::steady_clock::now() - Paint;
            if (!Span)
                break;
        }
        if (Painted != Paint)
            continue; // the look itself painted: the thread lost its core past the frame
        if (Preemptions() == Before) {
            EXPECT_GE(Since, Frame - std::chrono::microseconds(500))
                << "the read was cut short before the frame was due";
        }
        Before = Preemptions();
        WaitUntil([&] { return Painted != Paint; }, 5000);
    }
}

// The wait returns at once while a message or the quit request waits, whoever posted it, and
// blocks again once it is taken; a look that leaves it in the queue changes neither.
TEST(Wait, AQueuedMessageOrQuitRequestEndsTheWaitUntilItIsTaken)
{
    TRecordingWindow Window;
    PumpPending();
    TVirtualTime Clock;
    const auto Blocks = [&Clock] {
        for (int Attempt = 0; Attempt < 100; ++Attempt) {
            const std::uint64_t Skipped = Clock.Skipped();
            if (!WaitMessage(1000) && Clock.Skipped() == Skipped + 1000)
                return true;
        }
        return false;
    };
    const auto ReturnsAtOnce = [&Clock] {
        const std::uint64_t Skipped = Clock.Skipped();
        return WaitMessage(1000) && Clock.Skipped() == Skipped;
    };
    ASSERT_TRUE(Blocks());
    TMsg Msg;
    for (const bool FromAnotherThread : {false, true}) {
        SCOPED_TRACE(FromAnotherThread);
        if (FromAnotherThread)
            std::thread([&] { PostMessage(Window.Handle, WM_USER, 0, 0); }).join();
        else
            PostMessage(Window.Handle, WM_USER, 0, 0);
        EXPECT_TRUE(ReturnsAtOnce());
        ASSERT_TRUE(PeekMessage(Msg, Window.Handle, WM_USER, WM_USER, PM_NOREMOVE));
        EXPECT_TRUE(ReturnsAtOnce()) << "looked at, not taken";
        ASSERT_TRUE(PeekMessage(Msg, Window.Handle, WM_USER, WM_USER, PM_REMOVE));
        EXPECT_TRUE(Blocks());
    }
    PostQuitMessage(0);
    EXPECT_TRUE(ReturnsAtOnce());
    ASSERT_TRUE(PeekMessage(Msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_TRUE(Blocks());
}

TEST(Wait, ACancelFromAHandlerDuringTheWaitEndsIt)
{
    TVirtualTime Clock;
    TLoopPipe Pipe;
    bool Canceled = false;
    TRecordingWindow Button;
    Button.OnMessage = [&](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
        if (Msg == WM_TIMER) {
            Canceled = true; // as a Cancel button's click handler does
            KillTimer(Wnd, 1);
        }
        return DefWindowProc(Wnd, Msg, W, L);
    };
    SetTimer(Button.Handle, 1, 2000);
    const std::uint32_t Start = Clock.Now();
    EXPECT_EQ(WaitForDescriptor(Pipe.Fd[0], POLLIN, 60000, [&] { return Canceled; }), 0);
    EXPECT_TRUE(Canceled);
    EXPECT_EQ(Clock.Now() - Start, 2000u);
}

TEST(Wait, TheQuitRequestEndsANestedWaitAndReachesTheOuterLoop)
{
    TVirtualTime Clock;
    TRecordingWindow Window;
    PostMessage(Window.Handle, WM_USER, 0, 0);
    PostQuitMessage(3);
    EXPECT_EQ(WaitUntil([] { return false; }, 1000), prQuit);
    EXPECT_EQ(Window.Only({WM_USER}).size(), 1u);
    TMsg Msg;
    ASSERT_TRUE(PeekMessage(Msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(Msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(Msg.wParam, 3u);
}

TEST(Wait, AWindowChangedAtEveryReplyIsPaintedAboutOnceAFrameInsideAWait)
{
    TRecordingWindow W(WS_POPUP | WS_VISIBLE);
    PumpPending();
    int Paints = 0;
    W.OnMessage = [&Paints](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
        if (Msg == WM_PAINT) {
            ++Paints;
            ValidateRect(Wnd, nullptr);
            return 0;
        }
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    };
    // A peer that answers every half millisecond (its pace is the load under test), and a
    // listing that changes the window at each answer, for some hundreds of answers.
    TLoopPipe Pipe;
    std::atomic<bool> Stop{false};
    std::thread Peer([&] {
        while (!Stop) {
            EXPECT_EQ(write(Pipe.Fd[1], "x", 1), 1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    int Replies = 0;
    const int Id = RegisterDescriptor(Pipe.Fd[0], POLLIN, [&](int Fd, short) {
        char Got[64];
        Replies += static_cast<int>(read(Fd, Got, sizeof Got));
        InvalidateRect(W.Handle, nullptr, false);
    });
    const auto Start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitUntil([&] { return Replies >= 300; }, 30000), prDone);
    const auto Took = std::chrono::steady_clock::now() - Start;
    Stop = true;
    Peer.join();
    UnregisterDescriptor(Id);
    const auto Frames = std::chrono::duration_cast<std::chrono::milliseconds>(Took).count() / 40;
    EXPECT_GE(Paints, 2) << "painting goes on during the wait";
    EXPECT_LE(Paints, Frames + 3) << Replies << " replies";
}
