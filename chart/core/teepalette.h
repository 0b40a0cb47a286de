// chart/core/teepalette.h: the colours new series take, in turn.
#pragma once

#include "platform/gfx/color.h"

constexpr int DefaultPaletteSize = 20;
extern const TColor DefaultPalette[DefaultPaletteSize];

// The palette entry Index mod 20 (Index 0 or above).
TColor DefaultPaletteColor(int Index);
