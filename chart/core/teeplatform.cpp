/*
 * Answers the chart code's questions about the host system. The platform check always reports the
 * NT family. The primary language comes from the first non-empty locale variable, whose leading
 * language code is matched against a fixed table. A scoped override object replaces that answer
 * for as long as it lives, then puts back whatever override, or none, was active when it was made,
 * so nested overrides unwind in reverse order.
 */
#include "chart/core/teeplatform.h"

#include <cstdlib>
#include <string>

namespace {

bool LanguageOverridden = false;
int OverriddenLanguage = TeeLangNeutral;

struct TLanguageCode {
    const char* Code;
    int Language;
};

// The ISO 639 codes of the primary languages the system's identifiers number.
constexpr TLanguageCode LanguageCodes[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06},
    {"de", 0x07}, {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C},
    {"he", 0x0D}, {"hu", 0x0E}, {"is", 0x0F}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12},
    {"nl", 0x13}, {"nb", 0x14}, {"no", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"ro", 0x18},
    {"ru", 0x19}, {"hr", 0x1A}, {"sk", 0x1B}, {"sv", 0x1D}, {"th", 0x1E}, {"tr", 0x1F},
};

std::string LocaleName()
{
    // The variables are checked in this order, so LC_ALL wins over LC_MESSAGES, which wins over
    // LANG; an empty value counts as unset and the search moves on.
    for (const char* Variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* Value = std::getenv(Variable);
        if (Value != nullptr && *Value != '\0')
            return Value;
    }
    return {};
}

} // namespace

bool TeeIsWindowsNT()
{
    return true;
}

int TeePrimaryLanguage()
{
    if (LanguageOverridden)
        return OverriddenLanguage;
    const std::string Name = LocaleName();
    // The code ends at the first '_', '.' or '@', and with none of them substr takes the whole
    // name; "ja_JP.UTF-8" gives "ja". The comparison is case-sensitive, so "JA" matches no entry.
    const std::string Code = Name.substr(0, Name.find_first_of("_.@"));
    for (const TLanguageCode& Entry : LanguageCodes)
        if (Code == Entry.Code)
            return Entry.Language;
    return TeeLangNeutral;
}

TTeeLanguageOverride::TTeeLanguageOverride(int Language)
    : FPrevious(OverriddenLanguage), FHadPrevious(LanguageOverridden)
{
    LanguageOverridden = true;
    OverriddenLanguage = Language;
}

TTeeLanguageOverride::~TTeeLanguageOverride()
{
    LanguageOverridden = FHadPrevious;
    OverriddenLanguage = FPrevious;
}
