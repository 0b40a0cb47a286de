// The grid bitmap's filters on small pictures whose results are worked out by hand: the tables
// of the tone filters, the colour filters, flips, blurs, sharpening, emboss, spray, rotation and
// the wave (a one-row picture wraps).
#include "dataaware/grid/wwbitmapfilters.h"

#include "platform/rtl/clock.h"
#include "tests/dataaware/grid/wwbitmaptest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace WwBitmapFiltersTest {

using namespace WwBitmapTest;
namespace F = wwbitmapfilters;

// One channel value through a filter that treats the three alike.
int Through(const std::function<void(const TwwBitmapRows&)>& Filter, int V)
{
    // Sends one grey pixel through Filter and reads back its red. The three channels start equal,
    // and these filters treat them alike, so one channel is enough.
    TwwPixelBuffer B = Picture(1, {Grey(V)});
    Filter(B.Rows());
    return GetRValue(ColorAt(B.Row(0)));
}

TEST(WwBitmapFilters, ToneTablesGiveTheValuesOfTheirFormulas)
{
    struct TCase {
        std::string Name;
        std::function<void(const TwwBitmapRows&)> Filter;
        int In, Out;
    };
    // The Tint cases match an offset of half the argument, capped at 255, minus 128. 255 gives 127
    // - 128 = -1, 200 gives 100 - 128 = -28, 0 gives -128, and 9999 gives 255 - 128 = 127, so 100
    // becomes 227.
    const std::vector<TCase> Cases = {
        {"Lightness 0 keeps", [](auto& R) { F::Lightness(R, 0); }, 100, 100},
        {"Lightness 64 lightens", [](auto& R) { F::Lightness(R, 64); }, 100, 138},
        {"Lightness -64 darkens", [](auto& R) { F::Lightness(R, -64); }, 100, 75},
        {"Lightness 512 stays within 255", [](auto& R) { F::Lightness(R, 512); }, 100, 255},
        {"Lightness of the lowest int", [](auto& R) { F::Lightness(R, INT_MIN); }, 100, 0},
        {"Contrast: 127 brightens", [](auto& R) { F::Contrast(R, 256); }, 127, 128},
        {"Contrast: 126 darkens", [](auto& R) { F::Contrast(R, 256); }, 126, 124},
        {"Contrast: 0 stays 0", [](auto& R) { F::Contrast(R, 256); }, 0, 0},
        {"Contrast: 250 saturates", [](auto& R) { F::Contrast(R, 512); }, 250, 255},
        {"Contrast below 0 truncates toward zero", [](auto& R) { F::Contrast(R, -100); }, 130, 130},
        {"Contrast below 0 pulls toward the middle", [](auto& R) { F::Contrast(R, -256); }, 200,
         128},
        {"Invert", [](auto& R) { F::Invert(R); }, 10, 245},
        {"AddColor clamps above", [](auto& R) { F::AddColor(R, 100, 100, 100); }, 200, 255},
        {"AddColor clamps below", [](auto& R) { F::AddColor(R, -100, -100, -100); }, 50, 0},
        {"Tint white lowers by one", [](auto& R) { F::Tint(R, 255, 255, 255, clNone); }, 100, 99},
        {"Tint black lowers by 128", [](auto& R) { F::Tint(R, 0, 0, 0, clNone); }, 100, 0},
        {"Tint 200 adds -28", [](auto& R) { F::Tint(R, 200, 200, 200, clNone); }, 100, 72},
        {"Tint limits half its argument to 255",
         [](auto& R) { F::Tint(R, 9999, 9999, 9999, clNone); }, 100, 227},
    };
    // Each case's name goes into its failure message, so a failing case can be told apart from the
    // rest of the list.
    for (const TCase& C : Cases)
        EXPECT_EQ(Through(C.Filter, C.In), C.Out) << C.Name;
}

TEST(WwBitmapFilters, ColourFiltersWorkPerPixel)
{
    const TColor Olive = RGB(120, 90, 30);
    {
        TwwPixelBuffer B = Picture(2, {Olive, clRed});
        F::Saturation(B.Rows(), 256);
        EXPECT_EQ(Colors(B), (std::vector<TColor>{Olive, clRed})) << "256 keeps";
        // At 0 each pixel becomes the plain average of its channels. Olive (120, 90, 30) gives 40
        // + 30 + 10 = 80, and red gives 255 / 3 = 85.
        F::Saturation(B.Rows(), 0);
        EXPECT_EQ(Colors(B), (std::vector<TColor>{Grey(40 + 30 + 10), Grey(85)})) << "0 is grey";
    }
    {
        TwwPixelBuffer B = Picture(2, {Olive, clWhite});
        F::Grayscale(B.Rows());
        EXPECT_EQ(Colors(B), (std::vector<TColor>{Grey(80), Grey(255)}));
    }
    {
        TwwPixelBuffer B = Picture(3, {clRed, clBlue, clRed});
        // Pixels that match the colour turn black and all others white.
        F::MaskColor(B.Rows(), 0xFF0000); // red in pixel order
        EXPECT_EQ(Colors(B), (std::vector<TColor>{clBlack, clWhite, clBlack}));
    }
    {
        TwwPixelBuffer B = Picture(3, {clRed, clBlue, clRed});
        F::ReplaceColor(B.Rows(), 0x00FF00, 0x0000FF); // blue becomes lime
        EXPECT_EQ(Colors(B), (std::vector<TColor>{clRed, clLime, clRed}));
    }
    {
        TwwPixelBuffer B = Picture(2, {RGB(10, 20, 30), RGB(200, 200, 200)});
        // Each channel moves by its own amount and then clamps: 20 - 30 goes to 0, and 200 + 100
        // goes to 255.
        F::AddColor(B.Rows(), 5, -30, 100);
        EXPECT_EQ(Colors(B), (std::vector<TColor>{RGB(15, 0, 130), RGB(205, 170, 255)}));
    }
}

TEST(WwBitmapFilters, TintLeavesTheTransparentColourAlone)
{
    TwwPixelBuffer B = Picture(2, {clFuchsia, Grey(100)});
    // With fuchsia named as transparent, only the grey drops, from 100 to 99. With clNone, the
    // fuchsia's 255 channels drop to 254 while its 0 stays 0.
    F::Tint(B.Rows(), 255, 255, 255, clFuchsia);
    EXPECT_EQ(Colors(B), (std::vector<TColor>{clFuchsia, Grey(99)}));
    F::Tint(B.Rows(), 255, 255, 255, clNone);
    EXPECT_EQ(Colors(B), (std::vector<TColor>{RGB(254, 0, 254), Grey(98)}));
}

TEST(WwBitmapFilters, FlipMirrorsRowsOrColumns)
{
    const TColor A = clRed, B = clLime, C = clBlue, D = clYellow, E = clNavy, G = clTeal;
    // Heights 1, 2 and 3 cover one row, an even and an odd number of rows. The expected pictures
    // reverse each row for the horizontal flip and the row order for the vertical one.
    for (int Height : {1, 2, 3}) {
        std::vector<TColor> In, Mirrored, Upended;
        const std::vector<std::vector<TColor>> Rows = {{A, B, C}, {D, E, G}, {C, A, E}};
        for (int Y = 0; Y < Height; ++Y) {
            const auto& R = Rows[static_cast<std::size_t>(Y)];
            In.insert(In.end(), R.begin(), R.end());
            Mirrored.insert(Mirrored.end(), R.rbegin(), R.rend());
            const auto& U = Rows[static_cast<std::size_t>(Height - 1 - Y)];
            Upended.insert(Upended.end(), U.begin(), U.end());
        }
        TwwPixelBuffer P = Picture(3, In);
        F::Flip(P.Rows(), true);
        EXPECT_EQ(Colors(P), Mirrored) << Height;
        // The picture is rebuilt so that the vertical flip starts from the original and not from
        // the mirrored result.
        P = Picture(3, In);
        F::Flip(P.Rows(), false);
        EXPECT_EQ(Colors(P), Upended) << Height;
    }
    // An even width has no middle column, so all four pixels change places.
    TwwPixelBuffer Even = Picture(4, {A, B, C, D});
    F::Flip(Even.Rows(), true);
    EXPECT_EQ(Colors(Even), (std::vector<TColor>{D, C, B, A}));
}

TEST(WwBitmapFilters, BlurAveragesTheFourCornersTakingPixelsAlreadyBlurred)
{
    TwwPixelBuffer B = Picture(3, {Grey(0), Grey(100), Grey(200)});
    F::Blur(B.Rows(), 0);
    EXPECT_EQ(Colors(B), (std::vector<TColor>{Grey(0), Grey(100), Grey(200)})) << "0 keeps";
    F::Blur(B.Rows(), 1);
    // Left to right on one row: (0+100+0+100)/4 = 50, then (50+200)*2/4 = 125, then
    // (125+200)*2/4 = 162.
    EXPECT_EQ(Colors(B), (std::vector<TColor>{Grey(50), Grey(125), Grey(162)}));
    TwwPixelBuffer Huge = Picture(2, {Grey(0), Grey(200)});
    F::Blur(Huge.Rows(), INT_MAX);
    EXPECT_EQ(Colors(Huge), (std::vector<TColor>{Grey(100), Grey(150)}))
        << "far distances clamp to the edges";
    F::Blur(Huge.Rows(), INT_MIN); // left and right change places
    EXPECT_EQ(Colors(Huge), (std::vector<TColor>{Grey(125), Grey(137)}));
    // SplitBlur at 2 is compared with Blur at 2 followed by Blur at 1, run on a fresh copy of the
    // same picture.
    TwwPixelBuffer Split = Picture(3, {Grey(0), Grey(100), Grey(200)});
    F::SplitBlur(Split.Rows(), 2);
    TwwPixelBuffer ByHand = Picture(3, {Grey(0), Grey(100), Grey(200)});
    F::Blur(ByHand.Rows(), 2);
    F::Blur(ByHand.Rows(), 1);
    EXPECT_EQ(Colors(Split), Colors(ByHand));
}

TEST(WwBitmapFilters, SharpenAndEmbossReadThePictureAsItWas)
{
    TwwPixelBuffer Flat = Picture(3, std::vector<TColor>(9, Grey(90)));
    F::Sharpen(Flat.Rows(), 1);
    EXPECT_EQ(Colors(Flat), std::vector<TColor>(9, Grey(90))) << "a flat picture stays";
    TwwPixelBuffer Dot = Picture(
        3, {Grey(0), Grey(0), Grey(0), Grey(0), Grey(80), Grey(0), Grey(0), Grey(0), Grey(0)});
    F::Sharpen(Dot.Rows(), 1);
    // The dot: 2 x 80 = 160. Its neighbours: -80/8 = -10, clamped to 0.
    EXPECT_EQ(Colors(Dot), (std::vector<TColor>{Grey(0), Grey(0), Grey(0), Grey(0), Grey(160),
                                                Grey(0), Grey(0), Grey(0), Grey(0)}));
    TwwPixelBuffer Emb = Picture(2, {Grey(100), Grey(50), Grey(20), Grey(255)});
    F::Emboss(Emb.Rows());
    // (p + 255 - q) / 2 with q below right, the last row and column taking their own.
    EXPECT_EQ(Colors(Emb), (std::vector<TColor>{Grey(50), Grey(25), Grey(10), Grey(127)}));
}

TEST(WwBitmapFilters, SprayRepeatsWithTheSeedAndZeroKeeps)
{
    // Twenty-five different greys fill a 5 x 5 picture, so any moved pixel changes the list.
    std::vector<TColor> In;
    for (int I = 0; I < 25; ++I)
        In.push_back(Grey(I * 10));
    TwwPixelBuffer Zero = Picture(5, In);
    // Spray at 0 and at 1 both leave every pixel where it was.
    F::Spray(Zero.Rows(), 0);
    F::Spray(Zero.Rows(), 1);
    EXPECT_EQ(Colors(Zero), In);
    // Spray draws from the global RandSeed. Setting it to the same value before each run makes the
    // two results match, and the inequality shows that a run moved something.
    RandSeed = 1234;
    TwwPixelBuffer First = Picture(5, In);
    F::Spray(First.Rows(), 3);
    RandSeed = 1234;
    TwwPixelBuffer Second = Picture(5, In);
    F::Spray(Second.Rows(), 3);
    EXPECT_EQ(Colors(First), Colors(Second));
    EXPECT_NE(Colors(First), In);
    TwwPixelBuffer Far = Picture(5, In);
    F::Spray(Far.Rows(), INT_MAX); // positions clamp to the picture
}

TEST(WwBitmapFilters, RotateTurnsAboutTheCentre)
{
    const std::vector<TColor> In = {clRed,  clLime, clBlue,   clYellow,
                                    clNavy, clTeal, clMaroon, clOlive};
    TwwPixelBuffer Same = Picture(4, In);
    // The centre {-1, -1} stands for the picture's middle, as the quarter-turn case below shows. A
    // zero angle about it keeps every pixel.
    F::Rotate(Same.Rows(), TPoint{-1, -1}, 0);
    EXPECT_EQ(Colors(Same), In);
    TwwPixelBuffer Half = Picture(4, In);
    // Half a turn about the middle of the 4 x 2 picture reverses the order of all eight pixels.
    F::Rotate(Half.Rows(), TPoint{-1, -1}, 180);
    EXPECT_EQ(Colors(Half), (std::vector<TColor>{clOlive, clMaroon, clTeal, clNavy, clYellow,
                                                 clBlue, clLime, clRed}));
    // A quarter turn of a 2 x 2 picture about its middle, clockwise on the screen: the top-left
    // pixel goes to the top right.
    TwwPixelBuffer Quarter = Picture(2, {clRed, clLime, clBlue, clYellow});
    F::Rotate(Quarter.Rows(), TPoint{-1, -1}, 90);
    EXPECT_EQ(Colors(Quarter), (std::vector<TColor>{clBlue, clRed, clYellow, clLime}));
    // Uncovered pixels take the top-left colour; a centre far away uncovers everything.
    TwwPixelBuffer Away = Picture(2, {clRed, clLime, clBlue, clYellow});
    F::Rotate(Away.Rows(), TPoint{INT_MAX, INT_MAX}, 45);
    EXPECT_EQ(Colors(Away), std::vector<TColor>(4, clRed));
}

TEST(WwBitmapFilters, WaveWithWrapOnAOneRowPictureWraps)
{
    // Start rows beyond the height wrap; a picture of one row has only row 0 to start on.
    for (int Width : {1, 2, 7}) {
        // Each pixel of the row gets its own grey, so any shift would show in the comparison.
        std::vector<TColor> In;
        for (int X = 0; X < Width; ++X)
            In.push_back(Grey(X * 30));
        TwwPixelBuffer B = Picture(Width, In);
        // Amplitude 5 with periods of 1 leaves a one-row picture as it was at widths 1, 2 and 7.
        F::Wave(B.Rows(), true, 5, 1, 1);
        EXPECT_EQ(Colors(B), In) << Width;
    }
}

TEST(WwBitmapFilters, WaveShiftsRowsAndColumns)
{
    const std::vector<TColor> In = {Grey(0), Grey(10), Grey(20), Grey(30), Grey(40), Grey(50)};
    TwwPixelBuffer Zero = Picture(3, In);
    F::Wave(Zero.Rows(), false, 5, 0, 1);
    EXPECT_EQ(Colors(Zero), In) << "a zero period does nothing";
    TwwPixelBuffer Flat = Picture(3, In);
    F::Wave(Flat.Rows(), false, 0, 1, 1);
    EXPECT_EQ(Colors(Flat), In) << "no amplitude, no move";
    // Amplitude 2, periods 1: row shifts 0, 2 (rows 0, 1); column start rows 0, 2, 2. Columns
    // 1 and 2 start below the picture and stay white; row 1 of column 0 takes column 2.
    TwwPixelBuffer Plain = Picture(3, In);
    F::Wave(Plain.Rows(), false, 2, 1, 1);
    EXPECT_EQ(Colors(Plain),
              (std::vector<TColor>{Grey(0), clWhite, clWhite, Grey(50), clWhite, clWhite}));
    TwwPixelBuffer Wrapped = Picture(3, In);
    F::Wave(Wrapped.Rows(), true, 2, 1, 1);
    // Start rows 0, 2 mod 1 = 0, 0; row 1 takes columns 2, 3 -> 0, 4 -> 1.
    EXPECT_EQ(Colors(Wrapped),
              (std::vector<TColor>{Grey(0), Grey(10), Grey(20), Grey(50), Grey(30), Grey(40)}));
}

TEST(WwBitmapFilters, WaveTakesAnyNumbersWithoutOverflow)
{
    // Huge, infinite, NaN and negative amplitudes and periods, with and without wrap. Every pixel
    // must stay the original red or become the white of an uncovered spot.
    const double Nan = std::numeric_limits<double>::quiet_NaN();
    const double Inf = std::numeric_limits<double>::infinity();
    for (bool Wrap : {false, true})
        for (double Amplitude : {1e300, -1e300, Nan, Inf})
            for (double Period : {1e-300, Nan, -3.0}) {
                TwwPixelBuffer B = Picture(3, std::vector<TColor>(6, clRed));
                F::Wave(B.Rows(), Wrap, Amplitude, Period, Period);
                for (TColor C : Colors(B))
                    EXPECT_TRUE(C == clRed || C == clWhite);
            }
}

TEST(WwBitmapFilters, EmptyRowsAreLeftAlone)
{
    // A default TwwPixelBuffer has no rows. Each filter has to return on it without failing, and
    // the rows stay empty.
    TwwPixelBuffer Empty;
    const TwwBitmapRows R = Empty.Rows();
    F::Blur(R, 2);
    F::Sharpen(R, 2);
    F::Emboss(R);
    F::Rotate(R, TPoint{0, 0}, 30);
    F::Wave(R, true, 3, 2, 2);
    F::Flip(R, false);
    F::Spray(R, 3);
    EXPECT_TRUE(R.Empty());
}

} // namespace WwBitmapFiltersTest
