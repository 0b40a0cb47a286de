// Lenient date and time text: the three date orders with century pivots, month names, the
// current year for a missing one, times with and without markers, whole-text tests and the part
// of a date or time text a caret stands in. Today is pinned to 15 June 2026.
#include "dataaware/base/wwdatetext.h"
#include "platform/rtl/clock.h"
#include "tests/support/locales.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wwdatetext;

namespace {

// Pins US English formats and a clock reading 15 June 2026 10:00, so a date typed without a year
// reads as 2026. TearDown restores both.
class WwDateText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // FormatSettings is global and tests change it, so a copy is kept to put back.
        Saved = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        SetNowSource([] { return EncodeDate(2026, 6, 15) + EncodeTime(10, 0, 0, 0); });
    }
    void TearDown() override
    {
        FormatSettings = Saved;
        SetNowSource(nullptr);
    }
    // The order of d, M and y in the short format decides which date order the reader uses.
    void UseOrder(const std::string& ShortDateFormat, char Separator = '/')
    {
        FormatSettings.ShortDateFormat = ShortDateFormat;
        FormatSettings.DateSeparator = Separator;
    }

    TFormatSettings Saved;
};

struct TDateCase {
    std::string Format;
    std::string Text;
    // Two-digit years map into the hundred years from Pivot to Pivot+99.
    int Pivot;
    int Year, Month, Day; // 0: no date is read
};

// Formats a date as year-month-day for failure messages.
std::string Show(TDateTime D)
{
    Word Y = 0, M = 0, Dd = 0;
    DecodeDate(D, Y, M, Dd);
    return std::to_string(Y) + "-" + std::to_string(M) + "-" + std::to_string(Dd);
}

} // namespace

TEST_F(WwDateText, DateOrderFromTheShortFormat)
{
    // The order follows whichever of d, M and y comes first; with none of them, month first is the
    // default.
    EXPECT_EQ(DateOrderOf("M/d/yyyy"), doMDY);
    EXPECT_EQ(DateOrderOf("dd.MM.yyyy"), doDMY);
    EXPECT_EQ(DateOrderOf("yyyy-MM-dd"), doYMD);
    EXPECT_EQ(DateOrderOf("ddd"), doDMY);
    EXPECT_EQ(DateOrderOf("!!"), doMDY); // none of D, M, Y
    EXPECT_EQ(DateOrderOf(""), doMDY);
}

TEST_F(WwDateText, ReadsDatesInTheThreeOrdersWithPivots)
{
    // With pivot 1950, "49" lies in 1950..2049 and gives 2049, while "50" gives 1950. With pivot
    // 2020, "10" gives 2110.
    const std::vector<TDateCase> Cases = {
        {"d/M/yyyy", "3/4", 1950, 2026, 4, 3},
        {"d/M/yyyy", "3/4/49", 1950, 2049, 4, 3},
        {"d/M/yyyy", "3/4/50", 1950, 1950, 4, 3},
        {"d/M/yyyy", "3/4/0", 1950, 2000, 4, 3},
        {"d/M/yyyy", " 3 / 4 / 2001 ", 1950, 2001, 4, 3},
        {"d/M/yyyy", "12/Mar/2001", 1950, 2001, 3, 12},
        {"d/M/yyyy", "12/mar/2001", 1950, 2001, 3, 12},
        {"d/M/yyyy", "12/March/2001", 1950, 2026, 3, 12}, // stops at the "c": no year
        {"d/M/yyyy", "31/4/2001", 1950, 0, 0, 0},
        {"d/M/yyyy", "29/2/2001", 1950, 0, 0, 0},
        {"d/M/yyyy", "29/2/2000", 1950, 2000, 2, 29},
        {"d/M/yyyy", "29/2/1900", 1950, 0, 0, 0},
        {"d/M/yyyy", "3/4/12345", 1950, 1234, 4, 3}, // reads 1234, the rest is not looked at
        {"d/M/yyyy", "3/4/0049", 1950, 2049, 4, 3},  // 99 or less by value
        {"d/M/yyyy", "3/4/99", 1900, 1999, 4, 3},
        {"d/M/yyyy", "3/4/10", 2020, 2110, 4, 3},
        {"M/d/yyyy", "3/4", 1950, 2026, 3, 4},
        {"M/d/yyyy", "3/4/49", 1950, 2049, 3, 4},
        {"M/d/yyyy", "Mar/4/01", 1950, 2001, 3, 4},
        {"yyyy/M/d", "2001/3/4", 1950, 2001, 3, 4},
        {"yyyy/M/d", "49/3/4", 1950, 2049, 3, 4},
        {"yyyy/M/d", "3/4", 1950, 2026, 3, 4}, // no year: month and day
        {"!", "3/4/2001", 1950, 2001, 3, 4},   // no D, M or Y: month first
        {"d/M/yyyy", "3/4/0", 1, 100, 4, 3},   // below the pivot: a century on
        {"d/M/yyyy", "3", 1950, 0, 0, 0},
        {"d/M/yyyy", "3/", 1950, 0, 0, 0},
        {"d/M/yyyy", "3/4/", 1950, 0, 0, 0},
        {"d/M/yyyy", "", 1950, 0, 0, 0},
    };
    for (const TDateCase& Case : Cases) {
        SCOPED_TRACE(Case.Format + " \"" + Case.Text + "\" pivot " + std::to_string(Case.Pivot));
        UseOrder(Case.Format);
        // Preset to -1 so that a read which fails without writing is visible in the trace.
        TDateTime Date = -1;
        const bool Read = ScanDateWithPivot(Case.Text, Date, Case.Pivot);
        // ASSERT stops the loop at the first case whose success or failure is wrong, and Show
        // prints whatever was written.
        ASSERT_EQ(Read, Case.Year != 0) << Show(Date);
        if (Read) {
            EXPECT_EQ(Date, EncodeDate(Case.Year, Case.Month, Case.Day));
        }
    }
}

TEST_F(WwDateText, FiveDigitPartLeavesItsFifthDigitAndFailsAtTheSeparator)
{
    UseOrder("M/d/yyyy");
    TDateTime Date = 0;
    // The month part "12345" reads as 1234, and the fifth digit stands where a separator is
    // needed, so the scan fails.
    EXPECT_FALSE(ScanDateFromStart("12345/1/2001", Date));
    int Position = 1;
    // Position is 1-based. In "1/2/12345" position 9 is the '5' that the year reading leaves
    // unread.
    EXPECT_TRUE(ReadLenientDate("1/2/12345", Position, Date, 1950));
    EXPECT_EQ(Date, EncodeDate(1234, 1, 2));
    EXPECT_EQ(Position, 9); // before the fifth digit
}

TEST_F(WwDateText, PositionStandsAfterTheDateAndItsBlanks)
{
    UseOrder("M/d/yyyy");
    int Position = 3;
    TDateTime Date = 0;
    // Position 3 is the date's first digit. The reading skips the three blanks after "2003" and
    // stops on 14, the first digit of "12:00".
    ASSERT_TRUE(ReadLenientDate("x 1/2/2003   12:00", Position, Date, 1950));
    EXPECT_EQ(Position, 14);
}

TEST_F(WwDateText, PositionsOutsideTheTextReadNothing)
{
    TDateTime Value = 0;
    // Positions 0 and -1 lie before both texts; 9 and 20 lie past the end of the 8-character date
    // and the 5-character time.
    for (int Position : {0, -1, 9, 20}) {
        int At = Position;
        EXPECT_FALSE(ReadLenientDate("1/2/2003", At, Value, 1950)) << Position;
        At = Position;
        EXPECT_FALSE(ReadLenientTime("10:30", At, Value)) << Position;
    }
}

TEST_F(WwDateText, MonthNamesCompareByCharacters)
{
    FormatSettings = TestSupport::DottedSettings();
    TDateTime Date = 0;
    // The first month name holds a character that takes two bytes in UTF-8, so the match has to
    // count characters, not bytes.
    ASSERT_TRUE(ScanDateFromStart("5.M\xC3\xA4r.2001", Date));
    EXPECT_EQ(Date, EncodeDate(2001, 3, 5));
    ASSERT_TRUE(ScanDateFromStart("5.okt.2001", Date));
    EXPECT_EQ(Date, EncodeDate(2001, 10, 5));
}

TEST_F(WwDateText, Times)
{
    struct TCase {
        std::string Text;
        bool Read;
        int H, M, S;
    };
    // With a marker, 12 AM is hour 0 and 12 PM is hour 12, and an hour of 0 or above 12 is
    // rejected. Without one, 24 hours and 60 minutes or seconds are rejected, as is a trailing
    // colon with nothing after it.
    const std::vector<TCase> Cases = {
        {"12:30", true, 12, 30, 0},
        {"12:30:15", true, 12, 30, 15},
        {" 1 : 05 : 09 ", true, 1, 5, 9},
        {"12:30 PM", true, 12, 30, 0},
        {"12:30 AM", true, 0, 30, 0},
        {"1:30pm", true, 13, 30, 0},
        {"11:59:59 PM", true, 23, 59, 59},
        {"0:10 AM", false, 0, 0, 0},
        {"13:10 PM", false, 0, 0, 0},
        {"24:00", false, 0, 0, 0},
        {"23:60", false, 0, 0, 0},
        {"23:59:60", false, 0, 0, 0},
        {"12", false, 0, 0, 0},
        {"12:", false, 0, 0, 0},
        {"12:30:", false, 0, 0, 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        int Position = 1;
        TDateTime Time = -1;
        ASSERT_EQ(ReadLenientTime(Case.Text, Position, Time), Case.Read);
        if (Case.Read) {
            // The expected value is the fraction of a day: 12:30 is 45000000 ms out of 86400000,
            // about 0.5208.
            EXPECT_DOUBLE_EQ(Time, (Case.H * 3600000.0 + Case.M * 60000.0 + Case.S * 1000.0) /
                                       86400000.0);
        }
    }
}

TEST_F(WwDateText, LocaleMarkersAndTheEnglishOnes)
{
    FormatSettings.TimeAMString = "vorm.";
    FormatSettings.TimePMString = "nachm.";
    int Position = 1;
    TDateTime Time = 0;
    // The locale's marker matches without regard to case, and the English PM is still accepted
    // beside it. 3 PM is 15/24 of a day.
    ASSERT_TRUE(ReadLenientTime("3:00 NACHM.", Position, Time));
    EXPECT_DOUBLE_EQ(Time, 15.0 / 24);
    Position = 1;
    ASSERT_TRUE(ReadLenientTime("3:00 PM", Position, Time));
    EXPECT_DOUBLE_EQ(Time, 15.0 / 24);
}

TEST_F(WwDateText, WholeTextTests)
{
    UseOrder("M/d/yyyy");
    EXPECT_TRUE(IsDateText("3/4/2001"));
    // Three letters are a month name, then a letter stands where a separator must.
    EXPECT_TRUE(IsDateText("Mar/4/2001"));
    EXPECT_FALSE(IsDateText("March/4/2001"));
    EXPECT_FALSE(IsDateText("3/March/2001"));
    // Only trailing blanks are allowed after the date; any other character fails the whole-text
    // test.
    EXPECT_TRUE(IsDateText("3/4/2001   "));
    EXPECT_FALSE(IsDateText("3/4/2001x"));
    TDateTime Date = 0;
    EXPECT_TRUE(ScanDateFromStart("3/4/2001x", Date));
    // DateTextToValue takes the date from the readable start, as ScanDateFromStart does, and gives
    // 0 when nothing reads. TimeTextToValue needs the whole text.
    EXPECT_EQ(DateTextToValue("3/4/2001x"), EncodeDate(2001, 3, 4));
    EXPECT_EQ(DateTextToValue("x"), 0);

    EXPECT_TRUE(IsTimeText("10:15"));
    EXPECT_FALSE(IsTimeText("10:15 x"));
    EXPECT_DOUBLE_EQ(TimeTextToValue("6:00"), 0.25);
    EXPECT_EQ(TimeTextToValue("6:00 x"), 0);

    EXPECT_TRUE(IsDateTimeText("3/4/2001 6:00"));
    // A date alone is no date-time text. 6 PM adds 0.75 of a day to the date.
    EXPECT_FALSE(IsDateTimeText("3/4/2001"));
    EXPECT_FALSE(IsDateTimeText("3/4/2001 6:00 x"));
    EXPECT_DOUBLE_EQ(DateTimeTextToValue("3/4/2001 6:00 PM"), EncodeDate(2001, 3, 4) + 0.75);
    EXPECT_EQ(DateTimeTextToValue("3/4/2001"), 0);
}

TEST_F(WwDateText, PartAtCaret)
{
    UseOrder("M/d/yyyy");
    // Carets count the characters to their left. A caret belongs to the part that follows the last
    // separator before it: caret 10 comes right after "2001" and gives the year, caret 11 comes
    // after the blank and gives the hour.
    const std::string Text = "12/25/2001 10:30:15 PM";
    struct TCase {
        int Caret;
        int Part;
    };
    const std::vector<TCase> Cases = {
        {0, dpMonth},   {2, dpMonth},   {3, dpDay},   {5, dpDay},     {6, dpYear},
        {10, dpYear},   {11, dpHour},   {13, dpHour}, {14, dpMinute}, {16, dpMinute},
        {17, dpSecond}, {19, dpSecond}, {20, dpAmPm}, {22, dpAmPm},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(DateTimePartAtCaret(Case.Caret, Text, false), Case.Part) << Case.Caret;

    UseOrder("d/M/yyyy");
    // The first field is the day in d/M/y order and the year in y/M/d order.
    EXPECT_EQ(DateTimePartAtCaret(0, "25/12/2001", false), dpDay);
    EXPECT_EQ(DateTimePartAtCaret(4, "25/12/2001", false), dpMonth);
    UseOrder("yyyy/M/d");
    EXPECT_EQ(DateTimePartAtCaret(0, "2001/12/25", false), dpYear);
    EXPECT_EQ(DateTimePartAtCaret(9, "2001/12/25", false), dpDay);
    // Not a date: the date separators are counted all the same; three or more give the day.
    UseOrder("M/d/yyyy");
    EXPECT_EQ(DateTimePartAtCaret(7, "a/b/c/d", false), dpDay);
}

TEST_F(WwDateText, CaretJustBeforeTheTimeAfterTwoBlanks)
{
    UseOrder("M/d/yyyy");
    // The date reading ends at position 11 (after both blanks).
    const std::string Text = "1/2/2001  10:30";
    // The date reading takes both blanks, yet caret 9, with only one blank to its left, already
    // counts as the hour.
    EXPECT_EQ(DateTimePartAtCaret(8, Text, false), dpYear);
    EXPECT_EQ(DateTimePartAtCaret(9, Text, false), dpHour); // a blank before the caret
    EXPECT_EQ(DateTimePartAtCaret(10, Text, false), dpHour);
}

TEST_F(WwDateText, TimeOnlyParts)
{
    EXPECT_EQ(TimePartAtCaret(0, "10:30:15"), dpHour);
    // A negative caret falls to the first part, the hour.
    EXPECT_EQ(TimePartAtCaret(-3, "10:30:15"), dpHour);
    EXPECT_EQ(TimePartAtCaret(2, "10:30:15"), dpHour);
    EXPECT_EQ(TimePartAtCaret(3, "10:30:15"), dpMinute);
    EXPECT_EQ(TimePartAtCaret(6, "10:30:15"), dpSecond);
    EXPECT_EQ(TimePartAtCaret(10, "10:30:15 AM"), dpAmPm);
    // Passing true reads the text as a time only, so caret 4 lands in the minutes.
    EXPECT_EQ(DateTimePartAtCaret(4, "10:30", true), dpMinute);
}
