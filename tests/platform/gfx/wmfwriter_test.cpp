/*
 * Tests the metafile writer by drawing on a TMetafile through a TMetafileCanvas, saving it with
 * the enhanced format off, and parsing the bytes by hand. The little-endian readers and Walk split
 * the file into its 22-byte placeable header, its 18-byte standard header and its size-prefixed
 * records, and each test checks fields at fixed byte offsets. Draw fixes a 200 by 100 frame before
 * painting, and the canvas is gone before SaveWmf reads the metafile.
 */
#include "platform/gfx/canvas.h"
#include "platform/gfx/metafile.h"
#include "platform/rtl/stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

// Low byte first, so bytes D7 CD give 0xCDD7; at() throws std::out_of_range past the end instead
// of reading beyond the string.
std::uint16_t U16(const std::string& S, std::size_t At)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(S.at(At)) |
                                      static_cast<unsigned char>(S.at(At + 1)) << 8);
}

// Reinterprets the same bits as signed: 0xFFFF gives -1 and 0x8000 gives -32768.
std::int16_t I16(const std::string& S, std::size_t At)
{
    return static_cast<std::int16_t>(U16(S, At));
}

// The low word comes first, so bytes D7 CD C6 9A give 0x9AC6CDD7.
std::uint32_t U32(const std::string& S, std::size_t At)
{
    return U16(S, At) | static_cast<std::uint32_t>(U16(S, At + 2)) << 16;
}

constexpr std::size_t Placeable = 22;
// 22 + 18 puts the first record at byte 40.
constexpr std::size_t FirstRecord = Placeable + 18;

struct TWmfRecordAt {
    std::uint16_t Function;
    std::size_t Offset;
    // The record's size in 16-bit words, counting its own 6-byte size-and-function header.
    std::uint32_t Words;
};

// The records after the headers, walked by their sizes; the last must be the end record.
std::vector<TWmfRecordAt> Walk(const std::string& File)
{
    std::vector<TWmfRecordAt> Records;
    std::size_t At = FirstRecord;
    while (At + 6 <= File.size()) {
        const TWmfRecordAt R{U16(File, At + 4), At, U32(File, At)};
        EXPECT_GE(R.Words, 3u);
        EXPECT_LE(At + 2 * std::size_t(R.Words), File.size());
        // A size under 3 words would not move At past the header, and one past the end would read
        // outside the file, so either stops the walk.
        if (R.Words < 3 || At + 2 * std::size_t(R.Words) > File.size())
            break;
        Records.push_back(R);
        At += 2 * std::size_t(R.Words);
    }
    // Every size must add up exactly to the file's length, with no trailing bytes.
    EXPECT_EQ(At, File.size());
    return Records;
}

std::string SaveWmf(TMetafile& M)
{
    TStringStream S;
    // Without this the stream would get the enhanced format and none of these offsets would apply.
    M.SetEnhanced(false);
    M.SaveToStream(&S);
    return S.DataString();
}

void Draw(TMetafile& M, const std::function<void(TCanvas&)>& Paint)
{
    M.SetWidth(200);
    M.SetHeight(100);
    TMetafileCanvas C(&M, nullptr);
    Paint(C);
}

TEST(WmfWriter, ThePlaceableHeaderHoldsTheSizeAndItsChecksum)
{
    TMetafile M;
    Draw(M, [](TCanvas& C) { C.Rectangle(10, 10, 50, 40); });
    const std::string File = SaveWmf(M);
    EXPECT_EQ(U32(File, 0), 0x9AC6CDD7u);
    EXPECT_EQ(I16(File, 6), 0);
    EXPECT_EQ(I16(File, 8), 0);
    EXPECT_EQ(I16(File, 10), 200);
    EXPECT_EQ(I16(File, 12), 100);
    EXPECT_EQ(U16(File, 14), 96); // units an inch: the frame is 200 / 96 inch wide
    // The checksum is the XOR of the ten words in bytes 0 to 19.
    std::uint16_t Sum = 0;
    for (std::size_t I = 0; I < 20; I += 2)
        Sum ^= U16(File, I);
    EXPECT_EQ(U16(File, 20), Sum);
    // The standard header: in memory, 9 words, version 3, the size in words, the largest
    // record.
    EXPECT_EQ(U16(File, 22), 1);
    EXPECT_EQ(U16(File, 24), 9);
    EXPECT_EQ(U16(File, 26), 0x0300);
    // The standard header's size counts only from byte 22, so the placeable header is left out.
    EXPECT_EQ(U32(File, 28) * 2, File.size() - Placeable);
    std::uint32_t Largest = 0;
    for (const TWmfRecordAt& R : Walk(File))
        Largest = std::max(Largest, R.Words);
    EXPECT_EQ(U32(File, 34), Largest);
    EXPECT_EQ(Walk(File).back().Function, 0);
    EXPECT_EQ(Walk(File).back().Words, 3u);
}

TEST(WmfWriter, ASizeOtherThanTheFramesGoesIntoTheUnitsAnInch)
{
    TMetafile M;
    Draw(M, [](TCanvas& C) { C.Rectangle(10, 10, 50, 40); });
    // 2540 hundredths of a millimetre is one inch across the 200-unit frame, so 200 units an inch;
    // 1270 is half an inch for the 100-unit height, which keeps the ratio.
    M.SetMMWidth(2540); // the 200 pixels are one inch
    M.SetMMHeight(1270);
    EXPECT_EQ(U16(SaveWmf(M), 14), 200);
}

TEST(WmfWriter, ObjectsTakeTheLowestFreeSlotAndAreAllDeleted)
{
    TMetafile M;
    Draw(M, [](TCanvas& C) {
        for (TColor Color : {clRed, clGreen, clBlue}) {
            C.Pen()->SetColor(Color);
            C.Brush()->SetColor(Color);
            C.Ellipse(10, 10, 60, 60);
            C.Font()->SetHeight(-10 - static_cast<int>(Color % 7));
            C.TextOut(5, 70, "x");
        }
    });
    const std::string File = SaveWmf(M);
    // Byte 32 is the standard header's count of object slots, 22 + 10.
    const std::uint16_t Objects = U16(File, 32);
    std::vector<bool> Used;
    int Creates = 0;
    for (const TWmfRecordAt& R : Walk(File)) {
        // The first parameter follows the 6-byte record header; for select and delete it is the
        // slot index.
        const std::uint16_t Arg = R.Words > 3 ? U16(File, R.Offset + 6) : 0;
        switch (R.Function) {
        case 0x02FA: // pen
        case 0x02FB: // font
        case 0x02FC: // brush
        {
            // The reader puts it into its lowest free slot.
            std::size_t Slot = 0;
            while (Slot < Used.size() && Used[Slot])
                ++Slot;
            if (Slot == Used.size())
                Used.push_back(false);
            Used[Slot] = true;
            EXPECT_LT(Slot, Objects);
            ++Creates;
            break;
        }
        case 0x012D: // select
            ASSERT_LT(Arg, Used.size());
            EXPECT_TRUE(Used[Arg]);
            break;
        case 0x01F0: // delete
            ASSERT_LT(Arg, Used.size());
            EXPECT_TRUE(Used[Arg]);
            Used[Arg] = false;
            break;
        }
    }
    // Each of the three colours needs at least a pen, a brush and a font.
    EXPECT_GE(Creates, 9);
    for (bool U : Used)
        EXPECT_FALSE(U);
}

TEST(WmfWriter, CoordinatesBeyondSixteenBitsAreHeldAtTheirLimits)
{
    TMetafile M;
    Draw(M, [](TCanvas& C) {
        C.MoveTo(-100000, 5);
        C.LineTo(100000, 5);
    });
    const std::string File = SaveWmf(M);
    int Lines = 0;
    for (const TWmfRecordAt& R : Walk(File))
        if (R.Function == 0x0325) { // polyline
            ++Lines;
            // Polyline parameters: the point count at +6, then x and y pairs, so the first x is at
            // +8 and the second x at +12.
            EXPECT_EQ(I16(File, R.Offset + 6), 2);
            EXPECT_EQ(I16(File, R.Offset + 8), -32768);
            EXPECT_EQ(I16(File, R.Offset + 12), 32767);
        }
    EXPECT_EQ(Lines, 1);
}

TEST(WmfWriter, TextIsWindows1252WithAnAdvanceForEachByte)
{
    TMetafile M;
    Draw(M, [](TCanvas& C) {
        C.Font()->SetHeight(-12);
        C.TextOut(10, 20, "Gr\xC3\xBC\xC3\x9F\xE2\x82\xAC\xE4\xB8\xAD"); // Grüß, euro, a CJK
    });
    const std::string File = SaveWmf(M);
    int Texts = 0;
    for (const TWmfRecordAt& R : Walk(File)) {
        if (R.Function != 0x0A32)
            continue;
        ++Texts;
        // ExtTextOut keeps y at +6, x at +8, the length at +10, the options at +12 and the string
        // from +14.
        const int Length = I16(File, R.Offset + 10);
        // G, r, ü and ß, the euro as byte 0x80, and the CJK character, which has no Windows-1252
        // byte, as '?': 6 bytes.
        ASSERT_EQ(Length, 6);
        EXPECT_EQ(U16(File, R.Offset + 12), 0); // no rectangle
        EXPECT_EQ(File.substr(R.Offset + 14, 6), "Gr\xFC\xDF\x80?");
        // The advances after the even-padded string, one for each byte.
        EXPECT_EQ(R.Words * 2, 14u + 6 + 2 * 6);
        for (int I = 0; I < 6; ++I)
            EXPECT_GT(I16(File, R.Offset + 20 + 2 * std::size_t(I)), 0) << I;
    }
    EXPECT_EQ(Texts, 1);
}

TEST(WmfWriter, AClipRegionDrawsOnceWithinEachOfItsRectangles)
{
    TMetafile M;
    Draw(M, [](TCanvas& C) {
        // Two rectangles that do not touch, so the single rectangle must be drawn once for each.
        TRegion Two = TRegion::Union(TRegion(TRect{0, 0, 20, 10}), TRegion(TRect{40, 20, 60, 30}));
        C.SelectClipRgn(&Two);
        C.Rectangle(0, 0, 100, 50);
    });
    const std::string File = SaveWmf(M);
    std::vector<std::string> Steps;
    for (const TWmfRecordAt& R : Walk(File))
        switch (R.Function) {
        case 0x001E:
            Steps.push_back("save");
            break;
        case 0x0416:
            // The clip rectangle's words are stored bottom first at +6 and left last at +12, so
            // "cut 0,10" is left 0, bottom 10.
            Steps.push_back("cut " + std::to_string(I16(File, R.Offset + 12)) + "," +
                            std::to_string(I16(File, R.Offset + 6)));
            break;
        case 0x041B:
            Steps.push_back("rectangle");
            break;
        case 0x0127:
            Steps.push_back("restore " + std::to_string(I16(File, R.Offset + 6)));
            break;
        }
    EXPECT_EQ(Steps, (std::vector<std::string>{"save", "cut 0,10", "rectangle", "restore -1",
                                               "save", "cut 40,30", "rectangle", "restore -1"}));
}

} // namespace
