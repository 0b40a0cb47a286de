// tests/platform/stdctrls/editbidi_test.cpp: the edit's caret in lines that mix right-to-left
// and left-to-right text: placed where a letter typed there appears in the order fribidi
// gives (the paragraph's direction the edit's own), clicks putting it where they click and
// beyond the end at the logical end, moved by Left and Right across the line as drawn; the
// selection marked where its characters are drawn.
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
    static int CellWidth(TCustomEdit* Edit)
    {
        TCanvas Measure;
        Measure.SetFont(Edit->Font());
        return Measure.TextWidth("x");
    }
};

} // namespace

TEST_F(EditBidiTest, TheCaretStandsWhereALetterTypedThereAppears)
{
    for (const char* Text : MixedDirectionTexts) {
        TEdit* Edit = MakeEdit(Text);
        const int Cell = CellWidth(Edit);
        const std::vector<std::size_t> At = CharOffsets(Text);
        const std::vector<int> Expected = FribidiCarets(Text, Cell);
        const std::vector<std::size_t> Levels = FribidiLevels(Text);
        ASSERT_EQ(Expected.size(), At.size()) << Text;
        for (std::size_t C = 0; C < At.size(); ++C) {
            Edit->SetText(Text);
            Edit->Perform(EM_SETSEL, At[C], At[C]);
            const int Before = CaretX(Edit);
            EXPECT_EQ(Before, Expected[C]) << Text << " before character " << C;
            // A letter typed there, of the paragraph's direction (of the run's inside a
            // right-to-left run), is drawn from where the caret stood on (the text after it
            // moving right), by fribidi's order of the new line.
            const bool Inside = C > 0 && C < Levels.size() && Levels[C - 1] % 2 && Levels[C] % 2;
            TypeText(Inside ? "\u05e9" : "x");
            const std::string Typed = Edit->Text();
            ASSERT_EQ(Typed, std::string(Text).insert(At[C], Inside ? "\u05e9" : "x"));
            const std::vector<std::size_t> Order = FribidiOrder(Typed);
            const auto Slot = std::find(Order.begin(), Order.end(), C) - Order.begin();
            EXPECT_EQ(Slot * Cell, Before) << Typed;
        }
        delete Edit;
    }
}

TEST_F(EditBidiTest, AClickPutsTheCaretWhereItClicked)
{
    for (const char* Text : MixedDirectionTexts) {
        TEdit* Edit = MakeEdit(Text);
        const int Cell = CellWidth(Edit);
        const std::size_t Count = CharOffsets(Text).size() - 1;
        TRect R;
        Edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
        const auto Click = [&](int X) {
            const LRESULT Hit = Edit->Perform(EM_CHARFROMPOS, 0, MakeLParam(R.Left + X, R.Top));
            Edit->Perform(EM_SETSEL, LoWord(Hit), LoWord(Hit));
            return static_cast<std::size_t>(LoWord(Hit));
        };
        // On a character's left quarter the caret stands at its left, on its right quarter
        // at its right.
        for (std::size_t V = 0; V < Count; ++V) {
            Click(static_cast<int>(V) * Cell + Cell / 4);
            EXPECT_EQ(CaretX(Edit), static_cast<int>(V) * Cell) << Text << " left of cell " << V;
            Click(static_cast<int>(V + 1) * Cell - Cell / 4);
            EXPECT_EQ(CaretX(Edit), static_cast<int>(V + 1) * Cell)
                << Text << " right of cell " << V;
        }
        // Beyond the line's end: its logical end, and what is typed follows the text.
        EXPECT_EQ(Click(static_cast<int>(Count) * Cell + 3 * Cell), std::string(Text).size())
            << Text;
        EXPECT_EQ(CaretX(Edit), static_cast<int>(Count) * Cell) << Text;
        TypeText("x");
        EXPECT_EQ(Edit->Text(), std::string(Text) + "x");
        delete Edit;
    }
}

TEST_F(EditBidiTest, TheCaretAfterANumberOrNeutralInsideRightToLeftTextStandsWhereTypingGoes)
{
    // Each place reached three ways where it is the line's end: set, by End and by a click
    // beyond the end. A letter typed there appears where the caret stood.
    for (const bool Multi : {false, true})
        for (const TTypingPlace& Place : TypingPlaces) {
            const std::string Text = Place.Text;
            const bool AtEnd = Place.At == Text.size();
            for (int Way = 0; Way < (AtEnd ? 3 : 1); ++Way) {
                SCOPED_TRACE(std::string(Multi ? "memo " : "edit ") + Text + " way " +
                             std::to_string(Way));
                TCustomEdit* Edit = Multi ? static_cast<TCustomEdit*>(MakeMemo(Text))
                                          : static_cast<TCustomEdit*>(MakeEdit(Text));
                const int Cell = CellWidth(Edit);
                TRect R;
                Edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
                if (Way == 0)
                    Edit->Perform(EM_SETSEL, Place.At, Place.At);
                else if (Way == 1) {
                    Edit->Perform(EM_SETSEL, 0, 0);
                    PressKey(VK_END);
                } else {
                    const int Beyond = R.Left + static_cast<int>(CharOffsets(Text).size()) * Cell;
                    const LRESULT Hit =
                        Edit->Perform(EM_CHARFROMPOS, 0, MakeLParam(Beyond + 2 * Cell, R.Top + 1));
                    EXPECT_EQ(static_cast<std::size_t>(LoWord(Hit)), Place.At);
                    Edit->Perform(EM_SETSEL, LoWord(Hit), LoWord(Hit));
                }
                const int Before = GetCaretState().Pos.X - R.Left;
                TypeText("x");
                EXPECT_EQ(Edit->Text(), std::string(Text).insert(Place.At, "x"));
                EXPECT_EQ(Before, FribidiTypedSlot(Text, Place.At, "x") * Cell);
                delete Edit;
            }
        }
}

TEST_F(EditBidiTest, CaretsSelectionAndDeletionGoByWholeCharacters)
{
    // Right from the start and Left from the end stand at every place between two characters
    // as a person counts them and nowhere inside one; Shift+Right selects a whole one; Delete
    // and Backspace take a whole one.
    for (const bool Multi : {false, true})
        for (const TBreakSample& Marked : ClusterLines) {
            const std::string Text = BreakSampleText(Marked);
            const std::vector<std::size_t> Starts = ClusterStarts(Marked);
            SCOPED_TRACE(std::string(Multi ? "memo " : "edit ") + Marked.Name);
            TCustomEdit* Edit = Multi ? static_cast<TCustomEdit*>(MakeMemo(Text))
                                      : static_cast<TCustomEdit*>(MakeEdit(Text));
            const auto Caret = [&] {
                DWORD Start = 0, End = 0;
                Edit->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&Start),
                              reinterpret_cast<LPARAM>(&End));
                return static_cast<std::size_t>(End);
            };
            for (const int Key : {VK_RIGHT, VK_LEFT}) {
                const std::size_t From = Key == VK_RIGHT ? 0 : Text.size();
                Edit->Perform(EM_SETSEL, From, From);
                std::vector<std::size_t> Visited{From};
                for (std::size_t K = 0; K <= Starts.size(); ++K) {
                    PressKey(Key);
                    Visited.push_back(Caret());
                }
                for (std::size_t At : Visited)
                    EXPECT_NE(std::find(Starts.begin(), Starts.end(), At), Starts.end()) << At;
                // (In a line that mixes directions two positions may share a place.)
                for (std::size_t At : Starts) {
                    if (Text.find('\xd7') == std::string::npos) {
                        EXPECT_NE(std::find(Visited.begin(), Visited.end(), At), Visited.end())
                            << At;
                    }
                }
            }
            Edit->Perform(EM_SETSEL, 0, 0);
            PressKey(VK_RIGHT, {VK_SHIFT});
            EXPECT_EQ(Caret(), Starts[1]);
            PressKey(VK_DELETE);
            EXPECT_EQ(Edit->Text(), Text.substr(Starts[1]));
            Edit->SetText(Text);
            Edit->Perform(EM_SETSEL, 0, 0);
            PressKey(VK_DELETE);
            EXPECT_EQ(Edit->Text(), Text.substr(Starts[1]));
            Edit->SetText(Text);
            Edit->Perform(EM_SETSEL, Text.size(), Text.size());
            PressKey(VK_BACK, {}, "\b");
            EXPECT_EQ(Edit->Text(), Text.substr(0, Starts[Starts.size() - 2]));
            delete Edit;
        }
}

// Lines of ASCII alone: in a right-to-left edit their paragraph reads from the right too, so
// blanks and punctuation at their ends change sides ("abc!" shows "!abc").
const char* const AsciiTexts[] = {"abc!", "!abc", "abc", "(a) b.", "Re: 42 -"};

TEST_F(EditBidiTest, ARightToLeftEditReadsFromTheRight)
{
    std::vector<std::string> Texts(std::begin(MixedDirectionTexts), std::end(MixedDirectionTexts));
    Texts.insert(Texts.end(), std::begin(AsciiTexts), std::end(AsciiTexts));
    for (const bool Multi : {false, true})
        for (const std::string& Text : Texts) {
            SCOPED_TRACE(std::string(Multi ? "memo " : "edit ") + Text);
            TCustomEdit* Edit =
                Multi ? static_cast<TCustomEdit*>(new TMemo(Form)) : new TEdit(Form);
            Edit->SetBiDiMode(bdRightToLeft);
            Edit->SetParent(Form);
            Edit->SetBounds(10, 10, 200, Multi ? 60 : 21);
            Edit->SetText(Text);
            Focus(Edit);
            const int Cell = CellWidth(Edit);
            const std::vector<std::size_t> At = CharOffsets(Text);
            TRect R;
            Edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
            // The line stands at the right, its characters where fribidi puts them.
            const int Room = R.Width() - static_cast<int>(At.size() - 1) * Cell;
            const std::vector<int> Expected = FribidiCarets(Text, Cell, true);
            for (std::size_t C = 0; C < At.size(); ++C) {
                Edit->Perform(EM_SETSEL, At[C], At[C]);
                EXPECT_EQ(GetCaretState().Pos.X - R.Left, Room + Expected[C])
                    << "before character " << C;
            }
            // Beyond the line's left end, its logical end; beyond its right end, its start.
            const auto Hit = [&](int X) {
                return static_cast<std::size_t>(
                    LoWord(Edit->Perform(EM_CHARFROMPOS, 0, MakeLParam(X, R.Top + 1))));
            };
            EXPECT_EQ(Hit(R.Left + Room - 1), Text.size());
            EXPECT_EQ(Hit(R.Right - 1), 0u);
            // It is drawn as one text that reads from the right.
            TRecordingDevice Device(Edit->ClientWidth(), Edit->ClientHeight());
            TCanvas Canvas(&Device);
            Edit->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Canvas.Handle()), 0);
            int Drawn = 0;
            for (const auto& Call : Device.Calls())
                if (Call.Name == "TextOut" && Call.DeviceText.Text == Text) {
                    EXPECT_TRUE(Call.DeviceText.Context.RightToLeft);
                    EXPECT_EQ(Call.DeviceText.Origin.X, R.Left + Room);
                    ++Drawn;
                }
            EXPECT_EQ(Drawn, 1);
            delete Edit;
        }
}

// Right to left the sides change places: text stands at the right unless the mode keeps the
// alignment, and a memo justified right stands at the left.
TEST_F(EditBidiTest, ARightToLeftControlsTextStandsAtTheSideItsModeSays)
{
    struct TCase {
        TBiDiMode Mode;
        TAlignment Alignment;
        bool AtRight;
    };
    const TCase Cases[] = {
        {bdLeftToRight, taLeftJustify, false},
        {bdRightToLeft, taLeftJustify, true},
        {bdRightToLeftNoAlign, taLeftJustify, false},
        {bdRightToLeftReadingOnly, taLeftJustify, false},
        {bdRightToLeft, taRightJustify, false},
        {bdLeftToRight, taRightJustify, true},
    };
    for (const TCase& C : Cases)
        for (const bool Multi : {false, true}) {
            if (!Multi && C.Alignment != taLeftJustify)
                continue;
            SCOPED_TRACE(std::to_string(C.Mode) + " " + std::to_string(C.Alignment) +
                         (Multi ? " memo" : " edit"));
            TCustomEdit* Edit = nullptr;
            if (Multi) {
                TMemo* Memo = new TMemo(Form);
                Memo->SetAlignment(C.Alignment);
                Edit = Memo;
            } else {
                Edit = new TEdit(Form);
            }
            Edit->SetBiDiMode(C.Mode);
            Edit->SetParent(Form);
            Edit->SetBounds(10, 10, 200, Multi ? 60 : 21);
            Edit->SetText("abc");
            Focus(Edit);
            TRect R;
            Edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
            const int Width = 3 * CellWidth(Edit);
            // The caret of the line's start: its left end, or its right end right to left.
            Edit->Perform(EM_SETSEL, 0, 0);
            const int Start = GetCaretState().Pos.X - R.Left;
            const int Left = C.AtRight ? R.Width() - Width : 0;
            EXPECT_EQ(Start, C.Mode == bdLeftToRight ? Left : Left + Width);
            delete Edit;
        }
}

TEST_F(EditBidiTest, LeftAndRightMoveAcrossTheLineAsDrawn)
{
    for (const char* Text : MixedDirectionTexts) {
        TEdit* Edit = MakeEdit(Text);
        const int Cell = CellWidth(Edit);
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
        // Shift+Left from the right end selects from there to the place before it.
        const std::size_t Last = Places.back().second, Before = Places[Places.size() - 2].second;
        Edit->Perform(EM_SETSEL, Last, Last);
        PressKey(VK_LEFT, {VK_SHIFT});
        PumpEdits();
        DWORD Start = 0, End = 0;
        Edit->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
        EXPECT_EQ(Start, std::min(Last, Before)) << Text;
        EXPECT_EQ(End, std::max(Last, Before)) << Text;
        EXPECT_EQ(Last, std::string(Text).size()) << Text; // the logical end stands rightmost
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
    // A left-to-right memo's lines read on at their right, a Hebrew one too: Right from its
    // end goes to the next line; a right-to-left memo's lines read on at their left.
    const std::string Hebrew = "\u05e9\u05dc\u05d5\u05dd";
    for (const bool RightToLeft : {false, true}) {
        TMemo* Memo = new TMemo(Form);
        Memo->SetBiDiMode(RightToLeft ? bdRightToLeft : bdLeftToRight);
        Memo->SetParent(Form);
        Memo->SetBounds(10, 40, 200, 120);
        Memo->SetText(Hebrew + "\r\nabc");
        Focus(Memo);
        const int On = RightToLeft ? VK_LEFT : VK_RIGHT;
        const int Back = RightToLeft ? VK_RIGHT : VK_LEFT;
        Memo->Perform(EM_SETSEL, Hebrew.size(), Hebrew.size()); // the end: the far edge
        PressKey(On);
        PumpEdits();
        DWORD Start = 0, End = 0;
        Memo->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
        EXPECT_EQ(Start, Hebrew.size() + 2) << RightToLeft;
        if (!RightToLeft) {
            PressKey(Back); // the left-to-right line's start: back to the line before
            PumpEdits();
            Memo->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&Start),
                          reinterpret_cast<LPARAM>(&End));
            EXPECT_EQ(Start, Hebrew.size());
        }
        Memo->Perform(EM_SETSEL, 0, 0); // the start: the near edge, nothing before it
        PressKey(Back);
        PumpEdits();
        Memo->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
        EXPECT_EQ(Start, 0u) << RightToLeft;
        delete Memo;
    }
}

TEST_F(EditBidiTest, AClickBeyondAMemoLinesEndTypesAfterIt)
{
    const std::string Mixed = "Hello \u0645\u0631\u062d\u0628\u0627";
    TMemo* Memo = MakeMemo(Mixed + "\r\nabc");
    const int Cell = CellWidth(Memo);
    TRect R;
    Memo->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
    const LRESULT Hit = Memo->Perform(EM_CHARFROMPOS, 0, MakeLParam(R.Left + 14 * Cell, R.Top + 1));
    EXPECT_EQ(static_cast<std::size_t>(LoWord(Hit)), Mixed.size());
    Memo->Perform(EM_SETSEL, LoWord(Hit), LoWord(Hit));
    EXPECT_EQ(GetCaretState().Pos.X - R.Left, 11 * Cell);
    TypeText("x");
    EXPECT_EQ(Memo->Text(), Mixed + "x\r\nabc");
}

TEST_F(EditBidiTest, AClickBeyondALineEndingInAZeroWidthCharacterTypesAtItsEnd)
{
    // With the real faces these characters take no room: the line's last character and its end
    // are drawn at one place. Beyond the line a click stands for the end, after the character,
    // and what is typed there appears last, as fribidi orders the new line.
    SetDeterministicFontMetrics(false);
    const char* const Lines[] = {
        "abc\u200b",                              // a zero-width space after Latin
        "abc \u05e9\u05dc\u05d5\u05dd\u200b",     // ... after Hebrew
        "abc \u05e9\u05dc\u05d5\u05dd 123\u200b", // ... after a number inside Hebrew
        "abc \u05e9\u05dc\u05d5\u05dd\u200e",     // a left-to-right mark after Hebrew
        "abc \u05e9\u05dc\u05d5\u05dd\u200f",     // a right-to-left mark after Hebrew
        "abc \u05e9\u05dc\u05d5\u05dd\u05b8",     // a vowel point on the last Hebrew letter
        "abc \U0001f468\u200d",                   // a joiner after an emoji
    };
    for (const bool Multi : {false, true})
        for (const std::string Text : Lines) {
            SCOPED_TRACE(std::string(Multi ? "memo " : "edit ") + Text);
            TCustomEdit* Edit = Multi ? static_cast<TCustomEdit*>(MakeMemo(Text))
                                      : static_cast<TCustomEdit*>(MakeEdit(Text));
            TCanvas Measure;
            Measure.SetFont(Edit->Font());
            const int Width = Measure.TextWidth(Text);
            TRect R;
            Edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
            const LRESULT Hit =
                Edit->Perform(EM_CHARFROMPOS, 0, MakeLParam(R.Left + Width + 12, R.Top + 2));
            EXPECT_EQ(static_cast<std::size_t>(LoWord(Hit)), Text.size());
            Edit->Perform(EM_SETSEL, LoWord(Hit), LoWord(Hit));
            const int Before = GetCaretState().Pos.X - R.Left;
            TypeText("x");
            const std::string Typed = Edit->Text();
            EXPECT_EQ(Typed, Text + "x");
            // The x is the last character fribidi draws, at the line's right end where the
            // caret stood.
            const std::vector<std::size_t> Order = FribidiOrder(Typed);
            ASSERT_FALSE(Order.empty());
            EXPECT_EQ(Order.back(), CharOffsets(Typed).size() - 2) << "x drawn inside the line";
            EXPECT_EQ(Before, Width);
            delete Edit;
        }
}
