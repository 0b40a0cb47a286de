// Long texts give way to the data: the marks beside lying bars, the marks around a pie, the
// labels of an axis and the texts of a legend end in an ellipsis (or move over the plot) so that
// the bars keep their length, the pie its size and the plot its share of the chart; the marks of
// lines and areas stay inside the plot, off the title. Each case is a chart that once drew
// nothing, or drew its marks over the title, on the raster device with the block fonts.
#include "chart/core/areaseries.h"
#include "chart/core/chart.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartlegend.h"
#include "chart/core/charttitle.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/recordingdevice.h"
#include "tests/chart/core/charttesthost.h"
#include "tests/chart/drawntexts.h"
#include "tests/chart/markclearance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace LabelsGiveWayTest {

std::string Long(int Point, int Length)
{
    std::string Text = "Sender " + std::to_string(Point + 1) + " Deals Of The Day";
    while (static_cast<int>(Text.size()) < Length)
        Text += " and more";
    return Text.substr(0, static_cast<std::size_t>(Length));
}

// A default chart of W x H with the series the case adds, drawn once on a recording device (the
// texts) and once on the raster device.
struct TDrawnChart {
    TDrawnChart(int W, int H) : Width(W), Height(H)
    {
        Chart.SetBounds(0, 0, W, H);
        Chart.SetBufferedDrawing(false);
        Chart.SetView3D(false);
    }
    std::vector<TDrawnText> Draw()
    {
        TRecordingDevice Device(Width, Height);
        TCanvas Canvas(&Device);
        Chart.Draw(&Canvas, TRect{0, 0, Width, Height});
        return DrawnTexts(Device);
    }
    TChartFonts Fonts;
    int Width, Height;
    TChart Chart;
};

// Five lying bars with marks of 40 characters (the default marks show the labels): the value
// axis once ran 0..0, every bar 0 pixels long. With 32 characters the longest bar was 37 of 264
// pixels. The bars keep half the axis; every mark lies inside the plot.
TEST(LabelsGiveWay, LyingBarsKeepHalfTheirAxisBesideLongMarks)
{
    for (const int Length : {32, 40}) {
        SCOPED_TRACE(Length);
        TDrawnChart C(500, 300);
        auto* Bars = new THorizBarSeries(&C.Chart);
        Bars->SetParentChart(&C.Chart);
        for (int I = 0; I < 5; ++I)
            Bars->Add(I + 1, Long(I, Length));
        const std::vector<TDrawnText> Texts = C.Draw();
        TChartAxis* Values = C.Chart.BottomAxis();
        const int Longest = Bars->ValueEndPosition(4) - Bars->OriginPosition(4);
        EXPECT_GE(2 * Longest, Values->SizePixels() * 19 / 20)
            << Longest << " of " << Values->SizePixels();
        for (int I = 0; I < 5; ++I) {
            const TRect Box = MarkClearance::ScreenBox(&C.Chart, Bars, I);
            EXPECT_TRUE(Inside(Box, C.Chart.ChartRect())) << "mark " << I;
        }
        // The left axis' labels end in an ellipsis left of the plot.
        int Labels = 0;
        for (const TDrawnText& T : Texts)
            if (T.Text.rfind("Sender", 0) == 0 && T.Box.Right <= C.Chart.ChartRect().Left) {
                ++Labels;
                EXPECT_EQ(T.Text.substr(T.Text.size() - 3), "...") << T.Text;
                EXPECT_GE(T.Box.Left, 0) << T.Text;
            }
        EXPECT_EQ(Labels, 5);
        EXPECT_GE(4 * C.Chart.ChartRect().Width(), C.Width);
    }
}

// Three slices whose marks name labels of 20 characters or more: the pie was 2 pixels wide,
// only the legend's swatches showed. It keeps half its rectangle; its marks end in an ellipsis
// inside the plot and clear of the pie.
TEST(LabelsGiveWay, APieKeepsItsSizeBesideLongMarks)
{
    for (const int Length : {20, 40, 60}) {
        SCOPED_TRACE(Length);
        TDrawnChart C(500, 300);
        auto* Pie = new TPieSeries(&C.Chart);
        Pie->SetParentChart(&C.Chart);
        for (int I = 0; I < 3; ++I)
            Pie->Add(3 + 2 * I, Long(I, Length));
        C.Draw();
        const TRect& Plot = C.Chart.ChartRect();
        // Half the rectangle, but for the pixels of rounding.
        EXPECT_GE(4 * Pie->RadiusX(), Plot.Width() - 4) << Pie->RadiusX();
        EXPECT_GE(4 * Pie->RadiusY(), Plot.Height() - 4) << Pie->RadiusY();
        for (int I = 0; I < 3; ++I)
            EXPECT_TRUE(Inside(MarkClearance::ScreenBox(&C.Chart, Pie, I), Plot)) << "mark " << I;
    }
}

// A line and an area with marks under a title: the "20" box once lay over the title, the area's
// "5" across the left axis and its "7" past the right edge. Every box lies inside the plot.
TEST(LabelsGiveWay, MarksOfLinesAndAreasStayInsideThePlot)
{
    for (const bool Area : {false, true}) {
        SCOPED_TRACE(Area ? "area" : "line");
        TDrawnChart C(400, 250);
        C.Chart.Title()->Text()->Add("Checks");
        TChartSeries* S = Area ? static_cast<TChartSeries*>(new TAreaSeries(&C.Chart))
                               : new TLineSeries(&C.Chart);
        S->SetParentChart(&C.Chart);
        S->Marks()->SetVisible(true);
        for (const double V : {5.0, 12.0, 20.0, 15.0, 7.0})
            S->Add(V);
        C.Draw();
        const TRect Title = C.Chart.Title()->ShapeBounds();
        for (int I = 0; I < S->Count(); ++I) {
            const TRect Box = MarkClearance::ScreenBox(&C.Chart, S, I);
            EXPECT_TRUE(Inside(Box, C.Chart.ChartRect())) << "mark " << I;
            EXPECT_TRUE(Box.Top >= Title.Bottom) << "mark " << I;
        }
    }
}

// A legend beside the chart takes at most half its width, one above it at most half its height:
// their texts end in an ellipsis inside the legend's box.
TEST(LabelsGiveWay, ALegendKeepsToItsShareOfTheChart)
{
    for (const TLegendAlignment Side : {laRight, laTop}) {
        SCOPED_TRACE(Side == laRight ? "beside" : "above");
        TDrawnChart C(400, 250);
        auto* Bars = new THorizBarSeries(&C.Chart);
        Bars->SetParentChart(&C.Chart);
        Bars->Marks()->SetVisible(false);
        for (int I = 0; I < 10; ++I)
            Bars->Add(I + 1, Long(I, 60));
        C.Chart.Legend()->SetAlignment(Side);
        const std::vector<TDrawnText> Texts = C.Draw();
        const TRect Box = C.Chart.Legend()->ShapeBounds();
        ASSERT_GT(Box.Width(), 0);
        if (Side == laRight)
            EXPECT_LE(2 * Box.Width(), C.Width);
        else
            EXPECT_LE(2 * Box.Height(), C.Height);
        int InBox = 0;
        for (const TDrawnText& T : Texts)
            if (T.Text.rfind("Sender", 0) == 0 && T.Box.Top >= Box.Top &&
                T.Box.Bottom <= Box.Bottom && T.Box.Left >= Box.Left) {
                ++InBox;
                EXPECT_LE(T.Box.Right, Box.Right) << T.Text;
                EXPECT_EQ(T.Text.substr(T.Text.size() - 3), "...") << T.Text;
            }
        EXPECT_GT(InBox, 0);
    }
}

} // namespace LabelsGiveWayTest
