// platform/db/bookmarks.cpp: handing out, freeing and comparing bookmarks.
#include "platform/db/bookmarks.h"

// Empty data makes no bookmark and is not counted, and Free passes over nil, so the count stays
// matched.
TBookmark TBookmarkKeeper::Make(const TBookmarkStr& Data)
{
    if (Data.empty())
        return nullptr;
    ++FOutstanding;
    return new TBookmarkRec{Data};
}

void TBookmarkKeeper::Free(TBookmark Bookmark)
{
    if (Bookmark == nullptr)
        return;
    --FOutstanding;
    delete Bookmark;
}

int TBookmarkKeeper::Compare(TBookmark A, TBookmark B, const TCompare& Order)
{
    // The same pointer (two nils included) is equal without asking Order; Order's answer is
    // clamped, so 7 becomes 1 and -3 becomes -1.
    if (A == B)
        return 0;
    if (A == nullptr)
        return -1;
    if (B == nullptr)
        return 1;
    if (A->Data == B->Data)
        return 0;
    int Result = Order(A->Data, B->Data);
    return Result < 0 ? -1 : Result > 0 ? 1 : 0;
}
