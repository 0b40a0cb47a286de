// platform/db/bookmarks.h: the bookmarks a dataset hands out. GetBookmark gives a TBookmark the
// caller frees through the dataset; the keeper counts those still out, and compares two in the
// order its dataset gives their data, a nil bookmark before any other.
#pragma once

#include "platform/db/dataset.h"

#include <functional>

class TBookmarkKeeper {
public:
    TBookmarkKeeper() = default;
    TBookmarkKeeper(const TBookmarkKeeper&) = delete;
    TBookmarkKeeper& operator=(const TBookmarkKeeper&) = delete;

    // Nil for empty data.
    TBookmark Make(const TBookmarkStr& Data);
    void Free(TBookmark Bookmark);
    int Outstanding() const { return FOutstanding; }

    // The order of two bookmarks' data: -1, 0 or 1.
    using TCompare = std::function<int(const TBookmarkStr& A, const TBookmarkStr& B)>;
    static int Compare(TBookmark A, TBookmark B, const TCompare& Order);

private:
    int FOutstanding = 0;
};
