// Rich text in every script: each character drawn with a face that has it, and placed where
// the font draws it, so that joined Arabic and shaped Devanagari keep their shaped widths.
#include "platform/richtext/richlayout.h"

#include "platform/gfx/recordingdevice.h"
#include "tests/platform/richtext/richtexttest.h"
#include "tests/support/scripttexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace RichTest;

TEST(RichScripts, EachCharacterTakesTheWidthTheFontDrawsItWith)
{
    SetDeterministicFontMetrics(false);
    if (!FontFamilyInstalled("Liberation Sans") || !FontFamilyInstalled("DejaVu Sans"))
        GTEST_SKIP() << "the Liberation and DejaVu fonts are not installed";
    std::vector<std::string> Paragraphs;
    for (const TScriptSample& S : ScriptSamples)
        Paragraphs.push_back(S.Text);
    const TRichDocument D = Doc(Paragraphs, Plain(240), TRichParaFormat{});
    TRecordingDevice Device(800, 800);
    TCanvas Canvas(&Device);
    TRichLayout L(D);
    L.SetCanvas(&Canvas);
    L.SetWidth(700);
    L.Draw(&Canvas, TPoint{0, 0}, TRect{0, 0, 800, 800}, TRichPaintOptions{});
    ExpectRecordedTextsDrawn(Device, "rich text");
    int Texts = 0;
    for (const auto& Call : Device.Calls()) {
        if (Call.Name != "TextOut" || Call.DeviceText.Advances.empty())
            continue;
        const TDeviceText& T = Call.DeviceText;
        const auto Font = TFontInstance::Get(Call.State.Font);
        const std::vector<int> Carets = Font->CaretPositions(T.Text);
        std::vector<std::size_t> Offsets;
        Font->Decode(T.Text, &Offsets);
        ASSERT_EQ(Offsets.size(), T.Advances.size()) << T.Text;
        for (std::size_t C = 0; C < Offsets.size(); ++C) {
            const std::size_t End = C + 1 < Offsets.size() ? Offsets[C + 1] : T.Text.size();
            EXPECT_EQ(T.Advances[C], Carets[End] - Carets[Offsets[C]])
                << T.Text << " character " << C;
        }
        ++Texts;
    }
    EXPECT_GE(Texts, 10);
}
