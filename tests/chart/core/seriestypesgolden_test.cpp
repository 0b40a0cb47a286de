// Golden sheets of the histogram, shape, Gantt, arrow and bubble series on the raster device
// with the deterministic font metrics: histograms with separators and on an inverted axis; every
// shape style flat and in 3-D, the text alignments and a gradient; a Gantt chart with its
// connectors; arrows flat and in 3-D; bubbles squared and not. TARNWICK_UPDATE_GOLDEN=1 writes
// them anew (look at them before keeping them).
#include "chart/core/arrowseries.h"
#include "chart/core/bubbleseries.h"
#include "chart/core/chartaxis.h"
#include "chart/core/ganttseries.h"
#include "chart/core/histogramseries.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/shapeseries.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/chart/axispanelhost.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

#include <functional>

namespace SeriesTypesGoldenTest {

// Default cell size; the shape and Gantt tests pass their own.
constexpr int W = 240;
constexpr int H = 170;

// Fixed RGB colours shared by the cells.
const TColor Red = RGB(200, 60, 40);
const TColor Blue = RGB(40, 90, 200);
const TColor Green = RGB(40, 160, 60);
const TColor Yellow = RGB(230, 200, 40);

class SeriesTypesGolden : public testing::Test {
protected:
    // Saves the process-wide font-metrics flag and turns it on so text measures the same on every
    // run; TearDown restores the saved value.
    void SetUp() override
    {
        FWasDeterministic = DeterministicFontMetrics();
        SetDeterministicFontMetrics(true);
    }
    void TearDown() override { SetDeterministicFontMetrics(FWasDeterministic); }

    // Each cell gets a fresh panel with a white background, no 3-D and no outer bevel, which Setup
    // may change; it is drawn onto a white raster of the same size, and that raster becomes one
    // cell of the sheet. The panel and the series it owns go when the function returns.
    static void AddCell(TGoldenSheet& Sheet, const std::function<void(TTestAxisPanel& P)>& Setup,
                        int Width = W, int Height = H)
    {
        TTestAxisPanel Panel;
        Panel.SetBounds(0, 0, Width, Height);
        Panel.SetColor(clWhite);
        Panel.SetView3D(false);
        Panel.SetBevelOuter(bvNone);
        Setup(Panel);
        // The raster starts white like the panel, so anything the panel leaves unpainted still
        // matches the background.
        TRasterDevice Raster(Width, Height, clWhite);
        TCanvas Screen(&Raster);
        Panel.Draw(&Screen, TRect{0, 0, Width, Height});
        Sheet.AddCell(Raster, TRect{0, 0, Width, Height});
    }

    // Creates a series owned by and attached to the panel, colours it and hides its marks; the
    // Gantt test turns the marks back on.
    template <class T>
    static T* Add(TTestAxisPanel& P, TColor Color)
    {
        auto* S = new T(&P);
        S->SetParentChart(&P);
        S->SetSeriesColor(Color);
        S->Marks()->SetVisible(false);
        return S;
    }

    // Automatic scaling is turned off so the axis keeps exactly this range whatever data is added.
    static void Limits(TChartAxis* Axis, double Min, double Max)
    {
        Axis->SetAutomatic(false);
        Axis->SetMaximum(Max);
        Axis->SetMinimum(Min);
    }

private:
    bool FWasDeterministic = false;
};

TEST_F(SeriesTypesGolden, Histograms)
{
    // Three cells a row: the flat cells fill the first row and the 3-D cells the second.
    TGoldenSheet Sheet(TGoldenSheet::Rows, 3);
    // Adds seven values and returns the series so that each cell can change its pens and colours.
    auto Histogram = [](TTestAxisPanel& P) {
        auto* S = Add<THistogramSeries>(P, Green);
        for (double V : {3.0, 7.0, 5.0, 9.0, 4.0, 6.0, 2.0})
            S->Add(V);
        return S;
    };
    // Is3D is captured by reference, which holds because AddCell runs Setup before it returns.
    for (bool Is3D : {false, true}) {
        AddCell(Sheet, [&](TTestAxisPanel& P) {
            P.SetView3D(Is3D);
            Histogram(P);
        });
        AddCell(Sheet, [&](TTestAxisPanel& P) {
            P.SetView3D(Is3D);
            auto* S = Histogram(P);
            S->LinesPen()->SetVisible(true);
            // White separator lines between the bars.
            S->LinesPen()->SetColor(clWhite);
        });
        AddCell(Sheet, [&](TTestAxisPanel& P) {
            P.SetView3D(Is3D);
            auto* S = Histogram(P);
            S->LinesPen()->SetVisible(true);
            // No outline, a colour per bar, and the bars drawn on an inverted left axis.
            S->Pen()->SetVisible(false);
            S->SetColorEachPoint(true);
            P.LeftAxis()->SetInverted(true);
        });
    }
    Sheet.ExpectMatches("chart/series_histograms.png");
}

TEST_F(SeriesTypesGolden, EveryShapeStyleFlatAndSolid)
{
    // Seven cells a row; stepping an int from chasRectangle to chasInvertPyramid draws every style
    // value in between, all flat first and then all in 3-D.
    TGoldenSheet Sheet(TGoldenSheet::Rows, 7);
    for (bool Is3D : {false, true})
        for (int Style = chasRectangle; Style <= chasInvertPyramid; ++Style)
            AddCell(
                Sheet,
                [&](TTestAxisPanel& P) {
                    P.SetView3D(Is3D);
                    // Both axes are fixed at 0 to 100, so corners at 15 and 85 land in the same
                    // place in every cell.
                    Limits(P.BottomAxis(), 0, 100);
                    Limits(P.LeftAxis(), 0, 100);
                    auto* S = Add<TChartShape>(P, Yellow);
                    S->SetStyle(static_cast<TChartShapeStyle>(Style));
                    S->SetX0(15);
                    S->SetY0(15);
                    S->SetX1(85);
                    S->SetY1(85);
                    S->Pen()->SetColor(Blue);
                },
                120, 110);
    Sheet.ExpectMatches("chart/series_shapes.png");
}

TEST_F(SeriesTypesGolden, ShapeTextAlignmentsAndGradients)
{
    TGoldenSheet Sheet(TGoldenSheet::Rows, 3);
    const TAlignment Across[] = {taLeftJustify, taCenter, taRightJustify};
    const TTeeVertAlign Down[] = {vaTop, vaCenter, vaBottom};
    for (int I = 0; I < 3; ++I)
        AddCell(Sheet, [&](TTestAxisPanel& P) {
            Limits(P.BottomAxis(), 0, 100);
            Limits(P.LeftAxis(), 0, 100);
            auto* S = Add<TChartShape>(P, Yellow);
            S->SetStyle(chasRectangle);
            S->SetX0(10);
            S->SetY0(10);
            S->SetX1(90);
            S->SetY1(90);
            S->SetAlignment(Across[I]);
            S->SetVertAlign(Down[I]);
            // Two lines of text to align.
            S->Text()->Add("Spam");
            S->Text()->Add("checked");
        });
    // A gradient in a rectangle, an ellipse and a rounded rectangle; a black brush's text in
    // white; a pixel shape over a 3-D chart.
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        Limits(P.BottomAxis(), 0, 100);
        Limits(P.LeftAxis(), 0, 100);
        auto* S = Add<TChartShape>(P, Yellow);
        S->SetStyle(chasRectangle);
        S->Gradient()->SetVisible(true);
        S->Gradient()->SetStartColor(Blue);
        S->Gradient()->SetEndColor(clWhite);
        // E keeps the default style and has its gradient spread from the centre.
        auto* E = Add<TChartShape>(P, Yellow);
        E->Gradient()->SetVisible(true);
        E->Gradient()->SetDirection(gdFromCenter);
        E->Gradient()->SetStartColor(Red);
        E->SetX0(55);
        E->SetY0(10);
        E->SetX1(95);
        E->SetY1(50);
        // S fills the lower-left quarter of the axis range and E the upper-right.
        S->SetX0(5);
        S->SetY0(55);
        S->SetX1(50);
        S->SetY1(95);
    });
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        Limits(P.BottomAxis(), 0, 100);
        Limits(P.LeftAxis(), 0, 100);
        auto* S = Add<TChartShape>(P, clBlack);
        S->SetStyle(chasRectangle);
        S->SetRoundRectangle(true);
        S->Text()->Add("white on black");
        S->SetX0(10);
        S->SetY0(30);
        S->SetX1(90);
        S->SetY1(70);
    });
    AddCell(Sheet, [&](TTestAxisPanel& P) {
        P.SetView3D(true);
        // The histogram gives the 3-D chart something to draw under the shape.
        auto* Line = Add<THistogramSeries>(P, Green);
        for (double V : {2.0, 4.0, 3.0})
            Line->Add(V);
        auto* S = Add<TChartShape>(P, Red);
        // With xysPixels the corners at 20 to 80 are taken as pixel positions rather than axis
        // values.
        S->SetXYStyle(xysPixels);
        S->SetStyle(chasDiamond);
        S->SetX0(20);
        S->SetY0(20);
        S->SetX1(80);
        S->SetY1(60);
        S->Text()->Add("px");
    });
    Sheet.ExpectMatches("chart/series_shapetexts.png");
}

TEST_F(SeriesTypesGolden, AGanttChartWithConnectors)
{
    // Two cells side by side, flat then 3-D.
    TGoldenSheet Sheet(TGoldenSheet::Across);
    const char* Names[] = {"Design", "Prototyping", "Development", "Testing", "Sales"};
    for (bool Is3D : {false, true})
        AddCell(
            Sheet,
            [&](TTestAxisPanel& P) {
                P.SetView3D(Is3D);
                auto* S = Add<TGanttSeries>(P, Blue);
                const double Start = 46000; // a fixed date
                for (int I = 0; I < 5; ++I)
                    S->AddTask(Start + 4 * I, Start + 4 * I + 6, I, Names[I]);
                // Task 0 is linked to task 1, task 1 to task 3 and task 2 to task 4; these links
                // are the connectors drawn.
                S->NextTask()->SetValue(0, 1);
                S->NextTask()->SetValue(1, 3);
                S->NextTask()->SetValue(2, 4);
                // The marks sit in the middle of the bars.
                S->Marks()->SetVisible(!Is3D);
                S->Marks()->SetStyle(smsLabel);
                P.BottomAxis()->SetDateTimeFormat("d/m");
                // From -1 to 5 the axis leaves a unit of space below row 0 and above row 4.
                Limits(P.LeftAxis(), -1, 5);
            },
            320, 200);
    Sheet.ExpectMatches("chart/series_gantt.png");
}

TEST_F(SeriesTypesGolden, ArrowsAndBubbles)
{
    TGoldenSheet Sheet(TGoldenSheet::Rows, 2);
    for (bool Is3D : {false, true})
        AddCell(Sheet, [&](TTestAxisPanel& P) {
            P.SetView3D(Is3D);
            auto* S = Add<TArrowSeries>(P, Red);
            // Date-time is turned off for both X and end X, so the bottom axis shows plain
            // numbers.
            S->XValues()->SetDateTime(false);
            S->EndXValues()->SetDateTime(false);
            S->SetArrowWidth(10);
            S->SetArrowHeight(8);
            // Each arrow runs from its first X and Y to its second, in its own colour.
            S->AddArrowPoint(0, 0, 10, 5, "", Red);
            S->AddArrowPoint(2, 8, 8, 1, "", Blue);
            S->AddArrowPoint(9, 9, 1, 4, "", Green);
        });
    // Two bubble cells, squared then not, fill the second row beneath the two arrow cells.
    for (bool Squared : {true, false})
        AddCell(Sheet, [&](TTestAxisPanel& P) {
            auto* S = Add<TBubbleSeries>(P, Red);
            S->SetSquared(Squared);
            S->AddBubblePoint(15, 30, 8);
            S->AddBubblePoint(35, 60, 15);
            S->AddBubblePoint(60, 40, 5);
            S->AddBubblePoint(85, 70, 10);
            // Only the bottom axis is fixed; the left axis stays automatic.
            Limits(P.BottomAxis(), 0, 100);
        });
    Sheet.ExpectMatches("chart/series_arrows_bubbles.png");
}

} // namespace SeriesTypesGoldenTest
