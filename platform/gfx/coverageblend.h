// platform/gfx/coverageblend.h: ink laid over 0x00RRGGBB pixels at an 8-bit coverage, as text
// is drawn: each channel becomes (D * (255 - A) + Ink * A + 127) / 255, and a pixel given a
// coverage gets a spare (top) byte of 0; a pixel of coverage 0 is left as it is.
#pragma once

#include <algorithm>
#include <cstdint>

// A 0x00RRGGBB pixel with each channel in a 16-bit lane of its own, so that the three channels
// are weighed by one multiplication.
constexpr std::uint64_t SpreadChannels(std::uint32_t P)
{
    const std::uint64_t W = P;
    return (W & 0xFF) | (W & 0xFF00) << 8 | (W & 0xFF0000) << 16;
}

// Ink (spread by SpreadChannels) over the pixel D at coverage A (0..255). A lane's sum stays
// below 65,153 as the weights add up to 255, so no lane carries into the next; below 65,535,
// X / 255 == (X + 1 + (X >> 8)) >> 8, which needs no division.
constexpr std::uint32_t BlendCoverage(std::uint32_t D, std::uint64_t SpreadInk, unsigned A)
{
    constexpr std::uint64_t Ones = 0x0000'0001'0001'0001;
    constexpr std::uint64_t Lanes = 0x0000'00FF'00FF'00FF;
    const std::uint64_t X = SpreadChannels(D) * (255 - A) + SpreadInk * A + 127 * Ones;
    const std::uint64_t Q = (X + Ones + (X >> 8 & Lanes)) >> 8 & Lanes;
    return static_cast<std::uint32_t>((Q & 0xFF) | (Q >> 8 & 0xFF00) | (Q >> 16 & 0xFF0000));
}

// Ink over Count pixels of a row at the coverages Cover[0..Count), four pixels at a time with
// their channels in 16-bit lanes of vector registers (the same sums as BlendCoverage). It runs
// the AVX2 build of the loop where the processor has AVX2, the baseline build elsewhere; both
// give the same pixels.
void BlendCoverageRow(std::uint32_t* Row, const std::uint8_t* Cover, int Count, std::uint32_t Ink);

// A colour pixel S (premultiplied 0xAARRGGBB, as a colour glyph is) over D: each of the four
// bytes becomes S + (D * (255 - Sa) + 127) / 255, so that D may be premultiplied colour too.
constexpr std::uint32_t OverColour(std::uint32_t D, std::uint32_t S)
{
    const unsigned Keep = 255 - (S >> 24);
    std::uint32_t Out = 0;
    for (int K = 0; K < 32; K += 8) {
        const unsigned Under = (D >> K & 0xFF) * Keep + 127;
        Out |= std::min(255u, (S >> K & 0xFF) + (Under + 1 + (Under >> 8)) / 256) << K;
    }
    return Out;
}

// Colour[0..Count) over Row[0..Count) by OverColour; a pixel of Colour 0 leaves Row's as it
// is. Each pixel written is masked by Keep (0x00FFFFFF: a device's spare byte stays 0).
void OverColourRow(std::uint32_t* Row, const std::uint32_t* Colour, int Count,
                   std::uint32_t Keep = 0xFFFFFFFF);

namespace coverageblend {
// The two builds of BlendCoverageRow, for the tests, which check each one. RowAvx2 may be called
// only where HasAvx2() is true.
void RowBaseline(std::uint32_t* Row, const std::uint8_t* Cover, int Count, std::uint32_t Ink);
void RowAvx2(std::uint32_t* Row, const std::uint8_t* Cover, int Count, std::uint32_t Ink);
bool HasAvx2();
} // namespace coverageblend
