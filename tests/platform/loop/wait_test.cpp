#include "tests/platform/loop/looptest.h"

#include "platform/loop/pump.h"
#include "platform/loop/timers.h"
#include "platform/loop/ttimer.h"
#include "platform/loop/virtualtime.h"
#include "platform/loop/wait.h"
#include "platform/rtl/thread.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace {

double Seconds(clockid_t Clock)
{
    timespec T{};
    clock_gettime(Clock, &T);
    return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) / 1e9;
}

// Whether a unit is granted the whole of Ms straight after a look of the wait, unless this
// thread lost its core for most of a frame.
bool QuietAfterALook(int Ms)
{
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        PollOnce();
        if (LoopQuietSpan(Ms) == Ms)
            return true;
    }
    return false;
}

} // namespace

TEST(Wait, ADescriptorThatNeverBecomesReadyCostsAlmostNoCpu)
{
    TLoopPipe Pipe;
    const double Cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double Real0 = Seconds(CLOCK_MONOTONIC);
    EXPECT_EQ(WaitForDescriptor(Pipe.Fd[0], POLLIN, 300), 0);
    const double Real = Seconds(CLOCK_MONOTONIC) - Real0;
    const double Cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - Cpu0;
    EXPECT_GE(Real, 0.29);
    EXPECT_LT(Cpu, Real * 0.10) << "cpu " << Cpu << " s over " << Real << " s";
}

TEST(Wait, ADescriptorWrittenByAnotherThreadEndsTheWait)
{
    TLoopPipe Pipe;
    TBlockedWait Blocked;
    std::thread Writer([&] {
        EXPECT_TRUE(Blocked.Await()) << "the wait never went to sleep";
        EXPECT_EQ(write(Pipe.Fd[1], "x", 1), 1);
    });
    const short Events = WaitForDescriptor(Pipe.Fd[0], POLLIN, 5000);
    Writer.join();
    EXPECT_TRUE(Events & POLLIN);
}

TEST(Wait, TimeLimitsRunOnVirtualTime)
{
    TVirtualTime Clock;
    const auto Real0 = std::chrono::steady_clock::now();
    const std::uint32_t Start = Clock.Now();
    EXPECT_EQ(WaitUntil([] { return false; }, 60000), prTimedOut);
    EXPECT_EQ(Clock.Now() - Start, 60000u);
    // Half the virtual minute: only a wait that ran on the real clock reaches it.
    EXPECT_LT(std::chrono::steady_clock::now() - Real0, std::chrono::seconds(30));
}

TEST(Wait, RegisteredDescriptorsRunTheirCallbackOnTheLoop)
{
    TLoopPipe Pipe;
    int Calls = 0;
    int Id = 0;
    Id = RegisterDescriptor(Pipe.Fd[0], POLLIN, [&](int Fd, short REvents) {
        char Got;
        EXPECT_TRUE(REvents & POLLIN);
        EXPECT_EQ(read(Fd, &Got, 1), 1);
        if (++Calls == 2)
            UnregisterDescriptor(Id); // from inside its own callback
    });
    ASSERT_EQ(write(Pipe.Fd[1], "ab", 2), 2);
    EXPECT_EQ(WaitUntil([&] { return Calls == 2; }, 5000), prDone);
    ASSERT_EQ(write(Pipe.Fd[1], "c", 1), 1);
    ProcessMessages();
    EXPECT_EQ(Calls, 2);
}

TEST(LoopTimers, TTimerFiresEveryIntervalUntilDisabled)
{
    TVirtualTime Clock;
    TTimer Timer(nullptr);
    int Ticks = 0;
    Timer.OnTimer = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &Timer);
        ++Ticks;
    };
    const std::uint32_t Start = Clock.Now();
    ASSERT_EQ(WaitUntil([&] { return Ticks == 3; }, 60000), prDone);
    EXPECT_EQ(Clock.Now() - Start, 3000u);

    Timer.SetInterval(100);
    ASSERT_EQ(WaitUntil([&] { return Ticks == 5; }, 60000), prDone);
    EXPECT_EQ(Clock.Now() - Start, 3200u);

    Timer.SetEnabled(false);
    EXPECT_EQ(WaitUntil([] { return false; }, 5000), prTimedOut);
    EXPECT_EQ(Ticks, 5);
}

TEST(LoopTimers, WithoutAWindowLayerTheLoopRunsTheTimersItself)
{
    EXPECT_FALSE(PumpHooks().PumpOne) << "this binary links no window layer";
    TVirtualTime Clock;
    TTimer Timer(nullptr);
    Timer.SetInterval(10);
    int Ticks = 0;
    Timer.OnTimer = [&](TObject*) { ++Ticks; };
    ProcessMessages();
    EXPECT_EQ(Ticks, 0);
    Clock.Advance(1000); // a hundred periods missed: one tick
    ProcessMessages();
    EXPECT_EQ(Ticks, 1);
    Clock.Advance(10);
    ProcessMessages();
    EXPECT_EQ(Ticks, 2);
    // An exception with no program's handler to take it leaves the wait.
    Timer.OnTimer = [](TObject*) { throw EConvertError("Bad tick"); };
    EXPECT_THROW(WaitUntil([] { return false; }, 1000), EConvertError);
}

TEST(PostedCalls, CallsQueuedByAnotherThreadRunInsideTheWait)
{
    InitMessageLoop();
    std::atomic<int> Ran{0};
    TBlockedWait Blocked;
    std::thread Worker([&] {
        EXPECT_TRUE(Blocked.Await()) << "the wait never went to sleep";
        TThread::Queue(nullptr, [&] { Ran += 1; });
    });
    EXPECT_EQ(WaitUntil([&] { return Ran == 1; }, 10000), prDone);
    Worker.join();
}

// The wait keeps its descriptors between waits; what it reports must still be what poll()
// would: each registration its own events, on the descriptor as it is now.
TEST(Wait, DescriptorsSharingANumberGetTheirOwnEvents)
{
    int Sockets[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, Sockets), 0);
    short Read = 0;
    short Written = 0;
    const int Reader = RegisterDescriptor(Sockets[0], POLLIN, [&](int, short R) { Read |= R; });
    const int Writer = RegisterDescriptor(Sockets[0], POLLOUT, [&](int, short R) {
        Written |= R;
        SetDescriptorEvents(Writer, 0);
    });
    EXPECT_EQ(WaitUntil([&] { return Written != 0; }, 5000), prDone);
    EXPECT_EQ(Written, POLLOUT);
    EXPECT_EQ(Read, 0) << "nothing was sent to be read";
    ASSERT_EQ(write(Sockets[1], "x", 1), 1);
    EXPECT_EQ(WaitUntil([&] { return Read != 0; }, 5000), prDone);
    EXPECT_EQ(Read, POLLIN);
    UnregisterDescriptor(Reader);
    UnregisterDescriptor(Writer);
    close(Sockets[0]);
    close(Sockets[1]);
}

TEST(Wait, APausedReadyDescriptorNeitherRunsNorKeepsTheWaitBusy)
{
    TLoopPipe Pipe;
    int Calls = 0;
    const int Id = RegisterDescriptor(Pipe.Fd[0], POLLIN, [&](int, short) { ++Calls; });
    ASSERT_EQ(write(Pipe.Fd[1], "x", 1), 1);
    EXPECT_EQ(WaitUntil([&] { return Calls == 1; }, 5000), prDone);
    SetDescriptorEvents(Id, 0); // still readable: the byte was not taken
    const double Cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double Real0 = Seconds(CLOCK_MONOTONIC);
    EXPECT_EQ(WaitUntil([] { return false; }, 300), prTimedOut);
    const double Cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - Cpu0;
    EXPECT_LT(Cpu, (Seconds(CLOCK_MONOTONIC) - Real0) * 0.10);
    EXPECT_EQ(Calls, 1);
    SetDescriptorEvents(Id, POLLIN);
    EXPECT_EQ(WaitUntil([&] { return Calls == 2; }, 5000), prDone);
    UnregisterDescriptor(Id);
}

// A number closed and opened again (a new connection) is a new descriptor to the wait, and one
// that is no descriptor at all is reported as poll() reports it.
TEST(Wait, ANumberReusedByANewDescriptorIsWatchedAnew)
{
    int Calls = 0;
    auto Once = [&](int Fd) {
        const int Id = RegisterDescriptor(Fd, POLLIN, [&](int, short R) {
            EXPECT_EQ(R, POLLIN);
            ++Calls;
        });
        return Id;
    };
    TLoopPipe First;
    int Id = Once(First.Fd[0]);
    ASSERT_EQ(write(First.Fd[1], "x", 1), 1);
    EXPECT_EQ(WaitUntil([&] { return Calls == 1; }, 5000), prDone);
    UnregisterDescriptor(Id);
    const int Number = First.Fd[0];
    close(First.Fd[0]);
    int Second[2];
    ASSERT_EQ(pipe(Second), 0);
    ASSERT_EQ(dup2(Second[0], Number), Number);
    Id = Once(Number);
    ASSERT_EQ(write(Second[1], "y", 1), 1);
    EXPECT_EQ(WaitUntil([&] { return Calls == 2; }, 5000), prDone);
    UnregisterDescriptor(Id);
    close(Number);
    close(Second[0]);
    close(Second[1]);
    First.Fd[0] = open("/dev/null", O_RDONLY); // closed by the pipe's end

    short Got = 0;
    const int Closed = dup(First.Fd[1]);
    close(Closed);
    Id = RegisterDescriptor(Closed, POLLIN, [&](int, short R) { Got = R; });
    EXPECT_EQ(WaitUntil([&] { return Got != 0; }, 5000), prDone);
    EXPECT_EQ(Got, POLLNVAL);
    UnregisterDescriptor(Id);
}

// A unit may block in a read of its own only while the wait would have nothing to run, and no
// longer than until something comes due.
TEST(Wait, AUnitMayBlockBrieflyOnlyWhileNothingComesDue)
{
    InitMessageLoop();
    EXPECT_TRUE(QuietAfterALook(1));
    EXPECT_TRUE(QuietAfterALook(4));
    EXPECT_EQ(LoopQuietSpan(0), 0);
    PollOnce();
    EXPECT_LE(LoopQuietSpan(17), 16) << "the descriptors would go unwatched for over a frame";
    {
        TTimer Soon(nullptr);
        Soon.SetInterval(2);
        Soon.OnTimer = [](TObject*) {};
        PollOnce();
        EXPECT_LE(LoopQuietSpan(4), 2) << "a timer falls due meanwhile";
    }
    {
        TVirtualTime Clock;
        PollOnce();
        EXPECT_EQ(LoopQuietSpan(4), 0) << "waits run on a test's clock";
    }
    std::atomic<int> Ran{0};
    std::thread([&] { TThread::Queue(nullptr, [&] { Ran += 1; }); }).join();
    EXPECT_EQ(LoopQuietSpan(1), 0) << "a call from another thread waits";
    EXPECT_EQ(WaitUntil([&] { return Ran == 1; }, 10000), prDone);
    EXPECT_TRUE(QuietAfterALook(1));
    int Elsewhere = 1;
    std::thread([&] { Elsewhere = LoopQuietSpan(1); }).join();
    EXPECT_EQ(Elsewhere, 0) << "only the user-interface thread's wait can be asked";
}

// A descriptor the epoll set cannot hold (a device that cannot be polled, a file) is ready at
// every wait: while it is watched a unit may not block on its own, and once it goes, it may.
TEST(Wait, AWatchedDescriptorTheSetCannotHoldLeavesAUnitNoQuietSpan)
{
    InitMessageLoop();
    ASSERT_TRUE(QuietAfterALook(4));
    const int Device = open("/dev/null", O_RDONLY);
    ASSERT_GE(Device, 0);
    int Calls = 0;
    const int Id = RegisterDescriptor(Device, POLLIN, [&](int, short) { ++Calls; });
    for (int Look = 0; Look < 3; ++Look) {
        PollOnce();
        EXPECT_EQ(LoopQuietSpan(4), 0) << "look " << Look;
    }
    EXPECT_EQ(Calls, 3);
    SetDescriptorEvents(Id, 0);
    EXPECT_TRUE(QuietAfterALook(4)) << "paused";
    SetDescriptorEvents(Id, POLLIN);
    PollOnce();
    EXPECT_EQ(LoopQuietSpan(4), 0) << "watched again";
    UnregisterDescriptor(Id);
    close(Device);
    EXPECT_TRUE(QuietAfterALook(4));
}
