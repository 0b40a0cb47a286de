/*
 * A memory stream whose capacity moves in 128 KB steps. SetSize calls Realloc only when the size
 * passes the capacity or drops to zero. Realloc rounds the request up, then frees, shrinks or
 * reserves the backing string. Allocation and length failures become EStreamError.
 */
#include "dataaware/base/wwrichmemorystream.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>

void* TwwRichMemoryStream::Realloc(int64_t& NewCapacity)
{
    if (NewCapacity > 0) {
        // Keeps the rounding addition below from overflowing.
        if (NewCapacity > INT64_MAX - GrowthStep)
            throw EStreamError("Out of memory while expanding memory stream");
        // Example: 200000 becomes (200000 + 131071) / 131072 * 131072 = 262144.
        NewCapacity = (NewCapacity + GrowthStep - 1) / GrowthStep * GrowthStep;
    }
    if (NewCapacity == FCapacity)
        return Memory();
    if (NewCapacity <= 0) {
        FData.clear();
        FData.shrink_to_fit();
        FCapacity = 0;
        return nullptr;
    }
    try {
        if (static_cast<uint64_t>(NewCapacity) > FData.max_size())
            throw std::bad_alloc();
        // A shrink copies into a string reserved at the new size rather than relying on reserve to
        // release memory; bytes beyond NewCapacity are dropped.
        if (NewCapacity < static_cast<int64_t>(FData.capacity())) {
            // Shrinking: a block of the new size, the bytes that fit copied.
            std::string Smaller;
            Smaller.reserve(static_cast<std::size_t>(NewCapacity));
            Smaller.assign(FData, 0, std::min(FData.size(), static_cast<std::size_t>(NewCapacity)));
            FData.swap(Smaller);
        } else {
            FData.reserve(static_cast<std::size_t>(NewCapacity));
        }
    } catch (const std::bad_alloc&) {
        throw EStreamError("Out of memory while expanding memory stream");
    } catch (const std::length_error&) {
        throw EStreamError("Out of memory while expanding memory stream");
    }
    // FCapacity records the rounded request, not the string's own capacity().
    FCapacity = NewCapacity;
    return Memory();
}

void TwwRichMemoryStream::SetSize(int64_t NewSize)
{
    // Any smaller size other than zero keeps the current block.
    if (NewSize > FCapacity || NewSize == 0) {
        int64_t Wanted = NewSize;
        Realloc(Wanted);
    }
    TMemoryStream::SetSize(NewSize);
}
