// dataaware/edit/wwpointerstream.h: TPointerStream, a memory stream over bytes it does not own,
// so that a stored value is read in place instead of being copied first.
#pragma once

#include "platform/rtl/stream.h"

#include <cstdint>

// Reads and writes stay inside the buffer: a write stops at its end, and the size never
// changes. The buffer must outlive the stream.
class TPointerStream : public TMemoryStream {
public:
    TPointerStream(void* Ptr, int64_t ASize);
    TPointerStream(const void* Ptr, int64_t ASize); // read only: a write raises

    void SetPointer(void* Ptr, int64_t ASize);

    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t Size() override { return FSize; }
    // Raises EStreamError unless NewSize is the size it has.
    void SetSize(int64_t NewSize) override;

    const void* Memory() const { return FPtr; }

private:
    const unsigned char* FPtr = nullptr;
    unsigned char* FWritable = nullptr;
    int64_t FSize = 0;
    int64_t FPos = 0;
};
