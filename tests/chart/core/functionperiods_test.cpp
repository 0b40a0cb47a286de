// How a function cuts positions into periods: by count (a small period still takes one point,
// a short last period gives nothing), by range (empty periods, a step that cannot move on), and
// the moving window.
#include "chart/core/functionperiods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace FunctionPeriodsTest {

namespace {

// "first-last@position" per period, "empty@position" for an empty range period.
std::vector<std::string> Cut(const std::vector<double>& X, double Period,
                             TFunctionPeriodStyle Style,
                             TFunctionPeriodAlign Align = TFunctionPeriodAlign::paCenter,
                             TPeriodStepper Step = {})
{
    std::vector<std::string> Result;
    CutIntoPeriods(X, Period, Style, Align, Step, [&](const TFunctionPeriod& P) {
        char Position[32];
        std::snprintf(Position, sizeof Position, "%g", P.Position);
        Result.push_back(P.Empty ? "empty@" + std::string(Position)
                                 : std::to_string(P.First) + "-" + std::to_string(P.Last) + "@" +
                                       Position);
    });
    return Result;
}

} // namespace

TEST(FunctionPeriods, ByCount)
{
    struct Case {
        const char* Name;
        std::vector<double> X;
        double Period;
        TFunctionPeriodAlign Align;
        std::vector<std::string> Expected;
    };
    const std::vector<Case> Cases = {
        {"pairs, the lone last point gives nothing",
         {0, 1, 2, 3, 4},
         2,
         TFunctionPeriodAlign::paCenter,
         {"0-1@0.5", "2-3@2.5"}},
        {"first", {0, 1, 2, 3}, 2, TFunctionPeriodAlign::paFirst, {"0-1@0", "2-3@2"}},
        {"last", {0, 1, 2, 3}, 2, TFunctionPeriodAlign::paLast, {"0-1@1", "2-3@3"}},
        {"a period below a half takes one point",
         {5, 6, 7},
         0.3,
         TFunctionPeriodAlign::paCenter,
         {"0-0@5", "1-1@6", "2-2@7"}},
        {"2.5 rounds to the even 2",
         {0, 1, 2, 3},
         2.5,
         TFunctionPeriodAlign::paCenter,
         {"0-1@0.5", "2-3@2.5"}},
        {"more than all points", {0, 1}, 1e12, TFunctionPeriodAlign::paCenter, {}},
        {"no points", {}, 2, TFunctionPeriodAlign::paCenter, {}},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(Cut(C.X, C.Period, psNumPoints, C.Align), C.Expected) << C.Name;
}

TEST(FunctionPeriods, ByRange)
{
    // [0, 1) holds 0 and 0.5; [1, 2) and [2, 3) are empty; [3, 4) holds 3.
    EXPECT_EQ(Cut({0, 0.5, 3}, 1, psRange, TFunctionPeriodAlign::paFirst),
              (std::vector<std::string>{"0-1@0", "empty@1", "empty@2", "2-2@3"}));
    // The last position is a thousandth of the period short of the end.
    EXPECT_EQ(Cut({0, 0.5}, 1, psRange, TFunctionPeriodAlign::paLast),
              (std::vector<std::string>{"0-1@0.999"}));
}

TEST(FunctionPeriods, RangeStepThatCannotMoveOnEnds)
{
    // Position 1e20 plus 1 is 1e20 again; a not-a-number position never grows.
    EXPECT_TRUE(Cut({1e20, 1e20 + 1e6}, 1, psRange).empty());
    EXPECT_TRUE(Cut({std::nan(""), 1}, 1, psRange).empty());
    // A stepper that stands still ends it too.
    EXPECT_TRUE(Cut({0, 1}, 1, psRange, TFunctionPeriodAlign::paCenter, [](double T) {
                    return T;
                }).empty());
}

TEST(FunctionPeriods, RangePositionsThatFallInNoPeriodEndIt)
{
    // A later position that is not a number or infinite is never reached: once the periods
    // pass the last finite position the walk ends instead of stepping on for ever.
    const double Infinity = std::numeric_limits<double>::infinity();
    for (double Unreachable : {std::nan(""), Infinity}) {
        EXPECT_EQ(Cut({0, 0.5, Unreachable}, 1, psRange, TFunctionPeriodAlign::paFirst),
                  (std::vector<std::string>{"0-1@0"}));
        // Unsorted, it holds up the points after it; the walk still ends.
        EXPECT_EQ(Cut({0, Unreachable, 2.5}, 1, psRange, TFunctionPeriodAlign::paFirst),
                  (std::vector<std::string>{"0-0@0", "empty@1", "empty@2"}));
    }
}

TEST(FunctionPeriods, RangeStepper)
{
    // A stepper of 10 positions groups the points whatever Period says.
    EXPECT_EQ(
        Cut({0, 4, 12}, 1, psRange, TFunctionPeriodAlign::paFirst, [](double T) { return T + 10; }),
        (std::vector<std::string>{"0-1@0", "2-2@10"}));
}

TEST(FunctionPeriods, MovingWindows)
{
    struct Case {
        int Count;
        double Period;
        std::vector<std::pair<int, int>> Expected;
    };
    const std::vector<Case> Cases = {
        {5, 3, {{0, 2}, {1, 3}, {2, 4}}},
        {2, 3, {}},
        {3, 0.2, {{0, 0}, {1, 1}, {2, 2}}}, // never x[-1]
        {0, 1, {}},
    };
    for (const Case& C : Cases) {
        std::vector<std::pair<int, int>> Got;
        MovingWindows(C.Count, C.Period, [&](int F, int L) { Got.emplace_back(F, L); });
        EXPECT_EQ(Got, C.Expected) << C.Count << " points, period " << C.Period;
    }
}

TEST(FunctionPeriods, PointsPerPeriod)
{
    EXPECT_EQ(PointsPerPeriod(0), 1);
    EXPECT_EQ(PointsPerPeriod(0.49), 1);
    EXPECT_EQ(PointsPerPeriod(1.5), 2);
    EXPECT_EQ(PointsPerPeriod(3), 3);
    EXPECT_EQ(PointsPerPeriod(std::numeric_limits<double>::max()), 2147483647);
}

} // namespace FunctionPeriodsTest
