// A function follows its source as the source's RecalcOptions say (points added, deleted,
// changed, cleared), and suspended recalculation computes once.
#include "chart/core/arithmeticfunctions.h"
#include "chart/core/movingaverages.h"
#include "tests/chart/core/functionchart.h"

#include <gtest/gtest.h>

namespace FunctionRecalcTest {

using namespace FunctionChartTest;

namespace {

class TCountingAverage : public TMovingAverageFunction {
public:
    using TMovingAverageFunction::TMovingAverageFunction;
    void RecomputeFrom(TChartSeries* Source) override
    {
        ++Computed;
        TMovingAverageFunction::RecomputeFrom(Source);
    }
    int Computed = 0;
};

} // namespace

TEST(FunctionRecalc, FollowsItsSource)
{
    FunctionChart C(Indexed({1, 2, 3}));
    C.Attach<TAddTeeFunction>(2);
    EXPECT_EQ(C.Y(), (std::vector<double>{3}));
    C.Source->Add(4); // insert
    EXPECT_EQ(C.Y(), (std::vector<double>{3, 7}));
    C.Source->DeletePoint(0); // delete
    EXPECT_EQ(C.Y(), (std::vector<double>{5}));
    C.Source->ExchangePoints(0, 2); // modify
    EXPECT_EQ(C.Y(), (std::vector<double>{7}));
    C.Source->Clear(); // clear
    EXPECT_EQ(C.Result->Count(), 0);
}

TEST(FunctionRecalc, RecalcOptionsChooseWhatIsFollowed)
{
    FunctionChart C(Indexed({1, 2, 3}));
    C.Attach<TAddTeeFunction>();
    C.Source->SetRecalcOptions({rOnDelete});
    C.Source->Add(4); // not followed
    EXPECT_EQ(C.Y(), (std::vector<double>{6}));
    C.Source->DeletePoint(3);
    EXPECT_EQ(C.Y(), (std::vector<double>{6}));
    C.Source->DeletePoint(0);
    EXPECT_EQ(C.Y(), (std::vector<double>{5}));
    C.Source->Clear(); // not followed
    EXPECT_EQ(C.Y(), (std::vector<double>{5}));
}

TEST(FunctionRecalc, SuspendedChangesComputeOnce)
{
    FunctionChart C(Indexed({1, 2, 3, 4, 5}));
    auto* F = new TCountingAverage(&C.Panel);
    F->SetParentSeries(C.Result);
    F->Computed = 0;
    F->SuspendRecalculation();
    F->SetPeriod(2);
    F->SetWeightedIndex(true);
    F->SetPeriodAlign(TFunctionPeriodAlign::paFirst);
    EXPECT_EQ(F->Computed, 0);
    F->ResumeRecalculation();
    EXPECT_EQ(F->Computed, 1);
    EXPECT_EQ(C.Result->Count(), 4);
}

} // namespace FunctionRecalcTest
