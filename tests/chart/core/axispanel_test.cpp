// The axis panel: paging over a series' points, the limits its axes take from the series, the
// palette, the axes a series without axes hides, the order of a drawing and the repaints a
// drawing event asks for, 3-D depth groups, tools and the series list's events.
#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartseries.h"
#include "chart/core/teepalette.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/list.h"
#include "tests/chart/axispanelhost.h"
#include "tests/chart/drawntexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace AxisPanelTest {

// A test series whose NeedsAxes answers false; the "pie" cases below use it.
class TNoAxesSeries : public TTestSeries {
public:
    using TTestSeries::TTestSeries;
    bool NeedsAxes() const override { return false; }
};

// Appends "tool N" for each chart event it receives into a log that the test owns; it keeps only a
// reference, so the vector must outlive the tool.
class TLogTool : public TTeeCustomTool {
public:
    explicit TLogTool(std::vector<std::string>& Log) : TTeeCustomTool(nullptr), FLog(Log) {}
    void ChartEvent(int Event) override { FLog.push_back("tool " + std::to_string(Event)); }

private:
    std::vector<std::string>& FLog;
};

// A listener that counts TChartChangePage events and records the Event code of each
// TTeeSeriesEvent in arrival order.
class TEventLog : public IChartEventSink {
public:
    void ReceiveChartEvent(TTeeEvent* Event) override
    {
        if (dynamic_cast<TChartChangePage*>(Event))
            ++Pages;
        if (auto* S = dynamic_cast<TTeeSeriesEvent*>(Event))
            Codes.push_back(S->Event);
    }
    int Pages = 0;
    std::vector<int> Codes;
};

class AxisPanel : public testing::Test {
protected:
    void SetUp() override
    {
        // The deterministic font metrics setting is global, so the previous value is saved here
        // and put back in TearDown after the panel is gone.
        FWasDeterministic = DeterministicFontMetrics();
        SetDeterministicFontMetrics(true);
        Panel = std::make_unique<TTestAxisPanel>();
        Panel->SetBounds(0, 0, 400, 250);
    }
    void TearDown() override
    {
        Panel.reset();
        SetDeterministicFontMetrics(FWasDeterministic);
    }

    // A series of the panel with Count points at X 0, 1, 2... and Y = 2X.
    TTestSeries* AddSeries(int Count, const std::string& Name = {})
    {
        // The series is created with the panel and then joined to the panel's series list through
        // SetParentChart; a Name is set only when one is given.
        auto* S = new TTestSeries(Panel.get());
        if (!Name.empty())
            S->SetName(Name);
        S->SetParentChart(Panel.get());
        for (int i = 0; i < Count; ++i)
            S->AddXY(i, 2 * i);
        return S;
    }

    // Draws into a 400 by 250 recording device that is thrown away; callers only want the
    // drawing's side effects on logs, drawn lists and depth positions.
    void Draw()
    {
        TRecordingDevice Device(400, 250);
        TCanvas Canvas(&Device);
        Panel->Draw(&Canvas, TRect{0, 0, 400, 250});
    }

    std::unique_ptr<TTestAxisPanel> Panel;

private:
    bool FWasDeterministic = false;
};

// At 47 points per page, 50 points make 2 pages: page 1 spans X 0 to 46, and page 2 spans X 47 to
// 49.
TEST_F(AxisPanel, PagesOf47PointsOver50)
{
    AddSeries(50);
    Panel->SetMaxPointsPerPage(47);
    EXPECT_EQ(Panel->NumPages(), 2);
    EXPECT_DOUBLE_EQ(Panel->MinXValue(Panel->BottomAxis()), 0);
    EXPECT_DOUBLE_EQ(Panel->MaxXValue(Panel->BottomAxis()), 46);
    Panel->SetPage(2);
    EXPECT_DOUBLE_EQ(Panel->MinXValue(Panel->BottomAxis()), 47);
    EXPECT_DOUBLE_EQ(Panel->MaxXValue(Panel->BottomAxis()), 49);
    // The values across the pages are not paged.
    EXPECT_DOUBLE_EQ(Panel->MaxYValue(Panel->LeftAxis()), 98);
    // With ScaleLastPage off, the last page's maximum goes well past its last point, 49, to 47 +
    // 94/3 = 78.333.
    Panel->SetScaleLastPage(false);
    EXPECT_NEAR(Panel->MaxXValue(Panel->BottomAxis()), 47 + 2.0 * 47 / 3, 1e-9);
    EXPECT_NEAR(Panel->MaxXValue(Panel->BottomAxis()), 78.333, 1e-3);
}

// SetPage clamps to 1 through NumPages; it reports a change, by OnPageChange and by one
// TChartChangePage to listeners, only when the page actually moves.
TEST_F(AxisPanel, SetPageClampsAndTellsOnce)
{
    AddSeries(50);
    Panel->SetMaxPointsPerPage(47);
    TEventLog Log;
    Panel->AddListener(&Log);
    int Changes = 0;
    Panel->OnPageChange = [&](TObject*) { ++Changes; };
    // Page 0 is clamped to 1, which is the current page already, so no change is reported.
    Panel->SetPage(0);
    EXPECT_EQ(Panel->Page(), 1);
    EXPECT_EQ(Changes, 0);
    Panel->SetPage(99);
    EXPECT_EQ(Panel->Page(), 2);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Log.Pages, 1);
    Panel->SetPage(99);
    EXPECT_EQ(Changes, 1);
    // Fewer pages pull the page back.
    Panel->SetMaxPointsPerPage(50);
    EXPECT_EQ(Panel->Page(), 1);
    EXPECT_EQ(Changes, 2);
    // A negative page size throws and leaves the previous setting, 50, in place.
    EXPECT_THROW(Panel->SetMaxPointsPerPage(-1), ChartException);
    EXPECT_EQ(Panel->MaxPointsPerPage(), 50);
    // The listener is removed before Log, a local, goes out of scope.
    Panel->RemoveListener(&Log);
}

// Five points span X 0 to 4 and Y 0 to 8; the limits still come from the series while it is
// inactive, even though NoActiveSeriesUses reports the axis as unused.
TEST_F(AxisPanel, AnAxisKeepsTheLimitsOfItsInactiveSeries)
{
    TTestSeries* S = AddSeries(5);
    S->SetActive(false);
    EXPECT_DOUBLE_EQ(Panel->MinYValue(Panel->LeftAxis()), 0);
    EXPECT_DOUBLE_EQ(Panel->MaxYValue(Panel->LeftAxis()), 8);
    EXPECT_DOUBLE_EQ(Panel->MaxXValue(Panel->BottomAxis()), 4);
    EXPECT_TRUE(Panel->NoActiveSeriesUses(Panel->LeftAxis()));
    EXPECT_EQ(Panel->FirstSeriesForAxis(Panel->LeftAxis()), S);
}

// An automatic date axis of series without points names no date (its empty scale would read as
// day 0, 30 December 1899); with a point, or with limits of the user's, its dates show.
TEST_F(AxisPanel, AnEmptyDateAxisNamesNoDate)
{
    struct TCase {
        int Points;
        bool Fixed;
        bool Labelled;
    };
    // The cases are: no points with an automatic axis (no dates expected); one point on 15 August
    // 2001; and no points with limits fixed to 15 to 18 August 2001.
    const TCase Cases[] = {{0, false, false}, {1, false, true}, {0, true, true}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Points << " points" << (C.Fixed ? ", fixed" : ""));
        Panel = std::make_unique<TTestAxisPanel>();
        Panel->SetBounds(0, 0, 400, 250);
        Panel->SetBufferedDrawing(false);
        TTestSeries* S = AddSeries(0);
        S->XValues()->SetDateTime(true);
        const double Day = EncodeDate(2001, 8, 15);
        for (int i = 0; i < C.Points; ++i)
            S->AddXY(Day + i, 3);
        TChartAxis* Dates = Panel->BottomAxis();
        Dates->SetDateTimeFormat("dd/mmm/yy");
        if (C.Fixed) {
            Dates->SetAutomatic(false);
            Dates->SetMaximum(Day + 3);
            Dates->SetMinimum(Day);
        }
        TRecordingDevice Device(400, 250);
        TCanvas Canvas(&Device);
        Panel->Draw(&Canvas, TRect{0, 0, 400, 250});
        // Counts drawn texts that name an August 2001 date in the axis's dd/mmm/yy format.
        int Dated = 0;
        for (const TDrawnText& T : DrawnTexts(Device)) {
            EXPECT_NE(T.Text, "30/Dec/99");
            Dated += T.Text.find("/Aug/01") != std::string::npos;
        }
        EXPECT_EQ(Dated > 0, C.Labelled);
    }
}

TEST_F(AxisPanel, PaletteEntryZeroWhenEveryColourIsTaken)
{
    // Twenty series take palette entries 0 to 19; entry 20 wraps to entry 0, so with every colour
    // taken the free colour falls back to entry 0.
    for (int i = 0; i < 20; ++i)
        AddSeries(0)->SetSeriesColor(DefaultPaletteColor(i));
    EXPECT_EQ(Panel->GetFreeSeriesColor(false), DefaultPaletteColor(0));
    EXPECT_EQ(DefaultPaletteColor(20), DefaultPaletteColor(0));
    // Recolouring series 3 frees entry 3, which is then the one returned.
    Panel->Series(3)->SetSeriesColor(clBlack);
    EXPECT_EQ(Panel->GetFreeSeriesColor(false), DefaultPaletteColor(3));
}

TEST_F(AxisPanel, ASeriesWithoutAxesFirstHidesEveryAxis)
{
    struct TCase {
        const char* Name;
        bool NoAxesFirst;
        bool Shown;
    };
    // The no-axes series hides the bottom and left axes only when it is the first series; added
    // after an ordinary series, it leaves them shown.
    for (const TCase& C : {TCase{"pie first", true, false}, TCase{"pie second", false, true}}) {
        Panel = std::make_unique<TTestAxisPanel>();
        TTestSeries* Normal = nullptr;
        if (!C.NoAxesFirst)
            Normal = AddSeries(3);
        auto* Pie = new TNoAxesSeries(Panel.get());
        Pie->SetParentChart(Panel.get());
        if (C.NoAxesFirst)
            Normal = AddSeries(3);
        (void)Normal;
        for (TChartAxis* A : {Panel->BottomAxis(), Panel->LeftAxis()})
            EXPECT_EQ(Panel->AxisIsShown(A), C.Shown) << C.Name;
        // The top and right axes have no series either way.
        EXPECT_FALSE(Panel->AxisIsShown(Panel->TopAxis())) << C.Name;
    }
    // Without active series every axis shows; the depth axis only in 3-D, and only when visible.
    Panel = std::make_unique<TTestAxisPanel>();
    // On a panel with no series, the right axis shows; the depth axis shows once made visible, but
    // not when the view is flat, and no axis shows once AxisVisible is off.
    EXPECT_TRUE(Panel->AxisIsShown(Panel->RightAxis()));
    Panel->DepthAxis()->SetVisible(true);
    EXPECT_TRUE(Panel->AxisIsShown(Panel->DepthAxis()));
    Panel->SetView3D(false);
    EXPECT_FALSE(Panel->AxisIsShown(Panel->DepthAxis()));
    Panel->SetAxisVisible(false);
    EXPECT_FALSE(Panel->AxisIsShown(Panel->RightAxis()));
}

TEST_F(AxisPanel, TheDrawingSequence)
{
    // The panel's own Log records its internal steps ("titles before", "walls", and so on), and
    // the events and the tool append to the same vector, so the expected list fixes their
    // interleaving.
    std::vector<std::string>& Log = Panel->Log;
    AddSeries(2, "A");
    // The tool logs event code 1 just before the series are drawn and code 0 after the titles are
    // drawn.
    Panel->Tools()->Add(new TLogTool(Log));
    Panel->OnBeforeDrawChart = [&](TObject*) { Log.push_back("before chart"); };
    Panel->OnBeforeDrawAxes = [&](TObject*) { Log.push_back("axes"); };
    Panel->OnBeforeDrawSeries = [&](TObject*) { Log.push_back("before series"); };
    Panel->OnAfterDraw = [&](TObject*) { Log.push_back("after draw"); };
    std::vector<std::string> Drawn;
    // The series appends "name:index" for each point it draws.
    static_cast<TTestSeries*>(Panel->Series(0))->Drawn = &Drawn;
    Panel->Series(0)->BeforeDrawValues = [&](TObject*) { Log.push_back("series"); };

    Draw();
    EXPECT_EQ(Log, (std::vector<std::string>{"before chart", "titles before", "walls rect", "walls",
                                             "axes", "tool 1", "before series", "series",
                                             "titles after", "tool 0", "after draw"}));
    EXPECT_EQ(Drawn, (std::vector<std::string>{"A:0", "A:1"}));

    Log.clear();
    // With AxisBehind off, the axes are drawn after the series instead of before the tool's first
    // event.
    Panel->SetAxisBehind(false);
    Draw();
    EXPECT_EQ(Log, (std::vector<std::string>{"before chart", "titles before", "walls rect", "walls",
                                             "tool 1", "before series", "series", "axes",
                                             "titles after", "tool 0", "after draw"}));
}

TEST_F(AxisPanel, ASetterCalledWhileDrawingQueuesNoRepaint)
{
    AddSeries(3);
    // Both setters run in the middle of a drawing; the assertions after Draw show that they leave
    // the canvas clean and AutoRepaint on, whereas the same setter outside a drawing marks the
    // canvas dirty.
    Panel->OnBeforeDrawSeries = [&](TObject*) {
        Panel->SetClipPoints(!Panel->ClipPoints());
        Panel->LeftAxis()->SetInverted(!Panel->LeftAxis()->Inverted());
    };
    Draw();
    EXPECT_FALSE(Panel->ChartCanvas()->Dirty());
    EXPECT_TRUE(Panel->AutoRepaint());
    Panel->OnBeforeDrawSeries = nullptr;
    Panel->SetClipPoints(!Panel->ClipPoints());
    EXPECT_TRUE(Panel->ChartCanvas()->Dirty());
}

TEST_F(AxisPanel, DepthGroupsDrawPointByPoint)
{
    std::vector<std::string> Drawn;
    TTestSeries* A = AddSeries(3, "A");
    TTestSeries* B = AddSeries(2, "B");
    TTestSeries* C = AddSeries(2, "C");
    // A and B share depth row 1, so they are drawn point by point in turn, with A's third point
    // alone after B runs out; C, on its own row, draws whole.
    A->SetFixedDepthOrder(1);
    B->SetFixedDepthOrder(1);
    for (TTestSeries* S : {A, B, C})
        S->Drawn = &Drawn;
    Draw();
    // C takes row 2, flipped to the front (0): its own row, drawn when the list reaches it.
    EXPECT_EQ(Drawn, (std::vector<std::string>{"A:0", "B:0", "A:1", "B:1", "A:2", "C:0", "C:1"}));
    EXPECT_EQ(Panel->MaxDepthOrder(), 2);
    EXPECT_EQ(C->DepthPosition(), 0);
    Drawn.clear();
    // In a flat view there are no depth rows, and each series draws all its points in list order.
    Panel->SetView3D(false);
    Draw();
    EXPECT_EQ(Drawn, (std::vector<std::string>{"A:0", "A:1", "A:2", "B:0", "B:1", "C:0", "C:1"}));
}

TEST_F(AxisPanel, SeriesJoinLeaveAndSwapWithTheirEvents)
{
    TEventLog Log;
    Panel->AddListener(&Log);
    TTestSeries* A = AddSeries(1, "A");
    TTestSeries* B = AddSeries(1, "B");
    EXPECT_EQ(Panel->SeriesCount(), 2);
    Panel->SwapSeries(0, 1);
    EXPECT_EQ(Panel->Series(0), B);
    EXPECT_LT(B->ComponentIndex(), A->ComponentIndex());
    A->SetParentChart(static_cast<TCustomAxisPanel*>(nullptr));
    EXPECT_EQ(Panel->SeriesCount(), 1);
    // One code per operation, in order: the two series joining, the swap, and A leaving.
    EXPECT_EQ(Log.Codes, (std::vector<int>{0, 0, 4, 1}));
    // With one series left, only index 0 is valid; -1, 1 and 5 throw EListError.
    for (int Index : {-1, 1, 5})
        EXPECT_THROW(Panel->Series(Index), EListError) << Index;
    Panel->RemoveListener(&Log);
    // A no longer belongs to the panel after being detached, so the test deletes it.
    delete A;
}

TEST_F(AxisPanel, DisplayNamesAndCircularSources)
{
    TTestSeries* A = AddSeries(0, "A");
    TTestSeries* B = AddSeries(0);
    EXPECT_EQ(Panel->SeriesDisplayName(A), "A");
    // A series without a name is shown as "Series" followed by its index; a title takes
    // precedence, and a legend line past the last series gives an empty string.
    EXPECT_EQ(Panel->SeriesDisplayName(B), "Series 1");
    B->SetTitle("Mail");
    EXPECT_EQ(Panel->SeriesDisplayName(B), "Mail");
    EXPECT_EQ(Panel->SeriesTitleForLegendLine(1, true), "Mail");
    EXPECT_EQ(Panel->SeriesTitleForLegendLine(2, true), "");
    // B now reads from A, so A reading from B would close a loop; both CheckCircularSource and
    // SetDataSource throw, and a series can never be its own source.
    B->SetDataSource(A);
    // A taking B as its source would close the circle.
    EXPECT_THROW(Panel->CheckCircularSource(A, B), ChartException);
    EXPECT_NO_THROW(Panel->CheckCircularSource(B, A));
    EXPECT_THROW(A->SetDataSource(B), ChartException);
    EXPECT_FALSE(Panel->IsValidDataSource(A, A));
    EXPECT_TRUE(Panel->IsValidDataSource(A, B));
}

TEST_F(AxisPanel, AssignCopiesTheAxesAndPagingButNotTheSeries)
{
    TTestAxisPanel Source;
    auto* S = new TTestSeries(&Source);
    S->SetParentChart(&Source);
    for (int i = 0; i < 20; ++i)
        S->AddXY(i, i);
    // Twenty points at 5 per page give 4 pages, so page 3 is a real page to copy.
    Source.SetMaxPointsPerPage(5);
    Source.SetPage(3);
    Source.SetScaleLastPage(false);
    Source.SetAxisBehind(false);
    Source.SetAxisVisible(false);
    Source.SetClipPoints(false);
    Source.SetView3DWalls(false);
    Source.LeftAxis()->SetInverted(true);
    Source.BottomAxis()->Title()->SetCaption("Day");
    Source.CustomAxes()->Add();
    Panel->Assign(&Source);
    EXPECT_EQ(Panel->MaxPointsPerPage(), 5);
    EXPECT_EQ(Panel->Page(), 3);
    EXPECT_FALSE(Panel->ScaleLastPage());
    EXPECT_FALSE(Panel->AxisBehind());
    EXPECT_FALSE(Panel->AxisVisible());
    EXPECT_FALSE(Panel->ClipPoints());
    EXPECT_FALSE(Panel->View3DWalls());
    EXPECT_TRUE(Panel->LeftAxis()->Inverted());
    EXPECT_EQ(Panel->BottomAxis()->Title()->Caption(), "Day");
    EXPECT_EQ(Panel->CustomAxes()->Count(), 1);
    EXPECT_EQ(Panel->SeriesCount(), 0);
    // The axes' settings and the custom axes are copied into the panel's own axis objects, while
    // the series stay behind with the source.
    EXPECT_NE(Panel->LeftAxis(), Source.LeftAxis());
}

TEST_F(AxisPanel, TheDepthOfOneSeriesBand)
{
    AddSeries(2);
    AddSeries(2);
    Draw();
    const int Width = Panel->ChartWidth();
    ASSERT_GT(Width, 0);
    struct TCase {
        bool Orthogonal;
        int Angle;
        int Depth, Height;
    };
    // One series band is 1.5% of the chart width, rounded: a width of 340, for example, gives 5.1,
    // which rounds to 5.
    const int D = static_cast<int>(std::nearbyint(Width * 15 * 0.001));
    // At a 60 degree orthogonal angle, the depth shrinks by tan 60°: for a D of 5, 5/1.732 = 2.89
    // rounds to 3, and the height becomes 1.732 × 3 = 5.2, which rounds to 5.
    const int Slanted = static_cast<int>(std::nearbyint(D / std::tan(60 * M_PI / 180)));
    const TCase Cases[] = {
        {false, 45, 2 * D, 2 * D},
        {true, 45, D, D},
        {true, 60, Slanted, static_cast<int>(std::nearbyint(std::tan(60 * M_PI / 180) * Slanted))},
        {true, 30, D, static_cast<int>(std::nearbyint(std::tan(30 * M_PI / 180) * D))},
    };
    for (const TCase& C : Cases) {
        Panel->View3DOptions()->SetOrthogonal(C.Orthogonal);
        Panel->View3DOptions()->SetOrthoAngle(C.Angle);
        // Two series give two depth rows, so Width3D and Height3D are twice one band's depth and
        // height.
        EXPECT_EQ(Panel->CalcSize3D(), 2); // two rows
        EXPECT_EQ(Panel->SeriesDepth(), C.Depth) << C.Orthogonal << " " << C.Angle;
        EXPECT_EQ(Panel->SeriesHeight3D(), C.Height) << C.Orthogonal << " " << C.Angle;
        EXPECT_EQ(Panel->Width3D(), 2 * C.Depth);
        EXPECT_EQ(Panel->Height3D(), 2 * C.Height);
    }
    // In a flat view there are no rows, so every depth is zero.
    Panel->SetView3D(false);
    EXPECT_EQ(Panel->CalcSize3D(), 0);
    EXPECT_EQ(Panel->SeriesDepth(), 0);
    EXPECT_EQ(Panel->Width3D(), 0);
}

} // namespace AxisPanelTest
