// mail/mspop3ids.cpp: the unique ids of a POP3 session.
#include "mail/mspop3ids.h"

#include "mail/mspop3.h"

#include <algorithm>
#include <functional>

void TSessionIds::Clear()
{
    // The room of an outsized listing is not kept for the sessions after it.
    if (FListing.capacity() > 1024 * 1024)
        std::string().swap(FListing);
    FListing.clear();
    FIds.clear();
    FSlots.clear();
}

std::size_t TSessionIds::Read(int Count)
{
    FIds.clear();
    FSlots.clear();
    const std::string_view All = FListing;
    // A line is at least "n x\r\n"; the count alone could be any number a server says.
    FIds.reserve(std::min(static_cast<std::size_t>(std::max(Count, 0)), All.size() / 5));
    // Nor can a number be trusted: a listing of messages 1 to n takes at least 4 n bytes, so a
    // higher number comes from a listing with gaps, and its message is matched without an id
    // rather than given a table sized by whatever number the server wrote.
    const std::size_t Highest = All.size() / 4;
    std::size_t Named = 0;
    const std::size_t Lines = mspop3::ForEachUidl(All, [&](int Number, std::string_view Id) {
        if (Number < 1 || Number > Count || static_cast<std::size_t>(Number) > Highest)
            return;
        const auto Index = static_cast<std::size_t>(Number) - 1;
        if (FIds.size() <= Index)
            FIds.resize(Index + 1);
        FIds[Index] = TId{static_cast<std::uint32_t>(Id.data() - All.data()),
                          static_cast<std::uint8_t>(Id.size()), false};
        ++Named;
    });
    // At most half full, so that a probe ends soon.
    std::size_t Size = 16;
    while (Size < 2 * Named)
        Size *= 2;
    FSlots.assign(Size, -1);
    for (std::size_t Number = 0; Number < FIds.size(); ++Number) {
        TId& Entry = FIds[Number];
        if (Entry.Length == 0)
            continue;
        std::int32_t& Slot = FSlots[SlotOf(View(Entry))];
        if (Slot < 0)
            Slot = static_cast<std::int32_t>(Number);
        else
            Entry.Repeated = FIds[static_cast<std::size_t>(Slot)].Repeated = true;
    }
    return Lines;
}

std::size_t TSessionIds::SlotOf(std::string_view Id) const
{
    const std::size_t Mask = FSlots.size() - 1;
    std::size_t Slot = std::hash<std::string_view>{}(Id)&Mask;
    while (FSlots[Slot] >= 0 && View(FIds[static_cast<std::size_t>(FSlots[Slot])]) != Id)
        Slot = (Slot + 1) & Mask;
    return Slot;
}

std::string_view TSessionIds::Of(int Num) const
{
    if (Num < 0 || static_cast<std::size_t>(Num) >= FIds.size())
        return {};
    const TId& Entry = FIds[static_cast<std::size_t>(Num)];
    return Entry.Repeated ? std::string_view() : View(Entry);
}

int TSessionIds::NumberOf(std::string_view Id) const
{
    if (FSlots.empty() || Id.empty())
        return NoSuch;
    const std::int32_t Number = FSlots[SlotOf(Id)];
    if (Number < 0)
        return NoSuch;
    return FIds[static_cast<std::size_t>(Number)].Repeated ? Ambiguous : Number;
}
