/*
 * Checks window timers and TTimer against a virtual clock that the waits advance to each deadline.
 * A late timer posts a single WM_TIMER behind messages already queued, and its period restarts
 * when that message is taken. KillTimer and DestroyWindow remove timers, and an exception thrown
 * from OnTimer goes to the application while the timer keeps ticking.
 */
#include "tests/platform/ui/uitest.h"

#include "platform/loop/ttimer.h"
#include "platform/loop/virtualtime.h"
#include "platform/loop/wait.h"
#include "platform/rtl/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/queue.h"
#include "platform/ui/timers.h"

#include <gtest/gtest.h>

TEST(Timers, ALateTimerYieldsOneMessageAndNeverOvertakesPostedOnes)
{
    TVirtualTime Clock;
    TRecordingWindow Window;
    ASSERT_EQ(SetTimer(Window.Handle, 7, 10), 7u);
    Clock.Advance(1000); // a hundred periods missed
    for (WPARAM I = 1; I <= 3; ++I)
        PostMessage(Window.Handle, WM_USER, I, 0);
    PumpPending();
    const auto Seen = Window.Only({WM_USER, WM_TIMER});
    // Four messages are expected: the three posted ones, then one WM_TIMER for all the missed
    // periods, which comes after them although it fell due first.
    ASSERT_EQ(Seen.size(), 4u);
    for (int I = 0; I < 3; ++I)
        EXPECT_EQ(Seen[I].Msg, static_cast<UINT>(WM_USER));
    EXPECT_EQ(Seen[3].Msg, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(Seen[3].WParam, 7u);

    // The period restarts when the message is taken.
    Clock.Advance(9);
    PumpPending();
    // The tick was taken at the last pump, so the next one falls 10 ms later: after 9 ms the count
    // stays at 1, and one more millisecond brings the second.
    EXPECT_EQ(Window.Only({WM_TIMER}).size(), 1u);
    Clock.Advance(1);
    PumpPending();
    EXPECT_EQ(Window.Only({WM_TIMER}).size(), 2u);

    EXPECT_TRUE(KillTimer(Window.Handle, 7));
    // The second kill finds no timer 7 and returns false, and the 100 ms that follow bring no
    // tick.
    EXPECT_FALSE(KillTimer(Window.Handle, 7));
    Clock.Advance(100);
    PumpPending();
    EXPECT_EQ(Window.Only({WM_TIMER}).size(), 2u);
}

TEST(Timers, TheWaitSleepsUntilTheNextDeadline)
{
    TVirtualTime Clock;
    TRecordingWindow Window;
    SetTimer(Window.Handle, 1, 250);
    const std::uint32_t Start = Clock.Now();
    ASSERT_EQ(WaitUntil([&] { return Window.Only({WM_TIMER}).size() == 4; }, 10000), prDone);
    // Four ticks of 250 ms move the virtual clock by exactly 1000 ms, so the wait slept from one
    // deadline to the next.
    EXPECT_EQ(Clock.Now() - Start, 1000u);
    EXPECT_FALSE(NextTimerDelay() == std::nullopt);
    DestroyWindow(Window.Handle); // its timers go with it
    EXPECT_EQ(NextTimerDelay(), std::nullopt);
}

TEST(Timers, AnExceptionInOnTimerReachesTheApplicationAndTheTimerGoesOn)
{
    TVirtualTime Clock;
    TScriptedDialogs Dialogs;
    Dialogs.Answer(IDOK);
    TApplication App(nullptr);
    Application = &App;
    TTimer Timer(nullptr);
    Timer.SetInterval(50);
    int Ticks = 0;
    Timer.OnTimer = [&](TObject*) {
        if (++Ticks == 1)
            throw EConvertError("Bad tick");
    };
    // Ticks reaches 2 only if the timer fires again after the first tick threw. The scripted
    // dialog, answered IDOK, receives the exception's text.
    EXPECT_EQ(WaitUntil([&] { return Ticks == 2; }, 1000), prDone);
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "Bad tick");
    Application = nullptr;
}
