// dataaware/grid/wwgridselection.h: the records selected in the grid, kept as bookmarks, and
// the anchor of a range selection.
#pragma once

#include "platform/db/dataset.h"

#include <vector>

class TwwCustomDBGrid;

class TwwGridSelection {
public:
    explicit TwwGridSelection(TwwCustomDBGrid& Grid);
    ~TwwGridSelection();

    bool AnchorActive() const { return FAnchorActive; }
    // Frees the anchor's bookmark and clears the anchor.
    void DropAnchor();
    // Frees every bookmark kept (the dataset is closing or the grid going).
    void Clear();

private:
    [[maybe_unused]] TwwCustomDBGrid& FGrid;
    TDataSet* FBookmarkOwner = nullptr;
    TBookmark FSelectionAnchor = nullptr;
    bool FAnchorActive = false;
    std::vector<TBookmark> FSelectedList;
};
