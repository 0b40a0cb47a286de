// tests/gui/dataaware_grid/typedstoredgrid_test.cpp: what is typed into the grid's cells is what
// is stored. The inputs of the data-aware edits' table for numbers and strings typed and pasted
// through an X server into the in-place editor of a grid over the kinds table (the numbers'
// display formats on the fields of a second grid), the record posted, and each field read back
// with the sqlite3 shell.
#include "tests/gui/dataaware_dialogs/modalsteps.h"
#include "tests/gui/dataaware_edit/kindstest.h"

#include "dataaware/base/wwtable.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/grid/wwdbgrid.h"
#include "dataaware/grid/wwmemodialog.h"
#include "platform/db/datasource.h"
#include "platform/db/fieldkinds.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/inplaceedit.h"
#include "platform/stdctrls/memo.h"
#include "platform/ui/screen.h"

#include <string>
#include <vector>

namespace typedstoredgrid {

using guitest::PumpUntil;
using namespace kindsdb;

// Two grids over the kinds table: one on the plain fields, one whose numbers show their display
// formats (a table of its own, as the format is the field's).
class TKindsGridForm : public TForm {
public:
    TKindsGridForm(TComponent* AOwner, const std::string& DatabaseName) : TForm(AOwner)
    {
        SetCaption("Typed into cells and stored");
        SetClientWidth(760);
        SetClientHeight(220);
        // The Boolean shown as a check box in its cells.
        Plain = Grid(DatabaseName, 8, "B;CheckBox;True;False");
        Formatted = Grid(DatabaseName, 112, {});
        for (const char* Name : {"I", "L", "F", "C"})
            static_cast<TNumericField*>(Table(Formatted)->FieldByName(Name))
                ->SetDisplayFormat(DisplayFormatOf(Name));
    }

    static TwwTable* Table(TwwDBGrid* Grid)
    {
        return static_cast<TwwTable*>(Grid->DataSource()->DataSet());
    }

    TwwDBGrid* Plain = nullptr;
    TwwDBGrid* Formatted = nullptr;

private:
    TwwDBGrid* Grid(const std::string& DatabaseName, int Top, const std::string& ControlType)
    {
        auto* Kinds = new TwwTable(this);
        Kinds->SetDatabaseName(DatabaseName);
        Kinds->SetTableName("kinds");
        // The grid follows the table's list of controls.
        if (!ControlType.empty())
            Kinds->ControlType()->Add(ControlType);
        auto* Source = new TDataSource(this);
        Source->SetDataSet(Kinds);
        Kinds->Open();
        auto* Result = new TwwDBGrid(this);
        Result->SetParent(this);
        Result->SetBounds(8, Top, 744, 96);
        Result->SetDataSource(Source);
        return Result;
    }
};

class TypedStoredGridX11 : public KindsTest<TKindsGridForm> {
protected:
    TKindsGridForm* MakeForm() override { return new TKindsGridForm(App.get(), DatabaseName()); }

    static TwwMemoDlg* ShownMemoWindow()
    {
        for (int I = 0; I < Screen->FormCount(); ++I)
            if (auto* Window = dynamic_cast<TwwMemoDlg*>(Screen->Forms(I));
                Window != nullptr && Window->Visible() && Window->HandleAllocated())
                return Window;
        return nullptr;
    }

    // Keys to the window that has the focus (the memo window), not to the form.
    void KeysHere(std::vector<std::string> Names)
    {
        Names.insert(Names.begin(), {"xdotool", "key"});
        ASSERT_EQ(guitest::RunTool(Display, Names).Status, 0);
    }
    void TypeHere(const std::string& Text)
    {
        ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "type", "--delay", "5", Text}).Status, 0);
    }
};

TEST_F(TypedStoredGridX11, EachInputIsStoredAsTypedOrRefusedWithAMessage)
{
    for (const TInput& Input : EditInputs()) {
        const std::string Field = Input.Control.substr(Input.Control.find(' ') + 1);
        // Tab moves on to the next cell; the cell's text is written with the record. Dates and
        // times are typed in the grid's date-time picker and memos in its memo window: the
        // inputs of their own controls. The Boolean, a check box in the first grid, is typed
        // into the second.
        if (Input.Way == TypedThenTab || Field == "D" || Field == "T" || Field == "DT" ||
            Field == "M")
            continue;
        SCOPED_TRACE(Describe(Input));
        TwwDBGrid* Grid =
            Input.Control.starts_with("format") || Field == "B" ? Form->Formatted : Form->Plain;
        TwwTable* Table = TKindsGridForm::Table(Grid);
        Table->Refresh();
        const std::string Before = Stored(Field);
        // From the grid itself, its editor hidden: F2 then shows the cell's text.
        Grid->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return Grid->Focused(); }));
        Grid->SetSelectedField(Table->FieldByName(Field));
        Keys({"F2", "End", "shift+Home"});
        Enter(Input);
        const std::string Shown =
            Grid->InplaceEditor() != nullptr ? Grid->InplaceEditor()->Text() : std::string();
        PostAndCheck(Table, Input, Before, Shown);
        Grid->HideEditor();
    }
}

// The cells' own controls: the grid's date-time picker in the dates' and the time's cells (12
// typed on a 12-hour clock before noon being midnight), typed part by part,
// and the check box in the Boolean's, toggled with Space.
TEST_F(TypedStoredGridX11, WhatTheCellsControlsTakeIsStored)
{
    struct TCellInput {
        const char* Field;
        std::vector<std::string> Keys; // xdotool's names
        const char* Stored;
    };
    const TCellInput Inputs[] = {
        {"D", {"1", "2", "3", "1", "2", "0", "3", "0"}, "'2030-12-31'"},
        {"D", {"0", "2", "2", "9", "2", "0", "2", "8"}, "'2028-02-29'"},
        {"DT", {"1", "2", "3", "1", "2", "0", "2", "5"}, "'2025-12-31 10:30:00'"},
        {"T", {"1", "1", "5", "9"}, "'11:59:00'"},
        {"T", {"1", "2", "0", "0"}, "'00:00:00'"},
        {"B", {"space"}, "1"},
        {"B", {"space"}, "0"},
    };
    TwwDBGrid* Grid = Form->Plain;
    TwwTable* Table = TKindsGridForm::Table(Grid);
    for (const TCellInput& Input : Inputs) {
        SCOPED_TRACE(std::string(Input.Field) + " <- " + ::testing::PrintToString(Input.Keys));
        Table->Refresh();
        Grid->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return Grid->Focused(); }));
        Grid->SetSelectedField(Table->FieldByName(Input.Field));
        ASSERT_TRUE(guitest::Settle());
        if (std::string(Input.Field) != "B") {
            ASSERT_NE(Grid->DateTimePicker(), nullptr);
            ASSERT_TRUE(PumpUntil([&] { return Grid->DateTimePicker()->Visible(); }));
            Grid->DateTimePicker()->SetFocus();
            ASSERT_TRUE(PumpUntil([&] { return Grid->DateTimePicker()->Focused(); }));
        }
        Keys(Input.Keys);
        ASSERT_TRUE(guitest::Settle());

        const std::string Shown =
            Grid->DateTimePicker() != nullptr ? Grid->DateTimePicker()->Text() : std::string();
        std::string Message;
        try {
            Table->Post();
        } catch (const Exception& E) {
            Message = E.Message();
        }
        Table->Cancel();
        EXPECT_EQ(Message, "");
        EXPECT_EQ(Stored(Input.Field), Input.Stored) << "shown: " << Shown;
    }
}

// The memo's cell: F2 opens the memo window, the text is typed (line ends as Return) or pasted
// over the memo's, OK writes it to the field, and the record is posted.
TEST_F(TypedStoredGridX11, WhatTheMemoWindowTakesIsStored)
{
    const struct {
        const char* Text;
        TWay Way;
        const char* Shown;
        const char* Stored;
    } Inputs[] = {
        {"typed", Typed, "typed", "'typed'"},
        {"one\ntwo", Typed, "one\r\ntwo", "'one\r\ntwo'"},
        {"line one\r\nline two", Pasted, "line one\r\nline two", "'line one\r\nline two'"},
        {"\xE2\x82\xAC 5 \xC3\xA9t\xC3\xA9", Pasted, "\xE2\x82\xAC 5 \xC3\xA9t\xC3\xA9",
         "'\xE2\x82\xAC 5 \xC3\xA9t\xC3\xA9'"},
    };
    TwwDBGrid* Grid = Form->Plain;
    TwwTable* Table = TKindsGridForm::Table(Grid);
    for (const auto& Input : Inputs) {
        SCOPED_TRACE(std::string("M <- \"") + Input.Text + "\"" +
                     (Input.Way == Pasted ? " pasted" : ""));
        Table->Refresh();
        const std::string Before = Stored("M");
        Grid->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return Grid->Focused(); }));
        Grid->SetSelectedField(Table->FieldByName("M"));
        ASSERT_TRUE(guitest::Settle());
        std::string Shown;
        guitest::TModalSteps Run(
            {
                {[&] { return ShownMemoWindow() != nullptr && ShownMemoWindow()->Memo->Focused(); },
                 [&] {
                     KeysHere({"ctrl+End", "ctrl+shift+Home"});
                     if (Input.Way == Pasted) {
                         Clipboard()->SetAsText(Input.Text);
                         KeysHere({"ctrl+v"});
                         return;
                     }
                     std::string Rest = Input.Text;
                     for (std::size_t End; (End = Rest.find('\n')) != std::string::npos;
                          Rest.erase(0, End + 1)) {
                         TypeHere(Rest.substr(0, End));
                         KeysHere({"Return"});
                     }
                     TypeHere(Rest);
                 }},
                {[&] {
                     TwwMemoDlg* Window = ShownMemoWindow();
                     return Window != nullptr && Window->Memo->Text() == Input.Shown;
                 },
                 [&] {
                     TButton* OK = ShownMemoWindow()->OKBtn;
                     ClickAt(OK, Middle(OK));
                 }},
            },
            [&] {
                if (TwwMemoDlg* Window = ShownMemoWindow()) {
                    Shown = Window->Memo->Text();
                    Window->SetModalResult(mrCancel);
                }
            });
        Keys({"F2"});
        ASSERT_TRUE(PumpUntil([&] { return Run.Done() && ShownMemoWindow() == nullptr; }))
            << "step " << Run.Waiting() << ", shown: " << Shown;
        PostAndCheck(Table, TInput{"memo M", Input.Text, Input.Way, Input.Stored}, Before, Shown);
    }
}

} // namespace typedstoredgrid
