// Which per-point columns a series needs: every point is looked at, so that a colour, a label
// or an X out of line late in a long series is not lost from the file, the exports or the grid.
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "chart/tools/seriesdataflags.h"
#include "tests/chart/tools/exporttesthost.h"

#include <gtest/gtest.h>

#include <functional>

namespace SeriesDataFlagsTest {

struct TFlagCase {
    const char* Name;
    int Count;
    std::function<void(TTestSeries&)> Change;
    std::uint8_t Flags;
};

TEST(SeriesDataFlags, EachColumnIsNeededWhenAnyPointNeedsIt)
{
    const TFlagCase Cases[] = {
        {"no points", 0, [](TTestSeries&) {}, 0},
        {"X is the index", 5, [](TTestSeries&) {}, 0},
        {"first X 0.5", 3, [](TTestSeries& S) { S.XValues()->SetValue(0, 0.5); }, sdfPositions},
        {"last X off", 3, [](TTestSeries& S) { S.XValues()->SetValue(2, 7); }, sdfPositions},
        {"X out of line at 12,000", 20000,
         [](TTestSeries& S) { S.XValues()->SetValue(12000, 12000.5); }, sdfPositions},
        {"colour at 15,000", 20000,
         [](TTestSeries& S) { S.SetPointColor(15000, TColor(0x123456)); }, sdfColors},
        {"the series colour is no colour of its own", 4,
         [](TTestSeries& S) {
             S.SetSeriesColor(clGreen);
             S.SetPointColor(1, clGreen);
         },
         0},
        {"label at 150", 200, [](TTestSeries& S) { S.SetPointLabel(150, "late"); }, sdfLabels},
        {"empty labels", 3, [](TTestSeries& S) { S.SetPointLabel(1, ""); }, 0},
        {"a moved mark", 3,
         [](TTestSeries& S) { S.Marks()->Positions()->Ensure(1)->Custom = true; },
         sdfMarkPositions},
        {"a drawn mark only", 3, [](TTestSeries& S) { S.Marks()->Positions()->Ensure(1); }, 0},
    };
    for (const TFlagCase& Case : Cases) {
        TChart Chart;
        TTestSeries* S = AddTestSeries(Chart, "S", Case.Count);
        Case.Change(*S);
        EXPECT_EQ(SeriesDataFlags(S), Case.Flags) << Case.Name;
        EXPECT_EQ(SeriesHasPositionValues(S), (Case.Flags & sdfPositions) != 0) << Case.Name;
    }
}

} // namespace SeriesDataFlagsTest
