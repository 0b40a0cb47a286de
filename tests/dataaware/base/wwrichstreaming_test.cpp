// A rich edit's text through streams: lines read whole, the chunked stream-in and its limit, a
// CR that ends a chunk kept for the next, rich text refused and read as plain text, the bytes of
// "Data", and the memory stream's 128 KB steps.
#include "tests/dataaware/base/wwrichtest.h"

#include "dataaware/base/wwrichmemorystream.h"
#include "dataaware/base/wwrichstreaming.h"
#include "platform/richtext/richedit.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"

#include <vector>

namespace WwRichTest {

// Hands the window at most Piece bytes a request, so that chunks end where a test wants.
class TSmallPieces : public TConversion {
public:
    // Piece is static because the converter object is created by the factory, not by the test, so
    // a test sets the size here before each stream-in.
    static inline int Piece = 5;
    // Clamping BufSize to Piece makes every read return at most Piece bytes, which puts a chunk
    // boundary at whatever byte the test chooses.
    int ConvertReadStream(TStream* Stream, char* Buffer, int BufSize) override
    {
        return TConversion::ConvertReadStream(Stream, Buffer, std::min(BufSize, Piece));
    }
};

// Swaps DefaultConverter for the scope's lifetime; the destructor restores the old class even when
// an assertion leaves the test early, so later tests read with the usual converter.
struct TConverterScope {
    explicit TConverterScope(TConversionClass Class) : Old(DefaultConverter)
    {
        DefaultConverter = Class;
    }
    ~TConverterScope() { DefaultConverter = Old; }
    TConversionClass Old;
};

TEST_F(RichEditTest, LinesAreReadWholeAndChangedInPlace)
{
    TwwDBRichEdit* Rich = MakeRich();
    Rich->SetWordWrap(false);
    const std::string Long(5000, 'x');
    Rich->SetText("abc\r\n" + Long + "\r\nlast\r\n");
    TwwRichEditStrings* Lines = Rich->Lines();
    // The trailing CRLF after "last" adds no empty fourth line.
    EXPECT_EQ(Lines->Count(), 3);
    EXPECT_EQ(Lines->Get(0), "abc");
    EXPECT_EQ(Lines->Get(1), Long);
    Lines->Put(0, "ABC");
    // Indices -1 and 7 are out of range and change nothing, which the count of 4 (3 plus the one
    // Insert) confirms below.
    Lines->Put(-1, "no");
    Lines->Put(7, "no");
    Lines->Insert(1, "new");
    EXPECT_EQ(Lines->Get(0), "ABC");
    EXPECT_EQ(Lines->Get(1), "new");
    EXPECT_EQ(Lines->Count(), 4);
    // Past the lines, Insert does nothing.
    Lines->Insert(9, "after");
    EXPECT_EQ(Lines->Count(), 4);
    std::vector<int> Selections;
    Rich->OnSelectionChange = [&](TObject*) { Selections.push_back(1); };
    TStringList More;
    More.Add("m1");
    More.Add("m2");
    // Adding a list raises no selection-change event and leaves the handler installed afterwards.
    Lines->AddStrings(&More);
    EXPECT_TRUE(Selections.empty());
    EXPECT_TRUE(static_cast<bool>(Rich->OnSelectionChange));
    EXPECT_EQ(Lines->Get(Lines->Count() - 1), "m2");
}

TEST_F(RichEditTest, AssigningTheTextOfTheLinesRaisesNoChangeEvents)
{
    TwwDBRichEdit* Rich = MakeRich("before");
    int Changes = 0;
    Rich->OnChange = [&](TObject*) { ++Changes; };
    Rich->Lines()->SetText("one\r\ntwo\r\nthree");
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Rich->Lines()->Count(), 3);
    // The window reports changes again afterwards.
    EXPECT_NE(SendMessage(Rich->Handle(), EM_GETEVENTMASK, 0, 0) & ENM_CHANGE, 0);
    // This edit is what shows change events were switched back on after the Lines text was
    // assigned.
    Rich->SetSelStart(0);
    Rich->SetSelText("x");
    EXPECT_GT(Changes, 0);
}

TEST_F(RichEditTest, AChunkEndingInACarriageReturnKeepsTheBreakForTheNext)
{
    TConverterScope Scope(&MakeConversion<TSmallPieces>);
    TwwDBRichEdit* Rich = MakeRich();
    Rich->SetPlainText(true);
    // These sizes move the chunk ends across each break; with 3 the first chunk is "ab\r", so the
    // lone CR cannot be told from half a CRLF until the next chunk arrives.
    for (int Piece : {1, 2, 3, 4, 5, 7}) {
        TSmallPieces::Piece = Piece;
        Rich->Clear();
        // A lone CR, a CRLF and two CRs give the five lines ab, cd, ef, an empty one, and gh.
        TStringStream Source("ab\rcd\r\nef\r\rgh");
        Rich->StreamInRichText(&Source, false, 0);
        EXPECT_EQ(Rich->Lines()->Count(), 5) << Piece;
        EXPECT_EQ(Rich->Lines()->Get(0), "ab") << Piece;
        EXPECT_EQ(Rich->Lines()->Get(1), "cd") << Piece;
        EXPECT_EQ(Rich->Lines()->Get(3), "") << Piece;
        EXPECT_EQ(Rich->Lines()->Get(4), "gh") << Piece;
    }
}

TEST_F(RichEditTest, ALimitOfTwoChunksDeliversOnlyTheFirst)
{
    TwwDBRichEdit* Rich = MakeRich();
    std::string Rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
    for (int I = 0; I < 600; ++I)
        Rtf += "word" + std::to_string(I) + " ";
    Rtf += "\\par}";
    // Longer than one 4,096-byte request, so the whole text needs several chunks.
    ASSERT_GT(Rtf.size(), 4096u);
    TStringStream Whole(Rtf);
    Rich->StreamInRichText(&Whole, false, 0);
    EXPECT_NE(Rich->Text().find("word599"), std::string::npos);

    Rich->Clear();
    TStringStream Part(Rtf);
    Rich->StreamInRichText(&Part, false, 2);
    const std::string Shown = Rich->Text();
    EXPECT_NE(Shown.find("word0"), std::string::npos);
    EXPECT_EQ(Shown.find("word599"), std::string::npos);
    EXPECT_LT(Part.Position(), static_cast<int64_t>(Rtf.size()));
    // The window asks for 4,096 bytes at a time and a chunk is at most half of that: the one
    // chunk a limit of two lets through ends before byte 2,048.
    constexpr std::size_t Chunk = 2048;
    EXPECT_LE(Part.Position(), static_cast<int64_t>(Chunk));
    // Inside is the last word that starts before byte 1,848, well within the first chunk; Beyond
    // is the first word after byte 2,048. The space added in the finds keeps "word1" from matching
    // inside "word10".
    const std::size_t Early = Rtf.rfind(" word", Chunk - 200) + 1;
    const std::string Inside = Rtf.substr(Early, Rtf.find(' ', Early) - Early);
    const std::size_t Next = Rtf.find(" word", Chunk) + 1;
    const std::string Beyond = Rtf.substr(Next, Rtf.find(' ', Next) - Next);
    EXPECT_NE(Shown.find(Inside + " "), std::string::npos) << Inside;
    EXPECT_EQ(Shown.find(Beyond + " "), std::string::npos) << Beyond;
}

TEST_F(RichEditTest, TextThatIsNoRichTextIsReadAsPlainText)
{
    TwwDBRichEdit* Rich = MakeRich();
    TStringStream Source("just words\r\nmore");
    // The stream has no rich-text header, so it is read as plain text with CRLF breaks.
    Rich->StreamInRichText(&Source, false, 0);
    EXPECT_EQ(Rich->Lines()->Get(0), "just words");
    EXPECT_EQ(Rich->Lines()->Get(1), "more");
}

TEST(WwRichFormData, HoldsALittleEndianLengthAndTheBytes)
{
    TStringStream Content("{\\rtf1 x}");
    TStringStream Form;
    WriteRichFormData(&Form, &Content);
    // The length 9 is written as the four little-endian bytes 09 00 00 00, followed by the
    // content.
    EXPECT_EQ(Form.DataString(), std::string("\x09\x00\x00\x00", 4) + "{\\rtf1 x}");
    Form.SetPosition(0);
    TStringStream Back;
    ReadRichFormData(&Form, &Back);
    EXPECT_EQ(Back.DataString(), "{\\rtf1 x}");

    TStringStream Empty;
    TStringStream EmptyForm;
    WriteRichFormData(&EmptyForm, &Empty);
    // Empty content writes only the four zero bytes of its length.
    EXPECT_EQ(EmptyForm.DataString(), std::string(4, '\0'));

    // A length beyond what the form holds is refused, not allocated.
    TStringStream Damaged(std::string("\xFF\xFF\xFF\x7F", 4) + "abc");
    TStringStream Nothing;
    // The length 0x7FFFFFFF is followed by only 3 bytes, so reading raises EReadError.
    EXPECT_THROW(ReadRichFormData(&Damaged, &Nothing), EReadError);
}

TEST(WwRichMemoryStream, GrowsInStepsOf128Kilobytes)
{
    TwwRichMemoryStream Stream;
    EXPECT_EQ(Stream.Capacity(), 0);
    Stream.WriteBuffer("abc", 3);
    // A 3-byte first write rounds the capacity up to one step of 131,072.
    EXPECT_EQ(Stream.Capacity(), 131072);
    const std::string Big(131072, 'x');
    Stream.WriteBuffer(Big.data(), static_cast<int64_t>(Big.size()));
    // The size of 131,075 is just past one step, so the capacity rounds up to two steps, 262,144.
    EXPECT_EQ(Stream.Capacity(), 2 * 131072);
    EXPECT_EQ(Stream.Size(), 131075);
    // Realloc takes the capacity by reference: 200,000 rounds up to 262,144, which is already
    // held, so the same memory comes back.
    int64_t Same = 200000;
    EXPECT_EQ(Stream.Realloc(Same), Stream.Memory());
    EXPECT_EQ(Same, 2 * 131072);
    // Setting the size to zero frees the block, so the capacity returns to 0.
    Stream.SetSize(0);
    EXPECT_EQ(Stream.Capacity(), 0);
}

} // namespace WwRichTest
