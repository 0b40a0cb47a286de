// platform/db/table.h: TTable, a dataset over one table of a database, read in the order of its
// primary key. TableName may carry an extension (".db", ".dbf"): the engine's table is what
// comes before its first ".", and TableType is kept as it was set.
#pragma once

#include "platform/db/dbdataset.h"

#include <memory>
#include <string>

enum TTableType { ttDefault, ttParadox, ttDBase, ttFoxPro, ttASCII };

class TTable : public TDBDataSet {
public:
    explicit TTable(TComponent* AOwner);
    ~TTable() override;

    const std::string& TableName() const { return FTableName; }
    void SetTableName(const std::string& Value);
    TTableType TableType() const { return FTableType; }
    void SetTableType(TTableType Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool Exclusive() const { return FExclusive; }
    void SetExclusive(bool Value);
    // Whether the table is in its database (the database is opened to look).
    bool Exists();

protected:
    std::unique_ptr<TEngineCursor> CreateHandle() override;
    bool HandleCanModify() override { return !FReadOnly; }

private:
    std::string FTableName;
    TTableType FTableType = ttDefault;
    bool FReadOnly = false;
    bool FExclusive = false;
};
