// tests/imaging/gif/lzw_test.cpp: the LZW decoder on hand-made code streams, the encoders' code
// sizes and sub-blocks, and the hash table.
#include "imaging/gif/giflzw.h"
#include "imaging/gif/gifrle.h"
#include "platform/rtl/types.h"
#include "tests/imaging/gif/gifsamples.h"

#include <gtest/gtest.h>

namespace {

// Packs codes least significant bit first with the widths a decoder expects: the width grows
// when the decoder's next free code passes it, and a clear code resets it.
class TCodeWriter {
public:
    // The code size sets the clear code 1 << CodeSize and the end code one above it. With size 2
    // these are 4 and 5, and the first free code is 6.
    explicit TCodeWriter(int ACodeSize) : CodeSize(ACodeSize) { Reset(); }
    void Put(int Code)
    {
        // The code is placed above the Bits bits already pending. The 64-bit accumulator holds a
        // 12-bit code on top of up to 7 leftover bits.
        Acc |= static_cast<std::uint64_t>(Code) << Bits;
        Bits += Width;
        // Full bytes leave from the low end, so codes are least significant bit first, as GIF
        // requires.
        while (Bits >= 8) {
            Bytes += static_cast<char>(Acc & 0xFF);
            Acc >>= 8;
            Bits -= 8;
        }
        // A clear code is written at the current width, and only then does the width return to
        // CodeSize + 1.
        if (Code == (1 << CodeSize)) {
            Reset();
            return;
        }
        // The first code after a clear adds no entry, so Next grows only from the second code. The
        // width grows after the code is written. With size 2: clear, then 1 (no entry), then 6
        // (Next 7), then 6 (Next 8 > 7), so the next code is 4 bits. Next and Width stop at 4096
        // and 12.
        if (!First && Next < 4096 && ++Next > (1 << Width) - 1 && Width < 12)
            ++Width;
        First = false;
    }
    // The image data: code size, sub-blocks of SubBlock bytes, terminator.
    std::string Data(int SubBlock = 255)
    {
        // Bytes is not changed, and the last partial byte is padded with zero high bits.
        std::string All = Bytes;
        if (Bits > 0)
            All += static_cast<char>(Acc & 0xFF);
        // The layout is the code size byte, then length-prefixed parts of at most SubBlock bytes,
        // then a zero terminator. Three bytes with SubBlock 1 give 02 01 b0 01 b1 01 b2 00.
        std::string Out(1, static_cast<char>(CodeSize));
        for (std::size_t I = 0; I < All.size(); I += static_cast<std::size_t>(SubBlock)) {
            const std::string Part = All.substr(I, static_cast<std::size_t>(SubBlock));
            Out += static_cast<char>(Part.size());
            Out += Part;
        }
        return Out + std::string(1, '\0');
    }

private:
    void Reset()
    {
        Width = CodeSize + 1;
        Next = (1 << CodeSize) + 2;
        First = true;
    }
    int CodeSize;
    int Width = 0;
    int Next = 0;
    bool First = true;
    std::uint64_t Acc = 0;
    int Bits = 0;
    std::string Bytes;
};

// A picture of one Width x Height frame whose image data is Data, then a second 1x1 frame.
std::string GifWithData(int Width, int Height, const std::string& Data)
{
    std::string G = "GIF89a";
    // Sizes are written as a low byte with a zero high byte, so Width and Height must be below
    // 256.
    G += static_cast<char>(Width);
    G += '\0';
    G += static_cast<char>(Height);
    // The high byte of the height, then the packed field (global table flag and size field 1, so 2
    // << 1 = 4 entries), then background 0 and aspect 0. The 12 bytes 0x10 that follow fill the
    // table.
    G += std::string("\0\xF1\0\0", 4); // 4-entry global table
    G += std::string(12, '\x10');
    // The frame descriptor: separator, left and top 0, the same size as the screen, and packed 0
    // (no local table, not interlaced).
    G += ',';
    G += std::string(4, '\0');
    G += static_cast<char>(Width);
    G += '\0';
    G += static_cast<char>(Height);
    G += std::string(2, '\0');
    G += Data;
    // A 1x1 frame with code size 2. The 3-bit codes 4, 3, 5 packed low-first give 0x5C 0x01 in one
    // 2-byte sub-block, then the terminator and the trailer ';'.
    G += std::string(",\0\0\0\0\x01\0\x01\0\0\x02\x02\x5C\x01\0;", 16); // pixel 3 (clear, 3, end)
    return G;
}

struct TDecoded {
    std::vector<std::uint8_t> First;
    std::vector<std::uint8_t> Second;
    std::vector<std::string> Warnings;
};

TDecoded Decode(int Width, int Height, const std::string& Data)
{
    TGIFImage Image;
    TDecoded D;
    Image.OnCodecWarning = [&](TObject*, int, const std::string& M) { D.Warnings.push_back(M); };
    LoadFromString(Image, GifWithData(Width, Height, Data));
    D.First = FramePixels(Image.Images()->SubImage(0));
    // The second frame is read only if the decoder reached it. An empty Second means it was lost.
    if (Image.Images()->Count() > 1)
        D.Second = FramePixels(Image.Images()->SubImage(1));
    return D;
}

TEST(GIFLZWDecoder, TheFirstCodeAfterClearIsAPixelAndACodeMayNameItsOwnEntry)
{
    TCodeWriter W(2);
    // clear, 1, then 6 (not yet in the table: "1" + "1"), then 6 again ("11"), then 7 ("111").
    for (const int Code : {4, 1, 6, 6, 7, 5})
        W.Put(Code);
    // The codes expand to 1, 11, 11, 111, exactly 8 pixels for the 8x1 frame. The lone 3 in frame
    // 2 shows the reader stayed in step.
    const TDecoded D = Decode(8, 1, W.Data());
    EXPECT_EQ(D.First, (std::vector<std::uint8_t>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(D.Second, std::vector<std::uint8_t>{3});
    EXPECT_TRUE(D.Warnings.empty());
}

TEST(GIFLZWDecoder, AFullTableKeepsDecodingTwelveBitCodes)
{
    TCodeWriter W(2);
    W.Put(4);
    std::vector<std::uint8_t> Expected;
    // The 5000 codes are all single pixels with no clear. The table fills at 4096 and the writer
    // stays at 12 bits, so the decoder must keep reading 12-bit codes without adding entries. 100
    // × 50 = 5000 pixels.
    for (int I = 0; I < 5000; ++I) {
        W.Put(I % 3);
        Expected.push_back(static_cast<std::uint8_t>(I % 3));
    }
    W.Put(5);
    TGIFImage Image;
    const std::string Gif = GifWithData(100, 50, W.Data());
    LoadFromString(Image, Gif);
    EXPECT_EQ(FramePixels(Image.Images()->SubImage(0)), Expected);
    EXPECT_EQ(FramePixels(Image.Images()->SubImage(1)), std::vector<std::uint8_t>{3});
}

TEST(GIFLZWDecoder, CodesEndingEarlyLeaveTheFillValue)
{
    TCodeWriter W(2);
    for (const int Code : {4, 1, 2, 5})
        W.Put(Code);
    // The end code comes after 2 of the 3 × 2 = 6 pixels. The other 4 pixels keep 0.
    EXPECT_EQ(Decode(3, 2, W.Data()).First, (std::vector<std::uint8_t>{1, 2, 0, 0, 0, 0}));
}

TEST(GIFLZWDecoder, RunningOutOfCodesWarnsAndKeepsLaterFrames)
{
    TCodeWriter W(2);
    // There is no end code, so the decoder runs out of bits. It must warn, leave the rest 0 and
    // still read frame 2.
    for (const int Code : {4, 1, 2})
        W.Put(Code);
    const TDecoded D = Decode(3, 2, W.Data());
    EXPECT_EQ(D.First, (std::vector<std::uint8_t>{1, 2, 0, 0, 0, 0}));
    EXPECT_EQ(D.Warnings, std::vector<std::string>{"Decoder bit buffer under-run"});
    EXPECT_EQ(D.Second, std::vector<std::uint8_t>{3});
}

TEST(GIFLZWDecoder, CodesSpanningOneByteSubBlocksReadRight)
{
    TCodeWriter W(2);
    W.Put(4);
    std::vector<std::uint8_t> Expected;
    for (int I = 0; I < 300; ++I) {
        // The values reach all 4 colours: I = 0..3 give 0, 2, 0, 3. With one-byte sub-blocks, each
        // 3- to 12-bit code crosses length bytes. 30 × 10 = 300 pixels.
        W.Put((I * 7 / 3) % 4);
        Expected.push_back(static_cast<std::uint8_t>((I * 7 / 3) % 4));
    }
    W.Put(5);
    EXPECT_EQ(Decode(30, 10, W.Data(1)).First, Expected);
}

TEST(GIFLZWDecoder, ASubBlockCutByTheEndOfTheFileWarns)
{
    TCodeWriter W(2);
    for (const int Code : {4, 1, 2, 3, 5})
        W.Put(Code);
    std::string Gif = GifWithData(4, 1, W.Data());
    // The search starts at 20, past the header, so it finds frame 2's descriptor. The string now
    // ends with frame 1's data: 02 b0 b1 00 (5 codes × 3 bits = 2 bytes).
    Gif = Gif.substr(0, Gif.find(std::string(",\0\0\0\0\x01", 6), 20)); // drop frame 2 and ;
    // Size - 4 is the sub-block length 02. Now it claims 50 bytes, and dropping the terminator
    // below leaves only 2 of them.
    Gif[Gif.size() - 4] = 50;                                           // claims 50 bytes
    TGIFImage Image;
    std::vector<std::string> Warnings;
    Image.OnCodecWarning = [&](TObject*, int, const std::string& M) { Warnings.push_back(M); };
    LoadFromString(Image, Gif.substr(0, Gif.size() - 1));
    ASSERT_FALSE(Warnings.empty());
    EXPECT_EQ(Warnings[0], "Premature end of data");
}

TEST(GIFLZWDecoder, RefusesCodeSizesThatDoNotFitTheTable)
{
    for (const char Size : {'\0', '\x0C', '\xFF'}) {
        // Each data has a valid 1-byte sub-block and a terminator, so only the size byte can be
        // refused. The sizes tried are 0, 12 and 255.
        std::string Data = std::string(1, Size) + std::string("\x01\x00\x00", 3);
        TGIFImage Image;
        EXPECT_THROW(LoadFromString(Image, GifWithData(2, 2, Data)), GIFException)
            << static_cast<int>(Size);
    }
}

TEST(GIFLZWEncoder, CodeSizeFollowsTheColourCount)
{
    struct TCase {
        int Colors;
        int CodeSize;
    };
    for (const TCase& C : std::vector<TCase>{{2, 2}, {4, 2}, {5, 3}, {16, 4}, {256, 8}}) {
        TGIFImage Image;
        FillColorMap(Image.Header()->ColorMap(), SampleColorMap(C.Colors, 1));
        AddSampleFrame(Image, 0, 0, 4, 4, SamplePixels(4, 4, C.Colors, 1));
        const std::string Bytes = SaveToString(Image);
        // 13 bytes of header and screen descriptor, plus 3 × (2 << size field) bytes of global
        // table taken from the packed byte 10. A field of 3 gives 48 bytes. The code size is the
        // byte right after the 10-byte descriptor.
        const std::size_t Descriptor = 13 + 3 * (std::size_t{2} << (Bytes[10] & 7));
        EXPECT_EQ(Bytes[Descriptor + 10], C.CodeSize) << C.Colors;
    }
}

TEST(GIFLZWEncoder, InterlacedRowsFollowTheFourPasses)
{
    // The passes are every 8th row from 0, every 8th from 4, every 4th from 2, then every 2nd from
    // 1. For 9 rows: 0, 8 | 4 | 2, 6 | 1, 3, 5, 7. For 3 rows: 0 | none | 2 | 1.
    EXPECT_EQ(InterlacedRowOrder(3, true), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(InterlacedRowOrder(9, true), (std::vector<int>{0, 8, 4, 2, 6, 1, 3, 5, 7}));
    EXPECT_EQ(InterlacedRowOrder(1, true), std::vector<int>{0});
}

TEST(GIFLZWEncoder, RefusesPixelsOutsideTheColourTable)
{
    for (const TGIFEncoding E : {geLZW, geRLE}) {
        TGIFImage Image;
        Image.SetEncoding(E);
        // Pixel 3 is beyond the 3-entry local table. Both encoders must throw with this message,
        // and ADD_FAILURE marks a save that returns.
        TGIFSubImage* Frame = AddSampleFrame(Image, 0, 0, 2, 2, {0, 1, 2, 3});
        FillColorMap(Frame->ColorMap(), SampleColorMap(3, 1));
        try {
            SaveToString(Image);
            ADD_FAILURE();
        } catch (const GIFException& Error) {
            EXPECT_EQ(Error.Message(), "Color not in color table");
        }
    }
}

TEST(GIFWriter, CutsDataIntoFullSubBlocks)
{
    struct TCase {
        int Bytes;
        std::vector<int> Blocks;
    };
    for (const TCase& C : std::vector<TCase>{
             {0, {}}, {1, {1}}, {255, {255}}, {256, {255, 1}}, {600, {255, 255, 90}}}) {
        TStringStream Out;
        {
            TGIFWriter Writer(&Out);
            for (int I = 0; I < C.Bytes; ++I)
                Writer.WriteByte(static_cast<std::uint8_t>(I));
        }
        std::vector<int> Blocks;
        const std::string& S = Out.DataString();
        // Each step skips the length byte plus that many data bytes, so only length bytes are
        // collected.
        for (std::size_t I = 0; I < S.size(); I += static_cast<std::uint8_t>(S[I]) + 1u)
            Blocks.push_back(static_cast<std::uint8_t>(S[I]));
        EXPECT_EQ(Blocks, C.Blocks) << C.Bytes;
    }
    TStringStream Out;
    TGIFWriter Writer(&Out);
    char Byte;
    // The writer only writes, so Read and Seek must throw.
    EXPECT_THROW(Writer.Read(&Byte, 1), Exception);
    EXPECT_THROW(Writer.Seek(0, soBeginning), Exception);
}

TEST(GIFHashTable, FindsWhatWasStoredAndNeverProbesForEver)
{
    auto Table = std::make_unique<THashTable>();
    // 977 shares no factor with 1048575 (3 · 5² · 11 · 31 · 41), so the 3000 keys are distinct and
    // each lookup must return its own value.
    for (std::uint32_t Key = 0; Key < 3000; ++Key)
        Table->Insert(Key * 977 % 1048575, static_cast<int>(Key % 4095));
    for (std::uint32_t Key = 0; Key < 3000; ++Key)
        ASSERT_EQ(Table->Lookup(Key * 977 % 1048575), static_cast<int>(Key % 4095));
    EXPECT_EQ(Table->Lookup(1048574), -1);
    // A full table: inserting and missing look-ups still end.
    for (std::uint32_t Key = 0; Key < THashTable::HashSize + 10; ++Key)
        Table->Insert(Key, 1);
    EXPECT_EQ(Table->Lookup(1048000), -1);
}

TEST(GIFRunLength, SquareRootAndRunCost)
{
    // Each pair is an input and its square root rounded down: 15 gives 3 and 16 gives 4.
    const std::vector<std::pair<int, int>> Roots = {{0, 0}, {1, 1},  {2, 1},  {3, 1},
                                                    {4, 2}, {15, 3}, {16, 4}, {1000000, 1000}};
    for (const auto& [X, R] : Roots)
        EXPECT_EQ(IntegerSqrt(X), R) << X;
    // n codes of growing runs send n(n+1)/2 pixels.
    EXPECT_EQ(RunCost(1, 100), 1);
    EXPECT_EQ(RunCost(3, 100), 2);
    // 2 codes cover only 3 pixels, so 4 pixels need 3. 100 codes cover exactly 5050, so one more
    // pixel needs 101.
    EXPECT_EQ(RunCost(4, 100), 3);
    EXPECT_EQ(RunCost(5050, 100), 100);
    EXPECT_EQ(RunCost(5051, 100), 101);
}

TEST(GIFRunLength, OneColourAndAlternatingFramesRoundTrip)
{
    for (const int Colors : {2, 8, 16, 256}) {
        // A solid and an alternating 100 × 100 frame round-trip through the run-length encoder for
        // each colour count.
        std::vector<std::uint8_t> Solid(100 * 100, 1), Alternating(100 * 100);
        for (std::size_t I = 0; I < Alternating.size(); ++I)
            Alternating[I] = static_cast<std::uint8_t>(I % 2);
        for (const auto* Pixels : {&Solid, &Alternating}) {
            TGIFImage Image;
            Image.SetEncoding(geRLE);
            FillColorMap(Image.Header()->ColorMap(), SampleColorMap(Colors, 1));
            AddSampleFrame(Image, 0, 0, 100, 100, *Pixels);
            TGIFImage Back;
            LoadFromString(Back, SaveToString(Image));
            EXPECT_EQ(FramePixels(Back.Images()->SubImage(0)), *Pixels) << Colors;
        }
    }
}

} // namespace
