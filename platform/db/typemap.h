// platform/db/typemap.h: the declared column types of the engine's tables and the field types
// they stand for, as one table that both directions walk: reading a column's declared type
// ("VARCHAR(20)") gives its field type and size, and a field definition gives the declared type
// a new table's column is written with. The names are plain words the SQLite shell stores as it
// reads them; what each keeps in the file is its storage class (dates as ISO 8601 text).
#pragma once

#include "platform/db/fieldtypes.h"
#include "platform/rtl/variant.h"

#include <string>
#include <vector>

// What the parenthesised part of a declared type holds.
enum TSizeRule {
    srNone,           // nothing: "LONGINT"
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

// The largest length a VARCHAR or BYTES column may declare, the most BCD digits, and the most
// decimals a BCD field keeps.
constexpr int MaxDeclaredLength = 8192;
constexpr int MaxBCDPrecision = 32;
constexpr int MaxBCDScale = 4;

// Reads a declared type, ignoring case and blanks around the parts; false for a name the table
// lacks, a size its rule does not allow, or anything after it.
bool ReadDeclaredType(const std::string& Declared, TColumnType& Type);
// The declared type of a field type with its size: "VARCHAR(20)", "NUMERIC(10,2)", "TEXT" for a
// string of any length (size 0). Raises
// EDatabaseError for a type no declared name stands for, or a size out of its rule's range.
std::string DeclaredTypeText(const TColumnType& Type);
// The storage class of a field type (scText for one without a declared name).
TStorageClass StorageOf(TFieldType Type);

// A column of a file another program made declares what it likes ("TEXT", "INT", "DOUBLE",
// "DATETIME", nothing). SQLite gives such a column an affinity by its own rules, and the field
// type follows it:

// SQLite's affinity of a declared type: INT anywhere in it, else CHAR, CLOB or TEXT, else BLOB or
// nothing, else REAL, FLOA or DOUB, else numeric.
enum TColumnAffinity { caBlob, caText, caNumeric, caInteger, caReal };
TColumnAffinity AffinityOfDeclared(const std::string& Declared);
// The field type of a declared type that is none of the engine's words: text a string, of the
// length the type gives or of any length (size 0), a CLOB a memo; integer a large integer; real
// a float; numeric a float, or a BCD where the type gives precision and scale a BCD field keeps;
// blob a blob; none a string of any length.
TColumnType ColumnTypeByAffinity(const std::string& Declared);
// The date type a declared type names: ftDateTime for both DATE and TIME in it (or TIMESTAMP),
// ftDate or ftTime for one of them, ftUnknown for neither. Such a column is read as that type;
// a value that is no ISO 8601 text of it is shown as it is stored.
TFieldType DateTypeNamed(const std::string& Declared);

// Whether a field of Type can hold Value as it is: an integer in the type's range, a number a
// float keeps exactly, a date for a date. Null holds in every type, and anything in a string or
// blob. A value read from a column that held no such thing (text in an integer column) comes
// as it is stored, and fails this.
bool FieldTypeHolds(TFieldType Type, const Variant& Value);
