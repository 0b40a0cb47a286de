// The expand button: a detail grid opened under the master's current record and closed again
// when the record changes, the master's rows making room, the message that expands it, the
// button hidden where its field says there is nothing to open, and the error when the master
// cannot move its record to where a detail with buttons of its own needs it.
#include "dataaware/grid/wwexpandbutton.h"

#include "dataaware/grid/wwdbgrid.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/queue.h"
#include "tests/dataaware/grid/gridtest.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class WwExpandButtonTest : public GridTest {
protected:
    // A master of 10 data rows of 20 pixels under a title row, and a detail grid over the same
    // people through a source of its own, opened by Button standing in the master.
    void SetUp() override
    {
        GridTest::SetUp();
        Master = MakeDBGrid(Form, Source, 10);
        DetailTable = new TTable(Form);
        DetailTable->SetDatabaseName(DBName());
        DetailTable->SetTableName("people.db");
        DetailSource = new TDataSource(Form);
        DetailSource->SetDataSet(DetailTable);
        DetailTable->Open();
        Detail = MakeDBGrid(Form, DetailSource, 2);
        Button = new TwwExpandButton(Form);
        Button->SetName("Expand1");
        Button->SetParent(Master);
        Button->SetDataSource(Source);
        Button->SetDataField("Qty");
        Button->SetGrid(Detail);
        PlaceButton();
        PumpEdits();
    }
    TwwDBGrid* MakeDBGrid(TWinControl* Parent, TDataSource* DataSource, int Rows)
    {
        auto* Grid = new TwwDBGrid(Form);
        Grid->SetParent(Parent);
        Grid->Font()->SetHeight(-(RowPixels - 4));
        Grid->TitleFont()->SetHeight(-(RowPixels - 5));
        Grid->SetScrollBars(ssNone);
        Grid->SetBounds(0, 0, 300, 100);
        Grid->SetClientHeight(RowPixels * (Rows + 1));
        Grid->SetDataSource(DataSource);
        PumpEdits();
        return Grid;
    }
    void PlaceButton()
    {
        const TRect Cell = Master->CellRect(Master->Col(), Master->Row());
        Button->SetBounds(Cell.Left, Cell.Top, 20, Cell.Height());
    }

    TwwDBGrid* Master = nullptr;
    TwwDBGrid* Detail = nullptr;
    TTable* DetailTable = nullptr;
    TDataSource* DetailSource = nullptr;
    TwwExpandButton* Button = nullptr;
};

TEST_F(WwExpandButtonTest, ExpandingOpensTheDetailUnderTheRecord)
{
    std::vector<std::string> Events;
    Button->OnBeforeExpand = [&](TObject*) { Events.push_back("before expand"); };
    Button->OnAfterExpand = [&](TObject*) { Events.push_back("after expand"); };
    Table->MoveBy(2);
    PumpEdits();
    PlaceButton();
    const int Row = Master->Row();
    ASSERT_EQ(Row, 3);
    EXPECT_FALSE(Detail->Visible());

    Button->SetExpanded(true);
    PumpEdits();
    EXPECT_TRUE(Button->Expanded());
    EXPECT_EQ(Detail->Parent(), Master);
    EXPECT_TRUE(Detail->Visible());
    EXPECT_EQ(Detail->Left(), Button->Left() + 11);
    EXPECT_EQ(Detail->Top(), Button->Top() + Button->Height());
    EXPECT_EQ(Button->ExpandedRow(), Row);
    EXPECT_EQ(Master->RowHeights(Row), Master->DefaultRowHeight() + Detail->Height() - 1);
    EXPECT_EQ(Events, (std::vector<std::string>{"before expand", "after expand"}));
}

TEST_F(WwExpandButtonTest, CtrlRightExpandsCtrlLeftInTheDetailCollapses)
{
    Master->Editing()->SetActiveControl(Button);
    ASSERT_EQ(Master->GetActiveExpandButton(), Button);
    Focus(Master);
    PressKey(VK_RIGHT, {VK_CONTROL});
    ASSERT_TRUE(Button->Expanded());
    EXPECT_TRUE(Master->IsExpandButtonExpanded());

    // While the open detail holds the focus the master takes no keys.
    Focus(Detail);
    EXPECT_TRUE(Master->ExpandButtonHasFocus());
    const int Id = Table->FieldByName("Id")->AsInteger();
    Master->Perform(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), Id);

    // Ctrl+Left in the detail closes it through its master's button.
    PressKey(VK_LEFT, {VK_CONTROL});
    EXPECT_FALSE(Button->Expanded());
    EXPECT_FALSE(Detail->Visible());
}

// A detail that is a panel of controls closes with Ctrl+Left typed in one of them, which the
// control does not see.
TEST_F(WwExpandButtonTest, CtrlLeftInAPanelDetailCollapsesIt)
{
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(0, 0, 200, 60);
    auto* Edit = new TEdit(Panel);
    Edit->SetParent(Panel);
    Edit->SetBounds(4, 4, 120, 21);
    Button->SetGrid(Panel);
    Master->Editing()->SetActiveControl(Button);
    Button->SetExpanded(true);
    PumpEdits();
    ASSERT_TRUE(Button->Expanded());
    Focus(Edit);
    Edit->SetText("abc");
    Edit->SetSelStart(2);
    EXPECT_TRUE(Master->ExpandButtonHasFocus());
    PressKey(VK_LEFT, {VK_CONTROL});
    EXPECT_FALSE(Button->Expanded());
    EXPECT_FALSE(Panel->Visible());
    EXPECT_EQ(Edit->SelStart(), 2);
}

// Tab moves among an open panel detail's controls and stops at their end, either way.
TEST_F(WwExpandButtonTest, TabStaysInsideAPanelDetail)
{
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(0, 0, 200, 60);
    auto* First = new TEdit(Panel);
    First->SetParent(Panel);
    First->SetBounds(4, 4, 80, 21);
    auto* Second = new TEdit(Panel);
    Second->SetParent(Panel);
    Second->SetBounds(90, 4, 80, 21);
    Button->SetGrid(Panel);
    Master->Editing()->SetActiveControl(Button);
    Button->SetExpanded(true);
    PumpEdits();
    Focus(First);
    PressKey(VK_TAB);
    EXPECT_TRUE(Second->Focused());
    PressKey(VK_TAB);
    EXPECT_TRUE(Second->Focused()) << "past the last control";
    PressKey(VK_TAB, {VK_SHIFT});
    EXPECT_TRUE(First->Focused());
    PressKey(VK_TAB, {VK_SHIFT});
    EXPECT_TRUE(First->Focused()) << "before the first control";
    EXPECT_TRUE(Button->Expanded());
}

TEST_F(WwExpandButtonTest, CtrlLeftOnTheMastersButtonCollapsesIt)
{
    Master->Editing()->SetActiveControl(Button);
    Button->SetExpanded(true);
    ASSERT_TRUE(Button->Expanded());
    Focus(Master);
    const int Col = Master->Col();
    PressKey(VK_LEFT, {VK_CONTROL});
    EXPECT_FALSE(Button->Expanded());
    EXPECT_EQ(Master->Col(), Col); // the key went to the button, not to the first column
}

TEST_F(WwExpandButtonTest, AnotherRecordClosesTheDetail)
{
    std::vector<std::string> Events;
    Button->OnAfterCollapse = [&](TObject*) { Events.push_back("after collapse"); };
    Button->SetExpanded(true);
    ASSERT_TRUE(Detail->Visible());
    const int Row = Button->ExpandedRow();
    Table->Next();
    PumpEdits();
    EXPECT_FALSE(Button->Expanded());
    EXPECT_FALSE(Detail->Visible());
    EXPECT_EQ(Master->RowHeights(Row), Master->DefaultRowHeight());
    EXPECT_EQ(Master->Records()->RowOffset(), 0);
    EXPECT_EQ(Events, (std::vector<std::string>{"after collapse"}));
}

TEST_F(WwExpandButtonTest, WithAllowGrayedTheFirstToggleGraysWithoutOpening)
{
    Button->SetAllowGrayed(true);
    Button->Toggle();
    EXPECT_EQ(Button->State(), cbGrayed);
    EXPECT_FALSE(Detail->Visible());
    Button->Toggle();
    EXPECT_TRUE(Button->Expanded());
    EXPECT_TRUE(Detail->Visible());
}

TEST_F(WwExpandButtonTest, ADetailLowInTheGridMovesTheRecordUp)
{
    Table->MoveBy(9);
    PumpEdits();
    PlaceButton();
    ASSERT_EQ(Master->Row(), 10);
    const int Top = Button->Top();
    Button->SetExpanded(true);
    // The detail runs past the bottom: the rows above move up to make room.
    const int Shift = -Master->Records()->RowOffset();
    EXPECT_GT(Shift, 0);
    EXPECT_EQ(Button->Top(), Top - Shift * RowPixels);
    EXPECT_EQ(Button->ExpandedRow(), 10 - Shift);
    EXPECT_LE(Detail->Top() + Detail->Height(), Master->ClientHeight());
}

TEST_F(WwExpandButtonTest, TheAlternatingColoursStayWithTheRecordsWhileRowsMoveUp)
{
    Table->MoveBy(9);
    PumpEdits();
    PlaceButton();
    const bool Parity = Master->Painter()->RowParity();
    Button->SetExpanded(true);
    const int Shift = -Master->Records()->RowOffset();
    ASSERT_GT(Shift, 0);
    EXPECT_EQ(Master->Painter()->RowParity(), Shift % 2 != 0 ? !Parity : Parity);
    Button->SetExpanded(false);
    EXPECT_EQ(Master->Records()->RowOffset(), 0);
    EXPECT_EQ(Master->Painter()->RowParity(), Parity);
}

TEST_F(WwExpandButtonTest, TheRegisteredMessageExpands)
{
    EXPECT_EQ(ExpandButtonDropDownMessage(),
              RegisterWindowMessage("EMBERLINEEXPANDBUTTONDROPDOWN"));
    Button->Perform(ExpandButtonDropDownMessage(), 0, 0);
    EXPECT_TRUE(Button->Expanded());
    EXPECT_TRUE(Detail->Visible());
}

TEST_F(WwExpandButtonTest, AutoHideExpandHidesTheButtonWhereThereIsNothingToOpen)
{
    Button->SetAutoHideExpand(true);
    // Qty is Id: record 1 has 1.
    EXPECT_FALSE(Button->IsButtonHidden());
    Table->Edit();
    Table->FieldByName("Qty")->SetAsString("0");
    // The current row's button hides while its detail is hidden too.
    EXPECT_TRUE(Button->IsButtonHidden());
    Table->FieldByName("Qty")->Clear();
    EXPECT_TRUE(Button->IsButtonHidden());
    Table->Cancel();
    bool Asked = false;
    Button->OnCheckVisibleButton = [&](TwwExpandButton*, TDataSet* DataSet, bool& Show) {
        Asked = DataSet == Table && Show;
        Show = false;
    };
    EXPECT_TRUE(Button->IsButtonHidden());
    EXPECT_TRUE(Asked);
}

TEST_F(WwExpandButtonTest, AMasterThatCannotMoveRaisesTheError)
{
    // A detail with a button of its own opens on a row it computes; with the master's rows
    // already two down and the first record current, the dataset cannot move back to it.
    auto* Inner = new TwwExpandButton(Form);
    Inner->SetParent(Detail);
    Master->Records()->SetRowOffset(2);
    Master->Records()->UpdateActive();
    ASSERT_EQ(Master->Row(), 3);
    PlaceButton();
    try {
        Button->SetExpanded(true);
        FAIL() << "no error";
    } catch (const EwwExpandError& E) {
        EXPECT_EQ(E.Message(), "Shift Amount: -2\rTrue Scroll Amount: 0\rOrigActiveRecord: 0\r"
                               "DesiredRow: 3\rOrigDesiredRow: 3\r");
    }
    Master->Records()->SetRowOffset(0);
}

TEST(WwExpandButtonStreaming, TheExpandButtonKeepsItsValues)
{
    RegisterWwExpandButton();
    const TMetaClass* Class = TMetaClass::Of<TwwExpandButton>();
    EXPECT_EQ(GetClass("TwwExpandButton"), Class);
    std::unique_ptr<TComponent> Fresh(Class->Create(nullptr));
    EXPECT_TRUE(TestSupport::StreamRoundTrip(Fresh.get()));
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(Class));
}

} // namespace
