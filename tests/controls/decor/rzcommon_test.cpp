// The shared drawing of the raised label: sides, bevels and the ten frame styles with the
// rectangle each leaves inside, and rotated fonts.
#include "controls/decor/rzcommon.h"

#include "platform/gfx/rasterdevice.h"
#include "platform/gfx/recordingdevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rzcommon {

namespace {

// Box covers the whole 20x16 raster, so the midpoints of its edges are (0,8) left, (10,0) top,
// (19,8) right and (10,15) bottom, and it is also the expected inner rectangle when no side is
// drawn.
const TRect Box{0, 0, 20, 16};
// A background none of the frame colours has.
constexpr TColor Bg = 0x00345678;

// Only the low 24 bits are compared, so a high byte in the stored pixel does not matter.
// ColorToRGB turns system colours such as clBtnShadow into RGB before the comparison.
bool Painted(const TRasterDevice& Raster, int X, int Y, TColor Color)
{
    return (Raster.Pixel(X, Y) & 0xFFFFFF) == (ColorToRGB(Color) & 0xFFFFFF);
}

} // namespace

// The first colour is expected on the left and top and the second on the right and bottom. The
// returned rectangle shrinks by one pixel only on the sides that were drawn: left and top give
// {1,1,20,16}, and no sides give Box unchanged.
TEST(RzDrawSides, DrawsOnlyTheChosenSidesAndReturnsWhatLiesInside)
{
    struct TCase {
        TSides Sides;
        TRect Inner;
    };
    const std::vector<TCase> Cases = {
        {AllSides, TRect{1, 1, 19, 15}},
        {TSides{sdLeft, sdTop}, TRect{1, 1, 20, 16}},
        {TSides{sdRight, sdBottom}, TRect{0, 0, 19, 15}},
        {TSides{}, Box},
    };
    for (const TCase& Case : Cases) {
        // Each case gets a fresh raster, so a side drawn in one case cannot be seen in the next.
        TRasterDevice Raster(20, 16, Bg);
        TCanvas C(&Raster);
        EXPECT_EQ(DrawSides(&C, Box, clRed, Case.Sides, clBlue), Case.Inner);
        EXPECT_EQ(Painted(Raster, 0, 8, clRed), Case.Sides.Contains(sdLeft));
        EXPECT_EQ(Painted(Raster, 10, 0, clRed), Case.Sides.Contains(sdTop));
        EXPECT_EQ(Painted(Raster, 19, 8, clBlue), Case.Sides.Contains(sdRight));
        EXPECT_EQ(Painted(Raster, 10, 15, clBlue), Case.Sides.Contains(sdBottom));
    }
    // A bevel of three rings leaves three pixels on each side.
    TRasterDevice Raster(20, 16, Bg);
    TCanvas C(&Raster);
    // Three rings take columns 0 to 2 on the left and 17 to 19 on the right (20 - 3 = 17), so
    // column 3 keeps the background. The inner rectangle is {3,3,17,13}.
    EXPECT_EQ(DrawBevel(&C, Box, clRed, AllSides, 3, clBlue), (TRect{3, 3, 17, 13}));
    EXPECT_TRUE(Painted(Raster, 2, 8, clRed));
    EXPECT_TRUE(Painted(Raster, 3, 8, Bg));
    EXPECT_TRUE(Painted(Raster, 17, 8, clBlue));
}

// Left and top always shrink by the style's width, and right and bottom only when they are drawn.
// fsGroove gives {2,2,18,14} on all sides and {2,2,20,16} on left and top. fsNone has width 0 and
// leaves the background at the left edge.
TEST(RzDrawBorder, EachStyleOnLeftAndTopLeavesOneOrTwoPixelsOnThoseSidesOnly)
{
    struct TCase {
        TFrameStyle Style;
        int Width;
        TColor TopLeft; // the outermost pixel of the left side
    };
    const std::vector<TCase> Cases = {
        {fsNone, 0, Bg},
        {fsFlat, 1, clWindowFrame},
        {fsGroove, 2, clBtnShadow},
        {fsBump, 2, clBtnHighlight},
        {fsLowered, 2, clBtnShadow},
        {fsButtonDown, 2, clBtnText},
        {fsRaised, 2, cl3DLight},
        {fsButtonUp, 2, clBtnHighlight},
        {fsStatus, 1, clBtnShadow},
        {fsPopup, 1, clBtnHighlight},
    };
    for (const TCase& Case : Cases) {
        for (const TSides Sides : {TSides{sdLeft, sdTop}, AllSides}) {
            TRasterDevice Raster(20, 16, Bg);
            TCanvas C(&Raster);
            const TRect Inner = DrawBorder(&C, Box, Case.Style, Sides);
            // Far is the shrink expected on the right and bottom: the style's width when those
            // sides are drawn, otherwise 0.
            const int Far = Sides.Contains(sdRight) ? Case.Width : 0;
            EXPECT_EQ(Inner, (TRect{Case.Width, Case.Width, 20 - Far, 16 - Far}))
                << Case.Style << " " << Sides.Bits();
            // (0,8) is the outermost pixel of the left side, which is drawn for both side sets in
            // the loop.
            EXPECT_TRUE(Painted(Raster, 0, 8, Case.TopLeft)) << Case.Style;
            // Nothing is drawn inside.
            EXPECT_TRUE(Painted(Raster, 10, 8, Bg)) << Case.Style;
        }
    }
}

// (0,5) and (1,5) are the two left columns. (19,0) and (0,15) are the far ends of the top and left
// lines. (19,1) shows that the inner light line runs all the way to the right end.
TEST(RzDrawBorder, AGrooveOnLeftAndTopJoinsItsEndsWithTheLightLine)
{
    TRasterDevice Raster(20, 16, Bg);
    TCanvas C(&Raster);
    DrawBorder(&C, Box, fsGroove, TSides{sdLeft, sdTop});
    // Dark line outside, light line inside; the open ends close in the dark colour.
    EXPECT_TRUE(Painted(Raster, 0, 5, clBtnShadow));
    EXPECT_TRUE(Painted(Raster, 1, 5, clBtnHighlight));
    EXPECT_TRUE(Painted(Raster, 19, 0, clBtnShadow));
    EXPECT_TRUE(Painted(Raster, 0, 15, clBtnShadow));
    EXPECT_TRUE(Painted(Raster, 19, 1, clBtnHighlight));
}

// The source sets orientation 300, a symbol charset and a pitch. The turned font has escapement
// equal to the angle in tenths of a degree (45 gives 450), orientation reset to 0, charset
// DEFAULT_CHARSET, and the same pitch. The weight is FW_BOLD only when fsBold is in the style.
TEST(RzCreateRotatedFont, KeepsTheFaceAndStylesWithBoldOrNormalWeightAndTheAngle)
{
    struct TCase {
        TFontStyles Style;
        int Angle;
        int Weight;
    };
    const std::vector<TCase> Cases = {
        {TFontStyles{}, 45, FW_NORMAL},
        {TFontStyles{fsItalic, fsUnderline, fsStrikeOut}, 90, FW_NORMAL},
        {TFontStyles{fsBold}, 270, FW_BOLD},
        {TFontStyles{fsBold, fsItalic}, 0, FW_BOLD},
    };
    for (const TCase& Case : Cases) {
        TFont Source;
        Source.SetName("Times New Roman");
        Source.SetHeight(-20);
        Source.SetStyle(Case.Style);
        Source.SetPitch(fpVariable);
        Source.SetCharset(SYMBOL_CHARSET);
        Source.SetOrientation(300);
        const auto Turned = CreateRotatedFont(&Source, Case.Angle);
        EXPECT_EQ(Turned->Escapement(), Case.Angle * 10);
        EXPECT_EQ(Turned->Orientation(), 0);
        EXPECT_EQ(Turned->Charset(), DEFAULT_CHARSET);
        EXPECT_EQ(Turned->Pitch(), fpVariable);
        // What the device receives when the font is handed to a canvas.
        TRecordingDevice Recording;
        TCanvas C(&Recording);
        C.SetFont(Turned.get());
        C.TextOut(10, 10, "A");
        // This is an assert, not an expect, because back() on an empty list would be undefined.
        ASSERT_FALSE(Recording.Calls().empty());
        const TFontRequest& Font = Recording.Calls().back().State.Font;
        EXPECT_EQ(Font.FaceName, "Times New Roman");
        EXPECT_EQ(Font.Height, -20);
        EXPECT_EQ(Font.Weight, Case.Weight);
        EXPECT_EQ(Font.Italic, Case.Style.Contains(fsItalic));
        EXPECT_EQ(Font.Underline, Case.Style.Contains(fsUnderline));
        EXPECT_EQ(Font.StrikeOut, Case.Style.Contains(fsStrikeOut));
        EXPECT_EQ(Font.Escapement, Case.Angle * 10);
    }
}

} // namespace rzcommon
