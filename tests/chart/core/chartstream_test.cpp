// The chart in a stream: its walls' colours written only when they leave the wall's own
// default, titles, legend and walls read back equal, the legacy "BackColor" of older streams in
// each integer size and as a colour name, and its children: the panel's, then its tools.
#include "chart/core/chart.h"
#include "chart/core/charttools.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/streamdump.h"
#include "platform/rtl/writer.h"
#include "tests/chart/core/charttesthost.h"
#include "tests/support/growth.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ChartStreamTest {

std::string DumpOf(TComponent* C)
{
    return DumpComponentStream(TestSupport::ComponentStream(C));
}

TEST(ChartStream, ANewChartWritesNoWallColours)
{
    TChart Chart;
    Chart.SetName("Chart1");
    const std::string Dump = DumpOf(&Chart);
    EXPECT_EQ(Dump.find("Wall.Color"), std::string::npos) << Dump;
    EXPECT_EQ(Dump.find("Frame"), std::string::npos) << Dump;
    Chart.LeftWall()->SetColor(clAqua);
    Chart.BackWall()->SetColor(clWhite);
    const std::string Changed = DumpOf(&Chart);
    EXPECT_NE(Changed.find("LeftWall.Color"), std::string::npos) << Changed;
    EXPECT_NE(Changed.find("BackWall.Color"), std::string::npos) << Changed;
    EXPECT_EQ(Changed.find("BottomWall.Color"), std::string::npos) << Changed;
}

TEST(ChartStream, StatisticsLikeChartReadsBackEqual)
{
    TChart Chart;
    Chart.SetName("Chart4");
    Chart.Title()->SetVisible(false);
    Chart.Title()->Text()->Add("Hour of day");
    Chart.Foot()->Text()->Add("Tarnwick");
    Chart.BackWall()->SetColor(clWhite);
    Chart.BackWall()->Brush()->SetColor(clWhite);
    Chart.BackWall()->SetSize(3);
    Chart.Legend()->SetAlignment(laTop);
    Chart.Legend()->SetColorWidth(25);
    Chart.Legend()->SetCheckBoxes(true);
    Chart.Legend()->DividingLines()->SetVisible(true);
    Chart.Legend()->SetTextStyle(ltsRightPercent);
    Chart.RightWall()->SetVisible(true);
    Chart.SetChart3DPercent(5);
    Chart.SetMaxPointsPerPage(47);
    Chart.Gradient()->SetVisible(true);
    Chart.SetScrollMouseButton(mbMiddle);
    auto* S = AddSeries(Chart, "E-mail Check", 3);
    S->SetName("se48check");
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Chart));
}

TEST(ChartStream, EveryChartPropertyHoldsItsValue)
{
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(TMetaClass::Of<TChart>()));
}

// A chart of an older library, whose back colour stood on the chart itself.
std::string LegacyBackColor(const std::function<void(TWriter&)>& WriteValue)
{
    RegisterChartClasses();
    TStringStream Old;
    TWriter Writer(&Old);
    Writer.WriteSignature();
    Writer.WriteStr("TChart");
    Writer.WriteStr("Chart1");
    Writer.WritePropName("BackColor");
    WriteValue(Writer);
    Writer.WriteListEnd();
    Writer.WriteListEnd();
    return Old.DataString();
}

TEST(ChartStream, LegacyBackColourOfEachSize)
{
    struct TCase {
        const char* Name;
        std::function<void(TWriter&)> Write;
        TColor Color;
    };
    const TCase Cases[] = {
        {"8 bits", [](TWriter& W) { W.WriteInteger(100); }, TColor(100)},
        {"16 bits", [](TWriter& W) { W.WriteInteger(0x1234); }, TColor(0x1234)},
        {"32 bits", [](TWriter& W) { W.WriteInteger(0x00C08040); }, TColor(0x00C08040)},
        {"identifier", [](TWriter& W) { W.WriteIdent("clAqua"); }, clAqua},
        {"system colour", [](TWriter& W) { W.WriteIdent("clBtnFace"); }, clBtnFace},
    };
    for (const TCase& C : Cases) {
        TChart Read;
        TStringStream In(LegacyBackColor(C.Write));
        In.ReadComponent(&Read);
        EXPECT_EQ(Read.BackWall()->Color(), C.Color) << C.Name;
        // Written again on the back wall only.
        const std::string Dump = DumpOf(&Read);
        EXPECT_EQ(Dump.find("BackColor"), std::string::npos) << C.Name;
    }
}

TEST(ChartStream, LegacyBackColourOnAShownChartMakesTheWallSolid)
{
    TChart Parent;
    TChart Chart;
    Chart.SetParent(&Parent);
    Chart.BackWall()->Brush()->SetStyle(bsClear);
    TStringStream In(LegacyBackColor([](TWriter& W) { W.WriteInteger(255); }));
    TReader Reader(&In);
    Reader.ReadSignature();
    Reader.ReadStr();
    Reader.ReadStr();
    Reader.ReadProperty(&Chart);
    EXPECT_EQ(Chart.BackWall()->Color(), TColor(255));
    EXPECT_EQ(Chart.BackWall()->Brush()->Style(), bsSolid);
}

class TCountingTool : public TTeeCustomTool {
public:
    using TTeeCustomTool::TTeeCustomTool;
    void ChartEvent(int) override {}
};

TEST(ChartStream, ChildrenAreThePanelsThenTheTools)
{
    TChart Chart;
    auto* S = AddSeries(Chart, "A", 1);
    auto* Tool = new TCountingTool(nullptr);
    Chart.Tools()->Add(Tool);
    std::vector<TComponent*> Children;
    Chart.GetChildren([&](TComponent* C) { Children.push_back(C); }, &Chart);
    EXPECT_EQ(Children, (std::vector<TComponent*>{S, Tool}));
}

} // namespace ChartStreamTest

namespace ChartStreamTest {

// Whether the time to read (and free) the stream of a chart made with N things grows from N to
// 4N as linear work does: Make adds them, Count counts them in the chart read.
::testing::AssertionResult ReadsInLinearTime(int N, const std::function<void(TChart&, int)>& Make,
                                             const std::function<int(TChart&)>& Count)
{
    const auto StreamOf = [&](int Things) {
        TChart Chart;
        Chart.SetName("Chart1");
        Make(Chart, Things);
        return TestSupport::ComponentStream(&Chart);
    };
    const std::string Small = StreamOf(N);
    const std::string Large = StreamOf(4 * N);
    const auto Read = [&](const std::string& Bytes, int Expected) {
        return [&Bytes, &Count, Expected] {
            TChart Chart;
            TStringStream In(Bytes);
            In.ReadComponent(&Chart);
            EXPECT_EQ(Count(Chart), Expected);
        };
    };
    return TestSupport::GrowsLessThan(7.0, Read(Small, N), Read(Large, 4 * N));
}

// A chart of many custom axes reads and frees in time linear in its stream: four times the
// axes take about four times as long (each item once looked itself up from the front).
TEST(ChartStream, ManyCustomAxesReadAndFreeInLinearTime)
{
    EXPECT_TRUE(ReadsInLinearTime(
        5000,
        [](TChart& Chart, int Axes) {
            for (int I = 0; I < Axes; ++I)
                Chart.CustomAxes()->Add();
        },
        [](TChart& Chart) { return Chart.CustomAxes()->Count(); }));
}

// A chart owning many series reads and frees in time linear in its stream: each series once
// checked its name against, and told its insertion and removal to, every other, and looked
// for a free colour among them all.
TEST(ChartStream, ManySeriesReadAndFreeInLinearTime)
{
    EXPECT_TRUE(ReadsInLinearTime(
        2000,
        [](TChart& Chart, int Series) {
            for (int I = 0; I < Series; ++I)
                AddSeries(Chart, "", 0)->SetName("Series" + std::to_string(I));
        },
        [](TChart& Chart) {
            EXPECT_EQ(Chart.ComponentCount(), Chart.SeriesCount());
            return Chart.SeriesCount();
        }));
}

} // namespace ChartStreamTest
