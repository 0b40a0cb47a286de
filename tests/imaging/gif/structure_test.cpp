// tests/imaging/gif/structure_test.cpp: the header, the block sequence, frames and the trailer.
#include "tests/imaging/gif/gifsamples.h"
#include "tests/support/growth.h"

#include <gtest/gtest.h>

namespace {

// A 2x1 picture of one 2-colour frame: GIF89a, global table, image data, trailer.
std::string SmallGif(const std::string& Signature = "GIF89a")
{
    TGIFImage Image;
    FillColorMap(Image.Header()->ColorMap(), {0, 0, 0, 255, 255, 255});
    AddSampleFrame(Image, 0, 0, 2, 1, {1, 0});
    std::string Bytes = SaveToString(Image);
    // Signature replaces the first six bytes of the saved file, so tests can load the same picture
    // under other signatures.
    return Signature + Bytes.substr(6);
}

struct TWarnings {
    explicit TWarnings(TGIFImage& Image)
    {
        // The handler captures this, so a TWarnings must stay where it was built and outlive every
        // load it records; here each one is a local that is never copied or moved.
        Image.OnCodecWarning = [this](TObject*, int, const std::string& M) { List.push_back(M); };
    }
    std::vector<std::string> List;
};

TEST(GIFStructure, AcceptsALengthPrefixLowerCaseAndAnyVersion)
{
    // The first case puts a four-byte prefix before a whole file. The other two change only the
    // signature, one to lower case and one to an unknown version.
    for (const std::string& Bytes : {std::string("\x10\x00\x00\x00", 4) + SmallGif(),
                                     SmallGif("gif89a"), SmallGif("GIFxyz")}) {
        TGIFImage Image;
        LoadFromString(Image, Bytes);
        ASSERT_EQ(Image.Images()->Count(), 1);
        EXPECT_EQ(FramePixels(Image.Images()->SubImage(0)), (std::vector<std::uint8_t>{1, 0}));
    }
}

TEST(GIFStructure, RefusesBadSignaturesAndShortData)
{
    struct TCase {
        std::string Bytes;
        std::string Message;
    };
    const std::string Good = SmallGif();
    // The cases are a wrong signature, data that ends inside the signature, and cuts at 10 bytes
    // (inside the screen descriptor) and 15 bytes (inside the global table that starts at byte
    // 13).
    for (const TCase& C : std::vector<TCase>{{"PNG89a" + Good.substr(6), "Invalid GIF signature"},
                                             {"GIF8", "Premature end of data"},
                                             {Good.substr(0, 10), "Premature end of data"},
                                             {Good.substr(0, 15), "Premature end of data"}}) {
        TGIFImage Image;
        TStringStream Stream(C.Bytes);
        try {
            Image.LoadFromStream(&Stream);
            ADD_FAILURE() << "no error for " << C.Message;
        } catch (const GIFException& E) {
            EXPECT_EQ(E.Message(), C.Message);
            EXPECT_EQ(Stream.Position(), 0) << "the stream goes back to where loading began";
        }
    }
}

TEST(GIFStructure, SkipsZeroBytesBetweenBlocks)
{
    std::string Bytes = SmallGif();
    // The five zero bytes go just before the trailer, between the frame's data and ';'.
    Bytes.insert(Bytes.size() - 1, std::string(5, '\0'));
    TGIFImage Image;
    TWarnings W(Image);
    LoadFromString(Image, Bytes);
    EXPECT_EQ(Image.Images()->Count(), 1);
    EXPECT_TRUE(W.List.empty());
}

TEST(GIFStructure, ACommentBeforeTheTrailerIsAnEmptyFrameAndIsWrittenBack)
{
    std::string Bytes = SmallGif();
    // The literal is split so the hex escape ends at 03 and does not take the e of end as a digit;
    // the length 7 keeps the closing zero byte. The bytes are a comment extension with one 3-byte
    // sub-block and a terminator.
    Bytes.insert(Bytes.size() - 1, std::string("!\xFE\x03"
                                               "end\x00",
                                               7));
    TGIFImage Image;
    LoadFromString(Image, Bytes);
    // The comment after the last frame is kept as a second, empty frame that holds that one
    // extension, and saving writes it back just before the trailer.
    ASSERT_EQ(Image.Images()->Count(), 2);
    EXPECT_TRUE(Image.Images()->SubImage(1)->Empty());
    EXPECT_EQ(Image.Images()->SubImage(1)->Extensions()->Count(), 1);
    const std::string Saved = SaveToString(Image);
    EXPECT_EQ(Saved.substr(Saved.size() - 8), std::string("!\xFE\x03"
                                                          "end\x00;",
                                                          8));
}

TEST(GIFStructure, VersionFollowsWhatTheFramesNeed)
{
    TGIFImage Image;
    // Saving an image that has no frames is expected to throw.
    EXPECT_THROW(SaveToString(Image), GIFException);
    FillColorMap(Image.Header()->ColorMap(), {0, 0, 0, 255, 255, 255});
    TGIFSubImage* Frame = AddSampleFrame(Image, 0, 0, 2, 1, {1, 0});
    EXPECT_EQ(SaveToString(Image).substr(0, 6), "GIF87a");
    FillColorMap(Frame->ColorMap(), {0, 0, 0, 255, 255, 255});
    // A table sorted by usage needs GIF89a, so once the flag is set the written version moves up
    // from GIF87a.
    Frame->ColorMap()->SetSortedByUsage(true);
    EXPECT_EQ(SaveToString(Image).substr(0, 6), "GIF89a");
}

TEST(GIFStructure, ScreenDescriptorTakesSizeAndResolutionFromTheTables)
{
    TGIFImage Image;
    FillColorMap(Image.Header()->ColorMap(), SampleColorMap(4, 1));
    TGIFSubImage* Frame = AddSampleFrame(Image, 0, 0, 3, 3, SamplePixels(3, 3, 256, 1));
    FillColorMap(Frame->ColorMap(), SampleColorMap(256, 2));
    const std::string Bytes = SaveToString(Image);
    // Byte 10 is the screen descriptor's packed field, after the six signature bytes and the two
    // 16-bit sizes.
    const auto Packed = static_cast<std::uint8_t>(Bytes[10]);
    EXPECT_EQ(Packed & 0x80, 0x80);
    EXPECT_EQ(Packed & 7, 1);        // 4 entries
    // The resolution follows the frame's 256-entry local table, not the 4-entry global one.
    EXPECT_EQ((Packed >> 4) & 7, 7); // 8 bits of resolution
    // The global table starts right after the 13-byte header and holds 4 entries of 3 bytes, so
    // its 12 bytes are compared exactly as stored.
    EXPECT_EQ(Bytes.substr(13, 12),
              std::string(reinterpret_cast<const char*>(Image.Header()->ColorMap()->Data()), 12));
}

// A descriptor of width 0 takes the logical screen's size: width from its width, height from
// its height.
TEST(GIFStructure, AFrameOfSizeZeroTakesTheLogicalScreenSize)
{
    std::string Bytes = SmallGif();
    Bytes[6] = 7; // screen 7 x 3
    Bytes[8] = 3;
    // The search starts at 13, past the header. The 2-entry global table holds only 0 and 255
    // bytes, so the first ',' found is the image separator.
    const std::size_t Descriptor = Bytes.find(',', 13);
    // Left and top follow the separator as two 16-bit fields, so offset 5 is the low byte of the
    // width.
    Bytes[Descriptor + 5] = 0; // width 0
    TGIFImage Image;
    TWarnings W(Image);
    LoadFromString(Image, Bytes);
    const TGIFSubImage* Frame = Image.Images()->SubImage(0);
    EXPECT_EQ(Frame->Width(), 7);
    EXPECT_EQ(Frame->Height(), 3);
    // The enlarged frame is reported as a warning, and loading goes on.
    EXPECT_EQ(W.List, std::vector<std::string>{"Image exceeds Logical Screen size"});
}

TEST(GIFStructure, StrayBlocksAndTrailersAreReportedNotFatal)
{
    {
        std::string Bytes = SmallGif();
        // The trailer is replaced by an unknown byte and a real trailer is appended after it; the
        // test expects exactly these two warnings, in this order.
        Bytes.back() = 'x';
        TGIFImage Image;
        TWarnings W(Image);
        LoadFromString(Image, Bytes + ";");
        EXPECT_EQ(Image.Images()->Count(), 1);
        EXPECT_EQ(W.List,
                  (std::vector<std::string>{"Unknown GIF block type", "Invalid Image trailer"}));
    }
    {
        std::string Bytes = SmallGif();
        TGIFImage Image;
        TWarnings W(Image);
        // Dropping the trailer altogether is expected to load the one frame with no warning.
        LoadFromString(Image, Bytes.substr(0, Bytes.size() - 1));
        EXPECT_EQ(Image.Images()->Count(), 1);
        EXPECT_TRUE(W.List.empty());
    }
}

TEST(GIFStructure, PixelAccessChecksCoordinates)
{
    TGIFImage Image;
    TGIFSubImage* Frame = AddSampleFrame(Image, 0, 0, 3, 2, {0, 1, 2, 3, 4, 5});
    // The 3 x 2 data is row-major, so (2, 1) is 1 * 3 + 2 = 5 and row 1 starts with 3.
    EXPECT_EQ(Frame->PixelAt(2, 1), 5);
    EXPECT_EQ(Frame->RowPixels(1)[0], 3);
    // A coordinate past the frame, or a negative row, throws instead of reading outside the data.
    EXPECT_THROW(Frame->PixelAt(3, 0), GIFException);
    EXPECT_THROW(Frame->RowPixels(-1), GIFException);
    TGIFSubImage Empty(&Image);
    // A frame built with no pixels throws from EnsurePixels.
    EXPECT_THROW(Empty.EnsurePixels(), GIFException);
}

TEST(GIFStructure, GrowingAFrameGrowsThePictureWithWarnings)
{
    TGIFImage Image;
    TWarnings W(Image);
    TGIFSubImage* Frame = AddSampleFrame(Image, 0, 0, 4, 4, std::vector<std::uint8_t>(16, 0));
    EXPECT_TRUE(W.List.empty());
    // The new bounds move the 4-wide frame to left 2, so the picture widens from 4 to 2 + 4 = 6
    // and both warnings are raised.
    Frame->SetFrameBounds(2, 0, 4, 4);
    EXPECT_EQ(Image.Width(), 6);
    EXPECT_EQ(W.List, (std::vector<std::string>{"Image width too small for contained frames",
                                                "Image exceeds Logical Screen size"}));
    // A width below what the frames need is refused, and the width stays 6.
    EXPECT_THROW(Image.SetWidth(5), GIFException);
    EXPECT_EQ(Image.Width(), 6);
}

TEST(GIFStructure, AnInterlacedFrameWithALocalTableIsWrittenInPlainOrder)
{
    TGIFImage Image;
    const std::vector<std::uint8_t> Pixels = SamplePixels(4, 5, 4, 3);
    TGIFSubImage* Frame = AddSampleFrame(Image, 0, 0, 4, 5, Pixels, true);
    FillColorMap(Frame->ColorMap(), SampleColorMap(4, 1));
    TGIFImage Back;
    LoadFromString(Back, SaveToString(Image));
    // The interlace flag is not kept on the way back, yet the pixels that are read come back in
    // plain order.
    EXPECT_FALSE(Back.Images()->SubImage(0)->IsInterlaced());
    EXPECT_EQ(FramePixels(Back.Images()->SubImage(0)), Pixels);
}

TEST(GIFStructure, HugeFramesAreRefusedBeforeTheirPixelsAreAllocated)
{
    std::string Bytes = SmallGif();
    const std::size_t Descriptor = Bytes.find(',', 13);
    // Offsets 5 to 8 are the width and height fields. Filling them with all-ones bytes asks for
    // the largest size those fields can hold, and loading is expected to throw.
    for (const int Offset : {5, 6, 7, 8})
        Bytes[Descriptor + Offset] = '\xFF';
    TGIFImage Image;
    EXPECT_THROW(LoadFromString(Image, Bytes), GIFException);
}

// An animation loads and saves in time proportional to its frames: 4,096 frames cost about 4
// times what 1,024 do (sizes whose frames all stay in the caches, as beyond them each frame costs
// more for its memory alone). Each frame read is checked against the pixels of the frames before
// it, and each frame without a table of its own is written with the largest table's index bits:
// both are kept as the frames go, not worked out again over every frame for each.
TEST(GIFStructure, ManyFramesLoadAndSaveInTimeOfTheirCount)
{
    const std::string One = SmallGif();
    // First is the image separator, so Head holds the header and global table, and Frame holds the
    // descriptor and data up to the trailer.
    const std::size_t First = One.find(',', 13);
    ASSERT_EQ(One.back(), ';');
    const std::string Head = One.substr(0, First);
    const std::string Frame = One.substr(First, One.size() - 1 - First);
    // Animation repeats that frame Frames times after one header and closes with a single trailer.
    const auto Animation = [&](int Frames) {
        std::string Bytes = Head;
        for (int I = 0; I < Frames; ++I)
            Bytes += Frame;
        return Bytes + ";";
    };
    const std::string Few = Animation(1024), Many = Animation(4096);
    // The returned lambda keeps a reference to Bytes, which refers to Few or Many; both stay alive
    // for the whole test.
    const auto Load = [](const std::string& Bytes, int Frames) {
        return [&Bytes, Frames] {
            TGIFImage Image;
            LoadFromString(Image, Bytes);
            EXPECT_EQ(Image.Images()->Count(), Frames);
        };
    };
    // Loading four times as many frames must take less than 4.5 times as long.
    EXPECT_TRUE(TestSupport::GrowsLessThan(4.5, Load(Few, 1024), Load(Many, 4096)));
    TGIFImage FewImage, ManyImage;
    LoadFromString(FewImage, Few);
    LoadFromString(ManyImage, Many);
    // Each frame is written as it was read.
    const std::size_t FewSize = SaveToString(FewImage).size();
    // Each extra frame adds exactly its own bytes, so the 3072 extra frames make the two saves
    // differ by 3072 times Frame.size().
    ASSERT_EQ(SaveToString(ManyImage).size() - FewSize, (4096 - 1024) * Frame.size());
    const auto Save = [](TGIFImage& Image, std::size_t Size) {
        // Image is captured by reference, so FewImage and ManyImage must outlive the timing call
        // below.
        return [&Image, Size] { EXPECT_EQ(SaveToString(Image).size(), Size); };
    };
    EXPECT_TRUE(TestSupport::GrowsLessThan(4.5, Save(FewImage, FewSize),
                                           Save(ManyImage, FewSize + 3072 * Frame.size())));
}

} // namespace
