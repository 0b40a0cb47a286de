/*
 * Tests of the application object's message loop and its window. Each test builds its own
 * TApplication with no owner. Most tests post WM_USER messages to a TRecordingWindow, run Run or
 * HandleMessage, and then check which messages, idle calls, events or dialogs followed. Exceptions
 * thrown by handlers are followed either to a scripted error box or to OnException, and idle
 * handling and the wait for a timer are measured on virtual time. The last test reads the cursor
 * identifier table through the registered converters and checks the screen's metrics.
 */
#include "tests/platform/ui/uitest.h"

#include "platform/loop/virtualtime.h"
#include "platform/rtl/properties.h"
#include "platform/ui/application.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/displaydriver.h"
#include "platform/ui/headless/headlessdriver.h"
#include "platform/ui/queue.h"
#include "platform/ui/screen.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/timers.h"

#include <gtest/gtest.h>

TEST(Application, TerminateDuringStartUpEndsRunOnItsFirstTurn)
{
    TApplication App(nullptr);
    TRecordingWindow Window;
    PostMessage(Window.Handle, WM_USER, 1, 0); // posted by start-up work before Run
    // Terminate before Run does not yet mark the application terminated; Run takes the waiting
    // message on its first turn and ends there.
    App.Terminate();
    EXPECT_FALSE(App.Terminated());
    App.Run(); // returns instead of waiting
    EXPECT_TRUE(App.Terminated());
    // The message posted before Run was still dispatched, exactly once.
    EXPECT_EQ(Window.Only({WM_USER}).size(), 1u);
}

TEST(Application, AnExceptionInAHandlerIsShownAndTheProgramGoesOn)
{
    // The scripted dialogs answer IDOK to the error box and record each box shown, which the
    // checks below read.
    TScriptedDialogs Dialogs;
    Dialogs.Answer(IDOK);
    TApplication App(nullptr);
    App.SetTitle("Spam Filter");
    TRecordingWindow Window;
    int Handled = 0;
    // WPARAM 1 throws a conversion error, 2 aborts, 3 counts, and 4 counts and terminates. Handled
    // therefore ends at 2 only if the loop went on past both exceptions.
    Window.OnMessage = [&](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
        if (Msg == WM_USER) {
            if (W == 1)
                throw EConvertError("'x' is not a valid integer value");
            if (W == 2)
                Abort();
            ++Handled;
            if (W == 4)
                App.Terminate();
        }
        return DefWindowProc(Wnd, Msg, W, L);
    };
    for (WPARAM I = 1; I <= 4; ++I)
        PostMessage(Window.Handle, WM_USER, I, 0);
    App.Run();
    EXPECT_EQ(Handled, 2);                 // the loop went on after both exceptions
    ASSERT_EQ(Dialogs.Calls().size(), 1u); // EAbort is silent
    EXPECT_EQ(Dialogs.Calls()[0].Text, "'x' is not a valid integer value");
    EXPECT_EQ(Dialogs.Calls()[0].Caption, "Spam Filter");
    // The box is captioned with the application's title and carries the stop icon.
    EXPECT_EQ(Dialogs.Calls()[0].Flags & MB_ICONMASK, static_cast<unsigned>(MB_ICONSTOP));

    // OnException replaces the box.
    std::string Seen;
    App.OnException = [&](TObject* Sender, const Exception& E) {
        EXPECT_EQ(Sender, &App);
        Seen = E.Message();
    };
    // HandleException is called inside the catch, where the exception is still current. With
    // OnException set, the number of boxes stays at 1.
    try {
        throw EInvalidOperation("No");
    } catch (...) {
        App.HandleException(&App);
    }
    EXPECT_EQ(Seen, "No");
    EXPECT_EQ(Dialogs.Calls().size(), 1u);
}

TEST(Application, IdleRunsWhenTheQueueIsEmptyThenTheLoopWaits)
{
    TVirtualTime Clock;
    TApplication App(nullptr);
    int Idles = 0;
    App.OnIdle = [&](TObject*, bool& Done) {
        ++Idles;
        Done = true;
    };
    TRecordingWindow Window;
    PostMessage(Window.Handle, WM_USER, 0, 0);
    // A waiting message is dispatched without an idle call.
    App.HandleMessage(); // the message
    EXPECT_EQ(Idles, 0);
    SetTimer(Window.Handle, 1, 10);
    const std::uint32_t Start = Clock.Now();
    // The clock moves exactly the 10 ms to the timer's due time, so the loop waits on virtual time
    // instead of turning.
    App.HandleMessage(); // nothing waiting: idle, then the wait until the timer is due
    EXPECT_EQ(Idles, 1);
    EXPECT_EQ(Clock.Now() - Start, 10u);
    // A message was waiting, so there is no second idle call.
    App.HandleMessage(); // the timer's message
    EXPECT_EQ(Idles, 1);
    EXPECT_EQ(Window.Only({WM_TIMER}).size(), 1u);
}

TEST(Application, MinimizeAndRestoreFireTheirEventsOnce)
{
    TApplication App(nullptr);
    std::vector<std::string> Events;
    App.OnMinimize = [&](TObject*) { Events.push_back("minimize"); };
    App.OnRestore = [&](TObject*) { Events.push_back("restore"); };
    App.Minimize();
    // The second Minimize fires no second event, and Restore after SC_RESTORE has already restored
    // fires none either, so each event is seen once.
    App.Minimize();
    EXPECT_TRUE(IsIconic(App.Handle()));
    SendMessage(App.Handle(), WM_SYSCOMMAND, SC_RESTORE, 0); // as the window system asks
    EXPECT_FALSE(IsIconic(App.Handle()));
    App.Restore();
    EXPECT_EQ(Events, (std::vector<std::string>{"minimize", "restore"}));
}

TEST(Application, TheApplicationWindowCarriesTheTitle)
{
    TApplication App(nullptr);
    EXPECT_EQ(GetClassName(App.Handle()), "TApplication");
    EXPECT_FALSE(IsWindowVisible(App.Handle()));
    EXPECT_FALSE(App.Title().empty()); // the executable's name
    App.SetTitle("Tarnwick");
    EXPECT_EQ(GetWindowText(App.Handle()), "Tarnwick");
    EXPECT_EQ(FindWindow("TApplication", "Tarnwick"), App.Handle());
    // By default the hint pause is 500 ms and hints are shown.
    EXPECT_EQ(App.HintPause(), 500);
    EXPECT_TRUE(App.ShowHint());
}

TEST(Screen, CursorIdentifiersAndMetrics)
{
    TApplication App(nullptr);
    ASSERT_NE(Screen, nullptr);
    struct TCase {
        const char* Name;
        TCursor Value;
    };
    const std::vector<TCase> Cases = {{"crDefault", 0},     {"crArrow", -2},
                                      {"crIBeam", -4},      {"crHourGlass", -11},
                                      {"crHandPoint", -21}, {"crSizeAll", -22}};
    const TIdentToInt ToInt = FindIdentToInt("TCursor");
    const TIntToIdent ToIdent = FindIntToIdent("TCursor");
    ASSERT_TRUE(ToInt && ToIdent);
    for (const TCase& Case : Cases) {
        // Starting at 1 rather than 0 means a converter that returned true without writing would
        // fail for crDefault.
        int Value = 1;
        EXPECT_TRUE(ToInt(Case.Name, Value));
        EXPECT_EQ(Value, Case.Value);
        std::string Name;
        EXPECT_TRUE(ToIdent(Case.Value, Name));
        EXPECT_EQ(Name, Case.Name);
    }
    EXPECT_EQ(crSize, crSizeAll);

    // Every identifier once, in the order of the values, each converting back to its value.
    std::vector<std::string> Names;
    GetCursorValues([&Names](const std::string& Name) { Names.push_back(Name); });
    // There are 23 names: the values from crDefault to crSizeAll at index 21, then crSize last as
    // the alias of crSizeAll.
    ASSERT_EQ(Names.size(), 23u);
    EXPECT_EQ(Names.front(), "crDefault");
    EXPECT_EQ(Names[1], "crNone");
    EXPECT_EQ(Names[21], "crSizeAll");
    EXPECT_EQ(Names.back(), "crSize");
    // The loop stops before the last name, the alias, whose value repeats an earlier one; every
    // other value is below the one before it.
    for (size_t I = 1; I + 1 < Names.size(); ++I)
        EXPECT_LT(StringToCursor(Names[I]), StringToCursor(Names[I - 1])) << Names[I];
    EXPECT_EQ(StringToCursor(Names.back()), crSizeAll);
    // A value with no identifier converts to its decimal digits, and lookup by name ignores case.
    EXPECT_EQ(CursorToString(5), "5");
    EXPECT_EQ(StringToCursor("crhandpoint"), crHandPoint);

    Screen->SetCursor(crHourGlass);
    // The headless driver records the pointer shape set through the screen.
    EXPECT_EQ(dynamic_cast<THeadlessDriver&>(DisplayDriver()).Pointer(), crHourGlass);
    Screen->SetCursor(crDefault);
    EXPECT_EQ(Screen->PixelsPerInch(), 96);
    EXPECT_EQ(Screen->Width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(Screen->WorkAreaRect().Bottom, Screen->Height());
}
