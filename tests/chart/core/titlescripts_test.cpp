// A chart's title in every script: each character drawn with a face that has it
// (tests/support/scripttexts.h).
#include "chart/core/chart.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/recordingdevice.h"
#include "tests/chart/core/charttesthost.h"
#include "tests/support/scripttexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(ChartTitleScripts, TitleLinesShowEveryScript)
{
    // Real font metrics are switched on here, and the test is skipped rather than failed when
    // either font family is missing.
    SetDeterministicFontMetrics(false);
    if (!FontFamilyInstalled("Liberation Sans") || !FontFamilyInstalled("DejaVu Sans"))
        GTEST_SKIP() << "the Liberation and DejaVu fonts are not installed";
    TChart Chart;
    PlainChart(Chart, 500, 500);
    Chart.SetBufferedDrawing(false);
    // The legend is hidden so that its texts do not join the recorded TextOut calls.
    Chart.Legend()->SetVisible(false);
    for (const TScriptSample& S : ScriptSamples)
        Chart.Title()->Text()->Add(S.Text);
    TRecordingDevice Device(500, 500);
    TCanvas Canvas(&Device);
    Chart.Draw(&Canvas, TRect{0, 0, 500, 500});
    ExpectRecordedTextsDrawn(Device, "chart title");
    // A set is used, so only whether each sample appears as a whole TextOut string counts, not its
    // order or how many times it was drawn.
    std::set<std::string> Drawn;
    for (const auto& Call : Device.Calls())
        if (Call.Name == "TextOut")
            Drawn.insert(Call.DeviceText.Text);
    for (const TScriptSample& S : ScriptSamples)
        EXPECT_TRUE(Drawn.count(S.Text)) << S.Name;
}
