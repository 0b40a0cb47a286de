// The picker's keys part: its typing state, a character the field refuses, and the keys inside
// a grid (F2, the grid's OnKeyDown, Home and End with an editor always shown, a read-only cell,
// Tab and Enter, a character the grid sees first), and the keys before the form's dialog keys.
#include "dataaware/base/wwtable.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/db/fieldkinds.h"
#include "platform/db/table.h"
#include "platform/rtl/clock.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/input.h"
#include "platform/ui/sound.h"
#include "tests/platform/stdctrls/edittest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wwdtkeystest {

// KeyDown records every key that reaches the grid's own handling, apart from its OnKeyDown event,
// so the tests can tell which keys the picker handed on.
class TKeyGrid : public TCustomGrid {
public:
    using TCustomGrid::TCustomGrid;
    std::vector<int> Keys;
    void SetAlwaysShowEditor()
    {
        // goEditing is added along with goAlwaysShowEditor.
        SetOptions(Options() + TGridOptions{goAlwaysShowEditor, goEditing});
    }
    void SetTabs() { SetOptions(Options() + TGridOptions{goTabs}); }

protected:
    void KeyDown(Word& Key, TShiftState Shift) override
    {
        Keys.push_back(Key);
        TCustomGrid::KeyDown(Key, Shift);
    }
};

// A date field that takes digits and slashes only.
class TDigitsDateField : public TDateField {
public:
    using TDateField::TDateField;
    // Refuses every character except digits and '/', so ';' is refused and '/' is accepted.
    bool IsValidChar(char Ch) override { return (Ch >= '0' && Ch <= '9') || Ch == '/'; }
};

class WwDTKeysTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        Saved = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        SetNowSource([] { return EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 0); });
    }
    void TearDown() override
    {
        FormatSettings = Saved;
        SetNowSource(nullptr);
        EditTest::TearDown();
    }
    // The picker is owned by the form but lives inside the grid, focused and showing "05/03/2024".
    // Grid is returned through the reference.
    TwwDBDateTimePicker* InGrid(TKeyGrid*& Grid)
    {
        Grid = new TKeyGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(10, 80, 300, 150);
        auto* Picker = new TwwDBDateTimePicker(Form);
        Picker->SetParent(Grid);
        Picker->SetBounds(2, 2, 150, 20);
        Picker->SetDisplayFormat("dd/mm/yyyy");
        Picker->SetDateTime(EncodeDate(2024, 3, 5));
        Focus(Picker);
        return Picker;
    }
    // Parts are numbered from 1. Part 1 of "dd/mm/yyyy" is the day, selected as offset 0 with
    // length 2.
    static void Part(TwwDBDateTimePicker* Picker, int No)
    {
        Picker->SetCurrentPart(No);
        Picker->SelectCurrentPart();
    }

    TButton* Button(int Top)
    {
        auto* B = new TButton(Form);
        B->SetParent(Form);
        B->SetBounds(250, Top, 75, 25);
        return B;
    }

    TFormatSettings Saved;
    TestSupport::TTempFolder Temp;
};

TEST_F(WwDTKeysTest, TheTypingStateIsThePartsOwn)
{
    auto* Picker = Make<TwwDBDateTimePicker>(10, 10, 200, 21);
    Picker->SetDisplayFormat("dd/mm/yyyy");
    Picker->SetDateTime(EncodeDate(2024, 3, 5));
    Focus(Picker);
    TwwDTKeys& Keys = Picker->KeysPart();
    Part(Picker, 1);
    // Typing '2' on the day part leaves a pending entry rather than changing the text at once.
    PressKey('2', {}, "2");
    EXPECT_TRUE(Keys.TypingPending());
    // the pending day with the rest makes a whole date, taken once
    EXPECT_EQ(Keys.TakePendingValue(), EncodeDate(2024, 3, 2));
    // The pending value is handed out once. Afterwards 0 means there is none.
    EXPECT_EQ(Keys.TakePendingValue(), 0);
    Keys.CommitTyping();
    EXPECT_FALSE(Keys.TypingPending());
    EXPECT_EQ(Picker->Text(), "02/03/2024");
    // Escape goes back to the value on entering, which the part keeps
    Keys.SetEnterValue(EncodeDate(2020, 1, 1));
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Picker->Text(), "01/01/2020");
}

TEST_F(WwDTKeysTest, ACharacterTheFieldRefusesBeeps)
{
    TDBFile File;
    File.Open(Temp.Path() + "days.sqlite");
    TTableDesc Desc;
    Desc.Name = "days";
    Desc.Fields = {{"Id", {ftInteger, 0, 0}, true}, {"Born", {ftDate, 0, 0}, false}};
    File.CreateTable(Desc);
    File.Execute("INSERT INTO days VALUES (1, '2001-03-12')");
    auto* Table = new TTable(Form);
    Table->SetDatabaseName(Temp.Path() + "days.sqlite");
    Table->SetTableName("days.db");
    auto* Born = new TDigitsDateField(Form);
    Born->SetFieldName("Born");
    Born->SetDataSet(Table);
    auto* Source = new TDataSource(Form);
    Source->SetDataSet(Table);
    Table->Open();
    auto* Picker = Make<TwwDBDateTimePicker>(10, 40, 200, 21);
    Picker->SetDataSource(Source);
    Picker->SetDataField("Born");
    Focus(Picker);
    // No display format is set, so the field's date shows in the US short form.
    ASSERT_EQ(Picker->Text(), "3/12/2001");

    TSoundRecorder Sounds;
    PressKey(VK_OEM_1, {}, ";");
    // ';' is refused by the field and beeps once. Clear empties the record before the next key.
    EXPECT_EQ(Sounds.Entries().size(), 1U);
    Sounds.Clear();
    PressKey(VK_OEM_2, {}, "/");
    EXPECT_TRUE(Sounds.Entries().empty());
    // '/' is valid for the field, so it makes no beep, and it leaves the text unchanged.
    EXPECT_EQ(Picker->Text(), "3/12/2001");
}

TEST_F(WwDTKeysTest, ARequiredFieldsDeleteGoesPastTheShortcuts)
{
    TDBFile File;
    File.Open(Temp.Path() + "due.sqlite");
    TTableDesc Desc;
    Desc.Name = "due";
    Desc.Fields = {{"Id", {ftInteger, 0, 0}, true}, {"Due", {ftDate, 0, 0}, false}};
    File.CreateTable(Desc);
    File.Execute("INSERT INTO due VALUES (1, '2001-03-12')");
    auto* Table = new TTable(Form);
    Table->SetDatabaseName(Temp.Path() + "due.sqlite");
    Table->SetTableName("due.db");
    auto* Due = new TDateField(Form);
    Due->SetFieldName("Due");
    Due->SetDataSet(Table);
    auto* Source = new TDataSource(Form);
    Source->SetDataSet(Table);
    Table->Open();
    auto* Picker = Make<TwwDBDateTimePicker>(10, 40, 200, 21);
    Picker->SetDataSource(Source);
    Picker->SetDataField("Due");
    int Shortcuts = 0;
    // The shortcut claims Delete, so the first press stops at the form.
    Form->OnShortCut = [&](TWMKey& Msg, bool& Handled) {
        if (Msg.CharCode == VK_DELETE) {
            ++Shortcuts;
            Handled = true;
        }
    };
    Focus(Picker);
    PressKey(VK_DELETE);
    EXPECT_EQ(Shortcuts, 1);
    // required: the picker itself refuses it, the shortcut never sees it
    Due->SetRequired(true);
    PressKey(VK_DELETE);
    EXPECT_EQ(Shortcuts, 1);
    EXPECT_EQ(Picker->Text(), "3/12/2001");
}

TEST_F(WwDTKeysTest, FTwoInAGridGoesToTheGridsHandlerFirst)
{
    TKeyGrid* Grid = nullptr;
    TwwDBDateTimePicker* Picker = InGrid(Grid);
    std::vector<int> Handled;
    // The grid's OnKeyDown event is not the KeyDown recorded in Keys. Here it sees F2 before the
    // picker acts.
    Grid->OnKeyDown = [&](TObject*, Word& Key, TShiftState) { Handled.push_back(Key); };
    Part(Picker, 3);
    PressKey(VK_F2);
    ASSERT_EQ(Handled.size(), 1U);
    EXPECT_EQ(Handled[0], VK_F2);
    // still F2: part 1 is current and selected
    EXPECT_EQ(Picker->CurrentPart(), 1);
    EXPECT_EQ(Picker->SelStart(), 0);
    EXPECT_EQ(Picker->SelLength(), 2);
    // a handler that takes F2 leaves the picker alone
    Grid->OnKeyDown = [&](TObject*, Word& Key, TShiftState) { Key = 0; };
    Part(Picker, 3);
    PressKey(VK_F2);
    EXPECT_EQ(Picker->CurrentPart(), 3);
}

TEST_F(WwDTKeysTest, OtherKeysReachTheGridsHandler)
{
    TKeyGrid* Grid = nullptr;
    TwwDBDateTimePicker* Picker = InGrid(Grid);
    std::vector<int> Handled;
    Grid->OnKeyDown = [&](TObject*, Word& Key, TShiftState) {
        Handled.push_back(Key);
        if (Key == 'Q')
            Key = 0;
    };
    Part(Picker, 1);
    // Up on a part reaches the grid's event first, then stays with the picker and raises the day
    // from 05 to 06.
    PressKey(VK_UP);
    ASSERT_EQ(Handled.size(), 1U);
    EXPECT_EQ(Picker->Text(), "06/03/2024");
    // the handler may take a key from the picker
    PressKey('Q');
    EXPECT_EQ(Handled.size(), 2U);
    // Up stays with the picker and the handler takes 'Q', so neither key ever reaches the grid's
    // own KeyDown.
    EXPECT_TRUE(Grid->Keys.empty());
}

TEST_F(WwDTKeysTest, HomeAndEndLeaveAGridThatAlwaysShowsItsEditor)
{
    TKeyGrid* Grid = nullptr;
    TwwDBDateTimePicker* Picker = InGrid(Grid);
    // without the editor always shown, Home is the part's
    Picker->SelectAll();
    PressKey(VK_HOME);
    EXPECT_TRUE(Grid->Keys.empty());
    // With the editor always shown and the whole text selected, Home leaves for the grid.
    Grid->SetAlwaysShowEditor();
    Focus(Picker);
    Picker->SelectAll();
    PressKey(VK_HOME);
    ASSERT_EQ(Grid->Keys.size(), 1U);
    EXPECT_EQ(Grid->Keys[0], VK_HOME);
    // Right on the last part stays; at the very end it goes
    Focus(Picker);
    Part(Picker, 2);
    PressKey(VK_RIGHT);
    EXPECT_EQ(Grid->Keys.size(), 1U);
    // Ctrl+Right leaves for the grid even from a part.
    PressKey(VK_RIGHT, {VK_CONTROL});
    EXPECT_EQ(Grid->Keys.size(), 2U);
}

TEST_F(WwDTKeysTest, ARefusingPickerHandsItsArrowsToTheGrid)
{
    TKeyGrid* Grid = nullptr;
    TwwDBDateTimePicker* Picker = InGrid(Grid);
    // A read-only picker hands its arrow keys to the grid even from a part in the middle.
    Picker->SetReadOnly(true);
    Part(Picker, 2);
    PressKey(VK_LEFT);
    ASSERT_EQ(Grid->Keys.size(), 1U);
    EXPECT_EQ(Grid->Keys[0], VK_LEFT);
}

TEST_F(WwDTKeysTest, TabAndEnterInAGridGoToTheGrid)
{
    TKeyGrid* Grid = nullptr;
    TwwDBDateTimePicker* Picker = InGrid(Grid);
    // Tab goes to a grid that moves between its cells with it
    PressKey(VK_TAB);
    // Without goTabs, Tab never reaches the grid.
    EXPECT_TRUE(Grid->Keys.empty());
    Grid->SetTabs();
    Focus(Picker);
    PressKey(VK_TAB);
    ASSERT_EQ(Grid->Keys.size(), 1U);
    EXPECT_EQ(Grid->Keys[0], VK_TAB);
    // The grid both receives Tab and takes the focus.
    EXPECT_TRUE(Grid->Focused());
    Focus(Picker);
    // Enter in a grid goes to the grid as well, and the grid takes the focus.
    PressKey(VK_RETURN);
    ASSERT_EQ(Grid->Keys.size(), 2U);
    EXPECT_EQ(Grid->Keys[1], VK_RETURN);
    EXPECT_TRUE(Grid->Focused());
}

TEST_F(WwDTKeysTest, TheGridSeesACharacterFirst)
{
    TKeyGrid* Grid = nullptr;
    TwwDBDateTimePicker* Picker = InGrid(Grid);
    std::vector<std::string> Seen;
    Grid->OnKeyPress = [&](TObject*, char& Key) {
        Seen.push_back(std::string("grid ") + Key);
        if (Key == '/')
            Key = 0;
    };
    // The picker's own OnKeyPress shows whether a character got past the grid.
    Picker->OnKeyPress = [&](TObject*, char& Key) { Seen.push_back(std::string("picker ") + Key); };
    Part(Picker, 1);
    PressKey(VK_OEM_1, {}, ";");
    ASSERT_EQ(Seen.size(), 2U);
    EXPECT_EQ(Seen[0], "grid ;");
    EXPECT_EQ(Seen[1], "picker ;");
    // a character the grid takes never reaches the picker
    PressKey(VK_OEM_2, {}, "/");
    ASSERT_EQ(Seen.size(), 3U);
    EXPECT_EQ(Seen[2], "grid /");
    // The grid took '/', so the picker never saw it and stays unmodified.
    EXPECT_FALSE(Picker->Modified());
}

TEST_F(WwDTKeysTest, TabClosesTheCalendarKeepingItsDate)
{
    auto* Picker = Make<TwwDBDateTimePicker>(10, 10, 200, 21);
    Picker->SetDisplayFormat("dd/mm/yyyy");
    Picker->SetDateTime(EncodeDate(2024, 3, 5));
    // a shortcut takes Tab, so the focus stays: only the picker can close the calendar
    int Shortcuts = 0;
    Form->OnShortCut = [&](TWMKey& Msg, bool& Handled) {
        if (Msg.CharCode == VK_TAB) {
            ++Shortcuts;
            Handled = true;
        }
    };
    Focus(Picker);
    // The calendar is dropped directly, and a different date is then set on it, so it can be seen
    // which date survives the close.
    Picker->DropDown();
    ASSERT_TRUE(Picker->IsDroppedDown());
    Picker->Calendar()->SetDate(EncodeDate(2024, 3, 9));
    PressKey(VK_TAB);
    EXPECT_EQ(Shortcuts, 1);
    EXPECT_TRUE(Picker->Focused());
    EXPECT_FALSE(Picker->IsDroppedDown());
    // Tab closes the calendar and keeps its date even though the shortcut handled Tab and the
    // focus never moved.
    EXPECT_EQ(Picker->Text(), "09/03/2024");
}

TEST_F(WwDTKeysTest, TheOpenCalendarTakesEnterBeforeTheDefaultButton)
{
    auto* Ok = Button(10);
    int Clicks = 0;
    Ok->OnClick = [&](TObject*) { ++Clicks; };
    Ok->SetDefault(true);
    auto* Picker = Make<TwwDBDateTimePicker>(10, 10, 200, 21);
    Picker->SetDisplayFormat("dd/mm/yyyy");
    Picker->SetDateTime(EncodeDate(2024, 3, 5));
    Focus(Picker);
    Picker->DropDown();
    ASSERT_TRUE(Picker->IsDroppedDown());
    PressKey(VK_RETURN);
    // While the calendar is open Enter closes it and is used up, so the default button is not
    // clicked.
    EXPECT_FALSE(Picker->IsDroppedDown());
    EXPECT_EQ(Clicks, 0);
    // closed, Enter is the default button's
    PressKey(VK_RETURN);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(WwDTKeysTest, ABorderlessPickerOffersEnterAndEscapeToItsForm)
{
    auto* Ok = Button(10);
    auto* Cancel = Button(40);
    int OkClicks = 0;
    int CancelClicks = 0;
    Ok->OnClick = [&](TObject*) { ++OkClicks; };
    Cancel->OnClick = [&](TObject*) { ++CancelClicks; };
    Ok->SetDefault(true);
    Cancel->SetCancel(true);
    // borderless, the edit is multi-line and wants every key
    auto* Picker = Make<TwwDBDateTimePicker>(10, 10, 200, 21);
    Picker->SetBorderStyle(bsNone);
    Picker->SetDisplayFormat("dd/mm/yyyy");
    Picker->SetDateTime(EncodeDate(2024, 3, 5));
    Focus(Picker);
    // Enter and unmodified Escape are offered to the form, so the default and cancel buttons each
    // click once.
    PressKey(VK_RETURN);
    EXPECT_EQ(OkClicks, 1);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(CancelClicks, 1);
    // a changed value keeps Escape, which puts the old one back
    Focus(Picker);
    Part(Picker, 1);
    // Up on the day part modifies the value.
    PressKey(VK_UP);
    ASSERT_TRUE(Picker->Modified());
    // Once modified, Escape stays with the picker and restores the old value, so the cancel button
    // is not clicked.
    PressKey(VK_ESCAPE);
    EXPECT_EQ(CancelClicks, 1);
    EXPECT_FALSE(Picker->Modified());
}

} // namespace wwdtkeystest
