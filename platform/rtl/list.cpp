/*
 * Implements TList over a deque of untyped pointers. Each index-taking method checks its index
 * through CheckIndex, which raises EListError via Error, and the edits then go straight to the
 * deque. FCapacity only records what SetCapacity asked for, and Capacity reports the larger of it
 * and Count. Clear releases the storage and resets it.
 */
#include "platform/rtl/list.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/mergesort.h"
#include "platform/rtl/moveitem.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The largest count or capacity a list accepts, so that a wild size is an EListError rather
// than an attempt to allocate gigabytes.
constexpr int MaxListSize = 0x7FFFFFF;

} // namespace

// Replaces only the first "%d" in Msg; for example "List index out of bounds (%d)" with Data 5
// becomes "List index out of bounds (5)". A Msg without "%d" is raised unchanged.
void TList::Error(const char* Msg, int Data)
{
    std::string Text = Msg;
    std::string::size_type At = Text.find("%d");
    if (At != std::string::npos)
        Text.replace(At, 2, std::to_string(Data));
    throw EListError(Text);
}

void TList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        Error("List index out of bounds (%d)", Index);
}

void TList::SetCount(int NewCount)
{
    if (NewCount < 0 || NewCount > MaxListSize)
        Error("List count out of bounds (%d)", NewCount);
    // Shrinking drops the trailing entries without touching what they point to; growing from 2 to
    // 4 appends two nullptr entries.
    FList.resize(static_cast<std::size_t>(NewCount), nullptr);
}

void TList::SetCapacity(int NewCapacity)
{
    // The capacity may not fall below the current count, so it can never hide entries.
    if (NewCapacity < Count() || NewCapacity > MaxListSize)
        Error("List capacity out of bounds (%d)", NewCapacity);
    FCapacity = NewCapacity;
}

void* TList::Get(int Index) const
{
    CheckIndex(Index);
    return FList[static_cast<std::size_t>(Index)];
}

void TList::Put(int Index, void* Item)
{
    CheckIndex(Index);
    FList[static_cast<std::size_t>(Index)] = Item;
}

int TList::Add(void* Item)
{
    FList.push_back(Item);
    return Count() - 1;
}

void TList::Insert(int Index, void* Item)
{
    // Index == Count() is allowed here, unlike in CheckIndex, so that inserting at the end
    // appends.
    if (Index < 0 || Index > Count())
        Error("List index out of bounds (%d)", Index);
    FList.insert(FList.begin() + Index, Item);
}

void TList::Delete(int Index)
{
    CheckIndex(Index);
    FList.erase(FList.begin() + Index);
}

int TList::Remove(void* Item)
{
    // IndexOf finds the first match, so a pointer held twice loses only its earliest entry.
    int Index = IndexOf(Item);
    if (Index >= 0)
        Delete(Index);
    return Index;
}

void* TList::Extract(void* Item)
{
    // When Item is itself nullptr, a successful extract and an absent item both return nullptr.
    return Remove(Item) >= 0 ? Item : nullptr;
}

int TList::IndexOf(void* Item) const
{
    auto Found = std::find(FList.begin(), FList.end(), Item);
    return Found == FList.end() ? -1 : static_cast<int>(Found - FList.begin());
}

void TList::Exchange(int Index1, int Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(FList[static_cast<std::size_t>(Index1)], FList[static_cast<std::size_t>(Index2)]);
}

void TList::Move(int CurIndex, int NewIndex)
{
    // An equal pair returns before any check, so Move(7, 7) on a short list raises nothing.
    if (CurIndex == NewIndex)
        return;
    CheckIndex(NewIndex);
    CheckIndex(CurIndex);
    MoveItem(FList, CurIndex, NewIndex);
}

void TList::Pack()
{
    FList.erase(std::remove(FList.begin(), FList.end(), nullptr), FList.end());
}

void TList::Sort(const TListSortCompare& Compare)
{
    if (Count() < 2)
        return;
    // Sorting a copy and writing it back only after MergeSort returns is what leaves the list
    // untouched when Compare raises.
    std::vector<void*> Sorted(FList.begin(), FList.end());
    // Compare's three-way result is turned into the strict less-than that MergeSort takes.
    MergeSort(Sorted, [&Compare](void* A, void* B) { return Compare(A, B) < 0; });
    std::copy(Sorted.begin(), Sorted.end(), FList.begin());
}

void TList::Clear()
{
    FList.clear();
    // shrink_to_fit releases the deque's storage, and resetting FCapacity makes Capacity report 0.
    FList.shrink_to_fit();
    FCapacity = 0;
}
