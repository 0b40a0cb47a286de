/*
 * Reads a "STR0" string table. The table is a 4-byte signature, an int32 count at byte 4, then
 * count 12-byte entries (id, offset, length in UTF-16 units) from byte 8, then the UTF-16LE texts.
 * Validate checks every entry once against the size, so that EntryAt, Find and Text can read
 * without bounds checks. HInstance hands the embedded raw-data resources to the readers.
 */
#include "platform/rtl/str0table.h"

#include "platform/rtl/resources.h"

#include "platform/rtl/strings.h"

namespace {

std::int32_t ReadInt32(std::string_view Bytes, std::size_t At)
{
    std::uint32_t Value = 0;
    // Little-endian: bytes 01 02 00 00 give 0x0201.
    for (int K = 3; K >= 0; --K)
        Value = (Value << 8) | static_cast<unsigned char>(Bytes[At + static_cast<std::size_t>(K)]);
    return static_cast<std::int32_t>(Value);
}

struct TEntry {
    std::int32_t Id;
    std::int32_t Offset;
    std::int32_t Length;
};

TEntry EntryAt(std::string_view Table, std::int32_t Index)
{
    // Entry 2 starts at byte 8 + 24 = 32.
    const std::size_t At = 8 + 12 * static_cast<std::size_t>(Index);
    return TEntry{ReadInt32(Table, At), ReadInt32(Table, At + 4), ReadInt32(Table, At + 8)};
}

// UTF-16LE to our strings' code page (UTF-8); a surrogate without its partner has no character
// there and becomes the default character "?".
std::string Utf16ToString(std::string_view Units, std::size_t Count)
{
    auto Unit = [&](std::size_t I) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(Units[2 * I]) |
                                          (static_cast<unsigned char>(Units[2 * I + 1]) << 8));
    };
    std::string Result;
    Result.reserve(Count);
    for (std::size_t I = 0; I < Count; ++I) {
        const std::uint32_t U = Unit(I);
        // The high surrogate D83D followed by the low surrogate DE00 combine to 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600. Both units are consumed.
        if (U >= 0xD800 && U <= 0xDBFF && I + 1 < Count && Unit(I + 1) >= 0xDC00 &&
            Unit(I + 1) <= 0xDFFF) {
            AppendUtf8(Result, 0x10000 + ((U - 0xD800) << 10) + (Unit(I + 1) - 0xDC00));
            ++I;
        } else if (U >= 0xD800 && U <= 0xDFFF) {
            Result += '?';
        } else {
            AppendUtf8(Result, U);
        }
    }
    return Result;
}

} // namespace

// Lookups rely on every entry having been checked here and check nothing more.
std::optional<TStr0Table> TStr0Table::Validate(std::string_view Bytes)
{
    if (Bytes.size() < 8 || Bytes.substr(0, 4) != "STR0")
        return std::nullopt;
    const std::int32_t Count = ReadInt32(Bytes, 4);
    const std::uint64_t Size = Bytes.size();
    // The sum is worked out in 64 bits so a large count cannot wrap. A count of 2 needs at least
    // 32 bytes.
    if (Count < 0 || 8 + 12 * static_cast<std::uint64_t>(Count) > Size)
        return std::nullopt;
    const std::uint64_t TextStart = 8 + 12 * static_cast<std::uint64_t>(Count);
    for (std::int32_t I = 0; I < Count; ++I) {
        const TEntry Entry = EntryAt(Bytes, I);
        // Ids must rise strictly, because Find depends on it for its binary search.
        if (I > 0 && EntryAt(Bytes, I - 1).Id >= Entry.Id)
            return std::nullopt;
        // A text may not start inside the header or index, and its 2 * Length bytes must end
        // within Bytes.
        if (Entry.Offset < 0 || Entry.Length < 0 ||
            static_cast<std::uint64_t>(Entry.Offset) < TextStart ||
            static_cast<std::uint64_t>(Entry.Offset) +
                    2 * static_cast<std::uint64_t>(Entry.Length) >
                Size)
            return std::nullopt;
    }
    return TStr0Table(Bytes);
}

std::int32_t TStr0Table::Count() const
{
    return ReadInt32(FBytes, 4);
}

std::int32_t TStr0Table::Find(std::int32_t Id) const
{
    std::int32_t Lo = 0;
    // An empty table gives Hi = -1, so the loop is skipped and the result is -1.
    std::int32_t Hi = Count() - 1;
    while (Hi >= Lo) {
        // The midpoint is added in unsigned form so that Lo + Hi cannot overflow int32.
        const std::int32_t Mid = static_cast<std::int32_t>(
            (static_cast<std::uint32_t>(Lo) + static_cast<std::uint32_t>(Hi)) / 2);
        const std::int32_t MidId = EntryAt(FBytes, Mid).Id;
        if (MidId == Id)
            return Mid;
        if (MidId < Id)
            Lo = Mid + 1;
        else
            Hi = Mid - 1;
    }
    return -1;
}

std::string TStr0Table::Text(std::int32_t Index) const
{
    // Find's -1 for a missing id reads as "".
    if (Index < 0)
        return std::string();
    const TEntry Entry = EntryAt(FBytes, Index);
    return Utf16ToString(FBytes.substr(static_cast<std::size_t>(Entry.Offset)),
                         static_cast<std::size_t>(Entry.Length));
}

TResourceModule HInstance()
{
    // Each call searches the RT_RCDATA entries through FindResource, so names match without case.
    return [](const std::string& Name) { return FindResource(RT_RCDATA, Name); };
}
