// platform/rtl/sysinfo.h: what units ask of the running system: its platform family and the
// user's language as a language identifier, taken from the POSIX locale.
#pragma once

#include <cstdint>
#include <string>

enum : int { VER_PLATFORM_WIN32s = 0, VER_PLATFORM_WIN32_WINDOWS = 1, VER_PLATFORM_WIN32_NT = 2 };

// The platform family units test for: always the NT family here, whose pens (alternate dots,
// geometric dashes) and wide-character calls every device provides.
inline constexpr int Win32Platform = VER_PLATFORM_WIN32_NT;
// The system's major version as units read it: 5. A unit may set it for the length of a call
// to steer the class library's version tests (and must put it back).
inline int Win32MajorVersion = 5;

// A language identifier: the primary language in the low 10 bits, the sublanguage above.
using LANGID = std::uint16_t;

enum : LANGID {
    LANG_NEUTRAL = 0x00,
    LANG_ARABIC = 0x01,
    LANG_CHINESE = 0x04,
    LANG_CZECH = 0x05,
    LANG_GERMAN = 0x07,
    LANG_ENGLISH = 0x09,
    LANG_SPANISH = 0x0A,
    LANG_FRENCH = 0x0C,
    LANG_ITALIAN = 0x10,
    LANG_JAPANESE = 0x11,
    LANG_KOREAN = 0x12,
    LANG_DUTCH = 0x13,
    LANG_POLISH = 0x15,
    LANG_PORTUGUESE = 0x16,
    LANG_RUSSIAN = 0x19,
    SUBLANG_NEUTRAL = 0x00,
    SUBLANG_DEFAULT = 0x01
};

constexpr LANGID MAKELANGID(LANGID Primary, LANGID Sub)
{
    return static_cast<LANGID>(Sub << 10 | Primary);
}
constexpr LANGID PRIMARYLANGID(LANGID Lang)
{
    return static_cast<LANGID>(Lang & 0x3FF);
}
constexpr LANGID SUBLANGID(LANGID Lang)
{
    return static_cast<LANGID>(Lang >> 10);
}

// The language of a POSIX locale name such as "ja_JP.UTF-8": the primary language of its
// language code with the default sublanguage. Empty, "C" and "POSIX" count as English; a code
// without an identifier gives LANG_NEUTRAL.
LANGID LangIDForLocale(const std::string& LocaleName);

// The user's language: the one set by SetUserDefaultLangID when there is one, else that of the
// first non-empty of LC_ALL, LC_MESSAGES and LANG.
LANGID GetUserDefaultLangID();
// Replaces the environment's answer (for tests and for a language chosen in the program);
// ResetUserDefaultLangID goes back to the environment.
void SetUserDefaultLangID(LANGID Value);
void ResetUserDefaultLangID();
