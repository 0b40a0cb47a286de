/*
 * Keeps the navigator's saved bookmarks as owned entries, each tied to a dataset. Find serves both
 * saving and restoring, and HasValid is a restoring Find that takes nothing. Drop removes a
 * dataset's entries. Forget first detaches entries from a dataset that is being freed, so that
 * their bookmarks are let go of without it.
 */
#include "dataaware/dialogs/wwnavbookmark.h"

#include <algorithm>

TwwNavBookmark::TwwNavBookmark(TDataSet* ADataSet, TBookmark ABookmark)
    : FDataSet(ADataSet), FBookmark(ABookmark)
{
}

TwwNavBookmark::~TwwNavBookmark()
{
    // An entry detached by DataSetGone deletes its bookmark directly, because it no longer has a
    // dataset to free it through.
    if (FDataSet != nullptr)
        FDataSet->FreeBookmark(FBookmark);
    else
        delete FBookmark;
}

void TwwNavBookmark::Replace(TBookmark Value)
{
    if (FDataSet != nullptr)
        FDataSet->FreeBookmark(FBookmark);
    FBookmark = Value;
}

void TwwNavBookmark::DataSetGone()
{
    FDataSet = nullptr;
}

TwwNavBookmark* TwwNavBookmarks::Find(TDataSet* DataSet, bool Save, bool& Changed)
{
    Changed = false;
    if (DataSet == nullptr)
        return nullptr;
    // Examines from the newest entry back.
    for (auto It = FItems.rbegin(); It != FItems.rend(); ++It) {
        TwwNavBookmark* Entry = It->get();
        if (Entry->DataSet() != DataSet)
            continue;
        if (Save) {
            // While saving, each matching entry examined takes a fresh bookmark before its
            // validity is checked.
            Entry->Replace(DataSet->GetBookmark());
            Changed = true;
        }
        if (DataSet->BookmarkValid(Entry->Bookmark()))
            return Entry;
    }
    // Restoring with no valid entry returns nil and makes no entry.
    if (!Save)
        return nullptr;
    FItems.push_back(std::make_unique<TwwNavBookmark>(DataSet, DataSet->GetBookmark()));
    Changed = true;
    return FItems.back().get();
}

bool TwwNavBookmarks::HasValid(TDataSet* DataSet)
{
    bool Changed = false;
    return Find(DataSet, false, Changed) != nullptr;
}

void TwwNavBookmarks::Drop(TDataSet* DataSet)
{
    // Erasing destroys the entries, and their destructors free the bookmarks through DataSet.
    std::erase_if(FItems, [DataSet](const auto& Entry) { return Entry->DataSet() == DataSet; });
}

void TwwNavBookmarks::Forget(const TComponent* DataSet)
{
    for (auto& Entry : FItems)
        if (static_cast<const TComponent*>(Entry->DataSet()) == DataSet)
            Entry->DataSetGone();
    // Detached entries now have a nil dataset, so Drop(nullptr) erases exactly those.
    Drop(nullptr);
}

bool TwwNavBookmarks::Holds(const TComponent* DataSet) const
{
    return std::any_of(FItems.begin(), FItems.end(), [DataSet](const auto& Entry) {
        // Detached entries do not count.
        return Entry->DataSet() != nullptr &&
               static_cast<const TComponent*>(Entry->DataSet()) == DataSet;
    });
}
