// Pop-up menus: modal until closed with OnClick after, keyboard navigation and sub-menus, the
// mouse, owner-drawn items, TrackPopupMenu, and the form's menu bar (layout, hit test, keys).
#include "platform/forms/menudraw.h"
#include "platform/gfx/textlayout.h"
#include "tests/platform/forms/menutest.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// File-like menu: Open, separator, disabled Print, Recent >, Exit.
struct TSampleMenu {
    // Items by index: 0 Open, 1 separator, 2 Print (disabled), 3 Recent with One and &Two under
    // it, 4 Exit; the items given &Clicks record their caption there when clicked, while the
    // separator and Recent record nothing.
    TMenuFixture F;
    TPopupMenu* Menu;
    std::vector<std::string> Clicks;
    TSampleMenu() : Menu(new TPopupMenu(F.Form))
    {
        AddItem(F.Form, Menu->Items(), "&Open", &Clicks);
        AddItem(F.Form, Menu->Items(), "-");
        AddItem(F.Form, Menu->Items(), "&Print", &Clicks)->SetEnabled(false);
        TMenuItem* Recent = AddItem(F.Form, Menu->Items(), "&Recent");
        AddItem(F.Form, Recent, "One", &Clicks);
        AddItem(F.Form, Recent, "&Two", &Clicks);
        AddItem(F.Form, Menu->Items(), "E&xit", &Clicks);
    }
};

// Popup runs modally: the script's steps run inside it, and the call returns only after the menu
// has closed.
TEST(Menus, PopupIsModalAndTheItemsClickComesAfterItCloses)
{
    TSampleMenu S;
    std::vector<std::string> Events;
    S.Menu->OnPopup = [&](TObject*) { Events.push_back("popup"); };
    S.Menu->Items()->Items(0)->OnClick = [&](TObject*) {
        Events.push_back(MenuWindows().empty() ? "click, menu closed" : "click, menu open");
    };
    // The first step sees one menu window; Down selects Open and Return chooses it.
    TMenuScript Script(
        {[&] { Events.push_back(MenuWindows().size() == 1 ? "shown" : "not shown"); }, Key(VK_DOWN),
         Key(VK_RETURN)});
    S.Menu->Popup(200, 150);
    Events.push_back("returned");
    // The click is delivered after the menu windows are gone, and Popup returns after it.
    EXPECT_EQ(Events,
              (std::vector<std::string>{"popup", "shown", "click, menu closed", "returned"}));
    EXPECT_EQ(S.Menu->PopupPoint(), (TPoint{200, 150}));
    EXPECT_TRUE(MenuWindows().empty());
    // No mouse capture is left behind once the menu has closed.
    EXPECT_EQ(GetCapture(), 0u);
}

TEST(Menus, KeyboardNavigationSkipsSeparatorsAndDisabledItems)
{
    struct TCase {
        const char* Name;
        std::vector<std::function<void()>> Keys;
        std::vector<std::string> Clicks;
    };
    // Worked case: from nothing selected, Down selects Open; the next Down skips the separator and
    // the disabled Print to reach Recent, and a third reaches Exit; in the sub-menu cases Right
    // opens Recent at One, so one more Down reaches &Two.
    const std::vector<TCase> Cases = {
        {"down twice passes the separator and the disabled item",
         {Key(VK_DOWN), Key(VK_DOWN), Key(VK_DOWN), Key(VK_RETURN)},
         {"E&xit"}},
        {"up from nothing wraps to the last", {Key(VK_UP), Key(VK_RETURN)}, {"E&xit"}},
        {"down past the last wraps to the first",
         {Key(VK_END), Key(VK_DOWN), Key(VK_RETURN)},
         {"&Open"}},
        {"right opens the sub-menu at its first item",
         {Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT), Key(VK_DOWN), Key(VK_RETURN)},
         {"&Two"}},
        {"left closes the sub-menu only",
         {Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT), Key(VK_LEFT), Key(VK_DOWN), Key(VK_RETURN)},
         {"E&xit"}},
        {"escape closes the sub-menu, then the menu",
         {Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT), Key(VK_ESCAPE), Key(VK_ESCAPE)},
         {}},
        {"an accelerator letter chooses its item", {Key('X', "x")}, {"E&xit"}},
        {"an accelerator of a disabled item does nothing", {Key('P', "p"), Key(VK_ESCAPE)}, {}},
        {"an accelerator opens a sub-menu", {Key('R', "r"), Key('T', "t")}, {"&Two"}},
        {"enter on nothing selected keeps the menu", {Key(VK_RETURN), Key(VK_ESCAPE)}, {}},
    };
    for (const TCase& Case : Cases) {
        TSampleMenu S;
        // The largest number of menu windows seen before any step.
        std::size_t Deepest = 0;
        std::vector<std::function<void()>> Steps;
        for (const auto& Step : Case.Keys)
            Steps.push_back([&Deepest, Step] {
                Deepest = std::max(Deepest, MenuWindows().size());
                Step();
            });
        TMenuScript Script(Steps);
        S.Menu->Popup(100, 100);
        EXPECT_EQ(S.Clicks, Case.Clicks) << Case.Name;
        // The script must have run every step, so no key was left waiting when the menu closed.
        EXPECT_TRUE(Script.Finished()) << Case.Name;
        EXPECT_TRUE(MenuWindows().empty()) << Case.Name;
    }
}

TPoint CentreOf(const TRect& R)
{
    // Integer halving rounds down for non-negative coordinates.
    return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

TPoint EntryCentre(TMenuItem* Parent, int Index)
{
    // The popup is laid out on the measuring canvas just as it is drawn, and the entry's rectangle
    // is taken in the menu window's coordinates that the mouse injections use.
    const TMenuPopupLayout Layout = LayoutMenuPopup(Parent, &MenuMeasureCanvas(), 0);
    return CentreOf(Layout.Entries[static_cast<std::size_t>(Index)].Rect);
}

TEST(Menus, BreaksStartColumnsAndABarBreakDrawsALineBetween)
{
    TSampleMenu S;
    S.Menu->Items()->Items(2)->SetBreak(mbBreak);    // Print starts column 2
    S.Menu->Items()->Items(4)->SetBreak(mbBarBreak); // Exit starts column 3, after a line
    const TMenuPopupLayout Layout = LayoutMenuPopup(S.Menu->Items(), &MenuMeasureCanvas(), 0);
    ASSERT_EQ(Layout.Entries.size(), 5u);
    const auto At = [&](int I) { return Layout.Entries[static_cast<std::size_t>(I)].Rect; };
    // Print heads column 2 at the top, just right of the separator that ends column 1; Recent
    // follows below it in the same column.
    EXPECT_EQ(At(2).Top, At(0).Top);
    EXPECT_EQ(At(2).Left, At(1).Right);
    EXPECT_EQ(At(3).Top, At(2).Bottom);
    // Exit heads column 3 at the top; the bar line lies between Recent's right edge and Exit's
    // left edge.
    EXPECT_EQ(At(4).Top, At(0).Top);
    ASSERT_EQ(Layout.BarBreaks.size(), 1u);
    EXPECT_GT(Layout.BarBreaks[0], At(3).Right - 1);
    EXPECT_LT(Layout.BarBreaks[0], At(4).Left);
    // The popup is 3 wider than the last column's right edge.
    EXPECT_EQ(Layout.Size.cx, At(4).Right + 3);
}

TEST(Menus, TheSelectedItemsHintBecomesTheApplicationsHint)
{
    TSampleMenu S;
    S.Menu->Items()->Items(0)->SetHint("Open|Opens a file");
    std::string Seen;
    // Down selects Open and the next step reads the application's hint, which should be the part
    // after the "|".
    TMenuScript Script({Key(VK_DOWN), [&] { Seen = Application->Hint(); }, Key(VK_ESCAPE)});
    S.Menu->Popup(100, 100);
    EXPECT_EQ(Seen, "Opens a file");
}

TEST(Menus, TheMouseOpensSubMenusAndChooses)
{
    TSampleMenu S;
    TMenuItem* Recent = S.Menu->Items()->Items(3);
    HWND Root = 0;
    std::size_t Open = 0;
    // The first step only moves the mouse onto Recent, which is enough to open its sub-menu; the
    // second picks whichever window is not the root, then presses and releases on its entry 1,
    // &Two.
    TMenuScript Script({
        [&] {
            Root = MenuWindows().front();
            const TPoint P = EntryCentre(S.Menu->Items(), 3); // Recent
            InjectMouseMove(Root, P.X, P.Y);
        },
        [&] {
            Open = MenuWindows().size();
            const HWND Sub =
                MenuWindows().front() != Root ? MenuWindows().front() : MenuWindows().back();
            const TPoint P = EntryCentre(Recent, 1);
            InjectMouseButton(Sub, 0, true, P.X, P.Y);
            InjectMouseButton(Sub, 0, false, P.X, P.Y);
        },
    });
    S.Menu->Popup(100, 100);
    // Two windows were open, the root and the sub-menu, when the second step ran.
    EXPECT_EQ(Open, 2u);
    EXPECT_EQ(S.Clicks, std::vector<std::string>{"&Two"});
}

TEST(Menus, AClickOutsideClosesTheMenuWithoutAChoice)
{
    TSampleMenu S;
    TMenuScript Script({[&] {
        const HWND Menu = MenuWindows().front();
        // (-40, -40) in the menu window's coordinates lies outside it.
        InjectMouseButton(Menu, 0, true, -40, -40);
        InjectMouseButton(Menu, 0, false, -40, -40);
    }});
    S.Menu->Popup(300, 300);
    EXPECT_TRUE(S.Clicks.empty());
    EXPECT_TRUE(Script.Finished());
}

// A handler that waits while the menu is open turns the messages itself, as a network wait
// does: the press it reads is dispatched to the menu's window, which holds the mouse.
void TurnMessages()
{
    TMsg Msg;
    // Every queued message is removed and dispatched until the queue is empty, outside the menu's
    // own loop.
    while (PeekMessage(Msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(Msg);
        DispatchMessage(Msg);
    }
}

TEST(Menus, APressTurnedByAnotherLoopStillReachesTheMenu)
{
    struct TCase {
        const char* Name;
        bool Outside;
        std::vector<std::string> Clicks;
    };
    const std::vector<TCase> Cases = {{"outside: closed at once, nothing chosen", true, {}},
                                      {"on an item: chosen", false, {"E&xit"}}};
    for (const TCase& Case : Cases) {
        TSampleMenu S;
        bool HiddenAtOnce = false;
        TMenuScript Script({[&] {
            const HWND Menu = MenuWindows().front();
            // Entry 4 is Exit; (-40, -40) lies outside the menu.
            const TPoint P = Case.Outside ? TPoint{-40, -40} : EntryCentre(S.Menu->Items(), 4);
            InjectMouseButton(Menu, 0, true, P.X, P.Y);
            InjectMouseButton(Menu, 0, false, P.X, P.Y);
            TurnMessages();
            // The menu must be gone as soon as the handler's own loop has dispatched the press,
            // before control returns to the menu loop.
            HiddenAtOnce = MenuWindows().empty();
        }});
        S.Menu->Popup(300, 300);
        EXPECT_TRUE(Script.Finished()) << Case.Name;
        EXPECT_EQ(S.Clicks, Case.Clicks) << Case.Name;
        EXPECT_TRUE(HiddenAtOnce) << Case.Name;
        EXPECT_TRUE(MenuWindows().empty()) << Case.Name;
        EXPECT_EQ(GetCapture(), 0u) << Case.Name;
    }
}

TEST(Menus, ASubMenuWithoutRoomOnTheRightOpensOnTheLeft)
{
    TSampleMenu S;
    TRect RootRect;
    TRect SubRect;
    TMenuScript Script({Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT),
                        [&] {
                            // After Right, the last window in the list is the root and the first
                            // is the sub-menu just opened.
                            GetWindowRect(MenuWindows().back(), RootRect);
                            GetWindowRect(MenuWindows().front(), SubRect);
                        },
                        Key(VK_ESCAPE), Key(VK_ESCAPE)});
    // 1014 leaves 10 pixels before the screen's right edge at 1024, too few for the root, so the
    // root is moved left and there is no room to its right for Recent's sub-menu.
    S.Menu->Popup(1024 - 10, 100); // the root itself moves left of the point
    EXPECT_LE(RootRect.Right, 1024);
    EXPECT_LT(SubRect.Left, RootRect.Left);
    EXPECT_LE(SubRect.Right, RootRect.Left + 6); // overlapping the frames only
}

// A control that counts the mouse entering and leaving it.
class THoverCount : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    int Entered = 0;
    int Left = 0;

protected:
    void WndProc(TMessage& Message) override
    {
        // Only the enter and leave notifications are counted; every message still reaches the base
        // class, so the control otherwise behaves as usual.
        Entered += Message.Msg == CM_MOUSEENTER ? 1 : 0;
        Left += Message.Msg == CM_MOUSELEAVE ? 1 : 0;
        TGraphicControl::WndProc(Message);
    }
};

TEST(Menus, TheControlUnderThePointerHearsItLeaveWhenAPopupOpens)
{
    TSampleMenu S;
    auto* Hover = new THoverCount(S.F.Form);
    Hover->SetParent(S.F.Form);
    Hover->SetBounds(10, 10, 40, 20);
    // (20, 20) in the form lies inside the control at (10, 10)-(50, 30), so it hears the mouse
    // enter once.
    InjectMouseMove(S.F.Form->Handle(), 20, 20);
    Pump();
    ASSERT_EQ(Hover->Entered, 1);
    int LeftWhileOpen = -1;
    TMenuScript Script({[&] { LeftWhileOpen = Hover->Left; }, Key(VK_ESCAPE)});
    // The popup opens at the control's bottom-left corner in screen coordinates, just below it.
    S.Menu->Popup(Hover->ClientToScreen(TPoint{0, 20}).X, Hover->ClientToScreen(TPoint{0, 20}).Y);
    EXPECT_EQ(LeftWhileOpen, 1);
}

TEST(Menus, ShowControlPopupMenuSetsThePopupComponentAndTheKeyboardPoint)
{
    TSampleMenu S;
    auto* Box = Place<TTestBox>(S.F.Form, 20, 30, 50, 20);
    // Without a popup menu assigned, nothing is shown and the call returns false.
    EXPECT_FALSE(ShowControlPopupMenu(Box, TPoint{-1, -1})); // no menu yet
    Box->SetPopupMenu(S.Menu);
    TMenuScript Script({Key(VK_ESCAPE), Key(VK_ESCAPE)});
    // (-1, -1) stands for a keyboard request, and the menu then opens at the control's client
    // origin, as the next checks show.
    EXPECT_TRUE(ShowControlPopupMenu(Box, TPoint{-1, -1}));
    EXPECT_EQ(S.Menu->PopupComponent(), Box);
    EXPECT_EQ(S.Menu->PopupPoint(), Box->ClientToScreen(TPoint{0, 0}));
    S.Menu->SetAutoPopup(false);
    // With AutoPopup off, the control's menu is not shown and the call returns false.
    EXPECT_FALSE(ShowControlPopupMenu(Box, TPoint{5, 5}));
    delete Box;
    // Deleting the control clears the menu's PopupComponent so it does not refer to a deleted
    // control.
    EXPECT_EQ(S.Menu->PopupComponent(), nullptr);
}

TEST(Menus, OwnerDrawnItemsGetTheirRectangleAndState)
{
    TSampleMenu S;
    S.Menu->SetOwnerDraw(true);
    TMenuItem* Open = S.Menu->Items()->Items(0);
    Open->SetDefault(true);
    Open->SetChecked(true);
    struct TDrawn {
        std::string Caption;
        TRect Rect;
        TOwnerDrawState State;
    };
    std::vector<TDrawn> Drawn;
    for (int I = 0; I < S.Menu->Items()->Count(); ++I) {
        TMenuItem* Item = S.Menu->Items()->Items(I);
        // Every item is measured 120 wide; an item that arrives with a height of 8 is given 6, and
        // the others 24.
        Item->OnMeasureItem = [](TObject*, TCanvas*, int& W, int& H) {
            W = 120;
            H = H == 8 ? 6 : 24; // separators stay thin
        };
        Item->OnAdvancedDrawItem = [&Drawn](TObject* Sender, TCanvas* Canvas, const TRect& R,
                                            TOwnerDrawState State) {
            EXPECT_NE(Canvas, nullptr);
            Drawn.push_back({static_cast<TMenuItem*>(Sender)->Caption(), R, State});
        };
    }
    std::vector<TDrawn> FirstPaint;
    // The first step copies the draws of the first paint and clears the list; the empty step after
    // Down gives the menu a turn to repaint before Escape closes it.
    TMenuScript Script({[&] {
                            FirstPaint = Drawn;
                            Drawn.clear();
                        },
                        Key(VK_DOWN), [] {}, Key(VK_ESCAPE)});
    S.Menu->Popup(100, 100);
    ASSERT_EQ(FirstPaint.size(), 5u);
    // Expected rectangles stack from the 3-pixel frame: Open 3..27, separator 27..33, Print
    // 33..57, Recent 57..81, Exit 81..105, each 120 wide from x 3.
    const int Frame = 3;
    int Y = Frame;
    for (const TDrawn& D : FirstPaint) {
        const int H = D.Caption == "-" ? 6 : 24;
        EXPECT_EQ(D.Rect, Rect(Frame, Y, Frame + 120, Y + H)) << D.Caption;
        Y += H;
    }
    // Open is drawn checked and default, and the disabled Print is both disabled and grayed.
    EXPECT_EQ(FirstPaint[0].State, (TOwnerDrawState{odChecked, odDefault}));
    EXPECT_EQ(FirstPaint[2].State, (TOwnerDrawState{odDisabled, odGrayed}));
    // After Down the first item is drawn selected.
    bool SawSelected = false;
    // Only the repaint after Down is left in Drawn, and Open must appear selected in it.
    for (const TDrawn& D : Drawn)
        if (D.Caption == "&Open")
            SawSelected = SawSelected || D.State.Contains(odSelected);
    EXPECT_TRUE(SawSelected);
}

// A window whose procedure records WM_COMMAND and lets menu items measure and draw themselves.
struct TCommandWindow {
    std::vector<UINT> Commands;
    int DrawItems = 0;
    // The procedure answers WM_COMMAND by recording the command's low word and counts each
    // WM_DRAWITEM that DefMenuOwnerDraw handles; other messages are offered to DefMenuOwnerDraw
    // before DefWindowProc.
    HWND Wnd = AllocateHWnd([this](TMessage& Message) {
        if (Message.Msg == WM_COMMAND)
            Commands.push_back(LoWord(Message.WParam));
        else if (Message.Msg == WM_DRAWITEM && DefMenuOwnerDraw(Message.Msg, Message.LParam))
            ++DrawItems;
        else if (!DefMenuOwnerDraw(Message.Msg, Message.LParam))
            Message.Result = DefWindowProc(Wnd, Message.Msg, Message.WParam, Message.LParam);
    });
    // The window is freed when the object goes, ending the procedure that refers to this object.
    ~TCommandWindow() { DeallocateHWnd(Wnd); }
};

TEST(Menus, TrackPopupMenuAnswersWithWmCommandOrReturnsTheCommand)
{
    TSampleMenu S;
    TCommandWindow Target;
    TMenuItem* Exit = S.Menu->Items()->Items(4);
    {
        TMenuScript Script({Key('X', "x")});
        // Without TPM_RETURNCMD the call returns 1 for a choice and posts WM_COMMAND to the
        // target.
        EXPECT_EQ(TrackPopupMenu(S.Menu->Items(), TPM_LEFTALIGN, 50, 50, 0, Target.Wnd), 1u);
        EXPECT_TRUE(Target.Commands.empty()); // posted: it comes after the menu has closed
        EXPECT_TRUE(S.Clicks.empty());        // the item itself is not clicked
        Pump();
        // After a pump the posted command arrives carrying Exit's command number.
        EXPECT_EQ(Target.Commands, std::vector<UINT>{Exit->Command()});
    }
    {
        TMenuScript Script({Key('O', "o")});
        // With TPM_RETURNCMD the chosen command is returned instead, and nothing is posted, so
        // Commands still holds one entry after the pump.
        EXPECT_EQ(TrackPopupMenu(S.Menu, TPM_RETURNCMD, 50, 50, Target.Wnd),
                  S.Menu->Items()->Items(0)->Command());
        Pump();
        EXPECT_EQ(Target.Commands.size(), 1u);
    }
    {
        TMenuScript Script({Key(VK_ESCAPE)});
        // Escape closes the menu without a choice, and the call returns 0.
        EXPECT_EQ(TrackPopupMenu(S.Menu, TPM_RETURNCMD, 50, 50, Target.Wnd), 0u);
    }
    {
        // Owner-drawn items are drawn through the window's WM_DRAWITEM.
        S.Menu->SetOwnerDraw(true);
        int Drawn = 0;
        S.Menu->Items()->Items(0)->OnDrawItem = [&](TObject*, TCanvas*, const TRect&, bool) {
            ++Drawn;
        };
        TMenuScript Script({[] {}, Key(VK_ESCAPE)});
        TrackPopupMenu(S.Menu, TPM_RETURNCMD, 50, 50, Target.Wnd);
        EXPECT_GT(Drawn, 0);
        // The target gets at least one WM_DRAWITEM for each of the five items.
        EXPECT_GE(Target.DrawItems, 5);
    }
}

// ---- the menu bar

TEST(Menus, TheBarLaysItsItemsOutInRowsAndHitTestsThem)
{
    TBarForm B;
    TCanvas& Canvas = MenuMeasureCanvas();
    std::vector<int> Widths;
    for (int I = 0; I < 3; ++I) {
        TRect R = Rect(0, 0, 0, 0);
        // DT_CALCRECT only measures the caption into R, and each bar item is its caption's width
        // plus 12.
        Canvas.DrawText(B.Menu->Items()->Items(I)->Caption(), R, DT_SINGLELINE | DT_CALCRECT);
        Widths.push_back(R.Width() + 12);
    }
    const int Row = Canvas.TextHeight("Wg") + 6;
    const TMenuBarLayout Wide = LayoutMenuBar(B.Menu, 400);
    EXPECT_EQ(Wide.Height, Row + 1);
    EXPECT_EQ(Wide.ItemRects[0], Rect(0, 0, Widths[0], Row));
    EXPECT_EQ(Wide.ItemRects[2].Left, Widths[0] + Widths[1]);
    // Too narrow for all three: the third goes to a second row.
    const TMenuBarLayout Narrow = LayoutMenuBar(B.Menu, Widths[0] + Widths[1] + 1);
    EXPECT_EQ(Narrow.Height, 2 * Row + 1);
    EXPECT_EQ(Narrow.ItemRects[2], Rect(0, Row, Widths[2], 2 * Row));
    struct TCase {
        TPoint P;
        int Item;
    };
    // Item rectangles exclude their right and bottom edges, so (Widths[0], 0) already hits item 1;
    // the point right of item 1 on the first row and the point below both rows hit nothing.
    const std::vector<TCase> Cases = {
        {{1, 1}, 0},       {{Widths[0] - 1, Row - 1}, 0},        {{Widths[0], 0}, 1},
        {{2, Row + 2}, 2}, {{Widths[0] + Widths[1] + 5, 3}, -1}, {{2, 2 * Row + 3}, -1},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(Narrow.ItemAtPos(Case.P), Case.Item) << Case.P.X << "," << Case.P.Y;
    // A hidden item takes no room.
    B.Menu->Items()->Items(1)->SetVisible(false);
    const TMenuBarLayout Hidden = LayoutMenuBar(B.Menu, 400);
    // The hidden item's rectangle is empty, and the next item starts where item 0 ends.
    EXPECT_TRUE(IsRectEmpty(Hidden.ItemRects[1]));
    EXPECT_EQ(Hidden.ItemRects[2].Left, Widths[0]);
    // MenuBarHeight gives the same one-row height for the form at 400 wide.
    EXPECT_EQ(MenuBarHeight(B.F.Form, 400), Row + 1);
}

TEST(Menus, AltLetterAndF10OpenTheBarFromTheKeyboard)
{
    struct TCase {
        const char* Name;
        std::function<void()> Open; // typed into the form
        std::vector<std::function<void()>> InMenu;
        std::vector<std::string> Clicks;
    };
    const auto AltLetter = [](int Letter, const char* Text) {
        // The letter is pressed while Alt is held down, and Alt is released afterwards.
        return [Letter, Text] {
            InjectKeyDown(VK_MENU);
            InjectKeyPress(Letter, Text);
            InjectKeyUp(VK_MENU);
        };
    };
    const auto AltAlone = [] {
        InjectKeyDown(VK_MENU);
        InjectKeyUp(VK_MENU);
    };
    // Alt+letter opens that item's drop-down at its first item; F10 and Alt alone only select the
    // bar, where Right moves along and Down opens; a letter no bar item has changes nothing, and
    // the first Escape closes a drop-down, the second leaves the bar.
    const std::vector<TCase> Cases = {
        {"Alt+E opens Edit at its first item", AltLetter('E', "e"), {Key(VK_RETURN)}, {"&Copy"}},
        {"Alt+F, Down", AltLetter('F', "f"), {Key(VK_DOWN), Key(VK_RETURN)}, {"&Save"}},
        {"Alt+F, Right moves to Edit's drop-down",
         AltLetter('F', "f"),
         {Key(VK_RIGHT), Key(VK_DOWN), Key(VK_RETURN)},
         {"&Paste"}},
        {"F10 selects File; Right, Down opens Edit",
         Key(VK_F10),
         {Key(VK_RIGHT), Key(VK_DOWN), Key(VK_RETURN)},
         {"&Copy"}},
        {"Alt alone, then a letter no bar item has, then Escape",
         AltAlone,
         {Key('S', "s"), Key(VK_ESCAPE)},
         {}},
        {"Alt alone, then H chooses Help", AltAlone, {Key('H', "h")}, {"&Help"}},
        {"Escape twice leaves", AltLetter('F', "f"), {Key(VK_ESCAPE), Key(VK_ESCAPE)}, {}},
        {"Alt+letter without a bar item does nothing", AltLetter('Q', "q"), {}, {}},
    };
    for (const TCase& Case : Cases) {
        TBarForm B;
        TMenuScript Script(Case.InMenu);
        Case.Open();
        // The pump delivers the typed keys, and any menu loop they start runs the script's steps
        // inside it.
        Pump();
        EXPECT_EQ(B.Clicks, Case.Clicks) << Case.Name;
        EXPECT_EQ(B.Menu->HotIndex(), -1) << Case.Name;
        EXPECT_TRUE(MenuWindows().empty()) << Case.Name;
    }
}

} // namespace
