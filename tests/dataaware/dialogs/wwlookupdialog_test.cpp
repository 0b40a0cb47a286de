// The lookup and search dialogs driven as the user drives them: their refusals, the form's
// layout for its options, Enter and double clicks, the user buttons, the order combo, the shadow
// table moved to the search table's record and back, and the texts from TwwIntl.
#include "dataaware/dialogs/wwlookupdialog.h"

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwintltexts.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/dialogs/wwincrementalsearch.h"
#include "dataaware/dialogs/wwlookupdlg.h"
#include "dataaware/dialogs/wwlookupdlglayout.h"
#include "dataaware/dialogs/wwsearchdialog.h"
#include "dataaware/dialogs/wwtempkeycombo.h"
#include "dataaware/grid/wwdbgrid.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/header.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"
#include "platform/ui/screen.h"
#include "tests/chart/tools/pagetestinput.h"
#include "tests/dataaware/base/searchtable.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace WwLookupDialogTest {

using PageTestInput::TWhenModal;

// This gives the first row below the control, which the layout checks compare with the next
// control's Top.
int BottomOf(const TControl* C)
{
    return C->Top() + C->Height();
}

// The fixture opens the people table as a TwwTable ordered by the ByName index, and a lookup
// dialog on that table.
class WwLookupDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultIntl();
        SearchTest::MakePeople(DBName());
        Table = OpenPeople("ByName");
        Dialog = std::make_unique<TwwLookupDialog>(nullptr);
        Dialog->SetLookupTable(Table.get());
    }
    void TearDown() override
    {
        Dialog.reset();
        // The dialog is destroyed before the table it was given.
        Table.reset();
    }
    std::string DBName() const { return Temp.Path() + "people.sqlite"; }
    // Each call opens a separate dataset on the same database file. The search dialog tests use
    // this to make a shadow table.
    std::unique_ptr<TwwTable> OpenPeople(const std::string& Index)
    {
        auto T = std::make_unique<TwwTable>(nullptr);
        T->SetDatabaseName(DBName());
        T->SetTableName("people");
        T->SetIndexName(Index);
        T->Open();
        return T;
    }
    // This calls the form's key handler directly with no shift keys, rather than going through the
    // input queue.
    static void Press(TwwLookupDlg& D, Word Key) { D.FormKeyDown(&D, Key, {}); }
    static std::string NameOf(TDataSet* T) { return T->FieldByName("Name")->AsString(); }

    TTestApplication App;
    TDeterministicFonts Fonts;
    TestSupport::TTempFolder Temp;
    std::unique_ptr<TwwTable> Table;
    std::unique_ptr<TwwLookupDialog> Dialog;
};

TEST_F(WwLookupDialog, AMissingOrClosedTableIsRefused)
{
    struct Case {
        bool HasTable;
        const char* Message;
    };
    // The table is closed in both cases. A missing table is reported before the closed one is
    // checked.
    for (const Case& C : {Case{false, "You must define a lookupTable."},
                          Case{true, "Search Table is not active."}}) {
        TScriptedDialogs Dialogs;
        Dialogs.Answer(mrOk);
        Table->Close();
        Dialog->SetLookupTable(C.HasTable ? Table.get() : nullptr);
        TWhenModal<TwwLookupDlg> When(App, [](TwwLookupDlg&) {});
        EXPECT_FALSE(Dialog->Execute());
        // Seen stays at 0: a refusal shows only the warning, never the form.
        EXPECT_EQ(When.Seen, 0);
        ASSERT_EQ(Dialogs.Calls().size(), 1u);
        EXPECT_EQ(Dialogs.Calls()[0].Text, C.Message);
        EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtWarning);
    }
}

TEST_F(WwLookupDialog, TheBaseClassHasNoDataSet)
{
    TwwCustomLookupDialog Base(nullptr);
    try {
        // The base class has no data set of its own and throws on this call. The lookup dialog
        // answers with its lookup table.
        Base.GetPrimaryDataSet();
        FAIL() << "no error";
    } catch (const EInvalidOperation& E) {
        EXPECT_EQ(E.Message(), "Derived classes of \"TwwCustomLookupDialog\" must implement "
                               "function \"GetPrimaryDataSet\"");
    }
    EXPECT_EQ(Dialog->GetPrimaryDataSet(), Table.get());
    EXPECT_EQ(Dialog->Caption(), "Lookup");
    EXPECT_EQ(TwwSearchDialog(nullptr).Caption(), "Search");
}

// Typing searches the table, Enter closes with OK and the table stays on the record found;
// Cancel answers false.
TEST_F(WwLookupDialog, EnterTakesTheRecordTheSearchFound)
{
    std::string SearchField;
    TWhenModal<TwwLookupDlg> When(App, [&](TwwLookupDlg& D) {
        SearchField = D.wwIncrementalSearch1->SearchField();
        // With the ByName index, the typed sm moves the table to Smith once the search runs.
        D.wwIncrementalSearch1->SetText("sm");
        D.wwIncrementalSearch1->PerformSearch();
        // Enter closes the form with OK, and the table stays on the record the search found.
        Press(D, VK_RETURN);
    });
    EXPECT_TRUE(Dialog->Execute());
    EXPECT_EQ(SearchField, "Name") << "the index's field is searched";
    EXPECT_EQ(NameOf(Table.get()), "Smith");

    TWhenModal<TwwLookupDlg> Cancel(App, [](TwwLookupDlg& D) { D.CancelBtn->Click(); });
    EXPECT_FALSE(Dialog->Execute());
}

// The form's parts stand where the options put them, sized from the grid's width.
TEST_F(WwLookupDialog, TheLayoutFollowsTheOptions)
{
    // The form is gone once Execute returns, so its measures are copied out inside the modal
    // handler.
    struct Seen {
        int GridWidth = 0, GridTop = 0, GridBottom = 0, GridHeight = 0, SearchLeft = 0,
            SearchTop = 0, SearchWidth = 0, SearchBottom = 0, ComboLeft = 0, ComboTop = 0,
            ComboWidth = 0, ComboBottom = 0, SortLabelTop = 0, SortLabelLeft = 0, OKTop = 0,
            OKLeft = 0, CancelLeft = 0, FormWidth = 0, FormHeight = 0, Minimum = 0, OKWidth = 0;
        bool ComboVisible = false;
        std::string SearchLabel;
    };
    const std::vector<TwwDBLookupDlgOptions> Cases = {
        {opShowOKCancel},
        {opShowOKCancel, opShowSearchBy},
        {opShowOKCancel, opShowSearchBy, opGroupControls},
    };
    for (const TwwDBLookupDlgOptions& Options : Cases) {
        Dialog->SetOptions(Options);
        Seen S;
        TWhenModal<TwwLookupDlg> When(App, [&S](TwwLookupDlg& D) {
            S = {D.wwDBGrid1->Width(),
                 D.wwDBGrid1->Top(),
                 BottomOf(D.wwDBGrid1),
                 D.wwDBGrid1->Height(),
                 D.wwIncrementalSearch1->Left(),
                 D.wwIncrementalSearch1->Top(),
                 D.wwIncrementalSearch1->Width(),
                 BottomOf(D.wwIncrementalSearch1),
                 D.wwKeyCombo1->Left(),
                 D.wwKeyCombo1->Top(),
                 D.wwKeyCombo1->Width(),
                 BottomOf(D.wwKeyCombo1),
                 D.SortByLabel->Top(),
                 D.SortByLabel->Left(),
                 D.OKBtn->Top(),
                 D.OKBtn->Left(),
                 D.CancelBtn->Left(),
                 D.Width(),
                 D.Height(),
                 D.MinimumWidth(),
                 D.OKBtn->Width(),
                 D.wwKeyCombo1->Visible(),
                 D.SearchCharacterLabel->Caption()};
        });
        Dialog->Execute();
        SCOPED_TRACE(Options.Contains(opGroupControls)  ? "grouped"
                     : Options.Contains(opShowSearchBy) ? "search by"
                                                        : "plain");
        // The search box's top is the same 24 in all three layouts.
        EXPECT_EQ(S.SearchTop, 8 + 3 + 13);
        // The grid starts 8 below the search box.
        EXPECT_EQ(S.GridTop, S.SearchBottom + 8);
        // The grid is never taller than the default MaxHeight of 209 and is trimmed so no row is
        // cut off.
        EXPECT_LE(S.GridHeight, 209) << "the default MaxHeight, cut to whole rows";
        EXPECT_GE(S.GridWidth, S.Minimum);
        // B is the bottom the OK and Cancel buttons are placed under: the grid's, or the combo's
        // when the combo is stacked below the grid.
        int B = S.GridBottom;
        if (!Options.Contains(opShowSearchBy)) {
            EXPECT_FALSE(S.ComboVisible);
            EXPECT_EQ(S.SearchWidth, S.GridWidth);
        } else if (Options.Contains(opGroupControls)) {
            EXPECT_TRUE(S.ComboVisible);
            // Grouped, the search box and combo share one row. Both widths come from GroupedWidth,
            // there is a 20 gap between them, and the sort label sits above the combo.
            EXPECT_EQ(S.SearchWidth, wwlookuplayout::GroupedWidth(S.GridWidth));
            EXPECT_EQ(S.ComboWidth, S.SearchWidth);
            EXPECT_EQ(S.ComboLeft, S.SearchLeft + S.SearchWidth + 20);
            EXPECT_EQ(S.ComboTop, S.SearchTop);
            EXPECT_EQ(S.SortLabelTop, 8);
            EXPECT_EQ(S.SortLabelLeft, S.ComboLeft);
        } else {
            EXPECT_TRUE(S.ComboVisible);
            EXPECT_EQ(S.SearchWidth, S.GridWidth);
            // Without grouping, the sort label is 8 below the grid, and the full-width combo sits
            // under that label.
            EXPECT_EQ(S.SortLabelTop, S.GridBottom + 8);
            EXPECT_EQ(S.ComboWidth, S.GridWidth);
            B = S.ComboBottom;
        }
        // The expected button places come from the layout helper. It is given the form width, the
        // button width, the content bottom and whether the grid was held at the minimum width.
        const wwlookuplayout::TButtonPlaces Places =
            wwlookuplayout::OKCancelPlaces(S.FormWidth, S.OKWidth, B, S.GridWidth == S.Minimum);
        EXPECT_EQ(S.OKTop, Places.Top);
        EXPECT_EQ(S.OKLeft, Places.OKLeft);
        EXPECT_EQ(S.CancelLeft, Places.CancelLeft);
    }
}

// The status line under the grid: the table's name and the record's place in two halves, the
// place following the table (Down in the search box moves it through the grid); it touches the
// grid above OK and Cancel, else stands 10 below it.
TEST_F(WwLookupDialog, TheStatusLineShowsTheTableAndTheRecordsPlace)
{
    struct TCase {
        TwwDBLookupDlgOptions Options;
        int BelowGrid;
    };
    const std::vector<TCase> Cases = {
        {{opShowOKCancel, opShowStatusBar}, -1},
        {{opShowOKCancel, opShowSearchBy, opGroupControls, opShowStatusBar}, -1},
        {{opShowStatusBar}, 10},
    };
    // The count is taken from the table, so the expected text does not depend on how many rows the
    // database holds.
    const std::string Count = std::to_string(Table->RecordCount());
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.BelowGrid);
        // The table is put back on its first record each pass, so the status line starts at Rec #
        // 1.
        Table->First();
        Dialog->SetOptions(C.Options);
        int Seen = 0;
        TWhenModal<TwwLookupDlg> When(App, [&](TwwLookupDlg& D) {
            THeader* Status = D.StatusHeader;
            ASSERT_TRUE(Status->Visible());
            // With OK and Cancel shown, the status line overlaps the grid's last pixel row (-1).
            // Without them it stands 10 below the grid.
            EXPECT_EQ(Status->Top(), BottomOf(D.wwDBGrid1) + C.BelowGrid);
            EXPECT_EQ(Status->Left(), D.wwDBGrid1->Left());
            EXPECT_EQ(Status->Width(), D.wwDBGrid1->Width());
            ASSERT_EQ(Status->Sections()->Count(), 2);
            EXPECT_EQ(Status->SectionWidth(0) + Status->SectionWidth(1), Status->Width());
            // The first half gets the width divided by two, rounded down, and the second gets the
            // rest. A width of 301 gives 150 and 151.
            EXPECT_EQ(Status->SectionWidth(0), Status->Width() / 2);
            EXPECT_EQ(Status->Sections()->Strings(0), "people");
            EXPECT_EQ(Status->Sections()->Strings(1), "Rec # 1 of " + Count);
            // Down typed in the search box moves the grid's table.
            ASSERT_EQ(D.ActiveControl(), D.wwIncrementalSearch1);
            // A real key press goes to the focused search box. The pump lets the grid's table move
            // and the status line update.
            InjectKeyPress(VK_DOWN);
            Pump();
            EXPECT_EQ(Status->Sections()->Strings(1), "Rec # 2 of " + Count);
            ++Seen;
        });
        Dialog->Execute();
        EXPECT_EQ(Seen, 1);
    }
}

// MaxHeight 0 is the screen's limit: the grid is as high as it before fitting to whole rows.
TEST_F(WwLookupDialog, AZeroMaxHeightTakesTheScreensLimit)
{
    Dialog->SetMaxHeight(0);
    int MaxHeight = 0;
    int GridHeight = 0;
    TWhenModal<TwwLookupDlg> When(App, [&](TwwLookupDlg& D) {
        MaxHeight = D.MaxHeight;
        GridHeight = D.wwDBGrid1->Height();
    });
    Dialog->Execute();
    // MaxHeight 0 is replaced by the screen height minus 200 before the grid is sized.
    EXPECT_EQ(MaxHeight, Screen->Height() - 200);
    EXPECT_LE(GridHeight, MaxHeight);
    EXPECT_GT(GridHeight, 0);
}

// A double click takes the record in a read-only grid only, and not on a memo cell unless the
// memo dialog is off.
TEST_F(WwLookupDialog, DoubleClicksCloseOnlyAReadOnlyGridOffMemos)
{
    struct Case {
        bool Editing;
        bool OnMemo;
        bool DisableMemoDialog;
        TModalResult Result;
    };
    const std::vector<Case> Cases = {
        {false, false, false, mrOk},
        {true, false, false, mrNone},
        {false, true, false, mrNone},
        {false, true, true, mrOk},
    };
    // These entries make Name and Notes the grid's columns. CellRect column 1 is the Name cell and
    // column 2 is the Notes memo cell.
    Dialog->Selected()->Add("Name\t10\tName\tF");
    Dialog->Selected()->Add("Notes\t10\tNotes\tF");
    for (const Case& C : Cases) {
        // Each case starts from the dialog's own grid options and adds dgEditing only for the
        // editing case.
        TwwDBGridOptions Options = wwLookupDialogGridOptions;
        if (C.Editing)
            Options.Include(dgEditing);
        Dialog->SetGridOptions(Options);
        TModalResult After = mrCancel;
        TWhenModal<TwwLookupDlg> When(App, [&](TwwLookupDlg& D) {
            if (C.DisableMemoDialog)
                D.wwDBGrid1->SetMemoAttributes(D.wwDBGrid1->MemoAttributes() +
                                               TwwMemoAttributes{mDisableDialog});
            const TRect Cell = D.wwDBGrid1->CellRect(C.OnMemo ? 2 : 1, 1);
            // The mouse down comes first, so the grid knows which cell the double click is on.
            D.wwDBGrid1MouseDown(D.wwDBGrid1, mbLeft, {}, Cell.Left + 2, Cell.Top + 2);
            D.wwDBGrid1DblClick(D.wwDBGrid1);
            // mrOk means the double click took the record. mrNone means the form stays open.
            After = D.ModalResult();
        });
        Dialog->Execute();
        EXPECT_EQ(After, C.Result) << C.Editing << C.OnMemo << C.DisableMemoDialog;
    }
}

// A captioned user button shows in its panel under the content; a click hands over the form
// and the table.
TEST_F(WwLookupDialog, UserButtonsShowAndReportTheirClicks)
{
    // Only the second user button gets a caption, so the first stays hidden.
    Dialog->SetUserButton2Caption("&New");
    std::vector<std::string> Clicks;
    // The handler receives the form as Sender and the lookup table as the data set.
    Dialog->OnUserButton2Click = [&](TObject* Sender, TDataSet* Shown) {
        Clicks.push_back(std::string(dynamic_cast<TwwLookupDlg*>(Sender) ? "form" : "?") +
                         (Shown == Table.get() ? " table" : " ?"));
    };
    bool Visible1 = true, Visible2 = false, PanelVisible = false;
    int PanelTop = 0, Button2Left = 0, PanelWidth = 0, GridBottom = 0, OKTop = 0;
    TWhenModal<TwwLookupDlg> When(App, [&](TwwLookupDlg& D) {
        Visible1 = D.UserButton1->Visible();
        Visible2 = D.UserButton2->Visible();
        PanelVisible = D.UserButtonPanel->Visible();
        PanelTop = D.UserButtonPanel->Top();
        PanelWidth = D.UserButtonPanel->Width();
        Button2Left = D.UserButton2->Left();
        GridBottom = BottomOf(D.wwDBGrid1);
        OKTop = D.OKBtn->Top();
        D.UserButton2->Click();
    });
    Dialog->SetOptions({opShowOKCancel});
    Dialog->Execute();
    EXPECT_FALSE(Visible1);
    EXPECT_TRUE(Visible2);
    EXPECT_TRUE(PanelVisible);
    // The panel sits 5 below the grid, with button 2 at 15 inside it. The panel is 15 + 89 + 10
    // wide.
    EXPECT_EQ(PanelTop, GridBottom + 5);
    EXPECT_EQ(Button2Left, 15);
    EXPECT_EQ(PanelWidth, 15 + 89 + 10);
    // OK sits 13 below the grid, on the user button panel's line.
    EXPECT_EQ(OKTop, GridBottom + 13) << "OK and Cancel on the panel's line";
    EXPECT_EQ(Clicks, std::vector<std::string>{"form table"});
}

// Another order in the combo moves its field to the grid's left and searches it.
TEST_F(WwLookupDialog, ChoosingAnOrderMovesItsFieldsLeftAndSearchesThem)
{
    std::string Searched, FirstColumn;
    int Sorts = 0, SortsBefore = 0;
    Dialog->OnSortChange = [&](TObject*) { ++Sorts; };
    TWhenModal<TwwLookupDlg> When(App, [&](TwwLookupDlg& D) {
        // Showing puts the combo on the current order, which counts as a change already.
        SortsBefore = Sorts;
        TwwTempKeyCombo* Combo = D.wwKeyCombo1;
        Combo->SetItemIndex(Combo->Items()->IndexOf("City"));
        // The pump lets the combo's change reach the table, grid and search box.
        Pump();
        Searched = D.wwIncrementalSearch1->SearchField();
        FirstColumn = D.wwDBGrid1->Field(0) != nullptr ? D.wwDBGrid1->Field(0)->FieldName() : "";
    });
    Dialog->Execute();
    // The table keeps the chosen order after the dialog closes.
    EXPECT_EQ(Table->IndexName(), "ByCityName");
    EXPECT_EQ(Searched, "City");
    EXPECT_EQ(FirstColumn, "City");
    EXPECT_EQ(Sorts - SortsBefore, 1);
}

// The form's texts and its font style come from TwwIntl when it shows.
TEST_F(WwLookupDialog, TextsComeFromTheIntlObject)
{
    // This returns the shared default object. The old label is saved so it can be put back.
    TwwSearchDialogIntl* Texts = CreateDefaultIntl()->SearchDialog();
    const std::string Old = Texts->SearchByLabel();
    Texts->SetSearchByLabel("Order &by");
    std::string Shown, Hint;
    TWhenModal<TwwLookupDlg> When(App, [&](TwwLookupDlg& D) {
        Shown = D.SortByLabel->Caption();
        Hint = D.wwIncrementalSearch1->Hint();
    });
    Dialog->Execute();
    // The label is restored before the checks, so the shared object is back to its default
    // whatever the checks find.
    Texts->SetSearchByLabel(Old);
    EXPECT_EQ(Shown, "Order &by");
    EXPECT_EQ(Hint, "Enter characters for incremental search");
}

// The search dialog tests reuse the lookup fixture, with its table and database.
class WwSearchDialog : public WwLookupDialog {};

// The shadow table must be a second dataset on the same physical table, open.
TEST_F(WwSearchDialog, TheShadowTablesChecks)
{
    // Other is a different database file holding a table of the same name, so it is not the same
    // physical table.
    SearchTest::MakePeople(Temp.Path() + "other.sqlite");
    auto Other = std::make_unique<TwwTable>(nullptr);
    Other->SetDatabaseName(Temp.Path() + "other.sqlite");
    Other->SetTableName("people");
    Other->Open();
    auto Shadow = OpenPeople("ByName");
    // This dataset has its database and table set but is never opened.
    auto Closed = std::make_unique<TwwTable>(nullptr);
    Closed->SetDatabaseName(DBName());
    Closed->SetTableName("people");
    struct Case {
        TDataSet* Search;
        TDataSet* ShadowTable;
        bool SearchClosed;
        const char* Message;
    };
    // Same object and different file give messages that differ only in "but" and "and". The test
    // compares each message in full.
    const std::vector<Case> Cases = {
        {nullptr, nullptr, false, "You must define a searchTable."},
        {Table.get(), Table.get(), false,
         "Your SearchTable and ShadowSearchTable must reference two distinct TDataSet objects, "
         "but each must reference the same physical table."},
        {Table.get(), Other.get(), false,
         "Your SearchTable and ShadowSearchTable must reference two distinct TDataSet objects, "
         "and each must reference the same physical table."},
        {Table.get(), Closed.get(), false, "Unable to open search or lookup table."},
        {Table.get(), Shadow.get(), true, "Search Table is not active."},
    };
    for (const Case& C : Cases) {
        TwwSearchDialog Search(nullptr);
        Search.SetSearchTable(C.Search);
        Search.SetShadowSearchTable(C.ShadowTable);
        // In the last case the search table itself is closed, and the shadow is valid.
        if (C.SearchClosed)
            Table->Close();
        TScriptedDialogs Dialogs;
        Dialogs.Answer(mrOk);
        TWhenModal<TwwLookupDlg> When(App, [](TwwLookupDlg&) {});
        EXPECT_FALSE(Search.Execute());
        EXPECT_EQ(When.Seen, 0);
        ASSERT_EQ(Dialogs.Calls().size(), 1u);
        EXPECT_EQ(Dialogs.Calls()[0].Text, C.Message);
        EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtWarning);
        // The table is reopened so the next case starts from an active search table.
        Table->Open();
    }
}

// The shadow starts on the search table's record, and the search table takes the shadow's
// chosen record after OK only.
TEST_F(WwSearchDialog, TheShadowFollowsTheSearchTableAndLeadsItAfterOK)
{
    auto Shadow = OpenPeople("ByName");
    // The search table is put on baker, so the shadow can be shown to start there.
    ASSERT_TRUE(Table->Locate("Name", Variant(std::string("baker")), {}));
    TwwSearchDialog Search(nullptr);
    Search.SetSearchTable(Table.get());
    Search.SetShadowSearchTable(Shadow.get());
    // The first pass cancels and the second accepts, so the two outcomes can be compared on the
    // same records.
    for (const bool Accept : {false, true}) {
        std::string StartedOn;
        TWhenModal<TwwLookupDlg> When(App, [&](TwwLookupDlg& D) {
            // The form's data set is the shadow table, so this reads where the shadow started.
            StartedOn = NameOf(D.DataSet);
            D.wwIncrementalSearch1->SetText("sal");
            D.wwIncrementalSearch1->PerformSearch();
            if (Accept)
                Press(D, VK_RETURN);
        });
        EXPECT_EQ(Search.Execute(), Accept);
        EXPECT_EQ(StartedOn, "baker");
        // The shadow moves to the search result in both passes.
        EXPECT_EQ(NameOf(Shadow.get()), "Salter");
        // The search table takes the shadow's record only when the form closes with OK.
        EXPECT_EQ(NameOf(Table.get()), Accept ? "Salter" : "baker");
        // The search table goes back to baker before the next pass.
        Table->Locate("Name", Variant(std::string("baker")), {});
    }
}

} // namespace WwLookupDialogTest
