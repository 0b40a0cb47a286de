/*
 * Tests the BMP reader and writer against golden files of each pixel depth, against ImageMagick's
 * reading of the same files, and against headers, tables and pixel streams built by hand byte by
 * byte. A golden file must decode to known colours and write back to the same bytes. Random DIBs
 * from a fixed seed check that a shrunk read equals the whole read box-filtered. Malformed files
 * must throw EInvalidGraphic, and icon DIBs must split into image and mask. The little-endian
 * helpers assemble the headers, and Row and AllPixels turn a decoded TDibImage back into colours
 * for comparison.
 */
#include "platform/gfx/bmpformat.h"

#include "platform/gfx/pngformat.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>

namespace {

// Expected top and bottom rows of the 3 x 2 colour fixtures; LastRowMayLackItsPadding reuses Top.
const std::vector<TColor> Top = {clRed, clLime, clBlue};
const std::vector<TColor> Bottom = {clWhite, clBlack, RGB(128, 128, 128)};

// Returns whatever ReadAll yields; the golden test asserts it is non-empty, so a missing fixture
// fails there rather than inside the reader.
std::string Fixture(const std::string& Name)
{
    return TestSupport::ReadAll(std::string(TARNWICK_FIXTURES) + "/gfx/bmp/" + Name);
}

// ReadBmp takes a whole file beginning with the 14-byte "BM" header; ReadPackedDib, used further
// down, takes a DIB beginning at its info header.
TDibImage ReadBmpBytes(const std::string& Bytes)
{
    return ReadBmp(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size());
}

// Little-endian byte strings for building files by hand.
std::string U16(std::uint32_t V)
{
    // Low byte first; shift binds tighter than &, so the second byte is (V >> 8) & 0xFF.
    // U16(0x1234) gives the bytes 34 12, and bits above 16 are dropped.
    return std::string{static_cast<char>(V & 0xFF), static_cast<char>(V >> 8 & 0xFF)};
}
std::string U32(std::uint32_t V)
{
    // U32(0x80FF4000) is U16(0x4000) + U16(0x80FF), the bytes 00 40 FF 80.
    return U16(V & 0xFFFF) + U16(V >> 16);
}
std::string Bytes(std::initializer_list<int> Values)
{
    // Each value is narrowed to a char, so callers pass 0 to 255.
    std::string S;
    for (int V : Values)
        S += static_cast<char>(V);
    return S;
}

// A 40-byte-or-longer header of HeaderSize with the given fields.
std::string InfoHeader(std::uint32_t HeaderSize, int Width, int Height, int Bits,
                       std::uint32_t Compression, std::uint32_t Used = 0,
                       const std::string& Masks = std::string())
{
    // Fields in info-header order: size, width, height, one plane, bit count, compression, then
    // image size, two resolutions, colours used and colours important, 40 bytes in all. A negative
    // height wraps to its two's-complement word, which marks a top-down picture.
    std::string H = U32(HeaderSize) + U32(static_cast<std::uint32_t>(Width)) +
                    U32(static_cast<std::uint32_t>(Height)) + U16(1) +
                    U16(static_cast<std::uint32_t>(Bits)) + U32(Compression) + U32(0) + U32(0) +
                    U32(0) + U32(Used) + U32(0);
    // Masks follow the 40 fixed bytes; padding only up to HeaderSize means they sit inside a V4 or
    // V5 header, but after a 40-byte one. A HeaderSize below 40 leaves all 40 bytes, so callers
    // cut the result themselves.
    H += Masks;
    H.resize(std::max<std::size_t>(H.size(), HeaderSize), '\0');
    return H;
}

std::string File(const std::string& Dib, std::uint32_t PixelOffset)
{
    // "BM", total size, two zero reserved words, then the pixel offset the caller gives: 54 when
    // pixels follow a 40-byte header directly, 58 when one 4-byte colour entry comes between.
    return "BM" + U32(static_cast<std::uint32_t>(14 + Dib.size())) + U32(0) + U32(PixelOffset) +
           Dib;
}

std::vector<TColor> Row(const TDibImage& I, int Y)
{
    std::vector<TColor> R;
    for (int X = 0; X < I.Width; ++X)
        R.push_back(I.Pixel(X, Y));
    return R;
}

} // namespace

TEST(BmpFormat, ReadsAndWritesTheGoldenFileOfEveryPixelFormat)
{
    struct Case {
        const char* File;
        int BitCount;
        bool Is565;
        std::vector<TColor> Top, Bottom;
    };
    // The 1-bit fixture has a two-colour table, so its rows are only white and black.
    const std::vector<TColor> MonoTop = {clWhite, clBlack, clWhite},
                              MonoBottom = {clBlack, clWhite, clBlack};
    // 5 bits per channel turn 128 into 132 (128 >> 3 << 3 | 128 >> 5).
    const std::vector<TColor> Bottom5 = {clWhite, clBlack, RGB(132, 132, 132)};
    // Green keeps 6 bits in 5-6-5: 128 >> 2 << 2 | 128 >> 6 is 130, while red and blue still
    // become 132.
    const std::vector<TColor> Bottom565 = {clWhite, clBlack, RGB(132, 130, 132)};
    const std::vector<Case> Cases = {
        {"1bit.bmp", 1, false, MonoTop, MonoBottom}, {"4bit.bmp", 4, false, Top, Bottom},
        {"8bit.bmp", 8, false, Top, Bottom},         {"15bit.bmp", 16, false, Top, Bottom5},
        {"16bit.bmp", 16, true, Top, Bottom565},     {"24bit.bmp", 24, false, Top, Bottom},
        {"32bit.bmp", 32, false, Top, Bottom}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.File);
        const std::string Golden = Fixture(C.File);
        ASSERT_FALSE(Golden.empty());
        const TDibImage I = ReadBmpBytes(Golden);
        EXPECT_EQ(I.BitCount, C.BitCount);
        EXPECT_EQ(I.Is565, C.Is565);
        EXPECT_EQ(Row(I, 0), C.Top);
        EXPECT_EQ(Row(I, 1), C.Bottom);
        // Writing must reproduce the fixture byte for byte, so the decoded image has to carry its
        // bit count and 5-6-5 layout into WriteBmp.
        EXPECT_EQ(WriteBmp(I), Golden);
    }
}

TEST(BmpFormat, ImageMagickReadsOurFilesAsWeDo)
{
    // A non-zero status means the shell found no convert command.
    if (std::system("command -v convert >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ImageMagick is not installed";
    TestSupport::TTempFolder Folder;
    for (const char* Name :
         {"1bit.bmp", "4bit.bmp", "8bit.bmp", "15bit.bmp", "16bit.bmp", "24bit.bmp", "32bit.bmp"}) {
        SCOPED_TRACE(Name);
        const std::string Png = Folder.Path() + "out.png";
        // -alpha off and png24 ask for a plain RGB PNG, so ReadPng sees the colours without an
        // alpha channel.
        const std::string Command = "convert '" + std::string(TARNWICK_FIXTURES) + "/gfx/bmp/" +
                                    Name + "' -alpha off 'png24:" + Png + "' 2>/dev/null";
        ASSERT_EQ(std::system(Command.c_str()), 0);
        const std::string PngBytes = TestSupport::ReadAll(Png);
        const TDibImage Theirs =
            ReadPng(reinterpret_cast<const std::uint8_t*>(PngBytes.data()), PngBytes.size());
        const TDibImage Ours = ReadBmpBytes(Fixture(Name));
        ASSERT_EQ(Theirs.Width, 3);
        ASSERT_EQ(Theirs.Height, 2);
        for (int Y = 0; Y < 2; ++Y)
            EXPECT_EQ(Row(Theirs, Y), Row(Ours, Y)) << "row " << Y;
    }
}

TEST(BmpFormat, ReadsEveryHeaderKind)
{
    // A 2 x 2 8-bit picture: top row palette entries 1, 2; bottom row 0, 3.
    const std::string Pixels = Bytes({0, 3, 0, 0, 1, 2, 0, 0});
    const std::vector<TColor> Colors = {clBlack, clRed, clLime, clBlue};
    std::string Quads, Triples;
    for (TColor C : Colors) {
        // Table entries are blue, green, red; quads add a zero reserved byte, triples are the core
        // header's form.
        Quads += Bytes({GetBValue(C), GetGValue(C), GetRValue(C), 0});
        Triples += Bytes({GetBValue(C), GetGValue(C), GetRValue(C)});
    }
    struct Case {
        const char* Name;
        std::string Header;
        std::string Table;
    };
    // The 12-byte core header has 16-bit width and height and no colours-used field.
    const std::string Core = U32(12) + U16(2) + U16(2) + U16(1) + U16(8);
    // Headers without a colours-used count (core, short OS/2) get a full 256-entry table; the
    // others declare 4 entries and carry only those.
    const std::vector<Case> Cases = {
        {"core", Core, Triples.substr(0, 4 * 3) + std::string(252 * 3, '\0')},
        {"OS/2 2.x", InfoHeader(64, 2, 2, 8, BI_RGB, 4), Quads},
        {"OS/2 2.x short", InfoHeader(16, 2, 2, 8, BI_RGB).substr(0, 16),
         Quads + std::string(252 * 4, '\0')},
        {"info", InfoHeader(40, 2, 2, 8, BI_RGB, 4), Quads},
        {"V4", InfoHeader(108, 2, 2, 8, BI_RGB, 4), Quads},
        {"V5", InfoHeader(124, 2, 2, 8, BI_RGB, 4), Quads},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::string Dib = C.Header + C.Table;
        const TDibImage I =
            ReadBmpBytes(File(Dib + Pixels, static_cast<std::uint32_t>(14 + Dib.size())));
        ASSERT_EQ(I.Width, 2);
        ASSERT_EQ(I.Height, 2);
        EXPECT_EQ(Row(I, 0), (std::vector<TColor>{clRed, clLime}));
        EXPECT_EQ(Row(I, 1), (std::vector<TColor>{clBlack, clBlue}));
    }
}

TEST(BmpFormat, ReadsTopDownRleAndBitFields)
{
    const std::string Gray4 = Bytes({0, 0, 0, 0, 255, 255, 255, 0}); // black, white
    struct Case {
        const char* Name;
        std::string Dib;
        std::vector<TColor> Top, Bottom;
    };
    std::vector<Case> Cases;
    // Top-down 24-bit: the first row in the file is the top one.
    Cases.push_back({"top-down",
                     InfoHeader(40, 1, -2, 24, BI_RGB) + Bytes({0, 0, 255, 0, 0, 255, 0, 0}),
                     {clRed},
                     {clLime}});
    // RLE8 3 x 2: bottom row a run of three 1s, then end of line; top row absolute 0 1 0
    // (padded), then end of bitmap.
    Cases.push_back(
        {"RLE8",
         InfoHeader(40, 3, 2, 8, BI_RLE8, 2) + Gray4 + Bytes({3, 1, 0, 0, 0, 3, 0, 1, 0, 0, 0, 1}),
         {clBlack, clWhite, clBlack},
         {clWhite, clWhite, clWhite}});
    // RLE4: a run alternating nibbles, then a delta that skips to the top row's second pixel.
    Cases.push_back({"RLE4 with delta",
                     InfoHeader(40, 3, 2, 4, BI_RLE4, 2) + Gray4 +
                         Bytes({3, 0x10, 0, 0, 0, 2, 1, 0, 0, 3, 0x11, 0x10, 0, 1}),
                     {clBlack, clWhite, clWhite},
                     {clWhite, clBlack, clWhite}});
    // 16 bits as 4-4-4 fields, after a 40-byte header.
    Cases.push_back({"bit fields 16",
                     InfoHeader(40, 2, 1, 16, BI_BITFIELDS) + U32(0x0F00) + U32(0x00F0) +
                         U32(0x000F) + U16(0x0F00) + U16(0x00F8),
                     {clRed, RGB(0, 255, 136)},
                     {}});
    // 32 bits, red in the high byte, inside a V5 header.
    Cases.push_back({"bit fields 32",
                     InfoHeader(124, 1, 1, 32, BI_BITFIELDS, 0,
                                U32(0xFF000000) + U32(0x00FF0000) + U32(0x0000FF00)) +
                         U32(0x80FF4000),
                     {RGB(128, 255, 64)},
                     {}});
    // 16 bits without fields are 5-5-5.
    Cases.push_back(
        {"16 bits plain", InfoHeader(40, 1, 1, 16, BI_RGB) + U16(0x7C00) + U16(0), {clRed}, {}});
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TDibImage I =
            ReadPackedDib(reinterpret_cast<const std::uint8_t*>(C.Dib.data()), C.Dib.size());
        EXPECT_EQ(Row(I, 0), C.Top);
        // Single-row cases leave Bottom empty and skip the second row.
        if (!C.Bottom.empty()) {
            EXPECT_EQ(Row(I, 1), C.Bottom);
        }
    }
}

namespace {

// A DIB of random pixels or random run-length codes (runs, absolute runs, line ends and deltas)
// from Random: every format the reader takes, with a table of random colours.
std::string RandomDib(std::mt19937& Random, int Width, int Height, int Bits, std::uint32_t Packing)
{
    std::string Table;
    // Only palette depths get a table, 2^Bits entries of three random bytes and a zero reserved
    // byte; colours-used stays 0, so the reader expects the full count.
    if (Bits <= 8)
        for (int I = 0; I < (1 << Bits); ++I)
            Table += U32(Random() & 0xFFFFFF);
    std::string Masks;
    if (Packing == BI_BITFIELDS)
        Masks = Bits == 16 ? U32(0x0F00) + U32(0x00F0) + U32(0x000F)
                           : U32(0xFF000000) + U32(0x00FF0000) + U32(0x0000FF00);
    std::string Pixels;
    if (Packing == BI_RLE8 || Packing == BI_RLE4) {
        for (int Codes = 0; Codes < 40; ++Codes) {
            // Kinds 0 to 3 give an encoded run of 1 to 200 pixels, 4 an end of line, 5 a delta of
            // under 20 across and under 3 down, and 6 and 7 an absolute run.
            const unsigned Kind = Random() % 8;
            if (Kind < 4) {
                Pixels += static_cast<char>(1 + Random() % 200);
                Pixels += static_cast<char>(Random() & 0xFF);
            } else if (Kind == 4) {
                Pixels += Bytes({0, 0});
            } else if (Kind == 5) {
                Pixels +=
                    Bytes({0, 2, static_cast<int>(Random() % 20), static_cast<int>(Random() % 3)});
            } else {
                // Counts start at 3 because a zero byte followed by 0, 1 or 2 is an escape, not an
                // absolute run.
                const int Count = 3 + static_cast<int>(Random() % 30);
                // RLE4 packs two pixels a byte, and the run's bytes are padded to an even count.
                const int Length = Packing == BI_RLE4 ? (Count + 1) / 2 : Count;
                Pixels += Bytes({0, Count});
                for (int I = 0; I < Length + (Length & 1); ++I)
                    Pixels += static_cast<char>(Random() & 0xFF);
            }
        }
        // End of bitmap closes the stream after the 40 codes.
        Pixels += Bytes({0, 1});
    } else {
        // Uncompressed pixels fill every row to its stride.
        const int Stride = TDibImage::StrideFor(Width, Bits);
        for (int I = 0; I < Stride * Height; ++I)
            Pixels += static_cast<char>(Random() & 0xFF);
    }
    return InfoHeader(40, Width, Height, Bits, Packing, 0, Masks) + Table + Pixels;
}

// Image box-filtered to Width x Height as a reader that shrinks must: each pixel the rounded
// mean of the source pixels whose columns and rows land on it (column X lands on X * Width /
// source width).
std::vector<TColor> BoxFiltered(const TDibImage& Image, int Width, int Height)
{
    std::vector<std::uint64_t> Sums(static_cast<std::size_t>(Width) * Height * 3),
        Counts(static_cast<std::size_t>(Width) * Height);
    for (int Y = 0; Y < Image.Height; ++Y)
        for (int X = 0; X < Image.Width; ++X) {
            // Row Y goes to Y * Height / Image.Height and column X likewise. Shrinking 5 columns
            // to 2 sends columns 0 to 2 to 0 and columns 3 and 4 to 1.
            const std::size_t To =
                static_cast<std::size_t>(std::int64_t(Y) * Height / Image.Height) * Width +
                static_cast<std::size_t>(std::int64_t(X) * Width / Image.Width);
            const TColor C = Image.Pixel(X, Y);
            Sums[To * 3] += GetRValue(C);
            Sums[To * 3 + 1] += GetGValue(C);
            Sums[To * 3 + 2] += GetBValue(C);
            ++Counts[To];
        }
    std::vector<TColor> Out;
    for (std::size_t I = 0; I < Counts.size(); ++I) {
        const auto Mean = [&](std::size_t C) {
            // Adding half the count before dividing rounds the mean to nearest. No target is
            // larger than its source here, so every count is at least 1.
            return static_cast<int>((Sums[I * 3 + C] + Counts[I] / 2) / Counts[I]);
        };
        Out.push_back(RGB(Mean(0), Mean(1), Mean(2)));
    }
    return Out;
}

std::vector<TColor> AllPixels(const TDibImage& Image)
{
    std::vector<TColor> Out;
    for (int Y = 0; Y < Image.Height; ++Y)
        for (int X = 0; X < Image.Width; ++X)
            Out.push_back(Image.Pixel(X, Y));
    return Out;
}

} // namespace

// A DIB read shrunk, a row at a time, shows what the whole picture read and box-filtered shows:
// DIBs of every format, uncompressed and run-length coded, from a fixed seed; one that fits the
// size asked for is read as it is.
TEST(BmpFormat, ADibReadShrunkIsTheWholeReadBoxFiltered)
{
    // A fixed seed makes every round repeatable; RandomDib draws from the same generator, so the
    // order of calls fixes each case.
    std::mt19937 Random(103);
    const struct {
        int Bits;
        std::uint32_t Packing;
    } Formats[] = {{1, BI_RGB},  {4, BI_RGB},  {8, BI_RGB},        {16, BI_RGB},
                   {24, BI_RGB}, {32, BI_RGB}, {16, BI_BITFIELDS}, {32, BI_BITFIELDS},
                   {8, BI_RLE8}, {4, BI_RLE4}};
    for (const auto& F : Formats)
        for (int Round = 0; Round < 20; ++Round) {
            const int Width = 1 + static_cast<int>(Random() % 90);
            const int Height = 1 + static_cast<int>(Random() % 70);
            const std::string Dib = RandomDib(Random, Width, Height, F.Bits, F.Packing);
            const auto* Data = reinterpret_cast<const std::uint8_t*>(Dib.data());
            SCOPED_TRACE(std::to_string(F.Bits) + " bits, packing " + std::to_string(F.Packing) +
                         ", " + std::to_string(Width) + " x " + std::to_string(Height));
            const TDibImage Whole = ReadPackedDib(Data, Dib.size());
            const int W = 1 + static_cast<int>(Random() % 12);
            const int H = 1 + static_cast<int>(Random() % 12);
            const TDibImage Shrunk = ReadPackedDibShrunk(Data, Dib.size(), W, H);
            // The shrunk reader never enlarges: each side is the smaller of the asked and the real
            // size.
            ASSERT_EQ(Shrunk.Width, std::min(W, Width));
            ASSERT_EQ(Shrunk.Height, std::min(H, Height));
            // When the asked size holds the picture, the shrunk read must match the whole read
            // exactly.
            if (W >= Width && H >= Height)
                EXPECT_EQ(AllPixels(Shrunk), AllPixels(Whole));
            else
                EXPECT_EQ(AllPixels(Shrunk), BoxFiltered(Whole, Shrunk.Width, Shrunk.Height));
        }
}

TEST(BmpFormat, RefusesHostileFilesWithAClearError)
{
    const std::string Good = Fixture("24bit.bmp");
    // Offsets into the 24-bit fixture: 10 pixel offset, 14 header size, 18 width, 28 bit count, 30
    // compression.
    auto Patched = [&](std::size_t At, const std::string& With) {
        std::string S = Good;
        S.replace(At, With.size(), With);
        return S;
    };
    struct Case {
        const char* Name;
        std::string Data;
    };
    const std::vector<Case> Cases = {
        {"empty", ""},
        {"not a bitmap", "GIF89a........................"},
        {"truncated header", Good.substr(0, 20)},
        {"truncated pixels", Good.substr(0, Good.size() - 8)},
        {"pixel offset past the end", Patched(10, U32(5000))},
        {"pixel offset inside the header", Patched(10, U32(20))},
        {"header size past the end", Patched(14, U32(4000))},
        {"header size too small", Patched(14, U32(8))},
        {"zero width", Patched(18, U32(0))},
        {"huge picture", Patched(18, U32(1 << 20))},
        {"huge RLE picture", File(InfoHeader(40, 60000, 60000, 8, BI_RLE8), 54)},
        {"bad bit count", Patched(28, U16(7))},
        {"unknown compression", Patched(30, U32(9))},
        {"RLE with the wrong depth", Patched(30, U32(BI_RLE8))},
        {"RLE absolute run cut short",
         File(InfoHeader(40, 8, 1, 8, BI_RLE8, 1) + U32(0) + Bytes({0, 8, 1, 2}), 58)},
        {"RLE delta cut short",
         File(InfoHeader(40, 8, 1, 8, BI_RLE8, 1) + U32(0) + Bytes({0, 2}), 58)},
        {"bit field masks missing", File(InfoHeader(40, 1, 1, 16, BI_BITFIELDS), 54)},
        {"OS/2 Huffman", File(InfoHeader(64, 1, 1, 1, 3) + U32(0) + U32(0xFFFFFF) + U32(0), 86)},
        {"colour table cut short", File(InfoHeader(40, 1, 1, 8, BI_RGB, 200) + U32(0), 54)},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        try {
            // Any read that returns instead of throwing counts as a failure.
            ReadBmpBytes(C.Data);
            ADD_FAILURE() << "accepted";
        } catch (const EInvalidGraphic& E) {
            // "itmap" matches both "Bitmap" and "bitmap" in the message.
            EXPECT_NE(std::string(E.Message()).find("itmap"), std::string::npos) << E.Message();
        }
    }
}

TEST(BmpFormat, LastRowMayLackItsPadding)
{
    std::string Short = Fixture("24bit.bmp");
    // A 3-pixel 24-bit row is 9 bytes padded to 12, so the last 3 bytes are only the padding of
    // the top row, stored last.
    Short.resize(Short.size() - 3);
    EXPECT_EQ(Row(ReadBmpBytes(Short), 0), Top);
}

TEST(BmpFormat, IconDibSplitsImageAndMask)
{
    // 1 x 1 icon image: 24-bit red, then the 1-bit mask with its bit set.
    const std::string Dib =
        InfoHeader(40, 1, 2, 24, BI_RGB) + Bytes({0, 0, 255, 0}) + Bytes({0x80, 0, 0, 0});
    TDibImage Mask;
    const TDibImage I =
        ReadPackedDib(reinterpret_cast<const std::uint8_t*>(Dib.data()), Dib.size(), &Mask);
    EXPECT_EQ(I.Height, 1);
    EXPECT_EQ(I.Pixel(0, 0), clRed);
    // Raw reads the mask's stored bit, not a colour.
    EXPECT_EQ(Mask.Raw(0, 0), 1u);
}

TEST(BmpFormat, IconDibReadsAsIconFilesDo)
{
    // 1 x 1 pictures. A 32-bit one without its mask takes the mask from alpha; below 32 bits a
    // missing mask is refused.
    const std::string Opaque32 = InfoHeader(40, 1, 2, 32, BI_RGB) + Bytes({0, 0, 255, 255});
    const std::string Clear32 = InfoHeader(40, 1, 2, 32, BI_RGB) + Bytes({0, 0, 255, 0});
    // The 24-bit picture has its colour row but no mask rows after it.
    const std::string NoMask24 = InfoHeader(40, 1, 2, 24, BI_RGB) + Bytes({0, 0, 255, 0});
    struct Case {
        std::string Dib;
        bool Valid;
        std::uint32_t MaskBit;
    };
    const std::vector<Case> Cases = {
        {Opaque32, true, 0},
        {Clear32, true, 1},
        {NoMask24, false, 0},
    };
    for (const auto& C : Cases) {
        TDibImage Mask;
        try {
            const TDibImage I = ReadPackedDib(reinterpret_cast<const std::uint8_t*>(C.Dib.data()),
                                              C.Dib.size(), &Mask);
            // Reaching here with a case marked invalid fails the test; the catch checks the
            // reverse.
            EXPECT_TRUE(C.Valid);
            EXPECT_EQ(I.Pixel(0, 0), clRed);
            EXPECT_EQ(Mask.Raw(0, 0), C.MaskBit);
        } catch (const EInvalidGraphic& E) {
            EXPECT_FALSE(C.Valid) << E.Message();
        }
    }
}
