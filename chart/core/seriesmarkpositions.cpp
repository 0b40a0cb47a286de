/*
 * Stores mark positions in a vector of optional owned entries indexed by point, so the list can
 * hold empty slots for marks that were not drawn. Ensure and Put grow the list as needed. Get,
 * Forget and Delete ignore indices outside it. Exchange grows the list to reach the larger index
 * before swapping.
 */
#include "chart/core/seriesmarkpositions.h"

#include <algorithm>
#include <utility>

void TSeriesMarkPosition::Assign(const TSeriesMarkPosition* Source)
{
    ArrowFrom = Source->ArrowFrom;
    ArrowTo = Source->ArrowTo;
    Custom = Source->Custom;
    Height = Source->Height;
    LeftTop = Source->LeftTop;
    Width = Source->Width;
}

TSeriesMarkPosition* TSeriesMarksPositions::Get(int Index) const
{
    // Negative or past-the-end indices return null instead of failing.
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FItems[static_cast<std::size_t>(Index)].get();
}

TSeriesMarkPosition* TSeriesMarksPositions::Ensure(int Index)
{
    // For example, Ensure(5) on a list of 2 grows it to 6 with slots 2 to 5 empty, then fills slot
    // 5.
    if (Index >= Count())
        FItems.resize(static_cast<std::size_t>(Index) + 1);
    auto& Slot = FItems[static_cast<std::size_t>(Index)];
    if (Slot == nullptr)
        Slot = std::make_unique<TSeriesMarkPosition>();
    return Slot.get();
}

void TSeriesMarksPositions::Put(int Index, const TSeriesMarkPosition* Position)
{
    TSeriesMarkPosition* Entry = Ensure(Index);
    Entry->Assign(Position);
    // Assign skips ArrowFix, so Put copies it separately to store a full copy.
    Entry->ArrowFix = Position->ArrowFix;
}

void TSeriesMarksPositions::Forget(int Index)
{
    if (Index >= 0 && Index < Count())
        FItems[static_cast<std::size_t>(Index)].reset();
}

void TSeriesMarksPositions::Delete(int Index)
{
    if (Index >= 0 && Index < Count())
        FItems.erase(FItems.begin() + Index);
}

void TSeriesMarksPositions::Exchange(int Index1, int Index2)
{
    const int Needed = std::max(Index1, Index2) + 1;
    // A negative index or an empty list leaves everything unchanged. Otherwise the list grows to
    // hold both indices, so a swap with a slot past the end moves an empty slot in.
    if (Index1 < 0 || Index2 < 0 || Count() == 0)
        return;
    if (Needed > Count())
        FItems.resize(static_cast<std::size_t>(Needed));
    std::swap(FItems[static_cast<std::size_t>(Index1)], FItems[static_cast<std::size_t>(Index2)]);
}

bool TSeriesMarksPositions::HasCustomPositions() const
{
    return std::any_of(FItems.begin(), FItems.end(),
                       [](const auto& Item) { return Item != nullptr && Item->Custom; });
}
