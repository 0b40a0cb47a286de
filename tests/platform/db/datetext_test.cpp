/*
 * Tests how TryDateTextToDateTime and DateTextToDateTime read date, time and date-time texts under
 * format settings. Slash-separated dates follow the day and month order of the short date format.
 * Year-first and ISO texts read the same under any settings. A text that does not fit its field
 * type makes the try form return false, and makes the other raise an error that quotes the text.
 */
#include "platform/db/datetext.h"

#include "platform/db/dberrors.h"
#include "platform/rtl/datetime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TFormatSettings WithShortDate(const std::string& Format, char Separator)
{
    // Only the short date format and the separator differ from the US English settings.
    TFormatSettings Settings = TFormatSettings::EnglishUS();
    Settings.ShortDateFormat = Format;
    Settings.DateSeparator = Separator;
    return Settings;
}

} // namespace

TEST(DateText, TextsReadInTheLocalesOrderWithSlashesOrAsISO)
{
    const TFormatSettings US = WithShortDate("M/d/yyyy", '/');
    const TFormatSettings German = WithShortDate("dd.MM.yyyy", '.');
    struct Case {
        std::string Text;
        TFieldType Type;
        const TFormatSettings* Settings;
        TDateTime Expected;
    };
    // "2/3/2001" is February 3 under "M/d/yyyy" but March 2 under "dd.MM.yyyy". The German
    // settings accept the slashes even though their separator is a dot.
    const std::vector<Case> Cases = {
        {"2/3/2001", ftDate, &US, EncodeDate(2001, 2, 3)},
        {"2/3/2001", ftDate, &German, EncodeDate(2001, 3, 2)},
        {"2001/2/3", ftDate, &US, EncodeDate(2001, 2, 3)},
        {"2001/2/3", ftDate, &German, EncodeDate(2001, 2, 3)},
        {" 12/31/1999 ", ftDate, &US, EncodeDate(1999, 12, 31)},
        {"2001-02-03", ftDate, &German, EncodeDate(2001, 2, 3)},
        {"2/3/2001 13:14:15", ftDateTime, &US, EncodeDate(2001, 2, 3) + EncodeTime(13, 14, 15, 0)},
        {"2/3/2001 1:14 PM", ftDateTime, &US, EncodeDate(2001, 2, 3) + EncodeTime(13, 14, 0, 0)},
        {"2/3/2001", ftDateTime, &US, EncodeDate(2001, 2, 3)},
        {"2001-02-03T04:05:06", ftDateTime, &US, EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 0)},
        {"13:14:15", ftTime, &US, EncodeTime(13, 14, 15, 0)},
        {"04:05:06.007", ftTime, &German, EncodeTime(4, 5, 6, 7)},
    };
    for (const Case& C : Cases) {
        TDateTime Value = 0;
        ASSERT_TRUE(TryDateTextToDateTime(C.Text, C.Type, Value, *C.Settings)) << C.Text;
        // TDateTime is a floating day count, so the values are compared to within 1e-9.
        EXPECT_NEAR(Value, C.Expected, 1e-9) << C.Text;
    }
}

TEST(DateText, ATextThatIsNoDateRaisesNamingIt)
{
    const TFormatSettings US = WithShortDate("M/d/yyyy", '/');
    struct Case {
        std::string Text;
        TFieldType Type;
    };
    // Under US settings these all fail: a dot-separated date, a date with a time for ftDate, a
    // date alone for ftTime, a time alone for ftDateTime, and any text for ftString.
    const std::vector<Case> Cases = {
        {"", ftDate},          {"Smith", ftDate},          {"13/1/2001", ftDate},
        {"2/30/2001", ftDate}, {"2.3.2001", ftDate},       {"2/3/2001 10:00", ftDate},
        {"10:00", ftDate},     {"25:00", ftTime},          {"2/3/2001", ftTime},
        {"12:00", ftDateTime}, {"2/3/2001 x", ftDateTime}, {"2/3/2001", ftString},
    };
    for (const Case& C : Cases) {
        TDateTime Value = 1;
        EXPECT_FALSE(TryDateTextToDateTime(C.Text, C.Type, Value, US)) << C.Text;
        try {
            DateTextToDateTime(C.Text, C.Type, US);
            ADD_FAILURE() << C.Text;
        } catch (const EDBEngineError& E) {
            EXPECT_EQ(E.ErrorCode(), DBIERR_INVALIDPARAM);
            EXPECT_NE(std::string(E.what()).find("'" + C.Text + "'"), std::string::npos)
                << E.what();
        }
    }
}
