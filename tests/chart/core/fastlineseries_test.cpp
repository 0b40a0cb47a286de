// The fast line: its defaults, the pen and the series colour kept alike, the segments it draws
// (entering from the point before the visible ones, nothing for a repeated position), points
// added with AutoRepaint off drawn at once on the window without a repaint, the legend line, the
// hit test, the gallery styles and the stream.
#include "chart/core/fastlineseries.h"

#include "chart/core/chart.h"
#include "chart/core/chartaxis.h"
#include "chart/core/seriesmarks.h"
#include "platform/forms/form.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/ui/application.h"
#include "platform/ui/paint.h"
#include "platform/ui/windowdc.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FastLineSeriesTest {

// The colour the tests give the line, which nothing else of the chart uses.
constexpr TColor LineColour = 0x123456;

// The segments drawn on Device in the line's colour, as "x0,y0-x1,y1".
std::vector<std::string> Segments(const TRecordingDevice& Device)
{
    std::vector<std::string> Result;
    for (const auto& Call : Device.Calls()) {
        if (Call.Name != "Polyline" || Call.State.Pen.Color != LineColour)
            continue;
        for (std::size_t I = 1; I < Call.Points.size(); ++I)
            Result.push_back(
                std::to_string(Call.Points[I - 1].X) + "," + std::to_string(Call.Points[I - 1].Y) +
                "-" + std::to_string(Call.Points[I].X) + "," + std::to_string(Call.Points[I].Y));
    }
    return Result;
}

std::string Segment(TChartSeries* S, int From, int To)
{
    return std::to_string(S->CalcXPos(From)) + "," + std::to_string(S->CalcYPos(From)) + "-" +
           std::to_string(S->CalcXPos(To)) + "," + std::to_string(S->CalcYPos(To));
}

// A 2-D chart of 300 x 200 with fixed axes 0..10 by 0..10 and one fast line.
struct FastLineChart {
    FastLineChart()
    {
        SetDeterministicFontMetrics(true);
        Chart.SetBounds(0, 0, 300, 200);
        Chart.SetView3D(false);
        Chart.Legend()->SetVisible(false);
        for (TChartAxis* Axis : {Chart.BottomAxis(), Chart.LeftAxis()}) {
            Axis->SetAutomatic(false);
            Axis->SetScaleLimits(0, 10);
        }
        Line = new TFastLineSeries(&Chart);
        Line->SetParentChart(&Chart);
        Line->SetSeriesColor(LineColour);
    }

    // Draws the chart on Device's surface; the segments drawn.
    std::vector<std::string> Draw()
    {
        TRecordingDevice Device(300, 200);
        TCanvas Canvas(&Device);
        Chart.DrawToOutsideCanvas(&Canvas, TRect{0, 0, 300, 200});
        return Segments(Device);
    }

    TChart Chart;
    TFastLineSeries* Line = nullptr;
};

TEST(FastLineSeries, Defaults)
{
    TFastLineSeries S;
    EXPECT_TRUE(S.AutoRepaint());
    EXPECT_FALSE(S.SinglePointResult());
    EXPECT_TRUE(S.DrawOnePastEdge());
    EXPECT_EQ(S.GetEditorClassName(), "TFastLineSeriesEditor");
    std::vector<std::string> Styles;
    S.ListGalleryStyles([&](const std::string& Name) { Styles.push_back(Name); });
    EXPECT_EQ(Styles, (std::vector<std::string>{"Normal", "Marks", "Dotted"}));
    S.ApplyGalleryStyle(1);
    EXPECT_TRUE(S.Marks()->Visible());
    S.ApplyGalleryStyle(2);
    EXPECT_TRUE(S.LinePen()->SmallDots());
}

TEST(FastLineSeries, PenColourAndSeriesColourAgree)
{
    TFastLineSeries S;
    S.LinePen()->SetColor(clRed);
    EXPECT_EQ(S.SeriesColor(), clRed);
    S.SetSeriesColor(clBlue);
    EXPECT_EQ(S.LinePen()->Color(), clBlue);
    TChartPen Green;
    Green.SetColor(clGreen);
    S.SetPen(&Green);
    EXPECT_EQ(S.SeriesColor(), clGreen);
}

TEST(FastLineSeries, OneSegmentPerMoveAndNoneForARepeatedPosition)
{
    FastLineChart C;
    for (auto [X, Y] : std::vector<std::pair<double, double>>{{1, 1}, {2, 5}, {2, 5}, {3, 2}})
        C.Line->AddXY(X, Y);
    const std::vector<std::string> Drawn = C.Draw();
    EXPECT_EQ(Drawn, (std::vector<std::string>{Segment(C.Line, 0, 1), Segment(C.Line, 2, 3)}));
}

TEST(FastLineSeries, AScrolledLineEntersFromThePointBefore)
{
    FastLineChart C;
    C.Line->AddXY(-4, 0);
    C.Line->AddXY(4, 8);
    C.Line->AddXY(6, 4);
    C.Chart.BottomAxis()->SetScaleLimits(2, 10);
    const std::vector<std::string> Drawn = C.Draw();
    ASSERT_EQ(Drawn.size(), 2u);
    // From point 0 off the chart's left edge, through the edge at the interpolated height.
    EXPECT_EQ(Drawn[0], Segment(C.Line, 0, 1));
    EXPECT_LT(C.Line->CalcXPos(0), C.Chart.ChartRect().Left);
}

TEST(FastLineSeries, SegmentsWhollyBeyondOneSideOfTheClipAreLeftOut)
{
    FastLineChart C;
    C.Line->AddXY(1, 50);
    C.Line->AddXY(2, 60); // both ends above the chart
    C.Line->AddXY(3, 5);  // back in from above
    C.Line->AddXY(4, 6);
    const std::vector<std::string> Drawn = C.Draw();
    EXPECT_EQ(Drawn, (std::vector<std::string>{Segment(C.Line, 1, 2), Segment(C.Line, 2, 3)}));
    // Without clipping the whole line shows.
    C.Chart.SetClipPoints(false);
    EXPECT_EQ(C.Draw().size(), 3u);
}

TEST(FastLineSeries, LegendShapeIsALineAcrossTheMiddle)
{
    FastLineChart C;
    TRecordingDevice Device(100, 50);
    TCanvas Canvas(&Device);
    C.Chart.ChartCanvas()->SetReferenceCanvas(&Canvas);
    C.Line->PaintLegendShape(0, TRect{10, 10, 40, 21});
    EXPECT_EQ(Segments(Device), (std::vector<std::string>{"10,15-40,15"}));
}

TEST(FastLineSeries, HitTestFindsPointsAndTheSegmentBefore)
{
    FastLineChart C;
    C.Line->AddXY(1, 1);
    C.Line->AddXY(5, 1);
    C.Line->AddXY(5, 9);
    C.Draw();
    const int Y1 = C.Line->CalcYPos(0);
    EXPECT_EQ(C.Line->HitTestPoint(C.Line->CalcXPos(0), Y1), 0);
    EXPECT_EQ(C.Line->HitTestPoint((C.Line->CalcXPos(0) + C.Line->CalcXPos(1)) / 2, Y1), 0);
    EXPECT_EQ(C.Line->HitTestPoint(C.Line->CalcXPos(2), (Y1 + C.Line->CalcYPos(2)) / 2), 1);
    EXPECT_EQ(C.Line->HitTestPoint(5, 5), -1);
    TFastLineSeries Alone;
    EXPECT_EQ(Alone.HitTestPoint(0, 0), -1);
}

TEST(FastLineSeries, WithoutAutoRepaintPointsShowAtOnceAndThePictureIsRedrawnLater)
{
    SetDeterministicFontMetrics(true);
    TApplication App(nullptr);
    auto* Form = new TForm(&App);
    Form->SetBounds(0, 0, 320, 240);
    auto* Chart = new TChart(Form);
    Chart->SetParent(Form);
    Chart->SetBounds(0, 0, 300, 200);
    Chart->SetView3D(false);
    for (TChartAxis* Axis : {Chart->BottomAxis(), Chart->LeftAxis()}) {
        Axis->SetAutomatic(false);
        Axis->SetScaleLimits(0, 10);
    }
    auto* Line = new TFastLineSeries(Form);
    Line->SetParentChart(Chart);
    Line->SetSeriesColor(LineColour);
    Line->SetAutoRepaint(false);
    int Frames = 0;
    Chart->OnAfterDraw = [&](TObject*) { ++Frames; };
    int Added = 0;
    Line->OnAfterAdd = [&](TChartSeries*, int) { ++Added; };
    Form->Show();
    App.ProcessMessages();
    ASSERT_EQ(Frames, 1);

    TRecordingDevice Window(320, 240);
    SetWindowDevice(Form->Handle(), &Window);
    Line->AddXY(1, 1);
    Line->AddXY(2, 5);
    Line->AddXY(3, 2);
    App.ProcessMessages();
    SetWindowDevice(Form->Handle(), nullptr);
    EXPECT_EQ(Frames, 1) << "no repaint";
    EXPECT_EQ(Added, 0);
    EXPECT_EQ(Segments(Window),
              (std::vector<std::string>{Segment(Line, 0, 1), Segment(Line, 1, 2)}));

    // Uncovered, the window is drawn afresh: the kept picture no longer holds it.
    InvalidateRect(Chart->Handle(), nullptr, false);
    App.ProcessMessages();
    EXPECT_EQ(Frames, 2);
}

TEST(FastLineSeries, ThroughTheStream)
{
    RegisterClass<TFastLineSeries>();
    RegisterChartClasses();
    FastLineChart C;
    C.Line->SetName("Fast");
    C.Line->SetAutoRepaint(false);
    C.Line->LinePen()->SetWidth(2);
    C.Line->LinePen()->SetSmallDots(true);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&C.Chart));
    TChart Plain;
    auto* Line = new TFastLineSeries(&Plain);
    Line->SetName("Fast");
    Line->SetParentChart(&Plain); // takes a colour of the palette, the pen with it
    EXPECT_EQ(Line->LinePen()->Color(), Line->SeriesColor());
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Plain));
}

} // namespace FastLineSeriesTest
