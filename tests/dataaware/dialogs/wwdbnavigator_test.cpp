// The navigator over a table: its default buttons, enabling in each state, hints, clicks, the
// delete question, bookmarks, the buttons sized to it, the errors it raises, and dialog buttons.
#include "dataaware/dialogs/wwnavhints.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/dialogservice.h"
#include "tests/dataaware/dialogs/wwnavtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace WwDBNavigatorTest {

using WwNavTest::TStandInDialog;

class WwDBNavigator : public WwNavTest::NavigatorTest {};

// The fixture's navigator gets its default buttons; the loop also checks that every button is
// owned by the form, flat, and at the index of its style in the default order.
TEST_F(WwDBNavigator, ANavigatorWithoutButtonsShowsTheFourteenInOrderSizedToThem)
{
    ASSERT_EQ(Nav->Buttons()->Count(), 14);
    for (int I = 0; I < 14; ++I) {
        TwwNavButton* Button = Nav->Buttons()->Items(I);
        EXPECT_EQ(Button->Style(), wwnav::DefaultButtons[I]) << I;
        EXPECT_EQ(Button->BoundsRect(), Bounds(25 * I, 0, 25, 25)) << I;
        EXPECT_EQ(Button->Owner(), Form);
        EXPECT_EQ(Button->GetIndex(), I);
        EXPECT_TRUE(Button->Flat());
    }
    // The navigator sits at 10,10 and is fitted to its buttons: 14 * 25 = 350 wide and 25 high.
    EXPECT_EQ(Nav->BoundsRect(), Bounds(10, 10, 350, 25));
    EXPECT_EQ(Nav->TotalButtonWidth(), 350);
    // The shared glyphs: style s at 2s, the button reading -1 for them.
    TwwNavButton* Next = ButtonOf(nbsNext);
    EXPECT_EQ(Next->ImageIndex(), -1);
    EXPECT_EQ(Next->NumGlyphs(), 2);
    // With two glyphs per style in the shared images, style s starts at image 2s.
    EXPECT_EQ(Next->Layout().Image, 2 * nbsNext);
}

TEST_F(WwDBNavigator, TheButtonsFollowTheStateOfTheDataSet)
{
    // Builds the enabled buttons' style names in button order, joined by single spaces, so each
    // state below reads as one string.
    auto Enabled = [this] {
        std::string Result;
        for (int I = 0; I < Nav->Buttons()->Count(); ++I)
            if (Nav->Buttons()->Items(I)->Enabled())
                Result += (Result.empty() ? "" : " ") +
                          wwnav::StyleName(Nav->Buttons()->Items(I)->Style());
        return Result;
    };
    // On the first record in browse state, First, PriorPage and Prior are off, as are Post and
    // Cancel; RestoreBookmark is off because no bookmark has been saved.
    EXPECT_EQ(Enabled(), "Next NextPage Last Insert Delete Edit Refresh SaveBookmark");
    Table->Next();
    EXPECT_EQ(Enabled(), "First PriorPage Prior Next NextPage Last Insert Delete Edit Refresh "
                         "SaveBookmark");
    Table->Last();
    // At the last record, Next, NextPage and Last turn off.
    EXPECT_EQ(Enabled(), "First PriorPage Prior Insert Delete Edit Refresh SaveBookmark");
    Table->Edit();
    // In edit, Edit turns off and Post and Cancel turn on; the end-of-table buttons stay off.
    EXPECT_EQ(Enabled(), "First PriorPage Prior Insert Delete Post Cancel Refresh SaveBookmark");
    Table->Cancel(); // the end is no longer known
    // Disabling the navigator turns every button off, whatever the table's state.
    Nav->SetEnabled(false);
    EXPECT_EQ(Enabled(), "");
    Nav->SetEnabled(true);
    // After the Cancel above, Next, NextPage and Last come back on although the record has not
    // moved.
    EXPECT_EQ(Enabled(), "First PriorPage Prior Next NextPage Last Insert Delete Edit Refresh "
                         "SaveBookmark");
    Table->Close();
    // A closed table enables nothing.
    EXPECT_EQ(Enabled(), "");
    Nav->SetDataSource(nullptr);
    Table->Open();
    // With the data source removed, reopening the table enables nothing, because the navigator is
    // no longer bound to it.
    EXPECT_EQ(Enabled(), "");
}

TEST_F(WwDBNavigator, ClicksMoveEditAndRefreshTheDataSet)
{
    // Ids run 1 to 9 in order: Next from 1 gives 2, and Last below reaches 9.
    ButtonOf(nbsNext)->Click();
    EXPECT_EQ(CurrentId(), 2);
    // A MoveBy of -3 pages by 3: NextPage from 2 reaches 5, and PriorPage goes back to 2.
    Nav->SetMoveBy(-3); // the sign does not matter
    ButtonOf(nbsNextPage)->Click();
    EXPECT_EQ(CurrentId(), 5);
    ButtonOf(nbsPriorPage)->Click();
    EXPECT_EQ(CurrentId(), 2);
    ButtonOf(nbsLast)->Click();
    EXPECT_EQ(CurrentId(), 9);
    ButtonOf(nbsPrior)->Click();
    EXPECT_EQ(CurrentId(), 8);
    ButtonOf(nbsFirst)->Click();
    EXPECT_EQ(CurrentId(), 1);
    ButtonOf(nbsEdit)->Click();
    EXPECT_EQ(Table->State(), dsEdit);
    Table->FieldByName("Qty")->SetAsInteger(42);
    ButtonOf(nbsPost)->Click();
    EXPECT_EQ(Table->State(), dsBrowse);
    // After Refresh the field still reads 42, so Post wrote the value through.
    ButtonOf(nbsRefresh)->Click();
    EXPECT_EQ(Table->FieldByName("Qty")->AsInteger(), 42);
    ButtonOf(nbsInsert)->Click();
    EXPECT_EQ(Table->State(), dsInsert);
    ButtonOf(nbsCancel)->Click();
    EXPECT_EQ(Table->State(), dsBrowse);
}

// With the fixture's options, Delete first asks for confirmation with OK and Cancel; Cancel keeps
// all 9 records, and OK removes one, leaving 8.
TEST_F(WwDBNavigator, DeleteAsksFirstAndCancelKeepsTheRecord)
{
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrCancel);
    ButtonOf(nbsDelete)->Click();
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "Delete record?");
    EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtConfirmation);
    EXPECT_EQ(Dialogs.Calls()[0].Buttons, (TMsgDlgButtons{mbOK, mbCancel}));
    EXPECT_EQ(Table->RecordCount(), 9);
    Dialogs.Answer(mrOk);
    ButtonOf(nbsDelete)->Click();
    EXPECT_EQ(Table->RecordCount(), 8);
    // Without the option nothing is asked.
    Nav->SetOptions({});
    ButtonOf(nbsDelete)->Click();
    EXPECT_EQ(Dialogs.Calls().size(), 2u);
    EXPECT_EQ(Table->RecordCount(), 7);
}

// The page hints carry the MoveBy count: 10 at first, then 5 after SetMoveBy(5).
TEST_F(WwDBNavigator, HintsComeFromTheInternationalTextsAndFollowMoveBy)
{
    EXPECT_EQ(ButtonOf(nbsFirst)->Hint(), "Move to first record");
    EXPECT_EQ(ButtonOf(nbsPriorPage)->Hint(), "Move backward 10 records");
    EXPECT_EQ(ButtonOf(nbsNextPage)->Hint(), "Move forward 10 records");
    Nav->SetMoveBy(5);
    EXPECT_EQ(ButtonOf(nbsPriorPage)->Hint(), "Move backward 5 records");
    EXPECT_EQ(ButtonOf(nbsNextPage)->Hint(), "Move forward 5 records");
    // A hint set by hand stays, also when the style changes, unless the texts are forced.
    TwwNavButton* Custom = Nav->Buttons()->Add(nbsCustom);
    EXPECT_EQ(Custom->Hint(), "");
    Custom->SetHint("Go on");
    Custom->SetStyle(nbsNext);
    EXPECT_EQ(Custom->Hint(), "Go on");
    // A button whose hint was never set by hand takes the new style's text, so the first button
    // now reads the Last hint.
    ButtonOf(nbsFirst)->SetStyle(nbsLast);
    EXPECT_EQ(Nav->Buttons()->Items(0)->Hint(), "Move to last record");
    // Setting noUseInternationalText replaces the hand-set "Go on" with Next's text;
    // noConfirmDelete is kept in the same set.
    Nav->SetOptions({noConfirmDelete, noUseInternationalText});
    EXPECT_EQ(Custom->Hint(), "Move to next record");
    // The texts are found by name: a changed one is what the buttons take.
    CreateDefaultIntl()->Navigator()->Hints()->SetSearchDialogHint("Look it up");
    EXPECT_EQ(wwnav::IntlHint(nbsSearchDialog, 10), "Look it up");
    // Sets the search dialog hint back to "Search the dataset", so later tests that read the
    // shared texts see it unchanged.
    CreateDefaultIntl()->Navigator()->Hints()->SetSearchDialogHint("Search the dataset");
}

// Traced: MoveBy(2) from id 1 lands on 3 and is saved; Last and then Restore return to 3; Next (4)
// is saved over it; First and then Restore return to 4.
TEST_F(WwDBNavigator, RestoreIsEnabledOnlyOnceABookmarkIsSavedAndUntilTheTableCloses)
{
    EXPECT_FALSE(IsEnabled(nbsRestoreBookmark));
    Table->MoveBy(2);
    ButtonOf(nbsSaveBookmark)->Click();
    EXPECT_TRUE(IsEnabled(nbsRestoreBookmark));
    Table->Last();
    ButtonOf(nbsRestoreBookmark)->Click();
    EXPECT_EQ(CurrentId(), 3);
    // Saving again replaces the one bookmark of the table.
    Table->Next();
    ButtonOf(nbsSaveBookmark)->Click();
    EXPECT_EQ(Nav->Bookmarks().Count(), 1);
    Table->First();
    ButtonOf(nbsRestoreBookmark)->Click();
    EXPECT_EQ(CurrentId(), 4);
    Table->Close();
    // Closing the table drops its bookmark, and after reopening RestoreBookmark stays off.
    EXPECT_EQ(Nav->Bookmarks().Count(), 0);
    Table->Open();
    EXPECT_FALSE(IsEnabled(nbsRestoreBookmark));
}

// A bookmark saved on the other table stays while the source switches back, and goes when that
// table is freed.
TEST_F(WwDBNavigator, ATableFreedTakesItsBookmarksWithIt)
{
    auto Other = NewTable();
    Other->Open();
    Source->SetDataSet(Other.get());
    ButtonOf(nbsSaveBookmark)->Click();
    EXPECT_EQ(Nav->Bookmarks().Count(), 1);
    Source->SetDataSet(Table.get());
    Other.reset();
    EXPECT_EQ(Nav->Bookmarks().Count(), 0);
}

// With asSizeNavButtons, five buttons share 103 pixels: 103 / 5 is 20 remainder 3, so the first
// three get 21 and the last two 20, giving edges at 0, 21, 42, 63, 83 and 103.
TEST_F(WwDBNavigator, ButtonsSizedToTheNavigatorShareItsWidth)
{
    Nav->Buttons()->Clear();
    EXPECT_EQ(Nav->Buttons()->Count(), 0);
    for (TwwNavButtonStyle Style : {nbsFirst, nbsPrior, nbsNext, nbsLast, nbsRefresh})
        Nav->Buttons()->Add(Style);
    Nav->SetAutosizeStyle(asSizeNavButtons);
    Nav->SetBounds(0, 0, 103, 25);
    std::vector<TRect> Bounds;
    for (int I = 0; I < 5; ++I)
        Bounds.push_back(Nav->Buttons()->Items(I)->BoundsRect());
    EXPECT_EQ(Bounds,
              (std::vector<TRect>{Rect(0, 0, 21, 25), Rect(21, 0, 42, 25), Rect(42, 0, 63, 25),
                                  Rect(63, 0, 83, 25), Rect(83, 0, 103, 25)}));
    // A line break starts a second row sharing the height.
    Nav->Buttons()->Items(3)->SetLineBreak(true);
    Nav->SetBounds(0, 0, 103, 51);
    // In the 51-pixel height, the second row starts at y 26, and its two buttons split the 103
    // width as 52 and 51.
    EXPECT_EQ(Nav->Buttons()->Items(3)->BoundsRect(), Rect(0, 26, 52, 51));
    EXPECT_EQ(Nav->Buttons()->Items(4)->BoundsRect(), Rect(52, 26, 103, 51));
}

TEST_F(WwDBNavigator, AVerticalNavigatorStacksItsButtonsAndFitsThem)
{
    Nav->Buttons()->Clear();
    Nav->SetLayout(nlVertical);
    Nav->SetBevelOuter(bvRaised);
    // The raised outer bevel gives a border width of 1, which offsets every button and adds 2 to
    // each dimension.
    EXPECT_EQ(Nav->BorderWidth(), 1);
    // The tiny bounds are set first, so the size checked below comes from fitting the buttons, not
    // from these bounds.
    Nav->SetBounds(0, 0, 1, 1);
    for (TwwNavButtonStyle Style : {nbsFirst, nbsPrior, nbsNext})
        Nav->Buttons()->Add(Style);
    EXPECT_EQ(Nav->Buttons()->Items(0)->BoundsRect(), Bounds(1, 1, 25, 25));
    // The buttons stack at y 1, 26 and 51, so the fitted navigator is 25 + 2 = 27 wide and 3 * 25
    // + 2 = 77 high.
    EXPECT_EQ(Nav->Buttons()->Items(2)->BoundsRect(), Bounds(1, 51, 25, 25));
    EXPECT_EQ(Nav->BoundsRect(), Bounds(0, 0, 27, 77));
}

TEST_F(WwDBNavigator, VisibleButtonsShowAndHideByStyle)
{
    Nav->SetVisibleButtons({nbsFirst, nbsNext, nbsLast});
    EXPECT_EQ(Nav->Buttons()->VisibleCount(), 3);
    EXPECT_EQ(Nav->Buttons()->VisibleItems(1)->Style(), nbsNext);
    // Hidden buttons take no room, so the second visible button sits at x 25, and the width is 3 *
    // 25 = 75.
    EXPECT_EQ(Nav->Buttons()->VisibleItems(1)->BoundsRect(), Bounds(25, 0, 25, 25));
    EXPECT_EQ(Nav->Width(), 75);
    // 0x3FFF has the fourteen low bits set.
    EXPECT_EQ(Nav->GetVisibleButtons().Bits(), 0x3FFFu); // every data style is there
    // A style without a button gets one, placed at its number.
    Nav->Buttons()->Clear();
    Nav->Buttons()->Add(nbsFirst);
    Nav->Buttons()->ShowButton(nbsLast);
    // With only First left in the list, the added Last button ends up at index 1.
    EXPECT_EQ(Nav->Buttons()->Items(1)->Style(), nbsLast);
}

TEST_F(WwDBNavigator, MisuseRaisesItsOwnMessages)
{
    // Returns the raised exception's class name and message, or "nothing raised", so each misuse
    // is checked as one string.
    auto Message = [](const auto& Call) {
        try {
            Call();
        } catch (const Exception& E) {
            return std::string(E.ClassName()) + ": " + E.Message();
        }
        return std::string("nothing raised");
    };
    // Index 14 is one past the last of the fourteen buttons.
    EXPECT_EQ(Message([&] { Nav->Buttons()->Items(14); }),
              "EInvalidOperation: Index of Buttons[] out of range");
    EXPECT_EQ(Message([&] { Nav->Buttons()->VisibleItems(-1); }),
              "EInvalidOperation: Index of VisibleButtons[] out of range");
    auto* Panel = new TPanel(Form);
    EXPECT_EQ(Message([&] { Panel->SetParent(Nav); }),
              "EInvalidOperation: TwwDBNavigator only accepts controls derived from TwwNavButton");
    // The rejected panel leaves the button count at 14.
    EXPECT_EQ(Nav->Buttons()->Count(), 14);
    {
        TScriptedDialogs Dialogs;
        Dialogs.Answer(mrOk);
        auto* Stray = new TwwNavButton(Form);
        // A navigator button placed on a panel shows an error dialog and then raises EAbort,
        // leaving the button without a parent.
        EXPECT_THROW(Stray->SetParent(Panel), EAbort);
        ASSERT_EQ(Dialogs.Calls().size(), 1u);
        EXPECT_EQ(Dialogs.Calls()[0].Text, "Parent of TwwNavButton must be TwwDBNavigator");
        EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtError);
        EXPECT_EQ(Stray->Parent(), nullptr);
    }
    Nav->SetDataSource(nullptr);
    // With no data source, GetDataSet(true) raises, while GetDataSet(false) returns null.
    EXPECT_EQ(Message([&] { Nav->GetDataSet(true); }),
              "EInvalidOperation: Error, DataSource not assigned");
    EXPECT_EQ(Nav->GetDataSet(false), nullptr);
    auto* Empty = new TDataSource(Form);
    Nav->SetDataSource(Empty);
    EXPECT_EQ(Message([&] { Nav->GetDataSet(true); }),
              "EInvalidOperation: Field '%s' has no dataset");
    // A click needs the dataset, so it raises the same error as GetDataSet(true).
    EXPECT_EQ(Message([&] { ButtonOf(nbsNext)->Click(); }),
              "EInvalidOperation: Field '%s' has no dataset");
}

TEST_F(WwDBNavigator, ADialogButtonRunsItsDialogAndIsEnabledWhenTheDialogHasData)
{
    auto* Dialog = new TStandInDialog(Form);
    Dialog->DataSet = Table.get();
    TwwNavButton* Button = Nav->Buttons()->Add(nbsLocateDialog, Dialog);
    EXPECT_EQ(Button->Dialog(), Dialog);
    EXPECT_EQ(Button->Hint(), "Locate a specific record");
    // The button is enabled because its dialog has a dataset, and one click runs the dialog once.
    EXPECT_TRUE(Button->Enabled());
    Button->Click();
    EXPECT_EQ(Dialog->Runs, 1);
    // A dialog without a dataset leaves its button disabled.
    Dialog->DataSet = nullptr;
    // The states are recomputed by hand after the dialog's DataSet is cleared.
    Nav->Buttons()->UpdateStates(ucOther);
    EXPECT_FALSE(Button->Enabled());
    // The dialog freed is forgotten.
    delete Dialog;
    // Deleting the dialog clears the button's reference to it.
    EXPECT_EQ(Button->Dialog(), nullptr);
}

// A dialog button with no Dialog set makes the library's dialog of its kind, found by class name
// (registered with the navigator, none of them made before): the filter dialog owned by the
// table, the others by the navigator, all over its data.
TEST_F(WwDBNavigator, ADialogButtonWithoutADialogMakesTheLibrarysOwn)
{
    // Each case pairs a dialog style with the class name expected for the dialog made and with
    // whether the table owns it.
    const struct {
        TwwNavButtonStyle Style;
        const char* ClassName;
        bool OwnedByTable;
    } Cases[] = {
        {nbsFilterDialog, "TwwFilterDialog", true},
        {nbsRecordViewDialog, "TwwRecordViewDialog", false},
        {nbsLocateDialog, "TwwLocateDialog", false},
        {nbsSearchDialog, "TwwSearchDialog", false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.ClassName);
        TwwNavButton* Button = Nav->Buttons()->Add(Case.Style, nullptr);
        // DialogFor makes the dialog over the given table on the first call, which is why the
        // owner and primary dataset are checked here.
        TwwCustomDialog* Dialog = Button->DialogFor(Table.get());
        ASSERT_NE(Dialog, nullptr);
        EXPECT_EQ(Dialog->ClassName(), Case.ClassName);
        EXPECT_EQ(Dialog->Owner(), Case.OwnedByTable ? static_cast<TComponent*>(Table.get())
                                                     : static_cast<TComponent*>(Nav));
        EXPECT_EQ(Dialog->GetPrimaryDataSet(), Table.get());
        // Asked again, the same dialog.
        EXPECT_EQ(Button->DialogFor(Table.get()), Dialog);
    }
}

// The handler disables Next even on a record where it would otherwise be enabled; OnRowChanged
// fires once when the table moves.
TEST_F(WwDBNavigator, AnUpdateHandlerComesFirstAndMayDecide)
{
    TwwNavButton* Next = ButtonOf(nbsNext);
    int RowChanges = 0;
    Next->OnRowChanged = [&](TObject*) { ++RowChanges; };
    Next->OnUpdateState = [](TwwDBNavigator*, TwwNavButton* Button, TwwUpdateCause) {
        Button->SetEnabled(false);
    };
    Nav->Buttons()->UpdateStates(ucOther);
    EXPECT_FALSE(Next->Enabled());
    Table->Next();
    EXPECT_EQ(RowChanges, 1);
    // A handler that raises ends the update silently.
    Next->OnUpdateState = [](TwwDBNavigator*, TwwNavButton*, TwwUpdateCause) {
        throw EInvalidOperation("no");
    };
    Next->SetEnabled(false);
    Nav->Buttons()->UpdateStates(ucOther);
    // The raising handler is stopped before the normal enabling, so the hand-set disabled state
    // remains.
    EXPECT_FALSE(Next->Enabled());
    Next->OnUpdateState = nullptr;
    Nav->Buttons()->UpdateStates(ucOther);
    // With no handler, the normal update enables Next again.
    EXPECT_TRUE(Next->Enabled());
}

TEST_F(WwDBNavigator, RenamingTheNavigatorRenamesItsButtons)
{
    Nav->Buttons()->Items(0)->SetName("NavFirst");
    Nav->Buttons()->Items(1)->SetName("Other");
    // Only a button whose name begins with the old navigator name takes the new prefix: NavFirst
    // becomes BarFirst, while Other is unchanged.
    Nav->SetName("Bar");
    EXPECT_EQ(Nav->Buttons()->Items(0)->Name(), "BarFirst");
    EXPECT_EQ(Nav->Buttons()->Items(1)->Name(), "Other");
}

} // namespace WwDBNavigatorTest

namespace WwDBNavigatorTest {

// Counts its own end, for the editor object the list frees.
class TEditorStandIn : public TObject {
public:
    // Keeps a reference to the caller's counter and increments it on destruction, so the test can
    // see when the list frees its editor.
    explicit TEditorStandIn(int& Ends) : FEnds(Ends) {}
    ~TEditorStandIn() override { ++FEnds; }

private:
    int& FEnds;
};

TEST_F(WwDBNavigator, AnEditorWorksThroughThePlainInterfaces)
{
    IwwNavButtonList* List = Nav->Buttons();
    EXPECT_EQ(List->ItemCount(), 14);
    // Item 3 is the Next button in the default order.
    IwwNavButtonItem* Item = List->Item(3);
    EXPECT_EQ(Item->Button(), ButtonOf(nbsNext));
    EXPECT_EQ(Item->GetItemIndex(), 3);
    EXPECT_EQ(Item->List(), List);
    int Renames = 0;
    // The name-change event fires once, and the item it receives already reports the new name.
    Item->SetNameChangeEvent([&](IwwNavButtonItem* Renamed) {
        ++Renames;
        EXPECT_EQ(Renamed->ItemName(), "NavNext");
    });
    Item->Button()->SetName("NavNext");
    EXPECT_EQ(Renames, 1);
    Item->SetItemIndex(0);
    EXPECT_EQ(Nav->Buttons()->Items(0), ButtonOf(nbsNext));
    // Moved to index 0, Next is laid out again at x 0.
    EXPECT_EQ(Nav->Buttons()->Items(0)->BoundsRect(), Bounds(0, 0, 25, 25));
    IwwNavButtonItem* Custom = List->AddCustomButton();
    EXPECT_EQ(Custom->Button()->Style(), nbsCustom);
    EXPECT_EQ(Custom->Button()->Images(), nullptr);
    static_cast<IwwNavDialogButtons*>(Nav->Buttons())->AddDialogButtons();
    // The custom button makes the count 15; AddDialogButtons brings it to 19, with the search
    // dialog button last at index 18.
    EXPECT_EQ(List->ItemCount(), 19);
    EXPECT_EQ(Nav->Buttons()->Items(18)->Style(), nbsSearchDialog);
    int Ends = 0;
    List->SetEditor(new TEditorStandIn(Ends));
    List->Clear();
    EXPECT_EQ(List->ItemCount(), 0);
    // Clearing the list leaves the editor alive; freeing the form frees it exactly once.
    EXPECT_EQ(Ends, 0);
    delete Form;
    // Set to null so the fixture's TearDown does not delete the form a second time.
    Form = nullptr;
    EXPECT_EQ(Ends, 1);
}

TEST_F(WwDBNavigator, ButtonAtFindsTheButtonUnderAPoint)
{
    TwwNavButton* First = Nav->Buttons()->Items(0);
    // From First, x 30 falls inside the second button, which spans 25 to 50.
    EXPECT_EQ(Nav->Buttons()->ButtonAt(First, 30, 5), Nav->Buttons()->Items(1));
    EXPECT_EQ(Nav->Buttons()->ButtonAt(First, -5, -5), First);
    // x 400 lies past the 350-pixel row, so no button is found.
    EXPECT_EQ(Nav->Buttons()->ButtonAt(First, 400, 5), nullptr);
    EXPECT_EQ(Nav->Buttons()->LowestButton(), First);
    // The rightmost button is the last of the fourteen, index 13.
    EXPECT_EQ(Nav->Buttons()->RightmostButton(), Nav->Buttons()->Items(13));
}

} // namespace WwDBNavigatorTest
