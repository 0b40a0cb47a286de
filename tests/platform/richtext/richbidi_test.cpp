// Rich text in lines that mix right-to-left and left-to-right text: the caret placed where a
// letter typed there appears in the order fribidi gives (the paragraph reading the control's
// way), clicks and Left/Right going by the line as drawn, a click beyond the end at the
// logical end, and the selection marked where its characters are drawn.
#include "platform/gfx/recordingdevice.h"
#include "platform/richtext/richeditor.h"
#include "platform/richtext/rtfreader.h"
#include "platform/rtl/strings.h"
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

TEST_F(RichBidiTest, TheCaretStandsWhereALetterTypedThereAppears)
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
        // A click on a character's left quarter puts the caret at its left side, on its right
        // quarter at its right side. The character under the point is the one drawn there.
        const std::vector<std::size_t> Order = FribidiOrder(Text);
        for (std::size_t V = 0; V < Order.size(); ++V) {
            const std::size_t C = Order[V];
            const int Left = static_cast<int>(V) * Cell;
            const TPoint P{Left + Cell / 4, 2};
            EXPECT_EQ(CaretX(Editor.Layout().CharFromPos(P)), Left)
                << Text << " click on character " << C;
            EXPECT_EQ(CaretX(Editor.Layout().CharFromPos(TPoint{Left + Cell - Cell / 4, 2})),
                      Left + Cell)
                << Text << " click on character " << C;
            EXPECT_EQ(Editor.Layout().CharAtPoint(P), static_cast<int>(At[C]))
                << Text << " character at " << V;
        }
    }
}

TEST_F(RichBidiTest, AClickBeyondTheEndTypesAfterTheText)
{
    // Right of a left-to-right paragraph that ends in Arabic, and left of a right-to-left one
    // (which stands at the right): the logical end, its caret where the letter typed next
    // appears.
    const std::string Text = "Hello \u0645\u0631\u062d\u0628\u0627";
    const int Cell = Advance();
    for (const bool RightToLeft : {false, true}) {
        Editor.Layout().SetRightToLeft(RightToLeft);
        Editor.SetText(Text);
        const int Width = 11 * Cell;
        const int Left = RightToLeft ? 40 * Cell - Width : 0;
        const TPoint Beyond{RightToLeft ? Left - Cell : Width + Cell, 2};
        Editor.MouseDown(Beyond, 0);
        Editor.MouseUp(Beyond);
        EXPECT_EQ(Editor.Caret(), static_cast<int>(Text.size())) << RightToLeft;
        EXPECT_EQ(CaretX(Editor.Caret()), RightToLeft ? Left : Width) << RightToLeft;
        const std::string Letter = RightToLeft ? "\u0634" : "x";
        for (char Typed : Letter)
            Editor.KeyChar(static_cast<unsigned char>(Typed));
        EXPECT_EQ(Editor.Text(), Text + Letter) << RightToLeft;
    }
}

TEST_F(RichBidiTest, TheCaretAfterANumberOrNeutralInsideRightToLeftTextStandsWhereTypingGoes)
{
    const int Cell = Advance();
    for (const TTypingPlace& Place : TypingPlaces) {
        const std::string Text = Place.Text;
        const bool AtEnd = Place.At == Text.size();
        for (int Way = 0; Way < (AtEnd ? 3 : 1); ++Way) {
            SCOPED_TRACE(Text + " way " + std::to_string(Way));
            Editor.SetText(Text);
            if (Way == 0)
                Editor.SetSel(static_cast<int>(Place.At), static_cast<int>(Place.At));
            else if (Way == 1) {
                Editor.SetSel(0, 0);
                Editor.KeyDown(VK_END, rsNone);
            } else {
                const TPoint Beyond{static_cast<int>(CharOffsets(Text).size() + 2) * Cell, 2};
                Editor.MouseDown(Beyond, 0);
                Editor.MouseUp(Beyond);
            }
            EXPECT_EQ(Editor.Caret(), static_cast<int>(Place.At));
            const int Before = CaretX(Editor.Caret());
            Editor.KeyChar('x');
            EXPECT_EQ(Editor.Text(), std::string(Text).insert(Place.At, "x"));
            EXPECT_EQ(Before, FribidiTypedSlot(Text, Place.At, "x") * Cell);
        }
    }
}

TEST_F(RichBidiTest, AParagraphMarkedRightToLeftReadsFromTheRightInALeftToRightControl)
{
    // "\u05e9\u05dc\u05d5\u05dd World 2024." as a right-to-left paragraph shows
    // ".World 2024 \u05dd\u05d5\u05dc\u05e9" at the right; the paragraph after it, left to
    // right, as ever.
    const std::string Text = "\u05e9\u05dc\u05d5\u05dd World 2024.";
    ASSERT_TRUE(Editor.LoadRtf("{\\rtf1\\ansi\\rtlpar\\u1513?\\u1500?\\u1493?\\u1501? World "
                               "2024.\\par\\pard\\ltrpar abc\\par}"));
    ASSERT_EQ(Editor.Document().Paragraph(0).Text(), Text);
    const int Cell = Advance();
    const std::vector<std::size_t> At = CharOffsets(Text);
    const int Left = 40 * Cell - static_cast<int>(At.size() - 1) * Cell;
    const std::vector<int> Expected = FribidiCarets(Text, Cell, true);
    for (std::size_t C = 0; C < At.size(); ++C)
        EXPECT_EQ(CaretX(static_cast<int>(At[C])), Left + Expected[C]) << "before character " << C;
    const int Abc = Editor.Document().ParagraphStart(1);
    EXPECT_EQ(CaretX(Abc), 0);
    EXPECT_EQ(CaretX(Abc + 3), 3 * Cell);
}

TEST_F(RichBidiTest, CaretsSelectionAndDeletionGoByWholeCharacters)
{
    for (const TBreakSample& Marked : ClusterLines) {
        const std::string Text = BreakSampleText(Marked);
        const std::vector<std::size_t> Starts = ClusterStarts(Marked);
        SCOPED_TRACE(Marked.Name);
        Editor.SetText(Text);
        for (const int Key : {VK_RIGHT, VK_LEFT}) {
            const int From = Key == VK_RIGHT ? 0 : static_cast<int>(Text.size());
            Editor.SetSel(From, From);
            std::vector<std::size_t> Visited{static_cast<std::size_t>(From)};
            for (std::size_t K = 0; K <= Starts.size(); ++K) {
                Editor.KeyDown(Key, rsNone);
                Visited.push_back(static_cast<std::size_t>(Editor.Caret()));
            }
            for (std::size_t At : Visited)
                EXPECT_NE(std::find(Starts.begin(), Starts.end(), At), Starts.end()) << At;
            // (In a line that mixes directions two positions may share a place.)
            for (std::size_t At : Starts) {
                if (Text.find('\xd7') == std::string::npos) {
                    EXPECT_NE(std::find(Visited.begin(), Visited.end(), At), Visited.end()) << At;
                }
            }
        }
        Editor.SetSel(0, 0);
        Editor.KeyDown(VK_RIGHT, rsShift);
        EXPECT_EQ(Editor.SelEnd(), static_cast<int>(Starts[1]));
        Editor.SetSel(0, 0);
        Editor.KeyDown(VK_DELETE, rsNone);
        EXPECT_EQ(Editor.Text(), Text.substr(Starts[1]));
        Editor.SetText(Text);
        Editor.SetSel(static_cast<int>(Text.size()), static_cast<int>(Text.size()));
        Editor.KeyDown(VK_BACK, rsNone);
        EXPECT_EQ(Editor.Text(), Text.substr(0, Starts[Starts.size() - 2]));
    }
}

TEST_F(RichBidiTest, LeftAndRightMoveAcrossTheLineAsDrawn)
{
    const int Cell = Advance();
    for (const char* Text : MixedDirectionTexts) {
        Editor.SetText(Text);
        const std::vector<std::size_t> At = CharOffsets(Text);
        const std::vector<int> Expected = FribidiCarets(Text, Cell);
        const auto Places = FribidiCaretPlaces(Text, Cell);
        Editor.SetSel(static_cast<int>(Places.front().second),
                      static_cast<int>(Places.front().second));
        for (std::size_t K = 1; K < Places.size(); ++K) {
            Editor.KeyDown(VK_RIGHT, rsNone);
            EXPECT_EQ(CaretX(Editor.Caret()), Places[K].first) << Text << " Right step " << K;
        }
        for (std::size_t K = Places.size() - 1; K-- > 0;) {
            Editor.KeyDown(VK_LEFT, rsNone);
            EXPECT_EQ(CaretX(Editor.Caret()), Places[K].first) << Text << " Left step to " << K;
        }
        // Shift+Left from the right end (the logical end) selects from there to the place
        // before it.
        const auto Last = static_cast<int>(Places.back().second);
        const auto Before = static_cast<int>(Places[Places.size() - 2].second);
        EXPECT_EQ(Last, static_cast<int>(std::string(Text).size())) << Text;
        Editor.SetSel(Last, Last);
        Editor.KeyDown(VK_LEFT, rsShift);
        EXPECT_EQ(Editor.SelStart(), std::min(Last, Before)) << Text;
        EXPECT_EQ(Editor.SelEnd(), std::max(Last, Before)) << Text;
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
    // A paragraph reads on where its direction goes, a Hebrew one in a left-to-right control
    // at its right: from its end on to the next paragraph, and back from that one's start.
    const std::string Hebrew = "\u05e9\u05dc\u05d5\u05dd";
    for (const bool RightToLeft : {false, true}) {
        Editor.Layout().SetRightToLeft(RightToLeft);
        Editor.SetText(Hebrew + "\rabc");
        const int On = RightToLeft ? VK_LEFT : VK_RIGHT, Back = RightToLeft ? VK_RIGHT : VK_LEFT;
        const int End = static_cast<int>(Hebrew.size());
        Editor.SetSel(End, End);
        Editor.KeyDown(On, rsNone);
        EXPECT_EQ(Editor.Caret(), End + 1) << RightToLeft;
        if (!RightToLeft) {
            Editor.KeyDown(Back, rsNone);
            EXPECT_EQ(Editor.Caret(), End);
        }
        Editor.SetSel(0, 0); // the near edge, nothing before it
        Editor.KeyDown(Back, rsNone);
        EXPECT_EQ(Editor.Caret(), 0) << RightToLeft;
    }
}

TEST_F(RichBidiTest, TheSelectionIsMarkedWhereItsCharactersAreDrawn)
{
    const std::string& Text = MarkedLine;
    Editor.SetText(Text);
    const int Cell = Advance();
    const std::vector<std::size_t> At = CharOffsets(Text);
    const TColor Highlight = RGB(1, 2, 3);
    for (const TMarkedSelection& C : MarkedSelections) {
        TRecordingDevice Device(400, 100);
        TCanvas Drawn(&Device);
        TRichPaintOptions Options;
        Options.SelStart = static_cast<int>(At[C.First]);
        Options.SelEnd = static_cast<int>(At[C.Last]);
        Options.HighlightColor = Highlight;
        Editor.Layout().Draw(&Drawn, TPoint{0, 0}, TRect{0, 0, 400, 100}, Options);
        std::vector<std::pair<int, int>> Marked;
        for (const auto& Call : Device.Calls())
            if (Call.Name == "FillRect" && Call.State.Brush.Color == Highlight)
                Marked.emplace_back(Call.Points[0].X / Cell, Call.Points[1].X / Cell);
        std::sort(Marked.begin(), Marked.end());
        EXPECT_EQ(Marked, C.Cells) << C.First << ".." << C.Last;
    }
}

namespace {

// Each character a drawing pass drew in TextColor, with its left side: the texts' characters
// placed as the font engine places them (in their reading order) at the steps recorded.
std::vector<std::pair<char32_t, int>> DrawnPlaces(const TRecordingDevice& Device, TColor TextColor)
{
    std::vector<std::pair<char32_t, int>> Places;
    for (const auto& Call : Device.Calls()) {
        if (Call.Name != "TextOut" || Call.State.TextColor != TextColor)
            continue;
        const auto Font = TFontInstance::Get(Call.State.Font);
        const std::u32string Codes = Font->Decode(Call.DeviceText.Text);
        for (const TCharPlace& P :
             Font->DrawnChars(Codes, Call.DeviceText.Advances, &Call.DeviceText.Context))
            Places.emplace_back(Codes[P.Char], Call.DeviceText.Origin.X + P.X);
    }
    std::sort(Places.begin(), Places.end());
    return Places;
}

} // namespace

TEST_F(RichBidiTest, RightToLeftTextInRunsOfSeveralFormatsReadsAsOneLine)
{
    // Two Hebrew words after Latin, the first word and the blank after it in another colour,
    // then digits: each character stands where fribidi puts it in the whole line, whatever
    // run holds it, with a selection across the runs or without.
    const std::string Text = "Hi \u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd 42";
    Editor.SetText(Text);
    TRichCharFormat Red = Plain();
    Red.AutoColor = false;
    Red.Color = clRed;
    const std::vector<std::size_t> At = CharOffsets(Text);
    Editor.SetSel(static_cast<int>(At[3]), static_cast<int>(At[8]));
    ASSERT_TRUE(Editor.SetSelCharFormat(Red, rcmColor));
    ASSERT_GT(Editor.Document().Paragraph(0).Runs.size(), 2u);
    const int Cell = Advance();
    const std::vector<int> Expected = FribidiCarets(Text, Cell);
    for (std::size_t C = 0; C < At.size(); ++C)
        EXPECT_EQ(CaretX(static_cast<int>(At[C])), Expected[C]) << "before character " << C;

    const std::vector<std::size_t> Order = FribidiOrder(Text);
    std::vector<std::pair<char32_t, int>> Wanted;
    std::u32string Codes;
    for (std::size_t I = 0; I < Text.size();) {
        char32_t Code = 0;
        DecodeUtf8At(Text, I, Code);
        Codes += Code;
    }
    for (std::size_t V = 0; V < Order.size(); ++V)
        Wanted.emplace_back(Codes[Order[V]], static_cast<int>(V) * Cell);
    std::sort(Wanted.begin(), Wanted.end());
    for (const auto& [From, To] :
         std::vector<std::pair<std::size_t, std::size_t>>{{0, 0}, {2, 5}, {5, 12}}) {
        TRecordingDevice Device(400, 100);
        TCanvas Drawn(&Device);
        TRichPaintOptions Options;
        Options.SelStart = static_cast<int>(At[From]);
        Options.SelEnd = static_cast<int>(At[To]);
        Options.TextColor = RGB(0, 0, 1);
        Options.HighlightTextColor = RGB(0, 0, 2);
        Editor.Layout().Draw(&Drawn, TPoint{0, 0}, TRect{0, 0, 400, 100}, Options);
        std::vector<std::pair<char32_t, int>> Places = DrawnPlaces(Device, RGB(0, 0, 1));
        const std::vector<std::pair<char32_t, int>> InRed = DrawnPlaces(Device, clRed);
        Places.insert(Places.end(), InRed.begin(), InRed.end());
        std::sort(Places.begin(), Places.end());
        EXPECT_EQ(Places, Wanted) << "selected " << From << ".." << To;
    }
}

TEST_F(RichBidiTest, TheBlankWhereARightToLeftParagraphWrapsIsNotDrawn)
{
    // "مرحبا بالعالم" in a right-to-left control, wrapped after its first word: the first
    // line's letters end at the right edge, the blank after them taking no room.
    Editor.Layout().SetRightToLeft(true);
    const std::string Text =
        "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645";
    Editor.SetText(Text);
    const int Cell = Advance();
    Editor.Layout().SetWidth(8 * Cell);
    ASSERT_EQ(Editor.Layout().LineCount(), 2);
    ASSERT_EQ(Editor.Layout().Line(0).Length, 11); // five letters and the blank
    // The last letter (alef, at byte 8) is drawn in the fourth cell, the first one (meem) in
    // the last.
    EXPECT_EQ(Editor.Layout().CharAtPoint(TPoint{3 * Cell + Cell / 2, 2}), 8);
    EXPECT_EQ(Editor.Layout().CharAtPoint(TPoint{7 * Cell + Cell / 2, 2}), 0);
    EXPECT_EQ(Editor.Layout().CharAtPoint(TPoint{2 * Cell + Cell / 2, 2}), -1);
}

// A right-to-left control's paragraphs read from the right whatever their letters: a line of
// ASCII alone has its blanks and punctuation at the ends moved ("abc!" shows "!abc") as fribidi
// orders it, and stands at the right, as a line of Hebrew does; justified right it stands at
// the left.
TEST_F(RichBidiTest, ARightToLeftControlsLinesReadFromTheRightWhateverTheirLetters)
{
    Editor.Layout().SetRightToLeft(true);
    const int Cell = Advance();
    const int Width = 40 * Cell;
    std::vector<std::string> Texts = {"abc!", "!abc", "abc", "(a) b.", "Re: 42 -"};
    Texts.insert(Texts.end(), std::begin(MixedDirectionTexts), std::end(MixedDirectionTexts));
    for (const std::string& Text : Texts)
        for (const TRichAlignment Alignment : {raLeft, raRight}) {
            SCOPED_TRACE(Text + (Alignment == raLeft ? " left" : " right"));
            Editor.SetText(Text);
            TRichParaFormat F;
            F.Alignment = Alignment;
            Editor.SetSel(0, 0);
            Editor.SetSelParaFormat(F, rpmAlignment);
            const std::vector<std::size_t> At = CharOffsets(Text);
            const int Count = static_cast<int>(At.size()) - 1;
            const int Left = Alignment == raLeft ? Width - Count * Cell : 0;
            const std::vector<int> Expected = FribidiCarets(Text, Cell, true);
            for (std::size_t C = 0; C < At.size(); ++C)
                EXPECT_EQ(CaretX(static_cast<int>(At[C])), Left + Expected[C])
                    << "before character " << C;
            // What is drawn, and what a click finds, is in fribidi's order.
            const std::vector<std::size_t> Order = FribidiOrder(Text, true);
            std::u32string Codes;
            for (std::size_t I = 0; I < Text.size();) {
                char32_t Code = 0;
                ASSERT_TRUE(DecodeUtf8At(Text, I, Code));
                Codes += Code;
            }
            TRecordingDevice Device(Width, 100);
            TCanvas Drawn(&Device);
            TRichPaintOptions Options;
            Options.TextColor = RGB(1, 2, 3);
            Editor.Layout().Draw(&Drawn, TPoint{0, 0}, TRect{0, 0, Width, 100}, Options);
            std::vector<std::pair<char32_t, int>> Wanted;
            for (std::size_t V = 0; V < Order.size(); ++V) {
                const int X = Left + static_cast<int>(V) * Cell;
                EXPECT_EQ(Editor.Layout().CharAtPoint(TPoint{X + Cell / 2, 2}),
                          static_cast<int>(At[Order[V]]))
                    << "cell " << V;
                if (Codes[Order[V]] != U' ')
                    Wanted.emplace_back(Codes[Order[V]], X);
            }
            std::sort(Wanted.begin(), Wanted.end());
            std::vector<std::pair<char32_t, int>> Places = DrawnPlaces(Device, Options.TextColor);
            Places.erase(std::remove_if(Places.begin(), Places.end(),
                                        [](const auto& P) { return P.first == U' '; }),
                         Places.end());
            EXPECT_EQ(Places, Wanted);
        }
}

// A run that reads the other way than its paragraph (\rtlch in a left-to-right one, \ltrch in a
// right-to-left one) is drawn as an embedding of its way; runs marked with the paragraph's own
// way change nothing, and a number between two runs of the other way stays with them, as the
// words around it read. The oracle is each line as a reader sees it, written out by hand.
TEST_F(RichBidiTest, RunsMarkedWithTheirWayReadAsEmbeddings)
{
    const std::string Shalom = "\\u1513?\\u1500?\\u1493?\\u1501?"; // the word, in order
    const std::string Olam = "\\u1506?\\u1493?\\u1500?\\u1501?";
    struct TCase {
        const char* Name;
        std::string Body;
        std::string Drawn; // left to right
    };
    const std::vector<TCase> Cases = {
        {"a word and its mark marked right to left", "abc {\\rtlch " + Shalom + "!} def",
         "abc !\u05dd\u05d5\u05dc\u05e9 def"},
        {"unmarked, the mark reads the paragraph's way", "abc " + Shalom + "! def",
         "abc \u05dd\u05d5\u05dc\u05e9! def"},
        {"a sum marked left to right in a right-to-left paragraph",
         "\\rtlpar{\\ltrch 1 + 2 = 3} \\u1505?\\u1493?\\u1507?", "\u05e3\u05d5\u05e1 1 + 2 = 3"},
        {"unmarked, the same sum reads the paragraph's way",
         "\\rtlpar 1 + 2 = 3 \\u1505?\\u1493?\\u1507?", "\u05e3\u05d5\u05e1 3 = 2 + 1"},
        {"a number between two marked words",
         "abc {\\rtlch " + Shalom + " }12 {\\rtlch " + Olam + "} def",
         "abc \u05dd\u05dc\u05d5\u05e2 12 \u05dd\u05d5\u05dc\u05e9 def"},
        {"runs marked with the paragraph's way",
         "{\\ltrch abc }{\\rtlch " + Shalom + "}{\\ltrch  def}",
         "abc \u05dd\u05d5\u05dc\u05e9 def"},
    };
    const int Cell = Advance();
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        ASSERT_TRUE(Editor.LoadRtf("{\\rtf1\\ansi " + C.Body + "}"));
        const std::string Text = Editor.Document().Paragraph(0).Text();
        const int Count = static_cast<int>(CharOffsets(Text).size()) - 1; // the end's too
        ASSERT_EQ(Editor.Layout().LineCount(), 1);
        // The characters under each cell of the line, left to right.
        const int Left = Editor.Layout().Line(0).Left();
        std::string Drawn;
        for (int K = 0; K < Count; ++K) {
            const int At = Editor.Layout().CharAtPoint(TPoint{Left + K * Cell + Cell / 2, 2});
            ASSERT_GE(At, 0) << K;
            std::size_t End = static_cast<std::size_t>(At);
            char32_t Code = 0;
            DecodeUtf8At(Text, End, Code);
            Drawn += Text.substr(static_cast<std::size_t>(At), End - static_cast<std::size_t>(At));
        }
        EXPECT_EQ(Drawn, C.Drawn);
    }
}
