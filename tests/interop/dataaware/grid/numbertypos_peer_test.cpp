// The grid's number cells against the cases nobody thought of: the first 600 generated texts of
// numbertypos.h (14,400 inputs) typed and pasted into the cell editor of each numeric column,
// over fields without a display format, with one that groups and with one that does not, each
// posted into a row of its own; the sqlite3 shell reads every row back, and each field holds the
// text's value or, refused with words, what it held. Typed keys the cell refuses beep and stay
// out, as in the data-aware edit.
#include "dataaware/grid/wwdbgrid.h"
#include "platform/db/fieldkinds.h"
#include "platform/stdctrls/inplaceedit.h"
#include "platform/ui/sound.h"
#include "tests/interop/dataaware/numbertypos.h"
#include "tests/interop/dataaware/typostest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace numbertypos;

using GridNumberTypos = TypoTest;

TEST_F(GridNumberTypos, ACellStoresAGeneratedTextsValueOrRefusesIt)
{
    const std::vector<std::string> Texts = numbertypos::Texts(600);
    const int Count = static_cast<int>(Texts.size());
    const std::string File = Temp.Path() + "numbers.sqlite";
    MakeNumbers(File, Count * 2 * FormatCount);
    // A table on the file for each format, its fields shown with it, each in a grid.
    TTable* Tables[FormatCount];
    TwwDBGrid* Grids[FormatCount];
    for (int Format = 0; Format < FormatCount; ++Format) {
        TTable* Table = OpenTable(File, "numbers");
        for (TKind Kind : Kinds)
            static_cast<TNumericField*>(Table->FieldByName(ColumnOf(Kind)))
                ->SetDisplayFormat(FormatsOf(Kind)[static_cast<std::size_t>(Format)]);
        auto* Grid = new TwwDBGrid(Form);
        Grid->SetParent(Form);
        // A row under the titles: going down the rows it scrolls at every move as a taller
        // one does, and paints a row where a taller one paints them all.
        Grid->SetBounds(10, 10 + 60 * Format, 380, 45);
        Grid->SetDataSource(Source);
        Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgAlwaysShowEditor});
        Tables[Format] = Table;
        Grids[Format] = Grid;
    }
    BeginPosting(Tables[0]); // the file's one database, every table's alike
    PumpEdits();

    // Each column of each grid in turn takes its texts down the rows Format x 2 Count +
    // Text x 2 + Way, as a person works down a column.
    TSoundRecorder Sounds;
    std::vector<TTried> Tried;
    for (int Format = 0; Format < FormatCount; ++Format) {
        TTable* Table = Tables[Format];
        TwwDBGrid* Grid = Grids[Format];
        Grid->SetFocus();
        PumpEdits();
        for (TKind Kind : Kinds) {
            Grid->SetSelectedField(Table->FieldByName(ColumnOf(Kind)));
            Table->First();
            Table->MoveBy(Format * 2 * Count);
            for (int N = 0; N < Count; ++N)
                for (int Way = 0; Way < 2; ++Way, Table->Next()) {
                    TTried T;
                    T.Text = Texts[static_cast<std::size_t>(N)];
                    T.Typed = Way == 0;
                    T.Format = FormatsOf(Kind)[static_cast<std::size_t>(Format)];
                    T.Kind = Kind;
                    T.Row = Table->FieldByName("Id")->AsInteger() - 1;
                    EXPECT_EQ(T.Row, (Format * Count + N) * 2 + Way);
                    if (!Grid->EditorMode())
                        PressKey(VK_F2);
                    TInplaceEdit* Editor = Grid->InplaceEditor();
                    ASSERT_NE(Editor, nullptr);
                    Enter(Editor, Sounds, Table, T);
                    Tried.push_back(T);
                }
        }
    }
    EndPosting(Tables[0]);
    CheckTried(Tried, StoredRows(File), true);
}

} // namespace
