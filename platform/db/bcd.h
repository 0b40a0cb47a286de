// platform/db/bcd.h: the engine's 34-byte binary-coded decimal, in a layout of its own:
//   byte 0   precision, the number of digits (1 to 32)
//   byte 1   decimal places (0 to the precision)
//   byte 2   sign: 0 positive, 1 negative
//   byte 3   0
//   bytes 4 to 19: 32 digits, two to a byte, the high nibble first, right-aligned (the last
//            digit is the last decimal place)
//   bytes 20 to 33: 0
#pragma once

#include <array>
#include <cstdint>

using TBcd = std::array<std::uint8_t, 34>;

constexpr int MaxBcdDigits = 32;

// Value rounded to Places decimals (halves away from zero, from the double's exact value).
// Answers 0, or DBIERR_INVALIDPARAM (Bcd zeroed) for a precision or places out of range, a
// value that is no number, or one with more integer digits than Precision - Places.
int DoubleToBcd(double Value, int Precision, int Places, TBcd& Bcd);
// The nearest double; 0, or DBIERR_INVALIDPARAM for bytes that are no BCD of this layout.
int BcdToDouble(const TBcd& Bcd, double& Value);
