// Standard deviation and root mean square on a chart: the textbook values, the large offset,
// windows too small, and across several sources.
#include "chart/core/deviationfunctions.h"

#include "tests/chart/core/functionchart.h"

#include <gtest/gtest.h>

#include <cmath>

namespace DeviationFunctionsTest {

using namespace FunctionChartTest;

TEST(DeviationFunctions, StdDeviation)
{
    for (double Offset : {0.0, 1e9}) {
        std::vector<double> V = {2, 4, 4, 4, 5, 5, 7, 9};
        for (double& X : V)
            X += Offset;
        FunctionChart C(Indexed(V));
        auto* F = C.Attach<TStdDeviationFunction>();
        ASSERT_EQ(C.Y().size(), 1U);
        EXPECT_NEAR(C.Y()[0], 2.13808993529939, 1e-9) << Offset;
        F->SetComplete(true);
        EXPECT_NEAR(C.Y()[0], 2, 1e-9) << Offset;
        F->SetPeriod(1);
        EXPECT_EQ(C.Y(), std::vector<double>(8, 0.0)); // one value: 0
    }
}

TEST(DeviationFunctions, RootMeanSquare)
{
    FunctionChart C(Indexed({3, 4}));
    auto* F = C.Attach<TRMSFunction>();
    EXPECT_EQ(C.Y(), (std::vector<double>{5}));
    F->SetComplete(true);
    EXPECT_NEAR(C.Y().at(0), 3.5355339059327378, 1e-12);
}

TEST(DeviationFunctions, AcrossSources)
{
    FunctionChart C(Indexed({1, 5}));
    auto* B = new SeriesTest::TRecordingSeries(&C.Panel);
    B->SetName("B");
    B->SetParentChart(&C.Panel);
    B->Add(3);
    auto* F = C.Attach<TStdDeviationFunction>();
    F->SetComplete(true);
    C.Result->AddSource(B);
    C.Result->RefreshFromSource();
    // Index 0 over 1 and 3; index 1 only one source has: 0.
    EXPECT_EQ(C.Y(), (std::vector<double>{1, 0}));
    TRMSFunction R;
    R.SetComplete(true);
    EXPECT_NEAR(R.ValueOfSources({C.Source, B}, 0), std::sqrt(5.0), 1e-12);
    EXPECT_EQ(R.ValueOfSources({C.Source, B}, 1), 0);
}

} // namespace DeviationFunctionsTest
