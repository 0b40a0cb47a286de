// The index quick sort against the standard library's sort, on random arrays with many equal
// values, and through callbacks that see only indices.
#include "chart/core/teesortbyindex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace TeeSortByIndexTest {

// SortByIndex sorts the inclusive range First..Last through two callbacks: a three-way comparison
// of two indices (negative, zero or positive) and a swap. Values is taken by value, so the
// caller's vector is left as it was.
std::vector<int> Sorted(std::vector<int> Values, int First, int Last)
{
    SortByIndex(
        First, Last,
        [&](int A, int B) { return Values[A] < Values[B] ? -1 : (Values[A] > Values[B] ? 1 : 0); },
        [&](int A, int B) { std::swap(Values[A], Values[B]); });
    return Values;
}

TEST(TeeSortByIndex, SortsLikeTheStandardSortOnRandomArraysWithDuplicates)
{
    // The fixed seed makes every round repeatable; every fourth round draws from at most 3
    // distinct values, which gives many duplicates.
    std::mt19937 Random(20201);
    for (int Round = 0; Round < 400; ++Round) {
        const int Size = static_cast<int>(Random() % 200);
        const int Spread = 1 + static_cast<int>(Random() % (Round % 4 == 0 ? 3 : 50));
        std::vector<int> Values(static_cast<std::size_t>(Size));
        for (int& V : Values)
            V = static_cast<int>(Random() % static_cast<unsigned>(Spread));
        std::vector<int> Expected = Values;
        std::sort(Expected.begin(), Expected.end());
        ASSERT_EQ(Sorted(Values, 0, Size - 1), Expected) << "round " << Round;
    }
}

TEST(TeeSortByIndex, OrderedReversedAndEqualInputs)
{
    std::vector<int> Up(1000);
    for (int I = 0; I < 1000; ++I)
        Up[static_cast<std::size_t>(I)] = I;
    std::vector<int> Down(Up.rbegin(), Up.rend());
    const std::vector<int> Same(1000, 7);
    EXPECT_EQ(Sorted(Up, 0, 999), Up);
    EXPECT_EQ(Sorted(Down, 0, 999), Up);
    EXPECT_EQ(Sorted(Same, 0, 999), Same);
}

TEST(TeeSortByIndex, OnlyTheRangeGivenMoves)
{
    const std::vector<int> Values = {9, 5, 3, 8, 1, 0};
    // Only indices 1..4 are sorted (5, 3, 8, 1 become 1, 3, 5, 8), while 9 and 0 keep their
    // places.
    EXPECT_EQ(Sorted(Values, 1, 4), (std::vector<int>{9, 1, 3, 5, 8, 0}));
    EXPECT_EQ(Sorted(Values, 2, 2), Values);
    EXPECT_EQ(Sorted(Values, 3, 1), Values);
    // Last below First, including 0..-1 on an empty vector, changes nothing.
    EXPECT_EQ(Sorted({}, 0, -1), std::vector<int>{});
}

} // namespace TeeSortByIndexTest
