/*
 * Answers the user's language as a LANGID, either from a value the program injected or from the
 * POSIX locale environment variables, by mapping the locale's language code to a primary language
 * through a fixed table. The injected value sits in an atomic, with -1 meaning none, so it can be
 * set, reset and read from any thread.
 */
#include "platform/rtl/sysinfo.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

struct TLanguageCode {
    const char* Code; // ISO 639-1, or -2 where no two-letter code exists
    LANGID Primary;
};

// Sorted by nothing in particular; looked up linearly, once per question.
constexpr TLanguageCode LanguageCodes[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06},
    {"de", 0x07}, {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C},
    {"he", 0x0D}, {"iw", 0x0D}, {"hu", 0x0E}, {"is", 0x0F}, {"it", 0x10}, {"ja", 0x11},
    {"ko", 0x12}, {"nl", 0x13}, {"no", 0x14}, {"nb", 0x14}, {"nn", 0x14}, {"pl", 0x15},
    {"pt", 0x16}, {"rm", 0x17}, {"ro", 0x18}, {"ru", 0x19}, {"hr", 0x1A}, {"sr", 0x1A},
    {"bs", 0x1A}, {"sk", 0x1B}, {"sq", 0x1C}, {"sv", 0x1D}, {"th", 0x1E}, {"tr", 0x1F},
    {"ur", 0x20}, {"id", 0x21}, {"uk", 0x22}, {"be", 0x23}, {"sl", 0x24}, {"et", 0x25},
    {"lv", 0x26}, {"lt", 0x27}, {"fa", 0x29}, {"vi", 0x2A}, {"hy", 0x2B}, {"az", 0x2C},
    {"eu", 0x2D}, {"mk", 0x2F}, {"af", 0x36}, {"ka", 0x37}, {"fo", 0x38}, {"hi", 0x39},
    {"mt", 0x3A}, {"ga", 0x3C}, {"ms", 0x3E}, {"kk", 0x3F}, {"sw", 0x41}, {"uz", 0x43},
    {"bn", 0x45}, {"pa", 0x46}, {"gu", 0x47}, {"ta", 0x49}, {"te", 0x4A}, {"kn", 0x4B},
    {"ml", 0x4C}, {"mr", 0x4E}, {"mn", 0x50}, {"cy", 0x52}, {"km", 0x53}, {"gl", 0x56},
};

// -1: none set; else the LANGID.
std::atomic<int> Injected{-1};

} // namespace

LANGID LangIDForLocale(const std::string& LocaleName)
{
    // language[_COUNTRY][.codeset][@modifier]
    const std::string Name = LocaleName.substr(0, LocaleName.find_first_of(".@"));
    // Worked example: "ja_JP.UTF-8" is cut to Name "ja_JP" and then to Code "ja". A locale that
    // begins with "." or "@" leaves Name empty and counts as English.
    if (Name.empty() || Name == "C" || Name == "POSIX")
        return MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT);
    // Splitting at "-" as well handles names such as "pt-BR". The match is case-sensitive, so "JA"
    // finds nothing. Several codes share one primary, such as "he" and "iw".
    const std::string Code = Name.substr(0, Name.find_first_of("_-"));
    for (const TLanguageCode& L : LanguageCodes)
        if (Code == L.Code)
            return MAKELANGID(L.Primary, SUBLANG_DEFAULT);
    // This is neutral with the default sublanguage, not zero.
    return MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);
}

LANGID GetUserDefaultLangID()
{
    const int Set = Injected.load();
    // A LANGID is unsigned 16-bit, so every stored value is at least 0 and only the -1 sentinel
    // falls through.
    if (Set >= 0)
        return static_cast<LANGID>(Set);
    for (const char* Variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* Value = std::getenv(Variable);
        // A variable that is set but empty is skipped as if unset, so LC_ALL="" defers to
        // LC_MESSAGES.
        if (Value && *Value)
            return LangIDForLocale(Value);
    }
    // With none of the three set, the answer is English.
    return LangIDForLocale("");
}

void SetUserDefaultLangID(LANGID Value)
{
    Injected.store(Value);
}

void ResetUserDefaultLangID()
{
    Injected.store(-1);
}
