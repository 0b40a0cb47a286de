// The grid's number cells against the cases nobody thought of: the first 600 generated texts of
// numbertypos.h (9,600 inputs) typed and pasted into the cell editor of each numeric column, over
// fields with and without a display format, each posted into a row of its own; the sqlite3 shell
// reads every row back, and each field holds the text's value or, refused with words, what it
// held.
#include "dataaware/grid/wwdbgrid.h"
#include "platform/db/fieldkinds.h"
#include "platform/stdctrls/inplaceedit.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/messages.h"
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
    const std::string File = Temp.Path() + "numbers.sqlite";
    MakeNumbers(File, static_cast<int>(Texts.size()) * 4);
    // Two tables on the file, the second's fields with their display formats, each in a grid.
    TTable* Tables[2];
    TwwDBGrid* Grids[2];
    for (int Formatted = 0; Formatted < 2; ++Formatted) {
        TTable* Table = OpenTable(File, "numbers");
        if (Formatted)
            for (TKind Kind : Kinds)
                static_cast<TNumericField*>(Table->FieldByName(ColumnOf(Kind)))
                    ->SetDisplayFormat(FormatOf(Kind));
        auto* Grid = new TwwDBGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(10, 10 + 140 * Formatted, 380, 130);
        Grid->SetDataSource(Source);
        Tables[Formatted] = Table;
        Grids[Formatted] = Grid;
    }
    PumpEdits();

    TSoundRecorder Sounds;
    std::vector<TTried> Tried;
    for (int Formatted = 0; Formatted < 2; ++Formatted) {
        TTable* Table = Tables[Formatted];
        TwwDBGrid* Grid = Grids[Formatted];
        Grid->SetFocus();
        PumpEdits();
        for (Table->First(); !Table->Eof(); Table->Next()) {
            const int Row = Table->FieldByName("Id")->AsInteger() - 1;
            if (Row % 2 != Formatted)
                continue; // the other table's row
            for (TKind Kind : Kinds) {
                TTried T;
                T.Text = Texts[static_cast<std::size_t>(Row / 4)];
                T.Typed = Row % 4 / 2 == 0;
                T.Formatted = Formatted == 1;
                T.Kind = Kind;
                T.Row = Row;
                Grid->SetSelectedField(Table->FieldByName(ColumnOf(Kind)));
                PressKey(VK_F2);
                TInplaceEdit* Editor = Grid->InplaceEditor();
                ASSERT_NE(Editor, nullptr);
                Editor->SelectAll();
                Sounds.Clear();
                if (T.Typed) {
                    TypeText(T.Text);
                } else {
                    Clipboard()->SetAsText(T.Text);
                    SendMessage(Editor->Handle(), WM_PASTE, 0, 0);
                }
                T.Shown = Editor->Text();
                T.Beeps = Sounds.Entries().size();
                T.Message = PostTyped(Table);
                PressKey(VK_ESCAPE);
                Tried.push_back(T);
            }
        }
    }
    CheckTried(Tried, StoredRows(File), false);
}

} // namespace
