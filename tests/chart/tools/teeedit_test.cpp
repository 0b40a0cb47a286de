// The chart editor base: the chart it holds is forgotten when the chart is freed.
#include "chart/tools/teeedit.h"

#include <gtest/gtest.h>

namespace TeeEditTest {

// A chart editor that counts Execute runs and SetChart calls, so the test can see a chart being
// cleared through SetChart.
class TCountingEditor : public TCustomChartEditor {
public:
    using TCustomChartEditor::TCustomChartEditor;
    void Execute() override { ++Runs; }
    void SetChart(TCustomChart* Value) override
    {
        TCustomChartEditor::SetChart(Value);
        ++Sets;
    }
    int Runs = 0;
    int Sets = 0;
};

TEST(TeeEdit, ForgetsAFreedChartThroughSetChart)
{
    TCountingEditor Editor(nullptr);
    auto* Chart = new TChart(nullptr);
    Editor.SetChart(Chart);
    EXPECT_EQ(Editor.Chart(), Chart);
    delete Chart;
    EXPECT_EQ(Editor.Chart(), nullptr);
    // There are two calls: one from the test, and one when the deleted chart's free notice clears
    // the editor's chart.
    EXPECT_EQ(Editor.Sets, 2);
}

TEST(TeeEdit, AFreedEditorLeavesTheChartAlone)
{
    TChart Chart(nullptr);
    {
        TCountingEditor Editor(nullptr);
        Editor.SetChart(&Chart);
        Editor.SetTitle("Tarnwick");
        EXPECT_EQ(Editor.Title(), "Tarnwick");
    }
    // The test passes as long as the editor can be destroyed while holding the chart, and the
    // chart destroyed afterwards, without failing.
    SUCCEED();
}

} // namespace TeeEditTest
