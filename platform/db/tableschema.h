// platform/db/tableschema.h: a table's file side as a table component drives it: the description
// of a new table from its field and index definitions, and creating, emptying and deleting it in
// a database file. A TableName with an extension (".db", ".dbf") names the table before its
// first ".".
#pragma once

#include "platform/db/dbfile.h"
#include "platform/db/indexdefs.h"
#include "platform/db/tabledesc.h"

#include <string>
#include <vector>

// The description CreateTable writes. Raises EDatabaseError for no fields, or for an index that
// names a field the fields lack ("Field '%s' not found").
TTableDesc NewTableDesc(const std::string& TableName, const std::vector<TFieldDesc>& Fields,
                        const TIndexDefs& Indexes);

void CreateTableIn(TDBFile& File, const std::string& TableName,
                   const std::vector<TFieldDesc>& Fields, const TIndexDefs& Indexes);
// EDBEngineError DBIERR_NOSUCHTABLE when there is no such table.
void DeleteTableIn(TDBFile& File, const std::string& TableName);
void EmptyTableIn(TDBFile& File, const std::string& TableName);
bool TableExistsIn(const TDBFile& File, const std::string& TableName);
