// A function follows its source as the source's RecalcOptions say (points added, deleted,
// changed, cleared), and suspended recalculation computes once.
#include "chart/core/arithmeticfunctions.h"
#include "chart/core/movingaverages.h"
#include "tests/chart/core/functionchart.h"

#include <gtest/gtest.h>

namespace FunctionRecalcTest {

using namespace FunctionChartTest;

namespace {

// Counts each call of RecomputeFrom before handing it to the moving average. A test can then tell
// one recomputation from several.
class TCountingAverage : public TMovingAverageFunction {
public:
    using TMovingAverageFunction::TMovingAverageFunction;
    void RecomputeFrom(TChartSeries* Source) override
    {
        ++Computed;
        TMovingAverageFunction::RecomputeFrom(Source);
    }
    // Goes up by one on each RecomputeFrom. The test below resets it after attaching, so that only
    // the computations caused by later settings are counted.
    int Computed = 0;
};

} // namespace

TEST(FunctionRecalc, FollowsItsSource)
{
    FunctionChart C(Indexed({1, 2, 3}));
    C.Attach<TAddTeeFunction>(2);
    // The source 1, 2, 3 gives one sum, 1+2, and the 3 is left without a partner.
    EXPECT_EQ(C.Y(), (std::vector<double>{3}));
    // Added and deleted points reach a function through the source's refresh.
    C.Source->BeginUpdate();
    C.Source->Add(4);
    C.Source->EndUpdate();
    // With 4 added, the points 1, 2, 3, 4 pair up into 1+2 and 3+4.
    EXPECT_EQ(C.Y(), (std::vector<double>{3, 7}));
    C.Source->BeginUpdate();
    C.Source->DeletePoint(0);
    C.Source->EndUpdate();
    // Deleting the 1 leaves 2, 3, 4. Only 2+3 forms a full pair.
    EXPECT_EQ(C.Y(), (std::vector<double>{5}));
    C.Source->ExchangePoints(0, 2); // changed values
    // After the exchange the order is 4, 3, 2, so the one pair sums to 4+3.
    EXPECT_EQ(C.Y(), (std::vector<double>{7}));
    C.Source->Clear();
    EXPECT_EQ(C.Result->Count(), 0);
}

TEST(FunctionRecalc, RecalcOptionsChooseWhatIsFollowed)
{
    FunctionChart C(Indexed({1, 2, 3, 4}));
    C.Attach<TAddTeeFunction>(2);
    // With no options set, the result keeps {3, 7} through both the exchange and the clear below.
    C.Result->SetRecalcOptions({});
    C.Source->ExchangePoints(0, 3); // not followed
    EXPECT_EQ(C.Y(), (std::vector<double>{3, 7}));
    C.Source->Clear(); // not followed
    EXPECT_EQ(C.Y(), (std::vector<double>{3, 7}));
    C.Result->SetRecalcOptions({rOnModify, rOnClear});
    C.Source->Add(5);
    C.Source->Add(6);
    C.Source->ExchangePoints(0, 1);
    // The unfollowed Clear emptied the source, so only 5 and 6 are in it. Following the exchange
    // recomputes 6+5.
    EXPECT_EQ(C.Y(), (std::vector<double>{11}));
    C.Source->Clear();
    EXPECT_EQ(C.Result->Count(), 0);
}

TEST(FunctionRecalc, SuspendedChangesComputeOnce)
{
    FunctionChart C(Indexed({1, 2, 3, 4, 5}));
    auto* F = new TCountingAverage(&C.Panel);
    F->SetParentSeries(C.Result);
    F->Computed = 0;
    // While suspended, none of the three setters below may compute, so Computed stays 0 until
    // ResumeRecalculation runs once.
    F->SuspendRecalculation();
    F->SetPeriod(2);
    F->SetWeightedIndex(true);
    F->SetPeriodAlign(TFunctionPeriodAlign::paFirst);
    EXPECT_EQ(F->Computed, 0);
    F->ResumeRecalculation();
    EXPECT_EQ(F->Computed, 1);
    // Five points averaged two at a time give 5-2+1 = 4 results.
    EXPECT_EQ(C.Result->Count(), 4);
}

} // namespace FunctionRecalcTest
