/*
 * A string list whose items each pair a text with a pixel width, stored in one vector so a width
 * moves with its text on insert, move and exchange. Each indexed operation validates through
 * Check, which throws EStringListError. Each mutation then calls Changed, which fires OnChange
 * only while no update is pending. Ending an update through SetUpdateState fires it once.
 */
#include "platform/stdctrls/headersections.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <utility>

void THeaderSections::Check(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
}

void THeaderSections::Changed()
{
    if (UpdateCount() == 0 && OnChange)
        OnChange();
}

void THeaderSections::SetUpdateState(bool Updating)
{
    if (!Updating)
        Changed();
}

std::string THeaderSections::Get(int Index) const
{
    Check(Index);
    return FItems[static_cast<std::size_t>(Index)].Text;
}

void THeaderSections::Put(int Index, const std::string& S)
{
    Check(Index);
    FItems[static_cast<std::size_t>(Index)].Text = S;
    Changed();
}

void THeaderSections::Insert(int Index, const std::string& S)
{
    // An index equal to Count appends; any other index must already be valid.
    if (Index != Count())
        Check(Index);
    FItems.insert(FItems.begin() + Index, TSection{S});
    Changed();
}

void THeaderSections::Delete(int Index)
{
    Check(Index);
    FItems.erase(FItems.begin() + Index);
    Changed();
}

void THeaderSections::Clear()
{
    // Clearing an empty list sends no change notification.
    if (FItems.empty())
        return;
    FItems.clear();
    Changed();
}

void THeaderSections::Exchange(int Index1, int Index2)
{
    Check(Index1);
    Check(Index2);
    std::swap(FItems[static_cast<std::size_t>(Index1)], FItems[static_cast<std::size_t>(Index2)]);
    Changed();
}

void THeaderSections::Move(int CurIndex, int NewIndex)
{
    // Equal indices return before Check, so Move(5, 5) on a 3-item list raises nothing.
    if (CurIndex == NewIndex)
        return;
    Check(CurIndex);
    Check(NewIndex);
    TSection Moved = std::move(FItems[static_cast<std::size_t>(CurIndex)]);
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, std::move(Moved));
    Changed();
}

void THeaderSections::Assign(const TPersistent* Source)
{
    const auto* Sections = dynamic_cast<const THeaderSections*>(Source);
    // Non-section sources, and assignment to itself, go to TStrings::Assign; only a
    // THeaderSections source copies the widths.
    if (Sections == nullptr || Sections == this) {
        TStrings::Assign(Source);
        return;
    }
    FItems = Sections->FItems;
    Changed();
}

int THeaderSections::Width(int Index) const
{
    Check(Index);
    return FItems[static_cast<std::size_t>(Index)].Width;
}

void THeaderSections::SetWidth(int Index, int Value)
{
    Check(Index);
    Value = std::max(0, Value);
    // A width unchanged after clamping, such as -5 on a width already 0, skips the notification.
    if (FItems[static_cast<std::size_t>(Index)].Width == Value)
        return;
    FItems[static_cast<std::size_t>(Index)].Width = Value;
    Changed();
}
