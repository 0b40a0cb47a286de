// dataaware/grid/wwgridselection.cpp: the records selected in the grid.
#include "dataaware/grid/wwgridselection.h"

#include "dataaware/grid/wwcustomdbgrid.h"

TwwGridSelection::TwwGridSelection(TwwCustomDBGrid& Grid) : FGrid(Grid) {}

TwwGridSelection::~TwwGridSelection()
{
    Clear();
}

void TwwGridSelection::DropAnchor()
{
    if (FSelectionAnchor != nullptr && FBookmarkOwner != nullptr)
        FBookmarkOwner->FreeBookmark(FSelectionAnchor);
    FSelectionAnchor = nullptr;
    FAnchorActive = false;
}

void TwwGridSelection::Clear()
{
    DropAnchor();
    if (FBookmarkOwner != nullptr)
        for (TBookmark Bookmark : FSelectedList)
            FBookmarkOwner->FreeBookmark(Bookmark);
    FSelectedList.clear();
    FBookmarkOwner = nullptr;
}
