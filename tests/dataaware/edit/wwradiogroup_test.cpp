// The radio group: values and captions, columns and item index within bounds, the buttons laid
// out in columns, keys at the ends, arrows that choose, and the field it stands for.
#include "dataaware/edit/wwradiogroup.h"

#include "dataaware/base/wwtable.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace WwRadioGroupTest {

using wwradiogroup::GetItemValue;
using wwradiogroup::ValueToCaption;

// Replaces the list's contents with the texts, in order.
void SetLines(TStrings* Lines, const std::vector<std::string>& Texts)
{
    Lines->Clear();
    for (const std::string& Text : Texts)
        Lines->Add(Text);
}

class WwRadioGroup : public ::testing::Test {
protected:
    void SetUp() override { Form = ShownForm(&App, 400, 300); }

    TwwRadioGroup* MakeGroup(const std::vector<std::string>& Items)
    {
        auto* Group = new TwwRadioGroup(Form);
        Group->SetParent(Form);
        // 185 by 105, the size the seven-button case of the layout arithmetic works from.
        Group->SetBounds(10, 10, 185, 105);
        Group->SetCaption("Colour");
        SetLines(Group->Items(), Items);
        Pump();
        return Group;
    }

    TDeterministicFonts Fonts;
    TTestApplication App;
    TForm* Form = nullptr;
};

TEST_F(WwRadioGroup, ValuesStandForItemsAndEmptyValuesForTheirCaptions)
{
    TwwRadioGroup* Group = MakeGroup({"Red", "Green", "Blue"});
    // Values run parallel to Items; an empty value makes the item stand for its caption.
    SetLines(Group->Values(), {"R", "", "B"});
    EXPECT_EQ(GetItemValue(Group, 0), "R");
    EXPECT_EQ(GetItemValue(Group, 1), "Green");
    EXPECT_EQ(GetItemValue(Group, 2), "B");
    // An index past the items gives an empty value; ValueToCaption matches case exactly, so "b"
    // finds nothing, and "Green" is found through its empty value.
    EXPECT_EQ(GetItemValue(Group, 3), "");
    EXPECT_EQ(ValueToCaption(Group, "B"), "Blue");
    EXPECT_EQ(ValueToCaption(Group, "Green"), "Green");
    EXPECT_EQ(ValueToCaption(Group, "b"), "");

    int Changes = 0;
    Group->OnChange = [&](TObject*) { ++Changes; };
    Group->SetValue("Green");
    EXPECT_EQ(Group->ItemIndex(), 1);
    EXPECT_TRUE(Group->Buttons(1)->Checked());
    // A value no item has clears the choice and unchecks the button, counting as a change; setting
    // it again changes nothing and fires nothing.
    Group->SetValue("G");
    EXPECT_EQ(Group->ItemIndex(), -1);
    EXPECT_FALSE(Group->Buttons(1)->Checked());
    EXPECT_EQ(Changes, 2);
    Group->SetValue("G");
    EXPECT_EQ(Changes, 2);
}

TEST_F(WwRadioGroup, ColumnsAndItemIndexStayWithinTheirBounds)
{
    TwwRadioGroup* Group = MakeGroup({"Red", "Green", "Blue"});
    struct TCase {
        int Set;
        int Columns;
    };
    // Columns are held to 1 through 16: 20 becomes 16, and 0 and -3 become 1.
    for (const TCase& Case : std::vector<TCase>{{20, 16}, {0, 1}, {-3, 1}, {16, 16}, {4, 4}}) {
        Group->SetColumns(Case.Set);
        EXPECT_EQ(Group->Columns(), Case.Columns) << Case.Set;
    }
    // The item index is held to the last item, 2, and anything below -1 becomes -1.
    Group->SetItemIndex(10);
    EXPECT_EQ(Group->ItemIndex(), 2);
    EXPECT_TRUE(Group->Buttons(2)->Checked());
    Group->SetItemIndex(-5);
    EXPECT_EQ(Group->ItemIndex(), -1);
    // Fewer items take the index down with them.
    Group->SetItemIndex(2);
    // Deleting the chosen last item moves the choice to the new last item, still checked.
    Group->Items()->Delete(2);
    EXPECT_EQ(Group->ButtonCount(), 2);
    EXPECT_EQ(Group->ItemIndex(), 1);
    EXPECT_TRUE(Group->Buttons(1)->Checked());
}

TEST_F(WwRadioGroup, ButtonsFillTheColumnsTopDown)
{
    TwwRadioGroup* Group = MakeGroup({"1", "2", "3", "4", "5", "6", "7"});
    Group->SetColumns(3);
    ASSERT_EQ(Group->ButtonCount(), 7);
    // Three rows: the seventh item heads the third column.
    EXPECT_EQ(Group->Buttons(6)->Top(), Group->Buttons(0)->Top());
    EXPECT_GT(Group->Buttons(6)->Left(), Group->Buttons(3)->Left());
    EXPECT_EQ(Group->Buttons(3)->Top(), Group->Buttons(0)->Top());
    EXPECT_EQ(Group->Buttons(2)->Left(), Group->Buttons(0)->Left());
    EXPECT_GT(Group->Buttons(2)->Top(), Group->Buttons(1)->Top());
    for (int I = 0; I < 7; ++I) {
        EXPECT_TRUE(Group->Buttons(I)->Visible());
        EXPECT_EQ(Group->Buttons(I)->Caption(), std::to_string(I + 1));
    }
    // The group's own buttons are never a tab stop; the group is.
    Group->SetItemIndex(1);
    EXPECT_FALSE(Group->Buttons(1)->TabStop());
    EXPECT_TRUE(Group->TabStop());
}

TEST_F(WwRadioGroup, ClicksChooseAndReachTheGroupsHandlers)
{
    TwwRadioGroup* Group = MakeGroup({"Red", "Green", "Blue"});
    int Clicks = 0;
    Group->OnClick = [&](TObject*) { ++Clicks; };
    // x 6 lies inside the mark, so the click chooses the button.
    ClickAt(Group->Buttons(2), 6, Group->Buttons(2)->Height() / 2);
    EXPECT_EQ(Group->ItemIndex(), 2);
    EXPECT_EQ(Group->Value(), "Blue");
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(Group->Buttons(2)->Focused());
}

TEST_F(WwRadioGroup, ArrowsStopAtTheEndsAndChooseWhenAsked)
{
    TwwRadioGroup* Group = MakeGroup({"Red", "Green", "Blue"});
    Group->SetItemIndex(0);
    Group->SetFocus();
    Pump();
    // With item 0 chosen, focusing the group puts the focus on that button.
    ASSERT_TRUE(Group->Buttons(0)->Focused());
    // Left on the first button does not wrap round to the last.
    InjectKeyPress(VK_LEFT);
    Pump();
    EXPECT_TRUE(Group->Buttons(0)->Focused());
    // Up on the first button stays there as well.
    InjectKeyPress(VK_UP);
    Pump();
    EXPECT_TRUE(Group->Buttons(0)->Focused());
    // Down moves the focus only.
    InjectKeyPress(VK_DOWN);
    Pump();
    EXPECT_TRUE(Group->Buttons(1)->Focused());
    EXPECT_EQ(Group->ItemIndex(), 0);
    // With ArrowsModifySelection the button reached is chosen.
    Group->SetArrowsModifySelection(true);
    InjectKeyPress(VK_DOWN);
    Pump();
    EXPECT_TRUE(Group->Buttons(2)->Focused());
    EXPECT_EQ(Group->ItemIndex(), 2);
    // Right on the last button stays there.
    InjectKeyPress(VK_RIGHT);
    Pump();
    EXPECT_TRUE(Group->Buttons(2)->Focused());
    // Back up the same way.
    InjectKeyPress(VK_UP);
    Pump();
    // With ArrowsModifySelection on, Up chooses as well.
    EXPECT_EQ(Group->ItemIndex(), 1);
}

TEST_F(WwRadioGroup, TheFocusGoesOnToTheCheckedButtonOrTheFirst)
{
    TwwRadioGroup* Group = MakeGroup({"Red", "Green", "Blue"});
    Group->SetFocus();
    Pump();
    // With nothing chosen, the focus goes to the first button.
    EXPECT_TRUE(Group->Buttons(0)->Focused());
    auto* Other = new TTestButton(Form);
    Other->SetParent(Form);
    Other->SetBounds(250, 10, 75, 25);
    Other->SetFocus();
    // Chosen while another control has the focus, so the next entry goes to the checked button.
    Group->SetItemIndex(2);
    Group->SetFocus();
    Pump();
    EXPECT_TRUE(Group->Buttons(2)->Focused());
}

TEST_F(WwRadioGroup, AGroupWithoutSpacingFillsItsWidth)
{
    TwwRadioGroup* Group = MakeGroup({"A", "B", "C", "D"});
    Group->SetShowBorder(false);
    Group->SetNoSpacing(true);
    Group->SetColumns(2);
    const TGroupButton* Last = Group->Buttons(3);
    // Without border and button frames: W = 185 - 4 = 181, columns of 90 from x 5, the
    // last 91 wide.
    EXPECT_EQ(Last->Left(), 90 + 5);
    EXPECT_EQ(Last->Width(), 91);
    // Button 1 is the second and last row of the first column, and ends at the group's full height
    // of 105 past its start of 2.
    EXPECT_EQ(Group->Buttons(1)->Top() + Group->Buttons(1)->Height(), 2 + 105);
}

// ---- bound to a field

class WwRadioGroupBound : public TestSupport::TempFolderTest {
protected:
    // Builds the table file before SetUp opens it: 'R' is Red's value, 'Green' matches Green
    // through its empty value, and 'G' matches nothing.
    WwRadioGroupBound()
    {
        TDBFile File;
        File.Open(FileName);
        File.Execute("CREATE TABLE cars (Id INTEGER PRIMARY KEY, Colour VARCHAR(10))");
        File.Execute("INSERT INTO cars VALUES (1, 'R'), (2, 'Green'), (3, 'G')");
    }
    void SetUp() override
    {
        Form = ShownForm(&App, 400, 300);
        Table = new TwwTable(Form);
        Table->SetDatabaseName(FileName);
        Table->SetTableName("cars");
        Table->Open();
        Source = new TDataSource(Form);
        Source->SetDataSet(Table);
        Group = new TwwRadioGroup(Form);
        Group->SetParent(Form);
        Group->SetBounds(10, 10, 185, 105);
        SetLines(Group->Items(), {"Red", "Green", "Blue"});
        SetLines(Group->Values(), {"R", "", "B"});
        // Bound only after its items and values are set.
        Group->SetDataSource(Source);
        Group->SetDataField("Colour");
        Pump();
    }

    std::string FileName = Folder + "cars.sqlite";
    TDeterministicFonts Fonts;
    TTestApplication App;
    TForm* Form = nullptr;
    TwwTable* Table = nullptr;
    TDataSource* Source = nullptr;
    TwwRadioGroup* Group = nullptr;
};

TEST_F(WwRadioGroupBound, TheFieldChoosesTheItemAndTheChoiceIsPosted)
{
    EXPECT_EQ(Group->ItemIndex(), 0);
    Table->Next();
    EXPECT_EQ(Group->ItemIndex(), 1);
    Table->Next();
    EXPECT_EQ(Group->ItemIndex(), -1); // G is no item's value
    Table->First();
    ClickAt(Group->Buttons(2), 6, Group->Buttons(2)->Height() / 2);
    EXPECT_EQ(Group->ItemIndex(), 2);
    // The click puts the table into edit; Post then writes Blue's value "B".
    EXPECT_EQ(Table->State(), dsEdit);
    Table->Post();
    EXPECT_EQ(Table->FieldByName("Colour")->AsString(), "B");
    // New values show the field anew.
    SetLines(Group->Values(), {"R", "", "X"});
    // With the new values no item stands for "B", so the group shows no choice.
    EXPECT_EQ(Group->ItemIndex(), -1);
    EXPECT_FALSE(Group->IsItemIndexStored());
}

TEST_F(WwRadioGroupBound, AReadOnlyGroupRefusesClicksAndSpace)
{
    // Read-only: neither a click nor Space changes the choice or puts the table into edit.
    Group->SetReadOnly(true);
    ClickAt(Group->Buttons(2), 6, Group->Buttons(2)->Height() / 2);
    EXPECT_EQ(Group->ItemIndex(), 0);
    EXPECT_EQ(Table->State(), dsBrowse);
    Group->Buttons(1)->SetFocus();
    InjectKeyPress(VK_SPACE, " ");
    Pump();
    EXPECT_EQ(Group->ItemIndex(), 0);
    EXPECT_EQ(Table->FieldByName("Colour")->AsString(), "R");
}

TEST_F(WwRadioGroupBound, EscapeDropsTheChoiceAndLeavingWritesIt)
{
    Group->SetFocus();
    Pump();
    // Down moves the focus to Green and Space chooses it; Escape then goes back to the field's
    // 'R'.
    InjectKeyPress(VK_DOWN);
    Pump();
    InjectKeyPress(VK_SPACE, " ");
    Pump();
    EXPECT_EQ(Group->ItemIndex(), 1);
    InjectKeyPress(VK_ESCAPE, "\x1b");
    Pump();
    EXPECT_EQ(Group->ItemIndex(), 0);
    // The focus stayed on Green.
    InjectKeyPress(VK_SPACE, " ");
    Pump();
    auto* Other = new TTestButton(Form);
    Other->SetParent(Form);
    Other->SetBounds(250, 10, 75, 25);
    Other->SetFocus();
    Pump();
    EXPECT_EQ(Table->FieldByName("Colour")->AsString(), "Green");
}

} // namespace WwRadioGroupTest
