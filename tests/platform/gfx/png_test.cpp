/*
 * Tests the PNG reader and writer against files that libpng itself writes. MakePng builds small
 * pictures from rows given in the file's layout. StreamedPng writes large pictures a row at a time
 * through a callback, so the test never holds their pixels. Decoded images are checked by bit
 * count and pixel colours for each colour type and depth, by block means when read shrunk, and by
 * the peak memory measured around a read. Further cases cover alpha, round trips through WritePng,
 * and damaged, oversized or lying input, which must raise EInvalidGraphic.
 */
#include "platform/gfx/pngformat.h"

#include "platform/gfx/bitmap.h"
#include "platform/rtl/stream.h"
#include "tests/support/growth.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <functional>
#include <random>
#include <string>

#include <sys/resource.h>
#include <utility>

namespace {

void Append(png_structp Png, png_bytep Data, png_size_t Size)
{
    // The I/O pointer is the std::string passed to png_set_write_fn, so each write appends to the
    // caller's output.
    static_cast<std::string*>(png_get_io_ptr(Png))->append(reinterpret_cast<char*>(Data), Size);
}

// A PNG made by libpng itself from rows already in the file's layout.
std::string MakePng(int Width, int Height, int Depth, int Type,
                    const std::vector<std::vector<std::uint8_t>>& Rows,
                    const std::vector<png_color>& Palette = {},
                    const std::vector<png_byte>& Trans = {}, bool Interlaced = false)
{
    std::string Out;
    png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop Info = png_create_info_struct(Png);
    // libpng jumps back here on a write error. The structs are freed and an empty string is
    // returned, with the test marked failed.
    if (setjmp(png_jmpbuf(Png))) {
        png_destroy_write_struct(&Png, &Info);
        ADD_FAILURE() << "libpng could not write the test picture";
        return std::string();
    }
    png_set_write_fn(Png, &Out, Append, nullptr);
    png_set_IHDR(Png, Info, static_cast<png_uint_32>(Width), static_cast<png_uint_32>(Height),
                 Depth, Type, Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A PLTE chunk is written only when a palette is given.
    if (!Palette.empty())
        png_set_PLTE(Png, Info, Palette.data(), static_cast<int>(Palette.size()));
    if (!Trans.empty())
        png_set_tRNS(Png, Info, Trans.data(), static_cast<int>(Trans.size()), nullptr);
    png_write_info(Png, Info);
    std::vector<png_bytep> Pointers;
    for (const auto& R : Rows)
        Pointers.push_back(const_cast<png_bytep>(R.data()));
    // Given every row, png_write_image does the Adam7 passes itself when interlacing is set.
    png_write_image(Png, Pointers.data());
    png_write_end(Png, Info);
    png_destroy_write_struct(&Png, &Info);
    return Out;
}

// A large PNG made a row at a time, so that the test never holds its pixels: Row fills row Y in
// the file's layout.
std::string StreamedPng(int Width, int Height, int Depth, int Type, bool Interlaced,
                        const std::function<void(int Y, std::vector<std::uint8_t>& Row)>& Row)
{
    std::string Out;
    png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop Info = png_create_info_struct(Png);
    std::vector<std::uint8_t> Bytes;
    if (setjmp(png_jmpbuf(Png))) {
        png_destroy_write_struct(&Png, &Info);
        ADD_FAILURE() << "libpng could not write the test picture";
        return std::string();
    }
    png_set_write_fn(Png, &Out, Append, nullptr);
    // The lowest compression level keeps writing pictures of many megapixels fast.
    png_set_compression_level(Png, 1);
    png_set_IHDR(Png, Info, static_cast<png_uint_32>(Width), static_cast<png_uint_32>(Height),
                 Depth, Type, Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(Png, Info);
    // Returns 7 for Adam7 and 1 otherwise. libpng takes every full row on each pass and keeps only
    // that pass's pixels, so Row is called Height times per pass.
    const int Passes = png_set_interlace_handling(Png);
    // One reused buffer, exactly one row long in the file's layout.
    Bytes.resize(png_get_rowbytes(Png, Info));
    for (int Pass = 0; Pass < Passes; ++Pass)
        for (int Y = 0; Y < Height; ++Y) {
            Row(Y, Bytes);
            png_write_row(Png, Bytes.data());
        }
    png_write_end(Png, Info);
    png_destroy_write_struct(&Png, &Info);
    return Out;
}

// A Side x Side RGB picture: on the left red above blue, on the right black and white pixels in
// turn, which shrink to grey.
std::string QuarteredPng(int Side, bool Interlaced)
{
    return StreamedPng(Side, Side, 8, PNG_COLOR_TYPE_RGB, Interlaced,
                       [Side](int Y, std::vector<std::uint8_t>& Row) {
                           for (int X = 0; X < Side; ++X) {
                               std::uint8_t* P = Row.data() + X * 3;
                               // White where X + Y is odd. Every 2 x 2 block of the right half
                               // therefore holds two white and two black pixels, which average to
                               // 128.
                               const bool White = (X + Y) % 2 != 0;
                               P[0] = X >= Side / 2 ? (White ? 255 : 0) : Y < Side / 2 ? 255 : 0;
                               P[1] = X >= Side / 2 && White ? 255 : 0;
                               P[2] = X >= Side / 2 ? (White ? 255 : 0) : Y < Side / 2 ? 0 : 255;
                           }
                       });
}

TDibImage ReadPngBytes(const std::string& Bytes)
{
    return ReadPng(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size());
}

} // namespace

TEST(PngFormat, ReadsEveryColourTypeAndDepth)
{
    const std::vector<png_color> Pal = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    struct Case {
        const char* Name;
        std::string Png;
        int BitCount;
        std::vector<TColor> Pixels; // the first row
    };
    // BitCount follows what a DIB can hold. 2-bit data widens to 4 bits, 16-bit channels drop to
    // 24, and alpha or a tRNS list gives 32. For example, gray 2 byte 0x70 holds the values 1 and
    // 3 of 0 to 3, which scale to 85 and 255.
    const std::vector<Case> Cases = {
        {"gray 1", MakePng(3, 1, 1, PNG_COLOR_TYPE_GRAY, {{0xA0}}), 1, {clWhite, clBlack, clWhite}},
        {"gray 2", MakePng(2, 1, 2, PNG_COLOR_TYPE_GRAY, {{0x70}}), 4, {RGB(85, 85, 85), clWhite}},
        {"gray 4", MakePng(2, 1, 4, PNG_COLOR_TYPE_GRAY, {{0xF0}}), 4, {clWhite, clBlack}},
        {"gray 8",
         MakePng(2, 1, 8, PNG_COLOR_TYPE_GRAY, {{0x80, 0x00}}),
         8,
         {RGB(128, 128, 128), clBlack}},
        {"gray 16", MakePng(1, 1, 16, PNG_COLOR_TYPE_GRAY, {{0xFF, 0x00}}), 24, {clWhite}},
        {"gray alpha",
         MakePng(1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {{0x40, 0x80}}),
         32,
         {RGB(64, 64, 64)}},
        {"rgb 8",
         MakePng(2, 1, 8, PNG_COLOR_TYPE_RGB, {{255, 0, 0, 0, 0, 255}}),
         24,
         {clRed, clBlue}},
        {"rgb 16", MakePng(1, 1, 16, PNG_COLOR_TYPE_RGB, {{0, 0, 0xFF, 0xFF, 0, 0}}), 24, {clLime}},
        {"rgba", MakePng(1, 1, 8, PNG_COLOR_TYPE_RGBA, {{1, 2, 3, 4}}), 32, {RGB(1, 2, 3)}},
        {"palette 1",
         MakePng(2, 1, 1, PNG_COLOR_TYPE_PALETTE, {{0x40}}, {{0, 0, 0}, {9, 9, 9}}),
         1,
         {clBlack, RGB(9, 9, 9)}},
        {"palette 2",
         MakePng(4, 1, 2, PNG_COLOR_TYPE_PALETTE, {{0x1B}}, Pal),
         4,
         {clRed, clLime, clBlue, clWhite}},
        {"palette 4", MakePng(2, 1, 4, PNG_COLOR_TYPE_PALETTE, {{0x21}}, Pal), 4, {clBlue, clLime}},
        {"palette 8", MakePng(2, 1, 8, PNG_COLOR_TYPE_PALETTE, {{3, 0}}, Pal), 8, {clWhite, clRed}},
        {"palette with transparency",
         MakePng(2, 1, 8, PNG_COLOR_TYPE_PALETTE, {{3, 0}}, Pal, {0}),
         32,
         {clWhite, clRed}},
        {"interlaced",
         MakePng(2, 2, 8, PNG_COLOR_TYPE_RGB, {{255, 0, 0, 0, 255, 0}, {0, 0, 255, 0, 0, 0}}, {},
                 {}, true),
         24,
         {clRed, clLime}},
        {"palette 2, odd width, interlaced",
         MakePng(5, 1, 2, PNG_COLOR_TYPE_PALETTE, {{0x1B, 0x40}}, Pal, {}, true),
         4,
         {clRed, clLime, clBlue, clWhite, clLime}},
    };
    for (const Case& C : Cases) {
        // Failures inside the loop are labelled with the case name.
        SCOPED_TRACE(C.Name);
        const TDibImage I = ReadPngBytes(C.Png);
        EXPECT_EQ(I.BitCount, C.BitCount);
        ASSERT_EQ(I.Width, static_cast<int>(C.Pixels.size()));
        for (int X = 0; X < I.Width; ++X)
            EXPECT_EQ(I.Pixel(X, 0), C.Pixels[static_cast<std::size_t>(X)]) << "pixel " << X;
    }
}

TEST(PngFormat, ShrunkEachPixelIsTheMeanOfThoseItCovers)
{
    // Four by two pictures shrunk to two by one: each pixel the mean of a two by two square.
    const std::vector<png_color> Pal = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    const std::vector<std::uint8_t> Gray = {0x00, 0x00, 0xFF, 0x00};
    const std::vector<std::uint8_t> Rgb = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255};
    const std::vector<std::uint8_t> Rgba = {9, 9, 9, 255, 9, 9, 9, 255, 0, 0, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char* Name;
        std::string Png;
        int BitCount;
        std::vector<TColor> Pixels;
        std::uint32_t SecondAlpha = 0;
    };
    // Each output pixel is the mean of a 2 x 2 square, rounded to nearest. In palette 2, the right
    // squares hold lime, lime, white, white, which gives 128,255,128. Shrunk 8-bit gray comes back
    // as 24 bits.
    const std::vector<Case> Cases = {
        {"gray 8",
         MakePng(4, 2, 8, PNG_COLOR_TYPE_GRAY, {Gray, Gray}),
         24,
         {clBlack, RGB(128, 128, 128)}},
        {"palette 2",
         MakePng(4, 2, 2, PNG_COLOR_TYPE_PALETTE, {{0x05}, {0x0F}}, Pal),
         24,
         {clRed, RGB(128, 255, 128)}},
        {"rgb 8", MakePng(4, 2, 8, PNG_COLOR_TYPE_RGB, {Rgb, Rgb}), 24, {clRed, clBlue}},
        {"rgba", MakePng(4, 2, 8, PNG_COLOR_TYPE_RGBA, {Rgba, Rgba}), 32, {RGB(9, 9, 9), 0}},
        {"palette with transparency",
         MakePng(4, 2, 8, PNG_COLOR_TYPE_PALETTE, {{0, 0, 3, 1}, {0, 0, 3, 1}}, Pal, {255, 0}),
         32,
         {clRed, RGB(128, 255, 128)},
         128},
        {"interlaced",
         MakePng(4, 2, 8, PNG_COLOR_TYPE_RGB, {Rgb, Rgb}, {}, {}, true),
         24,
         {clRed, clBlue}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto* Data = reinterpret_cast<const std::uint8_t*>(C.Png.data());
        const TDibImage I = ReadPngShrunk(Data, C.Png.size(), 2, 1);
        EXPECT_EQ(I.BitCount, C.BitCount);
        ASSERT_EQ(I.Width, 2);
        ASSERT_EQ(I.Height, 1);
        for (int X = 0; X < 2; ++X)
            EXPECT_EQ(I.Pixel(X, 0), C.Pixels[static_cast<std::size_t>(X)]) << "pixel " << X;
        if (C.BitCount == 32) {
            EXPECT_EQ(I.Raw(1, 0) >> 24, C.SecondAlpha);
        }
        // ReadPngSize reports the file's own size, not the shrunk one.
        EXPECT_EQ(ReadPngSize(Data, C.Png.size()), (TSize{4, 2}));
    }
    // A picture that fits reads as it is.
    const std::string Fits = MakePng(2, 1, 8, PNG_COLOR_TYPE_PALETTE, {{3, 0}}, Pal);
    const auto* Data = reinterpret_cast<const std::uint8_t*>(Fits.data());
    // A target larger than the picture leaves it unshrunk, so the 8-bit palette is kept.
    EXPECT_EQ(ReadPngShrunk(Data, Fits.size(), 5, 5).BitCount, 8);
}

// Interlaced pictures come in seven passes, each a sparse grid of the picture: shrunk, they are
// the same pixels as the picture not interlaced, and they take the memory of the shrunk size.
TEST(PngFormat, AnInterlacedPictureShrinksPassByPassInTheMemoryOfItsShrunkSize)
{
    // A fixed seed gives the same random pixels on each run. The odd 37 x 23 size leaves the Adam7
    // passes uneven.
    std::mt19937 Random(5);
    std::vector<std::vector<std::uint8_t>> Rows(23, std::vector<std::uint8_t>(37 * 4));
    for (auto& Row : Rows)
        for (auto& Value : Row)
            Value = static_cast<std::uint8_t>(Random());
    const std::string Plain = MakePng(37, 23, 8, PNG_COLOR_TYPE_RGBA, Rows);
    const std::string Interlaced = MakePng(37, 23, 8, PNG_COLOR_TYPE_RGBA, Rows, {}, {}, true);
    // The sizes include shrinking one axis only (36 x 23 and 37 x 2) and down to a single pixel.
    for (const TSize Shrunk : {TSize{10, 7}, TSize{1, 1}, TSize{36, 23}, TSize{37, 2}}) {
        SCOPED_TRACE(std::to_string(Shrunk.cx) + " x " + std::to_string(Shrunk.cy));
        const TDibImage A = ReadPngShrunk(reinterpret_cast<const std::uint8_t*>(Plain.data()),
                                          Plain.size(), Shrunk.cx, Shrunk.cy);
        const TDibImage B = ReadPngShrunk(reinterpret_cast<const std::uint8_t*>(Interlaced.data()),
                                          Interlaced.size(), Shrunk.cx, Shrunk.cy);
        ASSERT_EQ(A.Width, Shrunk.cx);
        ASSERT_EQ(A.Height, Shrunk.cy);
        EXPECT_EQ(B.Width, A.Width);
        EXPECT_EQ(B.Height, A.Height);
        EXPECT_EQ(B.BitCount, A.BitCount);
        // The interlaced and plain reads must match byte for byte.
        EXPECT_TRUE(B.Bits == A.Bits);
    }

    const std::string Large = QuarteredPng(4096, true);
    const auto* Data = reinterpret_cast<const std::uint8_t*>(Large.data());
    TDibImage Shrunk;
    const std::size_t Peak =
        TestSupport::PeakBytesOf([&] { Shrunk = ReadPngShrunk(Data, Large.size(), 64, 64); });
    // 4096 x 4096 pixels would be 48 MB; the 64 x 64 shown and one row are far less.
    EXPECT_LT(Peak, std::size_t(4) * 1024 * 1024);
    ASSERT_EQ(Shrunk.Width, 64);
    // Point 10,10 lies in the red top-left quarter and 10,50 in the blue bottom-left. Column 50
    // lies in the checkerboard half, whose channels average near 128.
    EXPECT_EQ(Shrunk.Pixel(10, 10), clRed);
    EXPECT_EQ(Shrunk.Pixel(10, 50), clBlue);
    for (const int Channel : {GetRValue(Shrunk.Pixel(50, 10)), GetGValue(Shrunk.Pixel(50, 10)),
                              GetBValue(Shrunk.Pixel(50, 50))})
        EXPECT_NEAR(Channel, 128, 2);
}

// A picture read whole is held once, in the image: the memory of the image and no more.
TEST(PngFormat, APictureReadWholeIsHeldOnce)
{
    struct TCase {
        const char* Name;
        int Width, Height, Depth, Type;
        bool Interlaced;
        int BitCount;
    };
    const std::vector<TCase> Cases = {
        {"gray 1 at the most pixels read whole", 8192, 4096, 1, PNG_COLOR_TYPE_GRAY, false, 1},
        {"gray 2, interlaced", 4096, 2048, 2, PNG_COLOR_TYPE_GRAY, true, 4},
        {"rgb", 2048, 2048, 8, PNG_COLOR_TYPE_RGB, false, 24},
        {"rgb, interlaced", 2048, 2048, 8, PNG_COLOR_TYPE_RGB, true, 24},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Bytes of 0x55: every row alike, columns in stripes of two for one bit.
        const std::string Png = StreamedPng(
            C.Width, C.Height, C.Depth, C.Type, C.Interlaced,
            [](int, std::vector<std::uint8_t>& Row) { std::fill(Row.begin(), Row.end(), 0x55); });
        TDibImage Image;
        const std::size_t Peak = TestSupport::PeakBytesOf([&] { Image = ReadPngBytes(Png); });
        ASSERT_EQ(Image.Width, C.Width);
        EXPECT_EQ(Image.BitCount, C.BitCount);
        // A sanitizer's shadow of the image comes on top.
        EXPECT_LT(Peak, Image.Bits.size() * 5 / 4 + std::size_t(1024) * 1024);
        // Every row is alike, and Width - 2 is even, so in the one-bit case it falls on the same
        // stripe as column 0.
        EXPECT_EQ(Image.Pixel(C.Width - 2, C.Height - 1), Image.Pixel(0, 0));
    }
}

// More pixels than a whole read may hold are refused before any is decoded, with the size in
// the message; shrunk, the same picture reads; a bitmap asked to load it keeps its picture.
TEST(PngFormat, APictureTooLargeToReadWholeIsRefusedAndReadsShrunk)
{
    // 8192 * 8192 = 67108864 pixels, twice the whole-read limit.
    const std::string Png = StreamedPng(
        8192, 8192, 1, PNG_COLOR_TYPE_GRAY, false,
        [](int, std::vector<std::uint8_t>& Row) { std::fill(Row.begin(), Row.end(), 0); });
    std::string Message;
    const std::size_t Peak = TestSupport::PeakBytesOf([&] {
        try {
            ReadPngBytes(Png);
        } catch (const EInvalidGraphic& E) {
            Message = E.Message();
        }
    });
    EXPECT_EQ(Message,
              "PNG image is too large to read whole: 8192 x 8192 pixels, at most 33554432");
    // Under one megabyte shows the refusal came from the header, before any row was decoded.
    EXPECT_LT(Peak, std::size_t(1024) * 1024);

    const TDibImage Shrunk =
        ReadPngShrunk(reinterpret_cast<const std::uint8_t*>(Png.data()), Png.size(), 64, 64);
    EXPECT_EQ(Shrunk.Width, 64);
    // All-zero one-bit gray decodes to black.
    EXPECT_EQ(Shrunk.Pixel(63, 63), clBlack);

    TBitmap Bitmap;
    Bitmap.SetSize(3, 2);
    TStringStream Stream(Png);
    // The failed load must leave the bitmap's earlier 3 x 2 size in place.
    EXPECT_THROW(Bitmap.LoadFromStream(&Stream), EInvalidGraphic);
    EXPECT_EQ(Bitmap.Width(), 3);
    EXPECT_EQ(Bitmap.Height(), 2);
}

TEST(PngFormat, AlphaSurvivesReading)
{
    const TDibImage I = ReadPngBytes(MakePng(1, 1, 8, PNG_COLOR_TYPE_RGBA, {{1, 2, 3, 4}}));
    // The RGBA alpha of 4 lands in the top byte of the raw pixel.
    EXPECT_EQ(I.Raw(0, 0) >> 24, 4u);
    const TDibImage T = ReadPngBytes(MakePng(2, 1, 8, PNG_COLOR_TYPE_PALETTE, {{3, 0}},
                                             {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}}, {0}));
    EXPECT_EQ(T.Raw(1, 0) >> 24, 0u);   // entry 0 is transparent
    EXPECT_EQ(T.Raw(0, 0) >> 24, 255u); // entries past the tRNS list are opaque
}

TEST(PngFormat, RoundTripsEveryDibFormat)
{
    const std::vector<TColor> Colors = {clRed, clLime, clBlue, clWhite, clBlack, RGB(8, 16, 24)};
    // Each DIB depth is filled with the six colours in a diagonal pattern. The 1-bit image gets a
    // black and white palette, and other palette depths use the six colours.
    for (int Bits : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(Bits);
        TDibImage I;
        I.Allocate(5, 3, Bits, Bits == 16);
        if (Bits <= 8)
            I.Colors = Bits == 1 ? std::vector<TColor>{clBlack, clWhite} : Colors;
        for (int Y = 0; Y < 3; ++Y)
            for (int X = 0; X < 5; ++X)
                I.SetPixel(X, Y, Colors[static_cast<std::size_t>(X + Y) % Colors.size()]);
        const TDibImage Back = ReadPngBytes(WritePng(I));
        EXPECT_EQ(Back.BitCount, Bits == 16 || Bits == 32 ? 24 : Bits); // no alpha in use
        for (int Y = 0; Y < 3; ++Y)
            for (int X = 0; X < 5; ++X)
                EXPECT_EQ(Back.Pixel(X, Y), I.Pixel(X, Y)) << X << "," << Y;
    }
}

TEST(PngFormat, WritesAlphaOnlyWhenThePictureHasSome)
{
    TDibImage I;
    I.Allocate(1, 1, 32);
    I.SetRaw(0, 0, 0x00112233);
    // All-zero alpha counts as no alpha, so the picture is written as 24-bit RGB.
    EXPECT_EQ(ReadPngBytes(WritePng(I)).BitCount, 24);
    I.SetRaw(0, 0, 0x80112233);
    const TDibImage Back = ReadPngBytes(WritePng(I));
    EXPECT_EQ(Back.BitCount, 32);
    // A partial alpha makes the writer keep 32 bits, and the raw word returns unchanged.
    EXPECT_EQ(Back.Raw(0, 0), 0x80112233u);
}

TEST(PngFormat, BadFilesRaiseInvalidGraphic)
{
    const std::string Good =
        MakePng(4, 4, 8, PNG_COLOR_TYPE_RGB,
                std::vector<std::vector<std::uint8_t>>(4, std::vector<std::uint8_t>(12, 7)));
    std::string BadCrc = Good;
    // After the 8-byte signature and IHDR's 4-byte length, 4-byte type and 13 data bytes, the IHDR
    // CRC starts at byte 29.
    BadCrc[29] ^= 0x55; // inside the IHDR CRC
    std::string Huge = Good;
    // Byte 16 is the first byte of IHDR's big-endian width.
    Huge[16] = 0x7F; // width 2^31 - ...
    const std::vector<std::pair<const char*, std::string>> Cases = {
        {"empty", ""},
        {"no signature", "BM.............."},
        {"signature only", Good.substr(0, 8)},
        {"truncated", Good.substr(0, Good.size() / 2)},
        {"bad CRC", BadCrc},
        {"huge", Huge},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.first);
        try {
            ReadPngBytes(C.second);
            ADD_FAILURE() << "accepted";
        } catch (const EInvalidGraphic& E) {
            // Every refusal must raise EInvalidGraphic with "PNG" in its message.
            EXPECT_NE(std::string(E.Message()).find("PNG"), std::string::npos) << E.Message();
        }
    }
}

TEST(PngFormat, AChunkLongerThanTheDataCostsNoMemory)
{
    const std::string Good =
        MakePng(2, 2, 8, PNG_COLOR_TYPE_RGB,
                std::vector<std::vector<std::uint8_t>>(2, std::vector<std::uint8_t>(6, 7)));
    // After IHDR, an sPLT chunk that declares 2 GB in a file of a hundred bytes: libpng would set
    // the 2 GB aside and clear them before finding the data short.
    const std::string Chunk = std::string("\x7F\xFF\xFF\xF0sPLT", 8) + "name";
    // Offset 33 is the end of the signature and IHDR, so the lying chunk comes directly after
    // IHDR.
    const std::string Lying = Good.substr(0, 33) + Chunk + Good.substr(33);
    rusage Before{};
    getrusage(RUSAGE_SELF, &Before);
    EXPECT_THROW(ReadPngBytes(Lying), EInvalidGraphic);
    rusage After{};
    getrusage(RUSAGE_SELF, &After);
    // The growth of the maximum resident size must stay under 256 MB.
    EXPECT_LT(After.ru_maxrss - Before.ru_maxrss, 256 * 1024); // kilobytes
    // Past IEND nothing is read, so whatever follows may claim any length.
    EXPECT_EQ(ReadPngBytes(Good + Chunk).Width, 2);
}
