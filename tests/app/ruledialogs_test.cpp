// Tests of the rule dialogs through the spam settings window's row mapping: every kind of row
// goes into its dialog, through OK and back unchanged; the refusals keep the dialog open on the
// field to fill; the mailbox list of the header dialog and the country button.
#include "app/general.h"
#include "app/header.h"
#include "app/internt.h"
#include "app/optalway.h"
#include "app/optfrom.h"
#include "app/optsmain.h"
#include "app/optsubj.h"
#include "app/rmmain.h"
#include "controls/grid/advgrid.h"
#include "desktop/ttablist.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/imagelist.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/radiobutton.h"
#include "tests/app/modaldriver.h"
#include "tests/platform/forms/formstest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Sets an environment variable for its lifetime and then restores the earlier value, or removes
// the variable if it had none. Copying is deleted because each copy would restore it again.
class TEnvironmentValue {
public:
    TEnvironmentValue(const char* Name, const std::string& Value) : FName(Name)
    {
        // A null result from getenv means the variable was unset; FHad then stays false, and the
        // destructor unsets it.
        if (const char* Old = std::getenv(Name)) {
            FHad = true;
            FOld = Old;
        }
        setenv(Name, Value.c_str(), 1);
    }
    ~TEnvironmentValue()
    {
        if (FHad)
            setenv(FName, FOld.c_str(), 1);
        else
            unsetenv(FName);
    }
    TEnvironmentValue(const TEnvironmentValue&) = delete;
    TEnvironmentValue& operator=(const TEnvironmentValue&) = delete;

private:
    // Only the pointer is kept, so Name must outlive the object; both uses pass string literals.
    const char* FName;
    bool FHad = false;
    std::string FOld;
};

using TRow = std::vector<std::string>;

// Builds the main, general and spam settings windows in a temporary home. Scripted boxes record
// message boxes, and Script plays steps inside modal dialogs.
class RuleDialogs : public ::testing::Test {
protected:
    TestSupport::TTempFolder Temp;
    // Declared before App, so both variables are set before App is built and restored only after
    // it is destroyed, since members are destroyed in reverse order.
    TEnvironmentValue Home{"TARNWICK_HOME", Temp.Path()};
    TEnvironmentValue Registry{"TARNWICK_REGISTRY", Temp.Path() + "registry"};
    TTestApplication App;
    TScriptedDialogs Boxes;
    TModalScript Script;
    TfrmMain* Main = nullptr;
    TfrmGeneral* General = nullptr;
    TfrmOptionsMain* Options = nullptr;

    void SetUp() override
    {
        // Fifteen blank 16x16 pictures give the grids picture indexes 0 to 14; the white-list
        // cases use up to 14.
        Main = new TfrmMain(&App);
        TBitmap Picture;
        Picture.SetSize(16, 16);
        for (int I = 0; I < 15; ++I)
            Main->ImageList1->Add(&Picture, nullptr);
        General = new TfrmGeneral(&App);
        Options = new TfrmOptionsMain(&App);
        // The empty state of a fresh grid: the heading row and one empty rule row.
        for (TAdvStringGrid* Grid :
             {Options->gridSubject, Options->gridHeader, Options->gridFrom, Options->gridExcept}) {
            // The white-list grid has a seventh column, column 6, holding the picture number.
            Grid->SetColCount(Grid == Options->gridExcept ? 7 : 6);
            Grid->SetRowCount(2);
            Grid->SetGridImages(Main->ImageList1);
            Grid->SetEnableGraphics(true);
        }
    }

    void Mailbox(int Slot, const std::string& Name, const std::string& Server)
    {
        General->edName[Slot]->SetText(Name);
        General->edServe[Slot]->SetText(Server);
    }

    // SetCells takes the column first and then the row.
    static void SetRow(TAdvStringGrid* Grid, int Row, const TRow& Cells)
    {
        for (std::size_t C = 0; C < Cells.size(); ++C)
            Grid->SetCells(static_cast<int>(C), Row, Cells[C]);
    }
    static TRow GetRow(TAdvStringGrid* Grid, int Row, int Columns)
    {
        TRow Cells;
        for (int C = 0; C < Columns; ++C)
            Cells.push_back(Grid->Cells(C, Row));
        return Cells;
    }

    // Shows Dialog modally and presses OK at once.
    template <class TDialog>
    TModalResult ShowAndConfirm(TDialog* Dialog)
    {
        // Queued before ShowModal, because ShowModal does not return until a script step closes
        // the dialog.
        Script.Then([Dialog] { Dialog->btOK->Click(); });
        return Dialog->ShowModal();
    }

    // Puts Cells in row 1 of Grid, edits the row in its dialog, confirms it at once and writes
    // the dialog back into the row.
    template <class TDialog>
    TModalResult RoundTrip(TAdvStringGrid* Grid, const TRow& Cells,
                           void (TfrmOptionsMain::*ToDialog)(TDialog*, int),
                           void (TfrmOptionsMain::*AfterShowModal)(TDialog*, int))
    {
        // Row 1 is the first rule row under the headings.
        SetRow(Grid, 1, Cells);
        auto* Dialog = new TDialog(Options);
        (Options->*ToDialog)(Dialog, 1);
        const TModalResult Result = ShowAndConfirm(Dialog);
        (Options->*AfterShowModal)(Dialog, 1);
        delete Dialog;
        return Result;
    }
};

// The brackets make empty cells visible: {"", "Is blank"} gives "[][Is blank]".
std::string Describe(const TRow& Row)
{
    std::string Text;
    for (const std::string& Cell : Row)
        Text += "[" + Cell + "]";
    return Text;
}

TEST_F(RuleDialogs, EveryKindOfRowComesBackUnchangedFromItsDialog)
{
    // Only slots 1 and 3 are named, so the To rules for MailBox #1 and #3 have mailbox items to
    // map onto.
    Mailbox(1, "ann", "pop.one.example");
    Mailbox(3, "bob", "pop.three.example");
    enum TKind { Subject, Header, Sender, White };
    struct TCase {
        TKind Kind;
        TRow Cells;
    };
    // Column 0 of the first three grids holds only an image; the white list's picture number is
    // column 6.
    const std::vector<TCase> Cases = {
        {Subject, {"", "Contains", "free money", "No", "Yes", "5"}},
        {Subject, {"", "Contains (whole word)", "sex", "Yes", "No", "0"}},
        {Subject, {"", "Equals", "Hello", "Yes", "Yes", "12"}},
        {Subject, {"", "Starts with", "ADV:", "No", "No", "0"}},
        {Subject, {"", "Ends with", "!!!", "No", "Yes", "1"}},
        {Subject, {"", "Is blank", "", "", "Yes", "0"}},
        {Subject, {"", "Is UPPERCASE", "", "", "No", "3"}},
        {Subject, {"", "Contains >= 3 spaces", "", "", "Yes", "0"}},
        {Header, {"", "Contains", "X-Mailer: Floodgate", "Yes", "Yes", "2"}},
        {Header, {"", "Contains (whole word)", "X-BulkEmail", "No", "No", "0"}},
        {Header, {"", "Equals", "X-1", "No", "Yes", "0"}},
        {Header, {"", "Starts with", "X-Distribution", "Yes", "No", "0"}},
        {Header, {"", "Ends with", ".CN", "No", "Yes", "7"}},
        {Header, {"", "Sender", "does not match Reply-to", "No", "Yes", "0"}},
        {Header, {"", "To does not contain", "me - MailBox #3", "No", "Yes", "4"}},
        {Header, {"", "To does not contain", "ann@one.example - MailBox #1", "No", "No", "0"}},
        {Header, {"", "Sender", "equals To field", "No", "No", "1"}},
        {Sender, {"", "E-mail address", "Equals", "spam@example.com", "Yes", "3"}},
        {Sender, {"", "Domain name", "Contains", "casino", "No", "0"}},
        {Sender, {"", "Real name", "Contains (whole word)", "friend", "Yes", "0"}},
        {Sender, {"", "Real name", "Starts with", "Win", "Yes", "0"}},
        {Sender, {"", "Domain name", "Ends with", ".ru", "No", "9"}},
        {Sender, {"", "E-mail address", "Is blank", "", "Yes", "0"}},
        {Sender, {"", "Real name", "Is UPPERCASE", "", "No", "0"}},
        {Sender, {"", "E-mail address", "All numeric", "", "Yes", "0"}},
        {Sender, {"", "Domain name", "50% numeric", "", "Yes", "0"}},
        {Sender, {"", "E-mail address", "First char numeric", "", "No", "0"}},
        {White, {"E-mail address", "Equals", "friend@example.com", "No", "4", "", "7"}},
        {White, {"Domain name", "Equals", "example.org", "No", "0", "", "14"}},
        {White, {"Subject:", "Contains", "[club]", "Yes", "2", "", "3"}},
        {White, {"CC:", "Starts with", "team", "No", "0", "", "9"}},
        {White, {"Reply-To:", "Equals", "list@example.net", "No", "0", "", "5"}},
        {White, {"To:", "Contains (whole word)", "me", "Yes", "0", "", "10"}},
        {White, {"Any Header", "Ends with", "lists.example", "No", "1", "", "12"}},
    };
    for (const TCase& Case : Cases) {
        // Each failure is labelled with the row being tried.
        SCOPED_TRACE(Describe(Case.Cells));
        TModalResult Result = mrNone;
        TAdvStringGrid* Grid = nullptr;
        switch (Case.Kind) {
        case Subject:
            Grid = Options->gridSubject;
            Result =
                RoundTrip<TfrmOptionsSubject>(Grid, Case.Cells, &TfrmOptionsMain::subjectToDialog,
                                              &TfrmOptionsMain::subjectAfterShowmodal);
            break;
        case Header:
            Grid = Options->gridHeader;
            Result = RoundTrip<TfrmHeaders>(Grid, Case.Cells, &TfrmOptionsMain::headerToDialog,
                                            &TfrmOptionsMain::headerAfterShowmodal);
            break;
        case Sender:
            Grid = Options->gridFrom;
            Result = RoundTrip<TfrmOptionsFROM>(Grid, Case.Cells, &TfrmOptionsMain::FromToDialog,
                                                &TfrmOptionsMain::FromAfterShowModal);
            break;
        case White: {
            Grid = Options->gridExcept;
            Result = RoundTrip<TfrmAlwaysAccept>(Grid, Case.Cells, &TfrmOptionsMain::exceptToDialog,
                                                 &TfrmOptionsMain::exceptAfterShowmodal);
            // In the white list, the picture number in column 6 also draws a picture in column 5.
            const TCellGraphic* Picture = Grid->GetCellGraphic(5, 1);
            ASSERT_NE(Picture, nullptr);
            EXPECT_EQ(Picture->CellIndex, std::stoi(Case.Cells[6]));
            break;
        }
        }
        EXPECT_EQ(Result, mrOk);
        // Only as many columns as the case gives are compared.
        EXPECT_EQ(Describe(GetRow(Grid, 1, static_cast<int>(Case.Cells.size()))),
                  Describe(Case.Cells));
        // No round trip raises a message box.
        EXPECT_TRUE(Boxes.Calls().empty());
    }
}

TEST_F(RuleDialogs, EditingShowsTheRowsValuesInTheDialog)
{
    Mailbox(1, "ann", "pop.one.example");
    Mailbox(3, "bob", "pop.three.example");
    // "Yes" in column 4 comes back as the checked rbCheck.
    SetRow(Options->gridFrom, 1, {"", "Real name", "Starts with", "Win", "Yes", "0"});
    auto* From = new TfrmOptionsFROM(Options);
    Options->FromToDialog(From, 1);
    EXPECT_EQ(From->cbDomain->Text(), "Real name");
    EXPECT_EQ(From->cbWhat->Text(), "Starts with");
    EXPECT_EQ(From->edit1->Text(), "Win");
    EXPECT_TRUE(From->rbCheck->Checked());
    delete From;

    // "me" for mailbox slot 3: the address alone, and the slot-3 item chosen.
    SetRow(Options->gridHeader, 1,
           {"", "To does not contain", "me - MailBox #3", "No", "Yes", "0"});
    auto* Headers = new TfrmHeaders(Options);
    // Only the named slots are listed, as "<slot>) <name> - server <host>", and the first item is
    // chosen before a row is loaded.
    ASSERT_EQ(Headers->cbMailBox->Items()->Count(), 2);
    EXPECT_EQ(Headers->cbMailBox->Items()->Strings(0), "1) ann - server pop.one.example");
    EXPECT_EQ(Headers->cbMailBox->ItemIndex(), 0);
    // Splits "me - MailBox #3" into the address "me" and the item for slot 3.
    Options->headerToDialog(Headers, 1);
    EXPECT_TRUE(Headers->rbTo->Checked());
    EXPECT_EQ(Headers->edTo->Text(), "me");
    EXPECT_EQ(Headers->cbMailBox->Text(), "3) bob - server pop.three.example");
    EXPECT_TRUE(Headers->edTo->Visible());
    // A To rule shows only the address field, hiding the operator and header text.
    EXPECT_FALSE(Headers->cbWhat->Visible());
    EXPECT_FALSE(Headers->cbHeader->Visible());
    EXPECT_EQ(Headers->cbHeader->Text(), "");
    delete Headers;
}

TEST_F(RuleDialogs, AToRuleWithoutMailboxesEndsInTheBareMark)
{
    auto* Dialog = new TfrmHeaders(Options);
    // No mailbox is named in this test, so the list is empty.
    EXPECT_EQ(Dialog->cbMailBox->Items()->Count(), 0);
    Script.Then([Dialog] {
        Dialog->rbTo->SetChecked(true);
        Dialog->edTo->SetText("me");
        Dialog->btOK->Click();
    });
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    Options->headerAfterShowmodal(Dialog, 1);
    delete Dialog;
    EXPECT_EQ(Options->gridHeader->Cells(1, 1), "To does not contain");
    // With no mailbox item chosen, the cell ends in "MailBox #" with no number.
    EXPECT_EQ(Options->gridHeader->Cells(2, 1), "me - MailBox #");
    EXPECT_EQ(Options->gridHeader->Cells(3, 1), "No");
}

// A rule dialog with one field left blank: Blank prepares the field and gives it back, Message
// is the refusal expected for it.
struct TBlankCase {
    // Shown in traces.
    const char* Name;
    // Creates the dialog, owned by the spam settings window.
    std::function<TForm*(TfrmOptionsMain*)> Make;
    // Runs inside the modal loop and returns the field that should get the focus back.
    std::function<TWinControl*(TForm*)> Blank;
    const char* Message;
};

// The case for a TDialog, made by its owner the spam settings window.
template <class TDialog>
TBlankCase BlankIn(const char* Name, std::function<TWinControl*(TDialog*)> Blank,
                   const char* Message)
{
    // Make creates a TDialog, so the static_cast in Blank is sound for the dialog made by the same
    // case.
    return {Name, [](TfrmOptionsMain* Owner) -> TForm* { return new TDialog(Owner); },
            [Blank](TForm* Dialog) { return Blank(static_cast<TDialog*>(Dialog)); }, Message};
}

TEST_F(RuleDialogs, ABlankFieldIsRefusedAndTheDialogStaysOnIt)
{
    const std::vector<TBlankCase> Cases = {
        BlankIn<TfrmOptionsSubject>(
            "subject text of blanks",
            [](TfrmOptionsSubject* D) -> TWinControl* {
                // Text of spaces alone counts as blank.
                D->edit1->SetText("   ");
                return D->edit1;
            },
            "The subject text cannot be blank"),
        BlankIn<TfrmHeaders>(
            "header text",
            [](TfrmHeaders* D) -> TWinControl* {
                D->cbHeader->SetText("");
                return D->cbHeader;
            },
            "The header text cannot be blank"),
        BlankIn<TfrmHeaders>(
            "To address",
            [](TfrmHeaders* D) -> TWinControl* {
                // Choosing To with edTo untouched leaves the address empty.
                D->rbTo->SetChecked(true);
                return D->edTo;
            },
            "The TO field cannot be blank"),
        BlankIn<TfrmOptionsFROM>(
            "sender text",
            [](TfrmOptionsFROM* D) -> TWinControl* {
                // A bare CRLF also counts as blank.
                D->edit1->SetText("\r\n");
                return D->edit1;
            },
            "The Sender field cannot be left blank."),
        BlankIn<TfrmAlwaysAccept>(
            "white-list address",
            [](TfrmAlwaysAccept* D) -> TWinControl* {
                // Switching to domain and back to e-mail leaves the e-mail field current and
                // empty.
                D->rbDomain->SetChecked(true);
                D->rbEmail->SetChecked(true);
                return D->edEmail;
            },
            "The email line cannot be blank"),
        BlankIn<TfrmAlwaysAccept>(
            "white-list domain",
            [](TfrmAlwaysAccept* D) -> TWinControl* {
                D->rbDomain->SetChecked(true);
                return D->edDomain;
            },
            "The domain line cannot be blank"),
        BlankIn<TfrmAlwaysAccept>(
            "white-list header line",
            [](TfrmAlwaysAccept* D) -> TWinControl* {
                D->rbSubject->SetChecked(true);
                D->edSubject->SetText(" ");
                return D->edSubject;
            },
            "The subject line cannot be blank"),
    };
    for (const TBlankCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TForm* Dialog = Case.Make(Options);
        // Every dialog here has a button named btOK, found by component name.
        auto* OK = static_cast<TButton*>(Dialog->FindComponent("btOK"));
        ASSERT_NE(OK, nullptr);
        TWinControl* Field = nullptr;
        // A fresh recorder for each case, with OK queued for the one error box expected.
        TScriptedDialogs CaseBoxes;
        CaseBoxes.Answer(mrOk);
        // The first step blanks the field and presses OK. The refusal keeps the dialog open, so
        // the second step runs inside the same ShowModal.
        Script.Then([&] {
            Field = Case.Blank(Dialog);
            OK->Click();
        });
        // Captures by reference are valid because ShowModal below does not return until both steps
        // have run. Filling the field then lets the second OK close the dialog.
        Script.Then([&] {
            EXPECT_TRUE(Dialog->Visible());
            EXPECT_EQ(Dialog->ModalResult(), mrNone);
            EXPECT_EQ(Dialog->ActiveControl(), Field);
            ASSERT_EQ(CaseBoxes.Calls().size(), 1u);
            EXPECT_EQ(CaseBoxes.Calls()[0].Text, Case.Message);
            EXPECT_EQ(CaseBoxes.Calls()[0].DlgType, mtError);
            Field->SetText("x@example.com");
            OK->Click();
        });
        EXPECT_EQ(Dialog->ShowModal(), mrOk);
        EXPECT_TRUE(Script.Done());
        // Still one box: the filled field was accepted without another refusal.
        EXPECT_EQ(CaseBoxes.Calls().size(), 1u);
        delete Dialog;
    }
}

TEST_F(RuleDialogs, ARefusedRuleWritesNothingAndCancelLeavesTheRow)
{
    SetRow(Options->gridSubject, 1, {"", "Contains", "free", "No", "Yes", "8"});
    auto* Dialog = new TfrmOptionsSubject(Options);
    Options->subjectToDialog(Dialog, 1);
    Script.Then([Dialog] {
        Dialog->edit1->SetText("changed");
        // Cancel is chosen and subjectAfterShowmodal is not called, so the edited text never
        // reaches the grid.
        Dialog->btCancel->Click();
    });
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
    delete Dialog;
    EXPECT_EQ(Options->gridSubject->Cells(2, 1), "free");
}

TEST_F(RuleDialogs, TheSubjectDialogHidesTheMatchTextForOperatorsWithoutOne)
{
    auto* Dialog = new TfrmOptionsSubject(Options);
    Script.Then([Dialog] {
        EXPECT_TRUE(Dialog->edit1->Visible());
        // The click handler is called directly so that the dialog updates which fields are shown
        // for the chosen operator.
        Dialog->cbWhat->SetItemIndex(6); // "Is all UPPERCASE"
        Dialog->cbWhatClick(Dialog->cbWhat);
        EXPECT_FALSE(Dialog->edit1->Visible());
        EXPECT_FALSE(Dialog->cbCase->Visible());
        Dialog->btOK->Click(); // no text needed
    });
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    Options->subjectAfterShowmodal(Dialog, 1);
    delete Dialog;
    // This is the row that a fresh dialog with the uppercase operator writes: no text and no case
    // column.
    EXPECT_EQ(GetRow(Options->gridSubject, 1, 6), (TRow{"", "Is UPPERCASE", "", "", "No", "0"}));
}

TEST_F(RuleDialogs, TheChosenPictureIsKeptInTheWhiteListRow)
{
    auto* Dialog = new TfrmAlwaysAccept(Options);
    Script.Then([Dialog] {
        // Grid column C stands for picture 3 + C, so column 4 gives picture 7.
        EXPECT_EQ(Dialog->grid->Col(), 0); // picture 3 before a choice
        EXPECT_EQ(Dialog->ActiveControl(), Dialog->edEmail);
        Dialog->edEmail->SetText("friend@example.com");
        Dialog->grid->SetCol(4); // the fifth picture
        Dialog->btOK->Click();
    });
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    EXPECT_EQ(Dialog->PictureIndex, 7);
    // The chooser shows pictures 3 to 14, which are the last twelve of the fifteen added in SetUp.
    for (int I = 0; I < 12; ++I)
        EXPECT_EQ(Dialog->grid->GetCellGraphic(I, 0)->CellIndex, 3 + I);
    Options->exceptAfterShowmodal(Dialog, 1);
    delete Dialog;
    // The number is stored in column 6 and drawn in column 5.
    EXPECT_EQ(Options->gridExcept->Cells(6, 1), "7");
    EXPECT_EQ(Options->gridExcept->GetCellGraphic(5, 1)->CellIndex, 7);
}

TEST_F(RuleDialogs, AWhiteListRowWithoutAPictureNumberEditsWithTheFirstPicture)
{
    // An empty or non-numeric picture cell falls back to picture 3, the first one in the chooser,
    // and is written back as "3".
    for (const char* Index : {"", "seven"}) {
        SCOPED_TRACE(Index);
        SetRow(Options->gridExcept, 1,
               {"E-mail address", "Equals", "a@example.com", "No", "0", "", Index});
        auto* Dialog = new TfrmAlwaysAccept(Options);
        Options->exceptToDialog(Dialog, 1);
        EXPECT_EQ(Dialog->PictureIndex, 3);
        EXPECT_EQ(ShowAndConfirm(Dialog), mrOk);
        Options->exceptAfterShowmodal(Dialog, 1);
        delete Dialog;
        EXPECT_EQ(Options->gridExcept->Cells(6, 1), "3");
    }
}

// Picks Row in the chooser that Owner opened and presses OK.
void ChooseCountry(TComponent* Owner, const std::string& Row)
{
    // The chooser is found by name among the components of the dialog that opened it.
    auto* Chooser = static_cast<TfrmInternet*>(Owner->FindComponent("frmInternet"));
    ASSERT_NE(Chooser, nullptr);
    ASSERT_TRUE(Chooser->Visible());
    // Items are "<code>\t<country>" and must match exactly.
    const int Index = Chooser->Box->Items()->IndexOf(Row);
    ASSERT_GE(Index, 0);
    Chooser->Box->SetItemIndex(Index);
    Chooser->btOK->Click();
}

TEST_F(RuleDialogs, TheCountryButtonMakesAnEndsWithRuleOnTheSuffix)
{
    auto* Headers = new TfrmHeaders(Options);
    Script.Then([Headers] {
        // Reply-To matching and case are turned on first, to show that choosing a country replaces
        // both: a header rule, "Ends with" on the suffix, case off.
        Headers->rbReplyTomatch->SetChecked(true);
        Headers->cbCase->SetChecked(true);
        Headers->btCountry->Click();
    });
    Script.Then([Headers] { ChooseCountry(Headers, "CN\tChina"); });
    Script.Then([Headers] {
        EXPECT_TRUE(Headers->rbHeader->Checked());
        EXPECT_TRUE(Headers->cbHeader->Visible());
        EXPECT_EQ(Headers->cbWhat->Text(), "Ends with");
        EXPECT_EQ(Headers->cbHeader->Text(), ".CN");
        EXPECT_FALSE(Headers->cbCase->Checked());
        EXPECT_EQ(Headers->lblCountry->Caption(), "China");
        Headers->btOK->Click();
    });
    EXPECT_EQ(Headers->ShowModal(), mrOk);
    Options->headerAfterShowmodal(Headers, 1);
    delete Headers;
    EXPECT_EQ(Options->gridHeader->Cells(1, 1), "Ends with");
    EXPECT_EQ(Options->gridHeader->Cells(2, 1), ".CN");

    auto* From = new TfrmOptionsFROM(Options);
    Script.Then([From] { From->btCountry->Click(); });
    // The code keeps the letter case it has in the list, so the text becomes ".Sb".
    Script.Then([From] { ChooseCountry(From, "Sb\tSolomon Islands"); });
    Script.Then([From] {
        EXPECT_EQ(From->cbDomain->Text(), "Domain name");
        EXPECT_EQ(From->cbWhat->Text(), "Ends with");
        EXPECT_TRUE(From->edit1->Visible());
        EXPECT_EQ(From->edit1->Text(), ".Sb");
        EXPECT_EQ(From->lblCountry->Caption(), "Solomon Islands");
        From->btOK->Click();
    });
    EXPECT_EQ(From->ShowModal(), mrOk);
    Options->FromAfterShowModal(From, 1);
    delete From;
    // Only the first four columns are compared.
    EXPECT_EQ(GetRow(Options->gridFrom, 1, 4), (TRow{"", "Domain name", "Ends with", ".Sb"}));
}

TEST_F(RuleDialogs, CancellingTheCountryChooserLeavesTheDialog)
{
    auto* From = new TfrmOptionsFROM(Options);
    Script.Then([From] {
        From->edit1->SetText("casino");
        From->btCountry->Click();
    });
    Script.Then([From] {
        // Cancelling the chooser leaves the sender dialog's kind, text and country label as they
        // were.
        static_cast<TfrmInternet*>(From->FindComponent("frmInternet"))->btCancel->Click();
    });
    Script.Then([From] {
        EXPECT_EQ(From->cbDomain->Text(), "E-mail address");
        EXPECT_EQ(From->edit1->Text(), "casino");
        EXPECT_EQ(From->lblCountry->Caption(), "");
        From->btCancel->Click();
    });
    EXPECT_EQ(From->ShowModal(), mrCancel);
    delete From;
}

} // namespace
