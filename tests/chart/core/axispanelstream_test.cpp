// The axis panel in a stream: its series inside it (internal ones left out), its custom axes
// only when there are some, and a panel with a custom axis and series read back equal, the
// sources found by name once everything is read and the custom axis by its index.
#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartseries.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/streamdump.h"
#include "tests/chart/axispanelhost.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <string>

namespace AxisPanelStreamTest {

TTestSeries* NewSeries(TTestAxisPanel& Panel, const std::string& Name, int Count)
{
    auto* S = new TTestSeries(&Panel);
    S->SetName(Name);
    S->SetParentChart(&Panel);
    for (int i = 0; i < Count; ++i)
        S->AddXY(i, i * i);
    return S;
}

TEST(AxisPanelStream, AnEmptyPanelWritesNoCustomAxes)
{
    RegisterChartAxisClasses();
    TTestAxisPanel Panel;
    Panel.SetName("Chart1");
    const std::string Dump = DumpComponentStream(TestSupport::ComponentStream(&Panel));
    EXPECT_EQ(Dump.find("CustomAxes"), std::string::npos) << Dump;
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Panel));
}

TEST(AxisPanelStream, APanelWithACustomAxisAndSeriesReadsBackEqual)
{
    RegisterChartAxisClasses();
    TTestAxisPanel Panel;
    Panel.SetName("Chart1");
    Panel.SetMaxPointsPerPage(10);
    Panel.LeftAxis()->SetAutomatic(false);
    Panel.LeftAxis()->SetMaximum(90);
    Panel.LeftAxis()->SetMinimum(5);
    auto* Custom = static_cast<TChartAxis*>(Panel.CustomAxes()->Add());
    Custom->SetPositionPercent(50);
    TTestSeries* A = NewSeries(Panel, "Spam", 3);
    TTestSeries* B = NewSeries(Panel, "Ham", 4);
    TTestSeries* Sum = NewSeries(Panel, "Total", 0);
    Sum->AddSource(A);
    Sum->AddSource(B);
    Sum->SetCustomVertAxis(Custom);
    Sum->SetIdentifier("total-mail");
    Sum->SetStyle(TChartSeriesStyle{tssDenyDelete, tssIsPersistent});
    TTestSeries* Hidden = NewSeries(Panel, "Hidden", 1);
    Hidden->SetInternalSeries(true);

    const std::string Bytes = TestSupport::ComponentStream(&Panel);
    const std::string Dump = DumpComponentStream(Bytes);
    EXPECT_NE(Dump.find("CustomAxes"), std::string::npos) << Dump;
    EXPECT_EQ(Dump.find("Hidden"), std::string::npos) << Dump;
    // The maximum comes before the minimum in the stream: no cross check while reading.
    EXPECT_LT(Dump.find("Maximum"), Dump.find("Minimum")) << Dump;

    TTestAxisPanel Read;
    TStringStream In(Bytes);
    In.ReadComponent(&Read);
    ASSERT_EQ(Read.SeriesCount(), 3);
    EXPECT_EQ(Read.CustomAxes()->Count(), 1);
    auto* ReadSum = dynamic_cast<TChartSeries*>(Read.FindComponent("Total"));
    ASSERT_NE(ReadSum, nullptr);
    ASSERT_EQ(ReadSum->DataSources().size(), 2u);
    EXPECT_EQ(ReadSum->DataSources()[0], Read.FindComponent("Spam"));
    EXPECT_EQ(ReadSum->DataSources()[1], Read.FindComponent("Ham"));
    EXPECT_EQ(ReadSum->CustomVertAxis(), Read.CustomAxes()->Items(0));
    EXPECT_EQ(ReadSum->VertAxis(), aCustomVertAxis);
    EXPECT_EQ(ReadSum->Identifier(), "total-mail");
    EXPECT_EQ(ReadSum->Style(), (TChartSeriesStyle{tssDenyDelete, tssIsPersistent}));
    EXPECT_DOUBLE_EQ(Read.LeftAxis()->Minimum(), 5);
    EXPECT_DOUBLE_EQ(Read.LeftAxis()->Maximum(), 90);
    EXPECT_EQ(Read.MaxPointsPerPage(), 10);
    EXPECT_EQ(Read.FindComponent("Hidden"), nullptr);

    Hidden->SetParentChart(static_cast<TCustomAxisPanel*>(nullptr));
    delete Hidden;
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Panel));
}

} // namespace AxisPanelStreamTest
