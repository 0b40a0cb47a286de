// tests/platform/richtext/richtexttest.h: documents and canvases for the layout and editor
// tests: paragraphs built from runs, a canvas at a chosen resolution, deterministic metrics.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richfonts.h"
#include "platform/richtext/richlayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace RichTest {

// 12 points: 16 pixels at 96 pixels per inch.
inline TRichCharFormat Plain(int Height = 240)
{
    TRichCharFormat F;
    F.FaceName = "Arial";
    F.Height = Height;
    return F;
}

inline TRichCharFormat With(TRichCharFormat F, std::uint8_t Effects)
{
    F.Effects = Effects;
    return F;
}

// Paragraphs of one run each, in Format and Para.
inline TRichDocument Doc(const std::vector<std::string>& Paragraphs,
                         const TRichCharFormat& Format = Plain(),
                         const TRichParaFormat& Para = TRichParaFormat{})
{
    TRichDocument D;
    D.SetDefaultFormat(Format);
    for (std::size_t I = 0; I < Paragraphs.size(); ++I) {
        if (I > 0)
            D.EndParagraph(Para);
        if (!Paragraphs[I].empty())
            D.Append(Paragraphs[I], Format);
    }
    D.SetParaFormat(0, D.TextLength(), Para, rpmAll);
    return D;
}

// A canvas over pixels at a resolution.
struct TTestCanvas {
    explicit TTestCanvas(int Width = 400, int Height = 300, int Dpi = 96)
        : Device(Width, Height, clWhite), Canvas(&Device)
    {
        Device.SetPixelsPerInch(Dpi, Dpi);
        Canvas.SetDevice(&Device);
    }
    TRasterDevice Device;
    TCanvas Canvas;
};

// Deterministic metrics for the whole test.
class DeterministicTest : public ::testing::Test {
protected:
    void SetUp() override { SetDeterministicFontMetrics(true); }
    void TearDown() override { SetDeterministicFontMetrics(false); }
    // The advance of every character and the line height of Format at 96 pixels per inch.
    static int Advance(const TRichCharFormat& F = Plain())
    {
        return RichFont(F, 96)->CharAdvance(U'a');
    }
    static int LineHeight(const TRichCharFormat& F = Plain())
    {
        const TTextMetric& M = RichFont(F, 96)->Metrics();
        return M.tmAscent + M.tmDescent;
    }
};

// The numbers a drawing of the layout shows before its numbered paragraphs, top down: the text
// drawn where each item's first line has its base line, at the item's indent.
inline std::vector<std::string> DrawnListNumbers(TRichLayout& Layout, const TRichDocument& Doc)
{
    TRecordingDevice Device(Layout.Width(), Layout.Height());
    TCanvas Canvas(&Device);
    Layout.Draw(&Canvas, TPoint{0, 0}, TRect{0, 0, Layout.Width(), Layout.Height()},
                TRichPaintOptions{});
    std::vector<std::string> Numbers;
    for (int P = 0; P < Doc.ParagraphCount(); ++P) {
        const TRichParaFormat& F = Doc.Paragraph(P).Format;
        if (!F.List.InList() || F.Table.InTable())
            continue;
        const int Line = Layout.LineFromChar(Doc.ParagraphStart(P));
        const TPoint At{Layout.TwipsToX(F.StartIndent),
                        Layout.LineTop(Line) + Layout.Line(Line).Baseline};
        std::string Drawn = "(none)";
        for (const auto& Call : Device.Calls())
            if (Call.Name == "TextOut" && Call.DeviceText.Origin.X == At.X &&
                Call.DeviceText.Origin.Y == At.Y)
                Drawn = Call.DeviceText.Text;
        Numbers.push_back(Drawn);
    }
    return Numbers;
}

} // namespace RichTest

// Documents as gtest shows them: each paragraph's format and its runs.
inline void PrintTo(const TRichCharFormat& F, std::ostream* Out)
{
    *Out << F.FaceName << "/" << F.Height << "/e" << int(F.Effects) << (F.Link ? "/link" : "")
         << (F.Protected ? "/prot" : "") << (F.AutoColor ? "" : "/col")
         << (F.AutoBackColor ? "" : "/bk") << "/cs" << int(F.Charset);
}

inline void PrintTo(const TRichDocument& D, std::ostream* Out)
{
    for (int P = 0; P < D.ParagraphCount(); ++P) {
        const TRichParagraph& Para = D.Paragraph(P);
        *Out << "\n  para al" << int(Para.Format.Alignment) << " li" << Para.Format.StartIndent
             << " end(";
        PrintTo(Para.EndFormat, Out);
        *Out << ")";
        for (const TRichRun& R : Para.Runs) {
            *Out << " [" << R.Text << "|";
            PrintTo(R.Format, Out);
            *Out << "]";
        }
    }
}
