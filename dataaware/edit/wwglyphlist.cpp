/*
 * Keeps one glyph cache for the whole program, made on demand, which hands out an image list per
 * glyph size. Each list tracks its slots in a bit set of used indexes. AcquireGlyphCache makes the
 * cache, GetList finds or makes a list, and AddMasked and Delete take and free slots. ReturnList
 * drops a list whose count has reached zero, and ReleaseGlyphCacheIfEmpty frees the cache once no
 * list remains.
 */
#include "dataaware/edit/wwglyphlist.h"

#include <algorithm>

namespace {

std::unique_ptr<TGlyphCache>& TheGlyphCache()
{
    static std::unique_ptr<TGlyphCache> Cache;
    return Cache;
}

} // namespace

TGlyphList::TGlyphList(int AWidth, int AHeight) : TImageList(AWidth, AHeight) {}

int TGlyphList::AllocateIndex()
{
    // OpenBit gives the lowest clear index, which can lie at or past Size() when every slot is
    // taken; e.g. with slots 0–2 used it gives 3, and the list grows by one empty image.
    const int Index = FUsed.OpenBit();
    if (Index >= FUsed.Size()) {
        // A slot beyond the list: an empty image makes room for it.
        TCustomImageList::Add(nullptr, nullptr);
        FUsed.SetSize(Index + 1);
    }
    FUsed.SetBits(Index, true);
    return Index;
}

int TGlyphList::AddMasked(TBitmap* Image, TColor MaskColor)
{
    const int Index = AllocateIndex();
    ReplaceMasked(Index, Image, MaskColor);
    ++FCount;
    return Index;
}

void TGlyphList::Delete(int Index)
{
    if (Index < 0 || Index >= FUsed.Size() || !FUsed.Bits(Index))
        return;
    --FCount;
    FUsed.SetBits(Index, false);
}

TGlyphList* TGlyphCache::GetList(int AWidth, int AHeight)
{
    // Lists are searched newest first, and the first one whose size matches is shared rather than
    // duplicated.
    for (auto It = FGlyphLists.rbegin(); It != FGlyphLists.rend(); ++It)
        if ((*It)->Width() == AWidth && (*It)->Height() == AHeight)
            return It->get();
    FGlyphLists.push_back(std::make_unique<TGlyphList>(AWidth, AHeight));
    return FGlyphLists.back().get();
}

void TGlyphCache::ReturnList(TGlyphList* List)
{
    if (List == nullptr || List->Count() != 0)
        return;
    // A list that still holds images is kept, so a caller may return a list after every Delete
    // without losing glyphs in use.
    std::erase_if(FGlyphLists, [List](const auto& Held) { return Held.get() == List; });
}

TGlyphCache* GlyphCache()
{
    return TheGlyphCache().get();
}

TGlyphCache* AcquireGlyphCache()
{
    auto& Cache = TheGlyphCache();
    if (!Cache)
        Cache = std::make_unique<TGlyphCache>();
    return Cache.get();
}

void ReleaseGlyphCacheIfEmpty()
{
    auto& Cache = TheGlyphCache();
    if (Cache && Cache->Empty())
        Cache.reset();
}
