// tests/gui/decor/rzlabel_test.cpp: the file-search window's clickable file-name label on a
// private X server, driven by xdotool: lime with the hand cursor under the pointer, its own colour
// again when the pointer leaves, and its click reaching OnClick.
#include "tests/gui/formfixture.h"

#include "controls/decor/rzlabel.h"
#include "platform/stdctrls/label.h"

#include <string>

namespace {

using guitest::PumpUntil;

// Only FileName gets the hand cursor and the lime fly-by colour, so Title serves as the control
// that must never turn lime.
class TFileSearchTop : public TForm {
public:
    explicit TFileSearchTop(TComponent* AOwner)
        : TForm(AOwner), Title(new TRzLabel(this)), FileName(new TRzLabel(this))
    {
        SetCaption("File Search");
        SetClientWidth(320);
        SetClientHeight(80);
        for (TRzLabel* L : {Title, FileName}) {
            L->SetParent(this);
            L->SetTextStyle(tsRaised);
            L->SetBevelWidth(0);
            L->Font()->SetName("Arial");
            L->Font()->SetHeight(-16);
        }
        Title->SetBounds(10, 20, 0, 0);
        Title->SetCaption("File Search:");
        FileName->SetBounds(140, 20, 0, 0);
        FileName->Font()->SetColor(clNavy);
        FileName->SetCursor(crHandPoint);
        FileName->SetFlyByEnabled(true);
        FileName->SetFlyByColor(clLime);
        FileName->SetCaption("foo.exe");
    }

    TRzLabel* Title;
    TRzLabel* FileName;
};

class RzLabelX11 : public guitest::FormScreenTest<TFileSearchTop> {
protected:
    TFileSearchTop* MakeForm() override { return new TFileSearchTop(App.get()); }

    // Pixels of Color in the label's part of the form's picture.
    int CountIn(const TDibImage& Shot, TControl* Label, TColor Color)
    {
        // The shot covers the form's window, so a label pixel maps into it by the label's screen
        // origin minus the window's top-left corner: a window at (100, 50) and a label at (250,
        // 80) put the label's pixel (0, 0) at (150, 30) of the shot.
        TRect Window;
        GetWindowRect(Form->Handle(), Window);
        const TPoint Origin = Label->ClientToScreen(TPoint{0, 0});
        int Count = 0;
        for (int Y = 0; Y < Label->Height(); ++Y)
            for (int X = 0; X < Label->Width(); ++X) {
                const int IX = Origin.X - Window.Left + X, IY = Origin.Y - Window.Top + Y;
                // Pixels that fall outside the shot are skipped, and only the low 24 bits are
                // compared, so the top byte of a pixel or colour never matters.
                if (IX >= 0 && IY >= 0 && IX < Shot.Width && IY < Shot.Height &&
                    (Shot.Pixel(IX, IY) & 0xFFFFFF) == (Color & 0xFFFFFF))
                    ++Count;
            }
        return Count;
    }
};

TEST_F(RzLabelX11, TheFileNameTurnsLimeWithTheHandCursorUnderThePointerAndItsClickFires)
{
    TRzLabel* Label = Form->FileName;
    int Clicks = 0;
    Label->OnClick = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Label);
        ++Clicks;
    };
    // Point (5, 70) of the form is left of both labels, which start at x 10 and 140, so the
    // pointer rests over neither.
    MoveTo(Form, TPoint{5, 70});
    ASSERT_TRUE(guitest::Settle());
    EXPECT_EQ(CountIn(ExpectScreenShowsBackBuffer(), Label, clLime), 0);

    MoveTo(Label, Middle(Label));
    // The font colour can change before the screen does, so the wait also needs a finished paint
    // before the picture is taken.
    ASSERT_TRUE(PumpUntil([&] { return Label->Font()->Color() == clLime && Painted(); }));
    EXPECT_EQ(GetCursor(), crHandPoint);
    const TDibImage Hot = ExpectScreenShowsBackBuffer();
    // More than 20 pixels are required, so a few stray lime pixels cannot pass for the label's
    // text.
    EXPECT_GT(CountIn(Hot, Label, clLime), 20);
    EXPECT_EQ(CountIn(Hot, Form->Title, clLime), 0);

    // xdotool clicks wherever the pointer already is, which is the middle of the label.
    ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "click", "1"}).Status, 0);
    ASSERT_TRUE(PumpUntil([&] { return Clicks == 1; }));

    MoveTo(Form, TPoint{5, 70});
    ASSERT_TRUE(PumpUntil([&] { return Label->Font()->Color() == clNavy && Painted(); }));
    EXPECT_NE(GetCursor(), crHandPoint);
    EXPECT_EQ(CountIn(ExpectScreenShowsBackBuffer(), Label, clLime), 0);
    // The count is still 1, so moving the pointer away fired no second click.
    EXPECT_EQ(Clicks, 1);
}

} // namespace
