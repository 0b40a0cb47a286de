// tests/gui/dataaware_dialogs/demonstrationdialogs_test.cpp: the demonstration form's dialogs
// that its navigator finds by class name, used through xdotool as a person uses them: a name
// typed into the search dialog and its record taken with OK, then that customer's name changed
// in the record view and confirmed, which the sqlite3 shell reads back; each of the four
// dialog buttons opening its dialog, which Escape closes again; letters searched in the number
// field with the locate dialog, and notes with line feeds alone in the record view.
#include "tests/gui/dataaware_dialogs/demonstrationfixture.h"
#include "tests/gui/dataaware_dialogs/modalsteps.h"

#include "dataaware/dialogs/wwfilterdlg.h"
#include "dataaware/dialogs/wwincrementalsearch.h"
#include "dataaware/dialogs/wwlocatedlg.h"
#include "dataaware/dialogs/wwlookupdlg.h"
#include "dataaware/dialogs/wwrecordviewdialog.h"
#include "dataaware/dialogs/wwrecordviewform.h"
#include "dataaware/edit/wwdbedit.h"
#include "platform/dbctrls/dbmemo.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/dialogservice.h"

#include <string>

namespace {

using guitest::PumpUntil;

class DemonstrationDialogsX11 : public demotest::TDemonstrationTest {
protected:
    // The navigator's search button: Typed into the search box, the record it finds taken with
    // OK. Answers the customer taken.
    int TakeInSearchDialog(const std::string& Typed, const std::string& Match)
    {
        auto Dlg = [this] { return ShownForm<TwwLookupDlg>(); };
        int Taken = 0;
        guitest::TModalSteps Steps(
            {
                {[&] { return Shown(Dlg()); },
                 [&] {
                     TwwIncrementalSearch* Box = Dlg()->wwIncrementalSearch1;
                     // The dialog searches in the order the form's key combo chose.
                     EXPECT_EQ(Box->SearchField(), "Name");
                     ClickAt(Box, TPoint{5, Box->Height() / 2});
                     TypeHere(Typed);
                 }},
                {[&] {
                     return Dlg() != nullptr && Name() == Match &&
                            !Dlg()->wwIncrementalSearch1->SearchPending();
                 },
                 [&] {
                     Taken = Id();
                     ClickAt(Dlg()->OKBtn, Middle(Dlg()->OKBtn));
                 }},
            },
            [&] {
                if (Dlg() != nullptr)
                    Dlg()->SetModalResult(mrCancel);
            });
        ClickButton(nbsSearchDialog);
        EXPECT_TRUE(PumpUntil([&] { return Steps.Done() && Dlg() == nullptr; }))
            << "step " << Steps.Waiting() << ", at " << Name();
        return Taken;
    }

    // The record view's edit of a field.
    static TwwDBEdit* EditOf(TwwRecordViewDialog* Dialog, const std::string& Field)
    {
        for (TControl* Control : Dialog->CreatedControls())
            if (auto* Edit = dynamic_cast<TwwDBEdit*>(Control); Edit && Edit->DataField() == Field)
                return Edit;
        return nullptr;
    }

    // The navigator's record-view button: the name's text replaced by NewName, then OK.
    void RenameInRecordView(const std::string& NewName)
    {
        auto Dlg = [this] { return ShownForm<TwwRecordViewForm>(); };
        TwwDBEdit* Edit = nullptr;
        guitest::TModalSteps Steps(
            {
                {[&] { return Shown(Dlg()); },
                 [&] {
                     Edit = EditOf(Dlg()->Dialog(), "Name");
                     ASSERT_NE(Edit, nullptr);
                     ClickAt(Edit, TPoint{5, Edit->Height() / 2});
                     KeysHere({"End", "shift+Home"});
                     TypeHere(NewName);
                 }},
                {[&] { return Edit != nullptr && Edit->Text() == NewName; },
                 [&] {
                     TButton* OK = Dlg()->Dialog()->OKButton();
                     ClickAt(OK, Middle(OK));
                 }},
            },
            [&] {
                if (Dlg() == nullptr)
                    return;
                // Given up without the question a changed field would ask.
                Dlg()->Dialog()->OnCancelWarning = [](TForm*, bool& CanClose) { CanClose = true; };
                Dlg()->SetModalResult(mrCancel);
            });
        ClickButton(nbsRecordViewDialog);
        ASSERT_TRUE(PumpUntil([&] { return Steps.Done() && Dlg() == nullptr; }))
            << "step " << Steps.Waiting();
    }
};

TEST_F(DemonstrationDialogsX11, TakingARecordInTheSearchDialogAndEditingItInTheRecordView)
{
    ASSERT_NO_FATAL_FAILURE(ChooseOrder("Name"));
    // A name from the middle of the order, its first name and the last name's initial typed.
    const std::string Halfway =
        Query("SELECT Name FROM customers ORDER BY Name LIMIT 1 OFFSET 500");
    const std::string Typed = Halfway.substr(0, Halfway.find(' ') + 2);
    const std::string Match =
        Query("SELECT Name FROM customers WHERE Name LIKE '" + Typed + "%' ORDER BY Name LIMIT 1");
    ASSERT_FALSE(Match.empty());
    ASSERT_NE(Name(), Match);
    const int Taken = TakeInSearchDialog(Typed, Match);
    ASSERT_FALSE(HasFailure());
    // The form stands on the record taken: the dataset and the controls following it.
    EXPECT_EQ(Id(), Taken);
    EXPECT_EQ(Name(), Match);
    EXPECT_EQ(Form->NameEdit->Text(), Match);

    const std::string NewName = "Ida Thorne";
    ASSERT_NO_FATAL_FAILURE(RenameInRecordView(NewName));
    EXPECT_EQ(Id(), Taken);
    EXPECT_EQ(Form->Customers->State(), dsBrowse);
    EXPECT_EQ(Form->NameEdit->Text(), NewName);
    // Posted to the file.
    EXPECT_EQ(Query("SELECT Name FROM customers WHERE Id = " + std::to_string(Taken)), NewName);
}

// Each dialog button opens its dialog over the form's customers; Escape closes it, leaving the
// record where it was.
TEST_F(DemonstrationDialogsX11, EachDialogButtonOpensItsDialog)
{
    const struct {
        TwwNavButtonStyle Button;
        bool (*IsItsForm)(TForm*);
        const char* Caption;
    } Cases[] = {
        {nbsFilterDialog, [](TForm* F) { return dynamic_cast<TwwFilterDlg*>(F) != nullptr; },
         "Filter customers"},
        {nbsRecordViewDialog,
         [](TForm* F) { return dynamic_cast<TwwRecordViewForm*>(F) != nullptr; }, "Record View"},
        {nbsLocateDialog, [](TForm* F) { return dynamic_cast<TwwLocateDlg*>(F) != nullptr; },
         "Locate Field Value"},
        {nbsSearchDialog, [](TForm* F) { return dynamic_cast<TwwLookupDlg*>(F) != nullptr; },
         "Search"},
    };
    ClickButton(nbsNext);
    ASSERT_TRUE(PumpUntil([&] { return Id() == 2; }));
    for (const auto& Case : Cases) {
        SCOPED_TRACE(wwnav::StyleName(Case.Button));
        auto Dlg = [this] { return ShownForm<TForm>(); };
        guitest::TModalSteps Steps(
            {
                {[&] { return Shown(Dlg()); },
                 [&] {
                     EXPECT_TRUE(Case.IsItsForm(Dlg()));
                     EXPECT_EQ(Dlg()->Caption(), Case.Caption);
                     const auto Native = DisplayDriver().NativeId(Dlg()->Handle());
                     ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "windowfocus", "--sync",
                                                          std::to_string(Native)})
                                   .Status,
                               0);
                     KeysHere({"Escape"});
                 }},
            },
            [&] {
                if (Dlg() != nullptr)
                    Dlg()->SetModalResult(mrCancel);
            });
        ClickButton(Case.Button);
        ASSERT_TRUE(PumpUntil([&] { return Steps.Done() && Dlg() == nullptr; }));
        EXPECT_EQ(Id(), 2);
        EXPECT_EQ(Form->Customers->State(), dsBrowse);
    }
}

// Tried as a new user would: a number field searched with letters finds nothing and says so; a
// customer's notes stored with line feeds alone show their lines in the record view.
TEST_F(DemonstrationDialogsX11, ANewUserSeesWhatIsStored)
{
    // Locate: the number field, an exact match, letters for its value, First.
    TScriptedDialogs Boxes;
    Boxes.Answer(mrOk);
    auto Locate = [this] { return ShownForm<TwwLocateDlg>(); };
    guitest::TModalSteps Steps(
        {
            {[&] { return Shown(Locate()); },
             [&] {
                 TwwLocateDlg* D = Locate();
                 D->FieldNameComboBox->SetItemIndex(D->FieldNameComboBox->Items()->IndexOf("Id"));
                 ClickAt(D->ExactMatchBtn, TPoint{6, D->ExactMatchBtn->Height() / 2});
                 ClickAt(D->SearchValue, TPoint{5, D->SearchValue->Height() / 2});
                 KeysHere({"End", "shift+Home"});
                 TypeHere("abc");
             }},
            {[&] { return Locate() != nullptr && Locate()->SearchValue->Text() == "abc"; },
             [&] { ClickAt(Locate()->FirstButton, Middle(Locate()->FirstButton)); }},
            {[&] { return !Boxes.Calls().empty(); }, [&] { Locate()->SetModalResult(mrCancel); }},
        },
        [&] {
            if (Locate() != nullptr)
                Locate()->SetModalResult(mrCancel);
        });
    const int Before = Id();
    ClickButton(nbsLocateDialog);
    ASSERT_TRUE(PumpUntil([&] { return Steps.Done() && Locate() == nullptr; }))
        << "step " << Steps.Waiting();
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Calls()[0].Text, "No matches found");
    EXPECT_EQ(Id(), Before);

    // Notes with a line feed alone: two lines in the record view's memo.
    Query("UPDATE customers SET Notes = 'note 77' || char(10) || 'second line' WHERE Id = " +
          std::to_string(Id()));
    Form->Customers->Refresh();
    auto View = [this] { return ShownForm<TwwRecordViewForm>(); };
    int Shown = 0;
    std::string Second;
    guitest::TModalSteps ViewSteps(
        {
            {[&] { return this->Shown(View()); },
             [&] {
                 for (TControl* Control : View()->Dialog()->CreatedControls())
                     if (auto* Memo = dynamic_cast<TDBMemo*>(Control);
                         Memo != nullptr && Memo->DataField() == "Notes") {
                         Shown = Memo->Lines()->Count();
                         Second = Shown > 1 ? Memo->Lines()->Strings(1) : std::string();
                     }
                 View()->SetModalResult(mrCancel);
             }},
        },
        [&] {
            if (View() != nullptr)
                View()->SetModalResult(mrCancel);
        });
    ClickButton(nbsRecordViewDialog);
    ASSERT_TRUE(PumpUntil([&] { return ViewSteps.Done() && View() == nullptr; }));
    EXPECT_EQ(Shown, 2);
    EXPECT_EQ(Second, "second line");
}

} // namespace
