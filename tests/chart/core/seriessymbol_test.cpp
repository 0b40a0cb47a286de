// A series' legend symbol on another canvas: with its chart (whose canvas comes back to its own
// afterwards) and without one (a chart is lent for the call and taken back).
#include "chart/core/seriessymbol.h"

#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/fastlineseries.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

#include <gtest/gtest.h>

namespace SeriesSymbolTest {

int CountColour(TBitmap& Bitmap, TColor Colour)
{
    int N = 0;
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X)
            N += Bitmap.Canvas()->Pixels(X, Y) == Colour;
    return N;
}

TEST(SeriesSymbol, ASeriesWithoutAChartBorrowsOne)
{
    TBarSeries Bar;
    Bar.SetSeriesColor(clRed);
    TBitmap Bitmap;
    Bitmap.SetSize(20, 12);
    PaintSeriesSymbolOnCanvas(&Bar, Bitmap.Canvas(), TRect{2, 2, 18, 10});
    EXPECT_EQ(Bar.ParentChart(), nullptr);
    EXPECT_GT(CountColour(Bitmap, clRed), 0);
}

TEST(SeriesSymbol, TheChartCanvasComesBackToItsOwn)
{
    TChart Chart;
    auto* Line = new TFastLineSeries(&Chart);
    Line->SetParentChart(&Chart);
    Line->SetSeriesColor(clBlue);
    TCanvas* Before = Chart.ChartCanvas()->ReferenceCanvas();
    TBitmap Bitmap;
    Bitmap.SetSize(20, 12);
    PaintSeriesSymbolOnCanvas(Line, Bitmap.Canvas(), TRect{0, 0, 20, 12});
    EXPECT_EQ(Chart.ChartCanvas()->ReferenceCanvas(), Before);
    EXPECT_EQ(Line->ParentChart(), &Chart);
    EXPECT_EQ(CountColour(Bitmap, clBlue), 20);
}

} // namespace SeriesSymbolTest
