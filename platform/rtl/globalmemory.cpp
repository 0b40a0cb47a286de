// platform/rtl/globalmemory.cpp: the table of global memory blocks.
#include "platform/rtl/globalmemory.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace {

struct TBlock {
    // Data holds max(Size, 1) bytes, so Size, not Data.size(), is the block's length.
    std::vector<unsigned char> Data; // at least one byte, so a locked block has an address
    std::size_t Size = 0;
    UINT Flags = 0;
    int Locks = 0;
    bool Claimed = false;
};

// The one table of the process: a handle is valid in every unit that receives it.
struct TBlockTable {
    std::mutex Mutex;
    std::unordered_map<HGLOBAL, std::unique_ptr<TBlock>> Blocks;
    // Handles count up from 0x1000 in steps of 8 and are not handed out twice while the counter
    // runs, so 0 never names a block and a freed handle finds nothing.
    HGLOBAL NextHandle = 0x1000;
};

TBlockTable& Table()
{
    static TBlockTable T;
    return T;
}

// Callers must hold T.Mutex.
TBlock* FindBlock(TBlockTable& T, HGLOBAL Mem)
{
    auto It = T.Blocks.find(Mem);
    return It == T.Blocks.end() ? nullptr : It->second.get();
}

} // namespace

HGLOBAL GlobalAlloc(UINT Flags, std::size_t Bytes)
{
    // Built before the mutex is taken, so a large allocation does not hold up other callers; a
    // failure leaves the table unchanged.
    auto Block = std::make_unique<TBlock>();
    try {
        Block->Data.assign(std::max<std::size_t>(Bytes, 1), 0); // zeroed whatever the flags
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::length_error&) {
        return 0;
    }
    Block->Size = Bytes;
    // GMEM_MODIFY is a request to GlobalReAlloc, not a property of a block, so it is not stored.
    Block->Flags = Flags & ~GMEM_MODIFY;
    TBlockTable& T = Table();
    std::lock_guard<std::mutex> Lock(T.Mutex);
    const HGLOBAL Handle = T.NextHandle;
    T.NextHandle += 8;
    T.Blocks.emplace(Handle, std::move(Block));
    return Handle;
}

void* GlobalLock(HGLOBAL Mem)
{
    TBlockTable& T = Table();
    std::lock_guard<std::mutex> Lock(T.Mutex);
    TBlock* Block = FindBlock(T, Mem);
    if (!Block)
        return nullptr;
    ++Block->Locks;
    return Block->Data.data();
}

BOOL GlobalUnlock(HGLOBAL Mem)
{
    TBlockTable& T = Table();
    std::lock_guard<std::mutex> Lock(T.Mutex);
    TBlock* Block = FindBlock(T, Mem);
    if (!Block || Block->Locks == 0)
        return 0;
    // After two GlobalLock calls the first unlock returns true and the second false; a third finds
    // Locks at 0 and fails.
    return --Block->Locks > 0;
}

std::size_t GlobalSize(HGLOBAL Mem)
{
    TBlockTable& T = Table();
    std::lock_guard<std::mutex> Lock(T.Mutex);
    TBlock* Block = FindBlock(T, Mem);
    return Block ? Block->Size : 0;
}

HGLOBAL GlobalFree(HGLOBAL Mem)
{
    TBlockTable& T = Table();
    std::lock_guard<std::mutex> Lock(T.Mutex);
    TBlock* Block = FindBlock(T, Mem);
    if (!Block || Block->Claimed)
        return Mem;
    T.Blocks.erase(Mem);
    return 0;
}

HGLOBAL GlobalReAlloc(HGLOBAL Mem, std::size_t Bytes, UINT Flags)
{
    TBlockTable& T = Table();
    std::lock_guard<std::mutex> Lock(T.Mutex);
    TBlock* Block = FindBlock(T, Mem);
    if (!Block)
        return 0;
    if (Flags & GMEM_MODIFY) {
        // Only the GMEM_MOVEABLE bit is replaced; Bytes is ignored.
        Block->Flags = (Block->Flags & ~GMEM_MOVEABLE) | (Flags & GMEM_MOVEABLE);
        return Mem;
    }
    if (Block->Locks > 0 && Bytes != Block->Size)
        return 0; // its address was handed out
    try {
        if (Bytes > Block->Size) {
            // A zero-byte block keeps one padding byte that a lock may have written; clearing it
            // first makes the whole grown range zero. Example: Size 0 growing to 4 clears that
            // byte, then resize appends three zeros.
            const std::size_t Kept = std::min(Block->Size, Block->Data.size());
            std::fill(Block->Data.begin() + static_cast<std::ptrdiff_t>(Kept), Block->Data.end(),
                      0);
        }
        Block->Data.resize(std::max<std::size_t>(Bytes, 1), 0);
        Block->Size = Bytes;
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::length_error&) {
        return 0;
    }
    return Mem;
}

std::size_t GlobalBlockCount()
{
    TBlockTable& T = Table();
    std::lock_guard<std::mutex> Lock(T.Mutex);
    return T.Blocks.size();
}

bool GlobalClaim(HGLOBAL Mem)
{
    TBlockTable& T = Table();
    std::lock_guard<std::mutex> Lock(T.Mutex);
    TBlock* Block = FindBlock(T, Mem);
    if (!Block || Block->Claimed)
        return false;
    Block->Claimed = true;
    return true;
}

// Erases whatever the handle names: claimed, unclaimed or still locked.
void GlobalFreeClaimed(HGLOBAL Mem)
{
    TBlockTable& T = Table();
    std::lock_guard<std::mutex> Lock(T.Mutex);
    T.Blocks.erase(Mem);
}

std::string GlobalBytes(HGLOBAL Mem)
{
    // A zero-byte block still locks to an address, so it gives an empty string rather than
    // failing.
    const std::size_t Size = GlobalSize(Mem);
    const void* Data = GlobalLock(Mem);
    if (Data == nullptr)
        return {};
    std::string Bytes(static_cast<const char*>(Data), Size);
    GlobalUnlock(Mem);
    return Bytes;
}
