// Axis labels centred on their ticks at every quarter turn: the box a label's characters cover
// has its middle on the tick's pixel (half a pixel off only where the box has no middle pixel).
#include "chart/core/axispanel.h"
#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/recordingdevice.h"
#include "tests/chart/axispanelhost.h"
#include "tests/chart/drawntexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace AxisLabelCentreTest {

// A label beside the plot that stands exactly 2 pixels above or below a label of the bottom or
// top axis which shares its columns.
bool CornerLabelMovedOff(const TDrawnText& Label, const std::vector<TDrawnText>& Texts,
                         const TRect& Plot)
{
    for (const TDrawnText& Other : Texts) {
        const bool AboveOrBelow = Other.Box.Top >= Plot.Bottom || Other.Box.Bottom <= Plot.Top;
        const bool Shared = Label.Box.Left < Other.Box.Right && Other.Box.Left < Label.Box.Right;
        if (AboveOrBelow && Shared &&
            (Other.Box.Top - Label.Box.Bottom == 2 || Label.Box.Top - Other.Box.Bottom == 2))
            return true;
    }
    return false;
}

TEST(AxisLabelCentre, TurnedLabelsSitOnTheirTicks)
{
    const bool WasDeterministic = DeterministicFontMetrics();
    SetDeterministicFontMetrics(true);
    for (const int Angle : {0, 90, 180, 270}) {
        SCOPED_TRACE("angle " + std::to_string(Angle));
        TTestAxisPanel P;
        P.SetBounds(0, 0, 260, 180);
        P.SetView3D(false);
        P.SetBevelOuter(bvNone);
        auto* Low = new TTestSeries(&P);
        Low->SetParentChart(&P);
        auto* High = new TTestSeries(&P);
        High->SetParentChart(&P);
        High->SetHorizAxis(aTopAxis);
        High->SetVertAxis(aRightAxis);
        for (int i = 0; i < 6; ++i) {
            Low->AddXY(i * 20, i * 20);
            High->AddXY(i * 20, 100 - i * 20);
        }
        for (TChartAxis* A : {P.BottomAxis(), P.TopAxis(), P.LeftAxis(), P.RightAxis()})
            A->SetLabelsAngle(Angle);
        TRecordingDevice Device(P.Width(), P.Height());
        TCanvas Canvas(&Device);
        P.DrawToOutsideCanvas(&Canvas, TRect{0, 0, P.Width(), P.Height()});
        const TRect Plot = P.ChartRect();
        int Checked = 0;
        const std::vector<TDrawnText> Texts = DrawnTexts(Device);
        for (const TDrawnText& T : Texts) {
            char* End = nullptr;
            const double Value = std::strtod(T.Text.c_str(), &End);
            if (T.Text.empty() || *End != '\0')
                continue;
            const double MidX = (T.Box.Left + T.Box.Right - 1) / 2.0;
            const double MidY = (T.Box.Top + T.Box.Bottom - 1) / 2.0;
            TChartAxis* Axis = nullptr;
            if (T.Box.Bottom <= Plot.Top)
                Axis = P.TopAxis();
            else if (T.Box.Top >= Plot.Bottom)
                Axis = P.BottomAxis();
            else if (T.Box.Right <= Plot.Left)
                Axis = P.LeftAxis();
            else if (T.Box.Left >= Plot.Right)
                Axis = P.RightAxis();
            if (Axis == nullptr)
                continue;
            const int Tick = Axis->ValueToPixel(Value);
            const double Mid = Axis->Horizontal() ? MidX : MidY;
            ++Checked;
            // Only a side axis' label at a corner leaves its tick, moved no further than it takes
            // to stand 2 pixels clear of the label below or above it.
            if (!Axis->Horizontal() && CornerLabelMovedOff(T, Texts, Plot))
                continue;
            EXPECT_LE(std::abs(Mid - Tick), 0.5) << T << " tick " << Tick;
        }
        EXPECT_GE(Checked, 16);
    }
    SetDeterministicFontMetrics(WasDeterministic);
}

// A pie among bars turns the chart's view, which shrinks the plot's height on the screen: each
// left label still has its middle on the tick drawn beside it.
TEST(AxisLabelCentre, LabelsSitOnTheirTicksInATurnedView)
{
    const bool WasDeterministic = DeterministicFontMetrics();
    SetDeterministicFontMetrics(true);
    TComponent Form(nullptr);
    auto* Chart = new TChart(&Form);
    Chart->SetBounds(0, 0, 440, 300);
    auto Add = [&](TChartSeries* S) {
        S->SetParentChart(Chart);
        for (const double V : {4.0, 7.0, 3.0, 9.0})
            S->Add(V);
    };
    Add(new TBarSeries(&Form));
    Add(new TLineSeries(&Form));
    Add(new TPieSeries(&Form));
    TRecordingDevice Device(440, 300);
    TCanvas Canvas(&Device);
    Chart->DrawToOutsideCanvas(&Canvas, TRect{0, 0, 440, 300});
    // The left axis' ticks: level lines of the tick length, their outer end on the left.
    std::vector<TPoint> Ticks;
    const int Length = Chart->LeftAxis()->TickLength();
    for (const auto& Call : Device.Calls())
        if (Call.Name == "Polyline" && Call.Points.size() == 2 &&
            Call.Points[0].Y == Call.Points[1].Y && Call.Points[0].X - Call.Points[1].X == Length)
            Ticks.push_back(Call.Points[1]);
    int Checked = 0;
    for (const TDrawnText& T : DrawnTexts(Device)) {
        char* End = nullptr;
        std::strtod(T.Text.c_str(), &End);
        if (T.Text.empty() || *End != '\0')
            continue;
        const TPoint* Beside = nullptr;
        for (const TPoint& Tick : Ticks)
            if (Tick.X >= T.Box.Right && Tick.X <= T.Box.Right + 4 &&
                (Beside == nullptr || std::abs(Tick.Y * 2 - T.Box.Top - T.Box.Bottom) <
                                          std::abs(Beside->Y * 2 - T.Box.Top - T.Box.Bottom)))
                Beside = &Tick;
        if (Beside == nullptr)
            continue;
        const double MidY = (T.Box.Top + T.Box.Bottom - 1) / 2.0;
        EXPECT_LE(std::abs(MidY - Beside->Y), 0.5) << T << " tick " << Beside->Y;
        ++Checked;
    }
    EXPECT_EQ(Checked, 11);
    SetDeterministicFontMetrics(WasDeterministic);
}

} // namespace AxisLabelCentreTest
