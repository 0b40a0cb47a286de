#include "platform/gfx/coverageblend.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The blend as text has always been drawn: each channel on its own, with a division.
std::uint32_t PlainBlend(std::uint32_t D, std::uint32_t Ink, unsigned A)
{
    std::uint32_t Out = 0;
    for (int Shift = 0; Shift <= 16; Shift += 8)
        Out |= ((D >> Shift & 0xFF) * (255 - A) + (Ink >> Shift & 0xFF) * A + 127) / 255 << Shift;
    return Out;
}

} // namespace

// Every coverage over every pair of channel values, in each of the three channels: the
// channels of D and Ink are chosen so that each lane sees all 256 x 256 pairs.
TEST(CoverageBlend, EqualsThePlainFormulaForEveryCoverageAndChannelPair)
{
    int Wrong = 0;
    for (unsigned A = 0; A < 256; ++A)
        for (std::uint32_t C = 0; C < 256; ++C)
            for (std::uint32_t I = 0; I < 256; ++I) {
                const std::uint32_t D = C | I << 8 | (C ^ 0xFF) << 16;
                const std::uint32_t Ink = I | C << 8 | (I ^ 0xA5) << 16;
                if (BlendCoverage(D, SpreadChannels(Ink), A) != PlainBlend(D, Ink, A) &&
                    ++Wrong <= 5)
                    ADD_FAILURE() << std::hex << "D " << D << " ink " << Ink << std::dec
                                  << " coverage " << A;
            }
    EXPECT_EQ(Wrong, 0);
}

// A spare top byte in the pixel (as a copied bitmap may leave) is dropped, never mixed in.
TEST(CoverageBlend, LeavesTheTopByteOut)
{
    for (unsigned A : {1u, 128u, 254u})
        EXPECT_EQ(BlendCoverage(0xFF123456, SpreadChannels(0x00ABCDEF), A),
                  PlainBlend(0x00123456, 0x00ABCDEF, A));
}

// Rows of coverage with runs of zeros of every length, at every start: the first covered
// column is the one a plain scan finds.
TEST(CoverageBlend, NextCoveredFindsTheFirstCoveredColumn)
{
    std::mt19937 Random(102);
    for (int Round = 0; Round < 2000; ++Round) {
        std::vector<std::uint8_t> Row(1 + Random() % 40);
        for (auto& A : Row)
            A = Random() % 4 == 0 ? static_cast<std::uint8_t>(1 + Random() % 255) : 0;
        const int To = static_cast<int>(Random() % (Row.size() + 1));
        const int From = static_cast<int>(Random() % (To + 1));
        int Plain = From;
        while (Plain < To && Row[Plain] == 0)
            ++Plain;
        ASSERT_EQ(NextCovered(Row.data(), From, To), Plain) << "from " << From << " to " << To;
    }
}
