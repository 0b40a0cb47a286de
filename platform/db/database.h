// platform/db/database.h: TDatabase, one database file of a session. DatabaseName names it for
// the datasets; the file is the alias's path (AliasName, or a DatabaseName that is an alias of
// the configuration) or the DatabaseName itself, else the "PATH=" line of Params. The driver is
// the alias's, or DriverName: STANDARD, or SQL, for which IsSQLBased is true so that the layers
// above take their server paths on the same engine.
#pragma once

#include "platform/db/dbfile.h"
#include "platform/rtl/component.h"
#include "platform/rtl/stringlist.h"

#include <memory>
#include <string>
#include <vector>

class TDBDataSet;
class TSession;

class TDatabase : public TComponent {
public:
    explicit TDatabase(TComponent* AOwner);
    ~TDatabase() override;

    const std::string& DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const std::string& Value);
    const std::string& AliasName() const { return FAliasName; }
    void SetAliasName(const std::string& Value);
    // The alias's driver when there is an alias, else the one set (STANDARD by default).
    std::string DriverName() const;
    void SetDriverName(const std::string& Value);
    TStrings* Params() { return &FParams; }
    const std::string& SessionName() const { return FSessionName; }
    void SetSessionName(const std::string& Value);
    // The session of SessionName: the default one for an empty name.
    TSession* Session() const;

    bool Connected() const { return FFile.Active(); }
    // Disconnecting closes the open datasets first, the last opened first.
    void SetConnected(bool Value);
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }
    bool KeepConnection() const { return FKeepConnection; }
    void SetKeepConnection(bool Value) { FKeepConnection = Value; }
    bool LoginPrompt() const { return FLoginPrompt; }
    void SetLoginPrompt(bool Value) { FLoginPrompt = Value; }
    bool Temporary() const { return FTemporary; }
    void SetTemporary(bool Value) { FTemporary = Value; }

    // The open datasets on this database, in the order they opened.
    int DataSetCount() const { return static_cast<int>(FDataSets.size()); }
    TDBDataSet* DataSets(int Index) const { return FDataSets.at(static_cast<std::size_t>(Index)); }
    void CloseDataSets();

    bool IsSQLBased() const;
    // The file the database stands for (resolved as above); raises for an unknown alias.
    std::string FileName() const;
    // The engine connection (DBHandle); nil while closed.
    TDBFile* Handle() { return FFile.Active() ? &FFile : nullptr; }

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return FFile.InTransaction(); }

    TNotifyEvent AfterConnect, AfterDisconnect, BeforeConnect, BeforeDisconnect;

private:
    friend class TDBDataSet;
    void AddDataSet(TDBDataSet* DataSet);
    void RemoveDataSet(TDBDataSet* DataSet);
    void CheckInactive() const;
    void CheckActive() const;
    // The alias the database stands for; nil when it names a file.
    const struct TAliasInfo* FindAlias() const;

    std::string FDatabaseName;
    std::string FAliasName;
    std::string FDriverName = "STANDARD";
    std::string FSessionName;
    TStringList FParams;
    bool FKeepConnection = true;
    bool FLoginPrompt = true;
    bool FTemporary = false;
    TSession* FRegisteredIn = nullptr;
    std::vector<TDBDataSet*> FDataSets;
    bool FDisconnecting = false;
    TDBFile FFile;
};
