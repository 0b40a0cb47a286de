// Where an axis goes in the chart rectangle and the space a standard axis takes from it.
#include "chart/core/axisspace.h"

#include <gtest/gtest.h>

namespace AxisSpaceTest {

// The plot rectangle every case starts from; its 50 percent points are 140 down the 240 height and
// 200 across the 320 width, which the shifted expectations below use.
const TRect Chart{40, 20, 360, 260}; // 320 x 240

// Percent defaults to 0, so a two-argument call places the axis on its edge unshifted, as the
// unshifted check in the first test relies on.
TAxisPlace Place(bool Horizontal, bool OtherSide, double Percent = 0)
{
    TAxisPlace P;
    P.Horizontal = Horizontal;
    P.OtherSide = OtherSide;
    P.PositionPercent = Percent;
    return P;
}

TEST(AxisSpace, EdgesShiftsAndOutwards)
{
    struct Case {
        bool Horizontal, OtherSide;
        int Edge, Shifted50, Outward5;
    };
    // Shifting by 50 percent moves the edge half the rectangle inward, e.g. bottom 260 - 240 / 2 =
    // 140, while moving outward by 5 goes away from the plot, so 260 becomes 265 and 40 becomes
    // 35.
    const Case Cases[] = {
        {true, false, 260, 140, 265}, // bottom moves up
        {true, true, 20, 140, 15},    // top moves down
        {false, false, 40, 200, 35},  // left moves right
        {false, true, 360, 200, 365}, // right moves left
    };
    for (const Case& C : Cases) {
        const TAxisPlace P = Place(C.Horizontal, C.OtherSide, 50);
        EXPECT_EQ(AxisEdge(P, Chart), C.Edge);
        EXPECT_EQ(ShiftByPercent(P, Chart, C.Edge), C.Shifted50);
        // With a percent of 0 the shift leaves the edge where it is.
        EXPECT_EQ(ShiftByPercent(Place(C.Horizontal, C.OtherSide), Chart, C.Edge), C.Edge);
        EXPECT_EQ(AxisOutward(P, C.Edge, 5), C.Outward5);
    }
}

TEST(AxisSpace, StandardAxesTakeTitleLabelsLineAndWall)
{
    struct Case {
        bool Horizontal, OtherSide;
        bool Title;
        int Wall;
        TRect Left; // what remains
        int TitlePixel, LabelsPixel, AxisPixel;
    };
    // Title 12, labels 20, line 5.
    const Case Cases[] = {
        {true, false, true, 0, {40, 20, 360, 223}, 248, 228, 223},
        {true, false, false, 0, {40, 20, 360, 235}, 0, 240, 235},
        {true, false, true, 6, {40, 20, 360, 217}, 248, 228, 217},
        {true, true, true, 0, {40, 57, 360, 260}, 32, 52, 57},
        {false, false, true, 4, {81, 20, 360, 260}, 52, 72, 81},
        {false, true, true, 0, {40, 20, 323, 260}, 348, 328, 323},
    };
    // Space is taken from the edge inward as title, labels, line, then wall: for the bottom with a
    // title 260 - 12 = 248, - 20 = 228, - 5 = 223; a wall of 6 moves the axis and the remaining
    // edge on to 217, and a left wall of 4 gives 40 + 12 + 20 + 5 + 4 = 81.
    for (const Case& C : Cases) {
        TAxisSpaceNeeds Needs;
        Needs.TitleShown = C.Title;
        Needs.TitleSize = 12;
        Needs.LabelsSize = 20;
        Needs.AxisLineSize = 5;
        Needs.WallSize = C.Wall;
        // R is reduced in place, so each case works on a fresh copy and Chart stays as it was.
        TRect R = Chart;
        const TAxisSpace S = ReserveSpace(Place(C.Horizontal, C.OtherSide), Needs, R);
        EXPECT_EQ(R, C.Left) << C.Horizontal << C.OtherSide << C.Title;
        // With no title shown the test does not check TitlePixel.
        if (C.Title) {
            EXPECT_EQ(S.TitlePixel, C.TitlePixel);
        }
        EXPECT_EQ(S.LabelsPixel, C.LabelsPixel);
        EXPECT_EQ(S.AxisPixel, C.AxisPixel);
    }
}

TEST(AxisSpace, NoLabelsTakeNoLabelSpace)
{
    TAxisSpaceNeeds Needs;
    Needs.Labels = false;
    Needs.LabelsSize = 20;
    Needs.AxisLineSize = 5;
    TRect R = Chart;
    ReserveSpace(Place(true, false), Needs, R);
    // With labels off only the 5 pixels of the line are taken, 260 - 5 = 255, although LabelsSize
    // is 20.
    EXPECT_EQ(R.Bottom, 255);
}

TEST(AxisSpace, TheDepthAxisTitleGoesToTheRight)
{
    TAxisPlace P = Place(false, true);
    P.IsDepth = true;
    TAxisSpaceNeeds Needs;
    Needs.TitleShown = true;
    Needs.TitleSize = 30;
    Needs.LabelsSize = 10;
    TRect R = Chart;
    const TAxisSpace S = ReserveSpace(P, Needs, R);
    // The title sits on the rectangle's right edge and the rectangle loses only the 10 pixels of
    // labels, so the depth title takes no width from it.
    EXPECT_EQ(S.TitlePixel, 360);
    EXPECT_EQ(R.Right, 350);
}

TEST(AxisSpace, ACustomAxisAtFiftyPercentTakesNoSpace)
{
    TAxisSpaceNeeds Needs;
    Needs.Standard = false;
    Needs.LabelsSize = 20;
    Needs.AxisLineSize = 5;
    for (bool OtherSide : {false, true}) {
        TRect R = Chart;
        const TAxisSpace S = ReserveSpace(Place(false, OtherSide, 50), Needs, R);
        // A non-standard axis leaves the rectangle whole and sits at 40 + 320 / 2 = 200; its
        // labels lie the line's 5 pixels outward and its title the 20 pixels of labels beyond
        // them.
        EXPECT_EQ(R, Chart);
        EXPECT_EQ(S.AxisPixel, 200);
        EXPECT_EQ(S.LabelsPixel, OtherSide ? 205 : 195);
        EXPECT_EQ(S.TitlePixel, OtherSide ? 225 : 175);
    }
    TRect R = Chart;
    const TAxisSpace S = ReserveSpace(Place(true, false, 50), Needs, R);
    // For the bottom axis outward is downward: the axis at 20 + 240 / 2 = 140 and its labels at
    // 145.
    EXPECT_EQ(S.AxisPixel, 140);
    EXPECT_EQ(S.LabelsPixel, 145);
}

TEST(AxisSpace, PositionPercentShiftsTheLabelsOfAStandardAxis)
{
    TAxisSpaceNeeds Needs;
    Needs.LabelsSize = 20;
    Needs.AxisLineSize = 0;
    TRect R = Chart;
    const TAxisSpace S = ReserveSpace(Place(false, false, 10), Needs, R);
    // The labels took 20 from a 320 wide rectangle; 10 percent of the remaining 300 is 30.
    EXPECT_EQ(R.Left, 60);
    // The labels move with the shifted axis: 60 + 30 = 90.
    EXPECT_EQ(S.LabelsPixel, 90);
}

} // namespace AxisSpaceTest
