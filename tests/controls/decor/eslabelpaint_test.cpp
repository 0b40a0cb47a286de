// The effect drawing read back pixel by pixel. With the deterministic font metrics every
// character is a solid block, so each copy of the caption is a rectangle whose uncovered edge
// shows its colour.
#include "controls/decor/eslabel.h"

#include "platform/gfx/bitmap.h"
#include "tests/platform/stdctrls/stdctrlstest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <vector>

namespace eslabel {

namespace {

class EsLabelPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A white form, so any uncovered pixel reads clWhite and every layer that shows stands
        // out.
        Form = ShownForm(&App, 200, 120);
        Form->SetColor(clWhite);
        Label = Place<TEsLabel>(Form, 10, 10, 120, 70);
        Label->Font()->SetSize(12);
        Label->SetCaption("A");
    }

    // The size of one character block in the label's font.
    TSize Cell() const
    {
        TBitmap B;
        // With the deterministic metrics, the extent of "A" is the size of one solid block in the
        // label's current font.
        B.Canvas()->SetFont(Label->Font());
        return B.Canvas()->TextExtent("A");
    }

    // A pixel of the label once everything is painted.
    TColor At(int X, int Y)
    {
        // Pumping first lets pending repaints land; the label-relative point is moved by the
        // label's position on the form.
        Pump();
        return WindowBackBuffer(Form->Handle())
            ->Raster()
            .Pixel(Label->Left() + X, Label->Top() + Y);
    }

    // No layers: both depths 0 without direction.
    void Plain()
    {
        // apNone leaves both depths at 0 with no direction; a white highlight matches the form
        // should it ever show.
        Label->SetAppearance(apNone);
        Label->CustomSettings()->SetHighlightColor(clWhite);
    }

    // Members are built in declaration order, so the fonts are installed before the application
    // and form.
    TDeterministicFonts Fonts;
    TTestApplication App;
    TForm* Form = nullptr;
    TEsLabel* Label = nullptr;
};

} // namespace

TEST_F(EsLabelPaint, AnExtrusionWithoutDirectionHidesUnderTheText)
{
    Plain();
    TEsCustomSettings& S = *Label->CustomSettings();
    S.SetShadowStyle(ssExtrude);
    S.SetShadowDepth(4);
    S.SetShadowDirection(sdNone);
    S.SetShadowColor(clOlive);
    Label->Font()->SetColor(clNavy);
    const TSize C = Cell();
    std::set<TColor> Seen;
    // Every pixel of the label is read, so an olive pixel anywhere would show in the set.
    for (int Y = 0; Y < Label->Height(); ++Y)
        for (int X = 0; X < Label->Width(); ++X)
            Seen.insert(At(X, Y));
    EXPECT_EQ(Seen, (std::set<TColor>{clWhite, clNavy}));
    EXPECT_EQ(At(0, 0), clNavy);
    // The block's last pixel is navy and the one diagonally past it is white: the depth-4
    // extrusion with no direction is entirely covered by the text.
    EXPECT_EQ(At(C.cx - 1, C.cy - 1), clNavy);
    EXPECT_EQ(At(C.cx, C.cy), clWhite);
}

TEST_F(EsLabelPaint, AGraduatedLayerOfDepthFiveFadesIntoTheTextColour)
{
    Plain();
    TEsCustomSettings& S = *Label->CustomSettings();
    S.SetShadowStyle(ssGraduated);
    S.SetShadowDepth(5);
    S.SetShadowDirection(sdDownRight);
    S.SetShadowColor(clBlack);
    Label->Font()->SetColor(clBlue);
    const TSize C = Cell();
    // The copy at depth m shows at its own bottom-right corner, the deepest drawn first.
    const std::vector<TColor> Expected = {RGB(0, 0, 255), RGB(0, 0, 191), RGB(0, 0, 128),
                                          RGB(0, 0, 64), RGB(0, 0, 0)};
    // The copy at depth m is offset by m pixels, and its colour goes from the text colour to the
    // shadow colour over depths 1 to 5; depth 3 is 255 times half, 127.5, read as 128.
    for (int M = 1; M <= 5; ++M)
        EXPECT_EQ(At(C.cx - 1 + M, C.cy - 1 + M), Expected[static_cast<std::size_t>(M - 1)]) << M;
    // Beyond depth 5 nothing is drawn.
    EXPECT_EQ(At(C.cx + 5, C.cy + 5), clWhite);
    // The text is drawn last, at the origin, over every copy.
    EXPECT_EQ(At(0, 0), clBlue);
}

TEST_F(EsLabelPaint, ADepthOfZeroDrawsOneCopyAtTheTextPosition)
{
    Plain();
    Label->CustomSettings()->SetShadowDepth(0);
    Label->CustomSettings()->SetShadowDirection(sdDownRight);
    Label->CustomSettings()->SetShadowColor(clRed);
    Label->Font()->SetColor(clGreen);
    const TSize C = Cell();
    // The one red copy lies exactly under the green text, so no red shows either right of or below
    // the block.
    EXPECT_EQ(At(0, 0), clGreen);
    EXPECT_EQ(At(C.cx, C.cy), clWhite);
    EXPECT_EQ(At(C.cx, 0), clWhite);
}

TEST_F(EsLabelPaint, SunkenTextShiftsSoTheUpLeftCopyStaysInside)
{
    // csText gives black text, a gray shadow and a white highlight; apSunken puts the shadow
    // up-left and the highlight down-right, depth 1 each.
    Label->SetColorScheme(csText);
    Label->SetAppearance(apSunken);
    // The text block covers pixels 1 to cx across and 1 to cy down, one pixel in from the corner
    // so the up-left copy starts at 0.
    const TSize C = Cell();
    struct TCase {
        int X;
        int Y;
        TColor Color;
        const char* What;
    };
    const std::vector<TCase> Cases = {
        {0, 0, clGray, "the shadow copy one pixel up-left, at the corner"},
        {C.cx - 1, 0, clGray, "the shadow copy's top edge"},
        {1, 1, clBlack, "the text shifted one pixel right and down"},
        {C.cx, C.cy, clBlack, "the text's last pixel"},
        {C.cx + 1, C.cy + 1, clWhite, "the highlight copy one pixel down-right"},
        {C.cx + 2, C.cy + 2, clWhite, "the form beyond"},
        {C.cx + 1, 1, clWhite, "nothing right of the text's top"},
        {0, C.cy - 1, clGray, "the shadow copy's left edge"},
        {0, C.cy, clWhite, "nothing under the shadow copy"},
    };
    // The highlight is as white as the form, so its rows only confirm that nothing else is drawn
    // there.
    for (const TCase& Case : Cases)
        EXPECT_EQ(At(Case.X, Case.Y), Case.Color) << Case.What;
}

TEST_F(EsLabelPaint, RightAlignedGraduatedBandsStartAtTheTextsLeftEdge)
{
    Plain();
    Label->SetAlignment(taRightJustify);
    Label->SetCaption("ABCD");
    Label->CustomSettings()->SetGraduateStyle(gsHorizontal);
    Label->CustomSettings()->SetGraduateFromColor(clRed);
    Label->Font()->SetColor(clBlue);
    const TSize C = Cell();
    // Right-justified, the four blocks end at the label's right edge, so the text starts 4 cx to
    // the left.
    const int Left = Label->Width() - 4 * C.cx;
    EXPECT_EQ(At(Left - 1, 2), clWhite);
    EXPECT_EQ(At(Left, 2), clRed);
    EXPECT_EQ(At(Label->Width() - 1, 2), clBlue);
    // Sixteen bands in between, each channel stepping by a sixteenth.
    std::set<TColor> Bands;
    for (int X = Left; X < Label->Width(); ++X)
        Bands.insert(At(X, 2));
    EXPECT_EQ(Bands.size(), 16u);
    // Band 8 of 16 steps red down and blue up by 17 each: red 255 - 136 = 119, blue 136.
    EXPECT_EQ(Bands.count(RGB(255 - 17 * 8, 0, 17 * 8)), 1u);
}

TEST_F(EsLabelPaint, VerticalBandsRunDownTheWholeLabel)
{
    Plain();
    Label->SetCaption("A");
    Label->SetBounds(10, 10, 40, 31); // extent 30: bands of 2 pixels
    // A negative height gives a 31-pixel character, so the block covers every row of the label.
    Label->Font()->SetHeight(-31);
    Label->CustomSettings()->SetGraduateStyle(gsVertical);
    Label->CustomSettings()->SetGraduateFromColor(clBlack);
    Label->Font()->SetColor(RGB(0, 150, 0));
    // Thirty pixels in bands of 2 make 15 bands from black to green 150, each 10 greener: rows 0
    // and 1 are black and row 2 is green 10.
    EXPECT_EQ(At(0, 0), clBlack);
    EXPECT_EQ(At(0, 1), clBlack);
    EXPECT_EQ(At(0, 2), RGB(0, 10, 0));
    // The last row holds the text colour itself.
    EXPECT_EQ(At(0, 30), RGB(0, 150, 0));
}

TEST_F(EsLabelPaint, AnOpaqueLabelFillsItsColourUnderTheLayers)
{
    Plain();
    Label->SetTransparent(false);
    Label->SetColor(clYellow);
    Label->Font()->SetColor(clBlack);
    const TSize C = Cell();
    // Right of the text the label's own colour shows instead of the form's white.
    EXPECT_EQ(At(C.cx + 1, 1), clYellow);
    EXPECT_EQ(At(0, 0), clBlack);
}

TEST_F(EsLabelPaint, SettingTheCaptionStoresItAndRepaints)
{
    Plain();
    Label->Font()->SetColor(clBlack);
    Label->SetCaption("");
    const TSize C = Cell();
    // An empty caption draws nothing at all.
    EXPECT_EQ(At(0, 0), clWhite);
    Label->SetCaption("Import e-mail addresses");
    EXPECT_EQ(Label->Caption(), "Import e-mail addresses");
    EXPECT_EQ(At(0, 0), clBlack);
    // The fourth character of the new caption is a solid block too.
    EXPECT_EQ(At(3 * C.cx, 1), clBlack);
}

// A label shows its last picture again while all it is drawn from stays the same: after each
// change it shows what a new label with the same settings shows.
TEST_F(EsLabelPaint, ALabelPaintedAgainFollowsEveryChangeOfWhatItShows)
{
    Label->SetBounds(4, 4, 90, 40);
    Label->SetCaption("Ay");
    Label->SetAppearance(apRaised);
    // The label's pixels row by row, read relative to its own corner, so two labels at different
    // places compare directly.
    const auto Shown = [this](const TEsLabel* L) {
        Pump();
        const TRasterDevice& Raster = WindowBackBuffer(Form->Handle())->Raster();
        std::vector<TColor> Pixels;
        for (int Y = 0; Y < L->Height(); ++Y)
            for (int X = 0; X < L->Width(); ++X)
                Pixels.push_back(Raster.Pixel(L->Left() + X, L->Top() + Y));
        return Pixels;
    };
    std::vector<TColor> Before = Shown(Label);
    TEsCustomSettings& S = *Label->CustomSettings();
    // Each change alters the picture; the form colours take turns so each differs from the one
    // before, and the opaque label gets a colour of its own.
    const std::function<void()> Changes[] = {
        [&] { Label->SetCaption("Ay y"); },
        [&] { Label->Font()->SetSize(14); },
        [&] { Label->Font()->SetColor(clMaroon); },
        [&] { S.SetShadowColor(clBlue); },
        [&] { S.SetShadowDepth(3); },
        [&] { S.SetHighlightDirection(sdDown); },
        [&] { S.SetGraduateStyle(gsHorizontal); },
        [&] { S.SetGraduateFromColor(clLime); },
        [&] { Label->SetAlignment(taRightJustify); },
        [&] { Form->SetColor(clAqua); },
        [&] { Form->SetColor(clWhite); },
        [&] { Form->SetColor(clAqua); },
        [&] { Form->SetColor(clSilver); },
        [&] {
            Label->SetTransparent(false);
            Label->SetColor(clYellow);
        },
        [&] { Label->SetColor(clFuchsia); },
    };
    for (std::size_t I = 0; I < std::size(Changes); ++I) {
        Changes[I]();
        // Invalidate forces a repaint, so the check is on what a repaint draws and not on whether
        // the change asked for one.
        Label->Invalidate();
        const std::vector<TColor> After = Shown(Label);
        EXPECT_NE(After, Before) << I;
        // The fresh label sits right of the first at the same size, without overlapping it, and
        // takes every input the first is drawn from.
        auto* Fresh = Place<TEsLabel>(Form, 100, 4, 90, 40);
        Fresh->SetTransparent(Label->Transparent());
        Fresh->SetColor(Label->Color());
        Fresh->SetAlignment(Label->Alignment());
        Fresh->Font()->Assign(Label->Font());
        Fresh->SetCustomSettings(Label->CustomSettings());
        Fresh->SetCaption(Label->Caption());
        EXPECT_EQ(After, Shown(Fresh)) << I;
        // Removed each round so the next fresh label draws over the form and not over an old one.
        delete Fresh;
        Before = After;
    }
}

} // namespace eslabel

namespace eslabel {

// A label at least as large as its effect extent shows its caption and every layer whole: the
// ink of a much larger label lies inside the extent and reaches its right and bottom edges.
TEST_F(EsLabelPaint, TheEffectExtentHoldsTheCaptionAndItsLayers)
{
    struct TCase {
        TEsAppearance Appearance;
        TEsShadeStyle ShadowStyle; // with a shadow of depth 4 down and right, for apCustom
    };
    const std::vector<TCase> Cases = {
        {apRaised, ssPlain}, {apSunken, ssPlain},   {apFlying, ssPlain},
        {apNone, ssPlain},   {apCustom, ssExtrude},
    };
    // Much larger than any extent here, so the ink is not cut by the label's edges.
    Label->SetBounds(10, 10, 180, 100);
    Label->SetCaption("Agy");
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(static_cast<int>(Case.Appearance));
        Label->SetAppearance(Case.Appearance);
        // Seen on the white form.
        Label->CustomSettings()->SetHighlightColor(clYellow);
        // apCustom follows the apNone row and keeps its layers, both depths 0, so only this
        // extruded shadow adds to the text.
        if (Case.Appearance == apCustom) {
            TEsCustomSettings& S = *Label->CustomSettings();
            S.SetShadowStyle(Case.ShadowStyle);
            S.SetShadowDepth(4);
            S.SetShadowDirection(sdDownRight);
        }
        Label->Invalidate();
        // The extent is read after the settings change, so it covers the layers just set.
        const TSize Extent = Label->EffectExtent();
        int Right = -1, Bottom = -1;
        for (int Y = 0; Y < Label->Height(); ++Y)
            for (int X = 0; X < Label->Width(); ++X)
                if (At(X, Y) != clWhite) {
                    Right = std::max(Right, X);
                    Bottom = std::max(Bottom, Y);
                }
        // The rightmost and lowest inked pixels fall exactly on the extent's last column and row.
        EXPECT_EQ(Right, Extent.cx - 1);
        EXPECT_EQ(Bottom, Extent.cy - 1);
    }
}

} // namespace eslabel
