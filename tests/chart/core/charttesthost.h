// tests/chart/core/charttesthost.h: what the chart tests build charts from: a series whose
// points answer clicks, one drawn without axes like a pie, and a chart drawn on the raster
// device with the deterministic font metrics.
#pragma once

#include "chart/core/chart.h"
#include "chart/core/chartaxis.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/chart/axispanelhost.h"

#include <cstdlib>
#include <memory>
#include <string>

// The 7 x 7 squares of the test series answer a click inside them.
class TTestHitSeries : public TTestSeries {
public:
    explicit TTestHitSeries(TComponent* AOwner = nullptr) : TTestSeries(AOwner)
    {
        static const bool Done = [] {
            RegisterClass<TTestHitSeries>();
            return true;
        }();
        (void)Done;
    }
    int HitTestPoint(int X, int Y) override
    {
        for (int i = 0; i < Count(); ++i)
            if (std::abs(CalcXPos(i) - X) <= 3 && std::abs(CalcYPos(i) - Y) <= 3)
                return i;
        return -1;
    }
};

// Drawn without axes, as pies are.
class TTestRoundSeries : public TTestSeries {
public:
    explicit TTestRoundSeries(TComponent* AOwner = nullptr) : TTestSeries(AOwner)
    {
        static const bool Done = [] {
            RegisterClass<TTestRoundSeries>();
            return true;
        }();
        (void)Done;
    }
    bool NeedsAxes() const override { return false; }
    void DrawValue(int) override {}
};

// A chart that exposes its mouse calls and its drawing steps.
class TTestChart : public TChart {
public:
    explicit TTestChart(TComponent* AOwner = nullptr) : TChart(AOwner) {}
    using TChart::MouseDown;
    using TChart::MouseMove;
    using TChart::MouseUp;
};

// Deterministic text metrics while alive.
class TChartFonts {
public:
    TChartFonts() : FWas(DeterministicFontMetrics()) { SetDeterministicFontMetrics(true); }
    ~TChartFonts() { SetDeterministicFontMetrics(FWas); }

private:
    bool FWas;
};

// A chart W x H, 2-D, no bevel, white.
inline void PlainChart(TCustomChart& Chart, int W = 400, int H = 300)
{
    Chart.SetBounds(0, 0, W, H);
    Chart.SetColor(clWhite);
    Chart.SetView3D(false);
    Chart.SetBevelOuter(bvNone);
}

// One frame of Chart on a raster of its size.
inline void DrawChart(TCustomChart& Chart)
{
    const int W = Chart.Width();
    const int H = Chart.Height();
    TRasterDevice Raster(W, H, clWhite);
    TCanvas Screen(&Raster);
    Chart.Draw(&Screen, TRect{0, 0, W, H});
}

template <class S = TTestHitSeries>
S* AddSeries(TCustomChart& Chart, const std::string& Title, int Count, TColor Color = clRed)
{
    auto* Series = new S(&Chart);
    Series->SetParentChart(&Chart);
    Series->SetTitle(Title);
    Series->SetSeriesColor(Color);
    for (int i = 0; i < Count; ++i)
        Series->AddXY(i, 10 + i * 10, "P" + std::to_string(i));
    return Series;
}
