// dataaware/base/wwrichmemorystream.h: TwwRichMemoryStream, the memory stream of every rich-text
// transfer: it grows in steps of 128 KB, so a large document is copied with few reallocations.
#pragma once

#include "platform/rtl/stream.h"

#include <cstdint>

class TwwRichMemoryStream : public TMemoryStream {
public:
    static constexpr int64_t GrowthStep = 131072;

    // A positive NewCapacity rounded up to a whole step (written back); the block kept, freed
    // (0) or grown. EStreamError "Out of memory while expanding memory stream" when it cannot.
    void* Realloc(int64_t& NewCapacity);
    int64_t Capacity() const { return FCapacity; }
    void SetSize(int64_t NewSize) override;

private:
    int64_t FCapacity = 0;
};
