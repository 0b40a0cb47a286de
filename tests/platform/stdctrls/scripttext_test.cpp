// Text in every script in the standard controls: a list-view row, a grid cell, an edit and a
// rich edit draw each character with a face that has it (tests/support/scripttexts.h).
#include "platform/gfx/recordingdevice.h"
#include "platform/stdctrls/customrichedit.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/grids.h"
#include "platform/stdctrls/listview.h"
#include "tests/platform/stdctrls/listboxtest.h"
#include "tests/support/scripttexts.h"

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
        // The last character stands where it does in the text drawn whole.
        TRecordingDevice Device(300, 24);
        TCanvas Canvas(&Device);
        Canvas.SetFont(E->Font());
        const std::vector<int> Positions = Canvas.CharPositions(S.Text);
        std::size_t Last = S.Text.size() - 1;
        while (Last > 0 && (static_cast<unsigned char>(S.Text[Last]) & 0xC0) == 0x80)
            --Last;
        const LRESULT At = E->Perform(EM_POSFROMCHAR, Last, 0);
        const LRESULT Start = E->Perform(EM_POSFROMCHAR, 0, 0);
        EXPECT_EQ(GetXLParam(At) - GetXLParam(Start), Positions[Last]) << S.Name;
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
