// tests/platform/stdctrls/tallscriptlines_test.cpp: a line is as tall as the tallest face drawn
// on it. Myanmar, Khmer and colour emoji come from fallback faces that reach far above and below
// the control's own font: lines of them in a memo and a rich edit keep a blank row between them,
// and an edit shows their glyphs whole. Measured from the pixels drawn, against the same text drawn
// alone on an unclipped canvas.
#include "tests/platform/stdctrls/edittest.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/stdctrls/customrichedit.h"

#include <functional>
#include <string>
#include <vector>

namespace {

struct TTallSample {
    const char* Name;
    std::string Text;
};

// Letters with marks stacked above and subscripts below, and a Latin line as the control case.
const TTallSample TallSamples[] = {
    {"Latin", "Hgjy Aq"},
    {"Myanmar", "\u1019\u1004\u103a\u1039\u1002\u101c\u102c\u1015\u102b "
                "\u1000\u103c\u102d\u102f\u1037"},
    {"Khmer", "\u179f\u17d2\u178f\u17d2\u179a\u17b8 \u179f\u17bd\u179f\u17d2\u178a\u17b8"},
    // Colour emoji beside Latin and Hebrew: the emoji face's pictures reach below the letters.
    {"Emoji", "Hgjy \U0001f600 \u05e9\u05dc\u05d5\u05dd \U0001f44b\U0001f3fd "
              "\U0001f1eb\U0001f1f7"},
};

// The rows of a picture that hold any pixel other than its background (the bottom right one).
std::vector<bool> InkedRows(const TRasterDevice& Device)
{
    const TColor Background = Device.Pixel(Device.Width() - 1, Device.Height() - 1);
    std::vector<bool> Rows(static_cast<std::size_t>(Device.Height()), false);
    for (int Y = 0; Y < Device.Height(); ++Y)
        for (int X = 0; X < Device.Width() && !Rows[Y]; ++X)
            Rows[Y] = Device.Pixel(X, Y) != Background;
    return Rows;
}

struct TInk {
    int Top = -1;    // first inked row, -1 when none
    int Bottom = -1; // last inked row
    int Count = 0;   // inked rows
};

TInk InkOf(const std::vector<bool>& Rows)
{
    TInk Ink;
    for (std::size_t Y = 0; Y < Rows.size(); ++Y) {
        if (!Rows[Y])
            continue;
        if (Ink.Top < 0)
            Ink.Top = static_cast<int>(Y);
        Ink.Bottom = static_cast<int>(Y);
        ++Ink.Count;
    }
    return Ink;
}

class TallScriptLines : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        SetDeterministicFontMetrics(false); // the real faces and their fallbacks
        ASSERT_TRUE(FontFamilyInstalled("Noto Sans Myanmar") &&
                    FontFamilyInstalled("Noto Sans Khmer"))
            << "fonts-noto-core is not installed";
        ASSERT_TRUE(FontFamilyInstalled("Noto Color Emoji"))
            << "fonts-noto-color-emoji is not installed";
    }

    // The control's client area as it paints it.
    static std::vector<bool> PaintedRows(TWinControl* C)
    {
        TRasterDevice Device(C->ClientWidth(), C->ClientHeight());
        TCanvas Canvas(&Device);
        C->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Canvas.Handle()), 0);
        return InkedRows(Device);
    }

    // The text's inked rows drawn in the control's font on a canvas that clips nothing.
    static TInk AloneInk(TFont* Font, const std::string& Text)
    {
        TRasterDevice Device(800, 400);
        TCanvas Canvas(&Device);
        Canvas.SetFont(Font);
        Canvas.TextOut(10, 150, Text);
        return InkOf(InkedRows(Device));
    }

    // One line of Text shows all its ink; three lines of it keep a blank row between each
    // other, each drawn whole.
    void ExpectLinesApart(TWinControl* C, TFont* Font,
                          const std::function<void(const std::string&)>& Set,
                          const std::string& Text, const std::string& Where)
    {
        const TInk Alone = AloneInk(Font, Text);
        ASSERT_GT(Alone.Count, 0) << Where;
        Set(Text);
        PumpEdits();
        const TInk One = InkOf(PaintedRows(C));
        EXPECT_EQ(One.Bottom - One.Top, Alone.Bottom - Alone.Top) << Where << ": one line clipped";
        EXPECT_EQ(One.Count, Alone.Count) << Where << ": one line clipped";
        Set(Text + "\r\n" + Text + "\r\n" + Text);
        PumpEdits();
        const std::vector<bool> Rows = PaintedRows(C);
        const TInk Three = InkOf(Rows);
        ASSERT_GE(One.Bottom + 1, 0);
        ASSERT_LT(static_cast<std::size_t>(One.Bottom + 1), Rows.size()) << Where;
        // The second line's ink does not reach the first line's: a blank row between them.
        EXPECT_FALSE(Rows[static_cast<std::size_t>(One.Bottom + 1)])
            << Where << ": no blank row under the first line (ink rows " << One.Top << ".."
            << One.Bottom << ")";
        // No line's ink overlaps another's: three times the rows of one.
        EXPECT_EQ(Three.Count, 3 * One.Count) << Where << ": lines overlap";
        EXPECT_EQ(Three.Top, One.Top) << Where;
    }
};

} // namespace

TEST_F(TallScriptLines, MemoAndRichEditLinesKeepABlankRowBetweenThem)
{
    for (const TTallSample& S : TallSamples) {
        auto* M = Make<TMemo>(10, 10, 360, 260);
        auto* R = Make<TRichEdit>(10, 10, 360, 260);
        const struct {
            const char* Name;
            TCustomEdit* Control;
        } Controls[] = {{"memo ", M}, {"rich edit ", R}};
        for (const auto& C : Controls) {
            TCustomEdit* Edit = C.Control;
            ExpectLinesApart(
                Edit, Edit->Font(), [Edit](const std::string& T) { Edit->SetText(T); }, S.Text,
                C.Name + std::string(S.Name));
        }
        delete M;
        delete R;
    }
}

TEST_F(TallScriptLines, AnEditShowsTheGlyphsWhole)
{
    for (const TTallSample& S : TallSamples) {
        auto* E = Make<TEdit>(10, 10, 360, 21);
        E->SetText(S.Text);
        PumpEdits();
        const TInk Alone = AloneInk(E->Font(), S.Text);
        const std::vector<bool> Rows = PaintedRows(E);
        const TInk Shown = InkOf(Rows);
        // Every row the text inks shows, its tops not cut at the edit's top.
        EXPECT_EQ(Shown.Count, Alone.Count) << S.Name << " rows " << Shown.Top << ".."
                                            << Shown.Bottom << " of " << E->ClientHeight();
        EXPECT_EQ(Shown.Bottom - Shown.Top, Alone.Bottom - Alone.Top) << S.Name;
        EXPECT_GT(Shown.Top, 0) << S.Name;
        delete E;
    }
}
