// Emoji drawn in colour: an emoji sequence (a family joined by ZWJ, a skin tone, a flag of
// regional indicators or of a white flag and a rainbow) is one glyph of the colour emoji face,
// the glyph hb-shape gives for it; its picture is scaled to the text's size, measured as wide
// as it is drawn, and stands within the line's cell beside Latin and Hebrew.
#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/support/scripttexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Text is drawn in fuchsia on white, a colour no emoji here has: a pixel of a glyph drawn in the
// text colour is a blend of the two, full red and blue. Any other pixel is the emoji's own
// colour (the family's greys too).
constexpr TColor TextInk = clFuchsia;
bool TextInkBlend(TColor C)
{
    return (C & 0xFF) >= 254 && (C >> 16 & 0xFF) >= 254;
}
bool OwnColoured(TColor C)
{
    return !TextInkBlend(C);
}
// Well inked: a glyph's stem.
bool TextInked(TColor C)
{
    return TextInkBlend(C) && (C >> 8 & 0xFF) < 160;
}

struct TColourBox {
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1; // Right, Bottom inclusive
    int Count = 0;
    void Add(int X, int Y)
    {
        Left = std::min(Left, X);
        Top = std::min(Top, Y);
        Right = std::max(Right, X);
        Bottom = std::max(Bottom, Y);
        ++Count;
    }
};

// The pixels of Device that Test picks, within the columns [From, To).
template <class TTest>
TColourBox PixelsPicked(const TRasterDevice& Device, TTest Test, int From = 0, int To = 1 << 30)
{
    TColourBox Box;
    for (int Y = 0; Y < Device.Height(); ++Y)
        for (int X = std::max(From, 0); X < std::min(To, Device.Width()); ++X)
            if (Test(Device.Pixel(X, Y)))
                Box.Add(X, Y);
    return Box;
}

class ColourEmoji : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDeterministicFontMetrics(false);
        // A required package: without it every emoji would draw as a box, so no skip.
        ASSERT_TRUE(FontFamilyInstalled("Noto Color Emoji"))
            << "fonts-noto-color-emoji is not installed: scripts/setup installs it";
        ASSERT_TRUE(FontFamilyInstalled("DejaVu Sans") && FontFamilyInstalled("Liberation Sans"));
    }
    static TFontRequest Font(int Height, const char* Face = "Arial")
    {
        TFontRequest R;
        R.FaceName = Face;
        R.Height = Height;
        return R;
    }
};

} // namespace

TEST_F(ColourEmoji, EachSequenceIsTheOneGlyphHbShapeGivesIt)
{
    // DejaVu Sans has a black and white grinning face of its own: the colour face comes first.
    for (const char* Face : {"Arial", "DejaVu Sans"})
        for (const TScriptSample& S : EmojiSamples) {
            const auto Instance = TFontInstance::Get(Font(-32, Face));
            const std::vector<TTextGlyph> Glyphs = Instance->TextGlyphs(S.Text);
            ASSERT_EQ(Glyphs.size(), 1u) << S.Name << " in " << Face;
            EXPECT_EQ(Glyphs[0].Family, "Noto Color Emoji") << S.Name;
            EXPECT_EQ(Glyphs[0].CharEnd, Instance->Decode(S.Text).size()) << S.Name;
            ExpectShapedAsHbShapes(Glyphs, Instance->Decode(S.Text), true, S.Name);
        }
}

TEST_F(ColourEmoji, ASequenceAmongHebrewWordsIsOneGlyphToo)
{
    // Inside a right-to-left run, in a line of either direction.
    for (const bool RightToLeft : {false, true})
        for (const TScriptSample& S : EmojiSamples) {
            const std::string Line =
                "\u05e9\u05dc\u05d5\u05dd " + S.Text + " \u05e2\u05d5\u05dc\u05dd";
            const auto Instance = TFontInstance::Get(Font(-20));
            TTextContext Context;
            Context.RightToLeft = RightToLeft;
            const std::vector<TTextGlyph> Glyphs = Instance->TextGlyphs(Line, tcAuto, &Context);
            const auto Pictures =
                std::count_if(Glyphs.begin(), Glyphs.end(),
                              [](const TTextGlyph& G) { return G.Family == "Noto Color Emoji"; });
            EXPECT_EQ(Pictures, 1) << S.Name << (RightToLeft ? " right to left" : "");
        }
}

TEST_F(ColourEmoji, EmojiAreDrawnInColourAtTheTextsSizeAndAsWideAsMeasured)
{
    for (const int Size : {8, 11, 16, 24, 36, 48, 72})
        for (const TScriptSample& S : EmojiSamples) {
            SCOPED_TRACE(std::string(S.Name) + " at " + std::to_string(Size) + " pixels");
            TRasterDevice Device(4 * Size + 40, 3 * Size);
            TCanvas Canvas(&Device);
            Canvas.Font()->SetName("Arial");
            Canvas.Font()->SetHeight(-Size);
            Canvas.Font()->SetColor(TextInk);
            // Letters on both sides; the emoji between the carets of its ends.
            const std::string Line = "H" + S.Text + "H";
            const int TextLeft = 10, TextTop = Size;
            Canvas.TextOut(TextLeft, TextTop, Line);
            const std::vector<TCaretStop> Stops = Canvas.DrawnCaretStops(Line);
            const int From = TextLeft + Stops[1].X, To = TextLeft + Stops[1 + S.Text.size()].X;
            const TColourBox Colour = PixelsPicked(Device, OwnColoured);
            ASSERT_GT(Colour.Count, 0);
            // Within the emoji's own advance, no colour beyond it.
            EXPECT_GE(Colour.Left, From);
            EXPECT_LT(Colour.Right, To);
            EXPECT_EQ(PixelsPicked(Device, OwnColoured, From, To).Count, Colour.Count);
            // Scaled to the em: the picture is about as tall as the letters' em.
            const int Height = Colour.Bottom - Colour.Top + 1;
            EXPECT_GE(Height, Size * 6 / 10);
            EXPECT_LE(Height, Size * 13 / 10 + 1);
            EXPECT_GE(To - From, Size * 8 / 10);
            EXPECT_LE(To - From, Size * 14 / 10 + 1);
            // The H's ink stays outside the emoji's advance.
            EXPECT_EQ(PixelsPicked(Device, TextInked, From, To).Count, 0);
            EXPECT_GT(PixelsPicked(Device, TextInked, 0, From).Count, 0);
            EXPECT_GT(PixelsPicked(Device, TextInked, To).Count, 0);
        }
}

TEST_F(ColourEmoji, AnEmojiIsLaidOverTheBackgroundWithItsEdgesBlended)
{
    // Drawn on white and on navy: where the picture covers a share A of a pixel, each channel
    // is the picture's part plus (1 - A) of the background's, so the two drawings differ by
    // (1 - A) of the backgrounds' difference: 255 in red and green alike, 127 in blue. Clear
    // pixels differ fully, the picture's inside not at all, its edges in between.
    const std::string Face = "\U0001f600";
    std::vector<TRasterDevice> Drawn;
    for (const TColor Background : {clWhite, clNavy}) {
        Drawn.emplace_back(60, 60, Background);
        TCanvas Canvas(&Drawn.back());
        Canvas.Font()->SetName("Arial");
        Canvas.Font()->SetHeight(-40);
        Canvas.Brush()->SetStyle(bsClear);
        Canvas.TextOut(5, 5, Face);
    }
    int Inside = 0, Edge = 0;
    for (int Y = 0; Y < 60; ++Y)
        for (int X = 0; X < 60; ++X) {
            const TColor W = Drawn[0].Pixel(X, Y), N = Drawn[1].Pixel(X, Y);
            const int R = GetRValue(W) - GetRValue(N), G = GetGValue(W) - GetGValue(N);
            const int B = GetBValue(W) - GetBValue(N);
            ASSERT_LE(std::abs(R - G), 2) << X << "," << Y;
            ASSERT_LE(std::abs(B - R * 127 / 255), 2) << X << "," << Y;
            Inside += R == 0;
            Edge += R > 10 && R < 245;
        }
    EXPECT_GT(Inside, 400);
    EXPECT_GT(Edge, 20);
    // The face's forehead is its yellow.
    const TColor Forehead = Drawn[0].Pixel(5 + 20, 5 + 12);
    EXPECT_GT(GetRValue(Forehead), 180) << std::hex << Forehead;
    EXPECT_GT(GetGValue(Forehead), 120) << std::hex << Forehead;
    EXPECT_LT(GetBValue(Forehead), 120) << std::hex << Forehead;
}

TEST_F(ColourEmoji, EmojiBesideLatinAndHebrewStayWithinTheLinesCell)
{
    const std::string Line = "Hg \U0001f600 \u05e9\u05dc\u05d5\u05dd \U0001f44b\U0001f3fd";
    for (const int Size : {10, 16, 32}) {
        SCOPED_TRACE(Size);
        const auto Instance = TFontInstance::Get(Font(-Size));
        const TFontInstance::TDrawnCell Cell = Instance->DrawnCell(Line);
        // The line is at least as tall as the font's own cell.
        EXPECT_GE(Cell.Ascent, Instance->Metrics().tmAscent);
        EXPECT_GE(Cell.Descent, Instance->Metrics().tmDescent);
        TRasterDevice Device(20 * Size, 4 * Size);
        TCanvas Canvas(&Device);
        Canvas.Font()->SetName("Arial");
        Canvas.Font()->SetHeight(-Size);
        Canvas.Font()->SetColor(TextInk);
        const int Base = 2 * Size;
        Canvas.SetTextAlign(TA_BASELINE);
        Canvas.TextOut(5, Base, Line);
        const TColourBox Drawn = PixelsPicked(Device, [](TColor C) { return C != clWhite; });
        const TColourBox Colour = PixelsPicked(Device, OwnColoured);
        ASSERT_GT(Colour.Count, 0);
        EXPECT_GE(Drawn.Top, Base - Cell.Ascent);
        EXPECT_LT(Drawn.Bottom, Base + Cell.Descent);
    }
}

TEST_F(ColourEmoji, TurnedTextTurnsItsEmoji)
{
    TRasterDevice Device(80, 120);
    TCanvas Canvas(&Device);
    Canvas.Font()->SetName("Arial");
    Canvas.Font()->SetHeight(-30);
    Canvas.Font()->SetEscapement(900);
    Canvas.Font()->SetColor(TextInk);
    Canvas.TextOut(10, 110, "\U0001f1eb\U0001f1f7");
    const TColourBox Colour = PixelsPicked(Device, OwnColoured);
    ASSERT_GT(Colour.Count, 0);
    // The flag's stripes run across the turned base line: blue at the bottom, red at the top.
    const TColor Low = Device.Pixel((Colour.Left + Colour.Right) / 2, Colour.Bottom - 2);
    const TColor High = Device.Pixel((Colour.Left + Colour.Right) / 2, Colour.Top + 2);
    EXPECT_GT(Low >> 16 & 0xFF, Low & 0xFF) << std::hex << Low;
    EXPECT_GT(High & 0xFF, High >> 16 & 0xFF) << std::hex << High;
    // Taller than wide, as a turned flag is.
    EXPECT_GT(Colour.Bottom - Colour.Top, Colour.Right - Colour.Left);
    // On a device that cuts it in half, its visible half is as drawn whole.
    const int Cut = (Colour.Top + Colour.Bottom) / 2;
    TRasterDevice Half(80, Cut);
    TCanvas HalfCanvas(&Half);
    HalfCanvas.Font()->Assign(Canvas.Font());
    HalfCanvas.TextOut(10, 110, "\U0001f1eb\U0001f1f7");
    int Differ = 0;
    for (int Y = 0; Y < Cut; ++Y)
        for (int X = 0; X < 80; ++X)
            Differ += Half.Pixel(X, Y) != Device.Pixel(X, Y);
    EXPECT_EQ(Differ, 0);
    EXPECT_GT(PixelsPicked(Half, OwnColoured).Count, 0);
}
