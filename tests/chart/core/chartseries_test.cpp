// The series facade: Assign from another series (points, colours, labels, sources, settings),
// the defaults of the published table and the stream round trip, the extra stream properties
// "Identifier", "Style" and "DataSources" (written only when they hold something), and the
// sources resolved by name once everything is read.
#include "chart/core/chartseries.h"
#include "chart/core/seriesmarks.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/streamdump.h"
#include "tests/chart/axispanelhost.h"
#include "tests/chart/core/seriestesthost.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using SeriesTest::PointsOf;
using SeriesTest::TRecordingSeries;

namespace ChartSeriesTest {

// Registers TRecordingSeries under its class name. The static local is set by a lambda that runs
// only on the first call, so later calls do nothing. Every test that reads a series back from a
// stream calls this first.
void RegisterSeriesClass()
{
    static const bool Done = [] {
        RegisterClass<TRecordingSeries>();
        return true;
    }();
    (void)Done;
}

} // namespace ChartSeriesTest

TEST(ChartSeries, ConstructionDefaults)
{
    TRecordingSeries S;
    EXPECT_TRUE(S.Active());
    EXPECT_TRUE(S.ShowInLegend());
    EXPECT_EQ(S.SeriesColor(), clTeeSeriesColor);
    EXPECT_EQ(S.Depth(), -1);
    EXPECT_EQ(S.HorizAxis(), aBottomAxis);
    EXPECT_EQ(S.VertAxis(), aLeftAxis);
    EXPECT_EQ(S.ValueFormat(), "#,##0.###");
    EXPECT_EQ(S.PercentFormat(), "##0.## %");
    EXPECT_EQ(S.XValues()->Name(), "X");
    EXPECT_EQ(S.XValues()->Order(), loAscending);
    EXPECT_EQ(S.YValues()->Name(), "Y");
    EXPECT_EQ(S.YValues()->Order(), loNone);
    EXPECT_EQ(S.MainValues(), S.YValues());
    EXPECT_EQ(S.FixedDepthOrder(), -1);
    EXPECT_EQ(S.FirstVisible(), -1);
    EXPECT_EQ(S.LastVisible(), -1);
    EXPECT_EQ(S.RecalcOptions(), (TSeriesRecalcOptions{rOnDelete, rOnModify, rOnInsert, rOnClear}));
    // An unknown list name falls back to the Y values, not to null.
    EXPECT_EQ(S.FindValueList("nothing"), S.YValues());
    EXPECT_EQ(S.NumSampleValues(), 25);
}

TEST(ChartSeries, AssignCopiesPointsColoursLabelsAndSettings)
{
    TRecordingSeries From;
    From.SetTitle("Spam");
    From.SetIdentifier("id-1");
    From.SetStyle(TChartSeriesStyle{tssDenyClone});
    From.SetSeriesColor(clRed);
    From.SetValueFormat("0.0");
    From.SetVertAxis(aRightAxis);
    From.SetDepth(12);
    From.SetRecalcOptions(TSeriesRecalcOptions{rOnClear});
    From.Marks()->SetStyle(smsValue);
    From.AddXY(2, 20, "two", clBlue);
    From.AddXY(1, 10);
    From.AddXY(3, 30, "three");

    // To starts with a point of its own; after Assign its points equal From's, so the 99 does not
    // survive.
    TRecordingSeries To;
    To.AddY(99);
    To.Assign(&From);
    EXPECT_EQ(PointsOf(To), PointsOf(From));
    // Points were added with X 2, 1, 3, and the X list is ascending, so they sort to 1, 2, 3. That
    // makes the labels "", "two", "three". Index 1 is the blue point, and index 0, given no
    // colour, takes the series colour red.
    EXPECT_EQ(To.PointLabels(), (std::vector<std::string>{"", "two", "three"}));
    EXPECT_EQ(To.GetPointColor(1), clBlue);
    EXPECT_EQ(To.GetPointColor(0), clRed);
    EXPECT_EQ(To.Title(), "Spam");
    EXPECT_EQ(To.Identifier(), "id-1");
    EXPECT_EQ(To.Style(), TChartSeriesStyle{tssDenyClone});
    EXPECT_EQ(To.ValueFormat(), "0.0");
    EXPECT_EQ(To.VertAxis(), aRightAxis);
    EXPECT_EQ(To.Depth(), 12);
    EXPECT_EQ(To.RecalcOptions(), TSeriesRecalcOptions{rOnClear});
    EXPECT_EQ(To.Marks()->Style(), smsValue);
}

TEST(ChartSeries, AssignTakesOverTheSources)
{
    TTestAxisPanel Panel;
    auto* Source = new TRecordingSeries(&Panel);
    auto* Follower = new TRecordingSeries(&Panel);
    auto* Copy = new TRecordingSeries(&Panel);
    for (TRecordingSeries* S : {Source, Follower, Copy})
        S->SetParentChart(&Panel);
    Source->AddY(4);
    Source->AddY(5);
    Follower->SetDataSource(Source);
    // Copy takes Follower's source, and with it the source's points.
    Copy->Assign(Follower);
    EXPECT_EQ(Copy->DataSource(), Source);
    EXPECT_EQ(PointsOf(*Copy), PointsOf(*Source));
    // Source now has two dependants, Follower and Copy.
    EXPECT_EQ(Source->Dependants().size(), 2u);
}

TEST(ChartSeries, ExtraStreamPropertiesOnlyWhenTheyHoldSomething)
{
    ChartSeriesTest::RegisterSeriesClass();
    TRecordingSeries Plain;
    Plain.SetName("Plain");
    // A series with nothing set must not write any of these names.
    const std::string PlainDump = DumpComponentStream(TestSupport::ComponentStream(&Plain));
    for (const char* Name : {"Identifier", "Style", "DataSources", "CustomHorizAxis",
                             "CustomVertAxis", "ValueFormat", "PercentFormat"})
        EXPECT_EQ(PlainDump.find(Name), std::string::npos) << Name << "\n" << PlainDump;

    TRecordingSeries Marked;
    Marked.SetName("Marked");
    Marked.SetIdentifier("mail-count");
    // Bits beyond the six known ones are neither written nor read.
    Marked.SetStyle(TChartSeriesStyle::FromBits(0x7F));
    const std::string Bytes = TestSupport::ComponentStream(&Marked);
    TRecordingSeries Read;
    TStringStream In(Bytes);
    In.ReadComponent(&Read);
    EXPECT_EQ(Read.Identifier(), "mail-count");
    EXPECT_EQ(Read.Style().Bits(), 0x3Fu);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Marked));
}

TEST(ChartSeries, SourcesAreResolvedByNameWhenLoaded)
{
    ChartSeriesTest::RegisterSeriesClass();
    TTestAxisPanel Panel;
    Panel.SetName("Chart1");
    auto* A = new TRecordingSeries(&Panel);
    auto* B = new TRecordingSeries(&Panel);
    auto* Sum = new TRecordingSeries(&Panel);
    A->SetName("A");
    B->SetName("B");
    Sum->SetName("Sum");
    for (TRecordingSeries* S : {A, B, Sum})
        S->SetParentChart(&Panel);
    A->AddY(1);
    B->AddY(2);
    Sum->AddSource(A);
    Sum->AddSource(B);
    const std::string Bytes = TestSupport::ComponentStream(&Panel);
    // Two sources are written under the plural name; a single source is written differently, as a
    // later test shows.
    EXPECT_NE(DumpComponentStream(Bytes).find("DataSources"), std::string::npos);

    TTestAxisPanel Read;
    TStringStream In(Bytes);
    In.ReadComponent(&Read);
    auto* ReadSum = dynamic_cast<TChartSeries*>(Read.FindComponent("Sum"));
    ASSERT_NE(ReadSum, nullptr);
    // After reading, the names are resolved to the components read, in the order the sources were
    // added.
    EXPECT_EQ(ReadSum->DataSources(),
              (std::vector<TComponent*>{Read.FindComponent("A"), Read.FindComponent("B")}));
    auto* ReadA = dynamic_cast<TChartSeries*>(Read.FindComponent("A"));
    ASSERT_NE(ReadA, nullptr);
    EXPECT_EQ(ReadA->Dependants(), std::vector<TChartSeries*>{ReadSum});
    // A point added to the read A reaches Sum, which then holds exactly one point, so the link
    // works after loading.
    ReadA->AddY(7);
    EXPECT_EQ(ReadSum->Count(), 1);
}

TEST(ChartSeries, TheStatisticsWindowsCalls)
{
    TTestAxisPanel Panel;
    auto* S = new TRecordingSeries(&Panel);
    S->SetParentChart(&Panel);
    S->XValues()->SetDateTime(true);
    // AddPoint returns the index the point lands at. 45000 is first at 0, then 44999 sorts before
    // it and also lands at 0.
    EXPECT_EQ(S->AddPoint(45000, 3, "", clTeeSeriesColor), 0);
    EXPECT_EQ(S->AddPoint(44999, 4, "09:30", clTeeSeriesColor), 0);
    // Its X is the point count, so it sorts before the dates.
    EXPECT_EQ(S->AddValue(7, "x", clTeeSeriesColor), 0);
    // The value added by AddValue took X = 2, the count at that time, so it leads the list and the
    // "09:30" point moves to index 1.
    EXPECT_EQ(S->XValues()->Value(0), 2);
    EXPECT_EQ(S->PointLabel(1), "09:30");
    const int Before = Panel.Invalidations;
    S->SetActive(false);
    EXPECT_FALSE(S->Active());
    // Deactivating must make the chart invalidate at least once more.
    EXPECT_GT(Panel.Invalidations, Before);
    S->Clear();
    EXPECT_EQ(S->Count(), 0);
    EXPECT_NE(S->SeriesColor(), clTeeSeriesColor); // the chart's free palette colour
}

namespace ChartSeriesTest {

class TCodes : public IChartEventSink {
public:
    // Records only series events; any other event fails the dynamic_cast and is ignored.
    void ReceiveChartEvent(TTeeEvent* Event) override
    {
        if (auto E = dynamic_cast<TTeeSeriesEvent*>(Event))
            Codes.push_back(E->Event);
    }
    std::vector<int> Codes;
};

} // namespace ChartSeriesTest

TEST(ChartSeries, SettersTellTheChartsListenersOnlyOfChanges)
{
    TTestAxisPanel Panel;
    auto* S = new TRecordingSeries(&Panel);
    ChartSeriesTest::TCodes Log;
    Panel.AddListener(&Log);
    S->SetParentChart(&Panel);
    S->SetTitle("Ham");
    S->SetTitle("Ham");
    S->SetSeriesColor(clLime);
    S->SetSeriesColor(clLime);
    S->SetActive(false);
    S->SetActive(false);
    S->SetParentChart(nullptr);
    // Attaching the series and each of the three first setter calls give one code; the repeated
    // calls give none. Detaching gives the last code and leaves the panel with no series.
    EXPECT_EQ(Log.Codes, (std::vector<int>{0, 2, 3, 5, 1}));
    EXPECT_EQ(Panel.SeriesCount(), 0);
    // Log is declared after Panel and so is destroyed first; removing it leaves Panel with no
    // pointer to it.
    Panel.RemoveListener(&Log);
}

TEST(ChartSeries, PrepareForGalleryShowsFourSamplePointsInItsColour)
{
    TTestAxisPanel Panel;
    auto* First = new TRecordingSeries(&Panel);
    auto* Second = new TRecordingSeries(&Panel);
    First->SetParentChart(&Panel);
    Second->SetParentChart(&Panel);
    struct Case {
        TRecordingSeries* Series;
        bool Enabled;
        TColor Color;
    };
    for (const Case& C :
         {Case{First, true, clRed}, Case{Second, true, clBlue}, Case{First, false, clSilver}}) {
        C.Series->SetColorEachPoint(true);
        C.Series->PrepareForGallery(C.Enabled);
        // Each call leaves four sample points, with marks hidden, drawn every second point, with
        // arrow length 4.
        EXPECT_EQ(C.Series->Count(), 4);
        EXPECT_EQ(C.Series->SeriesColor(), C.Color);
        EXPECT_FALSE(C.Series->ColorEachPoint());
        EXPECT_FALSE(C.Series->Marks()->Visible());
        EXPECT_EQ(C.Series->Marks()->DrawEvery(), 2);
        EXPECT_EQ(C.Series->Marks()->ArrowLength(), 4);
    }
}

TEST(ChartSeries, ASingleSourceIsStreamedAsTheDataSourceReference)
{
    ChartSeriesTest::RegisterSeriesClass();
    TTestAxisPanel Panel;
    Panel.SetName("Chart1");
    auto* A = new TRecordingSeries(&Panel);
    auto* Copy = new TRecordingSeries(&Panel);
    A->SetName("A");
    Copy->SetName("Copy");
    A->SetParentChart(&Panel);
    Copy->SetParentChart(&Panel);
    A->AddY(3);
    A->AddY(4);
    Copy->SetDataSource(A);
    const std::string Bytes = TestSupport::ComponentStream(&Panel);
    const std::string Dump = DumpComponentStream(Bytes);
    // With one source, the plural property is absent.
    EXPECT_EQ(Dump.find("DataSources"), std::string::npos) << Dump;
    // This find would also match "DataSources", which is why the check above must rule that out
    // first.
    EXPECT_NE(Dump.find("DataSource"), std::string::npos) << Dump;

    TTestAxisPanel Read;
    TStringStream In(Bytes);
    In.ReadComponent(&Read);
    auto* ReadCopy = dynamic_cast<TChartSeries*>(Read.FindComponent("Copy"));
    ASSERT_NE(ReadCopy, nullptr);
    auto* ReadA = dynamic_cast<TChartSeries*>(Read.FindComponent("A"));
    // The reference is resolved to the A read from the same stream.
    EXPECT_EQ(ReadCopy->DataSource(), ReadA);
    // Points are the program's, not the stream's: the link shows when the source gets some.
    ReadA->AddY(9);
    EXPECT_EQ(PointsOf(*ReadCopy), PointsOf(*ReadA));
}
