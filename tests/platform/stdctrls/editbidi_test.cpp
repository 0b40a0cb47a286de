// tests/platform/stdctrls/editbidi_test.cpp: the edit's caret in lines that mix right-to-left
// and left-to-right text: placed where its character is drawn in the order fribidi gives, and
// moved by Left and Right across the line as drawn; the selection marked where its characters
// are drawn.
#include "tests/platform/stdctrls/edittest.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/strings.h"
#include "tests/support/scripttexts.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

class EditBidiTest : public EditTest {
protected:
    // Where the caret of Edit shows, in the edit's text coordinates.
    int CaretX(TEdit* Edit)
    {
        TRect R;
        Edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
        return GetCaretState().Pos.X - R.Left;
    }
    static int CellWidth(TEdit* Edit)
    {
        TCanvas Measure;
        Measure.SetFont(Edit->Font());
        return Measure.TextWidth("x");
    }
};

} // namespace

TEST_F(EditBidiTest, TheCaretStandsWhereItsCharacterIsDrawn)
{
    for (const char* Text : MixedDirectionTexts) {
        TEdit* Edit = MakeEdit(Text);
        const int Cell = CellWidth(Edit);
        const std::vector<std::size_t> At = CharOffsets(Text);
        const std::vector<int> Expected = FribidiCarets(Text, Cell);
        ASSERT_EQ(Expected.size(), At.size()) << Text;
        for (std::size_t C = 0; C < At.size(); ++C) {
            Edit->Perform(EM_SETSEL, At[C], At[C]);
            EXPECT_EQ(CaretX(Edit), Expected[C]) << Text << " before character " << C;
        }
        // A click on a character's left quarter puts the caret at its left side: after it
        // where it reads right to left.
        const std::vector<std::size_t> Order = FribidiOrder(Text);
        const std::vector<std::size_t> Levels = FribidiLevels(Text);
        TRect R;
        Edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
        for (std::size_t V = 0; V < Order.size(); ++V) {
            const std::size_t C = Order[V];
            const LRESULT Hit =
                Edit->Perform(EM_CHARFROMPOS, 0, MakeLParam(R.Left + V * Cell + Cell / 4, R.Top));
            EXPECT_EQ(static_cast<std::size_t>(LoWord(Hit)), At[Levels[C] % 2 ? C + 1 : C])
                << Text << " click on character " << C;
        }
        delete Edit;
    }
}

TEST_F(EditBidiTest, LeftAndRightMoveAcrossTheLineAsDrawn)
{
    for (const char* Text : MixedDirectionTexts) {
        TEdit* Edit = MakeEdit(Text);
        const int Cell = CellWidth(Edit);
        const std::vector<std::size_t> At = CharOffsets(Text);
        // Each step goes to the next place a caret can stand, whichever position stands there.
        const auto Places = FribidiCaretPlaces(Text, Cell);
        Edit->Perform(EM_SETSEL, Places.front().second, Places.front().second);
        for (std::size_t K = 1; K < Places.size(); ++K) {
            PressKey(VK_RIGHT);
            PumpEdits();
            EXPECT_EQ(CaretX(Edit), Places[K].first) << Text << " Right step " << K;
        }
        PressKey(VK_RIGHT); // at the right end it stays
        PumpEdits();
        EXPECT_EQ(CaretX(Edit), Places.back().first) << Text;
        for (std::size_t K = Places.size() - 1; K-- > 0;) {
            PressKey(VK_LEFT);
            PumpEdits();
            EXPECT_EQ(CaretX(Edit), Places[K].first) << Text << " Left step to " << K;
        }
        // Shift+Left from the right end selects the character drawn there.
        Edit->Perform(EM_SETSEL, Places.back().second, Places.back().second);
        PressKey(VK_LEFT, {VK_SHIFT});
        PumpEdits();
        DWORD Start = 0, End = 0;
        Edit->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
        const std::size_t Rightmost = FribidiOrder(Text).back();
        EXPECT_EQ(Start, At[Rightmost]) << Text;
        EXPECT_EQ(End, At[Rightmost + 1]) << Text;
        delete Edit;
    }
}

TEST_F(EditBidiTest, TheSelectionIsMarkedWhereItsCharactersAreDrawn)
{
    const std::string& Text = MarkedLine;
    TEdit* Edit = MakeEdit(Text);
    const int Cell = CellWidth(Edit);
    const std::vector<std::size_t> At = CharOffsets(Text);
    TRect R;
    Edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
    for (const TMarkedSelection& C : MarkedSelections) {
        Edit->Perform(EM_SETSEL, At[C.First], At[C.Last]);
        TRecordingDevice Device(Edit->ClientWidth(), Edit->ClientHeight());
        TCanvas Canvas(&Device);
        Edit->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Canvas.Handle()), 0);
        std::vector<std::pair<int, int>> Marked;
        for (const auto& Call : Device.Calls())
            if (Call.Name == "FillRect" &&
                ColorToRGB(Call.State.Brush.Color) == ColorToRGB(clHighlight))
                Marked.emplace_back((Call.Points[0].X - R.Left) / Cell,
                                    (Call.Points[1].X - R.Left) / Cell);
        std::sort(Marked.begin(), Marked.end());
        EXPECT_EQ(Marked, C.Cells) << C.First << ".." << C.Last;
    }
}

TEST_F(EditBidiTest, PastTheLinesEdgeTheCaretGoesOnWhereTheLineReadsOn)
{
    // A right-to-left line reads on at its left: Left from its leftmost place goes to the
    // next line, Right from the next line's start comes back to its end.
    const std::string Hebrew = "\u05e9\u05dc\u05d5\u05dd";
    TMemo* Memo = MakeMemo(Hebrew + "\r\nabc");
    Memo->Perform(EM_SETSEL, Hebrew.size(), Hebrew.size()); // the end: drawn at the left
    PressKey(VK_LEFT);
    PumpEdits();
    DWORD Start = 0, End = 0;
    Memo->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    EXPECT_EQ(Start, Hebrew.size() + 2);
    PressKey(VK_LEFT); // the left-to-right line's start: back to the line before
    PumpEdits();
    Memo->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    EXPECT_EQ(Start, Hebrew.size());
    Memo->Perform(EM_SETSEL, 0, 0); // the start: drawn at the right, nothing before it
    PressKey(VK_RIGHT);
    PumpEdits();
    Memo->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    EXPECT_EQ(Start, 0u);
}
