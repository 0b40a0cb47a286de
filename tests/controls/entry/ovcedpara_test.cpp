// The editor's text store: paragraphs and their count, limits, word wrap (incremental equal to
// full), line positions, bookmarks that follow edits and the notifications views receive.
#include "controls/entry/ovcedpara.h"

#include "platform/gfx/linebreaks.h"
#include "tests/controls/entry/edstoremodel.h"
#include "tests/support/icubreaks.h"
#include "tests/support/linebreaktexts.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A view that writes down each notification; views link into a ring.
class TRecordingView : public TOvcEditView {
public:
    // Each override only appends a line naming the event and its numbers; the view that caused the
    // change is ignored, so every view in a ring writes identical logs.
    void ParaInserted(TOvcEditView*, int Para, int Pos) override
    {
        Log.push_back("para inserted " + std::to_string(Para) + "," + std::to_string(Pos));
    }
    void ParaDeleted(TOvcEditView*, int Para) override
    {
        Log.push_back("para deleted " + std::to_string(Para));
    }
    void TextInserted(TOvcEditView*, int Para, int Pos, int Count) override
    {
        Log.push_back("text inserted " + std::to_string(Para) + "," + std::to_string(Pos) + "," +
                      std::to_string(Count));
    }
    void TextDeleted(TOvcEditView*, int Para, int Pos, int Count) override
    {
        Log.push_back("text deleted " + std::to_string(Para) + "," + std::to_string(Pos) + "," +
                      std::to_string(Count));
    }
    void ParasJoined(TOvcEditView*, int Para, int Pos) override
    {
        Log.push_back("joined " + std::to_string(Para) + "," + std::to_string(Pos));
    }
    // The ring is built by the test: two views pointing at each other, so that a walk from either
    // reaches the other.
    TOvcEditView* NextView() const override { return Next; }

    TOvcEditView* Next = nullptr;
    std::vector<std::string> Log;
};

// Every display line from 1 to LineCount, so a wrapped paragraph gives several entries and the
// store's trailing empty paragraph gives the last one.
std::vector<std::string> Lines(TOvcParaList& Store)
{
    std::vector<std::string> Result;
    for (int L = 1; L <= Store.LineCount(); ++L)
        Result.emplace_back(Store.LineText(L));
    return Result;
}

} // namespace

TEST(OvcEdPara, NewStoreHoldsOneEmptyParagraph)
{
    TOvcParaList Store(nullptr, 8192);
    // A new store is one empty paragraph on one line with no text and no modification.
    EXPECT_EQ(Store.ParaCount(), 1);
    EXPECT_EQ(Store.LineCount(), 1);
    EXPECT_EQ(Store.TextSize(), 0);
    EXPECT_EQ(Store.ParaText(1), "");
    EXPECT_FALSE(Store.Modified());
}

TEST(OvcEdPara, ThreeAppendedLinesGiveFourParagraphsTheLastEmpty)
{
    TOvcParaList Store(nullptr, 8192);
    for (const char* Line : {"one", "two  ", "three"})
        ASSERT_EQ(Store.AppendPara(Line, true), 0);
    EXPECT_EQ(Store.ParaCount(), 4);
    EXPECT_EQ(Store.LineCount(), 4);
    EXPECT_EQ(Lines(Store), (std::vector<std::string>{"one", "two", "three", ""}));
    // Each appended paragraph counts its bytes plus 2 for its line end; the trailing empty
    // paragraph adds nothing: 3+2, 3+2 and 5+2 give 17.
    EXPECT_EQ(Store.TextSize(), 3 + 2 + 3 + 2 + 5 + 2);
    // Appending does not mark the store modified.
    EXPECT_FALSE(Store.Modified());
}

TEST(OvcEdPara, ParaLimitThreeRefusesTheFourthLine)
{
    TOvcParaList Store(nullptr, 8192);
    Store.SetParaLimit(3);
    EXPECT_EQ(Store.AppendPara("a", false), 0);
    EXPECT_EQ(Store.AppendPara("b", false), 0);
    EXPECT_EQ(Store.AppendPara("c", false), 0);
    EXPECT_EQ(Store.AppendPara("d", false), oeTooManyParas);
    // The refused fourth line leaves four paragraphs: the three appended and the empty one after
    // them.
    EXPECT_EQ(Store.ParaCount(), 4);
}

TEST(OvcEdPara, LimitsRefuseAndLeaveTheTextAsItWas)
{
    struct TCase {
        const char* Name;
        int ParaLengthLimit, TextLimit;
        int Pos;
        std::string Text;
        Word Expected;
    };
    // The paragraph holds "abc" (text size 3).
    const std::vector<TCase> Cases = {
        {"fits the paragraph length", 10, INT_MAX, 4, "defghij", 0},
        {"one over the paragraph length", 10, INT_MAX, 4, "defghijk", oeParaTooLong},
        {"padding counts toward the length", 10, INT_MAX, 11, "x", oeParaTooLong},
        {"padding up to the limit fits", 10, INT_MAX, 10, "x", 0},
        {"text size limit", 32767, 5, 4, "xyz", oeOutOfSpace},
        {"padding counts toward the text size", 32767, 8, 9, "x", oeOutOfSpace},
    };
    // Traces: "abc" plus "defghij" at 4 is 10 bytes and fits a limit of 10, one more byte is 11;
    // inserting at 11 pads columns 4 to 10 with seven blanks, 3+7+1 = 11, while at 10 it is 3+6+1
    // = 10; a text limit of 5 refuses 3+3 = 6, and at 9 five blanks give 3+5+1 = 9 over 8.
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TOvcParaList Store(nullptr, 8192);
        ASSERT_EQ(Store.InsertText(nullptr, 1, 1, "abc"), 0);
        Store.SetParaLengthLimit(Case.ParaLengthLimit);
        Store.SetTextLimit(Case.TextLimit);
        EXPECT_EQ(Store.InsertText(nullptr, 1, Case.Pos, Case.Text), Case.Expected);
        // Only refusals are checked for an untouched paragraph; accepted cases just need code 0.
        if (Case.Expected != 0) {
            EXPECT_EQ(Store.ParaText(1), "abc");
        }
    }
}

TEST(OvcEdPara, TypingBeyondAnEmptyParagraphsLimitGives268)
{
    TOvcParaList Store(nullptr, 8192);
    Store.SetParaLengthLimit(10);
    // Inserting at 11 into an empty paragraph needs ten blanks of padding, 11 bytes over the limit
    // of 10; the refusal leaves no padding behind, as the text size of 0 shows.
    EXPECT_EQ(Store.InsertText(nullptr, 1, 11, "x"), oeParaTooLong);
    EXPECT_EQ(Store.ParaText(1), "");
    EXPECT_EQ(Store.TextSize(), 0);
}

TEST(OvcEdPara, JoiningTooLongAParagraphGives266)
{
    TOvcParaList Store(nullptr, 8192);
    Store.AppendPara("abcdef", false);
    Store.AppendPara("ghijk", false);
    Store.SetParaLengthLimit(10);
    // Position 7 is just past "abcdef"; joined with "ghijk" the paragraph would hold 11 bytes,
    // refused at 10 and taken at 11. The count of 3 includes the trailing empty paragraph.
    EXPECT_EQ(Store.JoinParas(nullptr, 1, 7), oeCannotJoin);
    EXPECT_EQ(Store.ParaCount(), 3);
    Store.SetParaLengthLimit(11);
    EXPECT_EQ(Store.JoinParas(nullptr, 1, 7), 0);
    EXPECT_EQ(Store.ParaText(1), "abcdefghijk");
}

TEST(OvcEdPara, AnIndentThatMakesTheNewParagraphTooLongGives268)
{
    TOvcParaList Store(nullptr, 8192);
    Store.InsertText(nullptr, 1, 1, "abc defgh");
    Store.SetParaLengthLimit(9);
    // Splitting "abc defgh" at 5 moves "defgh"; an indent of 5 makes 10 bytes, over the limit of
    // 9, and an indent of 4 makes exactly 9. The last argument 0 writes the indent as blanks only.
    EXPECT_EQ(Store.SplitPara(nullptr, 1, 5, 5, 0), oeParaTooLong);
    EXPECT_EQ(Store.ParaCount(), 1);
    EXPECT_EQ(Store.SplitPara(nullptr, 1, 5, 4, 0), 0);
    EXPECT_EQ(Store.ParaText(2), "    defgh");
}

TEST(OvcEdPara, ErrorCodesNameTheirLibraryMessages)
{
    const std::vector<std::pair<Word, Word>> Cases = {
        {oeOutOfMemory, 30197},
        {oeRegionTooBig, 30186},
        {oeTooManyParas, 30198},
        {oeCannotJoin, 30199},
        {oeOutOfSpace, 30200},
        {oeParaTooLong, 30201},
        {0, 30168},
        {999, 30168},
    };
    // Both 0 and an unknown 999 map to the same message id.
    for (const auto& [Code, Id] : Cases)
        EXPECT_EQ(EditorErrorMessageId(Code), Id) << Code;
}

TEST(OvcEdPara, InsertingBeyondTheEndPadsWithSpaces)
{
    TOvcParaList Store(nullptr, 8192);
    Store.InsertText(nullptr, 1, 1, "abc");
    // Position 8 lies four past the end of "abc", so four blanks fill positions 4 to 7 before the
    // x.
    Store.InsertText(nullptr, 1, 8, "x");
    EXPECT_EQ(Store.ParaText(1), "abc    x");
}

TEST(OvcEdPara, WordWrapAtColumnTen)
{
    struct TCase {
        std::string Text;
        std::vector<std::string> Lines;
    };
    const std::vector<TCase> Cases = {
        {"abcd efgh ijkl", {"abcd efgh ", "ijkl"}},
        {"abcdefghijklmn", {"abcdefghij", "klmn"}},
        {"abcd-efghijkl", {"abcd-", "efghijkl"}},
        {"abcdefghij", {"abcdefghij"}},
        {"abcdefghij   ", {"abcdefghij   "}},
        {"abcdefghij   k", {"abcdefghij   ", "k"}},
        {"abcd- efghijkl", {"abcd- ", "efghijkl"}},
        {"abcdefghij-kl", {"abcdefghij", "-kl"}},
        {"a\tb\tcdefgh", {"a\tb\t", "cdefgh"}},
        {"abc defghijklmnopqrstuvwxyz", {"abc ", "defghijklm", "nopqrstuvw", "xyz"}},
        {"", {""}},
        // A valid UTF-8 paragraph counts characters: twelve 'ü' of two bytes each.
        {"üüüüüüüüüüüü", {"üüüüüüüüüü", "üü"}},
        {"äöü ß€ 𝄞𝄞𝄞𝄞 x", {"äöü ß€ ", "𝄞𝄞𝄞𝄞 x"}},
        {"ü-üüüüüüüüüüü", {"ü-", "üüüüüüüüüü", "ü"}},
        {"ü\tü\tüüüüüü", {"ü\tü\t", "üüüüüü"}},
        // Any invalid byte makes the paragraph count bytes.
        {"\xFC"
         "bcdefghijk",
         {"\xFC"
          "bcdefghij",
          "k"}},
        {"ü\xFF"
         "abcdefghi",
         {"ü\xFF"
          "abcdefg",
          "hi"}},
    };
    // Tab size 4 matters to the tab case: a in column 1, the tab to column 4, b in 5, the next tab
    // to 8, so "cdefgh" from column 9 would pass 10 and goes to the next line. In the invalid case
    // "ü\xFF" counts three bytes, leaving seven for "abcdefg".
    for (const TCase& Case : Cases) {
        SCOPED_TRACE("'" + Case.Text + "'");
        TOvcParaList Store(nullptr, 8192);
        Store.SetTabSize(4);
        Store.SetWrapColumn(10);
        Store.SetWordWrap(true);
        Store.AppendPara(Case.Text, false);
        std::vector<std::string> Want = Case.Lines;
        // AppendPara leaves the store's empty last paragraph after the text, so the expected lines
        // end with an empty one.
        Want.emplace_back();
        EXPECT_EQ(Lines(Store), Want);
    }
}

TEST(OvcEdPara, TurningWrapOffAndOnRewrapsEveryParagraph)
{
    TOvcParaList Store(nullptr, 8192);
    Store.AppendPara("abcd efgh ijkl", false);
    Store.AppendPara("mnop", false);
    EXPECT_EQ(Store.LineCount(), 3);
    Store.SetWrapColumn(10);
    Store.SetWordWrap(true);
    // At column 10 "abcd efgh ijkl" takes two lines, so with "mnop" and the empty paragraph the
    // count goes from 3 to 4.
    EXPECT_EQ(Store.LineCount(), 4);
    EXPECT_EQ(Store.LineText(3), "mnop");
    Store.SetWrapColumn(5);
    EXPECT_EQ(Lines(Store), (std::vector<std::string>{"abcd ", "efgh ", "ijkl", "mnop", ""}));
    Store.SetWordWrap(false);
    // Turning wrap off puts each paragraph back on one line.
    EXPECT_EQ(Store.LineCount(), 3);
}

TEST(OvcEdPara, LinePositionsCountDisplayColumns)
{
    TOvcParaList Store(nullptr, 8192);
    Store.SetWrapColumn(10);
    Store.SetWordWrap(true);
    Store.AppendPara("a\tbc defghij", false); // lines "a\tbc " and "defghij"
    struct TCase {
        int Pos, Line, Col;
    };
    const std::vector<TCase> Cases = {
        {1, 1, 1}, {2, 1, 2}, {3, 1, 9}, {5, 1, 11}, {6, 2, 1}, {12, 2, 7}, {13, 2, 8}, {15, 2, 10},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Pos);
        int Line, Col;
        Store.ParaToLine(1, Case.Pos, Line, Col);
        EXPECT_EQ(Line, Case.Line);
        EXPECT_EQ(Col, Case.Col);
        EXPECT_EQ(Store.LineToPara(Case.Line, Case.Col), (TParaPos{1, Case.Pos}));
    }
    // A column inside a tab's run is the tab.
    EXPECT_EQ(Store.LineToPara(1, 5), (TParaPos{1, 2}));
    EXPECT_EQ(Store.LineToPara(3, 1), (TParaPos{2, 1}));
}

TEST(OvcEdPara, ChangedRangeCoversTheEditedLinesOrRunsToTheEnd)
{
    TOvcParaList Store(nullptr, 8192);
    Store.SetWrapColumn(10);
    Store.SetWordWrap(true);
    Store.AppendPara("first", false);
    Store.AppendPara("abcd efgh ijkl mnop", false); // lines 2 and 3
    Store.AppendPara("last", false);
    // Position 17 is the 'n' of "mnop"; "ijkl mxnop" still fits in ten, so the change stays on the
    // paragraph's lines, and the first changed line may be either of them.
    Store.InsertText(nullptr, 2, 17, "x"); // within line 3, no new line
    EXPECT_LE(Store.ChangedFirst(), 3);
    EXPECT_GE(Store.ChangedFirst(), 2);
    EXPECT_EQ(Store.ChangedLast(), 3);
    // The longer first word pushes the paragraph onto a third line, and every line after it moves,
    // so the changed range runs to INT_MAX.
    Store.InsertText(nullptr, 2, 1, "zzzzzz "); // the paragraph gets a third line
    EXPECT_EQ(Store.ChangedFirst(), 2);
    EXPECT_EQ(Store.ChangedLast(), INT_MAX);
    // Paragraph 4 is the empty last one; splitting it adds a line, so the range again runs to the
    // end.
    Store.SplitPara(nullptr, 4, 3);
    EXPECT_EQ(Store.ChangedLast(), INT_MAX);
}

TEST(OvcEdPara, EveryViewOfTheRingHearsEachChange)
{
    TRecordingView First, Second;
    First.Next = &Second;
    Second.Next = &First;
    TOvcParaList Store(&First, 8192);
    Store.InsertText(&First, 1, 1, "abc def");
    // The split comes from Second, yet both logs match. Splitting "abc def" at 5 leaves "abc", its
    // trailing blank dropped, which is why joining at 4 after deleting "de" gives "abcf".
    Store.SplitPara(&Second, 1, 5);
    Store.DeleteText(&First, 2, 1, 2);
    Store.JoinParas(&First, 1, 4);
    const std::vector<std::string> Want = {"text inserted 1,1,7", "para inserted 1,5",
                                           "text deleted 2,1,2", "joined 1,4"};
    EXPECT_EQ(First.Log, Want);
    EXPECT_EQ(Second.Log, Want);
    EXPECT_EQ(Store.ParaText(1), "abcf");
}

TEST(OvcEdPara, SplitWithIndentWritesTabsAndSpaces)
{
    TOvcParaList Store(nullptr, 8192);
    Store.InsertText(nullptr, 1, 1, "abc   def");
    // Splitting at 7 drops the blanks left on the first paragraph; an indent of 10 at tab size 4
    // is two tabs and two blanks.
    EXPECT_EQ(Store.SplitPara(nullptr, 1, 7, 10, 4), 0);
    EXPECT_EQ(Store.ParaText(1), "abc");
    EXPECT_EQ(Store.ParaText(2), "\t\t  def");
    // Splitting before an indent that is already there does not add a second one: the moved text
    // keeps its ten columns.
    EXPECT_EQ(Store.SplitPara(nullptr, 2, 1, 10, 4), 0);
    EXPECT_EQ(Store.ParaText(2), "");
    EXPECT_EQ(Store.ParaText(3), "\t\t  def");
}

TEST(OvcEdPara, BookmarksFollowSplitsJoinsAndDeletions)
{
    TOvcParaList Store(nullptr, 8192);
    Store.AppendPara("hello world", false);
    Store.AppendPara("second", false);
    Store.SetMarker(0, 1, 9); // the 'r' of world
    Store.SetMarker(1, 2, 3); // the 'c' of second
    Store.SetMarker(2, 1, 2); // the 'e' of hello
    // Splitting "hello world" at 7 moves "world" to paragraph 2, so the 'r' at 9 becomes 2,3 and
    // every later paragraph moves down one.
    Store.SplitPara(nullptr, 1, 7);
    EXPECT_EQ(Store.Marker(0), (TParaPos{2, 3}));
    EXPECT_EQ(Store.Marker(1), (TParaPos{3, 3}));
    // Joining at 6, just after "hello", puts the 'r' at 5+3 = 8.
    Store.JoinParas(nullptr, 1, 6);
    EXPECT_EQ(Store.Marker(0), (TParaPos{1, 8}));
    EXPECT_EQ(Store.Marker(1), (TParaPos{2, 3}));
    Store.DeleteText(nullptr, 1, 1, 3); // "hel" goes, and the bookmark in it
    // A bookmark inside deleted text is cleared to an empty position, while one after it moves
    // back by the three bytes.
    EXPECT_EQ(Store.Marker(2), TParaPos());
    EXPECT_EQ(Store.Marker(0), (TParaPos{1, 5}));
    Store.DeleteRange(nullptr, TParaPos{1, 1}, TParaPos{2, 1});
    EXPECT_EQ(Store.Marker(0), TParaPos());
    // DeleteRange takes the rest of paragraph 1 and its line end: the bookmark inside is cleared,
    // and the 'c' of second moves to paragraph 1.
    EXPECT_EQ(Store.Marker(1), (TParaPos{1, 3}));
}

TEST(OvcEdPara, PastedBlocksSplitAtLineEnds)
{
    struct TCase {
        const char* Name;
        std::string Start;
        TParaPos At;
        std::string Block;
        std::vector<std::string> Paras;
        TParaPos End;
    };
    const std::vector<TCase> Cases = {
        {"no line end", "abcd", {1, 3}, "XY", {"abXYcd"}, {1, 5}},
        {"CR LF lines", "abcd", {1, 3}, "X\r\nY\r\nZ", {"abX", "Y", "Zcd"}, {3, 2}},
        {"lines at a paragraph start", "abcd", {1, 1}, "X\nY\n", {"X", "Y", "abcd"}, {3, 1}},
        {"beyond the end", "ab", {1, 5}, "X\nY", {"ab  X", "Y"}, {2, 2}},
        {"only a line end", "abcd", {1, 3}, "\n", {"ab", "cd"}, {2, 1}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TOvcParaList Store(nullptr, 8192);
        Store.InsertText(nullptr, 1, 1, Case.Start);
        TParaPos At = Case.At;
        // InsertBlock moves At to the end of the inserted text. InsertText into a new store adds
        // no extra paragraph, so the expected paragraphs are exactly those listed. Line ends may
        // be CR LF or LF alone, and an insert past the end pads first.
        EXPECT_EQ(Store.InsertBlock(nullptr, At, Case.Block), 0);
        std::vector<std::string> Paras;
        for (int P = 1; P <= Store.ParaCount(); ++P)
            Paras.emplace_back(Store.ParaText(P));
        EXPECT_EQ(Paras, Case.Paras);
        EXPECT_EQ(At, Case.End);
    }
}

// The editor wraps where the Unicode line-breaking rules let a line break, as the memo does:
// Thai, Lao, Khmer and Myanmar between their words, Chinese not before closing punctuation, a
// URL after its slashes; only a word wider than the line is cut inside. Typed in one character
// at a time, each paragraph is wrapped as when it was loaded whole.
TEST(OvcEdPara, EveryScriptWrapsAtPermittedPlaces)
{
    for (const TBreakSample& Sample : BreakSamples)
        for (int Cells : BreakSampleCells) {
            SCOPED_TRACE(std::string(Sample.Name) + " at " + std::to_string(Cells) + " columns");
            const std::string Text = BreakSampleText(Sample);
            const std::set<std::size_t> Permitted = PermittedStarts(Sample);
            const TLineBreaks Breaks(Text);
            TOvcParaList Store(nullptr, 8192);
            Store.SetWrapColumn(Cells);
            Store.SetWordWrap(true);
            Store.AppendPara(Text, false);
            const std::vector<std::string> Loaded = Lines(Store);
            // Previous and Start are byte offsets of the line before and of the line checked; the
            // loop skips the empty last paragraph.
            std::size_t Previous = 0, Start = 0;
            for (std::size_t L = 0; L + 1 < Loaded.size(); ++L) {
                EXPECT_TRUE(StartsRightly(Permitted, Breaks.Positions(), Previous, Start))
                    << "a line starts with \"" << Loaded[L] << "\"";
                Previous = Start;
                Start += Loaded[L].size();
            }
            // The lines' bytes add up to the whole text, so wrapping lost and added nothing.
            EXPECT_EQ(Start, Text.size());
            // At five columns or fewer every sample must take more than three lines, counting the
            // empty paragraph after it.
            if (Cells <= 5) {
                EXPECT_GT(Loaded.size(), 3u);
            }
            TOvcParaList Typed(nullptr, 8192);
            Typed.SetWrapColumn(Cells);
            Typed.SetWordWrap(true);
            for (std::size_t I = 0; I < Text.size();) {
                std::size_t Next = I + 1;
                // Continuation bytes match 10xxxxxx; skipping them makes each insert one whole
                // UTF-8 character.
                while (Next < Text.size() &&
                       (static_cast<unsigned char>(Text[Next]) & 0xC0) == 0x80)
                    ++Next;
                ASSERT_EQ(
                    Typed.InsertText(nullptr, 1, static_cast<int>(I) + 1, Text.substr(I, Next - I)),
                    0);
                I = Next;
            }
            // The typed store has no empty paragraph after the text, so the loaded lines are
            // compared without their last.
            EXPECT_EQ(Lines(Typed), std::vector<std::string>(Loaded.begin(), Loaded.end() - 1));
        }
}

// Where a paragraph wrapped at Column characters starts its lines, by ICU's breaks over the
// whole paragraph: at the last break after some of the line's text whose text ends by the
// column, the blanks before it hanging beyond; a word wider than the line is cut at the column.
std::vector<std::size_t> IcuLineStarts(const std::string& Text, int Column)
{
    const std::vector<std::size_t> Breaks = IcuLineBreaks(Text);
    // The end of a line's content: trailing blanks and tabs stripped back from End, never past
    // Start.
    const auto ContentEnd = [&](std::size_t Start, std::size_t End) {
        while (End > Start && (Text[End - 1] == ' ' || Text[End - 1] == '\t'))
            --End;
        return End;
    };
    std::vector<std::size_t> Starts{0};
    for (std::size_t Start = 0;;) {
        std::size_t At = Start;
        // Steps At forward Column characters, each a lead byte and its continuation bytes, so At
        // is the byte offset where the column runs out.
        for (int Width = 0; Width < Column && At < Text.size(); ++Width)
            for (++At; At < Text.size() && (Text[At] & 0xC0) == 0x80;)
                ++At;
        if (At >= Text.size())
            break;
        std::size_t Next = At;
        // Takes the last break after Start whose content, blanks stripped, is not empty and ends
        // by At; blanks before it may hang beyond the column. With none, Next stays At and the
        // word is cut there. For "abcd efgh ijkl" at 10, the break at 10 has content ending at 9,
        // so the second line starts at "ijkl".
        for (std::size_t B : Breaks)
            if (B > Start && ContentEnd(Start, B) > Start && ContentEnd(Start, B) <= At)
                Next = B;
        // Blanks after a break hang on the line before, so the next line starts after them; if
        // only blanks remain, no new line starts.
        while (Next < Text.size() && Text[Next] == ' ')
            ++Next;
        if (Next >= Text.size())
            break;
        Starts.push_back(Next);
        Start = Next;
    }
    return Starts;
}

// Paragraphs drawn from words of mail, of other scripts and with other marks, loaded into a
// wrapped store, start their lines where ICU's breaks over the whole paragraph put them.
TEST(OvcEdPara, DrawnParagraphsWrapAtTheIteratorsBreaks)
{
    // A fixed seed makes every run draw the same paragraphs.
    std::mt19937 Random(16122026u);
    // A single blank is drawn three times as often as no gap or two blanks; no gap runs words
    // together.
    const std::vector<std::string> Gaps = {" ", " ", " ", "", "  "};
    for (int Column : {5, 8, 13, 20, 33, 80})
        for (int Draw = 0; Draw < 300; ++Draw) {
            // Two draws in three use only the first eleven words; every third draws from the whole
            // list.
            const std::string Text = DrawText(
                Random,
                Draw % 3 ? std::vector<std::string>(MixedWords.begin(), MixedWords.begin() + 11)
                         : MixedWords,
                Gaps, std::uniform_int_distribution<int>(1, 60)(Random));
            TOvcParaList Store(nullptr, 8192);
            Store.SetWrapColumn(Column);
            Store.SetWordWrap(true);
            Store.AppendPara(Text, false);
            std::vector<std::size_t> Starts;
            std::size_t At = 0;
            for (const std::string& Line : Lines(Store)) {
                Starts.push_back(At);
                At += Line.size();
            }
            // The empty last paragraph starts a line of its own, which the ICU starts do not
            // count.
            Starts.pop_back(); // the empty paragraph after the text
            ASSERT_EQ(Starts, IcuLineStarts(Text, Column))
                << "\"" << Text << "\" at " << Column << " columns";
        }
}

// An edit ahead of a line start changes what that line's break reads before it: the rewrap
// goes on past the edit until a line's context no longer holds changed text (two inserts that
// found it, and a delete beside them).
TEST(OvcEdPara, AnEditRewrapsTheLinesWhoseBreaksReadIt)
{
    struct TCase {
        const char* Text;
        int Column, Pos, Deleted;
        const char* Inserted;
    };
    const std::vector<TCase> Cases = {
        {"-e\xE2\x82\xAC\xF0\x9D-", 7, 1, 0,
         "\xE2\x82\xAC"
         "c\xE2\x82\xAC"},
        {"b\xE0\xB8\x81"
         "ca\xBC-c\xC3\xBC\xC3\xBC"
         "b-e)",
         7, 8, 0, " "},
        {"\xE2\x82\xAC"
         "c\xE2\x82\xAC-e\xE2\x82\xAC\xF0\x9D-",
         7, 1, 7, ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(Case.Text)) + " at " +
                     std::to_string(Case.Pos));
        TOvcParaList Store(nullptr, 8192);
        Store.SetTabSize(4);
        Store.SetWrapColumn(Case.Column);
        Store.SetWordWrap(true);
        ASSERT_EQ(Store.AppendPara(Case.Text, false), 0);
        TStoreModel Model;
        // The model's last paragraph stands for the store's empty last paragraph, so the text goes
        // in before it.
        Model.Paras.insert(Model.Paras.end() - 1, Case.Text);
        // StoreDifference is empty when text and wrapping agree before the edit, so any difference
        // after it comes from the rewrap.
        ASSERT_EQ(StoreDifference(Store, Model), "");
        // ReplaceText removes Deleted bytes at Pos and inserts its text there in one edit.
        ASSERT_EQ(Store.ReplaceText(nullptr, 1, Case.Pos, Case.Deleted, Case.Inserted), 0);
        Model.Replace(1, Case.Pos, Case.Deleted, Case.Inserted);
        EXPECT_EQ(StoreDifference(Store, Model), "");
    }
}

// Random edits of a wrapped text with tabs, hyphens, blanks and UTF-8: after every step the text
// and the bookmarks equal a plain model's, and every paragraph is wrapped as a full rewrap would.
// Two draws in one expression are taken in a fixed order, once each way, so that every
// compiler runs the same edits (the second order is the one that found a rewrap fault).
TEST(OvcEdPara, RandomEditsKeepWrapTextAndBookmarksLikeAModel)
{
    const std::vector<std::pair<bool, int>> Runs = {{false, 7}, {false, 12}, {true, 7}, {true, 12}};
    for (const auto& Run : Runs) {
        const bool LeftFirst = Run.first;
        const int Column = Run.second;
        SCOPED_TRACE("wrap column " + std::to_string(Column) +
                     (LeftFirst ? ", left draw first" : ", right draw first"));
        // Each column has its own seed; the two draw orders of a column start from the same one.
        std::mt19937 Random(20261211u + static_cast<unsigned>(Column));
        auto Pick = [&](int Lo, int Hi) {
            return std::uniform_int_distribution<int>(Lo, Hi)(Random);
        };
        // Pick(0, 1) * Pick(0, Hi), the draws in the run's order.
        auto MaybePick = [&](int Hi) {
            int Left, Right;
            if (LeftFirst) {
                Left = Pick(0, 1);
                Right = Pick(0, Hi);
            } else {
                Right = Pick(0, Hi);
                Left = Pick(0, 1);
            }
            return Left * Right;
        };
        auto Text = [&](int MaxLen) {
            // Multi-byte characters, the halves of one and an invalid byte, so that paragraphs
            // turn from valid UTF-8 to invalid and back.
            static const std::vector<std::string> Alphabet = {"a", "b", "c",    "d",    "e",
                                                              " ", " ", "-",    "\t",   "ü",
                                                              "€", "𝄞", "\xC3", "\xBC", "\xFF"};
            std::string S;
            // A length from 0 to MaxLen, so empty texts are drawn too.
            for (int I = Pick(0, MaxLen); I > 0; --I)
                S += Alphabet[static_cast<std::size_t>(
                    Pick(0, static_cast<int>(Alphabet.size()) - 1))];
            return S;
        };
        TOvcParaList Store(nullptr, 8192);
        Store.SetTabSize(4);
        Store.SetWrapColumn(Column);
        Store.SetWordWrap(true);
        TStoreModel Model;
        // Loaded paragraphs first, so that edits, undo records and the store's end meet them.
        for (int I = 0; I < 20; ++I) {
            const std::string S = Text(20);
            ASSERT_EQ(Store.AppendPara(S, false), 0);
            Model.Paras.insert(Model.Paras.end() - 1, S);
        }
        ASSERT_EQ(StoreDifference(Store, Model), "");
        for (int Step = 0; Step < 3000; ++Step) {
            const int P = Pick(1, Model.Count());
            const int Len = Model.Len(P);
            std::string What;
            // Inserts take two of ten draws; markers are set or cleared in two more. Positions
            // reach a few past the paragraph's end, so padding is tried too.
            switch (Pick(0, 9)) {
            case 0:
            case 1: {
                const int Q = Pick(1, Len + 4);
                const std::string S = Text(8);
                What = "insert";
                ASSERT_EQ(Store.InsertText(nullptr, P, Q, S), 0);
                Model.Insert(P, Q, S);
                break;
            }
            case 2: {
                const int Q = Pick(1, Len + 2), N = Pick(0, 6);
                What = "delete";
                // The delete's result is not checked; only the store's agreement with the model
                // after it is.
                Store.DeleteText(nullptr, P, Q, N);
                Model.Delete(P, Q, N);
                break;
            }
            case 3: {
                const int Q = Pick(1, Len + 3), N = Pick(0, 4);
                const std::string S = Text(4);
                What = "replace";
                ASSERT_EQ(Store.ReplaceText(nullptr, P, Q, N, S), 0);
                Model.Replace(P, Q, N, S);
                break;
            }
            case 4: {
                const int Q = Pick(1, Len + 2), Indent = MaybePick(9);
                What = "split";
                ASSERT_EQ(Store.SplitPara(nullptr, P, Q, Indent, 4), 0);
                Model.Split(P, Q, Indent, 4);
                break;
            }
            case 5: {
                // Joins happen at the end or up to three past it.
                const int Q = Len + 1 + MaybePick(3);
                What = "join";
                ASSERT_EQ(Store.JoinParas(nullptr, P, Q), 0);
                Model.Join(P, Q);
                break;
            }
            case 6: {
                if (Model.Count() < 2)
                    break;
                // P2 always lies after P1, so the range spans at least one line end.
                const int P1 = Pick(1, Model.Count() - 1), P2 = Pick(P1 + 1, Model.Count());
                const TParaPos From{P1, Pick(1, Model.Len(P1) + 1)};
                const TParaPos To{P2, Pick(1, Model.Len(P2) + 1)};
                What = "delete range";
                ASSERT_EQ(Store.DeleteRange(nullptr, From, To), 0);
                Model.DeleteRange(From, To);
                break;
            }
            case 7: {
                std::string Block = Text(5);
                for (int I = Pick(0, 3); I > 0; --I) {
                    std::string Break, Line;
                    // The same two draws in the run's fixed order, as in MaybePick.
                    if (LeftFirst) {
                        Break = Pick(0, 1) ? "\r\n" : "\n";
                        Line = Text(6);
                    } else {
                        Line = Text(6);
                        Break = Pick(0, 1) ? "\r\n" : "\n";
                    }
                    Block += Break + Line;
                }
                TParaPos At{P, Pick(1, Len + 3)}, ModelAt = At;
                What = "paste";
                ASSERT_EQ(Store.InsertBlock(nullptr, At, Block), 0);
                Model.InsertBlock(ModelAt, Block);
                // The store and the model each move their own copy of the position, and both must
                // end in the same place.
                ASSERT_EQ(At, ModelAt);
                break;
            }
            case 8: {
                const int N = Pick(0, 9), Q = Pick(1, Len + 2);
                Store.SetMarker(N, P, Q);
                Model.Marks[static_cast<std::size_t>(N)] = TParaPos{P, Q};
                break;
            }
            default: {
                const int N = Pick(0, 9);
                Store.ClearMarker(N);
                Model.Marks[static_cast<std::size_t>(N)] = TParaPos();
                break;
            }
            }
            const std::string Difference = StoreDifference(Store, Model);
            // The step number and edit kind tell which edit first broke agreement.
            ASSERT_EQ(Difference, "") << "step " << Step << " (" << What << ")";
        }
    }
}

TEST(OvcEdPara, LinePositionsCountCharactersOfValidUtf8)
{
    TOvcParaList Store(nullptr, 8192);
    Store.AppendPara("äb\tü €", false); // bytes: ä 1-2, b 3, tab 4, ü 5-6, blank 7, € 8-10
    Store.AppendPara("\xFFü", false);   // invalid: every byte a column
    struct TCase {
        int Para, Pos, Col;
    };
    const std::vector<TCase> Cases = {
        {1, 1, 1},   {1, 3, 2},   {1, 4, 3}, {1, 5, 9}, {1, 7, 10}, {1, 8, 11},
        {1, 11, 12}, {1, 13, 14}, {2, 1, 1}, {2, 2, 2}, {2, 3, 3},  {2, 4, 4},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::to_string(Case.Para) + "," + std::to_string(Case.Pos));
        int Line, Col;
        Store.ParaToLine(Case.Para, Case.Pos, Line, Col);
        // Wrap is off, so each paragraph is one line and the line equals the paragraph.
        EXPECT_EQ(Line, Case.Para);
        EXPECT_EQ(Col, Case.Col);
        EXPECT_EQ(Store.LineToPara(Case.Para, Case.Col), (TParaPos{Case.Para, Case.Pos}));
    }
    // A column inside the tab's run is the tab.
    EXPECT_EQ(Store.LineToPara(1, 6), (TParaPos{1, 4}));
}

TEST(OvcEdPara, AnEditThatMakesAParagraphInvalidRewrapsItByBytes)
{
    TOvcParaList Store(nullptr, 8192);
    Store.SetWrapColumn(4);
    Store.SetWordWrap(true);
    Store.AppendPara("üüüüüü", false);
    EXPECT_EQ(Lines(Store), (std::vector<std::string>{"üüüü", "üü", ""}));
    // Position 13 is just past twelve bytes; the invalid byte makes the paragraph 13 bytes counted
    // one column each, four per line, with the last byte alone.
    Store.InsertText(nullptr, 1, 13, "\xFF");
    EXPECT_EQ(Lines(Store), (std::vector<std::string>{"üü", "üü", "üü", "\xFF", ""}));
    Store.DeleteText(nullptr, 1, 13, 1);
    // Deleting the byte makes the paragraph valid again, and it wraps by characters as before.
    EXPECT_EQ(Lines(Store), (std::vector<std::string>{"üüüü", "üü", ""}));
}

TEST(OvcEdPara, APastedBlockBreakingALimitIsRefusedWhole)
{
    struct TCase {
        const char* Name;
        int ParaLimit, TextLimit, LengthLimit;
        std::string Block;
        Word Error;
    };
    // Inserted at 3 in "abcd", the first case's four lines would exceed 3 paragraphs; the second's
    // "ababc", "defghijkl" and "mncd" with their line ends come to 24 bytes, over 20; "123456789"
    // is nine bytes over 8; and "1234567" joined with the tail "cd" is nine.
    const std::vector<TCase> Cases = {
        {"too many lines", 3, INT_MAX, 100, "a\nb\nc\nd", oeTooManyParas},
        {"too much text", INT_MAX, 20, 100, "abc\r\ndefghijkl\nmn", oeOutOfSpace},
        {"a middle line too long", INT_MAX, INT_MAX, 8, "x\n123456789\ny", oeParaTooLong},
        {"the last line and the tail too long", INT_MAX, INT_MAX, 8, "x\n1234567", oeParaTooLong},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TOvcParaList Store(nullptr, 8192);
        Store.AppendPara("abcd", false);
        Store.SetParaLimit(Case.ParaLimit);
        Store.SetTextLimit(Case.TextLimit);
        Store.SetParaLengthLimit(Case.LengthLimit);
        TParaPos At{1, 3};
        EXPECT_EQ(Store.InsertBlock(nullptr, At, Case.Block), Case.Error);
        EXPECT_EQ(Lines(Store), (std::vector<std::string>{"abcd", ""}));
        // No undo record is kept for a refused block.
        EXPECT_EQ(Store.UndoBuffer().UndoCount(), 0);
        // The refusal leaves the limits as they were set.
        EXPECT_EQ(Store.ParaLimit(), Case.ParaLimit);
        EXPECT_EQ(Store.ParaLengthLimit(), Case.LengthLimit);
    }
}
