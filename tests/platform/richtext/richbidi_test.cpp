// Rich text in lines that mix right-to-left and left-to-right text: the caret placed where its
// character is drawn in the order fribidi gives, clicks and Left/Right going by the line as
// drawn, and the selection marked where its characters are drawn.
#include "platform/gfx/recordingdevice.h"
#include "platform/richtext/richeditor.h"
#include "platform/ui/input.h"
#include "tests/platform/richtext/richtexttest.h"
#include "tests/support/scripttexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace RichTest;

namespace {

class RichBidiTest : public DeterministicTest {
protected:
    void SetUp() override
    {
        DeterministicTest::SetUp();
        Editor.SetDefaultFormat(Plain());
        Editor.Layout().SetCanvas(&Canvas.Canvas);
        Editor.Layout().SetWidth(40 * Advance());
    }
    int CaretX(int Pos) { return Editor.Layout().PosFromChar(Pos).X; }

    TTestCanvas Canvas;
    TRichEditor Editor;
};

} // namespace

TEST_F(RichBidiTest, TheCaretStandsWhereItsCharacterIsDrawn)
{
    const int Cell = Advance();
    for (const char* Text : MixedDirectionTexts) {
        Editor.SetText(Text);
        const std::vector<std::size_t> At = CharOffsets(Text);
        const std::vector<int> Expected = FribidiCarets(Text, Cell);
        ASSERT_EQ(Expected.size(), At.size()) << Text;
        for (std::size_t C = 0; C < At.size(); ++C)
            EXPECT_EQ(CaretX(static_cast<int>(At[C])), Expected[C])
                << Text << " before character " << C;
        // A click on a character's left quarter puts the caret at its left side: after it
        // where it reads right to left. The character under the point is the one drawn there.
        const std::vector<std::size_t> Order = FribidiOrder(Text);
        const std::vector<std::size_t> Levels = FribidiLevels(Text);
        for (std::size_t V = 0; V < Order.size(); ++V) {
            const std::size_t C = Order[V];
            const TPoint P{static_cast<int>(V) * Cell + Cell / 4, 2};
            EXPECT_EQ(Editor.Layout().CharFromPos(P),
                      static_cast<int>(At[Levels[C] % 2 ? C + 1 : C]))
                << Text << " click on character " << C;
            EXPECT_EQ(Editor.Layout().CharAtPoint(P), static_cast<int>(At[C]))
                << Text << " character at " << V;
        }
    }
}

TEST_F(RichBidiTest, LeftAndRightMoveAcrossTheLineAsDrawn)
{
    const int Cell = Advance();
    for (const char* Text : MixedDirectionTexts) {
        Editor.SetText(Text);
        const std::vector<std::size_t> At = CharOffsets(Text);
        const std::vector<int> Expected = FribidiCarets(Text, Cell);
        std::vector<int> Xs = Expected;
        std::sort(Xs.begin(), Xs.end());
        Xs.erase(std::unique(Xs.begin(), Xs.end()), Xs.end());
        const auto PositionAt = [&](int X) {
            return static_cast<int>(
                At[std::find(Expected.begin(), Expected.end(), X) - Expected.begin()]);
        };
        Editor.SetSel(PositionAt(Xs.front()), PositionAt(Xs.front()));
        for (std::size_t K = 1; K < Xs.size(); ++K) {
            Editor.KeyDown(VK_RIGHT, rsNone);
            EXPECT_EQ(CaretX(Editor.Caret()), Xs[K]) << Text << " Right step " << K;
        }
        for (std::size_t K = Xs.size() - 1; K-- > 0;) {
            Editor.KeyDown(VK_LEFT, rsNone);
            EXPECT_EQ(CaretX(Editor.Caret()), Xs[K]) << Text << " Left step to " << K;
        }
        // Shift+Left from the right end selects the character drawn there.
        Editor.SetSel(PositionAt(Xs.back()), PositionAt(Xs.back()));
        Editor.KeyDown(VK_LEFT, rsShift);
        const std::size_t Rightmost = FribidiOrder(Text).back();
        EXPECT_EQ(Editor.SelStart(), static_cast<int>(At[Rightmost])) << Text;
        EXPECT_EQ(Editor.SelEnd(), static_cast<int>(At[Rightmost + 1])) << Text;
        // Home and End go to the line's stored ends, drawn where the line begins and ends.
        Editor.KeyDown(VK_HOME, rsNone);
        EXPECT_EQ(CaretX(Editor.Caret()), Expected.front()) << Text;
        Editor.KeyDown(VK_END, rsShift);
        EXPECT_EQ(Editor.SelStart(), 0);
        EXPECT_EQ(Editor.SelEnd(), static_cast<int>(std::string(Text).size()));
        EXPECT_EQ(CaretX(Editor.Caret()), Expected.back()) << Text;
    }
}

TEST_F(RichBidiTest, PastTheLinesEdgeTheCaretGoesOnWhereTheLineReadsOn)
{
    // A right-to-left paragraph reads on at its left: Left from its leftmost place goes to
    // the next paragraph, and Right from that one's start comes back.
    const std::string Hebrew = "\u05e9\u05dc\u05d5\u05dd";
    Editor.SetText(Hebrew + "\rabc");
    const int End = static_cast<int>(Hebrew.size());
    Editor.SetSel(End, End);
    Editor.KeyDown(VK_LEFT, rsNone);
    EXPECT_EQ(Editor.Caret(), End + 1);
    Editor.KeyDown(VK_LEFT, rsNone);
    EXPECT_EQ(Editor.Caret(), End);
    Editor.SetSel(0, 0); // drawn at the right, nothing before it
    Editor.KeyDown(VK_RIGHT, rsNone);
    EXPECT_EQ(Editor.Caret(), 0);
}

TEST_F(RichBidiTest, TheSelectionIsMarkedWhereItsCharactersAreDrawn)
{
    // "abc " then Hebrew drawn right to left: alef in the last cell, gimel after the blank.
    const std::string Text = "abc \u05d0\u05d1\u05d2";
    struct TCase {
        std::size_t First, Last;                // the characters selected
        std::vector<std::pair<int, int>> Cells; // the cells marked, [from, to)
    };
    const TCase Cases[] = {
        {4, 6, {{5, 7}}},         // alef and bet: the two right cells
        {2, 5, {{2, 4}, {6, 7}}}, // "c", the blank and alef: apart on the screen
    };
    Editor.SetText(Text);
    const int Cell = Advance();
    const std::vector<std::size_t> At = CharOffsets(Text);
    const TColor Highlight = RGB(1, 2, 3);
    for (const TCase& C : Cases) {
        TRecordingDevice Device(400, 100);
        TCanvas Drawn(&Device);
        TRichPaintOptions Options;
        Options.SelStart = static_cast<int>(At[C.First]);
        Options.SelEnd = static_cast<int>(At[C.Last]);
        Options.HighlightColor = Highlight;
        Editor.Layout().Draw(&Drawn, TPoint{0, 0}, TRect{0, 0, 400, 100}, Options);
        std::vector<std::pair<int, int>> Marked;
        std::vector<std::string> Texts;
        for (const auto& Call : Device.Calls()) {
            if (Call.Name == "FillRect" && Call.State.Brush.Color == Highlight)
                Marked.emplace_back(Call.Points[0].X / Cell, Call.Points[1].X / Cell);
            if (Call.Name == "TextOut")
                Texts.push_back(Call.DeviceText.Text);
        }
        std::sort(Marked.begin(), Marked.end());
        EXPECT_EQ(Marked, C.Cells) << C.First << ".." << C.Last;
        // The line is drawn whole, as without a selection, so its characters keep their places.
        for (const std::string& T : Texts)
            EXPECT_EQ(T, Text) << C.First << ".." << C.Last;
    }
}
