// dataaware/base/wwcommon_props.h: published properties of datasets, wrappers and controls read
// and written by name, so that the library serves classes it does not link. A class without the
// property gives the stated default (reads) or false (writes); nothing here raises for a missing
// property.
#pragma once

#include "platform/rtl/properties.h"

#include <string>

class TDataSet;
class TDataSource;
class TPersistent;
class TStrings;

namespace wwcommon {

// Events: Handler is cleared first.
void ReadOnInvalidValueHandler(const TObject* DataSet, TMethod& Handler);
void ReadOnPerformCustomSearchHandler(const TObject* Component, TMethod& Handler);
// Handler is left as it was when the control has no such event.
void ReadOnCalcCellColorsHandler(const TObject* Control, TMethod& Handler);

// String lists; nil for a nil object or a class without the list.
TStrings* ReadPictureMasksProperty(const TObject* Component);
TStrings* ReadControlTypeProperty(const TObject* Component);
TStrings* ReadLookupFieldsProperty(const TObject* DataSet);
TStrings* ReadLookupLinksProperty(const TObject* DataSet);

int ReadCursorLocationProperty(const TObject* DataSet);            // 0 when absent
bool ReadControlInfoInDataSetProperty(const TObject* Component);   // true when absent
bool ReadPictureMaskFromDataSetProperty(const TObject* Component); // true when absent
std::string ReadDatabaseNameProperty(const TObject* DataSet);
TObject* ReadConnectionProperty(const TObject* DataSet);
std::string ReadConnectionStringProperty(const TObject* DataSet);
TObject* ReadDataBaseProperty(const TObject* DataSet);
std::string ReadTableNameProperty(const TObject* DataSet);
std::string ReadSessionNameProperty(const TObject* DataSet);
TDataSource* ReadMasterSourceProperty(const TObject* DataSet);
// The dataset a wrapper dataset holds.
TDataSet* ReadDataSetProperty(const TObject* DataSet);
// Only a class-typed "Params".
TPersistent* ReadParamsProperty(const TObject* DataSet);
TDataSource* ReadDataSourceProperty(const TObject* Component);
// Windowed controls only; empty for anything else.
std::string ReadDataFieldProperty(const TObject* Control);
bool ReadWantReturnsProperty(const TObject* Control);
bool ReadEditCalculatedProperty(const TObject* Control);
bool ReadAutoSizeProperty(const TObject* Control);
// A "BorderStyle" other than bsNone.
bool HasBorderStyleSet(const TObject* Control);
// An ordinal, set or object property (the object's address) as an integer; 0 when absent.
Int64 ReadOrdinalProperty(const TObject* Control, const std::string& PropName);

// Writers: true when the class has the property of the required kind and it was written.
bool WriteCursorLocationProperty(TObject* DataSet, int Value);
bool WriteMaxRecordsProperty(TObject* DataSet, int Value);
bool WriteDatabaseProperty(TObject* DataSet, TObject* Value);
bool WriteConnectionProperty(TObject* DataSet, TObject* Value);
bool WriteConnectionStringProperty(TObject* DataSet, const std::string& Value);
bool WriteDatabaseNameProperty(TObject* DataSet, const std::string& Value);
bool WriteSessionNameProperty(TObject* DataSet, const std::string& Value);
// Windowed controls only.
bool WriteDataSourceProperty(TObject* Control, TDataSource* Value);
bool WriteDataFieldProperty(TObject* Control, const std::string& FieldName);
// bsSingle for true, bsNone for false.
bool WriteBorderStyleProperty(TObject* Control, bool Value);
// The dataset's parameters become a copy of Params (which stays the caller's).
bool AssignParamsProperty(TObject* DataSet, const TPersistent* Params);
// A list property receives a copy of Lines through its setter; a string property the lines
// joined by CR LF. A wrapper of the "TSimpleDataSet" kind is written through its DataSet.
bool WriteStringsProperty(TObject* DataSet, const TStrings* Lines, const std::string& PropName);
void WriteOrdinalProperty(TObject* Control, const std::string& PropName, unsigned char Value);

} // namespace wwcommon
