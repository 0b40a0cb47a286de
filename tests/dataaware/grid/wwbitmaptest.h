// tests/dataaware/grid/wwbitmaptest.h: small 24-bit pictures for the grid bitmap's tests, given
// and read as colours (0x00BBGGRR) row by row.
#pragma once

#include "dataaware/grid/wwbitmaprows.h"
#include "platform/gfx/color.h"

#include <vector>

namespace WwBitmapTest {

inline TColor ColorAt(const std::uint8_t* P)
{
    return RGB(P[2], P[1], P[0]);
}

inline void SetColorAt(std::uint8_t* P, TColor C)
{
    P[0] = static_cast<std::uint8_t>(GetBValue(C));
    P[1] = static_cast<std::uint8_t>(GetGValue(C));
    P[2] = static_cast<std::uint8_t>(GetRValue(C));
}

// Width x (Colors.size() / Width) pixels.
inline TwwPixelBuffer Picture(int Width, const std::vector<TColor>& Colors)
{
    const int Height = static_cast<int>(Colors.size()) / Width;
    TwwPixelBuffer B(Width, Height);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            SetColorAt(B.Row(Y) + 3 * X, Colors[static_cast<std::size_t>(Y * Width + X)]);
    return B;
}

inline std::vector<TColor> Colors(const TwwBitmapRows& Rows)
{
    std::vector<TColor> Result;
    for (int Y = 0; Y < Rows.Height(); ++Y)
        for (int X = 0; X < Rows.Width; ++X)
            Result.push_back(ColorAt(Rows.Pixel(X, Y)));
    return Result;
}

inline std::vector<TColor> Colors(TwwPixelBuffer& B)
{
    return Colors(B.Rows());
}

// A grey of value V.
inline TColor Grey(int V)
{
    return RGB(V, V, V);
}

} // namespace WwBitmapTest
