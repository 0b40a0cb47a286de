// tests/support/fontmode.h: the fonts a test's windows are built and measured in: the server's
// own, or the block fonts the goldens are drawn with (each character a cell half as wide as the
// font is high, wider than the server's), so that a window is seen to fit more than one font.
#pragma once

#include "platform/gfx/fontengine.h"

#include <utility>

namespace TestSupport {

// Holds one of the two for its lifetime and gives back the one it found.
class TFontMode {
public:
    explicit TFontMode(bool Blocks) : FWas(DeterministicFontMetrics())
    {
        SetDeterministicFontMetrics(Blocks);
    }
    ~TFontMode() { SetDeterministicFontMetrics(FWas); }
    TFontMode(const TFontMode&) = delete;
    TFontMode& operator=(const TFontMode&) = delete;

private:
    bool FWas;
};

// The server's fonts, then the block fonts, with the words that begin a report in each.
inline constexpr std::pair<const char*, bool> FontModes[] = {{"", false}, {"block fonts: ", true}};

} // namespace TestSupport
