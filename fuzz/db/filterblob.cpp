// Feeds any bytes to the filter blob reader: nothing may be read outside the bytes given, a
// refused blob leaves no tree, and a blob read means the same run by SQLite as evaluated on the
// records; written back and read again it gives the same blob.
#include "platform/db/filterblob.h"

#include "fuzz/db/filterfuzz.h"

#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FilterFuzz::TFixture& Fixture = FilterFuzz::Fixture();
    // A copy of exactly Size bytes, so that the sanitizer sees any read past them.
    std::unique_ptr<std::uint8_t[]> Copy(new std::uint8_t[Size ? Size : 1]);
    if (Size)
        std::memcpy(Copy.get(), Data, Size);
    TFilterExpr Tree;
    TFilterBlobError Error = ReadFilterBlob(Copy.get(), Size, Tree);
    Check((Error == fbeNone) == (Tree != nullptr));
    if (!Tree)
        return 0;
    Check(Tree->Nesting() <= MaxFilterNesting);
    Fixture.CheckAgreement(*Tree);
    FilterFuzz::TFixture::CheckBlobRoundTrip(*Tree);
    return 0;
}
