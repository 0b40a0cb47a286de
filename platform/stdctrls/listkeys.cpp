/*
 * Works out where an arrow or page key moves in a list, and builds a type-ahead prefix from typed
 * letters along with the index its search starts after.
 */
#include "platform/stdctrls/listkeys.h"

#include "platform/rtl/clock.h"
#include "platform/rtl/strings.h"
#include "platform/ui/input.h"

#include <algorithm>

namespace {

// Letters typed within this time search on from what was typed before.
constexpr std::uint32_t TypeAheadPause = 1000;

} // namespace

int ListKeyStep(WPARAM Key, int From, int Page)
{
    switch (Key) {
    case VK_UP:
    case VK_LEFT:
        return From < 0 ? 0 : From - 1;
    case VK_DOWN:
    case VK_RIGHT:
        return From + 1;
    case VK_PRIOR:
        return From < 0 ? 0 : From - Page;
    case VK_NEXT:
        // Example: with Page 10, From -1 gives 10 and From 5 gives 15.
        return std::max(From, 0) + Page;
    default:
        return From;
    }
}

void TTypeAhead::Add(const std::string& Letter)
{
    const std::uint32_t Now = GetTickCount();
    // The unsigned subtraction keeps the pause right across a tick-count wrap.
    if (Now - FTypedAt > TypeAheadPause)
        FTyped.clear();
    FTypedAt = Now;
    FFresh = FTyped.empty() || AnsiLowerCase(FTyped) == AnsiLowerCase(Letter);
    if (FFresh)
        FTyped = Letter;
    else
        FTyped += Letter;
}

int TTypeAhead::After(int Current) const
{
    // Example: Current 3 gives 3 when fresh, so the search starts at 4, and 2 otherwise, so item 3
    // itself can still match.
    const int Start = FFresh ? Current : Current - 1;
    return Start < 0 ? -1 : Start;
}
