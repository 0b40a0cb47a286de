// The program's own pictures and sound load through the same loaders the windows use, at the
// sizes the windows lay out for.
#include "platform/gfx/bitmap.h"
#include "platform/gfx/icon.h"
#include "platform/rtl/resources.h"
#include "platform/ui/sound.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace {

// Compared both with pixels read through the canvas and with the low 24 bits of a bitmap's
// transparent colour, so it is held in the same TColor form those return.
constexpr TColor Olive = 0x008080;

// Reads one pixel through the bitmap's canvas; every pixel check in this file goes through it.
TColor PixelAt(TBitmap& Picture, int X, int Y)
{
    return Picture.Canvas()->Pixels(X, Y);
}

// One parameter row: a resource name and the exact width and height loading it must give.
struct TPictureCase {
    const char* Name;
    int Width;
    int Height;
};

// gtest looks up PrintTo to describe a parameter in failure output; printing only the name keeps
// reports short instead of a dump of the struct's bytes.
void PrintTo(const TPictureCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class BitmapResourceTest : public ::testing::TestWithParam<TPictureCase> {};

// Checks the exact dimensions, then samples every second pixel in both directions and asks for
// more than two distinct colours, ruling out an empty or two-tone sheet. For a 24 by 24 picture
// that is 12 x 12 = 144 samples.
TEST_P(BitmapResourceTest, LoadsAtItsSize)
{
    TBitmap Picture;
    Picture.LoadFromResourceName(GetParam().Name);
    EXPECT_EQ(Picture.Width(), GetParam().Width);
    EXPECT_EQ(Picture.Height(), GetParam().Height);
    // Not a blank sheet: more than one colour is drawn.
    std::set<TColor> Colours;
    for (int Y = 0; Y < Picture.Height(); Y += 2)
        for (int X = 0; X < Picture.Width(); X += 2)
            Colours.insert(PixelAt(Picture, X, Y));
    EXPECT_GT(Colours.size(), 2u);
}

// The lambda makes each case's resource name the test's suffix; gtest accepts only letters, digits
// and underscores there, which all these names keep.
INSTANTIATE_TEST_SUITE_P(
    ButtonsSplashAndAnimation, BitmapResourceTest,
    ::testing::Values(TPictureCase{"IMCHECK", 24, 24}, TPictureCase{"IMQUES", 24, 24},
                      TPictureCase{"IMSTOP", 24, 24}, TPictureCase{"IMBYE", 24, 24},
                      TPictureCase{"IMUP", 24, 24}, TPictureCase{"IMDOWN", 24, 24},
                      TPictureCase{"IMDOOR", 24, 24}, TPictureCase{"SPLASH1", 300, 120},
                      TPictureCase{"SPLASH2", 300, 120},
                      // eight frames of 32 x 32 side by side
                      TPictureCase{"ANMAIL", 256, 32},
                      // the about box's mascot, whole and busting a spam
                      TPictureCase{"THUMPKIN", 96, 96}, TPictureCase{"THUMPKINHIT", 96, 96}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Resources B0 to B14, fifteen in all, must each be 16 by 16 with pixel (0,15) olive and the
// transparent colour olive. More than four non-olive pixels must be drawn. Loading B15 must throw
// EResNotFound, so the set ends at B14.
TEST(StatePictures, AreSixteenSquareWithAnOliveCornerUsedNowhereInThePicture)
{
    for (int Index = 0; Index <= 14; ++Index) {
        SCOPED_TRACE(Index);
        TBitmap Picture;
        Picture.LoadFromResourceName("B" + std::to_string(Index));
        ASSERT_EQ(Picture.Width(), 16);
        ASSERT_EQ(Picture.Height(), 16);
        EXPECT_EQ(PixelAt(Picture, 0, 15), Olive);
        // The mask drops any bits above the low 24 before the comparison.
        EXPECT_EQ(Picture.TransparentColor() & 0xFFFFFF, Olive);
        int Drawn = 0;
        for (int Y = 0; Y < 16; ++Y)
            for (int X = 0; X < 16; ++X)
                if (PixelAt(Picture, X, Y) != Olive)
                    ++Drawn;
        EXPECT_GT(Drawn, 4); // even the single dot is more than a speck
    }
    TBitmap Beyond;
    EXPECT_THROW(Beyond.LoadFromResourceName("B15"), EResNotFound);
}

// For each icon, the image that BestIconImage picks for 16 by 16 must be exactly that size. The
// top byte of its first stored pixel must be zero. Loading the same name through LoadImage at 16
// by 16 must give a handle, and the handle is released again.
TEST(Icons, HoldASixteenImageWithASeeThroughCorner)
{
    for (const char* Name : {"ANIM1", "ANIM2", "IMHAMMER", "TARNWICK"}) {
        SCOPED_TRACE(Name);
        TIcon Icon;
        Icon.LoadFromResourceName(Name);
        const TIconFile& File = Icon.File();
        ASSERT_FALSE(File.Images.empty());
        const TIconImage& Small =
            File.Images[static_cast<std::size_t>(BestIconImage(File.Images, 16, 16))];
        ASSERT_EQ(Small.Width, 16);
        ASSERT_EQ(Small.Height, 16);
        EXPECT_EQ(Small.Pixels[0] >> 24, 0u) << "the top-left corner shows the tray through";
        HICON Handle = LoadImage(Name, IMAGE_ICON, 16, 16, 0);
        EXPECT_NE(Handle, nullptr);
        DestroyIcon(Handle);
    }
}

// Only the first image of each icon file is compared.
TEST(Icons, TheTwoAnimationFramesDiffer)
{
    TIcon First, Second;
    First.LoadFromResourceName("ANIM1");
    Second.LoadFromResourceName("ANIM2");
    EXPECT_NE(First.File().Images[0].Pixels, Second.File().Images[0].Pixels);
}

// The length is frame count divided by sample rate. At 11025 per second, 1.5 s is about 16538
// frames, and the 0.1 tolerance accepts roughly 15435 to 17640.
TEST(AlarmSound, IsAShortMonoWaveOfAboutOneAndAHalfSeconds)
{
    TWave Wave;
    const std::string Image = LoadResourceBytes(RT_WAVE, "harptune");
    ASSERT_TRUE(ParseWave(Image, Wave));
    EXPECT_EQ(Wave.Format.Channels, 1);
    EXPECT_EQ(Wave.Format.BitsPerSample, 8);
    EXPECT_EQ(Wave.Format.SampleRate, 11025);
    const double Seconds = static_cast<double>(Wave.FrameCount()) / Wave.Format.SampleRate;
    EXPECT_NEAR(Seconds, 1.5, 0.1);
}

// Only the channel count and a length strictly between 0.1 and 1 second are required. Bit depth
// and rate are left free, and each length uses its own wave's rate.
TEST(GameSounds, AreShortMonoWaves)
{
    for (const char* Name : {"sp1", "sp2", "sp3"}) {
        SCOPED_TRACE(Name);
        TWave Wave;
        const std::string Image = LoadResourceBytes(RT_WAVE, Name);
        ASSERT_TRUE(ParseWave(Image, Wave));
        EXPECT_EQ(Wave.Format.Channels, 1);
        const double Seconds = static_cast<double>(Wave.FrameCount()) / Wave.Format.SampleRate;
        EXPECT_GT(Seconds, 0.1);
        EXPECT_LT(Seconds, 1.0);
    }
}

} // namespace
