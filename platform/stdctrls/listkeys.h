// platform/stdctrls/listkeys.h: how keys move through the items of the list box and of the combo
// box's list styles: the arrow and page keys, and the type-ahead search, where letters typed in a
// row make a prefix to look for among the items.
#pragma once

#include "platform/ui/wintypes.h"

#include <cstdint>
#include <string>

// Where an arrow or page key moves from the item From (-1: none yet) when a page holds Page
// items: Up and Left step back, Down and Right on, past either end (the list clamps). Any other
// key stays at From.
int ListKeyStep(WPARAM Key, int From, int Page);

// The type-ahead search.

class TTypeAhead {
public:
    // Takes a whole letter (its UTF-8 bytes) as it is typed. After a pause the prefix starts
    // afresh; a first letter, or the same letter again, starts it too.
    void Add(const std::string& Letter);
    // The prefix to look for.
    const std::string& Typed() const { return FTyped; }
    // Where the search starts, after Current (the item in hand; -1 for the top): a fresh letter
    // steps on past it, a longer prefix may still fit it.
    int After(int Current) const;

private:
    std::string FTyped;
    std::uint32_t FTypedAt = 0;
    bool FFresh = true;
};
