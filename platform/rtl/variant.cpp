// platform/rtl/variant.cpp: Variant's storage, conversions and comparison.
#include "platform/rtl/variant.h"

#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/strings.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

// Booleans count as integers, since they are kept in FInt as -1 or 0.
bool IsIntegerVarType(TVarType T)
{
    switch (T) {
    case varSmallint:
    case varInteger:
    case varBoolean:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        return true;
    default:
        return false;
    }
}

// Currency counts here although its value lives in FInt as ten-thousandths, so callers must test
// varCurrency before this test.
bool IsFloatVarType(TVarType T)
{
    return T == varSingle || T == varDouble || T == varDate || T == varCurrency;
}

bool IsNumericVarType(TVarType T)
{
    return IsIntegerVarType(T) || IsFloatVarType(T);
}

// Three-way order from operator< alone: -1, 0 or 1.
template <class T>
int VariantSign(T A, T B)
{
    return A < B ? -1 : (B < A ? 1 : 0);
}

TVariantRelationship VariantRelationOf(int Order)
{
    return Order < 0 ? vrLessThan : (Order > 0 ? vrGreaterThan : vrEqual);
}

} // namespace

Currency Currency::FromDouble(double Value)
{
    // The bound is the scaled integer's: the largest amount as a double, 922337203685477.625,
    // is past it.
    constexpr double Bound = 9223372036854775808.0; // 2^63 ten-thousandths
    // The product is taken whole in a long double: a double product is itself rounded, to
    // halves past 2^52 ten-thousandths and to even numbers of them past 2^53, and rounding that
    // again gives another amount than the double's.
    const long double Scaled = std::round(static_cast<long double>(Value) * 10000.0L);
    // NaN and infinities fail isfinite; -2^63 itself is allowed and +2^63 is not, matching the
    // range of Int64.
    if (!std::isfinite(Scaled) || Scaled >= Bound || Scaled < -Bound)
        throw EVariantOverflowError("Floating point value out of the currency range");
    return FromScaled(static_cast<Int64>(Scaled));
}

Variant::Variant(bool Value) : FType(varBoolean)
{
    // True is kept as -1, so it compares below False (0) as a number.
    FInt = Value ? -1 : 0;
}
Variant::Variant(short Value) : FType(varSmallint)
{
    FInt = Value;
}
Variant::Variant(int Value) : FType(varInteger)
{
    FInt = Value;
}
// long always takes the 64-bit tag, whatever the width of long.
Variant::Variant(long Value) : FType(varInt64)
{
    FInt = Value;
}
Variant::Variant(long long Value) : FType(varInt64)
{
    FInt = Value;
}
Variant::Variant(Byte Value) : FType(varByte)
{
    FInt = Value;
}
Variant::Variant(Word Value) : FType(varWord)
{
    FInt = Value;
}
Variant::Variant(unsigned Value) : FType(varLongWord)
{
    FInt = Value;
}
Variant::Variant(float Value) : FType(varSingle)
{
    FFloat = Value;
}
Variant::Variant(double Value) : FType(varDouble)
{
    FFloat = Value;
}
Variant::Variant(Currency Value) : FType(varCurrency)
{
    // Only the scaled integer is kept; AsCurrency and AsDouble rebuild the amount from it.
    FInt = Value.Scaled();
}
// A null pointer gives an empty string, not an error.
Variant::Variant(const char* Value) : FType(varString), FString(Value ? Value : "") {}
Variant::Variant(std::string Value) : FType(varString), FString(std::move(Value)) {}

Variant Variant::Null()
{
    Variant Result;
    Result.FType = varNull;
    return Result;
}

Variant Variant::FromDateTime(TDateTime Value)
{
    // Built through the double constructor so FFloat holds the value, then retagged as a date.
    Variant Result(Value);
    Result.FType = varDate;
    return Result;
}

Variant Variant::ArrayOf(std::vector<Variant> Items)
{
    Variant Result;
    // The element tag varVariant with the array bit makes VarTypeAsText report "Array Variant".
    Result.FType = varArray | varVariant;
    Result.FItems = std::move(Items);
    return Result;
}

// Declared noreturn, so the As... methods can end on this call without a return.
void Variant::CastError(TVarType To) const
{
    throw EVariantTypeCastError("Could not convert variant of type (" + VarTypeAsText(FType) +
                                ") into type (" + VarTypeAsText(To) + ")");
}

// Gets an Int64 from any type, then checks it against Low..High; To only names the target in
// messages.
Int64 Variant::IntegerIn(Int64 Low, Int64 High, TVarType To) const
{
    Int64 Value = 0;
    if (FType == varEmpty)
        return 0;
    if (IsIntegerVarType(FType)) {
        Value = FInt;
    } else if (FType == varCurrency) {
        // Currency is tested before the float types because its value is in FInt; llround takes
        // halves away from zero, so 25000 (2.5) gives 3.
        Value = static_cast<Int64>(std::llround(static_cast<double>(FInt) / 10000.0));
    } else if (IsFloatVarType(FType)) {
        // Rejected before rounding so the conversion to Int64 cannot go out of range.
        if (!std::isfinite(FFloat) || FFloat < -9.2233720368547758e18 ||
            FFloat >= 9.2233720368547758e18)
            throw EVariantOverflowError("Overflow while converting variant of type (" +
                                        VarTypeAsText(FType) + ") into type (" + VarTypeAsText(To) +
                                        ")");
        Value = ::Round(FFloat);
    } else if (FType == varString) {
        double Float = 0;
        // The trimmed text is tried as an integer first, so " 42 " gives exactly 42; only
        // otherwise is it read as a float whose magnitude is below 9.2e18, and then rounded.
        if (TryStrToInt64(Trim(FString), Value)) {
        } else if (TryStrToFloat(FString, Float) && std::fabs(Float) < 9.2e18) {
            Value = ::Round(Float);
        } else {
            CastError(To);
        }
    } else {
        CastError(To);
    }
    // The range check applies to every source: AsInteger on an Int64 3000000000 raises an
    // overflow.
    if (Value < Low || Value > High)
        throw EVariantOverflowError("Overflow while converting variant of type (" +
                                    VarTypeAsText(FType) + ") into type (" + VarTypeAsText(To) +
                                    ")");
    return Value;
}

int Variant::AsInteger() const
{
    return static_cast<int>(
        IntegerIn(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), varInteger));
}

Int64 Variant::AsInt64() const
{
    return IntegerIn(std::numeric_limits<Int64>::min(), std::numeric_limits<Int64>::max(),
                     varInt64);
}

// Currency is again tested before the float types; Null, arrays and unreadable strings reach the
// cast error.
double Variant::AsDouble() const
{
    if (FType == varEmpty)
        return 0;
    if (IsIntegerVarType(FType))
        return static_cast<double>(FInt);
    if (FType == varCurrency)
        return Currency::FromScaled(FInt).ToDouble();
    if (IsFloatVarType(FType))
        return FFloat;
    if (FType == varString) {
        double Value = 0;
        if (TryStrToFloat(FString, Value))
            return Value;
    }
    CastError(varDouble);
}

Currency Variant::AsCurrency() const
{
    if (FType == varCurrency)
        return Currency::FromScaled(FInt);
    if (IsIntegerVarType(FType)) {
        // 922337203685477 times 10000 is still below 2^63, so the multiplication cannot overflow;
        // 5 becomes 50000.
        if (FInt > 922337203685477 || FInt < -922337203685477)
            throw EVariantOverflowError("Overflow while converting variant of type (" +
                                        VarTypeAsText(FType) + ") into type (Currency)");
        return Currency::FromScaled(FInt * 10000);
    }
    // Empty, floats, dates and strings go through AsDouble; its cast error is raised again naming
    // Currency as the target, while an overflow from FromDouble passes out unchanged.
    try {
        return Currency::FromDouble(AsDouble());
    } catch (const EVariantTypeCastError&) {
        CastError(varCurrency);
    }
}

bool Variant::AsBoolean() const
{
    if (FType == varEmpty)
        return false;
    if (IsIntegerVarType(FType) || FType == varCurrency)
        return FInt != 0;
    if (IsFloatVarType(FType))
        return FFloat != 0;
    if (FType == varString) {
        // Trimmed, and matched without regard to case: " true " is True, and " 0.0 " reads as 0
        // and gives False.
        std::string Text = Trim(FString);
        if (SameText(Text, "True"))
            return true;
        if (SameText(Text, "False"))
            return false;
        double Value = 0;
        if (TryStrToFloat(Text, Value))
            return Value != 0;
    }
    CastError(varBoolean);
}

TDateTime Variant::AsDateTime() const
{
    // Text is read only as a date-time, never as a number; a failure is a cast error.
    if (FType == varString) {
        TDateTime Value = 0;
        if (TryStrToDateTime(FString, Value))
            return Value;
        CastError(varDate);
    }
    // A numeric value is taken as a day count, e.g. Integer 2 gives 2.0; a cast error is raised
    // again naming Date as the target.
    try {
        return AsDouble();
    } catch (const EVariantTypeCastError&) {
        CastError(varDate);
    }
}

std::string Variant::AsString() const
{
    switch (FType) {
    case varEmpty:
        return "";
    case varString:
        return FString;
    case varBoolean:
        return FInt != 0 ? "True" : "False";
    case varDate:
        return DateTimeToStr(FFloat);
    case varCurrency:
        return FloatToStr(Currency::FromScaled(FInt).ToDouble());
    case varSingle:
        // Printed to 7 significant digits, about what a float holds.
        return FloatToStrF(FFloat, ffGeneral, 7, 0);
    case varDouble:
        return FloatToStr(FFloat);
    // Null and arrays are not integer types, so they reach the cast error.
    default:
        if (IsIntegerVarType(FType))
            return IntToStr(static_cast<long long>(FInt));
        CastError(varString);
    }
}

int Variant::ArrayHighBound() const
{
    if (!IsArray())
        throw EVariantBadIndexError("Variant is not an array");
    // An empty array gives -1, so no index passes the bounds checks below.
    return static_cast<int>(FItems.size()) - 1;
}

const Variant& Variant::operator[](int Index) const
{
    // ArrayHighBound also raises when this is no array, so both failures come through here.
    if (Index < 0 || Index > ArrayHighBound())
        throw EVariantBadIndexError("Variant or safe array index out of bounds");
    return FItems[static_cast<std::size_t>(Index)];
}

void Variant::SetItem(int Index, Variant Value)
{
    if (Index < 0 || Index > ArrayHighBound())
        throw EVariantBadIndexError("Variant or safe array index out of bounds");
    FItems[static_cast<std::size_t>(Index)] = std::move(Value);
}

TVariantRelationship VarCompareValue(const Variant& A, const Variant& B)
{
    TVarType TA = A.VarType(), TB = B.VarType();
    // Null against Null is vrEqual; Null against Empty or 0 is vrNotEqual.
    if (TA == varEmpty || TA == varNull || TB == varEmpty || TB == varNull)
        return TA == TB ? vrEqual : vrNotEqual;
    if (A.IsArray() || B.IsArray()) {
        if (!A.IsArray() || !B.IsArray())
            return vrNotEqual;
        int HighA = A.ArrayHighBound(), HighB = B.ArrayHighBound();
        // The first element that differs decides, vrNotEqual included; when all shared elements
        // are equal, the shorter array is less: [1,2] against [1,2,3] gives vrLessThan.
        for (int I = 0; I <= HighA && I <= HighB; ++I) {
            TVariantRelationship Item = VarCompareValue(A[I], B[I]);
            if (Item != vrEqual)
                return Item;
        }
        return VariantRelationOf(VariantSign(HighA, HighB));
    }
    if (TA == varString && TB == varString)
        return VariantRelationOf(CompareStr(A.AsString(), B.AsString()));
    // Integer pairs compare as Int64, with no loss through double; True (-1) sorts before False
    // (0).
    if (IsIntegerVarType(TA) && IsIntegerVarType(TB))
        return VariantRelationOf(VariantSign(A.AsInt64(), B.AsInt64()));
    if (TA == varCurrency && TB == varCurrency)
        return VariantRelationOf(VariantSign(A.AsCurrency().Scaled(), B.AsCurrency().Scaled()));
    // A string against a number compares as a number when it reads as one.
    double DA = 0, DB = 0;
    // A string is numeric when it reads as a float; DA and DB only receive that parse, and the
    // comparison itself goes through AsDouble. "10" against 9 gives vrGreaterThan; "abc" against 9
    // compares "abc" with "9" as text.
    bool NumA = IsNumericVarType(TA) || TryStrToFloat(A.AsString(), DA);
    bool NumB = IsNumericVarType(TB) || TryStrToFloat(B.AsString(), DB);
    if (NumA && NumB)
        return VariantRelationOf(VariantSign(A.AsDouble(), B.AsDouble()));
    return VariantRelationOf(CompareStr(A.AsString(), B.AsString()));
}

bool operator==(const Variant& A, const Variant& B)
{
    return VarCompareValue(A, B) == vrEqual;
}

bool operator<(const Variant& A, const Variant& B)
{
    // Null ranks 0 and unassigned 1, below every other value; two nulls are not less than each
    // other, and vrNotEqual gives false both ways.
    auto Rank = [](const Variant& V) { return V.IsNull() ? 0 : (V.IsEmpty() ? 1 : 2); };
    if (Rank(A) != 2 || Rank(B) != 2)
        return Rank(A) < Rank(B);
    return VarCompareValue(A, B) == vrLessThan;
}

Variant Null()
{
    return Variant::Null();
}
Variant Unassigned()
{
    return Variant();
}
TVarType VarType(const Variant& V)
{
    return V.VarType();
}
bool VarIsNull(const Variant& V)
{
    return V.IsNull();
}
bool VarIsEmpty(const Variant& V)
{
    return V.IsEmpty();
}
bool VarIsArray(const Variant& V)
{
    return V.IsArray();
}

bool VarIsClear(const Variant& V)
{
    // Only a string is tested for blanks; a number is never clear.
    return V.IsEmpty() || V.IsNull() || (V.VarType() == varString && Trim(V.AsString()).empty());
}

Variant VarArrayOf(std::initializer_list<Variant> Items)
{
    return Variant::ArrayOf(std::vector<Variant>(Items));
}

Variant VarArrayOf(std::vector<Variant> Items)
{
    return Variant::ArrayOf(std::move(Items));
}

int VarArrayLowBound(const Variant& V, int Dim)
{
    // Only dimension 1 exists, and it always starts at 0.
    if (!V.IsArray() || Dim != 1)
        throw EVariantBadIndexError("Variant or safe array index out of bounds");
    return 0;
}

int VarArrayHighBound(const Variant& V, int Dim)
{
    if (Dim != 1)
        throw EVariantBadIndexError("Variant or safe array index out of bounds");
    return V.ArrayHighBound();
}

std::string VarToStr(const Variant& V)
{
    return VarToStrDef(V, "");
}

std::string VarToStrDef(const Variant& V, const std::string& Default)
{
    // Arrays still reach AsString and raise.
    return V.IsNull() || V.IsEmpty() ? Default : V.AsString();
}

TDateTime VarToDateTime(const Variant& V)
{
    return V.AsDateTime();
}
Variant VarFromDateTime(TDateTime Value)
{
    return Variant::FromDateTime(Value);
}

Variant VarAsType(const Variant& V, TVarType AType)
{
    // The same type is returned unchanged; Null and Empty convert to each other without error.
    if (V.VarType() == AType)
        return V;
    if ((AType == varNull || AType == varEmpty) && (V.IsNull() || V.IsEmpty()))
        return AType == varNull ? Variant::Null() : Variant();
    switch (AType) {
    case varSmallint:
        // The range checked is int's, and the narrower type is then taken by a plain cast, so 300
        // asked as varByte gives 44.
        return Variant(static_cast<short>(V.AsInteger()));
    case varInteger:
        return Variant(V.AsInteger());
    case varSingle:
        return Variant(static_cast<float>(V.AsDouble()));
    case varDouble:
        return Variant(V.AsDouble());
    case varCurrency:
        return Variant(V.AsCurrency());
    case varDate:
        return Variant::FromDateTime(V.AsDateTime());
    case varBoolean:
        return Variant(V.AsBoolean());
    case varByte:
        return Variant(static_cast<Byte>(V.AsInteger()));
    case varWord:
        return Variant(static_cast<Word>(V.AsInteger()));
    case varLongWord:
        // Read as Int64 and cast to unsigned, so values outside 0..2^32-1 wrap.
        return Variant(static_cast<unsigned>(V.AsInt64()));
    case varInt64:
        return Variant(static_cast<long long>(V.AsInt64()));
    case varString:
        return Variant(V.AsString());
    // varVariant, array types and unknown codes cannot be targets.
    default:
        throw EVariantTypeCastError("Could not convert variant of type (" +
                                    VarTypeAsText(V.VarType()) + ") into type (" +
                                    VarTypeAsText(AType) + ")");
    }
}

std::string VarTypeAsText(TVarType AType)
{
    std::string Name;
    // The array bit is masked off for the name and added back as a prefix: 0x200C gives "Array
    // Variant".
    switch (AType & varTypeMask) {
    case varEmpty:
        Name = "Empty";
        break;
    case varNull:
        Name = "Null";
        break;
    case varSmallint:
        Name = "Smallint";
        break;
    case varInteger:
        Name = "Integer";
        break;
    case varSingle:
        Name = "Single";
        break;
    case varDouble:
        Name = "Double";
        break;
    case varCurrency:
        Name = "Currency";
        break;
    case varDate:
        Name = "Date";
        break;
    case varBoolean:
        Name = "Boolean";
        break;
    case varVariant:
        Name = "Variant";
        break;
    case varByte:
        Name = "Byte";
        break;
    case varWord:
        Name = "Word";
        break;
    case varLongWord:
        Name = "LongWord";
        break;
    case varInt64:
        Name = "Int64";
        break;
    case varString:
        Name = "String";
        break;
    default:
        Name = "Unknown";
        break;
    }
    return (AType & varArray) != 0 ? "Array " + Name : Name;
}
