// The chart rectangle part on its own: indexed margins that report a change, and a rectangle
// normalised again whenever the layout changes it.
#include "chart/core/chartrectangle.h"

#include <gtest/gtest.h>

namespace ChartRectangleTest {

TEST(ChartRectangle, MarginsReportOnlyAChange)
{
    TChartRectangle R;
    EXPECT_EQ(R.Margin(TChartRectangle::miLeft), 3);
    EXPECT_EQ(R.Margin(TChartRectangle::miTop), 4);
    EXPECT_EQ(R.Margin(TChartRectangle::miRight), 3);
    EXPECT_EQ(R.Margin(TChartRectangle::miBottom), 4);
    EXPECT_FALSE(R.SetMargin(TChartRectangle::miTop, 4));
    EXPECT_TRUE(R.SetMargin(TChartRectangle::miTop, 5));
    EXPECT_EQ(R.Margin(TChartRectangle::miTop), 5);
}

TEST(ChartRectangle, EveryChangeOfTheRectangleIsNormalisedAgain)
{
    TChartRectangle R;
    R.Begin(TRect{10, 20, 210, 120}, 0, 200, 100);
    EXPECT_EQ(R.ChartRect(), (TRect{16, 24, 204, 116}));
    EXPECT_EQ(R.Height(), 92);
    EXPECT_EQ(R.YCenter(), 70);
    // A legend that took everything: the right edge falls on the left one.
    R.SetChartRect(TRect{12, 30, 12, 25});
    EXPECT_EQ(R.ChartRect(), (TRect{12, 30, 212, 31}));
    EXPECT_EQ(R.Width(), 200);
    EXPECT_EQ(R.XCenter(), 112);
    // Left of the bounds: raised to them, and a right edge now left of it is one further.
    R.SetChartRect(TRect{5, 30, 8, 60});
    EXPECT_EQ(R.ChartRect(), (TRect{10, 30, 11, 60}));
}

} // namespace ChartRectangleTest
