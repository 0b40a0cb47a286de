#include "platform/gfx/coverageblend.h"

#include <cstring>

namespace {

using TBytes = std::uint8_t __attribute__((vector_size(16)));
using THalves = std::uint16_t __attribute__((vector_size(16)));
using TWords = std::uint32_t __attribute__((vector_size(16)));
using TLanes = std::uint16_t __attribute__((vector_size(32)));

// Ink over the four pixels Row[0..4) at the coverages in Four (one byte each, lowest first).
[[gnu::always_inline]] inline void BlendFour(std::uint32_t* Row, std::uint32_t Four,
                                             const TLanes& InkLanes)
{
    const TBytes Spare = {0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF};
    // Each pixel's coverage in its four bytes (two interleaving steps, which baseline x86-64
    // has as instructions where a general byte shuffle is not).
    const auto Bytes = reinterpret_cast<TBytes>(TWords{Four, 0, 0, 0});
    const auto Pairs = reinterpret_cast<THalves>(__builtin_shufflevector(
        Bytes, Bytes, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
    const auto Coverage =
        reinterpret_cast<TBytes>(__builtin_shufflevector(Pairs, Pairs, 0, 8, 1, 9, 2, 10, 3, 11));
    TBytes D;
    std::memcpy(&D, Row, sizeof D);
    const TLanes A = __builtin_convertvector(Coverage, TLanes);
    // D * (255 - A) + Ink * A + 127, divided by 255 as in BlendCoverage: with T = Sum + 1,
    // (T + (T >> 8)) >> 8.
    const TLanes T = __builtin_convertvector(D, TLanes) * (255 - A) + InkLanes * A + 128;
    const TBytes Mixed = __builtin_convertvector((T + (T >> 8)) >> 8, TBytes);
    const auto Untouched = reinterpret_cast<TBytes>(Coverage == 0); // all ones: no coverage
    const TBytes Out = (D & Untouched) | (Mixed & ~(Untouched | Spare));
    std::memcpy(Row, &Out, sizeof Out);
}

// The loop of BlendCoverageRow, built once for each instruction set. Four pixels of no coverage
// cost one test (most of a text's box is gaps and antialiased edges) and four of full coverage
// are the ink; the last pixels of the row go one by one.
[[gnu::always_inline]] inline void BlendRow(std::uint32_t* Row, const std::uint8_t* Cover,
                                            int Count, std::uint32_t Ink)
{
    const std::uint16_t B = Ink & 0xFF, G = Ink >> 8 & 0xFF, R = Ink >> 16 & 0xFF;
    const TLanes InkLanes = {B, G, R, 0, B, G, R, 0, B, G, R, 0, B, G, R, 0};
    const std::uint32_t Solid = Ink & 0xFFFFFF;
    int X = 0;
    for (; X + 4 <= Count; X += 4) {
        std::uint32_t Four;
        std::memcpy(&Four, Cover + X, sizeof Four);
        if (Four == 0)
            continue;
        if (Four == 0xFFFFFFFF) {
            const TWords Full = {Solid, Solid, Solid, Solid};
            std::memcpy(Row + X, &Full, sizeof Full);
            continue;
        }
        BlendFour(Row + X, Four, InkLanes);
    }
    const std::uint64_t SpreadInk = SpreadChannels(Solid);
    for (; X < Count; ++X)
        if (Cover[X] != 0)
            Row[X] = BlendCoverage(Row[X], SpreadInk, Cover[X]);
}

} // namespace

namespace coverageblend {

void RowBaseline(std::uint32_t* Row, const std::uint8_t* Cover, int Count, std::uint32_t Ink)
{
    BlendRow(Row, Cover, Count, Ink);
}

#if defined(__x86_64__)
__attribute__((target("avx2")))
#endif
void RowAvx2(std::uint32_t* Row, const std::uint8_t* Cover, int Count, std::uint32_t Ink)
{
    BlendRow(Row, Cover, Count, Ink);
}

bool HasAvx2()
{
#if defined(__x86_64__)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

} // namespace coverageblend

void BlendCoverageRow(std::uint32_t* Row, const std::uint8_t* Cover, int Count, std::uint32_t Ink)
{
    static const auto Blend =
        coverageblend::HasAvx2() ? coverageblend::RowAvx2 : coverageblend::RowBaseline;
    Blend(Row, Cover, Count, Ink);
}
