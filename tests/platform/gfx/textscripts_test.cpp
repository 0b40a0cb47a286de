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
#include <cstdio>
#include <filesystem>
#include <map>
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

struct THbGlyph {
    unsigned Glyph = 0;
    std::size_t Cluster = 0;
    int Advance = 0; // pixels at 32 to the em
};

// hb-shape's glyphs for the characters with the face file at 32 pixels to the em, in its
// visual order.
std::vector<THbGlyph> HbShape(const std::string& File, int FaceIndex, const std::u32string& Codes)
{
    std::string Unicodes;
    for (char32_t C : Codes) {
        char Hex[16];
        std::snprintf(Hex, sizeof Hex, "%sU+%04X", Unicodes.empty() ? "" : ",",
                      static_cast<unsigned>(C));
        Unicodes += Hex;
    }
    std::string Output;
    EXPECT_TRUE(RunProcessOutput({"hb-shape", "--no-glyph-names", "--font-size=32",
                                  "--face-index=" + std::to_string(FaceIndex),
                                  "--unicodes=" + Unicodes, File},
                                 Output))
        << "hb-shape (libharfbuzz-bin) did not run";
    // [gid=cluster+advance|gid=cluster@x,y+advance|...]
    std::vector<THbGlyph> Glyphs;
    std::string Body = Output.substr(Output.find('[') + 1);
    Body = Body.substr(0, Body.find(']'));
    std::stringstream In(Body);
    std::string Item;
    while (std::getline(In, Item, '|')) {
        THbGlyph G;
        G.Glyph = static_cast<unsigned>(std::stoul(Item));
        G.Cluster = std::stoul(Item.substr(Item.find('=') + 1));
        G.Advance = std::stoi(Item.substr(Item.find('+') + 1));
        Glyphs.push_back(G);
    }
    return Glyphs;
}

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
    for (const std::string Text : {"مرحبا بالعالم", "नमस्ते", "e\u0301"}) {
        const auto Instance = TFontInstance::Get(Font);
        const std::u32string Codes = Instance->Decode(Text);
        const std::vector<TTextGlyph> Ours = Instance->TextGlyphs(Text);
        ASSERT_FALSE(Ours.empty());
        // Each face's glyphs against hb-shape's of the whole line with that face.
        std::map<std::pair<std::string, int>, std::vector<const TTextGlyph*>> ByFace;
        for (const TTextGlyph& G : Ours)
            ByFace[{G.File, G.FaceIndex}].push_back(&G);
        for (const auto& [Face, Glyphs] : ByFace) {
            const std::vector<THbGlyph> Theirs = HbShape(Face.first, Face.second, Codes);
            // A face's units per em, from hb-shape's advance of its own glyphs at 32 pixels.
            std::vector<const THbGlyph*> Matched;
            for (const TTextGlyph* G : Glyphs) {
                std::vector<const THbGlyph*> Same;
                for (const THbGlyph& H : Theirs)
                    if (H.Cluster == G->Char)
                        Same.push_back(&H);
                std::vector<const TTextGlyph*> OursSame;
                for (const TTextGlyph* O : Glyphs)
                    if (O->Char == G->Char)
                        OursSame.push_back(O);
                ASSERT_EQ(Same.size(), OursSame.size()) << Text << " cluster " << G->Char;
                const std::size_t K =
                    std::find(OursSame.begin(), OursSame.end(), G) - OursSame.begin();
                EXPECT_EQ(G->Glyph, Same[K]->Glyph) << Text << " cluster " << G->Char;
                EXPECT_NE(G->Glyph, 0u) << Text << " cluster " << G->Char;
                Matched.push_back(Same[K]);
            }
            // Advances each within the pixel the hinting rounds to.
            for (std::size_t I = 0; I < Glyphs.size(); ++I)
                EXPECT_NEAR(Glyphs[I]->Advance, Matched[I]->Advance, 1)
                    << Text << " cluster " << Glyphs[I]->Char;
        }
    }
}

TEST_F(TextScripts, RightToLeftLinesAreDrawnInTheOrderFribidiGives)
{
    TFontRequest Font;
    Font.FaceName = "Arial";
    Font.Height = -16;
    for (const std::string Text :
         {"שלום עולם", "مرحبا بالعالم", "Re: שלום 2024 עולם!", "Sale 50% مرحبا (VIP) بالعالم"}) {
        for (bool Deterministic : {false, true}) {
            SetDeterministicFontMetrics(Deterministic);
            const auto Instance = TFontInstance::Get(Font);
            const std::vector<TTextGlyph> Glyphs = Instance->TextGlyphs(Text);
            // Clusters left to right, against fribidi's order of their first characters.
            std::vector<std::size_t> Ours;
            for (const TTextGlyph& G : Glyphs)
                if (Ours.empty() || Ours.back() != G.Char)
                    Ours.push_back(G.Char);
            std::vector<std::size_t> Theirs;
            for (std::size_t I : FribidiOrder(Text))
                if (std::find(Ours.begin(), Ours.end(), I) != Ours.end())
                    Theirs.push_back(I);
            EXPECT_EQ(Ours, Theirs) << Text << (Deterministic ? " (deterministic)" : "");
            // Glyphs go left to right without overlapping runs.
            for (std::size_t I = 1; I < Glyphs.size(); ++I)
                EXPECT_GE(Glyphs[I].X + Glyphs[I].Advance, Glyphs[I - 1].X) << Text;
        }
    }
    SetDeterministicFontMetrics(false);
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
