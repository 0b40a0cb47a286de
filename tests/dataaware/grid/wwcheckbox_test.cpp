// The library's check box: field values mapped to its states through the value lists, the first
// entry written back, a caption following the state, toggling by mouse and Space only where the
// data can change, Escape taking the record's value back, and its published values kept.
#include "dataaware/grid/wwcheckbox.h"

#include "platform/dbctrls/fielddatalink.h"
#include "platform/rtl/classregistry.h"
#include "platform/ui/messages.h"
#include "tests/dataaware/grid/gridtest.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The fixture builds on GridTest's form, table, data source and its PumpEdits and PressKey
// helpers.
class WwCheckBoxTest : public GridTest {
protected:
    // A box on the form bound to the people's Name field, on the first record.
    TwwCheckBox* MakeBox(const std::string& Field = "Name")
    {
        // Created with the form as owner and not freed by the test.
        auto* Box = new TwwCheckBox(Form);
        Box->SetParent(Form);
        Box->SetBounds(10, 10, 120, 21);
        // Entries are separated by semicolons. The tests below show that ticking writes the first
        // entry of each list, Y or N.
        Box->SetValueChecked("Y;Yes;1");
        Box->SetValueUnchecked("N;No;0");
        // Null, and any text found in neither list, show grayed.
        Box->SetNullAndBlankState(cbGrayed);
        Box->SetDataSource(Source);
        Box->SetDataField(Field);
        // Pumping after binding lets the box read the current record before any test checks its
        // state.
        PumpEdits();
        return Box;
    }
    void SetName(const std::string& Text)
    {
        // Edit, set and post the field, then pump so the box has taken in the posted value.
        Table->Edit();
        Table->FieldByName("Name")->SetAsString(Text);
        Table->Post();
        PumpEdits();
    }
    static void Click(TwwCustomCheckBox* Box, int X, int Y)
    {
        // Both messages carry the same client point, so down followed by up makes one click there.
        const LPARAM At = MakeLParam(X, Y);
        Box->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At);
        Box->Perform(WM_LBUTTONUP, 0, At);
    }
};

TEST_F(WwCheckBoxTest, TheFieldTextPicksTheStateIgnoringCase)
{
    TwwCheckBox* Box = MakeBox();
    // "yes" matches the entry "Yes" even though the case differs.
    SetName("yes");
    EXPECT_EQ(Box->State(), cbChecked);
    SetName("0");
    EXPECT_EQ(Box->State(), cbUnchecked);
    // "perhaps" is in neither list, so the box shows the null-and-blank state.
    SetName("perhaps");
    EXPECT_EQ(Box->State(), cbGrayed);
    Table->Edit();
    Table->FieldByName("Name")->Clear();
    Table->Post();
    EXPECT_EQ(Box->State(), cbGrayed);
    // New lists read the field again.
    Box->SetValueChecked("perhaps;Y");
    EXPECT_EQ(Box->State(), cbGrayed); // null stays null
    // Now "perhaps" is the first entry of the ticked list.
    SetName("perhaps");
    EXPECT_EQ(Box->State(), cbChecked);
}

TEST_F(WwCheckBoxTest, TickingWritesTheFirstEntryOfTheList)
{
    TwwCheckBox* Box = MakeBox();
    SetName("no");
    ASSERT_EQ(Box->State(), cbUnchecked);
    // The click puts the table into edit, which is why a plain Post follows.
    Click(Box, 5, 10);
    EXPECT_EQ(Box->State(), cbChecked);
    EXPECT_TRUE(Box->Modified());
    // The edit-control query agrees with Modified().
    EXPECT_EQ(Box->Perform(EM_GETMODIFY, 0, 0), 1);
    Table->Post();
    // The first entry of the ticked list is written, not the text "yes" that also means ticked.
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Y");
    Click(Box, 5, 10);
    Table->Post();
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "N");
    // Grayed clears the field.
    Box->SetAllowGrayed(true);
    // With grayed allowed, setting the state and marking the link modified makes the post write a
    // null.
    Table->Edit();
    Box->SetState(cbGrayed);
    Box->DataLink()->Modified();
    Table->Post();
    EXPECT_TRUE(Table->FieldByName("Name")->IsNull());
}

TEST_F(WwCheckBoxTest, ABooleanFieldTakesTheTickedFlag)
{
    // Flag is a boolean field, so the box posts false rather than a list entry.
    TwwCheckBox* Box = MakeBox("Flag");
    // Record 1 has Flag 1.
    EXPECT_EQ(Box->State(), cbChecked);
    Box->Toggle();
    Table->Post();
    EXPECT_FALSE(Table->FieldByName("Flag")->AsBoolean());
    EXPECT_EQ(Box->State(), cbUnchecked);
}

TEST_F(WwCheckBoxTest, OnlyAnEditableDatasetOrAWritableBoxToggles)
{
    TwwCheckBox* Box = MakeBox();
    SetName("N");
    // With automatic editing off, the toggle is refused: the box and the table stay as they were.
    Source->SetAutoEdit(false);
    Box->Toggle();
    EXPECT_EQ(Box->State(), cbUnchecked);
    EXPECT_EQ(Table->State(), dsBrowse);
    Source->SetAutoEdit(true);
    Box->Toggle();
    EXPECT_EQ(Box->State(), cbChecked);
    EXPECT_EQ(Table->State(), dsEdit);
    // Discards the edit so the record keeps "N".
    Table->Cancel();

    // An unbound box toggles freely until it is made read-only.
    auto* Free = new TwwCheckBox(Form);
    Free->SetParent(Form);
    Free->Toggle();
    EXPECT_EQ(Free->State(), cbChecked);
    Free->SetReadOnly(true);
    Free->Toggle();
    EXPECT_EQ(Free->State(), cbChecked);
}

TEST_F(WwCheckBoxTest, SpaceTogglesOnItsReleaseAndEscapeTakesTheValueBack)
{
    TwwCheckBox* Box = MakeBox();
    SetName("N");
    Box->SetFocus();
    PumpEdits();
    ASSERT_TRUE(Box->Focused());
    // Space edits the table just as a click does.
    PressKey(VK_SPACE, {}, " ");
    EXPECT_EQ(Box->State(), cbChecked);
    EXPECT_EQ(Table->State(), dsEdit);
    // Escape restores the record's value and clears the modified flag.
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Box->State(), cbUnchecked);
    EXPECT_FALSE(Box->Modified());
}

TEST_F(WwCheckBoxTest, ADynamicCaptionFollowsTheState)
{
    auto* Box = new TwwCheckBox(Form);
    Box->SetParent(Form);
    Box->SetCaption("Fixed");
    Box->SetDisplayValueChecked("On");
    Box->SetDisplayValueUnchecked("Off");
    EXPECT_EQ(Box->Caption(), "Fixed"); // not dynamic yet
    Box->SetDynamicCaption(true);
    EXPECT_EQ(Box->Caption(), "Off");
    Box->SetState(cbChecked);
    EXPECT_EQ(Box->Caption(), "On");
    Box->SetState(cbGrayed);
    // Grayed has no display value, so the caption goes empty.
    EXPECT_EQ(Box->Caption(), "");
    // Without display values the values themselves show.
    Box->SetDisplayValueChecked("");
    EXPECT_EQ(Box->DisplayValueChecked(), "True");
    Box->SetState(cbChecked);
    EXPECT_EQ(Box->Caption(), "True");
}

TEST_F(WwCheckBoxTest, AClickOutsideTheClientAreaDoesNotToggle)
{
    auto* Box = new TwwCheckBox(Form);
    Box->SetParent(Form);
    Box->SetBounds(10, 40, 120, 21);
    PumpEdits();
    // x = 200 lies past the box's width of 120.
    Click(Box, 200, 5);
    EXPECT_EQ(Box->State(), cbUnchecked);
    Click(Box, 60, 5); // on the text: the whole box counts outside a grid
    EXPECT_EQ(Box->State(), cbChecked);
}

TEST(WwCheckBoxStreaming, TheCheckBoxKeepsItsValues)
{
    // The class must be registered before GetClass can find it by name.
    RegisterWwCheckBox();
    const TMetaClass* Class = TMetaClass::Of<TwwCheckBox>();
    EXPECT_EQ(GetClass("TwwCheckBox"), Class);
    std::unique_ptr<TComponent> Fresh(Class->Create(nullptr));
    // Written and read back, a fresh box keeps its values, and its published defaults hold.
    EXPECT_TRUE(TestSupport::StreamRoundTrip(Fresh.get()));
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(Class));
}

} // namespace
