// platform/ui/olestorage.cpp: byte arrays and streams on global memory, and storages of named
// streams that commit to a byte array in a format of our own.
#include "platform/ui/olestorage.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace {

// Bytes in a global block, grown as written.
class THGlobalBytes {
public:
    // With DeleteOnRelease the block is freed along with this object; without it the caller keeps
    // the block. The logical size starts at 0 until MakeGlobalBytes sets it.
    THGlobalBytes(HGLOBAL Global, bool DeleteOnRelease) : FGlobal(Global), FDelete(DeleteOnRelease)
    {
    }
    ~THGlobalBytes()
    {
        if (FDelete)
            GlobalFree(FGlobal);
    }
    // A copy would free the same block a second time, so copying is deleted.
    THGlobalBytes(const THGlobalBytes&) = delete;
    THGlobalBytes& operator=(const THGlobalBytes&) = delete;

    HGLOBAL Global() const { return FGlobal; }
    std::uint64_t Size() const { return FSize; }
    // This sets only how many bytes count as content and leaves the block alone, so Size must not
    // exceed the block's GlobalSize, which ReadAt and WriteAt rely on.
    void SetLogicalSize(std::uint64_t Size) { FSize = Size; }

    // Reads stop at the logical size, not at the block's size. With FSize 10, Offset 8 and Count
    // 5, two bytes are copied and 2 is returned. An offset at or past the end gives 0.
    ULONG ReadAt(std::uint64_t Offset, void* Buffer, ULONG Count) const
    {
        if (Offset >= FSize)
            return 0;
        const auto Take = static_cast<ULONG>(std::min<std::uint64_t>(Count, FSize - Offset));
        const auto* Data = static_cast<const char*>(GlobalLock(FGlobal));
        // A block that cannot be locked reads as empty.
        if (Data == nullptr)
            return 0;
        std::memcpy(Buffer, Data + Offset, Take);
        GlobalUnlock(FGlobal);
        return Take;
    }
    // Writing past the end grows the array first. A write at Offset 20 into 10 bytes leaves bytes
    // 10 to 19 as zeros, because Resize keeps unused bytes of the block zero.
    HRESULT WriteAt(std::uint64_t Offset, const void* Buffer, ULONG Count)
    {
        const std::uint64_t End = Offset + Count;
        // The size check comes before the zero-count return, so a zero-byte write at a far offset
        // still extends the array to that offset.
        if (End > FSize && FAILED(Resize(End)))
            return E_OUTOFMEMORY;
        if (Count == 0)
            return S_OK;
        auto* Data = static_cast<char*>(GlobalLock(FGlobal));
        if (Data == nullptr)
            return E_OUTOFMEMORY;
        std::memcpy(Data + Offset, Buffer, Count);
        GlobalUnlock(FGlobal);
        return S_OK;
    }
    // The block grows to at least twice its size, so a run of small writes reallocates only now
    // and then. A 100-byte block asked for 130 becomes 200, and asked for 300 it becomes 300.
    // FSize is then set, whether it grows or shrinks.
    HRESULT Resize(std::uint64_t Size)
    {
        if (Size > GlobalSize(FGlobal)) {
            const std::size_t Room = std::max<std::size_t>(Size, GlobalSize(FGlobal) * 2);
            if (GlobalReAlloc(FGlobal, Room, GMEM_ZEROINIT) == 0)
                return E_OUTOFMEMORY;
        }
        if (Size < FSize) {
            // Bytes past the end read as zero when the array grows again.
            auto* Data = static_cast<char*>(GlobalLock(FGlobal));
            if (Data != nullptr) {
                std::memset(Data + Size, 0, FSize - Size);
                GlobalUnlock(FGlobal);
            }
        }
        FSize = Size;
        return S_OK;
    }

private:
    HGLOBAL FGlobal;
    bool FDelete;
    std::uint64_t FSize = 0;
};

// Global 0 gets a fresh moveable, zeroed block of size 0. For a given block, the whole size
// GlobalSize reports counts as content.
std::unique_ptr<THGlobalBytes> MakeGlobalBytes(HGLOBAL Global, BOOL DeleteOnRelease)
{
    if (Global == 0) {
        Global = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 0);
        if (Global == 0)
            return nullptr;
    }
    auto Bytes = std::make_unique<THGlobalBytes>(Global, DeleteOnRelease != 0);
    Bytes->SetLogicalSize(GlobalSize(Global));
    return Bytes;
}

// The ILockBytes face of THGlobalBytes. It owns its bytes, and through them the block when
// DeleteOnRelease was given.
class TLockBytes : public TInterfacedObject<ILockBytes> {
public:
    explicit TLockBytes(std::unique_ptr<THGlobalBytes> Bytes) : FBytes(std::move(Bytes)) {}

    HRESULT ReadAt(std::uint64_t Offset, void* Buffer, ULONG Count, ULONG* Read) override
    {
        if (Buffer == nullptr && Count != 0)
            return STG_E_INVALIDPOINTER;
        // A read past the end is no error: it returns S_OK with *Read set to 0.
        const ULONG Done = FBytes->ReadAt(Offset, Buffer, Count);
        if (Read != nullptr)
            *Read = Done;
        return S_OK;
    }
    HRESULT WriteAt(std::uint64_t Offset, const void* Buffer, ULONG Count, ULONG* Written) override
    {
        if (Buffer == nullptr && Count != 0)
            return STG_E_INVALIDPOINTER;
        const HRESULT Result = FBytes->WriteAt(Offset, Buffer, Count);
        if (Written != nullptr)
            *Written = SUCCEEDED(Result) ? Count : 0;
        return Result;
    }
    // The bytes live only in memory, so there is nothing to flush.
    HRESULT Flush() override { return S_OK; }
    HRESULT SetSize(std::uint64_t Size) override { return FBytes->Resize(Size); }
    HRESULT Stat(STATSTG* Stat) override
    {
        if (Stat == nullptr)
            return STG_E_INVALIDPOINTER;
        *Stat = STATSTG{};
        // Only the logical size is filled in; Name stays empty.
        Stat->cbSize = FBytes->Size();
        return S_OK;
    }
    // GetHGlobalFromILockBytes reads this; the block is freed with the object only when
    // DeleteOnRelease was set.
    HGLOBAL Global() const { return FBytes->Global(); }

private:
    std::unique_ptr<THGlobalBytes> FBytes;
};

// The current place of a stream and the moves from it.
HRESULT MoveStreamTo(std::uint64_t& Position, std::uint64_t Size, std::int64_t Move, DWORD Origin,
                     std::uint64_t* NewPosition)
{
    std::int64_t Base = 0;
    switch (Origin) {
    case STREAM_SEEK_SET:
        Base = 0;
        break;
    case STREAM_SEEK_CUR:
        Base = static_cast<std::int64_t>(Position);
        break;
    case STREAM_SEEK_END:
        Base = static_cast<std::int64_t>(Size);
        break;
    default:
        return E_INVALIDARG;
    }
    // A place before the start fails and leaves Position unchanged, while a place past the end is
    // allowed. With Size 10, STREAM_SEEK_END with Move -4 gives 6, and STREAM_SEEK_SET with -1
    // fails.
    if (Base + Move < 0)
        return STG_E_INVALIDPOINTER;
    Position = static_cast<std::uint64_t>(Base + Move);
    if (NewPosition != nullptr)
        *NewPosition = Position;
    return S_OK;
}

// What both kinds of stream share: answering as a sequential stream, and a place of their own
// that reads and seeks go from, over the bytes behind them.
class TPlacedStream : public TInterfacedObject<IStream> {
public:
    HRESULT QueryInterface(const IID& Iid, void** Object) override
    {
        // IStream derives from ISequentialStream, so the same object answers for both; every other
        // id goes to the base class.
        if (Object != nullptr && Iid == IID_ISequentialStream) {
            *Object = static_cast<ISequentialStream*>(this);
            AddRef();
            return S_OK;
        }
        return TInterfacedObject<IStream>::QueryInterface(Iid, Object);
    }
    HRESULT Read(void* Buffer, ULONG Count, ULONG* Read) override
    {
        if (Buffer == nullptr && Count != 0)
            return STG_E_INVALIDPOINTER;
        // The place moves by what was actually read, so a short read at the end leaves the place
        // at the end and the next read gets 0.
        const ULONG Done = ReadBytesAt(FPosition, Buffer, Count);
        FPosition += Done;
        if (Read != nullptr)
            *Read = Done;
        return S_OK;
    }
    HRESULT Seek(std::int64_t Move, DWORD Origin, std::uint64_t* NewPosition) override
    {
        // BytesSize is asked at each seek, so STREAM_SEEK_END follows the size as writes change
        // it.
        return MoveStreamTo(FPosition, BytesSize(), Move, Origin, NewPosition);
    }

protected:
    // Up to Count bytes from Offset into Buffer; how many there were.
    virtual ULONG ReadBytesAt(std::uint64_t Offset, void* Buffer, ULONG Count) const = 0;
    virtual std::uint64_t BytesSize() const = 0;

    // Read moves this place here; each derived Write moves it too.
    std::uint64_t FPosition = 0;
};

class THGlobalStream : public TPlacedStream {
public:
    explicit THGlobalStream(std::unique_ptr<THGlobalBytes> Bytes) : FBytes(std::move(Bytes)) {}

    HRESULT Write(const void* Buffer, ULONG Count, ULONG* Written) override
    {
        if (Buffer == nullptr && Count != 0)
            return STG_E_INVALIDPOINTER;
        const HRESULT Result = FBytes->WriteAt(FPosition, Buffer, Count);
        // The place moves only on a successful write.
        if (SUCCEEDED(Result))
            FPosition += Count;
        if (Written != nullptr)
            *Written = SUCCEEDED(Result) ? Count : 0;
        return Result;
    }
    // SetSize leaves the place alone, so the place can end up past the end.
    HRESULT SetSize(std::uint64_t Size) override { return FBytes->Resize(Size); }
    HRESULT Stat(STATSTG* Stat) override
    {
        if (Stat == nullptr)
            return STG_E_INVALIDPOINTER;
        *Stat = STATSTG{};
        Stat->cbSize = FBytes->Size();
        return S_OK;
    }

private:
    ULONG ReadBytesAt(std::uint64_t Offset, void* Buffer, ULONG Count) const override
    {
        return FBytes->ReadAt(Offset, Buffer, Count);
    }
    std::uint64_t BytesSize() const override { return FBytes->Size(); }

    std::unique_ptr<THGlobalBytes> FBytes;
};

using TStreamData = std::shared_ptr<std::string>;

// A stream of a storage: the storage's bytes of that name, with a place of its own.
class TStorageStream : public TPlacedStream {
public:
    // Data is shared with the storage's map and with every other stream opened on the same name,
    // so a write here is seen at once through them. CreateStream with STGM_CREATE puts a new
    // string in the map, and streams already open keep the old one.
    TStorageStream(std::string Name, TStreamData Data, bool Writable)
        : FName(std::move(Name)), FData(std::move(Data)), FWritable(Writable)
    {
    }

    HRESULT Write(const void* Buffer, ULONG Count, ULONG* Written) override
    {
        // *Written is cleared before the checks, so a refused write never leaves it unset.
        if (Written != nullptr)
            *Written = 0;
        if (!FWritable)
            return STG_E_ACCESSDENIED;
        if (Buffer == nullptr && Count != 0)
            return STG_E_INVALIDPOINTER;
        // Writing at a place past the end pads with zero bytes. At place 8 on 5 bytes, a Count of
        // 2 makes the string 10 long, with bytes 5 to 7 zero.
        if (FPosition + Count > FData->size())
            FData->resize(FPosition + Count);
        if (Count != 0)
            std::memcpy(FData->data() + FPosition, Buffer, Count);
        FPosition += Count;
        if (Written != nullptr)
            *Written = Count;
        return S_OK;
    }
    HRESULT SetSize(std::uint64_t Size) override
    {
        if (!FWritable)
            return STG_E_ACCESSDENIED;
        // Shrinking cuts bytes off and growing appends zeros; the place is not changed.
        FData->resize(Size);
        return S_OK;
    }
    HRESULT Stat(STATSTG* Stat) override
    {
        if (Stat == nullptr)
            return STG_E_INVALIDPOINTER;
        *Stat = STATSTG{};
        Stat->Name = FName;
        Stat->cbSize = FData->size();
        return S_OK;
    }

private:
    ULONG ReadBytesAt(std::uint64_t Offset, void* Buffer, ULONG Count) const override
    {
        // Same rule as THGlobalBytes::ReadAt: an offset at or past the end reads nothing.
        if (Offset >= FData->size())
            return 0;
        const auto Done =
            static_cast<ULONG>(std::min<std::uint64_t>(Count, FData->size() - Offset));
        std::memcpy(Buffer, FData->data() + Offset, Done);
        return Done;
    }
    std::uint64_t BytesSize() const override { return FData->size(); }

    std::string FName;
    TStreamData FData;
    bool FWritable;
};

// What a committed storage looks like in its byte array: the mark, the class, the number of
// streams, then each stream's name and bytes, lengths as little-endian 32-bit numbers.
constexpr char StorageMark[8] = {'T', 'W', 'S', 'T', 'O', 'R', '1', '\0'};

// Low byte first: 0x01020304 is appended as the bytes 04 03 02 01.
void PutStorageNumber(std::string& Out, std::uint32_t Value)
{
    for (int Shift = 0; Shift < 32; Shift += 8)
        Out.push_back(static_cast<char>((Value >> Shift) & 0xFF));
}

// This fails without moving At when fewer than 4 bytes remain. Both tests are needed, because
// In.size() - At wraps round when At is past the end.
bool TakeStorageNumber(const std::string& In, std::size_t& At, std::uint32_t& Value)
{
    if (In.size() - At < 4 || At > In.size())
        return false;
    Value = 0;
    for (int Shift = 0; Shift < 32; Shift += 8)
        Value |= std::uint32_t(static_cast<unsigned char>(In[At++])) << Shift;
    return true;
}

// Names of 1 to 31 characters. CreateStream, OpenStream and DestroyElement refuse any other name
// with STG_E_INVALIDNAME.
bool ValidStreamName(const char* Name)
{
    return Name != nullptr && Name[0] != '\0' && std::strlen(Name) < 32;
}

// All streams are kept in a map from name to shared bytes. Only Commit writes the byte array and
// only Load reads it, so changes since the last Commit are not in the array.
class TMemoryStorage : public TInterfacedObject<IStorage> {
public:
    // With Bytes null, Commit does nothing and returns S_OK.
    explicit TMemoryStorage(ILockBytes* Bytes) : FBytes(Bytes) {}

    HRESULT CreateStream(const char* Name, DWORD Mode, IStream** Stream) override
    {
        if (Stream == nullptr)
            return STG_E_INVALIDPOINTER;
        *Stream = nullptr;
        if (!ValidStreamName(Name))
            return STG_E_INVALIDNAME;
        auto Found = FStreams.find(Name);
        // Without STGM_CREATE an existing name fails. With it, the stream is replaced by an empty
        // one.
        if (Found != FStreams.end() && (Mode & STGM_CREATE) == 0)
            return STG_E_FILEALREADYEXISTS;
        auto Data = std::make_shared<std::string>();
        FStreams[Name] = Data;
        return Hand(Name, Data, true, Stream);
    }
    HRESULT OpenStream(const char* Name, DWORD Mode, IStream** Stream) override
    {
        if (Stream == nullptr)
            return STG_E_INVALIDPOINTER;
        *Stream = nullptr;
        if (!ValidStreamName(Name))
            return STG_E_INVALIDNAME;
        auto Found = FStreams.find(Name);
        if (Found == FStreams.end())
            return STG_E_FILENOTFOUND;
        // Only the write bits of Mode decide whether the stream can be written; STGM_READ, being
        // 0, gives a read-only stream.
        return Hand(Name, Found->second, (Mode & (STGM_WRITE | STGM_READWRITE)) != 0, Stream);
    }
    HRESULT DestroyElement(const char* Name) override
    {
        if (!ValidStreamName(Name))
            return STG_E_INVALIDNAME;
        // Streams already open on the name keep their bytes; the name is only dropped from this
        // storage.
        return FStreams.erase(Name) != 0 ? S_OK : STG_E_FILENOTFOUND;
    }
    HRESULT CopyTo(IStorage* Dest) override
    {
        if (Dest == nullptr)
            return STG_E_INVALIDPOINTER;
        // Streams go in name order, as the map keeps them. The first failure stops the copy, and
        // the streams copied so far stay in Dest.
        for (const auto& [Name, Data] : FStreams) {
            const HRESULT Result = WriteStorageStream(Dest, Name.c_str(), *Data);
            if (FAILED(Result))
                return Result;
        }
        return Dest->SetClass(FClass);
    }
    // Each commit writes the whole storage over the array: the mark, the CLSID's raw bytes, the
    // count, then for each stream its name length, name, data length and data. An empty storage
    // takes 8 + sizeof(CLSID) + 4 bytes.
    HRESULT Commit(DWORD) override
    {
        if (!FBytes)
            return S_OK;
        std::string Out(StorageMark, sizeof StorageMark);
        Out.append(reinterpret_cast<const char*>(&FClass), sizeof FClass);
        PutStorageNumber(Out, static_cast<std::uint32_t>(FStreams.size()));
        for (const auto& [Name, Data] : FStreams) {
            PutStorageNumber(Out, static_cast<std::uint32_t>(Name.size()));
            Out += Name;
            PutStorageNumber(Out, static_cast<std::uint32_t>(Data->size()));
            Out += *Data;
        }
        // The array is first cut to the new length, so no part of a longer earlier commit stays
        // after it.
        HRESULT Result = FBytes->SetSize(Out.size());
        if (SUCCEEDED(Result))
            Result = FBytes->WriteAt(0, Out.data(), static_cast<ULONG>(Out.size()), nullptr);
        return Result;
    }
    HRESULT SetClass(const CLSID& Clsid) override
    {
        FClass = Clsid;
        return S_OK;
    }
    HRESULT Stat(STATSTG* Stat) override
    {
        if (Stat == nullptr)
            return STG_E_INVALIDPOINTER;
        *Stat = STATSTG{};
        Stat->clsid = FClass;
        for (const auto& Entry : FStreams)
            Stat->cbSize += Entry.second->size();
        return S_OK;
    }

    // Reads what a Commit left; false when the bytes hold no storage.
    bool Load(const std::string& In)
    {
        if (In.size() < sizeof StorageMark + sizeof FClass ||
            std::memcmp(In.data(), StorageMark, sizeof StorageMark) != 0)
            return false;
        std::size_t At = sizeof StorageMark;
        std::memcpy(&FClass, In.data() + At, sizeof FClass);
        At += sizeof FClass;
        std::uint32_t Count = 0;
        if (!TakeStorageNumber(In, At, Count))
            return false;
        for (std::uint32_t I = 0; I < Count; ++I) {
            std::uint32_t Length = 0;
            // Each length is checked against what remains before substr, so a length running past
            // the end fails instead of giving a short name or stream.
            if (!TakeStorageNumber(In, At, Length) || In.size() - At < Length)
                return false;
            std::string Name = In.substr(At, Length);
            At += Length;
            if (!TakeStorageNumber(In, At, Length) || In.size() - At < Length)
                return false;
            FStreams[Name] = std::make_shared<std::string>(In.substr(At, Length));
            At += Length;
        }
        return true;
    }

private:
    // Each call makes a new stream whose place starts at 0, sharing Data with the map; Stream
    // receives one reference.
    HRESULT Hand(const std::string& Name, const TStreamData& Data, bool Writable, IStream** Stream)
    {
        auto* Made = new TStorageStream(Name, Data, Writable);
        Made->AddRef();
        *Stream = Made;
        return S_OK;
    }

    TComPtr<ILockBytes> FBytes;
    std::map<std::string, TStreamData> FStreams;
    CLSID FClass;
};

// Adds one reference for whoever holds Out, then stores the pointer.
template <class T, class I>
HRESULT HandOutStorage(T* Object, I** Out)
{
    Object->AddRef();
    *Out = Object;
    return S_OK;
}

// An object of class T over a global block (a new one when Global is 0), handed out in Out.
template <class T, class I>
HRESULT HandOutOnGlobal(HGLOBAL Global, BOOL DeleteOnRelease, I** Out)
{
    if (Out == nullptr)
        return E_POINTER;
    *Out = nullptr;
    auto Memory = MakeGlobalBytes(Global, DeleteOnRelease);
    if (!Memory)
        return Global == 0 ? E_OUTOFMEMORY : E_INVALIDARG;
    return HandOutStorage(new T(std::move(Memory)), Out);
}

} // namespace

HRESULT CreateILockBytesOnHGlobal(HGLOBAL Global, BOOL DeleteOnRelease, ILockBytes** Bytes)
{
    return HandOutOnGlobal<TLockBytes>(Global, DeleteOnRelease, Bytes);
}

HRESULT GetHGlobalFromILockBytes(ILockBytes* Bytes, HGLOBAL* Global)
{
    if (Bytes == nullptr || Global == nullptr)
        return E_INVALIDARG;
    // Only arrays made by CreateILockBytesOnHGlobal have a block to give; any other ILockBytes is
    // refused.
    auto* Ours = dynamic_cast<TLockBytes*>(Bytes);
    if (Ours == nullptr)
        return E_INVALIDARG;
    *Global = Ours->Global();
    return S_OK;
}

HRESULT StgCreateDocfileOnILockBytes(ILockBytes* Bytes, DWORD Mode, DWORD, IStorage** Storage)
{
    if (Storage == nullptr || Bytes == nullptr)
        return E_POINTER;
    *Storage = nullptr;
    if ((Mode & STGM_READWRITE) == 0 || (Mode & STGM_CREATE) == 0)
        return E_INVALIDARG;
    auto* Made = new TMemoryStorage(Bytes);
    HandOutStorage(Made, Storage);
    // The empty storage is committed at once, so the array is overwritten right away and opens
    // again as an empty storage.
    const HRESULT Result = Made->Commit(0);
    if (FAILED(Result)) {
        // On failure, the reference handed out is taken back and Storage is set to null.
        Made->Release();
        *Storage = nullptr;
    }
    return Result;
}

HRESULT StgOpenStorageOnILockBytes(ILockBytes* Bytes, IStorage*, DWORD, void*, DWORD,
                                   IStorage** Storage)
{
    if (Storage == nullptr || Bytes == nullptr)
        return E_POINTER;
    *Storage = nullptr;
    STATSTG Stat;
    // Arrays over 0xFFFFFFFF bytes are refused, because ReadAt takes a 32-bit count.
    if (FAILED(Bytes->Stat(&Stat)) || Stat.cbSize > 0xFFFFFFFFu)
        return STG_E_READFAULT;
    std::string In(Stat.cbSize, '\0');
    ULONG Read = 0;
    // A short read counts as a fault: the whole array must come in.
    if (FAILED(Bytes->ReadAt(0, In.data(), static_cast<ULONG>(In.size()), &Read)) ||
        Read != In.size())
        return STG_E_READFAULT;
    // The storage stays on the same Bytes, so a later Commit writes back over what was read.
    TComPtr<TMemoryStorage> Made(new TMemoryStorage(Bytes));
    if (!Made->Load(In))
        return STG_E_FILENOTSTORAGE;
    return HandOutStorage(Made.Get(), Storage);
}

HRESULT CreateMemoryStorage(IStorage** Storage)
{
    if (Storage == nullptr)
        return E_POINTER;
    *Storage = nullptr;
    TComPtr<ILockBytes> Bytes;
    // DeleteOnRelease 1: the block goes with the array.
    HRESULT Result = CreateILockBytesOnHGlobal(0, 1, Bytes.Put());
    if (SUCCEEDED(Result))
        Result = StgCreateDocfileOnILockBytes(
            Bytes.Get(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, Storage);
    return Result;
}

HRESULT CreateStreamOnHGlobal(HGLOBAL Global, BOOL DeleteOnRelease, IStream** Stream)
{
    return HandOutOnGlobal<THGlobalStream>(Global, DeleteOnRelease, Stream);
}

// The string is sized by Stat and read from the start, then cut to the bytes Read reports. A
// missing storage, a missing stream or a stream over 0xFFFFFFFF bytes all give an empty string,
// like an empty stream.
std::string ReadStorageStream(IStorage* Storage, const char* Name)
{
    if (Storage == nullptr)
        return {};
    TComPtr<IStream> Stream;
    if (FAILED(Storage->OpenStream(Name, STGM_READ | STGM_SHARE_EXCLUSIVE, Stream.Put())))
        return {};
    STATSTG Stat;
    if (FAILED(Stream->Stat(&Stat)) || Stat.cbSize > 0xFFFFFFFFu)
        return {};
    std::string Bytes(Stat.cbSize, '\0');
    ULONG Read = 0;
    Stream->Read(Bytes.data(), static_cast<ULONG>(Bytes.size()), &Read);
    Bytes.resize(Read);
    return Bytes;
}

// Replaces any stream of that name with exactly Bytes. The storage's Commit is still needed for
// the bytes to reach its array.
HRESULT WriteStorageStream(IStorage* Storage, const char* Name, const std::string& Bytes)
{
    if (Storage == nullptr)
        return E_POINTER;
    TComPtr<IStream> Stream;
    HRESULT Result = Storage->CreateStream(
        Name, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, Stream.Put());
    if (SUCCEEDED(Result))
        Result = Stream->Write(Bytes.data(), static_cast<ULONG>(Bytes.size()), nullptr);
    return Result;
}
