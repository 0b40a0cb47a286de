/*
 * Finds where a query-by-example answer table goes. GetAliasPath reads the session's configuration
 * file and takes the alias's 'path' entry. PrepareQBEAnswerTable turns ':alias:table' into that
 * directory joined with the table and hands the name to the statement. Failures are shown in
 * message boxes and return false.
 */
#include "dataaware/base/wwqbeanswer.h"

#include "dataaware/base/wwengineerror.h"
#include "platform/db/dberrors.h"
#include "platform/db/engineconfig.h"
#include "platform/db/engineops.h"
#include "platform/db/session.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/ui/dialogservice.h"

#include <cctype>

namespace wwcommon {

namespace {

bool IsSeparator(char C)
{
    return C == '\\' || C == '/';
}

// A path and a name joined by exactly one separator: the path's own, a backslash when it has
// none.
std::string JoinAliasPath(const std::string& Path, const std::string& Name)
{
    // For example, 'C:\data' and 'cust' give 'C:\data\cust', and 'db/data' gives 'db/data/cust'.
    // An empty path, or a separator already at the join, adds none.
    if (Path.empty() || IsSeparator(Path.back()) || (!Name.empty() && IsSeparator(Name.front())))
        return Path + Name;
    const bool Slashes =
        Path.find('/') != std::string::npos && Path.find('\\') == std::string::npos;
    return Path + (Slashes ? "/" : "\\") + Name;
}

char LowerDrive(char C)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
}

} // namespace

void GetAliasPath(const std::string& Alias, std::string& Path)
{
    Path.clear();
    TEngineConfig Config;
    Config.Load(Session->ConfigFileName());
    std::vector<TConfigEntry> Entries;
    // A failed lookup leaves Path empty. Entry names match ignoring case, and the first 'path'
    // entry wins.
    if (dbOpenCfgInfoList(&Config, "\\Databases\\" + Alias + "\\db info", Entries) != DBIERR_NONE)
        return;
    for (const TConfigEntry& Entry : Entries)
        if (SameText(Entry.Name, "path")) {
            Path = Entry.Value;
            return;
        }
}

bool PrepareQBEAnswerTable(TDataSet*, TEngineStatement* Statement, const std::string& AnswerName)
{
    if (AnswerName.empty())
        return false;
    std::string Name = AnswerName;
    if (Name.front() == ':') {
        const std::string Rest = Name.substr(1);
        // ':work:orders' gives alias 'work' and table 'orders'. Without a second colon no alias is
        // looked up, so the invalid-alias box is shown.
        const std::size_t Colon = Rest.find(':');
        std::string Path;
        if (Colon != std::string::npos)
            GetAliasPath(Rest.substr(0, Colon), Path);
        if (Path.empty()) {
            MessageDlg("Invalid Alias in QBE", mtError, {mbOK}, 0);
            return false;
        }
        Name = JoinAliasPath(Path, Rest.substr(Colon + 1));
    }
    try {
        const std::string PrivateDir = Session->PrivateDir();
        // A drive-letter name on a drive other than the private directory's, or with no private
        // directory set, accepts DBIERR_ANSWERSKIPPED. Any other failing code raises into the
        // catch below.
        if (Name.size() > 1 && Name[1] == ':' &&
            (PrivateDir.empty() || LowerDrive(PrivateDir[0]) != LowerDrive(Name[0]))) {
            // Another drive than the private folder's: the answer is made on its own.
            const DBIResult Code = dbSetStmtAnswerName(Statement, Name);
            if (Code != DBIERR_ANSWERSKIPPED)
                CheckEngineResult(Code);
            return true;
        }
        const DBIResult Code = dbSetStmtAnswerName(Statement, Name);
        if (Code != DBIERR_NONE) {
            MessageDlg(EngineErrorText(Code) + " (" + Name + ")", mtError, {mbOK}, 0);
            return false;
        }
        int AuxiliaryTables = 0;
        return dbGetStmtProp(Statement, stmtAUXTBLS, AuxiliaryTables) == DBIERR_NONE;
    } catch (const Exception&) {
        MessageDlg("Unable to create answer table " + Name, mtWarning, {mbOK}, 0);
        return false;
    }
}

} // namespace wwcommon
