// platform/db/database.cpp: resolving a database to its file and driver, connecting, and its
// transactions.
#include "platform/db/database.h"

#include "platform/db/dbdataset.h"
#include "platform/db/dberrors.h"
#include "platform/db/engineconfig.h"
#include "platform/db/session.h"
#include "platform/rtl/format.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/strings.h"

#include <algorithm>

namespace {

void PublishDatabase()
{
    // A function-local static runs its initializer once, so the published properties and the class
    // registration happen with the first TDatabase only.
    static const bool Done = [] {
        using D = TDatabase;
        TPublished<D>()
            .Property("AliasName", &D::AliasName, &D::SetAliasName)
            .Property("Connected", &D::Connected, &D::SetConnected)
            .Property("DatabaseName", &D::DatabaseName, &D::SetDatabaseName)
            .Property("DriverName", &D::DriverName, &D::SetDriverName)
            .Default("STANDARD")
            .Property("KeepConnection", &D::KeepConnection, &D::SetKeepConnection)
            .Property("LoginPrompt", &D::LoginPrompt, &D::SetLoginPrompt)
            .Property("SessionName", &D::SessionName, &D::SetSessionName)
            .Field("AfterConnect", &D::AfterConnect)
            .Field("AfterDisconnect", &D::AfterDisconnect)
            .Field("BeforeConnect", &D::BeforeConnect)
            .Field("BeforeDisconnect", &D::BeforeDisconnect);
        RegisterClass<D>();
        return true;
    }();
    (void)Done;
}

} // namespace

TDatabase::TDatabase(TComponent* AOwner) : TComponent(AOwner)
{
    PublishDatabase();
}

TDatabase::~TDatabase()
{
    // Closing the connection before leaving the session keeps the file from staying open under a
    // database the session no longer lists.
    Destroying();
    // Closing the connection drops a transaction still open.
    FFile.Close();
    if (FRegisteredIn != nullptr)
        FRegisteredIn->RemoveDatabase(this);
}

void TDatabase::CheckInactive() const
{
    if (Connected())
        DatabaseError(DBConsts::SDatabaseOpen);
}

void TDatabase::CheckActive() const
{
    if (!Connected())
        DatabaseError(DBConsts::SDatabaseClosed);
}

void TDatabase::SetDatabaseName(const std::string& Value)
{
    if (Value == FDatabaseName)
        return;
    CheckInactive();
    TSession* Owner = Session();
    // Finding itself is allowed, so renaming to the same name in another case does not raise.
    if (TDatabase* Other = Owner->FindDatabase(Value); Other != nullptr && Other != this)
        DatabaseErrorFmt(DBConsts::SDuplicateDatabaseName, Value);
    FDatabaseName = Value;
    if (FRegisteredIn != nullptr)
        FRegisteredIn->RemoveDatabase(this);
    FRegisteredIn = nullptr;
    // An empty name leaves the database out of every session's list.
    if (!Value.empty()) {
        Owner->AddDatabase(this);
        FRegisteredIn = Owner;
    }
}

void TDatabase::SetAliasName(const std::string& Value)
{
    CheckInactive();
    FAliasName = Value;
}

std::string TDatabase::DriverName() const
{
    if (const TAliasInfo* Alias = FindAlias())
        return Alias->Driver;
    return FDriverName;
}

void TDatabase::SetDriverName(const std::string& Value)
{
    CheckInactive();
    FDriverName = UpperCase(Value);
}

void TDatabase::SetSessionName(const std::string& Value)
{
    CheckInactive();
    // Clearing the name takes the database out of the old session's list; setting it again enters
    // it in the new one, checking duplicates there.
    std::string Name = FDatabaseName;
    SetDatabaseName("");
    FSessionName = Value;
    SetDatabaseName(Name);
}

TSession* TDatabase::Session() const
{
    TSession* Found = FindSession(FSessionName);
    if (Found == nullptr)
        DatabaseErrorFmt(DBConsts::SInvalidSessionName, FSessionName);
    return Found;
}

const TAliasInfo* TDatabase::FindAlias() const
{
    // A database name that is no alias answers nil and is used as a path, but an explicit alias
    // that is missing raises.
    const std::string& Name = FAliasName.empty() ? FDatabaseName : FAliasName;
    if (Name.empty())
        return nullptr;
    const TAliasInfo* Alias = Session()->Config().FindAlias(Name);
    if (Alias == nullptr && !FAliasName.empty())
        throw EDBEngineError(DBIERR_UNKNOWNALIAS, Format(DBConsts::SAliasNotFound, FAliasName));
    return Alias;
}

std::string TDatabase::FileName() const
{
    if (const TAliasInfo* Alias = FindAlias())
        return Alias->Path;
    // The file comes from the alias's path first, then the PATH parameter, then the database name
    // itself.
    std::string Path = FParams.Values("PATH");
    return Path.empty() ? FDatabaseName : Path;
}

bool TDatabase::IsSQLBased() const
{
    return SameText(DriverName(), "SQL");
}

void TDatabase::SetConnected(bool Value)
{
    // Setting the current state again runs no events.
    if (Value == Connected())
        return;
    if (Value) {
        if (FDatabaseName.empty() && FAliasName.empty())
            DatabaseError(DBConsts::SDatabaseNameMissing);
        if (BeforeConnect)
            BeforeConnect(this);
        // The driver is read after BeforeConnect, so a handler that sets the alias or driver still
        // takes effect.
        std::string Driver = DriverName();
        if (!IsKnownDriver(Driver))
            throw EDBEngineError(DBIERR_UNKNOWNDRIVER, Format(DBConsts::SUnknownDriver, Driver));
        FFile.Open(FileName());
        if (AfterConnect)
            AfterConnect(this);
        return;
    }
    // The last dataset closing gives the database back to the session, which would close it
    // again (or free a temporary one) under this call.
    if (FDisconnecting)
        return;
    if (BeforeDisconnect)
        BeforeDisconnect(this);
    FDisconnecting = true;
    // FTemporary is cleared while the datasets close, so the session does not free the database
    // from under this call; it is restored afterwards, even when a close raises.
    const bool WasTemporary = FTemporary;
    FTemporary = false;
    try {
        CloseDataSets();
    } catch (...) {
        FDisconnecting = false;
        FTemporary = WasTemporary;
        throw;
    }
    FDisconnecting = false;
    FTemporary = WasTemporary;
    // A transaction still open is rolled back before the close, so disconnecting never commits
    // pending changes.
    if (FFile.InTransaction())
        FFile.Rollback();
    FFile.Close();
    if (AfterDisconnect)
        AfterDisconnect(this);
}

void TDatabase::CloseDataSets()
{
    // Each from the last opened; one closed meanwhile by another (a detail with its master) is
    // passed over.
    const std::vector<TDBDataSet*> Open = FDataSets;
    // The list is copied, since closing a dataset removes it from FDataSets while the loop runs.
    for (auto It = Open.rbegin(); It != Open.rend(); ++It)
        if (std::find(FDataSets.begin(), FDataSets.end(), *It) != FDataSets.end())
            (*It)->Close();
}

void TDatabase::AddDataSet(TDBDataSet* DataSet)
{
    // A dataset added twice is listed once, so one RemoveDataSet takes it out.
    if (std::find(FDataSets.begin(), FDataSets.end(), DataSet) == FDataSets.end())
        FDataSets.push_back(DataSet);
}

void TDatabase::RemoveDataSet(TDBDataSet* DataSet)
{
    std::erase(FDataSets, DataSet);
}

void TDatabase::StartTransaction()
{
    // Transactions need an open file; the calls raise SDatabaseClosed instead of reaching a closed
    // one.
    CheckActive();
    FFile.StartTransaction();
}

void TDatabase::Commit()
{
    CheckActive();
    FFile.Commit();
}

void TDatabase::Rollback()
{
    CheckActive();
    FFile.Rollback();
}
