// Golden sheet of the functions on a chart, on the raster device with the deterministic font
// metrics: a line on a date axis with its trend, a curve fit, a moving average and Bollinger
// bands (the lower band drawn by the function's internal series), each alone and all together.
// TARNWICK_UPDATE_GOLDEN=1 writes it anew (look at it before keeping it).
#include "chart/core/bollingerfunction.h"
#include "chart/core/chartaxis.h"
#include "chart/core/curvefitting.h"
#include "chart/core/fastlineseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/movingaverages.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/trendfunctions.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/rtl/datetime.h"
#include "tests/chart/axispanelhost.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace FunctionsGoldenTest {

constexpr int W = 300;
constexpr int H = 180;

class FunctionsGolden : public testing::Test {
protected:
    void SetUp() override
    {
        FWasDeterministic = DeterministicFontMetrics();
        SetDeterministicFontMetrics(true);
    }
    void TearDown() override { SetDeterministicFontMetrics(FWasDeterministic); }

    static void AddCell(TGoldenSheet& Sheet, const std::function<void(TTestAxisPanel& P)>& Setup)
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
        Sheet.AddCell(Raster, TRect{0, 0, W, H});
    }

    // Sixty days of a wavy count on a date axis.
    static TLineSeries* Source(TTestAxisPanel& P)
    {
        auto* S = new TLineSeries(&P);
        S->SetName("Source");
        S->SetParentChart(&P);
        S->SetSeriesColor(RGB(120, 120, 120));
        S->Marks()->SetVisible(false);
        S->XValues()->SetDateTime(true);
        const TDateTime Start = EncodeDate(2026, 3, 2);
        for (int D = 0; D < 60; ++D)
            S->AddXY(static_cast<double>(Start) + D,
                     40 + D * 0.4 + 12 * std::sin(D / 4.0) + ((D * 7) % 5));
        P.BottomAxis()->SetDateTimeFormat("dd/mm");
        P.BottomAxis()->SetIncrement(14);
        return S;
    }

    // A line series computing F over Source.
    template <class F>
    static F* Derived(TTestAxisPanel& P, TLineSeries* From, TColor Color, const char* Name)
    {
        auto* S = new TLineSeries(&P);
        S->SetName(Name);
        S->SetParentChart(&P);
        S->SetSeriesColor(Color);
        S->Marks()->SetVisible(false);
        S->SetDataSource(From);
        auto* Function = new F(&P);
        Function->SetParentSeries(S);
        return Function;
    }

private:
    bool FWasDeterministic = false;
};

const TColor Red = RGB(200, 60, 40);
const TColor Blue = RGB(40, 90, 200);
const TColor Green = RGB(40, 160, 60);
const TColor Purple = RGB(150, 60, 170);

TEST_F(FunctionsGolden, TrendFitAverageAndBands)
{
    TGoldenSheet Sheet(TGoldenSheet::Rows, 2);
    AddCell(Sheet, [](TTestAxisPanel& P) { Derived<TTrendFunction>(P, Source(P), Red, "Trend"); });
    AddCell(Sheet, [](TTestAxisPanel& P) {
        Derived<TCurveFittingFunction>(P, Source(P), Blue, "Fit")->SetPolyDegree(4);
    });
    AddCell(Sheet, [](TTestAxisPanel& P) {
        Derived<TMovingAverageFunction>(P, Source(P), Green, "Average")->SetPeriod(7);
    });
    AddCell(Sheet, [](TTestAxisPanel& P) {
        auto* B = Derived<TBollingerFunction>(P, Source(P), Purple, "Bands");
        B->SetExponential(false);
    });
    AddCell(Sheet, [](TTestAxisPanel& P) {
        TLineSeries* S = Source(P);
        Derived<TTrendFunction>(P, S, Red, "Trend");
        Derived<TCurveFittingFunction>(P, S, Blue, "Fit")->SetPolyDegree(4);
        Derived<TMovingAverageFunction>(P, S, Green, "Average")->SetPeriod(7);
        Derived<TBollingerFunction>(P, S, Purple, "Bands");
    });
    Sheet.ExpectMatches("chart/functions.png");
}

} // namespace FunctionsGoldenTest
