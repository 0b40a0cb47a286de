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

// Each script sample becomes its own paragraph. For each recorded text output, the advance
// recorded for each character must equal the width the font's carets give that character.
TEST(RichScripts, EachCharacterTakesTheWidthTheFontDrawsItWith)
{
    // Real font metrics are used, because the comparison is with what the font reports for its own
    // shaping.
    SetDeterministicFontMetrics(false);
    // The test skips, rather than fails, where these families are missing.
    if (!FontFamilyInstalled("Liberation Sans") || !FontFamilyInstalled("DejaVu Sans"))
        GTEST_SKIP() << "the Liberation and DejaVu fonts are not installed";
    std::vector<std::string> Paragraphs;
    for (const TScriptSample& S : ScriptSamples)
        Paragraphs.push_back(S.Text);
    const TRichDocument D = Doc(Paragraphs, Plain(240), TRichParaFormat{});
    // The recording device keeps each call made on it, so the text outputs and their advances can
    // be read after drawing.
    TRecordingDevice Device(800, 800);
    TCanvas Canvas(&Device);
    TRichLayout L(D);
    L.SetCanvas(&Canvas);
    // The lines wrap at 700, inside the 800-pixel device.
    L.SetWidth(700);
    L.Draw(&Canvas, TPoint{0, 0}, TRect{0, 0, 800, 800}, TRichPaintOptions{});
    ExpectRecordedTextsDrawn(Device, "rich text");
    int Texts = 0;
    for (const auto& Call : Device.Calls()) {
        // Only text outputs that carry advances are compared; other calls are passed over.
        if (Call.Name != "TextOut" || Call.DeviceText.Advances.empty())
            continue;
        const TDeviceText& T = Call.DeviceText;
        const auto Font = TFontInstance::Get(Call.State.Font);
        // Carets is indexed by byte offset and has an entry at the text's end. Decode gives the
        // starting byte of each character.
        const std::vector<int> Carets = Font->CaretPositions(T.Text);
        std::vector<std::size_t> Offsets;
        Font->Decode(T.Text, &Offsets);
        // One advance per decoded character; the assertion stops the test before the loop below
        // could index past either vector.
        ASSERT_EQ(Offsets.size(), T.Advances.size()) << T.Text;
        for (std::size_t C = 0; C < Offsets.size(); ++C) {
            // A character ends where the next one starts, and the last one ends at the text's end.
            // Two two-byte characters give Offsets {0, 2}, so the spans are [0, 2) and [2, 4).
            const std::size_t End = C + 1 < Offsets.size() ? Offsets[C + 1] : T.Text.size();
            EXPECT_EQ(T.Advances[C], Carets[End] - Carets[Offsets[C]])
                << T.Text << " character " << C;
        }
        ++Texts;
    }
    // At least ten texts must have been compared, so the test cannot pass by finding almost none.
    EXPECT_GE(Texts, 10);
}

namespace {

// "مرحبا" (five letters, two bytes each) with the letters [From, To) in a second format.
struct TSplitWord {
    // The label shown with a failing case.
    const char* Name;
    // Letter indexes; SplitWord doubles them into byte offsets into Word.
    int From;
    int To;
    // The format of the letters from From up to, but not including, To.
    TRichCharFormat Second;
};

// Automatic colour is switched off, so Color is the colour drawn.
TRichCharFormat Coloured(TColor Color)
{
    TRichCharFormat F = Plain(240);
    F.AutoColor = false;
    F.Color = Color;
    return F;
}

const std::string Word = "\u0645\u0631\u062d\u0628\u0627";

// Builds one paragraph of up to three runs: plain before From, Second over [From, To), and plain
// after To. For {1, 3}, bytes [0, 2) are plain, [2, 6) are in Second and [6, 10) are plain.
TRichDocument SplitWord(const TSplitWord& Case)
{
    TRichDocument D;
    D.SetDefaultFormat(Plain(240));
    const std::size_t From = static_cast<std::size_t>(Case.From) * 2;
    const std::size_t To = static_cast<std::size_t>(Case.To) * 2;
    // No empty run is added when the split starts at the first letter or ends at the last.
    if (From > 0)
        D.Append(Word.substr(0, From), Plain(240));
    D.Append(Word.substr(From, To - From), Case.Second);
    if (To < Word.size())
        D.Append(Word.substr(To), Plain(240));
    return D;
}

// The glyphs a recorded text draws, their characters counted in Word.
std::vector<TTextGlyph> DrawnGlyphs(const TRecordingDevice::TCall& Call)
{
    const TDeviceText& T = Call.DeviceText;
    const auto Font = TFontInstance::Get(Call.State.Font);
    // The recorded coding and context are passed as well as the text, so a piece is shaped as it
    // was drawn.
    std::vector<TTextGlyph> Glyphs = Font->TextGlyphs(T.Text, T.Coding, &T.Context);
    // Each piece is part of Word. Its byte offset, halved, moves glyph character indexes from the
    // piece to the whole word: a piece at byte 2 turns Char 0 into 1.
    const std::size_t At = Word.find(T.Text);
    EXPECT_NE(At, std::string::npos) << T.Text;
    for (TTextGlyph& G : Glyphs) {
        G.Char += At / 2;
        G.CharEnd += At / 2;
    }
    return Glyphs;
}

} // namespace

TEST(RichScripts, AWordOfSeveralFormatsJoinsAsOneWord)
{
    SetDeterministicFontMetrics(false);
    if (!FontFamilyInstalled("Liberation Sans") || !FontFamilyInstalled("DejaVu Sans"))
        GTEST_SKIP() << "the Liberation and DejaVu fonts are not installed";
    // Reh joins no letter after it: the first split cuts no join, the others each cut one.
    const TSplitWord Cases[] = {
        {"first two letters red", 0, 2, Coloured(clRed)},
        {"first letter red", 0, 1, Coloured(clRed)},
        {"middle letter red", 2, 3, Coloured(clRed)},
        {"last letter red", 4, 5, Coloured(clRed)},
        {"second and third letters red", 1, 3, Coloured(clRed)},
        {"first three letters larger", 0, 3, Plain(360)},
        {"middle three letters bold", 1, 4, With(Plain(240), reBold)},
    };
    for (const TSplitWord& Case : Cases) {
        const TRichDocument D = SplitWord(Case);
        TRecordingDevice Device(300, 100);
        TCanvas Canvas(&Device);
        TRichLayout L(D);
        L.SetCanvas(&Canvas);
        L.SetWidth(280);
        L.Draw(&Canvas, TPoint{0, 0}, TRect{0, 0, 300, 100}, TRichPaintOptions{});
        // The glyphs of all text outputs are gathered, and together they must equal the whole word
        // shaped at once.
        std::vector<TTextGlyph> Drawn;
        for (const auto& Call : Device.Calls())
            if (Call.Name == "TextOut" && !Call.DeviceText.Text.empty())
                for (const TTextGlyph& G : DrawnGlyphs(Call))
                    Drawn.push_back(G);
        ExpectShapedAsHbShapes(Drawn, TFontInstance::Get(TFontRequest{})->Decode(Word), false,
                               Case.Name);
    }
}

// The word drawn in two colours shows the very pixels of the word drawn whole, and is as wide.
TEST(RichScripts, AWordOfTwoColoursCoversWhatTheWholeWordCovers)
{
    SetDeterministicFontMetrics(false);
    if (!FontFamilyInstalled("Liberation Sans") || !FontFamilyInstalled("DejaVu Sans"))
        GTEST_SKIP() << "the Liberation and DejaVu fonts are not installed";
    const TRichDocument D = SplitWord({"second and third letters red", 1, 3, Coloured(clRed)});
    TTestCanvas Split(200, 40);
    TRichLayout L(D);
    L.SetCanvas(&Split.Canvas);
    L.SetWidth(180);
    L.Draw(&Split.Canvas, TPoint{0, 0}, TRect{0, 0, 200, 40}, TRichPaintOptions{});
    TTestCanvas Whole(200, 40);
    // The whole word is drawn in the same format at 96 pixels per inch, on the split line's
    // baseline, so both drawings place it alike.
    SelectRichFont(&Whole.Canvas, Plain(240), 96);
    Whole.Canvas.SetTextAlign(TA_LEFT | TA_BASELINE);
    // With a transparent background only the glyphs' ink changes pixels.
    Whole.Canvas.SetBkMode(TRANSPARENT);
    Whole.Canvas.TextOut(0, L.Line(0).Baseline, Word);
    int Inked = 0, Differ = 0;
    for (int Y = 0; Y < 40; ++Y)
        for (int X = 0; X < 200; ++X) {
            const bool Ink = Whole.Device.GetPixel(X, Y) != clWhite;
            Inked += Ink;
            // A pixel counts when exactly one of the two drawings inked it.
            Differ += (Split.Device.GetPixel(X, Y) != clWhite) != Ink;
        }
    // At least 50 inked pixels, so two empty drawings cannot pass with no differing pixels.
    EXPECT_GT(Inked, 50);
    EXPECT_EQ(Differ, 0) << "pixels inked in one drawing only";
    // Measured as drawn: the line ends where the whole word does.
    EXPECT_EQ(L.Line(0).Right(), Whole.Canvas.TextWidth(Word));
}
