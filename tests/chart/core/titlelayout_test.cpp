// Where titles and feet go and what they leave of the chart rectangle.
#include "chart/core/titlelayout.h"

#include <gtest/gtest.h>

namespace TitleLayoutTest {

// The chart rectangle is 400 by 300 from (10, 20). Every expected box below is worked from it.
const TRect Chart{10, 20, 410, 320};

// These default measures set a line height of 12, a character width of 8, a widest line of 60 and
// a frame of 1, all of which the expected numbers depend on.
TTitleMeasures Title(int Lines = 1)
{
    TTitleMeasures M;
    M.Lines = Lines;
    M.LineHeight = 12;
    M.CharWidth = 8;
    M.WidestLine = 60;
    M.FrameSize = 1;
    return M;
}

TEST(TitleLayout, BoxPerAlignmentAndPlace)
{
    // Every box is 14 high: a 12-pixel line with a frame pixel above and below. A title's top is
    // the chart's top 20, and a foot's bottom is 321, one past the chart's bottom. Boxes reach one
    // pixel beyond the chart's sides, to 9 and 411.
    struct TCase {
        const char* Name;
        bool OnTop;
        TAlignment Alignment;
        bool AdjustFrame;
        TRect Box;
    };
    // Width with AdjustFrame: "W" + frame + widest line = 69; the centre of 9..411 is 210.
    const TCase Cases[] = {
        {"centred title", true, taCenter, true, {176, 20, 244, 34}},
        {"left title", true, taLeftJustify, true, {9, 20, 78, 34}},
        {"right title", true, taRightJustify, true, {342, 20, 411, 34}},
        {"whole width", true, taCenter, false, {9, 20, 411, 34}},
        {"centred foot", false, taCenter, true, {176, 307, 244, 321}},
    };
    for (const TCase& C : Cases) {
        TTitleMeasures M = Title();
        M.OnTop = C.OnTop;
        M.Alignment = C.Alignment;
        M.AdjustFrame = C.AdjustFrame;
        EXPECT_EQ(TitleBox(M, Chart), C.Box) << C.Name;
    }
}

TEST(TitleLayout, CustomPositionKeepsItsCornerAndTheChart)
{
    TTitleMeasures M = Title(2);
    M.CustomPosition = true;
    // Only the corner of Custom is used; the size comes from the measures. Two lines of 12 plus a
    // frame pixel above and below give a height of 26, so the bottom is 60 + 26 = 86, and the
    // width of 69 gives a right edge of 119.
    M.Custom = TRect{50, 60, 0, 0};
    M.Alignment = taLeftJustify;
    const TRect Box = TitleBox(M, Chart);
    EXPECT_EQ(Box, (TRect{50, 60, 119, 86})) << "two lines and the frame above and below them";
    EXPECT_EQ(ChartRectAfterTitle(M, Box, Chart), Chart);
}

TEST(TitleLayout, LinesOfATitleGoDownAndOfAFootUp)
{
    TTitleMeasures M = Title(2);
    const TRect Box = TitleBox(M, Chart);
    EXPECT_EQ(TitleLinePosition(M, Box, 0, 40).Y, Box.Top + 1);
    EXPECT_EQ(TitleLinePosition(M, Box, 1, 40).Y, Box.Top + 13);
    M.OnTop = false;
    const TRect Foot = TitleBox(M, Chart);
    const int Line0 = TitleLinePosition(M, Foot, 0, 40).Y;
    const int Line1 = TitleLinePosition(M, Foot, 1, 40).Y;
    EXPECT_GT(Line0, Line1) << "line 0 is the lowest";
    // The foot's lowest line starts one line height above the chart's bottom: 320 - 12 = 308.
    EXPECT_EQ(Line0, Chart.Bottom - 12);
}

TEST(TitleLayout, LineStartsPerAlignment)
{
    TTitleMeasures M = Title();
    // The box is 100 wide from 100 and the line is 40 wide. Left alignment starts at 104, right
    // alignment at 156, so the line ends at 196, and centring gives 100 + (100 - 40) / 2 = 130.
    const TRect Box{100, 0, 200, 14};
    M.Alignment = taLeftJustify;
    EXPECT_EQ(TitleLinePosition(M, Box, 0, 40).X, 104);
    M.Alignment = taRightJustify;
    EXPECT_EQ(TitleLinePosition(M, Box, 0, 40).X, 156);
    M.Alignment = taCenter;
    EXPECT_EQ(TitleLinePosition(M, Box, 0, 40).X, 130);
}

TEST(TitleLayout, ChartShrinksByTheTitleAndAGap)
{
    TTitleMeasures M = Title();
    const TRect Box = TitleBox(M, Chart);
    // A transparent title leaves a gap of 6 below its box. An opaque title with a shadow of 3
    // leaves 9. A foot lifts the chart's bottom by 5 plus its line height of 12.
    EXPECT_EQ(ChartRectAfterTitle(M, Box, Chart).Top, Box.Bottom + 6);
    M.Transparent = false;
    M.ShadowSize = 3;
    EXPECT_EQ(ChartRectAfterTitle(M, Box, Chart).Top, Box.Bottom + 9);
    M.OnTop = false;
    M.Transparent = true;
    const TRect Foot = TitleBox(M, Chart);
    EXPECT_EQ(ChartRectAfterTitle(M, Foot, Chart).Bottom, Chart.Bottom - 5 - 12);
}

} // namespace TitleLayoutTest
