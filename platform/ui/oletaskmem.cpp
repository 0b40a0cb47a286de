// platform/ui/oletaskmem.cpp: the task allocator of the object layer, which is the shell's.
#include "platform/ui/oleobject.h"
#include "platform/ui/shellfolders.h"

#include <cstring>

namespace {
IMalloc* TaskAllocator()
{
    // The allocator is looked up once, on first use, and kept for the process, so every allocation
    // and free goes to the same allocator.
    static IMalloc* Allocator = [] {
        IMalloc* Found = nullptr;
        SHGetMalloc(&Found);
        return Found;
    }();
    return Allocator;
}
} // namespace

void* CoTaskMemAlloc(std::size_t Bytes)
{
    return TaskAllocator()->Alloc(Bytes);
}

void CoTaskMemFree(void* Block)
{
    if (Block != nullptr)
        TaskAllocator()->Free(Block);
}

char* CoTaskMemStrDup(const std::string& Text)
{
    // One byte more holds the terminating zero, which is copied with the text, so the caller gets
    // a C string to free with CoTaskMemFree.
    auto* Copy = static_cast<char*>(CoTaskMemAlloc(Text.size() + 1));
    if (Copy != nullptr)
        std::memcpy(Copy, Text.c_str(), Text.size() + 1);
    return Copy;
}
