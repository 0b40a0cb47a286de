// Text in every script through the canvas: each character drawn with a face that has it,
// shaped as hb-shape shapes it and in the order fribidi gives, on the screen and on paper, and
// read back from the printed file by pdftotext.
#include "platform/gfx/canvas.h"
#include "platform/gfx/printerdevice.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/process.h"
#include "platform/rtl/strings.h"
#include "tests/support/pdftools.h"
#include "tests/support/scripttexts.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

class TextScripts : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDeterministicFontMetrics(false);
        if (!FontFamilyInstalled("Liberation Sans") || !FontFamilyInstalled("DejaVu Sans"))
            GTEST_SKIP() << "the Liberation and DejaVu fonts are not installed";
    }
};

} // namespace

TEST_F(TextScripts, EveryCharacterSomeFaceHasIsDrawnWithAGlyph)
{
    for (const char* Face : {"Arial", "Times New Roman", "Courier New", "MS Sans Serif"})
        for (bool Bold : {false, true})
            for (const TScriptSample& S : ScriptSamples) {
                TFontRequest Font;
                Font.FaceName = Face;
                Font.Height = -16;
                Font.Weight = Bold ? FW_BOLD : FW_NORMAL;
                ExpectNoMissingGlyphs(Font, S.Text, tcAuto, S.Name);
            }
}

TEST_F(TextScripts, TextOutAndDrawTextDrawWithTheGlyphsTheyMeasure)
{
    for (const TScriptSample& S : ScriptSamples) {
        TRecordingDevice Device(400, 200);
        TCanvas Canvas(&Device);
        Canvas.Font()->SetName("Arial");
        Canvas.Font()->SetHeight(-16);
        Canvas.TextOut(5, 5, S.Text);
        // Wrapped at its blanks, and cut with an ellipsis.
        const std::string Long = S.Text + " " + S.Text + " " + S.Text;
        const int Width = Canvas.TextWidth(S.Text) + 4;
        TRect Wrapped{0, 30, Width, 200};
        Canvas.DrawText(Long, Wrapped, DT_WORDBREAK | DT_NOPREFIX);
        TRect Cut{0, 0, Width, 20};
        Canvas.DrawText(Long, Cut, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        ExpectRecordedTextsDrawn(Device, S.Name);
        // Each drawn piece stays within what it measured: the wrapped lines within the box.
        for (const auto& Call : Device.Calls()) {
            if (Call.Name != "TextOut" || Call.Points.empty() || Call.Points[0].Y < 30)
                continue;
            const auto Font = TFontInstance::Get(Call.State.Font);
            int Right = 0;
            for (const TTextGlyph& G :
                 Font->TextGlyphs(Call.DeviceText.Text, Call.DeviceText.Coding))
                Right = std::max(Right, G.X + G.Advance);
            EXPECT_EQ(Right, Font->TextExtent(Call.DeviceText.Text, 0, Call.DeviceText.Coding).cx)
                << S.Name;
            EXPECT_LE(Right, Width) << S.Name;
        }
    }
}

TEST_F(TextScripts, ArabicJoinsAndDevanagariShapesAsHbShapeDoes)
{
    TFontRequest Font;
    Font.FaceName = "Arial";
    Font.Height = -32; // 32 pixels to the em
    // The last word's middle letter only a second fallback face has (Noto Sans Arabic, not
    // DejaVu Sans): its neighbours still join it.
    for (const std::string Text : {"مرحبا بالعالم", "नमस्ते", "e\u0301", "\u0628\u08A0\u0628"}) {
        const auto Instance = TFontInstance::Get(Font);
        const std::u32string Codes = Instance->Decode(Text);
        const std::vector<TTextGlyph> Ours = Instance->TextGlyphs(Text);
        // Each face's glyphs against hb-shape's of the whole line with that face.
        ExpectShapedAsHbShapes(Ours, Codes, true, Text);
    }
}

TEST_F(TextScripts, RightToLeftLinesAreDrawnInTheOrderFribidiGives)
{
    TFontRequest Font;
    Font.FaceName = "Arial";
    Font.Height = -16;
    // A line is a paragraph that reads left to right whatever it starts with (a grid cell's
    // pasted text shows its start at the left), right to left where the control reads so.
    for (const std::string Text : {"שלום עולם", "مرحبا بالعالم", "Re: שלום 2024 עולם!",
                                   "Sale 50% مرحبا (VIP) بالعالم", "مرحبا بالعال… Paste: abc"}) {
        for (int Case = 0; Case < 4; ++Case) {
            const bool Deterministic = Case % 2, RightToLeft = Case / 2;
            SetDeterministicFontMetrics(Deterministic);
            const auto Instance = TFontInstance::Get(Font);
            TTextContext Reading;
            Reading.RightToLeft = RightToLeft;
            const std::vector<TTextGlyph> Glyphs = Instance->TextGlyphs(Text, tcAuto, &Reading);
            // Clusters left to right, against fribidi's order of their first characters.
            std::vector<std::size_t> Ours;
            for (const TTextGlyph& G : Glyphs)
                if (Ours.empty() || Ours.back() != G.Char)
                    Ours.push_back(G.Char);
            std::vector<std::size_t> Theirs;
            for (std::size_t I : FribidiOrder(Text, RightToLeft))
                if (std::find(Ours.begin(), Ours.end(), I) != Ours.end())
                    Theirs.push_back(I);
            EXPECT_EQ(Ours, Theirs) << Text << (Deterministic ? " (deterministic)" : "")
                                    << (RightToLeft ? " right to left" : "");
            // Glyphs go left to right without overlapping runs.
            for (std::size_t I = 1; I < Glyphs.size(); ++I)
                EXPECT_GE(Glyphs[I].X + Glyphs[I].Advance, Glyphs[I - 1].X) << Text;
        }
    }
    SetDeterministicFontMetrics(false);
}

// DrawText and ExtTextOut reading right to left order every line by that paragraph direction,
// lines of ASCII alone too ("abc!" shows "!abc"); each line stands where its format's alignment
// puts it.
TEST_F(TextScripts, RightToLeftReadingOrdersLinesOfAsciiAsFribidiDoes)
{
    const std::vector<std::string> Lines = {"abc!", "(a) b.", "Re: 42 -", "!abc", "x, y; z?"};
    std::string Text;
    for (const std::string& L : Lines)
        Text += (Text.empty() ? "" : "\r\n") + L;
    for (const unsigned Align : {DT_LEFT, DT_RIGHT}) {
        TRecordingDevice Device(400, 300);
        TCanvas Canvas(&Device);
        Canvas.Font()->SetName("Arial");
        Canvas.Font()->SetHeight(-16);
        TRect R{10, 0, 390, 300};
        Canvas.DrawText(Text, R, Align | DT_RTLREADING | DT_NOPREFIX);
        Canvas.ExtTextOut(10, 250, ETO_RTLREADING, nullptr, Lines.front());
        std::size_t Seen = 0;
        for (const auto& Call : Device.Calls()) {
            if (Call.Name != "TextOut")
                continue;
            const std::string& Line = Call.DeviceText.Text;
            ASSERT_EQ(Line, Seen < Lines.size() ? Lines[Seen] : Lines.front());
            ++Seen;
            EXPECT_TRUE(Call.DeviceText.Context.RightToLeft) << Line;
            const auto Font = TFontInstance::Get(Call.State.Font);
            std::vector<std::size_t> Ours;
            for (const TTextGlyph& G :
                 Font->TextGlyphs(Line, Call.DeviceText.Coding, &Call.DeviceText.Context))
                if (Ours.empty() || Ours.back() != G.Char)
                    Ours.push_back(G.Char);
            std::vector<std::size_t> Theirs;
            for (std::size_t I : FribidiOrder(Line, true))
                if (Line[I] != ' ')
                    Theirs.push_back(I);
            Ours.erase(std::remove_if(Ours.begin(), Ours.end(),
                                      [&](std::size_t I) { return Line[I] == ' '; }),
                       Ours.end());
            EXPECT_EQ(Ours, Theirs) << Line;
            if (Seen <= Lines.size()) {
                const int Width = Font->TextExtent(Line).cx;
                EXPECT_EQ(Call.DeviceText.Origin.X, Align == DT_RIGHT ? 390 - Width : 10) << Line;
            }
        }
        EXPECT_EQ(Seen, Lines.size() + 1);
    }
}

TEST_F(TextScripts, CaretsStayInStoredOrderAndSumToTheWidth)
{
    const auto Font = TFontInstance::Get(TFontRequest{"Arial", -16});
    for (const TScriptSample& S : ScriptSamples) {
        const std::vector<int> Carets = Font->CaretPositions(S.Text);
        EXPECT_TRUE(std::is_sorted(Carets.begin(), Carets.end())) << S.Name;
        EXPECT_EQ(Carets.back(), Font->TextExtent(S.Text).cx) << S.Name;
        EXPECT_GT(Carets.back(), 0) << S.Name;
    }
}

TEST_F(TextScripts, APrintedPageShowsTheGlyphsTheScreenShows)
{
    const TestSupport::TTempFolder Folder;
    TPrintJob Job;
    Job.SetFileName(Folder.Path() + "scripts.pdf");
    std::vector<std::vector<TColor>> Printed;
    auto Draw = [](TCanvas& C) {
        C.Font()->SetName("Arial");
        C.Font()->SetSize(12);
        int Y = 20;
        for (const TScriptSample& S : ScriptSamples) {
            C.TextOut(20, Y, S.Text);
            Y += 80;
        }
    };
    const TRect Area{0, 0, 700, 880};
    Job.Device()->SetPageHook([&](int, const TRasterDevice& Page) {
        std::vector<TColor> Pixels;
        for (int Y = Area.Top; Y < Area.Bottom; ++Y)
            for (int X = Area.Left; X < Area.Right; ++X)
                Pixels.push_back(Page.Pixel(X, Y));
        Printed.push_back(std::move(Pixels));
    });
    Job.BeginDoc();
    Draw(*Job.Canvas());
    Job.EndDoc();
    ASSERT_EQ(Printed.size(), 1u);

    // The same calls on a raster device of the printer's resolution.
    TRasterDevice Screen(Area.Right, Area.Bottom);
    Screen.SetPixelsPerInch(PrinterPixelsPerInch, PrinterPixelsPerInch);
    TCanvas Canvas(&Screen);
    Canvas.Brush()->SetColor(clWhite);
    Canvas.FillRect(Area);
    Draw(Canvas);
    std::vector<TColor> Expected;
    int Ink = 0;
    for (int Y = Area.Top; Y < Area.Bottom; ++Y)
        for (int X = Area.Left; X < Area.Right; ++X) {
            Expected.push_back(Screen.Pixel(X, Y));
            Ink += Screen.Pixel(X, Y) != clWhite;
        }
    EXPECT_GT(Ink, 1000);
    EXPECT_EQ(Printed[0], Expected);
    // The printed texts' glyphs, at the printer's size.
    TRecordingDevice Recorder(Area.Right, Area.Bottom, PrinterPixelsPerInch);
    TCanvas Recorded(&Recorder);
    Draw(Recorded);
    ExpectRecordedTextsDrawn(Recorder, "printed page");
}

TEST_F(TextScripts, APrintedPagesTextReadsBackInEveryScript)
{
    if (!std::filesystem::exists("/usr/bin/pdftotext"))
        GTEST_FAIL() << "pdftotext (poppler-utils) is missing: scripts/setup --test installs it";
    const TestSupport::TTempFolder Folder;
    const std::string FileName = Folder.Path() + "scripts.pdf";
    // Right-to-left words among left-to-right ones, and a character beyond 16 bits.
    const std::vector<std::string> Mixed = {
        "Re: \u05e9\u05dc\u05d5\u05dd 2024", "Sale \u0645\u0631\u062d\u0628\u0627 VIP",
        "\u041f\u0440\u0438\u0432\u0435\u0442 caf\u00e9 \u20ac5", "Mail \U0001F600"};
    TPrintJob Job;
    Job.SetFileName(FileName);
    Job.BeginDoc();
    TCanvas& C = *Job.Canvas();
    C.Font()->SetName("Arial");
    C.Font()->SetSize(12);
    int Y = 100;
    for (const TScriptSample& S : ScriptSamples) {
        C.TextOut(100, Y, S.Text);
        Y += 100;
    }
    for (const std::string& Line : Mixed) {
        C.TextOut(100, Y, Line);
        Y += 100;
    }
    Job.EndDoc();
    // pdftotext marks right-to-left text with embeddings (U+202A to U+202E); it reads it back
    // in stored order.
    std::u32string Read =
        TFontInstance::Get(TFontRequest{"Arial", -16})->Decode(TestSupport::PdfText(FileName));
    Read.erase(std::remove_if(Read.begin(), Read.end(),
                              [](char32_t Code) { return Code >= 0x202A && Code <= 0x202E; }),
               Read.end());
    std::string Text;
    for (char32_t Code : Read)
        AppendUtf8(Text, Code);
    // Each line of one script whole (pdftotext drops the blank between the two symbols).
    for (const TScriptSample& S : ScriptSamples) {
        if (std::string(S.Name) == "Symbols")
            continue;
        EXPECT_NE(Text.find(S.Text), std::string::npos) << S.Name << " in\n" << Text;
    }
    // Every word of the others (pdftotext puts the words of a line in visual order).
    std::vector<std::string> Lines = Mixed;
    Lines.push_back(ScriptSamples[9].Text);
    for (const std::string& Line : Lines) {
        std::stringstream In(Line);
        std::string Word;
        while (In >> Word)
            EXPECT_NE(Text.find(Word), std::string::npos) << Word << " in\n" << Text;
    }
}
