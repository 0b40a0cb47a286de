// A cell's edited text written into each kind of field, through the grid's editor contract and
// the link's write, and read back from the table file.
#include "dataaware/grid/wwgridwriteback.h"

#include "platform/stdctrls/datetimeerror.h"
#include "tests/dataaware/grid/gridtest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Writes go through the grid's selected cell and its data link on the table GridTest prepares,
// just as a finished cell edit would.
class WwGridWriteBackTest : public GridTest {
protected:
    // Types Text into the grid's cell of FieldName, as the editor does, and writes it.
    void Write(TTestDBGrid* Grid, const std::string& FieldName, const std::string& Text)
    {
        Grid->SetSelectedField(Table->FieldByName(FieldName));
        ASSERT_EQ(Grid->SelectedField()->FieldName(), FieldName);
        // The cell must be editable, or SetEditText would not count as the editor's text.
        ASSERT_TRUE(Grid->CanEditModify());
        Grid->SetEditText(Grid->Col(), Grid->Row(), Text);
        Grid->DataLink()->UpdateRecord();
        // A cleared Modified flag shows the text went into the field and nothing is left pending.
        EXPECT_FALSE(Grid->DataLink()->Modified());
    }
};

TEST_F(WwGridWriteBackTest, EveryKindOfFieldTakesItsText)
{
    TTestDBGrid* Grid = MakeGrid();
    // With a display format in place, "1,234.50" has to be read back through that format,
    // separators included. The integer Qty does the same and stores 1,234.00 as 1234.
    static_cast<TNumericField*>(Table->FieldByName("Price"))->SetDisplayFormat("#,##0.00");
    static_cast<TNumericField*>(Table->FieldByName("Qty"))->SetDisplayFormat("#,##0.00");

    Write(Grid, "Name", "Written");
    Write(Grid, "Price", "1,234.50");
    Write(Grid, "Qty", "1,234.00");
    Write(Grid, "Born", "4/5/2003");
    Write(Grid, "Stamp", "6/7/2004 8:09:10 PM");
    Write(Grid, "Flag", "False");
    Write(Grid, "Notes", "long notes");
    Write(Grid, "Cost", "12.75");
    Write(Grid, "At", "9:45:30 PM");
    Write(Grid, "Big", "123456789012");
    // Refresh reads the record back from the file, so the checks below see stored values, not the
    // edit buffer.
    Table->Post();
    Table->Refresh();

    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Written");
    EXPECT_DOUBLE_EQ(Table->FieldByName("Price")->AsFloat(), 1234.5);
    EXPECT_EQ(Table->FieldByName("Qty")->AsInteger(), 1234);
    // "4/5/2003" is read month first: April 5.
    EXPECT_DOUBLE_EQ(Table->FieldByName("Born")->AsDateTime(), EncodeDate(2003, 4, 5));
    EXPECT_NEAR(Table->FieldByName("Stamp")->AsDateTime(),
                EncodeDate(2004, 6, 7) + EncodeTime(20, 9, 10, 0), 1e-6);
    EXPECT_FALSE(Table->FieldByName("Flag")->AsBoolean());
    EXPECT_EQ(Table->FieldByName("Notes")->AsString(), "long notes");
    EXPECT_DOUBLE_EQ(Table->FieldByName("Cost")->AsFloat(), 12.75);
    EXPECT_NEAR(Table->FieldByName("At")->AsDateTime(), EncodeTime(21, 45, 30, 0), 1e-6);
    // 123456789012 does not fit in 32 bits, so it is compared as text.
    EXPECT_EQ(Table->FieldByName("Big")->AsString(), "123456789012");
}

TEST_F(WwGridWriteBackTest, ANumberTheFormatCannotReadGoesInAsText)
{
    TTestDBGrid* Grid = MakeGrid();
    // "12.25" lacks the " kg" the format expects, so the format cannot read it; the field takes it
    // as plain number text instead.
    static_cast<TNumericField*>(Table->FieldByName("Price"))->SetDisplayFormat("0.00 kg");
    Write(Grid, "Price", "12.25");
    EXPECT_DOUBLE_EQ(Table->FieldByName("Price")->AsFloat(), 12.25);
}

TEST_F(WwGridWriteBackTest, AnIntegerBeyondItsRangeIsRefusedNotWrapped)
{
    TTestDBGrid* Grid = MakeGrid();
    static_cast<TNumericField*>(Table->FieldByName("Qty"))->SetDisplayFormat("#,##0");
    const int Before = Table->FieldByName("Qty")->AsInteger();
    // Nor is a fraction rounded into it, nor a typo read in part.
    for (const std::string Text :
         {"9,999,999,999", "3000000000", "1e19", "1,234.50", "2.5", "12abc", "1-2", "5-"}) {
        Grid->SetSelectedField(Table->FieldByName("Qty"));
        ASSERT_TRUE(Grid->CanEditModify());
        Grid->SetEditText(Grid->Col(), Grid->Row(), Text);
        EXPECT_THROW(Grid->DataLink()->UpdateRecord(), EDatabaseError) << Text;
        Table->Cancel();
        EXPECT_EQ(Table->FieldByName("Qty")->AsInteger(), Before) << Text;
    }
}

TEST_F(WwGridWriteBackTest, ADateBeforeTheFirstOneThePickerTakesIsRefused)
{
    TTestDBGrid* Grid = MakeGrid();
    const TDateTime Before = Table->FieldByName("Born")->AsDateTime();
    // Each of these dates, with or without a time, raises EDateTimeError, and the cancelled edit
    // leaves Born unchanged.
    for (const std::string Text : {"12/30/1899", "1/1/1800", "12/30/1899 10:00 AM"}) {
        Grid->SetSelectedField(Table->FieldByName("Born"));
        ASSERT_TRUE(Grid->CanEditModify());
        Grid->SetEditText(Grid->Col(), Grid->Row(), Text);
        EXPECT_THROW(Grid->DataLink()->UpdateRecord(), EDateTimeError) << Text;
        Table->Cancel();
        EXPECT_EQ(Table->FieldByName("Born")->AsDateTime(), Before) << Text;
    }
}

TEST_F(WwGridWriteBackTest, ALenientDateTheStrictReadingRejectsIsStoredAtMidnight)
{
    TTestDBGrid* Grid = MakeGrid();
    Table->Edit();
    struct Case {
        const char* Text;
        TDateTime Expected;
        bool StrictRefuses = false;
    };
    // The strict reading refuses month names. The lenient one then stores the date with no time,
    // so "3/Mar/2026" becomes March 3 at midnight.
    const Case Cases[] = {
        {"Mar/4/2026", EncodeDate(2026, 3, 4), true},
        {"3/Mar/2026", EncodeDate(2026, 3, 3), true},
        // Taken by both: the strict reading's time (none) is kept.
        {"12/25/1999", EncodeDate(1999, 12, 25)},
        // A date with a time is no date text: the field reads it.
        {"12/25/1999 11:15 PM", EncodeDate(1999, 12, 25) + EncodeTime(23, 15, 0, 0)},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Text);
        TDateTime Strict = 0;
        const bool StrictTakes = TryStrToDateTime(C.Text, Strict);
        EXPECT_EQ(StrictTakes, !C.StrictRefuses);
        EXPECT_EQ(WriteCellText(Table->FieldByName("Stamp"), C.Text), TwwWriteBackResult::Written);
        EXPECT_NEAR(Table->FieldByName("Stamp")->AsDateTime(), C.Expected, 1e-6);
    }
    Table->Cancel();
    (void)Grid;
}

TEST_F(WwGridWriteBackTest, ATextThatIsNoDateLeavesTheFieldOrRaises)
{
    Table->Edit();
    TField* Stamp = Table->FieldByName("Stamp");
    const TDateTime Before = Stamp->AsDateTime();
    // A text that reads as no date raises and leaves the old value untouched.
    EXPECT_THROW(WriteCellText(Stamp, "soon"), Exception);
    EXPECT_DOUBLE_EQ(Stamp->AsDateTime(), Before);
    // Empty clears it.
    EXPECT_EQ(WriteCellText(Stamp, ""), TwwWriteBackResult::Written);
    EXPECT_TRUE(Stamp->IsNull());
    Table->Cancel();
}

// The editor is a multi-line window; a string cell still takes one line, and its size counts
// characters.
TEST_F(WwGridWriteBackTest, PastingIntoAStringCellKeepsOneLineOfWholeCharacters)
{
    TTestDBGrid* Grid = MakeGrid();
    Grid->SetSelectedField(Table->FieldByName("Name")); // size 20
    Focus(Grid);
    PressKey(VK_F2);
    ASSERT_NE(Grid->InplaceEditor(), nullptr);
    ASSERT_TRUE(Grid->InplaceEditor()->Focused());
    std::string Twenty;
    for (int I = 0; I < 20; ++I)
        Twenty += "\xC3\xA9";
    struct TCase {
        std::string Clip;
        std::string Stored;
    };
    // A pasted line break ends the cell's text: only "Bea" of "Bea\r\nCal" is kept.
    for (const TCase& Case : {TCase{"Bea\r\nCal", "Bea"}, TCase{Twenty + "x", Twenty}}) {
        Grid->InplaceEditor()->SelectAll();
        Clipboard()->SetAsText(Case.Clip);
        // Ctrl+V replaces the selected text with the clipboard's. Each case is then written and
        // posted, so the stored value is what gets checked.
        PressKey('V', {VK_CONTROL});
        Grid->DataLink()->UpdateRecord();
        Table->Post();
        EXPECT_EQ(Table->FieldByName("Name")->AsString(), Case.Stored);
    }
}

} // namespace
