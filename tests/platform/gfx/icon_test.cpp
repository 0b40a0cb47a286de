// ICO and CUR files read and written, TIcon, icon handles and cursors. Files are built here from
// bytes; the writer is checked against tests/fixtures/gfx/ico/ (TARNWICK_UPDATE_GOLDEN=1 writes
// the fixture anew).
#include "platform/gfx/cursorimage.h"
#include "platform/gfx/icoformat.h"
#include "platform/gfx/icon.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/rtl/byteorder.h"
#include "platform/rtl/resources.h"
#include "tests/support/tempfolder.h"
#include "tests/support/updategoldens.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// One image as a file stores it: palette indexes (up to 8 bits) or 0xAARRGGBB values, rows
// top down, and the AND mask.
struct TDib {
    // Width and Height are the picture's own size. DibBytes doubles Height in the header to cover
    // the mask rows.
    int Width = 5;
    int Height = 3;
    int BitCount = 8;
    std::vector<std::uint32_t> Palette; // 0x00RRGGBB
    // Width * Height entries, row-major from the top, at index Y * Width + X.
    std::vector<std::uint32_t> Values;
    // A nonzero entry marks the pixel as masked. The layout matches Values.
    std::vector<std::uint8_t> Mask;
    // Leaves out the mask rows. Used to test both the mask the reader derives from alpha and the
    // mask-missing error.
    bool OmitMask = false;
};

// Builds the image the way an ICO file stores it. A 40-byte header comes first, then the palette
// as 4-byte entries, then the colour rows bottom up, then the 1-bit AND mask rows, also bottom up.
std::string DibBytes(const TDib& D)
{
    std::string Out;
    AppendLE32(Out, 40);
    AppendLE32(Out, static_cast<std::uint32_t>(D.Width));
    // Height is doubled because an ICO header counts the colour rows plus the mask rows.
    AppendLE32(Out, static_cast<std::uint32_t>(D.Height * 2));
    AppendLE16(Out, 1);
    AppendLE16(Out, static_cast<std::uint32_t>(D.BitCount));
    // Six 32-bit fields follow the bit count. Only the fifth, at header offset 32, is filled, with
    // the palette size. Compression, at offset 16, stays 0.
    for (int I = 0; I < 6; ++I)
        AppendLE32(Out, I == 4 ? static_cast<std::uint32_t>(D.Palette.size()) : 0);
    for (std::uint32_t C : D.Palette)
        AppendLE32(Out, C);
    // Rows are padded to whole 32-bit words. Five pixels at 24 bits need 120 bits, and (120 + 31)
    // / 32 * 4 = 16 bytes. At 8 bits a row takes 8 bytes, and at 1 or 4 bits it takes 4.
    const int Stride = (D.Width * D.BitCount + 31) / 32 * 4;
    // Files store the bottom row first, so Y counts down.
    for (int Y = D.Height - 1; Y >= 0; --Y) {
        std::string Row(static_cast<std::size_t>(Stride), '\0');
        for (int X = 0; X < D.Width; ++X) {
            const std::uint32_t V = D.Values[static_cast<std::size_t>(Y * D.Width + X)];
            const int Bit = X * D.BitCount;
            // Below 8 bits the leftmost pixel takes the high bits: at 4 bits, X = 0 shifts by 4
            // into the high nibble and X = 1 shifts by 0 into the low one. From 8 bits up, the
            // value's bytes are written low byte first, so 0x00RRGGBB goes out as blue, green,
            // red, and a 32-bit value puts alpha last.
            if (D.BitCount < 8)
                Row[Bit / 8] = static_cast<char>(Row[Bit / 8] | V << (8 - D.BitCount - Bit % 8));
            else
                for (int B = 0; B < D.BitCount / 8; ++B)
                    Row[Bit / 8 + B] = static_cast<char>(V >> (8 * B) & 0xFF);
        }
        Out += Row;
    }
    if (D.OmitMask)
        return Out;
    // The mask has 1 bit per pixel and is padded the same way, so 5 pixels take 4 bytes per row.
    const int MaskStride = (D.Width + 31) / 32 * 4;
    for (int Y = D.Height - 1; Y >= 0; --Y) {
        std::string Row(static_cast<std::size_t>(MaskStride), '\0');
        // Mask bits fill from the high bit of each byte: X = 0 is 0x80 and X = 5 would be 0x04.
        for (int X = 0; X < D.Width; ++X)
            if (D.Mask[static_cast<std::size_t>(Y * D.Width + X)])
                Row[X / 8] = static_cast<char>(Row[X / 8] | 0x80 >> (X % 8));
        Out += Row;
    }
    return Out;
}

// One directory entry together with its image bytes. HotSpot is used only for cursor files.
struct TEntry {
    std::string Bytes;
    int Width = 0;
    int Height = 0;
    TPoint HotSpot;
};

// Writes the 6-byte header (0, Type, count), then one 16-byte entry per image, then the images in
// the same order. Type 1 is an icon and Type 2 a cursor.
std::string IconFileBytes(const std::vector<TEntry>& Entries, int Type = 1)
{
    std::string Out;
    AppendLE16(Out, 0);
    AppendLE16(Out, static_cast<std::uint32_t>(Type));
    AppendLE16(Out, static_cast<std::uint32_t>(Entries.size()));
    // Images start after the directory. With one entry that is 6 + 16 = 22, the image offset the
    // damaged-file test uses.
    std::uint32_t Offset = static_cast<std::uint32_t>(6 + 16 * Entries.size());
    for (const TEntry& E : Entries) {
        // Only the low byte of width and height is kept, so 256 would be written as 0.
        Out += static_cast<char>(E.Width & 0xFF);
        Out += static_cast<char>(E.Height & 0xFF);
        AppendLE16(Out, 0);
        // For cursors these two words hold the hot spot. Icons get 1 and 32 here, whatever the
        // image's depth.
        AppendLE16(Out, Type == 2 ? static_cast<std::uint32_t>(E.HotSpot.X) : 1);
        AppendLE16(Out, Type == 2 ? static_cast<std::uint32_t>(E.HotSpot.Y) : 32);
        AppendLE32(Out, static_cast<std::uint32_t>(E.Bytes.size()));
        AppendLE32(Out, Offset);
        Offset += static_cast<std::uint32_t>(E.Bytes.size());
    }
    for (const TEntry& E : Entries)
        Out += E.Bytes;
    return Out;
}

// A file with a single entry, sized like the picture.
std::string OneImageFile(const TDib& D, int Type = 1, TPoint HotSpot = TPoint{})
{
    return IconFileBytes({TEntry{DibBytes(D), D.Width, D.Height, HotSpot}}, Type);
}

// 0xAARRGGBB pixels of W x H as a PNG file.
std::string PngBytes(int W, int H, const std::vector<std::uint32_t>& Argb)
{
    std::vector<png_byte> Rgba;
    // Splits each 0xAARRGGBB value into R, G, B and A bytes, the order PNG_FORMAT_RGBA expects.
    for (std::uint32_t P : Argb) {
        Rgba.push_back(static_cast<png_byte>(P >> 16 & 0xFF));
        Rgba.push_back(static_cast<png_byte>(P >> 8 & 0xFF));
        Rgba.push_back(static_cast<png_byte>(P & 0xFF));
        Rgba.push_back(static_cast<png_byte>(P >> 24));
    }
    png_image Image{};
    Image.version = PNG_IMAGE_VERSION;
    Image.width = static_cast<png_uint_32>(W);
    Image.height = static_cast<png_uint_32>(H);
    Image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t Size = 0;
    // With a null buffer, libpng only reports the needed size in Size. The second call writes into
    // a string of that size, and Size becomes the number of bytes actually used.
    EXPECT_TRUE(png_image_write_to_memory(&Image, nullptr, &Size, 0, Rgba.data(), 0, nullptr));
    std::string Out(Size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&Image, Out.data(), &Size, 0, Rgba.data(), 0, nullptr));
    Out.resize(Size);
    return Out;
}

// Masks the diagonals where X + Y is a multiple of 3. In a 5 x 3 picture these are (0,0), (3,0),
// (2,1), (1,2) and (4,2).
bool MaskAt(int X, int Y)
{
    return (X + Y) % 3 == 0;
}

std::uint32_t Rgb24At(int X, int Y)
{
    // Red is X * 50, green Y * 80 and blue (X + Y) * 10. Within 5 x 3 the largest values are 200,
    // 160 and 60, so no channel overflows its byte.
    return static_cast<std::uint32_t>(X * 50) << 16 | static_cast<std::uint32_t>(Y * 80) << 8 |
           static_cast<std::uint32_t>((X + Y) * 10);
}

// A 5 x 3 picture in BitCount bits whose pixels are Value(X, Y) (indexes into Palette below 16
// bits), masked by MaskAt.
TDib Picture(int BitCount, std::vector<std::uint32_t> Palette,
             const std::function<std::uint32_t(int, int)>& Value)
{
    // Values and Mask are filled row by row from the top, at index Y * 5 + X, the order DibBytes
    // reads them in.
    TDib D;
    D.BitCount = BitCount;
    D.Palette = std::move(Palette);
    for (int Y = 0; Y < D.Height; ++Y)
        for (int X = 0; X < D.Width; ++X) {
            D.Values.push_back(Value(X, Y));
            D.Mask.push_back(MaskAt(X, Y));
        }
    return D;
}

std::vector<std::uint32_t> Gray16()
{
    std::vector<std::uint32_t> P;
    for (std::uint32_t I = 0; I < 16; ++I)
        P.push_back(I * 0x111111);
    return P;
}

std::vector<std::uint32_t> Ramp256()
{
    std::vector<std::uint32_t> P;
    for (std::uint32_t I = 0; I < 256; ++I)
        P.push_back(I << 16 | (255 - I) << 8 | (I * 7 & 0xFF));
    return P;
}

std::string IcoFixturePath(const std::string& Name)
{
    return std::string(TARNWICK_FIXTURES) + "/gfx/ico/" + Name;
}

// The two images of the golden file: a 16 x 16 picture with graded alpha and an 8 x 8 one
// without alpha whose mask cuts out a frame.
TIconFile GoldenIcon()
{
    // Image A: column 0 has alpha 0 and is masked, and the other columns ramp alpha from 31 at X =
    // 1 to 255 at X = 15, over red Y * 16, green 0x40 and blue 0xFF.
    TIconFile File;
    TIconImage A;
    A.Width = 16;
    A.Height = 16;
    A.HasAlpha = true;
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 16; ++X) {
            const std::uint32_t Alpha = X == 0 ? 0 : static_cast<std::uint32_t>(X * 16 + 15);
            A.Pixels.push_back(Alpha << 24 | static_cast<std::uint32_t>(Y * 16) << 16 | 0x40FF);
            A.Mask.push_back(Alpha == 0);
        }
    TIconImage B;
    B.Width = 8;
    B.Height = 8;
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X) {
            const bool Frame = X == 0 || Y == 0 || X == 7 || Y == 7;
            // Image B: frame pixels are 0 and masked, and the inside is opaque with green X * 30.
            B.Pixels.push_back(Frame ? 0 : 0xFF000000u | static_cast<std::uint32_t>(X * 30) << 8);
            B.Mask.push_back(Frame);
        }
    File.Images = {A, B};
    return File;
}

std::string StreamBytes(TIcon& Icon)
{
    TStringStream Out;
    Icon.SaveToStream(&Out);
    // The bytes SaveToStream wrote, returned as a string.
    return Out.DataString();
}

} // namespace

TEST(IcoRead, DecodesEveryDepthWithItsMask)
{
    struct TCase {
        const char* Name;
        TDib Dib;
        std::function<std::uint32_t(int, int)> Rgb; // expected colour
        bool HasAlpha;
    };
    auto Index1 = [](int X, int Y) { return static_cast<std::uint32_t>((X + Y) % 2); };
    auto Index4 = [](int X, int Y) { return static_cast<std::uint32_t>((X * 3 + Y) % 16); };
    // Reaches at most 4 * 40 + 2 = 162, inside the 256-entry ramp.
    auto Index8 = [](int X, int Y) { return static_cast<std::uint32_t>(X * 40 + Y); };
    // Alpha is 10, 70, 130, 190 and 250 across the five columns.
    auto Alpha32 = [](int X, int Y) {
        return static_cast<std::uint32_t>(60 * X + 10) << 24 | Rgb24At(X, Y);
    };
    // In the 32-bit case without alpha, every pixel has a zero top byte. The reader is then
    // expected to report no alpha and take alpha from the mask, as it does for the other depths.
    const std::vector<TCase> Cases = {
        {"1 bit", Picture(1, {0x000000, 0xFFFFFF}, Index1),
         [&](int X, int Y) { return Index1(X, Y) ? 0xFFFFFFu : 0u; }, false},
        {"4 bits", Picture(4, Gray16(), Index4),
         [&](int X, int Y) { return Index4(X, Y) * 0x111111u; }, false},
        {"8 bits", Picture(8, Ramp256(), Index8),
         [&](int X, int Y) { return Ramp256()[Index8(X, Y)]; }, false},
        {"24 bits", Picture(24, {}, Rgb24At), Rgb24At, false},
        {"32 bits without alpha", Picture(32, {}, Rgb24At), Rgb24At, false},
        {"32 bits with alpha", Picture(32, {}, Alpha32), Rgb24At, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TIconFile File = ReadIconFile(OneImageFile(C.Dib));
        ASSERT_EQ(File.Images.size(), 1u);
        const TIconImage& Image = File.Images[0];
        EXPECT_FALSE(File.Cursor);
        EXPECT_EQ(Image.Width, 5);
        EXPECT_EQ(Image.Height, 3);
        EXPECT_EQ(Image.BitCount, C.Dib.BitCount);
        EXPECT_EQ(Image.HasAlpha, C.HasAlpha);
        for (int Y = 0; Y < 3; ++Y)
            for (int X = 0; X < 5; ++X) {
                const std::size_t I = static_cast<std::size_t>(Y * 5 + X);
                EXPECT_EQ(Image.Mask[I], MaskAt(X, Y) ? 1 : 0) << X << "," << Y;
                // When the file has no alpha, masked pixels read back with alpha 0 and the others
                // with 0xFF. When it has alpha, the file's own alpha is kept even where the mask
                // is set.
                std::uint32_t Alpha = MaskAt(X, Y) ? 0 : 0xFF;
                if (C.HasAlpha)
                    Alpha = static_cast<std::uint32_t>(60 * X + 10);
                EXPECT_EQ(Image.Pixels[I], Alpha << 24 | C.Rgb(X, Y)) << X << "," << Y;
            }
    }
}

TEST(IcoRead, TakesTheMaskOfAnAlphaPictureWithoutOneFromItsAlpha)
{
    // Columns 0 and 1 are fully transparent, the rest are opaque, and no mask rows follow the
    // pixels.
    TDib D = Picture(32, {}, [](int X, int) { return X < 2 ? 0u : 0xFF123456u; });
    D.OmitMask = true;
    const TIconImage Image = ReadIconFile(OneImageFile(D)).Images[0];
    EXPECT_TRUE(Image.HasAlpha);
    // Mask[0] is X = 0 with alpha 0, so it is masked. Mask[2] is X = 2 and opaque, so it is not.
    EXPECT_EQ(Image.Mask[0], 1);
    EXPECT_EQ(Image.Mask[2], 0);
    EXPECT_EQ(Image.Pixels[2], 0xFF123456u);
}

TEST(IcoRead, DecodesEmbeddedPngImagesWithAlpha)
{
    // Only the third pixel is fully transparent, so it is the only one masked. The
    // half-transparent second pixel is not.
    const std::vector<std::uint32_t> Argb = {0xFFFF0000u, 0x8000FF00u, 0x00000000u, 0xFF0000FFu};
    // A PNG image and a DIB image may share one file.
    const std::string File = IconFileBytes({TEntry{PngBytes(2, 2, Argb), 2, 2, {}},
                                            TEntry{DibBytes(Picture(24, {}, Rgb24At)), 5, 3, {}}});
    const TIconFile Icon = ReadIconFile(File);
    ASSERT_EQ(Icon.Images.size(), 2u);
    const TIconImage& Png = Icon.Images[0];
    EXPECT_TRUE(Png.Png);
    EXPECT_TRUE(Png.HasAlpha);
    EXPECT_EQ(Png.Width, 2);
    EXPECT_EQ(Png.Pixels, Argb);
    EXPECT_EQ(Png.Mask, (std::vector<std::uint8_t>{0, 0, 1, 0}));
    EXPECT_FALSE(Icon.Images[1].Png);
}

TEST(IcoRead, ReadsTheHotSpotsOfCursors)
{
    // A cursor file (Type 2) with hot spot (3, 1) in its directory entry.
    const std::string Cur =
        OneImageFile(Picture(1, {0, 0xFFFFFF}, [](int, int) { return 1u; }), 2, TPoint{3, 1});
    const TIconFile File = ReadIconFile(Cur);
    EXPECT_TRUE(File.Cursor);
    EXPECT_EQ(File.Images[0].HotSpot, (TPoint{3, 1}));

    // CreateCursorFromData takes the same bytes as a file holds.
    HCURSOR Cursor = CreateCursorFromData(Cur);
    EXPECT_EQ(CursorHotSpot(Cursor), (TPoint{3, 1}));
    EXPECT_TRUE(DestroyCursor(Cursor));
    // An icon used as a cursor points with its centre.
    HCURSOR FromIcon = CreateCursorFromData(OneImageFile(Picture(24, {}, Rgb24At)));
    // A 5 x 3 icon has its centre at (5 / 2, 3 / 2) = (2, 1).
    EXPECT_EQ(CursorHotSpot(FromIcon), (TPoint{2, 1}));
    EXPECT_TRUE(DestroyCursor(FromIcon));
    // Destroying the same handle a second time reports false.
    EXPECT_FALSE(DestroyCursor(FromIcon));
}

TEST(IcoRead, PicksTheNearestSizeThenTheMostColours)
{
    auto Entry = [](int W, int H, int Bits) {
        TIconDirEntry E;
        E.Width = W;
        E.Height = H;
        E.BitCount = Bits;
        return E;
    };
    // Index 0 is 32 x 32 at 4 bits, 1 is 16 x 16 at 4, 2 is 16 x 16 at 32, and 3 is 48 x 48 at 32.
    const std::vector<TIconDirEntry> Entries = {Entry(32, 32, 4), Entry(16, 16, 4),
                                                Entry(16, 16, 32), Entry(48, 48, 32)};
    struct TCase {
        int Width, Height, Expected;
    };
    // 16 matches entries 1 and 2, and entry 2 wins on depth. 20 is 4 from 16 and 12 from 32, so it
    // gets 2. 44 is 4 from 48, so it gets 3, and 256 is nearest to 48. A 0 x 0 request is expected
    // to give entry 0, the 32 x 32 one.
    const std::vector<TCase> Cases = {{16, 16, 2}, {32, 32, 0}, {20, 20, 2},
                                      {44, 44, 3}, {0, 0, 0},   {256, 256, 3}};
    for (const TCase& C : Cases)
        EXPECT_EQ(BestIconEntry(Entries, C.Width, C.Height), C.Expected) << C.Width;
    // With no entries the result is -1.
    EXPECT_EQ(BestIconEntry({}, 16, 16), -1);
}

TEST(IcoRead, RejectsDamagedFilesWithAClearError)
{
    // An 8-bit 5 x 3 image with 8-byte pixel rows and 4-byte mask rows. Its last 36 bytes are 24
    // of pixels and 12 of mask, so cutting 20 bytes removes the whole mask and part of the pixels.
    const std::string Good = OneImageFile(Picture(8, Ramp256(), [](int X, int) { return X + 0u; }));
    // Overwrites Bytes.size() bytes at At, so the length of the file stays the same.
    auto With = [&](std::size_t At, std::string Bytes) {
        std::string S = Good;
        S.replace(At, Bytes.size(), Bytes);
        return S;
    };
    const std::size_t Dib = 22; // the image after a directory of one entry
    // The same kind of picture with its mask rows left out, for the mask-missing case.
    TDib NoMask = Picture(8, Ramp256(), [](int, int) { return 0u; });
    NoMask.OmitMask = true;
    const std::string HugePng = [] {
        // Offset 16 is the width field of the IHDR chunk: 8 signature bytes, then 4 bytes of chunk
        // length and 4 of chunk type. PNG stores the width big-endian.
        std::string Png = PngBytes(1, 1, {0xFFFFFFFFu});
        Png.replace(16, 4, std::string("\x00\x01\x00\x00", 4)); // 65536 pixels wide
        return Png;
    }();
    std::string DamagedPng = PngBytes(2, 2, {0, 0, 0, 0});
    // Cutting 20 bytes removes the final 12-byte IEND chunk and the 8 bytes before it.
    DamagedPng.resize(DamagedPng.size() - 20);
    struct TCase {
        const char* Name;
        std::string Data;
    };
    // The offsets follow the layout built above. The header has reserved at 0, type at 2 and count
    // at 4, and the entry's image offset is at 18. Inside the image, width is at +4, height at +8,
    // bit count at +14, compression at +16 and palette size at +32. A count of 9 asks for more
    // entries than the file holds, and a palette size of 257 is more than 8 bits can index.
    const std::vector<TCase> Cases = {
        {"empty", ""},
        {"reserved word set", With(0, std::string("\x01", 1))},
        {"unknown type", With(2, std::string("\x03", 1))},
        {"no images", With(4, std::string("\x00\x00", 2))},
        {"directory cut short", With(4, std::string("\x09\x00", 2))},
        {"image outside the file", With(18, std::string("\xFF\xFF\x00\x00", 4))},
        {"old header", With(Dib, std::string("\x0C", 1))},
        {"header larger than the image", With(Dib, std::string("\xFF\x00", 2))},
        {"7 bits per pixel", With(Dib + 14, std::string("\x07", 1))},
        {"compressed", With(Dib + 16, std::string("\x01", 1))},
        {"zero width", With(Dib + 4, std::string("\x00\x00\x00\x00", 4))},
        {"wider than 256", With(Dib + 4, std::string("\x01\x01\x00\x00", 4))},
        {"negative height", With(Dib + 8, std::string("\xFA\xFF\xFF\xFF", 4))},
        {"too many colours", With(Dib + 32, std::string("\x01\x01", 2))},
        {"pixels cut short", Good.substr(0, Good.size() - 20)},
        {"mask missing", OneImageFile(NoMask)},
        {"huge PNG", IconFileBytes({TEntry{HugePng, 1, 1, {}}})},
        {"damaged PNG", IconFileBytes({TEntry{DamagedPng, 2, 2, {}}})},
    };
    // The untouched file must read without error, so each failure below comes from its one change.
    EXPECT_NO_THROW(ReadIconFile(Good));
    for (const TCase& C : Cases)
        EXPECT_THROW(ReadIconFile(C.Data), EInvalidGraphic) << C.Name;
}

TEST(IcoWrite, MatchesTheGoldenFileAndReadsBackTheSame)
{
    const TIconFile Source = GoldenIcon();
    const std::string Written = WriteIconFile(Source);
    const std::string Path = IcoFixturePath("two_images.ico");
    // In update mode the fixture is rewritten first, so the comparison below passes.
    if (UpdatingGoldens())
        TestSupport::WriteAll(Path, Written);
    const std::string Golden = TestSupport::ReadAll(Path);
    ASSERT_FALSE(Golden.empty()) << "missing golden " << Path;
    EXPECT_EQ(Written, Golden);

    const TIconFile Read = ReadIconFile(Golden);
    ASSERT_EQ(Read.Images.size(), 2u);
    for (std::size_t I = 0; I < 2; ++I) {
        EXPECT_EQ(Read.Images[I].Pixels, Source.Images[I].Pixels) << I;
        EXPECT_EQ(Read.Images[I].Mask, Source.Images[I].Mask) << I;
        // The writer stores both images at 32 bits, and their pixels and masks come back
        // unchanged.
        EXPECT_EQ(Read.Images[I].BitCount, 32);
    }
    EXPECT_TRUE(Read.Images[0].HasAlpha);
    // Writing what was read produces the same bytes again.
    EXPECT_EQ(WriteIconFile(Read), Golden);
}

TEST(IcoWrite, KeepsTheHotSpotsOfCursors)
{
    TIconFile File = GoldenIcon();
    // Written as a cursor, the file must return the first image's hot spot (5, 9).
    File.Cursor = true;
    File.Images[0].HotSpot = TPoint{5, 9};
    const TIconFile Read = ReadIconFile(WriteIconFile(File));
    EXPECT_TRUE(Read.Cursor);
    EXPECT_EQ(Read.Images[0].HotSpot, (TPoint{5, 9}));
}

TEST(IcoWrite, RefusesImagesItCannotStore)
{
    TIconFile File = GoldenIcon();
    // Leaves the mask one entry short of the 64 pixels.
    File.Images[1].Mask.pop_back();
    EXPECT_THROW(WriteIconFile(File), EInvalidGraphic);
    // A file with no images.
    EXPECT_THROW(WriteIconFile(TIconFile{}), EInvalidGraphic);
    TIconFile Big;
    Big.Images.resize(1);
    // One pixel wider than 256.
    Big.Images[0].Width = 257;
    Big.Images[0].Height = 1;
    Big.Images[0].Pixels.resize(257);
    Big.Images[0].Mask.resize(257);
    EXPECT_THROW(WriteIconFile(Big), EInvalidGraphic);
}

TEST(IconDraw, MaskKeepsThePatternAndInvertsWhereTheColourIsSet)
{
    // A checker of red and blue; a 4 x 4 icon whose left half is masked. Its masked column 1
    // carries white, which inverts what lies below; its right half is opaque green and black.
    TRasterDevice Device(8, 8);
    // Even X + Y gets 0x0000FF and odd X + Y gets 0xFF0000. The probes below read these back as
    // clBlue and clRed.
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
            Device.ScanLine(Y)[X] = (X + Y) % 2 ? 0xFF0000 : 0x0000FF;
    TCanvas Canvas(&Device);
    TIconImage Image;
    Image.Width = 4;
    Image.Height = 4;
    // Column 0 is masked with colour 0, column 1 is masked with white, column 2 is opaque green
    // and column 3 is opaque black. Masked pixels carry no alpha.
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 4; ++X) {
            const bool Masked = X < 2;
            std::uint32_t Color = X == 1 ? 0xFFFFFF : 0;
            if (X == 2)
                Color = 0x00FF00;
            Image.Pixels.push_back(Color | (Masked ? 0u : 0xFF000000u));
            Image.Mask.push_back(Masked);
        }
    HICON Icon = CreateIconFromImage(Image);
    // Drawn at (2, 2), icon column X lands on device column X + 2, covering columns 2 to 5 of rows
    // 2 to 5.
    ASSERT_TRUE(DrawIcon(&Canvas, 2, 2, Icon));
    // Destroying the handle after drawing leaves the drawn pixels in place.
    EXPECT_TRUE(DestroyIcon(Icon));
    struct TProbe {
        int X, Y;
        TColor Expected;
    };
    // (3, 2) lies on a 0xFF0000 square and (3, 3) on a 0x0000FF square. White inverts them to
    // clAqua and clYellow.
    const std::vector<TProbe> Probes = {
        {2, 2, clBlue}, {2, 3, clRed},    // masked: the pattern
        {3, 2, clAqua}, {3, 3, clYellow}, // masked with white: inverted
        {4, 2, clLime}, {5, 3, clBlack},  // opaque
        {6, 2, clBlue}, {1, 1, clBlue},   // outside
    };
    for (const TProbe& P : Probes)
        EXPECT_EQ(Device.Pixel(P.X, P.Y), P.Expected) << P.X << "," << P.Y;
}

TEST(IconDraw, BlendsAlphaAndStretchesToTheRectangle)
{
    TRasterDevice Device(6, 2, clWhite);
    TCanvas Canvas(&Device);
    TIconImage Image;
    Image.Width = 3;
    Image.Height = 1;
    Image.HasAlpha = true;
    Image.Pixels = {0xFFFF0000u, 0x80FF0000u, 0x00FF0000u};
    Image.Mask = {0, 0, 1};
    // A 3 x 1 image stretched to 6 x 2, so each source pixel covers a 2 x 2 block. Device columns
    // 0-1, 2-3 and 4-5 show pixels 0, 1 and 2.
    DrawIconImage(&Canvas, Rect(0, 0, 6, 2), Image);
    EXPECT_EQ(Device.Pixel(0, 0), clRed);
    EXPECT_EQ(Device.Pixel(1, 1), clRed);
    // Alpha 0x80 = 128 over white: red stays 255, while green and blue become 255 * (255 - 128) /
    // 255 = 127.
    EXPECT_EQ(Device.Pixel(2, 0), RGB(255, 127, 127));
    // The third pixel has alpha 0 and is masked, so the white background stays.
    EXPECT_EQ(Device.Pixel(4, 1), clWhite);

    // Logical coordinates go through the canvas' mapping.
    TRasterDevice Moved(6, 2, clWhite);
    TCanvas MovedCanvas(&Moved);
    // Logical (0, 0) now lands on device (3, 1).
    MovedCanvas.SetViewportOrgEx(3, 1);
    TIcon Icon;
    Icon.SetHandle(CreateIconFromImage(Image));
    // A 3 x 1 rectangle needs no stretch, so the pixels map one to one starting at device (3, 1).
    Icon.Draw(&MovedCanvas, Rect(0, 0, 3, 1));
    EXPECT_EQ(Moved.Pixel(3, 1), clRed);
    EXPECT_EQ(Moved.Pixel(4, 1), RGB(255, 127, 127));
    EXPECT_EQ(Moved.Pixel(0, 0), clWhite);
    // Drawing must leave the viewport origin as it was.
    EXPECT_EQ(MovedCanvas.ViewportOrg(), (TPoint{3, 1}));
}

TEST(TIconTest, LoadsAndSavesTheFileUnchanged)
{
    // A 5 x 3 image at 4 bits and a 2 x 2 PNG in one file.
    const std::string File = IconFileBytes(
        {TEntry{DibBytes(Picture(4, Gray16(), [](int X, int) { return X + 0u; })), 5, 3, {}},
         TEntry{PngBytes(2, 2, {0xFF000000u, 0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u}), 2, 2, {}}});
    TStringStream In(File);
    TIcon Icon;
    int Changes = 0;
    Icon.OnChange = [&](TObject*) { ++Changes; };
    Icon.LoadFromStream(&In);
    // One load raises exactly one change.
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Icon.Empty());
    EXPECT_EQ(Icon.File().Images.size(), 2u);
    EXPECT_EQ(Icon.Width(), 5); // nearest to 32 x 32
    // SetSize picks the stored 2 x 2 image. The saved stream still equals the loaded file, so
    // choosing an image rewrites none of them.
    Icon.SetSize(2, 2);
    EXPECT_EQ(Icon.Width(), 2);
    EXPECT_EQ(StreamBytes(Icon), File);

    TIcon Copy;
    // The copy must also keep which image was picked.
    Copy.Assign(&Icon);
    EXPECT_EQ(Copy.Width(), 2);
    EXPECT_EQ(StreamBytes(Copy), File);
    // 10 matches neither stored width, and the test expects EInvalidGraphicOperation.
    EXPECT_THROW(Icon.SetWidth(10), EInvalidGraphicOperation);
}

TEST(TIconTest, KeepsItsPictureWhenAStreamIsNotAnIcon)
{
    TStringStream Good(OneImageFile(Picture(24, {}, Rgb24At)));
    TIcon Icon;
    Icon.LoadFromStream(&Good);
    TStringStream Bad("GIF89a not an icon");
    // A failed load throws and keeps the icon that was loaded before it, so the width is still 5.
    EXPECT_THROW(Icon.LoadFromStream(&Bad), EInvalidGraphic);
    EXPECT_EQ(Icon.Width(), 5);

    TIcon Empty;
    TStringStream Out;
    EXPECT_TRUE(Empty.Empty());
    // An empty icon has nothing to save, and saving it throws.
    EXPECT_THROW(Empty.SaveToStream(&Out), EInvalidGraphic);
    EXPECT_THROW(Empty.LoadFromResourceName("NOSUCHICON"), EResNotFound);
}

TEST(TIconTest, HandlesPassInAndOutWithoutLeaks)
{
    // Each loaded handle is destroyed again at the end of its pass.
    for (int Id : {IDI_APPLICATION, IDI_ERROR, IDI_QUESTION, IDI_INFORMATION}) {
        HICON Icon = LoadIcon(Id);
        ASSERT_NE(Icon, nullptr) << Id;
        // These indexes assume a width of 32: index 0 is the top-left corner, and 16 * 32 + 16 is
        // row 16, column 16.
        EXPECT_EQ(Icon->Image.Mask[0], 1) << Id;            // a transparent corner
        EXPECT_EQ(Icon->Image.Mask[16 * 32 + 16], 0) << Id; // an opaque middle
        EXPECT_TRUE(DestroyIcon(Icon));
    }
    // An unknown id gives nullptr.
    EXPECT_EQ(LoadIcon(12345), nullptr);
    HICON Stock = LoadIcon(IDI_WARNING);
    ASSERT_NE(Stock, nullptr);
    EXPECT_EQ(Stock->Image.Width, 32);
    // Row 20, column 16 falls on the mark and must be opaque.
    EXPECT_EQ(Stock->Image.Mask[20 * 32 + 16], 0); // the mark

    TIcon Icon;
    // The icon takes the handle, and Handle() returns the same pointer.
    Icon.SetHandle(Stock);
    EXPECT_EQ(Icon.Handle(), Stock);
    EXPECT_EQ(Icon.Width(), 32);
    // Saved as a 32-bit file, which reads back as the same picture.
    TIcon Again;
    TStringStream Saved(StreamBytes(Icon));
    Again.LoadFromStream(&Saved);
    EXPECT_EQ(Again.Image()->Mask, Stock->Image.Mask);

    // ReleaseHandle hands the handle back and empties the icon, so the caller must destroy it.
    HICON Released = Icon.ReleaseHandle();
    EXPECT_EQ(Released, Stock);
    EXPECT_TRUE(Icon.Empty());
    EXPECT_EQ(Icon.Handle(), nullptr);
    EXPECT_TRUE(DestroyIcon(Released));
    // Once destroyed, the handle no longer counts as an icon.
    EXPECT_FALSE(IsIconHandle(Released));
    Again.SetHandle(CopyIcon(Again.Handle())); // the old handle is freed
}

TEST(TIconTest, LoadsFilesByNameAndThroughThePictureRegistry)
{
    TestSupport::TTempFolder Folder;
    const std::string Path = Folder.Path() + "picture.ico";
    // GoldenIcon holds a 16 x 16 image and an 8 x 8 image.
    TestSupport::WriteAll(Path, WriteIconFile(GoldenIcon()));

    TPicture Picture;
    // Loading by file name must produce a TIcon graphic, and with no size requested its reported
    // width is 16.
    Picture.LoadFromFile(Path);
    ASSERT_NE(dynamic_cast<TIcon*>(Picture.Graphic()), nullptr);
    EXPECT_EQ(Picture.Width(), 16);

    // An exact 8 x 8 request gets the 8 x 8 image.
    HICON Small = LoadImage(Path, IMAGE_ICON, 8, 8, LR_LOADFROMFILE);
    ASSERT_NE(Small, nullptr);
    EXPECT_EQ(Small->Image.Width, 8);
    EXPECT_TRUE(DestroyIcon(Small));
    // No stored image is 4 x 4, yet the handle's image comes back 4 wide.
    HICON Scaled = LoadImage(Path, IMAGE_ICON, 4, 4, LR_LOADFROMFILE);
    ASSERT_NE(Scaled, nullptr);
    EXPECT_EQ(Scaled->Image.Width, 4);
    EXPECT_TRUE(DestroyIcon(Scaled));
    // Missing files give nullptr instead of throwing.
    EXPECT_EQ(LoadImage(Folder.Path() + "none.ico", IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(LoadCursorFromFile(Folder.Path() + "none.cur"), nullptr);
    EXPECT_EQ(LoadCursor(7999), nullptr); // no such resource in the program
}
