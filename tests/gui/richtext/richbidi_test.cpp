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

TEST_F(RichBidiX11, HebrewTypedAfterLatinReadsRightToLeftAndTheCaretFollowsIt)
{
    const std::string Text = "abc \u05d0\u05d1\u05d2";
    const std::vector<std::size_t> At = CharOffsets(Text);
    const std::vector<std::size_t> Order = FribidiOrder(Text);
    const std::vector<std::size_t> Levels = FribidiLevels(Text);
    ASSERT_EQ(Order.size() + 1, At.size());
    Rich()->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return Rich()->Focused(); }));
    Type(Text);
    ASSERT_TRUE(PumpUntil([&] { return Rich()->Text() == Text; })) << Rich()->Text();

    // Each character's left side, left to right in fribidi's order: a character read right to
    // left has its caret at its right side and the next one's at its left.
    const auto LeftSide = [&](std::size_t C) { return PosOf(Levels[C] % 2 ? At[C + 1] : At[C]).X; };
    for (std::size_t V = 0; V + 1 < Order.size(); ++V)
        EXPECT_LT(LeftSide(Order[V]), LeftSide(Order[V + 1]))
            << "characters " << Order[V] << " and " << Order[V + 1];
    // The caret after the last letter typed stands at its left, beside the blank: right of
    // the blank's left side, left of the letter's right side.
    EXPECT_EQ(GetCaretState().Pos.X, PosOf(Text.size()).X);
    EXPECT_GT(PosOf(Text.size()).X, PosOf(At[3]).X);
    EXPECT_LT(PosOf(Text.size()).X, PosOf(At[6]).X);

    // Left from there goes to the blank's left side; Right across the line ends at its right
    // end, before the first Hebrew letter.
    Keys({"Left"});
    ASSERT_TRUE(PumpUntil([&] { return Caret() == static_cast<int>(At[3]); })) << Caret();
    Keys({"Home"});
    ASSERT_TRUE(PumpUntil([&] { return Caret() == 0; }));
    int LastX = PosOf(0).X;
    for (std::size_t K = 0; K < Order.size(); ++K) {
        const int Before = Caret();
        Keys({"Right"});
        ASSERT_TRUE(PumpUntil([&] { return Caret() != Before; })) << "step " << K;
        EXPECT_GT(PosOf(static_cast<std::size_t>(Caret())).X, LastX) << "step " << K;
        LastX = PosOf(static_cast<std::size_t>(Caret())).X;
    }
    EXPECT_EQ(Caret(), static_cast<int>(At[Order.back()])) << "the right end: alef's right";

    // Shift+Left there takes the rightmost letter, marked where it shows.
    Keys({"shift+Left"});
    ASSERT_TRUE(PumpUntil([&] { return Rich()->SelLength() != 0; }));
    EXPECT_EQ(Rich()->SelStart(), static_cast<int>(At[Order.back()]));
    EXPECT_EQ(Rich()->SelLength(), static_cast<int>(At[Order.back() + 1] - At[Order.back()]));
    const TDibImage Shot = ExpectScreenShowsBackBuffer();
    TRect Window;
    ASSERT_TRUE(GetWindowRect(Form->Handle(), Window));
    const auto Screen = [&](TPoint P) {
        const TPoint S = OnScreen(Rich(), P);
        return TPoint{S.X - Window.Left, S.Y - Window.Top};
    };
    const int Right = PosOf(At[Order.back()]).X;
    const int Left = PosOf(At[Order.back() + 1]).X;
    const int Y = PosOf(0).Y + 1;
    const TColor Highlight = ColorToRGB(clHighlight);
    const TPoint Inside = Screen(TPoint{(Left + Right) / 2, Y});
    const TPoint Beside = Screen(TPoint{Left - 2, Y});
    EXPECT_EQ(Shot.Pixel(Inside.X, Inside.Y), Highlight) << "the selected letter";
    EXPECT_NE(Shot.Pixel(Beside.X, Beside.Y), Highlight) << "the letter left of it";

    // A click at the right end of the line puts the caret before the letter drawn there.
    ClickAt(Rich(), TPoint{Right - 1, Y + 4});
    ASSERT_TRUE(PumpUntil([&] { return Rich()->SelLength() == 0; }));
    EXPECT_EQ(Rich()->SelStart(), static_cast<int>(At[Order.back()]));
}
