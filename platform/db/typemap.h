// platform/db/typemap.h: the declared column types of the engine's tables and the field types
// they stand for, as one table that both directions walk: reading a column's declared type
// ("VARCHAR(20)") gives its field type and size, and a field definition gives the declared type
// a new table's column is written with. The names are plain words the SQLite shell stores as it
// reads them; what each keeps in the file is its storage class (dates as ISO 8601 text).
#pragma once

#include "platform/db/fieldtypes.h"

#include <string>
#include <vector>

// What the parenthesised part of a declared type holds.
enum TSizeRule {
    srNone,           // nothing: "INTEGER"
    srLength,         // a length from 1 up: "VARCHAR(20)", "BYTES(16)"
    srPrecisionScale, // digits and decimals: "NUMERIC(10,2)"
};

// How the value is kept in the file.
enum TStorageClass { scInteger, scReal, scText, scBlob };

struct TDeclaredType {
    const char* Name;
    TFieldType FieldType;
    TSizeRule SizeRule;
    TStorageClass Storage;
};

const std::vector<TDeclaredType>& DeclaredTypes();

// A column's type as the fields see it: Size is the length of a string or byte field and the
// scale of a BCD one; Precision the BCD digits.
struct TColumnType {
    TFieldType FieldType = ftUnknown;
    int Size = 0;
    int Precision = 0;
    friend bool operator==(const TColumnType&, const TColumnType&) = default;
};

// The largest length a VARCHAR or BYTES column may declare, and the most BCD digits.
constexpr int MaxDeclaredLength = 8192;
constexpr int MaxBCDPrecision = 32;

// Reads a declared type, ignoring case and blanks around the parts; false for a name the table
// lacks, a size its rule does not allow, or anything after it.
bool ReadDeclaredType(const std::string& Declared, TColumnType& Type);
// The declared type of a field type with its size: "VARCHAR(20)", "NUMERIC(10,2)". Raises
// EDatabaseError for a type no declared name stands for, or a size out of its rule's range.
std::string DeclaredTypeText(const TColumnType& Type);
// The storage class of a field type (scText for one without a declared name).
TStorageClass StorageOf(TFieldType Type);
