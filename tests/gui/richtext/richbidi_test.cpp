// tests/gui/richtext/richbidi_test.cpp: a rich edit on a private X server with the machine's
// fonts, Hebrew typed by xdotool after Latin: the text kept in stored order, the characters
// drawn in the order fribidi gives, Left/Right and a click going by the line as drawn, and the
// selected letter marked where it shows on the screen.
#include "tests/gui/formfixture.h"

#include "platform/richtext/richedit.h"
#include "platform/stdctrls/customrichedit.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "tests/support/scripttexts.h"

#include <string>
#include <vector>

namespace {

using guitest::PumpUntil;

class TBidiRichForm : public TForm {
public:
    explicit TBidiRichForm(TComponent* AOwner) : TForm(AOwner), Rich(new TRichEdit(this))
    {
        SetCaption("Rich text");
        SetClientWidth(420);
        SetClientHeight(120);
        Rich->SetParent(this);
        Rich->SetBounds(10, 10, 400, 100);
    }
    TRichEdit* Rich;
};

class RichBidiX11 : public guitest::FormScreenTest<TBidiRichForm> {
protected:
    TBidiRichForm* MakeForm() override { return new TBidiRichForm(App.get()); }
    TRichEdit* Rich() { return Form->Rich; }
    // Where the caret before Pos stands, in the rich edit's client coordinates.
    TPoint PosOf(std::size_t Pos)
    {
        TPoint P;
        SendMessage(Rich()->Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&P),
                    static_cast<LPARAM>(Pos));
        return P;
    }
    int Caret() { return Rich()->SelStart() + Rich()->SelLength(); }
};

} // namespace

TEST_F(RichBidiX11, HebrewTypedAfterLatinReadsRightToLeftAndTheCaretStandsWhereLatinGoesOn)
{
    // "abc " then alef, bet, gimel drawn right to left: gimel after the blank, alef last.
    const std::string Text = "abc \u05d0\u05d1\u05d2";
    const std::vector<std::size_t> At = CharOffsets(Text);
    Rich()->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return Rich()->Focused(); }));
    Type(Text);
    ASSERT_TRUE(PumpUntil([&] { return Rich()->Text() == Text; })) << Rich()->Text();

    // The carets left to right: after the blank (gimel's left), before gimel (bet's left),
    // before bet (alef's left), and the end at the line's right end, where Latin typed next
    // goes; the caret after typing stands there.
    const int End = PosOf(Text.size()).X;
    EXPECT_LT(PosOf(At[3]).X, PosOf(At[4]).X);
    EXPECT_LT(PosOf(At[4]).X, PosOf(At[6]).X);
    EXPECT_LT(PosOf(At[6]).X, PosOf(At[5]).X);
    EXPECT_LT(PosOf(At[5]).X, End);
    EXPECT_EQ(GetCaretState().Pos.X, End);

    // Left from there goes one place left (before bet); Right across the line from its start
    // ends at its right end, the logical end.
    Keys({"Left"});
    ASSERT_TRUE(PumpUntil([&] { return Caret() == static_cast<int>(At[5]); })) << Caret();
    Keys({"Home"});
    ASSERT_TRUE(PumpUntil([&] { return Caret() == 0; }));
    int LastX = PosOf(0).X;
    for (std::size_t K = 0; K + 1 < At.size(); ++K) {
        const int Before = Caret();
        Keys({"Right"});
        ASSERT_TRUE(PumpUntil([&] { return Caret() != Before; })) << "step " << K;
        EXPECT_GT(PosOf(static_cast<std::size_t>(Caret())).X, LastX) << "step " << K;
        LastX = PosOf(static_cast<std::size_t>(Caret())).X;
    }
    EXPECT_EQ(Caret(), static_cast<int>(Text.size())) << "the right end: the logical end";

    // Shift+Left there selects back to the place before: bet and gimel, marked where they
    // show; alef, drawn last, is not.
    Keys({"shift+Left"});
    ASSERT_TRUE(PumpUntil([&] { return Rich()->SelLength() != 0; }));
    EXPECT_EQ(Rich()->SelStart(), static_cast<int>(At[5]));
    EXPECT_EQ(Rich()->SelLength(), static_cast<int>(Text.size() - At[5]));
    const TDibImage Shot = ExpectScreenShowsBackBuffer();
    TRect Window;
    ASSERT_TRUE(GetWindowRect(Form->Handle(), Window));
    const auto Screen = [&](TPoint P) {
        const TPoint S = OnScreen(Rich(), P);
        return TPoint{S.X - Window.Left, S.Y - Window.Top};
    };
    const int Y = PosOf(0).Y + 1;
    const TColor Highlight = ColorToRGB(clHighlight);
    const TPoint Bet = Screen(TPoint{(PosOf(At[6]).X + PosOf(At[5]).X) / 2, Y});
    const TPoint Alef = Screen(TPoint{(PosOf(At[5]).X + End) / 2, Y});
    EXPECT_EQ(Shot.Pixel(Bet.X, Bet.Y), Highlight) << "bet, selected";
    EXPECT_NE(Shot.Pixel(Alef.X, Alef.Y), Highlight) << "alef, not selected";

    // A click at the right end of the line puts the caret at the logical end.
    ClickAt(Rich(), TPoint{End - 1, Y + 4});
    ASSERT_TRUE(PumpUntil([&] { return Rich()->SelLength() == 0; }));
    EXPECT_EQ(Rich()->SelStart(), static_cast<int>(Text.size()));
}
