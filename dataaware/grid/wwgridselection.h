// dataaware/grid/wwgridselection.h: the records selected in the grid, kept as bookmarks in the
// order they were added, the per-row flags the painting reads, range selection and the vetoes
// asked before each record is added or removed.
#pragma once

#include "platform/db/dataset.h"

#include <functional>
#include <string>
#include <vector>

class TwwCustomDBGrid;

// Asked before a record is added (Selecting true) or removed; clear Accept to refuse.
using TwwMultiSelectRecordEvent =
    std::function<void(TwwCustomDBGrid* Grid, bool Selecting, bool& Accept)>;

class TwwGridSelection {
public:
    // Holder is the component that keeps the reference to the dataset bookmarked.
    TwwGridSelection(TwwCustomDBGrid& Grid, TComponent* Holder);
    ~TwwGridSelection();

    // The stored bookmarks, in the order they were added (dataset order after
    // SortSelectedList). Owned by the selection.
    const std::vector<TBookmark>& SelectedList() const { return FSelectedList; }
    int Count() const { return static_cast<int>(FSelectedList.size()); }

    bool AnchorActive() const { return FAnchorActive; }
    TBookmark Anchor() const { return FSelectionAnchor; }
    // The current record becomes the anchor of a range selection.
    void SetAnchor();
    // Frees the anchor's bookmark and clears the anchor.
    void DropAnchor();
    // Clears the anchor and hands its bookmark to the caller, who frees it through the dataset.
    TBookmark TakeAnchor();
    // Frees every bookmark kept (the dataset is closing or the grid going).
    void Clear();

    // Whether the dataset's current record is stored; false while editing or inserting.
    bool IsCurrentRecordSelected();
    // The flag of grid data row ARow (the record offset added); false outside the flags.
    bool IsRowSelected(int ARow) const;
    bool IsActiveRowSelected() const;
    // One flag per buffer row shown: "T" selected, "F" not.
    void UpdateRowSelectionFlags();
    const std::string& RowFlags() const { return FRowFlags; }
    // The stored bookmark of the current record, or nil.
    TBookmark FindSelectedBookmark();

    void SelectRecord();
    void UnselectRecord();
    void UnselectAll();
    // Selects the records from Clicked to Anchor (either order), both included, replacing
    // what was selected between them. Takes Clicked over and frees it.
    void SelectRecordRange(TBookmark Clicked, TBookmark Anchor);
    // Removes the stored records from First to Last (First not after Last).
    void UnselectRecordRange(TBookmark First, TBookmark Last);
    // Puts the list into dataset order.
    void SortSelectedList();

    TwwMultiSelectRecordEvent OnMultiSelectRecord;
    TwwMultiSelectRecordEvent OnMultiSelectAllRecords;

private:
    TDataSet* DataSet() const;
    bool Ask(const TwwMultiSelectRecordEvent& Event, bool Selecting);
    // Bookmarks the current record and stores it when the veto accepts.
    void AddCurrent(TDataSet* Set);
    // Adds the current record and the ones after it up to Last (or the end of the data).
    void AddThrough(TDataSet* Set, TBookmark Last);
    void RefreshCurrentRow();
    void DatasetGone();
    void SortRange(TDataSet* Set, int Lo, int Hi);

    TwwCustomDBGrid& FGrid;
    // The dataset that handed the bookmarks out; they are freed through it, also when it goes.
    TComponentRef<TDataSet> FBookmarkOwner;
    TBookmark FSelectionAnchor = nullptr;
    bool FAnchorActive = false;
    std::vector<TBookmark> FSelectedList;
    std::string FRowFlags;
};
