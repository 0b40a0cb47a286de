// platform/ui/olestorage.h: storage for objects, all in memory: a byte array (ILockBytes) on a
// global memory block, and a storage of named streams (IStorage, IStream) kept on such an array.
// A storage is written to its array on Commit and read back from it when opened; its format is
// our own (a header and the named streams in a row), not a compound file of other systems.
#pragma once

#include "platform/ui/ole.h"

#include <cstdint>
#include <string>

extern const IID IID_ISequentialStream;
extern const IID IID_IStream;
extern const IID IID_ILockBytes;
extern const IID IID_IStorage;

using CLSID = GUID;
extern const CLSID CLSID_NULL;

// Access modes of storages and streams (only these are looked at).
enum : DWORD {
    STGM_READ = 0x0,
    STGM_WRITE = 0x1,
    STGM_READWRITE = 0x2,
    STGM_SHARE_EXCLUSIVE = 0x10,
    STGM_CREATE = 0x1000,
    STGM_FAILIFTHERE = 0x0,
};

constexpr HRESULT STG_E_FILENOTFOUND = HResult(0x80030002);
constexpr HRESULT STG_E_ACCESSDENIED = HResult(0x80030005);
constexpr HRESULT STG_E_INVALIDPOINTER = HResult(0x80030009);
constexpr HRESULT STG_E_INVALIDNAME = HResult(0x800300FC);
constexpr HRESULT STG_E_FILEALREADYEXISTS = HResult(0x80030050);
constexpr HRESULT STG_E_FILENOTSTORAGE = HResult(0x800300FE); // the array holds no storage
constexpr HRESULT STG_E_READFAULT = HResult(0x8003001E);

enum : DWORD { STREAM_SEEK_SET = 0, STREAM_SEEK_CUR = 1, STREAM_SEEK_END = 2 };

// What Stat tells of a stream, array or storage.
struct STATSTG {
    std::string Name;
    std::uint64_t cbSize = 0;
    CLSID clsid;
};

class ISequentialStream : public IUnknown {
public:
    // Up to Count bytes from the current place; S_OK also for a short read (Read says how many).
    virtual HRESULT Read(void* Buffer, ULONG Count, ULONG* Read) = 0;
    virtual HRESULT Write(const void* Buffer, ULONG Count, ULONG* Written) = 0;
    static const IID& Id() { return IID_ISequentialStream; }
};

class IStream : public ISequentialStream {
public:
    // STG_E_INVALIDPOINTER for a place before the start.
    virtual HRESULT Seek(std::int64_t Move, DWORD Origin, std::uint64_t* NewPosition) = 0;
    virtual HRESULT SetSize(std::uint64_t Size) = 0;
    virtual HRESULT Stat(STATSTG* Stat) = 0;
    static const IID& Id() { return IID_IStream; }
};

// Bytes addressed by offset; grows when written past its end.
class ILockBytes : public IUnknown {
public:
    virtual HRESULT ReadAt(std::uint64_t Offset, void* Buffer, ULONG Count, ULONG* Read) = 0;
    virtual HRESULT WriteAt(std::uint64_t Offset, const void* Buffer, ULONG Count,
                            ULONG* Written) = 0;
    virtual HRESULT Flush() = 0;
    virtual HRESULT SetSize(std::uint64_t Size) = 0;
    virtual HRESULT Stat(STATSTG* Stat) = 0;
    static const IID& Id() { return IID_ILockBytes; }
};

// Named streams. Changes are seen at once by the storage's own streams and reach the byte array
// under it on Commit.
class IStorage : public IUnknown {
public:
    // STGM_CREATE replaces a stream of that name; without it STG_E_FILEALREADYEXISTS.
    virtual HRESULT CreateStream(const char* Name, DWORD Mode, IStream** Stream) = 0;
    // STG_E_FILENOTFOUND when there is none. The stream shares the storage's bytes.
    virtual HRESULT OpenStream(const char* Name, DWORD Mode, IStream** Stream) = 0;
    virtual HRESULT DestroyElement(const char* Name) = 0;
    // Copies every stream (and the class) into Dest, replacing its streams of the same names.
    virtual HRESULT CopyTo(IStorage* Dest) = 0;
    virtual HRESULT Commit(DWORD Flags) = 0;
    virtual HRESULT SetClass(const CLSID& Clsid) = 0;
    virtual HRESULT Stat(STATSTG* Stat) = 0;
    static const IID& Id() { return IID_IStorage; }
};

// A byte array on Global (a new block when 0). With DeleteOnRelease the block goes with the
// array; without it the caller keeps it (GetHGlobalFromILockBytes).
HRESULT CreateILockBytesOnHGlobal(HGLOBAL Global, BOOL DeleteOnRelease, ILockBytes** Bytes);
HRESULT GetHGlobalFromILockBytes(ILockBytes* Bytes, HGLOBAL* Global);
// A new, empty storage on Bytes (what Bytes held is dropped); Mode needs STGM_READWRITE and
// STGM_CREATE. E_INVALIDARG for other modes, E_POINTER for null arguments.
HRESULT StgCreateDocfileOnILockBytes(ILockBytes* Bytes, DWORD Mode, DWORD Reserved,
                                     IStorage** Storage);
// The storage a Commit left in Bytes; STG_E_FILENOTSTORAGE when they hold none.
HRESULT StgOpenStorageOnILockBytes(ILockBytes* Bytes, IStorage* Priority, DWORD Mode, void* Exclude,
                                   DWORD Reserved, IStorage** Storage);
// A storage of its own in memory, as the rich edit's owner hands out for each new object.
HRESULT CreateMemoryStorage(IStorage** Storage);

// A stream on Global (a new block when 0), freed with the stream when DeleteOnRelease.
HRESULT CreateStreamOnHGlobal(HGLOBAL Global, BOOL DeleteOnRelease, IStream** Stream);

// The whole content of a stream of Storage, or the whole stream; "" when it is missing.
std::string ReadStorageStream(IStorage* Storage, const char* Name);
HRESULT WriteStorageStream(IStorage* Storage, const char* Name, const std::string& Bytes);
