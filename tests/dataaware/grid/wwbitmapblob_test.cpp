// A bitmap cell's bytes: with the 8-byte header (1, 256, length of the rest) and without it the
// same picture; a header whose length does not match is not one; bytes that are no picture
// load nothing.
#include "dataaware/grid/wwbitmapblob.h"

#include "platform/gfx/bmpformat.h"

#include <gtest/gtest.h>

#include <string>

namespace WwBitmapBlobTest {

// Bytes 1, 0, 0, 1 are the words 1 and 256 in little-endian order. Length follows as four
// little-endian bytes, giving 8 bytes in all.
std::string Header(std::size_t Length)
{
    std::string H = {1, 0, 0, 1};
    for (int I = 0; I < 4; ++I)
        H += static_cast<char>((Length >> (8 * I)) & 0xFF);
    return H;
}

std::string BitmapFile()
{
    TDibImage I;
    I.Allocate(3, 2, 24);
    I.SetPixel(0, 0, clRed);
    I.SetPixel(2, 1, clBlue);
    return WriteBmp(I);
}

TEST(WwBitmapBlob, TheHeaderIsSkippedWhenItsLengthMatches)
{
    const std::string File = BitmapFile();
    EXPECT_EQ(wwBitmapBlobData(Header(File.size()) + File), File);
    EXPECT_EQ(wwBitmapBlobData(File), File);
    const std::string Wrong = Header(File.size() + 1) + File;
    // A length one too large means the bytes are no header, so all of them come back unchanged.
    EXPECT_EQ(wwBitmapBlobData(Wrong), Wrong);
    EXPECT_EQ(wwBitmapBlobData(Header(0)), "") << "a header alone holds an empty picture";
    EXPECT_EQ(wwBitmapBlobData(std::string("\1\0\0\1\0\0\0", 7)).size(), 7u)
        << "7 bytes: no header";
}

TEST(WwBitmapBlob, WithAndWithoutTheHeaderTheSamePicture)
{
    const std::string File = BitmapFile();
    TBitmap Bare, Headed;
    ASSERT_TRUE(wwLoadBitmapBlob(File, Bare));
    ASSERT_TRUE(wwLoadBitmapBlob(Header(File.size()) + File, Headed));
    ASSERT_EQ(Headed.Width(), 3);
    ASSERT_EQ(Headed.Height(), 2);
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 3; ++X)
            EXPECT_EQ(Headed.Canvas()->Pixels(X, Y), Bare.Canvas()->Pixels(X, Y));
    EXPECT_EQ(Headed.Canvas()->Pixels(0, 0), clRed);
    EXPECT_EQ(Headed.Canvas()->Pixels(2, 1), clBlue);
}

TEST(WwBitmapBlob, BytesThatAreNoPictureLoadNothing)
{
    const std::string File = BitmapFile();
    // Each bad input is loaded into a 2 x 2 bitmap. The Empty check shows that a failed load
    // clears the target instead of leaving its old picture.
    for (const std::string& Bad :
         {std::string(), std::string("hello"), Header(0), Header(4) + "BMxx",
          File.substr(0, File.size() / 2), Header(File.size() + 1) + File}) {
        TBitmap B;
        B.SetSize(2, 2);
        EXPECT_FALSE(wwLoadBitmapBlob(Bad, B)) << Bad.size();
        EXPECT_TRUE(B.Empty());
    }
}

} // namespace WwBitmapBlobTest
