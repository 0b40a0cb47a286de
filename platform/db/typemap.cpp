// platform/db/typemap.cpp: the declared-type table and its two directions.
#include "platform/db/typemap.h"

#include "platform/db/dberrors.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

const TDeclaredType* DeclaredTypeNamed(const std::string& Name)
{
    for (const TDeclaredType& Entry : DeclaredTypes())
        if (SameText(Entry.Name, Name))
            return &Entry;
    return nullptr;
}

const TDeclaredType* DeclaredTypeFor(TFieldType FieldType)
{
    for (const TDeclaredType& Entry : DeclaredTypes())
        if (Entry.FieldType == FieldType)
            return &Entry;
    return nullptr;
}

// The comma-separated whole numbers between the parentheses; false for anything else.
bool ReadSizes(const std::string& Text, std::vector<int>& Sizes)
{
    std::string Part;
    for (std::size_t I = 0; I <= Text.size(); ++I) {
        if (I == Text.size() || Text[I] == ',') {
            int Value = 0;
            std::string Digits = Trim(Part);
            if (Digits.empty() || Digits.size() > 6)
                return false;
            for (char C : Digits) {
                if (C < '0' || C > '9')
                    return false;
                Value = Value * 10 + (C - '0');
            }
            Sizes.push_back(Value);
            Part.clear();
        } else {
            Part += Text[I];
        }
    }
    return true;
}

// The sizes in a declared type's parentheses; none when it has none or they do not read.
std::vector<int> DeclaredSizes(const std::string& Declared)
{
    std::string Text = Trim(Declared);
    std::size_t Open = Text.find('(');
    std::vector<int> Sizes;
    if (Open == std::string::npos || Text.back() != ')' ||
        !ReadSizes(Text.substr(Open + 1, Text.size() - Open - 2), Sizes))
        Sizes.clear();
    return Sizes;
}

bool SizesFit(const TDeclaredType& Entry, const TColumnType& Type)
{
    switch (Entry.SizeRule) {
    case srNone:
        return true;
    case srLength:
        return Type.Size >= 1 && Type.Size <= MaxDeclaredLength;
    case srPrecisionScale:
        // A BCD field keeps four decimals at most: a column declaring more is read as a float.
        return Type.Precision >= 1 && Type.Precision <= MaxBCDPrecision && Type.Size >= 0 &&
               Type.Size <= std::min(Type.Precision, MaxBCDScale);
    }
    return false;
}

} // namespace

const std::vector<TDeclaredType>& DeclaredTypes()
{
    // The first entry of a field type is the one a new column is written with. SQLite keeps every
    // integer in 64 bits whatever the column declares: only a word naming a smaller integer
    // gives a smaller field, and INTEGER, none of these words, reads as a large integer.
    static const std::vector<TDeclaredType> Table = {
        {"VARCHAR", ftString, srLength, scText},   {"SMALLINT", ftSmallint, srNone, scInteger},
        {"WORD", ftWord, srNone, scInteger},       {"LONGINT", ftInteger, srNone, scInteger},
        {"AUTOINC", ftAutoInc, srNone, scInteger}, {"BIGINT", ftLargeint, srNone, scInteger},
        {"BOOLEAN", ftBoolean, srNone, scInteger}, {"FLOAT", ftFloat, srNone, scReal},
        {"MONEY", ftCurrency, srNone, scReal},     {"NUMERIC", ftBCD, srPrecisionScale, scReal},
        {"DATE", ftDate, srNone, scText},          {"TIME", ftTime, srNone, scText},
        {"TIMESTAMP", ftDateTime, srNone, scText}, {"MEMO", ftMemo, srNone, scText},
        {"BLOB", ftBlob, srNone, scBlob},          {"GRAPHIC", ftGraphic, srNone, scBlob},
        {"BYTES", ftBytes, srLength, scBlob},
    };
    return Table;
}

bool ReadDeclaredType(const std::string& Declared, TColumnType& Type)
{
    std::string Text = Trim(Declared);
    std::size_t Open = Text.find('(');
    std::string Name = Trim(Text.substr(0, Open));
    const TDeclaredType* Entry = DeclaredTypeNamed(Name);
    if (Entry == nullptr)
        return false;
    std::vector<int> Sizes;
    if (Open != std::string::npos) {
        if (Text.back() != ')' || !ReadSizes(Text.substr(Open + 1, Text.size() - Open - 2), Sizes))
            return false;
    }
    TColumnType Result;
    Result.FieldType = Entry->FieldType;
    std::size_t Wanted = Entry->SizeRule == srNone ? 0 : (Entry->SizeRule == srLength ? 1 : 2);
    // NUMERIC(p) has no decimals.
    if (Entry->SizeRule == srPrecisionScale && Sizes.size() == 1)
        Sizes.push_back(0);
    if (Sizes.size() != Wanted)
        return false;
    if (Entry->SizeRule == srLength)
        Result.Size = Sizes[0];
    if (Entry->SizeRule == srPrecisionScale) {
        Result.Precision = Sizes[0];
        Result.Size = Sizes[1];
    }
    if (!SizesFit(*Entry, Result))
        return false;
    Type = Result;
    return true;
}

std::string DeclaredTypeText(const TColumnType& Type)
{
    // A string of any length, as another program's TEXT column gives one, is written so.
    if (Type.FieldType == ftString && Type.Size == 0)
        return "TEXT";
    const TDeclaredType* Entry = DeclaredTypeFor(Type.FieldType);
    if (Entry == nullptr)
        throw EDatabaseError("Field type " + FieldTypeName(Type.FieldType) + " has no column type");
    if (!SizesFit(*Entry, Type))
        throw EDatabaseError("Invalid field size for " + FieldTypeName(Type.FieldType) + ": " +
                             IntToStr(Type.Size));
    switch (Entry->SizeRule) {
    case srLength:
        return std::string(Entry->Name) + "(" + IntToStr(Type.Size) + ")";
    case srPrecisionScale:
        return std::string(Entry->Name) + "(" + IntToStr(Type.Precision) + "," +
               IntToStr(Type.Size) + ")";
    case srNone:
        break;
    }
    return Entry->Name;
}

TStorageClass StorageOf(TFieldType Type)
{
    const TDeclaredType* Entry = DeclaredTypeFor(Type);
    return Entry == nullptr ? scText : Entry->Storage;
}

TColumnAffinity AffinityOfDeclared(const std::string& Declared)
{
    const std::string Upper = UpperCase(Declared);
    const auto Has = [&Upper](const char* Part) { return Upper.find(Part) != std::string::npos; };
    if (Has("INT"))
        return caInteger;
    if (Has("CHAR") || Has("CLOB") || Has("TEXT"))
        return caText;
    if (Trim(Upper).empty() || Has("BLOB"))
        return caBlob;
    if (Has("REAL") || Has("FLOA") || Has("DOUB"))
        return caReal;
    return caNumeric;
}

TColumnType ColumnTypeByAffinity(const std::string& Declared)
{
    const std::vector<int> Sizes = DeclaredSizes(Declared);
    switch (AffinityOfDeclared(Declared)) {
    case caText:
        if (Sizes.size() == 1 && Sizes[0] >= 1 && Sizes[0] <= MaxDeclaredLength)
            return TColumnType{ftString, Sizes[0], 0};
        // TEXT is how most files keep their short texts: a string of any length. A character
        // large object is a memo.
        if (UpperCase(Declared).find("CLOB") != std::string::npos)
            return TColumnType{ftMemo, 0, 0};
        return TColumnType{ftString, 0, 0};
    case caInteger:
        return TColumnType{ftLargeint, 0, 0};
    case caReal:
        return TColumnType{ftFloat, 0, 0};
    case caNumeric:
        if (Sizes.size() == 2 && SizesFit(TDeclaredType{"", ftBCD, srPrecisionScale, scReal},
                                          TColumnType{ftBCD, Sizes[1], Sizes[0]}))
            return TColumnType{ftBCD, Sizes[1], Sizes[0]};
        return TColumnType{ftFloat, 0, 0};
    case caBlob:
        break;
    }
    // A column that declares nothing keeps what is typed into it as text.
    if (Trim(Declared).empty())
        return TColumnType{ftString, 0, 0};
    return TColumnType{ftBlob, 0, 0};
}

TFieldType DateTypeNamed(const std::string& Declared)
{
    const std::string Upper = UpperCase(Declared);
    const bool Date = Upper.find("DATE") != std::string::npos;
    const bool Time = Upper.find("TIME") != std::string::npos;
    if ((Date && Time) || Upper.find("TIMESTAMP") != std::string::npos)
        return ftDateTime;
    return Date ? ftDate : Time ? ftTime : ftUnknown;
}

bool FieldTypeHolds(TFieldType Type, const Variant& Value)
{
    if (Value.IsNull() || Value.IsEmpty())
        return true;
    const TVarType Kind = Value.VarType();
    const bool Integer = Kind == varSmallint || Kind == varInteger || Kind == varByte ||
                         Kind == varWord || Kind == varLongWord || Kind == varInt64;
    const bool Real = Kind == varSingle || Kind == varDouble || Kind == varCurrency;
    const auto IntegerIn = [&](Int64 Low, Int64 High) {
        return Integer && Value.AsInt64() >= Low && Value.AsInt64() <= High;
    };
    // A double keeps every integer up to 2^53 exactly.
    constexpr Int64 Exact = Int64(1) << 53;
    switch (Type) {
    case ftSmallint:
        return IntegerIn(std::numeric_limits<short>::min(), std::numeric_limits<short>::max());
    case ftWord:
        return IntegerIn(0, std::numeric_limits<Word>::max());
    case ftInteger:
    case ftAutoInc:
        return IntegerIn(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    case ftLargeint:
        return Integer;
    case ftBoolean:
        return Kind == varBoolean;
    case ftFloat:
    case ftCurrency:
        return Real || IntegerIn(-Exact, Exact);
    case ftBCD:
        // A BCD field works in money's range.
        return (Real || IntegerIn(-Exact, Exact)) &&
               std::abs(Value.AsDouble()) <= 922337203685477.0;
    case ftDate:
    case ftTime:
    case ftDateTime:
        return Kind == varDate;
    default:
        return true;
    }
}
