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

// A form shown before it had a parent (its window a top-level one) becomes a child when placed,
// and draws into its host's picture.
TEST(EmbeddedForm, AFormShownBeforeItsParentBecomesAChild)
{
    TTestApplication App;
    TForm Host(nullptr);
    Host.SetBounds(0, 0, 300, 200);
    Host.Show();
    auto* Guest = new TForm(&Host);
    Guest->SetBorderStyle(bsNone);
    Guest->SetBounds(0, 0, 200, 100);
    Guest->Show();
    Pump();
    const HWND Before = Guest->Handle();
    ASSERT_EQ(GetTopLevelWindow(Before), Before);
    Guest->SetParent(&Host);
    Pump();
    EXPECT_TRUE(IsChild(Host.Handle(), Guest->Handle()));
    EXPECT_EQ(GetTopLevelWindow(Guest->Handle()), Host.Handle());
    EXPECT_TRUE(Guest->Showing());
}

} // namespace EmbeddedFormTest
