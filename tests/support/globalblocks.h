// Test helpers for global memory blocks: a block holding a text, the text or the bytes a block
// holds, and a fixture that fails a test which leaves a block behind.
#pragma once

#include "platform/rtl/globalmemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace TestSupport {

// A movable block with Text and its NUL, unlocked.
inline HGLOBAL TextBlock(const std::string& Text)
{
    HGLOBAL Mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, Text.size() + 1);
    std::memcpy(GlobalLock(Mem), Text.c_str(), Text.size() + 1);
    GlobalUnlock(Mem);
    return Mem;
}

inline std::string TextOf(HANDLE Mem)
{
    const char* Bytes = static_cast<const char*>(GlobalLock(Mem));
    std::string Result = Bytes ? Bytes : "<bad handle>";
    GlobalUnlock(Mem);
    return Result;
}

// Every byte a block holds, its size's worth.
inline std::string BytesOf(HANDLE Mem)
{
    const auto* Bytes = static_cast<const char*>(GlobalLock(Mem));
    std::string Result = Bytes ? std::string(Bytes, GlobalSize(Mem)) : std::string();
    GlobalUnlock(Mem);
    return Result;
}

// Counts the live blocks before a test and checks the count after it. Derived fixtures that
// set up more call these first / last.
class TGlobalBlocksTest : public testing::Test {
protected:
    void SetUp() override { FBlocks = GlobalBlockCount(); }
    void TearDown() override { EXPECT_EQ(GlobalBlockCount(), FBlocks) << "a block was leaked"; }

private:
    std::size_t FBlocks = 0;
};

} // namespace TestSupport
