// chart/core/teeplatform.h: what the chart code asks about the system it runs on. Every system
// here counts as the Windows NT family; the primary language is that of the user's locale.
#pragma once

// Primary language identifiers the chart code compares with.
constexpr int TeeLangNeutral = 0x00;
constexpr int TeeLangEnglish = 0x09;
constexpr int TeeLangJapanese = 0x11;

bool TeeIsWindowsNT();
// From LC_ALL, LC_MESSAGES or LANG ("ja_JP.UTF-8" is Japanese); neutral when none names a
// language the table knows, or while a TTeeLanguageOverride is alive.
int TeePrimaryLanguage();

// For tests: the primary language reads as Language while it lives.
class TTeeLanguageOverride {
public:
    explicit TTeeLanguageOverride(int Language);
    ~TTeeLanguageOverride();
    TTeeLanguageOverride(const TTeeLanguageOverride&) = delete;
    TTeeLanguageOverride& operator=(const TTeeLanguageOverride&) = delete;

private:
    int FPrevious;
    bool FHadPrevious;
};
