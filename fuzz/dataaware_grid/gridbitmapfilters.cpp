// Runs one of the grid bitmap's filters, or its bilinear stretch, on a picture of random size and
// pixels with random parameters (the extremes of int and double among them): nothing may read or
// write outside the rows, and a filter keeps the picture's size.
#include "dataaware/grid/wwbitmapfilters.h"
#include "dataaware/grid/wwbitmapstretch.h"

#include "fuzz/fuzzinput.h"
#include "platform/rtl/clock.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

namespace F = wwbitmapfilters;

// Rows each in an allocation of exactly three bytes per pixel, so that a step past a row's end
// is a step outside memory the sanitizers know.
struct TTightRows {
    std::vector<std::unique_ptr<std::uint8_t[]>> Storage;
    TwwBitmapRows View;

    TTightRows(int Width, int Height, TByteReader& In)
    {
        View.Width = Width;
        for (int Y = 0; Y < Height; ++Y) {
            Storage.push_back(
                std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(3 * Width)));
            View.Row.push_back(Storage.back().get());
            for (int I = 0; I < 3 * Width; ++I)
                View.Row.back()[I] = static_cast<std::uint8_t>(In.Byte());
        }
    }
};

int AnyInt(TByteReader& In)
{
    static const int Special[] = {0, 1, -1, 2, 255, 256, 257, 1000, INT_MAX, INT_MIN, -256};
    const int Kind = In.Byte();
    if (Kind < 128)
        return Special[static_cast<std::size_t>(Kind) % std::size(Special)];
    return static_cast<int>(static_cast<std::uint32_t>(In.Byte()) << 24 |
                            static_cast<std::uint32_t>(In.Byte()) << 16 |
                            static_cast<std::uint32_t>(In.Byte()) << 8 | In.Byte());
}

double AnyDouble(TByteReader& In)
{
    static const double Special[] = {0.0,
                                     1.0,
                                     -1.0,
                                     0.5,
                                     1e-300,
                                     1e300,
                                     -1e300,
                                     std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::denorm_min()};
    const int Kind = In.Byte();
    if (Kind < 128)
        return Special[static_cast<std::size_t>(Kind) % std::size(Special)];
    return (In.Byte() - 128) / static_cast<double>(In.Pick(1, 16));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TByteReader In(Data, Size);
    const int Kind = In.Pick(0, 19);
    const int Width = In.Pick(1, 40), Height = In.Pick(1, 40);
    if (Kind == 19) { // the stretch
        const int ToWidth = In.Pick(1, 60), ToHeight = In.Pick(1, 60);
        TTightRows From(Width, Height, In);
        TTightRows To(ToWidth, ToHeight, In);
        wwbitmapstretch::SmoothStretch(From.View, To.View);
        return 0;
    }
    // The parameters come before the pixels, so that short inputs still reach every filter.
    const int A = AnyInt(In), B = AnyInt(In), C = AnyInt(In);
    const double X = AnyDouble(In), Y = AnyDouble(In), Z = AnyDouble(In);
    const bool Flag = In.Byte() % 2 == 0;
    RandSeed = static_cast<std::uint32_t>(In.Byte());
    TTightRows Rows(Width, Height, In);
    const TwwBitmapRows& R = Rows.View;
    switch (Kind) {
    case 0:
        F::Lightness(R, A);
        break;
    case 1:
        F::Contrast(R, A);
        break;
    case 2:
        F::Saturation(R, A);
        break;
    case 3:
        F::AddColor(R, A, B, C);
        break;
    case 4:
        F::Tint(R, A, B, C, Flag ? clNone : static_cast<TColor>(C & 0xFFFFFF));
        break;
    case 5:
        F::Grayscale(R);
        break;
    case 6:
        F::Invert(R);
        break;
    case 7:
        F::MaskColor(R, static_cast<std::uint32_t>(A));
        break;
    case 8:
        F::ReplaceColor(R, static_cast<std::uint32_t>(A), static_cast<std::uint32_t>(B));
        break;
    case 9:
        F::Flip(R, Flag);
        break;
    case 10:
        F::Blur(R, A);
        break;
    case 11:
        F::SplitBlur(R, A % 6);
        break; // a blur per step: a few are enough
    case 12:
        F::Sharpen(R, A);
        break;
    case 13:
        F::Emboss(R);
        break;
    case 14:
        F::Spray(R, A);
        break;
    case 15:
        F::Rotate(R, TPoint{A, B}, X);
        break;
    case 16:
        F::Wave(R, Flag, X, Y, Z);
        break;
    case 17:
        F::Wave(R, true, X, Y, Z);
        break;
    default:
        F::Wave(R, false, X, Y, Z);
        break;
    }
    Check(R.Width == Width && R.Height() == Height);
    return 0;
}
