// tests/gui/entry/editorbidi_test.cpp: the text editor on a private X server, Hebrew typed by
// xdotool after Latin: the line kept in stored order and drawn in the order fribidi gives a
// column per character; the caret, Left and Right and a click going by the line as drawn, and
// the selected letter marked in its column on the screen.
#include "tests/gui/formfixture.h"

#include "controls/entry/ovccontroller.h"
#include "controls/entry/ovcedit.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "tests/support/scripttexts.h"

#include <string>
#include <vector>

namespace {

using guitest::PumpUntil;

class TBidiEditorForm : public TForm {
public:
    explicit TBidiEditorForm(TComponent* AOwner)
        : TForm(AOwner), Controller(new TOvcController(this)), Editor(new TOvcEditor(this))
    {
        SetCaption("Text editor");
        SetClientWidth(400);
        SetClientHeight(120);
        Editor->SetParent(this);
        Editor->SetBounds(8, 8, 384, 104);
    }
    TOvcController* Controller;
    TOvcEditor* Editor;
};

class EditorBidiX11 : public guitest::FormScreenTest<TBidiEditorForm> {
protected:
    TBidiEditorForm* MakeForm() override { return new TBidiEditorForm(App.get()); }
    TOvcEditor* Ed() { return Form->Editor; }
    // The caret's column on the screen, from 0.
    int CaretCell()
    {
        return (Ed()->CaretPair()->X() - Ed()->LeftMargin() + Ed()->CharWidth() / 2) /
               Ed()->CharWidth();
    }
};

} // namespace

TEST_F(EditorBidiX11, HebrewTypedAfterLatinReadsRightToLeftAndTheCaretStandsWhereLatinGoesOn)
{
    const std::string Text = "abc \u05d0\u05d1\u05d2";
    const std::vector<std::size_t> At = CharOffsets(Text);
    const std::vector<std::size_t> Order = FribidiOrder(Text);
    ASSERT_EQ(Order.size() + 1, At.size());
    const int Cell = Ed()->CharWidth();
    const std::vector<int> Carets = FribidiCarets(Text, Cell);
    ClickAt(Ed(), TPoint{Ed()->LeftMargin() + 2, Ed()->LineHeight() / 2});
    ASSERT_TRUE(PumpUntil([&] { return Ed()->Focused(); }));
    Type(Text);
    ASSERT_TRUE(PumpUntil([&] { return Ed()->Lines(1) == Text; })) << Ed()->Lines(1);
    // The last letter typed stands right of the blank, and the caret at the line's right end,
    // where Latin typed next goes.
    EXPECT_EQ(CaretCell() * Cell, Carets.back());
    EXPECT_EQ(Carets.back(), static_cast<int>(Order.size()) * Cell);

    // Left goes one column left (after alef, before bet); Right from the start crosses every
    // column to the right end, the line's logical end.
    Keys({"Left"});
    ASSERT_TRUE(PumpUntil([&] { return Ed()->CaretLinePos() == static_cast<int>(At[5]) + 1; }))
        << Ed()->CaretLinePos();
    Keys({"Home"});
    ASSERT_TRUE(PumpUntil([&] { return Ed()->CaretLinePos() == 1; }));
    for (std::size_t K = 1; K <= Order.size(); ++K) {
        Keys({"Right"});
        ASSERT_TRUE(PumpUntil([&] { return CaretCell() == static_cast<int>(K); }))
            << "step " << K << ": column " << CaretCell();
    }
    EXPECT_EQ(Ed()->CaretLinePos(), static_cast<int>(Text.size()) + 1);

    // Shift+Left there selects back to the place one column left: bet and gimel, marked in
    // the two columns after the blank; alef in the last column stays unmarked.
    Keys({"shift+Left"});
    ASSERT_TRUE(PumpUntil([&] { return Ed()->HasSelection(); }));
    EXPECT_EQ(Ed()->SelStart().Pos, static_cast<int>(At[5]) + 1);
    EXPECT_EQ(Ed()->SelEnd().Pos, static_cast<int>(Text.size()) + 1);
    const TDibImage Shot = ExpectScreenShowsBackBuffer();
    TRect Window;
    ASSERT_TRUE(GetWindowRect(Form->Handle(), Window));
    const auto Screen = [&](int Column) {
        const TPoint S = OnScreen(Ed(), TPoint{Ed()->LeftMargin() + Column * Cell + 1, 1});
        return TPoint{S.X - Window.Left, S.Y - Window.Top};
    };
    const int Last = static_cast<int>(Order.size()) - 1;
    const TColor Highlight = ColorToRGB(Ed()->HighlightColors()->BackColor());
    EXPECT_NE(Shot.Pixel(Screen(Last).X, Screen(Last).Y), Highlight) << "alef";
    EXPECT_EQ(Shot.Pixel(Screen(Last - 1).X, Screen(Last - 1).Y), Highlight) << "bet";
    EXPECT_EQ(Shot.Pixel(Screen(Last - 2).X, Screen(Last - 2).Y), Highlight) << "gimel";

    // A click on the last column's right half puts the caret at the line's right end.
    ClickAt(Ed(), TPoint{Ed()->LeftMargin() + Last * Cell + Cell * 3 / 4, Ed()->LineHeight() / 2});
    ASSERT_TRUE(PumpUntil([&] { return !Ed()->HasSelection(); }));
    EXPECT_EQ(Ed()->CaretLinePos(), static_cast<int>(Text.size()) + 1);
}
