// The number edit against the cases nobody thought of: 2,000 generated texts (numbertypos.h)
// typed and pasted into an edit on each numeric field type, without a display format, with one
// that groups and with one that does not (48,000 inputs), each posted into a row of its own; the
// sqlite3 shell reads every row back, and each field holds the text's value (strtod, strtoll,
// money to four decimals) or, refused with words, what it held. Never another value. Typed keys
// the edit refuses beep and stay out: what it shows is then what must be stored.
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
    const std::vector<std::string> Texts = numbertypos::Texts(2000);
    const int Count = static_cast<int>(Texts.size());
    const std::string File = Temp.Path() + "numbers.sqlite";
    MakeNumbers(File, Count * 2 * FormatCount);
    TTable* Table = OpenTable(File, "numbers");
    BeginPosting(Table);

    // One edit at a time, on each field with each of its formats: the rows
    // Format x 2 Count + Text x 2 + Way, each in turn, take its texts.
    TSoundRecorder Sounds;
    std::vector<TTried> Tried;
    for (TKind Kind : Kinds)
        for (int Format = 0; Format < FormatCount; ++Format) {
            auto* Edit = Make<TwwDBEdit>(10, 10, 180, 21);
            Edit->SetDataSource(Source);
            Edit->SetDataField(ColumnOf(Kind));
            const std::string Shown = FormatsOf(Kind)[static_cast<std::size_t>(Format)];
            Edit->SetDisplayFormat(Shown);
            Table->First();
            Table->MoveBy(Format * 2 * Count);
            Edit->SetFocus();
            for (int N = 0; N < Count; ++N)
                for (int Way = 0; Way < 2; ++Way, Table->Next()) {
                    TTried T;
                    T.Text = Texts[static_cast<std::size_t>(N)];
                    T.Typed = Way == 0;
                    T.Format = Shown;
                    T.Kind = Kind;
                    T.Row = Table->FieldByName("Id")->AsInteger() - 1;
                    EXPECT_EQ(T.Row, (Format * Count + N) * 2 + Way);
                    Enter(Edit, Sounds, Table, T);
                    Tried.push_back(T);
                }
            delete Edit;
        }

    EndPosting(Table);
    CheckTried(Tried, StoredRows(File), true);
}

} // namespace
