/*
 * Draws small scenes through a metafile canvas, saves them as an enhanced metafile into a string,
 * and checks the bytes of the result. Draw sizes the metafile to 200 x 100 and paints through a
 * TMetafileCanvas that is destroyed when Draw returns, before SaveEmf switches to the enhanced
 * format and serialises. Walk then splits the bytes into records by their size fields. Each test
 * reads those records with U32 and I32 at fixed offsets, checking the header counts and frame,
 * object slot lifetimes, UTF-16 text, clip regions, bitmap copies, extended pens and the empty
 * file.
 */
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/metafile.h"
#include "platform/rtl/stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

// Reads four bytes little-endian: it starts at the highest-addressed byte and shifts each earlier
// one in below it, so bytes 01 02 03 04 give 0x04030201. S.at throws std::out_of_range if the
// bytes pass the end of the string, which fails the test instead of reading beyond it.
std::uint32_t U32(const std::string& S, std::size_t At)
{
    std::uint32_t V = 0;
    for (int I = 3; I >= 0; --I)
        V = V << 8 | static_cast<unsigned char>(S.at(At + static_cast<std::size_t>(I)));
    return V;
}

// The same four bytes as U32, read as a signed value, so coordinates stored as 0xFFFFFFFF come
// back as -1.
std::int32_t I32(const std::string& S, std::size_t At)
{
    return static_cast<std::int32_t>(U32(S, At));
}

// One record found by Walk: its type and size as stored in its first eight bytes, and its byte
// offset in the file.
struct TEmfRecordAt {
    std::uint32_t Type;
    std::size_t Offset;
    std::uint32_t Size;
};

// The records of a file, walked by their sizes; a record that does not fit fails the test.
std::vector<TEmfRecordAt> Walk(const std::string& File)
{
    std::vector<TEmfRecordAt> Records;
    std::size_t At = 0;
    while (At < File.size()) {
        // Each record needs at least its eight-byte type and size. The expectation reports a
        // truncated file, and the break keeps the reads that follow inside the string.
        EXPECT_LE(At + 8, File.size());
        if (At + 8 > File.size())
            break;
        const TEmfRecordAt R{U32(File, At), At, U32(File, At + 4)};
        EXPECT_EQ(R.Size % 4, 0u) << "record " << Records.size();
        EXPECT_GE(R.Size, 8u);
        EXPECT_LE(At + R.Size, File.size());
        // A size of zero would leave At where it is and loop forever, and a size past the end
        // would send later reads beyond the file, so the walk stops on either; the records before
        // it stay in the result.
        if (R.Size < 8 || R.Size % 4 || At + R.Size > File.size())
            break;
        Records.push_back(R);
        At += R.Size;
    }
    return Records;
}

std::string SaveEmf(TMetafile& M)
{
    TStringStream S;
    // The enhanced flag is set just before saving, so every test writes the enhanced format
    // whatever the metafile held.
    M.SetEnhanced(true);
    M.SaveToStream(&S);
    return S.DataString();
}

void Draw(TMetafile& M, const std::function<void(TCanvas&)>& Paint)
{
    // Set before the canvas is made; the header test reads these 200 x 100 pixels back as
    // inclusive bounds 0..199 and 0..99.
    M.SetWidth(200);
    M.SetHeight(100);
    // The canvas is local, so it is destroyed on return, before any SaveEmf call reads the
    // metafile.
    TMetafileCanvas C(&M, nullptr);
    Paint(C);
}

// Record types in file order, used where only the first and last type matter.
std::vector<std::uint32_t> Types(const std::string& File)
{
    std::vector<std::uint32_t> Out;
    for (const TEmfRecordAt& R : Walk(File))
        Out.push_back(R.Type);
    return Out;
}

TEST(EmfWriter, TheHeaderCountsTheFileAndGivesTheFrameInHundredthsOfAMillimetre)
{
    TMetafile M;
    Draw(M, [](TCanvas& C) {
        C.Rectangle(10, 10, 50, 40);
        C.Pen()->SetColor(clRed);
        C.MoveTo(0, 0);
        C.LineTo(199, 99);
    });
    const std::string File = SaveEmf(M);
    const auto Records = Walk(File);
    ASSERT_GE(Records.size(), 3u);
    EXPECT_EQ(Records.front().Type, 1u); // EMR_HEADER first
    EXPECT_EQ(Records.back().Type, 14u); // EMR_EOF last
    EXPECT_EQ(Records.back().Size, 20u);
    EXPECT_EQ(U32(File, 40), 0x464D4520u);    // " EMF"
    EXPECT_EQ(U32(File, 44), 0x10000u);       // version
    EXPECT_EQ(U32(File, 48), File.size());    // bytes
    EXPECT_EQ(U32(File, 52), Records.size()); // records
    // Bounds in pixels and the frame in 0.01 mm, both inclusive: 200 x 100 pixels at 96 dpi.
    EXPECT_EQ(I32(File, 8), 0);
    // Offsets 16 and 20 are the right and bottom of the bounds; they are inclusive, so a width of
    // 200 ends at 199.
    EXPECT_EQ(I32(File, 16), 199);
    EXPECT_EQ(I32(File, 20), 99);
    // The frame's right and bottom are likewise one less than the metafile's size in hundredths of
    // a millimetre.
    EXPECT_EQ(I32(File, 32), M.MMWidth() - 1);
    EXPECT_EQ(I32(File, 36), M.MMHeight() - 1);
    // 200 pixels at 96 per inch are 2.0833 inches, 52.917 mm, or 5291.7 hundredths, rounded to
    // 5292.
    EXPECT_EQ(M.MMWidth(), 5292); // 200 / 96 inch
    // The description lies within the header record, which is 108 bytes before it.
    EXPECT_EQ(U32(File, 64), 108u);
    // The count at offset 60 is in two-byte units, so the description takes twice that many bytes
    // from offset 108, and they must end inside the header record.
    EXPECT_LE(108u + 2 * U32(File, 60), Records.front().Size);
}

TEST(EmfWriter, EveryObjectIsCreatedSelectedAndDeletedAndTheHandleCountCoversThem)
{
    TMetafile M;
    Draw(M, [](TCanvas& C) {
        for (TColor Color : {clRed, clGreen, clBlue}) {
            C.Pen()->SetColor(Color);
            C.Brush()->SetColor(Color);
            C.Ellipse(10, 10, 60, 60);
            C.Font()->SetColor(Color);
            C.Font()->SetHeight(-10 - static_cast<int>(Color % 7));
            C.TextOut(5, 70, "x");
        }
    });
    const std::string File = SaveEmf(M);
    // Only the low 16 bits hold the handle count; every created slot must be above 0 and below it.
    const std::uint32_t Handles = U32(File, 56) & 0xFFFF;
    std::set<std::uint32_t> Alive;
    std::set<std::uint32_t> Selected;
    int Creates = 0;
    for (const TEmfRecordAt& R : Walk(File)) {
        // Each record type checked below carries its object slot in the first word after the type
        // and size; records shorter than 12 bytes give 0.
        const std::uint32_t Arg = R.Size >= 12 ? U32(File, R.Offset + 8) : 0;
        switch (R.Type) {
        case 38: // EMR_CREATEPEN
        case 39: // EMR_CREATEBRUSHINDIRECT
        case 82: // EMR_EXTCREATEFONTINDIRECTW
            EXPECT_GT(Arg, 0u);
            EXPECT_LT(Arg, Handles);
            EXPECT_FALSE(Alive.count(Arg)) << "slot " << Arg << " reused while alive";
            Alive.insert(Arg);
            ++Creates;
            break;
        case 37: // EMR_SELECTOBJECT
            // An index with the top bit set names a stock object, which is never created, so only
            // the other indices must name a live slot.
            if (!(Arg & 0x80000000u)) {
                EXPECT_TRUE(Alive.count(Arg));
            }
            break;
        case 40: // EMR_DELETEOBJECT
            EXPECT_TRUE(Alive.erase(Arg)) << Arg;
            break;
        }
    }
    // By the end of the file every slot created has been deleted.
    EXPECT_TRUE(Alive.empty());
    // Three colours, each with a pen, a brush and a font; this is a lower bound only.
    EXPECT_GE(Creates, 9); // three pens, brushes and fonts
}

TEST(EmfWriter, TextIsUtf16WithAnAdvanceForEachUnitAtItsBaseline)
{
    TMetafile M;
    Draw(M, [](TCanvas& C) {
        C.Font()->SetHeight(-12);
        C.TextOut(10, 20, "A\xC3\xA9\xF0\x9F\x98\x80"); // A, e acute, an emoji
        C.TextOut(10, 50, "\xE9t\xE9");                 // Windows-1252 bytes
    });
    const std::string File = SaveEmf(M);
    std::vector<std::u16string> Texts;
    for (const TEmfRecordAt& R : Walk(File)) {
        if (R.Type != 84)
            continue;
        // In a record of type 84, offsets 44, 48 and 72 hold the character count, the string
        // offset and the advance-array offset, all counted from the record's start.
        const std::uint32_t Count = U32(File, R.Offset + 44);
        const std::uint32_t OffString = U32(File, R.Offset + 48);
        const std::uint32_t OffDx = U32(File, R.Offset + 72);
        // The advances, four bytes per unit, end inside the record and start after the string's
        // two bytes per unit.
        EXPECT_LE(OffDx + 4 * Count, R.Size);
        EXPECT_GE(OffDx, OffString + 2 * Count);
        std::u16string Text;
        // Each unit is read as two little-endian bytes.
        for (std::uint32_t I = 0; I < Count; ++I)
            Text += static_cast<char16_t>(
                static_cast<unsigned char>(File[R.Offset + OffString + 2 * I]) |
                static_cast<unsigned char>(File[R.Offset + OffString + 2 * I + 1]) << 8);
        Texts.push_back(Text);
    }
    ASSERT_EQ(Texts.size(), 2u);
    // The emoji lies above the 16-bit range, so it takes a surrogate pair: four units for three
    // characters. The second line's bytes are not valid UTF-8 and are read as Windows-1252.
    EXPECT_EQ(Texts[0], (std::u16string{u'A', u'\u00E9', 0xD83D, 0xDE00}));
    EXPECT_EQ(Texts[1], u"\u00E9t\u00E9");
    // The text is placed by its baseline.
    bool Baseline = false;
    for (const TEmfRecordAt& R : Walk(File))
        if (R.Type == 22)
            Baseline = U32(File, R.Offset + 8) == 24;
    EXPECT_TRUE(Baseline);
}

TEST(EmfWriter, ClipRegionsGoAsRectanglesAndAreLiftedAfterwards)
{
    TMetafile M;
    Draw(M, [](TCanvas& C) {
        // Two disjoint rectangles cannot be sent as one rectangle, so they go out as a region
        // record.
        TRegion Two = TRegion::Union(TRegion(TRect{0, 0, 20, 10}), TRegion(TRect{40, 20, 60, 30}));
        C.SelectClipRgn(&Two);
        C.Rectangle(0, 0, 100, 50);
        TRegion One(TRect{5, 5, 15, 15});
        C.SelectClipRgn(&One);
        C.Rectangle(0, 0, 100, 50);
        C.SelectClipRgn(nullptr);
        C.Rectangle(0, 0, 100, 50);
    });
    const std::string File = SaveEmf(M);
    std::vector<std::string> Clips;
    for (const TEmfRecordAt& R : Walk(File)) {
        if (R.Type == 75) { // EMR_EXTSELECTCLIPRGN
            // Offset 8 is the region data size, where zero lifts the clip. Offset 24 is the
            // rectangle count in the region header that follows the mode.
            const std::uint32_t Size = U32(File, R.Offset + 8);
            EXPECT_EQ(U32(File, R.Offset + 12), 5u); // RGN_COPY
            Clips.push_back(Size ? "region " + std::to_string(U32(File, R.Offset + 24)) : "none");
        } else if (R.Type == 30) { // EMR_INTERSECTCLIPRECT
            Clips.push_back("cut " + std::to_string(I32(File, R.Offset + 8)) + "," +
                            std::to_string(I32(File, R.Offset + 20)));
        }
    }
    // The two-rectangle region, then a reset before the single rectangle is cut, then a reset for
    // the nullptr region.
    EXPECT_EQ(Clips, (std::vector<std::string>{"region 2", "none", "cut 5,15", "none"}));
}

TEST(EmfWriter, CopiesKeepTheirPixelsAsABottomUpDib)
{
    TMetafile M;
    TBitmap Picture;
    Picture.SetWidth(2);
    Picture.SetHeight(2);
    Picture.Canvas()->SetPixels(0, 0, clRed);
    Picture.Canvas()->SetPixels(1, 0, clLime);
    Picture.Canvas()->SetPixels(0, 1, clBlue);
    Picture.Canvas()->SetPixels(1, 1, clWhite);
    Draw(M, [&](TCanvas& C) { C.Draw(30, 40, &Picture); });
    const std::string File = SaveEmf(M);
    int Found = 0;
    for (const TEmfRecordAt& R : Walk(File)) {
        if (R.Type != 81) // EMR_STRETCHDIBITS
            continue;
        ++Found;
        // Offsets 24 and 28 are the destination x and y.
        EXPECT_EQ(I32(File, R.Offset + 24), 30);
        EXPECT_EQ(I32(File, R.Offset + 28), 40);
        // The bitmap header's width and height lie 4 and 8 bytes after its start.
        const std::size_t Bmi = R.Offset + U32(File, R.Offset + 48);
        EXPECT_EQ(I32(File, Bmi + 4), 2);
        EXPECT_EQ(I32(File, Bmi + 8), 2); // positive: bottom-up
        const std::size_t Bits = R.Offset + U32(File, R.Offset + 56);
        // The bottom row first, blue then white, each pixel blue, green, red.
        EXPECT_EQ(File.substr(Bits, 6), std::string("\xFF\0\0\xFF\xFF\xFF", 6));
        // Rows are padded to four bytes: two three-byte pixels take six, so the top row (red, then
        // lime) starts at Bits + 8.
        EXPECT_EQ(File.substr(Bits + 8, 6), std::string("\0\0\xFF\0\xFF\0", 6));
        // The destination width and height equal the bitmap's, so it is drawn unscaled.
        EXPECT_EQ(I32(File, R.Offset + 72), 2);
        EXPECT_EQ(I32(File, R.Offset + 76), 2);
    }
    EXPECT_EQ(Found, 1);
}

TEST(EmfWriter, AGeometricPenKeepsItsWidthAndEnds)
{
    TMetafile M;
    Draw(M, [](TCanvas& C) {
        ASSERT_TRUE(ExtCreatePen(C.Pen(), PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 6, clRed));
        C.MoveTo(10, 10);
        C.LineTo(150, 10);
    });
    const std::string File = SaveEmf(M);
    int Pens = 0;
    for (const TEmfRecordAt& R : Walk(File))
        if (R.Type == 95) { // EMR_EXTCREATEPEN
            ++Pens;
            // 52 bytes is the fixed part with no user style entries, so the dash comes from the
            // style bits alone.
            EXPECT_EQ(R.Size, 52u);
            EXPECT_EQ(U32(File, R.Offset + 28), PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT);
            EXPECT_EQ(U32(File, R.Offset + 32), 6u);
            // The colour is stored with red in the low byte.
            EXPECT_EQ(U32(File, R.Offset + 40), 0x0000FFu);
        }
    EXPECT_EQ(Pens, 1);
}

TEST(EmfWriter, AnEmptyMetafileIsAHeaderAndAnEnd)
{
    TMetafile M;
    const std::string File = SaveEmf(M);
    const auto T = Types(File);
    ASSERT_FALSE(T.empty());
    EXPECT_EQ(T.front(), 1u);
    EXPECT_EQ(T.back(), 14u);
    // The header's byte count matches the file even when nothing is drawn.
    EXPECT_EQ(U32(File, 48), File.size());
}

} // namespace
