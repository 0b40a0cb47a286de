// Text in every script in the standard controls: a list-view row, a grid cell, an edit and a
// rich edit draw each character with a face that has it (tests/support/scripttexts.h); a
// memo wraps such text at its drawn width.
#include "platform/gfx/recordingdevice.h"
#include "platform/stdctrls/customrichedit.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/grids.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/memo.h"
#include "tests/platform/stdctrls/listboxtest.h"
#include "tests/support/scripttexts.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

class ScriptTextControls : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        SetDeterministicFontMetrics(false);
        if (!FontFamilyInstalled("Liberation Sans") || !FontFamilyInstalled("DejaVu Sans"))
            GTEST_SKIP() << "the Liberation and DejaVu fonts are not installed";
    }
    // Paints the control's client area on a recording device, checks every drawn text and
    // gives the texts drawn.
    static std::set<std::string> PaintChecked(TWinControl* C, const std::string& Where)
    {
        TRecordingDevice Device(C->ClientWidth(), C->ClientHeight());
        TCanvas Canvas(&Device);
        C->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Canvas.Handle()), 0);
        ExpectRecordedTextsDrawn(Device, Where);
        std::set<std::string> Texts;
        for (const auto& Call : Device.Calls())
            if (Call.Name == "TextOut")
                Texts.insert(Call.DeviceText.Text);
        return Texts;
    }
};

} // namespace

TEST_F(ScriptTextControls, ListViewRowsShowEveryScript)
{
    auto* L = Place<TListView>(0, 0, 390, 290);
    L->SetViewStyle(vsReport);
    for (const char* Caption : {"Subject", "Sender"}) {
        TListColumn* C = L->Columns()->Add();
        C->SetCaption(Caption);
        C->SetWidth(180);
    }
    for (const TScriptSample& S : ScriptSamples) {
        TListItem* Item = L->Items()->Add();
        Item->SetCaption(S.Text);
        Item->SubItems()->Add(std::string(S.Name) + " " + S.Text);
    }
    Pump();
    const std::set<std::string> Drawn = PaintChecked(L, "list view");
    for (const TScriptSample& S : ScriptSamples)
        EXPECT_TRUE(Drawn.count(S.Text)) << S.Name;
}

TEST_F(ScriptTextControls, GridCellsShowEveryScript)
{
    auto* G = Place<TStringGrid>(0, 0, 390, 290);
    G->SetColCount(2);
    G->SetRowCount(11);
    G->SetDefaultColWidth(150);
    int Row = 1;
    for (const TScriptSample& S : ScriptSamples)
        G->SetCells(1, Row++, S.Text);
    Pump();
    const std::set<std::string> Drawn = PaintChecked(G, "grid");
    for (const TScriptSample& S : ScriptSamples)
        EXPECT_TRUE(Drawn.count(S.Text)) << S.Name;
}

TEST_F(ScriptTextControls, EditsShowEveryScriptShapedAndInReadingOrder)
{
    for (const TScriptSample& S : ScriptSamples) {
        auto* E = Place<TEdit>(0, 0, 300, 24);
        E->SetText(S.Text);
        Pump();
        // Drawn whole, so that its letters join and read in their order.
        EXPECT_TRUE(PaintChecked(E, std::string("edit ") + S.Name).count(S.Text)) << S.Name;
        // The caret before the last character stands where it does in the text drawn whole:
        // at its left side, or at its right side where it is drawn right to left (left of
        // the first character).
        TRecordingDevice Device(300, 24);
        TCanvas Canvas(&Device);
        Canvas.SetFont(E->Font());
        const std::vector<int> Positions = Canvas.CharPositions(S.Text);
        std::size_t Last = S.Text.size() - 1;
        while (Last > 0 && (static_cast<unsigned char>(S.Text[Last]) & 0xC0) == 0x80)
            --Last;
        const LRESULT At = E->Perform(EM_POSFROMCHAR, Last, 0);
        TRect R;
        E->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
        TRecordingDevice Painted(E->ClientWidth(), E->ClientHeight());
        TCanvas PaintCanvas(&Painted);
        E->Perform(WM_PAINT, reinterpret_cast<WPARAM>(PaintCanvas.Handle()), 0);
        const auto Drawn =
            std::find_if(Painted.Calls().begin(), Painted.Calls().end(), [&](const auto& Call) {
                return Call.Name == "TextOut" && Call.DeviceText.Text == S.Text;
            });
        ASSERT_NE(Drawn, Painted.Calls().end()) << S.Name;
        const auto Font = TFontInstance::Get(Drawn->State.Font);
        const std::vector<TTextGlyph> Glyphs = Font->TextGlyphs(S.Text);
        const std::size_t LastChar = Font->Decode(S.Text).size() - 1;
        const auto Of = [&](std::size_t C) {
            return *std::find_if(Glyphs.begin(), Glyphs.end(),
                                 [C](const TTextGlyph& G) { return G.Char <= C && C < G.CharEnd; });
        };
        const TTextGlyph LastGlyph = Of(LastChar);
        if (LastGlyph.X < Of(0).X)
            EXPECT_EQ(GetXLParam(At) - R.Left, LastGlyph.X + LastGlyph.Advance) << S.Name;
        else
            EXPECT_EQ(GetXLParam(At) - R.Left, Positions[Last]) << S.Name;
        delete E;
    }
}

TEST_F(ScriptTextControls, RichEditsShowEveryScript)
{
    auto* R = Place<TRichEdit>(0, 0, 390, 290);
    std::string Text;
    for (const TScriptSample& S : ScriptSamples)
        Text += S.Text + "\r\n";
    R->SetText(Text);
    Pump();
    TRecordingDevice Device(R->ClientWidth(), R->ClientHeight());
    TCanvas Canvas(&Device);
    R->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Canvas.Handle()), 0);
    ExpectRecordedTextsDrawn(Device, "rich edit");
    // The rich edit places each character where the font draws it: joined Arabic letters
    // and shaped Devanagari take their shaped widths, with no gap or overlap between them.
    int Lines = 0;
    for (const auto& Call : Device.Calls()) {
        if (Call.Name != "TextOut" || Call.DeviceText.Advances.empty())
            continue;
        const auto Font = TFontInstance::Get(Call.State.Font);
        const std::vector<int> Carets = Font->CaretPositions(Call.DeviceText.Text);
        std::vector<size_t> Offsets;
        Font->Decode(Call.DeviceText.Text, &Offsets);
        ASSERT_EQ(Offsets.size(), Call.DeviceText.Advances.size());
        for (std::size_t C = 0; C < Offsets.size(); ++C) {
            const std::size_t End =
                C + 1 < Offsets.size() ? Offsets[C + 1] : Call.DeviceText.Text.size();
            EXPECT_EQ(Call.DeviceText.Advances[C], Carets[End] - Carets[Offsets[C]])
                << Call.DeviceText.Text << " character " << C;
        }
        ++Lines;
    }
    EXPECT_GE(Lines, 10);
}

TEST_F(ScriptTextControls, MemosWrapShapedTextAtItsDrawnWidth)
{
    // Joined Arabic letters, accents combined with their letters and Chinese without blanks:
    // each line the memo wraps fits its width as drawn, and takes all that would.
    const std::string Texts[] = {
        "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 "
        "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 "
        "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645",
        "e\u0301te\u0301 cafe\u0301 re\u0301sume\u0301 e\u0301te\u0301 cafe\u0301 "
        "re\u0301sume\u0301 e\u0301te\u0301 cafe\u0301 re\u0301sume\u0301 e\u0301te\u0301",
        "\u4f60\u597d\u4e16\u754c\u4f60\u597d\u4e16\u754c\u4f60\u597d\u4e16\u754c\u4f60\u597d"
        "\u4e16\u754c\u4f60\u597d\u4e16\u754c",
    };
    for (const std::string& Text : Texts) {
        auto* M = Place<TMemo>(0, 0, 120, 200);
        M->SetWordWrap(true);
        M->SetText(Text);
        Pump();
        TRect R;
        M->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&R));
        TCanvas Measure;
        Measure.SetFont(M->Font());
        const int Count = static_cast<int>(M->Perform(EM_GETLINECOUNT, 0, 0));
        ASSERT_GE(Count, 2) << Text;
        for (int L = 0; L < Count; ++L) {
            const auto Start = static_cast<std::size_t>(M->Perform(EM_LINEINDEX, L, 0));
            const auto Length = static_cast<std::size_t>(M->Perform(EM_LINELENGTH, Start, 0));
            std::string Line = Text.substr(Start, Length);
            while (!Line.empty() && Line.back() == ' ')
                Line.pop_back(); // blanks hang past the edge
            EXPECT_LE(Measure.TextWidth(Line), R.Width()) << Text << " line " << L;
            if (L + 1 == Count)
                continue;
            // The next line's first word (or character, where there are no blanks) did not fit.
            const std::size_t Next = Start + Length;
            std::size_t End = Text.find(' ', Next);
            if (Text.find(' ') == std::string::npos)
                End = Next + 3; // one Chinese character
            const std::string Longer = Text.substr(Start, std::min(End, Text.size()) - Start);
            EXPECT_GT(Measure.TextWidth(Longer), R.Width()) << Text << " line " << L;
        }
        delete M;
    }
}
