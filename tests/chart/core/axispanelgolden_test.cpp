// Golden sheets of the axes and series drawn by the axis panel, on the raster device with the
// deterministic font metrics: numeric, date, logarithmic and inverted scales, label angles and
// texts, titles, a custom axis, 3-D views with the depth axis, marks, and paging.
// TARNWICK_UPDATE_GOLDEN=1 writes them anew (look at them before keeping them).
#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartseries.h"
#include "chart/core/chartserieslist.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/rtl/datetime.h"
#include "tests/chart/axispanelhost.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace AxisPanelGoldenTest {

constexpr int W = 260;
constexpr int H = 180;

class AxisPanelGolden : public testing::Test {
protected:
    void SetUp() override
    {
        FWasDeterministic = DeterministicFontMetrics();
        SetDeterministicFontMetrics(true);
    }
    void TearDown() override { SetDeterministicFontMetrics(FWasDeterministic); }

    // A 2-D panel of the cell's size with a white back and no 3-D, set up by Setup, drawn
    // into a cell of the sheet.
    // Check, when given, looks at the panel after its drawing.
    static void AddCell(TGoldenSheet& Sheet,
                        const std::function<void(TTestAxisPanel& Panel)>& Setup,
                        const std::function<void(TTestAxisPanel& Panel)>& Check = {})
    {
        TTestAxisPanel Panel;
        Panel.SetBounds(0, 0, W, H);
        Panel.SetColor(clWhite);
        Panel.SetView3D(false);
        Panel.SetBevelOuter(bvNone);
        Setup(Panel);
        TRasterDevice Raster(W, H, clWhite);
        TCanvas Screen(&Raster);
        Panel.Draw(&Screen, TRect{0, 0, W, H});
        if (Check)
            Check(Panel);
        Sheet.AddCell(Raster, TRect{0, 0, W, H});
    }

    // Points (X, Y) of a new series of the panel.
    static TTestSeries* Series(TTestAxisPanel& Panel,
                               const std::vector<std::pair<double, double>>& Points,
                               TColor Color = RGB(200, 60, 40))
    {
        auto* S = new TTestSeries(&Panel);
        S->SetParentChart(&Panel);
        S->SetSeriesColor(Color);
        for (const auto& [X, Y] : Points)
            S->AddXY(X, Y);
        return S;
    }

    static std::vector<std::pair<double, double>> Line(int Count, double X0, double DX, double Y0,
                                                       double DY)
    {
        std::vector<std::pair<double, double>> Points;
        for (int i = 0; i < Count; ++i)
            Points.emplace_back(X0 + i * DX, Y0 + i * DY);
        return Points;
    }

private:
    bool FWasDeterministic = false;
};

TEST_F(AxisPanelGolden, NumericAxes)
{
    TGoldenSheet Sheet(TGoldenSheet::Rows, 2);
    // 0 to 100 with its grid, minor ticks and minor grid.
    AddCell(Sheet, [](TTestAxisPanel& P) {
        Series(P, Line(11, 0, 10, 0, 10));
        for (TChartAxis* A : {P.BottomAxis(), P.LeftAxis()}) {
            A->MinorGrid()->SetVisible(true);
            A->SetMinorTickCount(1);
        }
    });
    // Inverted axes: a curve that bends the other way, 0 at the top right.
    AddCell(Sheet, [](TTestAxisPanel& P) {
        TTestSeries* S = Series(P, {});
        for (int i = 0; i <= 10; ++i)
            S->AddXY(10 * i, i * i);
        P.BottomAxis()->SetInverted(true);
        P.LeftAxis()->SetInverted(true);
    });
    // Logarithmic, base 10 and base 2.
    AddCell(Sheet, [](TTestAxisPanel& P) {
        Series(P, {{1, 1}, {10, 10}, {100, 100}, {1000, 1000}});
        P.BottomAxis()->SetLogarithmic(true);
        P.LeftAxis()->SetLogarithmic(true);
    });
    AddCell(Sheet, [](TTestAxisPanel& P) {
        Series(P, {{1, 1}, {2, 2}, {4, 4}, {8, 8}, {16, 16}, {32, 32}, {64, 64}});
        for (TChartAxis* A : {P.BottomAxis(), P.LeftAxis()}) {
            A->SetLogarithmic(true);
            A->SetLogarithmicBase(2);
        }
    });
    // GridCentered and axis titles.
    AddCell(Sheet, [](TTestAxisPanel& P) {
        Series(P, Line(6, 0, 1, 5, 3));
        P.BottomAxis()->SetGridCentered(true);
        P.BottomAxis()->Title()->SetCaption("Day");
        P.LeftAxis()->Title()->SetCaption("Messages");
    });
    // A custom axis at 50 percent, halfway between two points, which leave its labels room; its
    // range reaches past its end labels, and no grid runs across them.
    AddCell(Sheet, [](TTestAxisPanel& P) {
        TTestSeries* S = Series(P, {{0, 0}, {1, 35}, {2, 65}, {3, 100}});
        auto* Custom = static_cast<TChartAxis*>(P.CustomAxes()->Add());
        Custom->SetPositionPercent(50);
        Custom->Axis()->SetColor(RGB(40, 90, 200));
        Custom->SetAutomatic(false);
        Custom->SetMaximum(110);
        Custom->SetMinimum(-10);
        Custom->SetIncrement(20);
        Custom->Grid()->SetVisible(false);
        P.LeftAxis()->Grid()->SetVisible(false);
        S->SetCustomVertAxis(Custom);
        Series(P, Line(4, 0, 1, 50, -5), RGB(40, 160, 60));
    });
    Sheet.ExpectMatches("chart/axes_numeric.png");
}

TEST_F(AxisPanelGolden, DateAxes)
{
    const TDateTime Start = EncodeDate(2026, 3, 2);
    auto Dates = [&](TTestAxisPanel& P, int Days, int Step) {
        TTestSeries* S = Series(P, {});
        S->XValues()->SetDateTime(true);
        for (int d = 0; d <= Days; d += Step)
            S->AddXY(static_cast<double>(Start) + d, 10 + (d * 7) % 23);
        return S;
    };
    TGoldenSheet Sheet(TGoldenSheet::Down);
    // Monthly labels over a year, half-month labels over four months.
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        Dates(P, 365, 5);
        P.BottomAxis()->SetIncrement(30);
        P.BottomAxis()->SetDateTimeFormat("mmm yy");
    });
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        Dates(P, 120, 2);
        P.BottomAxis()->SetIncrement(15);
        P.BottomAxis()->SetDateTimeFormat("dd/mm");
    });
    // The statistics window's day-by-day chart: weekly steps asked for over 60 days, widened
    // where week labels would not fit.
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        Dates(P, 60, 1);
        P.BottomAxis()->SetIncrement(7);
        P.BottomAxis()->SetDateTimeFormat("dd/mmm/yy");
        P.BottomAxis()->SetExactDateTime(true);
    });
    Sheet.ExpectMatches("chart/axes_dates.png");
}

TEST_F(AxisPanelGolden, LabelAnglesAndTexts)
{
    TGoldenSheet Sheet(TGoldenSheet::Rows, 2);
    for (int Angle : {0, 90, 180, 270})
        AddCell(Sheet, [Angle](TTestAxisPanel& P) {
            Series(P, Line(6, 0, 20, 0, 20));
            // Every side shows: a second series on the top and right axes.
            TTestSeries* Other = Series(P, Line(6, 0, 20, 100, -20), RGB(40, 90, 200));
            Other->SetHorizAxis(aTopAxis);
            Other->SetVertAxis(aRightAxis);
            for (TChartAxis* A : {P.BottomAxis(), P.TopAxis(), P.LeftAxis(), P.RightAxis()})
                A->SetLabelsAngle(Angle);
        });
    // Multi-line labels and exponent labels (1.5E3 drawn 1.5 with a raised 3).
    AddCell(Sheet, [](TTestAxisPanel& P) {
        TTestSeries* S = Series(P, {});
        S->AddXY(0, 5, "Mon\rmorning");
        S->AddXY(1, 8, "Tue\rnoon");
        S->AddXY(2, 3, "Wed\revening");
        P.BottomAxis()->SetLabelsMultiLine(true);
    });
    AddCell(Sheet, [](TTestAxisPanel& P) {
        Series(P, Line(5, 0, 1, 0, 1500));
        P.LeftAxis()->SetLabelsExponent(true);
        P.LeftAxis()->SetAxisValuesFormat("0.0E+0");
    });
    Sheet.ExpectMatches("chart/axes_labels.png");
}

TEST_F(AxisPanelGolden, ThreeDimensionalViews)
{
    TGoldenSheet Sheet(TGoldenSheet::Across);
    auto Scene = [](TTestAxisPanel& P) {
        P.SetView3D(true);
        P.DepthAxis()->SetVisible(true);
        Series(P, Line(6, 0, 1, 2, 3), RGB(200, 60, 40))->SetTitle("Spam");
        Series(P, Line(6, 0, 1, 10, -1), RGB(40, 90, 200))->SetTitle("Ham");
    };
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        Scene(P);
        P.View3DOptions()->SetOrthogonal(true);
    });
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        Scene(P);
        P.View3DOptions()->SetOrthogonal(false);
        P.View3DOptions()->SetElevation(345);
        P.View3DOptions()->SetRotation(340);
    });
    Sheet.ExpectMatches("chart/axes_3d.png");
}

TEST_F(AxisPanelGolden, PageTwoOfFiftyPoints)
{
    TGoldenSheet Sheet(TGoldenSheet::Down);
    for (bool ScaleLast : {true, false})
        AddCell(Sheet, [ScaleLast](TTestAxisPanel& P) {
            TTestSeries* S = Series(P, {});
            for (int i = 0; i < 50; ++i)
                S->AddXY(i, (i * 7) % 20);
            P.SetMaxPointsPerPage(47);
            P.SetScaleLastPage(ScaleLast);
            P.SetPage(2);
        });
    Sheet.ExpectMatches("chart/axes_paging.png");
}

// A stand-in series that places its marks as the point series do, the arrow's length above the
// point, so that each box and its shadow stand clear of the point's square.
class TMarkedSeries : public TTestSeries {
public:
    using TTestSeries::TTestSeries;
    void DrawMark(int Index, const std::string& Text, TSeriesMarkPosition* Position) override
    {
        Marks()->ApplyArrowLength(Position);
        TTestSeries::DrawMark(Index, Text, Position);
    }
};

TTestSeries* MarkedSeries(TTestAxisPanel& P, const std::vector<std::pair<double, double>>& Points)
{
    auto* S = new TMarkedSeries(&P);
    S->SetParentChart(&P);
    S->SetSeriesColor(RGB(200, 60, 40));
    for (const auto& [X, Y] : Points)
        S->AddXY(X, Y);
    return S;
}

// Fixed scales with room around the points for their marks.
void Room(TTestAxisPanel& P, double X0, double X1, double Y0, double Y1)
{
    P.BottomAxis()->SetAutomatic(false);
    P.BottomAxis()->SetMaximum(X1);
    P.BottomAxis()->SetMinimum(X0);
    P.LeftAxis()->SetAutomatic(false);
    P.LeftAxis()->SetMaximum(Y1);
    P.LeftAxis()->SetMinimum(Y0);
}

// The marks of a flat panel's first series, boxes unturned: each box with its shadow inside the
// plot, and clear of every other box and shadow.
void ExpectMarksApartInsidePlot(TTestAxisPanel& P)
{
    TChartSeries* S = P.SeriesList()->Series(0);
    const TRect& Plot = P.ChartRect();
    const int Shadow = std::max(0, S->Marks()->ShadowOffset());
    std::vector<TRect> Boxes;
    for (int i = 0; i < S->Marks()->Positions()->Count(); ++i)
        if (const TSeriesMarkPosition* M = S->Marks()->Positions()->Get(i)) {
            TRect B = M->Bounds();
            B.Right += Shadow;
            B.Bottom += Shadow;
            EXPECT_TRUE(B.Left >= Plot.Left && B.Top >= Plot.Top && B.Right <= Plot.Right &&
                        B.Bottom <= Plot.Bottom)
                << "mark " << i << " (" << B.Left << ", " << B.Top << ", " << B.Right << ", "
                << B.Bottom << ") leaves the plot (" << Plot.Left << ", " << Plot.Top << ", "
                << Plot.Right << ", " << Plot.Bottom << ")";
            for (std::size_t j = 0; j < Boxes.size(); ++j) {
                TRect Both;
                EXPECT_FALSE(IntersectRect(Both, B, Boxes[j]))
                    << "the marks of points " << j << " and " << i << " overlap";
            }
            Boxes.push_back(B);
        }
    EXPECT_FALSE(Boxes.empty());
}

TEST_F(AxisPanelGolden, MarksInEveryStyle)
{
    TGoldenSheet Sheet(TGoldenSheet::Rows, 3);
    for (int Style = smsValue; Style <= smsXY; ++Style)
        AddCell(
            Sheet,
            [Style](TTestAxisPanel& P) {
                TTestSeries* S = MarkedSeries(P, {});
                S->AddXY(1, 30, "Spam");
                S->AddXY(2, 50, "Ham");
                S->AddXY(3, 20, "Junk");
                S->Marks()->SetVisible(true);
                S->Marks()->SetStyle(static_cast<TSeriesMarksStyle>(Style));
                Room(P, 0, 4, 0, 70);
            },
            // This panel has no legend texts, so the legend style shows no marks.
            Style == smsLegend ? nullptr : ExpectMarksApartInsidePlot);
    // Rotated 90, multi-line, every second point, transparent, and in 3-D; the scale leaves
    // room for the marks above the highest point. Marks of neighbouring points are placed
    // without regard to each other, so the points leave them room.
    auto Marked = [](TTestAxisPanel& P) {
        TTestSeries* S = MarkedSeries(P, Line(5, 1, 1, 20, 10));
        for (int i = 0; i < S->Count(); ++i)
            S->SetPointLabel(i, "P" + std::to_string(i));
        S->Marks()->SetVisible(true);
        Room(P, 0, 6, 0, 80);
        return S;
    };
    AddCell(Sheet, [&](TTestAxisPanel& P) { Marked(P)->Marks()->SetAngle(90); });
    // Boxes of three lines, wider than the points stand apart: every second point is left out,
    // and the scale leaves room for the boxes' height.
    AddCell(
        Sheet,
        [&](TTestAxisPanel& P) {
            TTestSeries* S = Marked(P);
            S->Marks()->SetStyle(smsLabelPercentTotal);
            S->Marks()->SetMultiLine(true);
            S->Marks()->SetDrawEvery(2);
            Room(P, 0, 6, 0, 100);
        },
        ExpectMarksApartInsidePlot);
    AddCell(
        Sheet, [&](TTestAxisPanel& P) { Marked(P)->Marks()->SetDrawEvery(2); },
        ExpectMarksApartInsidePlot);
    AddCell(
        Sheet, [&](TTestAxisPanel& P) { Marked(P)->Marks()->SetTransparent(true); },
        ExpectMarksApartInsidePlot);
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        P.SetView3D(true);
        Marked(P);
    });
    Sheet.ExpectMatches("chart/series_marks.png");
}

// Marks whose boxes would reach above the plot are kept inside it, clipped or not; a mark the
// user moved above the plot is drawn there, unless the marks are clipped, which keeps them inside
// the plot as the series' points are.
TEST_F(AxisPanelGolden, ClippedMarksStayInsideThePlot)
{
    for (const bool Moved : {false, true})
        for (const bool Clipped : {false, true}) {
            SCOPED_TRACE(testing::Message() << (Moved ? "moved by the user, " : "")
                                            << (Clipped ? "clipped" : "not clipped"));
            TTestAxisPanel P;
            P.SetBounds(0, 0, W, H);
            P.SetColor(clWhite);
            P.SetView3D(false);
            P.SetBevelOuter(bvNone);
            TTestSeries* S = MarkedSeries(P, Line(5, 1, 1, 20, 10));
            S->Marks()->SetVisible(true);
            S->Marks()->SetStyle(smsLabelPercentTotal);
            S->Marks()->SetMultiLine(true);
            S->Marks()->SetClip(Clipped);
            Room(P, 0, 6, 0, 80);
            if (Moved) {
                TRasterDevice First(W, H, clWhite);
                TCanvas Drawn(&First);
                P.Draw(&Drawn, TRect{0, 0, W, H});
                // The last mark drawn (one crowding it may be left out) is moved up.
                TSeriesMarkPosition* M = nullptr;
                for (int K = S->Count() - 1; K >= 0 && M == nullptr; --K)
                    M = S->Marks()->Positions()->Get(K);
                ASSERT_NE(M, nullptr);
                M->Custom = true;
                M->LeftTop.Y = 0;
            }
            TRasterDevice Raster(W, H, clWhite);
            TCanvas Screen(&Raster);
            P.Draw(&Screen, TRect{0, 0, W, H});
            const TRect& Plot = P.ChartRect();
            int Above = 0;
            for (int Y = 0; Y < Plot.Top; ++Y)
                for (int X = Plot.Left + 1; X < Plot.Right; ++X)
                    Above += Raster.Pixel(X, Y) != clWhite;
            if (Moved && !Clipped)
                EXPECT_GT(Above, 0);
            else
                EXPECT_EQ(Above, 0);
        }
}

} // namespace AxisPanelGoldenTest
