/*
 * Tests the round trip between doubles and the fixed-size TBcd layout through DoubleToBcd and
 * BcdToDouble. Values go in at a given precision and number of places and are read back, and one
 * value's bytes are checked exactly. Values or parameters that do not fit are refused with the
 * output zeroed, and byte patterns that are no valid BCD are refused with the result set to 0.
 * Each table-driven test streams its case into the failure message so the failing row shows.
 */
#include "platform/db/bcd.h"

#include "platform/db/dberrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

TEST(Bcd, ValuesRoundTripAtTheirPlaces)
{
    struct Case {
        double Value;
        int Precision;
        int Places;
        double Back;
    };
    const std::vector<Case> Cases = {
        {0, 32, 2, 0},
        {1, 32, 0, 1},
        {-1, 32, 0, -1},
        {12.34, 32, 2, 12.34},
        {-12.34, 32, 4, -12.34},
        {0.1, 32, 1, 0.1},
        {123456789012345.0, 32, 0, 123456789012345.0},
        {1234567890.12345, 32, 5, 1234567890.12345},
        {2.675, 32, 2, 2.67}, // the double is just below 2.675
        {2.5, 32, 0, 3},      // halves away from zero
        {-2.5, 32, 0, -3},
        {0.000001, 32, 6, 0.000001},
        {0.0000004, 32, 6, 0},
        {99.99, 4, 2, 99.99},
        {1e30, 32, 0, 1e30},
    };
    for (const Case& C : Cases) {
        TBcd Bcd;
        ASSERT_EQ(DoubleToBcd(C.Value, C.Precision, C.Places, Bcd), DBIERR_NONE) << C.Value;
        // Starts at -99 so that a read that leaves it untouched cannot pass a case expecting 0.
        double Back = -99;
        ASSERT_EQ(BcdToDouble(Bcd, Back), DBIERR_NONE) << C.Value;
        EXPECT_EQ(Back, C.Back) << C.Value << " at " << C.Places;
    }
}

TEST(Bcd, TheLayoutIsPrecisionPlacesSignAndDigitsRightAligned)
{
    TBcd Bcd;
    ASSERT_EQ(DoubleToBcd(-123.45, 32, 2, Bcd), DBIERR_NONE);
    // Byte 0 holds the precision, byte 1 the places and byte 2 the sign (1 for negative). The
    // digits 12345 pack two to a byte, right-aligned, with a zero high nibble in the first byte.
    TBcd Expected{};
    Expected[0] = 32;
    Expected[1] = 2;
    Expected[2] = 1;
    Expected[17] = 0x01;
    Expected[18] = 0x23;
    Expected[19] = 0x45;
    EXPECT_EQ(Bcd, Expected);
}

TEST(Bcd, WhatDoesNotFitIsRefusedAndZeroed)
{
    struct Case {
        double Value;
        int Precision;
        int Places;
    };
    const std::vector<Case> Cases = {
        {100, 4, 2}, // three integer digits where two fit
        {1, 0, 0},   // no digits
        {1, 33, 0},  // more digits than the layout holds
        {1, 4, 5},   // more places than digits
        {1, 4, -1},
        {std::numeric_limits<double>::quiet_NaN(), 32, 2},
        {std::numeric_limits<double>::infinity(), 32, 2},
        {1e40, 32, 0},
    };
    for (const Case& C : Cases) {
        TBcd Bcd;
        // Filled with 0xAA so that comparing with a default TBcd shows every byte was cleared.
        Bcd.fill(0xAA);
        EXPECT_EQ(DoubleToBcd(C.Value, C.Precision, C.Places, Bcd), DBIERR_INVALIDPARAM)
            << C.Value << " " << C.Precision << " " << C.Places;
        EXPECT_EQ(Bcd, TBcd{});
    }
}

TEST(Bcd, BytesThatAreNoBcdAreRefused)
{
    TBcd Good;
    // A valid layout at precision 4 and 1 place; each case corrupts one byte of a copy.
    ASSERT_EQ(DoubleToBcd(12.5, 4, 1, Good), DBIERR_NONE);
    struct Case {
        int Byte;
        std::uint8_t Value;
    };
    const std::vector<Case> Cases = {
        {0, 0},     // no precision
        {0, 33},    // too many digits
        {1, 5},     // more places than digits
        {2, 2},     // a sign that is neither
        {3, 1},     // the reserved byte
        {19, 0x5A}, // a nibble above 9
        {4, 0x10},  // a digit beyond the precision
        {25, 1},    // the tail
    };
    for (const Case& C : Cases) {
        TBcd Bad = Good;
        Bad[static_cast<std::size_t>(C.Byte)] = C.Value;
        // Starts at 1 so that the check for 0 shows the reader cleared it when it refused.
        double Value = 1;
        EXPECT_EQ(BcdToDouble(Bad, Value), DBIERR_INVALIDPARAM) << C.Byte;
        EXPECT_EQ(Value, 0);
    }
}
