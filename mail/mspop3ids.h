// mail/mspop3ids.h: the unique ids of a POP3 session. They stay in the id listing as received and
// are found through a table of their own, so that a mailbox of thousands of messages costs no
// string and no map node per id.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TSessionIds {
public:
    // NumberOf for an id no message has, and for one that several messages have.
    static constexpr int NoSuch = -1;
    static constexpr int Ambiguous = -2;

    // The id listing's data (unstuffed, without its end line), to be received into before Read.
    std::string& Listing() { return FListing; }
    // Reads the lines "n id" of Listing (as mspop3::ForEachUidl takes them) for messages 1 to
    // Count; a later line for the same number replaces the earlier one. An id that two messages
    // have identifies neither of them. A number higher than a listing of its size can reach
    // (messages 1 to n take at least 4 n bytes) gives no id. The number of lines of Listing.
    std::size_t Read(int Count);
    // No ids; the room is kept for the next session, unless the listing was outsized.
    void Clear();

    // Message Num's (0-based) id; empty when it has none.
    std::string_view Of(int Num) const;
    // The number (0-based) of the message with that id, or one of the two values above.
    int NumberOf(std::string_view Id) const;

private:
    struct TId {
        std::uint32_t Offset = 0; // into FListing
        std::uint8_t Length = 0;  // 0: none
        bool Repeated = false;
    };

    std::string_view View(const TId& Entry) const
    {
        return std::string_view(FListing).substr(Entry.Offset, Entry.Length);
    }
    // The slot holding Id, or the free slot where it would go.
    std::size_t SlotOf(std::string_view Id) const;

    std::string FListing;
    std::vector<TId> FIds;            // by message number - 1
    std::vector<std::int32_t> FSlots; // open addressing: message number - 1, or -1 when free
};
