// platform/db/fieldtypes.h: TFieldType, the data types of fields in the class library's order,
// with their value names registered as an enumeration so that properties read them by name.
#pragma once

#include <string>

enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftADT,
    ftArray,
    ftReference,
    ftDataSet,
    ftOraBlob,
    ftOraClob,
    ftVariant,
    ftInterface,
    ftIDispatch,
    ftGuid,
};

// Registers the enumeration "TFieldType" once; every function below calls it.
void RegisterFieldTypes();
// "ftString"; the ordinal's decimal text for a value outside the enumeration.
std::string FieldTypeName(TFieldType Type);
// The type of a value name, ignoring case; false when there is none.
bool FieldTypeByName(const std::string& Name, TFieldType& Type);
// Blob kinds: read through blob streams, never held in a record buffer.
bool IsBlobType(TFieldType Type);
