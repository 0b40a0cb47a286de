/*
 * Tests the plain layout arithmetic behind the radio button and the radio group. MarkRect places
 * the mark from a TMarkPlace, TextRect and GlyphRect place the caption and an optional glyph
 * beside it, and GroupRows and ButtonBounds lay a group's buttons out from a TGroupPlace. Every
 * function takes numbers and returns rectangles or counts, with no window involved, so each case
 * copies a base place and changes a field or two.
 */
#include "dataaware/edit/wwradiogeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace WwRadioGeometryTest {

using namespace wwradiogeometry;

TEST(WwRadioGeometry, TheMarkSitsAtTheIndentsBesideOrOppositeTheText)
{
    struct TCase {
        TMarkPlace Place;
        TRect Expected;
    };
    TMarkPlace Plain;
    Plain.Height = 17;
    Plain.ClientWidth = 100;
    TMarkPlace LeftText = Plain;
    LeftText.RightJustify = false;
    TMarkPlace Framed = Plain;
    Framed.LeftFrameBorder = true;
    // Framed moves the mark one pixel right for the left frame border; Moved shifts it by ButtonX
    // 4 and ButtonY -2, from (0, 2) to (4, 0).
    TMarkPlace Moved = Plain;
    Moved.ButtonX = 4;
    Moved.ButtonY = -2;
    TMarkPlace Pictures = Plain;
    // A 16 by 16 picture mark fills the 17-high button from the top, in a box 17 wide.
    Pictures.MarkWidth = 16;
    Pictures.MarkHeight = 16;
    const std::vector<TCase> Cases = {
        {Plain, TRect{0, 2, 13, 15}},    {LeftText, TRect{86, 2, 99, 15}},
        {Framed, TRect{1, 2, 14, 15}},   {Moved, TRect{4, 0, 17, 13}},
        {Pictures, TRect{0, 0, 17, 17}},
    };
    for (const TCase& Case : Cases) {
        const TRect R = MarkRect(Case.Place);
        EXPECT_EQ(R, Case.Expected) << R.Left << "," << R.Top << "," << R.Right << "," << R.Bottom;
    }
}

TEST(WwRadioGeometry, TheTextFollowsTheMarkAndTheGlyphStandsBeforeIt)
{
    const TRect Mark{0, 2, 13, 15};
    // The text starts 2 past the mark's right edge, 13 + 2 = 15, and ends at the client width; the
    // second call adds an X of 3 and a Y of 1.
    EXPECT_EQ(TextRect(Mark, 0, 0, true, 100, 17, 13, 0), (TRect{15, 2, 100, 15}));
    EXPECT_EQ(TextRect(Mark, 3, 1, true, 100, 17, 13, 0), (TRect{18, 3, 100, 16}));
    EXPECT_EQ(TextRect(TRect{86, 2, 99, 15}, 0, 0, false, 100, 17, 13, 0), (TRect{2, 2, 86, 15}));
    const TRect WithGlyph = TextRect(Mark, 0, 0, true, 100, 17, 13, 16);
    // A 16-wide glyph pushes both text edges on by 18, to 33 and 118; GlyphRect fills the gap from
    // 15 to 33, starting at the top.
    EXPECT_EQ(WithGlyph, (TRect{33, 2, 118, 15}));
    EXPECT_EQ(GlyphRect(WithGlyph, 16, 16, 17), (TRect{15, 0, 33, 16}));
}

TEST(WwRadioGeometry, ButtonsFillColumnsTopDown)
{
    // Rows round up: 7 buttons in 3 columns need 3 rows, and no buttons need none.
    EXPECT_EQ(GroupRows(7, 3), 3);
    EXPECT_EQ(GroupRows(3, 1), 3);
    EXPECT_EQ(GroupRows(0, 2), 0);

    TGroupPlace Place;
    Place.Count = 7;
    Place.Columns = 3;
    Place.Width = 185;
    Place.Height = 105;
    Place.TextHeight = 13;
    const std::vector<TRect> Bounds = ButtonBounds(Place);
    ASSERT_EQ(Bounds.size(), 7u);
    // W = 185 - 7 - 4 = 174; column width 173 / 3 - 1 = 56; H = 105 - 13 - 5 = 87, rows of 29.
    EXPECT_EQ(Bounds[0], (TRect{9, 14, 65, 43}));
    EXPECT_EQ(Bounds[2], (TRect{9, 72, 65, 101}));
    // Columns fill top down, so buttons 0 to 2 make the first column and button 6 heads the third,
    // at 9 + 2 * 56 = 121.
    EXPECT_EQ(Bounds[6], (TRect{121, 14, 177, 43})); // column 2, row 0
}

TEST(WwRadioGeometry, WithoutBorderOrSpacingTheLastColumnAndRowTakeTheRest)
{
    TGroupPlace Place;
    Place.Count = 6;
    Place.Columns = 3;
    Place.Width = 100;
    Place.Height = 50;
    Place.TextHeight = 13;
    Place.ShowsBorder = false;
    Place.NoSpacing = true;
    Place.ButtonFrameEnabled = true;
    Place.ButtonFramesEnabled = std::vector<bool>(6, true);
    const std::vector<TRect> Bounds = ButtonBounds(Place);
    // W = 100, columns of 33, the last 34; H = 50, rows of 25.
    EXPECT_EQ(Bounds[0], (TRect{2, 2, 35, 27}));
    EXPECT_EQ(Bounds[1], (TRect{2, 27, 35, 52}));
    EXPECT_EQ(Bounds[5], (TRect{68, 27, 102, 52}));

    // The same six buttons boxed: the caption is hidden, and spacing and button frames are back to
    // off.
    Place.ShowGroupCaption = false;
    Place.ShowsBorder = true;
    Place.NoSpacing = false;
    Place.ButtonFrameEnabled = false;
    Place.ButtonFramesEnabled.clear();
    const std::vector<TRect> Boxed = ButtonBounds(Place);
    // H = 45, rows of 22 from (45 mod 2) / 2 + 2.
    EXPECT_EQ(Boxed[0].Top, 2);
    EXPECT_EQ(Boxed[1].Top, 24);
}

} // namespace WwRadioGeometryTest
