// Emoji in the controls that show text: an edit, a memo, a rich edit, a grid cell and a label
// draw each emoji sequence in its own colours, with the real faces. The text is drawn in
// fuchsia, so that a glyph drawn in the text colour gives only blends of fuchsia and the white
// background: a pixel of any other colour, where the same control without the emoji shows
// something else, is the emoji's own. In an edit a sequence is one step of the caret and a
// selection over it is marked where it is drawn.
#include "tests/platform/stdctrls/edittest.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/stdctrls/customrichedit.h"
#include "platform/stdctrls/grids.h"
#include "platform/stdctrls/label.h"
#include "tests/support/scripttexts.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

bool FuchsiaBlend(TColor C)
{
    return (C & 0xFF) >= 254 && (C >> 16 & 0xFF) >= 254;
}

// A control kind: made on the form, its text set, its pixels painted.
struct TEmojiControl {
    const char* Name;
    std::function<TControl*(TForm*)> Make;
    std::function<void(TControl*, const std::string&)> Set;
};

class ColourEmojiControls : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        SetDeterministicFontMetrics(false);
        ASSERT_TRUE(FontFamilyInstalled("Noto Color Emoji"))
            << "fonts-noto-color-emoji is not installed: scripts/setup installs it";
    }

    // The form's client area as it paints itself and its controls.
    TRasterDevice Painted()
    {
        PumpEdits();
        TRasterDevice Device(Form->ClientWidth(), Form->ClientHeight());
        TCanvas Canvas(&Device);
        Form->PaintTo(Canvas.Handle(), 0, 0);
        return Device;
    }

    // Pixels of With that are neither fuchsia blends nor as Without shows them.
    static int OwnColourPixels(const TRasterDevice& With, const TRasterDevice& Without)
    {
        int Count = 0;
        for (int Y = 0; Y < With.Height(); ++Y)
            for (int X = 0; X < With.Width(); ++X) {
                const TColor C = With.Pixel(X, Y);
                Count += !FuchsiaBlend(C) && C != Without.Pixel(X, Y);
            }
        return Count;
    }
};

} // namespace

TEST_F(ColourEmojiControls, EveryControlDrawsEmojiInTheirColours)
{
    const TEmojiControl Kinds[] = {
        {"edit", [](TForm* F) { return new TEdit(F); },
         [](TControl* C, const std::string& T) { static_cast<TEdit*>(C)->SetText(T); }},
        {"memo", [](TForm* F) { return new TMemo(F); },
         [](TControl* C, const std::string& T) { static_cast<TMemo*>(C)->SetText(T); }},
        {"rich edit", [](TForm* F) { return new TRichEdit(F); },
         [](TControl* C, const std::string& T) { static_cast<TRichEdit*>(C)->SetText(T); }},
        {"grid cell",
         [](TForm* F) {
             auto* G = new TStringGrid(F);
             G->SetColCount(2);
             G->SetRowCount(2);
             G->SetDefaultColWidth(150);
             return G;
         },
         [](TControl* C, const std::string& T) {
             static_cast<TStringGrid*>(C)->SetCells(1, 1, T);
         }},
        {"label", [](TForm* F) { return new TLabel(F); },
         [](TControl* C, const std::string& T) { static_cast<TLabel*>(C)->SetCaption(T); }},
    };
    for (const TEmojiControl& Kind : Kinds) {
        TControl* C = Kind.Make(Form);
        C->SetParent(Form);
        C->SetBounds(10, 10, 340, 80);
        C->Font()->SetName("Arial");
        C->Font()->SetHeight(-16);
        C->Font()->SetColor(clFuchsia);
        for (const TScriptSample& E : EmojiSamples) {
            SCOPED_TRACE(std::string(Kind.Name) + ", " + E.Name);
            Kind.Set(C, "ab");
            const TRasterDevice Without = Painted();
            Kind.Set(C, "a" + E.Text + "b");
            const TRasterDevice With = Painted();
            // A 16-pixel emoji in colour shows well over a hundred such pixels; a monochrome
            // one or boxes show none.
            EXPECT_GT(OwnColourPixels(With, Without), 100);
        }
        delete C;
    }
}

TEST_F(ColourEmojiControls, ASequenceIsOneCaretStepAndItsSelectionCoversItsPicture)
{
    for (const TScriptSample& E : EmojiSamples) {
        SCOPED_TRACE(E.Name);
        TEdit* Edit = MakeEdit("a" + E.Text + "b");
        Edit->Font()->SetName("Arial");
        Edit->Font()->SetHeight(-20);
        Edit->Font()->SetColor(clFuchsia);
        Edit->Perform(EM_SETSEL, 1, 1);
        PressKey(VK_RIGHT);
        DWORD Start = 0, End = 0;
        Edit->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
        EXPECT_EQ(End, 1 + E.Text.size());
        const int CaretAfter = GetCaretState().Pos.X;
        Edit->Perform(EM_SETSEL, 0, 0);
        Edit->SetText("ab");
        const TRasterDevice Without = Painted();
        Edit->SetText("a" + E.Text + "b");
        Edit->Perform(EM_SETSEL, 0, 0);
        const TRasterDevice Plain = Painted();
        // The picture's columns, on the form.
        int Left = Plain.Width(), Right = -1;
        for (int Y = 0; Y < Plain.Height(); ++Y)
            for (int X = 0; X < Plain.Width(); ++X)
                if (!FuchsiaBlend(Plain.Pixel(X, Y)) && Plain.Pixel(X, Y) != Without.Pixel(X, Y)) {
                    Left = std::min(Left, X);
                    Right = std::max(Right, X);
                }
        ASSERT_LE(Left, Right);
        // The caret after the sequence stands at its picture's right, not inside it.
        const TPoint Caret = Edit->ClientToScreen(TPoint{0, 0});
        const TPoint FormOrigin = Form->ClientToScreen(TPoint{0, 0});
        const int CaretOnForm = CaretAfter + Caret.X - FormOrigin.X;
        EXPECT_GT(CaretOnForm, Right);
        EXPECT_LE(CaretOnForm, Right + 4);
        // Selected, its cell is marked from its left to its right, the picture drawn over it.
        Edit->Perform(EM_SETSEL, 1, 1 + E.Text.size());
        const TRasterDevice Selected = Painted();
        const TColor Mark = ColorToRGB(clHighlight);
        int MarkLeft = Selected.Width(), MarkRight = -1;
        for (int Y = 0; Y < Selected.Height(); ++Y)
            for (int X = 0; X < Selected.Width(); ++X)
                if (Selected.Pixel(X, Y) == Mark) {
                    MarkLeft = std::min(MarkLeft, X);
                    MarkRight = std::max(MarkRight, X);
                }
        EXPECT_LE(MarkLeft, Left);
        EXPECT_GE(MarkRight, Right);
        EXPECT_LE(MarkRight - MarkLeft, Right - Left + 6);
        delete Edit;
    }
}
