// dataaware/edit/wwcombotypeahead.h: finding the combo box's entries from typed text: the text a
// key would make, entries equal to a text or starting with one (ignoring case, searching round
// the list), and the open list's incremental search buffer, which starts again after 1500 ms
// of silence in owner-drawn lists (namespace wwcombotypeahead).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wwcombotypeahead {

// Milliseconds of silence after which an owner-drawn list's search starts again.
constexpr std::uint32_t SearchResetMs = 1500;
// Only this many bytes of the search text are compared.
constexpr std::size_t SearchTextLimit = 255;

// The text before the selection, Key (one character), the text after it. Positions are byte
// offsets, clamped to the text.
std::string ProspectiveText(const std::string& Text, int SelStart, int SelLength,
                            const std::string& Key);

bool StartsWithIgnoringCase(const std::string& Entry, const std::string& Prefix);

// The first entry equal to Text ignoring case: from the start when Start is 0 or less, else
// from Start onward round to Start - 1. -1 when none.
int FindEntry(const std::vector<std::string>& Entries, const std::string& Text, int Start);
// The first entry from From onward, round the list once, starting with Prefix ignoring case.
// From outside the list starts at 0. -1 when none.
int FindEntryStartingWith(const std::vector<std::string>& Entries, const std::string& Prefix,
                          int From);

// The byte offset where the character before Offset starts (0 at the start).
std::size_t PreviousCharStart(const std::string& Text, std::size_t Offset);

// The open list's search buffer.
class TwwComboListSearch {
public:
    const std::string& Buffer() const { return FBuffer; }
    void Clear() { FBuffer.clear(); }

    // Owner-drawn lists: the buffer starts again when more than SearchResetMs passed since the
    // previous key (by the tick count); Key is appended, Backspace takes the last character
    // off. Other lists start from the combo's Text: Backspace deletes the selection, or the
    // character after the caret; other keys replace the selection. Key is one character, or
    // "\b" for Backspace.
    void ApplyKey(const std::string& Key, bool OwnerDraw, const std::string& Text, int SelStart,
                  int SelLength);
    // The text searched for: the first SearchTextLimit bytes of the buffer.
    std::string SearchText() const;

private:
    std::string FBuffer;
    std::uint32_t FLastKey = 0;
    bool FKeyed = false;
};

} // namespace wwcombotypeahead
