/*
 * Owns the raw pointers of a series' value lists, in the order they were added. Each list holds a
 * back pointer, FLists, which Add sets and Remove or Clear resets, so a list freed on its own can
 * take itself out.
 */
#include "chart/core/chartvaluelists.h"

#include "chart/core/chartvaluelist.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <string>

TChartValueLists::~TChartValueLists()
{
    Clear();
}

TChartValueList* TChartValueLists::GetValueList(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FItems[static_cast<std::size_t>(Index)];
}

int TChartValueLists::Add(TChartValueList* List)
{
    FItems.push_back(List);
    List->FLists = this;
    return Count() - 1;
}

int TChartValueLists::Remove(TChartValueList* List)
{
    auto Found = std::find(FItems.begin(), FItems.end(), List);
    if (Found == FItems.end())
        return -1;
    const int Index = static_cast<int>(Found - FItems.begin());
    FItems.erase(Found);
    // The back pointer is reset only when it points at this container.
    if (List->FLists == this)
        List->FLists = nullptr;
    return Index;
}

void TChartValueLists::Clear()
{
    std::vector<TChartValueList*> Lists;
    // The items are swapped out and each back pointer nulled before delete, so a list's destructor
    // does not call Remove on the vector being walked.
    Lists.swap(FItems);
    for (TChartValueList* List : Lists) {
        List->FLists = nullptr;
        delete List;
    }
}
