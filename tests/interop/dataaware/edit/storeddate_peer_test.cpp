// A date the file holds that reads as no date, as the sqlite3 shell wrote it: the picker shows it
// as stored on arriving at its row, without a message; only changing it is refused, with the
// field's own words, as any other refusal is shown.
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "platform/db/field.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"
#include "tests/interop/dataaware/storeddatetest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class StoredDatePeer : public StoredDateTest {};

} // namespace

TEST_F(StoredDatePeer, AnUnreadableDateIsShownAsStoredAndRefusedOnlyWhenChanged)
{
    TTable* Table = OpenStamps();
    TScriptedDialogs Dialogs;
    // One picker has the focus, the other paints itself.
    auto* Focused = Make<TwwDBDateTimePicker>(10, 40, 200, 21);
    auto* Other = Make<TwwDBDateTimePicker>(10, 80, 200, 21);
    for (TwwDBDateTimePicker* P : {Focused, Other}) {
        P->SetDataSource(Source);
        P->SetDataField("stamp");
    }
    Focus(Focused);
    for (int Pass = 0; Pass < 2; ++Pass)
        for (int Row = 0; Row < 3; ++Row) {
            SCOPED_TRACE("row " + std::to_string(Row + 1));
            if (Row == 0)
                Table->First();
            else
                EXPECT_NO_THROW(Table->Next());
            Other->Repaint();
            PumpEdits();
            EXPECT_EQ(Focused->Text(), Shown[Row]);
            EXPECT_EQ(Other->Text(), Shown[Row]);
            EXPECT_TRUE(Dialogs.Calls().empty());
        }
    Table->First();
    Table->Next();
    PumpEdits();
    ASSERT_EQ(Focused->Text(), Odd);
    // A digit, a step and the calendar are each refused with one message; nothing is changed.
    for (int Key : {int('5'), int(VK_UP), int(VK_F4)}) {
        SCOPED_TRACE(Key);
        const std::size_t Before = Dialogs.Calls().size();
        Dialogs.Answer(mrOk);
        PressKey(Key);
        PumpEdits();
        ASSERT_EQ(Dialogs.Calls().size(), Before + 1);
        EXPECT_EQ(Dialogs.Calls().back().Text, Words);
        EXPECT_EQ(Focused->Text(), Odd);
        EXPECT_FALSE(Focused->IsDroppedDown());
        EXPECT_EQ(Table->State(), dsBrowse);
    }
    Focus(Other);
    Table->Close();
    EXPECT_EQ(DBInterop::Shell(FileName(), "SELECT quote(stamp) FROM t WHERE id = 2"),
              "'" + Odd + "'\n");
}
