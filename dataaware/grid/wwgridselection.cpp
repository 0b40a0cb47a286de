// dataaware/grid/wwgridselection.cpp: the records selected in the grid.
#include "dataaware/grid/wwgridselection.h"

#include "dataaware/grid/wwcustomdbgrid.h"

#include <algorithm>
#include <utility>

namespace {

// The dataset's comparison: 0 and 2 both mean the same record.
bool SameRecord(int Compared)
{
    return Compared == 0 || Compared == 2;
}

bool IsBefore(TDataSet* Set, TBookmark A, TBookmark B)
{
    // Only -1 counts as before, and IsAfter accepts only 1, so results 0 and 2 (same record) are
    // neither.
    return Set->CompareBookmarks(A, B) == -1;
}

bool IsAfter(TDataSet* Set, TBookmark A, TBookmark B)
{
    return Set->CompareBookmarks(A, B) == 1;
}

// Disables the dataset's controls for a scope, enabling them again also on error.
class TControlsDisabled {
public:
    // DisableControls here and EnableControls in the destructor always come in pairs, so the
    // dataset's controls are enabled again on error too.
    explicit TControlsDisabled(TDataSet* Set) : FSet(Set) { FSet->DisableControls(); }
    ~TControlsDisabled() { FSet->EnableControls(); }
    TControlsDisabled(const TControlsDisabled&) = delete;
    TControlsDisabled& operator=(const TControlsDisabled&) = delete;

private:
    TDataSet* FSet;
};

} // namespace

// The dataset reference is held through Holder; when the dataset goes, DatasetGone frees the
// bookmarks itself.
TwwGridSelection::TwwGridSelection(TwwCustomDBGrid& Grid, TComponent* Holder)
    : FGrid(Grid), FBookmarkOwner(Holder, [this] { DatasetGone(); })
{
}

TwwGridSelection::~TwwGridSelection()
{
    Clear();
}

TDataSet* TwwGridSelection::DataSet() const
{
    TDataSet* Set = FGrid.DataLink()->DataSet();
    // An inactive dataset counts as none, and the operations that check it do nothing.
    return Set != nullptr && Set->Active() ? Set : nullptr;
}

void TwwGridSelection::DatasetGone()
{
    // The dataset is no longer whole: its bookmarks are plain records now, freed here.
    delete FSelectionAnchor;
    FSelectionAnchor = nullptr;
    FAnchorActive = false;
    // These bookmarks are deleted directly because their dataset can no longer free them.
    for (TBookmark Bookmark : FSelectedList)
        delete Bookmark;
    FSelectedList.clear();
    FRowFlags.clear();
    FBookmarkOwner = nullptr;
}

void TwwGridSelection::SetAnchor()
{
    TDataSet* Set = DataSet();
    if (Set == nullptr)
        return;
    // Bookmarks from another dataset cannot be compared with the new anchor, so the whole
    // selection is cleared first.
    if (FBookmarkOwner != Set)
        Clear();
    DropAnchor();
    FSelectionAnchor = Set->GetBookmark();
    // The anchor counts as active only when a bookmark was obtained.
    FAnchorActive = FSelectionAnchor != nullptr;
    FBookmarkOwner = Set;
}

void TwwGridSelection::DropAnchor()
{
    // An anchor with no owner is only forgotten.
    if (FSelectionAnchor != nullptr && FBookmarkOwner != nullptr)
        FBookmarkOwner->FreeBookmark(FSelectionAnchor);
    FSelectionAnchor = nullptr;
    FAnchorActive = false;
}

TBookmark TwwGridSelection::TakeAnchor()
{
    // The caller now owns the anchor bookmark, and it is not freed here.
    TBookmark Anchor = FSelectionAnchor;
    FSelectionAnchor = nullptr;
    FAnchorActive = false;
    return Anchor;
}

void TwwGridSelection::Clear()
{
    DropAnchor();
    if (FBookmarkOwner != nullptr)
        for (TBookmark Bookmark : FSelectedList)
            FBookmarkOwner->FreeBookmark(Bookmark);
    FSelectedList.clear();
    FRowFlags.clear();
    FBookmarkOwner = nullptr;
}

bool TwwGridSelection::Ask(const TwwMultiSelectRecordEvent& Event, bool Selecting)
{
    // With no handler the answer is yes; the handler may turn Accept to false.
    bool Accept = true;
    if (Event)
        Event(&FGrid, Selecting, Accept);
    return Accept;
}

TBookmark TwwGridSelection::FindSelectedBookmark()
{
    TDataSet* Set = DataSet();
    // A list taken from another dataset, or an empty one, finds nothing.
    if (Set == nullptr || FBookmarkOwner != Set || FSelectedList.empty())
        return nullptr;
    TBookmark Current = Set->GetBookmark();
    if (Current == nullptr)
        return nullptr;
    TBookmark Found = nullptr;
    // The stored bookmark itself is returned, not a copy; only the temporary one for the current
    // record is freed.
    for (TBookmark Bookmark : FSelectedList)
        if (SameRecord(Set->CompareBookmarks(Bookmark, Current))) {
            Found = Bookmark;
            break;
        }
    Set->FreeBookmark(Current);
    return Found;
}

bool TwwGridSelection::IsCurrentRecordSelected()
{
    TDataSet* Set = DataSet();
    // A record being edited or inserted never counts as selected.
    if (Set == nullptr || Set->State() == dsEdit || Set->State() == dsInsert)
        return false;
    return FindSelectedBookmark() != nullptr;
}

bool TwwGridSelection::IsRowSelected(int ARow) const
{
    if (ARow < 0)
        return false;
    // Flags are indexed by buffer record plus RowOffset; for example, ARow 1 with RowOffset 2
    // reads flag 3, and an index past the string counts as not selected.
    const std::size_t Index = static_cast<std::size_t>(ARow + FGrid.Records()->RowOffset());
    return Index < FRowFlags.size() && FRowFlags[Index] == 'T';
}

bool TwwGridSelection::IsActiveRowSelected() const
{
    return IsRowSelected(FGrid.DataLink()->ActiveRecord());
}

void TwwGridSelection::UpdateRowSelectionFlags()
{
    FRowFlags.clear();
    // There is one 'T' or 'F' per visible row plus the detail rows.
    const int Rows = std::max(0, FGrid.VisibleRowCount()) + FGrid.Records()->RowOffset();
    TwwGridDataLink* Link = FGrid.DataLink();
    if (FSelectedList.empty() || DataSet() == nullptr || !Link->Active()) {
        FRowFlags.assign(static_cast<std::size_t>(Rows), 'F');
        return;
    }
    const int Saved = Link->ActiveRecord();
    const int Buffered = Link->RecordCount();
    try {
        for (int I = 0; I < Rows; ++I) {
            bool Selected = false;
            // Rows past the buffered records are never selected.
            if (I < Buffered) {
                Link->SetActiveRecord(I);
                Selected = IsCurrentRecordSelected();
            }
            FRowFlags += Selected ? 'T' : 'F';
        }
    } catch (...) {
        // The link's active record is put back also on error, since the loop moves it over each
        // buffer.
        Link->SetActiveRecord(Saved);
        throw;
    }
    Link->SetActiveRecord(Saved);
}

void TwwGridSelection::RefreshCurrentRow()
{
    FGrid.InvalidateRow(FGrid.Row());
}

void TwwGridSelection::SelectRecord()
{
    TDataSet* Set = DataSet();
    if (Set == nullptr)
        return;
    // When the anchor is active, selecting a record moves the anchor to the current record.
    if (FAnchorActive) {
        Set->CheckBrowseMode();
        SetAnchor();
    }
    // CheckBrowseMode takes the record out of edit or insert state, which IsCurrentRecordSelected
    // would otherwise treat as never selected.
    Set->CheckBrowseMode();
    UpdateRowSelectionFlags();
    // An already selected record is left alone, and no event is asked.
    if (IsActiveRowSelected())
        return;
    if (!Ask(OnMultiSelectRecord, true))
        return;
    if (FindSelectedBookmark() == nullptr) {
        // A list from another dataset is cleared before this dataset's bookmark joins it.
        if (FBookmarkOwner != Set) {
            Clear();
            FBookmarkOwner = Set;
        }
        TBookmark Current = Set->GetBookmark();
        if (Current == nullptr)
            return;
        FSelectedList.push_back(Current);
    }
    UpdateRowSelectionFlags();
    RefreshCurrentRow();
}

void TwwGridSelection::UnselectRecord()
{
    TDataSet* Set = DataSet();
    if (Set == nullptr)
        return;
    UpdateRowSelectionFlags();
    if (!IsActiveRowSelected())
        return;
    if (!Ask(OnMultiSelectRecord, false))
        return;
    TBookmark Found = FindSelectedBookmark();
    if (Found == nullptr)
        return;
    // Found is in the list because FindSelectedBookmark returned it from there; it is removed
    // first, then freed.
    FSelectedList.erase(std::find(FSelectedList.begin(), FSelectedList.end(), Found));
    Set->FreeBookmark(Found);
    UpdateRowSelectionFlags();
    RefreshCurrentRow();
}

void TwwGridSelection::UnselectAll()
{
    // The veto is asked only when a handler exists; the anchor is kept.
    if (OnMultiSelectAllRecords && !Ask(OnMultiSelectAllRecords, false))
        return;
    if (FBookmarkOwner != nullptr)
        for (TBookmark Bookmark : FSelectedList)
            FBookmarkOwner->FreeBookmark(Bookmark);
    FSelectedList.clear();
    FGrid.InvalidateGrid();
    FRowFlags.assign(static_cast<std::size_t>(std::max(0, FGrid.VisibleRowCount()) +
                                              FGrid.Records()->RowOffset()),
                     'F');
}

void TwwGridSelection::UnselectRecordRange(TBookmark First, TBookmark Last)
{
    TDataSet* Set = DataSet();
    if (Set == nullptr || FBookmarkOwner != Set)
        return;
    // The index advances only when an entry is kept, because erasing shifts the next entry into I.
    std::size_t I = 0;
    while (I < FSelectedList.size()) {
        TBookmark Entry = FSelectedList[I];
        // Inside means First ≤ Entry ≤ Last; each entry in range is asked about separately, and a
        // veto keeps it.
        const bool Inside = !IsBefore(Set, Entry, First) && !IsAfter(Set, Entry, Last);
        if (Inside && Ask(OnMultiSelectRecord, false)) {
            FSelectedList.erase(FSelectedList.begin() + static_cast<std::ptrdiff_t>(I));
            Set->FreeBookmark(Entry);
        } else {
            ++I;
        }
    }
    FGrid.InvalidateGrid();
}

void TwwGridSelection::AddCurrent(TDataSet* Set)
{
    // The bookmark is either stored in the list or freed, so no record is stored twice.
    TBookmark Current = Set->GetBookmark();
    if (Current == nullptr)
        return;
    bool Stored = false;
    for (TBookmark Bookmark : FSelectedList)
        if (SameRecord(Set->CompareBookmarks(Bookmark, Current)))
            Stored = true;
    if (!Stored && Ask(OnMultiSelectRecord, true))
        FSelectedList.push_back(Current);
    else
        Set->FreeBookmark(Current);
}

void TwwGridSelection::AddThrough(TDataSet* Set, TBookmark Last)
{
    // The current record is added and the walk stops once it is no longer before Last, or past the
    // end; for example, starting on Last adds only that record.
    for (;;) {
        AddCurrent(Set);
        TBookmark Here = Set->GetBookmark();
        const bool Before = IsBefore(Set, Here, Last);
        Set->FreeBookmark(Here);
        if (!Before)
            break;
        Set->Next();
        if (Set->Eof())
            break;
    }
}

void TwwGridSelection::SelectRecordRange(TBookmark Clicked, TBookmark Anchor)
{
    TDataSet* Set = DataSet();
    // With a bookmark missing, nothing is selected, but Clicked, which this method owns, is still
    // freed; Anchor is never freed here.
    if (Set == nullptr || Clicked == nullptr || Anchor == nullptr) {
        if (Set != nullptr && Clicked != nullptr)
            Set->FreeBookmark(Clicked);
        return;
    }
    if (FBookmarkOwner != Set) {
        Clear();
        FBookmarkOwner = Set;
    }
    TwwGridDataLink* Link = FGrid.DataLink();
    const int SavedActive = Link->ActiveRecord();
    {
        // The dataset's controls stay disabled while the walk moves record by record, and are
        // enabled again when the block ends.
        TControlsDisabled Disabled(Set);
        // Either way the earlier bookmark starts the walk: the range is first unselected, then
        // added record by record, and the dataset ends on Clicked (or at the end of the data).
        if (IsBefore(Set, Clicked, Anchor)) {
            UnselectRecordRange(Clicked, Anchor);
            Set->GotoBookmark(Clicked);
            AddThrough(Set, Anchor);
            Set->GotoBookmark(Clicked);
        } else {
            Set->GotoBookmark(Anchor);
            UnselectRecordRange(Anchor, Clicked);
            // A failing move ends the walk; what was added stays selected.
            try {
                AddThrough(Set, Clicked);
            } catch (const std::exception&) {
            }
        }
    }
    Set->FreeBookmark(Clicked);
    // The current record back on the row it was shown on.
    const int Distance = SavedActive - Link->ActiveRecord();
    // For example, a saved record 5 that is now 2 gives a distance of 3: MoveBy(-3) goes back as
    // far as it can and the second MoveBy returns the same count, so the same record is current
    // but sits lower in the buffers.
    if (Distance > 0 && Link->Active()) {
        const int Moved = -Set->MoveBy(-Distance);
        Set->MoveBy(Moved);
    }
    UpdateRowSelectionFlags();
    FGrid.InvalidateGrid();
}

void TwwGridSelection::SortRange(TDataSet* Set, int Lo, int Hi)
{
    // This is a Hoare partition around the middle bookmark, ordered by the dataset's comparison,
    // and it loops on the larger side.
    while (Lo < Hi) {
        TBookmark Pivot = FSelectedList[static_cast<std::size_t>((Lo + Hi) / 2)];
        int I = Lo;
        int J = Hi;
        do {
            while (IsBefore(Set, FSelectedList[static_cast<std::size_t>(I)], Pivot))
                ++I;
            while (IsAfter(Set, FSelectedList[static_cast<std::size_t>(J)], Pivot))
                --J;
            if (I <= J) {
                std::swap(FSelectedList[static_cast<std::size_t>(I)],
                          FSelectedList[static_cast<std::size_t>(J)]);
                ++I;
                --J;
            }
        } while (I <= J);
        // The smaller side by recursion keeps the depth logarithmic.
        if (J - Lo < Hi - I) {
            SortRange(Set, Lo, J);
            Lo = I;
        } else {
            SortRange(Set, I, Hi);
            Hi = J;
        }
    }
}

void TwwGridSelection::SortSelectedList()
{
    TDataSet* Set = DataSet();
    if (Set == nullptr || FBookmarkOwner != Set)
        return;
    // An empty list gives Hi -1, and nothing is sorted.
    SortRange(Set, 0, Count() - 1);
}
