// dataaware/edit/wwglyphlist.h: the image lists behind the drop-down buttons' glyphs. A
// TGlyphList holds images of one size and reuses freed slots; the program's one TGlyphCache
// hands out a list per size, shared by every button whose glyph has that size.
#pragma once

#include "platform/gfx/imagelist.h"
#include "platform/rtl/bits.h"

#include <memory>
#include <vector>

class TGlyphList : public TImageList {
public:
    TGlyphList(int AWidth, int AHeight);

    // Puts Image in the first free slot (growing the list when none is free); pixels of
    // MaskColor are transparent (clDefault: the bottom-left pixel's colour). The slot's index.
    int AddMasked(TBitmap* Image, TColor MaskColor);
    // Frees the slot for the next image; the list never shrinks. A free or unknown index is
    // left alone.
    void Delete(int Index);
    // Slots in use.
    int Count() const { return FCount; }

private:
    int AllocateIndex();

    TBits FUsed;
    int FCount = 0;
};

class TGlyphCache : public TObject {
public:
    // The list for images of that size, made when there is none yet.
    TGlyphList* GetList(int AWidth, int AHeight);
    // Frees List once no image of it is in use.
    void ReturnList(TGlyphList* List);
    bool Empty() const { return FGlyphLists.empty(); }

private:
    std::vector<std::unique_ptr<TGlyphList>> FGlyphLists;
};

// The program's glyph cache: nil until a glyph needs it.
TGlyphCache* GlyphCache();
// The cache, made when there is none.
TGlyphCache* AcquireGlyphCache();
// Frees the cache when it holds no list.
void ReleaseGlyphCacheIfEmpty();
