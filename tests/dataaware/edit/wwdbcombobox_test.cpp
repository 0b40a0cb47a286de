// The data-aware combo box: mapped items, the history with its newest entries on top, the list
// opened and closed by keys and clicks (outside clicks through the hook), type-ahead and the
// open list's search on virtual time.
#include "dataaware/edit/wwdbcombobox.h"

#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/rtl/stringlist.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "tests/dataaware/base/wwdbfixture.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/goldensheet.h"
#include "tests/support/tempfolder.h"
#include "tests/support/thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace WwDBComboBoxTest {

using TestSupport::MessageOfThrown;

// Lines may be display TAB value pairs, as in Colours. Each combo is placed 120 by 21 at Top, so
// several on one form use different Tops.
TwwDBComboBox* ComboBoxOn(TForm* Form, const std::vector<std::string>& Lines, int Top = 20)
{
    auto* Combo = new TwwDBComboBox(Form);
    Combo->SetParent(Form);
    Combo->SetBounds(20, Top, 120, 21);
    TStringList Items;
    AssignLines(&Items, Lines);
    Combo->SetItems(&Items);
    return Combo;
}

void Press(int Key)
{
    InjectKeyDown(Key);
    InjectKeyUp(Key);
    Pump();
}

// Letters are sent with their upper-case virtual-key code and the typed character as text; other
// characters use their own code. The queue is pumped once, after the whole string.
void Type(const std::string& Text)
{
    for (char C : Text) {
        const int Key = C >= 'a' && C <= 'z' ? C - 'a' + 'A' : C;
        InjectKeyPress(Key, std::string(1, C));
    }
    Pump();
}

// Returns the value the combo would store, which differs from Text when the list is mapped.
std::string Stored(const TwwDBCustomComboBox* Combo)
{
    std::string Value;
    Combo->GetStoredValue(Value);
    return Value;
}

// Display text comes first and the stored value after the tab.
const std::vector<std::string> Colours = {"Red\tR", "Green\tG", "Blue\tB"};

TEST(WwDBComboBox, ANewComboBoxHasADownArrowAndEightRows)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboBoxOn(Form, {});
    // These are the defaults. The style decides whether the button shows: there is none for
    // csSimple and one for csDropDownList.
    EXPECT_EQ(Combo->ButtonStyle(), cbsDownArrow);
    EXPECT_EQ(Combo->DropDownCount(), 8);
    EXPECT_EQ(Combo->ItemIndex(), -1);
    EXPECT_EQ(Combo->Style(), csDropDown);
    EXPECT_FALSE(Combo->HistoryList()->Enabled());
    Combo->SetStyle(csSimple);
    EXPECT_FALSE(Combo->ShowButton());
    Combo->SetStyle(csDropDownList);
    EXPECT_TRUE(Combo->ShowButton());
    delete Form;
}

TEST(WwDBComboBox, AMappedListShowsDisplayTextsAndStoresValues)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboBoxOn(Form, Colours);
    Combo->SetMapList(true);
    // ShowValue takes a stored value: G finds the Green line and shows its display text, while the
    // stored value stays G.
    Combo->ShowValue("G");
    EXPECT_EQ(Combo->Text(), "Green");
    EXPECT_EQ(Stored(Combo), "G");
    // Choosing by index shows Red and stores R.
    Combo->SetItemIndex(0);
    EXPECT_EQ(Combo->Text(), "Red");
    EXPECT_EQ(Stored(Combo), "R");
    Combo->ShowValue("X");
    EXPECT_EQ(Combo->Text(), "") << "a value no line holds";
    EXPECT_EQ(Combo->ItemIndex(), -1);
    std::string Display;
    // MapDisplayValue turns a stored value into its display text.
    EXPECT_TRUE(Combo->MapDisplayValue("B", Display));
    EXPECT_EQ(Display, "Blue");
    delete Form;
}

TEST(WwDBComboBox, TwoColumnsWithoutMappingListTheValuesAndStoreThem)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboBoxOn(Form, Colours);
    // Two columns without mapping list the second tokens R, G, B and make the popup owner-drawn.
    Combo->SetTwoColumnDisplay(true);
    Combo->SetFocus();
    Combo->DropDown();
    Pump();
    EXPECT_EQ(Combo->ListEntries(), (std::vector<std::string>{"R", "G", "B"}));
    EXPECT_EQ(Combo->PopupList()->Style(), lbOwnerDrawFixed);
    // From no selection, the first Down selects R and the second G. Enter closes the list, and
    // both the text and the stored value are G.
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_RETURN);
    EXPECT_FALSE(Combo->IsDroppedDown());
    EXPECT_EQ(Combo->Text(), "G");
    EXPECT_EQ(Stored(Combo), "G");
    std::string Display;
    EXPECT_FALSE(Combo->MapDisplayValue("G", Display)) << "only a mapped list maps";
    delete Form;
}

TEST(WwDBComboBox, TheNewestHistoryEntriesStandOnTop)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboBoxOn(Form, {"Item"});
    // With MRU on, the two newest history entries, H3 then H2, open the list, and the full history
    // still follows the item.
    Combo->HistoryList()->SetEnabled(true);
    Combo->HistoryList()->SetMRUEnabled(true);
    AssignLines(Combo->HistoryList()->History(), {"H1", "H2", "H3"});
    Combo->SetFocus();
    Combo->DropDown();
    Pump();
    EXPECT_EQ(Combo->ListEntries(),
              (std::vector<std::string>{"H3", "H2", "Item", "H1", "H2", "H3"}));
    EXPECT_EQ(Combo->MRUCount(), 2);
    // While the list is open, a mouse hook watches for clicks outside; closing the list removes
    // it.
    EXPECT_TRUE(ComboMouseHookInstalled());
    Press(VK_ESCAPE);
    EXPECT_FALSE(Combo->IsDroppedDown());
    EXPECT_FALSE(ComboMouseHookInstalled());
    delete Form;
}

TEST(WwDBComboBox, KeysOpenBrowseAndCloseTheList)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboBoxOn(Form, {"Apple", "Banana", "Cherry"});
    Combo->SetFocus();
    Pump();
    // F4 opens a visible popup while the focus stays in the edit. Each Down moves the list's
    // selection and copies the entry into the text.
    Press(VK_F4);
    ASSERT_TRUE(Combo->IsDroppedDown());
    ASSERT_NE(Combo->PopupList(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Combo->PopupList()->Handle()));
    EXPECT_TRUE(Combo->Focused()) << "the list does not take the focus";
    Press(VK_DOWN);
    EXPECT_EQ(Combo->PopupList()->ItemIndex(), 0);
    EXPECT_EQ(Combo->Text(), "Apple") << "the selected entry is copied into the text";
    Press(VK_DOWN);
    EXPECT_EQ(Combo->Text(), "Banana");
    // Escape closes the list and hides the popup.
    Press(VK_ESCAPE);
    EXPECT_FALSE(Combo->IsDroppedDown());
    EXPECT_FALSE(IsWindowVisible(Combo->PopupList()->Handle()));

    // Closed: Down and Up step through the items.
    Combo->SetText("");
    // With no item selected, the first Down takes the first item. While closed, the arrows step
    // through the items and mark the combo modified.
    Combo->SetItemIndex(-1);
    Press(VK_DOWN);
    EXPECT_EQ(Combo->Text(), "Apple");
    Press(VK_DOWN);
    EXPECT_EQ(Combo->Text(), "Banana");
    Press(VK_UP);
    EXPECT_EQ(Combo->Text(), "Apple");
    EXPECT_TRUE(Combo->Modified());
    delete Form;
}

TEST(WwDBComboBox, ClickingOutsideClosesTheListAndAcceptsTheSelection)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboBoxOn(Form, {"One", "Two", "Three"});
    Combo->SetFocus();
    Combo->DropDown();
    Pump();
    // The selection is set in the list directly. A click at (250, 180), outside the combo's
    // 20..140 by 20..41, reaches the hook, which closes the list accepting Three and removes
    // itself.
    Combo->PopupList()->SetItemIndex(2);
    ClickAt(Form, 250, 180);
    EXPECT_FALSE(Combo->IsDroppedDown());
    EXPECT_EQ(Combo->Text(), "Three");
    EXPECT_FALSE(ComboMouseHookInstalled());
    delete Form;
}

TEST(WwDBComboBox, ShowMatchTextCompletesAndAListOnlyComboRefusesStrangers)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboBoxOn(Form, {"Apple", "Apricot", "Banana"});
    // ShowMatchText completes the typed prefix with the first entry it starts, in the entry's own
    // case: a gives Apple, ap still Apple, apr Apricot. The caret stays after the three typed
    // letters and the other four are selected.
    Combo->SetShowMatchText(true);
    Combo->SetFocus();
    Pump();
    Type("apr");
    EXPECT_EQ(Combo->Text(), "Apricot");
    EXPECT_EQ(Combo->SelStart(), 3);
    EXPECT_EQ(Combo->SelLength(), 4) << "the completed tail is selected";

    auto* List = ComboBoxOn(Form, {"Apple", "Banana"}, 60);
    // In a list-only combo a matching key selects its entry. A key that starts no entry is
    // dropped, and the text stays.
    List->SetStyle(csDropDownList);
    List->SetShowMatchText(true);
    List->SetFocus();
    Pump();
    Type("b");
    EXPECT_EQ(List->Text(), "Banana");
    Type("x");
    EXPECT_EQ(List->Text(), "Banana") << "a key matching nothing is refused";
    delete Form;
}

TEST(WwDBComboBox, AListOnlyComboJumpsToTheNextItemWithTheTypedLetter)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    // Without ShowMatchText, each b jumps to the next entry beginning with b after the current
    // one: Bear at 0, Bee at 2, then round to Bear. Apple is skipped.
    auto* Combo = ComboBoxOn(Form, {"Bear", "Apple", "Bee", "Cat"});
    Combo->SetStyle(csDropDownList);
    Combo->SetFocus();
    Pump();
    Type("b");
    EXPECT_EQ(Combo->Text(), "Bear");
    Type("b");
    EXPECT_EQ(Combo->Text(), "Bee");
    Type("b");
    EXPECT_EQ(Combo->Text(), "Bear") << "round the list";
    delete Form;
}

TEST(WwDBComboBox, AnOwnerDrawnListSearchesWhatWasTypedQuicklyOnVirtualTime)
{
    TTestApplication App;
    // The virtual clock decides the pauses. Gaps of 500 ms keep building bee, which matches Beetle
    // (index 1) but not Bear. After 1600 ms, more than the 1500 that still counts as quick, c
    // starts over at Cat, and co finds Cow.
    TVirtualTime Clock;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboBoxOn(Form, {"Bear", "Beetle", "Cat", "Cow"});
    Combo->SetStyle(csOwnerDrawFixed);
    Combo->SetFocus();
    Combo->DropDown();
    Pump();
    Type("b");
    Spend(Clock, 500);
    Type("e");
    Spend(Clock, 500);
    Type("e");
    EXPECT_EQ(Combo->PopupList()->ItemIndex(), 1) << "\"bee\" typed quickly";
    Spend(Clock, 1600);
    Type("c");
    EXPECT_EQ(Combo->PopupList()->ItemIndex(), 2) << "after a pause a new search";
    Type("o");
    EXPECT_EQ(Combo->PopupList()->ItemIndex(), 3);
    Press(VK_RETURN);
    EXPECT_EQ(Combo->Text(), "Cow");
    delete Form;
}

TEST(WwDBComboBox, AutoDropDownOpensOnALetterButNotOnBackspace)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboBoxOn(Form, {"Apple", "Banana"});
    // With AutoDropDown a letter opens the list, but Backspace does not, even though it changes
    // the text x.
    Combo->SetAutoDropDown(true);
    Combo->SetText("x");
    Combo->SetFocus();
    Pump();
    Press(VK_BACK);
    EXPECT_FALSE(Combo->IsDroppedDown());
    Type("b");
    EXPECT_TRUE(Combo->IsDroppedDown());
    delete Form;
}

TEST(WwDBComboBox, HistoryEntriesAreTrimmedMovedToTheEndAndMayBeRefused)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboBoxOn(Form, {});
    TStringList* History = Combo->HistoryList()->History();
    AssignLines(History, {"a", "b"});
    std::vector<std::string> Asked;
    // The handler records each value it is asked about and refuses only veto.
    Combo->OnAddHistoryItem = [&](TwwDBCustomComboBox*, const std::string& Value, bool& Accept) {
        Asked.push_back(Value);
        Accept = Value != "veto";
    };
    // Values are trimmed first, so a with blanks becomes a, which is already there and is moved to
    // the end without asking. Blanks alone become nothing and are not asked about, veto is asked
    // and refused, and new is asked and appended, leaving b, a, new.
    Combo->AddHistoryItem("a \t", true);
    Combo->AddHistoryItem("veto", true);
    Combo->AddHistoryItem("  ", true);
    Combo->AddHistoryItem("new", true);
    std::vector<std::string> Lines;
    for (int I = 0; I < History->Count(); ++I)
        Lines.push_back(History->Strings(I));
    EXPECT_EQ(Lines, (std::vector<std::string>{"b", "a", "new"}));
    EXPECT_EQ(Asked, (std::vector<std::string>{"veto", "new"})) << "only new entries are asked";
    delete Form;
}

TEST(WwDBComboBox, HistoryEntriesLeaveTheHistoryAndTheListAndAClearedHistoryIsSaved)
{
    TestSupport::TTempFolder Temp;
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboBoxOn(Form, {"Item"});
    TwwHistoryList* History = Combo->HistoryList();
    History->SetEnabled(true);
    AssignLines(History->History(), {"Old", "Other"});
    // Without MRU, the list is the items followed by the history.
    Combo->FillDropDownList();
    EXPECT_EQ(Combo->ListEntries(), (std::vector<std::string>{"Item", "Old", "Other"}));
    // Removal ignores case: old takes Old out of both the history and the list.
    Combo->RemoveHistoryItem("old", true);
    EXPECT_EQ(History->History()->Count(), 1);
    EXPECT_EQ(Combo->ListEntries(), (std::vector<std::string>{"Item", "Other"}));
    // With false, the entry goes only to the list, at its end.
    Combo->AddHistoryItem("Fresh", false);
    EXPECT_EQ(History->History()->Count(), 1) << "added to the list only";
    EXPECT_EQ(Combo->ListEntries().back(), "Fresh");
    History->SetSection("S");
    History->SetFileName(Temp.Path() + "h.ini");
    // The file already holds a section, so clearing must rewrite it; the empty history leaves the
    // file empty.
    TestSupport::WriteAll(Temp.Path() + "h.ini", "[S]\r\n0=Other\r\n");
    Combo->ClearHistory();
    EXPECT_EQ(History->History()->Count(), 0);
    EXPECT_EQ(TestSupport::ReadAll(Temp.Path() + "h.ini"), "") << "an empty section is no section";
    delete Form;
}

TEST(WwDBComboBox, LeavingAModifiedComboSavesItsHistory)
{
    TestSupport::TTempFolder Temp;
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    // A second combo is there to take the focus away.
    auto* Combo = ComboBoxOn(Form, {"Item"});
    auto* Other = ComboBoxOn(Form, {}, 60);
    TwwHistoryList* History = Combo->HistoryList();
    History->SetEnabled(true);
    History->SetSection("Names");
    History->SetFileName(Temp.Path() + "names.ini");
    Combo->SetFocus();
    Pump();
    // Typing marks the combo modified. Moving the focus to the other combo writes the history file
    // with Smith as entry 0 of the section.
    Type("Smith");
    Other->SetFocus();
    Pump();
    EXPECT_EQ(TestSupport::ReadAll(Temp.Path() + "names.ini"), "[Names]\r\n0=Smith\r\n");
    delete Form;
}

TEST(WwDBComboBox, AListOnlyComboRefusesPastes)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboBoxOn(Form, {"Apple"});
    Combo->SetStyle(csDropDownList);
    Combo->SetText("Apple");
    Clipboard()->SetAsText("pasted");
    // A paste into a list-only combo is refused, and the text keeps its item.
    Combo->Perform(WM_PASTE, 0, 0);
    EXPECT_EQ(Combo->Text(), "Apple");
    delete Form;
}

TEST(WwDBComboBox, TheComboBoxInItsLooksMatchesItsGoldenPicture)
{
    TTestApplication App;
    TDeterministicFonts Fonts;
    using TSetUp = std::function<void(TwwDBComboBox*)>;
    // There is one cell per look, laid across in this order, each showing the mapped display text
    // Green.
    const std::vector<TSetUp> Looks = {
        [](TwwDBComboBox*) {},                                  // unfocused
        [](TwwDBComboBox* C) { C->SetFocus(); },                // focused
        [](TwwDBComboBox* C) { C->Frame()->SetEnabled(true); }, // framed
        [](TwwDBComboBox* C) {                                  // transparent frame
            C->Frame()->SetEnabled(true);
            C->Frame()->SetTransparent(true);
        },
        [](TwwDBComboBox* C) { C->SetEnabled(false); }, // disabled
        [](TwwDBComboBox* C) {                          // owner-drawn list style
            C->SetStyle(csDropDownList);
            C->SetFocus();
        },
    };
    TGoldenSheet Sheet(TGoldenSheet::Across);
    for (const TSetUp& SetUp : Looks) {
        TForm* Form = ShownForm(&App, 200, 60);
        auto* Combo = ComboBoxOn(Form, Colours);
        Combo->SetMapList(true);
        Combo->ShowValue("G");
        Pump();
        SetUp(Combo);
        Pump();
        const TRect R = Combo->BoundsRect();
        // Two pixels round the combo's bounds bring its border and frame inside the cell.
        Sheet.AddCell(Form->Handle(), Rect(R.Left - 2, R.Top - 2, R.Right + 2, R.Bottom + 2));
        delete Form;
    }
    Sheet.ExpectMatches("dataaware/wwdbcombobox_looks.png");
}

TEST(WwDBComboBox, TheOpenListShowsTwoColumnsAndALineUnderTheNewestEntries)
{
    TTestApplication App;
    TDeterministicFonts Fonts;
    TForm* Form = ShownForm(&App, 200, 200);
    auto* Combo = ComboBoxOn(Form, Colours);
    Combo->SetMapList(true);
    Combo->SetTwoColumnDisplay(true);
    // The popup is 80 * 3 / 2 = 120 wide.
    Combo->SetColumn1Width(80);
    Combo->HistoryList()->SetEnabled(true);
    Combo->HistoryList()->SetMRUEnabled(true);
    AssignLines(Combo->HistoryList()->History(), {"Blue", "Red"});
    Combo->SetFocus();
    Combo->DropDown();
    Pump();
    TwwPopupListbox* List = Combo->PopupList();
    // The popup window carries both the tool-window and the popup style.
    EXPECT_EQ(GetWindowLong(List->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW,
              static_cast<LONG_PTR>(WS_EX_TOOLWINDOW));
    EXPECT_NE(GetWindowLong(List->Handle(), GWL_STYLE) & WS_POPUP, 0);
    EXPECT_EQ(List->Width(), 120) << "Column1Width * 3 / 2";
    // The list's window lines up with the combo's left and starts on the combo window's last pixel
    // row.
    TRect ListRect, ComboRect;
    GetWindowRect(List->Handle(), ListRect);
    GetWindowRect(Combo->Handle(), ComboRect);
    EXPECT_EQ(ListRect.Left, ComboRect.Left);
    EXPECT_EQ(ListRect.Top, ComboRect.Bottom - 1) << "under the combo, one pixel up";
    TGoldenSheet Sheet(TGoldenSheet::Across);
    Sheet.AddCell(List->Handle(), Rect(0, 0, List->Width(), List->Height()));
    Sheet.ExpectMatches("dataaware/wwdbcombobox_list.png");
    // Escape closes the list, and with it the mouse hook, before the form goes.
    Press(VK_ESCAPE);
    delete Form;
}

// Each entry of the open list keeps its text whole and clear of the entry's top row (the first
// one clear of the list's border), and the line under the newest entries lies between the
// entries' texts, not over them: in one column and in two.
TEST(WwDBComboBox, TheOpenListsTextsStayWholeBesideTheLineUnderTheNewestEntries)
{
    TTestApplication App;
    TDeterministicFonts Fonts;
    // The list is tested once unmapped in one column and once mapped in two.
    for (const bool TwoColumns : {false, true}) {
        TForm* Form = ShownForm(&App, 200, 200);
        auto* Combo = ComboBoxOn(Form, Colours);
        Combo->SetMapList(TwoColumns);
        Combo->SetTwoColumnDisplay(TwoColumns);
        Combo->HistoryList()->SetEnabled(true);
        Combo->HistoryList()->SetMRUEnabled(true);
        AssignLines(Combo->HistoryList()->History(), {"Blue", "Red"});
        Combo->SetFocus();
        Combo->DropDown();
        Pump();
        TwwPopupListbox* List = Combo->PopupList();
        // Entries 0 and 1 are the newest, so the line runs between entries 1 and 2.
        ASSERT_EQ(Combo->MRUCount(), 2);
        TRect Window;
        GetWindowRect(List->Handle(), Window);
        const TPoint Client = List->ClientOrigin();
        // The back buffer covers the whole window, so client pixels are offset by Left and Top.
        const int Left = Client.X - Window.Left;
        const int Top = Client.Y - Window.Top;
        const TRasterDevice& Raster = WindowBackBuffer(List->Handle())->Raster();
        // Colours are masked to their 24 RGB bits so the high byte takes no part in the
        // comparisons.
        const TColor Paper = ColorToRGB(List->Color()) & 0xFFFFFF;
        const TColor Line = ColorToRGB(clBtnShadow) & 0xFFFFFF;
        const int Height = List->ItemHeight();
        // Any pixel that is neither background nor line counts as text. Each entry's rows holding
        // text are counted, and its top row must hold none.
        std::vector<int> TextRows;
        for (int Item = 0; Item < List->Items()->Count(); ++Item) {
            const int Y0 = Top + Item * Height;
            int Rows = 0;
            bool TopRowClear = true;
            for (int Y = Y0; Y < Y0 + Height; ++Y) {
                bool Text = false;
                for (int X = Left; X < Left + List->ClientWidth(); ++X) {
                    const TColor Pixel = Raster.Pixel(X, Y) & 0xFFFFFF;
                    Text = Text || (Pixel != Paper && Pixel != Line);
                }
                Rows += Text ? 1 : 0;
                TopRowClear = TopRowClear && !(Text && Y == Y0);
            }
            EXPECT_TRUE(TopRowClear) << TwoColumns << " entry " << Item;
            TextRows.push_back(Rows);
        }
        // Every entry must show as many text rows as the first, so the line cuts no text short.
        for (int Item = 1; Item < static_cast<int>(TextRows.size()); ++Item)
            EXPECT_EQ(TextRows[Item], TextRows[0]) << TwoColumns << " entry " << Item;
        // The line: the last row of the second entry and the first of the third, whole.
        for (const int Y : {Top + 2 * Height - 1, Top + 2 * Height})
            for (int X = Left; X < Left + List->ClientWidth(); ++X)
                ASSERT_EQ(Raster.Pixel(X, Y) & 0xFFFFFF, Line)
                    << TwoColumns << " " << X << "," << Y;
        Press(VK_ESCAPE);
        delete Form;
    }
}

TEST(WwDBComboBox, HomeAndEndStayWithTheEditWhileTheListIsOpen)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    auto* Combo = ComboBoxOn(Form, {"Apple", "Banana"});
    Combo->SetText("Banana");
    Combo->SetFocus();
    Pump();
    Press(VK_F4);
    ASSERT_TRUE(Combo->IsDroppedDown());
    // Home and End move the edit's caret, to 0 and 6 for Banana, while the list stays open and its
    // selection is unchanged.
    const int Selected = Combo->PopupList()->ItemIndex();
    Press(VK_HOME);
    EXPECT_EQ(Combo->SelStart(), 0);
    Press(VK_END);
    EXPECT_EQ(Combo->SelStart(), 6);
    EXPECT_TRUE(Combo->IsDroppedDown());
    EXPECT_EQ(Combo->PopupList()->ItemIndex(), Selected);
    Press(VK_ESCAPE);
    delete Form;
}

TEST(WwDBComboBox, TheClearKeyEmptiesAMatchingListOnlyWhenAllowed)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    for (bool Allow : {false, true}) {
        // Two combos sit one above the other, one per setting. With all selected, Delete empties
        // the matching list only when allowed, dropping the index to -1; otherwise the text keeps
        // Banana and index 1.
        auto* Combo = ComboBoxOn(Form, {"Apple", "Banana"}, Allow ? 60 : 20);
        Combo->SetStyle(csDropDownList);
        Combo->SetShowMatchText(true);
        Combo->SetAllowClearKey(Allow);
        Combo->SetItemIndex(1);
        Combo->SetFocus();
        Pump();
        Combo->SelectAll();
        Press(VK_DELETE);
        EXPECT_EQ(Combo->Text(), Allow ? "" : "Banana") << Allow;
        EXPECT_EQ(Combo->ItemIndex(), Allow ? -1 : 1) << Allow;
    }
    delete Form;
}

TEST(WwDBComboBox, AClickInTheOpenListTakesItsEntryAndClosesIt)
{
    TTestApplication App;
    TDeterministicFonts Fonts;
    TForm* Form = ShownForm(&App, 300, 250);
    auto* Combo = ComboBoxOn(Form, {"One", "Two", "Three"});
    Combo->SetFocus();
    Combo->DropDown();
    Pump();
    TwwPopupListbox* List = Combo->PopupList();
    // The mouse targets the middle of the second entry, 5 pixels in from its left.
    const TRect Second = List->ItemRect(1);
    const int X = Second.Left + 5, Y = (Second.Top + Second.Bottom) / 2;
    InjectMouseMove(List->Handle(), X, Y);
    // The press alone keeps the list open; the release takes Two and closes it.
    InjectMouseButton(List->Handle(), 0, true, X, Y);
    Pump();
    EXPECT_TRUE(Combo->IsDroppedDown()) << "a press in the list keeps it open";
    InjectMouseButton(List->Handle(), 0, false, X, Y);
    Pump();
    EXPECT_FALSE(Combo->IsDroppedDown());
    EXPECT_EQ(Combo->Text(), "Two");
    delete Form;
}

TEST(WwDBComboBox, ACharacterTypedAsSeveralBytesIsTypedAheadAsOne)
{
    TTestApplication App;
    TForm* Form = ShownForm(&App);
    // Two entries begin with the same two-byte character, while Eau begins with a plain E.
    auto* Combo = ComboBoxOn(Form, {"\xC3\x89"
                                    "cole",
                                    "\xC3\x89t\xC3\xA9", "Eau"});
    Combo->SetShowMatchText(true);
    Combo->SetFocus();
    Pump();
    // A single key press whose text is two bytes completes to the first entry starting with it,
    // and the caret stands after both bytes, at 2.
    InjectKeyPress('E', "\xC3\x89");
    Pump();
    EXPECT_EQ(Combo->Text(), "\xC3\x89"
                             "cole");
    EXPECT_EQ(Combo->SelStart(), 2);
    // t then narrows to the second entry, with the caret at byte 3.
    Type("t");
    EXPECT_EQ(Combo->Text(), "\xC3\x89t\xC3\xA9");
    EXPECT_EQ(Combo->SelStart(), 3);

    // This combo's only entry does not start with the character, so the two bytes reach the edit
    // unchanged.
    auto* Plain = ComboBoxOn(Form, {"x"}, 60);
    Plain->SetFocus();
    Pump();
    InjectKeyPress('E', "\xC3\xA9");
    Pump();
    EXPECT_EQ(Plain->Text(), "\xC3\xA9") << "left to the edit whole";
    delete Form;
}

// The colours table (Id 1, Code G) open, and a shown form for combo boxes bound to its code.
class WwDBComboBoxBound : public wwTest::DataSetTest {
protected:
    // Creates the table in the fixture's file with one row whose code is G. The table is opened
    // and joined to Source, and a form is shown for the combos.
    WwDBComboBoxBound()
    {
        TDBFile File;
        File.Open(FileName);
        File.Execute("CREATE TABLE colours (Id INTEGER PRIMARY KEY, Code VARCHAR(2))");
        File.Execute("INSERT INTO colours VALUES (1, 'G')");
        Table = NewTable("colours");
        Table->Open();
        Source.SetDataSet(Table.get());
        Form = ShownForm(&App);
    }
    // Deleting the form frees the combos still on it.
    ~WwDBComboBoxBound() override { delete Form; }

    // Puts a combo on the form bound to the Code field, mapped or not.
    TwwDBComboBox* BoundCombo(const std::vector<std::string>& Lines, bool MapList)
    {
        auto* Combo = ComboBoxOn(Form, Lines);
        Combo->SetMapList(MapList);
        Combo->SetDataSource(&Source);
        Combo->SetDataField("Code");
        return Combo;
    }

    // One turn of the mapped combo's typed texts, the map shown in one column or two.
    void StoresAnEntryOrAValue(bool TwoColumns);

    TTestApplication App;
    std::unique_ptr<TwwTable> Table;
    TDataSource Source{nullptr};
    TForm* Form = nullptr;
};

TEST_F(WwDBComboBoxBound, AMappedFieldShowsItsDisplayTextAndAChoiceStoresItsValue)
{
    // The field holds G, which the map shows as Green both before and after the combo takes the
    // focus.
    auto* Combo = BoundCombo({"Red\tR", "Green\tG", "Purple\tP"}, true);
    Combo->SetStyle(csDropDownList);
    Pump();
    EXPECT_EQ(Combo->Text(), "Green");
    Combo->SetFocus();
    Pump();
    EXPECT_EQ(Combo->Text(), "Green") << "entering shows the record through the mapping too";
    // From Green, Up selects Red, and Enter puts its value R into the record, which Post writes.
    Press(VK_F4);
    Press(VK_UP);
    Press(VK_RETURN);
    EXPECT_EQ(Combo->Text(), "Red");
    Table->Post();
    EXPECT_EQ(Table->FieldByName("Code")->AsString(), "R");

    // A stored value that no line holds empties the text.
    Table->Edit();
    Table->FieldByName("Code")->SetAsString("X");
    Table->Post();
    Pump();
    EXPECT_EQ(Combo->Text(), "") << "a stored value no line holds";
}

// A map keeps its field's value, shown in one column or two: a typed text is an entry of the list
// or a value of it, else it is refused with words naming it and the field keeps what it held.
TEST_F(WwDBComboBoxBound, AMappedComboStoresAnEntryOrAValueAndRefusesAnythingElse)
{
    for (const bool TwoColumns : {false, true})
        StoresAnEntryOrAValue(TwoColumns);
}

void WwDBComboBoxBound::StoresAnEntryOrAValue(bool TwoColumns)
{
    // Each turn gets a fresh combo on the same row. It is deleted at the end so the next turn's
    // combo is alone.
    auto* Combo = BoundCombo({"Red\tR", "Green\tG", "Beatrice\tBT"}, true);
    Combo->SetTwoColumnDisplay(TwoColumns);
    Combo->SetFocus();
    Pump();
    struct TCase {
        std::string Typed;
        const char* Stored; // nullptr: refused
    };
    // A typed text is accepted if it matches a display text or a value, ignoring case: beatrice
    // and bt both store BT, and r stores R. Partial text such as Gre and strangers are refused,
    // and empty text stores empty.
    const std::vector<TCase> Cases = {
        {"Utopia", nullptr}, {"Nobody", nullptr}, {"beatrice", "BT"}, {"BT", "BT"},
        {"bt", "BT"},        {"r", "R"},          {"Gre", nullptr},   {"", ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE("\"" + Case.Typed + (TwoColumns ? "\" in two columns" : "\""));
        // Keeps the field's value before the edit, to check that a refusal leaves it unchanged.
        const std::string Before = Table->FieldByName("Code")->AsString();
        Combo->SelectAll();
        if (Case.Typed.empty())
            Press(VK_DELETE);
        else
            Type(Case.Typed);
        // Type-ahead may have completed the text, so the exact typed text is set again and marked
        // modified, which makes the post write it.
        Combo->SetText(Case.Typed); // whatever type-ahead made of it
        Combo->SetModified(true);
        // MessageOfThrown returns the exception's message, or no exception when the post succeeds.
        // Cancel then discards a refused edit so the next case starts from the row as stored.
        const std::string Words = MessageOfThrown<Exception>([&] { Table->Post(); });
        Table->Cancel();
        if (Case.Stored == nullptr) {
            EXPECT_EQ(Words, "'" + Case.Typed + "' is not in the list");
            EXPECT_EQ(Table->FieldByName("Code")->AsString(), Before);
        } else {
            EXPECT_EQ(Words, "no exception");
            EXPECT_EQ(Table->FieldByName("Code")->AsString(), Case.Stored);
        }
    }
    delete Combo;
}

// The arrows step from the field's item: the first Down goes to the next one, and after a
// Cancel Up goes from the item the field holds again.
TEST_F(WwDBComboBoxBound, TheItemIndexFollowsTheField)
{
    // These items are unmapped, and the row's G is item 1.
    auto* Combo = BoundCombo({"R", "G", "B"}, false);
    Combo->SetFocus();
    Pump();
    EXPECT_EQ(Combo->Text(), "G");
    EXPECT_EQ(Combo->ItemIndex(), 1);
    // Down from item 1 gives B.
    Press(VK_DOWN);
    EXPECT_EQ(Combo->Text(), "B");
    // Cancel puts the field's G back, and with it item 1, so Up goes to R, which Post stores.
    Table->Cancel();
    Pump();
    EXPECT_EQ(Combo->Text(), "G");
    Press(VK_UP);
    EXPECT_EQ(Combo->Text(), "R");
    Table->Post();
    EXPECT_EQ(Table->FieldByName("Code")->AsString(), "R");
}

} // namespace WwDBComboBoxTest
