// platform/gfx/coverageblend.h: ink laid over 0x00RRGGBB pixels at an 8-bit coverage, as text
// is drawn: each channel becomes (D * (255 - A) + Ink * A + 127) / 255.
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

// The first X in [From, To) with a coverage above zero, or To: the gaps between and around
// glyphs are passed eight pixels at a time.
inline int NextCovered(const std::uint8_t* Cover, int From, int To)
{
    int X = From;
    for (; X + 8 <= To; X += 8) {
        std::uint64_t Eight;
        std::memcpy(&Eight, Cover + X, sizeof Eight);
        if (Eight != 0)
            break;
    }
    while (X < To && Cover[X] == 0)
        ++X;
    return X;
}
