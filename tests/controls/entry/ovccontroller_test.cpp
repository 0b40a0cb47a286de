// The controller: its defaults, the epoch rules, error reports, and the notifications posted to
// its hidden window that run only after the message that caused them.
#include "controls/entry/ovccontroller.h"

#include "controls/entry/ovcmisc.h"
#include "controls/entry/ovcmsgs.h"
#include "platform/loop/virtualtime.h"
#include "platform/rtl/properties.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/queue.h"
#include "tests/platform/stdctrls/stdctrlstest.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

TEST(OvcController, StartsWithTheSharedDefaults)
{
    // With a null owner the controller still offers entry commands and a timer pool, and the pool
    // reports the controller itself as its owner, so these tests need no form.
    TOvcController Controller(nullptr);
    EXPECT_EQ(Controller.EntryOptions(),
              (TOvcBaseEFOptions{efoAutoSelect, efoBeepOnError, efoInsertPushes}));
    EXPECT_EQ(Controller.Epoch(), DefaultEpoch());
    // Only the shape of the default epoch is checked here: whatever its value, it is a whole
    // number of centuries.
    EXPECT_EQ(DefaultEpoch() % 100, 0);
    EXPECT_TRUE(Controller.InsertMode());
    EXPECT_FALSE(Controller.ErrorPending());
    EXPECT_EQ(Controller.LastErrorText(), "");
    ASSERT_NE(Controller.EntryCommands(), nullptr);
    ASSERT_NE(Controller.TimerPool(), nullptr);
    EXPECT_EQ(Controller.TimerPool()->Owner(), &Controller);
    EXPECT_EQ(Controller.About(), "v3.08");
}

TEST(OvcController, EpochTakesOnlyYearsFrom1600To3999)
{
    struct TCase {
        int Set;
        int Expected;
    };
    // The cases run in order on one controller, so a refused year keeps the epoch left by the case
    // before it: 1599 and 4000 keep the 1950 of the first case, and -1 and 0 keep the 3999 just
    // set. Both ends, 1600 and 3999, are taken.
    const std::vector<TCase> Cases = {
        {1950, 1950}, {1599, 1950}, {4000, 1950}, {1600, 1600},
        {3999, 3999}, {-1, 3999},   {0, 3999},    {2000, 2000},
    };
    TOvcController Controller(nullptr);
    for (const TCase& Case : Cases) {
        // SCOPED_TRACE tags any failure with the year that was set.
        SCOPED_TRACE(Case.Set);
        Controller.SetEpoch(Case.Set);
        EXPECT_EQ(Controller.Epoch(), Case.Expected);
    }
}

TEST(OvcController, OnGetEpochChangesTheAnswerButNotTheStoredEpoch)
{
    TOvcController Controller(nullptr);
    Controller.SetEpoch(1950);
    Controller.OnGetEpoch = [&](TObject* Sender, int& Epoch) {
        EXPECT_EQ(Sender, &Controller);
        // The handler starts from the stored epoch and may overwrite the value it is handed.
        EXPECT_EQ(Epoch, 1950);
        Epoch = 2000;
    };
    EXPECT_EQ(Controller.GetEpoch(), 2000);
    Controller.OnGetEpoch = nullptr;
    // With the handler cleared the answer is 1950 again, so the handler's 2000 never reached the
    // stored epoch.
    EXPECT_EQ(Controller.GetEpoch(), 1950);
}

TEST(OvcController, ReportErrorGoesToOnErrorOrAnErrorBox)
{
    TTestApplication App;
    TScriptedDialogs Dialogs;
    TOvcController Controller(nullptr);
    TObject Field;

    // The scripted dialog service records each dialog and answers it with IDOK, so the box returns
    // without a user.
    Dialogs.Answer(IDOK);
    Controller.ReportError(&Field, 256, "Value is not within required range");
    // With no OnError handler the report becomes exactly one message box, with the message text
    // unchanged, the error icon and an OK button.
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Kind, TDialogKind::MessageBox);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "Value is not within required range");
    EXPECT_EQ(Dialogs.Calls()[0].Flags, unsigned(MB_ICONERROR | MB_OK));

    std::vector<std::string> Seen;
    Controller.OnError = [&](TObject* Sender, Word Code, const std::string& Msg) {
        EXPECT_EQ(Sender, &Field);
        Seen.push_back(std::to_string(Code) + " " + Msg);
    };
    Controller.ReportError(&Field, 257, "Entry Error");
    EXPECT_EQ(Seen, std::vector<std::string>{"257 Entry Error"});
    // Once OnError is set, the report goes to the handler with sender, code and message, and the
    // dialog count stays at the one from before.
    EXPECT_EQ(Dialogs.Calls().size(), 1u);
}

TEST(OvcController, EditNotificationsRunAfterThePostingMessage)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Controller = new TOvcController(Form);
    auto* Field = Place<TTestButton>(Form, 10, 10, 50, 20);
    auto* Other = Place<TTestButton>(Form, 10, 40, 50, 20);

    std::vector<std::string> Log;
    // Maps each button to a name for the log; a null pointer, or any other control, prints as nil.
    auto NameOf = [&](TWinControl* C) {
        return C == Field ? std::string("field") : C == Other ? "other" : "nil";
    };
    Controller->OnPreEdit = [&](TObject* Sender, TWinControl* Losing) {
        Log.push_back("pre " + NameOf(static_cast<TWinControl*>(Sender)) + " " + NameOf(Losing));
    };
    Controller->OnPostEdit = [&](TObject* Sender, TWinControl* Gaining) {
        Log.push_back("post " + NameOf(static_cast<TWinControl*>(Sender)) + " " + NameOf(Gaining));
    };
    Controller->OnDelayNotify = [&](TObject* Sender, Word Code) {
        Log.push_back("delay " + NameOf(static_cast<TWinControl*>(Sender)) + " " +
                      std::to_string(Code));
    };
    // These calls only post messages to the controller's hidden window, so the log stays empty
    // until Pump delivers them, in posting order, the null gaining control included.
    Controller->PostPreEdit(Field, Other);
    Controller->PostPostEdit(Field, nullptr);
    Controller->DelayNotify(Other, 7);
    EXPECT_TRUE(Log.empty());
    Pump();
    EXPECT_EQ(Log,
              (std::vector<std::string>{"pre field other", "post field nil", "delay other 7"}));
}

TEST(OvcController, ShowAndFocusShowsTheControlAndFocusesIt)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Controller = new TOvcController(Form);
    auto* First = Place<TTestButton>(Form, 10, 10, 50, 20);
    auto* Hidden = Place<TTestButton>(Form, 10, 40, 50, 20);
    Hidden->Hide();
    First->SetFocus();
    Pump();
    // The control pointer travels in lParam of the message posted to the controller's window;
    // after the pump the hidden button is shown and has taken the focus from First.
    PostMessage(Controller->Handle(), OM_SHOWANDFOCUS, 0, reinterpret_cast<LPARAM>(Hidden));
    Pump();
    EXPECT_TRUE(Hidden->Visible());
    EXPECT_TRUE(Hidden->Focused());
}

TEST(OvcController, AFailingNotificationGoesToTheApplicationAndTheWindowGoesOn)
{
    TTestApplication App;
    std::vector<std::string> Failures;
    // An exception escaping a notification handler must reach App.OnException rather than leave
    // the message loop.
    App.OnException = [&](TObject*, const Exception& E) { Failures.push_back(E.Message()); };
    TOvcController Controller(nullptr);
    int Calls = 0;
    Controller.OnDelayNotify = [&](TObject*, Word Code) {
        ++Calls;
        if (Code == 1)
            throw Exception("broken");
    };
    Controller.DelayNotify(nullptr, 1);
    Controller.DelayNotify(nullptr, 2);
    // The first notification throws, yet the second is still delivered: two calls and one recorded
    // failure.
    Pump();
    EXPECT_EQ(Calls, 2);
    EXPECT_EQ(Failures, std::vector<std::string>{"broken"});
}

TEST(OvcController, IsSpecialControlAsksTheHandlerWithTheControl)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Controller = new TOvcController(Form);
    auto* Cancel = Place<TTestButton>(Form, 10, 10, 50, 20);
    auto* Ok = Place<TTestButton>(Form, 10, 40, 50, 20);
    // IsSpecialControl takes a window handle; with no handler set the answer is false.
    EXPECT_FALSE(Controller->IsSpecialControl(Cancel->Handle()));
    Controller->OnIsSpecialControl = [&](TObject*, TWinControl* Control, bool& Special) {
        Special = Control == Cancel;
    };
    // The handler receives the control behind the handle, so it can tell Cancel from Ok.
    EXPECT_TRUE(Controller->IsSpecialControl(Cancel->Handle()));
    EXPECT_FALSE(Controller->IsSpecialControl(Ok->Handle()));
}

TEST(OvcController, TimerTriggersOfItsPoolReachOnTimerTrigger)
{
    // Virtual time lets Spend move the clock 150 ms without waiting: enough for one firing of a
    // 100 ms trigger, not two.
    TVirtualTime Clock;
    TTestApplication App;
    TOvcController Controller(nullptr);
    std::vector<int> Handles;
    Controller.OnTimerTrigger = [&](TObject* Sender, int Handle, Cardinal Interval, int) {
        // The sender is the timer pool, not the controller.
        EXPECT_EQ(Sender, Controller.TimerPool());
        EXPECT_EQ(Interval, 100u);
        Handles.push_back(Handle);
    };
    const int Handle = Controller.TimerPool()->AddTrigger(nullptr, 100);
    Spend(Clock, 150);
    EXPECT_EQ(Handles, std::vector<int>{Handle});
}

TEST(OvcController, PublishesWhatAFormSets)
{
    TOvcController Controller(nullptr);
    // These set the properties through their published names and text values, as a form's loader
    // would.
    SetSetProp(&Controller, "EntryOptions", "[efoAutoSelect,efoBeepOnError]");
    EXPECT_EQ(Controller.EntryOptions(), (TOvcBaseEFOptions{efoAutoSelect, efoBeepOnError}));
    SetOrdProp(&Controller, "Epoch", 2000);
    EXPECT_EQ(Controller.Epoch(), 2000);
    EXPECT_EQ(GetStrProp(&Controller, "About"), "v3.08");
    // Each event and the command table must be published for a form to set them.
    for (const char* Name : {"EntryCommands", "OnDelayNotify", "OnError", "OnGetEpoch",
                             "OnIsSpecialControl", "OnPostEdit", "OnPreEdit", "OnTimerTrigger"})
        EXPECT_TRUE(IsPublishedProp(&Controller, Name)) << Name;
}
