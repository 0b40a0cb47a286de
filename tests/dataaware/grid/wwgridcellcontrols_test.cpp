// Controls in the published grid's cells: the control a column names placed over the current cell
// and hidden again as the cell moves, the in-cell date picker, painted copies, the text of memo,
// link, rich-text and control cells, check-box cells toggled by Space and clicks, and memo cells
// opened in the memo dialog.
#include "dataaware/grid/wwgridcellcontrols.h"

#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichedhook.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/edit/wwdbedit.h"
#include "dataaware/grid/wwcheckbox.h"
#include "dataaware/grid/wwdbgrid.h"
#include "dataaware/grid/wwexportoptions.h"
#include "platform/db/dbfile.h"
#include "platform/db/fieldkinds.h"
#include "platform/gfx/bitmap.h"
#include "platform/rtl/properties.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/inplaceedit.h"
#include "platform/stdctrls/memo.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"
#include "tests/dataaware/grid/gridtest.h"
#include "tests/dataaware/grid/memosteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// An edit on a field, as another library's control would be: unlike the data-aware edits it
// hands no key to a grid by itself.
class TFieldEdit : public TEdit {
public:
    using TEdit::TEdit;
    std::string DataField() const { return FDataField; }
    void SetDataField(const std::string& Value) { FDataField = Value; }

private:
    std::string FDataField;
};

const bool FieldEditPublished = [] {
    TPublished<TFieldEdit>().Property("DataField", &TFieldEdit::DataField,
                                      &TFieldEdit::SetDataField);
    return true;
}();

class WwGridCellControlsTest : public GridTest {
protected:
    // The published grid over the people, 10 data rows of 20 pixels; its columns: Id, Name, Qty,
    // Price, Born, Stamp, Flag, Notes, ... (grid columns from 1 after the indicator).
    TwwDBGrid* MakeDBGrid(const std::vector<std::string>& ControlTypes = {})
    {
        auto* Grid = new TwwDBGrid(Form);
        for (const std::string& Line : ControlTypes)
            Grid->Editing()->ControlType()->Add(Line);
        Grid->SetParent(Form);
        Grid->Font()->SetHeight(-(RowPixels - 4));
        Grid->TitleFont()->SetHeight(-(RowPixels - 5));
        Grid->SetScrollBars(ssNone);
        Grid->SetBounds(0, 0, 380, 100);
        Grid->SetClientHeight(RowPixels * 11);
        Grid->SetDataSource(Source);
        Grid->CellControls()->PrepareEmbeddedControls(true);
        PumpEdits();
        return Grid;
    }
    static int ColOf(TwwDBGrid* Grid, const std::string& Field)
    {
        for (int I = 0; I < Grid->FieldCount(); ++I)
            if (Grid->Field(I)->FieldName() == Field)
                return I + Grid->IndicatorOffset();
        return -1;
    }
    void SetName(const std::string& Text)
    {
        Table->Edit();
        Table->FieldByName("Name")->SetAsString(Text);
        Table->Post();
        PumpEdits();
    }
    TwwDBEdit* MakeEdit(const std::string& Name)
    {
        auto* Edit = new TwwDBEdit(Form);
        Edit->SetName(Name);
        Edit->SetParent(Form);
        Edit->SetBounds(0, 250, 80, 21);
        return Edit;
    }

    TScriptedDialogs Dialogs;
};

TEST_F(WwGridCellControlsTest, AMemoShowsItsMarkUnlessTheGridShowsItsText)
{
    TwwDBGrid* Grid = MakeDBGrid();
    const int Notes = ColOf(Grid, "Notes") - Grid->IndicatorOffset();
    EXPECT_EQ(Grid->GetCellText(Notes), "(Memo)");
    Grid->SetMemoAttributes(TwwMemoAttributes{mGridShow});
    EXPECT_EQ(Grid->GetCellText(Notes), "notes 1");
    EXPECT_EQ(Grid->GetCellText(ColOf(Grid, "Name") - 1), "Person 1");
    EXPECT_TRUE(Grid->IsMemoCell(Notes + 1, 1));
    EXPECT_FALSE(Grid->IsMemoCell(Notes + 1, 0)); // the title
}

// TEXT, how most files keep their short texts, shows its text in a cell and in an export; the
// memo types (the engine's MEMO, a CLOB) keep their mark.
TEST_F(WwGridCellControlsTest, ATextColumnShowsItsTextWhereAMemoShowsItsMark)
{
    Table->Close();
    {
        TDBFile File;
        File.Open(DBName());
        File.Execute("ALTER TABLE people ADD COLUMN Said TEXT");
        File.Execute("ALTER TABLE people ADD COLUMN Story CLOB");
        File.Execute("UPDATE people SET Said = 'said ' || Id, Story = 'story ' || Id");
    }
    Table->Open();
    TwwDBGrid* Grid = MakeDBGrid();
    EXPECT_EQ(Grid->GetCellText(ColOf(Grid, "Said") - 1), "said 1");
    EXPECT_EQ(Grid->GetCellText(ColOf(Grid, "Story") - 1), "(Memo)");
    EXPECT_EQ(Grid->GetCellText(ColOf(Grid, "Notes") - 1), "(Memo)");
    Grid->ExportOptions()->SetFileName(Temp.Path() + "out.txt");
    Grid->ExportOptions()->Save();
    const std::string Exported = TestSupport::ReadAll(Temp.Path() + "out.txt");
    EXPECT_NE(Exported.find("\"said 40\""), std::string::npos);
}

TEST_F(WwGridCellControlsTest, ALinkCellShowsItsDisplayPart)
{
    SetName("Home#http://example.org");
    TwwDBGrid* Grid = MakeDBGrid({"Name;URL-Link"});
    EXPECT_EQ(Grid->GetCellText(ColOf(Grid, "Name") - 1), "Home");
}

TEST_F(WwGridCellControlsTest, ControlCellsAreTheDrawnKindsTheFoundControlsAndDates)
{
    MakeEdit("PriceEdit");
    TwwDBGrid* Grid = MakeDBGrid({"Name;CheckBox;Y;N", "Qty;Bitmap;Stretch To Fit",
                                  "Price;CustomEdit;PriceEdit", "Cost;CustomEdit;NoSuchEdit"});
    EXPECT_TRUE(Grid->IsControlCell(ColOf(Grid, "Name"), 1));
    EXPECT_TRUE(Grid->IsControlCell(ColOf(Grid, "Qty"), 1));
    EXPECT_TRUE(Grid->IsControlCell(ColOf(Grid, "Price"), 1));
    EXPECT_TRUE(Grid->IsControlCell(ColOf(Grid, "Stamp"), 1)); // the date picker's
    // A control that does not exist leaves a plain column.
    EXPECT_FALSE(Grid->IsControlCell(ColOf(Grid, "Cost"), 1));
    EXPECT_FALSE(Grid->IsControlCell(ColOf(Grid, "Id"), 1));
    EXPECT_FALSE(Grid->IsControlCell(ColOf(Grid, "Name"), 0));
    Grid->Editing()->SetEditControlOptions(
        TwwEditControlOptions{ecoSearchOwnerForm, ecoDisableDateTimePicker});
    EXPECT_FALSE(Grid->IsControlCell(ColOf(Grid, "Stamp"), 1));
}

TEST_F(WwGridCellControlsTest, SpaceTogglesACheckBoxCellIgnoringCase)
{
    SetName("y");
    TwwDBGrid* Grid = MakeDBGrid({"Name;CheckBox;Y;N"});
    Focus(Grid);
    Grid->SetSelectedIndex(ColOf(Grid, "Name") - 1);
    PressKey(VK_SPACE, {}, " ");
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "N");
    EXPECT_TRUE(Grid->InplaceEditor() == nullptr || !Grid->InplaceEditor()->Visible());
    PressKey(VK_SPACE, {}, " ");
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Y");
    // A read-only column stays.
    Table->Post();
    Table->FieldByName("Name")->SetReadOnly(true);
    PressKey(VK_SPACE, {}, " ");
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Y");
}

TEST_F(WwGridCellControlsTest, ASingleClickTogglesOnlyWhenAskedTo)
{
    SetName("N");
    TwwDBGrid* Grid = MakeDBGrid({"Name;CheckBox;Y;N"});
    Focus(Grid);
    const int Col = ColOf(Grid, "Name");
    Grid->SetSelectedIndex(Col - 1);
    const TRect Cell = Grid->CellRect(Col, 1);
    const int X = (Cell.Left + Cell.Right) / 2;
    const int Y = (Cell.Top + Cell.Bottom) / 2;
    Grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(X, Y));
    Grid->Perform(WM_LBUTTONUP, 0, MakeLParam(X, Y));
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "N"); // a single click only selects
    Grid->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(X, Y));
    Grid->Perform(WM_LBUTTONUP, 0, MakeLParam(X, Y));
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Y");

    Grid->Editing()->SetEditControlOptions(
        TwwEditControlOptions{ecoSearchOwnerForm, ecoCheckboxSingleClick});
    Grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(X, Y));
    Grid->Perform(WM_LBUTTONUP, 0, MakeLParam(X, Y));
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "N");
}

TEST_F(WwGridCellControlsTest, TheControlStandsOverTheCurrentCellAndHidesWhenItMoves)
{
    TwwDBEdit* Edit = MakeEdit("NameEdit");
    TwwDBGrid* Grid = MakeDBGrid({"Name;CustomEdit;NameEdit"});
    // Prepared: the grid's hidden child on its data.
    EXPECT_EQ(Edit->Parent(), Grid);
    EXPECT_FALSE(Edit->Visible());
    EXPECT_EQ(Edit->DataSource(), Source);
    EXPECT_EQ(Edit->DataField(), "Name");

    Focus(Grid);
    const int Col = ColOf(Grid, "Name");
    Grid->SetSelectedIndex(Col - 1);
    PumpEdits();
    EXPECT_EQ(Grid->CellControls()->ActiveControl(), Edit);
    EXPECT_TRUE(Edit->Visible());
    EXPECT_EQ(Edit->BoundsRect(), Grid->CellRect(Col, Grid->Row()));

    // Down a record: the control moves with the cell.
    PressKey(VK_DOWN);
    PumpEdits();
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_TRUE(Edit->Visible());
    EXPECT_EQ(Edit->BoundsRect(), Grid->CellRect(Col, 2));
    EXPECT_EQ(Edit->Text(), "Person 2");

    // Another column: hidden and forgotten.
    Grid->SetSelectedIndex(0);
    PumpEdits();
    EXPECT_FALSE(Edit->Visible());
    EXPECT_EQ(Grid->CellControls()->ActiveControl(), nullptr);
}

// The navigation keys typed in a control in a cell go to the grid where the control has no use
// for them: an edit keeps the arrows and Home until the caret would leave its text.
TEST_F(WwGridCellControlsTest, NavigationKeysTheControlDoesNotNeedMoveTheGrid)
{
    (void)FieldEditPublished;
    auto* Edit = new TFieldEdit(Form);
    Edit->SetDataField("Name");
    Edit->SetName("NameEdit");
    Edit->SetParent(Form);
    TwwDBGrid* Grid = MakeDBGrid({"Name;CustomEdit;NameEdit"});
    const int NameCol = ColOf(Grid, "Name");
    struct TCase {
        const char* Name;
        int Key;
        std::vector<int> Held;
        int SelStart, SelLength; // in "Person 5"
        int Id;                  // the record after the key (0: further down than 5)
        const char* Field;       // the grid's column after it
        int Caret;               // the edit's caret after it, when the edit kept the key
    };
    const TCase Cases[] = {
        {"down, caret at the end", VK_DOWN, {}, 8, 0, 5, "Name", 8},
        {"down, all selected", VK_DOWN, {}, 0, 8, 6, "Name", -1},
        // A single-line edit moves its caret with Up and Down as with Left and Right.
        {"up, caret inside", VK_UP, {}, 3, 0, 5, "Name", 2},
        {"up, all selected", VK_UP, {}, 0, 8, 4, "Name", -1},
        {"left, caret inside", VK_LEFT, {}, 3, 0, 5, "Name", 2},
        {"left, caret at the start", VK_LEFT, {}, 0, 0, 5, "Id", -1},
        {"left, all selected", VK_LEFT, {}, 0, 8, 5, "Id", -1},
        {"right, caret inside", VK_RIGHT, {}, 3, 0, 5, "Name", 4},
        {"right, part selected to the end", VK_RIGHT, {}, 3, 5, 5, "Name", 8},
        {"right, caret at the end", VK_RIGHT, {}, 8, 0, 5, "Qty", -1},
        {"home, caret inside", VK_HOME, {}, 3, 0, 5, "Name", 0},
        {"home, caret at the start", VK_HOME, {}, 0, 0, 5, "Id", -1},
        {"page down", VK_NEXT, {}, 3, 0, 0, "Name", -1},
        {"ctrl+end", VK_END, {VK_CONTROL}, 3, 0, 40, "Name", -1},
        {"ctrl+home", VK_HOME, {VK_CONTROL}, 3, 0, 1, "Name", -1},
        {"ctrl+left", VK_LEFT, {VK_CONTROL}, 3, 0, 5, "Id", -1},
        // Tab goes to the grid's next column (handed over once, not again and again).
        {"tab", VK_TAB, {}, 3, 0, 5, "Qty", -1},
        // End without Ctrl, and anything with Alt, stay the control's.
        {"end", VK_END, {}, 3, 0, 5, "Name", 8},
        {"alt+down", VK_DOWN, {VK_MENU}, 0, 8, 5, "Name", -1},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Table->First();
        Table->MoveBy(4);
        Focus(Grid);
        Grid->SetSelectedIndex(NameCol - 1);
        PumpEdits();
        ASSERT_EQ(Grid->CellControls()->ActiveControl(), Edit);
        Focus(Edit);
        Edit->SetText("Person 5");
        Edit->SetSelStart(C.SelStart);
        Edit->SetSelLength(C.SelLength);
        // The modifiers held until the key has been handled, as a person holds them.
        for (int Vk : C.Held)
            InjectKeyDown(Vk);
        InjectKeyPress(C.Key);
        PumpEdits();
        for (int Vk : C.Held)
            InjectKeyUp(Vk);
        PumpEdits();
        const int Id = Table->FieldByName("Id")->AsInteger();
        if (C.Id == 0)
            EXPECT_GT(Id, 5);
        else
            EXPECT_EQ(Id, C.Id);
        ASSERT_NE(Grid->SelectedField(), nullptr);
        EXPECT_EQ(Grid->SelectedField()->FieldName(), C.Field);
        if (C.Caret >= 0) {
            EXPECT_TRUE(Edit->Focused());
            EXPECT_EQ(Edit->SelStart(), C.Caret);
        }
        EXPECT_EQ(Table->State(), dsBrowse);
    }

    // A window of the control shown beyond it (a list dropped down) keeps every key with it.
    Table->First();
    Focus(Grid);
    Grid->SetSelectedIndex(NameCol - 1);
    PumpEdits();
    Focus(Edit);
    auto* List = new TPanel(Edit);
    List->SetParent(Edit);
    List->SetBounds(0, Edit->ClientHeight(), Edit->Width(), 60);
    PumpEdits();
    for (int Key : {VK_DOWN, VK_NEXT}) {
        Edit->SelectAll();
        PressKey(Key);
        EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 1) << Key;
        EXPECT_TRUE(Edit->Focused());
    }
    // Also when the list's window stands on the screen by itself, as a drop-down's does.
    ::SetParent(List->Handle(), 0);
    MoveWindow(List->Handle(), 0, 0, 80, 60);
    Edit->SelectAll();
    PressKey(VK_DOWN);
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 1);
    List->SetVisible(false);
    Edit->SelectAll();
    PressKey(VK_DOWN);
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 2);
}

TEST_F(WwGridCellControlsTest, ADateTimeColumnGetsThePickerOnce)
{
    TwwDBGrid* Grid = MakeDBGrid();
    int Made = 0;
    Grid->OnCreateDateTimePicker() = [&](TObject* Sender, TwwDBCustomDateTimePicker* Picker) {
        Made += Sender == Grid && Picker != nullptr;
    };
    Focus(Grid);
    Grid->SetSelectedIndex(ColOf(Grid, "Stamp") - 1);
    PumpEdits();
    ASSERT_NE(Grid->DateTimePicker(), nullptr);
    EXPECT_EQ(Made, 1);
    EXPECT_EQ(Grid->DateTimePicker()->Parent(), Grid);
    EXPECT_EQ(Grid->DateTimePicker()->DataField(), "Stamp");
    EXPECT_EQ(Grid->CellControls()->ActiveControl(), Grid->DateTimePicker());
    Grid->SetSelectedIndex(0);
    PumpEdits();
    Grid->SetSelectedIndex(ColOf(Grid, "Stamp") - 1);
    PumpEdits();
    EXPECT_EQ(Made, 1);
}

// The grid's picker sets its text a pixel lower where the grid draws row lines, or keeps those of
// its fixed rows.
TEST_F(WwGridCellControlsTest, ThePickersTextFollowsTheGridsRowLines)
{
    TwwDBGrid* Grid = MakeDBGrid();
    Focus(Grid);
    Grid->SetSelectedIndex(ColOf(Grid, "Stamp") - 1);
    PumpEdits();
    TwwDBCustomDateTimePicker* Picker = Grid->DateTimePicker();
    ASSERT_NE(Picker, nullptr);
    const std::vector<std::string> Options = GridOptionsOf(Picker);
    EXPECT_NE(std::find(Options.begin(), Options.end(), "dgRowLines"), Options.end());
    struct TCase {
        bool RowLines, DisableFixed;
        bool Indents;
    };
    for (const TCase& C : {TCase{true, false, true}, TCase{true, true, true},
                           TCase{false, false, true}, TCase{false, true, false}}) {
        TwwDBGridOptions O = Grid->Options() - TwwDBGridOptions{dgRowLines, dgRowLinesDisableFixed};
        if (C.RowLines)
            O.Include(dgRowLines);
        if (C.DisableFixed)
            O.Include(dgRowLinesDisableFixed);
        Grid->SetOptions(O);
        EXPECT_EQ(GridIndentsText(Picker), C.Indents) << C.RowLines << C.DisableFixed;
        Picker->SetBorderStyle(bsNone);
        Picker->SetEditRect();
        TRect Formatting;
        SendMessage(Picker->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Formatting));
        EXPECT_EQ(Formatting.Top, C.Indents ? 2 : 1) << C.RowLines << C.DisableFixed;
    }
    // Outside a grid there are no options to read.
    EXPECT_TRUE(GridOptionsOf(Form).empty());
}

TEST_F(WwGridCellControlsTest, ACheckBoxIsPaintedIntoEveryCellOfItsColumn)
{
    auto* Box = new TwwCheckBox(Form);
    Box->SetName("FlagBox");
    Box->SetParent(Form);
    TwwDBGrid* Grid = MakeDBGrid({"Flag;CustomEdit;FlagBox"});
    const int Col = ColOf(Grid, "Flag");
    int Copies = 0;
    Grid->Painter()->OnDrawDataCell = [&](TObject*, const TRect&, TField* F, TGridDrawState) {
        Copies += F != nullptr && F->FieldName() == "Flag";
    };
    Grid->SetLeftCol(Col);
    Grid->Invalidate();
    PumpEdits();
    EXPECT_GE(Copies, 9); // every visible row but the current one, where the control stands
    EXPECT_EQ(Box->Parent(), Grid);
    (void)Col;
}

TEST_F(WwGridCellControlsTest, RichTextShowsAsPlainText)
{
    auto* Rich = new TwwDBRichEdit(Form);
    Rich->SetName("NotesRich");
    Rich->SetParent(Form);
    Table->Edit();
    Table->FieldByName("Notes")->SetAsString("{\\rtf1\\ansi plain words\\par}");
    Table->Post();
    TwwDBGrid* Grid = MakeDBGrid({"Notes;RichEdit;NotesRich"});
    const int Notes = ColOf(Grid, "Notes") - 1;
    EXPECT_EQ(Grid->GetCellText(Notes).substr(0, 11), "plain words");
    Table->Edit();
    Table->FieldByName("Notes")->SetAsString("just lines");
    Table->Post();
    EXPECT_EQ(Grid->GetCellText(Notes).substr(0, 10), "just lines");
}

TEST_F(WwGridCellControlsTest, AClickOnTheCellAndOneOnTheRichEditOpenTheEditor)
{
    auto* Rich = new TwwDBRichEdit(Form);
    Rich->SetName("NotesRich");
    Rich->SetParent(Form);
    int Opened = 0;
    TwwRichEditorHook Hook;
    Hook.CreateEditorForm = [&](TwwCustomRichEdit* Control) -> TForm* {
        Opened += Control == Rich;
        return nullptr;
    };
    Hook.AddRuler = [](TForm*, TwwCustomRichEdit*) -> TControl* { return nullptr; };
    Hook.AttachRichEdit = [](TForm*, TwwCustomRichEdit*, TwwCustomRichEdit*) {};
    InstallRichEditorHook(Hook);
    struct TUninstall {
        ~TUninstall() { InstallRichEditorHook({}); }
    } Uninstall;
    TwwDBGrid* Grid = MakeDBGrid({"Notes;RichEdit;NotesRich"});
    Focus(Grid);
    const int Col = ColOf(Grid, "Notes");
    Grid->SetSelectedIndex(Col - 1);
    PumpEdits();
    ASSERT_EQ(Grid->CellControls()->ActiveControl(), Rich);
    const TRect Cell = Grid->CellRect(Col, Grid->Row());
    const LPARAM At = MakeLParam((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2);
    Grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At);
    Grid->Perform(WM_LBUTTONUP, 0, At);
    ASSERT_EQ(Rich->GridClickTime(), GetMessageTime());
    // The second click reaches the control within the double-click time.
    Rich->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
    Rich->Perform(WM_LBUTTONUP, 0, MakeLParam(5, 5));
    EXPECT_EQ(Opened, 1);
    EXPECT_EQ(Rich->GridClickTime(), 0u);
    // Too late, or with no click of the grid before it: a click.
    Rich->SetGridClickTime(GetMessageTime() - GetDoubleClickTime() - 1);
    Rich->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
    Rich->Perform(WM_LBUTTONUP, 0, MakeLParam(5, 5));
    EXPECT_EQ(Opened, 1);
}

TEST_F(WwGridCellControlsTest, F2OpensAMemoCellReadOnlyWhenItsFieldIs)
{
    TwwDBGrid* Grid = MakeDBGrid();
    Focus(Grid);
    Grid->SetSelectedIndex(ColOf(Grid, "Notes") - 1);
    Table->FieldByName("Notes")->SetReadOnly(true);
    MemoTest::TSteps Steps;
    bool ViewOnly = false;
    std::string Caption;
    bool Cancelled = false;
    Grid->OnMemoOpen() = [&](TwwDBGrid*, TwwMemoDialog* Dialog) {
        ViewOnly = Dialog->MemoAttributes().Contains(mViewOnly);
        Caption = Dialog->Caption();
    };
    Grid->OnMemoClose() = [&](TwwDBGrid*, bool Cancel) { Cancelled = Cancel; };
    Steps.Then([&] {
        auto* Dlg = dynamic_cast<TwwMemoDlg*>(Screen->ActiveForm());
        ASSERT_NE(Dlg, nullptr);
        EXPECT_TRUE(Dlg->Memo->ReadOnly());
        EXPECT_EQ(Dlg->Memo->Text(), "notes 1");
        Dlg->OKBtn->Click();
    });
    PressKey(VK_F2);
    EXPECT_TRUE(ViewOnly);
    EXPECT_EQ(Caption, "Notes");
    EXPECT_FALSE(Cancelled);
    EXPECT_EQ(Table->State(), dsBrowse);
}

TEST_F(WwGridCellControlsTest, TheMemoDialogCanBeSwitchedOff)
{
    TwwDBGrid* Grid = MakeDBGrid();
    Grid->SetMemoAttributes(TwwMemoAttributes{mDisableDialog});
    Focus(Grid);
    Grid->SetSelectedIndex(ColOf(Grid, "Notes") - 1);
    bool Opened = false;
    Grid->OnMemoOpen() = [&](TwwDBGrid*, TwwMemoDialog*) { Opened = true; };
    PressKey(VK_F2);
    EXPECT_FALSE(Opened);
}

} // namespace

// The grid's picker shows its whole value in the cell's font: reaching over the cells after its
// own where needed, its text fits in the edit's formatting rectangle for each format a date
// column may have.
TEST_F(WwGridCellControlsTest, ThePickerShowsItsWholeValue)
{
    TwwDBGrid* Grid = MakeDBGrid();
    Focus(Grid);
    TBitmap Measure;
    struct TCase {
        const char* Field;
        const char* Format; // the field's DisplayFormat; empty: the default one
        TDateTime Value;
        const char* Shown;
    };
    const TDateTime Late = EncodeDate(2023, 12, 28) + EncodeTime(22, 58, 58, 0);
    const TCase Cases[] = {
        {"Born", "", EncodeDate(2023, 12, 28), "12/28/2023"},
        {"Stamp", "", Late, "12/28/2023 10:58:58 PM"},
        {"Stamp", "mm/dd/yyyy hh:nn AMPM", Late, "12/28/2023 10:58 PM"},
        {"Stamp", "dddd, mmmm dd, yyyy hh:nn:ss", Late, "Thursday, December 28, 2023 22:58:58"},
        {"At", "", EncodeTime(22, 58, 58, 0), "10:58:58 PM"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Field) + " " + C.Format);
        Grid->SetSelectedIndex(0);
        PumpEdits();
        auto* Field = dynamic_cast<TDateTimeField*>(Table->FieldByName(C.Field));
        ASSERT_NE(Field, nullptr);
        Field->SetDisplayFormat(C.Format);
        Table->Edit();
        Field->SetAsDateTime(C.Value);
        Table->Post();
        Grid->SetSelectedIndex(ColOf(Grid, C.Field) - 1);
        PumpEdits();
        TwwDBCustomDateTimePicker* Picker = Grid->DateTimePicker();
        ASSERT_NE(Picker, nullptr);
        ASSERT_EQ(Grid->CellControls()->ActiveControl(), Picker);
        ASSERT_TRUE(Picker->Visible());
        EXPECT_EQ(Picker->Text(), C.Shown);
        Measure.Canvas()->Font()->Assign(Picker->Font());
        TRect Formatting;
        SendMessage(Picker->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Formatting));
        EXPECT_LT(Measure.Canvas()->TextWidth(C.Shown), Formatting.Width());
        // It covers its cell, from the cell's left where the grid has room, within the grid.
        const TRect Cell = Grid->CellRect(Grid->Col(), Grid->Row());
        EXPECT_EQ(Picker->Top(), Cell.Top);
        EXPECT_EQ(Picker->Height(), Cell.Height());
        EXPECT_EQ(Picker->Left() == Cell.Left, Cell.Left + Picker->Width() <= Grid->ClientWidth());
        EXPECT_LE(Picker->Left(), Cell.Left);
        EXPECT_GE(Picker->Left() + Picker->Width(), Cell.Right);
        EXPECT_GE(Picker->Left(), 0);
        EXPECT_LE(Picker->Left() + Picker->Width(), Grid->ClientWidth());
        Field->SetDisplayFormat("");
    }
}

// Right to left the picker reaches over the cells before its own where the grid has room, within
// the grid.
TEST_F(WwGridCellControlsTest, RightToLeftThePickerReachesTheOtherWay)
{
    TwwDBGrid* Grid = MakeDBGrid();
    Grid->SetBiDiMode(bdRightToLeft);
    Focus(Grid);
    TBitmap Measure;
    for (const char* Name : {"Born", "Stamp"}) {
        SCOPED_TRACE(Name);
        Grid->SetSelectedIndex(ColOf(Grid, Name) - 1);
        PumpEdits();
        TwwDBCustomDateTimePicker* Picker = Grid->DateTimePicker();
        ASSERT_NE(Picker, nullptr);
        ASSERT_TRUE(Picker->Visible());
        Measure.Canvas()->Font()->Assign(Picker->Font());
        TRect Formatting;
        SendMessage(Picker->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Formatting));
        EXPECT_LT(Measure.Canvas()->TextWidth(Picker->Text()), Formatting.Width());
        const int Client = Grid->ClientWidth();
        const TRect Cell = Grid->CellRect(Grid->Col(), Grid->Row());
        const int Right = Picker->Left() + Picker->Width();
        EXPECT_EQ(Right == Client - Cell.Left, Client - Cell.Left - Picker->Width() >= 0);
        EXPECT_LE(Picker->Left(), Client - Cell.Right);
        EXPECT_GE(Right, Client - Cell.Left);
        EXPECT_GE(Picker->Left(), 0);
        EXPECT_LE(Right, Client);
    }
}
