// The function base on a series: the whole source as one point or a level line, periods by
// count and by range, the moving window, the period checks, suspending, the link between a
// function and its series (moved, freed, copied), several sources, and the function written
// inside its series in the stream.
#include "chart/core/teefunction.h"

#include "chart/core/chartexception.h"
#include "chart/core/chartseries.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/streamdump.h"
#include "tests/chart/axispanelhost.h"
#include "tests/chart/core/seriestesthost.h"
#include "tests/chart/functiontesthost.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace TeeFunctionTest {

using SeriesTest::PointsOf;
using SeriesTest::TRecordingSeries;
using PointList = std::vector<std::pair<double, double>>;

namespace {

// A series drawn as a line: a whole-source result is a level line.
class TLevelSeries : public TRecordingSeries {
public:
    // Same recording series, but SetSinglePointResult(false) makes a function over the whole
    // source give two points, at the first and last X, instead of one point in the middle;
    // WholeSourceOnALineIsALevelLine relies on this.
    explicit TLevelSeries(TComponent* AOwner = nullptr) : TRecordingSeries(AOwner)
    {
        SetSinglePointResult(false);
    }
};

// The function-local static runs its lambda on the first call only, so the series and panel
// classes are registered once however many charts are built; reading a stream back into a panel
// needs them registered.
void RegisterFunctionTestClasses()
{
    static const bool Done = [] {
        RegisterClasses<TRecordingSeries, TLevelSeries, TTestAxisPanel>();
        return true;
    }();
    (void)Done;
}

// A chart with a source series of the given points and a result series fed from it.
struct FunctionChart {
    // Panel is a member, so it is built before this body runs, and it owns both series. Result
    // takes Source as its data source only after Source holds its points. No function is attached
    // here; Attach supplies one. Level picks TLevelSeries so a whole-source result becomes a level
    // line.
    explicit FunctionChart(const PointList& Values, bool Level = false)
    {
        RegisterFunctionTestClasses();
        Source = new TRecordingSeries(&Panel);
        Source->SetName("Source");
        Source->SetParentChart(&Panel);
        for (auto [X, Y] : Values)
            Source->AddXY(X, Y);
        Result = Level ? new TLevelSeries(&Panel) : new TRecordingSeries(&Panel);
        Result->SetName("Result");
        Result->SetParentChart(&Panel);
        Result->SetDataSource(Source);
    }

    // The function is owned by the panel and tied to Result last, so the points in Result after
    // the call already use Period and Style. A Period of 0, the default, takes the whole source as
    // one group.
    TSumTestFunction* Attach(double Period = 0, TFunctionPeriodStyle Style = psNumPoints)
    {
        auto* F = new TSumTestFunction(&Panel);
        F->SetName("Sum1");
        F->SetPeriod(Period);
        F->SetPeriodStyle(Style);
        F->SetParentSeries(Result);
        return F;
    }

    TTestAxisPanel Panel;
    TRecordingSeries* Source = nullptr;
    TRecordingSeries* Result = nullptr;
};

// The Y values sum to 15 over X 0 to 4, and most expectations below are sums of runs of them.
const PointList FivePoints = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}};

} // namespace

TEST(TeeFunction, Defaults)
{
    TSumTestFunction F;
    EXPECT_EQ(F.Period(), 0);
    EXPECT_EQ(F.PeriodAlign(), TFunctionPeriodAlign::paCenter);
    EXPECT_EQ(F.PeriodStyle(), psNumPoints);
    EXPECT_EQ(F.ParentSeries(), nullptr);
    // HasParent is true even while no parent series is set.
    EXPECT_TRUE(F.HasParent());
    TMovingSumTestFunction M;
    // The moving function starts with a period of 1, where the sum function starts with 0.
    EXPECT_EQ(M.Period(), 1);
}

TEST(TeeFunction, WholeSourceIsOnePointInTheMiddle)
{
    FunctionChart C(FivePoints);
    C.Attach();
    // With the default paCenter, the single point sits halfway between the first and last X, (0 +
    // 4) / 2 = 2, and holds 1 + 2 + 3 + 4 + 5 = 15.
    EXPECT_EQ(PointsOf(*C.Result), (PointList{{2, 15}}));
}

TEST(TeeFunction, WholeSourceOnALineIsALevelLine)
{
    FunctionChart C(FivePoints, true);
    C.Attach();
    EXPECT_EQ(PointsOf(*C.Result), (PointList{{0, 15}, {4, 15}}));
}

TEST(TeeFunction, PeriodsByCountAndByRange)
{
    {
        FunctionChart C(FivePoints);
        C.Attach(2);
        // Two points per group: {1, 2} centred at X 0.5 sums to 3, and {3, 4} at X 2.5 sums to 7.
        // The fifth point, left alone, gives no result point.
        EXPECT_EQ(PointsOf(*C.Result), (PointList{{0.5, 3}, {2.5, 7}}));
    }
    {
        FunctionChart C({{0, 1}, {0.5, 2}, {3, 4}});
        TSumTestFunction* F = C.Attach(1, psRange);
        F->SetPeriodAlign(TFunctionPeriodAlign::paFirst);
        // By range with period 1 and paFirst, each unit of X from 0 is a group placed at its
        // start. X 0 to 1 holds 1 and 2, the groups at 1 and 2 are empty and give 0, and the group
        // at 3 holds 4.
        EXPECT_EQ(PointsOf(*C.Result), (PointList{{0, 3}, {1, 0}, {2, 0}, {3, 4}}));
    }
}

TEST(TeeFunction, SmallPeriodsStillEnd)
{
    FunctionChart C(FivePoints);
    C.Attach(0.25);
    // A count below one still moves through the source: each point becomes its own group, five in
    // all.
    EXPECT_EQ(C.Result->Count(), 5);
    // Far out, a step of 1 does not move the position on.
    FunctionChart Far({{1e20, 1}, {1e20 + 1e6, 2}});
    // The expected count of 0 shows the range loop gives up rather than spinning when the step is
    // lost to rounding.
    Far.Attach(1, psRange);
    EXPECT_EQ(Far.Result->Count(), 0);
}

TEST(TeeFunction, MovingWindow)
{
    FunctionChart C(FivePoints);
    auto* F = new TMovingSumTestFunction(&C.Panel);
    F->SetPeriod(3);
    F->SetParentSeries(C.Result);
    // Each result point is the sum of the three points ending at it, placed at that last X: 1 + 2
    // + 3 = 6 at 2, 9 at 3 and 12 at 4. No point appears before the window is full.
    EXPECT_EQ(PointsOf(*C.Result), (PointList{{2, 6}, {3, 9}, {4, 12}}));
    F->SetPeriod(0.3); // a window of one point, never before the first
    // A one-point window reproduces the source exactly, which also shows that changing the period
    // recomputed the result.
    EXPECT_EQ(PointsOf(*C.Result), FivePoints);
}

TEST(TeeFunction, PeriodRefusesNegativeNotANumberAndInfinity)
{
    TSumTestFunction F;
    F.SetPeriod(2);
    for (double Bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        try {
            F.SetPeriod(Bad);
            ADD_FAILURE() << Bad << " accepted";
        } catch (const ChartException& E) {
            EXPECT_EQ(E.Message(), "Function Period should be >= 0");
        }
        // A refused value leaves the last good period, 2, in place.
        EXPECT_EQ(F.Period(), 2);
    }
}

TEST(TeeFunction, SuspendedChangesRecalculateOnce)
{
    FunctionChart C(FivePoints);
    TSumTestFunction* F = C.Attach();
    F->Recomputed = 0;
    F->SuspendRecalculation();
    F->SetPeriod(2);
    F->SetPeriodAlign(TFunctionPeriodAlign::paFirst);
    F->SetPeriodStyle(psRange);
    // While recalculation is suspended, none of the three changes recomputes.
    EXPECT_EQ(F->Recomputed, 0);
    F->ResumeRecalculation();
    // Resuming recomputes once for all three changes.
    EXPECT_EQ(F->Recomputed, 1);
    F->ResumeRecalculation();
    // A resume with no suspension pending does nothing.
    EXPECT_EQ(F->Recomputed, 1);
    F->SetPeriod(2); // the same value tells nobody
    EXPECT_EQ(F->Recomputed, 1);
}

TEST(TeeFunction, MovingToAnotherSeriesLetsTheOldOneGo)
{
    FunctionChart C(FivePoints);
    TSumTestFunction* F = C.Attach();
    auto* Other = new TRecordingSeries(&C.Panel);
    Other->SetParentChart(&C.Panel);
    Other->SetDataSource(C.Source);
    F->SetParentSeries(Other);
    // Setting a new parent detaches the function from its old series, whose FunctionType becomes
    // null, and computes into the new one.
    EXPECT_EQ(C.Result->FunctionType(), nullptr);
    EXPECT_EQ(Other->FunctionType(), F);
    EXPECT_EQ(F->ParentSeries(), Other);
    EXPECT_EQ(PointsOf(*Other), (PointList{{2, 15}}));
}

TEST(TeeFunction, ANewFunctionFreesTheOldOne)
{
    FunctionChart C(FivePoints);
    TSumTestFunction* F = C.Attach();
    TComponent Holder(nullptr);
    // Watch is held by Holder and clears itself when the component it points to is freed, so it
    // shows whether F still exists.
    TComponentRef<TTeeFunction> Watch(&Holder);
    Watch = F;
    auto* G = new TSumTestFunction(&C.Panel);
    C.Result->SetFunction(G);
    // SetFunction freed the function the series had before.
    EXPECT_EQ(Watch.Get(), nullptr);
    EXPECT_EQ(G->ParentSeries(), C.Result);
}

TEST(TeeFunction, FreeingTheFunctionClearsTheLinkAndCopiesTheSource)
{
    FunctionChart C(FivePoints);
    TSumTestFunction* F = C.Attach();
    // Deleting the function unlinks it from Result, which then holds a plain copy of the source
    // points.
    delete F;
    EXPECT_EQ(C.Result->FunctionType(), nullptr);
    EXPECT_EQ(PointsOf(*C.Result), FivePoints);
}

TEST(TeeFunction, FreeingTheSeriesFreesItsFunction)
{
    FunctionChart C(FivePoints);
    TSumTestFunction* F = C.Attach();
    TComponent Holder(nullptr);
    TComponentRef<TTeeFunction> Watch(&Holder);
    Watch = F;
    delete C.Result;
    // The series owns its function: freeing Result freed F as well.
    EXPECT_EQ(Watch.Get(), nullptr);
}

TEST(TeeFunction, AssignCopiesTheFunction)
{
    FunctionChart C(FivePoints);
    C.Attach(2)->SetPeriodAlign(TFunctionPeriodAlign::paLast);
    auto* Copy = new TRecordingSeries(&C.Panel);
    Copy->SetParentChart(&C.Panel);
    Copy->Assign(C.Result);
    auto* F = dynamic_cast<TSumTestFunction*>(Copy->FunctionType());
    ASSERT_NE(F, nullptr);
    // Assign gives the copy its own function of the same class and settings, not the original's.
    EXPECT_NE(F, C.Result->FunctionType());
    EXPECT_EQ(F->Period(), 2);
    EXPECT_EQ(F->PeriodAlign(), TFunctionPeriodAlign::paLast);
    // With paLast, each pair of points sits at its last X, 1 and 3.
    EXPECT_EQ(PointsOf(*Copy), (PointList{{1, 3}, {3, 7}}));
}

TEST(TeeFunction, SeveralSourcesPointByPoint)
{
    FunctionChart C({{0, 1}, {1, 2}});
    auto* B = new TRecordingSeries(&C.Panel);
    B->SetName("B");
    B->SetParentChart(&C.Panel);
    B->AddXY(0, 10, "a");
    B->AddXY(1, 20, "b");
    C.Attach();
    // With a second source, the function sums point by point at each index across both sources: 1
    // + 10 at X 0 and 2 + 20 at X 1.
    C.Result->AddSource(B);
    C.Result->RefreshFromSource();
    EXPECT_EQ(PointsOf(*C.Result), (PointList{{0, 11}, {1, 22}}));
}

TEST(TeeFunction, InputListWithoutSuchAListIsTheMainValues)
{
    FunctionChart C({{10, 1}, {20, 2}});
    // This value source names no list of the source series.
    C.Result->YValues()->SetValueSource("Nothing");
    C.Attach();
    // InputList falls back to the source's Y values, so the sum is 1 + 2 = 3, centred at (10 + 20)
    // / 2 = 15.
    EXPECT_EQ(C.Result->FunctionType()->InputList(C.Source), C.Source->YValues());
    EXPECT_EQ(PointsOf(*C.Result), (PointList{{15, 3}}));
}

TEST(TeeFunction, WrittenInsideItsSeriesAndReadBack)
{
    FunctionChart C(FivePoints);
    C.Attach(2)->SetPeriodAlign(TFunctionPeriodAlign::paFirst);
    const std::string Bytes = TestSupport::ComponentStream(&C.Panel);
    const std::string Dump = DumpComponentStream(Bytes);
    const auto SeriesAt = Dump.find("Result");
    const auto FunctionAt = Dump.find("TSumTestFunction");
    ASSERT_NE(FunctionAt, std::string::npos) << Dump;
    // In the textual dump the function's class comes after the Result series, so the function is
    // written inside its series rather than beside it.
    EXPECT_LT(SeriesAt, FunctionAt) << Dump;
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&C.Panel));

    TTestAxisPanel Read;
    TStringStream In(Bytes);
    // Reading into a fresh panel rebuilds both series and the function, and links the function
    // back to Result.
    In.ReadComponent(&Read);
    auto* Result = dynamic_cast<TChartSeries*>(Read.FindComponent("Result"));
    ASSERT_NE(Result, nullptr);
    auto* F = dynamic_cast<TSumTestFunction*>(Result->FunctionType());
    ASSERT_NE(F, nullptr);
    EXPECT_EQ(F->ParentSeries(), Result);
    EXPECT_EQ(F->Period(), 2);
    EXPECT_EQ(F->PeriodAlign(), TFunctionPeriodAlign::paFirst);
    // Points are not streamed: the source filled again, the function computes from it.
    auto* Source = dynamic_cast<TChartSeries*>(Read.FindComponent("Source"));
    ASSERT_NE(Source, nullptr);
    EXPECT_EQ(Result->DataSource(), Source);
    for (auto [X, Y] : FivePoints)
        Source->AddXY(X, Y);
    Result->RefreshFromSource();
    // With paFirst and period 2, the pairs sit at X 0 and 2.
    EXPECT_EQ(PointsOf(*Result), (PointList{{0, 3}, {2, 7}}));
}

TEST(TeeFunction, PublishedValuesSurviveTheStream)
{
    // Both function classes, left at their defaults, must come back unchanged from the stream.
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(TMetaClass::Of<TSumTestFunction>()));
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(TMetaClass::Of<TMovingSumTestFunction>()));
}

} // namespace TeeFunctionTest
