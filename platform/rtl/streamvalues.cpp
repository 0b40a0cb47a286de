/*
 * Supplies the value helpers for the component stream. They choose the smallest integer tag for a
 * value, convert between doubles and the 10-byte x87 extended layout in both directions with
 * round-to-nearest-even, decode UTF-16LE into UTF-8, and name tags for error messages. The float
 * conversions work on raw bit patterns through bit_cast. The anonymous helpers pack the extended
 * bytes and do the rounding shift.
 */
#include "platform/rtl/streamvalues.h"

#include "platform/rtl/strings.h"

#include <bit>
#include <cstring>

namespace {

constexpr int ExtendedBias = 16383;
constexpr int DoubleBias = 1023;
constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;

// Bytes 0 to 7 hold the significand, least significant byte first; bytes 8 and 9 hold the 15-bit
// exponent with the sign in the top bit of byte 9.
void StoreExtended(std::uint8_t Bytes[10], bool Negative, unsigned Exponent,
                   std::uint64_t Significand)
{
    for (int I = 0; I < 8; ++I)
        Bytes[I] = static_cast<std::uint8_t>(Significand >> (8 * I));
    unsigned Top = (Negative ? 0x8000u : 0u) | (Exponent & 0x7FFF);
    Bytes[8] = static_cast<std::uint8_t>(Top & 0xFF);
    Bytes[9] = static_cast<std::uint8_t>(Top >> 8);
}

double FromBits(std::uint64_t Bits)
{
    return std::bit_cast<double>(Bits);
}

// Keep >> Shift rounded to nearest, ties to even; Shift from 1 to 64.
std::uint64_t RoundShift(std::uint64_t Value, int Shift)
{
    // A shift of 64 is handled separately because shifting a 64-bit value by 64 is undefined. For
    // Value 11 and Shift 2, Keep is 2 and Rest is 3, which is more than Half (2), so the result is
    // 3. For Value 10, Rest equals Half and Keep is even, so the result stays 2.
    std::uint64_t Keep = Shift >= 64 ? 0 : Value >> Shift;
    std::uint64_t Rest = Shift >= 64 ? Value : Value & ((std::uint64_t{1} << Shift) - 1);
    std::uint64_t Half = std::uint64_t{1} << (Shift - 1);
    if (Rest > Half || (Rest == Half && (Keep & 1) != 0))
        ++Keep;
    return Keep;
}

} // namespace

TValueType IntegerValueType(std::int64_t Value)
{
    // Tries the narrowest range first, so 200 gives vaInt16 and -128 gives vaInt8.
    if (Value >= INT8_MIN && Value <= INT8_MAX)
        return vaInt8;
    if (Value >= INT16_MIN && Value <= INT16_MAX)
        return vaInt16;
    if (Value >= INT32_MIN && Value <= INT32_MAX)
        return vaInt32;
    return vaInt64;
}

void DoubleToExtended(double Value, std::uint8_t Bytes[10])
{
    const auto Bits = std::bit_cast<std::uint64_t>(Value);
    const bool Negative = (Bits >> 63) != 0;
    // A double is 1 sign bit, 11 exponent bits and 52 fraction bits.
    const int Exponent = static_cast<int>(Bits >> 52 & 0x7FF);
    const std::uint64_t Fraction = Bits & ((std::uint64_t{1} << 52) - 1);
    if (Exponent == 0x7FF) {
        // Infinity keeps only the leading bit; a NaN keeps its payload below it.
        std::uint64_t Significand = TopBit | Fraction << 11;
        return StoreExtended(Bytes, Negative, 0x7FFF, Significand);
    }
    if (Exponent == 0) {
        if (Fraction == 0)
            return StoreExtended(Bytes, Negative, 0, 0);
        // A denormal double is a normal extended: shift its leading bit to the top.
        const int Shift = std::countl_zero(Fraction);
        // The denormal's value is Fraction times 2^-1074, and its highest set bit sits at 63 -
        // Shift. For the smallest denormal, Fraction is 1, Shift is 63 and Unbiased is -1074.
        const int Unbiased = -1074 + 63 - Shift;
        return StoreExtended(Bytes, Negative, static_cast<unsigned>(Unbiased + ExtendedBias),
                             Fraction << Shift);
    }
    // Only the bias changes: 1.0 has double exponent 1023, which becomes 16383.
    StoreExtended(Bytes, Negative, static_cast<unsigned>(Exponent - DoubleBias + ExtendedBias),
                  TopBit | Fraction << 11);
}

bool ExtendedToDouble(const std::uint8_t Bytes[10], double& Value)
{
    std::uint64_t Significand = 0;
    // The loop reads byte 7 first, so byte 0 lands as the least significant byte.
    for (int I = 7; I >= 0; --I)
        Significand = Significand << 8 | Bytes[I];
    const unsigned Top = Bytes[8] | static_cast<unsigned>(Bytes[9]) << 8;
    const std::uint64_t Sign = static_cast<std::uint64_t>(Top >> 15) << 63;
    const int Exponent = static_cast<int>(Top & 0x7FFF);

    if (Exponent == 0x7FFF) {
        // Only the fraction bits below the explicit leading bit count, so an infinity is
        // recognised whatever bit 63 holds; the top 52 of them become the double's payload.
        const std::uint64_t Payload = (Significand & ~TopBit) >> 11;
        if ((Significand & ~TopBit) == 0) {
            Value = FromBits(Sign | std::uint64_t{0x7FF} << 52);
            return true;
        }
        // A payload that lives only in the low bits still has to stay a NaN.
        Value = FromBits(Sign | std::uint64_t{0x7FF} << 52 |
                         (Payload != 0 ? Payload : std::uint64_t{1} << 51));
        return true;
    }
    // A zero significand gives a signed zero, whatever the exponent field holds.
    if (Significand == 0) {
        Value = FromBits(Sign);
        return true;
    }
    // The value is Significand * 2^(E - 63) with the leading bit normalised to bit 63.
    const int Shift = std::countl_zero(Significand);
    Significand <<= Shift;
    // Stored exponent 0 is read as 1, as denormal extended values require. For 1.0, the
    // significand is TopBit, Exponent is 16383, Shift is 0 and E is 0.
    int E = (Exponent == 0 ? 1 : Exponent) - ExtendedBias - Shift;
    // Unbiased exponents above 1023 cannot be represented as a double.
    if (E > DoubleBias)
        return false;
    if (E >= 1 - DoubleBias) {
        // Rounds 64 bits down to 53. A carry that reaches 2^53, as for an all-ones significand, is
        // halved and raises E by one, which can overflow.
        std::uint64_t Keep = RoundShift(Significand, 11);
        if (Keep == std::uint64_t{1} << 53) {
            Keep >>= 1;
            ++E;
            if (E > DoubleBias)
                return false;
        }
        Value = FromBits(Sign | static_cast<std::uint64_t>(E + DoubleBias) << 52 |
                         (Keep & ((std::uint64_t{1} << 52) - 1)));
        return true;
    }
    // Below the normal range: a denormal, or zero when less than half the smallest one. A
    // denormal rounded up to 2^52 is the smallest normal, whose bits are the same number.
    const int DenormalShift = 63 - 1074 - E;
    const std::uint64_t Keep = DenormalShift > 64 ? 0 : RoundShift(Significand, DenormalShift);
    Value = FromBits(Sign | Keep);
    return true;
}

std::string Utf16LEToUtf8(const std::string& Bytes)
{
    std::string Result;
    // The reserve is only a first guess, since one 2-byte unit can take up to 3 UTF-8 bytes.
    Result.reserve(Bytes.size());
    // An odd trailing byte is ignored.
    const std::size_t Count = Bytes.size() / 2;
    auto Unit = [&](std::size_t I) -> char32_t {
        return static_cast<unsigned char>(Bytes[2 * I]) |
               static_cast<char32_t>(static_cast<unsigned char>(Bytes[2 * I + 1])) << 8;
    };
    for (std::size_t I = 0; I < Count; ++I) {
        char32_t C = Unit(I);
        // A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600.
        if (C >= 0xD800 && C <= 0xDBFF && I + 1 < Count && Unit(I + 1) >= 0xDC00 &&
            Unit(I + 1) <= 0xDFFF) {
            C = 0x10000 + ((C - 0xD800) << 10) + (Unit(I + 1) - 0xDC00);
            ++I;
        } else if (C >= 0xD800 && C <= 0xDFFF) {
            C = 0xFFFD;
        }
        AppendUtf8(Result, C);
    }
    return Result;
}

std::string ValueTypeName(int ValueType)
{
    static const char* const Names[ValueTypeCount] = {
        "vaNull",    "vaList",  "vaInt8",       "vaInt16",  "vaInt32",    "vaExtended",
        "vaString",  "vaIdent", "vaFalse",      "vaTrue",   "vaBinary",   "vaSet",
        "vaLString", "vaNil",   "vaCollection", "vaSingle", "vaCurrency", "vaDate",
        "vaWString", "vaInt64", "vaUTF8String", "vaDouble"};
    // Numbers outside the table print in decimal, so 22, one past vaDouble, gives "22".
    if (ValueType >= 0 && ValueType < ValueTypeCount)
        return Names[ValueType];
    return std::to_string(ValueType);
}
