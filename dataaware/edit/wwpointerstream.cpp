/*
 * Streams over a caller's buffer without owning it. Reads and writes copy at most the bytes left
 * before the end and advance the position. A seek may go past the end, after which reads and
 * writes return 0. The size can never change. The const constructor leaves no writable pointer, so
 * writing to a non-empty read-only stream raises.
 */
#include "dataaware/edit/wwpointerstream.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <cstring>

TPointerStream::TPointerStream(void* Ptr, int64_t ASize)
{
    SetPointer(Ptr, ASize);
}

TPointerStream::TPointerStream(const void* Ptr, int64_t ASize)
{
    SetPointer(nullptr, 0);
    FPtr = static_cast<const unsigned char*>(Ptr);
    FSize = Ptr != nullptr ? std::max<int64_t>(ASize, 0) : 0;
}

void TPointerStream::SetPointer(void* Ptr, int64_t ASize)
{
    FWritable = static_cast<unsigned char*>(Ptr);
    FPtr = FWritable;
    FSize = Ptr != nullptr ? std::max<int64_t>(ASize, 0) : 0;
    FPos = 0;
}

int64_t TPointerStream::Read(void* Buffer, int64_t Count)
{
    const int64_t Available = FSize - FPos;
    if (Count <= 0 || Available <= 0)
        return 0;
    const int64_t N = std::min(Count, Available);
    std::memcpy(Buffer, FPtr + FPos, static_cast<size_t>(N));
    FPos += N;
    return N;
}

int64_t TPointerStream::Write(const void* Buffer, int64_t Count)
{
    // A read-only stream of size 0 does not raise; the write returns 0.
    if (FWritable == nullptr && FSize > 0)
        throw EStreamError("Stream write error");
    const int64_t Room = FSize - FPos;
    if (Count <= 0 || Room <= 0)
        return 0;
    const int64_t N = std::min(Count, Room);
    std::memcpy(FWritable + FPos, Buffer, static_cast<size_t>(N));
    FPos += N;
    return N;
}

int64_t TPointerStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    // The base follows the origin. A negative or overflowing result raises: at position 10,
    // Seek(-20, soCurrent) gives -10.
    const int64_t Base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPos : FSize;
    int64_t Result = 0;
    if (__builtin_add_overflow(Base, Offset, &Result) || Result < 0)
        throw EStreamError("Invalid stream position");
    FPos = Result;
    return Result;
}

void TPointerStream::SetSize(int64_t NewSize)
{
    if (NewSize != FSize)
        throw EStreamError("Stream size cannot be changed");
}
