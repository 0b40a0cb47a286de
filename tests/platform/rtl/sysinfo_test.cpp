/*
 * Tests two lookups: mapping a locale name to a language id, and the user default language, which
 * is read from the environment unless a value has been injected. TScopedVariable sets or removes
 * one variable for a block and restores it when the block ends. Nested blocks therefore build a
 * layered environment: LC_ALL beats LC_MESSAGES, an empty LC_ALL is skipped in favour of LANG, and
 * with nothing set the result is English. The cached or injected value must be reset first,
 * because an injected id outlasts changes to the environment.
 */
#include "platform/rtl/sysinfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for one test and puts the old value back.
class TScopedVariable {
public:
    TScopedVariable(const char* Name, const char* Value) : FName(Name)
    {
        // The old value is copied into a string before setenv runs, since setenv may overwrite the
        // buffer that getenv returned.
        if (const char* Old = std::getenv(Name))
            FOld = Old;
        // A null Value removes the variable for the scope; an empty string instead sets it empty,
        // which the lookup treats differently.
        if (Value)
            setenv(Name, Value, 1);
        else
            unsetenv(Name);
    }
    ~TScopedVariable()
    {
        if (FOld)
            setenv(FName, FOld->c_str(), 1);
        else
            unsetenv(FName);
    }

private:
    // Only the pointer is kept, so Name must outlive the object; the string literals passed here
    // do.
    const char* FName;
    std::optional<std::string> FOld;
};

} // namespace

TEST(SysInfo, ThePlatformIsTheNtFamily)
{
    static_assert(Win32Platform == VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(Win32Platform, 2);
}

TEST(SysInfo, LocaleNamesGiveTheirPrimaryLanguage)
{
    const struct {
        const char* Locale;
        LANGID Primary;
    } Cases[] = {
        {"ja_JP.UTF-8", LANG_JAPANESE},
        {"ja_JP.eucJP", 17},
        {"ja", 17},
        {"en_US.UTF-8", LANG_ENGLISH},
        {"en_GB", LANG_ENGLISH},
        {"", LANG_ENGLISH},
        {"C", LANG_ENGLISH},
        {"POSIX", LANG_ENGLISH},
        {"C.UTF-8", LANG_ENGLISH},
        {"de_DE@euro", LANG_GERMAN},
        {"fr_CA.UTF-8", 0x0C},
        {"zh_TW.Big5", LANG_CHINESE},
        {"ko_KR.UTF-8", LANG_KOREAN},
        {"pt_BR", 0x16},
        {"nb_NO.UTF-8", 0x14},
        {"sr_RS@latin", 0x1A},
        {"xx_YY", LANG_NEUTRAL},
        {"tlh", LANG_NEUTRAL},
    };
    // Every case expects SUBLANG_DEFAULT, so region, codeset and @modifier never change the
    // result. Empty, C and POSIX map to English, and unknown codes map to LANG_NEUTRAL.
    for (const auto& C : Cases) {
        const LANGID Id = LangIDForLocale(C.Locale);
        EXPECT_EQ(PRIMARYLANGID(Id), C.Primary) << C.Locale;
        EXPECT_EQ(SUBLANGID(Id), SUBLANG_DEFAULT) << C.Locale;
    }
    // Compares whole packed ids, so the sublanguage bits are pinned as well as the primary part.
    EXPECT_EQ(LangIDForLocale("ja_JP.UTF-8"), 0x0411);
    EXPECT_EQ(LangIDForLocale("en_US"), 0x0409);
}

TEST(SysInfo, TheUserLanguageFollowsTheEnvironmentUnlessInjected)
{
    // Clears any id injected by an earlier test, so the following lookups read the environment.
    ResetUserDefaultLangID();
    {
        const TScopedVariable All("LC_ALL", "ja_JP.UTF-8");
        const TScopedVariable Messages("LC_MESSAGES", "de_DE.UTF-8");
        EXPECT_EQ(PRIMARYLANGID(GetUserDefaultLangID()), LANG_JAPANESE);
    }
    {
        // LC_ALL is set but empty and LC_MESSAGES is removed, so LANG decides the result.
        const TScopedVariable All("LC_ALL", "");
        const TScopedVariable Messages("LC_MESSAGES", nullptr);
        const TScopedVariable Lang("LANG", "fr_FR.UTF-8");
        EXPECT_EQ(PRIMARYLANGID(GetUserDefaultLangID()), LANG_FRENCH);
        // An injected id takes priority over LANG until ResetUserDefaultLangID clears it.
        SetUserDefaultLangID(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
        EXPECT_EQ(PRIMARYLANGID(GetUserDefaultLangID()), 17);
        ResetUserDefaultLangID();
        EXPECT_EQ(PRIMARYLANGID(GetUserDefaultLangID()), LANG_FRENCH);
    }
    {
        const TScopedVariable All("LC_ALL", nullptr);
        const TScopedVariable Messages("LC_MESSAGES", nullptr);
        const TScopedVariable Lang("LANG", nullptr);
        // With all three variables removed, the whole id must be the English default.
        EXPECT_EQ(GetUserDefaultLangID(), MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT));
    }
}
