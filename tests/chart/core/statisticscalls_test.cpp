// What the statistics window does with its four kinds of series: Clear, AddValue, AddPoint,
// Active and the pie's AddSlice, each repainting the chart, with the series' own colour for
// 0x20000000.
#include "chart/core/barseries.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "platform/rtl/datetime.h"
#include "tests/chart/core/seriestypeshost.h"

#include <gtest/gtest.h>

namespace SeriesTypesTest {

class StatisticsCalls : public SeriesTypes {
protected:
    // The window's calls on one series: clear, three values, a point, hidden and shown again.
    void Exercise(TChartSeries* S)
    {
        S->SetSeriesColor(RGB(10, 20, 30));
        S->AddValue(99);
        int Before = Panel->Invalidations;
        S->Clear();
        EXPECT_EQ(S->Count(), 0);
        EXPECT_GT(Panel->Invalidations, Before);
        EXPECT_EQ(S->AddValue(4, "Mon", clTeeSeriesColor), 0);
        EXPECT_EQ(S->AddValue(7, "Tue", clTeeSeriesColor), 1);
        EXPECT_EQ(S->AddValue(2, "Wed", RGB(1, 2, 3)), 2);
        EXPECT_EQ(S->PositionValues()->Value(1), 1); // placed at the point count
        EXPECT_EQ(S->GetPointColor(2), RGB(1, 2, 3));
        const double Day = static_cast<double>(EncodeDate(2026, 12, 7));
        EXPECT_EQ(S->AddPoint(Day, 5, "", clTeeSeriesColor), 3);
        Draw();
        Before = Panel->Invalidations;
        S->SetActive(false);
        EXPECT_FALSE(S->Active());
        EXPECT_GT(Panel->Invalidations, Before);
        Draw();
        S->SetActive(true);
        Draw();
    }
};

TEST_F(StatisticsCalls, BarSeries)
{
    auto* S = Add<TBarSeries>();
    Exercise(S);
    EXPECT_EQ(S->GetPointColor(0), RGB(10, 20, 30));
}

TEST_F(StatisticsCalls, LineSeries)
{
    auto* S = Add<TLineSeries>();
    Exercise(S);
    EXPECT_EQ(S->GetPointColor(1), RGB(10, 20, 30));
}

TEST_F(StatisticsCalls, HorizontalBarSeries)
{
    auto* S = Add<THorizBarSeries>();
    Panel->LeftAxis()->SetInverted(true);
    Exercise(S);
    // A value goes along the bars: its X, with the category its point count.
    EXPECT_EQ(S->YValues()->Value(1), 1);
    EXPECT_EQ(S->XValues()->Value(1), 7);
}

TEST_F(StatisticsCalls, PieSeries)
{
    auto* S = Add<TPieSeries>();
    Exercise(S);
    S->Clear();
    EXPECT_EQ(S->AddSlice(310 - 95, "Normal E-mail", 0x00FF00), 0);
    EXPECT_EQ(S->AddSlice(95, "Spam Deleted", 0x0000FF), 1);
    Draw();
    EXPECT_EQ(S->GetPointColor(0), 0x00FF00);
    EXPECT_EQ(S->GetPointColor(1), 0x0000FF);
    EXPECT_EQ(S->Angles().size(), 2u);
}

} // namespace SeriesTypesTest
