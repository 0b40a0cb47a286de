// Placing marks costs each mark the pixels around it, not the marks, points, bars and outline put
// down before it: the time to draw a chart of 16,000 marked points grows about as the points do
// from 1,000, for each kind of series that notes what its marks keep off.
#include "chart/core/areaseries.h"
#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/histogramseries.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pointseries.h"
#include "chart/core/seriesmarks.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/chart/core/charttesthost.h"
#include "tests/support/growth.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace MarksGrowthTest {

using TMaker = std::function<TChartSeries*(TComponent* Owner)>;

template <class T>
TMaker Make()
{
    return [](TComponent* Owner) { return static_cast<TChartSeries*>(new T(Owner)); };
}

// Draws Count marked points of the series Maker makes.
void DrawMarked(const TMaker& Maker, int Count)
{
    TChart Chart;
    Chart.SetBounds(0, 0, 800, 500);
    Chart.SetBufferedDrawing(false);
    TChartSeries* Series = Maker(&Chart);
    Series->SetParentChart(&Chart);
    Series->Marks()->SetVisible(true);
    Series->BeginUpdate();
    for (int I = 0; I < Count; ++I)
        Series->Add(1 + (I * 7919 % 1000) / 10.0, "P" + std::to_string(I), clRed);
    Series->EndUpdate();
    TRasterDevice Raster(800, 500, clWhite);
    TCanvas Screen(&Raster);
    Chart.Draw(&Screen, TRect{0, 0, 800, 500});
}

TEST(MarksGrowth, PlacingSixteenTimesTheMarksCostsAboutSixteenTimesAsMuch)
{
    TChartFonts Fonts;
    const std::pair<const char*, TMaker> Types[] = {
        {"lines", Make<TLineSeries>()},          {"areas", Make<TAreaSeries>()},
        {"points", Make<TPointSeries>()},        {"bars", Make<TBarSeries>()},
        {"lying bars", Make<THorizBarSeries>()}, {"histogram", Make<THistogramSeries>()},
    };
    // A sanitized build draws some ten times slower: it compares a quarter of the marks, still
    // sixteen times as many.
    const int Few = TestSupport::SanitizedBuild ? 250 : 1000;
    for (const auto& Type : Types) {
        SCOPED_TRACE(Type.first);
        const TMaker& Maker = Type.second;
        // Linear work grows 16 times, quadratic 256 times.
        EXPECT_TRUE(TestSupport::GrowsLessThan(
            48.0, [&] { DrawMarked(Maker, Few); }, [&] { DrawMarked(Maker, 16 * Few); }));
    }
}

} // namespace MarksGrowthTest
