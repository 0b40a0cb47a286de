// dataaware/grid/wwbitmapstretch.cpp: the bilinear stretch.
#include "dataaware/grid/wwbitmapstretch.h"

#include <algorithm>
#include <cstdint>

namespace wwbitmapstretch {

namespace {

constexpr std::int64_t One = 32768; // 1.0 in 15-bit fractions

} // namespace

void SmoothStretch(const TwwBitmapRows& Source, const TwwBitmapRows& Dest)
{
    const int SW = Source.Width, SH = Source.Height();
    const int DW = Dest.Width, DH = Dest.Height();
    if (SW <= 0 || SH <= 0 || DW <= 0 || DH <= 0)
        return;
    // The step is the source distance between destination pixels, in 1/32768 units, spreading SW -
    // 1 over DW. With SW = 3 and DW = 4 it is 16384, so destination column 3 samples halfway
    // between source columns 1 and 2.
    const std::int64_t XStep = (SW - 1) * One / DW;
    const std::int64_t YStep = (SH - 1) * One / DH;
    for (int J = 0; J < DH; ++J) {
        const std::int64_t Y = J * YStep;
        // Upper never passes the last row, and Lower repeats Upper on that row, so reads stay
        // inside Source.
        const int Upper = static_cast<int>(std::min<std::int64_t>(Y / One, SH - 1));
        const int Lower = std::min(Upper + 1, SH - 1);
        const std::int64_t FY = Y % One;
        const std::uint8_t* UpperRow = Source.Row[static_cast<std::size_t>(Upper)];
        const std::uint8_t* LowerRow = Source.Row[static_cast<std::size_t>(Lower)];
        std::uint8_t* Out = Dest.Row[static_cast<std::size_t>(J)];
        for (int I = 0; I < DW; ++I) {
            const std::int64_t X = I * XStep;
            const int SX = static_cast<int>(std::min<std::int64_t>(X / One, SW - 1));
            const int Right = std::min(SX + 1, SW - 1);
            const std::int64_t FX = X % One;
            // The four weights add to exactly One (One - FY for the upper pair, FY for the lower),
            // so the weighted sum divided by One stays within 0..255. With FX = FY = 16384 each
            // weight is 8192.
            const std::int64_t WUR = FX * (One - FY) / One;
            const std::int64_t WUL = (One - FY) - WUR;
            const std::int64_t WLR = FX * FY / One;
            const std::int64_t WLL = FY - WLR;
            const std::uint8_t* UL = UpperRow + 3 * SX;
            const std::uint8_t* UR = UpperRow + 3 * Right;
            const std::uint8_t* LL = LowerRow + 3 * SX;
            const std::uint8_t* LR = LowerRow + 3 * Right;
            for (int C = 0; C < 3; ++C)
                Out[3 * I + C] = static_cast<std::uint8_t>(
                    (UL[C] * WUL + UR[C] * WUR + LL[C] * WLL + LR[C] * WLR) / One);
        }
    }
}

} // namespace wwbitmapstretch
