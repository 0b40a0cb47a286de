// What lies under a point of a drawn chart, in the order the chart asks: legend, series (the
// last first) and their marks, axes, titles and feet, the chart background.
#include "chart/core/chartclicked.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "tests/chart/core/charttesthost.h"

#include <gtest/gtest.h>

#include <limits>

namespace ChartClickedTest {

class ChartClicked : public testing::Test {
protected:
    TChartFonts Fonts;
    TTestChart Chart;
    void SetUp() override
    {
        PlainChart(Chart);
        Chart.Title()->Text()->Add("Spam per day");
        Chart.SubTitle()->Text()->Add("sub");
        Chart.Foot()->Text()->Add("foot");
        Chart.SubFoot()->Text()->Add("subfoot");
    }
    static TPoint Centre(const TRect& R)
    {
        return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }
};

TEST_F(ChartClicked, EachPartInItsPlace)
{
    TTestHitSeries* A = AddSeries(Chart, "A", 3);
    TTestHitSeries* B = AddSeries(Chart, "B", 3, clBlue);
    DrawChart(Chart);
    const TRect Box = Chart.Legend()->ShapeBounds();
    const int Row = Box.Height() / 2;
    TChartClickedPart P = Chart.Clicked(Box.Left + 5, Box.Top + Row + Row / 2);
    EXPECT_EQ(P.Part, cpLegend);
    EXPECT_EQ(P.PointIndex, 1);

    // Both series have point 1 at the same place: the later one is in front.
    P = Chart.Clicked(A->CalcXPos(1), A->CalcYPos(1));
    EXPECT_EQ(P.Part, cpSeries);
    EXPECT_EQ(P.ASeries, B);
    EXPECT_EQ(P.PointIndex, 1);
    B->SetActive(false);
    EXPECT_EQ(Chart.Clicked(A->CalcXPos(1), A->CalcYPos(1)).ASeries, A);
    B->SetActive(true);

    const TRect& R = Chart.ChartRect();
    P = Chart.Clicked(R.Left - 2, (R.Top + R.Bottom) / 2);
    EXPECT_EQ(P.Part, cpAxis);
    EXPECT_EQ(P.AAxis, Chart.LeftAxis());

    const std::pair<TChartTitle*, TChartClickedPartStyle> Titles[] = {
        {Chart.Title(), cpTitle},
        {Chart.SubTitle(), cpSubTitle},
        {Chart.Foot(), cpFoot},
        {Chart.SubFoot(), cpSubFoot}};
    for (const auto& [Title, Kind] : Titles) {
        const TPoint C = Centre(Title->ShapeBounds());
        EXPECT_EQ(Chart.Clicked(C.X, C.Y).Part, Kind);
    }

    EXPECT_EQ(Chart.Clicked(R.Left + 5, R.Top + 5).Part, cpChartRect);
    EXPECT_EQ(Chart.Clicked(1, 1).Part, cpNone);
}

TEST_F(ChartClicked, OnlyClickableSeriesCountWhenAsked)
{
    TTestHitSeries* A = AddSeries(Chart, "A", 3);
    DrawChart(Chart);
    const int X = A->CalcXPos(1);
    const int Y = A->CalcYPos(1);
    EXPECT_EQ(Chart.Clicked(X, Y, true).Part, cpChartRect);
    A->OnClick = [](TChartSeries*, int, TMouseButton, TShiftState, int, int) {};
    EXPECT_EQ(Chart.Clicked(X, Y, true).Part, cpSeries);
    A->OnClick = nullptr;
    Chart.OnClickSeries = [](TCustomChart*, TChartSeries*, int, TMouseButton, TShiftState, int,
                             int) {};
    EXPECT_EQ(Chart.Clicked(X, Y, true).Part, cpSeries);
}

TEST_F(ChartClicked, MarksAfterTheirSeriesPoints)
{
    TTestHitSeries* A = AddSeries(Chart, "A", 3);
    A->Marks()->SetVisible(true);
    Chart.Legend()->SetVisible(false);
    DrawChart(Chart);
    // A click in the middle of a mark's box (kept inside the plot, beside its point at the
    // plot's corner) finds the mark.
    const TSeriesMarkPosition* M = A->Marks()->Positions()->Get(2);
    ASSERT_NE(M, nullptr);
    const TRect Box = M->Bounds();
    const TChartClickedPart P =
        Chart.Clicked((Box.Left + Box.Right) / 2, (Box.Top + Box.Bottom) / 2);
    EXPECT_EQ(P.Part, cpSeriesMarks);
    EXPECT_EQ(P.ASeries, A);
    EXPECT_EQ(P.PointIndex, 2);
}

TEST_F(ChartClicked, NoBackgroundWithoutActiveSeries)
{
    TTestHitSeries* A = AddSeries(Chart, "A", 3);
    DrawChart(Chart);
    const TRect R = Chart.ChartRect();
    A->SetActive(false);
    EXPECT_EQ(Chart.Clicked(R.Left + 5, R.Top + 5).Part, cpNone);
}

// An axis moved to the last pixel of 32 bits is still found beside its labels; one moved
// outward without end stops at that pixel, on either side.
TEST_F(ChartClicked, AnAxisAtTheEndOfThePixelRange)
{
    constexpr int Last = std::numeric_limits<int>::max();
    TTestHitSeries* A = AddSeries(Chart, "A", 3);
    Chart.Legend()->SetVisible(false);
    DrawChart(Chart);
    const TRect R = Chart.ChartRect();
    const double Size = double(R.Right) - R.Left;
    const int Y = (R.Top + R.Bottom) / 2;
    TChartAxis* Left = Chart.LeftAxis();
    Left->SetPositionPercent((double(Last) - R.Left) * 100.0 / Size);
    DrawChart(Chart);
    ASSERT_EQ(Left->AxisPixel(), Last);
    ASSERT_LT(Left->LabelsPixel(), Left->AxisPixel());
    const TChartClickedPart P = Chart.Clicked(Last - 1, Y);
    EXPECT_EQ(P.Part, cpAxis);
    EXPECT_EQ(P.AAxis, Left);

    Left->SetPositionPercent(0);
    A->SetVertAxis(aRightAxis);
    TChartAxis* Right = Chart.RightAxis();
    for (const double Percent : {-1e12, -1e300}) {
        Right->SetPositionPercent(Percent);
        DrawChart(Chart);
        EXPECT_EQ(Right->AxisPixel(), Last) << Percent;
    }
}

} // namespace ChartClickedTest
