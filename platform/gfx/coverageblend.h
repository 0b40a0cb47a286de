// platform/gfx/coverageblend.h: ink laid over 0x00RRGGBB pixels at an 8-bit coverage, as text
// is drawn: each channel becomes (D * (255 - A) + Ink * A + 127) / 255, and a pixel given a
// coverage gets a spare (top) byte of 0; a pixel of coverage 0 is left as it is.
#pragma once

#include <cstdint>
#include <cstring>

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

// Ink over Count pixels of a row at the coverages Cover[0..Count). Four pixels go at a time,
// their channels in 16-bit lanes of vector registers (the same sums as BlendCoverage), and four
// pixels of no coverage cost one test: most of a text's box is gaps and antialiased edges.
inline void BlendCoverageRow(std::uint32_t* Row, const std::uint8_t* Cover, int Count,
                             std::uint32_t Ink)
{
    using TBytes = std::uint8_t __attribute__((vector_size(16)));
    using THalves = std::uint16_t __attribute__((vector_size(16)));
    using TLanes = std::uint16_t __attribute__((vector_size(32)));
    const std::uint16_t B = Ink & 0xFF, G = Ink >> 8 & 0xFF, R = Ink >> 16 & 0xFF;
    const TLanes InkLanes = {B, G, R, 0, B, G, R, 0, B, G, R, 0, B, G, R, 0};
    const TBytes Spare = {0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF};
    int X = 0;
    for (; X + 4 <= Count; X += 4) {
        std::uint32_t Four;
        std::memcpy(&Four, Cover + X, sizeof Four);
        if (Four == 0)
            continue;
        // Each pixel's coverage in its four bytes (two interleaving steps).
        TBytes Bytes{};
        std::memcpy(&Bytes, &Four, sizeof Four);
        const TBytes Twice = __builtin_shufflevector(Bytes, Bytes, 0, 16, 1, 17, 2, 18, 3, 19, 4,
                                                     20, 5, 21, 6, 22, 7, 23);
        THalves Pairs;
        std::memcpy(&Pairs, &Twice, sizeof Pairs);
        const THalves Fourfold = __builtin_shufflevector(Pairs, Pairs, 0, 8, 1, 9, 2, 10, 3, 11);
        TBytes Coverage;
        std::memcpy(&Coverage, &Fourfold, sizeof Coverage);

        TBytes D;
        std::memcpy(&D, Row + X, sizeof D);
        const TLanes A = __builtin_convertvector(Coverage, TLanes);
        const TLanes Sum = __builtin_convertvector(D, TLanes) * (255 - A) + InkLanes * A + 127;
        const TBytes Mixed = __builtin_convertvector((Sum + 1 + (Sum >> 8)) >> 8, TBytes);
        const auto Untouched = static_cast<TBytes>(Coverage == 0); // all ones: no coverage
        const TBytes Out = (D & Untouched) | (Mixed & ~(Untouched | Spare));
        std::memcpy(Row + X, &Out, sizeof Out);
    }
    const std::uint64_t SpreadInk = SpreadChannels(Ink & 0xFFFFFF);
    for (; X < Count; ++X)
        if (Cover[X] != 0)
            Row[X] = BlendCoverage(Row[X], SpreadInk, Cover[X]);
}
