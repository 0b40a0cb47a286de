// The function types in the registry after each unit's start-up and after its shut-down, and
// every function type through the stream inside its series (Deviation 1 and 2 among them).
#include "chart/core/functiontypes.h"

#include "chart/core/arithmeticfunctions.h"
#include "chart/core/bollingerfunction.h"
#include "chart/core/chartaxis.h"
#include "chart/core/curvefitting.h"
#include "chart/core/macdfunction.h"
#include "chart/core/teeseriestypes.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/streamdump.h"
#include "tests/chart/core/functionchart.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace FunctionTypesTest {

using namespace FunctionChartTest;

namespace {

// (class, description, page, sample series) of every function entry, in registry order.
using Entry = std::tuple<std::string, std::string, std::string, int>;

// Walks the registry by index and keeps only the entries that carry a FunctionClass, so plain
// series types are skipped. Entries are kept in registry order and in the tuple order of Entry.
std::vector<Entry> FunctionEntries()
{
    std::vector<Entry> Result;
    for (int I = 0; I < TeeSeriesTypes().Count(); ++I) {
        const TTeeSeriesType* T = TeeSeriesTypes().Items(I);
        if (T->FunctionClass != nullptr)
            Result.emplace_back(T->FunctionClass->ClassName(), T->Description, T->GalleryPage,
                                T->NumGallerySeries);
    }
    return Result;
}

// The expected entries of each registering unit, in the order that unit adds them. The first test
// compares the whole registry against their concatenation.
const std::vector<Entry> Arithmetic = {
    {"TAddTeeFunction", "Add", "Standard", 2},
    {"TSubtractTeeFunction", "Subtract", "Standard", 2},
    {"TMultiplyTeeFunction", "Multiply", "Standard", 2},
    {"TDivideTeeFunction", "Divide", "Standard", 2},
    {"THighTeeFunction", "High", "Standard", 2},
    {"TLowTeeFunction", "Low", "Standard", 2},
    {"TAverageTeeFunction", "Average", "Standard", 2},
};
const std::vector<Entry> Cumulative = {{"TCumulative", "Cumulative", "Extended", 2}};
const std::vector<Entry> Count = {{"TCountTeeFunction", "Count", "Standard", 2}};
const std::vector<Entry> Statistical = {
    {"TMovingAverageFunction", "Moving Avrg.", "Financial", 1},
    {"TExpMovAveFunction", "Exp.Mov.Avrg.", "Financial", 1},
    {"TExpAverageFunction", "Exp. Average", "Extended", 1},
    {"TRSIFunction", "R.S.I.", "Financial", 1},
    {"TMomentumFunction", "Momentum", "Financial", 1},
    {"TMomentumDivFunction", "Momentum Div", "Financial", 1},
    {"TStdDeviationFunction", "Std.Deviation", "Extended", 1},
    {"TRMSFunction", "Root Mean Sq.", "Extended", 1},
    {"TMACDFunction", "MACD", "Financial", 1},
    {"TStochasticFunction", "Stochastic", "Financial", 1},
    {"TBollingerFunction", "Bollinger", "Financial", 1},
};
const std::vector<Entry> Fitting = {
    {"TCurveFittingFunction", "Curve Fitting", "Extended", 1},
    {"TTrendFunction", "Trend", "Extended", 1},
    {"TExpTrendFunction", "Exp.Trend", "Extended", 1},
};

// Concatenates the groups in the order given, so the expected list follows the order of the
// register calls.
std::vector<Entry> Joined(const std::vector<std::vector<Entry>>& Parts)
{
    std::vector<Entry> Result;
    for (const auto& P : Parts)
        Result.insert(Result.end(), P.begin(), P.end());
    return Result;
}

// The order of these calls fixes the order of the groups in the registry that the first test
// expects.
void RegisterAll()
{
    RegisterArithmeticFunctions();
    RegisterCumulativeFunction();
    RegisterCountFunction();
    RegisterStatisticalFunctions();
    RegisterCurveFittingFunctions();
}

} // namespace

TEST(FunctionTypes, RegisteredAtStartUpAndRemovedAtShutDown)
{
    RegisterAll();
    RegisterAll(); // a second time adds nothing
    EXPECT_EQ(FunctionEntries(), Joined({Arithmetic, Cumulative, Count, Statistical, Fitting}));
    // Each registered name must also resolve to a class by name, not just appear in the gallery
    // list.
    for (const auto& [Name, Description, Page, Samples] : FunctionEntries())
        EXPECT_NE(GetClass(Name), nullptr) << Name;
    // Unregistering in reverse order removes exactly the last group each time and leaves the
    // earlier groups in place.
    UnregisterCurveFittingFunctions();
    EXPECT_EQ(FunctionEntries(), Joined({Arithmetic, Cumulative, Count, Statistical}));
    UnregisterStatisticalFunctions();
    EXPECT_EQ(FunctionEntries(), Joined({Arithmetic, Cumulative, Count}));
    UnregisterCountFunction();
    EXPECT_EQ(FunctionEntries(), Joined({Arithmetic, Cumulative}));
    UnregisterCumulativeFunction();
    // The seven arithmetic types stay until the process ends.
    EXPECT_EQ(FunctionEntries(), Arithmetic);
}

TEST(FunctionTypes, EveryTypeThroughTheStream)
{
    RegisterAll();
    RegisterChartAxisClasses();
    RegisterFunctionChartClasses();
    // A fresh eight-point chart for each type means no function's result or streamed properties
    // affect the next.
    for (const auto& [Name, Description, Page, Samples] : FunctionEntries()) {
        FunctionChart C(Indexed({1, 2, 3, 4, 5, 6, 7, 8}));
        C.Panel.SetName("Chart1");
        // Creates the function from its registered class name alone, the same route the reader
        // takes when streaming it back.
        auto* F = static_cast<TTeeFunction*>(FindClass(Name)->Create(&C.Panel));
        F->SetName("Function1");
        try {
            F->SetParentSeries(C.Result);
        } catch (const Exception&) {
            // a fit that cannot be processed over these points still streams
        }
        // The chart must read back equal to what was written. The function is attached if the fit
        // succeeded, or left with no parent series if it threw.
        EXPECT_TRUE(TestSupport::StreamRoundTrip(&C.Panel)) << Name;
        // Checks the class's defaults on their own, apart from this chart.
        EXPECT_TRUE(TestSupport::StreamDefaultsHold(FindClass(Name))) << Name;
    }
}

TEST(FunctionTypes, DeviationOneAndTwoReadBack)
{
    RegisterAll();
    RegisterChartAxisClasses();
    // 2 is the constructor's value, so only 1 and 3 must appear in the dump. All three must still
    // round-trip.
    for (int Deviation : {1, 2, 3}) {
        FunctionChart C(Indexed({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        C.Panel.SetName("Chart1");
        auto* F = C.Attach<TBollingerFunction>();
        F->SetDeviation(Deviation);
        const std::string Dump = DumpComponentStream(TestSupport::ComponentStream(&C.Panel));
        // The constructor's 2 is left out, every other value written.
        EXPECT_EQ(Dump.find("Deviation") != std::string::npos, Deviation != 2) << Dump;
        EXPECT_TRUE(TestSupport::StreamRoundTrip(&C.Panel)) << Dump;
    }
}

TEST(FunctionTypes, SettingsAwayFromDefaultsThroughTheStream)
{
    RegisterAll();
    RegisterChartAxisClasses();
    FunctionChart C(Indexed({1, 2, 3, 4, 5, 6, 7, 8}));
    C.Panel.SetName("Chart1");
    auto* Fit = C.Attach<TCurveFittingFunction>();
    // Degree 3 over points 1 to 6 of the eight, so every setting differs from its default.
    Fit->SetPolyDegree(3);
    Fit->SetFirstPoint(1);
    Fit->SetLastCalcPoint(6);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&C.Panel));
    // Each function is deleted before the next one is attached, so each round trip covers the
    // changed settings of one function.
    delete Fit;
    auto* M = C.Attach<TMACDFunction>();
    M->SetPeriod(4);
    M->SetPeriod2(2);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&C.Panel));
    delete M;
    auto* A = C.Attach<TAverageTeeFunction>();
    // IncludeNulls off, to test that this setting round-trips away from its default.
    A->SetIncludeNulls(false);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&C.Panel));
}

} // namespace FunctionTypesTest
