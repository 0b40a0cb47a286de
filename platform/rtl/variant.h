// platform/rtl/variant.h: Variant, the value of any basic type that fields, parameters, key
// buffers and lookups pass around: unassigned, null, integers, floating point, currency,
// UTF-8 strings, Booleans, dates and arrays of variants, with the runtime's conversions and
// comparison rules.
#pragma once

#include "platform/rtl/exceptions.h"
#include "platform/rtl/types.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// A conversion the types do not allow: "Could not convert variant of type (Null) into type
// (Integer)".
TW_DECLARE_EXCEPTION(EVariantTypeCastError, EVariantError);
// A value too large for the type asked for.
TW_DECLARE_EXCEPTION(EVariantOverflowError, EVariantError);
// An array operation on a value that is no array, or an index out of its bounds.
TW_DECLARE_EXCEPTION(EVariantBadIndexError, EVariantError);

using TVarType = Word;

// The type codes, as VarType reports them.
constexpr TVarType varEmpty = 0x0000;
constexpr TVarType varNull = 0x0001;
constexpr TVarType varSmallint = 0x0002;
constexpr TVarType varInteger = 0x0003;
constexpr TVarType varSingle = 0x0004;
constexpr TVarType varDouble = 0x0005;
constexpr TVarType varCurrency = 0x0006;
constexpr TVarType varDate = 0x0007;
constexpr TVarType varBoolean = 0x000B;
constexpr TVarType varVariant = 0x000C;
constexpr TVarType varByte = 0x0011;
constexpr TVarType varWord = 0x0012;
constexpr TVarType varLongWord = 0x0013;
constexpr TVarType varInt64 = 0x0014;
constexpr TVarType varString = 0x0100;
constexpr TVarType varTypeMask = 0x0FFF;
constexpr TVarType varArray = 0x2000;

// A fixed-point amount with four decimals, kept as an integer of ten-thousandths so that sums
// of money stay exact.
class Currency {
public:
    constexpr Currency() = default;
    // Rounded to the nearest ten-thousandth, halves away from zero.
    static Currency FromDouble(double Value);
    static constexpr Currency FromScaled(Int64 TenThousandths)
    {
        Currency Result;
        Result.FValue = TenThousandths;
        return Result;
    }
    constexpr Int64 Scaled() const { return FValue; }
    // The double nearest the amount. Past 2^53 ten-thousandths the integer itself is no double:
    // it is divided whole, not rounded first (6.401065501818e13 stays a whole number).
    double ToDouble() const
    {
        constexpr Int64 Exact = Int64(1) << 53;
        if (FValue >= -Exact && FValue <= Exact)
            return static_cast<double>(FValue) / 10000.0;
        return static_cast<double>(static_cast<long double>(FValue) / 10000.0L);
    }

    friend constexpr bool operator==(Currency A, Currency B) { return A.FValue == B.FValue; }
    friend constexpr auto operator<=>(Currency A, Currency B) { return A.FValue <=> B.FValue; }

private:
    Int64 FValue = 0;
};

enum TVariantRelationship { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };

class Variant {
public:
    Variant() = default; // unassigned
    Variant(bool Value);
    Variant(short Value);
    Variant(int Value);
    Variant(long Value);
    Variant(long long Value);
    Variant(Byte Value);
    Variant(Word Value);
    Variant(unsigned Value);
    Variant(float Value);
    Variant(double Value);
    Variant(Currency Value);
    Variant(const char* Value);
    Variant(std::string Value);

    static Variant Null();
    static Variant FromDateTime(TDateTime Value);
    // A one-dimensional array of variants indexed from 0.
    static Variant ArrayOf(std::vector<Variant> Items);

    TVarType VarType() const { return FType; }
    bool IsEmpty() const { return FType == varEmpty; }
    bool IsNull() const { return FType == varNull; }
    bool IsArray() const { return (FType & varArray) != 0; }

    // The conversions a field's As... accessors and a parameter use. Unassigned gives 0, "" or
    // False; Null, arrays and text that does not read as the type raise EVariantTypeCastError;
    // a value that does not fit raises EVariantOverflowError. Booleans are -1 (True) and 0 as
    // numbers and "True"/"False" as text; dates read and print by FormatSettings.
    int AsInteger() const;
    Int64 AsInt64() const;
    double AsDouble() const;
    Currency AsCurrency() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;
    std::string AsString() const;

    // Array access; EVariantBadIndexError when this is no array or Index is out of bounds.
    int ArrayHighBound() const;
    const Variant& operator[](int Index) const;
    void SetItem(int Index, Variant Value);

private:
    [[noreturn]] void CastError(TVarType To) const;
    Int64 IntegerIn(Int64 Low, Int64 High, TVarType To) const;

    TVarType FType = varEmpty;
    union {
        Int64 FInt = 0;
        double FFloat;
    };
    std::string FString;
    std::vector<Variant> FItems;
};

// The same value: both unassigned, both null, or equal after conversion (VarCompareValue).
bool operator==(const Variant& A, const Variant& B);
// Null (then unassigned) sorts before every other value.
bool operator<(const Variant& A, const Variant& B);

Variant Null();
Variant Unassigned();
TVarType VarType(const Variant& V);
bool VarIsNull(const Variant& V);
bool VarIsEmpty(const Variant& V);
bool VarIsArray(const Variant& V);
// Unassigned, null, or a string of blanks.
bool VarIsClear(const Variant& V);
Variant VarArrayOf(std::initializer_list<Variant> Items);
Variant VarArrayOf(std::vector<Variant> Items);
int VarArrayLowBound(const Variant& V, int Dim);
int VarArrayHighBound(const Variant& V, int Dim);
// The value as text; "" for null and unassigned.
std::string VarToStr(const Variant& V);
std::string VarToStrDef(const Variant& V, const std::string& Default);
TDateTime VarToDateTime(const Variant& V);
Variant VarFromDateTime(TDateTime Value);
// The value converted to another simple type; EVariantTypeCastError when it cannot be.
Variant VarAsType(const Variant& V, TVarType AType);
// The name of a type code: "Empty", "Null", "Integer", "String", "Array Variant", ...
std::string VarTypeAsText(TVarType AType);
// Numbers (Booleans among them) compare by value, strings byte by byte, a string against a
// number as a number when it reads as one; null or unassigned against anything but itself is
// vrNotEqual; arrays compare element by element.
TVariantRelationship VarCompareValue(const Variant& A, const Variant& B);
