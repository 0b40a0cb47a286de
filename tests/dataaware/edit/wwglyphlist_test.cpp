// The shared glyph lists: slots reused after a delete, a list per size, lists and the cache
// freed with their last user.
#include "dataaware/edit/wwglyphlist.h"

#include <gtest/gtest.h>

#include <memory>

namespace WwGlyphListTest {

// A bitmap of one solid colour, so a pixel read back shows which image sits in a slot.
std::unique_ptr<TBitmap> Filled(int Width, int Height, TColor Color)
{
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetSize(Width, Height);
    Bitmap->Canvas()->Brush()->SetColor(Color);
    Bitmap->Canvas()->FillRect(Rect(0, 0, Width, Height));
    return Bitmap;
}

// Count counts the slots in use, while TImageList::Count counts every image the list holds. Delete
// frees a slot, and deleting a free slot or one never used does nothing. The next add fills freed
// slot 1 with the new image instead of appending.
TEST(WwGlyphList, FreedSlotsAreTakenAgainAndTheListNeverShrinks)
{
    TGlyphList List(8, 8);
    auto Red = Filled(8, 8, clRed);
    EXPECT_EQ(List.AddMasked(Red.get(), clNone), 0);
    EXPECT_EQ(List.AddMasked(Red.get(), clNone), 1);
    EXPECT_EQ(List.AddMasked(Red.get(), clNone), 2);
    EXPECT_EQ(List.Count(), 3);
    List.Delete(1);
    List.Delete(1); // already free
    List.Delete(7); // never used
    EXPECT_EQ(List.Count(), 2);
    EXPECT_EQ(List.TImageList::Count(), 3);
    auto Blue = Filled(8, 8, clBlue);
    EXPECT_EQ(List.AddMasked(Blue.get(), clNone), 1);
    EXPECT_EQ(List.TImageList::Count(), 3);
    EXPECT_EQ(List.Count(), 3);
    TBitmap Out;
    ASSERT_TRUE(List.GetBitmap(1, &Out));
    // The top byte of the pixel value is masked off before comparing it with the colour.
    EXPECT_EQ(Out.Canvas()->Pixels(3, 3) & 0xFFFFFF, clBlue);
    // With no slot free, the add appends at index 3.
    EXPECT_EQ(List.AddMasked(Blue.get(), clNone), 3);
}

// GetList returns the same list for the same size and a separate list for each other size.
// ReturnList keeps a list that still holds images, ignores nullptr, and frees a list once it is
// empty.
TEST(WwGlyphList, TheCacheHandsOutOneListPerSizeAndFreesEmptyOnes)
{
    TGlyphCache Cache;
    TGlyphList* A = Cache.GetList(16, 16);
    TGlyphList* B = Cache.GetList(10, 8);
    EXPECT_NE(A, B);
    EXPECT_EQ(Cache.GetList(16, 16), A);
    auto Red = Filled(16, 16, clRed);
    const int Index = A->AddMasked(Red.get(), clNone);
    Cache.ReturnList(A); // still in use
    EXPECT_EQ(Cache.GetList(16, 16), A);
    Cache.ReturnList(nullptr);
    Cache.ReturnList(B);
    EXPECT_FALSE(Cache.Empty());
    A->Delete(Index);
    Cache.ReturnList(A);
    EXPECT_TRUE(Cache.Empty());
}

// The program-wide cache must not exist when the test starts. AcquireGlyphCache creates it once
// and then returns the same one. ReleaseGlyphCacheIfEmpty frees it only after every list has been
// returned.
TEST(WwGlyphList, TheProgramCacheLivesWhileItHoldsLists)
{
    ASSERT_EQ(GlyphCache(), nullptr);
    TGlyphCache* Cache = AcquireGlyphCache();
    EXPECT_EQ(AcquireGlyphCache(), Cache);
    TGlyphList* List = Cache->GetList(4, 4);
    ReleaseGlyphCacheIfEmpty();
    EXPECT_EQ(GlyphCache(), Cache);
    Cache->ReturnList(List);
    ReleaseGlyphCacheIfEmpty();
    EXPECT_EQ(GlyphCache(), nullptr);
}

} // namespace WwGlyphListTest
