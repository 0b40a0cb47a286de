// The filter dialog component over the generated customers table: Execute's refusals, the
// filter method for tables, the criteria emptied when the dataset closes, the accept handler,
// the index range of a start match, the stored defaults, and the form run through Execute
// (pages, field order, the "Searched" tab, OK and Cancel, the summary rows).
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwintltexts.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/dialogs/wwdummyform.h"
#include "dataaware/dialogs/wwfilterdialog.h"
#include "dataaware/dialogs/wwfilterdlg.h"
#include "dataaware/dialogs/wwfiltersummary.h"
#include "dataaware/edit/wwdbedit.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/rtl/formatsettings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/stdctrls/tabcontrol.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"
#include "tests/interop/db/oracle/customers.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/goldensheet.h"
#include "tests/support/streamroundtrip.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <vector>

namespace WwFilterDialogTest {

// Each test starts from a new 300-record customers file in the temp folder, with a TwwTable over
// it, a data source and the dialog wired to that source, all owned by Owner. The table is left
// closed, so each test can choose an index first or check the refusal on a closed dataset.
class WwFilterDialog : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        CreateDefaultIntl();
        // The settings are saved before they are replaced, so TearDown can put back whatever the
        // machine had. With English US, "3/4/2001" reads month first and "2.5" uses a dot on any
        // machine.
        FSaved = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        // The count of 300 is the unfiltered total that later tests compare RecordCount against.
        DBOracle::MakeCustomersFile(FileName, 300);
        Table = new TwwTable(&Owner);
        Table->SetDatabaseName(FileName);
        Table->SetTableName("customers");
        Source = new TDataSource(&Owner);
        Source->SetDataSet(Table);
        Dialog = new TwwFilterDialog(&Owner);
        Dialog->SetDataSource(Source);
    }
    void TearDown() override { FormatSettings = FSaved; }

    // Adds a criterion straight to the dialog's FieldInfo list without applying it. For
    // fdMatchRange the value holds "min|max", split at the first '|': "|99" gives an empty
    // MinValue and a MaxValue of "99", and "1|5" gives "1" and "5". Field serves as both name and
    // display label.
    void AddCriterion(const std::string& Field, TwwFilterMatchType Match, const std::string& Value)
    {
        auto Info = std::make_unique<TwwFieldInfo>();
        Info->FieldName = Info->DisplayLabel = Field;
        Info->MatchType = Match;
        if (Match == fdMatchRange) {
            Info->MinValue = Value.substr(0, Value.find('|'));
            Info->MaxValue = Value.substr(Value.find('|') + 1);
        } else {
            Info->FilterValue = Value;
        }
        Dialog->FieldInfo().push_back(std::move(Info));
    }
    // Walks from First to Eof, so only records the current filter or range lets through are
    // counted. The cursor is left at Eof.
    int RecordCount()
    {
        int Count = 0;
        for (Table->First(); !Table->Eof(); Table->Next())
            ++Count;
        return Count;
    }

    const std::string FileName = Folder + "customers.sqlite";
    TTestApplication App;
    TDeterministicFonts Fonts;
    TComponent Owner{nullptr};
    TwwTable* Table = nullptr;
    TDataSource* Source = nullptr;
    TwwFilterDialog* Dialog = nullptr;
    // Each message box the code under test raises is recorded in Calls. A result must be queued
    // with Answer before any call that shows a box.
    TScriptedDialogs Boxes;

private:
    TFormatSettings FSaved;
};

// A dialog with no data source refuses without any box. The fixture's dialog has a source but a
// closed table, so it refuses with exactly one error box.
TEST_F(WwFilterDialog, ExecuteRefusesWithoutAnOpenDataset)
{
    TwwFilterDialog Bare(nullptr);
    EXPECT_FALSE(Bare.Execute());
    EXPECT_TRUE(Boxes.Calls().empty());
    Boxes.Answer(mrOk);
    EXPECT_FALSE(Dialog->Execute());
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Calls()[0].Text,
              "Dataset must be active to perform local filtering (FilterMethod=fdByFilter).");
    EXPECT_EQ(Boxes.Calls()[0].DlgType, mtError);
}

// The filter method is checked against the dataset type when it is set. On a table,
// fdByQueryModify is refused with a box and fdByFilter stays. Once the source holds a TQuery, the
// same call keeps fdByQueryModify.
TEST_F(WwFilterDialog, TablesFilterLocallyOnly)
{
    Boxes.Answer(mrOk);
    Dialog->SetFilterMethod(fdByQueryModify);
    EXPECT_EQ(Dialog->FilterMethod(), fdByFilter);
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Calls()[0].Text, "Invalid FilterMethod for Dataset. \rOnly fdByFilter is "
                                     "supported for this type of Dataset");
    auto* Query = new TQuery(&Owner);
    auto* QuerySource = new TDataSource(&Owner);
    QuerySource->SetDataSet(Query);
    Dialog->SetDataSource(QuerySource);
    Dialog->SetFilterMethod(fdByQueryModify);
    EXPECT_EQ(Dialog->FilterMethod(), fdByQueryModify);
}

TEST_F(WwFilterDialog, LocalFilterAndClosingTheDataset)
{
    Table->Open();
    // An empty minimum with a maximum of 99 keeps some of the 300 records but not all of them.
    AddCriterion("Qty", fdMatchRange, "|99");
    Dialog->ApplyFilter();
    const int Filtered = RecordCount();
    EXPECT_GT(Filtered, 0);
    EXPECT_LT(Filtered, 300);
    // Closing the dataset empties the criteria; the filter is switched off.
    Table->Close();
    EXPECT_TRUE(Dialog->FieldInfo().empty());
    EXPECT_FALSE(Table->OnFilterOptions().Contains(ofoEnabled));
}

// DefaultFiltering is set to false, so the handler's Accept alone decides each record. Asked being
// above zero shows the handler was called while the filter ran.
TEST_F(WwFilterDialog, AcceptHandlerDecidesFirst)
{
    Table->Open();
    AddCriterion("Qty", fdMatchRange, "|99");
    int Asked = 0;
    Dialog->OnAcceptFilterRecord = [&](TObject* Sender, TDataSet* DataSet, bool& Accept,
                                       bool& DefaultFiltering) {
        EXPECT_EQ(Sender, Dialog);
        EXPECT_EQ(DataSet, Table);
        ++Asked;
        DefaultFiltering = false;
        // The record under test, as the engine hands it over.
        Accept = Dialog->DummyForm()->FilterRecordFieldValue("Id")->AsInteger() <= 10;
    };
    Dialog->ApplyFilter();
    EXPECT_EQ(RecordCount(), 10);
    EXPECT_GT(Asked, 0);
}

TEST_F(WwFilterDialog, StartMatchOnTheActiveIndexBecomesARange)
{
    Table->SetIndexName("ByName");
    Table->Open();
    // With fdUseActiveIndex, a start match on the field of the active index is turned into an
    // index range, and RangeApplied reports it.
    Dialog->SetFilterOptimization(fdUseActiveIndex);
    AddCriterion("Name", fdMatchStart, "Sm");
    Dialog->ApplyFilter();
    EXPECT_TRUE(Dialog->RangeApplied());
    int Smiths = 0;
    // Smiths is counted in the loop header, so every record the range shows is counted.
    for (Table->First(); !Table->Eof(); Table->Next(), ++Smiths) {
        std::string Start = Table->FieldByName("Name")->AsString().substr(0, 2);
        // Both sides are upper-cased because the criterion is not case-sensitive, so "Smith" and
        // "smith" both count.
        for (char& C : Start)
            C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
        EXPECT_EQ(Start, "SM");
    }
    EXPECT_GT(Smiths, 0);
    // Without the range the same records.
    Table->CancelRange();
    // With the range cancelled, the filter alone must show exactly the records the range showed.
    EXPECT_EQ(RecordCount(), Smiths);
    // A case-sensitive index would lose "oslo" for "Os" without case: no range there.
    Table->SetIndexName("ByCityName");
    // Cleared first, so the City criterion is the only one.
    Dialog->FieldInfo().clear();
    AddCriterion("City", fdMatchStart, "Os");
    Dialog->ApplyFilter();
    EXPECT_FALSE(Dialog->RangeApplied());
    bool Lower = false;
    for (Table->First(); !Table->Eof(); Table->Next())
        Lower = Lower || Table->FieldByName("City")->AsString() == "oslo";
    EXPECT_TRUE(Lower);
    // Once the criterion is case-sensitive, the index range can be used, and every record then
    // starts with exactly "Os".
    Dialog->FieldInfo().back()->CaseSensitive = true;
    Dialog->ApplyFilter();
    EXPECT_TRUE(Dialog->RangeApplied());
    for (Table->First(); !Table->Eof(); Table->Next())
        EXPECT_EQ(Table->FieldByName("City")->AsString().substr(0, 2), "Os");
    // A second run resets the range first.
    Dialog->FieldInfo().clear();
    Dialog->ApplyFilter();
    EXPECT_FALSE(Dialog->RangeApplied());
}

// The range's end padded with "z" would sort before "Zürich": the default pad reaches past
// every key.
TEST_F(WwFilterDialog, AnIndexRangeTakesKeysBeyondASCII)
{
    Table->SetIndexName("ByCityName");
    Table->Open();
    Dialog->SetFilterOptimization(fdUseActiveIndex);
    // The criterion is case-sensitive so the index range is allowed. The padded end of the range
    // must still take in keys whose second character lies beyond ASCII.
    AddCriterion("City", fdMatchStart, "Z");
    Dialog->FieldInfo().back()->CaseSensitive = true;
    Dialog->ApplyFilter();
    EXPECT_TRUE(Dialog->RangeApplied());
    int Shown = 0;
    for (Table->First(); !Table->Eof(); Table->Next(), ++Shown)
        EXPECT_EQ(Table->FieldByName("City")->AsString(), "Zürich");
    EXPECT_GT(Shown, 0);
}

// A fresh dialog must survive a stream round trip, and the class's stored defaults must hold.
// Setting the height to 200 gives 267, while 300 is kept as set.
TEST_F(WwFilterDialog, StoredDefaultsAreTheConstructorsValues)
{
    TwwFilterDialog Fresh(nullptr);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Fresh));
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(TMetaClass::Of<TwwFilterDialog>()));
    Fresh.SetDlgHeight(200);
    EXPECT_EQ(Fresh.DlgHeight(), 267);
    Fresh.SetDlgHeight(300);
    EXPECT_EQ(Fresh.DlgHeight(), 300);
}

// The rows are built from the criteria alone, with the table left closed. A header row comes
// first, then one row per criterion in list order. NonMatching puts NOT before the value, and a
// value with " or " is wrapped in parentheses ("NOT (Smith or Jones)") while a single value is not
// ("NOT Oslo"). A range reads ">=1, <=5".
TEST_F(WwFilterDialog, SummaryRows)
{
    AddCriterion("Name", fdMatchStart, "Smith or Jones");
    Dialog->FieldInfo().back()->NonMatching = true;
    AddCriterion("Qty", fdMatchRange, "1|5");
    AddCriterion("City", fdMatchExact, "Oslo");
    Dialog->FieldInfo().back()->NonMatching = true;
    const auto Rows = FilterSummaryRows(Dialog->FieldInfo(), TwwValueWords{});
    ASSERT_EQ(Rows.size(), 4u);
    EXPECT_EQ(Rows[0], (TwwSummaryRow{"Field", "Search Type", "Value"}));
    EXPECT_EQ(Rows[1],
              (TwwSummaryRow{"Name", "Partial Match at Beginning", "NOT (Smith or Jones)"}));
    EXPECT_EQ(Rows[2], (TwwSummaryRow{"Qty", "By Range", ">=1, <=5"}));
    EXPECT_EQ(Rows[3], (TwwSummaryRow{"City", "Exact Match", "NOT Oslo"}));
}

TEST_F(WwFilterDialog, CancelLeavesTheFilteringUnchanged)
{
    Table->Open();
    // OnInitDialog runs on the form before the user would act. Setting mrCancel there closes it,
    // so the typed "Smith" never becomes a criterion and all 300 records stay.
    Dialog->OnInitDialog = [](TwwFilterDlg* Form) {
        Form->FilterValueEdit->SetText("Smith");
        Form->SetModalResult(mrCancel);
    };
    EXPECT_FALSE(Dialog->Execute());
    EXPECT_TRUE(Dialog->FieldInfo().empty());
    EXPECT_EQ(RecordCount(), 300);
}

TEST_F(WwFilterDialog, TheFormFiltersByValueAndByRange)
{
    Table->Open();
    Dialog->OnInitDialog = [](TwwFilterDlg* Form) {
        // Logical order, the "All" tab, the first field selected.
        EXPECT_EQ(Form->FieldOrder->ItemIndex(), 1);
        EXPECT_FALSE(Form->SearchedTab());
        EXPECT_EQ(Form->FieldsListBox->Items()->Strings(0), "Id");
        EXPECT_EQ(Form->Caption(), "Search");
        EXPECT_EQ(Form->ViewButton->Caption(), "View Su&mmary");
        // A number field opens on the range page.
        EXPECT_EQ(Form->SelectNotebook->ActivePage(), Form->TabSheet2);
        // Only the maximum is typed, so the Id criterion is a range with no lower bound.
        Form->MaxValueEdit->SetText("20");
        // Letters in an integer field keep the focus where they are.
        const int City = Form->FieldsListBox->Items()->IndexOf("City");
        Form->MinValueEdit->SetText("abc");
        // Letters in an integer field block moving to another field. Clearing the text lets the
        // move go through.
        EXPECT_FALSE(Form->SelectField(City));
        Form->MinValueEdit->SetText("");
        ASSERT_TRUE(Form->SelectField(City));
        EXPECT_EQ(Form->SelectNotebook->ActivePage(), Form->TabSheet1);
        Form->FilterValueEdit->SetText("Oslo or Bergen");
        Form->MatchTypeGroup->SetItemIndex(0);
        // OK is clicked from inside OnInitDialog, so Execute returns as soon as this handler ends.
        Form->OKButtonClick(Form->OKButton);
    };
    EXPECT_TRUE(Dialog->Execute());
    // The criteria come back in the order the fields were edited: the Id range first, then City.
    ASSERT_EQ(Dialog->FieldInfo().size(), 2u);
    EXPECT_EQ(Dialog->FieldInfo()[0]->MatchType, fdMatchRange);
    EXPECT_EQ(Dialog->FieldInfo()[0]->MaxValue, "20");
    EXPECT_EQ(Dialog->FieldInfo()[1]->FilterValue, "Oslo or Bergen");
    int Count = 0;
    for (Table->First(); !Table->Eof(); Table->Next()) {
        ++Count;
        EXPECT_LE(Table->FieldByName("Id")->AsInteger(), 20);
        const std::string City = Table->FieldByName("City")->AsString();
        // "oslo" passes because a criterion made through the form is not case-sensitive here.
        EXPECT_TRUE(City == "Oslo" || City == "Bergen" || City == "oslo") << City;
    }
    EXPECT_GT(Count, 0);

    // Reopened: the "Searched" tab with the criteria's fields; a range opens on its page.
    Dialog->OnInitDialog = [](TwwFilterDlg* Form) {
        // On reopening, the Searched tab lists only the two criteria fields. The first one, Id, is
        // selected and shows its stored range. CriteriaChanged stays false until something is
        // edited.
        EXPECT_TRUE(Form->SearchedTab());
        EXPECT_EQ(Form->FieldsListBox->Items()->Count(), 2);
        EXPECT_EQ(Form->SelectedField(), "Id");
        EXPECT_EQ(Form->SelectNotebook->ActivePage(), Form->TabSheet2);
        EXPECT_EQ(Form->MaxValueEdit->Text(), "20");
        EXPECT_FALSE(Form->CriteriaChanged());
        Form->OKButtonClick(Form->OKButton);
    };
    EXPECT_TRUE(Dialog->Execute());
    EXPECT_EQ(Dialog->FieldInfo().size(), 2u);
}

TEST_F(WwFilterDialog, SearchedTabWithoutCriteriaIsRefused)
{
    Table->Open();
    // The box appears during FieldTabSetChanging, so its answer is queued inside the handler,
    // where Calls also starts empty.
    Dialog->OnInitDialog = [this](TwwFilterDlg* Form) {
        Boxes.Answer(mrOk);
        bool Allow = true;
        Form->FieldTabSetChanging(Form->FieldTabSet, Allow);
        EXPECT_FALSE(Allow);
        ASSERT_EQ(Boxes.Calls().size(), 1u);
        EXPECT_EQ(Boxes.Calls()[0].Text, "You have not selected any search criteria");
        Form->SetModalResult(mrCancel);
    };
    EXPECT_FALSE(Dialog->Execute());
}

} // namespace WwFilterDialogTest

namespace WwFilterDialogTest {

// At the default height, the smallest and a taller one, and resized while shown, the criteria
// pages end 5 pixels above the button panel, whose buttons lie inside the panel and the form.
TEST_F(WwFilterDialog, CriteriaPagesStayAboveTheButtonPanel)
{
    Table->Open();
    // A ResizedTo of 0 means the form is not resized after it is shown. The "smallest" case asks
    // for 100, which SetDlgHeight raises as shown in the defaults test.
    const struct {
        const char* Name;
        int DlgHeight;
        int ResizedTo;
    } Cases[] = {{"default", Dialog->DlgHeight(), 0},
                 {"smallest", 100, 0},
                 {"taller", 420, 0},
                 {"made smaller while shown", 420, 274}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Dialog->SetDlgHeight(Case.DlgHeight);
        // The form is built straight from the dialog and shown without a modal loop, so its layout
        // can be measured. Pump lets the pending layout messages run first.
        TwwFilterDlg Form(Dialog);
        Form.Show();
        Pump();
        if (Case.ResizedTo != 0) {
            Form.SetHeight(Case.ResizedTo);
            Pump();
        }
        const TRect Pages = Form.SelectNotebook->BoundsRect();
        EXPECT_EQ(Pages.Top, Form.CriteriaLabelPanel->Height());
        EXPECT_EQ(Pages.Width(), Form.FieldCriteriaPanel->ClientWidth());
        EXPECT_EQ(Pages.Bottom + 5, Form.ButtonPanel->Top());
        EXPECT_LE(Form.ButtonPanel->BoundsRect().Bottom, Form.FieldCriteriaPanel->ClientHeight());
        EXPECT_EQ(Form.FieldCriteriaPanel->Height(), Form.ClientHeight());
        for (TButton* Button : {Form.ViewButton, Form.ClearSearchButton})
            EXPECT_LE(Button->BoundsRect().Bottom, Form.ButtonPanel->ClientHeight())
                << Button->Name();
        Form.Hide();
    }
}

// The field tabs stand below their list; the chosen one runs down to the tab set's last line,
// and a line of the face stays between it and the "Field Order" group's caption below.
TEST_F(WwFilterDialog, TheFieldOrderCaptionKeepsClearOfTheChosenFieldTab)
{
    Table->Open();
    // A criterion is added so that index 1, the Searched tab, can be chosen. With no criteria that
    // tab is refused.
    AddCriterion("City", fdMatchExact, "Oslo or Bergen");
    TwwFilterDlg Form(Dialog);
    Form.Show();
    Pump();
    for (const int Index : {0, 1}) {
        Form.FieldTabSet->SetTabIndex(Index);
        Pump();
        TRasterDevice Picture(Form.FieldListPanel->Width(), Form.FieldListPanel->Height());
        CopyWindowPicture(Form.FieldListPanel->Handle(), Picture, 0, 0);
        const TRect Tabs = Form.FieldTabSet->BoundsRect();
        // TabRect is relative to the tab set, so Tabs.Left is added before reading the picture.
        // The pixel 4 to the right of the chosen tab's left edge, on the tab set's last row, must
        // not be face colour.
        const TRect Chosen = Form.FieldTabSet->TabRect(Index);
        // The row just below the tabs is read next, so it must lie inside the captured picture.
        ASSERT_LT(Tabs.Bottom, Picture.Height());
        EXPECT_NE(ColorToRGB(Picture.Pixel(Tabs.Left + Chosen.Left + 4, Tabs.Bottom - 1)),
                  ColorToRGB(clBtnFace))
            << "tab " << Index << ": the chosen tab's edge on the tab set's last line";
        int Touching = 0;
        for (int X = Tabs.Left; X < Tabs.Right; ++X)
            if (ColorToRGB(Picture.Pixel(X, Tabs.Bottom)) != ColorToRGB(clBtnFace))
                ++Touching;
        EXPECT_EQ(Touching, 0) << "tab " << Index << ": the line under the tabs is clear";
    }
    Form.Hide();
}

TEST_F(WwFilterDialog, FormAndSummaryMatchTheirPicture)
{
    Table->Open();
    // The two criteria make both the form and the summary view show contents. Both pictures are
    // laid across one sheet and compared against the stored PNG.
    AddCriterion("City", fdMatchExact, "Oslo or Bergen");
    AddCriterion("Qty", fdMatchRange, "10|20");
    TGoldenSheet Sheet(TGoldenSheet::Across);
    {
        TwwFilterDlg Form(Dialog);
        Form.Show();
        Pump();
        Sheet.AddCell(Form.Handle(), TRect{0, 0, Form.Width(), Form.Height()});
        Form.Hide();
    }
    TwwFilterDialogView View(nullptr);
    View.ShowRows(FilterSummaryRows(Dialog->FieldInfo(), TwwValueWords{}));
    View.Show();
    Pump();
    Sheet.AddCell(View.Handle(), TRect{0, 0, View.Width(), View.Height()});
    Sheet.ExpectMatches("dataaware/wwfilterdialog.png");
}

} // namespace WwFilterDialogTest

namespace WwFilterDialogTest {

TEST_F(WwFilterDialog, DeleteInTheSearchedTabRemovesTheCriterion)
{
    Table->Open();
    AddCriterion("City", fdMatchExact, "Oslo");
    Dialog->ApplyFilter();
    // The applied Oslo criterion has to hide some records, so the later return to 300 shows it was
    // removed.
    EXPECT_LT(RecordCount(), 300);
    Dialog->OnInitDialog = [](TwwFilterDlg* Form) {
        ASSERT_TRUE(Form->SearchedTab());
        // Down moves to the next field of the list, here none.
        Word Key = VK_DOWN;
        Form->FormKeyDown(Form, Key, {});
        // A Key of 0 means the form consumed the keystroke. With a single field listed, the
        // selection stays on City.
        EXPECT_EQ(Key, 0);
        EXPECT_EQ(Form->SelectedField(), "City");
        // Delete removes a criterion only when the field list has the focus, so the list box is
        // made active first.
        Form->SetActiveControl(Form->FieldsListBox);
        Key = VK_DELETE;
        Form->FormKeyDown(Form, Key, {});
        EXPECT_EQ(Key, 0);
        EXPECT_EQ(Form->FieldsListBox->Items()->Count(), 0);
        EXPECT_TRUE(Form->Criteria().empty());
        Form->OKButtonClick(Form->OKButton);
    };
    EXPECT_TRUE(Dialog->Execute());
    EXPECT_TRUE(Dialog->FieldInfo().empty());
    // After OK with an empty criteria list, the filter shows every record again.
    EXPECT_EQ(RecordCount(), 300);
}

} // namespace WwFilterDialogTest
