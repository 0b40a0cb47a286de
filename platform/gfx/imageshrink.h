// platform/gfx/imageshrink.h: a picture read shrunk to the size it is shown, its source pixels
// box-filtered into the smaller image as they come, in any order of rows, so that the source
// is never held whole (PNG and DIB readers share it).
#pragma once

#include "platform/gfx/bitmap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Where each source column or row lands in a shrunk image, and how many land on each.
struct TShrinkMap {
    std::vector<int> To;
    std::vector<std::uint32_t> Count;
    TShrinkMap(int Source, int Shrunk)
        : To(static_cast<std::size_t>(Source)), Count(static_cast<std::size_t>(Shrunk))
    {
        for (int I = 0; I < Source; ++I) {
            To[static_cast<std::size_t>(I)] = static_cast<int>(std::int64_t(I) * Shrunk / Source);
            ++Count[static_cast<std::size_t>(To[static_cast<std::size_t>(I)])];
        }
    }
};

// Box-filters source pixels of 4 bytes (B, G, R, A), coming row by row in any order or as the
// sparse grids of an interlaced image's passes, into Out (24 or 32 bits): sums are kept for
// every pixel of Out, never for the source, so the memory follows the shrunk size. TSum holds
// the sum of the source pixels one pixel of Out covers.
template <class TSum>
class TPassShrinker {
public:
    TPassShrinker(TDibImage& Out, int SourceWidth, int SourceHeight)
        : FOut(Out), FColumns(SourceWidth, Out.Width), FRows(SourceHeight, Out.Height),
          FSums(static_cast<std::size_t>(Out.Width) * static_cast<std::size_t>(Out.Height) * 4)
    {
    }

    // Row Y of the source holds, from Row, Count pixels at columns X0, X0 + Step and so on.
    void AddPixels(int Y, int X0, int Step, int Count, const std::uint8_t* Row)
    {
        TSum* Sums = RowSums(Y);
        for (int I = 0; I < Count; ++I) {
            const std::size_t To =
                static_cast<std::size_t>(FColumns.To[static_cast<std::size_t>(X0 + I * Step)]);
            for (std::size_t C = 0; C < 4; ++C)
                Sums[To * 4 + C] += Row[static_cast<std::size_t>(I) * 4 + C];
        }
    }

    // Row Y of the source is Pixel (4 bytes) throughout: added in time of the shrunk width.
    void AddUniformRow(int Y, const std::uint8_t* Pixel)
    {
        TSum* Sums = RowSums(Y);
        for (std::size_t X = 0; X < static_cast<std::size_t>(FOut.Width); ++X)
            for (std::size_t C = 0; C < 4; ++C)
                Sums[X * 4 + C] += static_cast<TSum>(Pixel[C]) * FColumns.Count[X];
    }

    void Finish()
    {
        const std::size_t Bytes = static_cast<std::size_t>(FOut.BitCount / 8);
        for (int Y = 0; Y < FOut.Height; ++Y) {
            std::uint8_t* Out = FOut.Row(Y);
            const TSum* Sums = RowSums(Y, true);
            for (std::size_t X = 0; X < static_cast<std::size_t>(FOut.Width); ++X) {
                const std::uint64_t Count = std::max<std::uint64_t>(
                    std::uint64_t(FColumns.Count[X]) * FRows.Count[static_cast<std::size_t>(Y)], 1);
                for (std::size_t C = 0; C < Bytes; ++C)
                    Out[X * Bytes + C] = static_cast<std::uint8_t>(
                        (static_cast<std::uint64_t>(Sums[X * 4 + C]) + Count / 2) / Count);
            }
        }
    }

private:
    // The sums of the shrunk row that source row Y (or, Shrunk, shrunk row Y) falls in.
    TSum* RowSums(int Y, bool Shrunk = false)
    {
        const int Row = Shrunk ? Y : FRows.To[static_cast<std::size_t>(Y)];
        return FSums.data() +
               static_cast<std::size_t>(Row) * static_cast<std::size_t>(FOut.Width) * 4;
    }

    TDibImage& FOut;
    TShrinkMap FColumns;
    TShrinkMap FRows;
    std::vector<TSum> FSums;
};

// Whether sums of 32 bits hold every pixel of Out covered by a source of Width x Height.
inline bool ShrinkSumsFit32(std::uint64_t Width, std::uint64_t Height, const TDibImage& Out)
{
    const std::uint64_t Covered =
        (Width / std::uint64_t(Out.Width) + 1) * (Height / std::uint64_t(Out.Height) + 1);
    return Covered <= (std::uint64_t(1) << 24);
}
