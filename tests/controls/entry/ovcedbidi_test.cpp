// The editor in lines that mix right-to-left and left-to-right text: each character a column,
// drawn in the order fribidi gives (the paragraph left to right); the caret where a letter
// typed there appears, clicks and Left/Right by the line as drawn, and the selection marked
// where its characters stand.
#include "controls/entry/ovcedit.h"

#include "platform/gfx/recordingdevice.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "tests/controls/entry/edtestfixture.h"
#include "tests/support/scripttexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

class EditorBidiTest : public EditorViewTest {
protected:
    // Where the caret shows, from the text's first column.
    int CaretX() const { return Ed->CaretPair()->X() - Ed->LeftMargin(); }
    void Press(int Key, bool Shift = false)
    {
        if (Shift)
            InjectKeyDown(VK_SHIFT);
        InjectKeyPress(Key, "");
        if (Shift)
            InjectKeyUp(VK_SHIFT);
        Pump();
    }
    void Show(const std::string& Text)
    {
        Ed->SetSelection(1, 1, Ed->LineCount(), 1 << 20);
        SetText(Text);
    }
};

} // namespace

TEST_F(EditorBidiTest, TheCaretStandsWhereItsCharacterIsDrawnAndClicksAgree)
{
    const int Cell = Ed->CharWidth();
    for (const char* Text : MixedDirectionTexts) {
        Show(Text);
        const std::vector<std::size_t> At = CharOffsets(Text);
        const std::vector<int> Expected = FribidiCarets(Text, Cell);
        ASSERT_EQ(Expected.size(), At.size()) << Text;
        for (std::size_t C = 0; C < At.size(); ++C) {
            Ed->SetCaretPosition(1, static_cast<int>(At[C]) + 1);
            Pump();
            EXPECT_EQ(CaretX(), Expected[C]) << Text << " before character " << C;
        }
        // A click on a character's left quarter puts the caret at its left side, on its
        // right quarter at its right side.
        // (Cell by cell, one side at a time: two clicks in one place are a double click.)
        for (const bool RightSide : {false, true})
            for (std::size_t V = 0; V + 1 < At.size(); ++V) {
                const int Left = static_cast<int>(V) * Cell;
                ClickAt(Ed, Ed->LeftMargin() + Left + (RightSide ? Cell - Cell / 4 : Cell / 4),
                        Ed->LineHeight() / 2);
                Pump();
                EXPECT_EQ(CaretX(), RightSide ? Left + Cell : Left)
                    << Text << " click on cell " << V << (RightSide ? ", right" : ", left");
            }
    }
}

TEST_F(EditorBidiTest, TheCaretAfterANumberOrNeutralInsideRightToLeftTextStandsWhereTypingGoes)
{
    const int Cell = Ed->CharWidth();
    for (const TTypingPlace& Place : TypingPlaces) {
        const std::string Text = Place.Text;
        const bool AtEnd = Place.At == Text.size();
        for (int Way = 0; Way < (AtEnd ? 3 : 1); ++Way) {
            SCOPED_TRACE(Text + " way " + std::to_string(Way));
            Show(Text);
            if (Way == 0)
                Ed->SetCaretPosition(1, static_cast<int>(Place.At) + 1);
            else if (Way == 1) {
                Ed->SetCaretPosition(1, 1);
                Pump();
                Press(VK_END);
            } else {
                const int Beyond = static_cast<int>(CharOffsets(Text).size() + 2) * Cell;
                ClickAt(Ed, Ed->LeftMargin() + Beyond, Ed->LineHeight() / 2);
            }
            Pump();
            EXPECT_EQ(Ed->CaretLinePos(), static_cast<int>(Place.At) + 1);
            const int Before = CaretX();
            InjectKeyPress('X', "x");
            Pump();
            EXPECT_EQ(Ed->ParaList()->LineText(1), std::string(Text).insert(Place.At, "x"));
            EXPECT_EQ(Before, FribidiTypedSlot(Text, Place.At, "x") * Cell);
        }
    }
}

TEST_F(EditorBidiTest, CaretsSelectionAndDeletionGoByWholeCharacters)
{
    for (const TBreakSample& Marked : ClusterLines) {
        const std::string Text = BreakSampleText(Marked);
        const std::vector<std::size_t> Starts = ClusterStarts(Marked);
        SCOPED_TRACE(Marked.Name);
        for (const int Key : {VK_RIGHT, VK_LEFT}) {
            Show(Text);
            const int From = Key == VK_RIGHT ? 0 : static_cast<int>(Text.size());
            Ed->SetCaretPosition(1, From + 1);
            Pump();
            std::vector<std::size_t> Visited{static_cast<std::size_t>(From)};
            for (std::size_t K = 0; K + 1 < Starts.size(); ++K) {
                Press(Key);
                Visited.push_back(static_cast<std::size_t>(Ed->CaretLinePos() - 1));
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
        Show(Text);
        Ed->SetCaretPosition(1, 1);
        Pump();
        Press(VK_DELETE);
        EXPECT_EQ(Ed->ParaList()->LineText(1), Text.substr(Starts[1]));
        Show(Text);
        Ed->SetCaretPosition(1, static_cast<int>(Text.size()) + 1);
        Pump();
        Press(VK_BACK);
        EXPECT_EQ(Ed->ParaList()->LineText(1), Text.substr(0, Starts[Starts.size() - 2]));
    }
}

TEST_F(EditorBidiTest, LeftAndRightMoveAcrossTheLineAsDrawn)
{
    const int Cell = Ed->CharWidth();
    for (const char* Text : MixedDirectionTexts) {
        Show(Text);
        const std::vector<std::size_t> At = CharOffsets(Text);
        const auto Places = FribidiCaretPlaces(Text, Cell);
        Ed->SetCaretPosition(1, static_cast<int>(Places.front().second) + 1);
        Pump();
        for (std::size_t K = 1; K < Places.size(); ++K) {
            Press(VK_RIGHT);
            EXPECT_EQ(CaretX(), Places[K].first) << Text << " Right step " << K;
        }
        for (std::size_t K = Places.size() - 1; K-- > 0;) {
            Press(VK_LEFT);
            EXPECT_EQ(CaretX(), Places[K].first) << Text << " Left step to " << K;
        }
        // Shift+Left from the right end (the logical end) selects from there to the place
        // before it.
        const auto Last = static_cast<int>(Places.back().second) + 1;
        const auto Before = static_cast<int>(Places[Places.size() - 2].second) + 1;
        EXPECT_EQ(Last, static_cast<int>(At.back()) + 1) << Text;
        Ed->SetCaretPosition(1, Last);
        Pump();
        Press(VK_LEFT, true);
        EXPECT_EQ(Ed->SelStart().Pos, std::min(Last, Before)) << Text;
        EXPECT_EQ(Ed->SelEnd().Pos, std::max(Last, Before)) << Text;
    }
}

TEST_F(EditorBidiTest, TypingHebrewAfterLatinPutsEachLetterLeftOfTheOneBefore)
{
    // Hebrew typed after Latin: each letter goes left of the one before; the caret stands at
    // the line's end, where Latin typed next would go.
    SetText("abc ");
    Ed->SetCaretPosition(1, 5);
    Pump();
    const int Cell = Ed->CharWidth();
    const std::string Letters[] = {"\u05d0", "\u05d1", "\u05d2"};
    std::string Typed = "abc ";
    for (const std::string& L : Letters) {
        InjectKeyPress('A', L);
        Pump();
        Typed += L;
        EXPECT_EQ(Ed->ParaList()->LineText(1), Typed);
        EXPECT_EQ(CaretX(), FribidiCarets(Typed, Cell).back()) << Typed;
    }
    EXPECT_EQ(CaretX(), 7 * Cell);
    const std::vector<std::size_t> Order = FribidiOrder(Typed);
    EXPECT_EQ(Order[4], 6u); // gimel, the last typed, stands right after the blank
}

TEST_F(EditorBidiTest, TheSelectionIsMarkedWhereItsCharactersAreDrawn)
{
    const std::string& Text = MarkedLine;
    SetText(Text);
    const int Cell = Ed->CharWidth();
    const std::vector<std::size_t> At = CharOffsets(Text);
    for (const TMarkedSelection& C : MarkedSelections) {
        Ed->SetSelection(1, static_cast<int>(At[C.First]) + 1, 1, static_cast<int>(At[C.Last]) + 1);
        TRecordingDevice Device(Ed->ClientWidth(), Ed->ClientHeight());
        TCanvas Canvas(&Device);
        Ed->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Canvas.Handle()), 0);
        std::vector<std::pair<int, int>> Marked;
        for (const auto& Call : Device.Calls()) {
            if (Call.Name == "FillRect" &&
                ColorToRGB(Call.State.Brush.Color) == ColorToRGB(clHighlight))
                Marked.emplace_back((Call.Points[0].X - Ed->LeftMargin()) / Cell,
                                    (Call.Points[1].X - Ed->LeftMargin()) / Cell);
            // The line is drawn whole, so that its characters keep their places.
            if (Call.Name == "TextOut") {
                EXPECT_EQ(Call.Text, Text);
            }
        }
        std::sort(Marked.begin(), Marked.end());
        EXPECT_EQ(Marked, C.Cells) << C.First << ".." << C.Last;
    }
}

TEST_F(EditorBidiTest, UpAndDownKeepTheColumnWhereTheCaretShows)
{
    // "abc " then alef, bet, gimel drawn right to left: from column 5 of the line below, Up
    // lands where column 5 shows on the Hebrew line, before gimel (drawn in column 4), and
    // Down comes back.
    SetText(Joined({MarkedLine, "abcdefg"}));
    const int Cell = Ed->CharWidth();
    Ed->SetCaretPosition(2, 6);
    Pump();
    Press(VK_UP);
    EXPECT_EQ(Ed->CaretLine(), 1);
    EXPECT_EQ(Ed->CaretLinePos(), static_cast<int>(CharOffsets(MarkedLine)[6]) + 1);
    EXPECT_EQ(CaretX(), 5 * Cell);
    Press(VK_DOWN);
    EXPECT_EQ(Ed->CaretLine(), 2);
    EXPECT_EQ(Ed->CaretLinePos(), 6);
}

TEST_F(EditorBidiTest, TheViewScrollsToWhereTheCaretShows)
{
    // A Hebrew line wider than the editor, in a left-to-right paragraph: its end's caret
    // stands at the line's right end (where Latin typed there goes), so End scrolls right to
    // show it, and Home (the line's left end) back.
    std::string Long;
    for (int I = 0; I < 60; ++I)
        Long += "\u05d0";
    SetText(Long);
    Press(VK_HOME);
    Press(VK_END);
    EXPECT_EQ(Ed->CaretLinePos(), static_cast<int>(Long.size()) + 1);
    EXPECT_GT(Ed->LeftColumn(), 0);
    EXPECT_GE(Ed->CaretPair()->X(), Ed->LeftMargin());
    EXPECT_LE(Ed->CaretPair()->X(), Ed->LeftMargin() + Ed->VisibleColumns() * Ed->CharWidth());
    Press(VK_HOME);
    EXPECT_EQ(Ed->LeftColumn(), 0);
    EXPECT_EQ(Ed->CaretPair()->X(), Ed->LeftMargin());
}
