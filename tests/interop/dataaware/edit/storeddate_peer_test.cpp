// A date the file holds that reads as no date, as the sqlite3 shell wrote it: the picker shows it
// as stored on arriving at its row, without a message; only changing it is refused, with the
// field's own words, as any other refusal is shown.
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "platform/db/field.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"
#include "platform/ui/queue.h"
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

// The same for a date and a time column, whose paste and cut are refused alike; a picker that
// may not edit says nothing.
TEST_F(StoredDatePeer, DateAndTimeColumnsRefuseOnlyAChange)
{
    DBInterop::Shell(FileName(), "CREATE TABLE d (id INTEGER PRIMARY KEY, day DATE, at TIME);"
                                 "INSERT INTO d VALUES (1, 'soon', '25:61:00');");
    OpenTable(FileName(), "d");
    TScriptedDialogs Dialogs;
    struct TCase {
        const char* Field;
        const char* Stored;
    };
    for (const TCase& C : {TCase{"day", "soon"}, TCase{"at", "25:61:00"}}) {
        SCOPED_TRACE(C.Field);
        const std::size_t Earlier = Dialogs.Calls().size();
        auto* P = Make<TwwDBDateTimePicker>(10, 40, 200, 21);
        P->SetDataSource(Source);
        P->SetDataField(C.Field);
        Focus(P);
        EXPECT_EQ(P->Text(), C.Stored);
        EXPECT_EQ(Dialogs.Calls().size(), Earlier);
        Clipboard()->SetAsText("3/4/2021");
        for (UINT Message : {UINT(WM_PASTE), UINT(WM_CUT)}) {
            const std::size_t Before = Dialogs.Calls().size();
            Dialogs.Answer(mrOk);
            PostMessage(P->Handle(), Message, 0, 0);
            PumpEdits();
            ASSERT_EQ(Dialogs.Calls().size(), Before + 1) << Message;
            EXPECT_EQ(Dialogs.Calls().back().Text,
                      "Invalid value for field '" + std::string(C.Field) + "': '" + C.Stored + "'");
            EXPECT_EQ(P->Text(), C.Stored);
        }
        P->SetReadOnly(true);
        const std::size_t Before = Dialogs.Calls().size();
        PressKey('5');
        PumpEdits();
        EXPECT_EQ(Dialogs.Calls().size(), Before);
        EXPECT_EQ(P->Text(), C.Stored);
        delete P;
    }
    Source->DataSet()->Close();
    EXPECT_EQ(DBInterop::Shell(FileName(), "SELECT day, at FROM d"), "soon|25:61:00\n");
}
