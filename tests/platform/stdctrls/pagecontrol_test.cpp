// The page control: Ctrl+Tab and Ctrl+Shift+Tab from anywhere in the form, wrapping round and
// passing sheets without a tab, OnChanging refusing, the sheets' accelerators, the focus
// carried into the new sheet, index errors, and the look against a golden picture.
#include "tests/platform/stdctrls/listboxtest.h"

#include "platform/rtl/exceptions.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/pagecontrol.h"

namespace {

// The fixture puts a page control on the form with four sheets, created in the order Alpha, Bravo,
// Charlie, Delta, so that they get page indexes 0 to 3. Each sheet holds one edit at the same
// spot, and Edits[I] is the edit on sheet I.
class PageControlTest : public ListTest {
protected:
    // The base set-up runs before anything here uses Form, Place or Pump.
    void SetUp() override
    {
        ListTest::SetUp();
        Pages = Place<TPageControl>(10, 10, 300, 200);
        // The '&' in each caption gives its sheet an Alt letter (A, B, C, D), which the
        // accelerator tests press.
        for (const char* Caption : {"&Alpha", "&Bravo", "&Charlie", "&Delta"}) {
            auto* Sheet = new TTabSheet(Form);
            Sheet->SetPageControl(Pages);
            Sheet->SetCaption(Caption);
            auto* Box = new TEdit(Form);
            Box->SetParent(Sheet);
            Box->SetBounds(10, 10, 100, 22);
            Edits.push_back(Box);
        }
        // OnChange is hooked only after the sheets are added, so Changes starts at 0 and counts
        // only the changes a test makes.
        Pages->OnChange = [this](TObject*) { ++Changes; };
        Pump();
    }
    // Sends Tab with Ctrl held, and with Shift held as well when Shift is true, so the page
    // control steps backwards.
    static void CtrlTab(bool Shift)
    {
        if (Shift)
            Key(VK_TAB, {VK_CONTROL, VK_SHIFT});
        else
            Key(VK_TAB, {VK_CONTROL});
    }
    // Presses Letter with Alt (VK_MENU) held, the way an accelerator key is typed.
    static void Alt(char Letter) { Key(Letter, {VK_MENU}); }

    TPageControl* Pages = nullptr;
    std::vector<TEdit*> Edits;
    // Number of OnChange calls since set-up. Tests compare it with the number of page changes they
    // expect.
    int Changes = 0;
};

} // namespace

TEST_F(PageControlTest, TheFirstSheetIsActiveAndAloneShown)
{
    EXPECT_EQ(Pages->PageCount(), 4);
    EXPECT_EQ(Pages->ActivePageIndex(), 0);
    EXPECT_EQ(Pages->TabIndex(), 0);
    // With no tab hidden there is one tab for each sheet.
    EXPECT_EQ(Pages->Tabs()->Count(), 4);
    for (int I = 0; I < 4; ++I)
        EXPECT_EQ(Pages->Pages(I)->Visible(), I == 0) << I;
    // The sheet fills the page frame.
    const TRect Display = Pages->DisplayRect();
    // The visible sheet's bounds equal DisplayRect, the area inside the tabs and frame.
    EXPECT_EQ(Pages->Pages(0)->BoundsRect(), Display);
}

// With Charlie's tab hidden the tab list shrinks to 3 entries, so tab and page indexes part: Delta
// is page 3 but tab 2, and Charlie's tab index is -1.
TEST_F(PageControlTest, CtrlTabWrapsAndPassesSheetsWithoutATab)
{
    Pages->Pages(2)->SetTabVisible(false);
    EXPECT_EQ(Pages->Tabs()->Count(), 3);
    EXPECT_EQ(Pages->Pages(2)->TabIndex(), -1);
    EXPECT_EQ(Pages->Pages(3)->TabIndex(), 2);
    Edits[0]->SetFocus(); // anywhere in the form: the key starts in an edit
    struct TStep {
        bool Shift;
        int WantPage;
    };
    // Traced from page 0: forward goes to 1, skips 2 to reach 3, then wraps to 0. Backward from 0
    // wraps to 3, skips 2 to reach 1, goes to 0, then wraps to 3 again. That makes seven changes,
    // and each one fires OnChange once.
    const std::vector<TStep> Steps = {
        {false, 1}, {false, 3}, {false, 0}, {true, 3}, {true, 1}, {true, 0}, {true, 3},
    };
    int Expected = 0;
    for (const TStep& S : Steps) {
        CtrlTab(S.Shift);
        // Expected holds the number of steps already done, so the message names the step that
        // failed.
        EXPECT_EQ(Pages->ActivePageIndex(), S.WantPage) << "after " << Expected;
        // The control's TabIndex follows the active sheet's tab index, not its page index. At page
        // 3 both are 2.
        EXPECT_EQ(Pages->TabIndex(), Pages->ActivePage()->TabIndex());
        EXPECT_EQ(Changes, ++Expected);
        EXPECT_TRUE(Pages->ActivePage()->Visible());
    }
}

// With the tabs themselves focused, Ctrl+Tab still changes page, and the focus stays on the tabs
// instead of moving into the sheet.
TEST_F(PageControlTest, CtrlTabWorksWithTheTabsFocusedAndKeepsThemFocused)
{
    Pages->SetFocus();
    CtrlTab(false);
    EXPECT_EQ(Pages->ActivePageIndex(), 1);
    EXPECT_TRUE(Pages->Focused());
}

// The focus starts in the first sheet's edit and moves to the edit on each newly shown sheet,
// whether the page is changed by Ctrl+Tab or by Alt+D.
TEST_F(PageControlTest, TheFocusFollowsIntoTheNewSheet)
{
    Edits[0]->SetFocus();
    CtrlTab(false);
    EXPECT_TRUE(Edits[1]->Focused());
    EXPECT_FALSE(Pages->Pages(0)->Visible());
    Alt('D');
    EXPECT_EQ(Pages->ActivePageIndex(), 3);
    EXPECT_TRUE(Edits[3]->Focused());
}

// OnChanging is asked once for each attempt: Ctrl+Tab, Ctrl+Shift+Tab, Alt+C and a click on a tab
// make 4. All are refused, so page 0 stays and OnChange never fires.
TEST_F(PageControlTest, OnChangingRefusesEveryWayOfChanging)
{
    Edits[0]->SetFocus();
    bool Allow = false;
    int Asked = 0;
    Pages->OnChanging = [&](TObject*, bool& AllowChange) {
        ++Asked;
        AllowChange = Allow;
    };
    CtrlTab(false);
    CtrlTab(true);
    Alt('C');
    // No tab is hidden here, so tab 2 is Charlie's. The click lands 5 pixels inside its top-left
    // corner.
    const TRect Tab = Pages->TabRect(2);
    Click(Pages, Tab.Left + 5, Tab.Top + 5);
    EXPECT_EQ(Asked, 4);
    EXPECT_EQ(Pages->ActivePageIndex(), 0);
    EXPECT_EQ(Changes, 0);
    EXPECT_TRUE(Pages->Pages(0)->Visible());
    // Allow is captured by reference, so flipping it lets the same handler accept the next click.
    Allow = true;
    Click(Pages, Tab.Left + 5, Tab.Top + 5);
    EXPECT_EQ(Pages->ActivePageIndex(), 2);
    EXPECT_EQ(Changes, 1);
}

// Bravo's tab is hidden, and a button with its own accelerator sits outside the page control, so
// Alt letters must reach both the sheets and the rest of the form.
TEST_F(PageControlTest, AltWithASheetsLetterChoosesIt)
{
    Pages->Pages(1)->SetTabVisible(false);
    auto* Button = new TButton(Form); // outside the pages, with a letter of its own
    Button->SetParent(Form);
    Button->SetBounds(320, 10, 60, 24);
    Button->SetCaption("&Go");
    int Clicked = 0;
    Button->OnClick = [&](TObject*) { ++Clicked; };
    Edits[0]->SetFocus();
    struct TStep {
        char Letter;
        int WantPage;
        int WantClicks;
    };
    // Traced: C chooses Charlie (2) and A chooses Alpha (0). B does nothing, because Bravo has no
    // tab, so the page stays 0. D chooses Delta (3). G clicks the button and leaves page 3 as it
    // is.
    const std::vector<TStep> Steps = {
        {'C', 2, 0}, {'A', 0, 0}, {'B', 0, 0}, // no tab, no letter
        {'D', 3, 0}, {'G', 3, 1},
    };
    for (const TStep& S : Steps) {
        Alt(S.Letter);
        EXPECT_EQ(Pages->ActivePageIndex(), S.WantPage) << S.Letter;
        EXPECT_EQ(Clicked, S.WantClicks) << S.Letter;
    }
}

// Each call uses an index outside 0..3. Each must throw EListError and leave page 0 active.
TEST_F(PageControlTest, IndexesOutsideTheSheetsRaiseTheListError)
{
    const std::vector<std::function<void()>> Calls = {
        [&] { Pages->Pages(4); },
        [&] { Pages->Pages(-1); },
        [&] { Pages->SetActivePageIndex(7); },
        [&] { Pages->SetTabIndex(4); },
        [&] { Pages->Pages(0)->SetPageIndex(4); },
    };
    for (std::size_t I = 0; I < Calls.size(); ++I) {
        EXPECT_THROW(Calls[I](), EListError) << I;
        EXPECT_EQ(Pages->ActivePageIndex(), 0) << I;
    }
    try {
        Pages->Pages(9);
    } catch (const EListError& E) {
        // The message carries the index that was out of range.
        EXPECT_EQ(E.Message(), "List index out of bounds (9)");
    }
}

TEST_F(PageControlTest, SheetsMoveHideAndGo)
{
    Pages->SetActivePageIndex(1);
    TTabSheet* Bravo = Pages->ActivePage();
    // Moving Bravo from index 1 to 3 shifts Charlie and Delta down to 1 and 2. Its tab moves to
    // position 3, and TabIndex follows it because Bravo is active.
    Bravo->SetPageIndex(3);
    EXPECT_EQ(Pages->Pages(3), Bravo);
    EXPECT_EQ(Pages->TabIndex(), 3);
    EXPECT_EQ(Pages->Tabs()->Get(3), "&Bravo");
    // The active sheet losing its tab gives way to the next one (round the end).
    Bravo->SetTabVisible(false);
    // Bravo sat at index 3, the last, so the sheet after it is Alpha at 0.
    EXPECT_EQ(Pages->ActivePageIndex(), 0);
    EXPECT_FALSE(Bravo->Visible());
    // A sheet destroyed leaves the control; the active one gives way.
    TTabSheet* Alpha = Pages->Pages(0);
    // The order is now Alpha, Charlie, Delta, Bravo. Deleting the active Alpha leaves 3 sheets,
    // with Charlie at 0 taking over.
    delete Alpha;
    EXPECT_EQ(Pages->PageCount(), 3);
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0));
    EXPECT_EQ(Pages->ActivePage()->Caption(), "&Charlie");
    // A sheet renamed renames its tab.
    Pages->ActivePage()->SetCaption("&Echo");
    EXPECT_EQ(Pages->Tabs()->Get(0), "&Echo");
}

TEST_F(PageControlTest, TabsAtTheBottomLeaveThePageAbove)
{
    Pages->SetTabPosition(tpBottom);
    Pump();
    const TRect Display = Pages->DisplayRect();
    EXPECT_EQ(Pages->ActivePage()->BoundsRect(), Display);
    // Tab 0 starts at or below the page's bottom edge, so the tabs lie under the page.
    EXPECT_GE(Pages->TabRect(0).Top, Display.Bottom);
    const TRect Tab = Pages->TabRect(3);
    Click(Pages, Tab.Left + 5, Tab.Top + 6);
    EXPECT_EQ(Pages->ActivePageIndex(), 3);
}

// Sheet 1 holds a button and the tabs hold the focus. The whole control is copied into a raster of
// its own size and compared with the stored picture.
TEST_F(PageControlTest, LooksAsTheClassicPages)
{
    auto* Label = new TButton(Form);
    Label->SetParent(Pages->Pages(1));
    Label->SetBounds(20, 50, 90, 25);
    Label->SetCaption("Button");
    Pages->SetActivePageIndex(1);
    Pages->SetFocus();
    Pump();
    TRasterDevice Device(Pages->Width(), Pages->Height());
    CopyWindowPicture(Pages->Handle(), Device, 0, 0);
    ExpectMatchesGolden(Device, "pagecontrol.png");
}

TEST_F(PageControlTest, SheetsMovedIntoAnotherPageControlFollowItsLast)
{
    // Host gets two sheets of its own before any of Pages' sheets arrive.
    auto* Host = Place<TPageControl>(10, 220, 300, 70);
    for (const char* Caption : {"Style", "Position"}) {
        auto* Sheet = new TTabSheet(Form);
        Sheet->SetPageControl(Host);
        Sheet->SetCaption(Caption);
    }
    // Page 2 is made active beforehand. The checks below show that this choice does not travel
    // with the sheets: in Host the moved sheets are hidden and Host's sheet 0 stays active.
    Pages->SetActivePageIndex(2);
    // Always the first sheet left, as an editor embedding another's sheets does.
    while (Pages->PageCount() > 0)
        Pages->Pages(0)->SetPageControl(Host);
    // Once its last sheet has left, Pages has no active page and no tabs.
    EXPECT_EQ(Pages->ActivePage(), nullptr);
    EXPECT_EQ(Pages->Tabs()->Count(), 0);
    ASSERT_EQ(Host->PageCount(), 6);
    // The moved sheets follow Host's own two, in the order they left Pages.
    const std::vector<std::string> Want = {"Style",  "Position", "&Alpha",
                                           "&Bravo", "&Charlie", "&Delta"};
    for (int I = 0; I < 6; ++I) {
        EXPECT_EQ(Host->Pages(I)->Caption(), Want[static_cast<std::size_t>(I)]);
        EXPECT_EQ(Host->Pages(I)->Parent(), Host);
        EXPECT_EQ(Host->Pages(I)->Visible(), I == 0) << I;
    }
    EXPECT_EQ(Host->ActivePageIndex(), 0);
    // Index 4 is Charlie, because Host's two sheets come first. No tab is hidden, so the tab index
    // is also 4.
    Host->SetActivePageIndex(4);
    EXPECT_EQ(Host->ActivePage()->Caption(), "&Charlie");
    EXPECT_EQ(Host->TabIndex(), 4);
}

// A sheet's window is made anew in its new page control: the lists on it keep their items, their
// choice and their text.
TEST_F(PageControlTest, AMovedSheetsListsKeepTheirItems)
{
    TTabSheet* Sheet = Pages->Pages(1);
    auto* Combo = new TComboBox(Form);
    Combo->SetParent(Sheet);
    Combo->SetStyle(csDropDownList);
    Combo->SetBounds(10, 40, 100, 22);
    auto* List = new TListBox(Form);
    List->SetParent(Sheet);
    List->SetBounds(10, 70, 100, 60);
    for (const char* Item : {"None", "Lowered", "Raised"}) {
        Combo->Items()->Add(Item);
        List->Items()->Add(Item);
    }
    Combo->SetItemIndex(2);
    List->SetItemIndex(1);
    // The combo must already have a window before the move, so its items, choice and text have to
    // survive that window being made again in Host.
    ASSERT_TRUE(Combo->HandleAllocated());
    auto* Host = Place<TPageControl>(10, 220, 300, 100);
    Sheet->SetPageControl(Host);
    Pump();
    EXPECT_EQ(Combo->Items()->Count(), 3);
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_EQ(Combo->Text(), "Raised");
    EXPECT_EQ(List->Items()->Count(), 3);
    EXPECT_EQ(List->ItemIndex(), 1);
}
