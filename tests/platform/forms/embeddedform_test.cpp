// A form placed inside another window: a child window without frame or window of its own, its
// controls in the host form's tab order; given no parent again it is a top-level window.
#include "tests/platform/forms/formstest.h"

#include <gtest/gtest.h>

namespace EmbeddedFormTest {

struct TEmbedded {
    TTestApplication App;
    TForm* Host = new TForm(nullptr);
    TTestButton* A = nullptr;
    TForm* Guest = new TForm(nullptr);
    TTestButton* B = nullptr;

    TEmbedded()
    {
        Host->SetBounds(0, 0, 300, 200);
        A = new TTestButton(Host);
        A->SetParent(Host);
        Guest->SetBorderStyle(bsNone);
        Guest->SetBounds(0, 0, 200, 100);
        B = new TTestButton(Guest);
        B->SetParent(Guest);
        Guest->SetParent(Host);
        Host->Show();
        Guest->Show();
        Pump();
    }
    ~TEmbedded()
    {
        delete Guest;
        delete Host;
    }
};

TEST(EmbeddedForm, IsAChildWindowOfItsHost)
{
    TEmbedded E;
    const HWND Guest = E.Guest->Handle();
    EXPECT_EQ(GetParent(Guest), E.Host->Handle());
    EXPECT_TRUE(IsChild(E.Host->Handle(), Guest));
    EXPECT_EQ(GetTopLevelWindow(Guest), E.Host->Handle()) << "no window of its own";
    const LONG_PTR Style = GetWindowLong(Guest, GWL_STYLE);
    EXPECT_TRUE(Style & WS_CHILD);
    EXPECT_FALSE(Style & WS_POPUP);
    EXPECT_FALSE((Style & WS_CAPTION) == WS_CAPTION) << "borderless";
    EXPECT_FALSE(Style & WS_THICKFRAME);
}

TEST(EmbeddedForm, ItsControlsAreInTheHostsTabOrder)
{
    TEmbedded E;
    EXPECT_EQ(GetParentForm(E.B), E.Host) << "the form of a control is the top one";
    EXPECT_EQ(E.Host->FindNextControl(E.A, true, true, false), E.B);
    EXPECT_EQ(E.Host->FindNextControl(E.B, true, true, false), E.A);
}

// An aligned form takes its room when it is shown and gives it up when hidden, like any child.
TEST(EmbeddedForm, AnAlignedFormTakesItsRoomWhenShown)
{
    TTestApplication App;
    TForm Host(nullptr);
    Host.SetBounds(0, 0, 300, 200);
    Host.Show();
    auto* Side = new TTestButton(&Host);
    Side->SetParent(&Host);
    Side->SetBounds(0, 0, 60, 20);
    auto* Guest = new TForm(&Host);
    Guest->SetBorderStyle(bsNone);
    Guest->SetBounds(0, 0, 50, 40);
    Guest->SetAlign(alClient);
    Guest->SetParent(&Host);
    Guest->SetLeft(4); // placed by hand first, as a host may do
    Guest->Show();
    Pump();
    EXPECT_EQ(Guest->BoundsRect(), Host.ClientRect());
    Side->SetAlign(alLeft);
    Guest->Hide();
    Side->SetWidth(80);
    Guest->Show();
    Pump();
    EXPECT_EQ(Guest->BoundsRect(), Rect(80, 0, Host.ClientWidth(), Host.ClientHeight()));
}

TEST(EmbeddedForm, WithoutAParentItIsTopLevelAgain)
{
    TEmbedded E;
    E.Guest->SetParent(nullptr);
    E.Guest->Show();
    Pump();
    const HWND Guest = E.Guest->Handle();
    EXPECT_NE(GetParent(Guest), E.Host->Handle());
    EXPECT_EQ(GetTopLevelWindow(Guest), Guest);
    EXPECT_FALSE(GetWindowLong(Guest, GWL_STYLE) & WS_CHILD);
    EXPECT_TRUE(GetWindowLong(Guest, GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(GetParentForm(E.B), E.Guest);
    EXPECT_FALSE(IsChild(E.Host->Handle(), Guest));
}

// A form whose window was made before it got its parent (a list filled in its constructor, a
// border style changed) becomes a child window all the same, and hides with its host.
TEST(EmbeddedForm, AWindowMadeBeforeTheParentIsMadeAgainInside)
{
    TTestApplication App;
    TForm Host(nullptr);
    Host.SetBounds(0, 0, 300, 200);
    auto* Panel = new TForm(&Host);
    Panel->SetBorderStyle(bsNone);
    Panel->SetParent(&Host);
    Panel->SetBounds(0, 0, 200, 100);
    Host.Show();
    Pump();
    TForm Guest(nullptr);
    Guest.SetBounds(0, 0, 100, 50);
    const HWND Early = Guest.Handle();
    Guest.SetBorderStyle(bsNone);
    Guest.SetParent(Panel);
    Guest.Show();
    Pump();
    EXPECT_NE(Guest.Handle(), Early);
    EXPECT_EQ(GetParent(Guest.Handle()), Panel->Handle());
    EXPECT_EQ(GetTopLevelWindow(Guest.Handle()), Host.Handle());
    EXPECT_TRUE(GetWindowLong(Guest.Handle(), GWL_STYLE) & WS_CHILD);
    Panel->Hide();
    Pump();
    TRect R;
    GetWindowRect(Guest.Handle(), R);
    EXPECT_NE(WindowFromPoint(TPoint{R.Left + 5, R.Top + 5}), Guest.Handle())
        << "hidden with its host";
    Guest.SetParent(nullptr);
}

} // namespace EmbeddedFormTest
