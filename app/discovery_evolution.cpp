// app/discovery_evolution.cpp: the first POP3 account among Evolution's mail sources.
#include "app/discovery.h"
#include "app/discovery_files.h"
#include "app/discovery_readers.h"
#include "app/general.h"

#include "platform/stdctrls/edit.h"

#include <algorithm>
#include <dirent.h>

namespace Discovery {

namespace {

const TKeySection* FindSection(const std::vector<TKeySection>& Sections, const char* Name)
{
    // The first section with exactly that name wins; later ones of the same name are ignored.
    for (const TKeySection& Section : Sections)
        if (Section.Name == Name)
            return &Section;
    return nullptr;
}

// The *.source files of Folder, in name order.
std::vector<std::string> SourceFiles(const std::string& Folder)
{
    std::vector<std::string> Names;
    DIR* Dir = ::opendir(Folder.c_str());
    // A missing or unreadable folder gives no names, so CheckNetscape finds nothing.
    if (Dir == nullptr)
        return Names;
    static const std::string Suffix = ".source";
    while (const dirent* Entry = ::readdir(Dir)) {
        const std::string Name = Entry->d_name;
        // The size test needs a name before the suffix, so a file called just ".source" is
        // skipped; "." and ".." never match.
        if (Name.size() > Suffix.size() &&
            Name.compare(Name.size() - Suffix.size(), Suffix.size(), Suffix) == 0)
            Names.push_back(Name);
    }
    ::closedir(Dir);
    // readdir gives no set order; sorting makes the same source win on every run.
    std::sort(Names.begin(), Names.end());
    return Names;
}

} // namespace

bool EvolutionAccount(const std::string& Source, TAccount& Account)
{
    const std::vector<TKeySection> Sections = ParseKeyFile(Source, true);
    const TKeySection* Mail = FindSection(Sections, "Mail Account");
    if (Mail == nullptr || Mail->Value("BackendName") != "pop")
        return false;
    // Account is reset only once the source is known to be POP, so a non-POP file leaves it
    // untouched; a POP source without an Authentication section still returns true, with empty
    // fields.
    Account = {};
    if (const TKeySection* Login = FindSection(Sections, "Authentication")) {
        Account.User = Login->Value("User");
        Account.Server = ServerWithPort(Login->Value("Host"), Login->Value("Port"));
    }
    return true;
}

} // namespace Discovery

void CheckNetscape(TfrmGeneral* Form)
{
    using namespace Discovery;
    const std::string Config = ConfigHome();
    if (Config.empty())
        return;
    const std::string Folder = Config + "/evolution/sources/";
    // The first POP source ends the search even when it holds no user or server; only non-POP or
    // unreadable files let the loop go on.
    for (const std::string& Name : SourceFiles(Folder)) {
        TAccount Account;
        if (!EvolutionAccount(ReadSettingsFile(Folder + Name), Account))
            continue;
        if (!Account.User.empty())
            Form->edName[1]->SetText(Account.User);
        if (!Account.Server.empty())
            Form->edServe[1]->SetText(Account.Server);
        return;
    }
}
