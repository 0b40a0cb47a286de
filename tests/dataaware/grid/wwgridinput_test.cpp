// The grid's keys over a generated table: moving across columns and records, Tab wrapping and
// appending, Enter as Tab, inserting, deleting with and without a confirmation, and Escape.
#include "dataaware/grid/wwgridinput.h"

#include "platform/forms/menus.h"
#include "platform/ui/dialogservice.h"
#include "tests/dataaware/grid/gridtest.h"

#include <gtest/gtest.h>

namespace {

// TearDown cancels any insert or edit a test leaves open, so the table is back in dsBrowse before
// GridTest's own teardown runs.
class WwGridInputTest : public GridTest {
protected:
    void TearDown() override
    {
        if (Table->State() != dsBrowse)
            Table->Cancel();
        GridTest::TearDown();
    }
    // Focuses the new grid so that the keys PressKey sends reach it.
    TTestDBGrid* FocusedGrid()
    {
        TTestDBGrid* Grid = MakeGrid();
        Focus(Grid);
        return Grid;
    }
    // The current record's Id; the tests expect it to run from 1 to Records.
    int Id() const { return Table->FieldByName("Id")->AsInteger(); }

    // Nothing may ask unless a test queues an answer.
    TScriptedDialogs Dialogs;
};

TEST_F(WwGridInputTest, ArrowsMoveAcrossColumnsAndRecords)
{
    TTestDBGrid* Grid = FocusedGrid();
    ASSERT_EQ(Grid->SelectedIndex(), 0);
    PressKey(VK_RIGHT);
    EXPECT_EQ(Grid->SelectedIndex(), 1);
    PressKey(VK_DOWN);
    EXPECT_EQ(Id(), 2);
    PressKey(VK_UP);
    EXPECT_EQ(Id(), 1);
    PressKey(VK_END);
    EXPECT_EQ(Grid->SelectedIndex(), Grid->FieldCount() - 1);
    PressKey(VK_HOME);
    EXPECT_EQ(Grid->SelectedIndex(), 0);
    // PageDown moves by one screen of records: from record 1 it lands on 1 + VisibleRowCount, and
    // after all these keys the table is still in browse.
    PressKey(VK_NEXT);
    EXPECT_EQ(Id(), 1 + Grid->VisibleRowCount());
    PressKey(VK_END, {VK_CONTROL});
    EXPECT_EQ(Id(), Records);
    PressKey(VK_HOME, {VK_CONTROL});
    EXPECT_EQ(Id(), 1);
    EXPECT_EQ(Table->State(), dsBrowse);
}

TEST_F(WwGridInputTest, TabWrapsToTheNextRecordAndAppendsAfterTheLast)
{
    TTestDBGrid* Grid = FocusedGrid();
    const int Last = Grid->FieldCount() - 1;
    Grid->SetSelectedIndex(Last);
    // Tab from the last column wraps to column 0 of the next record; Shift+Tab undoes both moves.
    PressKey(VK_TAB);
    EXPECT_EQ(Grid->SelectedIndex(), 0);
    EXPECT_EQ(Id(), 2);
    PressKey(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(Grid->SelectedIndex(), Last);
    EXPECT_EQ(Id(), 1);

    Table->Last();
    Grid->SetSelectedIndex(Last);
    // Tab past the last column of the last record starts an insert; RecordCount still equals
    // Records while that insert is pending.
    PressKey(VK_TAB);
    EXPECT_EQ(Table->State(), dsInsert);
    EXPECT_EQ(Grid->SelectedIndex(), 0);
    EXPECT_EQ(Table->RecordCount(), Records);
}

TEST_F(WwGridInputTest, DownAtTheEndAppendsOnceAndEscapeDropsTheEmptyRecord)
{
    FocusedGrid();
    Table->Last();
    PressKey(VK_DOWN);
    ASSERT_EQ(Table->State(), dsInsert);
    // A second Down while already inserting adds no further record, as the count after Escape
    // confirms.
    PressKey(VK_DOWN);
    EXPECT_EQ(Table->State(), dsInsert);
    // Nobody changed it: no question, the record goes.
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_TRUE(Dialogs.Calls().empty());
    EXPECT_EQ(Table->RecordCount(), Records);
}

TEST_F(WwGridInputTest, EnterMovesLikeTabOnlyWhenAsked)
{
    TTestDBGrid* Grid = FocusedGrid();
    // By default Enter leaves the column alone; adding dgEnterToTab to the key options makes it
    // move one column.
    PressKey(VK_RETURN);
    EXPECT_EQ(Grid->SelectedIndex(), 0);
    Grid->Input()->SetKeyOptions(Grid->Input()->KeyOptions() + TwwDBGridKeyOptions{dgEnterToTab});
    PressKey(VK_RETURN);
    EXPECT_EQ(Grid->SelectedIndex(), 1);
}

TEST_F(WwGridInputTest, InsertKeyInsertsUnlessReadOnly)
{
    TTestDBGrid* Grid = FocusedGrid();
    Grid->SetReadOnly(true);
    // A read-only grid ignores Insert and the table stays in browse.
    PressKey(VK_INSERT);
    EXPECT_EQ(Table->State(), dsBrowse);
    Grid->SetReadOnly(false);
    PressKey(VK_INSERT);
    EXPECT_EQ(Table->State(), dsInsert);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Table->State(), dsBrowse);
}

TEST_F(WwGridInputTest, CtrlDeleteAsksAndACancelKeepsTheRecord)
{
    FocusedGrid();
    // Delete without Ctrl neither deletes nor asks.
    PressKey(VK_DELETE);
    EXPECT_EQ(Table->RecordCount(), Records);
    EXPECT_TRUE(Dialogs.Calls().empty());

    Dialogs.Answer(mrCancel);
    // Ctrl+Delete asks through the dialog service; the queued Cancel keeps record 1 current and
    // the count unchanged.
    PressKey(VK_DELETE, {VK_CONTROL});
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "Delete record?");
    EXPECT_EQ(Table->RecordCount(), Records);
    EXPECT_EQ(Id(), 1);

    Dialogs.Answer(mrOk);
    // An OK deletes record 1 and record 2 becomes current.
    PressKey(VK_DELETE, {VK_CONTROL});
    EXPECT_EQ(Table->RecordCount(), Records - 1);
    EXPECT_EQ(Id(), 2);
}

TEST_F(WwGridInputTest, CtrlDeleteWithoutConfirmationDeletesAtOnce)
{
    TTestDBGrid* Grid = FocusedGrid();
    // Without dgConfirmDelete the delete happens with no dialog; empty key options then disable
    // Ctrl+Delete altogether.
    Grid->SetOptions(Grid->Options() - TwwDBGridOptions{dgConfirmDelete});
    PressKey(VK_DELETE, {VK_CONTROL});
    EXPECT_TRUE(Dialogs.Calls().empty());
    EXPECT_EQ(Table->RecordCount(), Records - 1);
    Grid->Input()->SetKeyOptions({});
    PressKey(VK_DELETE, {VK_CONTROL});
    EXPECT_EQ(Table->RecordCount(), Records - 1);
}

} // namespace

namespace {

// Binds Ctrl+D to copying a field and Ctrl+R to copying a record, and makes Name the selected
// column, the one the field ditto copies.
class WwGridDittoTest : public WwGridInputTest {
protected:
    TTestDBGrid* DittoGrid()
    {
        TTestDBGrid* Grid = FocusedGrid();
        TwwDittoAttributes* Ditto = Grid->Input()->DittoAttributes();
        Ditto->SetShortCutDittoField(ShortCut('D', TShiftState{ssCtrl}));
        Ditto->SetShortCutDittoRecord(ShortCut('R', TShiftState{ssCtrl}));
        Grid->SetSelectedField(Table->FieldByName("Name"));
        return Grid;
    }
    std::string Name() const { return Table->FieldByName("Name")->AsString(); }
};

TEST_F(WwGridDittoTest, TheFieldComesFromTheRecordAbove)
{
    DittoGrid();
    PressKey(VK_DOWN);
    ASSERT_EQ(Id(), 2);
    // On record 2, Ctrl+D copies only Name from record 1 and leaves the table in dsEdit; Qty keeps
    // record 2's own value 2.
    PressKey('D', {VK_CONTROL});
    EXPECT_EQ(Table->State(), dsEdit);
    EXPECT_EQ(Name(), "Person 1");
    EXPECT_EQ(Table->FieldByName("Qty")->AsInteger(), 2);
    EXPECT_EQ(Id(), 2);
}

TEST_F(WwGridDittoTest, TheRecordComesWholeAndNextWhenAsked)
{
    TTestDBGrid* Grid = DittoGrid();
    // Nothing above the first record.
    PressKey('D', {VK_CONTROL});
    EXPECT_EQ(Table->State(), dsBrowse);

    // With wwDittoNext the copy comes from the record below, so record 1 takes Name, Qty and Notes
    // from record 2.
    Grid->Input()->DittoAttributes()->SetDittoDirection(wwDittoNext);
    PressKey('R', {VK_CONTROL});
    EXPECT_EQ(Name(), "Person 2");
    EXPECT_EQ(Table->FieldByName("Qty")->AsInteger(), 2);
    EXPECT_EQ(Table->FieldByName("Notes")->AsString(), "notes 2");
}

TEST_F(WwGridDittoTest, AHandlerChangesOrRefusesTheValue)
{
    TTestDBGrid* Grid = DittoGrid();
    PressKey(VK_DOWN);
    // The handler runs for each field and may change Value or clear Allow: Name gets a trailing !,
    // every other field is refused, so Qty keeps record 2's own 2.
    Grid->Input()->OnDitto = [](TObject*, TDataSet*, TField* F, std::string& Value, bool& Allow) {
        if (F->FieldName() == "Name")
            Value += "!";
        else
            Allow = false;
    };
    PressKey('R', {VK_CONTROL});
    EXPECT_EQ(Name(), "Person 1!");
    EXPECT_EQ(Table->FieldByName("Qty")->AsInteger(), 2);
    Grid->Input()->OnDitto = nullptr;
}

} // namespace
