// The in-memory storage of objects: byte arrays on global memory, streams, and storages of named
// streams that commit to a byte array and are read back from it, refusing bytes that are no
// storage.
#include "platform/ui/olestorage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the array's full length as Stat reports it, starting at offset 0, then trims the string to
// the count ReadAt returned, so a short read gives a shorter string instead of trailing zero
// bytes.
std::string ReadAllBytes(ILockBytes* Bytes)
{
    STATSTG Stat;
    Bytes->Stat(&Stat);
    std::string Out(Stat.cbSize, '\0');
    ULONG Read = 0;
    Bytes->ReadAt(0, Out.data(), static_cast<ULONG>(Out.size()), &Read);
    Out.resize(Read);
    return Out;
}

// Mode for making a fresh storage: read-write, exclusive, and replacing whatever the bytes already
// hold.
constexpr DWORD NewStorageMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE;

// Writing 4 bytes at offset 4 into an empty array grows it to 8 bytes, and the gap reads as zeros.
// A read that starts past the end still succeeds but reads nothing. SetSize then cuts the array
// and grows it again.
TEST(OleLockBytes, GrowsWhenWrittenPastItsEndAndReadsBackAnywhere)
{
    TComPtr<ILockBytes> Bytes;
    ASSERT_EQ(CreateILockBytesOnHGlobal(0, 1, Bytes.Put()), S_OK);
    ULONG Written = 0;
    ASSERT_EQ(Bytes->WriteAt(4, "tail", 4, &Written), S_OK);
    EXPECT_EQ(Written, 4u);
    EXPECT_EQ(ReadAllBytes(Bytes.Get()), std::string("\0\0\0\0tail", 8));
    char Buffer[8] = {};
    // Read starts at 99, so the check below proves that ReadAt sets it to 0 and does not just
    // leave it alone.
    ULONG Read = 99;
    EXPECT_EQ(Bytes->ReadAt(20, Buffer, 4, &Read), S_OK);
    EXPECT_EQ(Read, 0u);
    ASSERT_EQ(Bytes->SetSize(6), S_OK);
    EXPECT_EQ(ReadAllBytes(Bytes.Get()), std::string("\0\0\0\0ta", 6));
    // What was cut reads as zero when the array grows again.
    ASSERT_EQ(Bytes->SetSize(8), S_OK);
    EXPECT_EQ(ReadAllBytes(Bytes.Get()), std::string("\0\0\0\0ta\0\0", 8));
}

// The second argument of CreateILockBytesOnHGlobal decides ownership of the global block. With 1
// the block is freed along with the array. With 0 it outlives the array, and the caller must free
// it. The global block count shows which happened.
TEST(OleLockBytes, TheBlockGoesWithTheArrayOnlyWhenAskedTo)
{
    const std::size_t Before = GlobalBlockCount();
    {
        TComPtr<ILockBytes> Bytes;
        ASSERT_EQ(CreateILockBytesOnHGlobal(0, 1, Bytes.Put()), S_OK);
        Bytes->WriteAt(0, "x", 1, nullptr);
    }
    EXPECT_EQ(GlobalBlockCount(), Before);

    HGLOBAL Kept = 0;
    {
        TComPtr<ILockBytes> Bytes;
        ASSERT_EQ(CreateILockBytesOnHGlobal(0, 0, Bytes.Put()), S_OK);
        Bytes->WriteAt(0, "kept", 4, nullptr);
        // The handle is taken while the array is still alive. After the array goes, the block
        // still holds "kept" until GlobalFree brings the count back to Before.
        ASSERT_EQ(GetHGlobalFromILockBytes(Bytes.Get(), &Kept), S_OK);
    }
    ASSERT_NE(Kept, 0u);
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(Kept)), 4), "kept");
    GlobalUnlock(Kept);
    GlobalFree(Kept);
    EXPECT_EQ(GlobalBlockCount(), Before);
}

TEST(OleStorage, StreamsCommitToTheByteArrayAndOpenAgainFromIt)
{
    TComPtr<ILockBytes> Bytes;
    ASSERT_EQ(CreateILockBytesOnHGlobal(0, 1, Bytes.Put()), S_OK);
    {
        TComPtr<IStorage> Storage;
        ASSERT_EQ(StgCreateDocfileOnILockBytes(Bytes.Get(), 0x1012, 0, Storage.Put()), S_OK);
        // The Contents data holds a zero byte and is given with an explicit length of 3, so the
        // round trip shows that streams keep binary data without cutting at the zero.
        ASSERT_EQ(WriteStorageStream(Storage.Get(), "Contents", std::string("a\0b", 3)), S_OK);
        ASSERT_EQ(WriteStorageStream(Storage.Get(), "Icon", "picture"), S_OK);
        const CLSID Class{0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
        ASSERT_EQ(Storage->SetClass(Class), S_OK);
        // Commit happens before the storage is released at the end of the block. The read-only
        // open below sees only what was committed to Bytes.
        ASSERT_EQ(Storage->Commit(0), S_OK);
    }
    TComPtr<IStorage> Again;
    ASSERT_EQ(StgOpenStorageOnILockBytes(Bytes.Get(), nullptr, STGM_READ, nullptr, 0, Again.Put()),
              S_OK);
    EXPECT_EQ(ReadStorageStream(Again.Get(), "Contents"), std::string("a\0b", 3));
    EXPECT_EQ(ReadStorageStream(Again.Get(), "Icon"), "picture");
    STATSTG Stat;
    ASSERT_EQ(Again->Stat(&Stat), S_OK);
    // Only Data1 of the stored class id is compared.
    EXPECT_EQ(Stat.clsid.Data1, 0x12345678u);
}

TEST(OleStorage, NamesModesAndMissingStreamsAreAnswered)
{
    TComPtr<IStorage> Storage;
    ASSERT_EQ(CreateMemoryStorage(Storage.Put()), S_OK);
    TComPtr<IStream> Stream;
    // Each Put call rebinds Stream, so the handle used further down is the one from the last
    // successful CreateStream.
    EXPECT_EQ(Storage->OpenStream("Nothing", STGM_READ, Stream.Put()), STG_E_FILENOTFOUND);
    EXPECT_EQ(Storage->CreateStream("", STGM_READWRITE, Stream.Put()), STG_E_INVALIDNAME);
    ASSERT_EQ(Storage->CreateStream("One", STGM_READWRITE, Stream.Put()), S_OK);
    // Creating a name that already exists fails unless STGM_CREATE is given. With it the stream is
    // replaced.
    EXPECT_EQ(Storage->CreateStream("One", STGM_READWRITE, Stream.Put()), STG_E_FILEALREADYEXISTS);
    ASSERT_EQ(Storage->CreateStream("One", STGM_READWRITE | STGM_CREATE, Stream.Put()), S_OK);
    Stream->Write("abc", 3, nullptr);

    TComPtr<IStream> ReadOnly;
    ASSERT_EQ(Storage->OpenStream("One", STGM_READ, ReadOnly.Put()), S_OK);
    EXPECT_EQ(ReadOnly->Write("x", 1, nullptr), STG_E_ACCESSDENIED);
    std::uint64_t Place = 0;
    // A seek to -1 from the start is refused. A seek to -1 from the end of the 3-byte stream lands
    // on 2, so the next read gives the last byte, 'c'.
    EXPECT_EQ(ReadOnly->Seek(-1, STREAM_SEEK_SET, &Place), STG_E_INVALIDPOINTER);
    ASSERT_EQ(ReadOnly->Seek(-1, STREAM_SEEK_END, &Place), S_OK);
    EXPECT_EQ(Place, 2u);
    char Last = 0;
    ULONG Read = 0;
    ReadOnly->Read(&Last, 1, &Read);
    EXPECT_EQ(Last, 'c');

    EXPECT_EQ(Storage->DestroyElement("One"), S_OK);
    // The element is already gone, so the second destroy reports it as not found.
    EXPECT_EQ(Storage->DestroyElement("One"), STG_E_FILENOTFOUND);

    TComPtr<ILockBytes> Bytes;
    ASSERT_EQ(CreateILockBytesOnHGlobal(0, 1, Bytes.Put()), S_OK);
    // A new storage cannot be created in read-only mode, and the call answers E_INVALIDARG.
    EXPECT_EQ(StgCreateDocfileOnILockBytes(Bytes.Get(), STGM_READ, 0, Storage.Put()), E_INVALIDARG);
}

TEST(OleStorage, BytesThatAreNoWholeStorageAreRefused)
{
    TComPtr<ILockBytes> Bytes;
    ASSERT_EQ(CreateILockBytesOnHGlobal(0, 1, Bytes.Put()), S_OK);
    {
        TComPtr<IStorage> Storage;
        ASSERT_EQ(StgCreateDocfileOnILockBytes(Bytes.Get(), NewStorageMode, 0, Storage.Put()),
                  S_OK);
        WriteStorageStream(Storage.Get(), "Contents", "0123456789");
        Storage->Commit(0);
    }
    const std::string Whole = ReadAllBytes(Bytes.Get());
    // The refused inputs are: no bytes at all, plain text, the committed storage missing its last
    // byte, and only its first 30 bytes.
    std::vector<std::string> Bad = {"", "not a storage at all", Whole.substr(0, Whole.size() - 1),
                                    Whole.substr(0, 30)};
    std::string Lying = Whole;
    Lying[Lying.size() - 11] = '\x7F'; // a stream length past the end
    Bad.push_back(Lying);
    for (const std::string& Case : Bad) {
        TComPtr<ILockBytes> Other;
        ASSERT_EQ(CreateILockBytesOnHGlobal(0, 1, Other.Put()), S_OK);
        // Each case goes into a fresh array, so no bytes are left over from the committed storage.
        Other->WriteAt(0, Case.data(), static_cast<ULONG>(Case.size()), nullptr);
        TComPtr<IStorage> Storage;
        EXPECT_EQ(
            StgOpenStorageOnILockBytes(Other.Get(), nullptr, STGM_READ, nullptr, 0, Storage.Put()),
            STG_E_FILENOTSTORAGE)
            << Case.size();
        // On refusal no storage is handed out.
        EXPECT_FALSE(Storage);
    }
}

TEST(OleStream, StreamOnGlobalMemoryWritesReadsAndSeeks)
{
    TComPtr<IStream> Stream;
    ASSERT_EQ(CreateStreamOnHGlobal(0, 1, Stream.Put()), S_OK);
    ASSERT_EQ(Stream->Write("hello", 5, nullptr), S_OK);
    std::uint64_t Place = 0;
    ASSERT_EQ(Stream->Seek(1, STREAM_SEEK_SET, &Place), S_OK);
    char Buffer[8] = {};
    ULONG Read = 0;
    // Only 4 bytes remain after offset 1. Asking for 8 still returns S_OK, with Read set to 4.
    ASSERT_EQ(Stream->Read(Buffer, 8, &Read), S_OK);
    EXPECT_EQ(std::string(Buffer, Read), "ello");
    TComPtr<ISequentialStream> Sequential;
    // The stream also answers for the sequential-stream interface.
    EXPECT_EQ(
        Stream->QueryInterface(IID_ISequentialStream, reinterpret_cast<void**>(Sequential.Put())),
        S_OK);
}

} // namespace
