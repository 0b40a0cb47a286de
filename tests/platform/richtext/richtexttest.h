// tests/platform/richtext/richtexttest.h: documents and canvases for the layout and editor
// tests: paragraphs built from runs, a canvas at a chosen resolution, deterministic metrics.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richfonts.h"

#include <gtest/gtest.h>

#include <memory>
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

} // namespace RichTest
