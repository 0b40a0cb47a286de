// The number edit against the cases nobody thought of: 1,200 generated texts typed and pasted
// into an edit on each numeric field type, with and without a display format (19,200 inputs, as
// many as the sanitizer run takes in its time), each posted into a row of its own; the sqlite3
// shell reads every row back, and each field holds the text's value (strtod, strtoll, money to
// four decimals) or, refused with words, what it held. Never another value. Typed keys the edit
// refuses beep and stay out: what it shows is then what must be stored.
#include "dataaware/edit/wwdbedit.h"
#include "platform/db/field.h"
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

using NumberTypos = TypoTest;

TEST_F(NumberTypos, AnEditStoresAGeneratedTextsValueOrRefusesIt)
{
    const std::vector<std::string> Texts = numbertypos::Texts(1200);
    const std::string File = Temp.Path() + "numbers.sqlite";
    MakeNumbers(File, static_cast<int>(Texts.size()) * 4);
    TTable* Table = OpenTable(File, "numbers");
    // An edit on each field, and one with the field's display format.
    TwwDBEdit* Edits[4][2];
    for (TKind Kind : Kinds)
        for (int Formatted = 0; Formatted < 2; ++Formatted) {
            auto* Edit = Make<TwwDBEdit>(10 + 190 * Formatted, 10 + 25 * Kind, 180, 21);
            Edit->SetDataSource(Source);
            Edit->SetDataField(ColumnOf(Kind));
            if (Formatted)
                Edit->SetDisplayFormat(FormatOf(Kind));
            Edits[Kind][Formatted] = Edit;
        }

    TSoundRecorder Sounds;
    std::vector<TTried> Tried;
    Table->First();
    for (const std::string& Text : Texts) {
        for (int Way = 0; Way < 4; ++Way, Table->Next()) {
            for (TKind Kind : Kinds) {
                TTried T;
                T.Text = Text;
                T.Typed = Way / 2 == 0;
                T.Formatted = Way % 2 == 1;
                T.Kind = Kind;
                T.Row = Table->FieldByName("Id")->AsInteger() - 1;
                TwwDBEdit* Edit = Edits[Kind][T.Formatted];
                Edit->SetFocus();
                Edit->SelectAll();
                Sounds.Clear();
                if (T.Typed) {
                    TypeText(Text);
                } else {
                    Clipboard()->SetAsText(Text);
                    SendMessage(Edit->Handle(), WM_PASTE, 0, 0);
                }
                T.Shown = Edit->Text();
                T.Beeps = Sounds.Entries().size();
                T.Message = PostTyped(Table);
                Tried.push_back(T);
            }
        }
    }

    CheckTried(Tried, StoredRows(File), true);
}

} // namespace
