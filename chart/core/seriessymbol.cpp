/*
 * Paints a series' legend symbol onto any canvas by pointing the chart's 3-D canvas at it for the
 * call. Two scope guards do the setup and undo it in their destructors, so the state comes back
 * even when drawing throws. TBorrowedChart gives a series without a chart a temporary one, and
 * TReferenceSwap redirects the chart canvas. The chart must exist before the swap, which needs its
 * canvas, and the guards unwind in reverse order.
 */
#include "chart/core/seriessymbol.h"

#include "chart/core/chart.h"
#include "chart/core/chartseries.h"
#include "chart/core/teecanvas3d.h"
#include "platform/gfx/canvas.h"

#include <memory>

namespace {

// The chart canvas drawing on another canvas for a while.
class TReferenceSwap {
public:
    // The previous reference canvas is saved first so that the destructor restores exactly it.
    TReferenceSwap(TTeeCanvas3D* ChartCanvas, TCanvas* Canvas)
        : FChartCanvas(ChartCanvas), FOld(ChartCanvas->ReferenceCanvas())
    {
        FChartCanvas->SetReferenceCanvas(Canvas);
    }
    ~TReferenceSwap() { FChartCanvas->SetReferenceCanvas(FOld); }
    TReferenceSwap(const TReferenceSwap&) = delete;
    TReferenceSwap& operator=(const TReferenceSwap&) = delete;

private:
    TTeeCanvas3D* FChartCanvas;
    TCanvas* FOld;
};

// A chart lent to a series that has none, for one call.
class TBorrowedChart {
public:
    explicit TBorrowedChart(TChartSeries* Series) : FSeries(Series)
    {
        if (Series->ParentChart() != nullptr)
            return;
        FChart = std::make_unique<TChart>(nullptr);
        FChart->SetAutoRepaint(false);
        Series->SetParentChart(FChart.get());
    }
    ~TBorrowedChart()
    {
        // Only a borrowed chart is detached; a series that already had a chart keeps it.
        if (FChart)
            FSeries->SetParentChart(static_cast<TChartElementParent*>(nullptr));
    }
    TBorrowedChart(const TBorrowedChart&) = delete;
    TBorrowedChart& operator=(const TBorrowedChart&) = delete;

private:
    TChartSeries* FSeries;
    std::unique_ptr<TChart> FChart;
};

} // namespace

void PaintSeriesSymbolOnCanvas(TChartSeries* Series, TCanvas* Canvas, const TRect& R)
{
    TBorrowedChart Borrowed(Series);
    TCustomAxisPanel* Chart = Series->ParentChart();
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Chart->LegendColor());
    TTeeCanvas3D* ChartCanvas = Chart->ChartCanvas();
    // On a canvas with full rotation the call returns after setting the brush, drawing no symbol.
    if (ChartCanvas->HasFullRotation())
        return;
    TReferenceSwap Swap(ChartCanvas, Canvas);
    Series->DrawLegendSymbol(-1, R);
}
