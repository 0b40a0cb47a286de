// The statistics window's pie as the window builds it, at sizes the window takes: its marks'
// arrows show against the panel behind them.
#include "chart/core/chart.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/chart/core/charttesthost.h"
#include "tests/chart/core/statisticscharts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace StatisticsLookTest {

const TSize Sizes[] = {{400, 260}, {760, 420}, {1270, 330}, {300, 600}};

struct TDrawn {
    TComponent Form{nullptr};
    TChart* Chart = nullptr;
    TRasterDevice Raster;
    TDrawn(const std::function<void(TChart&)>& Build, TSize Size)
        : Raster(Size.cx, Size.cy, clWhite)
    {
        Chart = new TChart(&Form);
        Chart->SetBounds(0, 0, Size.cx, Size.cy);
        Build(*Chart);
        TCanvas Screen(&Raster);
        Chart->Draw(&Screen, TRect{0, 0, Size.cx, Size.cy});
    }
};

// Each arrow of the pie's marks shows: at most pixels along it, its ends aside, it differs from
// the panel two pixels beside it.
TEST(StatisticsLook, ThePiesArrowsShowOnThePanel)
{
    TChartFonts Fonts;
    for (const TSize Size : Sizes) {
        SCOPED_TRACE(std::to_string(Size.cx) + "x" + std::to_string(Size.cy));
        TDrawn D(StatisticsCharts::PercentDeleted, Size);
        TChartSeries* Pie = D.Chart->SeriesList()->Series(0);
        TTeeCanvas3D* Canvas = D.Chart->ChartCanvas();
        for (int I = 0; I < Pie->Count(); ++I) {
            const TSeriesMarkPosition* P = Pie->Marks()->Positions()->Get(I);
            ASSERT_NE(P, nullptr) << "mark " << I;
            const int Z = Pie->Marks()->ZPosition();
            const TPoint From = Canvas->ProjectPoint(P->ArrowFrom.X, P->ArrowFrom.Y, Z);
            const TPoint To = Canvas->ProjectPoint(P->ArrowTo.X, P->ArrowTo.Y, Z);
            const int Steps = std::max(std::abs(To.X - From.X), std::abs(To.Y - From.Y));
            int Shown = 0, Along = 0;
            for (int K = 1; K < Steps; ++K, ++Along) {
                const int X =
                    From.X + static_cast<int>(std::lround(double(To.X - From.X) * K / Steps));
                const int Y =
                    From.Y + static_cast<int>(std::lround(double(To.Y - From.Y) * K / Steps));
                // Beside it, across its way.
                const int BX = X + (std::abs(To.Y - From.Y) >= std::abs(To.X - From.X) ? 2 : 0);
                const int BY = Y + (std::abs(To.Y - From.Y) >= std::abs(To.X - From.X) ? 0 : 2);
                Shown += D.Raster.Pixel(X, Y) != D.Raster.Pixel(BX, BY);
            }
            EXPECT_GE(Shown * 2, Along)
                << "mark " << I << " arrow " << From.X << "," << From.Y << "-" << To.X << ","
                << To.Y << " shows " << Shown << " of " << Along << " pixels";
        }
    }
}

} // namespace StatisticsLookTest
