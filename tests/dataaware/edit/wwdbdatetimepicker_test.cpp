// The date-time picker through injected keys and messages: texts for its kinds and formats, the
// parts stepped and typed (pending digits, two-digit years, leap days, twelve-hour clocks),
// letters, Delete, paste, limits, fields of the three kinds, and the drop-down calendar.
#include "dataaware/base/wwtable.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/queue.h"
#include "platform/ui/sound.h"
#include "tests/platform/stdctrls/edittest.h"
#include "tests/support/tempfolder.h"
#include "tests/support/thrown.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include <string>
#include <vector>

namespace {

// Records the code of each key that reaches the grid's own KeyDown before the base grid handles
// it, so a test can tell which keys a child picker handed on to its parent grid instead of using
// itself.
class TPickerGrid : public TCustomGrid {
public:
    using TCustomGrid::TCustomGrid;
    // Codes in arrival order. Nothing ever clears the list, so a test's counts add up over all the
    // keys it sends; the grid test expects one key after PageDown and two after Ctrl+Up.
    std::vector<int> Keys;

protected:
    void KeyDown(Word& Key, TShiftState Shift) override
    {
        // Recorded before the base call, so a key is counted even if the base grid changes or
        // consumes it.
        Keys.push_back(Key);
        TCustomGrid::KeyDown(Key, Shift);
    }
};

// Fixture for every picker test: US English format settings and a fixed clock, so texts, two-digit
// years and "today" are the same on any machine. It also supplies the temporary database, the
// table and its data source for the bound tests.
class WwDBDateTimePickerTest : public EditTest {
protected:
    // The base setup runs first, because the format settings and the clock are laid over whatever
    // it prepares.
    void SetUp() override
    {
        EditTest::SetUp();
        // Kept so that TearDown can put back the settings that this setup and the tests themselves
        // change (first day of the week, month names).
        SavedSettings = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        // Now is 5 March 2026 14:07:09. An empty picker starts from this day, and Right past a
        // default-format date adds 2:07:09 PM from it.
        SetNowSource([] { return EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 0); });
    }
    // Undoes SetUp in reverse order; the base teardown runs last.
    void TearDown() override
    {
        FormatSettings = SavedSettings;
        // Passing nullptr gives the clock back to the real time source.
        SetNowSource(nullptr);
        EditTest::TearDown();
    }

    // The kind is set before the format and the value so the text is built for the right kind.
    // Focus comes last, because the injected keys go to the focused control.
    TwwDBDateTimePicker* MakePicker(const std::string& Format, TDateTime Value,
                                    TwwDTEditDataType Kind = wwDTEdtDateTime)
    {
        auto* Picker = Make<TwwDBDateTimePicker>(10, 10, 200, 21);
        Picker->SetUnboundDataType(Kind);
        Picker->SetDisplayFormat(Format);
        Picker->SetDateTime(Value);
        Focus(Picker);
        return Picker;
    }
    // Builds a one-row table in the temporary folder: date 2001-03-12, date-time 2001-03-12 10:30
    // and time 07:15. The bound tests reset the row to these values between cases. The table and
    // source belong to the form.
    void OpenTable()
    {
        TDBFile File;
        File.Open(Temp.Path() + "days.sqlite");
        TTableDesc Desc;
        Desc.Name = "days";
        Desc.Fields = {{"Id", {ftInteger, 0, 0}, true},
                       {"Born", {ftDate, 0, 0}, false},
                       {"Stamp", {ftDateTime, 0, 0}, false},
                       {"Alarm", {ftTime, 0, 0}, false}};
        File.CreateTable(Desc);
        File.Execute("INSERT INTO days VALUES (1, '2001-03-12', '2001-03-12 10:30:00', "
                     "'07:15:00')");
        Table = new TTable(Form);
        Table->SetDatabaseName(Temp.Path() + "days.sqlite");
        Table->SetTableName("days.db");
        Source = new TDataSource(Form);
        Source->SetDataSet(Table);
        // Opened after the data source is linked, so a picker bound later finds an active dataset
        // and shows the row at once.
        Table->Open();
    }
    // Only valid after OpenTable; before it Source is still null and the picker has nothing to
    // bind to.
    TwwDBDateTimePicker* MakeBound(const std::string& FieldName)
    {
        auto* Picker = Make<TwwDBDateTimePicker>(10, 40, 200, 21);
        Picker->SetDataSource(Source);
        Picker->SetDataField(FieldName);
        Focus(Picker);
        return Picker;
    }
    // Parts count from 1 in display order. In "dd/mm/yyyy hh:nn", 1 is the day and 5 the minute.
    // Selecting the part after setting it makes the next key act on that part.
    static void Part(TwwDBDateTimePicker* Picker, int No)
    {
        Picker->SetCurrentPart(No);
        Picker->SelectCurrentPart();
    }
    // Sends each character as a key press carrying that character as its text, as typing would.
    // Each digit is its own key, so a test can observe a pending first digit.
    static void Digits(const std::string& Text)
    {
        for (char C : Text)
            PressKey(C, {}, std::string(1, C));
    }

    // Holds the SQLite file that OpenTable creates, for the life of the fixture.
    TestSupport::TTempFolder Temp;
    TFormatSettings SavedSettings;
    TTable* Table = nullptr;
    TDataSource* Source = nullptr;
};

// Each case checks the text and the number of shown parts. A long date of 5 March 2024 has four
// parts: weekday, month name, day and year. A short time has three: hours, minutes and AM/PM.
TEST_F(WwDBDateTimePickerTest, TextsForKindsAndFormats)
{
    const TDateTime Day = EncodeDate(2024, 3, 5);
    const TDateTime Moment = Day + EncodeTime(14, 7, 9, 0);
    struct TCase {
        TwwDTEditDataType Kind;
        TDTDateFormat DateFormat;
        std::string Format;
        TDateTime Value;
        std::string Text;
        int ShownParts;
    };
    // The time-only rows hold a full moment and show only its time. The date-only row drops the
    // time. A display format, when given, takes the place of the date format.
    const std::vector<TCase> Cases = {
        {wwDTEdtDateTime, dfShort, "", Day, "3/5/2024", 3},
        {wwDTEdtDateTime, dfShort, "", Moment, "3/5/2024 2:07:09 PM", 7},
        {wwDTEdtDateTime, dfLong, "", Day, "Tuesday, March 05, 2024", 4},
        {wwDTEdtDate, dfShort, "", Moment, "3/5/2024", 3},
        {wwDTEdtTime, dfShort, "", Moment, "2:07 PM", 3},
        {wwDTEdtTime, dfLong, "", Moment, "2:07:09 PM", 4},
        {wwDTEdtDateTime, dfShort, "d/m/y", Moment, "5/3/24", 3},
        {wwDTEdtDateTime, dfShort, "hh:nn am/pm", Moment, "02:07 pm", 3},
        {wwDTEdtDateTime, dfShort, "mmmm", Moment, "March", 1},
        {wwDTEdtDateTime, dfShort, "dddd", Moment, "Tuesday", 1},
        {wwDTEdtDateTime, dfShort, "yy", Moment, "24", 1},
    };
    for (const TCase& Case : Cases) {
        // A fresh picker for every case, deleted at the end, so no format or value carries over.
        auto* Picker = Make<TwwDBDateTimePicker>(10, 10, 200, 21);
        Picker->SetUnboundDataType(Case.Kind);
        Picker->SetDateFormat(Case.DateFormat);
        Picker->SetDisplayFormat(Case.Format);
        Picker->SetDateTime(Case.Value);
        // On failure the message names the format and the kind, since several rows share an empty
        // format.
        EXPECT_EQ(Picker->Text(), Case.Text) << Case.Format << " kind " << Case.Kind;
        EXPECT_EQ(Picker->CountShownParts(), Case.ShownParts) << Case.Format;
        delete Picker;
    }
}

// Days come back numbered 1 for Sunday to 7 for Saturday. The last day is always the one before
// the first, so first 1 gives last 7. An explicit day ignores the locale: Monday with a Sunday
// locale still gives 2 and 1.
TEST_F(WwDBDateTimePickerTest, TheWeeksFirstAndLastDays)
{
    TwwDBDateTimePicker* Picker = MakePicker("dd/mm/yyyy", EncodeDate(2024, 1, 31));
    // Restored at the end as well as in TearDown, because each case overwrites the locale's first
    // day.
    const TFormatSettings Saved = FormatSettings;
    struct TCase {
        TwwCalDayOfWeek Day;
        int LocaleFirst; // the locale's first day, 0 Monday ... 6 Sunday
        int First, Last;
    };
    // The locale's Monday (0) maps to 2, its Saturday (5) to 7 and its Sunday (6) to 1, showing
    // the shift between the two numberings.
    const TCase Cases[] = {
        {wwdowMonday, 6, 2, 1},        {wwdowSaturday, 0, 7, 6},      {wwdowSunday, 0, 1, 7},
        {wwdowLocaleDefault, 0, 2, 1}, {wwdowLocaleDefault, 6, 1, 7}, {wwdowLocaleDefault, 5, 7, 6},
    };
    for (const TCase& C : Cases) {
        FormatSettings.FirstDayOfWeek = C.LocaleFirst;
        Picker->CalendarAttributes()->SetFirstDayOfWeek(C.Day);
        int First = 0, Last = 0;
        Picker->FirstAndLastDayOfWeek(First, Last);
        EXPECT_EQ(First, C.First) << C.Day << " " << C.LocaleFirst;
        EXPECT_EQ(Last, C.Last) << C.Day << " " << C.LocaleFirst;
    }
    FormatSettings = Saved;
}

// Each case steps one part of 31 January 2024 07:45 once. The cases show wrapping (Up on day 31
// gives 01), clamping (Up on the month to February cuts day 31 to 29 in the leap year 2024), Home
// and End limits (year End is 9999), and keypad plus and minus used as Up and Down.
TEST_F(WwDBDateTimePickerTest, StepsAndEndsOfEachPart)
{
    struct TCase {
        std::string Format;
        int Part;
        int Key;
        std::string Text;
    };
    // On a weekday part, Up moves the whole date one day: Wed 31/01 becomes Thu 01/02. Up on an
    // AM/PM part turns 07:45 AM into 07:45 PM.
    const std::vector<TCase> Cases = {
        {"dd/mm/yyyy hh:nn", 1, VK_UP, "01/01/2024 07:45"},
        {"dd/mm/yyyy hh:nn", 1, VK_DOWN, "30/01/2024 07:45"},
        {"dd/mm/yyyy hh:nn", 1, VK_HOME, "01/01/2024 07:45"},
        {"dd/mm/yyyy hh:nn", 2, VK_UP, "29/02/2024 07:45"},
        {"dd/mm/yyyy hh:nn", 2, VK_END, "31/12/2024 07:45"},
        {"dd/mm/yyyy hh:nn", 3, VK_DOWN, "31/01/2023 07:45"},
        {"dd/mm/yyyy hh:nn", 3, VK_END, "31/01/9999 07:45"},
        {"dd/mm/yyyy hh:nn", 4, VK_UP, "31/01/2024 08:45"},
        {"dd/mm/yyyy hh:nn", 4, VK_OEM_PLUS, "31/01/2024 08:45"},
        {"dd/mm/yyyy hh:nn", 4, VK_SUBTRACT, "31/01/2024 06:45"},
        {"dd/mm/yyyy hh:nn", 5, VK_END, "31/01/2024 07:59"},
        {"dd/mm/yyyy hh:nn", 5, VK_HOME, "31/01/2024 07:00"},
        {"ddd dd/mm/yyyy", 1, VK_UP, "Thu 01/02/2024"},
        {"hh:nn AMPM", 3, VK_UP, "07:45 PM"},
    };
    for (const TCase& Case : Cases) {
        // The 31st of January is chosen so that stepping the day wraps and stepping the month has
        // to clamp.
        TwwDBDateTimePicker* Picker =
            MakePicker(Case.Format, EncodeDate(2024, 1, 31) + EncodeTime(7, 45, 0, 0));
        Part(Picker, Case.Part);
        PressKey(Case.Key);
        EXPECT_EQ(Picker->Text(), Case.Text) << Case.Format << " part " << Case.Part;
        // Every step, even a wrap or a clamp, marks the picker modified.
        EXPECT_TRUE(Picker->Modified());
        delete Picker;
    }
}

// With a 15-minute interval and rounding, 9:07 goes Up to the next multiple, 9:15, and Down to the
// one below, 9:00. A second Down wraps within the minute part to 9:45 and leaves the hour at 9.
TEST_F(WwDBDateTimePickerTest, MinuteIntervalsWithRounding)
{
    TwwDBDateTimePicker* Picker = MakePicker("hh:nn", EncodeTime(9, 7, 0, 0), wwDTEdtTime);
    Picker->Interval()->SetMinutesInterval(15);
    Picker->Interval()->SetRoundMinutes(true);
    Part(Picker, 2);
    PressKey(VK_UP);
    EXPECT_EQ(Picker->Text(), "09:15");
    // Resetting the value leaves part 2 selected, so the next Down again steps the minutes.
    Picker->SetTime(EncodeTime(9, 7, 0, 0));
    PressKey(VK_DOWN);
    EXPECT_EQ(Picker->Text(), "09:00");
    PressKey(VK_DOWN);
    EXPECT_EQ(Picker->Text(), "09:45");
    // an interval below 1 steps by one minute
    Picker->Interval()->SetMinutesInterval(0);
    PressKey(VK_UP);
    EXPECT_EQ(Picker->Text(), "09:46");
}

TEST_F(WwDBDateTimePickerTest, DigitsTypedIntoParts)
{
    // Typed digits fill the current part and move on by themselves once no further digit could
    // still fit.
    TwwDBDateTimePicker* Picker = MakePicker("dd/mm/yyyy", EncodeDate(2024, 1, 31));
    // a month digit above 1 completes the part: February, the day clamped, on to the year
    Part(Picker, 2);
    Digits("2");
    EXPECT_EQ(Picker->Text(), "29/02/2024");
    EXPECT_EQ(Picker->CurrentPart(), 3);
    // 1 waits for a second digit
    Part(Picker, 2);
    Digits("1");
    EXPECT_TRUE(Picker->TypingPending());
    Digits("0");
    EXPECT_FALSE(Picker->TypingPending());
    EXPECT_EQ(Picker->Text(), "29/10/2024");
    // a four-digit year digit by digit
    Part(Picker, 3);
    // Three year digits stay pending, since a four-digit year can still grow; the fourth digit
    // completes it.
    Digits("202");
    EXPECT_TRUE(Picker->TypingPending());
    Digits("7");
    EXPECT_EQ(Picker->Text(), "29/10/2027");
    // an impossible second digit ends the part's typing: the day keeps its value, and the keys
    // after it go to the month
    Part(Picker, 1);
    Digits("3");
    Digits("7");
    EXPECT_EQ(Picker->Text(), "29/10/2027");
    EXPECT_FALSE(Picker->TypingPending());
    EXPECT_EQ(Picker->CurrentPart(), 2);
    // With the month part current, "11" makes November and completes the part, so typing goes on
    // to the year.
    Digits("11");
    EXPECT_EQ(Picker->Text(), "29/11/2027");
    EXPECT_EQ(Picker->CurrentPart(), 3);
}

TEST_F(WwDBDateTimePickerTest, AFourDigitYearMovesOnToTheNextPart)
{
    // Ten digits fill day, month, year and hour in turn (31, 12, 2025, 23) with no key in between,
    // leaving the minutes current.
    TwwDBDateTimePicker* Picker =
        MakePicker("dd/mm/yyyy hh:nn", EncodeDate(2024, 3, 4) + EncodeTime(10, 0, 0, 0));
    Part(Picker, 1);
    Digits("3112202523");
    EXPECT_EQ(Picker->CurrentPart(), 5);
    Digits("59");
    EXPECT_EQ(Picker->Text(), "31/12/2025 23:59");
    // Checks the held value as well as the text, so the typed parts reached the value and not only
    // the display.
    EXPECT_DOUBLE_EQ(Picker->DateTime(), EncodeDate(2025, 12, 31) + EncodeTime(23, 59, 0, 0));
}

TEST_F(WwDBDateTimePickerTest, TheTwentyNinthOfFebruaryMovesToALeapYear)
{
    // the day before the year: the year moves
    TwwDBDateTimePicker* Picker = MakePicker("mm/dd/yyyy", EncodeDate(2023, 2, 10));
    Part(Picker, 2);
    Digits("29");
    EXPECT_EQ(Picker->Text(), "02/29/2024");
    delete Picker;
    // the month before the year: February typed on the 29th moves the year too
    Picker = MakePicker("dd/mm/yyyy", EncodeDate(2023, 5, 29));
    Part(Picker, 2);
    Digits("02");
    EXPECT_EQ(Picker->Text(), "29/02/2024");
}

// What the picker moved to fit a typed day is owed until typed; a year that lacks the typed day,
// or three digits of one, are refused with a beep and the typed text kept, on leaving and on
// posting alike: the value stored is the one typed, never a guess.
TEST_F(WwDBDateTimePickerTest, ADateIsTakenOnlyAsTyped)
{
    // Every case starts from 12 March 2001 in the bound date field and types from the first part
    // of "mm/dd/yyyy". A Tab first tries to leave, and then a post is attempted.
    OpenTable();
    TSoundRecorder Sounds;
    auto* Other = Make<TEdit>(10, 80, 100, 21);
    struct TCase {
        std::string Typed;
        // When the date is refused, leaving adds one beep and the focus stays in the picker.
        bool Leave; // Tab to the next control before posting: refused, that beeps once more
        int Beeps;
        const char* Refused; // the words of the refused post; nullptr: stored
        TDateTime Stored;
        // The value the field is reset to before the case. A refused post must leave it stored
        // unchanged.
        TDateTime Before = EncodeDate(2001, 3, 12);
    };
    // "02292025" beeps once when 2025 turns out to lack 29 February and once more at the post.
    // "0229" alone leaves the moved year owed, so only the post beeps and the words show 2001.
    // "010120" left with Tab takes the two year digits as 2020, with no beep.
    const std::vector<TCase> Cases = {
        {"02292025", false, 2, "'02/29/2025' is not a valid date", 0},
        {"02292025", true, 3, "'02/29/2025' is not a valid date", 0},
        {"0229", false, 1, "'02/29/2001' is not a valid date", 0},
        {"0229", true, 2, "'02/29/2001' is not a valid date", 0},
        {"022925", false, 1, "'02/29/25' is not a valid date", 0},
        {"0101202", false, 1, "'01/01/202' is not a valid date", 0},
        {"0101202", true, 2, "'01/01/202' is not a valid date", 0},
        {"02292024", false, 0, nullptr, EncodeDate(2024, 2, 29)},
        // a leap year already: nothing is moved, nothing owed
        {"0229", false, 0, nullptr, EncodeDate(2024, 2, 29), EncodeDate(2024, 5, 1)},
        {"010120", true, 0, nullptr, EncodeDate(2020, 1, 1)},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Typed + (Case.Leave ? ", Tab" : ""));
        // The row is set and posted before the picker is built, so the picker starts from a stored
        // Before value.
        Table->Edit();
        Table->FieldByName("Born")->SetAsDateTime(Case.Before);
        Table->Post();
        TwwDBDateTimePicker* Born = MakeBound("Born");
        Born->SetDisplayFormat("mm/dd/yyyy");
        Part(Born, 1);
        Sounds.Clear();
        Digits(Case.Typed);
        // The text as typed, to check that a refused exit does not rewrite it.
        const std::string Shown = Born->Text();
        if (Case.Leave) {
            Other->SetFocus();
            PumpEdits();
            // The focus stays only when leaving was refused.
            EXPECT_EQ(Born->Focused(), Case.Refused != nullptr);
            if (Case.Refused != nullptr) {
                EXPECT_EQ(Born->Text(), Shown);
            }
        }
        // Stays empty when the post succeeds.
        std::string Words;
        try {
            Table->Post();
        } catch (const Exception& E) {
            Words = E.Message();
        }
        EXPECT_EQ(static_cast<int>(Sounds.Entries().size()), Case.Beeps);
        // Drops any edit still pending after a refused post, so the field then reads what was last
        // posted.
        Table->Cancel();
        EXPECT_EQ(Words, Case.Refused != nullptr ? Case.Refused : "");
        EXPECT_EQ(Table->FieldByName("Born")->AsDateTime(),
                  Case.Refused != nullptr ? Case.Before : Case.Stored);
        delete Born;
    }
}

// A day typed before its month is the day stored: a month typed whole that lacks it is refused
// with a beep there, as a year that lacks it is, instead of cutting the day to the month's last.
// Each case types from the first day digit and posts; what was taken before a refused key is
// stored.
TEST_F(WwDBDateTimePickerTest, ATypedDayIsNeverCutToTheMonth)
{
    OpenTable();
    TSoundRecorder Sounds;
    struct TCase {
        std::string Format;
        std::string Typed;
        int Beeps;
        TDateTime Stored;
        const char* Refused = nullptr; // the words of the refused post
    };
    // The value the date-time field holds before each case.
    const TDateTime Base = EncodeDate(2001, 3, 12) + EncodeTime(10, 30, 0, 0);
    const TDateTime At1030 = EncodeTime(10, 30, 0, 0);
    // In "31062025<<07" the two Lefts step back from the hour to the month, and the 07 retyped
    // there is taken. The result stores 31 July 2025, with the one beep that the refused 06
    // caused.
    const std::vector<TCase> Cases = {
        {"dd/mm/yyyy hh:nn", "3106", 1, Base, "'31/06/2001 10:30' is not a valid date"},
        {"dd/mm/yyyy hh:nn", "3102", 1, Base, "'31/02/2001 10:30' is not a valid date"},
        {"dd/mm/yyyy hh:nn", "3002", 1, Base, "'30/02/2001 10:30' is not a valid date"},
        {"dddd dd/mm/yyyy", "3106", 1, Base, "'Saturday 31/06/2001' is not a valid date"},
        {"d/m/yyyy hh:nn", "314", 1, Base, "'31/4/2001 10:30' is not a valid date"},
        {"dd/mm/yy hh:nn", "3111", 1, Base, "'31/11/01 10:30' is not a valid date"},
        // the keys after a refused month go on to the year, and the month stays refused
        {"dd/mm/yyyy hh:nn", "31062025", 1, Base, "'31/06/2025 10:30' is not a valid date"},
        {"dd/mm/yyyy", "31062025", 1, Base, "'31/06/2025' is not a valid date"},
        {"dddd dd/mm/yyyy", "31062025", 1, Base, "'Monday 31/06/2025' is not a valid date"},
        {"dd/mm/yyyy hh:nn", "31131999", 1, Base, "'31/13/1999 10:30' is not a valid date"},
        {"dd/mm/yyyy hh:nn", "3106202511", 1, Base, "'31/06/2025 11:30' is not a valid date"},
        // typed again whole, the month is taken
        {"dd/mm/yyyy hh:nn", "31062025<<07", 1, EncodeDate(2025, 7, 31) + At1030},
        // a refused hour: the minutes take the keys after it
        {"dd/mm/yyyy hh:nn", "3105202525", 1, Base, "'31/05/2025 25:30' is not a valid date"},
        // what a month has is taken whole
        {"dd/mm/yyyy hh:nn", "31122025", 0, EncodeDate(2025, 12, 31) + At1030},
        {"dd/mm/yyyy hh:nn", "30062025", 0, EncodeDate(2025, 6, 30) + At1030},
        {"dd/mm/yyyy hh:nn", "29022024", 0, EncodeDate(2024, 2, 29) + At1030},
        {"d/m/yyyy hh:nn", "317", 0, EncodeDate(2001, 7, 31) + At1030},
        // 29 February typed before its year: the year is owed, and a common one refused
        {"dd/mm/yyyy hh:nn", "29022023", 1, Base, "'29/02/2023 10:30' is not a valid date"},
        // month first: the day is checked against the typed month as ever
        {"yyyy/mm/dd hh:nn", "2025063", 0, EncodeDate(2025, 6, 3) + At1030},
        {"yyyy/mm/dd hh:nn", "20250631", 1, Base, "'2025/06/31 10:30' is not a valid date"},
        // a refused month after a year being typed again: both as typed
        {"yyyy/mm/dd hh:nn", "202513<<202", 1, Base, "'202/13/12 10:30' is not a valid date"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Format + " typed " + Case.Typed);
        Table->Edit();
        Table->FieldByName("Stamp")->SetAsDateTime(Base);
        Table->Post();
        TwwDBDateTimePicker* Stamp = MakeBound("Stamp");
        Stamp->SetDisplayFormat(Case.Format);
        // A format that starts with a weekday has the day as its second part, so typing begins
        // there.
        Part(Stamp, Case.Format.compare(0, 4, "dddd") == 0 ? 2 : 1);
        Sounds.Clear();
        for (char Key : Case.Typed) {
            // '<' in a case's keys stands for Left, which moves back one part so a refused part
            // can be typed again.
            if (Key == '<')
                PressKey(VK_LEFT);
            else
                Digits(std::string(1, Key));
        }
        // The helper gives "no exception" when the post does not throw, which the expected words
        // below rely on.
        const std::string Words = TestSupport::MessageOfThrown<Exception>([&] { Table->Post(); });
        Table->Cancel();
        // Each refused post beeps once more, on top of the beeps while typing.
        EXPECT_EQ(static_cast<int>(Sounds.Entries().size()), Case.Beeps + (Case.Refused ? 1 : 0));
        EXPECT_EQ(Words, Case.Refused != nullptr ? Case.Refused : "no exception");
        EXPECT_EQ(Table->FieldByName("Stamp")->AsDateTime(), Case.Stored);
        delete Stamp;
    }
    // 31 typed in April moves the month to one that has it; a 0 and a refused 6 type no month:
    // the words name the month as typed
    Table->Edit();
    Table->FieldByName("Stamp")->SetAsDateTime(EncodeDate(2001, 4, 12) + At1030);
    Table->Post();
    TwwDBDateTimePicker* Stamp = MakeBound("Stamp");
    Stamp->SetDisplayFormat("dd/mm/yyyy hh:nn");
    Part(Stamp, 1);
    Sounds.Clear();
    Digits("3106");
    EXPECT_EQ(TestSupport::MessageOfThrown<Exception>([&] { Table->Post(); }),
              "'31/06/2001 10:30' is not a valid date");
    Table->Cancel();
    EXPECT_EQ(Sounds.Entries().size(), 2u);
    EXPECT_EQ(Table->FieldByName("Stamp")->AsDateTime(), EncodeDate(2001, 4, 12) + At1030);
}

// Leaving a picker with an unfinished date is refused with a beep, and the words a post would get
// are said once for each try, after the focus is back: a click on a button that posts says why
// nothing was posted.
TEST_F(WwDBDateTimePickerTest, ARefusedExitSaysWhyOnce)
{
    OpenTable();
    std::vector<std::string> Said;
    // Exceptions raised while leaving go to the application handler, not to the test, so they are
    // collected here.
    App.OnException = [&](TObject*, const Exception& E) { Said.push_back(E.Message()); };
    TSoundRecorder Sounds;
    auto* Other = Make<TEdit>(10, 80, 100, 21);
    TwwDBDateTimePicker* Born = MakeBound("Born");
    Born->SetDisplayFormat("mm/dd/yyyy");
    Part(Born, 1);
    Digits("0101202");
    // The first try leaves by moving the focus in code, the second by Tab. Both must be refused
    // the same way.
    for (int Try = 1; Try <= 2; ++Try) {
        Sounds.Clear();
        if (Try == 1)
            Other->SetFocus();
        else
            PressKey(VK_TAB);
        // Pumped twice, so work queued by the first pass also runs before the checks.
        PumpEdits();
        PumpEdits();
        EXPECT_TRUE(Born->Focused());
        EXPECT_EQ(Born->Text(), "01/01/202");
        EXPECT_EQ(Sounds.Entries().size(), 1u);
        // One message per try: after the second try the list holds the same words twice.
        EXPECT_EQ(Said, std::vector<std::string>(Try, "'01/01/202' is not a valid date"));
    }
    // finished, it is left without a word
    Digits("5");
    Other->SetFocus();
    PumpEdits();
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Said.size(), 2u);
    // Removes the handler before Said goes out of scope, because the handler refers to it.
    App.OnException = nullptr;
}

// A part that refused a digit stays refused until it is typed again: every way of posting meets
// the refusal, beeps and says the text as typed once, and the field keeps its value; Escape, a
// pasted value, a step of the part or the calendar's date choose a value anew.
TEST_F(WwDBDateTimePickerTest, ARefusedPartRefusesEveryPostUntilChosenAgain)
{
    OpenTable();
    std::vector<std::string> Said;
    App.OnException = [&](TObject*, const Exception& E) { Said.push_back(E.Message()); };
    TSoundRecorder Sounds;
    auto* Other = Make<TEdit>(10, 80, 100, 21);
    // What is done after typing: post, leave, Escape, paste, step the month back, or pick a day in
    // the calendar.
    enum TThen { tPost, tLeave, tEscape, tPaste, tStepBack, tCalendar };
    struct TCase {
        const char* Field;
        const char* Format;
        const char* Typed;
        TThen Then;
        const char* Refused; // nullptr: stored
        TDateTime Stored;
    };
    const TDateTime Stamp = EncodeDate(2001, 3, 12) + EncodeTime(10, 30, 0, 0);
    // After "31062025" the refused 06 leaves the month at March, so the picker holds 31/03/2025.
    // Stepping the month down then gives February, and the day is cut to 28. In the calendar, Left
    // from 31 March chooses 30 March.
    const std::vector<TCase> Cases = {
        {"Stamp", "dd/mm/yyyy hh:nn", "31062025", tPost, "'31/06/2025 10:30' is not a valid date",
         Stamp},
        {"Stamp", "dd/mm/yyyy hh:nn", "31062025", tLeave, "'31/06/2025 10:30' is not a valid date",
         Stamp},
        {"Born", "dd/mm/yyyy", "29022023", tPost, "'29/02/2023' is not a valid date",
         EncodeDate(2001, 3, 12)},
        {"Alarm", "hh:nn", "2530", tPost, "'25:30' is not a valid time", EncodeTime(7, 15, 0, 0)},
        {"Alarm", "hh:nn", "2530", tLeave, "'25:30' is not a valid time", EncodeTime(7, 15, 0, 0)},
        {"Stamp", "dd/mm/yyyy hh:nn", "31062025", tEscape, nullptr, Stamp},
        {"Stamp", "dd/mm/yyyy hh:nn", "31062025", tPaste, nullptr,
         EncodeDate(2024, 9, 3) + EncodeTime(8, 5, 0, 0)},
        // the month stepped from March to February: the day is cut as a step cuts it
        {"Stamp", "dd/mm/yyyy hh:nn", "31062025", tStepBack, nullptr,
         EncodeDate(2025, 2, 28) + EncodeTime(10, 30, 0, 0)},
        {"Stamp", "dd/mm/yyyy hh:nn", "31062025", tCalendar, nullptr,
         EncodeDate(2025, 3, 30) + EncodeTime(10, 30, 0, 0)},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Format) + " typed " + Case.Typed + " then " +
                     std::to_string(Case.Then));
        TwwDBDateTimePicker* Picker = MakeBound(Case.Field);
        Picker->SetDisplayFormat(Case.Format);
        Part(Picker, 1);
        Sounds.Clear();
        Said.clear();
        Digits(Case.Typed);
        // Each case starts with exactly one beep, from the refused digit.
        EXPECT_EQ(Sounds.Entries().size(), 1u);
        switch (Case.Then) {
        case tLeave:
            Other->SetFocus();
            PumpEdits();
            PumpEdits();
            EXPECT_TRUE(Picker->Focused());
            break;
        case tEscape:
            PressKey(VK_ESCAPE);
            break;
        case tPaste:
            Clipboard()->SetAsText("9/3/2024 8:05 AM");
            // Sent straight to the window handle; the pasted text is a US date and time, 3
            // September 2024 8:05 AM.
            SendMessage(Picker->Handle(), WM_PASTE, 0, 0);
            break;
        case tStepBack:
            Part(Picker, 2);
            PressKey(VK_DOWN);
            break;
        case tCalendar:
            PressKey(VK_F4);
            PressKey(VK_LEFT);
            PressKey(VK_RETURN);
            break;
        default:
            break;
        }
        std::string Words;
        // Leaving reports through the application handler and not by a throw. Any count other than
        // one is turned into words that fail the comparison.
        if (Case.Then == tLeave)
            Words = Said.size() == 1 ? Said[0] : "said " + std::to_string(Said.size()) + " times";
        else
            Words = TestSupport::MessageOfThrown<Exception>([&] { Table->Post(); });
        if (Words == "no exception")
            Words.clear();
        EXPECT_EQ(Words, Case.Refused != nullptr ? Case.Refused : "");
        // A refused post or exit adds a second beep. A newly chosen value adds none.
        EXPECT_EQ(Sounds.Entries().size(), Case.Refused != nullptr ? 2u : 1u);
        // A successful post has already left edit mode; only a refused one still needs cancelling.
        if (Table->State() != dsBrowse)
            Table->Cancel();
        EXPECT_DOUBLE_EQ(Table->FieldByName(Case.Field)->AsDateTime(), Case.Stored);
        // All three fields go back to their starting values, since the accepting cases posted new
        // ones.
        Table->Edit();
        Table->FieldByName("Born")->SetAsDateTime(EncodeDate(2001, 3, 12));
        Table->FieldByName("Stamp")->SetAsDateTime(Stamp);
        Table->FieldByName("Alarm")->SetAsDateTime(EncodeTime(7, 15, 0, 0));
        Table->Post();
        delete Picker;
    }
    App.OnException = nullptr;
}

// A digit after a minute completed by one digit could only make it 60 or more: refused as a
// second hour digit past 23 is.
TEST_F(WwDBDateTimePickerTest, MinutesPastTheLastAreRefusedAsHoursPastTheLastAre)
{
    TSoundRecorder Sounds;
    struct TCase {
        std::string Typed;
        int Beeps;
        std::string Shown;
    };
    // From 10:30, "2360" completes the minute as 06, because a first digit of 6 cannot take a
    // second one, and then refuses the 0. "2400" refuses the hour 24, keeps 10, and lets "00" fill
    // the minutes.
    const std::vector<TCase> Cases = {
        {"2360", 1, "23:06"}, {"2367", 1, "23:06"}, {"2359", 0, "23:59"},
        {"2306", 0, "23:06"}, {"2400", 1, "10:00"}, {"236", 0, "23:06"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Typed);
        TwwDBDateTimePicker* Picker = MakePicker("hh:nn", EncodeTime(10, 30, 0, 0), wwDTEdtTime);
        Part(Picker, 1);
        Sounds.Clear();
        Digits(Case.Typed);
        // Takes any digit still pending, so the text compared is final.
        Picker->CommitTyping();
        EXPECT_EQ(Picker->Text(), Case.Shown);
        EXPECT_EQ(static_cast<int>(Sounds.Entries().size()), Case.Beeps);
        delete Picker;
    }
}

TEST_F(WwDBDateTimePickerTest, TwoDigitYearsByTheEpoch)
{
    TwwDBDateTimePicker* Picker = MakePicker("dd/mm/yy", EncodeDate(2024, 3, 5));
    // With epoch 1950, two-digit years 50 to 99 fall in the 1900s and 00 to 49 in the 2000s: 49
    // gives 2049 and 50 gives 1950.
    EXPECT_EQ(Picker->Epoch(), 1950);
    Part(Picker, 3);
    Digits("49");
    EXPECT_EQ(Picker->Date(), EncodeDate(2049, 3, 5));
    Part(Picker, 3);
    Digits("50");
    EXPECT_EQ(Picker->Date(), EncodeDate(1950, 3, 5));
    // a pending first digit is taken when the picker moves on
    Part(Picker, 3);
    Digits("7");
    // Moving away commits a lone pending 7 as the year 07, which is 2007.
    PressKey(VK_LEFT);
    EXPECT_EQ(Picker->Date(), EncodeDate(2007, 3, 5));
}

TEST_F(WwDBDateTimePickerTest, TwelveTypedOnATwelveHourClock)
{
    TwwDBDateTimePicker* Picker = MakePicker("hh:nn AMPM", EncodeTime(9, 30, 0, 0), wwDTEdtTime);
    Part(Picker, 1);
    Digits("12");
    // Twelve typed in the morning (9:30) means midnight, 0:30. In the afternoon (15:30) it means
    // noon, 12:30.
    EXPECT_EQ(Picker->Time(), EncodeTime(0, 30, 0, 0));
    Picker->SetTime(EncodeTime(15, 30, 0, 0));
    Part(Picker, 1);
    Digits("12");
    EXPECT_EQ(Picker->Time(), EncodeTime(12, 30, 0, 0));
}

// What the picker shows after each part is what it holds, also where a part's second digit
// leaves the value its first gave, and a first hour digit keeps the half of the day.
TEST_F(WwDBDateTimePickerTest, TypedPartsShowWhatThePickerHolds)
{
    // In "1200A" from 23:59, 12 is taken in the afternoon half, the minutes become 00, and A moves
    // to midnight. In "1>" a single 1 committed by Right keeps the PM half: 13:59.
    const struct {
        const char* Format;
        TwwDTEditDataType Kind;
        TDateTime Start;
        const char* Keys; // digits and letters; '>' is Right
        const char* Shown;
        TDateTime Held;
    } Cases[] = {
        {"h:mm AMPM", wwDTEdtTime, EncodeTime(23, 59, 0, 0), "1200A", "12:00 AM",
         EncodeTime(0, 0, 0, 0)},
        {"h:mm AMPM", wwDTEdtTime, EncodeTime(23, 59, 0, 0), "1>", "1:59 PM",
         EncodeTime(13, 59, 0, 0)},
        {"h:mm AMPM", wwDTEdtTime, EncodeTime(23, 59, 0, 0), "13>", "11:59 PM",
         EncodeTime(23, 59, 0, 0)},
        {"h:mm AMPM", wwDTEdtTime, EncodeTime(10, 30, 0, 0), "1159P", "11:59 PM",
         EncodeTime(23, 59, 0, 0)},
        {"", wwDTEdtDateTime, EncodeDate(2028, 2, 29) + EncodeTime(23, 59, 59, 0),
         "12319999115959P", "12/31/9999 11:59:59 PM",
         EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 0)},
        {"", wwDTEdtDateTime, EncodeDate(2001, 3, 12) + EncodeTime(10, 30, 0, 0), "02292028115959P",
         "2/29/2028 11:59:59 PM", EncodeDate(2028, 2, 29) + EncodeTime(23, 59, 59, 0)},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::string(C.Format) + " <- " + C.Keys);
        TwwDBDateTimePicker* Picker = MakePicker(C.Format, C.Start, C.Kind);
        Part(Picker, 1);
        // Digits go through the digit helper, '>' is Right, and any other character is sent as a
        // key carrying its text.
        for (const char* K = C.Keys; *K != 0; ++K) {
            if (*K == '>')
                PressKey(VK_RIGHT);
            else if (std::isdigit(static_cast<unsigned char>(*K)))
                Digits(std::string(1, *K));
            else
                PressKey(*K, {}, std::string(1, *K));
        }
        EXPECT_EQ(Picker->Text(), C.Shown);
        EXPECT_DOUBLE_EQ(Picker->DateTime(), C.Held);
        delete Picker;
    }
}

TEST_F(WwDBDateTimePickerTest, LettersChooseNamesAndHalves)
{
    // The day is 31 and the months reached here, March and July, both have 31 days, so the day is
    // never cut along the way.
    TwwDBDateTimePicker* Picker = MakePicker("mmmm d, yyyy", EncodeDate(2024, 1, 31));
    Part(Picker, 1);
    PressKey('M', {}, "M");
    EXPECT_EQ(Picker->Text(), "March 31, 2024");
    PressKey('J', {}, "J");
    EXPECT_EQ(Picker->Text(), "July 31, 2024");
    PressKey('Q', {}, "Q");
    // A letter that starts no month name leaves the month as it is.
    EXPECT_EQ(Picker->Text(), "July 31, 2024");
    delete Picker;
    Picker = MakePicker("h:nn AMPM", EncodeTime(9, 0, 0, 0), wwDTEdtTime);
    Part(Picker, 3);
    // On the half-day part the letters P and A choose PM and AM; the hour digits stay at 9.
    PressKey('P', {}, "P");
    EXPECT_EQ(Picker->Text(), "9:00 PM");
    PressKey('A', {}, "A");
    EXPECT_EQ(Picker->Text(), "9:00 AM");
}

TEST_F(WwDBDateTimePickerTest, RightFromTheDateOfADefaultFormatAddsTheTimeOfDay)
{
    // An empty format with a date-time kind and no time of day shows only the date, in three
    // parts.
    TwwDBDateTimePicker* Picker = MakePicker("", EncodeDate(2024, 3, 5));
    EXPECT_EQ(Picker->Text(), "3/5/2024");
    Part(Picker, 3);
    // Right from the year adds the fixed clock's time, 14:07:09, and moves to the hour, part 4.
    PressKey(VK_RIGHT);
    EXPECT_EQ(Picker->Text(), "3/5/2024 2:07:09 PM");
    EXPECT_EQ(Picker->CurrentPart(), 4);
    // Delete on a time part drops the time again
    PressKey(VK_DELETE);
    EXPECT_EQ(Picker->Text(), "3/5/2024");
    EXPECT_EQ(Picker->CurrentPart(), 3);
}

TEST_F(WwDBDateTimePickerTest, PastedTexts)
{
    std::vector<std::string> Said;
    App.OnException = [&](TObject*, const Exception& E) { Said.push_back(E.Message()); };
    // The maximum makes the 2030 paste a value past the limit. It is refused and the text keeps
    // 07/04/2024.
    TwwDBDateTimePicker* Picker = MakePicker("mm/dd/yyyy", EncodeDate(2024, 3, 5));
    Picker->SetMaxDate(EncodeDate(2025, 1, 1));
    struct TCase {
        std::string Pasted;
        std::string Text;
    };
    const std::vector<TCase> Cases = {
        {"7/4/2024", "07/04/2024"},
        {"not a date", "07/04/2024"},
        {"12/24/2030", "07/04/2024"},
        {"1/2/2024 10:30", "01/02/2024"},
    };
    for (const TCase& Case : Cases) {
        Clipboard()->SetAsText(Case.Pasted);
        Send(Picker, WM_PASTE);
        EXPECT_EQ(Picker->Text(), Case.Text) << Case.Pasted;
    }
    // Only the unreadable text is reported through the handler. The paste past the maximum is
    // refused without words.
    EXPECT_EQ(Said, std::vector<std::string>{"'not a date' is not a valid date"});
    App.OnException = nullptr;
}

// A pasted text is read whole: what follows a date or a time that is no part of it makes the
// text no date, refused with a beep and words as a typed date is, the value kept; never the
// part that could be read.
TEST_F(WwDBDateTimePickerTest, APastedTextIsReadWholeOrRefused)
{
    // Each case pastes into a fresh picker. A refused paste must keep both the value and the text,
    // beep once and report once. A taken paste does none of these.
    std::vector<std::string> Said;
    App.OnException = [&](TObject*, const Exception& E) { Said.push_back(E.Message()); };
    TSoundRecorder Sounds;
    struct TCase {
        const char* Format;
        TwwDTEditDataType Kind;
        std::string Pasted;
        TDateTime Taken; // 0: refused
    };
    const TDateTime Before = EncodeDate(2001, 3, 12) + EncodeTime(10, 30, 0, 0);
    const std::vector<TCase> Cases = {
        {"mm/dd/yyyy hh:nn", wwDTEdtDateTime, "12/25/2030 25:00", 0},
        {"mm/dd/yyyy hh:nn", wwDTEdtDateTime, "12/25/2030 10:61", 0},
        {"mm/dd/yyyy hh:nn", wwDTEdtDateTime, "12/25/20301", 0},
        {"mm/dd/yyyy hh:nn", wwDTEdtDateTime, "12/25/2030 10:45x", 0},
        {"mm/dd/yyyy hh:nn", wwDTEdtDateTime, "1/1/10000", 0},
        {"mm/dd/yyyy hh:nn", wwDTEdtDateTime, "2/30/2030", 0},
        {"mm/dd/yyyy hh:nn", wwDTEdtDateTime, "12/25/2030 10:45",
         EncodeDate(2030, 12, 25) + EncodeTime(10, 45, 0, 0)},
        {"mm/dd/yyyy hh:nn", wwDTEdtDateTime, "12/25/2030 10:45 PM\r\n",
         EncodeDate(2030, 12, 25) + EncodeTime(22, 45, 0, 0)},
        {"mm/dd/yyyy hh:nn", wwDTEdtDateTime, "12/25/2030", EncodeDate(2030, 12, 25)},
        {"mm/dd/yyyy", wwDTEdtDate, "12/25/2030 1", 0},
        {"mm/dd/yyyy", wwDTEdtDate, "12/25/2030", EncodeDate(2030, 12, 25)},
        {"hh:nn", wwDTEdtTime, "25:00", 0},
        {"hh:nn", wwDTEdtTime, "10:45:", 0},
        {"hh:nn", wwDTEdtTime, "10:45", EncodeTime(10, 45, 0, 0)},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Format) + " pasted " + Case.Pasted);
        // A time-only picker starts from just the fraction of Before, 10:30.
        const TDateTime Was = Case.Kind == wwDTEdtTime ? Before - std::trunc(Before) : Before;
        TwwDBDateTimePicker* Picker = MakePicker(Case.Format, Was, Case.Kind);
        const std::string Shown = Picker->Text();
        Said.clear();
        Sounds.Clear();
        Clipboard()->SetAsText(Case.Pasted);
        Send(Picker, WM_PASTE);
        if (Case.Taken == 0) {
            EXPECT_EQ(Picker->DateTime(), Was);
            EXPECT_EQ(Picker->Text(), Shown);
            EXPECT_EQ(Sounds.Entries().size(), 1u);
            ASSERT_EQ(Said.size(), 1u);
            // The words begin with the pasted text in quotes and a space, so "is not a valid" sits
            // three characters past its length. For "25:00", length 5, it starts at 8.
            EXPECT_EQ(Said[0].find("is not a valid"), Case.Pasted.size() + 3) << Said[0];
        } else {
            EXPECT_DOUBLE_EQ(Picker->DateTime(), Case.Taken);
            EXPECT_TRUE(Said.empty());
            EXPECT_TRUE(Sounds.Entries().empty());
        }
        delete Picker;
    }
    App.OnException = nullptr;
}

TEST_F(WwDBDateTimePickerTest, LimitsRaiseAndKeepTheOldValue)
{
    TwwDBDateTimePicker* Picker =
        MakePicker("dd/mm/yyyy hh:nn", EncodeDate(2024, 3, 4) + EncodeTime(10, 0, 0, 0));
    // The limits below are checked against the 4 March 10:00 value the picker already holds.
    Picker->SetMaxDate(EncodeDate(2024, 3, 5));
    try {
        Picker->SetDate(EncodeDate(2024, 3, 5));
        FAIL() << "no error";
    } catch (const EDateTimeError& E) {
        EXPECT_EQ(std::string(E.Message()), "Date exceeds maximum of 3/5/2024");
    }
    // A refused set leaves both the value and the text as they were.
    EXPECT_EQ(Picker->DateTime(), EncodeDate(2024, 3, 4) + EncodeTime(10, 0, 0, 0));
    EXPECT_EQ(Picker->Text(), "04/03/2024 10:00");
    // A minimum after the value the picker holds is refused.
    EXPECT_THROW(Picker->SetMinDate(EncodeDate(2024, 4, 1)), EDateTimeError);
    Picker->SetMinDate(EncodeDate(2024, 3, 1));
    EXPECT_THROW(Picker->SetDate(EncodeDate(2023, 1, 1)), EDateTimeError);
    EXPECT_EQ(Picker->Text(), "04/03/2024 10:00");
    // stepping stops at the limit
    Part(Picker, 1);
    PressKey(VK_UP);
    PressKey(VK_UP);
    EXPECT_EQ(Picker->Text(), "05/03/2024 10:00");
}

TEST_F(WwDBDateTimePickerTest, BoundToDateTimeAndTimeFields)
{
    OpenTable();
    // With an empty format the picker follows the field's type. The date field is date-only and
    // shows the US short date.
    TwwDBDateTimePicker* Born = MakeBound("Born");
    EXPECT_TRUE(Born->IsDateOnly());
    EXPECT_EQ(Born->Text(), "3/12/2001");
    // In "m/d/yyyy" part 2 is the day: Up gives 13 March and puts the table into edit mode.
    Part(Born, 2);
    PressKey(VK_UP);
    EXPECT_EQ(Table->State(), dsEdit);
    Table->Post();
    EXPECT_EQ(Table->FieldByName("Born")->AsDateTime(), EncodeDate(2001, 3, 13));

    TwwDBDateTimePicker* Stamp = MakeBound("Stamp");
    EXPECT_TRUE(Stamp->IsDateTimeKind());
    EXPECT_EQ(Stamp->Text(), "3/12/2001 10:30:00 AM");
    // Part 5 of the default date-time text is the minute: Down turns 10:30 into 10:29.
    Part(Stamp, 5);
    PressKey(VK_DOWN);
    Table->Post();
    EXPECT_EQ(Table->FieldByName("Stamp")->AsDateTime(),
              EncodeDate(2001, 3, 12) + EncodeTime(10, 29, 0, 0));

    TwwDBDateTimePicker* Alarm = MakeBound("Alarm");
    EXPECT_TRUE(Alarm->IsTimeOnly());
    EXPECT_EQ(Alarm->Text(), "7:15 AM");
    // a time field never drops down
    PressKey(VK_F4);
    EXPECT_FALSE(Alarm->IsDroppedDown());
}

TEST_F(WwDBDateTimePickerTest, ADateTimeFieldShownAsATimeIsTimeOnly)
{
    OpenTable();
    TwwDBDateTimePicker* Stamp = MakeBound("Stamp");
    Stamp->SetDisplayFormat("hh:nn");
    // The display format decides the kind here: a date-time field shown as "hh:nn" counts as
    // time-only.
    EXPECT_TRUE(Stamp->IsTimeOnly());
    EXPECT_EQ(Stamp->Text(), "10:30");
}

TEST_F(WwDBDateTimePickerTest, TheCalendarDropsDownAndEscapeRestores)
{
    TwwDBDateTimePicker* Picker = MakePicker("dd/mm/yyyy", EncodeDate(2024, 3, 5));
    // Opening the calendar installs a shared mouse hook, and closing it removes the hook again.
    PressKey(VK_F4);
    ASSERT_TRUE(Picker->IsDroppedDown());
    EXPECT_TRUE(DateTimePickerMouseHookInstalled());
    EXPECT_EQ(Picker->Calendar()->Date(), EncodeDate(2024, 3, 5));
    // Keys go to the open calendar, and its chosen date shows in the text at once.
    PressKey(VK_RIGHT);
    EXPECT_EQ(Picker->Text(), "06/03/2024");
    // Escape closes the calendar and puts back the date held before it opened.
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(Picker->IsDroppedDown());
    EXPECT_FALSE(DateTimePickerMouseHookInstalled());
    EXPECT_EQ(Picker->Text(), "05/03/2024");
    // Alt+Down opens, Enter keeps the calendar's date
    PressKey(VK_DOWN, {VK_MENU});
    ASSERT_TRUE(Picker->IsDroppedDown());
    PressKey(VK_RIGHT);
    PressKey(VK_RETURN);
    EXPECT_FALSE(Picker->IsDroppedDown());
    EXPECT_EQ(Picker->Text(), "06/03/2024");
}

TEST_F(WwDBDateTimePickerTest, AnEmptyPickerDropsDownOnItsLimit)
{
    // An empty picker with a maximum before the fixed today (2026) drops down on the maximum, 1
    // June 2020.
    auto* Picker = Make<TwwDBDateTimePicker>(10, 10, 200, 21);
    Picker->SetDisplayFormat("dd/mm/yyyy");
    Picker->SetMaxDate(EncodeDate(2020, 6, 1));
    Focus(Picker);
    PressKey(VK_F4);
    ASSERT_TRUE(Picker->IsDroppedDown());
    EXPECT_EQ(Picker->Text(), "01/06/2020");
    // destroying the picker takes the shared hook with it
    delete Picker;
    EXPECT_FALSE(DateTimePickerMouseHookInstalled());
}

TEST_F(WwDBDateTimePickerTest, AnEmptyPickerStartsFromTodayOrTheFutureMinimum)
{
    auto* Picker = Make<TwwDBDateTimePicker>(10, 10, 200, 21);
    Picker->SetDisplayFormat("dd/mm/yyyy");
    Focus(Picker);
    // today, then the step
    PressKey(VK_UP);
    EXPECT_EQ(Picker->Text(), "06/03/2026");
    delete Picker;
    Picker = Make<TwwDBDateTimePicker>(10, 10, 200, 21);
    Picker->SetDisplayFormat("dd/mm/yyyy");
    // A minimum after today makes the minimum the starting point: typing 2 into the day gives
    // 2/01/2027, with the digit still pending.
    Picker->SetMinDate(EncodeDate(2027, 1, 20));
    Focus(Picker);
    Digits("2");
    EXPECT_EQ(Picker->Text(), "2/01/2027");
    EXPECT_TRUE(Picker->TypingPending());
}

TEST_F(WwDBDateTimePickerTest, InsideAGridSomeKeysGoToTheGrid)
{
    // The recording grid is the picker's parent, so keys the picker hands on reach the grid's
    // KeyDown.
    auto* Grid = new TPickerGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 80, 300, 150);
    auto* Picker = new TwwDBDateTimePicker(Form);
    Picker->SetParent(Grid);
    Picker->SetBounds(2, 2, 150, 20);
    Picker->SetDisplayFormat("dd/mm/yyyy");
    Picker->SetDateTime(EncodeDate(2024, 3, 5));
    Focus(Picker);
    Part(Picker, 2);
    // PageDown is passed to the grid, and the focus moves to the grid with it, so the picker is
    // focused again before the next key.
    PressKey(VK_NEXT);
    ASSERT_EQ(Grid->Keys.size(), 1U);
    EXPECT_EQ(Grid->Keys[0], VK_NEXT);
    EXPECT_TRUE(Grid->Focused());
    Focus(Picker);
    Part(Picker, 2);
    // Ctrl+Up also goes to the grid and is counted as the second key.
    PressKey(VK_UP, {VK_CONTROL});
    EXPECT_EQ(Grid->Keys.size(), 2U);
    // a plain Up steps the part
    Focus(Picker);
    Part(Picker, 2);
    // A plain Up stays in the picker and steps the month from March to April.
    PressKey(VK_UP);
    EXPECT_EQ(Grid->Keys.size(), 2U);
    EXPECT_EQ(Picker->Text(), "05/04/2024");
}

TEST_F(WwDBDateTimePickerTest, AReadOnlyPickerNeitherDropsDownNorChanges)
{
    TwwDBDateTimePicker* Picker = MakePicker("dd/mm/yyyy", EncodeDate(2024, 3, 5));
    // A read-only picker ignores F4, steps and digits; the text stays 05/03/2024.
    Picker->SetReadOnly(true);
    PressKey(VK_F4);
    EXPECT_FALSE(Picker->IsDroppedDown());
    Part(Picker, 1);
    PressKey(VK_UP);
    Digits("7");
    EXPECT_EQ(Picker->Text(), "05/03/2024");
}

TEST_F(WwDBDateTimePickerTest, TheCalendarIsFreedOnceTheFocusHasGone)
{
    TwwDBDateTimePicker* Picker = MakePicker("dd/mm/yyyy", EncodeDate(2024, 3, 5));
    auto* Other = Make<TEdit>(10, 100, 100, 21);
    PressKey(VK_F4);
    ASSERT_NE(Picker->Calendar(), nullptr);
    // Moving the focus away closes the calendar at once. The calendar object itself is freed only
    // once the queued messages are pumped.
    Focus(Other);
    EXPECT_FALSE(Picker->IsDroppedDown());
    PumpEdits();
    EXPECT_EQ(Picker->Calendar(), nullptr);
    // The queued message used to free the calendar is a registered window message, nonzero and
    // equal to the registration of the name shown.
    EXPECT_NE(DestroyCalendarMessage(), 0U);
    EXPECT_EQ(DestroyCalendarMessage(),
              RegisterWindowMessage("EMBERLINEDATEPICKERDESTROYCALENDAR"));
}

TEST_F(WwDBDateTimePickerTest, AMonthNameTakesALetterBeyondAscii)
{
    // Index 3 of the long month names is replaced with a name written as multibyte text. TearDown
    // puts the original names back.
    FormatSettings.LongMonthNames[3] = "\xC3\x89t\xC3\xA9";
    TwwDBDateTimePicker* Picker = MakePicker("mmmm yyyy", EncodeDate(2024, 1, 15));
    Part(Picker, 1);
    // Typed as multibyte text and not as a single key code, the letter selects the replaced month
    // name, moving the month away from January.
    TypeText("\xC3\xA9");
    EXPECT_EQ(Picker->Text(), "\xC3\x89t\xC3\xA9 2024");
}

} // namespace
