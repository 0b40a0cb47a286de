/*
 * Matches typed text against a combo's entries. It builds the text a key would make and finds
 * entries equal to a text, or starting with one, ignoring case and wrapping round the list.
 * TwwComboListSearch keeps the open list's search buffer. All positions are byte offsets, stepped
 * over whole UTF-8 characters.
 */
#include "dataaware/edit/wwcombotypeahead.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/strings.h"

#include <algorithm>

namespace wwcombotypeahead {

namespace {

std::size_t ClampOffset(const std::string& Text, int Offset)
{
    // Example: ProspectiveText("abcd", 1, 2, "X") clamps to Start 1 and End 3, giving "aXd".
    return static_cast<std::size_t>(std::clamp(Offset, 0, static_cast<int>(Text.size())));
}

std::size_t NextCharEnd(const std::string& Text, std::size_t Offset)
{
    if (Offset >= Text.size())
        return Text.size();
    ++Offset;
    // Continuation bytes are skipped, so the offset lands after the whole character.
    while (Offset < Text.size() && IsUtf8Continuation(Text[Offset]))
        ++Offset;
    return Offset;
}

} // namespace

std::string ProspectiveText(const std::string& Text, int SelStart, int SelLength,
                            const std::string& Key)
{
    const std::size_t Start = ClampOffset(Text, SelStart);
    const std::size_t End = ClampOffset(Text, static_cast<int>(Start) + std::max(SelLength, 0));
    return Text.substr(0, Start) + Key + Text.substr(End);
}

bool StartsWithIgnoringCase(const std::string& Entry, const std::string& Prefix)
{
    if (Prefix.empty())
        return true;
    return AnsiUpperCase(Entry).rfind(AnsiUpperCase(Prefix), 0) == 0;
}

int FindEntry(const std::vector<std::string>& Entries, const std::string& Text, int Start)
{
    const int Count = static_cast<int>(Entries.size());
    // Any Start outside 1..Count-1 searches from 0; otherwise the search wraps by modulo back to
    // Start - 1.
    if (Start <= 0 || Start >= Count)
        Start = 0;
    // With no entries the loop never runs, so no modulo by zero happens and the result is -1.
    for (int N = 0; N < Count; ++N) {
        const int I = (Start + N) % Count;
        if (AnsiSameText(Entries[static_cast<size_t>(I)], Text))
            return I;
    }
    return -1;
}

int FindEntryStartingWith(const std::vector<std::string>& Entries, const std::string& Prefix,
                          int From)
{
    const int Count = static_cast<int>(Entries.size());
    if (From < 0 || From >= Count)
        From = 0;
    const std::string Upper = AnsiUpperCase(Prefix);
    for (int N = 0; N < Count; ++N) {
        const int I = (From + N) % Count;
        if (AnsiUpperCase(Entries[static_cast<size_t>(I)]).rfind(Upper, 0) == 0)
            return I;
    }
    return -1;
}

std::size_t PreviousCharStart(const std::string& Text, std::size_t Offset)
{
    Offset = std::min(Offset, Text.size());
    if (Offset == 0)
        return 0;
    --Offset;
    // The offset steps back over continuation bytes to the character's lead byte.
    while (Offset > 0 && IsUtf8Continuation(Text[Offset]))
        --Offset;
    return Offset;
}

void TwwComboListSearch::ApplyKey(const std::string& Key, bool OwnerDraw, const std::string& Text,
                                  int SelStart, int SelLength)
{
    const bool Backspace = Key == "\b";
    if (OwnerDraw) {
        const std::uint32_t Now = GetTickCount();
        // FKeyed keeps the very first key from being measured against the zero FLastKey. Unsigned
        // subtraction still gives the right gap when the tick count wraps.
        if (FKeyed && Now - FLastKey > SearchResetMs)
            FBuffer.clear();
        FLastKey = Now;
        FKeyed = true;
        if (Backspace)
            FBuffer.erase(PreviousCharStart(FBuffer, FBuffer.size()));
        else
            FBuffer += Key;
        return;
    }
    // Non-owner-drawn lists rebuild the buffer from the combo's text on every key.
    FBuffer = Text;
    const std::size_t Start = ClampOffset(FBuffer, SelStart);
    if (!Backspace) {
        FBuffer = ProspectiveText(FBuffer, SelStart, SelLength, Key);
        return;
    }
    // The selection, or the character after the caret (the last one when the caret is at the
    // end).
    std::size_t From = Start;
    std::size_t To = ClampOffset(FBuffer, static_cast<int>(Start) + std::max(SelLength, 0));
    // Example: "abc" with the caret at 3 and no selection deletes "c", giving "ab". With the caret
    // at 1 it deletes "b", giving "ac".
    if (To == From) {
        if (From >= FBuffer.size())
            From = PreviousCharStart(FBuffer, FBuffer.size());
        To = NextCharEnd(FBuffer, From);
    }
    FBuffer.erase(From, To - From);
}

std::string TwwComboListSearch::SearchText() const
{
    if (FBuffer.size() <= SearchTextLimit)
        return FBuffer;
    // Not cut inside a character.
    std::size_t End = SearchTextLimit;
    // When byte SearchTextLimit is a continuation byte, End backs up to that character's start, so
    // the straddling character is dropped whole.
    while (End > 0 && IsUtf8Continuation(FBuffer[End]))
        --End;
    return FBuffer.substr(0, End);
}

} // namespace wwcombotypeahead
