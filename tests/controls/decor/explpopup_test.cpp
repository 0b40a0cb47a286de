// The explorer popup, headless: dropped under its button, moving from button to button, placed
// above near the screen's bottom and moved left at its right edge, closed by a click outside
// before that click is handled, torn off past its threshold, snapping back only while first
// dragged (how far away, how near again), closed by the quit request, the floating window hidden
// while the application is inactive, and destroyed while dropped down.
#include "tests/controls/decor/explbtntest.h"

#include "platform/ui/sysmetrics.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// A shown form with its buttons in left-to-right order. The form owns the buttons, so deleting
// Bar.Form frees all of them.
struct TBar {
    TForm* Form = nullptr;
    std::vector<TExplorerButton*> Buttons;
};

// A form at (Left, Top) with a row of buttons; the popup of Popup (if any) holds two buttons.
TBar MakeBar(TApplication* App, int Left, int Top, int Count, int FormWidth = 400)
{
    TBar Bar;
    Bar.Form = ShownForm(App, FormWidth, 160);
    // SetBounds after ShownForm puts the form at (Left, Top) on screen, which the screen-edge
    // placement cases depend on.
    Bar.Form->SetBounds(Left, Top, FormWidth, 160);
    for (int I = 0; I < Count; ++I) {
        auto* B = new TExplorerButton(Bar.Form);
        B->SetParent(Bar.Form);
        // Buttons are 56 wide at a 60-pixel pitch starting at x 8, so they never overlap.
        B->SetBounds(8 + I * 60, 8, 56, 44);
        B->SetCaption("B" + std::to_string(I));
        Bar.Buttons.push_back(B);
    }
    Pump();
    return Bar;
}

// The popup is owned and parented by Form. Its two inner buttons are owned by Form but parented to
// the popup, so Popup->Controls(I) returns them in creation order.
TExplorerPopup* MakePopup(TForm* Form, int Width, int Height, bool Undockable)
{
    auto* Popup = new TExplorerPopup(Form);
    Popup->SetParent(Form);
    Popup->SetUndockable(Undockable);
    // Redockable follows Undockable; a test that wants no snap-back turns it off afterwards.
    Popup->SetRedockable(Undockable);
    Popup->SetBounds(0, 100, Width, Height);
    for (int I = 0; I < 2; ++I) {
        auto* B = new TExplorerButton(Form);
        B->SetParent(Popup);
        B->SetBounds(4 + I * 50, 4, 48, 40);
        B->SetCaption("In" + std::to_string(I));
    }
    return Popup;
}

// The cast holds because MakePopup puts only TExplorerButtons into a popup.
TExplorerButton* Inner(TExplorerPopup* Popup, int I)
{
    return static_cast<TExplorerButton*>(Popup->Controls(I));
}

// Screen rectangle built from the control's client origin and size, so positions in different
// windows can be compared.
TRect ScreenRectOf(TControl* Control)
{
    const TPoint P = Control->ClientToScreen(TPoint{0, 0});
    return Bounds(P.X, P.Y, Control->Width(), Control->Height());
}

} // namespace

// Clicking button 0 drops the popup inside a loop of its own, and the script's steps run inside
// that loop. The first step checks the popup sits under the button and clicks an inner button. The
// second presses button 1, which must close the popup before button 1's OnMouseDown runs.
TEST(ExplorerPopup, DropsUnderItsButtonAndClosesOnAClickOutsideBeforeThatClickIsHandled)
{
    TTestApplication App;
    TBar Bar = MakeBar(&App, 100, 100, 2);
    TExplorerPopup* Popup = MakePopup(Bar.Form, 120, 60, false);
    Bar.Buttons[0]->SetExplorerPopup(Popup);
    int InnerClicks = 0;
    Inner(Popup, 0)->OnClick = [&](TObject*) { ++InnerClicks; };
    // Starts true, so the check after the loop fails if the handler never ran.
    bool VisibleAtOutsideClick = true;
    Bar.Buttons[1]->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        VisibleAtOutsideClick = Popup->Visible();
    };
    int Opens = 0, Closes = 0;
    Popup->OnOpen = [&](TObject*) { ++Opens; };
    Popup->OnClose = [&](TObject*) { ++Closes; };
    // A popup that cannot be undocked has no grip, so its height must stay the same once dropped.
    const int HeightBefore = Popup->Height();
    TIdleScript Script({
        [&] {
            EXPECT_EQ(explbtn::DroppedPopup(), Popup);
            EXPECT_EQ(explbtn::DroppedButton(), Bar.Buttons[0]);
            EXPECT_TRUE(Bar.Buttons[0]->PopupOpen());
            const TRect Under = ScreenRectOf(Bar.Buttons[0]);
            EXPECT_EQ(ScreenRectOf(Popup).TopLeft(), (TPoint{Under.Left, Under.Bottom}));
            EXPECT_EQ(Popup->Height(), HeightBefore) << "no grip: no room made for it";
            // A click inside: the inner button clicks, the popup stays.
            const TRect In = ScreenRectOf(Inner(Popup, 0));
            // Mouse input goes to the window that now holds the dropped popup, not to the bar's
            // form.
            const HWND Wnd = Popup->ParentForm()->Handle();
            MouseMoveToScreen(Wnd, TPoint{In.Left + 5, In.Top + 5});
            MouseButtonAtScreen(Wnd, TPoint{In.Left + 5, In.Top + 5}, true);
            MouseButtonAtScreen(Wnd, TPoint{In.Left + 5, In.Top + 5}, false);
        },
        [&] {
            EXPECT_EQ(InnerClicks, 1);
            EXPECT_TRUE(Popup->Visible());
            // A press on the form's other button (no popup there, and no move onto it first).
            const TPoint At = InFormOf(Bar.Buttons[1], 5, 5);
            // Injected straight at the form with no move first, so button 1 is pressed without
            // having been hovered.
            InjectMouseButton(Bar.Form->Handle(), 0, true, At.X, At.Y);
            InjectMouseButton(Bar.Form->Handle(), 0, false, At.X, At.Y);
        },
    });
    // ClickCentre returns only once the popup's loop has ended, so the checks below see the closed
    // state.
    ClickCentre(Bar.Buttons[0]);
    EXPECT_EQ(Script.Done(), 2u);
    EXPECT_FALSE(VisibleAtOutsideClick) << "closed before the press was handled";
    EXPECT_FALSE(Popup->Visible());
    EXPECT_EQ(Popup->Parent(), Bar.Form) << "back where it came from";
    EXPECT_EQ(explbtn::DroppedPopup(), nullptr);
    EXPECT_FALSE(Bar.Buttons[0]->PopupOpen());
    EXPECT_EQ(Opens, 1);
    EXPECT_EQ(Closes, 1);
    delete Bar.Form;
}

// While a popup is dropped, hovering another bar button either switches popups (if that button has
// one) or just closes the current popup (if it has none).
TEST(ExplorerPopup, MovesFromButtonToButtonAlongTheBar)
{
    TTestApplication App;
    TBar Bar = MakeBar(&App, 50, 50, 3);
    TExplorerPopup* First = MakePopup(Bar.Form, 110, 50, true);
    TExplorerPopup* Second = MakePopup(Bar.Form, 110, 50, true);
    Bar.Buttons[0]->SetExplorerPopup(First);
    Bar.Buttons[1]->SetExplorerPopup(Second);
    TIdleScript Script({
        [&] {
            EXPECT_EQ(explbtn::DroppedPopup(), First);
            // An undockable popup grows from 50 to 60 pixels while dropped, making room for the
            // grip. It shrinks back to 50 once closed.
            EXPECT_EQ(First->Height(), 60) << "room for the grip";
            MouseMoveAt(Bar.Buttons[1], 10, 10); // has a popup: it drops
        },
        [&] {
            EXPECT_FALSE(First->Visible());
            EXPECT_EQ(First->Height(), 50);
            EXPECT_EQ(explbtn::DroppedPopup(), Second);
            EXPECT_EQ(explbtn::DroppedButton(), Bar.Buttons[1]);
            EXPECT_FALSE(Bar.Buttons[0]->PopupOpen());
            MouseMoveAt(Bar.Buttons[2], 10, 10); // has none: the popup only closes
        },
    });
    ClickCentre(Bar.Buttons[0]);
    // Lets messages left over from the closed popup be handled before the checks.
    Pump();
    EXPECT_EQ(Script.Done(), 2u);
    EXPECT_FALSE(Second->Visible());
    EXPECT_EQ(explbtn::DroppedPopup(), nullptr);
    EXPECT_FALSE(Bar.Buttons[1]->PopupOpen());
    delete Bar.Form;
}

// A 200 x 90 popup under a single button. It drops at the button's bottom unless the form is near
// the screen's bottom, in which case its top is 90 pixels above the button's top. Its left is the
// button's left unless that would cross the right edge, in which case it is ScreenW - 200, flush
// with the screen.
TEST(ExplorerPopup, OpensAboveNearTheBottomAndMovesLeftAtTheRightEdge)
{
    const int ScreenW = GetSystemMetrics(SM_CXSCREEN);
    const int ScreenH = GetSystemMetrics(SM_CYSCREEN);
    struct TCase {
        std::string Name;
        int FormLeft, FormTop;
        bool Above, AtRightEdge;
    };
    const std::vector<TCase> Cases = {
        {"room below", 100, 100, false, false},
        {"near the bottom", 100, ScreenH - 120, true, false},
        {"near the right edge", ScreenW - 150, 100, false, true},
        {"both", ScreenW - 150, ScreenH - 120, true, true},
    };
    for (const TCase& C : Cases) {
        // A new application for each case, so no dropped state carries over into the next case.
        TTestApplication App;
        TBar Bar = MakeBar(&App, C.FormLeft, C.FormTop, 1, 140);
        TExplorerPopup* Popup = MakePopup(Bar.Form, 200, 90, false);
        Bar.Buttons[0]->SetExplorerPopup(Popup);
        TRect Seen;
        // The only step records where the popup landed and closes it, which ends the loop that
        // ClickCentre waits on.
        TIdleScript Script({[&] {
            Seen = ScreenRectOf(Popup);
            Popup->CloseUp();
        }});
        ClickCentre(Bar.Buttons[0]);
        const TRect B = ScreenRectOf(Bar.Buttons[0]);
        EXPECT_EQ(Seen.Top, C.Above ? B.Top - 90 : B.Bottom) << C.Name;
        EXPECT_EQ(Seen.Left, C.AtRightEdge ? ScreenW - 200 : B.Left) << C.Name;
        delete Bar.Form;
    }
}

// A grip drag must pass a threshold to tear the popup off. The cases (10, 0) and (6, 8) are both
// 10 pixels away and stay docked, while (11, 0) and (8, 8) are farther and tear off.
TEST(ExplorerPopup, TearsOffOnlyPastItsThreshold)
{
    struct TCase {
        int DX, DY;
        bool TornOff;
    };
    const std::vector<TCase> Cases = {{10, 0, false}, {11, 0, true}, {6, 8, false}, {8, 8, true}};
    for (const TCase& C : Cases) {
        TTestApplication App;
        TBar Bar = MakeBar(&App, 100, 100, 1);
        TExplorerPopup* Popup = MakePopup(Bar.Form, 120, 50, true);
        // Redocking is off, so a torn-off popup stays floating and the checks below see it that
        // way.
        Popup->SetRedockable(false);
        Bar.Buttons[0]->SetExplorerPopup(Popup);
        int Undocks = 0;
        Popup->OnUndock = [&](TObject*) { ++Undocks; };
        TIdleScript Script({
            [&] {
                // (20, 5) lies in the top strip that the 10 extra pixels of a dropped undockable
                // popup provide, where a press starts a grip drag.
                const TPoint Grip = Popup->ClientToScreen(TPoint{20, 5});
                const HWND Wnd = Popup->ParentForm()->Handle();
                MouseMoveToScreen(Wnd, Grip);
                MouseButtonAtScreen(Wnd, Grip, true);
                const TPoint To{Grip.X + C.DX, Grip.Y + C.DY};
                MouseMoveToScreen(Wnd, To);
                // Taken by the popup, or by the move of the torn-off window.
                MouseButtonAtScreen(Wnd, To, false);
            },
            [&] {
                // Only a popup that is still dropped needs closing here to end the loop.
                if (!C.TornOff)
                    Popup->CloseUp();
            },
        });
        ClickCentre(Bar.Buttons[0]);
        EXPECT_EQ(Popup->Undocked(), C.TornOff) << C.DX << "," << C.DY;
        EXPECT_EQ(Undocks, C.TornOff ? 1 : 0);
        if (C.TornOff) {
            // A torn-off popup is parented to a floating TExplorerPopupForm.
            auto* Floating = dynamic_cast<TExplorerPopupForm*>(Popup->Parent());
            ASSERT_NE(Floating, nullptr);
            EXPECT_TRUE(Floating->Visible());
            EXPECT_EQ(Popup->Height(), 50) << "no grip while floating";
            EXPECT_EQ(explbtn::DroppedPopup(), nullptr);
            // CloseUp on a floating popup docks it back into the bar's form.
            Popup->CloseUp();
            Pump();
            EXPECT_FALSE(Popup->Undocked());
            EXPECT_EQ(Popup->Parent(), Bar.Form);
        }
        delete Bar.Form;
    }
}

// The first drag after a tear-off snaps the popup back when it ends near the dock point. After a
// second tear-off whose drag ends away, Redockable is false, and moving the window back near the
// dock point no longer docks it.
TEST(ExplorerPopup, SnapsBackOnlyDuringTheFirstDrag)
{
    TTestApplication App;
    TBar Bar = MakeBar(&App, 100, 100, 1);
    TExplorerPopup* Popup = MakePopup(Bar.Form, 120, 50, true);
    Bar.Buttons[0]->SetExplorerPopup(Popup);
    // The move loop dispatches messages but never goes idle, so its steps arrive as posted
    // messages.
    TPostedStep Posted;
    TPoint DockAt;
    // Once torn off, the move loop runs: the pointer goes far away (one step, as moves waiting
    // together are one), then back to the dock.
    std::function<void(bool)> DragAwayAndBack = [&](bool Back) {
        auto* Floating = dynamic_cast<TExplorerPopupForm*>(Popup->Parent());
        ASSERT_NE(Floating, nullptr);
        const HWND Wnd = Floating->Handle();
        // The cursor and the window rectangle give the offset between the pointer and the window's
        // corner, so End can place that corner relative to DockAt.
        const TPoint Cursor = GetCursorPos();
        TRect R;
        GetWindowRect(Wnd, R);
        const TPoint Far{Cursor.X + 100, Cursor.Y + 80};
        MouseMoveToScreen(Wnd, Far);
        if (!Back) {
            MouseButtonAtScreen(Wnd, Far, false);
            return;
        }
        // Brings the window's corner 3 pixels from where the popup was docked.
        const TPoint End{Cursor.X + DockAt.X - R.Left + 3, Cursor.Y + DockAt.Y - R.Top + 3};
        Posted.Post([&, Wnd, End] {
            MouseMoveToScreen(Wnd, End);
            MouseButtonAtScreen(Wnd, End, false);
        });
    };
    // DockAt is taken at tear-off time from the dropped window's client origin, which is where a
    // snap-back must return the popup.
    Popup->OnUndock = [&](TObject*) {
        DockAt = Popup->ParentForm()->ClientToScreen(TPoint{0, 0});
        Posted.Post([&] { DragAwayAndBack(true); });
    };
    TIdleScript Script({
        [&] {
            const TPoint Grip = Popup->ClientToScreen(TPoint{20, 5});
            const HWND Wnd = Popup->ParentForm()->Handle();
            MouseMoveToScreen(Wnd, Grip);
            MouseButtonAtScreen(Wnd, Grip, true);
            MouseMoveToScreen(Wnd, TPoint{Grip.X + 30, Grip.Y});
        },
        [&] {
            // Snapped back: docked again where it was, in a drop-down window.
            EXPECT_FALSE(Popup->Undocked());
            EXPECT_TRUE(Popup->Visible());
            EXPECT_EQ(Popup->ClientToScreen(TPoint{0, 0}), DockAt);
            // Back in a drop-down window, the popup has its 10 pixels of grip room again.
            EXPECT_EQ(Popup->Height(), 60);
            // The second tear-off does not come back.
            Popup->OnUndock = [&](TObject*) { Posted.Post([&] { DragAwayAndBack(false); }); };
            const TPoint Grip = Popup->ClientToScreen(TPoint{20, 5});
            const HWND Wnd = Popup->ParentForm()->Handle();
            MouseMoveToScreen(Wnd, Grip);
            MouseButtonAtScreen(Wnd, Grip, true);
            MouseMoveToScreen(Wnd, TPoint{Grip.X + 30, Grip.Y});
        },
    });
    ClickCentre(Bar.Buttons[0]);
    EXPECT_EQ(Script.Done(), 2u);
    ASSERT_TRUE(Popup->Undocked());
    auto* Floating = dynamic_cast<TExplorerPopupForm*>(Popup->Parent());
    ASSERT_NE(Floating, nullptr);
    EXPECT_FALSE(Floating->Redockable) << "after a drag that did not snap back";
    // Moving it back to the old place by hand no longer docks it.
    Posted.Post([&] {
        const HWND Wnd = Floating->Handle();
        TRect R;
        GetWindowRect(Wnd, R);
        const TPoint Cursor = GetCursorPos();
        const TPoint End{Cursor.X + DockAt.X - R.Left + 2, Cursor.Y + DockAt.Y - R.Top + 2};
        MouseMoveToScreen(Wnd, End);
        MouseButtonAtScreen(Wnd, End, false);
    });
    // The system move command runs the window's move loop inside SendMessage. The step posted
    // above runs inside that loop and ends it with the release.
    SendMessage(Floating->Handle(), WM_SYSCOMMAND, SC_MOVE | 2, 0);
    EXPECT_TRUE(Popup->Undocked());
    TRect R;
    GetWindowRect(Floating->Handle(), R);
    // The window ends within 2 pixels of the dock position yet is still floating.
    EXPECT_LE(std::abs(R.Left - DockAt.X), 2);
    Popup->CloseUp();
    Pump();
    delete Bar.Form;
}

// Deleting either the owning button or the popup while it is dropped must end the loop and clear
// both DroppedPopup and DroppedButton. The bar's other button must still work afterwards.
TEST(ExplorerPopup, DestroyingTheButtonOrThePopupWhileDroppedClearsTheReferences)
{
    for (const bool DestroyPopup : {false, true}) {
        TTestApplication App;
        TBar Bar = MakeBar(&App, 100, 100, 2);
        TExplorerPopup* Popup = MakePopup(Bar.Form, 120, 50, false);
        TExplorerButton* Owner = Bar.Buttons[0];
        Owner->SetExplorerPopup(Popup);
        TIdleScript Script({[&] {
            ASSERT_EQ(explbtn::DroppedPopup(), Popup);
            if (DestroyPopup)
                delete Popup;
            else
                delete Owner;
            EXPECT_EQ(explbtn::DroppedPopup(), nullptr);
            EXPECT_EQ(explbtn::DroppedButton(), nullptr);
        }});
        ClickCentre(Owner);
        Pump();
        EXPECT_EQ(Script.Done(), 1u);
        EXPECT_EQ(explbtn::DroppedPopup(), nullptr);
        // The bar goes on working: the other button hovers and clicks.
        int Clicks = 0;
        Bar.Buttons[1]->OnClick = [&](TObject*) { ++Clicks; };
        ClickCentre(Bar.Buttons[1]);
        EXPECT_EQ(Clicks, 1);
        // Only the popup that was not deleted can be checked for visibility.
        if (!DestroyPopup) {
            EXPECT_FALSE(Popup->Visible());
        }
        delete Bar.Form;
    }
}

// An exception thrown from OnClose while the popup is closing because its button is being deleted
// goes to Application.OnException and does not leave the loop. The popup still ends closed and
// unreferenced.
TEST(ExplorerPopup, AFailingOnCloseWhileItsButtonGoesReachesTheApplication)
{
    TTestApplication App;
    std::vector<std::string> Errors;
    App.OnException = [&](TObject*, const Exception& E) { Errors.push_back(E.Message()); };
    TBar Bar = MakeBar(&App, 100, 100, 1);
    TExplorerPopup* Popup = MakePopup(Bar.Form, 120, 50, false);
    TExplorerButton* Owner = Bar.Buttons[0];
    Owner->SetExplorerPopup(Popup);
    Popup->OnClose = [](TObject*) { throw Exception("cannot close"); };
    TIdleScript Script({[&] { delete Owner; }});
    ClickCentre(Owner);
    Pump();
    EXPECT_EQ(Script.Done(), 1u);
    EXPECT_EQ(Errors, std::vector<std::string>{"cannot close"});
    EXPECT_EQ(explbtn::DroppedPopup(), nullptr);
    EXPECT_FALSE(Popup->Visible());
    delete Bar.Form;
}

// A quit request posted inside the popup's loop closes the popup once, gives back the grip's room,
// clears DroppedPopup and still terminates the application.
TEST(ExplorerPopup, TheQuitRequestClosesItAndReachesTheApplication)
{
    TTestApplication App;
    TBar Bar = MakeBar(&App, 100, 100, 1);
    TExplorerPopup* Popup = MakePopup(Bar.Form, 120, 50, true);
    Bar.Buttons[0]->SetExplorerPopup(Popup);
    int Closes = 0;
    Popup->OnClose = [&](TObject*) { ++Closes; };
    TIdleScript Script({[&] { PostQuitMessage(0); }});
    ClickCentre(Bar.Buttons[0]);
    EXPECT_EQ(Script.Done(), 1u);
    EXPECT_FALSE(Popup->Visible());
    EXPECT_EQ(Closes, 1);
    EXPECT_EQ(Popup->Height(), 50) << "the grip's room given back";
    EXPECT_EQ(explbtn::DroppedPopup(), nullptr);
    EXPECT_TRUE(App.Terminated());
    delete Bar.Form;
}

// Sends WM_MOVING directly with 120 x 60 rectangles offset from DockPos (300, 200). A first
// proposal 41 or more pixels away on one axis sets MovedFar, while (40, 40) does not. After that,
// (49, 9) or (45, 5) asks to redock, but (0, 10) and (50, 0) do not. A window that never moved far
// does not ask even at the dock position.
TEST(ExplorerPopup, FloatingWindowSnapsBackWithinNineAndFortyNinePixelsAfterMovingFortyAway)
{
    struct TCase {
        int FarDX, FarDY; // the first proposed position, from the dock position
        int DX, DY;       // the next one
        bool MovedFar, Redock;
    };
    const std::vector<TCase> Cases = {
        {41, 0, 49, 9, true, true},  {0, -41, -49, -9, true, true}, {41, 0, 0, 10, true, false},
        {41, 0, 50, 0, true, false}, {40, 40, 0, 0, false, false},  {45, 5, 45, 5, true, true},
    };
    TTestApplication App;
    for (const TCase& C : Cases) {
        TExplorerPopupForm Floating(nullptr);
        Floating.DockPos = TPoint{300, 200};
        // Creates the window handle, so the messages below have a window to go to.
        Floating.HandleNeeded();
        for (const TPoint D : {TPoint{C.FarDX, C.FarDY}, TPoint{C.DX, C.DY}}) {
            TRect R = Bounds(300 + D.X, 200 + D.Y, 120, 60);
            SendMessage(Floating.Handle(), WM_MOVING, 0, reinterpret_cast<LPARAM>(&R));
        }
        EXPECT_EQ(Floating.MovedFar, C.MovedFar) << C.FarDX << "," << C.FarDY;
        EXPECT_EQ(Floating.RedockRequested, C.Redock) << C.DX << "," << C.DY;
    }
}

// With HideInactive set, a WM_ACTIVATEAPP with wParam 0 hides the floating window and one with 1
// shows it again. Without it the window stays shown either way.
TEST(ExplorerPopup, FloatingWindowHidesWhileTheApplicationIsInactiveWhenAsked)
{
    struct TCase {
        bool HideInactive;
        WPARAM Active;
        bool Shown;
    };
    const std::vector<TCase> Cases = {
        {true, 0, false}, {true, 1, true}, {false, 0, true}, {false, 1, true}};
    TTestApplication App;
    for (const TCase& C : Cases) {
        TExplorerPopupForm Floating(nullptr);
        Floating.HideInactive = C.HideInactive;
        Floating.Show();
        Pump();
        SendMessage(Floating.Handle(), WM_ACTIVATEAPP, C.Active, 0);
        EXPECT_EQ(IsWindowVisible(Floating.Handle()), C.Shown)
            << C.HideInactive << " active " << C.Active;
        if (!C.Shown) {
            SendMessage(Floating.Handle(), WM_ACTIVATEAPP, 1, 0);
            EXPECT_TRUE(IsWindowVisible(Floating.Handle())) << "shown again on activation";
        }
    }
}

// The form owns the popup, so deleting the form while the popup is dropped destroys the popup too.
// For docked-only and undockable popups alike, that must end the loop and clear DroppedPopup.
TEST(ExplorerPopup, TheFormDestroyedWhileItsPopupIsDroppedTakesThePopupAlong)
{
    for (const bool Undockable : {false, true}) {
        TTestApplication App;
        TBar Bar = MakeBar(&App, 100, 100, 2);
        TExplorerPopup* Popup = MakePopup(Bar.Form, 120, 50, Undockable);
        Bar.Buttons[0]->SetExplorerPopup(Popup);
        TForm* Form = Bar.Form;
        TIdleScript Script({[&] {
            ASSERT_EQ(explbtn::DroppedPopup(), Popup);
            delete Form;
            EXPECT_EQ(explbtn::DroppedPopup(), nullptr);
        }});
        ClickCentre(Bar.Buttons[0]);
        Pump();
        EXPECT_EQ(Script.Done(), 1u);
    }
}
