// platform/db/table.cpp: a dataset over one table of a database.
#include "platform/db/table.h"

#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/rtl/properties.h"

namespace {

void PublishTable()
{
    static const bool Done = [] {
        using T = TTable;
        RegisterEnumeration<TTableType>(
            {"ttDefault", "ttParadox", "ttDBase", "ttFoxPro", "ttASCII"});
        TPublished<T>()
            .Property("Exclusive", &T::Exclusive, &T::SetExclusive)
            .Default(false)
            .Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly)
            .Default(false)
            .Property("TableName", &T::TableName, &T::SetTableName)
            .Property("TableType", &T::TableType, &T::SetTableType)
            .Default(ttDefault);
        RegisterClass<T>();
        return true;
    }();
    (void)Done;
}

} // namespace

TTable::TTable(TComponent* AOwner) : TDBDataSet(AOwner)
{
    PublishTable();
}

TTable::~TTable()
{
    Destroying();
    try {
        Close();
    } catch (...) {
        // As in TBDEDataSet's destructor.
    }
}

void TTable::SetTableName(const std::string& Value)
{
    if (Value == FTableName)
        return;
    CheckInactive();
    FTableName = Value;
    NotifyEvent(dePropertyChange, 0);
}

void TTable::SetTableType(TTableType Value)
{
    CheckInactive();
    FTableType = Value;
}

void TTable::SetReadOnly(bool Value)
{
    CheckInactive();
    FReadOnly = Value;
}

void TTable::SetExclusive(bool Value)
{
    CheckInactive();
    FExclusive = Value;
}

std::unique_ptr<TEngineCursor> TTable::CreateHandle()
{
    if (FTableName.empty())
        DatabaseError(DBConsts::SNoTableName, this);
    return std::make_unique<TEngineCursor>(*DBHandle(), EngineTableName(FTableName),
                                           static_cast<std::size_t>(CacheSize()));
}

bool TTable::Exists()
{
    if (Active())
        return true;
    TDatabase* Database = DBSession()->OpenDatabase(DatabaseName());
    bool Result = Database->Handle()->TableExists(EngineTableName(FTableName));
    DBSession()->CloseDatabase(Database);
    return Result;
}
