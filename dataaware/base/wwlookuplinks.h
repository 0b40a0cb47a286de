// dataaware/base/wwlookuplinks.h: calculated fields filled from lookup tables. A dataset's
// LookupFields line ("Field;Database;Table;ResultField;IndexName[;IndexField...;Flag]") names a
// table and the field it shows; the LookupLinks line at the same index pairs the dataset's
// master fields with the table's fields ("Master;Lookup;..."). The lookup tables are TwwTables
// the dataset owns and keeps open; two lines on one table with the same link share it.
#pragma once

#include "dataaware/base/wwdatasetpart.h"

#include <functional>
#include <string>
#include <vector>

class TDataSet;
class TField;
class TParam;
class TStrings;
class TTable;
class TwwTable;

namespace wwcommon {

// The open lookup tables of one of the library's datasets; nil for any other dataset.
TwwLookupTables* GetOpenLookupTables(TDataSet* DataSet);
// The LookupLinks line for the field's LookupFields line; empty when none.
std::string GetLookupLinkForField(TDataSet* DataSet, const std::string& FieldName);
// The result field (fourth part) of the field's LookupFields line; empty when none.
std::string GetLookupResultFieldName(TDataSet* DataSet, const std::string& FieldName);
// Database, table, link line and result field of the field's definition; without one the
// database is the dataset's DatabaseName.
void GetLookupDefinition(TField* Field, std::string& Database, std::string& TableName,
                         std::string& LinkLine, std::string& ResultField);
// Six or more parts, the last exactly "N": the table is named without its extension.
bool IsBareTableNameFlag(const std::vector<std::string>& Parts);
// Whether the table is the one the LookupFields parts name.
bool TableMatchesLookupDef(TTable* Table, const std::vector<std::string>& Parts);

// Positions the lookup table on the record the link's master values name; true when found.
bool FindLookupRecordByLinks(TwwTable* Table, TDataSet* DataSet,
                             const std::vector<std::string>& LinkParts);
// Positions the dataset's open lookup table for a calculated field; the key value and the
// field the value comes from.
bool FindLookupRecordForField(TField* Field, std::string& KeyValue, TField*& ResultField);
// Computes every lookup field of the current record.
void FillLinkedLookupFields(TDataSet* DataSet, TStrings* LookupFields, TStrings* LookupLinks,
                            TwwLookupTables& Tables);
// Positions a lookup control's own table on the record the dataset's definition of the field
// names; MasterField the link's first master field.
bool SyncLookupTableToLink(TDataSet* DataSet, TwwTable* LookupTable, const std::string& FieldName,
                           std::string& MasterField);
// Deletes the lines of fields the dataset lacks: a LookupFields line with its LookupLinks line,
// and ControlType lines. Nil lists are skipped.
void RemoveMissingFieldEntries(TDataSet* DataSet, TStrings* LookupFields, TStrings* LookupLinks,
                               TStrings* ControlType);

// A master field's value in the record being filtered.
using TwwLinkValueSource = std::function<TParam*(const std::string& FieldName)>;
// The field a calculated or standard lookup field's value comes from, positioned on its record;
// nil when not found.
TField* FindLookupResultField(TDataSet* DataSet, TField* Field, const TwwLinkValueSource& Source);
// The field's value and type into the parameter; no field gives an empty string.
void SetParamFromField(TField* Field, TParam* Param);

} // namespace wwcommon
