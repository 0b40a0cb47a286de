// The number edit against the cases nobody thought of: 3,000 generated texts typed and pasted
// into an edit on each numeric field type, with and without a display format (48,000 inputs),
// each posted into a row of its own; the sqlite3 shell reads every row back, and each field
// holds the text's value (strtod, strtoll, money to four decimals) or, refused with words, what
// it held. Never another value. Typed keys the edit refuses beep and stay out: what it shows is
// then what must be stored.
#include "dataaware/edit/wwdbedit.h"
#include "platform/db/field.h"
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
    const std::vector<std::string> Texts = numbertypos::Texts(3000);
    const int Count = static_cast<int>(Texts.size());
    const std::string File = Temp.Path() + "numbers.sqlite";
    MakeNumbers(File, Count * 4);
    TTable* Table = OpenTable(File, "numbers");
    BeginPosting(Table);

    // One edit at a time, on each field, and on each with the field's display format: the rows
    // Formatted x 2 Count + Text x 2 + Way, each in turn, take its texts.
    TSoundRecorder Sounds;
    std::vector<TTried> Tried;
    for (TKind Kind : Kinds)
        for (int Formatted = 0; Formatted < 2; ++Formatted) {
            auto* Edit = Make<TwwDBEdit>(10, 10, 180, 21);
            Edit->SetDataSource(Source);
            Edit->SetDataField(ColumnOf(Kind));
            if (Formatted)
                Edit->SetDisplayFormat(FormatOf(Kind));
            Table->First();
            Table->MoveBy(Formatted * 2 * Count);
            Edit->SetFocus();
            for (int N = 0; N < Count; ++N)
                for (int Way = 0; Way < 2; ++Way, Table->Next()) {
                    TTried T;
                    T.Text = Texts[static_cast<std::size_t>(N)];
                    T.Typed = Way == 0;
                    T.Formatted = Formatted == 1;
                    T.Kind = Kind;
                    T.Row = Table->FieldByName("Id")->AsInteger() - 1;
                    EXPECT_EQ(T.Row, (Formatted * Count + N) * 2 + Way);
                    Enter(Edit, Sounds, Table, T);
                    Tried.push_back(T);
                }
            delete Edit;
        }

    EndPosting(Table);
    CheckTried(Tried, StoredRows(File), true);
}

} // namespace
