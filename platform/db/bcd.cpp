/*
 * Converts between a double and TBcd, a packed decimal that holds precision in byte 0, places in
 * byte 1, a sign flag in byte 2 and a zero byte 3, then digits from byte 4 onward, two per byte
 * with the high nibble first. Digits are right-aligned in the MaxBcdDigits positions, and the last
 * Places of them are the fraction. DoubleToBcd rounds the exact decimal expansion, and BcdToDouble
 * checks the layout before it parses the rebuilt decimal text. Both return DBIERR_INVALIDPARAM on
 * failure and DBIERR_NONE on success.
 */
#include "platform/db/bcd.h"

#include "platform/db/dberrors.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr int DigitStart = 4;
constexpr int DigitBytes = MaxBcdDigits / 2;

int Digit(const TBcd& Bcd, int Index)
{
    // Digit Index sits in byte 4 + Index / 2: digit 3, for example, is the low nibble of byte 5.
    std::uint8_t Byte = Bcd[DigitStart + Index / 2];
    return Index % 2 == 0 ? Byte >> 4 : Byte & 0x0F;
}

void SetDigit(TBcd& Bcd, int Index, int Value)
{
    std::uint8_t& Byte = Bcd[DigitStart + Index / 2];
    Byte = Index % 2 == 0 ? static_cast<std::uint8_t>((Byte & 0x0F) | (Value << 4))
                          : static_cast<std::uint8_t>((Byte & 0xF0) | Value);
}

} // namespace

int DoubleToBcd(double Value, int Precision, int Places, TBcd& Bcd)
{
    Bcd.fill(0);
    if (Precision < 1 || Precision > MaxBcdDigits || Places < 0 || Places > Precision ||
        !std::isfinite(Value))
        return DBIERR_INVALIDPARAM;
    // The double's exact decimal expansion, rounded here: halves away from zero.
    char Text[1600];
    // 1100 fixed fractional digits cover the exact expansion of any double, whose fraction has at
    // most 1074 digits.
    auto Written =
        std::to_chars(Text, Text + sizeof Text, std::fabs(Value), std::chars_format::fixed, 1100);
    if (Written.ec != std::errc())
        return DBIERR_INVALIDPARAM;
    std::string Exact(Text, Written.ptr);
    std::size_t Point = Exact.find('.');
    std::string Digits = Exact.substr(0, Point) + Exact.substr(Point + 1, Places);
    // The digit after the last kept one decides the rounding, with carries running left: 99.5 with
    // Places 0 gives "99", the next digit is '5', and the result is "100". 2.675 is stored as
    // 2.67499…, so it stays 2.67.
    if (Exact[Point + 1 + Places] >= '5') {
        std::size_t I = Digits.size();
        while (I > 0 && Digits[I - 1] == '9')
            Digits[--I] = '0';
        if (I == 0)
            Digits.insert(Digits.begin(), '1');
        else
            ++Digits[I - 1];
    }
    std::size_t First = Digits.find_first_not_of('0');
    std::string Significant = First == std::string::npos ? "" : Digits.substr(First);
    // 123.45 with Precision 4 and Places 2 gives the five digits "12345" and fails.
    if (static_cast<int>(Significant.size()) > Precision)
        return DBIERR_INVALIDPARAM;
    Bcd[0] = static_cast<std::uint8_t>(Precision);
    Bcd[1] = static_cast<std::uint8_t>(Places);
    // A value that is zero after rounding, -0.0 included, is stored without a sign.
    Bcd[2] = std::signbit(Value) && !Significant.empty() ? 1 : 0;
    int Offset = MaxBcdDigits - static_cast<int>(Significant.size());
    for (std::size_t I = 0; I < Significant.size(); ++I)
        SetDigit(Bcd, Offset + static_cast<int>(I), Significant[I] - '0');
    return DBIERR_NONE;
}

int BcdToDouble(const TBcd& Bcd, double& Value)
{
    Value = 0;
    int Precision = Bcd[0];
    int Places = Bcd[1];
    if (Precision < 1 || Precision > MaxBcdDigits || Places > Precision || Bcd[2] > 1 ||
        Bcd[3] != 0)
        return DBIERR_INVALIDPARAM;
    for (std::size_t I = DigitStart + DigitBytes; I < Bcd.size(); ++I)
        if (Bcd[I] != 0)
            return DBIERR_INVALIDPARAM;
    std::string Text = Bcd[2] ? "-" : "";
    for (int I = 0; I < MaxBcdDigits; ++I) {
        int D = Digit(Bcd, I);
        // A nibble above 9 and a nonzero digit to the left of the Precision window are both
        // rejected.
        if (D > 9 || (I < MaxBcdDigits - Precision && D != 0))
            return DBIERR_INVALIDPARAM;
        if (I == MaxBcdDigits - Places)
            Text += '.';
        Text += static_cast<char>('0' + D);
    }
    // from_chars rounds the decimal text correctly, so a value of 15 significant digits comes
    // back as the double it was made from.
    std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    return DBIERR_NONE;
}
