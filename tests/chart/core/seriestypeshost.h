// tests/chart/core/seriestypeshost.h: the fixture of the series-type tests: a 2-D axis panel of
// 400 by 250 pixels with the deterministic font metrics, drawn on the recording device.
#pragma once

#include "chart/core/chartaxis.h"
#include "chart/core/chartseries.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/recordingdevice.h"
#include "tests/chart/axispanelhost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace SeriesTypesTest {

class SeriesTypes : public testing::Test {
protected:
    void SetUp() override
    {
        FWasDeterministic = DeterministicFontMetrics();
        SetDeterministicFontMetrics(true);
        Panel = std::make_unique<TTestAxisPanel>();
        Panel->SetBounds(0, 0, 400, 250);
        Panel->SetView3D(false);
        Panel->SetBufferedDrawing(false); // the calls reach the recording device
    }
    void TearDown() override
    {
        Panel.reset();
        SetDeterministicFontMetrics(FWasDeterministic);
    }

    template <class T>
    T* Add()
    {
        auto* S = new T(Panel.get());
        S->SetParentChart(Panel.get());
        return S;
    }

    void Draw() { DrawCalls(); }

    // The calls of one drawing.
    std::vector<TRecordingDevice::TCall> DrawCalls()
    {
        TRecordingDevice Device(400, 250);
        TCanvas Canvas(&Device);
        Panel->Draw(&Canvas, TRect{0, 0, 400, 250});
        return Device.Calls();
    }

    // Fixed limits of an axis.
    static void Limits(TChartAxis* Axis, double Min, double Max)
    {
        Axis->SetAutomatic(false);
        Axis->SetMaximum(Max);
        Axis->SetMinimum(Min);
    }

    std::unique_ptr<TTestAxisPanel> Panel;

private:
    bool FWasDeterministic = false;
};

} // namespace SeriesTypesTest
