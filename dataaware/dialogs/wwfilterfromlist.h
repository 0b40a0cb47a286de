// dataaware/dialogs/wwfilterfromlist.h: the field list of a query's tables, pure: the tables
// read from the FROM part of its SQL, and each table's fields added under keys unique in the
// list ("ID", "ID_1").
#pragma once

#include "dataaware/dialogs/wwfilterinfo.h"

#include <string>
#include <vector>

struct TwwSQLTable {
    std::string Name;  // as the SQL writes it, without quotes
    std::string Alias; // the name when the SQL gives none
};

// The tables after the first FROM: a quoted name loses its quotes; an alias may follow (after
// AS or not); the list goes on while a "," follows.
std::vector<TwwSQLTable> ReadSQLFromTables(const std::vector<std::string>& SQL);

// A field as a table gives it.
struct TwwTableField {
    std::string Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;
    std::string DisplayLabel; // empty: the name
};

// Name, or Name with "_1" appended as often as needed, unique in List (ignoring case).
std::string UniqueFieldKey(const TwwDBFieldInfoList& List, const std::string& Name);
// Every field of a table, under the table's alias.
void AddTableFields(TwwDBFieldInfoList& List, const std::string& Alias,
                    const std::vector<TwwTableField>& Fields);
// One "FieldInfo" line of a client dataset: SQL name; field name; alias; display label; type
// name; size. False for a line without six parts or with an unknown type.
bool ReadFieldInfoLine(const std::string& Line, TwwDBFieldInfo& Field);
