/*
 * Tests the rich document model directly. Positions are byte offsets, with one position for each
 * paragraph end. Runs split on insert and merge when their formats match, and paragraph formats
 * carry across splits and joins. Range queries return masks of the properties that agree, and
 * change notices name the paragraphs replaced. A long seeded random run checks text, length and
 * the run rules against a plain string.
 */
#include "platform/richtext/richdocument.h"
#include "tests/platform/richtext/richdump.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A format with only the bold effect set and everything else at its default. The equality checks
// below depend on that.
TRichCharFormat Bold()
{
    TRichCharFormat F;
    F.Effects = reBold;
    return F;
}

TRichDocument Make(const std::string& Text)
{
    TRichDocument Doc;
    Doc.Insert(0, Text, Doc.DefaultFormat());
    return Doc;
}

TEST(RichDocumentTest, PositionsCountBytesAndOneForEachParagraphEnd)
{
    // CR LF, LF and CR each end one paragraph, and the two-byte sequence counts as two positions,
    // for a length of 10.
    TRichDocument Doc = Make("ab\r\n\xC3\xA9x\ny\rz");
    EXPECT_EQ(Doc.ParagraphCount(), 4);
    EXPECT_EQ(Doc.TextLength(), 2 + 1 + 3 + 1 + 1 + 1 + 1);
    EXPECT_EQ(Doc.Text(), "ab\r\xC3\xA9x\ry\rz");
    EXPECT_EQ(Doc.Text("\r\n"), "ab\r\n\xC3\xA9x\r\ny\r\nz");
    struct TCase {
        int Pos;
        TRichPlace Place;
    };
    // Positions out of range clamp: -5 goes to the start and 99 to {3, 1}, after "z". Position 2
    // is the end of the first paragraph, so 3 is the start of paragraph 1.
    const std::vector<TCase> Cases = {
        {-5, {0, 0}}, {0, {0, 0}}, {2, {0, 2}},  {3, {1, 0}},  {6, {1, 3}},
        {7, {2, 0}},  {9, {3, 0}}, {10, {3, 1}}, {99, {3, 1}},
    };
    for (const TCase& C : Cases) {
        EXPECT_EQ(Doc.PlaceOf(C.Pos), C.Place) << C.Pos;
        EXPECT_EQ(Doc.PositionOf(C.Place), std::clamp(C.Pos, 0, 10)) << C.Pos;
    }
    EXPECT_EQ(Doc.ParagraphStart(2), 7);
    // The ends are given reversed and still yield positions 1..8, which stop just before the third
    // paragraph's end.
    EXPECT_EQ(Doc.Text(8, 1), "b\r\xC3\xA9x\ry");
}

TEST(RichDocumentTest, InsertSplitsRunsAndMergesEqualNeighbours)
{
    TRichDocument Doc = Make("hello");
    // Insert returns the position after the inserted text, here 2 + 2 = 4; with the breaks below,
    // 2 + 5 = 7.
    EXPECT_EQ(Doc.Insert(2, "XY", Bold()), 4);
    EXPECT_EQ(RichDump::Dump(Doc), "he[b]XYllo");
    // Bold inserted next to bold text extends that run instead of adding a new one.
    Doc.Insert(4, "Z", Bold());
    EXPECT_EQ(RichDump::Dump(Doc), "he[b]XYZllo");
    // Once every character is bold, all runs share one format and merge into a single run.
    Doc.SetCharFormat(0, 9, Bold(), rcmBold);
    EXPECT_EQ(Doc.Paragraph(0).Runs.size(), 1u);
}

TEST(RichDocumentTest, InsertedBreaksTakeTheSplitParagraphsFormat)
{
    TRichDocument Doc = Make("abcd");
    TRichParaFormat Centred;
    Centred.Alignment = raCenter;
    Doc.SetParaFormat(0, 0, Centred, rpmAlignment);
    // Every paragraph made by the inserted breaks takes the centred format of the paragraph that
    // was split.
    EXPECT_EQ(Doc.Insert(2, "1\r2\r3", Bold()), 7);
    EXPECT_EQ(RichDump::Dump(Doc), "<qc>ab[b]1\n<qc>[b]2\n<qc>[b]3cd");
    EXPECT_EQ(Doc.Paragraph(0).EndFormat, Bold());
}

TEST(RichDocumentTest, DeleteJoinsParagraphsKeepingTheFirstsFormat)
{
    TRichDocument Doc = Make("one\rtwo\rthree");
    TRichParaFormat Right;
    Right.Alignment = raRight;
    Doc.SetParaFormat(0, 0, Right, rpmAlignment);
    // Deleting 2..9 removes "e", both paragraph ends, "two" and "t", leaving "onhree". The joined
    // paragraph keeps the first paragraph's right alignment.
    Doc.Delete(2, 9);
    EXPECT_EQ(RichDump::Dump(Doc), "<qr>onhree");
    // The ends are reversed as with Text, and positions 1..3 ("nh") are removed, leaving "oree".
    Doc.Delete(3, 1);
    EXPECT_EQ(Doc.Text(), "oree");
    // A range past the end clamps, and a document emptied this way still has one paragraph.
    Doc.Delete(0, 100);
    EXPECT_TRUE(Doc.Empty());
    EXPECT_EQ(Doc.ParagraphCount(), 1);
}

TEST(RichDocumentTest, MixedRangesClearTheMaskBitsThatDiffer)
{
    TRichDocument Doc = Make("plain\rsecond");
    TRichCharFormat Italic;
    Italic.Effects = reItalic | reBold;
    Italic.FaceName = "Courier New";
    // Bold is in the format but not in the mask, so only the italic and the face are applied.
    Doc.SetCharFormat(2, 4, Italic, rcmItalic | rcmFace);
    TRichCharFormat F;
    // Over 0..5 only part of the range is italic in Courier New, so exactly those two mask bits
    // drop.
    EXPECT_EQ(Doc.CharFormat(0, 5, F), rcmAll & ~(rcmItalic | rcmFace));
    EXPECT_EQ(Doc.CharFormat(2, 4, F), rcmAll);
    EXPECT_TRUE(F.Has(reItalic));
    EXPECT_FALSE(F.Has(reBold));
    // An empty range at 4 reads the format of the character before it, the last one changed, and
    // reports a full mask.
    EXPECT_EQ(Doc.CharFormat(4, 4, F), rcmAll);
    EXPECT_EQ(F.FaceName, "Courier New");
    EXPECT_EQ(Doc.CharFormatAt(0).FaceName, "Arial");

    TRichParaFormat P;
    P.StartIndent = 720;
    // The tabs are given unsorted and with a duplicate. They come back sorted with the duplicate
    // gone, as {300, 900}.
    P.Tabs = {900, 300, 300};
    // Range 7..8 lies only in the second paragraph, since the first ends at position 5. A query
    // over 0..8 therefore spans two formats.
    Doc.SetParaFormat(7, 8, P, rpmStartIndent | rpmTabs);
    TRichParaFormat Got;
    EXPECT_EQ(Doc.ParaFormat(0, 8, Got), rpmAll & ~(rpmStartIndent | rpmTabs));
    EXPECT_EQ(Doc.ParaFormat(8, 9, Got), rpmAll);
    EXPECT_EQ(Got.Tabs, (std::vector<int>{300, 900}));
}

TEST(RichDocumentTest, AnEmptyParagraphTakesItsFormatAtItsEnd)
{
    TRichDocument Doc = Make("a\r\rb");
    // An empty range at 2, inside the empty paragraph, sets the format of that paragraph's end.
    Doc.SetCharFormat(2, 2, Bold(), rcmBold);
    EXPECT_EQ(Doc.CharFormatAt(2), Bold());
    TRichCharFormat F;
    EXPECT_NE(Doc.CharFormat(0, 4, F), rcmAll);
}

TEST(RichDocumentTest, TabsAreCutAtThirtyTwo)
{
    TRichDocument Doc;
    TRichParaFormat P;
    // Forty tabs are given in descending order. Only 32 are kept, and the front is 100, so they
    // are sorted before the cut.
    for (int I = 40; I > 0; --I)
        P.Tabs.push_back(I * 100);
    Doc.SetParaFormat(0, 0, P, rpmTabs);
    ASSERT_EQ(Doc.Paragraph(0).Format.Tabs.size(), 32u);
    EXPECT_EQ(Doc.Paragraph(0).Format.Tabs.front(), 100);
}

TEST(RichDocumentTest, ChangesNameTheParagraphsReplaced)
{
    TRichDocument Doc = Make("a\rb\rc");
    std::vector<std::tuple<int, int, int>> Seen;
    Doc.OnChange = [&](const TRichChange& C) {
        Seen.emplace_back(C.FirstParagraph, C.OldCount, C.NewCount);
    };
    Doc.Insert(2, "x\ry", Bold());
    Doc.Delete(1, 5);
    Doc.SetParaFormat(0, 100, TRichParaFormat{}, rpmAll);
    // Each notice is (first paragraph, old count, new count). The insert turns paragraph 1 into
    // two paragraphs, the delete joins three into one, and SetParaFormat rewrites both that
    // remain.
    const std::vector<std::tuple<int, int, int>> Expected = {{1, 1, 2}, {0, 3, 1}, {0, 2, 2}};
    EXPECT_EQ(Seen, Expected);
}

// Random edits against a plain string: text and positions agree, and a copied range inserted
// where it was deleted gives the document back.
TEST(RichDocumentTest, RandomEditsAgreeWithAPlainString)
{
    // The seed is fixed, so a failure repeats at the same Step.
    std::mt19937 Random(7);
    const std::vector<std::string> Pieces = {"a", "bc", "\r", "\xC3\xA9", "x\ry", "\t", "\v"};
    TRichDocument Doc;
    std::string Model;
    for (int Step = 0; Step < 2000; ++Step) {
        const int Len = static_cast<int>(Model.size());
        const int At = std::uniform_int_distribution<int>(0, Len)(Random);
        switch (Random() % 4) {
        case 0:
        case 1: {
            const std::string& P = Pieces[Random() % Pieces.size()];
            TRichCharFormat F;
            // Random effects from 0 to 3 give neighbouring runs different formats to split and
            // merge.
            F.Effects = static_cast<std::uint8_t>(Random() % 4);
            Doc.Insert(At, P, F);
            Model.insert(static_cast<std::size_t>(At), P);
            break;
        }
        case 2: {
            // To is clamped to Len, and the range may be empty.
            const int To = std::min(Len, At + static_cast<int>(Random() % 5));
            const TRichDocument Before = Doc;
            // Copying a range, deleting it and inserting the copy back must restore the text,
            // paragraph ends included.
            const TRichDocument Piece = Doc.Copy(At, To);
            Doc.Delete(At, To);
            TRichDocument Again = Doc;
            Again.Insert(At, Piece);
            EXPECT_EQ(Again.Text(), Before.Text());
            Model.erase(static_cast<std::size_t>(At), static_cast<std::size_t>(To - At));
            break;
        }
        default: {
            const int To = std::min(Len, At + static_cast<int>(Random() % 7));
            // Making a range bold changes formats but not text, so the model string is left
            // untouched.
            Doc.SetCharFormat(At, To, Bold(), rcmBold);
            break;
        }
        }
        ASSERT_EQ(Doc.Text(), Model) << Step;
        ASSERT_EQ(Doc.TextLength(), static_cast<int>(Model.size()));
        // After every step no run is empty and no two neighbouring runs share a format, which is
        // the merge rule that Insert, Delete and SetCharFormat must keep.
        for (int I = 0; I < Doc.ParagraphCount(); ++I)
            for (std::size_t R = 0; R < Doc.Paragraph(I).Runs.size(); ++R) {
                ASSERT_FALSE(Doc.Paragraph(I).Runs[R].Text.empty());
                if (R > 0) {
                    ASSERT_NE(Doc.Paragraph(I).Runs[R].Format, Doc.Paragraph(I).Runs[R - 1].Format);
                }
            }
    }
}

} // namespace
