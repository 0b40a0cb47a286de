// The tool list of a chart: active tools hear the drawing events in order, Clear frees them
// from the front, and indexes outside the list raise the list error.
#include "chart/core/charttools.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/list.h"
#include "tests/chart/axispanelhost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ChartToolsTest {

// A tool that writes each event it hears as its tag followed by the event number, and its own
// destruction as "free " plus the tag. It writes into a log the test owns.
class TLogTool : public TTeeCustomTool {
public:
    TLogTool(std::vector<std::string>& Log, std::string Tag)
        : TTeeCustomTool(nullptr), FLog(Log), FTag(std::move(Tag))
    {
    }
    ~TLogTool() override { FLog.push_back("free " + FTag); }
    void ChartEvent(int Event) override { FLog.push_back(FTag + std::to_string(Event)); }

private:
    // A reference, so the test's vector must outlive every tool that writes to it.
    std::vector<std::string>& FLog;
    std::string FTag;
};

TEST(ChartTools, ActiveToolsHearEventsAndClearFreesFromTheFront)
{
    std::vector<std::string> Log;
    {
        TChartTools Tools;
        Tools.Add(new TLogTool(Log, "a"));
        Tools.Add(new TLogTool(Log, "b"));
        Tools.Add(new TLogTool(Log, "c"));
        // Tool b is inactive, so only a and c log. Each Notify reaches the tools in list order
        // before the next Notify starts, which gives a1 c1 a0 c0.
        Tools[1]->SetActive(false);
        Tools.Notify(1);
        Tools.Notify(0);
        EXPECT_EQ(Log, (std::vector<std::string>{"a1", "c1", "a0", "c0"}));
        Log.clear();
        // Clear deletes the tools in the order they were added, b included although it is
        // inactive.
        Tools.Clear();
        EXPECT_EQ(Tools.Count(), 0);
        EXPECT_EQ(Log, (std::vector<std::string>{"free a", "free b", "free c"}));
        Log.clear();
        // Nothing deletes d explicitly; it is logged as freed when Tools goes out of scope, so the
        // list owns what it holds.
        Tools.Add(new TLogTool(Log, "d"));
    }
    EXPECT_EQ(Log, (std::vector<std::string>{"free d"}));
}

TEST(ChartTools, IndexOutsideRaisesTheListError)
{
    std::vector<std::string> Log;
    TChartTools Tools;
    Tools.Add(new TLogTool(Log, "a"));
    // The list holds one tool, so 1 is the first index past its end; -1 and 100 fall outside on
    // either side.
    for (int Index : {-1, 1, 100})
        EXPECT_THROW(Tools.Tool(Index), EListError) << Index;
}

TEST(ChartTools, AToolOfTheChartsOwnerGoesWithTheChart)
{
    std::vector<std::string> Log;
    TComponent Owner(nullptr);
    auto* Chart = new TTestAxisPanel(&Owner);
    auto* Tool = new TLogTool(Log, "a");
    // The tool belongs to Owner as a component and to the chart's tool list at the same time.
    Owner.InsertComponent(Tool);
    Chart->Tools()->Add(Tool);
    Tool->SetParentChart(Chart);
    // Lets the chart hear when the tool is freed.
    Tool->FreeNotification(Chart);
    // Freed by the chart, the tool tells its owner, whose components (the chart too) hear it.
    delete Chart;
    EXPECT_EQ(Log, (std::vector<std::string>{"free a"}));
    // Zero components shows that deleting the chart took both the chart and its tool out of Owner.
    EXPECT_EQ(Owner.ComponentCount(), 0);
}

TEST(ChartTools, AToolFreedFirstLeavesTheChartsList)
{
    std::vector<std::string> Log;
    TTestAxisPanel Chart;
    auto* Tool = new TLogTool(Log, "a");
    Chart.Tools()->Add(Tool);
    // Without this notification the chart would not hear the deletion below, so the list would
    // still count the tool.
    Tool->FreeNotification(&Chart);
    delete Tool;
    EXPECT_EQ(Chart.Tools()->Count(), 0);
}

TEST(ChartTools, ATypeOfNoEditorNamesItsClass)
{
    std::vector<std::string> Log;
    TLogTool Tool(Log, "a");
    // A tool with no editor describes itself by its class name and gives an empty editor class
    // name.
    EXPECT_EQ(Tool.Description(), Tool.ClassName());
    EXPECT_EQ(Tool.GetEditorClassName(), "");
}

} // namespace ChartToolsTest
