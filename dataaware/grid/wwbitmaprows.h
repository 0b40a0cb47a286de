// dataaware/grid/wwbitmaprows.h: the 24-bit pixel rows the grid bitmap's filters and stretches
// work on: a view of row pointers (blue, green, red per pixel) and a buffer that owns its rows
// in the same layout, for new images and copies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes of one row: 3 x width rounded up to a multiple of 4 (a width of 5 gives 16).
constexpr int wwRowStride(int Width)
{
    return static_cast<int>((static_cast<std::int64_t>(Width) * 3 + 3) / 4 * 4);
}

// Width pixels in each of Row.size() rows; the rows are not owned.
struct TwwBitmapRows {
    std::vector<std::uint8_t*> Row;
    int Width = 0;

    int Height() const { return static_cast<int>(Row.size()); }
    bool Empty() const { return Width <= 0 || Row.empty(); }
    std::uint8_t* Pixel(int X, int Y) const { return Row[static_cast<std::size_t>(Y)] + 3 * X; }
};

// Rows top-down in one block, white when made.
class TwwPixelBuffer {
public:
    TwwPixelBuffer() = default;
    TwwPixelBuffer(int AWidth, int AHeight);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Stride() const { return wwRowStride(FWidth); }
    std::uint8_t* Row(int Y) { return FBytes.data() + static_cast<std::size_t>(Y) * Stride(); }
    const std::uint8_t* Row(int Y) const
    {
        return FBytes.data() + static_cast<std::size_t>(Y) * Stride();
    }
    std::vector<std::uint8_t>& Bytes() { return FBytes; }
    const std::vector<std::uint8_t>& Bytes() const { return FBytes; }
    TwwBitmapRows Rows();

    // A copy of the pixels of Rows (row fill zero).
    static TwwPixelBuffer CopyOf(const TwwBitmapRows& Rows);
    // Copies the pixels into Rows, which must have the same size.
    void CopyTo(const TwwBitmapRows& Rows) const;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint8_t> FBytes;
};
