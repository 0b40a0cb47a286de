// The report list view: selection by keys and mouse, column clicks and sizing, sub-items and
// state images, caption editing with the OnEditing veto, GetNextItem, index errors, pictures.
#include "platform/gfx/imagelist.h"
#include "platform/rtl/exceptions.h"
#include "platform/stdctrls/headerwindow.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/listviewwindow.h"
#include "platform/ui/scrollbars.h"
#include "tests/platform/stdctrls/listboxtest.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Adds list-view helpers to ListTest's shown form, virtual time and injected input; each test
// builds its own list through MakeList and deletes it, or leaves it to the form.
class ListViewTest : public ListTest {
protected:
    // Builds a report view with three 90-pixel columns, Subject, Sender and Size, and Rows rows.
    // Captions alternate by parity, so row 3 reads "Beta 3" with sub-items "sender3" and "300".
    // The closing Pump lets the window settle before a test reads rows, bars or pictures from it.
    TListView* MakeList(int Rows = 30, bool Multi = true)
    {
        TListView* L = Place<TListView>(10, 10, 300, 200);
        L->SetViewStyle(vsReport);
        L->SetMultiSelect(Multi);
        L->SetHideSelection(false);
        for (const char* Caption : {"Subject", "Sender", "Size"}) {
            TListColumn* C = L->Columns()->Add();
            C->SetCaption(Caption);
            C->SetWidth(90);
        }
        // Column 2 is Size, the column that holds the multiples of 100.
        L->Columns()->Items(2)->SetAlignment(taRightJustify);
        for (int I = 0; I < Rows; ++I) {
            TListItem* Item = L->Items()->Add();
            Item->SetCaption((I % 2 ? "Beta " : "Alpha ") + std::to_string(I));
            Item->SubItems()->Add("sender" + std::to_string(I));
            Item->SubItems()->Add(std::to_string(I * 100));
        }
        Pump();
        return L;
    }
    // Each GetNextItem call starts after the item before it, so the rows come out in ascending
    // order (as the GetNextItem cases below expect), and the walk ends at the first nullptr.
    static std::vector<int> SelectedRows(TListView* L)
    {
        std::vector<int> Rows;
        for (TListItem* I = L->GetNextItem(nullptr, sdAll, TItemStates{isSelected}); I != nullptr;
             I = L->GetNextItem(I, sdAll, TItemStates{isSelected}))
            Rows.push_back(I->Index());
        return Rows;
    }
    // The height of a row, measured on a list without items (left without them).
    static int RowHeight(TListView* L)
    {
        // The probe row is added and then the whole list is cleared, so this must be called on an
        // empty list, before any rows a test cares about.
        TListItem* Probe = L->Items()->Add();
        const int H = Probe->DisplayRect(LVIR_BOUNDS).Height();
        L->Items()->Clear();
        return H;
    }
    // The text of a cell as the window answers LVM_GETITEM.
    static std::string TextInWindow(TListView* L, int Row, int SubItem)
    {
        // Asks the window rather than the TListItem, so a passing check shows the text actually
        // reached the window and is not just held by the item.
        LVITEM Get;
        Get.mask = LVIF_TEXT;
        Get.iItem = Row;
        Get.iSubItem = SubItem;
        EXPECT_EQ(L->Perform(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&Get)), 1);
        return Get.pszText;
    }
    // The middle of the row's bounds vertically; the default X of 20 falls inside column 0, which
    // MakeList makes 0 to 90 wide.
    static TPoint RowPoint(TListView* L, int Row, int X = 20)
    {
        const TRect R = L->Items()->Item(Row)->DisplayRect(LVIR_BOUNDS);
        return TPoint{X, R.Top + R.Height() / 2};
    }
};

TEST_F(ListViewTest, KeysMoveTheFocusAndSelectAsTheClassicControlDoes)
{
    // Focus is the focused row expected after the key; an empty Selected means the step's
    // selection is not checked.
    struct TStep {
        int Key;
        std::vector<int> Modifiers;
        int Focus;
        std::vector<int> Selected;
    };
    struct TCase {
        const char* Name;
        std::vector<TStep> Steps;
    };
    const std::vector<TCase> Cases = {
        {"arrows", {{VK_DOWN, {}, 1, {1}}, {VK_DOWN, {}, 2, {2}}, {VK_UP, {}, 1, {1}}}},
        {"shift extends from the anchor",
         {{VK_DOWN, {}, 1, {1}},
          {VK_DOWN, {VK_SHIFT}, 2, {1, 2}},
          {VK_DOWN, {VK_SHIFT}, 3, {1, 2, 3}},
          {VK_UP, {VK_SHIFT}, 2, {1, 2}}}},
        {"ctrl moves the focus only, ctrl+space toggles",
         {{VK_DOWN, {VK_CONTROL}, 1, {0}},
          {VK_DOWN, {VK_CONTROL}, 2, {0}},
          {VK_SPACE, {VK_CONTROL}, 2, {0, 2}},
          {VK_SPACE, {VK_CONTROL}, 2, {0}}}},
        {"home and end", {{VK_END, {}, 29, {29}}, {VK_HOME, {}, 0, {0}}}},
        {"shift+end selects to the last", {{VK_END, {VK_SHIFT}, 29, {}}}},
    };
    // A fresh list per case, so no case inherits another's anchor, focus or selection.
    for (const TCase& Case : Cases) {
        TListView* L = MakeList();
        L->SetFocus();
        // Every case starts with row 0 both selected and focused, which is why the ctrl cases
        // still expect row 0 in the selection.
        L->SetSelected(L->Items()->Item(0));
        L->Items()->Item(0)->SetFocused(true);
        Pump();
        for (const TStep& Step : Case.Steps) {
            Key(Step.Key, Step.Modifiers);
            ASSERT_NE(L->ItemFocused(), nullptr) << Case.Name;
            EXPECT_EQ(L->ItemFocused()->Index(), Step.Focus) << Case.Name;
            // Only the shift+end case leaves Selected empty; its selection is checked by count
            // after the loop instead of row by row.
            if (!Step.Selected.empty()) {
                EXPECT_EQ(SelectedRows(L), Step.Selected) << Case.Name;
            }
        }
        // Row 0 is the anchor and End reaches row 29, so all 30 rows of the default MakeList are
        // selected.
        if (std::string(Case.Name) == "shift+end selects to the last") {
            EXPECT_EQ(L->SelCount(), 30);
        }
        delete L;
    }
}

// From the top, the first Page Down stops on the last whole visible row, Page - 1; the second
// moves Page - 1 further and scrolls so that row is last again. With Page 8: focus 7, then 14 with
// top 7; End then puts 92 at the top.
TEST_F(ListViewTest, PageKeysScrollAPageAndTheTopFollowsTheFocus)
{
    TListView* L = MakeList(100);
    L->SetFocus();
    Key(VK_HOME);
    const int Page = L->VisibleRowCount();
    // More than three rows per page keeps the expected rows apart from one another and from 0.
    ASSERT_GT(Page, 3);
    Key(VK_NEXT);
    EXPECT_EQ(L->ItemFocused()->Index(), Page - 1);
    Key(VK_NEXT);
    EXPECT_EQ(L->ItemFocused()->Index(), 2 * Page - 2);
    EXPECT_EQ(L->TopItem()->Index(), Page - 1);
    Key(VK_END);
    EXPECT_EQ(L->TopItem()->Index(), 100 - Page);
}

TEST_F(ListViewTest, TypingFindsTheCaption)
{
    TListView* L = MakeList();
    L->SetFocus();
    // Both letters arrive in one Type call with no time advanced, so they form the prefix "be";
    // "b" alone already lands on row 1, the first Beta row, and "be" still fits it.
    Type("be");
    ASSERT_NE(L->Selected(), nullptr);
    EXPECT_EQ(L->Selected()->Caption(), "Beta 1");
}

// Shift extends from the row of the last plain click (2 to 5), ctrl toggles one row in or out (7
// in, 3 out), and a plain click starts over with one row.
TEST_F(ListViewTest, ClicksSelectWithShiftAndCtrl)
{
    struct TClick {
        int Row;
        std::vector<int> Keys;
        std::vector<int> Selected;
    };
    const std::vector<TClick> Clicks = {
        {2, {}, {2}},
        {5, {VK_SHIFT}, {2, 3, 4, 5}},
        {7, {VK_CONTROL}, {2, 3, 4, 5, 7}},
        {3, {VK_CONTROL}, {2, 4, 5, 7}},
        {1, {}, {1}},
    };
    TListView* L = MakeList();
    int Clicked = 0;
    L->OnClick = [&](TObject*) { ++Clicked; };
    for (const TClick& C : Clicks) {
        const TPoint P = RowPoint(L, C.Row);
        Click(L, P.X, P.Y, C.Keys);
        EXPECT_EQ(SelectedRows(L), C.Selected) << "row " << C.Row;
        EXPECT_EQ(L->SelCount(), static_cast<int>(C.Selected.size()));
        // The focus follows the clicked row even when a ctrl click takes that row out of the
        // selection, as with row 3.
        EXPECT_EQ(L->ItemFocused()->Index(), C.Row);
    }
    // OnClick fires once per click, whatever the modifiers, so five clicks count five.
    EXPECT_EQ(Clicked, static_cast<int>(Clicks.size()));
}

TEST_F(ListViewTest, ASingleSelectionListKeepsOneRow)
{
    // With MultiSelect off, a ctrl click replaces the selected row rather than adding to it.
    TListView* L = MakeList(10, false);
    Click(L, RowPoint(L, 2).X, RowPoint(L, 2).Y);
    Click(L, RowPoint(L, 5).X, RowPoint(L, 5).Y, {VK_CONTROL});
    EXPECT_EQ(SelectedRows(L), std::vector<int>{5});
}

TEST_F(ListViewTest, ADraggedRectangleSelectsTheRowsItTouches)
{
    TListView* L = MakeList();
    // Row 0 is selected first so the test also shows that a plain drag drops it: only rows 1 to 4
    // remain.
    Click(L, RowPoint(L, 0).X, RowPoint(L, 0).Y);
    // From the empty sub-item area (not a row's label) down across rows 1 to 4.
    const TPoint From = RowPoint(L, 1, 150), To = RowPoint(L, 4, 40);
    InjectMouseButton(L->Handle(), 0, true, From.X, From.Y);
    InjectMouseMove(L->Handle(), To.X, To.Y);
    InjectMouseButton(L->Handle(), 0, false, To.X, To.Y);
    Pump();
    EXPECT_EQ(SelectedRows(L), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ListViewTest, EventsTellChangesAndOnChangingRefuses)
{
    // OnChanging refuses only row 3, so taking the selection off row 2 is allowed while putting it
    // on row 3 is not. The third click therefore logs "-2" and no "+3", and nothing is left
    // selected.
    TListView* L = MakeList(5);
    std::vector<std::string> Log;
    L->OnSelectItem = [&](TObject*, TListItem* Item, bool Sel) {
        Log.push_back((Sel ? "+" : "-") + std::to_string(Item->Index()));
    };
    L->OnChanging = [&](TObject*, TListItem* Item, TItemChange, bool& Allow) {
        Allow = Item->Index() != 3;
    };
    Click(L, RowPoint(L, 1).X, RowPoint(L, 1).Y);
    Click(L, RowPoint(L, 2).X, RowPoint(L, 2).Y);
    Click(L, RowPoint(L, 3).X, RowPoint(L, 3).Y);
    EXPECT_EQ(Log, (std::vector<std::string>{"+1", "-1", "+2", "-2"}));
    EXPECT_EQ(L->SelCount(), 0);
}

TEST_F(ListViewTest, HeaderClickAndDividerDrag)
{
    TListView* L = MakeList();
    // The header is a window of its own, so the mouse is injected into it directly with
    // coordinates relative to that header.
    const HWND Header = static_cast<HWND>(L->Perform(LVM_GETHEADER, 0, 0));
    ASSERT_NE(Header, HWND(0));
    std::vector<int> Clicked;
    L->OnColumnClick = [&](TObject*, TListColumn* C) { Clicked.push_back(C->Index()); };
    // The divider between column 0 and 1 dragged from 90 to 140.
    InjectMouseButton(Header, 0, true, 90, 5);
    InjectMouseMove(Header, 140, 5);
    InjectMouseButton(Header, 0, false, 140, 5);
    Pump();
    EXPECT_EQ(L->Columns()->Items(0)->Width(), 140);
    EXPECT_TRUE(Clicked.empty()) << "a drag is no click";
    // After the drag, column 1 spans 140 to 230, so X 185 clicks column 1.
    InjectMouseButton(Header, 0, true, 185, 5);
    InjectMouseButton(Header, 0, false, 185, 5);
    Pump();
    EXPECT_EQ(Clicked, std::vector<int>{1});
    // Row labels follow the new width of column 0.
    EXPECT_EQ(L->Items()->Item(0)->DisplayRect(LVIR_LABEL).Right, 140);
    // Turning ColumnClick off gives the list a new header window, so its handle is asked for again
    // before injecting.
    L->SetColumnClick(false);
    const HWND NewHeader = static_cast<HWND>(L->Perform(LVM_GETHEADER, 0, 0));
    // X 200 is still inside column 1, yet nothing is logged now.
    InjectMouseButton(NewHeader, 0, true, 200, 5);
    InjectMouseButton(NewHeader, 0, false, 200, 5);
    Pump();
    EXPECT_EQ(Clicked, std::vector<int>{1});
    EXPECT_EQ(L->Columns()->Items(0)->Width(), 140) << "the width outlives the new window";
}

TEST_F(ListViewTest, SubItemsAndStateImagesReachTheWindow)
{
    // The image list is a local; the list is given nullptr at the end so it is not left pointing
    // at it once the test returns.
    TListView* L = MakeList(3);
    TCustomImageList States(16, 16);
    L->SetStateImages(&States);
    TListItem* Item = L->Items()->Item(1);
    Item->SetStateIndex(2);
    // Sub-item lines count from 0 while the window counts columns with the caption as 0, so Put(0)
    // is asked back as iSubItem 1.
    Item->SubItems()->Put(0, "changed");
    LVITEM Get;
    Get.mask = LVIF_TEXT | LVIF_STATE;
    Get.iItem = 1;
    Get.iSubItem = 1;
    Get.stateMask = LVIS_STATEIMAGEMASK;
    ASSERT_EQ(L->Perform(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&Get)), 1);
    EXPECT_EQ(Get.pszText, "changed");
    // The window's state image number is one more than StateIndex: index 2 is stored as image 3,
    // which leaves -1 to mean no image at all.
    EXPECT_EQ(Get.state, INDEXTOSTATEIMAGEMASK(3));
    LVHITTESTINFO Hit;
    // X 5 lies at the very left of the row, where the state image is drawn before the label.
    Hit.pt = RowPoint(L, 1, 5);
    EXPECT_EQ(L->Perform(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&Hit)), 1);
    EXPECT_EQ(Hit.flags, UINT(LVHT_ONITEMSTATEICON));
    L->SetStateImages(nullptr);
}

TEST_F(ListViewTest, ARowFilledBeforeItIsAddedReachesTheWindowWhole)
{
    TListView* L = MakeList(2);
    auto WindowText = [L](int Row, int SubItem) { return TextInWindow(L, Row, SubItem); };
    // AddFilled runs the fill on the new row before the window gets it, so the row arrives with
    // its caption and both sub-items in one go.
    TListItem* Added = L->Items()->AddFilled([](TListItem& Row) {
        Row.SetCaption("Gamma 2");
        Row.SubItems()->Add("sender2");
        Row.SubItems()->Add("200");
    });
    ASSERT_EQ(L->Items()->Count(), 3);
    EXPECT_EQ(L->Perform(LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(Added->Index(), 2);
    EXPECT_EQ(WindowText(2, 0), "Gamma 2");
    EXPECT_EQ(WindowText(2, 1), "sender2");
    EXPECT_EQ(WindowText(2, 2), "200");
    EXPECT_EQ(WindowText(1, 0), "Beta 1"); // the row before it untouched
    // Once in, changes reach the window as for any row.
    Added->SubItems()->Put(0, "changed");
    EXPECT_EQ(WindowText(2, 1), "changed");
    // A fill that fails adds nothing.
    EXPECT_THROW(L->Items()->AddFilled([](TListItem& Row) {
        Row.SetCaption("Delta");
        throw EListError("no row");
    }),
                 EListError);
    EXPECT_EQ(L->Items()->Count(), 3);
    EXPECT_EQ(L->Perform(LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(WindowText(2, 0), "Gamma 2");
}

TEST_F(ListViewTest, ARowInsertedWithItsSubItemsInOneMessageShowsWhole)
{
    TListView* L = MakeList(2);
    auto WindowText = [L](int Row, int SubItem) { return TextInWindow(L, Row, SubItem); };
    // LVROW carries the row's item fields and its sub-item texts together; the reply is the new
    // row's index, here 1.
    LVROW Row;
    Row.item.mask = LVIF_TEXT;
    Row.item.iItem = 1;
    Row.item.pszText = "Between";
    Row.subItems = {"middle", "150"};
    EXPECT_EQ(L->Perform(LVM_INSERTROW, 0, reinterpret_cast<LPARAM>(&Row)), 1);
    EXPECT_EQ(L->Perform(LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(WindowText(1, 0), "Between");
    EXPECT_EQ(WindowText(1, 1), "middle");
    EXPECT_EQ(WindowText(1, 2), "150");
    EXPECT_EQ(WindowText(2, 0), "Beta 1"); // the rows after it move down whole
    EXPECT_EQ(WindowText(2, 1), "sender1");
    // A null row pointer is refused with -1.
    EXPECT_EQ(L->Perform(LVM_INSERTROW, 0, 0), -1);
    Row.item.iSubItem = 1;
    // A row must be given at iSubItem 0; any other value is refused with -1, the same as for a
    // null pointer.
    EXPECT_EQ(L->Perform(LVM_INSERTROW, 0, reinterpret_cast<LPARAM>(&Row)), -1)
        << "a sub-item is no row";
}

TEST_F(ListViewTest, EditingAsksOnEditingAndEnterCommitsEscapeCancels)
{
    // Allow is what OnEditing answers; EndKey ends the edit; Want is the caption expected
    // afterwards.
    struct TCase {
        bool Allow;
        int EndKey;
        std::string Want;
    };
    const std::vector<TCase> Cases = {
        {true, VK_RETURN, "new"},
        {true, VK_ESCAPE, "Alpha 0"},
        {false, VK_RETURN, "Alpha 0"},
    };
    for (const TCase& Case : Cases) {
        TListView* L = MakeList(3);
        int Edited = 0;
        L->OnEditing = [&](TObject*, TListItem*, bool& Allow) { Allow = Case.Allow; };
        L->OnEdited = [&](TObject*, TListItem*, std::string&) { ++Edited; };
        L->SetFocus();
        // Home puts the focus on row 0, the row that F2 then opens for editing.
        Key(VK_HOME);
        Key(VK_F2);
        EXPECT_EQ(L->IsEditing(), Case.Allow);
        // When OnEditing refuses, no edit box is open, so the typed letters must not reach the
        // caption.
        Type("new");
        Key(Case.EndKey);
        Pump();
        EXPECT_FALSE(L->IsEditing());
        EXPECT_EQ(L->Items()->Item(0)->Caption(), Case.Want);
        // OnEdited is called only for an edit that was allowed and then committed with Enter;
        // Escape and refusal skip it.
        EXPECT_EQ(Edited, Case.Allow && Case.EndKey == VK_RETURN ? 1 : 0);
        delete L;
    }
}

TEST_F(ListViewTest, ASlowSecondClickOnTheSelectedCaptionStartsEditing)
{
    struct TCase {
        const char* Name;
        int SecondRow;
        unsigned Pause; // between the clicks
        bool ReadOnly;
        bool Edits;
    };
    // Slow is just past the double-click time, so two clicks that far apart are never paired into
    // a double click.
    const unsigned Slow = GetDoubleClickTime() + 100;
    const std::vector<TCase> Cases = {
        {"slow second click", 2, Slow, false, true},
        {"double click", 2, 10, false, false},
        {"another row", 3, Slow, false, false},
        {"read-only", 2, Slow, true, false},
    };
    for (const TCase& Case : Cases) {
        TListView* L = MakeList(5);
        L->SetReadOnly(Case.ReadOnly);
        int Asked = 0;
        L->OnEditing = [&](TObject*, TListItem*, bool&) { ++Asked; };
        L->SetFocus();
        // Time moves on first so the first click cannot pair with any click that came before this
        // case.
        Time.Advance(2000);
        Click(L, RowPoint(L, 2).X, RowPoint(L, 2).Y);
        Time.Advance(Case.Pause);
        Click(L, RowPoint(L, Case.SecondRow).X, RowPoint(L, Case.SecondRow).Y);
        // Editing waits out the double-click time after the second click, so that a double click
        // can still win.
        EXPECT_FALSE(L->IsEditing()) << Case.Name << ": not before the double-click time";
        Time.Advance(Slow);
        Pump();
        EXPECT_EQ(L->IsEditing(), Case.Edits) << Case.Name;
        // OnEditing is asked only when an edit actually starts; for a double click, another row or
        // a read-only list it is never called.
        EXPECT_EQ(Asked, Case.Edits ? 1 : 0) << Case.Name;
        delete L;
    }
}

TEST_F(ListViewTest, ReadOnlyRefusesEditing)
{
    TListView* L = MakeList(3);
    L->SetReadOnly(true);
    // EditCaption reports by its result whether editing started; with ReadOnly set it returns
    // false.
    EXPECT_FALSE(L->Items()->Item(0)->EditCaption());
}

TEST_F(ListViewTest, GetNextItemFollowsDirectionAndStates)
{
    TListView* L = MakeList(10);
    // Rows 2, 5 and 8 are selected and row 6 is focused; each case below starts its search from
    // one of these or from nothing.
    for (int I : {2, 5, 8})
        L->Items()->Item(I)->SetSelected(true);
    L->Items()->Item(6)->SetFocused(true);
    struct TCase {
        int Start;
        TSearchDirection Direction;
        TItemStates States;
        int Want;
    };
    const std::vector<TCase> Cases = {
        {-1, sdAll, TItemStates{isSelected}, 2}, {2, sdAll, TItemStates{isSelected}, 5},
        {8, sdAll, TItemStates{isSelected}, -1}, {5, sdAbove, TItemStates{isSelected}, 2},
        {-1, sdAll, TItemStates{isFocused}, 6},  {3, sdBelow, TItemStates{}, 4},
        {4, sdAbove, TItemStates{}, 3},
    };
    for (const TCase& C : Cases) {
        // A Start of -1 passes nullptr, which searches from the top and can find row 0 itself.
        TListItem* Start = C.Start < 0 ? nullptr : L->Items()->Item(C.Start);
        TListItem* Got = L->GetNextItem(Start, C.Direction, C.States);
        EXPECT_EQ(Got != nullptr ? Got->Index() : -1, C.Want) << "from " << C.Start;
    }
}

TEST_F(ListViewTest, IndexesOutOfRangeRaiseTheListError)
{
    TListView* L = MakeList(3);
    for (int Bad : {-1, 3, 100}) {
        // -1, the count (3) and far beyond all fail alike for reading, deleting and columns.
        EXPECT_THROW(L->Items()->Item(Bad), EListError);
        EXPECT_THROW(L->Items()->Delete(Bad), EListError);
        EXPECT_THROW(L->Columns()->Items(Bad), EListError);
    }
    // Insert accepts positions up to the count (the random tests insert at Count), so 5 in a list
    // of 3 is past the end.
    EXPECT_THROW(L->Items()->Insert(5), EListError);
    try {
        L->Items()->Item(7);
    } catch (const EListError& E) {
        // The message carries the index that was asked for.
        EXPECT_STREQ(E.what(), "List index out of bounds (7)");
    }
}

TEST_F(ListViewTest, DeletingTellsOnDeletionAndKeepsTheIndexes)
{
    TListView* L = MakeList(5);
    std::vector<std::string> Gone;
    // OnDeletion is given the item before it goes, so its caption can still be read inside the
    // handler.
    L->OnDeletion = [&](TObject*, TListItem* Item) { Gone.push_back(Item->Caption()); };
    L->Items()->Item(3)->SetSelected(true);
    L->Items()->Delete(1);
    EXPECT_EQ(Gone, std::vector<std::string>{"Beta 1"});
    // Rows after the deleted one move up by one, and their Index follows: "Beta 3" is now at 2 and
    // says so.
    EXPECT_EQ(L->Items()->Item(2)->Caption(), "Beta 3");
    EXPECT_EQ(L->Items()->Item(2)->Index(), 2);
    // The selection travels with the row that moved, not with the position it used to hold.
    EXPECT_TRUE(L->Items()->Item(2)->Selected());
    L->Items()->Clear();
    // Clear tells OnDeletion of each of the four rows left, making five with the one deleted
    // before.
    EXPECT_EQ(Gone.size(), 5u);
    EXPECT_EQ(L->Perform(LVM_GETITEMCOUNT, 0, 0), 0);
}

// Rows deleted above the selected ones move them up: they are still found, and cleared.
TEST_F(ListViewTest, TheSelectionIsFoundAfterRowsAboveItAreDeleted)
{
    TListView* L = MakeList(8);
    L->Items()->Item(4)->SetSelected(true);
    L->Items()->Item(6)->SetSelected(true);
    // Rows 4 and 6 become 3 and 5, then deleting row 1 moves them again to 2 and 4.
    L->Items()->Delete(0);
    L->Items()->Delete(1);
    ASSERT_EQ(L->SelCount(), 2);
    EXPECT_EQ(SelectedRows(L), (std::vector<int>{2, 4}));
    ASSERT_NE(L->Selected(), nullptr);
    // Selected() gives the first selected row, once row 4 and now at 2.
    EXPECT_EQ(L->Selected()->Caption(), "Alpha 4");
    // Passing nullptr clears the whole selection, not just the first selected row.
    L->SetSelected(nullptr);
    EXPECT_EQ(L->SelCount(), 0);
    EXPECT_EQ(SelectedRows(L), std::vector<int>{});
    EXPECT_FALSE(L->Items()->Item(2)->Selected());
}

// A list cleared and filled again (a mailbox listed again) fills the room of the rows it let
// go: none of an old row's caption, cells, images, data or marks may show in a new one.
TEST_F(ListViewTest, ItemsAddedAfterAClearCarryNothingOfTheItemsBefore)
{
    // Each old row gets a non-default image, state image, data pointer and a third sub-item, and
    // row 3 is also selected and focused, so that anything left behind after the Clear would show
    // up in a new row.
    TListView* L = MakeList(4);
    TCustomImageList States(16, 16);
    L->SetStateImages(&States);
    int Data = 0;
    for (int I = 0; I < 4; ++I) {
        TListItem* Item = L->Items()->Item(I);
        Item->SetImageIndex(1);
        Item->SetStateIndex(2);
        Item->SetData(&Data);
        Item->SubItems()->Add("third cell " + std::to_string(I));
    }
    L->Items()->Item(3)->SetSelected(true);
    L->Items()->Item(3)->SetFocused(true);
    L->Items()->Clear();
    // Reads text, image, param and the state bits in one call, so a single read shows any old
    // value still held in a cell.
    auto Cell = [L](int Row, int SubItem) {
        LVITEM Get;
        Get.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
        Get.iItem = Row;
        Get.iSubItem = SubItem;
        Get.stateMask = LVIS_STATEIMAGEMASK | LVIS_SELECTED | LVIS_FOCUSED;
        EXPECT_EQ(L->Perform(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&Get)), 1);
        return Get;
    };
    // Each way in: filled before it is added, added empty, and inserted before the others.
    TListItem* Filled =
        L->Items()->AddFilled([](TListItem& Row) { Row.SubItems()->Add("only cell"); });
    TListItem* Empty = L->Items()->Add();
    // Inserting at 0 pushes Filled to row 1 and Empty to row 2, which is the order of the Items
    // vector below.
    TListItem* Inserted = L->Items()->Insert(0);
    ASSERT_EQ(L->Perform(LVM_GETITEMCOUNT, 0, 0), 3);
    const std::vector<TListItem*> Items = {Inserted, Filled, Empty};
    for (int I = 0; I < 3; ++I) {
        const TListItem* Item = Items[static_cast<std::size_t>(I)];
        SCOPED_TRACE(I);
        EXPECT_EQ(Item->Index(), I);
        EXPECT_EQ(Item->Caption(), "");
        EXPECT_EQ(Item->SubItems()->Count(), I == 1 ? 1 : 0);
        EXPECT_EQ(Item->ImageIndex(), -1);
        EXPECT_EQ(Item->StateIndex(), -1);
        EXPECT_EQ(Item->Data(), nullptr);
        EXPECT_FALSE(Item->Selected());
        EXPECT_FALSE(Item->Focused());
        const LVITEM Row = Cell(I, 0);
        EXPECT_EQ(Row.pszText, "");
        EXPECT_EQ(Row.iImage, -1);
        EXPECT_EQ(Row.state, 0u);
        // The window's lParam for each row is the TListItem itself, so it must match the new item
        // and never an old one.
        EXPECT_EQ(Row.lParam, reinterpret_cast<LPARAM>(Item));
        // Sub-item 3 is read as well because the old rows held a third sub-item there.
        for (int Sub = 1; Sub <= 3; ++Sub)
            EXPECT_EQ(Cell(I, Sub).pszText, I == 1 && Sub == 1 ? "only cell" : "") << Sub;
    }
    // Changes to an item added again reach its own row, and only that row.
    Filled->SetCaption("new caption");
    Filled->SubItems()->Put(0, "changed");
    Empty->SubItems()->Add("late cell");
    EXPECT_EQ(Cell(1, 0).pszText, "new caption");
    EXPECT_EQ(Cell(1, 1).pszText, "changed");
    EXPECT_EQ(Cell(2, 1).pszText, "late cell");
    // Row 0, the inserted item, must stay empty while its neighbours change.
    EXPECT_EQ(Cell(0, 1).pszText, "");
    L->SetStateImages(nullptr);
}

// The window's rows, deleted all at once and inserted again, show only what the new rows hold.
TEST_F(ListViewTest, RowsInsertedAfterDeletingAllShowNothingOfTheRowsBefore)
{
    // Works only through window messages, with no TListItem involved, so the window's own storage
    // is what is tested.
    TListView* L = MakeList(0);
    auto Cell = [L](int Row, int SubItem) {
        LVITEM Get;
        Get.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
        Get.iItem = Row;
        Get.iSubItem = SubItem;
        Get.stateMask = LVIS_STATEIMAGEMASK | LVIS_SELECTED;
        EXPECT_EQ(L->Perform(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&Get)), 1);
        return Get;
    };
    for (int I = 0; I < 3; ++I) {
        LVROW Row;
        Row.item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
        Row.item.iItem = I;
        Row.item.pszText = "old " + std::to_string(I);
        Row.item.iImage = 2;
        Row.item.lParam = 7;
        Row.item.stateMask = LVIS_STATEIMAGEMASK | LVIS_SELECTED;
        // Every old row is selected and carries state image 1, so a new row showing any of it
        // would fail below.
        Row.item.state = INDEXTOSTATEIMAGEMASK(1) | LVIS_SELECTED;
        Row.subItems = {"old sender " + std::to_string(I), "old size " + std::to_string(I)};
        // LVM_INSERTROW answers with the index of the new row, 0, 1 and 2 here.
        ASSERT_EQ(L->Perform(LVM_INSERTROW, 0, reinterpret_cast<LPARAM>(&Row)), I);
    }
    ASSERT_EQ(L->Perform(LVM_DELETEALLITEMS, 0, 0), 1);
    // A row with one cell of its own, then a row by LVM_INSERTITEM with no cells at all.
    LVROW Row;
    Row.item.mask = LVIF_TEXT;
    Row.item.iItem = 0;
    Row.item.pszText = "new";
    Row.subItems = {"new sender"};
    // Only LVIF_TEXT is in the mask, so the row's image, param and state come from nothing given
    // and must read as defaults.
    ASSERT_EQ(L->Perform(LVM_INSERTROW, 0, reinterpret_cast<LPARAM>(&Row)), 0);
    LVITEM Plain;
    Plain.mask = LVIF_PARAM;
    Plain.iItem = 1;
    Plain.lParam = 9;
    // LVM_INSERTITEM carries no sub-items; this row has only its param, 9.
    ASSERT_EQ(L->Perform(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&Plain)), 1);
    ASSERT_EQ(L->Perform(LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(L->Perform(LVM_GETSELECTEDCOUNT, 0, 0), 0);
    // Row 0 has its caption and one cell; row 1 has no text at all.
    const std::vector<std::vector<std::string>> Texts = {{"new", "new sender", ""}, {"", "", ""}};
    for (int I = 0; I < 2; ++I) {
        SCOPED_TRACE(I);
        const LVITEM First = Cell(I, 0);
        EXPECT_EQ(First.iImage, -1);
        EXPECT_EQ(First.state, 0u);
        // Row 0 was given no param, so 0 is expected there rather than the old rows' 7.
        EXPECT_EQ(First.lParam, I == 0 ? 0 : 9);
        for (int Sub = 0; Sub < 3; ++Sub)
            EXPECT_EQ(Cell(I, Sub).pszText,
                      Texts[static_cast<std::size_t>(I)][static_cast<std::size_t>(Sub)])
                << Sub;
    }
}

TEST_F(ListViewTest, ACellGivenTheTextItShowsIsNotPaintedAgain)
{
    TListView* L = MakeList(3);
    // Painted says whether setting the text should leave part of the window to repaint: only when
    // the text differs from what the cell holds.
    struct TCase {
        int SubItem;
        std::string Text;
        bool Painted;
    };
    const TCase Cases[] = {
        {1, "sender1", false}, {1, "other", true}, {2, "100", false},
        {2, "", true},         {3, "", false},     {3, "new column text", true},
    };
    for (const TCase& C : Cases) {
        // Pumping first empties the update region, so anything found after the set comes from that
        // set alone.
        Pump();
        ASSERT_FALSE(GetUpdateRect(L->Handle(), nullptr));
        LVITEM Set;
        Set.mask = LVIF_TEXT;
        Set.iItem = 1;
        Set.iSubItem = C.SubItem;
        Set.pszText = C.Text;
        ASSERT_EQ(L->Perform(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&Set)), 1);
        EXPECT_EQ(GetUpdateRect(L->Handle(), nullptr), C.Painted) << C.SubItem << " " << C.Text;
        LVITEM Get;
        Get.mask = LVIF_TEXT;
        Get.iItem = 1;
        Get.iSubItem = C.SubItem;
        ASSERT_EQ(L->Perform(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&Get)), 1);
        EXPECT_EQ(Get.pszText, C.Text);
    }
}

TEST_F(ListViewTest, RowsAddedCostTheParentNoNotification)
{
    TListView* L = MakeList(0);
    int Notes = 0;
    // Wraps the form's window procedure to count every WM_NOTIFY it gets, passing each message on
    // to Old; Old is put back before the checks.
    const TWndMethod Old = Form->WindowProc;
    Form->WindowProc = [&](TMessage& Message) {
        if (Message.Msg == WM_NOTIFY)
            ++Notes;
        Old(Message);
    };
    for (int I = 0; I < 40; ++I) {
        L->Items()->AddFilled([I](TListItem& Row) {
            Row.SetCaption("Row " + std::to_string(I));
            Row.SubItems()->Add("sender");
        });
        // Scrolls after each row as a listing would, so the count also covers notifications caused
        // by scrolling.
        L->Scroll(0, 20);
    }
    L->Items()->Add()->SetCaption("last");
    L->Items()->Insert(0)->SetCaption("first");
    Form->WindowProc = Old;
    EXPECT_EQ(Notes, 0);
    EXPECT_EQ(L->Items()->Count(), 42);
    EXPECT_EQ(L->Items()->Item(0)->Caption(), "first");
}

TEST_F(ListViewTest, AnUpdateDrawsNothingUntilItEndsThenShowsEveryRow)
{
    TListView* L = MakeList(0);
    // Two nested BeginUpdate calls; only the outer EndUpdate may show the rows.
    L->Items()->BeginUpdate();
    L->Items()->BeginUpdate();
    for (int I = 0; I < 100; ++I)
        L->Items()->Add()->SetCaption("Row " + std::to_string(I));
    L->Items()->EndUpdate();
    EXPECT_FALSE(GetUpdateRect(L->Handle(), nullptr)) << "an inner EndUpdate ended the update";
    L->Items()->EndUpdate();
    // The outer EndUpdate leaves the window to repaint, and one Pump paints all of it.
    EXPECT_TRUE(GetUpdateRect(L->Handle(), nullptr));
    Pump();
    EXPECT_FALSE(GetUpdateRect(L->Handle(), nullptr));
    TScrollInfo Info;
    Info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(L->Handle(), SB_VERT, Info));
    // The vertical range counts rows: 100 rows give a maximum of 99.
    EXPECT_EQ(Info.nMax, 99);
}

TEST_F(ListViewTest, ScrollMovesTheTopByRows)
{
    TListView* L = MakeList(100);
    const TRect R = L->Items()->Item(0)->DisplayRect(LVIR_BOUNDS);
    // Scroll takes pixels, so ten row heights move the top down by ten rows.
    L->Scroll(0, R.Height() * 10);
    EXPECT_EQ(L->TopItem()->Index(), 10);
    // MakeVisible brings row 50 in at the bottom of the view: with 8 rows visible the top becomes
    // 43.
    L->Items()->Item(50)->MakeVisible(false);
    EXPECT_EQ(L->TopItem()->Index(), 50 - L->VisibleRowCount() + 1);
}

TEST_F(ListViewTest, TheScrollBarsFollowScrollsBetweenResizesColumnChangesAndNewRows)
{
    TListView* L = MakeList(100);
    const int RowH = L->Items()->Item(0)->DisplayRect(LVIR_BOUNDS).Height();
    // Vertical values are in rows: the maximum is count - 1, the page is the visible rows and the
    // position is the top row. Horizontal values are in pixels over the summed column widths, 270
    // at first.
    const auto Check = [&](const std::string& Step) {
        TScrollInfo V;
        V.fMask = SIF_ALL;
        ASSERT_TRUE(GetScrollInfo(L->Handle(), SB_VERT, V)) << Step;
        EXPECT_EQ(V.nMax, L->Items()->Count() - 1) << Step;
        EXPECT_EQ(static_cast<int>(V.nPage), L->VisibleRowCount()) << Step;
        EXPECT_EQ(V.nPos, L->TopItem()->Index()) << Step;
        TScrollInfo H;
        H.fMask = SIF_ALL;
        ASSERT_TRUE(GetScrollInfo(L->Handle(), SB_HORZ, H)) << Step;
        int Width = 0;
        for (int I = 0; I < L->Columns()->Count(); ++I)
            Width += L->Columns()->Items(I)->Width();
        EXPECT_EQ(H.nMax, Width - 1) << Step;
        TRect Client;
        GetClientRect(L->Handle(), Client);
        // A page is never more than the range.
        EXPECT_EQ(static_cast<int>(H.nPage), std::min(Client.Width(), Width)) << Step;
    };
    // Each step is checked right after it runs, so the bars must follow every kind of change with
    // no paint in between.
    const std::vector<std::pair<std::string, std::function<void()>>> Steps = {
        {"scrolled down", [&] { L->Scroll(0, RowH * 10); }},
        {"scrolled up", [&] { L->Scroll(0, -RowH * 3); }},
        {"made shorter", [&] { L->SetHeight(L->Height() / 2); }},
        {"scrolled after the resize", [&] { L->Scroll(0, RowH); }},
        {"a column widened", [&] { L->Columns()->Items(0)->SetWidth(400); }},
        {"scrolled after the column", [&] { L->Scroll(0, RowH * 2); }},
        {"a row added", [&] { L->Items()->Add()->SetCaption("new"); }},
        {"scrolled to the end", [&] { L->Scroll(0, RowH * 200); }},
        {"made taller", [&] { L->SetHeight(L->Height() * 3); }},
        {"scrolled past the top", [&] { L->Scroll(0, -RowH * 500); }},
    };
    for (const auto& [Name, Step] : Steps) {
        Step();
        Check(Name);
    }
}

TEST_F(ListViewTest, RowsAddedAndScrolledBetweenTwoPaintsShowAsIfEachHadBeenPainted)
{
    // As a listing adds its rows: each one added, filled and scrolled into view. Painted after
    // every row, or once after all of them, the list must look the same.
    struct TCase {
        int Start; // rows before
        int Added;
    };
    const std::vector<TCase> Cases = {{0, 3}, {0, 9}, {0, 40}, {20, 1}, {20, 5}, {20, 60}};
    // Builds, fills, scrolls and captures one list, then deletes it and returns its picture and
    // top row; PaintEach decides whether the window is painted after each row or only at the end.
    auto Picture = [&](const TCase& Case, bool PaintEach) {
        TListView* L = MakeList(Case.Start);
        // A list that starts empty has no row to measure, so the first added row is measured
        // instead.
        const int RowH =
            L->Items()->Count() > 0 ? L->Items()->Item(0)->DisplayRect(LVIR_BOUNDS).Height() : 0;
        for (int I = 0; I < Case.Added; ++I) {
            TListItem* Item = L->Items()->Add();
            Item->SetCaption("Added " + std::to_string(I));
            Item->SubItems()->Add("from" + std::to_string(I));
            Item->SubItems()->Add(std::to_string(I * 7));
            L->Scroll(0, RowH > 0 ? RowH : Item->DisplayRect(LVIR_BOUNDS).Height());
            if (PaintEach)
                Pump();
        }
        Pump();
        // After the final Pump nothing may be left to paint, or the picture would miss part of the
        // window.
        EXPECT_FALSE(GetUpdateRect(L->Handle(), nullptr));
        auto Device = std::make_unique<TRasterDevice>(L->Width(), L->Height());
        CopyWindowPicture(L->Handle(), *Device, 0, 0);
        const int Top = L->TopItem() != nullptr ? L->TopItem()->Index() : -1;
        delete L;
        return std::make_pair(std::move(Device), Top);
    };
    for (const TCase& Case : Cases) {
        const std::string Name =
            std::to_string(Case.Start) + " rows, " + std::to_string(Case.Added) + " added";
        const auto Each = Picture(Case, true);
        const auto Once = Picture(Case, false);
        // Both ways must end on the same top row before their pixels are compared.
        EXPECT_EQ(Each.second, Once.second) << Name;
        int Differ = 0;
        for (int Y = 0; Y < Each.first->Height(); ++Y)
            for (int X = 0; X < Each.first->Width(); ++X)
                Differ += Each.first->GetPixel(X, Y) != Once.first->GetPixel(X, Y);
        EXPECT_EQ(Differ, 0) << Name;
    }
}

// Random runs of rows added (filled first, as a listing does, or inserted and filled after),
// deleted and cleared, scrolls down, up and across, resizes and wider columns, painted after
// some steps and not others, against a list given the same rows at once and scrolled straight
// to the same place: the bars must read the same and the lists look the same.
TEST_F(ListViewTest, ListsChangedStepByStepShowAndReadAsListsBuiltAtOnce)
{
    // Mirrors what the stepped list should hold, its rows, height and width of column 0, so a
    // second list can be built straight from it.
    struct TState {
        std::vector<std::vector<std::string>> Rows; // caption, then the sub-items
        int Height = 200;
        int Width0 = 90;
    };
    struct TSeen {
        TScrollInfo V, H;
        int Top = -1;
        std::unique_ptr<TRasterDevice> Picture;
    };
    // Pumps until nothing is left to paint, then reads both bars, the top row and a picture of the
    // window.
    const auto Look = [&](TListView* L) {
        Pump();
        EXPECT_FALSE(GetUpdateRect(L->Handle(), nullptr));
        TSeen Seen;
        Seen.V.fMask = Seen.H.fMask = SIF_ALL;
        GetScrollInfo(L->Handle(), SB_VERT, Seen.V);
        GetScrollInfo(L->Handle(), SB_HORZ, Seen.H);
        Seen.Top = L->TopItem() != nullptr ? L->TopItem()->Index() : -1;
        Seen.Picture = std::make_unique<TRasterDevice>(L->Width(), L->Height());
        CopyWindowPicture(L->Handle(), *Seen.Picture, 0, 0);
        return Seen;
    };
    // ReplaceLines sets both sub-items at once, the way a listing fills a row.
    const auto Fill = [](TListItem& Item, const std::vector<std::string>& Row) {
        Item.SetCaption(Row[0]);
        Item.SubItems()->ReplaceLines({Row[1], Row[2]});
    };
    // A fixed seed gives every run the same steps; Steps spells them out letter by letter for the
    // failure message.
    std::mt19937 Random(102);
    const auto Pick = [&](int N) { return static_cast<int>(Random() % static_cast<unsigned>(N)); };
    for (int Round = 0; Round < 24; ++Round) {
        TState State;
        TListView* L = MakeList(0);
        const int RowH = RowHeight(L);
        std::string Steps;
        int Made = 0;
        for (int Step = 0; Step < 60; ++Step) {
            // Of 20 kinds, 0 to 7 add, 8 and 9 insert, 10 and 11 delete, 12 and 13 scroll, and 14
            // to 16 scroll across, resize or widen. On an empty list a delete falls through to a
            // vertical scroll; kind 17 clears only one time in four, otherwise a paint.
            const int Kind = Pick(20);
            const int Count = L->Items()->Count();
            // A row is made every step, used or not, so row names are not consecutive.
            std::vector<std::string> Row = {"Row " + std::to_string(Made),
                                            std::string(1 + Pick(12), 'a' + Pick(26)),
                                            std::to_string(Made * 37)};
            ++Made;
            if (Kind < 8) { // a listed row, scrolled into view
                L->Items()->AddFilled([&](TListItem& Item) { Fill(Item, Row); });
                State.Rows.push_back(Row);
                L->Scroll(0, RowH);
                Steps += "a";
            } else if (Kind < 10) { // inserted, then filled
                // At may equal Count, which inserts after the last row.
                const int At = Pick(Count + 1);
                Fill(*L->Items()->Insert(At), Row);
                State.Rows.insert(State.Rows.begin() + At, Row);
                Steps += "i";
            } else if (Kind < 12 && Count > 0) {
                const int At = Pick(Count);
                L->Items()->Delete(At);
                State.Rows.erase(State.Rows.begin() + At);
                Steps += "d";
            } else if (Kind < 14) {
                // Moves from five rows up to three rows down.
                L->Scroll(0, (Pick(9) - 5) * RowH);
                Steps += "s";
            } else if (Kind == 14) {
                L->Scroll(Pick(80) - 30, 0);
                Steps += "x";
            } else if (Kind == 15) {
                State.Height = 60 + Pick(200);
                L->SetHeight(State.Height);
                Steps += "h";
            } else if (Kind == 16) {
                State.Width0 = 40 + Pick(300);
                L->Columns()->Items(0)->SetWidth(State.Width0);
                Steps += "w";
            } else if (Kind == 17 && Pick(4) == 0) {
                L->Items()->Clear();
                State.Rows.clear();
                Steps += "c";
            } else {
                Pump();
                Steps += "p";
            }
        }
        const TSeen Stepped = Look(L);
        delete L;

        TListView* Plain = MakeList(0);
        Plain->SetHeight(State.Height);
        Plain->Columns()->Items(0)->SetWidth(State.Width0);
        Plain->Items()->BeginUpdate();
        for (const auto& Row : State.Rows)
            Plain->Items()->AddFilled([&](TListItem& Item) { Fill(Item, Row); });
        Plain->Items()->EndUpdate();
        Pump();
        // The built list starts at the top, so one scroll to the stepped list's horizontal
        // position and top row places it the same; an empty list's top of -1 becomes 0.
        Plain->Scroll(Stepped.H.nPos, std::max(0, Stepped.Top) * RowH);
        const TSeen Built = Look(Plain);
        delete Plain;

        const std::string Name = "round " + std::to_string(Round) + ": " + Steps;
        EXPECT_EQ(Stepped.Top, Built.Top) << Name;
        // All four fields of each bar must match, not just the position.
        for (const auto& [Bar, A, B] : {std::tuple{"vertical", &Stepped.V, &Built.V},
                                        std::tuple{"horizontal", &Stepped.H, &Built.H}}) {
            EXPECT_EQ(A->nMin, B->nMin) << Bar << ", " << Name;
            EXPECT_EQ(A->nMax, B->nMax) << Bar << ", " << Name;
            EXPECT_EQ(A->nPage, B->nPage) << Bar << ", " << Name;
            EXPECT_EQ(A->nPos, B->nPos) << Bar << ", " << Name;
        }
        int Differ = 0;
        for (int Y = 0; Y < Stepped.Picture->Height(); ++Y)
            for (int X = 0; X < Stepped.Picture->Width(); ++X)
                Differ += Stepped.Picture->GetPixel(X, Y) != Built.Picture->GetPixel(X, Y);
        EXPECT_EQ(Differ, 0) << Name;
    }
}

// Rows added and edited every way the class library allows, in and out of updates, read back
// from the window cell by cell between steps, and painted at the end as a list built at once.
TEST_F(ListViewTest, EveryChangeOfTheTextsReachesTheWindowCellByCell)
{
    // A fixed seed again; Word gives an empty text one time in four, otherwise 1 to 20 copies of
    // one letter.
    std::mt19937 Random(7);
    const auto Pick = [&](int N) { return static_cast<int>(Random() % static_cast<unsigned>(N)); };
    const auto Word = [&] {
        return Pick(4) == 0 ? std::string() : std::string(1 + Pick(20), 'a' + Pick(26));
    };
    const auto Picture = [&](TListView* L) {
        Pump();
        auto Seen = std::make_unique<TRasterDevice>(L->Width(), L->Height());
        CopyWindowPicture(L->Handle(), *Seen, 0, 0);
        return Seen;
    };
    for (int Round = 0; Round < 12; ++Round) {
        TListView* L = MakeList(0);
        const int RowH = RowHeight(L);
        std::vector<std::vector<std::string>> Rows; // caption, then the sub-items
        int Updates = 0;
        std::string Steps;
        for (int Step = 0; Step < 150; ++Step) {
            const int Count = L->Items()->Count();
            // Until there are 12 rows every step appends, so every branch that reads Row or Subs
            // runs only on a list that has rows.
            const int Kind = Count < 12 ? 0 : Pick(18); // rows for the vertical bar first
            const int At = Count == 0 ? 0 : Pick(Count);
            TStrings* Subs = Count == 0 ? nullptr : L->Items()->Item(At)->SubItems();
            std::vector<std::string>* Row =
                Count == 0 ? nullptr : &Rows[static_cast<std::size_t>(At)];
            if (Kind < 4) { // added or inserted, then filled line by line
                // Kind 0 appends at the end; kinds 1 to 3 insert anywhere, the end included.
                const int Where = Kind == 0 ? Count : Pick(Count + 1);
                TListItem* Item = L->Items()->Insert(Where);
                std::vector<std::string> New = {Word()};
                Item->SetCaption(New[0]);
                for (int N = Pick(5); N > 0; --N) {
                    New.push_back(Word());
                    Item->SubItems()->Add(New.back());
                }
                Rows.insert(Rows.begin() + Where, New);
                Steps += "a";
            } else if (Kind == 4) {
                Row->at(0) = Word();
                L->Items()->Item(At)->SetCaption(Row->at(0));
                Steps += "c";
            } else if (Kind == 5 && Row->size() > 1) {
                // Sub-item Line maps to entry Line + 1 of Row, whose entry 0 is the caption.
                const int Line = Pick(static_cast<int>(Row->size()) - 1);
                Row->at(static_cast<std::size_t>(Line) + 1) = Word();
                Subs->Put(Line, Row->at(static_cast<std::size_t>(Line) + 1));
                Steps += "p";
            } else if (Kind == 6) {
                // Line may equal the number of sub-items, which inserts after the last one.
                const int Line = Pick(static_cast<int>(Row->size()));
                Row->insert(Row->begin() + Line + 1, Word());
                Subs->Insert(Line, Row->at(static_cast<std::size_t>(Line) + 1));
                Steps += "i";
            } else if (Kind == 7 && Row->size() > 1) {
                const int Line = Pick(static_cast<int>(Row->size()) - 1);
                Row->erase(Row->begin() + Line + 1);
                Subs->Delete(Line);
                Steps += "e";
            } else if (Kind == 8) {
                // Keeps the caption alone, matching the cleared sub-items.
                Row->resize(1);
                Subs->Clear();
                Steps += "x";
            } else if (Kind == 9) { // assigned whole
                TStringList Lines;
                Row->resize(1);
                for (int N = Pick(5); N > 0; --N) {
                    Row->push_back(Word());
                    Lines.Add(Row->back());
                }
                Subs->Assign(&Lines);
                Steps += "r";
            } else if (Kind == 10) { // lines changed in the list's own update, told at its end
                // Adds a line, and when at least two are there drops the first, both inside the
                // sub-items' own update.
                Subs->BeginUpdate();
                Row->push_back(Word());
                Subs->Add(Row->back());
                if (Row->size() > 2) {
                    Row->erase(Row->begin() + 1);
                    Subs->Delete(0);
                }
                Subs->EndUpdate();
                Steps += "u";
            } else if (Kind == 11) { // told with the row's texts as they are
                std::vector<std::string> Told;
                // At deletion both the item and the window must still show the row's caption as
                // the model holds it.
                L->OnDeletion = [&](TObject*, TListItem* Item) {
                    Told = {Item->Caption(), TextInWindow(L, Item->Index(), 0)};
                };
                L->Items()->Delete(At);
                L->OnDeletion = nullptr;
                ASSERT_EQ(Told, (std::vector<std::string>{Row->at(0), Row->at(0)})) << Steps;
                Rows.erase(Rows.begin() + At);
                Steps += "d";
            } else if (Kind == 12 && Updates < 2) {
                L->Items()->BeginUpdate();
                ++Updates;
                Steps += "[";
            } else if (Kind == 13 && Updates > 0) {
                L->Items()->EndUpdate();
                --Updates;
                Steps += "]";
            } else if (Kind == 14) {
                L->Scroll(0, (Pick(9) - 4) * RowH);
                Steps += "s";
            } else if (Kind == 15) { // the window tells of the item it selects
                TListItem* Item = L->Items()->Item(At);
                const bool Was = Item->Selected();
                TListItem* Told = nullptr;
                // Keeps only a call that turned the selection on; none is expected when the row
                // was already selected.
                L->OnSelectItem = [&](TObject*, TListItem* It, bool On) { Told = On ? It : Told; };
                Item->SetSelected(true);
                ASSERT_EQ(Told, Was ? nullptr : Item) << Steps;
                // The row is deselected again so selections do not build up from step to step.
                Item->SetSelected(false);
                L->OnSelectItem = nullptr;
                Steps += "l";
            } else if (Kind == 16) { // a new window, filled from the items
                L->SetMultiSelect(!L->MultiSelect());
                Steps += "w";
            } else {
                Pump();
                Steps += ".";
            }
            // Read now and then, so that steps of an update also follow one another unread.
            if (Pick(3) != 0 && Step + 1 < 150)
                continue;
            const std::string Name = "round " + std::to_string(Round) + ": " + Steps;
            Steps += "|";
            ASSERT_EQ(L->Perform(LVM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(Rows.size()))
                << Name;
            for (std::size_t I = 0; I < Rows.size(); ++I) {
                TListItem* Item = L->Items()->Item(static_cast<int>(I));
                const std::vector<std::string>& Want = Rows[I];
                ASSERT_EQ(Item->Caption(), Want[0]) << Name;
                ASSERT_EQ(Item->SubItems()->Count(), static_cast<int>(Want.size()) - 1) << Name;
                // Only the three columns are read; cells beyond a row's sub-items must read empty.
                for (std::size_t Cell = 0; Cell < 3; ++Cell) // each column's text
                    ASSERT_EQ(TextInWindow(L, static_cast<int>(I), static_cast<int>(Cell)),
                              Cell < Want.size() ? Want[Cell] : std::string())
                        << Name << ", row " << I << ", cell " << Cell;
            }
        }
        // Open updates are closed first, so the picture shows every row.
        for (; Updates > 0; --Updates)
            L->Items()->EndUpdate();
        const std::unique_ptr<TRasterDevice> Stepped = Picture(L);
        const int Top = L->TopItem() != nullptr ? L->TopItem()->Index() : 0;
        delete L;
        // Built without an update and scrolled vertically only, since this test never scrolls
        // across.
        TListView* Built = MakeList(0);
        for (const auto& Row : Rows)
            Built->Items()->AddFilled([&](TListItem& Item) {
                Item.SetCaption(Row[0]);
                for (std::size_t Line = 1; Line < Row.size(); ++Line)
                    Item.SubItems()->Add(Row[Line]);
            });
        Pump();
        Built->Scroll(0, Top * RowH);
        const std::unique_ptr<TRasterDevice> Whole = Picture(Built);
        delete Built;
        int Differ = 0;
        for (int Y = 0; Y < Stepped->Height(); ++Y)
            for (int X = 0; X < Stepped->Width(); ++X)
                Differ += Stepped->GetPixel(X, Y) != Whole->GetPixel(X, Y);
        EXPECT_EQ(Differ, 0) << "round " << Round << ": " << Steps;
    }
}

TEST_F(ListViewTest, LooksLikeItsGoldenPictures)
{
    // Real font metrics, since the golden pictures show real letters with a tolerance for drift;
    // TearDown turns them off again.
    SetDeterministicFontMetrics(false);
    TCustomImageList States(16, 16);
    // Two 16 x 16 state images, a red and then a green circle on white, with white used as the
    // mask colour.
    for (const TColor Colour : {clRed, clGreen}) {
        TBitmap Picture;
        Picture.SetSize(16, 16);
        Picture.Canvas()->Brush()->SetColor(clWhite);
        Picture.Canvas()->FillRect(Rect(0, 0, 16, 16));
        Picture.Canvas()->Brush()->SetColor(Colour);
        Picture.Canvas()->Ellipse(3, 3, 13, 13);
        States.AddMasked(&Picture, clWhite);
    }
    struct TCase {
        const char* File;
        bool Focus;
        bool StateImages;
        bool Editing;
    };
    const std::vector<TCase> Cases = {
        {"listview_focused.png", true, false, false},
        {"listview_unfocused.png", false, false, false},
        {"listview_stateimages.png", true, true, false},
        {"listview_editing.png", true, false, true},
    };
    for (const TCase& Case : Cases) {
        TListView* L = MakeList(12);
        if (Case.StateImages) {
            L->SetStateImages(&States);
            for (int I = 0; I < 12; ++I)
                L->Items()->Item(I)->SetStateIndex(I % 3 - 1);
        }
        // Rows 1 and 2 are selected and row 2 focused in every case, so the pictures differ only
        // in focus, images or editing.
        L->Items()->Item(1)->SetSelected(true);
        L->Items()->Item(2)->SetSelected(true);
        L->Items()->Item(2)->SetFocused(true);
        if (Case.Focus)
            L->SetFocus();
        else
            Form->SetFocus();
        if (Case.Editing)
            L->Items()->Item(2)->EditCaption();
        Pump();
        TRasterDevice Device(L->Width(), L->Height());
        CopyWindowPicture(L->Handle(), Device, 0, 0);
        ExpectMatchesGolden(Device, Case.File);
        L->SetStateImages(nullptr);
        delete L;
    }
}

} // namespace

// An item's text stamp moves with every way its caption or sub-items change, and with nothing
// else; it is 0 while the sub-items are in an update, and no two items, nor an item taken
// again after a Clear, share one.
TEST_F(ListViewTest, TheTextStampMovesWithEveryChangeOfTheTexts)
{
    // Each change below must move the stamp of row 0, and the stamp before it must never be 0.
    TListView* L = MakeList(3);
    TListItem* Item = L->Items()->Item(0);
    const std::vector<std::pair<const char*, std::function<void()>>> Changes = {
        {"caption", [&] { Item->SetCaption("other"); }},
        {"same caption again", [&] { Item->SetCaption(Item->Caption()); }},
        {"sub-item put", [&] { Item->SubItems()->Put(0, "changed"); }},
        {"sub-item added", [&] { Item->SubItems()->Add("more"); }},
        {"sub-item deleted", [&] { Item->SubItems()->Delete(2); }},
        {"sub-items exchanged", [&] { Item->SubItems()->Exchange(0, 1); }},
        {"sub-items replaced",
         [&] {
             Item->SubItems()->ReplaceLines({"a", "b"});
         }},
        {"sub-items assigned", [&] { Item->SetSubItems(L->Items()->Item(1)->SubItems()); }},
        {"sub-items as text", [&] { Item->SubItems()->SetText("x\ny\n"); }},
        {"sub-items cleared", [&] { Item->SubItems()->Clear(); }},
        {"caption edited",
         [&] {
             // The caption typed in through the edit box is the same change as one set by code.
             L->SetFocus();
             Key(VK_HOME);
             Key(VK_F2);
             Type("typed");
             Key(VK_RETURN);
             Pump();
             ASSERT_EQ(Item->Caption(), "typed");
         }},
    };
    for (const auto& [Name, Change] : Changes) {
        const std::uint64_t Before = Item->TextStamp();
        ASSERT_NE(Before, 0u) << Name;
        Change();
        EXPECT_NE(Item->TextStamp(), Before) << Name;
    }
    // What leaves the texts alone leaves the stamp.
    const std::uint64_t Stamp = Item->TextStamp();
    // State image, image, selection and scrolling leave the texts alone, so none of them may move
    // the stamp.
    Item->SetStateIndex(1);
    Item->SetImageIndex(2);
    Item->SetSelected(true);
    Item->MakeVisible(false);
    EXPECT_EQ(Item->TextStamp(), Stamp);
    // In an update the change is not yet told: no stamp, then a new one.
    Item->SubItems()->BeginUpdate();
    Item->SubItems()->Add("in an update");
    // While the sub-items are in an update the stamp reads 0, and EndUpdate gives a new one unlike
    // any before.
    EXPECT_EQ(Item->TextStamp(), 0u);
    Item->SubItems()->EndUpdate();
    EXPECT_NE(Item->TextStamp(), 0u);
    EXPECT_NE(Item->TextStamp(), Stamp);
    // Every item's stamp differs, and items taken again after a Clear get new ones.
    std::vector<std::uint64_t> Seen;
    for (int I = 0; I < L->Items()->Count(); ++I)
        Seen.push_back(L->Items()->Item(I)->TextStamp());
    // Three stamps from before the Clear are kept; the three AddFilled rows and one Add row after
    // it must differ from them and from each other.
    L->Items()->Clear();
    for (int I = 0; I < 3; ++I)
        Seen.push_back(L->Items()->AddFilled([](TListItem&) {})->TextStamp());
    Seen.push_back(L->Items()->Add()->TextStamp());
    std::sort(Seen.begin(), Seen.end());
    // Once the seven stamps are sorted, any two equal ones would sit side by side.
    EXPECT_EQ(std::adjacent_find(Seen.begin(), Seen.end()), Seen.end());
    delete L;
}
