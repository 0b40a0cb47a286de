// The system profile's "intl" values drawn from the locale's short date format.
#include "platform/rtl/profile.h"

#include "tests/support/locales.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Profile, TheDateOrderFollowsTheShortDateFormat)
{
    struct TCase {
        std::string Format;
        int Order;
    };
    // Order 0 is month first, 1 day first and 2 year first; quoted text such as 'day' or "m" is
    // not read as a field, and an empty format gives 0.
    const std::vector<TCase> Cases = {
        {"M/d/yyyy", 0},    {"dd.MM.yyyy", 1},  {"yyyy-MM-dd", 2},
        {"'day' MM/dd", 0}, {"\"m\"d.M.yy", 1}, {"", 0},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ShortDateOrder(Case.Format), Case.Order) << Case.Format;
}

TEST(Profile, IntlIDateIsReadFromTheSettingsGiven)
{
    EXPECT_EQ(GetProfileString("intl", "iDate", "9", TFormatSettings::EnglishUS()), "0");
    // Section and key match in any letter case, and the value comes from the settings passed, not
    // from the default given.
    EXPECT_EQ(GetProfileString("INTL", "idate", "9", TestSupport::German()), "1");
    TFormatSettings Iso = TFormatSettings::EnglishUS();
    Iso.ShortDateFormat = "yyyy-MM-dd";
    EXPECT_EQ(GetProfileInt("intl", "iDate", 7, Iso), 2);
}

TEST(Profile, AValueTheProfileLacksGivesTheDefault)
{
    // The profile does not serve this key, so the given default comes back unchanged.
    EXPECT_EQ(GetProfileString("intl", "sCountry", "none"), "none");
    EXPECT_EQ(GetProfileInt("windows", "iDate", 5), 5);
}
