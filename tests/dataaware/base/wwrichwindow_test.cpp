// The rich edit's own answers to painting, scrolling and showing messages, the strip beside its
// text, what it does once loaded, and the character set it finds for a face name.
#include "dataaware/base/wwrichframestrip.h"
#include "platform/forms/wincontrol.h"
#include "platform/gfx/fontengine.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

#include "tests/dataaware/base/wwrichtest.h"
#include <memory>

namespace WwRichTest {
namespace {

// Opens the protected Loaded, SelectionChange and SetPainting of TwwDBRichEdit to the tests. It
// also counts the erase messages that fall through to DefaultHandler, so a test can tell whether
// the control answered WM_ERASEBKGND itself or passed it on to the window.
class TOpenRich : public TwwDBRichEdit {
public:
    using TwwDBRichEdit::Loaded;
    using TwwDBRichEdit::SelectionChange;
    using TwwDBRichEdit::SetPainting;
    using TwwDBRichEdit::TwwDBRichEdit;

    // Erases that reach the window.
    int Erases = 0;
    // The count is taken before the base handler runs, so it records every erase passed on,
    // whatever the base handler then does with it.
    void DefaultHandler(TMessage& Message) override
    {
        if (Message.Msg == WM_ERASEBKGND)
            ++Erases;
        TwwDBRichEdit::DefaultHandler(Message);
    }
};

// Counts the times it lays out its children.
class TCountingBox : public TWinControl {
public:
    using TWinControl::TWinControl;
    int Aligns = 0;

protected:
    // Each layout pass of the children adds one. Tests reset Aligns just before the message under
    // test, so only the passes that message causes are counted.
    void AlignControls(TControl* AControl, TRect& Rect) override
    {
        ++Aligns;
        TWinControl::AlignControls(AControl, Rect);
    }
};

class RichWindowTest : public RichEditTest {
protected:
    // The parent is set before HandleNeeded so the window is created inside the form, and text is
    // set only once the handle exists. An empty Text skips SetText. The form owns the control, but
    // tests that make several delete each one themselves.
    TOpenRich* MakeOpen(const std::string& Text = {})
    {
        auto* Rich = new TOpenRich(Form);
        Rich->SetParent(Form);
        Rich->SetBounds(10, 10, 300, 120);
        Rich->HandleNeeded();
        if (!Text.empty())
            Rich->SetText(Text);
        return Rich;
    }
    // The strip left of the text, as the control asks it to be painted.
    static TRect Strip(TOpenRich* Rich)
    {
        // EM_GETRECT gives the formatting rectangle the text is laid out in. The strip runs from x
        // 2 to that rectangle's left edge over the whole client height: with a text rectangle
        // starting at x 14, the strip is {2, 0, 14, ClientHeight}.
        TRect Text{};
        SendMessage(Rich->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Text));
        return TRect{2, 0, Text.Left, Rich->ClientHeight()};
    }
    // What a selection change leaves to be painted.
    static TRect InvalidAfterSelectionChange(TOpenRich* Rich)
    {
        // Validating the whole window first leaves only what SelectionChange invalidates. With
        // nothing invalid, GetUpdateRect returns false and the empty TRect{} is returned, which
        // the tests compare against.
        ValidateRect(Rich->Handle(), nullptr);
        Rich->SelectionChange();
        TRect Update{};
        if (!GetUpdateRect(Rich->Handle(), &Update))
            return TRect{};
        return Update;
    }
};

// Forty lines are more than a 120-pixel-high control shows, so the text can scroll.
std::string ManyLines()
{
    std::string Text;
    for (int I = 0; I < 40; ++I)
        Text += "line " + std::to_string(I) + "\r\n";
    return Text;
}

TEST_F(RichWindowTest, TheStripBesideTheTextIsPaintedAnewWhenTheTextUnderItMoves)
{
    TOpenRich* Rich = MakeOpen(ManyLines());
    Rich->Frame()->SetEnabled(true);
    Rich->SetGutterWidth(12);
    Rich->SetFocus();
    // The strip is repainted only with the focus and the frame enabled (see the next test), so the
    // focus is asserted before anything is measured.
    ASSERT_TRUE(Rich->HasFocus());
    const TRect Expected = Strip(Rich);
    // A strip wider than zero keeps Expected distinct from the empty rectangle that means nothing
    // was invalidated.
    ASSERT_GT(Expected.Right, 2);
    // The control's own selection changes go through the strip.
    EXPECT_EQ(InvalidAfterSelectionChange(Rich), Expected);
    // A second change with nothing moved invalidates nothing: the first call takes the strip,
    // later ones only if the text under it has moved.
    EXPECT_EQ(InvalidAfterSelectionChange(Rich), TRect{});
    // A strip of its own, which the control's changes do not move on.
    TwwRichFrameStrip Part(Rich);
    const auto After = [&] {
        ValidateRect(Rich->Handle(), nullptr);
        Part.SelectionChanged();
        TRect Update{};
        return GetUpdateRect(Rich->Handle(), &Update) ? Update : TRect{};
    };
    EXPECT_EQ(After(), Expected);
    EXPECT_EQ(After(), TRect{});
    // Scrolling five lines down moves the text under the strip, so the next selection change
    // repaints it.
    SendMessage(Rich->Handle(), EM_LINESCROLL, 0, 5);
    EXPECT_EQ(After(), Expected);
    EXPECT_EQ(After(), TRect{});
    Rich->SetSelStart(static_cast<int>(Rich->Text().size()));
    // Appending a line at the end also shifts the text shown beside the strip.
    Rich->SetSelText("one more\r\n");
    EXPECT_EQ(After(), Expected);
    // Moving the caret within what is shown moves nothing under the strip.
    Rich->SetSelStart(Rich->SelStart() - 2);
    EXPECT_EQ(After(), TRect{});
}

TEST_F(RichWindowTest, TheStripIsLeftAloneWithoutTheFocusOrTheFrame)
{
    struct Case {
        const char* Name;
        bool Frame;
        bool Focus;
    };
    // Each case lacks one of the two conditions: a frame without the focus, or the focus without a
    // frame.
    for (const Case& C : {Case{"unfocused", true, false}, Case{"no frame", false, true}}) {
        SCOPED_TRACE(C.Name);
        TOpenRich* Rich = MakeOpen(ManyLines());
        Rich->Frame()->SetEnabled(C.Frame);
        Rich->SetGutterWidth(12);
        if (C.Focus)
            Rich->SetFocus();
        EXPECT_EQ(InvalidAfterSelectionChange(Rich), TRect{});
        // Each case deletes its control so the next starts with a fresh window.
        delete Rich;
    }
}

TEST_F(RichWindowTest, TheBackgroundIsKeptWhilePaintedAsAnImageOrInsideItsOwnPaint)
{
    struct Case {
        const char* Name;
        bool PaintCopy;
        bool Transparent;
        bool Painting;
        bool InGrid;
        bool ReachesWindow;
    };
    // In every case the erase message returns 1. ReachesWindow says whether it is also passed on
    // to the window's default handling.
    const Case Cases[] = {
        {"plain", false, false, false, false, true},
        {"inside its own paint", false, false, true, false, false},
        {"an image over a transparent frame", true, true, false, false, false},
        {"an image on a form", true, false, false, false, true},
        {"an image in a grid", true, false, false, true, false},
        {"in a grid", false, false, false, true, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TOpenRich* Rich = MakeOpen("text");
        std::unique_ptr<TDrawGrid> Grid;
        if (C.InGrid) {
            Grid = std::make_unique<TDrawGrid>(nullptr);
            Grid->SetParent(Form);
            Rich->SetParent(Grid.get());
        }
        if (C.Transparent) {
            Rich->Frame()->SetEnabled(true);
            Rich->Frame()->SetTransparent(true);
            ASSERT_TRUE(Rich->IsTransparentFrameActive());
        }
        if (C.PaintCopy)
            Rich->SetControlState(Rich->ControlState() + TControlState{csPaintCopy});
        Rich->SetPainting(C.Painting);
        EXPECT_EQ(Rich->Perform(WM_ERASEBKGND, 0, 0), 1);
        EXPECT_EQ(Rich->Erases, C.ReachesWindow ? 1 : 0);
        delete Rich;
        // The control is deleted before the grid that parents it.
        Grid.reset();
    }
}

TEST_F(RichWindowTest, ScrollingATransparentControlGivesItTheFocus)
{
    for (const bool Transparent : {true, false}) {
        SCOPED_TRACE(Transparent);
        TwwDBRichEdit* Other = MakeRich("other");
        TOpenRich* Rich = MakeOpen(ManyLines());
        Rich->Frame()->SetEnabled(true);
        Rich->Frame()->SetTransparent(Transparent);
        // Another control takes the focus first, so the assertion shows the scrolled control
        // starts unfocused.
        Other->SetFocus();
        ASSERT_FALSE(Rich->HasFocus());
        Rich->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
        EXPECT_EQ(Rich->HasFocus(), Transparent);
        // The scroll happens whether or not the focus moved.
        EXPECT_GT(SendMessage(Rich->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
        delete Rich;
        delete Other;
    }
}

TEST_F(RichWindowTest, ShownInAnAlignedParentWithoutRoomItAsksForAlignment)
{
    struct Case {
        const char* Name;
        TAlign ParentAlign;
        int ParentHeight;
        int Aligns;
    };
    // Only a top-aligned parent with no height expects one layout pass.
    const Case Cases[] = {
        {"aligned without height", alTop, 0, 1},
        {"aligned with height", alTop, 50, 0},
        {"not aligned", alNone, 0, 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto* Box = new TCountingBox(Form);
        Box->SetParent(Form);
        Box->SetBounds(0, 0, 200, C.ParentHeight);
        Box->SetAlign(C.ParentAlign);
        // The bounds are set again after SetAlign so the box keeps the case's height, which the
        // assertion below checks.
        Box->SetBounds(0, 0, 200, C.ParentHeight);
        auto* Rich = new TwwDBRichEdit(Form);
        Rich->SetParent(Box);
        Rich->SetAlign(alClient);
        Rich->HandleNeeded();
        ASSERT_TRUE(Rich->Showing());
        ASSERT_EQ(Box->Height(), C.ParentHeight);
        Box->Aligns = 0;
        Rich->Perform(CM_SHOWINGCHANGED, 0, 0);
        EXPECT_EQ(Box->Aligns, C.Aligns);
        delete Rich;
        delete Box;
    }
}

TEST_F(RichWindowTest, LoadedOnAFormAnInvisibleControlHidesItsWindow)
{
    TOpenRich* Rich = MakeOpen("text");
    ASSERT_TRUE(IsWindowVisible(Rich->Handle()));
    // Loaded on a visible control leaves its window shown.
    Rich->Loaded();
    EXPECT_TRUE(IsWindowVisible(Rich->Handle()));
    Rich->SetVisible(false);
    // The control is marked invisible while its window is forced visible, so only Loaded can hide
    // the window.
    ShowWindow(Rich->Handle(), SW_SHOW);
    ASSERT_TRUE(IsWindowVisible(Rich->Handle()));
    Rich->Loaded();
    EXPECT_FALSE(IsWindowVisible(Rich->Handle()));
}

TEST_F(RichWindowTest, AFaceNamesItsFamilysCharacterSetAndAnUnknownOneTheFonts)
{
    TOpenRich* Rich = MakeOpen();
    Rich->Font()->SetCharset(SYMBOL_CHARSET);
    // A face that is not installed, or an empty one, gives back the charset of the control's own
    // font.
    EXPECT_EQ(Rich->CharsetForFace("No Such Face 123"), SYMBOL_CHARSET);
    EXPECT_EQ(Rich->CharsetForFace(""), SYMBOL_CHARSET);
    // The check runs only where that family is installed.
    if (FontFamilyInstalled("DejaVu Sans")) {
        EXPECT_EQ(Rich->CharsetForFace("DejaVu Sans"), ANSI_CHARSET);
    }
    Rich->Font()->SetCharset(ANSI_CHARSET);
    EXPECT_EQ(Rich->CharsetForFace("No Such Face 123"), ANSI_CHARSET);
}

} // namespace
} // namespace WwRichTest
