// What a series draws: the visible range along a sorted position axis, the drawing order of
// its points, its depth position in 3-D, values that must not make a paint raise, and the
// legend symbol that stays visible on a legend of its own colour.
#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartseries.h"
#include "chart/core/seriesdrawing.h"
#include "chart/core/seriesmarks.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/gfx/recordingdevice.h"
#include "tests/chart/axispanelhost.h"
#include "tests/chart/core/seriestesthost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using SeriesTest::TRecordingSeries;

namespace SeriesDrawingTest {

// Fixture that gives each test a 400 by 250 panel, flat unless the test turns 3-D on, and forces
// deterministic font metrics for the length of the test.
class SeriesDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        // The old setting is saved before it is forced on, so TearDown can put back exactly what
        // the process had before this test.
        FWasDeterministic = DeterministicFontMetrics();
        SetDeterministicFontMetrics(true);
        Panel = std::make_unique<TTestAxisPanel>();
        Panel->SetBounds(0, 0, 400, 250);
        Panel->SetView3D(false);
    }
    void TearDown() override
    {
        // The panel is destroyed while the deterministic metrics are still in force, and only then
        // is the saved setting restored.
        Panel.reset();
        SetDeterministicFontMetrics(FWasDeterministic);
    }

    // A series of the panel with X 0 .. Count - 1 and Y = X.
    TRecordingSeries* AddSeries(int Count)
    {
        // The points are (0, 0), (1, 1) … (Count - 1, Count - 1), so the X positions are sorted
        // ascending, as the visible-range search needs.
        auto* S = new TRecordingSeries(Panel.get());
        S->SetParentChart(Panel.get());
        for (int I = 0; I < Count; ++I)
            S->AddXY(I, I);
        return S;
    }

    void Draw()
    {
        // A recording device rather than a raster one: these tests look at which point indices the
        // series draws, not at pixels.
        TRecordingDevice Device(400, 250);
        TCanvas Canvas(&Device);
        Panel->Draw(&Canvas, TRect{0, 0, 400, 250});
    }

    std::unique_ptr<TTestAxisPanel> Panel;

private:
    bool FWasDeterministic = false;
};

// A colour as the raster holds it: 0x00RRGGBB.
std::uint32_t RasterPixel(TColor Color)
{
    // The result swaps the lowest and the third byte and keeps the middle one, so 0x00123456
    // becomes 0x00563412, the raster's 0x00RRGGBB order.
    const std::uint32_t C = static_cast<std::uint32_t>(ColorToRGB(Color));
    return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
}

// Both ends are included, so Range(3, 6) is {3, 4, 5, 6}; a First above Last gives an empty
// vector.
std::vector<int> Range(int First, int Last)
{
    std::vector<int> R;
    for (int I = First; I <= Last; ++I)
        R.push_back(I);
    return R;
}

} // namespace SeriesDrawingTest

using SeriesDrawingTest::Range;
using SeriesDrawingTest::RasterPixel;
using SeriesDrawingTest::SeriesDrawing;

// Each case gives the axis edges, whether one point past the right edge is added, and the expected
// first and last visible index over X = 0 .. 9, with -1 meaning that no point is visible.
TEST(SeriesVisibleRange, SortedPositionsWithinTheEdges)
{
    TRecordingSeries S;
    for (int I = 0; I < 10; ++I)
        S.AddXY(I, I);
    struct Case {
        double Lo, Hi;
        bool OnePastEdge;
        int First, Last;
    };
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    // Worked case: for 2.5 .. 6.5 the first X not below 2.5 is 3 and the last X not above 6.5 is
    // 6; OnePastEdge moves Last to 7. For 9.5 .. 20 no point lies inside, so OnePastEdge adds
    // nothing and both stay -1.
    const std::vector<Case> Cases = {
        {2.5, 6.5, false, 3, 6},   {2.5, 6.5, true, 3, 7},
        {2, 6, false, 2, 6},     // a point on the edge is inside
        {-5, 20, false, 0, 9},   // everything
        {10, 20, false, -1, -1}, // all left of the range
        {9.5, 20, true, -1, -1},   {-5, 8.5, false, 0, 8},
        {NaN, NaN, false, -1, -1}, // an axis without a scale shows nothing
    };
    for (const Case& C : Cases) {
        // A fresh TSeriesDrawing for each case, so no earlier range carries over.
        TSeriesDrawing D;
        D.CalcVisibleRange(S.XValues(), C.Lo, C.Hi, C.OnePastEdge);
        EXPECT_EQ(D.FirstVisible(), C.First) << C.Lo << ".." << C.Hi << " " << C.OnePastEdge;
        EXPECT_EQ(D.LastVisible(), C.Last) << C.Lo << ".." << C.Hi << " " << C.OnePastEdge;
    }
}

// ForEachVisible(true) walks from First up to Last and false walks from Last down to First; after
// SetVisibleRange(-1, -1) the callback never runs.
TEST(SeriesVisibleRange, DrawingOrderFollowsDrawValuesAscending)
{
    TSeriesDrawing D;
    D.SetVisibleRange(2, 5);
    std::vector<int> Up;
    std::vector<int> Down;
    D.ForEachVisible(true, [&](int I) { Up.push_back(I); });
    D.ForEachVisible(false, [&](int I) { Down.push_back(I); });
    EXPECT_EQ(Up, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(Down, (std::vector<int>{5, 4, 3, 2}));
    D.SetVisibleRange(-1, -1);
    std::vector<int> None;
    D.ForEachVisible(true, [&](int I) { None.push_back(I); });
    EXPECT_TRUE(None.empty());
}

// With the axis fixed at 2.5 .. 6.5, Draw derives the series' visible range from that axis, and
// only those indices are recorded in Drawn.
TEST_F(SeriesDrawing, TheBottomAxisRangeDecidesWhichPointsAreDrawn)
{
    TRecordingSeries* S = AddSeries(10);
    TChartAxis* Bottom = Panel->BottomAxis();
    Bottom->SetAutomatic(false);
    Bottom->SetMaximum(6.5);
    Bottom->SetMinimum(2.5);
    Draw();
    EXPECT_EQ(S->FirstVisible(), 3);
    EXPECT_EQ(S->LastVisible(), 6);
    EXPECT_EQ(S->Drawn, Range(3, 6));

    // Drawn keeps growing across Draw calls, so it is cleared before each new expectation.
    S->Drawn.clear();
    S->SetDrawOnePastEdge(true);
    Draw();
    EXPECT_EQ(S->Drawn, Range(3, 7));

    S->Drawn.clear();
    // 20 .. 30 lies to the right of every X (0 .. 9), so no point is visible and FirstVisible
    // reports -1.
    Bottom->SetMaximum(30);
    Bottom->SetMinimum(20);
    Draw();
    EXPECT_EQ(S->FirstVisible(), -1);
    EXPECT_TRUE(S->Drawn.empty());
}

// With order loNone the positions are not treated as sorted, so all four points are drawn,
// although only X = 3 lies within 2 .. 4.
TEST_F(SeriesDrawing, UnsortedPositionsDrawEveryPoint)
{
    TRecordingSeries* S = new TRecordingSeries(Panel.get());
    // The order is set before any point is added; Drawn then holds indices in insertion order, not
    // X values.
    S->XValues()->SetOrder(loNone);
    S->SetParentChart(Panel.get());
    for (double X : {5.0, 1.0, 9.0, 3.0})
        S->AddXY(X, X);
    TChartAxis* Bottom = Panel->BottomAxis();
    Bottom->SetAutomatic(false);
    Bottom->SetMaximum(4);
    Bottom->SetMinimum(2);
    Draw();
    EXPECT_EQ(S->Drawn, Range(0, 3));
}

// In 2-D every series gets depth row 0 and shares it with the others. In 3-D each of the three
// gets its own row 0, 1 or 2.
TEST_F(SeriesDrawing, DepthOrderIsZeroIn2DAndOnePerSeriesIn3D)
{
    std::vector<TRecordingSeries*> S{AddSeries(3), AddSeries(3), AddSeries(3)};
    Draw();
    for (TRecordingSeries* Series : S)
        EXPECT_EQ(Series->DepthOrder(), 0);
    EXPECT_TRUE(S[0]->SharesDepthWithOther());

    Panel->SetView3D(true);
    Draw();
    EXPECT_EQ(Panel->MaxDepthOrder(), 2);
    std::vector<int> Orders;
    for (TRecordingSeries* Series : S)
        Orders.push_back(Series->DepthOrder());
    // Only the set of rows is checked, not which series received which row.
    std::sort(Orders.begin(), Orders.end());
    EXPECT_EQ(Orders, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(S[0]->SharesDepthWithOther());
    for (TRecordingSeries* Series : S)
        EXPECT_TRUE(Series->FirstInDepthGroup());

    // A fixed order shares its row with the series that has it.
    S[2]->SetFixedDepthOrder(S[0]->DepthOrder());
    // The fixed order makes S[2] share S[0]'s row, and S[2] is then not the first series of that
    // row.
    EXPECT_EQ(S[2]->DepthPosition(), S[0]->DepthPosition());
    EXPECT_TRUE(S[2]->SharesDepthWithOther());
    EXPECT_FALSE(S[2]->FirstInDepthGroup());
    // An inactive series reports false even though it still holds a row of its own.
    S[1]->SetActive(false);
    EXPECT_FALSE(S[1]->FirstInDepthGroup());
}

// Fixed -1 means no fixed order. In 2-D the maximum stays 0 and the position is 0. In 3-D the next
// row is the maximum plus one (-1 gives 0, 1 gives 2). A fixed 5 above a maximum of 1 raises the
// maximum to 5, and a fixed 0 below 3 leaves 3 and takes row 0.
TEST(SeriesDepth, AssignDepthOrderTakesTheNextRowOrRaisesTheMaximum)
{
    struct Case {
        int Fixed;
        bool View3D;
        int MaxBefore;
        int MaxAfter;
        int Position;
    };
    const std::vector<Case> Cases = {
        {-1, false, 0, 0, 0}, {-1, true, -1, 0, 0}, {-1, true, 1, 2, 2},
        {5, true, 1, 5, 5},   {0, true, 3, 3, 0},
    };
    for (const Case& C : Cases) {
        TSeriesDrawing D;
        D.SetFixedDepthOrder(C.Fixed);
        // Max is updated through the call, so each case starts from its own copy.
        int Max = C.MaxBefore;
        D.AssignDepthOrder(Max, C.View3D);
        EXPECT_EQ(Max, C.MaxAfter) << C.Fixed << " " << C.MaxBefore;
        EXPECT_EQ(D.DepthPosition(), C.Position) << C.Fixed << " " << C.MaxBefore;
    }
}

// NaN, both infinities and 1e300 are run through drawing, mark widths and legend text, with date
// values on and off and several mark and legend styles; every call must return without throwing.
TEST_F(SeriesDrawing, NaNAndInfiniteValuesNeverMakeAPaintRaise)
{
    TRecordingSeries* S = AddSeries(3);
    const double Inf = std::numeric_limits<double>::infinity();
    S->AddXY(3, std::numeric_limits<double>::quiet_NaN());
    S->AddXY(4, Inf);
    S->AddXY(5, -Inf);
    S->AddXY(6, 1e300);
    S->Marks()->SetVisible(true);
    for (bool Dates : {false, true}) {
        S->YValues()->SetDateTime(Dates);
        for (TSeriesMarksStyle Style : {smsValue, smsPercent, smsLabelPercentTotal, smsXY}) {
            S->Marks()->SetStyle(Style);
            EXPECT_NO_THROW(Draw()) << Style << " " << Dates;
            EXPECT_NO_THROW(S->MaxMarkWidth()) << Style << " " << Dates;
            // Text is reused across the calls; only the absence of a throw is checked, not what it
            // holds.
            std::string Text;
            for (TLegendTextStyle Legend : {ltsValue, ltsXAndPercent})
                for (int I = 0; I < S->Count(); ++I)
                    EXPECT_NO_THROW(S->GetLegendItemText(I, Legend, Text)) << I;
        }
    }
}

// The legend symbol is drawn over legends of different colours. A black symbol on a black legend
// gets a white border; otherwise the border stays black and the fill is always the series colour.
TEST_F(SeriesDrawing, ABlackSymbolOnABlackLegendIsOutlinedWhite)
{
    TRecordingSeries* S = AddSeries(2);
    struct Case {
        TColor Series;
        TColor Legend;
        TColor Border;
    };
    const std::vector<Case> Cases = {
        {clBlack, clBlack, clWhite},
        {clRed, clBlack, clBlack}, // the series' own pen
        {clWhite, clWhite, clBlack},
    };
    for (const Case& C : Cases) {
        S->SetSeriesColor(C.Series);
        Panel->SetLegendColor(C.Legend);
        // The hook runs during Panel->Draw, so the symbol is painted onto the canvas that Draw is
        // using. It captures S and C by reference, so it sees the current case.
        Panel->OnBeforeDrawSeries = [&](TObject*) {
            S->DrawLegendSymbol(-1, TRect{10, 10, 40, 30});
        };
        // A raster device, because the test reads pixels back.
        TRasterDevice Device(400, 250);
        TCanvas Canvas(&Device);
        Panel->Draw(&Canvas, TRect{0, 0, 400, 250});
        // Row 10 is the top edge of the 10 .. 40 by 10 .. 30 rectangle, so (20, 10) samples the
        // border, while (25, 20) lies inside it and samples the fill.
        EXPECT_EQ(Device.ScanLine(10)[20], RasterPixel(C.Border)) << std::hex << C.Series;
        EXPECT_EQ(Device.ScanLine(20)[25], RasterPixel(C.Series)) << std::hex << C.Series;
    }
}
