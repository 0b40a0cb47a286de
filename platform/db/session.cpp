// platform/db/session.cpp: sessions, their aliases and passwords, and the default session.
#include "platform/db/session.h"

#include "platform/db/database.h"
#include "platform/db/dberrors.h"
#include "platform/db/engineconfig.h"
#include "platform/rtl/format.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"

#include <algorithm>

namespace {

// The fallback prompt that GetPassword uses, shared by every session. It is a function-local
// static, so it exists before any session is made, and it stays empty until SetPasswordDialog
// installs one.
TSession::TPasswordDialog& InstalledPasswordDialog()
{
    static TSession::TPasswordDialog Dialog;
    return Dialog;
}

// Every TSession from its constructor to its destructor. FindSession and the duplicate-name check
// in SetSessionName search only this list.
std::vector<TSession*>& LiveSessions()
{
    static std::vector<TSession*> Sessions;
    return Sessions;
}

void PublishSession()
{
    // The lambda runs once, on the first session's construction, and publishes the properties and
    // registers the class. Later constructions only read Done.
    static const bool Done = [] {
        using S = TSession;
        TPublished<S>()
            .Property("KeepConnections", &S::KeepConnections, &S::SetKeepConnections)
            .Property("PrivateDir", &S::PrivateDir, &S::SetPrivateDir)
            .Property("SessionName", &S::SessionName, &S::SetSessionName)
            .Field("OnPassword", &S::OnPassword, "TPasswordEvent");
        RegisterClass<S>();
        return true;
    }();
    (void)Done;
}

} // namespace

TSession::TSession(TComponent* AOwner) : TComponent(AOwner)
{
    PublishSession();
    // The session joins the live list before any name is set. Its empty name never clashes, since
    // SetSessionName skips empty values in its check.
    LiveSessions().push_back(this);
}

TSession::~TSession()
{
    Destroying();
    // Temporary databases go with their session; the others only lose it.
    for (TDatabase* Database : std::vector<TDatabase*>(FDatabases)) {
        Database->Close();
        // Only temporary databases without an owner are deleted here. An owned one is closed and
        // left to its owner, as in CloseDatabase.
        if (Database->Temporary() && Database->Owner() == nullptr)
            delete Database;
    }
    std::erase(LiveSessions(), this);
}

void TSession::SetSessionName(const std::string& Value)
{
    // Setting the current name again returns before the check. Example: with sessions "Orders" and
    // "Stock", renaming Stock to "orders" raises SDuplicateSessionName, because SameText ignores
    // case.
    if (Value == FSessionName)
        return;
    for (TSession* Other : LiveSessions())
        if (Other != this && !Value.empty() && SameText(Other->FSessionName, Value))
            DatabaseErrorFmt(DBConsts::SDuplicateSessionName, Value);
    FSessionName = Value;
}

TEngineConfig& TSession::Config()
{
    // The configuration is loaded lazily on the first alias call. SetConfigFileName drops it, so
    // the next call reloads from the new file.
    if (!FConfig) {
        FConfig = std::make_unique<TEngineConfig>();
        FConfig->Load(ConfigFileName());
    }
    return *FConfig;
}

std::string TSession::ConfigFileName() const
{
    return FConfigFileName.empty() ? TEngineConfig::DefaultFileName() : FConfigFileName;
}

void TSession::SetConfigFileName(const std::string& Value)
{
    FConfigFileName = Value;
    // Any alias changes not yet written by SaveConfigFile are discarded here.
    FConfig.reset();
}

void TSession::GetAliasNames(TStrings* List)
{
    List->Clear();
    for (const TAliasInfo& Info : Config().Aliases())
        List->Add(Info.Name);
}

void TSession::GetAliasParams(const std::string& AliasName, TStrings* List)
{
    const TAliasInfo* Info = Config().FindAlias(AliasName);
    if (Info == nullptr)
        throw EDBEngineError(DBIERR_UNKNOWNALIAS, Format(DBConsts::SAliasNotFound, AliasName));
    List->Clear();
    // List receives exactly one line, the alias path, so "DATA" with path "data" gives
    // "PATH=data".
    List->Add("PATH=" + Info->Path);
}

std::string TSession::GetAliasDriverName(const std::string& AliasName)
{
    const TAliasInfo* Info = Config().FindAlias(AliasName);
    if (Info == nullptr)
        throw EDBEngineError(DBIERR_UNKNOWNALIAS, Format(DBConsts::SAliasNotFound, AliasName));
    return Info->Driver;
}

bool TSession::IsAlias(const std::string& Name)
{
    return Config().FindAlias(Name) != nullptr;
}

void TSession::AddStandardAlias(const std::string& Name, const std::string& Path,
                                const std::string& DefaultDriver)
{
    // An empty DefaultDriver stores the alias with driver "STANDARD".
    Config().AddAlias({Name, Path, DefaultDriver.empty() ? "STANDARD" : DefaultDriver});
}

void TSession::AddAlias(const std::string& Name, const std::string& Driver, TStrings* List)
{
    // A null List gives the alias an empty path. A List holding "PATH=data" gives the path "data".
    Config().AddAlias({Name, List != nullptr ? List->Values("PATH") : "", Driver});
}

void TSession::DeleteAlias(const std::string& Name)
{
    // DeleteAlias returning false means no such alias, and that is reported as an unknown-alias
    // error.
    if (!Config().DeleteAlias(Name))
        throw EDBEngineError(DBIERR_UNKNOWNALIAS, Format(DBConsts::SAliasNotFound, Name));
}

void TSession::SaveConfigFile()
{
    // This loads the file first if nothing is loaded yet, so saving without changes writes the
    // file's own aliases back.
    Config().Save(ConfigFileName());
}

bool TSession::GetPassword()
{
    bool Continue = false;
    // OnPassword takes precedence, and the installed dialog is asked only when no handler is
    // assigned. With neither one, the result is false.
    if (OnPassword)
        OnPassword(this, Continue);
    else if (InstalledPasswordDialog())
        Continue = InstalledPasswordDialog()(this);
    return Continue;
}

void TSession::AddPassword(const std::string& Password)
{
    // Duplicate passwords are ignored and insertion order is kept. RemovePassword removes every
    // equal entry.
    if (std::find(FPasswords.begin(), FPasswords.end(), Password) == FPasswords.end())
        FPasswords.push_back(Password);
}

void TSession::RemovePassword(const std::string& Password)
{
    std::erase(FPasswords, Password);
}

void TSession::RemoveAllPasswords()
{
    FPasswords.clear();
}

TSession::TPasswordDialog TSession::SetPasswordDialog(TPasswordDialog Dialog)
{
    // The old dialog is moved out before the new one goes in, so the caller can restore it later.
    // Passing an empty function turns off the fallback.
    TPasswordDialog Previous = std::move(InstalledPasswordDialog());
    InstalledPasswordDialog() = std::move(Dialog);
    return Previous;
}

TDatabase* TSession::FindDatabase(const std::string& DatabaseName) const
{
    // The first match in registration order wins, and names are compared ignoring case.
    for (TDatabase* Database : FDatabases)
        if (SameText(Database->DatabaseName(), DatabaseName))
            return Database;
    return nullptr;
}

TDatabase* TSession::OpenDatabase(const std::string& DatabaseName)
{
    TDatabase* Database = FindDatabase(DatabaseName);
    // When none is found, a new database is made with no owner and marked temporary, and the
    // caller owns it. If Open throws, the unique_ptr frees it. Hand it back through CloseDatabase.
    if (Database == nullptr) {
        auto Made = std::make_unique<TDatabase>(nullptr);
        Made->SetDatabaseName(DatabaseName);
        Made->SetSessionName(FSessionName);
        Made->SetTemporary(true);
        Made->Open();
        return Made.release();
    }
    Database->Open();
    return Database;
}

void TSession::CloseDatabase(TDatabase* Database)
{
    if (Database == nullptr)
        return;
    // A temporary database without an owner is freed rather than closed, so the pointer is invalid
    // after this call.
    if (Database->Temporary() && Database->Owner() == nullptr) {
        delete Database;
        return;
    }
    // A registered database with KeepConnection stays open after CloseDatabase.
    if (!Database->KeepConnection())
        Database->Close();
}

void TSession::AddDatabase(TDatabase* Database)
{
    // Registering the same database twice leaves one entry.
    if (std::find(FDatabases.begin(), FDatabases.end(), Database) == FDatabases.end())
        FDatabases.push_back(Database);
}

void TSession::RemoveDatabase(TDatabase* Database)
{
    std::erase(FDatabases, Database);
}

TSession* TDefaultSession::Get()
{
    // Made once on the first call, named "Default", and never freed. It is also placed in the live
    // list like any other session.
    static TSession* const Default = [] {
        auto* Made = new TSession(nullptr);
        Made->SetSessionName("Default");
        return Made;
    }();
    return Default;
}

TSession* FindSession(const std::string& SessionName)
{
    // An empty name or "Default" in any case returns the default session, creating it on first
    // use.
    if (SessionName.empty() || SameText(SessionName, "Default"))
        return TDefaultSession::Get();
    for (TSession* Candidate : LiveSessions())
        if (SameText(Candidate->SessionName(), SessionName))
            return Candidate;
    return nullptr;
}
