// The form's menu bar in its non-client area: the band above the client area (its height with the
// rows the width wraps the items onto), hit-testing, clicks and the hot item under the mouse, its
// painting, and menus closing when their form moves or loses the activation.
#include "platform/forms/menudraw.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/ui/windowdc.h"
#include "tests/platform/forms/menutest.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

namespace {

struct TBar : TBarForm {
    // Pumping in the constructor lets the form and its bar be shown and laid out before a test
    // measures them.
    TBar() { Pump(); }
    // The centre of a bar item, in the form's client coordinates (above the client area).
    TPoint ItemCentre(int Index) const
    {
        // The layout's item rectangles are relative to the bar's top-left corner, so the bar's
        // screen origin is added before converting; the bar lies above the client origin, so the
        // returned Y is negative.
        const TRect Bar = MenuBarScreenRect(F.Form);
        const TRect R = LayoutMenuBar(Menu, Bar.Width()).ItemRects[static_cast<std::size_t>(Index)];
        return F.Form->ScreenToClient(
            TPoint{Bar.Left + (R.Left + R.Right) / 2, Bar.Top + (R.Top + R.Bottom) / 2});
    }
    // Moving there first lets the form see the mouse over the item before the press and release at
    // the same point.
    void Click(TPoint P) const
    {
        InjectMouseMove(F.Form->Handle(), P.X, P.Y);
        InjectMouseButton(F.Form->Handle(), 0, true, P.X, P.Y);
        InjectMouseButton(F.Form->Handle(), 0, false, P.X, P.Y);
    }
};

int RowHeight()
{
    // One bar row is the height of "Wg" plus 6, the same sum the layout test below uses; a band
    // adds 1 for the line under the bar.
    return MenuMeasureCanvas().TextHeight("Wg") + 6;
}

TEST(MenuBar, TakesABandAboveTheClientAreaThatHitTestsAsTheMenu)
{
    TBar B;
    // The form spans (100, 100)-(400, 300); the band of one row plus its line comes off the top of
    // the client area.
    const int Band = RowHeight() + 1;
    TForm* Form = B.F.Form;
    EXPECT_EQ(Form->Height(), 200);
    EXPECT_EQ(Form->ClientHeight(), 200 - Band);
    EXPECT_EQ(Form->ClientOrigin(), (TPoint{100, 100 + Band}));
    EXPECT_EQ(MenuBarScreenRect(Form), Rect(100, 100, 400, 100 + Band));
    struct TCase {
        TPoint Screen;
        LRESULT Hit;
    };
    // The first two points are the bar's top-left area and its last pixel row at the right edge;
    // the next is the first row below the band, and the last is the window's bottom row.
    const std::vector<TCase> Cases = {
        {{101, 101}, HTMENU},
        {{399, 100 + Band - 1}, HTMENU},
        {{250, 100 + Band}, HTCLIENT},
        {{250, 299}, HTCLIENT},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(
            SendMessage(Form->Handle(), WM_NCHITTEST, 0, MakeLParam(Case.Screen.X, Case.Screen.Y)),
            Case.Hit)
            << Case.Screen.X << "," << Case.Screen.Y;

    // Without the menu the band goes and the client area is the whole window again.
    Form->SetMenu(nullptr);
    // Taking the menu away gives the band's rows back to the client area while the window keeps
    // its height.
    EXPECT_EQ(Form->ClientHeight(), 200);
    EXPECT_EQ(Form->ClientOrigin(), (TPoint{100, 100}));
}

TEST(MenuBar, AFormWithAMenuKeepsTheClientHeightItWasGiven)
{
    struct TCase {
        const char* Name;
        bool Shown; // the window exists when ClientHeight is set
    };
    // Each case builds its own application and form, so the window either does not yet exist or is
    // already shown when the client size is set.
    for (const TCase Case : {TCase{"before the window", false}, TCase{"shown", true}}) {
        TTestApplication App;
        auto* Form = new TForm(&App);
        auto* Menu = new TMainMenu(Form);
        AddItem(Form, Menu->Items(), "&File");
        Form->SetMenu(Menu);
        if (Case.Shown) {
            Form->Show();
            Pump();
        }
        Form->SetClientHeight(150);
        Form->SetClientWidth(260);
        Form->Show();
        Pump();
        EXPECT_EQ(Form->ClientHeight(), 150) << Case.Name;
        EXPECT_EQ(Form->ClientWidth(), 260) << Case.Name;
        // In both cases the band is added to the window's height instead of being taken from the
        // 150 asked for.
        EXPECT_EQ(Form->Height(), 150 + RowHeight() + 1) << Case.Name;
    }
}

TEST(MenuBar, ItemsWrappingOntoASecondRowShrinkTheClientAreaAndRealignItsChildren)
{
    TBar B;
    TForm* Form = B.F.Form;
    // An alClient child follows the client area, so its height shows whether the controls were
    // realigned.
    TTestBox* Fill = Place<TTestBox>(Form, 0, 0, 10, 10);
    Fill->SetAlign(alClient);
    AddItem(Form, B.Menu->Items(), "&Tools and options");
    Pump();
    const int Row = RowHeight();
    EXPECT_EQ(Fill->Height(), 200 - Row - 1);
    // A narrower window wraps the items.
    const TMenuBarLayout Wide = LayoutMenuBar(B.Menu, 300);
    ASSERT_EQ(Wide.Height, Row + 1);
    // One pixel short of the fourth item's right edge, so that item no longer fits on the first
    // row and wraps; the bar is as wide as the form, since the client origin's X equals the form's
    // left.
    Form->SetWidth(Wide.ItemRects[3].Right - 1);
    ASSERT_EQ(Form->Width(), Wide.ItemRects[3].Right - 1);
    Pump();
    // The window stays 200 tall, so the second row comes out of the client area.
    EXPECT_EQ(Form->ClientHeight(), 200 - 2 * Row - 1);
    EXPECT_EQ(Fill->Height(), Form->ClientHeight());
    EXPECT_EQ(MenuBarScreenRect(Form).Height(), 2 * Row + 1);
    // Wide again, then an item too many for one row: the window keeps its size, the client
    // area loses a row, and the aligned child follows.
    Form->SetWidth(300);
    Pump();
    EXPECT_EQ(Fill->Height(), 200 - Row - 1);
    // At width 300 the fifth item does not fit either, so the bar wraps again without the window
    // growing.
    AddItem(Form, B.Menu->Items(), "&Window with a long caption");
    Pump();
    EXPECT_EQ(Form->Height(), 200);
    EXPECT_EQ(Form->ClientHeight(), 200 - 2 * Row - 1);
    EXPECT_EQ(Fill->Height(), Form->ClientHeight());
    // The aligned child is moved back to the top of the smaller client area.
    EXPECT_EQ(Fill->Top(), 0);
}

TEST(MenuBar, AClickOnAnItemDropsItsMenuUnderItAndAClickInTheMenuChooses)
{
    TBar B;
    std::vector<TRect> Shown;
    // The item's rectangle is moved into screen coordinates so it can be compared with the menu
    // window's.
    const TRect Item1 = [&] {
        const TRect Bar = MenuBarScreenRect(B.F.Form);
        TRect R = LayoutMenuBar(B.Menu, Bar.Width()).ItemRects[1];
        OffsetRect(R, Bar.Left, Bar.Top);
        return R;
    }();
    // The steps run while the dropped-down menu is open: the first records the rectangle of each
    // menu window and checks that item 1 is hot and dropped down, and then Down and Return choose.
    TMenuScript Script({[&] {
                            for (HWND Wnd : MenuWindows()) {
                                TRect R;
                                GetWindowRect(Wnd, R);
                                Shown.push_back(R);
                            }
                            EXPECT_EQ(B.Menu->HotIndex(), 1);
                            EXPECT_TRUE(B.Menu->DroppedDown());
                        },
                        Key(VK_DOWN), Key(VK_RETURN)});
    B.Click(B.ItemCentre(1));
    Pump();
    EXPECT_TRUE(Script.Finished());
    // Exactly one drop-down opens; its top-left corner is at the item's bottom-left corner.
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Left, Item1.Left);
    EXPECT_EQ(Shown[0].Top, Item1.Bottom);
    EXPECT_EQ(B.Clicks, (std::vector<std::string>{"&Paste"}));
    // Once the menu closes, no item stays hot and no menu window is left.
    EXPECT_EQ(B.Menu->HotIndex(), -1);
    EXPECT_TRUE(MenuWindows().empty());

    // A bar item without a drop-down is a command.
    B.Click(B.ItemCentre(2));
    Pump();
    EXPECT_EQ(B.Clicks, (std::vector<std::string>{"&Paste", "&Help"}));
    EXPECT_EQ(B.Menu->HotIndex(), -1);
}

// Each case hovers over item 0 and then item 1 without dropping anything down, then leaves the bar
// in its own way and expects the hot item to be cleared.
TEST(MenuBar, TheItemUnderTheMouseIsHotUntilTheMouseLeavesTheBar)
{
    struct TCase {
        const char* Name;
        std::function<void(TBar&)> Leave;
    };
    const std::vector<TCase> Cases = {
        {"into the client area", [](TBar& B) { InjectMouseMove(B.F.Form->Handle(), 20, 20); }},
        {"into a child control",
         [](TBar& B) {
             // The box covers the top-left of the client area, so the next move goes to the
             // child's window, not the form's.
             TTestBox* Box = Place<TTestBox>(B.F.Form, 0, 0, 100, 100);
             Pump();
             InjectMouseMove(Box->Handle(), 5, 5);
         }},
        {"out of the window", [](TBar& B) { B.F.Form->Perform(WM_MOUSELEAVE, 0, 0); }},
    };
    for (const TCase& Case : Cases) {
        TBar B;
        const TPoint P = B.ItemCentre(0);
        InjectMouseMove(B.F.Form->Handle(), P.X, P.Y);
        Pump();
        EXPECT_EQ(B.Menu->HotIndex(), 0) << Case.Name;
        EXPECT_FALSE(B.Menu->DroppedDown()) << Case.Name;
        const TPoint Q = B.ItemCentre(1);
        InjectMouseMove(B.F.Form->Handle(), Q.X, Q.Y);
        Pump();
        EXPECT_EQ(B.Menu->HotIndex(), 1) << Case.Name;
        Case.Leave(B);
        Pump();
        EXPECT_EQ(B.Menu->HotIndex(), -1) << Case.Name;
    }
}

TEST(MenuBar, IsPaintedInTheBandWithTheKeyboardsHotAndPressedItem)
{
    TBar B;
    TForm* Form = B.F.Form;
    Form->SetColor(clWhite);
    // The device starts black, so any pixel the window fails to paint shows up; RDW_FRAME also
    // repaints the non-client band where the bar is drawn.
    TRasterDevice Device(Form->Width(), Form->Height(), clBlack);
    SetWindowDevice(Form->Handle(), &Device);
    RedrawWindow(Form->Handle(), nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
    Pump();
    const TRect Item0 = LayoutMenuBar(B.Menu, Form->ClientWidth()).ItemRects[0];
    const int Band = RowHeight() + 1;
    // Device coordinates are window coordinates: the bar's band is the top Band rows, and its last
    // row is the line under the bar.
    EXPECT_EQ(Device.Pixel(Form->Width() - 2, 2), ColorToRGB(clMenu)) << "the bar's ground";
    EXPECT_EQ(Device.Pixel(Form->Width() - 2, Band - 1), ColorToRGB(clBtnHighlight))
        << "the line under the bar";
    EXPECT_EQ(Device.Pixel(5, Band + 5), clWhite) << "the client area under it";
    std::vector<TColor> Corners;
    const auto Corner = [&] { Corners.push_back(Device.Pixel(Item0.Left, Item0.Top)); };
    // F10 selects item 0 on the bar and its top-left pixel is sampled; Down drops it down and the
    // pixel is sampled again; two Escapes leave the drop-down and then the bar.
    TMenuScript Script({Corner, Key(VK_DOWN), Corner, Key(VK_ESCAPE), Key(VK_ESCAPE)});
    InjectKeyPress(VK_F10);
    Pump();
    // The window is detached before the device on the stack goes out of scope.
    SetWindowDevice(Form->Handle(), nullptr);
    ASSERT_EQ(Corners.size(), 2u);
    EXPECT_EQ(Corners[0], ColorToRGB(clBtnHighlight)) << "raised while selected";
    EXPECT_EQ(Corners[1], ColorToRGB(clBtnShadow)) << "sunken while dropped down";
}

TEST(MenuBar, AnOpenMenuClosesWhenItsFormMovesOrLosesTheActivation)
{
    struct TCase {
        const char* Name;
        bool Bar;  // the bar's loop (F10) rather than a pop-up
        bool Move; // else another form is activated
    };
    // Each pairing of the two loops with the two ways of ending them; in every case the loop must
    // end with nothing chosen, no menu window left and no hot item.
    const std::vector<TCase> Cases = {
        {"a pop-up, the form moved", false, true},
        {"a pop-up, another form activated", false, false},
        {"the bar, the form moved", true, true},
        {"the bar, another form activated", true, false},
    };
    for (const TCase& Case : Cases) {
        TBar B;
        // The second form lies outside the first one's rectangle, so showing it takes the
        // activation away from the form with the menu.
        TForm* Other = new TForm(&B.F.App);
        Other->SetBounds(500, 400, 100, 100);
        TPopupMenu* Popup = new TPopupMenu(B.F.Form);
        AddItem(B.F.Form, Popup->Items(), "&Open", &B.Clicks);
        bool WasOpen = false;
        // The only step records whether a menu loop is running, then moves the form or shows the
        // other form while the menu is still open.
        TMenuScript Script({[&] {
            WasOpen = TMenuLoop::Current() != nullptr;
            if (Case.Move)
                InjectWindowBounds(B.F.Form->Handle(), Rect(150, 120, 450, 320));
            else
                Other->Show();
        }});
        if (Case.Bar)
            InjectKeyPress(VK_F10);
        else
            Popup->Popup(120, 150);
        Pump();
        EXPECT_TRUE(Script.Finished()) << Case.Name;
        EXPECT_TRUE(WasOpen) << Case.Name;
        EXPECT_EQ(TMenuLoop::Current(), nullptr) << Case.Name;
        EXPECT_TRUE(B.Clicks.empty()) << Case.Name;
        EXPECT_TRUE(MenuWindows().empty()) << Case.Name;
        EXPECT_EQ(B.Menu->HotIndex(), -1) << Case.Name;
    }
}

TEST(MenuBar, TheWholeWindowWithAHotItemMatchesItsGoldenPicture)
{
    TBar B;
    TForm* Form = B.F.Form;
    Form->SetBounds(100, 100, 240, 90);
    // Item 2 is disabled so the picture also holds the disabled look beside the hot item 1.
    B.Menu->Items()->Items(2)->SetEnabled(false);
    TTestBox* Box = Place<TTestBox>(Form, 10, 10, 100, 30);
    Box->SetColor(clWindow);
    Box->SetCaption("client");
    Pump();
    TRasterDevice Device(Form->Width(), Form->Height(), clBlack);
    SetWindowDevice(Form->Handle(), &Device);
    const TPoint P = B.ItemCentre(1);
    InjectMouseMove(Form->Handle(), P.X, P.Y);
    // RDW_ALLCHILDREN makes the box repaint into the device as well as the frame and bar.
    RedrawWindow(Form->Handle(), nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
    Pump();
    SetWindowDevice(Form->Handle(), nullptr);
    EXPECT_EQ(B.Menu->HotIndex(), 1);
    ExpectMatchesGoldenPng(Device, Rect(0, 0, Device.Width(), Device.Height()),
                           "forms/menu_bar_window.png");
}

} // namespace
