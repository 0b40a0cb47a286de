// The editing engine: typing and deleting by whole characters, caret keys, undo and redo of
// many steps, protected text, formats of the selection, links kept up to date, find.
#include "platform/richtext/richeditor.h"

#include "platform/richtext/rtfwriter.h"
#include "platform/ui/input.h"
#include "tests/platform/richtext/richtexttest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace RichTest;

namespace {

// Metrics come from DeterministicTest, so Advance() is a fixed width per character and
// LineHeight() a fixed line height; the mouse test relies on this when it maps x = Advance() * n
// to character n.
class RichEditorTest : public DeterministicTest {
protected:
    void SetUp() override
    {
        DeterministicTest::SetUp();
        Editor.SetDefaultFormat(Plain());
        Editor.Layout().SetCanvas(&Canvas.Canvas);
        // The layout is forty character advances wide.
        Editor.Layout().SetWidth(40 * Advance());
    }
    // Text is fed one byte at a time, so multi-byte characters reach the editor split up. The cast
    // keeps bytes above 0x7F from turning into negative ints.
    void Type(const std::string& Text)
    {
        for (char C : Text)
            Editor.KeyChar(static_cast<unsigned char>(C));
    }
    void Keys(int Key, int Times = 1, unsigned Shift = rsNone)
    {
        for (int I = 0; I < Times; ++I)
            Editor.KeyDown(Key, Shift);
    }
    // Each link run's text is put in brackets, in document order. A link split over two runs would
    // show as two bracketed pieces.
    std::string Links()
    {
        std::string Out;
        const TRichDocument& D = Editor.Document();
        for (int P = 0; P < D.ParagraphCount(); ++P)
            for (const TRichRun& R : D.Paragraph(P).Runs)
                if (R.Format.Link)
                    Out += "[" + R.Text + "]";
        return Out;
    }

    TTestCanvas Canvas;
    TRichEditor Editor;
};

} // namespace

TEST_F(RichEditorTest, TypingAndDeletingTakeWholeCharacters)
{
    Type("caf\xC3\xA9\r\xE2\x82\xAC");
    EXPECT_EQ(Editor.Text(), "caf\xC3\xA9\r\n\xE2\x82\xAC");
    // The caret counts the paragraph end as one position while Text() writes it as \r\n: 3
    // letters, 2 bytes, the end, then 3 bytes gives 9.
    EXPECT_EQ(Editor.Caret(), 9);
    Keys(VK_LEFT);
    // One Left press steps over the whole last character, from 9 to 6.
    EXPECT_EQ(Editor.Caret(), 6);
    Keys(VK_LEFT);
    EXPECT_EQ(Editor.Caret(), 5); // before the paragraph end
    Keys(VK_LEFT);
    // Here the character before the paragraph end is two bytes long, so Left goes from 5 to 3.
    EXPECT_EQ(Editor.Caret(), 3);
    Keys(VK_DELETE);
    EXPECT_EQ(Editor.Text(), "caf\r\n\xE2\x82\xAC");
    Keys(VK_DELETE); // joins the paragraphs
    EXPECT_EQ(Editor.Text(), "caf\xE2\x82\xAC");
    Keys(VK_END);
    Keys(VK_BACK);
    EXPECT_EQ(Editor.Text(), "caf");
    // A selection never ends inside a character.
    Editor.SetText("\xC3\xA9\xC3\xA9");
    // Both ends land on character starts by moving down: 1 becomes 0 and 3 becomes 2.
    Editor.SetSel(1, 3);
    EXPECT_EQ(Editor.SelStart(), 0);
    EXPECT_EQ(Editor.SelEnd(), 2);
}

TEST_F(RichEditorTest, CaretKeys)
{
    Editor.SetText("one two  three\rfour");
    struct TCase {
        int Start;
        int Key;
        unsigned Shift;
        int Anchor;
        int Caret;
    };
    // The text is "one two  three\rfour". Ctrl+Right from 0 stops at 4 after the blank, from 4 at
    // 9 past the double blank, from 9 at 14 at the paragraph end, and from 14 at 15, the next
    // paragraph. Down from column 2 lands at 15 + 2 = 17. Up on the first line goes to 0, and Down
    // on the last line goes to 19, the end.
    const std::vector<TCase> Cases = {
        {0, VK_RIGHT, rsCtrl, 4, 4},   {4, VK_RIGHT, rsCtrl, 9, 9},
        {9, VK_RIGHT, rsCtrl, 14, 14}, {14, VK_RIGHT, rsCtrl, 15, 15},
        {9, VK_LEFT, rsCtrl, 4, 4},    {15, VK_LEFT, rsCtrl, 14, 14},
        {5, VK_HOME, rsNone, 0, 0},    {5, VK_END, rsShift, 5, 14},
        {5, VK_END, rsCtrl, 19, 19},   {17, VK_HOME, rsCtrl | rsShift, 17, 0},
        {2, VK_DOWN, rsNone, 17, 17},  {17, VK_UP, rsNone, 2, 2},
        {2, VK_UP, rsNone, 0, 0},      {17, VK_DOWN, rsNone, 19, 19},
        {2, VK_RIGHT, rsShift, 2, 3},
    };
    for (const TCase& C : Cases) {
        Editor.SetSel(C.Start, C.Start);
        Editor.KeyDown(C.Key, C.Shift);
        EXPECT_EQ(Editor.Anchor(), C.Anchor) << C.Start << " key " << C.Key << " shift " << C.Shift;
        EXPECT_EQ(Editor.Caret(), C.Caret) << C.Start << " key " << C.Key << " shift " << C.Shift;
    }
    // Left and Right without Shift close a selection at its ends.
    Editor.SetSel(4, 7);
    // Left closes the selection at its start, 4, and Right at its end, 7, without moving any
    // further.
    Keys(VK_LEFT);
    EXPECT_EQ(Editor.Caret(), 4);
    Editor.SetSel(4, 7);
    Keys(VK_RIGHT);
    EXPECT_EQ(Editor.Caret(), 7);
    // Up and down keep the column they started from.
    Editor.SetText("abcdefgh\rab\rabcdefgh");
    // Starting at column 6 of the first paragraph, Down stops at 11, the end of the short "ab" (9
    // + 2). The next Down returns to column 6 of the third paragraph: 12 + 6 = 18.
    Editor.SetSel(6, 6);
    Keys(VK_DOWN);
    EXPECT_EQ(Editor.Caret(), 11);
    Keys(VK_DOWN);
    EXPECT_EQ(Editor.Caret(), 18);
}

TEST_F(RichEditorTest, UndoAndRedoManySteps)
{
    // A fixed seed makes the 60 random steps the same on every run.
    std::mt19937 Random(11);
    Editor.SetText("The quick brown fox\rjumps over\rthe lazy dog");
    // States[i] is the document after step i, with the loaded text at index 0. Steps[i] describes
    // step i for failure messages, and its first entry is an empty placeholder so the indices
    // match.
    std::vector<TRichDocument> States{Editor.Document()};
    std::vector<std::string> Steps{""};
    for (int Step = 0; Step < 60; ++Step) {
        const int Length = Editor.TextLength();
        // Both ends fall anywhere in 0..Length, in either order. The step is described by SelStart
        // and SelEnd, read after SetSel has ordered them.
        const int A = static_cast<int>(Random() % static_cast<unsigned>(Length + 1));
        const int B = static_cast<int>(Random() % static_cast<unsigned>(Length + 1));
        Editor.SetSel(A, B);
        const unsigned Kind = Random() % 5;
        Steps.push_back("kind " + std::to_string(Kind) + " at " +
                        std::to_string(Editor.SelStart()) + ".." + std::to_string(Editor.SelEnd()));
        switch (Kind) {
        case 0:
            Editor.ReplaceSel(Random() % 2 ? "x\ry" : "\xC3\xA9t\xC3\xA9");
            break;
        case 1:
            // An empty delete returns false. Its label is dropped and no state is pushed, which
            // keeps States in step with the undo stack.
            if (!Editor.DeleteSel()) {
                Steps.pop_back();
                continue;
            }
            break;
        case 2: {
            TRichCharFormat F;
            F.Effects = reBold;
            F.Height = 360;
            // On an empty selection a format only waits for the next typed character (see
            // SelectionFormatsAndTheirMask), so it is skipped like an empty delete.
            if (Editor.SelStart() == Editor.SelEnd()) {
                Steps.pop_back();
                continue;
            }
            Editor.SetSelCharFormat(F, rcmBold | rcmSize);
            break;
        }
        case 3: {
            TRichParaFormat F;
            F.Alignment = raCenter;
            F.StartIndent = 720;
            Editor.SetSelParaFormat(F, rpmAlignment | rpmStartIndent);
            break;
        }
        default: {
            TRichDocument Other = Doc({"pasted", "text"}, With(Plain(), reItalic));
            Editor.ReplaceSelWith(Other);
            break;
        }
        }
        States.push_back(Editor.Document());
    }
    Editor.SetUndoLimit(1000);
    // The limit was 100: all 60 are there.
    for (int I = static_cast<int>(States.size()) - 2; I >= 0; --I) {
        // Each Undo must give back exactly the previous state. A failure names the step being
        // undone and prints the state it started from.
        ASSERT_TRUE(Editor.Undo()) << I;
        ASSERT_EQ(Editor.Document(), States[static_cast<std::size_t>(I)])
            << "undo to " << I << " of " << Steps[static_cast<std::size_t>(I) + 1] << " from "
            << ::testing::PrintToString(States[static_cast<std::size_t>(I) + 1]);
    }
    EXPECT_FALSE(Editor.CanUndo());
    // The Redo calls walk forward again, and each one must reproduce the state after that step.
    for (std::size_t I = 1; I < States.size(); ++I) {
        ASSERT_TRUE(Editor.Redo()) << I;
        ASSERT_EQ(Editor.Document(), States[I]) << "redo to " << I;
    }
    EXPECT_FALSE(Editor.CanRedo());
}

TEST_F(RichEditorTest, TypingIsOneStepUntilTheCaretMoves)
{
    Type("hello world");
    EXPECT_EQ(Editor.UndoKind(), ukTyping);
    // Moving the caret ends the typing step, so "!" becomes a step of its own and the first Undo
    // removes only it.
    Keys(VK_LEFT);
    Type("!");
    EXPECT_TRUE(Editor.Undo());
    EXPECT_EQ(Editor.Text(), "hello world");
    EXPECT_TRUE(Editor.Undo());
    EXPECT_EQ(Editor.Text(), "");
    EXPECT_FALSE(Editor.Undo());
    EXPECT_TRUE(Editor.Redo());
    EXPECT_EQ(Editor.Text(), "hello world");
    // Redo brings back all of "hello world" as one step and puts the caret after it, at 11.
    EXPECT_EQ(Editor.Caret(), 11);
    // A new edit drops what was undone.
    Type("?");
    EXPECT_FALSE(Editor.CanRedo());
    // A limit keeps the newest steps.
    Editor.SetUndoLimit(2);
    // Each SetSel ends the typing step, so "a", "b" and "c" are three steps. With a limit of 2,
    // only "c" and "b" can be undone and "a" stays.
    Editor.SetSel(0, 0);
    Type("a");
    Editor.SetSel(0, 0);
    Type("b");
    Editor.SetSel(0, 0);
    Type("c");
    EXPECT_TRUE(Editor.Undo());
    EXPECT_TRUE(Editor.Undo());
    EXPECT_FALSE(Editor.Undo());
    EXPECT_EQ(Editor.Text(), "ahello world?");
    // Typing over a selection and on past a paragraph end is one step too; the new paragraph
    // takes the format of the one split, and undo gives back the one paragraph.
    Editor.SetUndoLimit(100);
    Editor.SetText("abc");
    TRichParaFormat Centred;
    Centred.Alignment = raCenter;
    Editor.SetSelParaFormat(Centred, rpmAlignment);
    Editor.SetSel(1, 2);
    // The selection 1..2 covers "b". The paragraph end typed inside the replacement splits the
    // text into "ax" and "yc", and all of it remains one step.
    Type("x\ry");
    EXPECT_EQ(Editor.Text(), "ax\r\nyc");
    EXPECT_EQ(Editor.Document().Paragraph(1).Format.Alignment, raCenter);
    EXPECT_TRUE(Editor.Undo());
    EXPECT_EQ(Editor.Text(), "abc");
    EXPECT_EQ(Editor.Document().ParagraphCount(), 1);
    EXPECT_EQ(Editor.Document().Paragraph(0).Format.Alignment, raCenter);
    // Undo also restores the selection the typing replaced.
    EXPECT_EQ(Editor.SelStart(), 1);
    EXPECT_EQ(Editor.SelEnd(), 2);
    EXPECT_TRUE(Editor.Redo());
    EXPECT_EQ(Editor.Text(), "ax\r\nyc");
    Editor.SetText("ahello world?");
    Editor.SetUndoLimit(2);
    Editor.SetSel(0, 0);
    Type("b");
    // Ctrl+Z and Ctrl+Y.
    Keys('Z', 1, rsCtrl);
    EXPECT_EQ(Editor.Text(), "ahello world?");
    Keys('Y', 1, rsCtrl);
    EXPECT_EQ(Editor.Text(), "bahello world?");
}

TEST_F(RichEditorTest, ProtectedTextAsksBeforeItChanges)
{
    Editor.SetText("open SHUT open");
    TRichCharFormat F;
    F.Protected = true;
    Editor.SetAllCharFormat(TRichCharFormat{}, 0);
    // Characters 5..9, "SHUT", are protected.
    ASSERT_TRUE(Editor.SetCharFormat(5, 9, F, rcmProtected));
    std::vector<std::pair<int, int>> Asked;
    bool Allow = false;
    // The handler records each range it is asked about and answers with Allow; false refuses the
    // edit.
    Editor.OnProtected = [&](int Start, int End) {
        Asked.emplace_back(Start, End);
        return Allow;
    };
    Editor.SetSel(3, 6);
    // The delete overlaps the protected text's first character, so the handler is asked about (3,
    // 6) and the delete fails.
    EXPECT_FALSE(Editor.DeleteSel());
    Editor.SetSel(7, 7);
    // Typing inside protected text asks with an empty range, (7, 7), and is refused.
    Type("x");
    Editor.SetSel(9, 9); // at its edge typing is free
    Type("y");
    Editor.SetSel(0, 2);
    // Ctrl+B on 0..2 touches no protected characters, so no question is asked.
    Editor.KeyDown('B', rsCtrl); // unprotected text
    Editor.SetSel(6, 7);
    Editor.KeyDown('B', rsCtrl);
    EXPECT_EQ(Editor.Text(), "open SHUTy open");
    // Exactly three questions were asked; typing at the edge and bolding unprotected text asked
    // none.
    EXPECT_EQ(Asked, (std::vector<std::pair<int, int>>{{3, 6}, {7, 7}, {6, 7}}));
    Allow = true;
    Editor.SetSel(3, 6);
    // Once allowed, the delete of 3..6 removes "n S" from "open SHUTy open".
    EXPECT_TRUE(Editor.DeleteSel());
    EXPECT_EQ(Editor.Text(), "opeHUTy open");
    // Without a handler the edit goes ahead.
    Editor.OnProtected = nullptr;
    Editor.SetSel(3, 5);
    // The range 3..5 still holds protected characters, and without a handler the delete goes ahead
    // anyway.
    EXPECT_TRUE(Editor.DeleteSel());
}

TEST_F(RichEditorTest, SelectionFormatsAndTheirMask)
{
    Editor.SetText("plain bold");
    Editor.SetSel(6, 10);
    Editor.KeyDown('B', rsCtrl);
    TRichCharFormat F;
    Editor.SetSel(6, 10);
    // SelCharFormat returns the mask of members the whole selection shares, so rcmBold is set only
    // when every character agrees.
    EXPECT_TRUE(Editor.SelCharFormat(F) & rcmBold);
    EXPECT_TRUE(F.Has(reBold));
    Editor.SetSel(0, 10);
    // Plain and bold text are mixed here, so rcmBold is clear, while the face, which all
    // characters share, keeps rcmFace set.
    EXPECT_FALSE(Editor.SelCharFormat(F) & rcmBold);
    EXPECT_TRUE(Editor.SelCharFormat(F) & rcmFace);
    // Mixed: Ctrl+B makes all bold, again all plain.
    Editor.KeyDown('B', rsCtrl);
    EXPECT_TRUE(Editor.SelCharFormat(F) & rcmBold);
    EXPECT_TRUE(F.Has(reBold));
    Editor.KeyDown('B', rsCtrl);
    EXPECT_TRUE(Editor.SelCharFormat(F) & rcmBold);
    EXPECT_FALSE(F.Has(reBold));
    // On an empty selection the format waits for the next typed character.
    Editor.SetSel(10, 10);
    Editor.KeyDown('I', rsCtrl);
    Type("!");
    Editor.SetSel(10, 11);
    Editor.SelCharFormat(F);
    EXPECT_TRUE(F.Has(reItalic));
    // Ctrl+E centres the paragraph under the selection.
    Editor.KeyDown('E', rsCtrl);
    TRichParaFormat P;
    Editor.SelParaFormat(P);
    EXPECT_EQ(P.Alignment, raCenter);
}

TEST_F(RichEditorTest, LinksFollowTheText)
{
    Editor.SetText("see www.example.org now");
    EXPECT_EQ(Links(), "");
    // Turning detection on marks addresses already in the text, not only new typing.
    Editor.SetAutoURLDetect(true);
    EXPECT_EQ(Links(), "[www.example.org]");
    // Typing inside the address extends it; a blank ends it.
    Editor.SetSel(19, 19);
    Type("/a b");
    EXPECT_EQ(Links(), "[www.example.org/a]");
    Editor.SetSel(4, 5);
    // Deleting the address's first character leaves text that is no longer detected, so no link
    // remains.
    Keys(VK_DELETE);
    EXPECT_EQ(Links(), "");
    Editor.SetText("mailto:a@b.org\rhttp://x.org");
    EXPECT_EQ(Links(), "[mailto:a@b.org][http://x.org]");
    // LinkAt gives the span of the link holding a position: position 3 lies in the first link,
    // 0..14.
    EXPECT_EQ(Editor.LinkAt(3).Start, 0u);
    EXPECT_EQ(Editor.LinkAt(3).End, 14u);
    // Position 14 is the paragraph end, outside any link, which shows as End 0. Position 15 starts
    // the second paragraph's link.
    EXPECT_EQ(Editor.LinkAt(14).End, 0u);
    EXPECT_EQ(Editor.LinkAt(15).Start, 15u);
    // Undo takes the link back with the text.
    Editor.SetSel(14, 14);
    // Unlike protection, a link grows when typing happens at its end.
    Type("x");
    EXPECT_EQ(Links(), "[mailto:a@b.orgx][http://x.org]");
    Editor.Undo();
    EXPECT_EQ(Links(), "[mailto:a@b.org][http://x.org]");
    Editor.SetAutoURLDetect(false);
    EXPECT_EQ(Links(), "");
}

TEST_F(RichEditorTest, FindAndReadOnly)
{
    Editor.SetText("Alpha beta\rALPHA");
    // Without match case, the search ignores case. Starting at 1 skips "Alpha" at 0 and finds
    // "ALPHA" at 11, because the paragraph end at 10 counts one position.
    EXPECT_EQ(Editor.Find("alpha", 1, -1, rfoDown), 11);
    // With match case, no lowercase "alpha" exists, so the result is -1, meaning not found.
    EXPECT_EQ(Editor.Find("alpha", 16, -1, rfoMatchCase), -1);
    // The \r in the pattern matches the paragraph end: "a" is the last letter of "beta" at 9, and
    // "A" is at 11.
    EXPECT_EQ(Editor.Find("a\rA", 0, -1, rfoDown), 9);
    Editor.SetReadOnly(true);
    // In read-only mode typing, Backspace and Ctrl+B all change nothing and leave no undo step.
    Type("x");
    Keys(VK_BACK);
    Editor.KeyDown('B', rsCtrl);
    EXPECT_EQ(Editor.Text(), "Alpha beta\r\nALPHA");
    EXPECT_FALSE(Editor.CanUndo());
    // The program may still change it.
    EXPECT_TRUE(Editor.ReplaceSel("x"));
}

TEST_F(RichEditorTest, ChunksOfTypingGiveOneResult)
{
    const std::string Text = "na\xC3\xAFve \xE2\x82\xAC caf\xC3\xA9\rsecond \xF0\x9F\x98\x80 line";
    std::vector<std::string> Chars;
    // Continuation bytes are attached to the character before them, so each entry of Chars is one
    // whole character.
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if ((static_cast<unsigned char>(Text[I]) & 0xC0) == 0x80)
            Chars.back() += Text[I];
        else
            Chars.emplace_back(1, Text[I]);
    }
    std::mt19937 Random(3);
    for (int Round = 0; Round < 20; ++Round) {
        TRichEditor Other;
        Other.SetDefaultFormat(Plain());
        std::size_t At = 0;
        while (At < Chars.size()) {
            // A chunk is 1 to 5 characters, cut at what remains: with 3 left and a draw of 4, 1 +
            // 4 = 5 becomes 3.
            const std::size_t N = std::min<std::size_t>(1 + Random() % 5, Chars.size() - At);
            std::string Chunk;
            for (std::size_t I = At; I < At + N; ++I)
                Chunk += Chars[I];
            // Each chunk goes in either byte by byte or as one ReplaceSel. Both ways must build
            // the same runs as one SetText of the whole text.
            if (Random() % 2) {
                for (char C : Chunk)
                    Other.KeyChar(static_cast<unsigned char>(C));
            } else {
                Other.ReplaceSel(Chunk);
            }
            At += N;
        }
        TRichEditor Whole;
        Whole.SetDefaultFormat(Plain());
        Whole.SetText(Text);
        EXPECT_EQ(Other.Document(), Whole.Document()) << Round;
    }
}

TEST_F(RichEditorTest, MouseSelects)
{
    Editor.SetText("one two three");
    const int A = Advance();
    // Pressing at character 5 and releasing just past the left edge of 9 selects from anchor 5 to
    // caret 9.
    Editor.MouseDown(TPoint{A * 5, 2}, rsNone);
    Editor.MouseMove(TPoint{A * 9 + 1, 2});
    Editor.MouseUp(TPoint{A * 9 + 1, 2});
    EXPECT_EQ(Editor.Anchor(), 5);
    EXPECT_EQ(Editor.Caret(), 9);
    // A Shift-click keeps the anchor at 5 and moves only the caret, here back to 2.
    Editor.MouseDown(TPoint{A * 2, 2}, rsShift);
    EXPECT_EQ(Editor.Anchor(), 5);
    EXPECT_EQ(Editor.Caret(), 2);
    Editor.MouseUp(TPoint{A * 2, 2});
    // A double click takes the word and its blank; dragging goes by words.
    Editor.MouseDown(TPoint{A * 5, 2}, rsNone, 2);
    EXPECT_EQ(Editor.SelStart(), 4);
    EXPECT_EQ(Editor.SelEnd(), 8);
    // Dragging into "three" extends the selection by whole words to 13, the end of the text.
    Editor.MouseMove(TPoint{A * 10, 2});
    EXPECT_EQ(Editor.SelEnd(), 13);
    Editor.MouseUp(TPoint{A * 10, 2});
    EXPECT_FALSE(Editor.Dragging());
}

TEST_F(RichEditorTest, EventsTellWhatChanged)
{
    int Changes = 0, Moves = 0;
    std::vector<int> Heights;
    Editor.OnChange = [&] { ++Changes; };
    Editor.OnSelChange = [&] { ++Moves; };
    Editor.OnRequestResize = [&](int H) { Heights.push_back(H); };
    Type("a");
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Moves, 1);
    // The resize request gives the content height: one line after "a", two after the paragraph
    // end.
    EXPECT_EQ(Heights, (std::vector<int>{LineHeight()}));
    Type("\r");
    EXPECT_EQ(Heights, (std::vector<int>{LineHeight(), 2 * LineHeight()}));
    Keys(VK_LEFT);
    // Changes counts the two typed edits. Moves counts both of those and the Left press, which
    // makes 3.
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Moves, 3);
    Keys(VK_HOME, 1, rsCtrl);
    Keys(VK_HOME, 1, rsCtrl); // no move, no event
    // Only the first Ctrl+Home moves the caret, so Moves rises by one, to 4.
    EXPECT_EQ(Moves, 4);
    // Page keys move by the page's height.
    Editor.SetText("1\r2\r3\r4\r5\r6");
    // Each paragraph here is one digit and an end, two positions. A page of two lines moves the
    // caret from 0 to 4, and Shift extends it from anchor 4 to 8.
    Editor.SetPageHeight(2 * LineHeight());
    Keys(VK_NEXT);
    EXPECT_EQ(Editor.Caret(), 4);
    Keys(VK_NEXT, 1, rsShift);
    EXPECT_EQ(Editor.Anchor(), 4);
    EXPECT_EQ(Editor.Caret(), 8);
    // Without Shift, PageUp closes the selection and moves up two lines, back to 4.
    Keys(VK_PRIOR);
    EXPECT_EQ(Editor.Caret(), 4);
}

// A list's items are numbered by their place in it: an item typed, deleted or moved renumbers
// the ones after it, on the screen and in what is saved, and undo brings the numbers back.
TEST_F(RichEditorTest, ANumberedListRenumbersAsItsItemsAreEdited)
{
    // The list has four items, the third on the second level, followed by a plain paragraph. The
    // first level draws 1., 2., 3. and the second a), as asserted below.
    const std::string Rtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}"
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}}"
        "{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext\\'02\\'01);}}\\listid1}}"
        "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\f0\\fs20 "
        "{\\listtext\\tab}\\pard\\fi-360\\li720\\ls1 one\\par"
        "{\\listtext\\tab}\\pard\\fi-360\\li720\\ls1 two\\par"
        "{\\listtext\\tab}\\pard\\fi-360\\li1080\\ls1\\ilvl1 inner\\par"
        "{\\listtext\\tab}\\pard\\fi-360\\li720\\ls1 three\\par\\pard after}";
    ASSERT_TRUE(Editor.LoadRtf(Rtf));
    const TRichDocument Loaded = Editor.Document();
    // Numbers reads the numbers as the layout draws them. At finds a word's position in the
    // current text on every call, so it follows the edits.
    const auto Numbers = [&] { return DrawnListNumbers(Editor.Layout(), Editor.Document()); };
    const auto At = [&](const std::string& Text) {
        return static_cast<int>(Editor.Document().Text().find(Text));
    };
    ASSERT_EQ(Numbers(), (std::vector<std::string>{"1.", "2.", "a)", "3."}));
    struct TEdit {
        const char* What;
        std::function<void()> Do;
        // The expected numbers are those drawn in the editor after the edit and again in a copy
        // loaded from the saved RTF.
        std::vector<std::string> Numbers; // as drawn, top down
        std::string Saved;                // the list texts written, in order
    };
    const std::vector<TEdit> Edits = {
        {"Enter after the first item",
         [&] {
             // At("two") - 1 is the end of the "one" paragraph. A paragraph end typed there starts
             // a new item after "one", and every item after it renumbers.
             Editor.SetSel(At("two") - 1, At("two") - 1);
             Type("\rnew");
         },
         {"1.", "2.", "3.", "a)", "4."},
         "1.2.3.a)4."},
        {"the second item deleted",
         [&] {
             // The selection runs from the end of "one" to the end of "two", so Delete removes the
             // "two" item and leaves "inner".
             Editor.SetSel(At("two") - 1, At("inner") - 1);
             Keys(VK_DELETE);
         },
         {"1.", "a)", "2."},
         "1.a)2."},
        {"the last item moved to the top",
         [&] {
             // The item is copied together with its paragraph end, up to "after", then deleted
             // from the end of "inner" and pasted at the top.
             const TRichDocument Item = Editor.Document().Copy(At("three"), At("after"));
             Editor.SetSel(At("three") - 1, At("after") - 1);
             Keys(VK_DELETE);
             Editor.SetSel(0, 0);
             Editor.ReplaceSelWith(Item);
         },
         {"1.", "2.", "3.", "a)"},
         "1.2.3.a)"},
        {"the inner item made outer",
         [&] {
             Editor.SetSel(At("inner"), At("inner"));
             // Backspace at the start of "inner" joins it to "two". The paragraph end typed next
             // splits them again, and the new paragraph takes the outer format of the one split.
             Keys(VK_BACK);
             Type("\r");
         },
         {"1.", "2.", "3.", "4."},
         "1.2.3.4."},
    };
    for (const TEdit& E : Edits) {
        SCOPED_TRACE(E.What);
        E.Do();
        EXPECT_EQ(Numbers(), E.Numbers) << RichDump::Dump(Editor.Document());
        // Saved, the numbers stand in the items' list texts, and read back the same.
        const std::string Written = WriteRtf(Editor.Document());
        std::string Saved;
        // Each number is read as the text between the first blank after a {\listtext group's start
        // and its \tab}. A group {\listtext 2.\tab} gives "2.".
        for (std::size_t I = Written.find("{\\listtext"); I != std::string::npos;
             I = Written.find("{\\listtext", I + 1)) {
            const std::size_t Blank = Written.find(' ', I), End = Written.find("\\tab}", I);
            Saved += Written.substr(Blank + 1, End - Blank - 1);
        }
        EXPECT_EQ(Saved, E.Saved);
        // A fresh editor, set up like the fixture's, loads the written RTF so its drawn numbers
        // can be compared with the expected ones.
        TRichEditor Back;
        Back.SetDefaultFormat(Plain());
        Back.Layout().SetCanvas(&Canvas.Canvas);
        Back.Layout().SetWidth(40 * Advance());
        ASSERT_TRUE(Back.LoadRtf(Written));
        EXPECT_EQ(DrawnListNumbers(Back.Layout(), Back.Document()), E.Numbers);
        // Undone, the list is as it was.
        while (Editor.CanUndo())
            Editor.Undo();
        EXPECT_TRUE(Editor.Document() == Loaded) << RichDump::Dump(Editor.Document());
        EXPECT_EQ(Numbers(), (std::vector<std::string>{"1.", "2.", "a)", "3."}));
    }
}
