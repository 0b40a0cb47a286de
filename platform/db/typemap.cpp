// platform/db/typemap.cpp: the declared-type table and its two directions.
#include "platform/db/typemap.h"

#include "platform/db/dberrors.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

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

bool SizesFit(const TDeclaredType& Entry, const TColumnType& Type)
{
    switch (Entry.SizeRule) {
    case srNone:
        return true;
    case srLength:
        return Type.Size >= 1 && Type.Size <= MaxDeclaredLength;
    case srPrecisionScale:
        return Type.Precision >= 1 && Type.Precision <= MaxBCDPrecision && Type.Size >= 0 &&
               Type.Size <= Type.Precision;
    }
    return false;
}

} // namespace

const std::vector<TDeclaredType>& DeclaredTypes()
{
    // The first entry of a field type is the one a new column is written with.
    static const std::vector<TDeclaredType> Table = {
        {"VARCHAR", ftString, srLength, scText},   {"SMALLINT", ftSmallint, srNone, scInteger},
        {"WORD", ftWord, srNone, scInteger},       {"INTEGER", ftInteger, srNone, scInteger},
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
