// The locate dialog driven as the user drives it: First and Next with their messages, closing on
// a match or staying open, the user's choices kept for the next run, the field list, the
// layout of the form and its texts from TwwIntl, an inactive dataset refused.
#include "dataaware/dialogs/wwlocatedialog.h"

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwintltexts.h"
#include "dataaware/dialogs/wwlocatedlg.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/dialogservice.h"
#include "tests/chart/tools/pagetestinput.h"
#include "tests/dataaware/base/searchtable.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace WwLocateDialogTest {

using PageTestInput::TWhenModal;

// Each test gets its own people database in a temporary folder, an open TTable on it, a data
// source over that table and a locate dialog bound to the data source. The tests never bind the
// dialog to the table directly.
class WwLocateDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This is called before anything else, so the message and caption texts compared below are
        // the default ones.
        CreateDefaultIntl();
        // The database is rebuilt for every test, so record Ids such as 1, 3 and 4 point at the
        // same rows each time.
        SearchTest::MakePeople(Temp.Path() + "people.sqlite");
        Table = std::make_unique<TTable>(nullptr);
        Table->SetDatabaseName(Temp.Path() + "people.sqlite");
        Table->SetTableName("people");
        Table->Open();
        Source.SetDataSet(Table.get());
        Dialog = std::make_unique<TwwLocateDialog>(nullptr);
        // The dialog reaches the table only through Source. That is why GetPrimaryDataSet still
        // finds the table after it is closed, and finds nothing once the data source is removed.
        Dialog->SetDataSource(&Source);
    }
    void TearDown() override
    {
        // The dialog is destroyed first, while the data source and table it points at still exist.
        // The table is closed before the fixture's members go away.
        Dialog.reset();
        Table->Close();
    }
    // This reads the current record's Id, so the tests use it to see where a search left the
    // table.
    int Id() { return Table->FieldByName("Id")->AsInteger(); }
    // The field is chosen by the label the combo shows, not by the field name, so a field with a
    // display label must be picked by that label.
    static void Pick(TwwLocateDlg& D, const std::string& Label, const std::string& Value)
    {
        D.FieldNameComboBox->SetItemIndex(D.FieldNameComboBox->Items()->IndexOf(Label));
        D.SearchValue->SetText(Value);
    }

    // The application and fonts are declared first, so they outlive the table, data source and
    // dialog, which are destroyed in the reverse order of declaration.
    TTestApplication App;
    TDeterministicFonts Fonts;
    TestSupport::TTempFolder Temp;
    std::unique_ptr<TTable> Table;
    TDataSource Source{nullptr};
    std::unique_ptr<TwwLocateDialog> Dialog;
};

TEST_F(WwLocateDialog, FirstFindsAndClosesThenTheNextRunGoesOnFromThere)
{
    // The lambda runs once the form is modal inside Execute. The default options close the form on
    // a match, so one click on First ends the run.
    TWhenModal<TwwLocateDlg> When(App, [](TwwLocateDlg& D) {
        Pick(D, "City", "OSLO");
        D.FirstButton->Click();
    });
    // This is true because First found a match and closed the form.
    EXPECT_TRUE(Dialog->Execute());
    EXPECT_EQ(Id(), 1);
    // The dialog keeps the field and value after the form is gone, and the next run starts from
    // them.
    EXPECT_EQ(Dialog->SearchField(), "City");
    EXPECT_EQ(Dialog->FieldValue(), "OSLO");

    std::string ShownValue, ShownField;
    // The table is still on Id 1 from the first run, and the form opens with City and OSLO already
    // filled in.
    TWhenModal<TwwLocateDlg> Again(App, [&](TwwLocateDlg& D) {
        ShownValue = D.SearchValue->Text();
        ShownField = D.FieldNameComboBox->Text();
        D.NextButton->Click();
    });
    EXPECT_TRUE(Dialog->Execute());
    EXPECT_EQ(ShownValue, "OSLO") << "the last value comes back with its field";
    EXPECT_EQ(ShownField, "City");
    // Next starts after the current record, so it skips Id 1 and lands on the next Oslo row, Id 3.
    EXPECT_EQ(Id(), 3);
}

TEST_F(WwLocateDialog, NoMatchSaysSoAndTheDialogStaysOpen)
{
    // Each message box is answered with OK from this queue instead of waiting for a user. Two
    // answers are queued because two messages are expected.
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    TModalResult AfterFirst = mrNone;
    TWhenModal<TwwLocateDlg> When(App, [&](TwwLocateDlg& D) {
        Pick(D, "Name", "nobody");
        D.FirstButton->Click();
        // A miss leaves the modal result at mrNone, so the form stays open for another try.
        AfterFirst = D.ModalResult();
        Pick(D, "City", "Alta");
        D.ExactMatchBtn->SetChecked(true);
        // The exact search for Alta finds Id 4 and, with close on match, sets a result that would
        // end the run.
        D.FirstButton->Click();
        // The result is reset so the form stays open and Next can run from Alta.
        D.SetModalResult(mrNone);
        D.NextButton->Click();
    });
    // This is false even though Alta was found, because the result was set back to mrNone before
    // Next failed.
    EXPECT_FALSE(Dialog->Execute());
    EXPECT_EQ(AfterFirst, mrNone);
    ASSERT_EQ(Dialogs.Calls().size(), 2u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "No matches found");
    EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtInformation);
    // Only two messages appear: the miss on First and the miss on Next. The successful First shows
    // nothing.
    EXPECT_EQ(Dialogs.Calls()[1].Text, "No more matches found");
    EXPECT_EQ(Id(), 4) << "Alta was found, nothing after it";
    // The exact match radio button chosen in the form is kept on the dialog after the run.
    EXPECT_EQ(Dialog->MatchType(), mtExactMatch);
}

// A text that cannot be a value of the key's type finds nothing and says so, as any text that
// matches nothing does, never a conversion error.
TEST_F(WwLocateDialog, ATextTheKeysTypeCannotHoldFindsNothing)
{
    // None of these can be an integer Id: letters, a fraction, 99999999999 (past 2147483647, the
    // 32-bit limit), and exponent notation.
    for (const std::string Typed : {"abc", "1.5", "99999999999", "1e3"}) {
        SCOPED_TRACE(Typed);
        // A new script on each pass makes Calls count only this pass's messages.
        TScriptedDialogs Dialogs;
        Dialogs.Answer(mrOk);
        const int Before = Id();
        TWhenModal<TwwLocateDlg> When(App, [&](TwwLocateDlg& D) {
            Pick(D, "Id", Typed);
            D.ExactMatchBtn->SetChecked(true);
            D.FirstButton->Click();
            // A miss leaves the form open, so Cancel ends the run.
            D.SetModalResult(mrCancel);
        });
        EXPECT_FALSE(Dialog->Execute());
        ASSERT_EQ(Dialogs.Calls().size(), 1u);
        EXPECT_EQ(Dialogs.Calls()[0].Text, "No matches found");
        // The failed search does not move the table.
        EXPECT_EQ(Id(), Before);
    }
}

TEST_F(WwLocateDialog, WithoutCloseOnMatchTheCancelButtonCloses)
{
    // Empty options drop close on match. The Cancel button is then captioned Close, and a match
    // leaves the form open.
    Dialog->SetOptions({});
    std::string Cancel;
    TModalResult AfterMatch = mrOk;
    TWhenModal<TwwLocateDlg> When(App, [&](TwwLocateDlg& D) {
        Cancel = D.CancelBtn->Caption();
        Pick(D, "Name", "sa");
        D.FirstButton->Click();
        AfterMatch = D.ModalResult();
    });
    EXPECT_FALSE(Dialog->Execute());
    EXPECT_EQ(Cancel, "Close");
    EXPECT_EQ(AfterMatch, mrNone);
    // The partial search for sa from the start of Name moved the table to Id 4, even though
    // Execute answered false.
    EXPECT_EQ(Id(), 4);
}

TEST_F(WwLocateDialog, AnInactiveDataSetIsRefused)
{
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk);
    Table->Close();
    // There is no modal handler here: the closed table is refused with an error box before any
    // form is shown.
    EXPECT_FALSE(Dialog->Execute());
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "DataSource does not reference an active DataSet");
    EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtError);
    // The data set is resolved through the data source whether or not it is active.
    EXPECT_EQ(Dialog->GetPrimaryDataSet(), Table.get());
    Dialog->SetDataSource(nullptr);
    EXPECT_EQ(Dialog->GetPrimaryDataSet(), nullptr);
}

TEST_F(WwLocateDialog, TheFieldListOffersLabelsInOrderOrSorted)
{
    // Born is hidden. It is still listed in the default run, which offers every field, and it
    // drops out once only visible fields are offered.
    Table->FieldByName("Born")->SetVisible(false);
    // The tilde is shown as a space in the list, as Home town, while the lookup by label below
    // takes the label as it was set.
    Table->FieldByName("City")->SetDisplayLabel("Home~town");
    std::vector<std::string> Listed;
    const auto Read = [&](TwwLocateDlg& D) {
        Listed.clear();
        for (int I = 0; I < D.FieldNameComboBox->Items()->Count(); ++I)
            Listed.push_back(D.FieldNameComboBox->Items()->Get(I));
    };
    {
        TWhenModal<TwwLocateDlg> When(App, Read);
        Dialog->Execute();
    }
    // By default the labels are sorted alphabetically.
    EXPECT_EQ(Listed, (std::vector<std::string>{"Active", "Amount", "Born", "Home town", "Id",
                                                "Name", "Notes", "Stamp"}));
    Dialog->SetSortFields(fsSortByFieldNo);
    Dialog->SetFieldSelection(fsVisibleFields);
    {
        TWhenModal<TwwLocateDlg> When(App, Read);
        Dialog->Execute();
    }
    // Sorted by field number, the list shows the table's field order with the hidden Born left
    // out.
    EXPECT_EQ(Listed, (std::vector<std::string>{"Id", "Name", "Home town", "Amount", "Active",
                                                "Stamp", "Notes"}));
    EXPECT_EQ(LocateFieldFromLabel(Table.get(), "Home~town"), "City");
    // An unknown label gives an empty field name.
    EXPECT_EQ(LocateFieldFromLabel(Table.get(), "Nowhere"), "");
}

TEST_F(WwLocateDialog, TheFormIsLaidOutAndWordedAsItsTextsSay)
{
    // These texts belong to the shared default TwwIntl object. The test sets them back at its end,
    // and since it uses EXPECT, which does not abort, the reset always runs.
    TwwLocateDialogIntl* Texts = DefaultIntl()->LocateDialog();
    Texts->SetBtnFirst("&Erster");
    Texts->SetFieldNameHint("Feld");
    // ldoCaseSensitiveBelow moves the case box under the match type buttons. That is why the panel
    // is at 72 and the box at 75, below the partial match button at 52.
    Dialog->SetOptions({ldoCloseOnMatch, ldoCaseSensitiveBelow});
    Dialog->SetCaption("Find a customer");
    int Inits = 0;
    // The handler is called once per Execute with the form the dialog owns, before the modal
    // handler sees it.
    Dialog->OnInitDialog = [&](TwwLocateDlg* D) {
        ++Inits;
        EXPECT_EQ(D, Dialog->Form());
    };
    TWhenModal<TwwLocateDlg> When(App, [&](TwwLocateDlg& D) {
        EXPECT_EQ(D.ClientWidth(), 212);
        EXPECT_EQ(D.ClientHeight(), 238);
        EXPECT_EQ(D.Caption(), "Find a customer");
        EXPECT_EQ(D.FirstButton->Caption(), "&Erster");
        EXPECT_EQ(D.FieldNameComboBox->Hint(), "Feld");
        EXPECT_EQ(D.CancelBtn->Caption(), "Cancel");
        EXPECT_EQ(D.CancelBtn->Top(), D.NextButton->Top());
        EXPECT_EQ(D.CancelBtn->Width(), 72);
        // Cancel shares Next's row and is 72 wide. Its right edge stops one pixel inside the
        // fields group's right edge.
        EXPECT_EQ(D.CancelBtn->Left() + D.CancelBtn->Width(),
                  D.FieldsGroup->Left() + D.FieldsGroup->Width() - 1);
        EXPECT_TRUE(D.NextButton->Default());
        // The case box stands below the match types.
        EXPECT_EQ(D.ExactMatchBtn->Top(), 16);
        EXPECT_EQ(D.PartialMatchAnyBtn->Top(), 52);
        EXPECT_EQ(D.Panel1->Top(), 72);
        EXPECT_EQ(D.CaseSensitiveCheckBox->Top(), 75);
        // Partial match from the start is checked when no match type has been chosen.
        EXPECT_TRUE(D.PartialMatchStartBtn->Checked());
    });
    Dialog->Execute();
    EXPECT_EQ(Inits, 1);
    // Seen counts the runs of the modal handler, so this shows the form was shown once.
    EXPECT_EQ(When.Seen, 1);
    Texts->SetBtnFirst("Fi&rst");
    Texts->SetFieldNameHint("Select the field to search on");
}

TEST_F(WwLocateDialog, EnteringTheFieldListLendsEnterToIt)
{
    std::vector<std::string> Selected;
    Dialog->OnSelectField = [&](TwwLocateDlg*, const std::string& Label) {
        Selected.push_back(Label);
    };
    Dialog->SetOptions({ldoCloseOnMatch, ldoPreserveSearchText});
    TWhenModal<TwwLocateDlg> When(App, [&](TwwLocateDlg& D) {
        D.SearchValue->SetText("kept");
        // Entering the field combo takes Default from Next, so Enter in the combo does not press
        // Next.
        D.FieldNameComboBoxEnter(nullptr);
        EXPECT_FALSE(D.NextButton->Default());
        Pick(D, "Name", "kept");
        // The change reports the picked label through OnSelectField. With ldoPreserveSearchText,
        // the typed value survives the change.
        D.FieldNameComboBoxChange(nullptr);
        EXPECT_EQ(D.SearchValue->Text(), "kept");
        D.FieldNameComboBoxExit(nullptr);
        // Leaving the combo gives Default back to Next.
        EXPECT_TRUE(D.NextButton->Default());
    });
    Dialog->Execute();
    // Exactly one selection is reported, the label that was picked.
    EXPECT_EQ(Selected, (std::vector<std::string>{"Name"}));
}

} // namespace WwLocateDialogTest
