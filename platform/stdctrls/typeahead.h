// platform/stdctrls/typeahead.h: the type-ahead search of the list box and of the combo box's
// list styles: letters typed in a row make a prefix to look for among the items.
#pragma once

#include <cstdint>
#include <string>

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
