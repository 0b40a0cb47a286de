// The lookup combo with a dialog: its drop-down is the lookup form, started on the combo's
// value or with the text typed; OK writes the chosen value into the bound field, Cancel after
// typing restores the text; a closed table only warns, a read-only combo does nothing.
#include "dataaware/dialogs/wwdblookupcombodlg.h"

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/dialogs/wwincrementalsearch.h"
#include "dataaware/dialogs/wwlookupdlg.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/stdctrls/buttons.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"
#include "tests/chart/tools/pagetestinput.h"
#include "tests/dataaware/base/searchtable.h"
#include "tests/platform/stdctrls/edittest.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace WwDBLookupComboDlgTest {

using PageTestInput::TWhenModal;

class WwDBLookupComboDlg : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultIntl();
        const std::string DB = Temp.Path() + "people.sqlite";
        SearchTest::MakePeople(DB);
        {
            TDBFile File;
            File.Open(DB);
            TTableDesc Desc;
            Desc.Name = "orders";
            Desc.Fields = {{"Id", {ftInteger, 0, 0}, true},
                           {"PersonName", {ftString, 10, 0}, false}};
            Desc.Indexes = {
                SearchTest::Index("", {{"Id", false, false}}, TIndexOptions{ixPrimary, ixUnique})};
            File.CreateTable(Desc);
            File.Execute("INSERT INTO orders VALUES (1, 'Adams')");
        }
        Form = ShownForm(&App, 400, 200);
        People = new TwwTable(Form);
        People->SetDatabaseName(DB);
        People->SetTableName("people");
        People->SetIndexName("ByName");
        People->Open();
        Orders = new TTable(Form);
        Orders->SetDatabaseName(DB);
        Orders->SetTableName("orders");
        Orders->Open();
        Source = new TDataSource(Form);
        Source->SetDataSet(Orders);
        Combo = new TwwDBLookupComboDlg(Form);
        Combo->SetParent(Form);
        Combo->SetBounds(10, 10, 200, 24);
        Combo->SetLookupTable(People);
        Combo->SetLookupField("Name");
        Combo->SetDataSource(Source);
        Combo->SetDataField("PersonName");
        Pump();
    }
    void TearDown() override { delete Form; }

    void FocusCombo()
    {
        Combo->SetFocus();
        Pump();
        ASSERT_TRUE(Combo->Focused());
    }
    static void Enter(TwwLookupDlg& D)
    {
        Word Key = VK_RETURN;
        D.FormKeyDown(&D, Key, {});
    }
    std::string Bound() const { return Orders->FieldByName("PersonName")->AsString(); }

    TTestApplication App;
    TDeterministicFonts Fonts;
    TestSupport::TTempFolder Temp;
    TForm* Form = nullptr;
    TwwTable* People = nullptr;
    TTable* Orders = nullptr;
    TDataSource* Source = nullptr;
    TwwDBLookupComboDlg* Combo = nullptr;
};

TEST_F(WwDBLookupComboDlg, ANewComboHasItsDefaults)
{
    EXPECT_EQ(Combo->ButtonStyle(), cbsEllipsis);
    EXPECT_EQ(Combo->Caption(), "Lookup");
    EXPECT_EQ(Combo->MaxHeight(), 209);
    EXPECT_EQ(Combo->GridOptions(), wwLookupComboDlgGridOptions);
    EXPECT_TRUE(Combo->IsDialogStyle());
    EXPECT_EQ(Combo->Text(), "Adams");
}

// The form starts on the combo's value; OK writes the chosen record's value into the bound
// field and leaves the record in edit; OnCloseUp hears of it.
TEST_F(WwDBLookupComboDlg, OKWritesTheChosenValueIntoTheBoundField)
{
    FocusCombo();
    std::vector<bool> CloseUps;
    Combo->OnCloseUp = [&](TObject*, TDataSet* Lookup, TDataSet* Fill, bool Modified) {
        EXPECT_EQ(Lookup, People);
        EXPECT_EQ(Fill, Orders);
        CloseUps.push_back(Modified);
    };
    std::string StartedOn, Caption;
    TWhenModal<TwwLookupDlg> When(App, [&](TwwLookupDlg& D) {
        StartedOn = D.DataSet->FieldByName("Name")->AsString();
        Caption = D.Caption();
        D.wwIncrementalSearch1->SetText("sm");
        D.wwIncrementalSearch1->PerformSearch();
        Enter(D);
    });
    PressKey(VK_F4);
    EXPECT_EQ(When.Seen, 1);
    EXPECT_EQ(StartedOn, "Adams");
    EXPECT_EQ(Caption, "Lookup");
    EXPECT_EQ(Combo->Text(), "Smith");
    EXPECT_EQ(Bound(), "Smith");
    EXPECT_EQ(Orders->State(), dsEdit) << "nothing is posted";
    EXPECT_EQ(CloseUps, std::vector<bool>{true});
}

// Typed with AutoDropDown, the form opens with the typed text (up to the caret when the text
// was completed); Cancel in a list-only combo restores the text it had before the typing.
TEST_F(WwDBLookupComboDlg, TypingOpensTheFormWithTheTypedTextAndCancelRestores)
{
    for (const bool MatchText : {false, true}) {
        SCOPED_TRACE(MatchText);
        Combo->SetStyle(csDropDownList);
        Combo->SetAutoDropDown(true);
        Combo->SetShowMatchText(MatchText);
        FocusCombo();
        std::string Initial;
        TWhenModal<TwwLookupDlg> When(App, [&](TwwLookupDlg& D) {
            Initial = D.wwIncrementalSearch1->Text();
            D.CancelBtn->Click();
        });
        Combo->SelectAll();
        TypeText("s");
        EXPECT_EQ(When.Seen, 1);
        // A completed text reads as the record's value up to the caret.
        EXPECT_EQ(Initial, MatchText ? "S" : "s");
        EXPECT_EQ(Combo->Text(), "Adams");
        EXPECT_EQ(Bound(), "Adams");
        Form->SetFocus();
        Pump();
    }
}

// A closed lookup table only warns, after OnDropDown; a read-only combo ignores the request.
TEST_F(WwDBLookupComboDlg, AClosedTableWarnsAndAReadOnlyComboDoesNothing)
{
    int DropDowns = 0;
    Combo->OnDropDown = [&](TObject*) { ++DropDowns; };
    TWhenModal<TwwLookupDlg> When(App, [](TwwLookupDlg&) {});
    People->Close();
    {
        TScriptedDialogs Dialogs;
        Dialogs.Answer(mrOk);
        Combo->DropDown();
        ASSERT_EQ(Dialogs.Calls().size(), 1u);
        EXPECT_EQ(Dialogs.Calls()[0].Text, "No lookup table specified!");
        EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtWarning);
    }
    EXPECT_EQ(DropDowns, 1);
    People->Open();
    Combo->SetReadOnly(true);
    Combo->DropDown();
    EXPECT_EQ(DropDowns, 1);
    EXPECT_EQ(When.Seen, 0);
}

} // namespace WwDBLookupComboDlgTest
