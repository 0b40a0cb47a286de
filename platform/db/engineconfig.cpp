// platform/db/engineconfig.cpp: reading and writing the aliases through the key table.
#include "platform/db/engineconfig.h"

#include "platform/db/dberrors.h"
#include "platform/rtl/atomicfile.h"
#include "platform/rtl/files.h"
#include "platform/rtl/format.h"
#include "platform/rtl/inifile.h"
#include "platform/rtl/registrystore.h"
#include "platform/rtl/strings.h"

#include <fstream>
#include <iterator>

namespace {

// A path the file can hold again: not empty, on one line, and without blanks or control
// characters at its ends, which a reading trims away.
bool AnyPath(const std::string& Value)
{
    // Used as PATH's test in Parse and by AddAlias, so every stored path comes back unchanged
    // after Save and Load; a value with a leading blank or a line break in it is refused.
    return !Value.empty() && Value.find_first_of("\r\n") == std::string::npos &&
           Trim(Value) == Value;
}

// A section name a header line can hold.
bool IsWritableName(const std::string& Name)
{
    // Brackets or a line break would end or split the [name] header; Parse drops such sections and
    // AddAlias refuses such names.
    return !Name.empty() && Trim(Name) == Name && Name.find_first_of("[]\r\n") == std::string::npos;
}

} // namespace

bool IsKnownDriver(const std::string& Driver)
{
    // Parse and AddAlias upper-case an accepted spelling, so a stored driver reads exactly
    // STANDARD or SQL.
    return SameText(Driver, "STANDARD") || SameText(Driver, "SQL");
}

const std::vector<TAliasKey>& AliasKeys()
{
    // Parse checks the keys in this order, and Text writes them in it. An empty default makes a
    // key required: a missing PATH is reported, while a missing DRIVER quietly becomes STANDARD.
    static const std::vector<TAliasKey> Keys = {
        {"PATH", &TAliasInfo::Path, "", AnyPath},
        {"DRIVER", &TAliasInfo::Driver, "STANDARD", IsKnownDriver},
    };
    return Keys;
}

std::string TEngineConfig::DefaultFileName()
{
    return SettingsFolder() + "dbengine.ini";
}

void TEngineConfig::Load(const std::string& FileName)
{
    // A file that cannot be opened yields no characters, so Parse gets empty text and the
    // configuration ends up empty.
    std::ifstream In(FileName, std::ios::binary);
    Parse(std::string(std::istreambuf_iterator<char>(In), {}));
}

void TEngineConfig::Parse(const std::string& Text)
{
    FAliases.clear();
    FProblems.clear();
    TIniDocument Document;
    Document.Parse(Text);
    for (const std::string& Section : Document.SectionNames()) {
        TAliasInfo Info;
        Info.Name = Section;
        for (const TAliasKey& Key : AliasKeys()) {
            std::string Value;
            bool Found = Document.Find(Section, Key.Key, Value);
            // Example: DRIVER=odbc is found but refused, so Driver becomes STANDARD and "Alias X:
            // DRIVER=odbc is not valid" is listed; a section lacking PATH gets "Alias X: no PATH".
            if (Found && Key.Accepts(Value)) {
                Info.*Key.Member = Value;
                continue;
            }
            Info.*Key.Member = Key.Default;
            // A key left out takes its default; only a required one (no default) is missed.
            if (Found)
                FProblems.push_back(
                    Format("Alias %s: %s=%s is not valid", Section, Key.Key, Value));
            else if (std::string(Key.Default).empty())
                FProblems.push_back(Format("Alias %s: no %s", Section, Key.Key));
        }
        Info.Driver = UpperCase(Info.Driver);
        if (!IsWritableName(Section)) {
            FProblems.push_back("Alias name cannot be kept: " + Section);
            continue;
        }
        // A section without an accepted path is left out, its problem already listed. A name
        // matching an earlier alias, ignoring case, is skipped, so the first section wins.
        if (Info.Path.empty() || FindAlias(Section) != nullptr)
            continue;
        FAliases.push_back(Info);
    }
}

std::string TEngineConfig::Text() const
{
    TIniDocument Document;
    // Defaults are written too, so a section that left DRIVER out gains DRIVER=STANDARD on Save.
    for (const TAliasInfo& Info : FAliases)
        for (const TAliasKey& Key : AliasKeys())
            Document.SetValue(Info.Name, Key.Key, Info.*Key.Member);
    return Document.Text();
}

void TEngineConfig::Save(const std::string& FileName) const
{
    ForceDirectories(ExtractFileDir(FileName));
    AtomicWriteFile(FileName, Text());
}

const TAliasInfo* TEngineConfig::FindAlias(const std::string& Name) const
{
    for (const TAliasInfo& Info : FAliases)
        if (SameText(Info.Name, Name))
            return &Info;
    return nullptr;
}

void TEngineConfig::AddAlias(const TAliasInfo& Info)
{
    if (!IsWritableName(Info.Name))
        DatabaseErrorFmt(DBConsts::SAliasNotFound, Info.Name);
    if (!AnyPath(Info.Path))
        DatabaseErrorFmt("Invalid path of alias %s", Info.Name);
    if (!IsKnownDriver(Info.Driver))
        DatabaseErrorFmt(DBConsts::SUnknownDriver, Info.Driver);
    TAliasInfo Stored = Info;
    Stored.Driver = UpperCase(Info.Driver);
    // An alias of the same name, ignoring case, is overwritten in place: it keeps its position and
    // takes Info's spelling of the name. Otherwise the new alias goes last.
    for (TAliasInfo& Existing : FAliases)
        if (SameText(Existing.Name, Info.Name)) {
            Existing = Stored;
            return;
        }
    FAliases.push_back(Stored);
}

bool TEngineConfig::DeleteAlias(const std::string& Name)
{
    // Parse and AddAlias keep names unique ignoring case, so at most one alias matches.
    for (auto It = FAliases.begin(); It != FAliases.end(); ++It)
        if (SameText(It->Name, Name)) {
            FAliases.erase(It);
            return true;
        }
    return false;
}
