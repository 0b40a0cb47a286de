// The tray icon on virtual time with a recording notification area: tip, states and animation,
// clicks told from double clicks, enter and exit, the timer multiplexer across the tick wrap,
// the pop-up menu, and the hiding and showing of the application and its forms.
#include "desktop/pgappwnd.h"
#include "desktop/pghide32.h"
#include "desktop/pgtray95.h"
#include "desktop/pgtray95tip.h"

#include "platform/forms/form.h"
#include "platform/forms/menus.h"
#include "platform/loop/virtualtime.h"
#include "platform/rtl/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/screen.h"
#include "platform/ui/shellnotify.h"
#include "platform/ui/window.h"
#include "tests/platform/forms/menutest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

class TrayTest : public ::testing::Test {
protected:
    // Application is pointed at the fixture's App before any form is made; Main becomes the main
    // form and owns the tray icon, since only a form may own one.
    void SetUp() override
    {
        App = std::make_unique<TApplication>(nullptr);
        Application = App.get();
        Main = new TForm(App.get());
        Main->SetCaption("Main");
        Main->SetBounds(100, 100, 300, 200);
        App->SetMainForm(Main);
        Tray = new TPGTrayIcon95(Main);
    }

    void TearDown() override
    {
        // The application goes first, taking its forms and the tray icon with it; PGAppWndFinalize
        // runs once they are all gone.
        App.reset();
        PGAppWndFinalize();
    }

    // Lets Milliseconds of virtual time pass in steps of 5, handling what comes due.
    void Pass(int Milliseconds)
    {
        // Handles what is already queued before time moves, then advances 5 ms at a time, so a
        // count that is no multiple of 5 rounds up, e.g. 12 gives three steps, 15 ms.
        App->ProcessMessages();
        for (int Done = 0; Done < Milliseconds; Done += 5) {
            Clock.Advance(5);
            App->ProcessMessages();
        }
    }

    // The shell's callback for Mouse on the tray icon.
    void Callback(UINT Mouse)
    {
        // Sent, not posted, to the icon's message window with its id, so the icon handles it
        // before Callback returns; anything it defers needs ProcessMessages.
        SendMessage(Tray->IconData().Wnd, WM_TRAYICON, TrayIconID, static_cast<LPARAM>(Mouse));
    }

    // Puts the pointer at X, Y of the screen, as GetCursorPos reads it.
    void PointerAt(int X, int Y)
    {
        // Converted to Main's client coordinates because the injection takes a client position.
        TPoint P{X, Y};
        ScreenToClient(Main->Handle(), P);
        InjectMouseMove(Main->Handle(), P.X, P.Y);
    }

    TVirtualTime Clock;
    TNotifyAreaRecorder Shell;
    std::unique_ptr<TApplication> App;
    TForm* Main = nullptr;
    TPGTrayIcon95* Tray = nullptr;
    std::vector<std::string> Events;
};

TEST_F(TrayTest, OnlyAFormMayOwnTheTrayIcon)
{
    TComponent Plain(nullptr);
    try {
        // The constructor throws at once for an owner that is no form.
        TPGTrayIcon95 Wrong(&Plain);
        FAIL() << "no exception";
    } catch (const EInvalidOperation& E) {
        EXPECT_EQ(E.Message(), "TrayIcons must be owned by a Form !");
    }
}

TEST_F(TrayTest, AddingSendsTheRecordAndRemovingTakesItAway)
{
    Tray->SetHint("Spam filter");
    // Activation adds one icon whose window is the icon's message window, with the fixed id,
    // callback message and flags shown, and with the hint as its tip.
    Tray->SetActive(true);
    ASSERT_EQ(Shell.Icons().size(), 1u);
    const TNotifyIcon& Icon = Shell.Icons()[0];
    EXPECT_EQ(Icon.Wnd, Tray->MsgWindow()->Handle());
    EXPECT_EQ(Icon.ID, 42u);
    EXPECT_EQ(Icon.Callback, 1124u);
    EXPECT_EQ(Icon.Flags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(Icon.Tip, "Spam filter");
    EXPECT_EQ(Tray->IconData().cbSize, 88u);
    EXPECT_TRUE(Tray->Docked());
    Tray->SetActive(false);
    EXPECT_TRUE(Shell.Icons().empty());
    // The last shell call recorded is NIM_DELETE.
    EXPECT_EQ(Shell.Entries().back().Message, static_cast<DWORD>(NIM_DELETE));
}

TEST_F(TrayTest, TheTipIsTheHintCutTo63BytesAtAWholeCharacter)
{
    struct TCase {
        const char* Name;
        std::string Hint;
        bool ShowHint;
        std::string Tip;
    };
    // 300 bytes are cut to 63; a two-byte character at bytes 62 and 63 is dropped whole, leaving
    // 62; a three-byte character at bytes 60 to 62 fits, ending the tip at 63; with ShowHint off
    // the tip is empty.
    const std::vector<TCase> Cases = {
        {"long", std::string(300, 'h'), true, std::string(63, 'h')},
        {"short", "ten chars!", true, "ten chars!"},
        {"a two-byte character across byte 63", std::string(62, 'a') + "\xC3\xA9" + "z", true,
         std::string(62, 'a')},
        {"a three-byte character ending at byte 63", std::string(60, 'a') + "\xE2\x82\xAC" + "z",
         true, std::string(60, 'a') + "\xE2\x82\xAC"},
        {"off", "hidden", false, ""},
    };
    Tray->SetActive(true);
    for (const TCase& Case : Cases) {
        // ShowHint is set before the hint in each case, so the last case, off, clears the tip.
        Tray->SetShowHint(Case.ShowHint);
        Tray->SetHint(Case.Hint);
        EXPECT_EQ(std::string(Tray->IconData().szTip), Case.Tip) << Case.Name;
        EXPECT_EQ(Shell.Icons()[0].Tip, Case.Tip) << Case.Name;
    }
    // With ShowHint off a new hint leaves the tip alone.
    const std::size_t Calls = Shell.Entries().size();
    Tray->SetHint("changed");
    EXPECT_EQ(Shell.Entries().size(), Calls);
    EXPECT_EQ(std::string(Tray->IconData().szTip), "");
}

TEST_F(TrayTest, AStateSetWhileInactiveIsOnlyStoredAndTheAnimationStartsWithTheIcon)
{
    int Animations = 0;
    Tray->OnAnimation = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Tray);
        ++Animations;
    };
    // The frame files do not exist; only the frame counter and the OnAnimation calls are checked.
    auto Names = std::make_unique<TStringList>();
    Names->Add("/no/such/frame0.ico");
    Names->Add("/no/such/frame1.ico");
    Tray->Animation()->SetIcons(Names.get());
    // Set while inactive: the state is only stored, nothing reaches the shell and no frame is
    // shown.
    Tray->SetState(tsAnimated);
    EXPECT_EQ(Animations, 0);
    EXPECT_TRUE(Shell.Entries().empty());
    // Activation shows frame 0 at once and moves Frame on to 1; the next frame comes about a
    // second later, 990 ms being too early and 1150 enough, and after the last frame Frame returns
    // to 0.
    Tray->SetActive(true);
    EXPECT_EQ(Animations, 1) << "frame 0 at once";
    EXPECT_EQ(Tray->Animation()->Frame(), 1);
    Pass(990);
    EXPECT_EQ(Animations, 1);
    Pass(160);
    EXPECT_EQ(Animations, 2);
    EXPECT_EQ(Tray->Animation()->Frame(), 0) << "back to the first after the last";
    // Leaving tsAnimated stops the frames.
    Tray->SetState(tsEnabled);
    Pass(3000);
    EXPECT_EQ(Animations, 2);
}

TEST_F(TrayTest, AStateChangingHandlerMayCancelButNotAssignTheState)
{
    Tray->SetActive(true);
    // The handler may change NewState, here turning the change to tsDisabled back into tsEnabled,
    // but calling SetState from inside it throws.
    Tray->OnStateChanging = [&](TObject*, TPGTrayIconState& NewState) { NewState = tsEnabled; };
    Tray->SetState(tsDisabled);
    EXPECT_EQ(Tray->State(), tsEnabled);

    Tray->OnStateChanging = [&](TObject*, TPGTrayIconState&) { Tray->SetState(tsAnimated); };
    try {
        Tray->SetState(tsDisabled);
        FAIL() << "no exception";
    } catch (const EInvalidOperation& E) {
        EXPECT_EQ(E.Message(),
                  "You cannot modify the state property in the OnStateChanging event !!!");
    }
    // With the handler gone SetState works again, so the throw left no guard set.
    Tray->OnStateChanging = nullptr;
    Tray->SetState(tsDisabled);
    EXPECT_EQ(Tray->State(), tsDisabled) << "later changes work";
}

TEST_F(TrayTest, WithoutOnDblClickEveryPressIsAClick)
{
    Tray->OnClick = [&](TObject*) { Events.push_back("click"); };
    // The press is only queued; its click fires when the queue is handled.
    Callback(WM_LBUTTONDOWN);
    EXPECT_TRUE(Events.empty()) << "the click is deferred";
    App->ProcessMessages();
    // A double click asks for OnDblClick, which nobody handles; the press after it is a click.
    Callback(WM_LBUTTONDBLCLK);
    Callback(WM_LBUTTONUP);
    App->ProcessMessages();
    EXPECT_EQ(Events, (std::vector<std::string>{"click"}));
    // A right-button press is a click too.
    Callback(WM_RBUTTONDOWN);
    App->ProcessMessages();
    EXPECT_EQ(Events, (std::vector<std::string>{"click", "click"}));
}

TEST_F(TrayTest, WithOnDblClickASingleClickWaits400msAndADoubleClickIsOnlyThat)
{
    // Each click records its virtual tick so its delay after the press can be measured.
    Tray->OnClick = [&](TObject*) { Events.push_back("click@" + std::to_string(GetTickCount())); };
    Tray->OnDblClick = [&](TObject*) { Events.push_back("double"); };
    const std::uint32_t Pressed = GetTickCount();
    Callback(WM_LBUTTONDOWN);
    Pass(390);
    EXPECT_TRUE(Events.empty());
    Pass(160);
    ASSERT_EQ(Events.size(), 1u);
    // substr(6) drops "click@" and leaves the tick of the click.
    const int Late = std::stoi(Events[0].substr(6)) - static_cast<int>(Pressed);
    EXPECT_GE(Late, 400);
    EXPECT_LE(Late, 400 + 150) << "within one tick of the timer";

    Events.clear();
    // A double click within 100 ms replaces the pending click: only "double" is recorded.
    Callback(WM_LBUTTONDOWN);
    Pass(100);
    Callback(WM_LBUTTONDBLCLK);
    Pass(1000);
    EXPECT_EQ(Events, (std::vector<std::string>{"double"}));
}

TEST_F(TrayTest, EnterThenExitWithin70msOfThePointerLeaving)
{
    // Main is shown so PointerAt can map screen positions through its window.
    Main->Show();
    std::uint32_t ExitAt = 0;
    Tray->OnMouseEnter = [&](TObject*, TShiftState, int X, int Y) {
        Events.push_back("enter " + std::to_string(X) + "," + std::to_string(Y));
    };
    Tray->OnMouseExit = [&](TObject*, TShiftState, int X, int Y) {
        ExitAt = GetTickCount();
        Events.push_back("exit " + std::to_string(X) + "," + std::to_string(Y));
    };
    Tray->OnMouseMove = [&](TObject*, TShiftState, int, int) { Events.push_back("move"); };
    PointerAt(150, 150);
    // Two moves give one enter at the pointer's position and one move event.
    Callback(WM_MOUSEMOVE);
    Callback(WM_MOUSEMOVE);
    Pass(300);
    EXPECT_EQ(Events, (std::vector<std::string>{"enter 150,150", "move"}));
    PointerAt(152, 148); // within two pixels: still over the icon
    Pass(300);
    EXPECT_EQ(Events.size(), 2u);
    PointerAt(160, 150);
    // The exit reports where the pointer entered, 150,150, not where it is now, and comes no more
    // than 70 ms after the pointer left.
    const std::uint32_t Left = GetTickCount();
    Pass(200);
    EXPECT_EQ(Events.back(), "exit 150,150");
    EXPECT_LE(ExitAt - Left, 70u);
    EXPECT_FALSE(Tray->MsgWindow()->Inside());
}

TEST_F(TrayTest, MovesStaySilentWhileAClickWaits)
{
    Tray->OnDblClick = [&](TObject*) {};
    Tray->OnMouseMove = [&](TObject*, TShiftState, int, int) { Events.push_back("move"); };
    // While the click waits for a possible double click moves report nothing; 600 ms later the
    // click is settled and the next move is reported.
    Callback(WM_LBUTTONDOWN);
    Callback(WM_MOUSEMOVE);
    EXPECT_TRUE(Events.empty());
    Pass(600);
    Callback(WM_MOUSEMOVE);
    EXPECT_EQ(Events, (std::vector<std::string>{"move"}));
}

TEST_F(TrayTest, TheTimerManagerTicksAtTheSmallestIntervalAndFiresAcrossTheWrap)
{
    TPGTimerManager* M = Tray->TimerManager();
    std::vector<std::uint32_t> Fired;
    // The manager ticks at the smallest interval, capped at 150 ms, and an item interval of 10 is
    // raised to 55.
    TPGTimerItem* Item = M->AddItem(true, 100, [&](TObject*) { Fired.push_back(GetTickCount()); });
    EXPECT_EQ(M->TimerInterval(), 100u);
    Item->SetInterval(1000);
    EXPECT_EQ(M->TimerInterval(), 150u) << "never longer than 150 ms";
    Item->SetInterval(10);
    EXPECT_EQ(Item->Interval(), 55);
    Item->SetInterval(1000);
    // Up to just before the tick count wraps, then across it.
    Item->SetEnabled(false);
    // Jumps to 500 ms before the 32-bit tick count wraps with the item disabled, so nothing fires
    // on the jump; enabled there, a 1000 ms item first fires about 500 ms after the wrap, below
    // 1000.
    Clock.Advance(0xFFFFFFFFu - GetTickCount() - 500);
    Item->SetEnabled(true);
    Pass(2100);
    ASSERT_EQ(Fired.size(), 2u) << "once a second, not at every tick after the wrap";
    EXPECT_LT(Fired[0], 1000u) << "the first firing comes after the wrap";
    EXPECT_GE(Fired[1] - Fired[0], 1000u);
    // Deleting the item takes it off the manager, so no more firings follow.
    delete Item;
    Pass(2000);
    EXPECT_EQ(Fired.size(), 2u);
}

TEST_F(TrayTest, ARightClickOpensTheMenuAtThePointerAndAnItemRuns)
{
    Main->Show();
    auto* Menu = new TPopupMenu(Main);
    auto* Item = new TMenuItem(Menu);
    Item->SetCaption("Main screen");
    Item->OnClick = [&](TObject*) { Events.push_back("item"); };
    Menu->Items()->Add(Item);
    Tray->SetPopupMenu(Menu);
    Tray->SetAutoPopup(true);
    Tray->OnClick = [&](TObject*) { Events.push_back("click"); };
    PointerAt(200, 180);
    // The script answers the menu's loop with Down then Return, choosing the only item.
    TMenuScript Script({[] { InjectKeyPress(VK_DOWN); }, [] { InjectKeyPress(VK_RETURN); }});
    // With AutoPopup and a menu, the right press opens the menu at the pointer instead of making a
    // click.
    Callback(WM_RBUTTONDOWN);
    App->ProcessMessages();
    EXPECT_EQ(Events, (std::vector<std::string>{"item"}));
    EXPECT_EQ(Menu->PopupPoint(), (TPoint{200, 180}));

    // A destroyed menu is forgotten: the press is a click then.
    delete Menu;
    EXPECT_EQ(Tray->PopupMenu(), nullptr);
    Callback(WM_RBUTTONDOWN);
    App->ProcessMessages();
    EXPECT_EQ(Events.back(), "click");
}

TEST_F(TrayTest, HideApplicationHidesTheMainFormAndClosesTheOthersLastFirst)
{
    Tray->SetActive(true);
    Main->Show();
    std::vector<TForm*> Others;
    for (const char* Name : {"first", "second"}) {
        // Two more forms are shown after Main, each recording its close.
        auto* Form = new TForm(App.get());
        Form->SetCaption(Name);
        Form->OnClose = [&, Name](TObject*, TCloseAction&) {
            Events.push_back(std::string("close ") + Name);
        };
        Form->Show();
        Others.push_back(Form);
    }
    Main->OnHide = [&](TObject*) { Events.push_back("hide main"); };
    // The screen lists its forms front first: the last of the list goes first.
    std::vector<std::string> Expected;
    for (int I = Screen->FormCount() - 1; I >= 0; --I)
        Expected.push_back(Screen->Forms(I) == Main ? "hide main"
                                                    : "close " + Screen->Forms(I)->Caption());
    ASSERT_EQ(Expected.size(), 3u);
    ASSERT_EQ(Expected.front(), "hide main") << "the main form was shown first";
    // The hide and the closes run at once, before any message is handled; once the queue runs no
    // form and no application window is visible, the application window is at the top level, and
    // no update lock is left.
    Tray->HideApplication();
    EXPECT_EQ(Events, Expected);
    App->ProcessMessages();
    for (int I = 0; I < Screen->FormCount(); ++I)
        EXPECT_FALSE(IsWindowVisible(Screen->Forms(I)->Handle())) << Screen->Forms(I)->Caption();
    EXPECT_FALSE(IsWindowVisible(App->Handle()));
    EXPECT_EQ(GetParent(App->Handle()), 0u) << "back at the top level, hidden";
    EXPECT_EQ(TPGTrayIcon95::UpdateLockCount(), 0);
}

TEST_F(TrayTest, HidingKeepsAModalFormWaitingAndShowingBringsItBackOverTheMainForm)
{
    Tray->SetActive(true);
    Main->Show();
    auto* Other = new TForm(App.get());
    Other->SetCaption("other");
    Other->OnClose = [&](TObject*, TCloseAction&) { Events.push_back("close other"); };
    Other->Show();
    auto* Dialog = new TForm(App.get());
    Dialog->SetCaption("dialog");
    Dialog->OnClose = [&](TObject*, TCloseAction&) { Events.push_back("close dialog"); };
    // Inside the dialog's modal loop: hidden to the tray, then shown again, then OK.
    int Step = 0;
    bool HiddenWaiting = false, Back = false;
    HWND Helper = 0;
    // The helper window drives the dialog's modal loop: the first WM_USER hides and re-shows the
    // application and posts another, and the second checks that the dialog is back and ends it
    // with mrOk.
    Helper = AllocateHWnd([&](TMessage& Message) {
        if (Message.Msg != WM_USER) {
            Message.Result = DefWindowProc(Helper, Message.Msg, Message.WParam, Message.LParam);
            return;
        }
        if (++Step == 1) {
            Tray->HideApplication();
            // Hidden yet waiting: the dialog is invisible but its ModalResult is still mrNone, so
            // its modal loop goes on.
            HiddenWaiting = !Dialog->Visible() && !IsWindowVisible(Dialog->Handle()) &&
                            Dialog->ModalResult() == mrNone && !Main->Visible();
            Tray->ShowApplication();
            PostMessage(Helper, WM_USER, 0, 0);
        } else {
            Back = Main->Visible() && Dialog->Visible() && IsWindowVisible(Dialog->Handle());
            Dialog->SetModalResult(mrOk);
        }
    });
    // Only the first showing starts the sequence, so the dialog's return through ShowApplication
    // posts nothing more.
    Dialog->OnShow = [&](TObject*) {
        if (Step == 0)
            PostMessage(Helper, WM_USER, 0, 0);
    };
    EXPECT_EQ(Tray->ShowModalForm(Dialog), mrOk) << "the hiding cancelled the dialog";
    DeallocateHWnd(Helper);
    EXPECT_TRUE(HiddenWaiting) << "the dialog was not hidden, waiting";
    EXPECT_TRUE(Back) << "the dialog did not come back with the main form";
    // A form that is not modal is closed by the hiding, as before.
    EXPECT_EQ(Events, (std::vector<std::string>{"close other", "close dialog"}));
    // Hiding and showing inside the modal loop left no update lock.
    EXPECT_EQ(TPGTrayIcon95::UpdateLockCount(), 0);
}

TEST_F(TrayTest, HidingWithNoFormUpLeavesTheApplicationWindowAtTheTopLevel)
{
    // As after an unattended check in the tray: nothing is up, and nothing posts a release.
    Tray->SetActive(true);
    ASSERT_FALSE(Main->Visible());
    // With no form up, the application window is hidden but stays at the top level, before and
    // after the queue runs.
    Tray->HideApplication();
    // At the top level a second start finds the window; parked, it would run beside this one.
    EXPECT_EQ(GetParent(App->Handle()), 0u);
    EXPECT_FALSE(IsWindowVisible(App->Handle()));
    App->ProcessMessages();
    EXPECT_EQ(GetParent(App->Handle()), 0u);
    EXPECT_FALSE(IsWindowVisible(App->Handle()));
    EXPECT_EQ(TPGTrayIcon95::UpdateLockCount(), 0);
}

TEST_F(TrayTest, AShowPostedBeforeAnImmediateHideWins)
{
    // The program lives in the tray: no form is up to post a hiding of its own.
    Tray->SetActive(true);
    // The show is posted, and the hide that follows at once is overtaken by it: after the queue
    // runs the main form and the application window are visible.
    Tray->ShowApplication();
    Tray->HideApplication();
    EXPECT_FALSE(Main->Visible());
    App->ProcessMessages();
    EXPECT_TRUE(Main->Visible());
    EXPECT_TRUE(IsWindowVisible(Main->Handle()));
    EXPECT_TRUE(IsWindowVisible(App->Handle())) << "the application window carries the entry";
}

TEST_F(TrayTest, ShowApplicationWithoutTheTaskbarIconLeavesTheApplicationWindowHidden)
{
    Tray->SetActive(true);
    // With toHideTaskBarIconOnShowApp added, the main form shows while the application window
    // stays hidden at the top level.
    Tray->SetOptions(Tray->Options() + TPGTrayIconOptions{toHideTaskBarIconOnShowApp});
    Tray->ShowApplication();
    App->ProcessMessages();
    EXPECT_TRUE(IsWindowVisible(Main->Handle()));
    EXPECT_FALSE(IsWindowVisible(App->Handle()));
    EXPECT_EQ(GetParent(App->Handle()), 0u);
}

TEST_F(TrayTest, ShowModalFormInsideOnShowRaisesAndWorksAfterwards)
{
    Tray->SetActive(true);
    auto* Dialog = new TForm(App.get());
    auto* Other = new TForm(App.get());
    std::string Raised;
    // ShowModalForm from a form's OnShow throws; the form then closes itself through a posted
    // WM_CLOSE.
    Dialog->OnShow = [&](TObject*) {
        Events.push_back("own show");
        try {
            Tray->ShowModalForm(Other);
        } catch (const EInvalidOperation& E) {
            Raised = E.Message();
        }
        PostMessage(Dialog->Handle(), WM_CLOSE, 0, 0);
    };
    Dialog->OnClose = [&](TObject*, TCloseAction&) { Events.push_back("own close"); };
    Tray->ShowModalForm(Dialog);
    EXPECT_EQ(Raised, "You cant call ShowForm or ShowModalForm in the OnShow event of a form !");
    EXPECT_EQ(Events, (std::vector<std::string>{"own show", "own close"}));
    EXPECT_EQ(TPGTrayIcon95::UpdateLockCount(), 0);
    EXPECT_FALSE(static_cast<bool>(Dialog->OnShow) && Events.size() > 2);

    Other->OnShow = [&](TObject*) { PostMessage(Other->Handle(), WM_CLOSE, 0, 0); };
    Other->OnClose = [&](TObject*, TCloseAction&) { Events.push_back("other close"); };
    // Outside any OnShow the same form shows modally and closes normally.
    Tray->ShowModalForm(Other);
    EXPECT_EQ(Events.back(), "other close");
    App->ProcessMessages();
    EXPECT_FALSE(IsWindowVisible(App->Handle())) << "a hidden program stays hidden";

    try {
        Tray->ShowModalForm(nullptr);
        FAIL() << "no exception";
    } catch (const EInvalidOperation& E) {
        EXPECT_EQ(E.Message(), "You cant show a \"nil\" form !");
    }
}

TEST_F(TrayTest, ShowModalFormOnAVisibleFormReturnsZero)
{
    Main->Show();
    // Main is already visible, so ShowModalForm returns 0 at once.
    EXPECT_EQ(Tray->ShowModalForm(Main), 0);
}

TEST_F(TrayTest, WithoutATrayTheHiddenStartShowsTheMainFormAndHidingMinimises)
{
    // With no tray the icon is not docked, and RunApplicationHidden shows the main form; the quit
    // posted first ends its loop after one pass.
    Shell.TrayPresent = false;
    Tray->SetActive(true);
    EXPECT_TRUE(Tray->Active()) << "a failed shell call keeps Active";
    EXPECT_FALSE(Tray->Docked());
    PostQuitMessage(0);
    RunApplicationHidden();
    EXPECT_TRUE(Main->Visible());
    EXPECT_TRUE(IsWindowVisible(Main->Handle()));
    // Without a tray, hiding minimises the main form.
    Tray->HideApplication();
    App->ProcessMessages();
    EXPECT_TRUE(Main->Visible()) << "the program stays reachable";
    EXPECT_TRUE(IsIconic(Main->Handle()));
}

TEST_F(TrayTest, WithATrayTheHiddenStartShowsNoForm)
{
    Tray->SetActive(true);
    // With a docked icon the hidden start shows no form before the posted quit ends it.
    PostQuitMessage(0);
    RunApplicationHidden();
    EXPECT_FALSE(Main->Visible());
}

TEST_F(TrayTest, TheSessionEndingRemovesTheIcon)
{
    Tray->SetActive(true);
    // The query returns 1, letting the session end; WM_ENDSESSION with wParam 0, the session going
    // on, keeps the icon, and with 1 it deactivates the icon and removes it.
    EXPECT_EQ(SendMessage(Tray->MsgWindow()->Handle(), WM_QUERYENDSESSION, 0, 0), 1);
    SendMessage(Tray->MsgWindow()->Handle(), WM_ENDSESSION, 0, 0);
    EXPECT_TRUE(Tray->Active());
    SendMessage(Tray->MsgWindow()->Handle(), WM_ENDSESSION, 1, 0);
    EXPECT_FALSE(Tray->Active());
    EXPECT_TRUE(Shell.Icons().empty());
}

TEST_F(TrayTest, TheTipShowsAfterTheHintPauseAndGoesWithThePointer)
{
    // Enter reports the hint, the pointer and the icon's rectangle; the tip shows between
    // HintPause - 20 and HintPause + 40 ms later, and Leave takes it away at once.
    TNotifyTipHooks& Hooks = NotifyTipHooks();
    ASSERT_TRUE(static_cast<bool>(Hooks.Enter));
    Hooks.Enter("Spam filter", TPoint{300, 700}, TRect{290, 690, 314, 714});
    Pass(App->HintPause() - 20);
    EXPECT_FALSE(Tray->Tip()->Showing());
    Pass(60);
    EXPECT_TRUE(Tray->Tip()->Showing());
    Hooks.Leave();
    EXPECT_FALSE(Tray->Tip()->Showing());
}

// Wherever the tray and its icon are, the tip lies inside the work area and clear of the icon, so
// never under the pointer (which would take it away at once): below the icon where there is room,
// else above it, as at a tray on the bottom edge that reserves no room of its own.
TEST(TrayTipPlace, InsideTheWorkAreaClearOfTheIconAboveABottomTray)
{
    // A fixed seed makes the 2000 random layouts the same on every run.
    std::mt19937 Random(101);
    const auto Between = [&](int Low, int High) {
        return Low + static_cast<int>(Random() % static_cast<unsigned>(High - Low + 1));
    };
    for (int N = 0; N < 2000; ++N) {
        const TRect Whole{0, 0, Between(640, 1920), Between(480, 1200)};
        // The tray at the top or bottom edge, reserving its height or not.
        const int Side = Between(16, 40);
        const bool Bottom = Random() % 2 == 0;
        const bool Reserved = Random() % 2 == 0;
        TRect Work = Whole;
        // A reserved tray shrinks the work area by its height at its own edge; otherwise the work
        // area is the whole screen and the icon lies inside it.
        if (Reserved)
            (Bottom ? Work.Bottom : Work.Top) = Bottom ? Whole.Bottom - Side : Side;
        // The icon is a Side-wide square at the tray's edge, and the pointer a point within it.
        const int IconLeft = Between(0, Whole.Right - Side);
        const TRect Icon{IconLeft, Bottom ? Whole.Bottom - Side : 0, IconLeft + Side,
                         Bottom ? Whole.Bottom : Side};
        const TPoint At{Between(Icon.Left, Icon.Right - 1), Between(Icon.Top, Icon.Bottom - 1)};
        const TPoint Size{Between(20, 300), Between(14, 60)};
        const TRect Tip = PlaceTrayTip(Size, At, Icon, Work);
        SCOPED_TRACE(N);
        EXPECT_EQ(Tip.Width(), Size.X);
        EXPECT_EQ(Tip.Height(), Size.Y);
        EXPECT_TRUE(Tip.Left >= Work.Left && Tip.Right <= Work.Right && Tip.Top >= Work.Top &&
                    Tip.Bottom <= Work.Bottom);
        EXPECT_TRUE(Tip.Bottom <= Icon.Top || Tip.Top >= Icon.Bottom) << "over the icon";
        EXPECT_FALSE(At.X >= Tip.Left && At.X < Tip.Right && At.Y >= Tip.Top && At.Y < Tip.Bottom);
        if (Bottom)
            EXPECT_LE(Tip.Bottom, Icon.Top) << "above a bottom tray";
        else
            EXPECT_GE(Tip.Top, Icon.Bottom) << "below a top tray";
        // From the pointer's column where the work area leaves room.
        EXPECT_EQ(Tip.Left, std::min(At.X, Work.Right - Size.X));
    }
    // Only the pointer known: below it, clear of the pointer's picture, or above it.
    EXPECT_EQ(PlaceTrayTip({100, 20}, {300, 200}, TRect{}, TRect{0, 0, 800, 600}),
              (TRect{300, 222, 400, 242}));
    // With an empty icon rectangle the tip goes 22 pixels below the pointer, 200 to 222, and where
    // that would pass the work area's bottom it goes above, ending at 592, three pixels above the
    // pointer at 595.
    EXPECT_EQ(PlaceTrayTip({100, 20}, {300, 595}, TRect{}, TRect{0, 0, 800, 600}),
              (TRect{300, 572, 400, 592}));
}

TEST_F(TrayTest, OneTipServesTheIconHoweverOftenItIsSentToTheShell)
{
    // The tips the icon owns and the hint windows they own.
    const auto Count = [&] {
        // Counts the TPGTrayTip components the icon owns, and the THintWindow components those
        // tips own.
        std::pair<int, int> Found{0, 0};
        for (int I = 0; I < Tray->ComponentCount(); ++I)
            if (auto* Tip = dynamic_cast<TPGTrayTip*>(Tray->Components(I))) {
                ++Found.first;
                for (int J = 0; J < Tip->ComponentCount(); ++J)
                    Found.second += dynamic_cast<THintWindow*>(Tip->Components(J)) != nullptr;
            }
        return Found;
    };
    auto Names = std::make_unique<TStringList>();
    Names->Add("/no/such/frame0.ico");
    Names->Add("/no/such/frame1.ico");
    Tray->Animation()->SetIcons(Names.get());
    Tray->SetState(tsAnimated);
    Tray->SetActive(true);
    // Counted after activation: resending the animated icon and new hints many times must make no
    // new window.
    const int Windows = WindowCount();
    // A minute of the animated icon, one frame a second, and a hint changed as often.
    for (int I = 0; I < 60; ++I) {
        Tray->SetHint("Next check in " + std::to_string(60 - I) + " s");
        Pass(1000);
    }
    // At least 100 shell calls were made, so the icon was sent over and over.
    ASSERT_GE(Shell.Entries().size(), 100u);
    EXPECT_EQ(Count(), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(WindowCount(), Windows);
    // The tip that shows is the icon's own.
    NotifyTipHooks().Enter(Tray->Hint(), TPoint{300, 700}, TRect{});
    // The last hint set is from the loop's final pass, 60 - 59 = 1 s; showing it adds exactly its
    // one hint window.
    Pass(App->HintPause() + 40);
    EXPECT_TRUE(Tray->Tip()->Showing());
    EXPECT_EQ(Tray->Tip()->Text(), "Next check in 1 s");
    EXPECT_EQ(WindowCount(), Windows + 1) << "the one hint window";
}

TEST(TrayOwnerWindow, TheHookParksTheApplicationWindowAndTheTrayTakesItOut)
{
    // Initialising creates the hidden owner window of class TPGApplication, and an application
    // window made afterwards is parked under it.
    PGHide32Initialize();
    ASSERT_TRUE(OwnerWindowExists());
    const HWND Owner = GetOwnerWindow();
    EXPECT_EQ(GetClassName(Owner), "TPGApplication");
    EXPECT_FALSE(IsWindowVisible(Owner));
    {
        TApplication App(nullptr);
        Application = &App;
        EXPECT_EQ(GetParent(App.Handle()), Owner) << "parked at its creation";
        auto* Form = new TForm(&App);
        // Creating the tray icon takes the application window back to the top level, still hidden.
        new TPGTrayIcon95(Form);
        EXPECT_EQ(GetParent(App.Handle()), 0u);
        EXPECT_FALSE(IsWindowVisible(App.Handle()));
        // The hook went with its first catch.
        HWND Later = CreateWindowEx(0, "TApplication", "", WS_POPUP, 0, 0, 10, 10, 0);
        EXPECT_EQ(GetParent(Later), 0u);
        DestroyWindow(Later);
    }
    // Application is cleared before finalising since App is gone, and after both finalisers the
    // owner window no longer exists.
    Application = nullptr;
    PGHide32Finalize();
    PGAppWndFinalize();
    EXPECT_FALSE(OwnerWindowExists());
}

} // namespace
