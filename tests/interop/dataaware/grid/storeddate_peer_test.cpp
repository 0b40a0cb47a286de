// The grid's date picker on a date the file holds that reads as no date, as the sqlite3 shell
// wrote it: arriving at its row shows it as stored without a message; changing it is refused
// with the field's own words.
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/grid/wwdbgrid.h"
#include "dataaware/grid/wwgridcellcontrols.h"
#include "platform/db/field.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"
#include "tests/interop/dataaware/storeddatetest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GridStoredDatePeer : public StoredDateTest {};

} // namespace

TEST_F(GridStoredDatePeer, ThePickerCellShowsAnUnreadableDateAsStored)
{
    TTable* Table = OpenStamps();
    TScriptedDialogs Dialogs;
    auto* Grid = new TwwDBGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 380, 200);
    Grid->SetDataSource(Source);
    Grid->CellControls()->PrepareEmbeddedControls(true);
    PumpEdits();
    Focus(Grid);
    Grid->SetSelectedIndex(1);
    PumpEdits();
    TwwDBCustomDateTimePicker* Picker = Grid->DateTimePicker();
    ASSERT_NE(Picker, nullptr);
    for (int Pass = 0; Pass < 2; ++Pass)
        for (int Row = 0; Row < 3; ++Row) {
            SCOPED_TRACE("row " + std::to_string(Row + 1));
            if (Row == 0)
                PressKey(VK_UP, {VK_CONTROL}); // Ctrl+Up: the first row
            else
                PressKey(VK_DOWN);
            Grid->Repaint();
            PumpEdits();
            EXPECT_EQ(Table->FieldByName("id")->AsInteger(), Row + 1);
            EXPECT_EQ(Picker->Text(), Shown[Row]);
            EXPECT_TRUE(Dialogs.Calls().empty());
        }
    Table->First();
    Table->Next();
    Grid->Repaint();
    PumpEdits();
    ASSERT_EQ(Picker->Text(), Odd);
    Picker->SetFocus();
    PumpEdits();
    Dialogs.Answer(mrOk);
    PressKey('5');
    PumpEdits();
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls().back().Text, Words);
    EXPECT_EQ(Picker->Text(), Odd);
    EXPECT_EQ(Table->State(), dsBrowse);
}
