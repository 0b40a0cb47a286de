// The picker's drop-down part: where the calendar goes beside the picker (a table), and the
// part's own state: the Escape mark, the calendar's own cancel, the shared hook.
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "platform/rtl/clock.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "tests/platform/stdctrls/edittest.h"

#include <gtest/gtest.h>

namespace {

struct TPlacementCase {
    const char* Name;
    TwwDTCalAlignment Alignment;
    int Left;
    int Top;
    bool NoBorder;
    TPoint Expected;
};

// A picker 150 x 21 and a calendar 200 x 160, a screen 1280 x 1024 whose work area ends at 1000.
const TPlacementCase Placements[] = {
    {"LeftUnder", wwdtaLeft, 100, 100, false, {100, 120}},
    {"LeftUnderWithoutBorder", wwdtaLeft, 100, 100, true, {100, 121}},
    {"LeftAtTheRightEdge", wwdtaLeft, 1200, 100, false, {1200 + 150 - 200 - 1, 120}},
    {"RightUnder", wwdtaRight, 300, 100, false, {300 + 150 - 17 - 200 - 1, 120}},
    {"RightNeverBelowZero", wwdtaRight, 10, 100, false, {0, 120}},
    {"CentreUnder", wwdtaCenter, 300, 100, false, {300 + (150 - 200 - 17 - 1) / 2, 120}},
    {"AboveAtTheBottom", wwdtaLeft, 100, 900, false, {100, 900 - 160}},
    {"UnderWhenNoRoomAbove", wwdtaLeft, 100, 100, false, {100, 120}},
};

// Each row of the placement table runs on its own through the parameterised suite below.
class WwDTDropDownPlacement : public ::testing::TestWithParam<TPlacementCase> {};

// The sizes are fixed here and only the origin, alignment and border come from the row. The
// expected points in the table work out as follows. Under the picker the top is 100 + 21 - 1 = 120
// with a border and 121 without. At the right edge the left is 1200 + 150 - 200 - 1 = 1149,
// because 1200 + 200 would pass 1280. Right alignment also takes off the 17-pixel button: 232, and
// 10 + 150 - 17 - 200 - 1 = -58 becomes 0. Centred gives 300 + (-68) / 2 = 266. At top 900 the
// calendar would end past 1000, so it goes above at 900 - 160 = 740.
TEST_P(WwDTDropDownPlacement, BesideThePicker)
{
    const TPlacementCase& C = GetParam();
    TwwDTDropDown::TPlacementIn In;
    In.Origin = TPoint{C.Left, C.Top};
    In.Width = 150;
    In.Height = 21;
    In.NoBorder = C.NoBorder;
    In.CalWidth = 200;
    In.CalHeight = 160;
    In.WorkBottom = 1000;
    In.ScreenRight = 1280;
    In.ButtonWidth = 17;
    In.Alignment = C.Alignment;
    // Placement is called on the type with no picker or window, so it is pure arithmetic on the
    // input struct.
    const TPoint At = TwwDTDropDown::Placement(In);
    EXPECT_EQ(At.X, C.Expected.X);
    EXPECT_EQ(At.Y, C.Expected.Y);
}

// The row's Name becomes the test name, so each name in the table must be unique and made only of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WwDTDropDownPlacement, ::testing::ValuesIn(Placements),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Every test starts from a focused 200 x 21 picker whose text is "05/03/2024", with US English
// formats and a fixed clock so that texts never depend on the machine.
class WwDTDropDownTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        Saved = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        SetNowSource([] { return EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 0); });
        Picker = Make<TwwDBDateTimePicker>(10, 10, 200, 21);
        Picker->SetDisplayFormat("dd/mm/yyyy");
        Picker->SetDateTime(EncodeDate(2024, 3, 5));
        Focus(Picker);
    }
    void TearDown() override
    {
        // The global formats and the clock are restored before the base TearDown, so later suites
        // see them unchanged.
        FormatSettings = Saved;
        SetNowSource(nullptr);
        EditTest::TearDown();
    }

    TFormatSettings Saved;
    TwwDBDateTimePicker* Picker = nullptr;
};

TEST_F(WwDTDropDownTest, EscapeLeavesAMarkThatIsReadOnce)
{
    TwwDTDropDown& Part = Picker->DropDownPart();
    PressKey(VK_F4);
    ASSERT_TRUE(Part.IsDroppedDown());
    // Key is taken by reference, and a key the part handles comes back as 0.
    Word Key = VK_ESCAPE;
    EXPECT_TRUE(Part.HandleComboKeys(Key, {}));
    EXPECT_EQ(Key, 0);
    EXPECT_FALSE(Part.IsDroppedDown());
    // TakeEscapeMark both reports and clears the mark, so a second read is false.
    EXPECT_TRUE(Part.TakeEscapeMark());
    EXPECT_FALSE(Part.TakeEscapeMark());
    // Enter closes without the mark
    PressKey(VK_F4);
    Key = VK_RETURN;
    // Enter also closes the open calendar and is handled, but it leaves no Escape mark.
    EXPECT_TRUE(Part.HandleComboKeys(Key, {}));
    EXPECT_FALSE(Part.TakeEscapeMark());
    // closed, Enter is not the part's
    Key = VK_RETURN;
    // With the calendar closed the part refuses Enter and leaves Key as it was, so the key can go
    // on to others.
    EXPECT_FALSE(Part.HandleComboKeys(Key, {}));
    EXPECT_EQ(Key, VK_RETURN);
}

TEST_F(WwDTDropDownTest, TheCalendarsOwnCancelKeepsItOpen)
{
    TwwDTDropDown& Part = Picker->DropDownPart();
    Part.DropDown();
    ASSERT_TRUE(Part.IsDroppedDown());
    // A cancel coming from the calendar itself or from the picker's button leaves the drop-down
    // open. A null sender stands for any other window.
    Part.CancelMode(Part.Calendar());
    EXPECT_TRUE(Part.IsDroppedDown());
    Part.CancelMode(Picker->Button());
    EXPECT_TRUE(Part.IsDroppedDown());
    // anyone else's closes it, keeping the calendar's date
    Part.CancelMode(nullptr);
    EXPECT_FALSE(Part.IsDroppedDown());
    // Closing by a foreign cancel keeps the calendar's date, which was never changed from the
    // picker's own.
    EXPECT_EQ(Picker->Text(), "05/03/2024");
}

TEST_F(WwDTDropDownTest, TheSharedHookGoesWithTheClose)
{
    TwwDTDropDown& Part = Picker->DropDownPart();
    Part.DropDown();
    // One mouse hook is shared by the pickers. It is installed while a calendar is down and
    // removed by CloseUp.
    EXPECT_TRUE(DateTimePickerMouseHookInstalled());
    Part.CloseUp(false);
    EXPECT_FALSE(DateTimePickerMouseHookInstalled());
    // a second close does nothing
    Part.CloseUp(true);
    EXPECT_EQ(Picker->Text(), "05/03/2024");
}

TEST_F(WwDTDropDownTest, FreeingTheCalendarForgetsIt)
{
    TwwDTDropDown& Part = Picker->DropDownPart();
    Part.DropDown();
    Part.CloseUp(true);
    // The calendar outlives CloseUp; only FreeCalendar drops it and sets the pointer to null.
    ASSERT_NE(Part.Calendar(), nullptr);
    Part.FreeCalendar();
    EXPECT_EQ(Part.Calendar(), nullptr);
    // made again on the next drop-down
    Part.DropDown();
    EXPECT_NE(Part.Calendar(), nullptr);
    // The drop-down is closed again so the test does not end with the shared hook installed.
    Part.CloseUp(false);
}

} // namespace
