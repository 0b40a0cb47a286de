/*
 * Checks the grid's sizing arithmetic as plain functions of integers, with no grid or window
 * involved. The areas covered are data and title row heights, conversions between characters and
 * pixels, titles split at tildes, column widths shared proportionally or rescaled with a group,
 * footer heights, and a height fitted to whole rows. Each test feeds chosen numbers and compares
 * exact results.
 */
#include "dataaware/grid/wwgridsizes.h"

#include <gtest/gtest.h>

using namespace wwgridsizes;

TEST(wwGridSizes, RowHeightsFollowTheFontThePercentAndTheLines)
{
    struct TCase {
        int TextHeight, LinePixel, Percent, Expected;
    };
    // The cases agree with text height plus 2 plus the line pixel, scaled by the percent and
    // rounded down. For example, (13 + 2 + 1) * 150 / 100 = 24, and (13 + 2 + 0) * 150 / 100 =
    // 22.5 gives 22.
    for (const TCase& C :
         {TCase{13, 1, 100, 16}, TCase{13, 1, 150, 24}, TCase{13, 0, 150, 22}, TCase{16, 1, 50, 9}})
        EXPECT_EQ(DataRowHeight(C.TextHeight, C.LinePixel, C.Percent), C.Expected)
            << C.TextHeight << " " << C.LinePixel << " " << C.Percent;
}

TEST(wwGridSizes, TitleRowHeightCountsItsLines)
{
    EXPECT_EQ(TitleRowHeight(13, 13, 1, false, true), 17);
    EXPECT_EQ(TitleRowHeight(13, 13, 2, false, true), 30) << "two lines of 13 plus 4";
    EXPECT_EQ(TitleRowHeight(13, 13, 2, false, false), 31) << "one more without row lines";
    EXPECT_EQ(TitleRowHeight(20, 13, 2, true, true), 33) << "a nested grid measures its data font";
}

TEST(wwGridSizes, CharactersAndPixelsGoBothWays)
{
    // Ten characters of 7 pixels are 70, plus 4 gives 74; 74 minus 4 divides back to exactly 10.
    EXPECT_EQ(CharsToPixels(10, 7), 74);
    EXPECT_EQ(PixelsToChars(74, 7), 10);
    EXPECT_EQ(PixelsToChars(73, 7), 9);
    EXPECT_EQ(PixelsToChars(80, 12), 6) << "a little under half a character rounds up";
    EXPECT_EQ(PixelsToChars(80, 0), 0) << "no font width, no division";
}

TEST(wwGridSizes, TildeBreaksATitleIntoLines)
{
    EXPECT_EQ(TitleLinesOf("Name"), (std::vector<std::string>{"Name"}));
    EXPECT_EQ(TitleLinesOf("First~Customer"), (std::vector<std::string>{"First", "Customer"}));
    EXPECT_EQ(TitleLinesOf("a~~b~"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(TitleLinesOf(""), (std::vector<std::string>{""}));
}

TEST(wwGridSizes, ProportionalWidthsShareTheClientWidthByStoredWidthPlusOne)
{
    // Selected widths 10 and 30 characters, 7 pixels each, column lines on.
    const std::vector<int> Original = {CharsToPixels(10, 7), CharsToPixels(30, 7)};
    const std::vector<int> W = ProportionalWidths(Original, 600, 7, 1);
    ASSERT_EQ(W.size(), 2u);
    // 151 is 4 plus 21 whole characters of 7, which the check two lines down confirms.
    EXPECT_EQ(W[0], 151) << "75 / 289 of 600, down to whole characters";
    EXPECT_EQ(W[1], 600 - 151 - 1) << "the last column takes the rest";
    EXPECT_EQ((W[0] - 4) % 7, 0);
    EXPECT_NEAR(double(W[0]) / W[1], 75.0 / 215.0, 0.02);
}

TEST(wwGridSizes, ProportionalWidthsNeverGoBelowTwoCharactersOrNegative)
{
    // Three 74-pixel columns must fit in 20 pixels. The first two stop at the two-character
    // minimum, and the last gets what is left, clamped at zero.
    const std::vector<int> W = ProportionalWidths({74, 74, 74}, 20, 7, 1);
    EXPECT_EQ(W[0], MinProportionalWidth(7));
    EXPECT_EQ(W[1], MinProportionalWidth(7));
    EXPECT_EQ(W[2], 0) << "nothing left: zero, not negative";
    EXPECT_TRUE(ProportionalWidths({}, 500, 7, 1).empty());
    // Zero-width columns without lines: the running total reaches zero, no division by it.
    const std::vector<int> Z = ProportionalWidths({0, 0}, 100, 7, 0);
    EXPECT_EQ(Z.size(), 2u);
}

TEST(wwGridSizes, AGroupFollowsItsSizedLastColumn)
{
    // Two columns of 74 and 144; the last, 144 wide, was pulled out to 214.
    const std::vector<int> W = RescaledGroupWidths({74, 144}, 144, 214, 7, 1);
    ASSERT_EQ(W.size(), 2u);
    // 220 is 74 + 144 plus one line pixel per column, and 70 is what the last column grew. So the
    // first column scales to 74 * 290 / 220 = 97, and the last takes 144 + 70 - 23 = 191.
    EXPECT_EQ(W[0], 74 * (220 + 70) / 220);
    EXPECT_EQ(W[1], 144 + 70 - (W[0] - 74));
    EXPECT_EQ(W[0] + W[1], 74 + 214) << "the group grows by what the column grew";
    const std::vector<int> Small = RescaledGroupWidths({74, 144}, 144, 2, 7, 1);
    EXPECT_GE(Small[0], MinProportionalWidth(7));
    EXPECT_GE(Small[1], MinProportionalWidth(7));
}

TEST(wwGridSizes, FooterHeights)
{
    EXPECT_EQ(FooterStripHeight(0, 13, false), 19) << "text height of W plus 6";
    EXPECT_EQ(FooterStripHeight(0, 13, true), 21);
    EXPECT_EQ(FooterStripHeight(30, 13, false), 30);
    EXPECT_EQ(FooterStripHeight(30, 13, true), 32);
    // With the footer off, no height is given, whatever the stored height.
    EXPECT_EQ(FooterHeightOf(false, 30, 13, true), 0);
    EXPECT_EQ(FooterHeightOf(true, 0, 13, false), 21);
    EXPECT_EQ(FooterHeightOf(true, 0, 13, true), 23);
    EXPECT_EQ(FooterHeightOf(true, 30, 13, true), 33);
}

TEST(wwGridSizes, FittingCutsOnlyAPartlyShownRow)
{
    TFitInput In;
    In.Bottom = 170;
    In.DefaultRowHeight = 16;
    In.Height = 180; // 170 + 4 + a partial row
    EXPECT_EQ(FittedHeight(In), 174);
    In.Height = 190; // room for a whole further row: stays
    EXPECT_EQ(FittedHeight(In), 190);
    In.Height = 172; // never grows
    EXPECT_EQ(FittedHeight(In), 172);
    In.Ctl3D = false;
    In.Height = 180;
    // Without Ctl3D the margin kept below the bottom is 1 instead of 4.
    EXPECT_EQ(FittedHeight(In), 171);
    In.Ctl3D = true;
    In.HasHorzBar = true;
    In.HScrollHeight = 17;
    In.Height = 200;
    // The horizontal bar's height is counted in: 17 + 170 + 5 - 1 = 191.
    EXPECT_EQ(FittedHeight(In), 17 + 170 + 5 - 1);
}
