// platform/rtl/streamvalues.h: the value tags of the binary component stream and the
// conversions its values need: the 10-byte extended float and UTF-16 text.
#pragma once

#include <cstdint>
#include <string>

// The signature at the start of a component stream.
inline constexpr char FilerSignature[4] = {'T', 'P', 'F', '0'};

// One tag byte before every value.
enum TValueType : std::uint8_t {
    vaNull,
    vaList,
    vaInt8,
    vaInt16,
    vaInt32,
    vaExtended,
    vaString,
    vaIdent,
    vaFalse,
    vaTrue,
    vaBinary,
    vaSet,
    vaLString,
    vaNil,
    vaCollection,
    vaSingle,
    vaCurrency,
    vaDate,
    vaWString,
    vaInt64,
    vaUTF8String,
    vaDouble
};
inline constexpr int ValueTypeCount = vaDouble + 1;

// The flags byte that may come before a component's class name: its high nibble is all ones.
inline constexpr std::uint8_t FilerFlagsMark = 0xF0;
enum TFilerFlag { ffInherited = 1, ffChildPos = 2, ffInline = 4 };

// The tag of the smallest integer that holds Value (vaInt8, vaInt16, vaInt32 or vaInt64).
TValueType IntegerValueType(std::int64_t Value);

// Doubles as 80-bit x87 extended values (sign and 15-bit exponent, then a 64-bit significand
// with an explicit leading bit), little-endian. Every double, NaN and the infinities among
// them, goes there and back exactly.
void DoubleToExtended(double Value, std::uint8_t Bytes[10]);
// The nearest double (ties to even); false when the value lies beyond double's range.
bool ExtendedToDouble(const std::uint8_t Bytes[10], double& Value);

// UTF-16LE bytes (an even count) as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16LEToUtf8(const std::string& Bytes);

// The tag's name ("vaInt8"), or its number for a byte that is no tag.
std::string ValueTypeName(int ValueType);
