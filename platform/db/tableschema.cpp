// platform/db/tableschema.cpp: new tables from definitions, and the table-wide file operations.
#include "platform/db/tableschema.h"

#include "platform/db/catalogue.h"
#include "platform/db/dberrors.h"

TTableDesc NewTableDesc(const std::string& TableName, const std::vector<TFieldDesc>& Fields,
                        const TIndexDefs& Indexes)
{
    TTableDesc Table;
    Table.Name = EngineTableName(TableName);
    // A TableName that is empty or starts with "." reduces to "" and is rejected here, before the
    // fields are checked.
    if (Table.Name.empty())
        DatabaseError(DBConsts::SNoTableName);
    if (Fields.empty())
        DatabaseError("Field definitions required to create table " + Table.Name);
    Table.Fields = Fields;
    // Each index definition becomes a TIndexDesc, kept in definition order. Every field of an
    // index without ixExpression must match a table field by name, ignoring case, or
    // DatabaseErrorFmt ends the build and no description is returned.
    for (int I = 0; I < Indexes.Count(); ++I) {
        TIndexDesc Index = Indexes[I]->ToIndexDesc();
        for (const TIndexField& Field : Index.Fields)
            if (!Index.Options.Contains(ixExpression) && Table.FieldIndex(Field.Name) < 0)
                DatabaseErrorFmt(DBConsts::SFieldNotFound, Field.Name);
        Table.Indexes.push_back(Index);
    }
    return Table;
}

void CreateTableIn(TDBFile& File, const std::string& TableName,
                   const std::vector<TFieldDesc>& Fields, const TIndexDefs& Indexes)
{
    File.CreateTable(NewTableDesc(TableName, Fields, Indexes));
}

void DeleteTableIn(TDBFile& File, const std::string& TableName)
{
    // The table and its validity checks go together or not at all; inside the caller's
    // transaction they go with it.
    const std::string Name = EngineTableName(TableName);
    // A transaction is begun here only when none is open, and Own then decides both the commit and
    // the rollback. A caller's transaction is never committed or rolled back from here.
    const bool Own = !File.InTransaction();
    if (Own)
        File.StartTransaction();
    try {
        File.DeleteTable(Name);
        RemoveValidityChecks(File, Name);
        if (Own)
            File.Commit();
    } catch (...) {
        // Any exception from either step undoes both steps when the transaction is this function's
        // own, and then propagates unchanged.
        if (Own)
            File.Rollback();
        throw;
    }
}

void EmptyTableIn(TDBFile& File, const std::string& TableName)
{
    // EmptyTableIn and TableExistsIn also reduce the name first, so "orders.dbf" and "orders"
    // address the same table.
    File.EmptyTable(EngineTableName(TableName));
}

bool TableExistsIn(const TDBFile& File, const std::string& TableName)
{
    return File.TableExists(EngineTableName(TableName));
}
