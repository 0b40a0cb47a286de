#include "platform/gfx/coverageblend.h"

#include <cstring>

namespace {

using TBytes = std::uint8_t __attribute__((vector_size(16)));
using THalves = std::uint16_t __attribute__((vector_size(16)));
using TWords = std::uint32_t __attribute__((vector_size(16)));
using TLanes = std::uint16_t __attribute__((vector_size(32)));

// The bytes of V each in a 16-bit lane of its own (set in Lanes, as a 32-byte vector passed by
// value would be passed differently with AVX and without). The two builds ask for it
// differently: GCC makes the conversion two halves even where one AVX2 instruction widens all
// sixteen bytes, and makes the interleaving with zeros byte by byte without AVX2.
template <bool Avx2>
[[gnu::always_inline]] inline void Widen(TBytes V, TLanes& Lanes)
{
    if constexpr (Avx2)
        Lanes = reinterpret_cast<TLanes>(__builtin_shufflevector(
            V, TBytes{}, 0, 16, 1, 16, 2, 16, 3, 16, 4, 16, 5, 16, 6, 16, 7, 16, 8, 16, 9, 16, 10,
            16, 11, 16, 12, 16, 13, 16, 14, 16, 15, 16));
    else
        Lanes = __builtin_convertvector(V, TLanes);
}

// Ink over the four pixels Row[0..4) at the coverages in Four (one byte each, lowest first);
// four pixels of no coverage cost the one test.
template <bool Avx2>
[[gnu::always_inline]] inline void BlendFour(std::uint32_t* Row, std::uint32_t Four,
                                             const TLanes& InkLanes)
{
    if (Four == 0)
        return;
    // Each pixel's coverage in its four bytes (two interleaving steps, which baseline x86-64
    // has as instructions where a general byte shuffle is not).
    const auto Bytes = reinterpret_cast<TBytes>(TWords{Four, 0, 0, 0});
    const auto Pairs = reinterpret_cast<THalves>(__builtin_shufflevector(
        Bytes, Bytes, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
    const auto Spread =
        reinterpret_cast<TBytes>(__builtin_shufflevector(Pairs, Pairs, 0, 8, 1, 9, 2, 10, 3, 11));
    // The spare byte is mixed at full coverage with an ink of 0 where the pixel has coverage
    // (giving 0) and at none where it has not (giving the byte as it was), as a pixel of no
    // coverage comes out of the sums unchanged.
    const TBytes Spare = {0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF};
    const auto Untouched = reinterpret_cast<TBytes>(Spread == 0); // all ones: no coverage
    const TBytes Coverage = Spread | (Spare & ~Untouched);
    TBytes D;
    std::memcpy(&D, Row, sizeof D);
    TLanes A, DLanes;
    Widen<Avx2>(Coverage, A);
    Widen<Avx2>(D, DLanes);
    // D * (255 - A) + Ink * A + 127, divided by 255 as in BlendCoverage: with T = Sum + 1,
    // (T + (T >> 8)) >> 8.
    const TLanes T = DLanes * (255 - A) + InkLanes * A + 128;
    const TBytes Out = __builtin_convertvector((T + (T >> 8)) >> 8, TBytes);
    std::memcpy(Row, &Out, sizeof Out);
}

// The loop of BlendCoverageRow, built once for each instruction set. Eight pixels of no
// coverage cost one test, as most of a text's box is gaps and antialiased edges; the last
// pixels of the row go one by one.
template <bool Avx2>
[[gnu::always_inline]] inline void BlendRow(std::uint32_t* Row, const std::uint8_t* Cover,
                                            int Count, std::uint32_t Ink)
{
    const std::uint16_t B = Ink & 0xFF, G = Ink >> 8 & 0xFF, R = Ink >> 16 & 0xFF;
    const TLanes InkLanes = {B, G, R, 0, B, G, R, 0, B, G, R, 0, B, G, R, 0};
    int X = 0;
    for (; X + 8 <= Count; X += 8) {
        std::uint64_t Eight;
        std::memcpy(&Eight, Cover + X, sizeof Eight);
        if (Eight == 0)
            continue;
        BlendFour<Avx2>(Row + X, static_cast<std::uint32_t>(Eight), InkLanes);
        BlendFour<Avx2>(Row + X + 4, static_cast<std::uint32_t>(Eight >> 32), InkLanes);
    }
    if (X + 4 <= Count) {
        std::uint32_t Four;
        std::memcpy(&Four, Cover + X, sizeof Four);
        BlendFour<Avx2>(Row + X, Four, InkLanes);
        X += 4;
    }
    const std::uint64_t SpreadInk = SpreadChannels(Ink & 0xFFFFFF);
    for (; X < Count; ++X)
        if (Cover[X] != 0)
            Row[X] = BlendCoverage(Row[X], SpreadInk, Cover[X]);
}

} // namespace

namespace coverageblend {

void RowBaseline(std::uint32_t* Row, const std::uint8_t* Cover, int Count, std::uint32_t Ink)
{
    BlendRow<false>(Row, Cover, Count, Ink);
}

#if defined(__x86_64__)
__attribute__((target("avx2")))
#endif
void RowAvx2(std::uint32_t* Row, const std::uint8_t* Cover, int Count, std::uint32_t Ink)
{
    BlendRow<true>(Row, Cover, Count, Ink);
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

void OverColourRow(std::uint32_t* Row, const std::uint32_t* Colour, int Count, std::uint32_t Keep)
{
    for (int X = 0; X < Count; ++X)
        if (Colour[X] != 0)
            Row[X] = OverColour(Row[X], Colour[X]) & Keep;
}
