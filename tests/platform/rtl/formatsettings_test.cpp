/*
 * Checks how TFormatSettings is built: the fixed EnglishUS values, FromLocale for a named locale,
 * and FromEnvironment reading the LC_* and LANG variables. Locales with no conventions of their
 * own must fall back to the English US values, which ExpectEnglishUS compares field by field. The
 * German cases need a locale the machine has generated; GermanLocale probes for one with
 * newlocale, and the tests skip when none is found. TLocaleEnvironment sets the variables a case
 * needs, unsets the rest, and puts the previous values back when it goes out of scope.
 */
#include "platform/rtl/formatsettings.h"

#include "platform/rtl/datetime.h"
#include "tests/support/locales.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale.h>
#include <map>
#include <optional>
#include <vector>

using TestSupport::US;

namespace {

// Compares the date, time, separator, currency, name and week fields with the US constants one by
// one, so a fallback that keeps even one of these fields from the locale shows up as a failure.
void ExpectEnglishUS(const TFormatSettings& F)
{
    EXPECT_EQ(F.ShortDateFormat, US.ShortDateFormat);
    EXPECT_EQ(F.LongDateFormat, US.LongDateFormat);
    EXPECT_EQ(F.ShortTimeFormat, US.ShortTimeFormat);
    EXPECT_EQ(F.LongTimeFormat, US.LongTimeFormat);
    EXPECT_EQ(F.DateSeparator, US.DateSeparator);
    EXPECT_EQ(F.TimeSeparator, US.TimeSeparator);
    EXPECT_EQ(F.TimeAMString, US.TimeAMString);
    EXPECT_EQ(F.TimePMString, US.TimePMString);
    EXPECT_EQ(F.DecimalSeparator, US.DecimalSeparator);
    EXPECT_EQ(F.ThousandSeparator, US.ThousandSeparator);
    EXPECT_EQ(F.ListSeparator, US.ListSeparator);
    EXPECT_EQ(F.CurrencyString, US.CurrencyString);
    EXPECT_EQ(F.CurrencyFormat, US.CurrencyFormat);
    EXPECT_EQ(F.NegCurrFormat, US.NegCurrFormat);
    EXPECT_EQ(F.CurrencyDecimals, US.CurrencyDecimals);
    EXPECT_EQ(F.LongMonthNames, US.LongMonthNames);
    EXPECT_EQ(F.ShortMonthNames, US.ShortMonthNames);
    EXPECT_EQ(F.LongDayNames, US.LongDayNames);
    EXPECT_EQ(F.ShortDayNames, US.ShortDayNames);
    EXPECT_EQ(F.FirstDayOfWeek, US.FirstDayOfWeek);
}

// The first of the German locale's spellings this machine has generated.
std::optional<std::string> GermanLocale()
{
    // The two spellings differ only in how the codeset is written; the first one that newlocale
    // accepts is returned.
    for (const char* Name : {"de_DE.UTF-8", "de_DE.utf8"}) {
        // newlocale returns a zero handle when the locale is unavailable. Success only proves the
        // name exists, so the handle is freed at once and only the name is kept.
        const locale_t Handle = newlocale(LC_ALL_MASK, Name, static_cast<locale_t>(0));
        if (Handle != static_cast<locale_t>(0)) {
            freelocale(Handle);
            return std::string(Name);
        }
    }
    return std::nullopt;
}

// Sets the locale variables for one test and restores them afterwards.
class TLocaleEnvironment {
public:
    explicit TLocaleEnvironment(const std::map<std::string, std::string>& Values)
    {
        // Each of the five variables is touched, not only those in Values, so nothing left in the
        // caller's environment leaks into a case. This matters because LC_ALL overrides the
        // per-category variables.
        for (const char* Name : {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MONETARY", "LANG"}) {
            const char* Old = std::getenv(Name);
            // Only variables that were set are saved; the destructor unsets the others, so a
            // variable that was absent stays absent.
            if (Old)
                Saved[Name] = Old;
            const auto Found = Values.find(Name);
            if (Found != Values.end())
                setenv(Name, Found->second.c_str(), 1);
            else
                unsetenv(Name);
        }
    }
    ~TLocaleEnvironment()
    {
        for (const char* Name : {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MONETARY", "LANG"}) {
            const auto Found = Saved.find(Name);
            if (Found != Saved.end())
                setenv(Name, Found->second.c_str(), 1);
            else
                unsetenv(Name);
        }
    }

private:
    // Original value of each variable that existed before construction, keyed by name.
    std::map<std::string, std::string> Saved;
};

} // namespace

TEST(FormatSettings, EnglishUSIsTheClassicUnitedStatesLocale)
{
    EXPECT_EQ(US.ShortDateFormat, "M/d/yyyy");
    EXPECT_EQ(US.LongDateFormat, "dddd, MMMM dd, yyyy");
    EXPECT_EQ(US.LongTimeFormat, "h:mm:ss AMPM");
    EXPECT_EQ(US.DateSeparator, '/');
    EXPECT_EQ(US.DecimalSeparator, '.');
    EXPECT_EQ(US.ThousandSeparator, ',');
    EXPECT_EQ(US.CurrencyString, "$");
    EXPECT_EQ(US.LongDayNames[0], "Sunday");
    EXPECT_EQ(US.ShortMonthNames[11], "Dec");
}

TEST(FormatSettings, LocalesWithoutConventionsGiveEnglishUS)
{
    // The empty name, the C and POSIX locales, their UTF-8 forms and an unknown name must all
    // yield the US values; SCOPED_TRACE tags any failure with the name.
    for (const char* Name : {"", "C", "POSIX", "C.UTF-8", "C.utf8", "xx_NOWHERE.UTF-8"}) {
        SCOPED_TRACE(Name);
        ExpectEnglishUS(TFormatSettings::FromLocale(Name));
    }
}

TEST(FormatSettings, EnvironmentWithoutALocaleGivesEnglishUS)
{
    // Covers four environments: no variables, a C locale through LANG, LC_ALL overriding a bogus
    // LC_TIME, and empty LC_ALL and LC_TIME that fall through to an unknown LANG.
    const std::vector<std::map<std::string, std::string>> Environments = {
        {},
        {{"LANG", "C.UTF-8"}},
        {{"LC_ALL", "POSIX"}, {"LC_TIME", "xx_NOWHERE.UTF-8"}},
        {{"LC_ALL", ""}, {"LC_TIME", ""}, {"LANG", "xx_NOWHERE"}},
    };
    for (const auto& Variables : Environments) {
        // Environment restores the variables at the end of each iteration, before the next set is
        // applied.
        const TLocaleEnvironment Environment(Variables);
        ExpectEnglishUS(TFormatSettings::FromEnvironment());
    }
}

TEST(FormatSettings, GermanLocaleConvertsToClassicFormats)
{
    const std::optional<std::string> Name = GermanLocale();
    if (!Name)
        GTEST_SKIP() << "no German locale generated on this machine";
    // The locale's own formats are converted to this library's patterns: two-digit day and month
    // with a four-digit year, and 24-hour times with an empty AM string.
    const TFormatSettings F = TFormatSettings::FromLocale(*Name);
    EXPECT_EQ(F.ShortDateFormat, "dd.MM.yyyy");
    EXPECT_EQ(F.DateSeparator, '.');
    EXPECT_EQ(F.TimeSeparator, ':');
    EXPECT_EQ(F.LongTimeFormat, "hh:mm:ss");
    EXPECT_EQ(F.ShortTimeFormat, "hh:mm");
    EXPECT_EQ(F.TimeAMString, "");
    EXPECT_EQ(F.DecimalSeparator, ',');
    EXPECT_EQ(F.ThousandSeparator, '.');
    EXPECT_EQ(F.ListSeparator, ';');
    EXPECT_EQ(F.CurrencyString, "\xE2\x82\xAC"); // the euro sign
    EXPECT_EQ(F.CurrencyFormat, 3);              // 1 €
    EXPECT_EQ(F.NegCurrFormat, 8);               // -1 €
    EXPECT_EQ(F.CurrencyDecimals, 2);
    EXPECT_EQ(F.LongMonthNames[2], "M\xC3\xA4rz");
    EXPECT_EQ(F.LongDayNames[0], "Sonntag");

    // The encoded value is printed with the German settings and expanded through the dddddd
    // long-date pattern. It is then parsed back from a string with single-digit day and month,
    // which must give the same value.
    const TDateTime Value = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
    EXPECT_EQ(DateTimeToStr(Value, F), "05.03.2024 14:07:09");
    EXPECT_EQ(FormatDateTime("dddddd", Value, F), "Dienstag, 5. M\xC3\xA4rz 2024");
    EXPECT_EQ(StrToDateTime("5.3.2024 14:07:09", F), Value);
}

TEST(FormatSettings, EnvironmentTakesEachCategoryFromItsOwnVariable)
{
    const std::optional<std::string> Name = GermanLocale();
    if (!Name)
        GTEST_SKIP() << "no German locale generated on this machine";
    struct Case {
        std::map<std::string, std::string> Variables;
        std::string ShortDateFormat;
        char DecimalSeparator;
    };
    // Each case makes one category German against a C locale and checks that only the matching
    // fields change. LC_TIME changes the date format, LC_NUMERIC the decimal separator, and LANG
    // both. The currency stays $ because monetary settings are never German.
    const std::vector<Case> Cases = {
        {{{"LC_TIME", *Name}, {"LANG", "C"}}, "dd.MM.yyyy", '.'},
        {{{"LC_NUMERIC", *Name}, {"LANG", "C"}}, "M/d/yyyy", ','},
        {{{"LANG", *Name}, {"LC_MONETARY", "C"}}, "dd.MM.yyyy", ','},
    };
    for (const Case& C : Cases) {
        // The first key in the map's order names the case; for the third case that is LANG, which
        // sorts before LC_MONETARY.
        SCOPED_TRACE(C.Variables.begin()->first);
        const TLocaleEnvironment Environment(C.Variables);
        const TFormatSettings F = TFormatSettings::FromEnvironment();
        EXPECT_EQ(F.ShortDateFormat, C.ShortDateFormat);
        EXPECT_EQ(F.DecimalSeparator, C.DecimalSeparator);
        EXPECT_EQ(F.CurrencyString, "$");
    }
    {
        // LC_ALL set to C takes precedence over both LANG and LC_TIME, so every field reverts to
        // English US.
        const TLocaleEnvironment Environment(
            {{"LC_ALL", "C"}, {"LANG", *Name}, {"LC_TIME", *Name}});
        ExpectEnglishUS(TFormatSettings::FromEnvironment());
    }
}

TEST(FormatSettings, WeeksStartOnTheLocalesFirstDay)
{
    // FirstDayOfWeek counts from Monday as 0, so Sunday is 6.
    EXPECT_EQ(TFormatSettings::EnglishUS().FirstDayOfWeek, 6); // Sunday
    EXPECT_EQ(TFormatSettings::FromLocale("C").FirstDayOfWeek, 6);
    const std::optional<std::string> Name = GermanLocale();
    if (!Name)
        GTEST_SKIP() << "no German locale generated on this machine";
    EXPECT_EQ(TFormatSettings::FromLocale(*Name).FirstDayOfWeek, 0); // Monday
    // A German LC_TIME alone is enough for FromEnvironment to pick a Monday start.
    const TLocaleEnvironment Environment({{"LC_TIME", *Name}});
    EXPECT_EQ(TFormatSettings::FromEnvironment().FirstDayOfWeek, 0);
}
