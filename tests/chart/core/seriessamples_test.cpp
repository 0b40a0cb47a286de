// Sample values: the same points from the same seed, X spread over the range, Y a walk folded
// at 0, the chart's limits taken when it shows points already, and the refusal below one.
#include "chart/core/chartseries.h"
#include "chart/core/seriessamples.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "tests/chart/axispanelhost.h"
#include "tests/chart/core/seriestesthost.h"
#include "tests/support/thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using SeriesTest::PointsOf;
using SeriesTest::TRecordingSeries;
using TestSupport::MessageOfThrown;

namespace SeriesSamplesTest {

// Restores the generator's seed, so other tests see the sequence they expect.
struct TSeedGuard {
    // Captured when the guard is built; the destructor puts it back even when an ASSERT ends the
    // test early.
    std::uint32_t Saved = RandSeed;
    ~TSeedGuard() { RandSeed = Saved; }
};

} // namespace SeriesSamplesTest

TEST(SeriesSamples, APinnedSeedGivesTheSamePointsTwice)
{
    SeriesSamplesTest::TSeedGuard Guard;
    // Runs from a single point up to 300, so the sequence matches at every length, not only short
    // ones.
    for (int Count : {1, 2, 25, 300}) {
        TRecordingSeries A;
        TRecordingSeries B;
        // Reseeding before each fill makes both series draw the same random sequence.
        RandSeed = 4711;
        A.FillSampleValues(Count);
        RandSeed = 4711;
        B.FillSampleValues(Count);
        ASSERT_EQ(A.Count(), Count);
        EXPECT_EQ(PointsOf(A), PointsOf(B)) << Count;
        for (int I = 0; I < Count; ++I) {
            EXPECT_EQ(A.XValues()->Value(I), I);
            EXPECT_GE(A.YValues()->Value(I), 0);
        }
    }
    // Seeds 4712 and 4711 must give different points, so the equal results above are not just a
    // fixed sequence.
    TRecordingSeries C;
    RandSeed = 4712;
    C.FillSampleValues(25);
    RandSeed = 4711;
    TRecordingSeries D;
    D.FillSampleValues(25);
    EXPECT_NE(PointsOf(C), PointsOf(D));
}

TEST(SeriesSamples, FewerThanOneIsRefused)
{
    TRecordingSeries S;
    // One point is added first, so the test can show that a refused call leaves the series at that
    // single point.
    S.AddY(1);
    for (int Count : {0, -3})
        EXPECT_EQ(MessageOfThrown<ChartException>([&] { S.FillSampleValues(Count); }),
                  "FillSampleValues NumValues must be > 0");
    EXPECT_EQ(S.Count(), 1);
}

TEST(SeriesSamples, DateTimeSeriesStartToday)
{
    SeriesSamplesTest::TSeedGuard Guard;
    TRecordingSeries S;
    S.XValues()->SetDateTime(true);
    S.FillSampleValues(5);
    // The test expects X to start at this day number and step one day per point: 5 points end at
    // Today + 4.
    const double Today = static_cast<double>(Date());
    EXPECT_EQ(S.XValues()->First(), Today);
    EXPECT_EQ(S.XValues()->Last(), Today + 4);
}

TEST(SeriesSamples, TheChartsLimitsAreTakenWhenItShowsPoints)
{
    SeriesSamplesTest::TSeedGuard Guard;
    TTestAxisPanel Panel;
    auto* Shown = new TRecordingSeries(&Panel);
    Shown->SetParentChart(&Panel);
    // These two shown points set the chart's X limits to 100 and 200 before the sample series
    // fills.
    Shown->AddXY(100, 500);
    Shown->AddXY(200, 900);
    auto* Sample = new TRecordingSeries(&Panel);
    Sample->SetParentChart(&Panel);
    Sample->FillSampleValues(11);
    EXPECT_EQ(Sample->XValues()->First(), 100);
    EXPECT_EQ(Sample->XValues()->Last(), 200);
    // Eleven points over 100 to 200 step by (200 - 100) / 10 = 10, so point 1 lies at 110.
    EXPECT_DOUBLE_EQ(Sample->XValues()->Value(1), 110);
}

TEST(SeriesSamples, WalkAndLimits)
{
    struct Case {
        double Min, Max, Fallback, Widened;
    };
    // Equal limits are widened: 0 and 0 take the fallback 1000, 5 and 5 give 10, and -2 and -2
    // give -4. Distinct limits 1 and 3 keep their Max of 3.
    for (const Case& C : std::vector<Case>{
             {0, 0, 1000, 1000}, {5, 5, 1000, 10}, {-2, -2, 7, -4}, {1, 3, 1000, 3}}) {
        double Max = C.Max;
        WidenSampleLimits(C.Min, Max, C.Fallback);
        EXPECT_EQ(Max, C.Widened) << C.Min;
    }
    SeriesSamplesTest::TSeedGuard Guard;
    RandSeed = 1;
    // Fifty points spread X over 0 to 10, so the first lands on 0 and the last on 10.
    const auto Points = RandomSamplePoints(50, TSampleBounds{0, 10, 0, 100});
    ASSERT_EQ(Points.size(), 50u);
    EXPECT_EQ(Points.front().X, 0);
    EXPECT_DOUBLE_EQ(Points.back().X, 10);
    for (const TSamplePoint& P : Points)
        EXPECT_GE(P.Y, 0);
    // An infinite span gives no random range, and no raise.
    EXPECT_EQ(RandomSamplePoints(3, TSampleBounds{0, 1, 0, INFINITY}).size(), 3u);
}
