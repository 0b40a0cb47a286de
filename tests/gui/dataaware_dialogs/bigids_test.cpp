// tests/gui/dataaware_dialogs/bigids_test.cpp: a table a user brings, made by the sqlite3 shell:
// 200,000 rows whose ids lie past 2^32 (stored out of their order, a unique index on them), a
// stamp of milliseconds past 2^40 and a TEXT note. Walked on an X server of its own through the
// grid and its dialogs as a person walks it: to the end, sorted by the id index and to the end
// again, filtered by an id range in the filter dialog, a shown id found with the locate dialog,
// an id typed into the search box, a stamp typed into its cell and posted, and the filtered rows
// exported to text. Each answer is the shell's answer to the same question. A person runs the
// walk over another count of rows with TARNWICK_BIGIDS_ROWS set (e.g. 1000000).
#include "tests/gui/dataaware_dialogs/modalsteps.h"
#include "tests/gui/formfixture.h"
#include "tests/interop/db/sqliteshell.h"

#include "dataaware/base/wwtable.h"
#include "dataaware/dialogs/wwfilterdialog.h"
#include "dataaware/dialogs/wwfilterdlg.h"
#include "dataaware/dialogs/wwincrementalsearch.h"
#include "dataaware/dialogs/wwlocatedialog.h"
#include "dataaware/dialogs/wwlocatedlg.h"
#include "dataaware/grid/wwdbgrid.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/rtl/formatsettings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/inplaceedit.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/screen.h"
#include "tests/support/tempfolder.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace bigids {

using guitest::PumpUntil;

constexpr long long FirstId = 5000000001LL;

long long RowsWalked()
{
    const char* Value = std::getenv("TARNWICK_BIGIDS_ROWS");
    return Value != nullptr && *Value != '\0' ? std::atoll(Value) : 200000;
}

class TBigIdsForm : public TForm {
public:
    TBigIdsForm(TComponent* AOwner, const std::string& DatabaseName, const std::string& ExportFile)
        : TForm(AOwner)
    {
        SetCaption("Big ids");
        SetClientWidth(560);
        SetClientHeight(340);
        Table = new TwwTable(this);
        Table->SetDatabaseName(DatabaseName);
        Table->SetTableName("big");
        auto* Source = new TDataSource(this);
        Source->SetDataSet(Table);
        Table->Open();

        Search = new TwwIncrementalSearch(this);
        Search->SetParent(this);
        Search->SetBounds(8, 8, 200, 21);
        Search->SetDataSource(Source);

        Grid = new TwwDBGrid(this);
        Grid->SetParent(this);
        Grid->SetBounds(8, 40, 544, 292);
        Grid->SetDataSource(Source);
        Grid->ExportOptions()->SetFileName(ExportFile);
        Grid->ExportOptions()->SetOptions({esoShowHeader});

        FilterDialog = new TwwFilterDialog(this);
        FilterDialog->SetDataSource(Source);
        Locate = new TwwLocateDialog(this);
        Locate->SetDataSource(Source);
        Locate->SetOptions({});
    }

    TwwTable* Table = nullptr;
    TwwIncrementalSearch* Search = nullptr;
    TwwDBGrid* Grid = nullptr;
    TwwFilterDialog* FilterDialog = nullptr;
    TwwLocateDialog* Locate = nullptr;
};

class BigIdsX11 : public guitest::FormScreenTest<TBigIdsForm> {
protected:
    BigIdsX11()
    {
        SavedSettings = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        // Row i holds id FirstId + (i * 7919) mod N: every id once, none in its order.
        const std::string N = std::to_string(Rows);
        DBInterop::Shell(
            DatabaseName(),
            "CREATE TABLE big (id INTEGER NOT NULL, stamp INTEGER, note TEXT);"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                N + " - 1) INSERT INTO big SELECT " + std::to_string(FirstId) + " + (i * 7919) % " +
                N +
                ", 1700000000000 + i * 1000, 'note ' || i FROM n;"
                "CREATE UNIQUE INDEX byid ON big (id);");
    }
    ~BigIdsX11() override { FormatSettings = SavedSettings; }

    TBigIdsForm* MakeForm() override
    {
        return new TBigIdsForm(App.get(), DatabaseName(), ExportFile());
    }

    std::string DatabaseName() const { return Temp.Path() + "big.sqlite"; }
    std::string ExportFile() const { return Temp.Path() + "big.txt"; }

    // The shell's answer, its last line end taken off.
    std::string Query(const std::string& SQL)
    {
        std::string Answer = DBInterop::Shell(DatabaseName(), SQL);
        while (!Answer.empty() && (Answer.back() == '\n' || Answer.back() == '\r'))
            Answer.pop_back();
        return Answer;
    }

    std::string Id() const { return Form->Table->FieldByName("id")->AsString(); }
    std::string Stamp() const { return Form->Table->FieldByName("stamp")->AsString(); }

    static bool Shown(TForm* Dialog)
    {
        return Dialog != nullptr && Dialog->Visible() && Dialog->HandleAllocated() &&
               guitest::FormPainted(Dialog);
    }
    void TypeHere(const std::string& Text)
    {
        ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "type", "--delay", "5", Text}).Status, 0);
    }
    void KeysHere(std::vector<std::string> Names)
    {
        Names.insert(Names.begin(), {"xdotool", "key"});
        ASSERT_EQ(guitest::RunTool(Display, Names).Status, 0);
    }

    void FocusGrid()
    {
        ClickAt(Form->Grid, TPoint{Form->Grid->Width() / 2, 30});
        ASSERT_TRUE(PumpUntil([&] { return Form->Grid->Focused(); }));
    }

    // The filter dialog: the id picked in its list, the range typed on its range page, OK.
    void FilterIds(const std::string& Min, const std::string& Max)
    {
        TwwFilterDialog* Dialog = Form->FilterDialog;
        auto Dlg = [Dialog] { return Dialog->Form(); };
        guitest::TModalSteps Steps(
            {
                {[&] { return Shown(Dlg()); },
                 [&] {
                     TListBox* List = Dlg()->FieldsListBox;
                     const TRect Item = List->ItemRect(List->Items()->IndexOf("id"));
                     ClickAt(List, TPoint{Item.Left + 10, (Item.Top + Item.Bottom) / 2});
                 }},
                {[&] { return Dlg()->SelectedField() == "id" && Dlg()->MinControl() != nullptr; },
                 [&] {
                     ClickAt(Dlg()->MinControl(), TPoint{5, 8});
                     TypeHere(Min);
                 }},
                {[&] { return Dlg()->MinControl()->Text() == Min; },
                 [&] {
                     ClickAt(Dlg()->MaxControl(), TPoint{5, 8});
                     TypeHere(Max);
                 }},
                {[&] { return Dlg()->MaxControl()->Text() == Max; },
                 [&] { ClickAt(Dlg()->OKButton, Middle(Dlg()->OKButton)); }},
            },
            [&] { Dlg()->SetModalResult(mrCancel); });
        Dialog->Execute();
        ASSERT_TRUE(Steps.Done()) << "step " << Steps.Waiting();
    }

    // The locate dialog: the id field, an exact match, Value typed, First, then closed.
    void LocateId(const std::string& Value)
    {
        TwwLocateDialog* Dialog = Form->Locate;
        auto Dlg = [Dialog] { return Dialog->Form(); };
        guitest::TModalSteps Steps(
            {
                {[&] { return Shown(Dlg()); },
                 [&] {
                     TwwLocateDlg* D = Dlg();
                     D->FieldNameComboBox->SetItemIndex(
                         D->FieldNameComboBox->Items()->IndexOf("id"));
                     ClickAt(D->ExactMatchBtn, TPoint{6, D->ExactMatchBtn->Height() / 2});
                     ClickAt(D->SearchValue, TPoint{5, D->SearchValue->Height() / 2});
                     KeysHere({"End", "shift+Home"});
                     TypeHere(Value);
                 }},
                {[&] { return Dlg()->SearchValue->Text() == Value; },
                 [&] { ClickAt(Dlg()->FirstButton, Middle(Dlg()->FirstButton)); }},
                {[&] { return Id() == Value; },
                 [&] { ClickAt(Dlg()->CancelBtn, Middle(Dlg()->CancelBtn)); }},
            },
            [&] { Dlg()->SetModalResult(mrCancel); });
        Dialog->Execute();
        ASSERT_TRUE(Steps.Done()) << "step " << Steps.Waiting() << ", at " << Id();
    }

    // The ids of the table as the grid's data set walks them.
    std::string WalkedIds()
    {
        TwwTable* Table = Form->Table;
        Table->DisableControls();
        std::string Ids;
        for (Table->First(); !Table->Eof(); Table->Next())
            Ids += (Ids.empty() ? "" : "\n") + Id();
        Table->EnableControls();
        return Ids;
    }

    long long Rows = RowsWalked();
    TestSupport::TTempFolder Temp;
    TFormatSettings SavedSettings;
};

TEST_F(BigIdsX11, EachAnswerIsTheShells)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point Start = Clock::now();
    ASSERT_EQ(Form->Table->RecordCount(), Rows);

    // Browsing in the file's order: the first row, then Ctrl+End to its last.
    EXPECT_EQ(Id(), Query("SELECT id FROM big ORDER BY rowid LIMIT 1"));
    ASSERT_NO_FATAL_FAILURE(FocusGrid());
    Keys({"ctrl+End"});
    const std::string LastStored = Query("SELECT id FROM big ORDER BY rowid DESC LIMIT 1");
    ASSERT_TRUE(PumpUntil([&] { return Id() == LastStored; })) << Id();
    EXPECT_EQ(Form->Grid->Row(), Form->Grid->RowCount() - 1) << "in the grid's last row";

    // Sorted by the id index: Ctrl+Home and Ctrl+End reach the smallest and the largest.
    Form->Table->SetIndexName("byid");
    Keys({"ctrl+Home"});
    ASSERT_TRUE(PumpUntil([&] { return Id() == Query("SELECT min(id) FROM big"); })) << Id();
    Keys({"Down"});
    ASSERT_TRUE(PumpUntil([&] {
        return Id() == Query("SELECT id FROM big ORDER BY id LIMIT 1 OFFSET 1");
    })) << Id();
    Keys({"ctrl+End"});
    const std::string Largest = Query("SELECT max(id) FROM big");
    ASSERT_TRUE(PumpUntil([&] { return Id() == Largest; })) << Id();
    Keys({"Prior"});
    ASSERT_TRUE(guitest::Settle());
    EXPECT_EQ(Stamp(), Query("SELECT stamp FROM big WHERE id = " + Id()));

    // A range of ids past 2^32 in the filter dialog: the rows the shell's WHERE selects.
    const std::string Min = std::to_string(FirstId + Rows / 2);
    const std::string Max = std::to_string(FirstId + Rows / 2 + 49);
    ASSERT_NO_FATAL_FAILURE(FilterIds(Min, Max));
    const std::string Where = " FROM big WHERE id BETWEEN " + Min + " AND " + Max;
    EXPECT_EQ(WalkedIds(), Query("SELECT id" + Where + " ORDER BY id"));

    // A shown id found with the locate dialog, its stamp the shell's.
    const std::string Shown = std::to_string(FirstId + Rows / 2 + 31);
    ASSERT_NO_FATAL_FAILURE(LocateId(Shown));
    EXPECT_EQ(Stamp(), Query("SELECT stamp FROM big WHERE id = " + Shown));

    // An id typed into the search box on the id index: the shell's first id not below it.
    const std::string Typed = std::to_string(FirstId + Rows / 2 + 12);
    ClickAt(Form->Search, TPoint{5, Form->Search->Height() / 2});
    ASSERT_TRUE(PumpUntil([&] { return Form->Search->Focused(); }));
    Type(Typed);
    ASSERT_TRUE(PumpUntil([&] { return !Form->Search->SearchPending() && Id() == Typed; })) << Id();
    EXPECT_EQ(Id(), Query("SELECT min(id)" + Where + " AND id >= " + Typed));

    // That row's stamp typed into its cell and posted by moving on: the shell reads it back.
    ASSERT_NO_FATAL_FAILURE(FocusGrid());
    ASSERT_TRUE(Form->Table->Locate("id", Typed, {}));
    Form->Grid->SetSelectedField(Form->Table->FieldByName("stamp"));
    ASSERT_TRUE(guitest::Settle());
    Keys({"F2", "End", "shift+Home"});
    Type("1799999999999");
    Keys({"Down"});
    ASSERT_TRUE(PumpUntil([&] { return Form->Table->State() == dsBrowse; }));
    EXPECT_EQ(Query("SELECT stamp, typeof(stamp), note FROM big WHERE id = " + Typed),
              "1799999999999|integer|" + Query("SELECT note FROM big WHERE id = " + Typed));
    EXPECT_EQ(Query("SELECT count(*) FROM big WHERE stamp = 1799999999999"), "1");

    // The filtered rows exported to text: the shell's list of the same rows, a comma between
    // the columns, with its header.
    Form->Grid->ExportOptions()->Save();
    std::string Exported, Line;
    std::ifstream In(ExportFile());
    while (std::getline(In, Line)) {
        if (!Line.empty() && Line.back() == '\r')
            Line.pop_back();
        Exported += Line + "\n";
    }
    std::string Expected;
    EXPECT_TRUE(
        RunProcessOutput({"sqlite3", "-batch", "-bail", "-list", "-separator", ",", "-header",
                          DatabaseName(), "SELECT id, stamp, note" + Where + " ORDER BY id"},
                         Expected, 20000));
    std::erase(Expected, '\r');
    EXPECT_EQ(Exported, Expected);

    const double Seconds = std::chrono::duration<double>(Clock::now() - Start).count();
    std::cout << "the walk over " << Rows << " rows took " << Seconds << " s\n";
}

} // namespace bigids
