#include "platform/stdctrls/typeahead.h"

#include "platform/rtl/clock.h"
#include "platform/rtl/strings.h"

namespace {

// Letters typed within this time search on from what was typed before.
constexpr std::uint32_t TypeAheadPause = 1000;

} // namespace

void TTypeAhead::Add(const std::string& Letter)
{
    const std::uint32_t Now = GetTickCount();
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
    const int Start = FFresh ? Current : Current - 1;
    return Start < 0 ? -1 : Start;
}
