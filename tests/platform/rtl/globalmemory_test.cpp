// Tests of global memory blocks: handle checks, resizing, and a keeper's claim on a block.
#include "platform/rtl/globalmemory.h"
#include "tests/support/globalblocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using TestSupport::TextBlock;
using GlobalMemoryTest = TestSupport::TGlobalBlocksTest;

// GlobalUnlock returns true while a lock is still held and false once the count reaches zero, so
// two locks take two unlocks. After that, a third unlock also returns false.
TEST_F(GlobalMemoryTest, GlobalMemoryChecksItsHandles)
{
    // The check below expects the four bytes to read as zero even though only GMEM_MOVEABLE is
    // passed.
    HGLOBAL Mem = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_NE(Mem, 0u);
    EXPECT_EQ(GlobalSize(Mem), 4u);
    auto* Bytes = static_cast<unsigned char*>(GlobalLock(Mem));
    ASSERT_NE(Bytes, nullptr);
    EXPECT_EQ(Bytes[0] | Bytes[1] | Bytes[2] | Bytes[3], 0);
    EXPECT_EQ(GlobalLock(Mem), Bytes); // locks nest, the address stays
    EXPECT_TRUE(GlobalUnlock(Mem));
    EXPECT_FALSE(GlobalUnlock(Mem));
    EXPECT_FALSE(GlobalUnlock(Mem)); // not locked any more

    // GlobalFree returns 0 when it frees the block. When it refuses, it hands the handle back, as
    // the second call shows.
    EXPECT_EQ(GlobalFree(Mem), 0u);
    EXPECT_EQ(GlobalFree(Mem), Mem); // twice: refused
    // Every call on the freed handle fails quietly: a null lock, size 0 and 0 from GlobalReAlloc.
    // The handle 12345, which was never allocated, behaves the same way.
    EXPECT_EQ(GlobalLock(Mem), nullptr);
    EXPECT_EQ(GlobalSize(Mem), 0u);
    EXPECT_EQ(GlobalReAlloc(Mem, 8, GMEM_MOVEABLE), 0u);
    EXPECT_EQ(GlobalLock(12345), nullptr);

    // Even a block of zero bytes gives a non-null address when locked.
    HGLOBAL Empty = GlobalAlloc(GHND, 0);
    EXPECT_NE(GlobalLock(Empty), nullptr);
    GlobalUnlock(Empty);
    EXPECT_EQ(GlobalFree(Empty), 0u);
}

TEST_F(GlobalMemoryTest, BytesCopiesTheWholeBlockAndLeavesItUnlocked)
{
    HGLOBAL Mem = TextBlock(std::string("a\0b", 3));
    // Three bytes go in and four come back, so the block ends in an added zero and GlobalBytes
    // copies its full size, not up to the first zero.
    EXPECT_EQ(GlobalBytes(Mem), std::string("a\0b\0", 4));
    EXPECT_FALSE(GlobalUnlock(Mem)); // not left locked
    EXPECT_EQ(GlobalFree(Mem), 0u);
    EXPECT_EQ(GlobalBytes(Mem), ""); // a stale handle
}

TEST_F(GlobalMemoryTest, ReAllocKeepsTheBytesAndZeroesTheGrowth)
{
    HGLOBAL Mem = TextBlock("abcdef");
    // The handle stays the same through shrinking to 3 and then growing to 10. The first three
    // bytes survive, and GMEM_ZEROINIT makes the seven new ones zero.
    ASSERT_EQ(GlobalReAlloc(Mem, 3, GMEM_MOVEABLE), Mem);
    ASSERT_EQ(GlobalReAlloc(Mem, 10, GMEM_MOVEABLE | GMEM_ZEROINIT), Mem);
    EXPECT_EQ(GlobalSize(Mem), 10u);
    auto* Bytes = static_cast<const char*>(GlobalLock(Mem));
    EXPECT_EQ(std::string(Bytes, 10), std::string("abc") + std::string(7, '\0'));
    // A locked block cannot be resized with moving allowed. GMEM_MODIFY with size 0 returns the
    // handle and leaves the size at 10.
    EXPECT_EQ(GlobalReAlloc(Mem, 20, GMEM_MOVEABLE), 0u) << "a locked block does not move";
    EXPECT_EQ(GlobalReAlloc(Mem, 0, GMEM_MODIFY), Mem);
    EXPECT_EQ(GlobalSize(Mem), 10u);
    GlobalUnlock(Mem);
    EXPECT_EQ(GlobalFree(Mem), 0u);
}

TEST_F(GlobalMemoryTest, AClaimedBlockIsFreedOnlyByItsKeeper)
{
    HGLOBAL Mem = TextBlock("kept");
    // GlobalClaim succeeds only once for a live block. It returns false for a second claim, a
    // freed block and a zero handle.
    ASSERT_TRUE(GlobalClaim(Mem));
    EXPECT_FALSE(GlobalClaim(Mem)) << "one keeper";
    // A plain GlobalFree is refused and the text stays readable. Only GlobalFreeClaimed releases
    // the block, and calling it again on the stale handle does nothing.
    EXPECT_EQ(GlobalFree(Mem), Mem) << "the keeper owns it";
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(Mem))), "kept");
    GlobalUnlock(Mem);
    GlobalFreeClaimed(Mem);
    EXPECT_EQ(GlobalLock(Mem), nullptr);
    EXPECT_FALSE(GlobalClaim(Mem)) << "a freed block is no block";
    EXPECT_FALSE(GlobalClaim(0));
    GlobalFreeClaimed(Mem); // twice: nothing happens
}

} // namespace
