// The 3-D depth a chart draws with: the share of its width its percent gives, less only where the
// plot would otherwise fall below a quarter of the panel, and then only as far as the plot needs.
#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/chartlegend.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/chart/core/charttesthost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ChartDepthTest {

TEST(ChartDepth, TheDepthGivesWayOnlyWhereThePlotWouldFallBelowItsQuarter)
{
    TChartFonts Fonts;
    const TSize Sizes[] = {{400, 250},  {400, 150},  {200, 150}, {120, 90},  {800, 200},
                           {1200, 100}, {2000, 100}, {100, 800}, {100, 2000}};
    int GaveWay = 0;
    int Kept = 0;
    for (const TSize Size : Sizes)
        for (const int Percent : {15, 50, 100})
            for (const int SeriesCount : {1, 2}) {
                SCOPED_TRACE(std::to_string(Size.cx) + "x" + std::to_string(Size.cy) + " " +
                             std::to_string(Percent) + "% " + std::to_string(SeriesCount));
                TChart Chart;
                Chart.SetBounds(0, 0, Size.cx, Size.cy);
                Chart.SetBufferedDrawing(false);
                Chart.Legend()->SetVisible(false);
                Chart.SetChart3DPercent(Percent);
                for (int S = 0; S < SeriesCount; ++S) {
                    auto* Bars = new TBarSeries(&Chart);
                    Bars->SetParentChart(&Chart);
                    for (const double V : {3.0, 7.0, 5.0, 9.0, 4.0})
                        Bars->Add(V + S);
                }
                // The chart's width before the axes took theirs (no title, no legend).
                int Width = 0;
                Chart.OnBeforeDrawChart = [&](TObject*) { Width = Chart.ChartRect().Width(); };
                TRasterDevice Raster(Size.cx, Size.cy, clWhite);
                TCanvas Screen(&Raster);
                Chart.Draw(&Screen, TRect{0, 0, Size.cx, Size.cy});
                // Side by side, the bars share one band; orthogonal at 45 degrees, the depth
                // rises as far as it goes.
                const int Given = static_cast<int>(std::nearbyint(Width * Percent * 0.001));
                const TRect Plot = Chart.ChartRect();
                const int SpareX = Plot.Width() * 4 - Size.cx;
                const int SpareY = Plot.Height() * 4 - Size.cy;
                EXPECT_GE(SpareX, 0) << "plot " << Plot.Width() << " wide";
                EXPECT_GE(SpareY, 0) << "plot " << Plot.Height() << " high";
                EXPECT_LE(Chart.SeriesDepth(), Given);
                if (Chart.SeriesDepth() == Given) {
                    ++Kept;
                    continue;
                }
                // Less depth only as the plot needed: a pixel more of it would leave the plot
                // short of its quarter, the way it gave way.
                ++GaveWay;
                EXPECT_TRUE(SpareX < 4 || SpareY < 4)
                    << "depth " << Chart.SeriesDepth() << " of " << Given << ", plot "
                    << Plot.Width() << "x" << Plot.Height();
            }
    EXPECT_GT(Kept, 0);
    EXPECT_GT(GaveWay, 0);
}

} // namespace ChartDepthTest
