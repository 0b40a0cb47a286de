#include "platform/gfx/coverageblend.h"

#include <gtest/gtest.h>
#include <iostream>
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

// Rows laid eight and four pixels at a time and one by one at their end, by each build of the
// row blend and by the one chosen for this processor: every coverage over every pair of channel
// values, in each channel and at each place of a four-pixel block, then blocks of eight with
// none, one or both halves covered; pixels of no coverage keep their spare byte, the rest lose
// it.
TEST(CoverageBlend, ARowEqualsThePlainFormulaAtEveryPixel)
{
    using TRowBlend = void (*)(std::uint32_t*, const std::uint8_t*, int, std::uint32_t);
    const struct {
        const char* Name;
        TRowBlend Blend;
        bool Runs;
    } Builds[] = {{"chosen", BlendCoverageRow, true},
                  {"baseline", coverageblend::RowBaseline, true},
                  {"avx2", coverageblend::RowAvx2, coverageblend::HasAvx2()}};
    // After 256 pixels of coverage 0..255 (varied with the channels): four blocks of eight
    // (full then none, none then alternating none and full, none, full then none) and a block of
    // four, each four pixels' coverages a word here with the first pixel lowest; then a tail of
    // two (0, 255).
    const std::uint32_t Quads[] = {0xFFFFFFFF, 0, 0, 0xFF00FF00, 0, 0, 0xFFFFFFFF, 0, 7};
    for (const auto& Build : Builds) {
        if (!Build.Runs) {
            std::cout << "[ SKIPPED  ] the " << Build.Name << " build: this processor lacks it\n";
            continue;
        }
        SCOPED_TRACE(Build.Name);
        std::mt19937 Random(102);
        int Wrong = 0;
        for (std::uint32_t C = 0; C < 256; ++C)
            for (std::uint32_t I = 0; I < 256; ++I) {
                const std::uint32_t Ink = I | C << 8 | (I ^ 0xA5) << 16 | (Random() & 0xFF) << 24;
                std::vector<std::uint8_t> Cover(256);
                for (std::size_t X = 0; X < Cover.size(); ++X)
                    Cover[X] = static_cast<std::uint8_t>((X * 97 + C) % 256);
                for (std::uint32_t Quad : Quads)
                    for (int Shift = 0; Shift < 32; Shift += 8)
                        Cover.push_back(static_cast<std::uint8_t>(Quad >> Shift));
                Cover.insert(Cover.end(), {0, 255});
                std::vector<std::uint32_t> Row(Cover.size());
                for (auto& P : Row)
                    P = C | I << 8 | (C ^ 0xFF) << 16 | (Random() & 0xFF) << 24;
                const std::vector<std::uint32_t> Before = Row;
                Build.Blend(Row.data(), Cover.data(), static_cast<int>(Row.size()), Ink);
                for (std::size_t X = 0; X < Row.size(); ++X) {
                    const std::uint32_t Want =
                        Cover[X] == 0 ? Before[X] : PlainBlend(Before[X], Ink, Cover[X]);
                    if (Row[X] != Want && ++Wrong <= 5)
                        ADD_FAILURE() << std::hex << "pixel " << Before[X] << " ink " << Ink
                                      << std::dec << " coverage " << int{Cover[X]} << " at " << X;
                }
            }
        EXPECT_EQ(Wrong, 0);
    }
}

// A colour glyph's premultiplied pixel over every background channel at every alpha, each
// colour channel at most its alpha, against the per-channel formula with a division; the row
// leaves pixels of no colour as they were and keeps the spare byte out when asked.
TEST(CoverageBlend, AColourPixelLiesOverTheBackgroundByItsAlpha)
{
    std::mt19937 Random(7);
    for (unsigned A = 0; A <= 255; ++A)
        for (unsigned D = 0; D <= 255; ++D) {
            const unsigned S = A == 0 ? 0 : Random() % (A + 1);
            const std::uint32_t Picture = A << 24 | S << 16 | (A - S) << 8 | S / 2;
            const std::uint32_t Below = D << 24 | D << 16 | (255 - D) << 8 | D;
            std::uint32_t Expected = 0;
            for (int K = 0; K < 32; K += 8)
                Expected |= ((Picture >> K & 0xFF) + ((Below >> K & 0xFF) * (255 - A) + 127) / 255)
                            << K;
            ASSERT_EQ(OverColour(Below, Picture), Expected) << A << " " << D;
        }
    std::vector<std::uint32_t> Row = {0x00102030, 0x00405060, 0x00708090};
    const std::vector<std::uint32_t> Colour = {0, 0xFF0000FF, 0x80400000};
    OverColourRow(Row.data(), Colour.data(), 3, 0x00FFFFFF);
    EXPECT_EQ(Row[0], 0x00102030u);
    EXPECT_EQ(Row[1], 0x000000FFu);
    EXPECT_EQ(Row[2], OverColour(0x00708090, 0x80400000) & 0x00FFFFFF);
}
