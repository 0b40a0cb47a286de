/*
 * Answers profile lookups from the locale's format settings, not from any stored profile. Only
 * section "intl", key "iDate" has a value, derived from the short date format. Every other lookup
 * gets the caller's default.
 */
#include "platform/rtl/profile.h"

#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

int ShortDateOrder(const std::string& ShortDateFormat)
{
    char Quote = 0;
    // The first unquoted m, d or y decides the order, so "yyyy/mm/dd" gives 2 and "'day' dd/mm"
    // gives 1.
    for (char C : ShortDateFormat) {
        if (Quote != 0) {
            if (C == Quote)
                Quote = 0;
            continue;
        }
        switch (C) {
        case '\'':
        case '"':
            Quote = C;
            break;
        case 'm':
        case 'M':
            return 0;
        case 'd':
        case 'D':
            return 1;
        case 'y':
        case 'Y':
            return 2;
        default:
            break;
        }
    }
    return 0;
}

std::string GetProfileString(const std::string& Section, const std::string& Key,
                             const std::string& Default, const TFormatSettings& Settings)
{
    if (SameText(Section, "intl") && SameText(Key, "iDate"))
        return IntToStr(ShortDateOrder(Settings.ShortDateFormat));
    return Default;
}

int GetProfileInt(const std::string& Section, const std::string& Key, int Default,
                  const TFormatSettings& Settings)
{
    // Passing "" means a key without a value fails to parse and yields Default.
    return StrToIntDef(GetProfileString(Section, Key, "", Settings), Default);
}
