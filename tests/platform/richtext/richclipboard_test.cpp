// The editor and the clipboard: copies carry text with CR LF and rich text beside it, a paste
// prefers the rich text, cut and paste are single undo steps, a read-only editor takes nothing.
#include "platform/richtext/richeditor.h"

#include "platform/richtext/rtfwriter.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input.h"
#include "tests/platform/richtext/richtexttest.h"
#include "tests/support/globalblocks.h"

#include <gtest/gtest.h>

#include <string>

using namespace RichTest;

namespace {

// Resets the shared system clipboard before and after each test, so one test's contents never
// reach the next. CloseClipboard is called until it returns false, so no open is left pending.
class RichClipboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        while (CloseClipboard()) {
        }
        Clipboard()->Clear();
        Editor.SetDefaultFormat(Plain());
    }
    void TearDown() override
    {
        while (CloseClipboard()) {
        }
        Clipboard()->Clear();
    }
    // RegisterClipboardFormat returns the same id for the same name, so looking the id up on each
    // call names one format.
    static UINT RichText() { return RegisterClipboardFormat("Rich Text Format"); }
    // Reads one format as a string between Open and Close. It gives an empty string when the
    // format is absent, so tests can compare the result directly.
    static std::string ClipboardBlock(UINT Format)
    {
        Clipboard()->Open();
        const std::string Text = Clipboard()->HasFormat(Format)
                                     ? TestSupport::TextOf(Clipboard()->GetAsHandle(Format))
                                     : "";
        Clipboard()->Close();
        return Text;
    }

    TRichEditor Editor;
};

} // namespace

TEST_F(RichClipboardTest, CopyGivesTextAndRichText)
{
    Editor.SetText("one two\rthree");
    // Positions 4..10 cover "two", the paragraph end and "th". In CF_TEXT that paragraph end comes
    // out as CR LF, and making the range bold gives the rich copy a bold mark to find.
    Editor.SetSel(4, 10);
    Editor.KeyDown('B', rsCtrl);
    Editor.SetSel(4, 10);
    EXPECT_TRUE(Editor.KeyDown('C', rsCtrl));
    EXPECT_EQ(ClipboardBlock(CF_TEXT), "two\r\nth");
    const std::string Rtf = ClipboardBlock(RichText());
    EXPECT_EQ(Rtf.rfind("{\\rtf", 0), 0u) << Rtf;
    EXPECT_NE(Rtf.find("\\b"), std::string::npos) << Rtf;
    // Nothing selected: the clipboard keeps what it had.
    Editor.SetSel(2, 2);
    EXPECT_FALSE(Editor.CopyToClipboard());
    EXPECT_EQ(ClipboardBlock(CF_TEXT), "two\r\nth");
}

TEST_F(RichClipboardTest, PastePrefersRichText)
{
    // A second editor fills the clipboard. The paste therefore has to rebuild the bold from the
    // rich text rather than take plain text.
    TRichEditor Source;
    Source.SetDefaultFormat(Plain());
    Source.SetText("bold words");
    Source.SetSel(0, 4);
    Source.KeyDown('B', rsCtrl);
    Source.SelectAll();
    ASSERT_TRUE(Source.CopyToClipboard());
    Editor.SetText("[]");
    Editor.SetSel(1, 1);
    EXPECT_TRUE(Editor.CanPaste());
    EXPECT_TRUE(Editor.KeyDown('V', rsCtrl));
    EXPECT_EQ(Editor.Text(), "[bold words]");
    TRichCharFormat F;
    Editor.SetSel(1, 5);
    // SelCharFormat returns the mask of properties that are the same over the selection, so bold
    // in that mask means all four pasted letters are bold.
    EXPECT_TRUE(Editor.SelCharFormat(F) & rcmBold);
    EXPECT_TRUE(F.Has(reBold));
    // The whole paste is one undo step, so a single Undo gives back "[]".
    EXPECT_EQ(Editor.UndoKind(), ukPaste);
    Editor.Undo();
    EXPECT_EQ(Editor.Text(), "[]");
}

TEST_F(RichClipboardTest, PasteOfTextEndsParagraphsAtLineBreaks)
{
    // A CR LF and a lone LF each end a paragraph.
    Clipboard()->SetAsText("a\r\nb\nc");
    Editor.SetText("");
    EXPECT_TRUE(Editor.PasteFromClipboard());
    EXPECT_EQ(Editor.Document().ParagraphCount(), 3);
    EXPECT_EQ(Editor.Text(), "a\r\nb\r\nc");
    // Each paragraph end counts as one position, so the caret after "c" is at 5 even though the
    // text with CR LF is 7 bytes.
    EXPECT_EQ(Editor.Caret(), 5);
}

TEST_F(RichClipboardTest, CutIsOneStepAndReadOnlyTakesNothing)
{
    Editor.SetText("keep cut keep");
    Editor.SetSel(5, 9);
    EXPECT_TRUE(Editor.KeyDown('X', rsCtrl));
    EXPECT_EQ(Editor.Text(), "keep keep");
    // The cut range 5..9 includes the trailing blank.
    EXPECT_EQ(ClipboardBlock(CF_TEXT), "cut ");
    EXPECT_EQ(Editor.UndoKind(), ukCut);
    Editor.Undo();
    EXPECT_EQ(Editor.Text(), "keep cut keep");
    // A read-only editor refuses both cut and paste: each returns false and the text stays as it
    // was.
    Editor.SetReadOnly(true);
    Editor.SetSel(0, 4);
    EXPECT_FALSE(Editor.CutToClipboard());
    EXPECT_FALSE(Editor.PasteFromClipboard());
    EXPECT_EQ(Editor.Text(), "keep cut keep");
    // Copying still works.
    EXPECT_TRUE(Editor.CopyToClipboard());
    EXPECT_EQ(ClipboardBlock(CF_TEXT), "keep");
}
