// dataaware/grid/wwbitmaprows.cpp: the pixel buffer of the grid bitmap's rows.
#include "dataaware/grid/wwbitmaprows.h"

#include <algorithm>
#include <cstring>

// Negative sizes become 0. Each row takes wwRowStride bytes, and every byte starts as 0xFF,
// padding included, so a new buffer is white.
TwwPixelBuffer::TwwPixelBuffer(int AWidth, int AHeight)
    : FWidth(std::max(AWidth, 0)), FHeight(std::max(AHeight, 0)),
      FBytes(static_cast<std::size_t>(wwRowStride(FWidth)) * static_cast<std::size_t>(FHeight),
             0xFF)
{
}

// The pointers point into FBytes, so they stay valid only while this buffer lives and its bytes
// are not resized.
TwwBitmapRows TwwPixelBuffer::Rows()
{
    TwwBitmapRows Result;
    Result.Width = FWidth;
    Result.Row.reserve(static_cast<std::size_t>(FHeight));
    for (int Y = 0; Y < FHeight; ++Y)
        Result.Row.push_back(Row(Y));
    return Result;
}

TwwPixelBuffer TwwPixelBuffer::CopyOf(const TwwBitmapRows& Rows)
{
    TwwPixelBuffer Copy(Rows.Width, Rows.Height());
    const std::size_t Bytes = static_cast<std::size_t>(Rows.Width) * 3;
    for (int Y = 0; Y < Rows.Height(); ++Y) {
        std::memcpy(Copy.Row(Y), Rows.Row[static_cast<std::size_t>(Y)], Bytes);
        // The padding after the Width x 3 pixel bytes is set to zero.
        std::fill(Copy.Row(Y) + Bytes, Copy.Row(Y) + Copy.Stride(), std::uint8_t{0});
    }
    return Copy;
}

void TwwPixelBuffer::CopyTo(const TwwBitmapRows& Rows) const
{
    // Only the overlap of the two sizes is copied; any wider or extra rows in Rows keep their
    // pixels.
    const std::size_t Bytes = static_cast<std::size_t>(std::min(FWidth, Rows.Width)) * 3;
    const int Height = std::min(FHeight, Rows.Height());
    for (int Y = 0; Y < Height; ++Y)
        std::memcpy(Rows.Row[static_cast<std::size_t>(Y)], Row(Y), Bytes);
}
