// platform/db/engineconfig.h: the engine's configuration, an INI file beside the registry store
// ("dbengine.ini" in SettingsFolder()): one section per alias, holding the path of its database
// file and its driver, STANDARD (a local file) or SQL (the same file, taken for a server by the
// layer above, so that server paths run too). Every key is read and written through one table.
#pragma once

#include <string>
#include <vector>

struct TAliasInfo {
    std::string Name;
    std::string Path;
    std::string Driver = "STANDARD";
    friend bool operator==(const TAliasInfo&, const TAliasInfo&) = default;
};

// One key of an alias's section: its name in the file, the member it fills, its default (none:
// the key is required), and whether a value is acceptable (an unacceptable one is reported and
// the default kept).
struct TAliasKey {
    const char* Key;
    std::string TAliasInfo::*Member;
    const char* Default;
    bool (*Accepts)(const std::string& Value);
};

const std::vector<TAliasKey>& AliasKeys();

// "STANDARD" or "SQL", ignoring case.
bool IsKnownDriver(const std::string& Driver);

class TEngineConfig {
public:
    // The configuration in SettingsFolder(); empty until Load.
    static std::string DefaultFileName();

    // Reads the file; a missing file is an empty configuration. Problems of the text (an
    // unknown driver, a section without a path) are listed in Problems() and the alias is kept
    // with the default, or left out without a path.
    void Load(const std::string& FileName);
    // The same from the text of such a file.
    void Parse(const std::string& Text);
    // The INI text of the aliases, in order, each key of the table written.
    std::string Text() const;
    // Writes Text() to the file by the atomic rewrite.
    void Save(const std::string& FileName) const;

    const std::vector<TAliasInfo>& Aliases() const { return FAliases; }
    const std::vector<std::string>& Problems() const { return FProblems; }
    // The alias of that name, ignoring case; nil when there is none.
    const TAliasInfo* FindAlias(const std::string& Name) const;
    // Adds or replaces the alias of Info's name; raises EDatabaseError for an empty name or an
    // unknown driver.
    void AddAlias(const TAliasInfo& Info);
    bool DeleteAlias(const std::string& Name);

private:
    std::vector<TAliasInfo> FAliases;
    std::vector<std::string> FProblems;
};
