// The picker's binding part: whether it may edit (read-only picker or field, a source without
// automatic editing, the dataset's state), a source without a field, and entering and leaving.
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/rtl/clock.h"
#include "tests/platform/stdctrls/edittest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace wwdtbindingtest {

// Fixture with a one-record table whose date field Born holds 12 March 2001, a picker bound to it,
// US English settings and a fixed now.
class WwDTBindingTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        Saved = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        SetNowSource([] { return EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 0); });
        TDBFile File;
        File.Open(Temp.Path() + "days.sqlite");
        TTableDesc Desc;
        Desc.Name = "days";
        Desc.Fields = {{"Id", {ftInteger, 0, 0}, true}, {"Born", {ftDate, 0, 0}, false}};
        File.CreateTable(Desc);
        File.Execute("INSERT INTO days VALUES (1, '2001-03-12')");
        Table = new TTable(Form);
        Table->SetDatabaseName(Temp.Path() + "days.sqlite");
        Table->SetTableName("days.db");
        Source = new TDataSource(Form);
        Source->SetDataSet(Table);
        Table->Open();
        Picker = Make<TwwDBDateTimePicker>(10, 40, 200, 21);
        Picker->SetDataSource(Source);
        Picker->SetDataField("Born");
    }
    void TearDown() override
    {
        FormatSettings = Saved;
        SetNowSource(nullptr);
        EditTest::TearDown();
    }

    TFormatSettings Saved;
    TestSupport::TTempFolder Temp;
    TTable* Table = nullptr;
    TDataSource* Source = nullptr;
    TwwDBDateTimePicker* Picker = nullptr;
};

// One row of the table: four settings, then the two answers expected from the binding.
struct TCanEditCase {
    const char* Name;
    bool PickerReadOnly;
    bool FieldReadOnly;
    bool AutoEdit;
    bool Editing;
    bool CanEdit;
    bool AcceptsCalendar;
};

// A row can edit only when nothing is read-only and either AutoEdit is on or the dataset is
// already editing; a calendar value is accepted only while the dataset is editing.
const TCanEditCase CanEditCases[] = {
    {"Browsing", false, false, true, false, true, false},
    {"Editing", false, false, true, true, true, true},
    {"ReadOnlyPicker", true, false, true, false, false, false},
    {"ReadOnlyField", false, true, true, false, false, false},
    {"NoAutoEditBrowsing", false, false, false, false, false, false},
    {"NoAutoEditEditing", false, false, false, true, true, true},
};

class WwDTBindingCanEdit : public WwDTBindingTest,
                           public ::testing::WithParamInterface<TCanEditCase> {};

TEST_P(WwDTBindingCanEdit, FollowsThePickerTheFieldAndTheDataSet)
{
    const TCanEditCase& C = GetParam();
    TwwDTBinding& Binding = Picker->BindingPart();
    Picker->SetReadOnly(C.PickerReadOnly);
    Table->FieldByName("Born")->SetReadOnly(C.FieldReadOnly);
    Source->SetAutoEdit(C.AutoEdit);
    // Editing rows put the dataset into edit mode before asking, and Cancel afterwards closes it
    // again.
    if (C.Editing)
        Table->Edit();
    EXPECT_EQ(Binding.CanEdit(), C.CanEdit);
    EXPECT_EQ(Binding.CanAcceptCalendarValue(), C.AcceptsCalendar);
    if (C.Editing)
        Table->Cancel();
}

INSTANTIATE_TEST_SUITE_P(Cases, WwDTBindingCanEdit, ::testing::ValuesIn(CanEditCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(WwDTBindingTest, ASourceWithoutTheFieldLeavesThePickerUnbound)
{
    TwwDTBinding& Binding = Picker->BindingPart();
    // The source has the field, so the picker is bound.
    EXPECT_FALSE(Binding.UnboundWithSource());
    // a closed dataset has no fields
    Table->Close();
    // A closed dataset has no fields, so the name finds none: Field is null, and the picker is
    // unbound while still having a source.
    Picker->SetDataField("Missing");
    EXPECT_TRUE(Binding.UnboundWithSource());
    EXPECT_EQ(Binding.Field(), nullptr);
    // clearing the field name makes a free picker of date-time again
    Picker->SetUnboundDataType(wwDTEdtDate);
    Picker->SetDataField("");
    // An empty field name resets the unbound type to date-time, even though it was just set to
    // date.
    EXPECT_EQ(Picker->UnboundDataType(), wwDTEdtDateTime);
    EXPECT_TRUE(Binding.UnboundWithSource());
    Picker->SetDataSource(nullptr);
    // With no source at all, it is not unbound-with-source.
    EXPECT_FALSE(Binding.UnboundWithSource());
}

TEST_F(WwDTBindingTest, EnteringAndLeavingAreThePartsState)
{
    TwwDTBinding& Binding = Picker->BindingPart();
    EXPECT_FALSE(Binding.Focused());
    Focus(Picker);
    EXPECT_TRUE(Binding.Focused());
    EXPECT_TRUE(Picker->HasFocus());
    // Entering shows the field's value in the US form month/day/year.
    EXPECT_EQ(Picker->Text(), "3/12/2001");
    // the field's alignment was taken with its value
    EXPECT_EQ(Binding.Alignment(), Table->FieldByName("Born")->Alignment());
    Picker->SetCurrentPart(1);
    Picker->SelectCurrentPart();
    // Up on the selected part raises the month by one, as the stored 4/12/2001 below shows.
    PressKey(VK_UP);
    EXPECT_TRUE(Picker->Modified());
    auto* Other = Make<TEdit>(10, 100, 100, 21);
    // Moving focus away runs the binding's leaving step, which clears Focused.
    Focus(Other);
    EXPECT_FALSE(Binding.Focused());
    // leaving wrote the value into the record
    EXPECT_EQ(Table->FieldByName("Born")->AsDateTime(), EncodeDate(2001, 4, 12));
}

} // namespace wwdtbindingtest
