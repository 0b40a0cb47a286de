/*
 * Keeps a series' points in parallel stores: the owner's value lists, a colour vector that may be
 * absent, and a label vector that may be shorter than the points. X and Y are created here, and
 * any further lists come from the series type. Add places X by the X list's order, then inserts
 * into every other store at that same index, so all stay aligned. Delete, Exchange and Discard
 * likewise walk every value list. Colours stay null until some point needs a colour other than
 * clTeeSeriesColor.
 */
#include "chart/core/seriespoints.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <utility>

TSeriesPoints::TSeriesPoints(IChartValueListOwner* Owner)
    : FOwner(Owner), FXValues(new TChartValueList(Owner, "X")),
      FYValues(new TChartValueList(Owner, "Y"))
{
    // AddValue places each new X by this order, and every other store follows the index it
    // returns.
    FXValues->SetOrder(loAscending);
}

// The value lists belong to the owner's list, which frees them.
TSeriesPoints::~TSeriesPoints() = default;

void TSeriesPoints::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

int TSeriesPoints::Add(double X, double Y, const std::string& Label, TColor Color)
{
    // Index is where X landed, not necessarily the end: with X values 1 and 3, adding 2 gives
    // Index 1, and Y goes in at 1.
    const int Index = FXValues->AddValue(X);
    FYValues->InsertValue(Index, Y);
    TChartValueLists* Lists = ValueLists();
    // Lists 0 and 1 are X and Y. Each further list takes its pending value at the same index.
    for (int I = 2; I < Lists->Count(); ++I) {
        TChartValueList* List = Lists->GetValueList(I);
        List->InsertValue(Index, List->PendingValue());
    }
    // A colour list is created only for a colour other than the marker. Once it exists, every add
    // inserts into it so it stays aligned. Labels work the same way.
    if (FColors != nullptr || Color != clTeeSeriesColor)
        InsertColor(Index, Color);
    if (!Label.empty() || !FLabels.empty())
        InsertLabel(Index, Label);
    return Index;
}

void TSeriesPoints::InsertColor(int Index, TColor Color)
{
    // Count() already includes the point Add just placed, so the new list covers only the points
    // that came before it, all set to follow the series colour.
    if (FColors == nullptr)
        FColors = std::make_unique<std::vector<TColor>>(
            static_cast<std::size_t>(std::max(0, Count() - 1)), clTeeSeriesColor);
    // A shorter list is padded up to Index so the insert position exists.
    if (static_cast<std::size_t>(Index) > FColors->size())
        FColors->resize(static_cast<std::size_t>(Index), clTeeSeriesColor);
    FColors->insert(FColors->begin() + Index, Color);
}

void TSeriesPoints::InsertLabel(int Index, const std::string& Text)
{
    if (static_cast<std::size_t>(Index) > FLabels.size())
        FLabels.resize(static_cast<std::size_t>(Index));
    FLabels.insert(FLabels.begin() + Index, Text);
}

void TSeriesPoints::Delete(int Index)
{
    TChartValueLists* Lists = ValueLists();
    for (int I = 0; I < Lists->Count(); ++I)
        Lists->GetValueList(I)->DeleteValue(Index);
    // The colour and label lists can end before Index; a slot past their end has nothing to erase.
    if (FColors != nullptr && static_cast<std::size_t>(Index) < FColors->size())
        FColors->erase(FColors->begin() + Index);
    if (static_cast<std::size_t>(Index) < FLabels.size())
        FLabels.erase(FLabels.begin() + Index);
}

void TSeriesPoints::Discard()
{
    TChartValueLists* Lists = ValueLists();
    for (int I = 0; I < Lists->Count(); ++I)
        Lists->GetValueList(I)->ClearValues();
    FColors.reset();
    FLabels.clear();
    // Releases the label storage as well as emptying it.
    FLabels.shrink_to_fit();
}

void TSeriesPoints::Exchange(int Index1, int Index2)
{
    TChartValueLists* Lists = ValueLists();
    for (int I = 0; I < Lists->Count(); ++I)
        Lists->GetValueList(I)->SwapValues(Index1, Index2);
    const std::size_t A = static_cast<std::size_t>(Index1);
    const std::size_t B = static_cast<std::size_t>(Index2);
    // A shorter colour list is padded with the marker colour up to the larger index before the
    // swap. An absent list stays absent.
    if (FColors != nullptr) {
        if (std::max(A, B) >= FColors->size())
            FColors->resize(std::max(A, B) + 1, clTeeSeriesColor);
        std::swap((*FColors)[A], (*FColors)[B]);
    }
    // An empty label list is left alone, since every missing label is already empty.
    if (!FLabels.empty()) {
        if (std::max(A, B) >= FLabels.size())
            FLabels.resize(std::max(A, B) + 1);
        std::swap(FLabels[A], FLabels[B]);
    }
}

TColor TSeriesPoints::StoredColor(int Index) const
{
    if (FColors == nullptr || Index < 0 || static_cast<std::size_t>(Index) >= FColors->size())
        return clTeeSeriesColor;
    return (*FColors)[static_cast<std::size_t>(Index)];
}

bool TSeriesPoints::SetColor(int Index, TColor Color)
{
    CheckIndex(Index);
    // Setting the marker colour where no list exists changes nothing, so no list is made and false
    // is returned.
    if (FColors == nullptr && Color == clTeeSeriesColor)
        return false;
    if (FColors == nullptr)
        FColors = std::make_unique<std::vector<TColor>>();
    // The list grows to Count, padded with the marker colour, so any valid Index has a slot.
    if (static_cast<std::size_t>(Count()) > FColors->size())
        FColors->resize(static_cast<std::size_t>(Count()), clTeeSeriesColor);
    (*FColors)[static_cast<std::size_t>(Index)] = Color;
    return true;
}

bool TSeriesPoints::HasNullPoint() const
{
    return FColors != nullptr &&
           std::find(FColors->begin(), FColors->end(), clTeeNullPoint) != FColors->end();
}

bool TSeriesPoints::DropColors()
{
    // A null point is recorded only in the colour list, so the list is kept while one remains.
    if (HasNullPoint())
        return false;
    FColors.reset();
    return true;
}

std::string TSeriesPoints::Label(int Index) const
{
    if (Index < 0 || static_cast<std::size_t>(Index) >= FLabels.size())
        return {};
    return FLabels[static_cast<std::size_t>(Index)];
}

void TSeriesPoints::SetLabel(int Index, const std::string& Text)
{
    CheckIndex(Index);
    const std::size_t I = static_cast<std::size_t>(Index);
    // Empty text never grows the list; an existing slot is emptied instead.
    if (Text.empty()) {
        if (I < FLabels.size())
            FLabels[I].clear();
        return;
    }
    if (I >= FLabels.size())
        FLabels.resize(I + 1);
    FLabels[I] = Text;
}
