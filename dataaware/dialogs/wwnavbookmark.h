// dataaware/dialogs/wwnavbookmark.h: the navigator's saved bookmarks: TwwNavBookmark, a dataset
// and a bookmark of it, and TwwNavBookmarks, the list of them (one live entry per dataset).
#pragma once

#include "platform/db/dataset.h"

#include <memory>
#include <vector>

class TwwNavBookmark : public TObject {
public:
    TwwNavBookmark(TDataSet* ADataSet, TBookmark ABookmark);
    // Frees the bookmark through its dataset.
    ~TwwNavBookmark() override;
    TwwNavBookmark(const TwwNavBookmark&) = delete;
    TwwNavBookmark& operator=(const TwwNavBookmark&) = delete;

    TDataSet* DataSet() const { return FDataSet; }
    TBookmark Bookmark() const { return FBookmark; }
    // A new bookmark in place of the old one, which is freed.
    void Replace(TBookmark Value);
    // The dataset is going away: the bookmark is let go of without it.
    void DataSetGone();

private:
    TDataSet* FDataSet;
    TBookmark FBookmark;
};

class TwwNavBookmarks {
public:
    // The entry of DataSet whose bookmark the dataset still accepts, the entries examined from
    // the last. With Save each one looked at takes the dataset's current bookmark first, and
    // without any entry a new one is made. Nil when restoring finds none. Changed is set when a
    // bookmark was taken.
    TwwNavBookmark* Find(TDataSet* DataSet, bool Save, bool& Changed);
    // Whether DataSet has a valid saved bookmark.
    bool HasValid(TDataSet* DataSet);
    // The entries of DataSet, their bookmarks freed through it.
    void Drop(TDataSet* DataSet);
    // The entries of a dataset being freed (compared by address: it may be a dataset no more).
    void Forget(const TComponent* DataSet);
    bool Holds(const TComponent* DataSet) const;
    int Count() const { return static_cast<int>(FItems.size()); }

private:
    std::vector<std::unique_ptr<TwwNavBookmark>> FItems;
};
