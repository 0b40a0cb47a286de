/*
 * Tests TList, a list of untyped pointers, using addresses in a fixed array so each item maps back
 * to a small index. P turns an index into the address of Slots[I] and V turns an address back into
 * its index. FillList and Contents build and read a list as vectors of indexes, with -1 for a null
 * entry. The cases cover the order after inserts and removals, bounds errors with their messages
 * and an unchanged list, Move and Exchange, growing with null entries and packing, and capacity.
 * They also cover sorting that is stable, leaves the list alone on an exception and keeps every
 * item under an inconsistent compare.
 */
#include "platform/rtl/exceptions.h"
#include "platform/rtl/list.h"
#include "tests/support/thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using TestSupport::MessageOfThrown;

namespace {

// Items are the addresses of these eight ints; only the addresses matter.
int Slots[8] = {0, 1, 2, 3, 4, 5, 6, 7};

void* P(int I)
{
    return &Slots[I];
}

int V(void* Item)
{
    // The pointer difference from the start of Slots gives the index back, so V(P(I)) == I.
    return static_cast<int>(static_cast<int*>(Item) - Slots);
}

// The list of Slots[I] for each I.
void FillList(TList& List, const std::vector<int>& Indexes)
{
    List.Clear();
    for (int I : Indexes)
        List.Add(P(I));
}

std::vector<int> Contents(const TList& List)
{
    std::vector<int> Result;
    for (int I = 0; I < List.Count(); ++I)
        Result.push_back(List.Items(I) == nullptr ? -1 : V(List.Items(I)));
    return Result;
}

} // namespace

TEST(List, AddInsertDeleteRemoveAndExtractKeepTheOrder)
{
    TList List;
    // Add returns the new index. Insert at Count, here 4, appends, while an index past Count
    // raises.
    EXPECT_EQ(List.Add(P(1)), 0);
    EXPECT_EQ(List.Add(P(3)), 1);
    List.Insert(1, P(2));
    List.Insert(0, P(0));
    List.Insert(4, P(4));
    EXPECT_EQ(Contents(List), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(List.IndexOf(P(3)), 3);
    EXPECT_EQ(List.IndexOf(P(7)), -1);

    // Remove returns the index the item had, or -1 if it is absent. Extract returns the item
    // itself, or null.
    EXPECT_EQ(List.Remove(P(2)), 2);
    EXPECT_EQ(List.Remove(P(2)), -1);
    EXPECT_EQ(List.Extract(P(0)), P(0));
    EXPECT_EQ(List.Extract(P(7)), nullptr);
    List.Delete(0);
    EXPECT_EQ(Contents(List), (std::vector<int>{3, 4}));
    EXPECT_EQ(List.First(), P(3));
    EXPECT_EQ(List.Last(), P(4));
    List.Put(1, P(5));
    EXPECT_EQ(List.Get(1), P(5));
}

TEST(List, RemoveAndExtractTakeOnlyTheFirstOccurrence)
{
    TList List;
    FillList(List, {1, 2, 1});
    EXPECT_EQ(List.Remove(P(1)), 0);
    EXPECT_EQ(Contents(List), (std::vector<int>{2, 1}));
}

TEST(List, IndexOutOfRangeRaisesListIndexOutOfBounds)
{
    struct Case {
        const char* Name;
        std::function<void(TList&)> Action;
        std::string Message;
    };
    // Each message carries the offending index or count, and every failed call must leave {0,1,2}
    // as it was. Insert accepts Count but not Count+1, and a capacity below Count is refused.
    std::vector<Case> Cases = {
        {"Get(-1)", [](TList& L) { L.Get(-1); }, "List index out of bounds (-1)"},
        {"Get(Count)", [](TList& L) { L.Get(3); }, "List index out of bounds (3)"},
        {"Put", [](TList& L) { L.Put(5, nullptr); }, "List index out of bounds (5)"},
        {"Delete", [](TList& L) { L.Delete(3); }, "List index out of bounds (3)"},
        {"Insert past the end", [](TList& L) { L.Insert(4, nullptr); },
         "List index out of bounds (4)"},
        {"Insert(-1)", [](TList& L) { L.Insert(-1, nullptr); }, "List index out of bounds (-1)"},
        {"Exchange", [](TList& L) { L.Exchange(0, 9); }, "List index out of bounds (9)"},
        {"Move to", [](TList& L) { L.Move(0, 3); }, "List index out of bounds (3)"},
        {"Move from", [](TList& L) { L.Move(-2, 0); }, "List index out of bounds (-2)"},
        {"capacity below count", [](TList& L) { L.SetCapacity(2); },
         "List capacity out of bounds (2)"},
        {"negative count", [](TList& L) { L.SetCount(-1); }, "List count out of bounds (-1)"},
    };
    for (const Case& C : Cases) {
        TList List;
        FillList(List, {0, 1, 2});
        EXPECT_EQ(MessageOfThrown<EListError>([&] { C.Action(List); }), C.Message) << C.Name;
        EXPECT_EQ(Contents(List), (std::vector<int>{0, 1, 2})) << C.Name;
    }

    TList Empty;
    // On an empty list, First reports index 0 and Last reports -1, which is Count - 1.
    EXPECT_EQ(MessageOfThrown<EListError>([&] { Empty.First(); }), "List index out of bounds (0)");
    EXPECT_EQ(MessageOfThrown<EListError>([&] { Empty.Last(); }), "List index out of bounds (-1)");
}

TEST(List, MoveTakesTheItemOutAndPutsItBackAtTheNewIndex)
{
    struct Case {
        int Cur, New;
        std::vector<int> Expected;
    };
    // Move takes the item out and then inserts it at New: moving 0 to 3 in {0,1,2,3} gives
    // {1,2,3,0}. Moving to the same index changes nothing.
    std::vector<Case> Cases = {
        {0, 3, {1, 2, 3, 0}}, {3, 0, {3, 0, 1, 2}}, {1, 2, {0, 2, 1, 3}},
        {2, 1, {0, 2, 1, 3}}, {2, 2, {0, 1, 2, 3}},
    };
    for (const Case& C : Cases) {
        TList List;
        FillList(List, {0, 1, 2, 3});
        List.Move(C.Cur, C.New);
        EXPECT_EQ(Contents(List), C.Expected) << C.Cur << " -> " << C.New;
    }
}

TEST(List, ExchangeSwapsTwoEntries)
{
    TList List;
    FillList(List, {0, 1, 2});
    List.Exchange(0, 2);
    EXPECT_EQ(Contents(List), (std::vector<int>{2, 1, 0}));
}

TEST(List, CountGrowsWithNilAndPackRemovesNil)
{
    TList List;
    FillList(List, {1, 2});
    // A count beyond Count fills with null. Pack drops every null, including one inserted at the
    // front, and a smaller count drops the tail.
    List.SetCount(4);
    List.Put(3, P(3));
    EXPECT_EQ(Contents(List), (std::vector<int>{1, 2, -1, 3}));
    List.Insert(0, nullptr);
    List.Pack();
    EXPECT_EQ(Contents(List), (std::vector<int>{1, 2, 3}));
    List.SetCount(1);
    EXPECT_EQ(Contents(List), (std::vector<int>{1}));
}

TEST(List, CapacityIsKeptAndClearReleasesIt)
{
    TList List;
    // Capacity may come out above 100. Setting it to 3 with three items gives exactly 3 and keeps
    // them, and Clear returns both count and capacity to zero.
    List.SetCapacity(100);
    EXPECT_GE(List.Capacity(), 100);
    FillList(List, {1, 2, 3});
    List.SetCapacity(3);
    EXPECT_EQ(List.Capacity(), 3);
    EXPECT_EQ(Contents(List), (std::vector<int>{1, 2, 3}));
    List.Clear();
    EXPECT_EQ(List.Count(), 0);
    EXPECT_EQ(List.Capacity(), 0);
}

TEST(List, SortOrdersByTheCompareFunctionAndKeepsEqualItemsInOrder)
{
    TList List;
    FillList(List, {5, 2, 7, 3, 0, 6, 4, 1});
    // Compares only by parity, so the order within evens and within odds must stay.
    List.Sort([](void* A, void* B) { return V(A) % 2 - V(B) % 2; });
    // Under the parity compare, the evens keep their input order 2,0,6,4 and the odds keep
    // 5,7,3,1.
    EXPECT_EQ(Contents(List), (std::vector<int>{2, 0, 6, 4, 5, 7, 3, 1}));
    List.Sort([](void* A, void* B) { return V(A) - V(B); });
    EXPECT_EQ(Contents(List), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(List, SortWithARaisingCompareLeavesTheListAsItWas)
{
    TList List;
    FillList(List, {3, 1, 2});
    // The compare throws on its first call, and the list must still read 3,1,2.
    EXPECT_THROW(List.Sort([](void*, void*) -> int { throw EListError("stop"); }), EListError);
    EXPECT_EQ(Contents(List), (std::vector<int>{3, 1, 2}));
}

TEST(List, SortWithAnInconsistentCompareKeepsEveryItem)
{
    TList List;
    std::vector<int> Input;
    for (int I = 0; I < 200; ++I)
        Input.push_back(I % 8);
    FillList(List, Input);
    int Calls = 0;
    // The compare cycles through -1, 0 and 1 whatever the items, so it follows no ordering.
    // Sorting both vectors then checks that the list is a permutation of the input, with nothing
    // lost or doubled.
    List.Sort([&Calls](void*, void*) { return (Calls++ % 3) - 1; });
    std::vector<int> After = Contents(List);
    std::sort(After.begin(), After.end());
    std::sort(Input.begin(), Input.end());
    EXPECT_EQ(After, Input);
}
