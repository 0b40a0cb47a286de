// The statistics window's six charts, built as its form builds them and filled with a fixed
// week: a golden sheet on the raster device with the deterministic font metrics, and each one
// through the stream's round trip.
// TARNWICK_UPDATE_GOLDEN=1 writes the sheet anew (look at it before keeping it).
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/datetime.h"
#include "tests/chart/core/charttesthost.h"
#include "tests/chart/core/statisticscharts.h"
#include "tests/chart/drawntexts.h"
#include "tests/chart/markclearance.h"
#include "tests/support/goldensheet.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace StatisticsGoldenTest {

const std::vector<std::pair<const char*, std::function<void(TChart&)>>> Charts = {
    {"Chart1", StatisticsCharts::DayOfWeek},  {"Chart4", StatisticsCharts::HourOfDay},
    {"Chart2", StatisticsCharts::DayByDay},   {"Chart3", StatisticsCharts::PercentDeleted},
    {"Chart5", StatisticsCharts::TopDomains}, {"Chart6", StatisticsCharts::TopSpammers}};

constexpr int W = 400;
constexpr int H = 260;

// One of the charts of the sheet's size, on a form of its own.
TChart* NewChart(TComponent& Form, const char* Name, const std::function<void(TChart&)>& Build)
{
    auto* Chart = new TChart(&Form);
    Chart->SetName(Name);
    Chart->SetBounds(0, 0, W, H);
    Build(*Chart);
    return Chart;
}

// One of the charts of Size on a form of its own, drawn on Screen.
TChart* DrawnAt(TComponent& Form, const std::function<void(TChart&)>& Build, TSize Size,
                TCanvas& Screen)
{
    auto* Chart = new TChart(&Form);
    Chart->SetBounds(0, 0, Size.cx, Size.cy);
    Build(*Chart);
    Chart->Draw(&Screen, TRect{0, 0, Size.cx, Size.cy});
    return Chart;
}

TEST(StatisticsGolden, TheSixCharts)
{
    TChartFonts Fonts;
    TGoldenSheet Sheet(TGoldenSheet::Rows, 2);
    for (const auto& [Name, Build] : Charts) {
        TComponent Form(nullptr);
        TChart* Chart = NewChart(Form, Name, Build);
        TRasterDevice Raster(W, H, clWhite);
        TCanvas Screen(&Raster);
        Chart->Draw(&Screen, TRect{0, 0, W, H});
        Sheet.AddCell(Raster, TRect{0, 0, W, H});
    }
    Sheet.ExpectMatches("chart/statistics.png");
}

// The "% Deleted" pie: no slice's colour, its side's included, touches a mark's box or the
// pixels just around it.
TEST(StatisticsGolden, ThePiesMarksKeepClearOfItsSide)
{
    TChartFonts Fonts;
    TComponent Form(nullptr);
    TChart* Chart = NewChart(Form, "Chart3", StatisticsCharts::PercentDeleted);
    TRasterDevice Raster(W, H, clWhite);
    TCanvas Screen(&Raster);
    Chart->Draw(&Screen, TRect{0, 0, W, H});
    TChartSeries* Pie = Chart->Series(0);
    TSeriesMarks* Marks = Pie->Marks();
    // Reds and greens of the slices, their darker sides too; not the greys, white or black, nor
    // the yellows of the panel's gradient.
    const auto SliceColour = [](TColor C) {
        const int R = GetRValue(C), G = GetGValue(C), B = GetBValue(C);
        return R - std::max(G, B) > 60 || G - std::max(R, B) > 60;
    };
    int Boxes = 0;
    for (int I = 0; I < Pie->Count(); ++I) {
        TSeriesMarkPosition* P = Marks->Positions()->Get(I);
        ASSERT_NE(P, nullptr);
        // The box stands on the screen at its offset from the projected arrow end.
        const TPoint To =
            Chart->ChartCanvas()->ProjectPoint(P->ArrowTo.X, P->ArrowTo.Y, Marks->ZPosition());
        TRect Box = P->Bounds();
        OffsetRect(Box, To.X - P->ArrowTo.X, To.Y - P->ArrowTo.Y);
        int Touching = 0;
        for (int Y = Box.Top - 2; Y < Box.Bottom + 2; ++Y)
            for (int X = Box.Left - 2; X < Box.Right + 2; ++X)
                Touching += SliceColour(Raster.Pixel(X, Y));
        EXPECT_EQ(Touching, 0) << "mark " << I << " at " << Box.Left << ',' << Box.Top << '-'
                               << Box.Right << ',' << Box.Bottom;
        ++Boxes;
    }
    EXPECT_EQ(Boxes, 2);
}

// The top-ten charts: every value mark, its shadow included, ends a clear row above the bottom
// axis line, and the line runs whole under it (the smallest bar's mark is the one at risk).
TEST(StatisticsGolden, TopTenMarksLeaveTheBottomAxisWhole)
{
    TChartFonts Fonts;
    for (const auto& [Name, Build] : {Charts[4], Charts[5]}) {
        TComponent Form(nullptr);
        TChart* Chart = NewChart(Form, Name, Build);
        TRasterDevice Raster(W, H, clWhite);
        TCanvas Screen(&Raster);
        Chart->Draw(&Screen, TRect{0, 0, W, H});
        TChartSeries* Bars = Chart->Series(0);
        ASSERT_EQ(Raster.Pixel(Chart->ChartRect().Right - 1, Chart->ChartRect().Bottom), clBlack);
        for (int I = 0; I < Bars->Count(); ++I) {
            bool Below = false;
            EXPECT_EQ(MarkClearance::BrokenAxisUnder(Raster, Chart, Bars, I, Below), 0)
                << Name << " mark " << I;
            EXPECT_TRUE(Below) << Name << " mark " << I;
        }
    }
}

// Where the left and the bottom axis meet, no chart's labels come within 2 pixels of each
// other where the side axis has room (the day-by-day chart's lowest left label stood a pixel
// above the first date), and never touch.
TEST(StatisticsGolden, TheAxesLabelsKeepClearAtTheCorner)
{
    TChartFonts Fonts;
    int Corners = 0;
    for (const auto& [Name, Build] : Charts) {
        SCOPED_TRACE(Name);
        TComponent Form(nullptr);
        TChart* Chart = NewChart(Form, Name, Build);
        TRecordingDevice Device(W, H);
        TCanvas Screen(&Device);
        Chart->DrawToOutsideCanvas(&Screen, TRect{0, 0, W, H});
        const TRect Plot = Chart->ChartRect();
        std::vector<TDrawnText> Left;
        std::vector<TDrawnText> Below;
        for (const TDrawnText& Text : DrawnTexts(Device)) {
            if (Text.Box.Right <= Plot.Left)
                Left.push_back(Text);
            else if (Text.Box.Top >= Plot.Bottom)
                Below.push_back(Text);
        }
        if (Left.empty() || Below.empty())
            continue;
        ++Corners;
        std::sort(Left.begin(), Left.end(),
                  [](const TDrawnText& A, const TDrawnText& B) { return A.Box.Top < B.Box.Top; });
        // The corner is kept clear at the cost of no value: the side labels, the column that
        // ends at the axis, stand as evenly as their ticks (a label moved up at the corner once
        // made the one above it give way).
        int AxisEnd = 0;
        for (const TDrawnText& A : Left)
            AxisEnd = std::max(AxisEnd, A.Box.Right);
        std::vector<TDrawnText> Column;
        for (const TDrawnText& A : Left)
            if (A.Box.Right >= AxisEnd - 2)
                Column.push_back(A);
        for (std::size_t K = 2; K < Column.size(); ++K) {
            const int Step = Column[1].Box.Top - Column[0].Box.Top;
            EXPECT_LE(Column[K].Box.Top - Column[K - 1].Box.Top, Step + Step / 2 + 1)
                << "a hole between " << Column[K - 1] << " and " << Column[K];
        }
        // Two clear pixels, or one where the lowest side label has no room to move up.
        const bool Room =
            Left.size() < 2 ||
            Left.back().Box.Top - Left[Left.size() - 2].Box.Bottom > TAxisScale::MinimumLabelGap;
        for (const TDrawnText& A : Left)
            for (const TDrawnText& B : Below)
                EXPECT_FALSE(Crowded(A.Box, B.Box, Room ? 2 : 1)) << A << " and " << B;
    }
    EXPECT_GE(Corners, 3);
}

// The top-ten charts as wide as the window's and at heights from a mark taller than the bars to
// bars taller than a mark: the last bar, outline included, and its mark, shadow included, each
// end a clear row above the floor's far edge line, whichever of them reaches lower.
TEST(StatisticsGolden, TheLastTopTenBarAndMarkEndAClearRowAboveTheFloor)
{
    TChartFonts Fonts;
    constexpr int Wide = 760;
    for (int Height = 260; Height <= 560; Height += 5)
        for (const auto& [Name, Build] : {Charts[4], Charts[5]}) {
            TComponent Form(nullptr);
            auto* Chart = new TChart(&Form);
            Chart->SetBounds(0, 0, Wide, Height);
            Build(*Chart);
            TRasterDevice Raster(Wide, Height, clWhite);
            TCanvas Screen(&Raster);
            Chart->Draw(&Screen, TRect{0, 0, Wide, Height});
            auto* Bars = static_cast<TCustomBarSeries*>(Chart->Series(0));
            const int Last = Bars->Count() - 1;
            EXPECT_EQ(MarkClearance::DrawnAboveFloorEdge(Raster, Chart, Bars, Last), 0)
                << Name << " " << Height << " high, bars " << Bars->BarSize();
            EXPECT_LT(MarkClearance::ScreenBox(Chart, Bars, Last).Bottom,
                      MarkClearance::FloorBackEdge(Chart))
                << Name << " " << Height << " high";
        }
}

// The top-ten charts from the sheet's size up to the window's: no value mark's box, its shadow
// included, meets another's (small charts once drew them as a staircase, each on the next).
TEST(StatisticsGolden, TopTenMarksNeverMeet)
{
    TChartFonts Fonts;
    for (const TSize Size : {TSize{300, 200}, TSize{W, H}, TSize{500, 300}, TSize{760, 420}})
        for (const auto& [Name, Build] : {Charts[4], Charts[5]}) {
            SCOPED_TRACE(testing::Message() << Name << " " << Size.cx << "x" << Size.cy);
            TComponent Form(nullptr);
            TRasterDevice Raster(Size.cx, Size.cy, clWhite);
            TCanvas Screen(&Raster);
            TChart* Chart = DrawnAt(Form, Build, Size, Screen);
            TChartSeries* Bars = Chart->Series(0);
            int Drawn = 0;
            for (int I = 0; I < Bars->Count(); ++I) {
                if (Bars->Marks()->Positions()->Get(I) == nullptr)
                    continue;
                ++Drawn;
                const TRect A = MarkClearance::ScreenBox(Chart, Bars, I);
                for (int J = 0; J < I; ++J) {
                    if (Bars->Marks()->Positions()->Get(J) == nullptr)
                        continue;
                    const TRect B = MarkClearance::ScreenBox(Chart, Bars, J);
                    EXPECT_FALSE(A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom &&
                                 B.Top < A.Bottom)
                        << "mark " << I << " " << A.Left << "," << A.Top << "-" << A.Right << ","
                        << A.Bottom << " on mark " << J << " " << B.Left << "," << B.Top << "-"
                        << B.Right << "," << B.Bottom;
                }
            }
            // Moved along their bars rather than left out, most of them stay; smaller than the
            // sheet, marks twice as tall as the bars' pitch that must also keep off the bars leave
            // out up to half of them.
            EXPECT_GE(Drawn, Size.cx < W ? Bars->Count() / 2 : Bars->Count() - 2);
        }
}

// The top-ten charts from the sheet's size up to the window's: a value mark, moved along its bar
// or not, keeps a clear pixel around its box and shadow from every bar's body, outline and end
// face, as it keeps from the other marks (the sheet's ninth spammer once stood on its bar's dark
// end). Drawn pixels in that ring count unless another mark's box or the mark's arrow holds them.
// (Smaller, ten marks taller than the bars' pitch lie at their places over the next bar.)
TEST(StatisticsGolden, TopTenMarksKeepClearOfTheBars)
{
    TChartFonts Fonts;
    for (const TSize Size : {TSize{W, H}, TSize{460, 280}, TSize{500, 300}, TSize{760, 420}})
        for (const auto& [Name, Build] : {Charts[4], Charts[5]}) {
            SCOPED_TRACE(testing::Message() << Name << " " << Size.cx << "x" << Size.cy);
            TComponent Form(nullptr);
            TRasterDevice Raster(Size.cx, Size.cy, clWhite);
            TCanvas Screen(&Raster);
            TChart* Chart = DrawnAt(Form, Build, Size, Screen);
            TChartSeries* Bars = Chart->Series(0);
            const auto Shown = [&](int I) { return Bars->Marks()->Positions()->Get(I) != nullptr; };
            // The bottom axis line under the lowest marks is checked on its own.
            const int Floor = Chart->ChartRect().Bottom - 1;
            for (int I = 0; I < Bars->Count(); ++I) {
                if (!Shown(I))
                    continue;
                const TRect Box = MarkClearance::ScreenBox(Chart, Bars, I);
                const TSeriesMarkPosition* P = Bars->Marks()->Positions()->Get(I);
                const TPoint From = Chart->ChartCanvas()->ProjectPoint(
                    P->ArrowFrom.X, P->ArrowFrom.Y, Bars->Marks()->ZPosition());
                const TPoint To = Chart->ChartCanvas()->ProjectPoint(P->ArrowTo.X, P->ArrowTo.Y,
                                                                     Bars->Marks()->ZPosition());
                int Touching = 0;
                std::string Where;
                for (int Y = Box.Top - 1; Y <= Box.Bottom && Y < Floor; ++Y)
                    for (int X = Box.Left - 1; X <= Box.Right; ++X) {
                        const auto In = [X, Y](const TRect& B) {
                            return X >= B.Left && X < B.Right && Y >= B.Top && Y < B.Bottom;
                        };
                        bool Other = In(Box) || MarkClearance::NearSegment(X, Y, From, To);
                        for (int J = 0; J < Bars->Count() && !Other; ++J)
                            Other =
                                J != I && Shown(J) && In(MarkClearance::ScreenBox(Chart, Bars, J));
                        if (Other || !MarkClearance::Drawn(Raster.Pixel(X, Y)))
                            continue;
                        if (++Touching <= 4)
                            Where += " (" + std::to_string(X) + "," + std::to_string(Y) + ")";
                    }
                EXPECT_EQ(Touching, 0) << "mark " << I << " " << Box.Left << "," << Box.Top << "-"
                                       << Box.Right << "," << Box.Bottom << ":" << Where;
            }
        }
}

// The day-by-day chart's dates, weekly as the window shows them or one a day, at the sheet's
// size and wider: each stands centred on the tick of its day (the last one once stood 9 pixels
// left of it, moved inside the panel), whole inside the panel.
TEST(StatisticsGolden, TheDatesStandCentredOnTheirTicks)
{
    TChartFonts Fonts;
    for (const int Width : {W, 560})
        for (const double Increment : {7.0, 1.0}) {
            SCOPED_TRACE(testing::Message() << Width << " wide, increment " << Increment);
            TComponent Form(nullptr);
            TChart* Chart = NewChart(Form, "Chart2", StatisticsCharts::DayByDay);
            Chart->SetBounds(0, 0, Width, H);
            Chart->BottomAxis()->SetIncrement(Increment);
            TRecordingDevice Device(Width, H);
            TCanvas Screen(&Device);
            Chart->DrawToOutsideCanvas(&Screen, TRect{0, 0, Width, H});
            const TRect Plot = Chart->ChartRect();
            int Dates = 0;
            for (const TDrawnText& Text : DrawnTexts(Device)) {
                if (Text.Box.Top < Plot.Bottom)
                    continue;
                ++Dates;
                EXPECT_GE(Text.Box.Left, 0) << Text;
                EXPECT_LE(Text.Box.Right, Width) << Text;
                int Tick = -1;
                for (int Day = 0; Day < 7; ++Day)
                    if (Text.Text == FormatDateTime("dd/mmm/yy", StatisticsCharts::FirstDay + Day))
                        Tick = Chart->BottomAxis()->ValueToPixel(StatisticsCharts::FirstDay + Day);
                ASSERT_GE(Tick, 0) << Text;
                EXPECT_LE(std::abs(Text.Box.Left + Text.Box.Right - 2 * Tick), 1)
                    << Text << " on the tick at " << Tick;
            }
            EXPECT_GE(Dates, Increment == 7.0 ? 1 : 3);
        }
}

TEST(StatisticsGolden, EachChartReadsBackEqual)
{
    for (const auto& [Name, Build] : Charts) {
        TChart Chart;
        Chart.SetName(Name);
        Build(Chart);
        EXPECT_TRUE(TestSupport::StreamRoundTrip(&Chart)) << Name;
    }
}

} // namespace StatisticsGoldenTest
