// The date edit's reading of typed dates in month-day-year, day-month-year and year-month-day
// locales (today pinned to 15 June 2026), its errors, the widening of two-digit years by the
// Epoch (any Epoch, without overflow) and the formatting with ForceCentury.
#include "controls/decor/esedcal.h"
#include "controls/decor/esutil.h"
#include "platform/rtl/datetime.h"
#include "tests/support/locales.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using TestSupport::US;

namespace {

// Built once at namespace scope and shared by the day-month-year cases and the ForceCentury cases,
// so every test reads the same settings object.
const TFormatSettings Dotted = TestSupport::DottedSettings();

// One typed text with its parse options and what it must give; an empty Error means the parse must
// succeed. Order goes straight to DateOrder: these cases use 0 with month-day-year texts, 1 with
// day-month-year, 2 with year-month-day, and 3 and 9 only to get "Invalid date".
struct TParseCase {
    std::string Text;
    int Order = 0;
    TEsRequiredFields Required{rfMonth, rfDay};
    int Epoch = 2000;
    // Read only when Error is empty; the error cases leave them at zero.
    int Year = 0, Month = 0, Day = 0; // the date expected, or
    std::string Error;                // the message expected
};

// Today is pinned to 15 June 2026, so any field the text leaves out comes from that date: "dec 25"
// reads as 25 December 2026 and "" as 15 June 2026.
esedcal::TDateParseOptions Options(const TParseCase& Case, const TFormatSettings& Settings)
{
    esedcal::TDateParseOptions O;
    O.DateOrder = Case.Order;
    O.RequiredFields = Case.Required;
    O.Epoch = Case.Epoch;
    O.TodayYear = 2026;
    O.TodayMonth = 6;
    O.TodayDay = 15;
    // Only the address is kept, so Settings must outlive the returned options; here both live for
    // one ParseDateText call.
    O.Settings = &Settings;
    return O;
}

void Expect(const std::vector<TParseCase>& Cases, const TFormatSettings& Settings)
{
    for (const TParseCase& Case : Cases) {
        // Several cases share a text and differ only in order or epoch, so all three go into the
        // failure trace.
        SCOPED_TRACE("\"" + Case.Text + "\" order " + std::to_string(Case.Order) + " epoch " +
                     std::to_string(Case.Epoch));
        try {
            const TDateTime Date = esedcal::ParseDateText(Case.Text, Options(Case, Settings));
            // An ASSERT leaves Expect on failure, so the remaining cases of that list are not run;
            // the date actually read is printed to show what was parsed.
            ASSERT_TRUE(Case.Error.empty()) << "read as " << DateToStr(Date);
            EXPECT_EQ(Date, EncodeDate(static_cast<Word>(Case.Year), static_cast<Word>(Case.Month),
                                       static_cast<Word>(Case.Day)));
        } catch (const EEssentialsError& E) {
            EXPECT_EQ(E.Message(), Case.Error);
        }
    }
}

} // namespace

// A two-digit year is widened to the year from Epoch to Epoch + 99 with those last digits. With
// Epoch 1950, "99" gives 1999, "70" gives 1970 and "30" gives 2030. With Epoch 2000, "99" gives
// 2099. Texts in error messages come back upper-cased, as "2K" and "XYZ". A lone letter takes the
// first month that begins with it: "J" is January and "M" is March.
TEST(DateParse, MonthDayYearTexts)
{
    // Relaxing what is required turns "Month is required" into a more exact error or a guess. In
    // "13/5/2000" with only the day required, 13 cannot be a month, so the month is today's (6),
    // 13 is the day, and 5 becomes the year, which Epoch 2000 widens to 2005.
    const TEsRequiredFields DayOnly{rfDay};
    const TEsRequiredFields None{};
    // Runs of separators count as one, and words after the year are ignored ("7--4..1776 and more
    // 12" is 4 July 1776). A year too long for an int is an invalid year. 10000 reads as a year
    // but lies past the last date, so it gives "Invalid date".
    Expect(
        {
            {"12/25/99", 0, {rfMonth, rfDay}, 1950, 1999, 12, 25, ""},
            {"12/25/99", 0, {rfMonth, rfDay}, 2000, 2099, 12, 25, ""},
            {"1/2/30", 0, {rfMonth, rfDay}, 1950, 2030, 1, 2, ""},
            {"1/2/70", 0, {rfMonth, rfDay}, 1950, 1970, 1, 2, ""},
            {"1/2/99", 0, {rfMonth, rfDay}, 0, 2099, 1, 2, ""}, // today's century
            {"1/2/99", 0, {rfMonth, rfDay}, -1, 99, 1, 2, ""},  // left as typed
            {"dec 25", 0, {rfMonth, rfDay}, 2000, 2026, 12, 25, ""},
            {"December 25, 2001", 0, {rfMonth, rfDay}, 2000, 2001, 12, 25, ""},
            {"Dec", 0, {rfMonth, rfDay}, 2000, 0, 0, 0, "Day is required"},
            {"xyz 3 2000", 0, {rfMonth, rfDay}, 2000, 0, 0, 0, "Month is required"},
            {"xyz 3 2000", 0, DayOnly, 2000, 0, 0, 0, "Invalid month name \"XYZ\""},
            {"J 5 2000", 0, {rfMonth, rfDay}, 2000, 2000, 1, 5, ""},
            {"M 5 2000", 0, {rfMonth, rfDay}, 2000, 2000, 3, 5, ""},
            {"13/5/2000", 0, {rfMonth, rfDay}, 2000, 0, 0, 0, "Month is required"},
            {"13/5/2000", 0, DayOnly, 2000, 2005, 6, 13, ""}, // today's month, 13 the day
            {"2/30/2000", 0, {rfMonth, rfDay}, 2000, 0, 0, 0, "Invalid date \"2/30/2000\""},
            {"1/x/2000", 0, {rfMonth, rfDay}, 2000, 0, 0, 0, "Day is required"},
            {"1/x/2000", 0, None, 2000, 0, 0, 0, "Invalid day \"X\""},
            {"1a/2/2000", 0, None, 2000, 0, 0, 0, "Invalid month \"1A\""},
            {"1/2/2k", 0, {rfMonth, rfDay}, 2000, 0, 0, 0, "Invalid year \"2K\""},
            {"1/2/2k", 0, {rfYear, rfMonth, rfDay}, 2000, 0, 0, 0, "Invalid year \"2K\""},
            {"1/2/2k", 0, {rfYear, rfMonth, rfDay}, 0, 0, 0, 0, "Invalid year \"2K\""},
            {"1/2/2k", 0, {rfYear, rfMonth, rfDay}, -1, 0, 0, 0, "Year is required"},
            {"1/2/2k", 0, {rfMonth, rfDay}, -1, 0, 0, 0, "Invalid year \"2K\""},
            {"1/2", 0, {rfYear, rfMonth, rfDay}, 2000, 0, 0, 0, "Year is required"},
            {"1/2", 0, {rfMonth, rfDay}, 2000, 2026, 1, 2, ""},
            {"  7--4..1776 and more 12", 0, {rfMonth, rfDay}, 2000, 1776, 7, 4, ""},
            {"", 0, None, 2000, 2026, 6, 15, ""},
            {"1/2/99999999999", 0, {rfMonth, rfDay}, 2000, 0, 0, 0, "Invalid year \"99999999999\""},
            {"1/2/10000", 0, {rfMonth, rfDay}, 2000, 0, 0, 0, "Invalid date \"1/2/10000\""},
        },
        US);
}

// Order 1 puts the day first, so in "5.13.2000" the 13 stands where the month must be. "29.2"
// takes today's year, 2026, which is not a leap year, so it is invalid, as is 31 April.
TEST(DateParse, DayMonthYearTexts)
{
    const TEsRequiredFields None{};
    Expect(
        {
            {"25.12.99", 1, {rfMonth, rfDay}, 1950, 1999, 12, 25, ""},
            {"25 dez 2000", 1, {rfMonth, rfDay}, 2000, 2000, 12, 25, ""},
            {"13.5.2000", 1, {rfMonth, rfDay}, 2000, 2000, 5, 13, ""},
            {"5.13.2000", 1, {rfMonth, rfDay}, 2000, 0, 0, 0, "Month is required"},
            {"31.4.2000", 1, {rfMonth, rfDay}, 2000, 0, 0, 0, "Invalid date \"31.4.2000\""},
            {"1 ma 2000", 1, {rfMonth, rfDay}, 2000, 2000, 5, 1, ""}, // "Mai": "Mär" has no A
            {"1 m 2000", 1, {rfMonth, rfDay}, 2000, 2000, 3, 1, ""},
            {"32.1.2000", 1, None, 2000, 2032, 6, 15, ""}, // 32 is no day nor month: the year
            {"x.1.2000", 1, None, 2000, 0, 0, 0, "Invalid day \"X\""},
            {"29.2", 1, {rfMonth, rfDay}, 2000, 0, 0, 0, "Invalid date \"29.2\""},
        },
        Dotted);
}

// Year first: in "99 feb 3" the 99 is widened by Epoch 1950 to 1999. Orders 3 and 9 give "Invalid
// date" with the upper-cased text.
TEST(DateParse, YearMonthDayAndUnknownOrders)
{
    Expect(
        {
            {"2000-12-25", 2, {rfMonth, rfDay}, 2000, 2000, 12, 25, ""},
            {"99 feb 3", 2, {rfMonth, rfDay}, 1950, 1999, 2, 3, ""},
            {"1/2/2000", 3, {rfMonth, rfDay}, 2000, 0, 0, 0, "Invalid date \"1/2/2000\""},
            {"anything", 9, {}, 2000, 0, 0, 0, "Invalid date \"ANYTHING\""},
        },
        US);
}

// Widening must not overflow. Epoch INT_MAX or INT_MAX - 99 gives "Invalid date" rather than
// wrapping, and INT_MIN leaves 99 as typed, as -1 does. With 9950, "60" fits as 9960 but "5" would
// be 10005, past 9999. With Epoch 1, "0" falls before the Epoch and becomes 100.
TEST(DateParse, AnyEpochGivesADateOrInvalidDate)
{
    Expect(
        {
            {"1/2/99", 0, {rfMonth, rfDay}, INT_MAX, 0, 0, 0, "Invalid date \"1/2/99\""},
            {"1/2/5", 0, {rfMonth, rfDay}, INT_MAX, 0, 0, 0, "Invalid date \"1/2/5\""},
            {"1/2/99", 0, {rfMonth, rfDay}, INT_MAX - 99, 0, 0, 0, "Invalid date \"1/2/99\""},
            {"1/2/99", 0, {rfMonth, rfDay}, INT_MIN, 99, 1, 2, ""},
            {"1/2/5", 0, {rfMonth, rfDay}, 9950, 0, 0, 0, "Invalid date \"1/2/5\""},
            {"1/2/60", 0, {rfMonth, rfDay}, 9950, 9960, 1, 2, ""},
            {"1/2/0", 0, {rfMonth, rfDay}, 1, 100, 1, 2, ""},
        },
        US);
}

// A short format with "yy" prints two digits unless Force is set, which widens them to four. A
// format that already shows four digits, as in the US default, prints the same either way.
// DateFormatText gives the format string itself with the year widened.
TEST(DateFormat, ForceCenturyWidensATwoDigitYear)
{
    TFormatSettings Short = US;
    Short.ShortDateFormat = "M/d/yy";
    TFormatSettings ShortDotted = Dotted;
    ShortDotted.ShortDateFormat = "dd.MM.yy";
    const TDateTime Leap = EncodeDate(2000, 2, 29);
    struct TFormatCase {
        const TFormatSettings* Settings;
        bool Force;
        std::string Text;
    };
    const std::vector<TFormatCase> Cases = {
        {&US, false, "2/29/2000"},          {&US, true, "2/29/2000"},
        {&Short, false, "2/29/00"},         {&Short, true, "2/29/2000"},
        {&ShortDotted, true, "29.02.2000"}, {&ShortDotted, false, "29.02.00"},
    };
    for (const TFormatCase& Case : Cases)
        EXPECT_EQ(esedcal::FormatDateText(Leap, Case.Force, *Case.Settings), Case.Text)
            << Case.Settings->ShortDateFormat << " force " << Case.Force;
    EXPECT_EQ(esedcal::DateFormatText(true, Short), "M/d/yyyy");
}
