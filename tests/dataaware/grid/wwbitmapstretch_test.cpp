// The bilinear stretch: the weights of its 15-bit fractions, and that it reads only inside the
// source (each row here is its own allocation, so the sanitizers see a read past its end).
#include "dataaware/grid/wwbitmapstretch.h"

#include "tests/dataaware/grid/wwbitmaptest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace WwBitmapStretchTest {

using namespace WwBitmapTest;

// Rows allocated one by one, exactly 3 x Width bytes each.
struct TTightRows {
    std::vector<std::unique_ptr<std::uint8_t[]>> Rows;
    TwwBitmapRows View;

    TTightRows(int Width, const std::vector<TColor>& Colors)
    {
        View.Width = Width;
        const int Height = static_cast<int>(Colors.size()) / Width;
        for (int Y = 0; Y < Height; ++Y) {
            Rows.push_back(std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(3 * Width)));
            View.Row.push_back(Rows.back().get());
            for (int X = 0; X < Width; ++X)
                SetColorAt(View.Pixel(X, Y), Colors[static_cast<std::size_t>(Y * Width + X)]);
        }
    }
};

TEST(WwBitmapStretch, WeightsFollowTheFractions)
{
    TTightRows Source(2, {clBlack, clWhite});
    TwwPixelBuffer Dest(4, 1);
    wwbitmapstretch::SmoothStretch(Source.View, Dest.Rows());
    // Step (2 - 1) x 32768 / 4 = 8192: fractions 0, 1/4, 1/2, 3/4 of the way to white.
    EXPECT_EQ(Colors(Dest), (std::vector<TColor>{Grey(0), Grey(63), Grey(127), Grey(191)}));

    TTightRows Square(2, {clBlack, clWhite, clWhite, clWhite});
    TwwPixelBuffer Big(2, 2);
    wwbitmapstretch::SmoothStretch(Square.View, Big.Rows());
    // Steps of 16384: (1, 1) lies halfway both ways: 3/4 white.
    EXPECT_EQ(Colors(Big), (std::vector<TColor>{Grey(0), Grey(127), Grey(127), Grey(191)}));
}

TEST(WwBitmapStretch, NeverReadsPastTheLastRowOrColumn)
{
    struct TCase {
        int SourceW, SourceH, DestW, DestH;
    };
    const std::vector<TCase> Cases = {{1, 1, 5, 4}, {1, 3, 6, 7}, {3, 1, 7, 2},
                                      {4, 4, 3, 9}, {5, 2, 1, 1}, {2, 5, 9, 1}};
    for (const TCase& C : Cases) {
        TTightRows Source(C.SourceW, std::vector<TColor>(
                                         static_cast<std::size_t>(C.SourceW * C.SourceH), clTeal));
        TTightRows Dest(C.DestW,
                        std::vector<TColor>(static_cast<std::size_t>(C.DestW * C.DestH), clRed));
        wwbitmapstretch::SmoothStretch(Source.View, Dest.View);
        EXPECT_EQ(Colors(Dest.View),
                  std::vector<TColor>(static_cast<std::size_t>(C.DestW * C.DestH), clTeal))
            << C.SourceW << "x" << C.SourceH << " to " << C.DestW << "x" << C.DestH;
    }
}

TEST(WwBitmapStretch, EmptySourceOrTargetDrawsNothing)
{
    TwwPixelBuffer Empty;
    TwwPixelBuffer Dest = Picture(1, {clRed});
    wwbitmapstretch::SmoothStretch(Empty.Rows(), Dest.Rows());
    EXPECT_EQ(Colors(Dest), std::vector<TColor>{clRed});
    wwbitmapstretch::SmoothStretch(Dest.Rows(), Empty.Rows());
}

} // namespace WwBitmapStretchTest
