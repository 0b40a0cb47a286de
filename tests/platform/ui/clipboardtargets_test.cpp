// Tests of the clipboard as other programs see it: what it offers after a copy and the bytes of
// each target, and what another program's copy reads as. The headless driver plays the other
// program.
#include "platform/ui/clipboard.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/bmpformat.h"
#include "platform/gfx/metafile.h"
#include "platform/gfx/pngformat.h"
#include "platform/ui/clipboardpicture.h"
#include "platform/ui/displaydriver.h"
#include "platform/ui/headless/headlessdriver.h"
#include "platform/ui/shelldata.h"
#include "tests/support/globalblocks.h"
#include "tests/support/growth.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using TestSupport::Headless;

namespace {

using TestSupport::BytesOf;
using TestSupport::TextOf;

// Every pixel gets its own colour, so a round trip that moves or swaps pixels fails; pixel (2, 1),
// for example, is RGB(100, 60, 180).
std::unique_ptr<TBitmap> SampleBitmap()
{
    auto B = std::make_unique<TBitmap>();
    B->SetPixelFormat(pf24bit);
    B->SetSize(5, 4);
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 5; ++X)
            B->Canvas()->SetPixels(X, Y, RGB(X * 50, Y * 60, 200 - X * 10));
    return B;
}

// An ASSERT failure here returns only from this helper, and the calling test carries on.
void ExpectSamePixels(const TDibImage& A, const TDibImage& B)
{
    ASSERT_EQ(A.Width, B.Width);
    ASSERT_EQ(A.Height, B.Height);
    for (int Y = 0; Y < A.Height; ++Y)
        for (int X = 0; X < A.Width; ++X)
            EXPECT_EQ(A.Pixel(X, Y), B.Pixel(X, Y)) << X << "," << Y;
}

// On a failed read, the EXPECT records the target's name and an empty string comes back.
std::string Offered(const std::string& Target)
{
    std::string Data;
    EXPECT_TRUE(Headless().ReadOffered(Target, Data)) << Target;
    return Data;
}

bool IsOffered(const std::string& Target)
{
    const auto& Targets = Headless().OfferedTargets();
    return std::find(Targets.begin(), Targets.end(), Target) != Targets.end();
}

// The clipboard is closed until CloseClipboard fails and then cleared on both sides of each test.
// Clear runs before the base TearDown, so blocks the clipboard holds are freed before the base
// class's count.
class ClipboardTargetsTest : public TestSupport::TGlobalBlocksTest {
protected:
    void SetUp() override
    {
        while (CloseClipboard()) {
        }
        Clipboard()->Clear();
        TGlobalBlocksTest::SetUp();
    }
    void TearDown() override
    {
        while (CloseClipboard()) {
        }
        Clipboard()->Clear();
        TGlobalBlocksTest::TearDown();
    }
    // Html and Rtf are registered per fixture and used as clipboard formats alongside the
    // predefined CF_ ones.
    const UINT Html = RegisterClipboardFormat("HTML Format");
    const UINT Rtf = RegisterClipboardFormat("Rich Text Format");
};

TEST_F(ClipboardTargetsTest, ACopyOffersEachFormatUnderItsTargets)
{
    const UINT Column = RegisterClipboardFormat("Grid Column");
    const std::string HtmlBlock = BuildHtmlFormat("<html><body><b>bold</b></body></html>");
    const std::string DropBlock = BuildDropFiles({"/tmp/a b.csv"});
    const std::int32_t Index = 3;
    auto B = SampleBitmap();
    Clipboard()->Open();
    Clipboard()->SetAsText("caf\xc3\xa9 \xe2\x82\xac");
    // The HTML block is stored with its terminating NUL (size + 1).
    Clipboard()->SetBuffer(Html, HtmlBlock.c_str(), HtmlBlock.size() + 1);
    // The RTF text is 9 characters, and 10 bytes includes its NUL; the offered target at the check
    // below comes without it.
    Clipboard()->SetBuffer(Rtf, "{\\rtf1 x}", 10);
    Clipboard()->SetBuffer(CF_HDROP, DropBlock.data(), DropBlock.size());
    // The registered format holds 4 raw bytes, which are offered under an application/x- target
    // built from its registered name.
    Clipboard()->SetBuffer(Column, &Index, sizeof Index);
    Clipboard()->Assign(B.get());
    Clipboard()->Close();

    for (const char* Target :
         {"UTF8_STRING", "STRING", "TEXT", "text/plain;charset=utf-8", "image/png", "text/html",
          "text/rtf", "text/uri-list", "application/x-tarnwick-Grid Column"})
        EXPECT_TRUE(IsOffered(Target)) << Target;
    EXPECT_EQ(Offered("UTF8_STRING"), "caf\xc3\xa9 \xe2\x82\xac");
    // STRING carries Latin-1, with any character Latin-1 lacks offered as '?'.
    EXPECT_EQ(Offered("STRING"), "caf\xe9 ?") << "Latin-1, with what it lacks as '?'";
    // The text/html target drops the description block but keeps the fragment markers.
    EXPECT_EQ(Offered("text/html"), "<html><body><!--StartFragment--><b>bold</b><!--EndFragment-->"
                                    "</body></html>")
        << "the description block taken off";
    EXPECT_EQ(Offered("text/rtf"), "{\\rtf1 x}") << "without the NUL";
    // The file list is offered as a file URI, with the space percent-encoded and the line ended by
    // CRLF.
    EXPECT_EQ(Offered("text/uri-list"), "file:///tmp/a%20b.csv\r\n");
    EXPECT_EQ(Offered("application/x-tarnwick-Grid Column"),
              std::string(reinterpret_cast<const char*>(&Index), sizeof Index));
    // The bitmap goes out as PNG, and decoding that PNG must give back the source's pixels.
    const std::string Png = Offered("image/png");
    ExpectSamePixels(ReadPng(reinterpret_cast<const std::uint8_t*>(Png.data()), Png.size()),
                     *B->Image());
}

TEST_F(ClipboardTargetsTest, DataThatCannotBeReadIsNotOffered)
{
    struct TCase {
        const char* Name;
        UINT Format;
        std::string Bytes;
        const char* Target;
    };
    // The HTML header names an EndHTML offset far beyond the block, and the drop block of 20 0xff
    // bytes has an offset past its end; the targets derived from either are withheld.
    const std::vector<TCase> Cases = {
        {"HTML block pointing past its end", Html,
         "Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:0000099999\r\n"
         "StartFragment:0000000105\r\nEndFragment:0000000106\r\nx",
         "text/html"},
        {"file drop with its offset past the end", CF_HDROP, std::string(20, '\xff'),
         "text/uri-list"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Clipboard()->SetBuffer(Case.Format, Case.Bytes.data(), Case.Bytes.size());
        EXPECT_FALSE(IsOffered(Case.Target));
    }
    // A DIB that does not decode is offered (its format says picture) but refused when read.
    Clipboard()->SetBuffer(CF_DIB, "garbage", 7);
    std::string Data;
    // Reading the offered PNG fails, since the DIB cannot be decoded.
    EXPECT_FALSE(Headless().ReadOffered("image/png", Data));
}

TEST_F(ClipboardTargetsTest, ADibOnTheClipboardIsOfferedAsPng)
{
    auto B = SampleBitmap();
    // A packed DIB placed on the clipboard directly is converted to PNG when read, with the same
    // pixels.
    const std::string Dib = WritePackedDib(*B->Image());
    Clipboard()->SetBuffer(CF_DIB, Dib.data(), Dib.size());
    const std::string Png = Offered("image/png");
    ExpectSamePixels(ReadPng(reinterpret_cast<const std::uint8_t*>(Png.data()), Png.size()),
                     *B->Image());
}

TEST_F(ClipboardTargetsTest, AnotherProgramsCopyReadsAsOurFormats)
{
    auto B = SampleBitmap();
    const UINT Column = RegisterClipboardFormat("Grid Column");
    // The headless driver acts as another program that owns the clipboard with these targets; the
    // TARGETS entry has empty data.
    Headless().SetForeignClipboard({
        {"TARGETS", ""},
        {"image/png", WritePng(*B->Image())},
        {"text/html", "<p>para</p>"},
        {"text/rtf", "{\\rtf1 y}"},
        {"text/uri-list", "# c\r\nfile:///tmp/x%20y\r\nhttp://no/\r\n"},
        {"UTF8_STRING", "pasted \xc3\xb6"},
        {"application/x-tarnwick-grid column", std::string("\x05\0\0\0", 4)},
    });
    // The PNG alone makes both CF_BITMAP and CF_DIB available, and text/html makes Html available;
    // with no EMF target, no metafile is offered.
    EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
    EXPECT_TRUE(Clipboard()->HasFormat(CF_DIB));
    EXPECT_TRUE(Clipboard()->HasFormat(Html));
    EXPECT_FALSE(Clipboard()->HasFormat(CF_ENHMETAFILE));

    Clipboard()->Open();
    // CF_TEXT returns the UTF-8 bytes as given, while CF_UNICODETEXT is UTF-16LE ending in a
    // two-byte NUL.
    EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), "pasted \xc3\xb6");
    const std::string Wide = BytesOf(GetClipboardData(CF_UNICODETEXT));
    EXPECT_EQ(Wide, Utf8ToUtf16Le("pasted \xc3\xb6") + std::string(2, '\0'));

    THtmlFormat Read;
    // The foreign HTML has no description block; one is added so ParseHtmlFormat succeeds, and the
    // whole HTML becomes the fragment.
    ASSERT_TRUE(ParseHtmlFormat(BytesOf(GetClipboardData(Html)), Read))
        << "a description block is added";
    EXPECT_EQ(Read.Fragment, "<p>para</p>");
    EXPECT_EQ(TextOf(GetClipboardData(Rtf)), "{\\rtf1 y}");

    const HDROP Drop = GetClipboardData(CF_HDROP);
    // The count query (index 0xFFFFFFFF) gives 1: the comment line and the non-file URI are
    // dropped, and the remaining file URI is percent-decoded into the name.
    ASSERT_EQ(DragQueryFile(Drop, 0xFFFFFFFFu, nullptr, 0), 1u);
    char Name[64];
    DragQueryFile(Drop, 0, Name, sizeof Name);
    EXPECT_STREQ(Name, "/tmp/x y");

    // The lower-case foreign target matches the format registered with capitals.
    EXPECT_EQ(BytesOf(GetClipboardData(Column)), std::string("\x05\0\0\0", 4))
        << "registered names match without regard to case";

    const std::string Dib = BytesOf(GetClipboardData(CF_DIB));
    ExpectSamePixels(ReadPackedDib(reinterpret_cast<const std::uint8_t*>(Dib.data()), Dib.size()),
                     *B->Image());
    Clipboard()->Close();

    // Assigning the clipboard to a TBitmap yields the foreign PNG's pixels.
    TBitmap Pasted;
    Pasted.Assign(Clipboard());
    ExpectSamePixels(*Pasted.Image(), *B->Image());
}

TEST_F(ClipboardTargetsTest, UndecodableForeignDataReadsAsAbsent)
{
    Headless().SetForeignClipboard({
        {"image/png", "\x89PNG\r\n\x1a\n broken"},
        {"text/uri-list", "http://only.example/remote\r\n"},
    });
    // A target is reported available on its name alone, before its data is decoded.
    EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP)) << "offered, until read";
    Clipboard()->Open();
    EXPECT_EQ(GetClipboardData(CF_BITMAP), 0u);
    EXPECT_EQ(GetClipboardData(CF_DIB), 0u);
    EXPECT_EQ(GetClipboardData(CF_HDROP), 0u) << "no local file in the list";
    // After a failed read, the format is withdrawn, so a later check no longer sees it.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP)) << "a failed format is gone";
    Clipboard()->Close();
    TBitmap B;
    EXPECT_THROW(B.Assign(Clipboard()), EInvalidGraphic);
}

// Another program's picture of more pixels than a whole read may hold (a few kilobytes of PNG)
// is refused with its size, in little memory; the bitmap pasted into keeps its picture and the
// text beside the picture still reads.
TEST_F(ClipboardTargetsTest, AForeignPictureTooLargeToReadWholeIsRefusedWithItsSize)
{
    // A blank 8192x8192 one-bit picture compresses to a small PNG, and resetting Blank frees its
    // pixels before the measurement.
    TDibImage Blank;
    Blank.Allocate(8192, 8192, 1);
    Blank.Colors = {clBlack, clWhite};
    const std::string Png = WritePng(Blank);
    Blank = TDibImage{};
    Headless().SetForeignClipboard({{"image/png", Png}, {"UTF8_STRING", "caption"}});
    TBitmap Pasted;
    Pasted.SetSize(3, 2);
    std::string Message;
    const std::size_t Peak = TestSupport::PeakBytesOf([&] {
        try {
            // The 67108864 pixels exceed the limit named in the message, so Assign throws before
            // allocating them; peak use stays under 2 MiB, and Pasted keeps its 3x2 size.
            Pasted.Assign(Clipboard());
        } catch (const EInvalidGraphic& E) {
            Message = E.Message();
        }
    });
    EXPECT_EQ(Message,
              "PNG image is too large to read whole: 8192 x 8192 pixels, at most 33554432");
    EXPECT_LT(Peak, std::size_t(2) * 1024 * 1024);
    EXPECT_EQ(Pasted.Width(), 3);
    EXPECT_EQ(Pasted.Height(), 2);
    Clipboard()->Open();
    // The refused picture reads as absent as CF_DIB too, while the text beside it still reads.
    EXPECT_EQ(GetClipboardData(CF_DIB), 0u);
    EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), "caption");
    Clipboard()->Close();
}

TEST_F(ClipboardTargetsTest, Latin1TextFromAnOldProgramBecomesUtf8)
{
    Headless().SetForeignClipboard({{"STRING", "caf\xe9"}});
    // An old program's Latin-1 STRING target is converted to UTF-8 for AsText.
    EXPECT_EQ(Clipboard()->AsText(), "caf\xc3\xa9");
}

TEST_F(ClipboardTargetsTest, CopyingTakesTheClipboardBackFromTheOtherProgram)
{
    Headless().SetForeignClipboard({{"UTF8_STRING", "theirs"}});
    EXPECT_EQ(Clipboard()->AsText(), "theirs");
    // Setting text takes ownership back from the other program, and our own text is then offered.
    Clipboard()->SetAsText("ours");
    EXPECT_FALSE(Headless().ForeignClipboardHeld());
    EXPECT_EQ(Offered("UTF8_STRING"), "ours");
    EXPECT_EQ(Clipboard()->AsText(), "ours");
    // Clearing withdraws every target.
    Clipboard()->Clear();
    EXPECT_TRUE(Headless().OfferedTargets().empty()) << "an empty clipboard withdraws the offer";
}

TEST_F(ClipboardTargetsTest, AMetafileGoesOnAndComesBack)
{
    TMetafile Meta;
    {
        TMetafileCanvas Canvas(&Meta, 0);
        Canvas.Brush()->SetColor(clRed);
        Canvas.FillRect(TRect{0, 0, 20, 10});
    }
    ASSERT_FALSE(Meta.Empty());
    Clipboard()->Assign(&Meta);
    EXPECT_TRUE(Clipboard()->HasFormat(CF_ENHMETAFILE));

    TMetafile Back;
    Back.Assign(Clipboard());
    // The record count and width survive the round trip through the clipboard.
    EXPECT_EQ(Back.Records().size(), Meta.Records().size());
    EXPECT_EQ(Back.Width(), Meta.Width());

    TPicture Picture;
    // TPicture picks a TMetafile graphic, because the clipboard holds CF_ENHMETAFILE.
    Picture.Assign(Clipboard());
    EXPECT_NE(dynamic_cast<TMetafile*>(Picture.Graphic()), nullptr);

    Clipboard()->Clear(); // the block is freed: the fixture counts
}

TEST_F(ClipboardTargetsTest, AMetafileIsOfferedInOurFormAndAsAnEnhancedMetafile)
{
    TMetafile Meta;
    {
        TMetafileCanvas Canvas(&Meta, 0);
        Canvas.Brush()->SetColor(clRed);
        Canvas.FillRect(TRect{0, 0, 20, 10});
    }
    Clipboard()->Assign(&Meta);
    ASSERT_TRUE(IsOffered("image/x-emf"));
    ASSERT_TRUE(IsOffered("application/x-tarnwick-metafile"));
    const std::string Emf = Offered("image/x-emf");
    // At least 44 bytes are needed for substr(40, 4); an EMF begins with its header record (type
    // 1), whose signature sits at byte 40.
    ASSERT_GE(Emf.size(), 44u);
    EXPECT_EQ(Emf[0], 1) << "the header record first";
    EXPECT_EQ(Emf.substr(40, 4), " EMF");
    const std::string Own = Offered("application/x-tarnwick-metafile");

    // Another of our processes reads our form back; a damaged block is not taken.
    Clipboard()->Clear();
    // Our own metafile form, read as another process's copy, still yields CF_ENHMETAFILE with the
    // same records.
    Headless().SetForeignClipboard({{"TARGETS", ""}, {"application/x-tarnwick-metafile", Own}});
    ASSERT_TRUE(Clipboard()->HasFormat(CF_ENHMETAFILE));
    TMetafile Back;
    Back.Assign(Clipboard());
    EXPECT_EQ(Back.Records().size(), Meta.Records().size());
    Headless().SetForeignClipboard(
        {{"TARGETS", ""}, {"application/x-tarnwick-metafile", Own.substr(0, Own.size() / 2)}});
    TMetafile Damaged;
    EXPECT_ANY_THROW(Damaged.Assign(Clipboard()));
    Clipboard()->Clear();
}

TEST_F(ClipboardTargetsTest, FormatNamesReadBackAsRegistered)
{
    const UINT Format = RegisterClipboardFormat("Grid Column");
    char Name[8];
    // An 8-byte buffer holds 7 characters and a NUL, so the name is cut and the count copied (7)
    // is returned; the predefined CF_TEXT has no registered name and returns 0.
    EXPECT_EQ(GetClipboardFormatName(Format, Name, sizeof Name), 7);
    EXPECT_STREQ(Name, "Grid Co");
    EXPECT_EQ(GetClipboardFormatName(CF_TEXT, Name, sizeof Name), 0);
}

} // namespace

// A spreadsheet travels as SYLK text both ways, without its NUL.
TEST_F(ClipboardTargetsTest, SylkGoesOutAndComesBackAsApplicationXSylk)
{
    const std::string Sheet = "ID;PWXL;N;E\r\nC;Y1;X1;K\"a;;b\"\r\nE";
    Clipboard()->Open();
    Clipboard()->SetAsText("a;b");
    // The SYLK block is stored with its NUL; the offer strips it, and reading the block back from
    // another program appends it again.
    Clipboard()->SetBuffer(CF_SYLK, Sheet.c_str(), Sheet.size() + 1);
    Clipboard()->Close();
    EXPECT_TRUE(IsOffered("application/x-sylk"));
    EXPECT_EQ(Offered("application/x-sylk"), Sheet);
    EXPECT_EQ(Offered("UTF8_STRING"), "a;b") << "beside the text";

    Headless().SetForeignClipboard({{"TARGETS", ""}, {"application/x-sylk", Sheet}});
    EXPECT_TRUE(Clipboard()->HasFormat(CF_SYLK));
    Clipboard()->Open();
    EXPECT_EQ(BytesOf(GetClipboardData(CF_SYLK)), Sheet + '\0');
    Clipboard()->Close();
}
